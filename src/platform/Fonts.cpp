#include "Fonts.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRect>
#include <algorithm>

namespace {
FontFamilySource g_familySource;

const QStringList WindowFontFamilies = {
    QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
};
constexpr int WindowFontPixels = 12;
} // namespace

QFont WindowFont()
{
    QFont font;
    font.setFamilies(WindowFontFamilies);
    font.setPixelSize(WindowFontPixels);
    return font;
}

QFont TypefaceFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QStringList InstalledFontFamilies()
{
    QStringList families = g_familySource ? g_familySource() : QFontDatabase::families();
    // The platform does not promise an order; the typeface list relies on one.
    std::sort(families.begin(), families.end());
    return families;
}

void SetFontFamilySource(FontFamilySource source)
{
    g_familySource = std::move(source);
}

void DrawTextTopCentred(QPainter &painter, const QRect &rect, const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(font);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    painter.restore();
}

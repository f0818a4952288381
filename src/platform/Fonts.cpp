#include "Fonts.h"
#include "Shaping.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QtMath>
#include <algorithm>
#include <optional>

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
    // Qt's layout would drop a variation selector and draw the default glyph.
    const std::optional<ShapedText> shaped = HoldsVariationSelector(text) ? ShapeText(text, font) : std::nullopt;
    if (shaped) {
        const QPointF origin(rect.left() + (rect.width() - shaped->advance) / 2, rect.top() + shaped->ascent);
        painter.drawGlyphRun(origin, shaped->glyphs);
    } else {
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    }
    painter.restore();
}

void DrawTextTopCentredNarrowed(QPainter &painter, const QRect &rect, const QString &text, const QFont &font)
{
    // A pixel free at either side keeps neighbouring texts apart.
    constexpr int Spare = 1;
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    const qreal room = rect.width() - 2 * Spare;
    if (width <= room) {
        DrawTextTopCentred(painter, rect, text, font);
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.left() + Spare, 0);
    painter.scale(room / width, 1);
    DrawTextTopCentred(painter, QRect(0, rect.top(), qCeil(width), rect.height()), text, font);
    painter.restore();
}

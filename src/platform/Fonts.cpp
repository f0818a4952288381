/*
 * Builds fonts by family and pixel size, lists family names in order, and paints text against the
 * top edge of a rectangle. Narrowed drawing first tries a cheap width bound from cached advances,
 * measures exactly only when that bound is missing or too wide, and hands the painting to the
 * plain centred drawing either way. The cache belongs to the caller and holds one font at a time,
 * so alternating fonts refills it on every change.
 */
#include "Fonts.h"
#include "Shaping.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QtMath>
#include <algorithm>
#include <array>
#include <optional>

namespace {
// Order is preference: an earlier family wins over a later one.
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

QStringList FontFamilySource::Families() const
{
    return QFontDatabase::families();
}

// Sorting compares UTF-16 code units, so case matters: "Zapf" comes before "arial".
QStringList InstalledFontFamilies(const FontFamilySource &source)
{
    QStringList families = source.Families();
    // The platform does not promise an order; the typeface list relies on one.
    std::sort(families.begin(), families.end());
    return families;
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
        // A glyph run is placed by its baseline, hence the added ascent. Half the spare width goes
        // on the left: 20 wide with an advance of 14 starts 3 pixels in. Wider text gives a
        // negative offset and overhangs both sides equally.
        const QPointF origin(rect.left() + (rect.width() - shaped->advance) / 2, rect.top() + shaped->ascent);
        painter.drawGlyphRun(origin, shaped->glyphs);
    } else {
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    }
    painter.restore();
}

std::optional<qreal> AsciiAdvances::WidthBound(const QString &text, const QFont &font)
{
    // m_known is needed because the default-constructed m_font may equal the requested font while
    // the advances are still zero.
    if (!(font == m_font) || !m_known) {
        const QFontMetricsF metrics(font);
        for (char16_t c = 0; c < m_advances.size(); ++c)
            m_advances[c] = metrics.horizontalAdvance(QChar(c));
        m_font = font;
        m_known = true;
    }
    qreal width = KerningAllowance;
    for (const QChar c : text) {
        // One character past the table ends the estimate, and the caller then measures the whole
        // text.
        if (c.unicode() >= m_advances.size())
            return std::nullopt;
        width += m_advances[c.unicode()];
    }
    return width;
}

void DrawTextTopCentredNarrowed(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                                AsciiAdvances &advances)
{
    // A pixel free at either side keeps neighbouring texts apart.
    constexpr int Spare = 1;
    const qreal room = rect.width() - 2 * Spare;
    const std::optional<qreal> bound = advances.WidthBound(text, font);
    if (bound && *bound <= room) {
        DrawTextTopCentred(painter, rect, text, font);
        return;
    }
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    if (width <= room) {
        DrawTextTopCentred(painter, rect, text, font);
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.left() + Spare, 0);
    // Only x shrinks: with 38 pixels of room, text 50 wide is scaled by 0.76.
    painter.scale(room / width, 1);
    // This rectangle is in the text's unscaled units and starts at 0 because the translation
    // already moved the origin. Rounding the width up keeps the clip from cutting a fractional
    // last pixel.
    DrawTextTopCentred(painter, QRect(0, rect.top(), qCeil(width), rect.height()), text, font);
    painter.restore();
}

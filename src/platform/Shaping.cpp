#include "Shaping.h"
#include "TextCache.h"

#include <QFont>
#include <QRawFont>
#include <hb.h>
#include <unicode/uchar.h>
#include <limits>
#include <memory>
#include <utility>

namespace {

// What HarfBuzz needs of one typeface: its tables, read through Qt as HarfBuzz
// asks for them, and a font at the typeface's own units.
struct HbTypeface {
    QRawFont tables;
    hb_font_t *font = nullptr;
    qreal unitsPerEm = 0;
};

hb_blob_t *ReferenceTable(hb_face_t *, hb_tag_t tag, void *typeface)
{
    char name[4];
    hb_tag_to_string(tag, name);
    QByteArray table = static_cast<const HbTypeface *>(typeface)->tables.fontTable(name);
    if (table.isEmpty())
        return hb_blob_get_empty();
    // The blob owns its copy of the table and frees it when HarfBuzz lets go.
    auto *kept = new QByteArray(std::move(table));
    return hb_blob_create(kept->constData(), static_cast<unsigned>(kept->size()), HB_MEMORY_MODE_READONLY, kept,
                          [](void *data) { delete static_cast<QByteArray *>(data); });
}

// One per typeface for the run, never freed: HarfBuzz reads the tables lazily,
// and the font sizes drawn all share them. The whole HarfBuzz path exists
// because Qt 6.4's text layout ignores variation selectors; it can go once
// Qt draws a character and its selector as the typeface's variant glyph.
const HbTypeface &HbTypefaceOf(const QRawFont &raw)
{
    // Bounded by the typefaces installed; one not kept would never be freed.
    static auto *const typefaces = new Interned<QString, HbTypeface *>(std::numeric_limits<qsizetype>::max());
    return *typefaces->Get(raw.familyName() + QLatin1Char('\n') + raw.styleName(), [&raw] {
        auto *typeface = new HbTypeface{raw};
        hb_face_t *face = hb_face_create_for_tables(ReferenceTable, typeface, nullptr);
        typeface->font = hb_font_create(face);
        typeface->unitsPerEm = hb_face_get_upem(face);
        hb_face_destroy(face);
        return typeface;
    });
}

using HbBuffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;

bool IsVariationSelector(char32_t character)
{
    return u_hasBinaryProperty(static_cast<UChar32>(character), UCHAR_VARIATION_SELECTOR);
}

// Calls visit with each code point of text until it returns false; read in
// place, as it is asked for every text drawn. False when visit did.
template <typename Visit>
bool EveryCodePoint(const QString &text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!visit(character))
            return false;
    }
    return true;
}

} // namespace

bool HoldsVariationSelector(const QString &text)
{
    return !EveryCodePoint(text, [](char32_t character) { return !IsVariationSelector(character); });
}

bool TypefaceDraws(const QRawFont &typeface, const QString &text)
{
    if (!typeface.isValid())
        return text.isEmpty();
    char32_t base = 0;
    return EveryCodePoint(text, [&](char32_t character) {
        if (!IsVariationSelector(character)) {
            base = character;
            return typeface.supportsCharacter(character);
        }
        hb_codepoint_t variant = 0;
        return hb_font_get_variation_glyph(HbTypefaceOf(typeface).font, base, character, &variant) != 0;
    });
}

std::optional<ShapedText> ShapeText(const QString &text, const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return std::nullopt;
    const HbTypeface &typeface = HbTypefaceOf(raw);
    const HbBuffer buffer(hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t *>(text.utf16()), static_cast<int>(text.size()),
                        0, static_cast<int>(text.size()));
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(typeface.font, buffer.get(), nullptr, 0);

    unsigned int count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t *places = hb_buffer_get_glyph_positions(buffer.get(), &count);
    const qreal scale = raw.pixelSize() / typeface.unitsPerEm;
    QList<quint32> indexes;
    QList<QPointF> positions;
    QPointF pen;
    for (unsigned int i = 0; i < count; ++i) {
        constexpr hb_codepoint_t MissingGlyph = 0;
        if (infos[i].codepoint == MissingGlyph)
            return std::nullopt;
        indexes.append(infos[i].codepoint);
        // HarfBuzz's y axis points up, Qt's down.
        positions.append(pen + QPointF(places[i].x_offset, -places[i].y_offset) * scale);
        pen += QPointF(places[i].x_advance, -places[i].y_advance) * scale;
    }
    ShapedText shaped;
    shaped.glyphs.setRawFont(raw);
    shaped.glyphs.setGlyphIndexes(indexes);
    shaped.glyphs.setPositions(positions);
    shaped.advance = pen.x();
    shaped.ascent = raw.ascent();
    return shaped;
}

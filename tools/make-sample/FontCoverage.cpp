/*
 * Loads a typeface with HarfBuzz and gathers its code points, variation sequences and glyph names.
 * The face supplies sets of code points and selectors, which become vectors, and the font made
 * from it is then asked for each glyph. Plain characters and sequences share one name map keyed by
 * base and selector, with selector 0 for a plain character.
 */
#include "FontCoverage.h"
#include "Error.h"

#include <QFile>
#include <hb.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

struct BlobDestroyer {
    void operator()(hb_blob_t *blob) const { hb_blob_destroy(blob); }
};
struct FaceDestroyer {
    void operator()(hb_face_t *face) const { hb_face_destroy(face); }
};
struct FontDestroyer {
    void operator()(hb_font_t *font) const { hb_font_destroy(font); }
};
struct SetDestroyer {
    void operator()(hb_set_t *set) const { hb_set_destroy(set); }
};
using Set = std::unique_ptr<hb_set_t, SetDestroyer>;

std::vector<char32_t> Members(const Set &set)
{
    // Starting from HB_SET_VALUE_INVALID makes hb_set_next give the smallest member first and then
    // each larger one, so the result is ascending without duplicates.
    std::vector<char32_t> members;
    for (hb_codepoint_t value = HB_SET_VALUE_INVALID; hb_set_next(set.get(), &value);)
        members.push_back(value);
    return members;
}

QString GlyphName(hb_font_t *font, hb_codepoint_t glyph)
{
    // Leaves room for 63 bytes of name and the terminator.
    char name[64] = {};
    return hb_font_get_glyph_name(font, glyph, name, sizeof name) ? QString::fromLatin1(name) : QString();
}

} // namespace

FontCoverage ReadFontCoverage(const QString &fontPath)
{
    const std::unique_ptr<hb_blob_t, BlobDestroyer> blob(
        hb_blob_create_from_file_or_fail(QFile::encodeName(fontPath).constData()));
    if (!blob)
        throw Error(QStringLiteral("%1 cannot be read").arg(fontPath));
    const std::unique_ptr<hb_face_t, FaceDestroyer> face(hb_face_create(blob.get(), 0));
    // hb_face_create returns a face even for data that is no font, so the glyph count is what
    // tells them apart.
    if (hb_face_get_glyph_count(face.get()) == 0)
        throw Error(QStringLiteral("%1 is not a typeface HarfBuzz can read").arg(fontPath));

    FontCoverage coverage;
    const Set unicodes(hb_set_create());
    hb_face_collect_unicodes(face.get(), unicodes.get());
    coverage.characters = Members(unicodes);
    const std::unique_ptr<hb_font_t, FontDestroyer> font(hb_font_create(face.get()));
    for (char32_t codePoint : coverage.characters) {
        hb_codepoint_t glyph = 0;
        // A code point without a nominal glyph stays in characters but gets no name entry.
        if (hb_font_get_nominal_glyph(font.get(), codePoint, &glyph))
            coverage.glyphNames[{codePoint, 0}] = GlyphName(font.get(), glyph);
    }

    const Set selectors(hb_set_create());
    hb_face_collect_variation_selectors(face.get(), selectors.get());
    for (char32_t selector : Members(selectors)) {
        const Set bases(hb_set_create());
        hb_face_collect_variation_unicodes(face.get(), selector, bases.get());
        for (char32_t base : Members(bases)) {
            coverage.sequences.push_back({base, selector});
            hb_codepoint_t glyph = 0;
            if (hb_font_get_variation_glyph(font.get(), base, selector, &glyph))
                coverage.glyphNames[{base, selector}] = GlyphName(font.get(), glyph);
        }
    }
    // The loops give sequences grouped by selector; sorting puts the base first, so U+4E00 with
    // U+E0101 comes before U+4E01 with U+E0100.
    std::sort(coverage.sequences.begin(), coverage.sequences.end(), [](const VariationSequence &a, const VariationSequence &b) {
        return std::tie(a.base, a.selector) < std::tie(b.base, b.selector);
    });
    return coverage;
}

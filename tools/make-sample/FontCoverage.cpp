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
struct SetDestroyer {
    void operator()(hb_set_t *set) const { hb_set_destroy(set); }
};
using Set = std::unique_ptr<hb_set_t, SetDestroyer>;

std::vector<char32_t> Members(const Set &set)
{
    std::vector<char32_t> members;
    for (hb_codepoint_t value = HB_SET_VALUE_INVALID; hb_set_next(set.get(), &value);)
        members.push_back(value);
    return members;
}

} // namespace

FontCoverage ReadFontCoverage(const QString &fontPath)
{
    const std::unique_ptr<hb_blob_t, BlobDestroyer> blob(
        hb_blob_create_from_file_or_fail(QFile::encodeName(fontPath).constData()));
    if (!blob)
        throw Error(QStringLiteral("%1 cannot be read").arg(fontPath));
    const std::unique_ptr<hb_face_t, FaceDestroyer> face(hb_face_create(blob.get(), 0));
    if (hb_face_get_glyph_count(face.get()) == 0)
        throw Error(QStringLiteral("%1 is not a typeface HarfBuzz can read").arg(fontPath));

    FontCoverage coverage;
    const Set unicodes(hb_set_create());
    hb_face_collect_unicodes(face.get(), unicodes.get());
    coverage.characters = Members(unicodes);

    const Set selectors(hb_set_create());
    hb_face_collect_variation_selectors(face.get(), selectors.get());
    for (char32_t selector : Members(selectors)) {
        const Set bases(hb_set_create());
        hb_face_collect_variation_unicodes(face.get(), selector, bases.get());
        for (char32_t base : Members(bases))
            coverage.sequences.push_back({base, selector});
    }
    std::sort(coverage.sequences.begin(), coverage.sequences.end(), [](const VariationSequence &a, const VariationSequence &b) {
        return std::tie(a.base, a.selector) < std::tie(b.base, b.selector);
    });
    return coverage;
}

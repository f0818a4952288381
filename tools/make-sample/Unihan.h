#pragma once
// The part of Unihan the sample is made from, by code point.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// Unihan's variant fields, nearest kind first: a link of an earlier kind
// wins where two kinds name the same pair.
enum class VariantKind {
    Compatibility,       // kCompatibilityVariant, and a standardized sequence's compatibility twin
    Z,                   // kZVariant: the same character, another glyph
    Semantic,            // kSemanticVariant
    SpecializedSemantic, // kSpecializedSemanticVariant
    TraditionalSimplified, // kTraditionalVariant and kSimplifiedVariant, each the other's reverse
};
constexpr int VariantKindCount = 5;

struct VariantLink {
    char32_t target = 0;
    VariantKind kind = VariantKind::Semantic;
};

// One kRSAdobe_Japan1_6 value of the character's own glyph (C+): a radical it
// is filed under, and the strokes that radical is written with there.
struct AdobeRadical {
    int radical = 0;
    int strokes = 0;
};

struct UnihanEntry {
    int radical = 0;       // first kRSUnicode value's Kangxi radical; 0 when absent
    QString totalStrokes;  // kTotalStrokes as written: one or two counts
    QStringList japaneseOn;  // kJapaneseOn, upper-case romaji
    QStringList japaneseKun; // kJapaneseKun, upper-case romaji
    QString mandarin;        // the first kMandarin value, with its tone mark
    bool inJis208 = false;   // has a kJis0 (JIS X 0208) position
    std::vector<VariantLink> variants; // as this entry states them, one direction
    // Every C+ value of kRSAdobe_Japan1_6: a character built of two radicals is
    // filed under both (狀 under 爿 first, then under its own 犬).
    std::vector<AdobeRadical> adobeRadicals;
};

using Unihan = std::unordered_map<char32_t, UnihanEntry>;

// Adds the fields above from the text of one Unihan_*.txt file; every other
// field and every comment is skipped. Errors name the file and the line.
void AddUnihanFile(Unihan &unihan, const QByteArray &text, const QString &fileName);

// The standardized variation sequences of StandardizedVariants.txt that
// stand for a compatibility ideograph ("4FAE FE00; CJK COMPATIBILITY
// IDEOGRAPH-FA30;"): (base, selector) -> the compatibility ideograph.
using CompatibilityTwins = std::map<std::pair<char32_t, char32_t>, char32_t>;
CompatibilityTwins ReadCompatibilityTwins(const QByteArray &text);

// The names of a kind's variant fields, as the generator reports them.
QString VariantKindName(VariantKind kind);

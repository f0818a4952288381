#pragma once
// The part of Unihan the sample is made from, by code point, and the kinds
// of link between two characters.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// Unihan's variant fields and the MJ map's tables, nearest kind first: a
// link of an earlier kind wins where two kinds name the same pair.
enum class VariantKind {
    Compatibility,       // kCompatibilityVariant, a standardized sequence's compatibility twin, or one glyph for both
    Z,                   // kZVariant: the same character, another glyph
    Semantic,            // kSemanticVariant
    SpecializedSemantic, // kSpecializedSemanticVariant
    TraditionalSimplified, // kTraditionalVariant and kSimplifiedVariant, each the other's reverse
    MjKosekiSeiji,       // 戸籍統一文字情報: the glyph's 親字・正字
    MjGojiZokuji,        // 民一2842号通達別表 and 民二5202号通知別表: the glyph is a 誤字・俗字 of it
    MjNotice582,         // 法務省告示582号別表第四
    MjJisUcs,            // JIS包摂規準・UCS統合規則
    MjDictionary,        // 辞書類等による関連字
    MjAnalogy,           // 読み・字形による類推
};
constexpr int VariantKindCount = 11;

struct VariantLink {
    char32_t target = 0;
    VariantKind kind = VariantKind::Semantic;
};

struct UnihanEntry {
    int radical = 0;       // first kRSUnicode value's Kangxi radical; 0 when absent
    QString totalStrokes;  // kTotalStrokes as written: one or two counts
    QStringList japanese;  // kJapanese: on-readings in katakana, kun-readings in hiragana
    QString mandarin;        // the first kMandarin value, with its tone mark
    bool inJis208 = false;   // has a kJis0 (JIS X 0208) position
    std::vector<VariantLink> variants; // as this entry states them, one direction
    // kRSAdobe_Japan1_6's first value for the character's own glyph (C+):
    // its radical and the strokes that radical is written with there; 0 when absent.
    int adobeRadical = 0;
    int adobeRadicalStrokes = 0;
};

using Unihan = std::unordered_map<char32_t, UnihanEntry>;

// The Unihan fields the entries above are made from.
const std::vector<const char *> &UsedUnihanFields();
// Adds one field's value, as Unihan writes it, to the code point's entry.
void AddUnihanValue(Unihan &unihan, char32_t codePoint, QByteArrayView field, const QString &value);
// Adds the fields above from text in the form of Unihan's own files
// ("U+845B<tab>kTotalStrokes<tab>12"); every other field and every comment
// is skipped. Errors name the file and the line.
void AddUnihanFile(Unihan &unihan, const QByteArray &text, const QString &fileName);

// The standardized variation sequences that stand for a compatibility
// ideograph (4FAE FE00 is drawn as U+FA30): (base, selector) -> the
// compatibility ideograph.
using CompatibilityTwins = std::map<std::pair<char32_t, char32_t>, char32_t>;

// The names of a kind's variant fields, as the generator reports them.
QString VariantKindName(VariantKind kind);

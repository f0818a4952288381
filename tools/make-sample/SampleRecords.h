#pragma once
// The bundled data's records: every ideograph the typeface draws that JIS X
// 0208 lacks, and every variation sequence it defines, in the table's order.

#include "FontData.h"
#include "Kanjidic.h"
#include "MjGlyphs.h"
#include "SjisUserArea.h"
#include "Unihan.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

struct SampleRecord {
    QString sjisCode; // F040... for the first SjisRecordLimit records, else empty
    QString unicode;  // "845B", or "845B E0102" for a sequence
    QString strokes;
    QString radical;
    QStringList onReadings;  // at most ReadingColumns
    QStringList kunReadings; // at most ReadingColumns
    QString pinyin;
    QString mjName;   // "MJ022335", or empty
    QString variants; // linked code points, ascending, blank-separated
    // The glyph's other stroke counts and radicals, its codes and relations,
    // by GlyphColumnPosition; empty where no source says.
    std::array<QString, GlyphColumnCount> glyph;
};

struct VariationSequence {
    char32_t base = 0;
    char32_t selector = 0;
};

// What the typeface's character map holds.
struct FontCoverage {
    std::vector<char32_t> characters;
    std::vector<VariationSequence> sequences;
    // The glyph name of each, by (code point, selector); selector 0 for a character.
    std::map<std::pair<char32_t, char32_t>, QString> glyphNames;
};

// Code point -> variant radical number 215-235, where the form is known.
using RadicalForms = std::unordered_map<char32_t, int>;

// How often two linked characters that both have on-readings share one.
struct LinkAgreement {
    int pairs = 0;
    int agreeing = 0;
};

// Where a record's readings come from, first source first.
enum class ReadingSource { None, Kanjidic, Unihan, MjList, Links, ReadingSourceCount };

// What the build found, for the generator's report.
struct SampleFigures {
    int characters = 0;
    int sequences = 0;
    int sequencesOnJis208 = 0;     // sequences whose base is a JIS X 0208 character
    int strokesFromUnihan = 0;     // records whose base KANJIDIC2 lacks or gives no count
    int strokesFromMjList = 0;     // records whose count is their glyph's in the MJ list
    int strokesChangedCharacters = 0; // characters whose glyph's count is not the one KANJIDIC2 or Unihan gives first
    int strokesChangedSequences = 0;  // sequences whose glyph's count is not their base's
    int strokesFarDropped = 0;     // other counts left out: more than MaxStrokeDeparture from the glyph's
    std::array<int, static_cast<size_t>(ReadingSource::ReadingSourceCount)> readingsBySource{};
    int withReadings = 0;          // records with any reading
    int withPinyin = 0;            // records with a pinyin
    int withMjName = 0;            // records with an MJ name
    int withVariants = 0;          // records with any link
    int variantsCut = 0;           // records whose links did not all fit
    int relationsCut = 0;          // records whose 正字 or 誤字・俗字 forms did not all fit
    std::array<int, GlyphColumnCount> withGlyphColumn{}; // records with something in each glyph column
    std::array<int, VariantKindCount> linksByKind{}; // linked pairs of code points, by their nearest kind
    int twinsDiffering = 0;        // standardized sequences whose twin differs in radical or strokes
    int kunCut = 0;                // records with more kun and name readings than fit
    int kunCutCharacters = 0;      // of those, distinct base characters
    int largestStrokes = 0;
    std::map<int, int> radicalForms; // variant radical number -> records
    std::array<LinkAgreement, VariantKindCount> linkAgreement;
    QStringList lacking;           // code points left out: no radical or stroke count anywhere
    QStringList droppedReadings;   // "U+XXXX reading": neither hiragana nor code page 932
};

struct SampleData {
    std::vector<SampleRecord> records;
    SampleFigures figures;
};

constexpr int ReadingColumns = 7;
// Where the MJ list gives a glyph's count, another source's count that differs
// by more is a miscount, not a convention (艹 as 3 or 4, 辶 as 3 or 4).
constexpr int MaxStrokeDeparture = 2;
// The widest character field dBASE allows.
constexpr int MaxFieldBytes = 254;
// The VARIANTS field's width. Every search reads every record's bytes, and
// one list in a thousand is longer: those keep their nearest links.
constexpr int MaxVariantsBytes = 96;

// The records of every ideograph in the font that JIS X 0208 (Unihan kJis0)
// lacks and of every sequence in the font, ordered by classical radical,
// stroke count, code point and selector, a plain character before its
// sequences. An ideograph is a code point with a Unihan radical-stroke entry:
// the CJK unified and compatibility ideographs. A standardized sequence takes
// its compatibility twin's radical and stroke count; a character with a known
// radical form takes its variant number, and stays under its radical. A
// record whose glyph the MJ list counts takes that count, and keeps the
// order its base's count gives.
// The records named in pinned (UNICODE texts, in code order) come first
// and keep their Shift-JIS codes wherever the rule would order them; a
// pinned record the sources no longer give is an error.
SampleData BuildSampleRecords(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan,
                              const CompatibilityTwins &twins, const FontCoverage &font, const RadicalForms &forms,
                              const MjGlyphs &glyphs, const std::vector<QString> &pinned);

// The pinned records of a file of lines "F040<tab>4E02", in code order; '#'
// starts a comment line. A code out of order is an error naming the file and line.
std::vector<QString> ReadPinnedRecords(const QByteArray &text, const QString &fileName);

// Whether a link of this kind passes readings on to a character without any.
bool LendsReadings(VariantKind kind);
// "mj022335" -> "MJ022335"; empty for any other glyph name.
QString MjName(const QString &glyphName);
// The code points as the VARIANTS column holds them, nearest first until the
// text would pass maxBytes, then ascending ("5D5C FA11"). cut tells whether
// any was left out.
QString VariantsText(const std::vector<std::pair<VariantKind, char32_t>> &nearestFirst, int maxBytes, bool &cut);

// "845B" for a character, "845B E0102" for a sequence (selector 0: none).
QString UnicodeText(char32_t base, char32_t selector);
// KANJIDIC2's first count when it gives one (kanjidicStrokes > 0), else the
// first of kTotalStrokes' values; 0 when neither says.
int ChooseStrokeCount(int kanjidicStrokes, const QString &totalStrokes);
// The first kMandarin value without its tone mark, ü written "v" as pinyin
// input methods do ("lǘ" -> "lv", "ê̄" -> "e").
QString PlainMandarin(const QString &mandarin);
// KANJIDIC2's readings as the table holds them: in hiragana, each plain.
QStringList HiraganaReadings(const QStringList &kanjidicReadings);
// Readings written as Unihan's kJapanese and the MJ list write them, on in
// katakana and kun in hiragana, as the table holds them: both in hiragana.
void SplitKanaReadings(const QStringList &readings, QStringList &on, QStringList &kun);
// The counts a stroke condition also finds a record by: every count given
// but the record's own, ascending; where the glyph's count is known (> 0), a
// count further from it than MaxStrokeDeparture is left out and counted in far.
std::vector<int> OtherStrokeCounts(const std::set<int> &given, int own, int glyphCount, int &far);
// A KANJIDIC2 reading without the okurigana dot and the affix dashes
// ("つ.ぐ" -> "つぐ", "-ネン" -> "ネン").
QString PlainReading(const QString &reading);
// A reading the table can hold: hiragana and the long-vowel mark only, and
// every character in code page 932 (ゔ, for one, is not).
bool IsStorableReading(const QString &reading);

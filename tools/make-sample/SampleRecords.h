#pragma once
// The bundled data's records: every ideograph the typeface draws that JIS X
// 0208 lacks, and every variation sequence it defines, in the table's order.

#include "Kanjidic.h"
#include "Unihan.h"

#include <QString>
#include <QStringList>
#include <vector>

struct SampleRecord {
    QString sjisCode; // F040... for the first SjisCodeCount records, else empty
    QString unicode;  // "845B", or "845B E0102" for a sequence
    QString strokes;
    QString radical;
    QStringList onReadings;  // at most ReadingColumns
    QStringList kunReadings; // at most ReadingColumns
    QString pinyin;
};

struct VariationSequence {
    char32_t base = 0;
    char32_t selector = 0;
};

// What the typeface's character map holds.
struct FontCoverage {
    std::vector<char32_t> characters;
    std::vector<VariationSequence> sequences;
};

// What the build found, for the generator's report.
struct SampleFigures {
    int characters = 0;
    int sequences = 0;
    int sequencesOnJis208 = 0;     // sequences whose base is a JIS X 0208 character
    int strokesFromUnihan = 0;     // records whose base KANJIDIC2 lacks or gives no count
    int readingsFromUnihan = 0;    // records whose readings are Unihan's, converted
    QStringList lacking;           // code points left out: no radical or stroke count anywhere
    QStringList droppedReadings;   // "U+XXXX reading": neither hiragana nor code page 932
};

struct SampleData {
    std::vector<SampleRecord> records;
    SampleFigures figures;
};

constexpr int ReadingColumns = 7;
// The user-defined area F040-F9FC: ten lead bytes of 188 trail bytes each.
constexpr int SjisCodeCount = 1880;

// The records of every ideograph in the font that JIS X 0208 (Unihan kJis0)
// lacks and of every sequence in the font, ordered by radical, stroke count,
// code point and selector, a plain character before its sequences. An
// ideograph is a code point with a Unihan radical-stroke entry: the CJK
// unified and compatibility ideographs.
SampleData BuildSampleRecords(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan, const FontCoverage &font);

// The user-defined Shift-JIS code of the index-th record (0-based), e.g. "F040".
QString UserDefinedSjisCode(int index);
// "845B" for a character, "845B E0102" for a sequence (selector 0: none).
QString UnicodeText(char32_t base, char32_t selector);
// KANJIDIC2's first count when it gives one (kanjidicStrokes > 0), else the
// first of kTotalStrokes' values; 0 when neither says.
int ChooseStrokeCount(int kanjidicStrokes, const QString &totalStrokes);
// The first kMandarin value without its tone mark, ü written "v" as pinyin
// input methods do ("lǘ" -> "lv", "ê̄" -> "e").
QString PlainMandarin(const QString &mandarin);
QString KatakanaToHiragana(const QString &text);
// KANJIDIC2's readings as the table holds them: in hiragana, each plain.
QStringList HiraganaReadings(const QStringList &kanjidicReadings);
// Unihan's readings in hiragana.
QStringList HiraganaFromRomaji(const QStringList &romaji);
// A KANJIDIC2 reading without the okurigana dot and the affix dashes
// ("つ.ぐ" -> "つぐ", "-ネン" -> "ネン").
QString PlainReading(const QString &reading);
// A reading the table can hold: hiragana and the long-vowel mark only, and
// every character in code page 932 (ゔ, for one, is not).
bool IsStorableReading(const QString &reading);

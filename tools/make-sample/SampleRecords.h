#pragma once
// The sample's character records: the KANJIDIC2 kanji that a Shift-JIS system
// can show only through an external-character font, in the table's order.

#include "Kanjidic.h"

#include <QString>
#include <QStringList>
#include <vector>

struct SampleRecord {
    QString sjisCode; // F040... for the first SjisCodeCount records, else empty
    QString unicode;
    QString strokes;
    QString radical;
    QStringList onReadings;  // at most ReadingColumns
    QStringList kunReadings; // at most ReadingColumns
    QString pinyin;
};

constexpr int ReadingColumns = 7;
// The user-defined area F040-F9FC: ten lead bytes of 188 trail bytes each.
constexpr int SjisCodeCount = 1880;

// Kanji in JIS X 0212 or JIS X 0213 and not in JIS X 0208, ordered by radical,
// stroke count and code point.
std::vector<SampleRecord> BuildSampleRecords(const std::vector<KanjiEntry> &entries);

// The user-defined Shift-JIS code of the index-th record (0-based), e.g. "F040".
QString UserDefinedSjisCode(int index);
QString KatakanaToHiragana(const QString &text);
// A kun-reading or name reading without the okurigana dot and affix dashes.
QString PlainKunReading(const QString &reading);
// The first syllable of a KANJIDIC pinyin without tone; ü ("u:") is written
// "v" as pinyin input methods do, and the circumflex of ê is dropped.
QString PlainPinyin(const QString &pinyin);

#include "SampleRecords.h"
#include "Error.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr int TrailBytesPerLead = 188;
constexpr int LowTrailCount = 0x7F - 0x40; // 40-7E; 7F is never a trail byte

bool NeedsExternalCharacter(const KanjiEntry &entry)
{
    return !entry.inJis208 && (entry.inJis212 || entry.inJis213);
}

bool SampleOrder(const KanjiEntry *a, const KanjiEntry *b)
{
    return std::tie(a->radical, a->strokes, a->codePoint) < std::tie(b->radical, b->strokes, b->codePoint);
}

// Readings in first-seen order without repeats, at most ReadingColumns.
void AddReadings(QStringList &readings, const QStringList &candidates)
{
    for (const QString &reading : candidates) {
        if (readings.size() == ReadingColumns)
            return;
        if (!reading.isEmpty() && !readings.contains(reading))
            readings << reading;
    }
}

QStringList OnReadings(const KanjiEntry &entry)
{
    QStringList converted;
    for (const QString &reading : entry.onReadings)
        converted << KatakanaToHiragana(reading);
    QStringList readings;
    AddReadings(readings, converted);
    return readings;
}

// Name readings come after the ordinary ones: they fill the columns left.
QStringList KunReadings(const KanjiEntry &entry)
{
    QStringList converted;
    for (const QString &reading : entry.kunReadings + entry.nanori)
        converted << KatakanaToHiragana(PlainKunReading(reading));
    QStringList readings;
    AddReadings(readings, converted);
    return readings;
}

SampleRecord MakeRecord(const KanjiEntry &entry, int index)
{
    if (entry.codePoint == 0 || entry.radical == 0 || entry.strokes == 0)
        throw Error(QStringLiteral("a kanji (U+%1) lacks its code point, radical or stroke count")
                        .arg(QString::number(entry.codePoint, 16).toUpper()));
    SampleRecord record;
    if (index < SjisCodeCount)
        record.sjisCode = UserDefinedSjisCode(index);
    record.unicode = QString::number(entry.codePoint, 16).toUpper().rightJustified(4, u'0');
    record.strokes = QString::number(entry.strokes);
    record.radical = QString::number(entry.radical);
    record.onReadings = OnReadings(entry);
    record.kunReadings = KunReadings(entry);
    if (!entry.pinyin.isEmpty())
        record.pinyin = PlainPinyin(entry.pinyin.first());
    return record;
}

} // namespace

std::vector<SampleRecord> BuildSampleRecords(const std::vector<KanjiEntry> &entries)
{
    std::vector<const KanjiEntry *> chosen;
    for (const KanjiEntry &entry : entries) {
        if (NeedsExternalCharacter(entry))
            chosen.push_back(&entry);
    }
    std::sort(chosen.begin(), chosen.end(), SampleOrder);
    std::vector<SampleRecord> records;
    records.reserve(chosen.size());
    for (const KanjiEntry *entry : chosen)
        records.push_back(MakeRecord(*entry, static_cast<int>(records.size())));
    return records;
}

QString UserDefinedSjisCode(int index)
{
    const int lead = 0xF0 + index / TrailBytesPerLead;
    const int offset = index % TrailBytesPerLead;
    const int trail = offset < LowTrailCount ? 0x40 + offset : 0x80 + offset - LowTrailCount;
    return QString::number(lead << 8 | trail, 16).toUpper();
}

QString KatakanaToHiragana(const QString &text)
{
    constexpr char16_t First = u'ァ';
    constexpr char16_t Last = u'ヶ';
    constexpr char16_t Shift = u'ァ' - u'ぁ';
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() >= First && c.unicode() <= Last)
            c = QChar(c.unicode() - Shift);
    }
    return result;
}

QString PlainKunReading(const QString &reading)
{
    QString plain = reading;
    plain.remove(u'.');
    plain.remove(u'-');
    return plain;
}

QString PlainPinyin(const QString &pinyin)
{
    QString syllable = pinyin.section(u' ', 0, 0, QString::SectionSkipEmpty);
    syllable.replace(QLatin1String("u:"), QLatin1String("v"));
    syllable.remove(u'^');
    syllable.removeIf([](QChar c) { return c.isDigit(); });
    return syllable;
}

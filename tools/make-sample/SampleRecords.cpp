#include "SampleRecords.h"
#include "CodePage.h"
#include "Romaji.h"

#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace {

constexpr int TrailBytesPerLead = 188;
constexpr int LowTrailCount = 0x7F - 0x40; // 40-7E; 7F is never a trail byte

// Everything a record says about its base character.
struct BaseData {
    int radical = 0;
    int strokes = 0;
    QStringList onReadings;
    QStringList kunReadings;
    QString pinyin;
    bool strokesFromUnihan = false;
    bool readingsFromUnihan = false;
};

struct Placed {
    int radical;
    int strokes;
    char32_t base;
    char32_t selector; // 0 for a plain character, which so comes before its sequences
    const BaseData *data;

    auto Key() const { return std::tie(radical, strokes, base, selector); }
};

QString CodePointText(char32_t codePoint)
{
    return QString::number(codePoint, 16).toUpper().rightJustified(4, u'0');
}

// Readings in first-seen order without repeats, at most ReadingColumns; one
// the table cannot hold is left out and noted.
QStringList Readings(const QStringList &candidates, char32_t codePoint, QStringList &dropped)
{
    QStringList readings;
    for (const QString &reading : candidates) {
        if (reading.isEmpty() || readings.contains(reading))
            continue;
        if (!IsStorableReading(reading)) {
            dropped << QStringLiteral("U+%1 %2").arg(CodePointText(codePoint), reading);
            continue;
        }
        if (readings.size() < ReadingColumns)
            readings << reading;
    }
    return readings;
}

bool HasReadings(const KanjiEntry *entry)
{
    return entry && !(entry->onReadings.isEmpty() && entry->kunReadings.isEmpty() && entry->nanori.isEmpty());
}

// Name readings come after the ordinary ones: they fill the columns left.
void SetReadings(BaseData &data, const KanjiEntry *entry, const UnihanEntry *unihan, char32_t codePoint,
                 QStringList &dropped)
{
    QStringList on;
    QStringList kun;
    if (HasReadings(entry)) {
        on = HiraganaReadings(entry->onReadings);
        kun = HiraganaReadings(entry->kunReadings + entry->nanori);
    } else if (unihan) {
        on = HiraganaFromRomaji(unihan->japaneseOn);
        kun = HiraganaFromRomaji(unihan->japaneseKun);
        data.readingsFromUnihan = !on.isEmpty() || !kun.isEmpty();
    }
    data.onReadings = Readings(on, codePoint, dropped);
    data.kunReadings = Readings(kun, codePoint, dropped);
}

class BaseDataCache
{
public:
    BaseDataCache(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan, SampleFigures &figures)
        : m_unihan(unihan), m_figures(figures)
    {
        for (const KanjiEntry &entry : kanjidic)
            m_kanjidic.emplace(entry.codePoint, &entry);
    }

    // Null when no source gives the character a radical and a stroke count.
    const BaseData *Of(char32_t codePoint)
    {
        auto found = m_data.find(codePoint);
        if (found == m_data.end())
            found = m_data.emplace(codePoint, Make(codePoint)).first;
        return found->second.radical == 0 || found->second.strokes == 0 ? nullptr : &found->second;
    }

private:
    BaseData Make(char32_t codePoint)
    {
        const auto kanji = m_kanjidic.find(codePoint);
        const KanjiEntry *entry = kanji == m_kanjidic.end() ? nullptr : kanji->second;
        const auto unihanFound = m_unihan.find(codePoint);
        const UnihanEntry *unihan = unihanFound == m_unihan.end() ? nullptr : &unihanFound->second;
        BaseData data;
        data.radical = unihan ? unihan->radical : 0;
        const int kanjidicStrokes = entry ? entry->strokes : 0;
        data.strokes = ChooseStrokeCount(kanjidicStrokes, unihan ? unihan->totalStrokes : QString());
        data.strokesFromUnihan = kanjidicStrokes == 0;
        if (data.radical == 0 || data.strokes == 0) {
            m_figures.lacking << CodePointText(codePoint);
            return data;
        }
        SetReadings(data, entry, unihan, codePoint, m_figures.droppedReadings);
        if (unihan)
            data.pinyin = PlainMandarin(unihan->mandarin);
        return data;
    }

    const Unihan &m_unihan;
    SampleFigures &m_figures;
    std::unordered_map<char32_t, const KanjiEntry *> m_kanjidic;
    std::unordered_map<char32_t, BaseData> m_data;
};

bool IsIdeograph(const Unihan &unihan, char32_t codePoint)
{
    const auto found = unihan.find(codePoint);
    return found != unihan.end() && found->second.radical != 0;
}

bool InJis208(const Unihan &unihan, char32_t codePoint)
{
    const auto found = unihan.find(codePoint);
    return found != unihan.end() && found->second.inJis208;
}

SampleRecord MakeRecord(const Placed &placed, int index)
{
    SampleRecord record;
    if (index < SjisCodeCount)
        record.sjisCode = UserDefinedSjisCode(index);
    record.unicode = UnicodeText(placed.base, placed.selector);
    record.strokes = QString::number(placed.strokes);
    record.radical = QString::number(placed.radical);
    record.onReadings = placed.data->onReadings;
    record.kunReadings = placed.data->kunReadings;
    record.pinyin = placed.data->pinyin;
    return record;
}

} // namespace

SampleData BuildSampleRecords(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan, const FontCoverage &font)
{
    SampleData sample;
    SampleFigures &figures = sample.figures;
    BaseDataCache bases(kanjidic, unihan, figures);
    std::vector<Placed> placed;
    const auto place = [&](char32_t base, char32_t selector) {
        if (const BaseData *data = bases.Of(base))
            placed.push_back({data->radical, data->strokes, base, selector, data});
    };
    for (char32_t codePoint : font.characters) {
        if (IsIdeograph(unihan, codePoint) && !InJis208(unihan, codePoint))
            place(codePoint, 0);
    }
    for (const VariationSequence &sequence : font.sequences)
        place(sequence.base, sequence.selector);
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.Key() < b.Key(); });

    sample.records.reserve(placed.size());
    for (const Placed &item : placed) {
        sample.records.push_back(MakeRecord(item, static_cast<int>(sample.records.size())));
        if (item.selector == 0) {
            ++figures.characters;
        } else {
            ++figures.sequences;
            figures.sequencesOnJis208 += InJis208(unihan, item.base) ? 1 : 0;
        }
        figures.strokesFromUnihan += item.data->strokesFromUnihan ? 1 : 0;
        figures.readingsFromUnihan += item.data->readingsFromUnihan ? 1 : 0;
    }
    return sample;
}

QString UserDefinedSjisCode(int index)
{
    const int lead = 0xF0 + index / TrailBytesPerLead;
    const int offset = index % TrailBytesPerLead;
    const int trail = offset < LowTrailCount ? 0x40 + offset : 0x80 + offset - LowTrailCount;
    return QString::number(lead << 8 | trail, 16).toUpper();
}

QString UnicodeText(char32_t base, char32_t selector)
{
    return selector == 0 ? CodePointText(base) : CodePointText(base) + u' ' + CodePointText(selector);
}

int ChooseStrokeCount(int kanjidicStrokes, const QString &totalStrokes)
{
    if (kanjidicStrokes > 0)
        return kanjidicStrokes;
    bool ok = false;
    const int strokes = totalStrokes.section(u' ', 0, 0, QString::SectionSkipEmpty).toInt(&ok);
    return ok && strokes > 0 ? strokes : 0;
}

QString PlainMandarin(const QString &mandarin)
{
    QString syllable = mandarin.section(u' ', 0, 0, QString::SectionSkipEmpty).normalized(QString::NormalizationForm_D);
    syllable.replace(QStringLiteral("u\u0308"), QStringLiteral("v"));
    syllable.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return syllable;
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

QStringList HiraganaReadings(const QStringList &kanjidicReadings)
{
    QStringList readings;
    for (const QString &reading : kanjidicReadings)
        readings << KatakanaToHiragana(PlainReading(reading));
    return readings;
}

QStringList HiraganaFromRomaji(const QStringList &romaji)
{
    QStringList readings;
    for (const QString &reading : romaji)
        readings << RomajiToHiragana(reading);
    return readings;
}

QString PlainReading(const QString &reading)
{
    QString plain = reading;
    plain.remove(u'.');
    plain.remove(u'-');
    return plain;
}

bool IsStorableReading(const QString &reading)
{
    static const QRegularExpression hiragana(QStringLiteral("^[\\x{3041}-\\x{309F}\\x{30FC}]+$"));
    if (!hiragana.match(reading).hasMatch())
        return false;
    const QByteArray bytes = CodePage::Japanese().Encode(reading);
    return CodePage::Japanese().Decode(bytes.constData(), static_cast<int>(bytes.size())) == reading;
}

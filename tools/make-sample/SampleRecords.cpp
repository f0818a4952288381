#include "SampleRecords.h"
#include "CodePage.h"
#include "Error.h"
#include "NormalizeReading.h"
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
    int radical = 0;     // the classical radical, which orders the records
    int radicalForm = 0; // the number RadicalN holds: radical, or its variant form's
    int strokes = 0;
    QStringList onReadings;
    QStringList kunReadings;
    QString pinyin;
    QString variants;
    bool strokesFromUnihan = false;
    bool readingsFromUnihan = false;
    bool readingsThroughVariants = false;
    bool variantsCut = false;
    bool kunCut = false;
};

struct Placed {
    int radical;
    int strokes;
    char32_t base;
    char32_t selector; // 0 for a plain character, which so comes before its sequences
    int radicalForm;
    const BaseData *data;

    auto Key() const { return std::tie(radical, strokes, base, selector); }
};

// Each code point's links in both directions, one kind per pair: the nearest.
using LinkGraph = std::unordered_map<char32_t, std::map<char32_t, VariantKind>>;

void AddLink(LinkGraph &graph, char32_t a, char32_t b, VariantKind kind)
{
    if (a == b)
        return;
    for (const auto &[from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        const auto [found, added] = graph[from].emplace(to, kind);
        if (!added && kind < found->second)
            found->second = kind;
    }
}

LinkGraph BuildLinkGraph(const Unihan &unihan, const CompatibilityTwins &twins)
{
    LinkGraph graph;
    for (const auto &[codePoint, entry] : unihan) {
        for (const VariantLink &link : entry.variants)
            AddLink(graph, codePoint, link.target, link.kind);
    }
    for (const auto &[sequence, twin] : twins)
        AddLink(graph, sequence.first, twin, VariantKind::Compatibility);
    return graph;
}

QString CodePointText(char32_t codePoint)
{
    return QString::number(codePoint, 16).toUpper().rightJustified(4, u'0');
}

// Readings in first-seen order without repeats, at most ReadingColumns; one
// the table cannot hold is left out and noted. cut tells whether more fit no column.
QStringList Readings(const QStringList &candidates, char32_t codePoint, QStringList &dropped, bool &cut)
{
    QStringList readings;
    cut = false;
    for (const QString &reading : candidates) {
        if (reading.isEmpty() || readings.contains(reading))
            continue;
        if (!IsStorableReading(reading)) {
            dropped << QStringLiteral("U+%1 %2").arg(CodePointText(codePoint), reading);
            continue;
        }
        if (readings.size() < ReadingColumns)
            readings << reading;
        else
            cut = true;
    }
    return readings;
}

bool HasReadings(const KanjiEntry *entry)
{
    return entry && !(entry->onReadings.isEmpty() && entry->kunReadings.isEmpty() && entry->nanori.isEmpty());
}

// A character's own readings, before repeats and the column limit: KANJIDIC2's
// where it has any (name readings after the ordinary ones: they fill the
// columns left), else Unihan's converted.
struct OwnReadings {
    QStringList on;
    QStringList kun;
    bool fromUnihan = false;

    bool IsEmpty() const { return on.isEmpty() && kun.isEmpty(); }
};

class BaseDataCache
{
public:
    BaseDataCache(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan, const LinkGraph &links,
                  const RadicalForms &forms, SampleFigures &figures)
        : m_unihan(unihan), m_links(links), m_forms(forms), m_figures(figures)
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

    OwnReadings Own(char32_t codePoint) const
    {
        OwnReadings own;
        const KanjiEntry *entry = Kanji(codePoint);
        const UnihanEntry *unihan = UnihanOf(codePoint);
        if (HasReadings(entry)) {
            own.on = HiraganaReadings(entry->onReadings);
            own.kun = HiraganaReadings(entry->kunReadings + entry->nanori);
        } else if (unihan) {
            own.on = HiraganaFromRomaji(unihan->japaneseOn);
            own.kun = HiraganaFromRomaji(unihan->japaneseKun);
            own.fromUnihan = !own.IsEmpty();
        }
        return own;
    }

    // The links nearest first: by kind, then code point.
    std::vector<std::pair<VariantKind, char32_t>> Links(char32_t codePoint) const
    {
        std::vector<std::pair<VariantKind, char32_t>> links;
        const auto found = m_links.find(codePoint);
        if (found != m_links.end()) {
            for (const auto &[target, kind] : found->second)
                links.emplace_back(kind, target);
        }
        std::sort(links.begin(), links.end());
        return links;
    }

private:
    const KanjiEntry *Kanji(char32_t codePoint) const
    {
        const auto found = m_kanjidic.find(codePoint);
        return found == m_kanjidic.end() ? nullptr : found->second;
    }

    const UnihanEntry *UnihanOf(char32_t codePoint) const
    {
        const auto found = m_unihan.find(codePoint);
        return found == m_unihan.end() ? nullptr : &found->second;
    }

    // Without readings of its own a character takes those of the characters
    // it is linked to by the kinds that lend readings, nearest first.
    void SetReadings(BaseData &data, char32_t codePoint)
    {
        OwnReadings own = Own(codePoint);
        if (own.IsEmpty()) {
            for (const auto &[kind, target] : Links(codePoint)) {
                if (!LendsReadings(kind))
                    continue;
                const OwnReadings lent = Own(target);
                own.on << lent.on;
                own.kun << lent.kun;
            }
            data.readingsThroughVariants = !own.IsEmpty();
        }
        data.readingsFromUnihan = own.fromUnihan;
        bool onCut = false;
        data.onReadings = Readings(own.on, codePoint, m_figures.droppedReadings, onCut);
        data.kunReadings = Readings(own.kun, codePoint, m_figures.droppedReadings, data.kunCut);
    }

    BaseData Make(char32_t codePoint)
    {
        const KanjiEntry *entry = Kanji(codePoint);
        const UnihanEntry *unihan = UnihanOf(codePoint);
        BaseData data;
        data.radical = unihan ? unihan->radical : 0;
        const auto form = m_forms.find(codePoint);
        data.radicalForm = form == m_forms.end() ? data.radical : form->second;
        const int kanjidicStrokes = entry ? entry->strokes : 0;
        data.strokes = ChooseStrokeCount(kanjidicStrokes, unihan ? unihan->totalStrokes : QString());
        data.strokesFromUnihan = kanjidicStrokes == 0;
        if (data.radical == 0 || data.strokes == 0) {
            m_figures.lacking << CodePointText(codePoint);
            return data;
        }
        SetReadings(data, codePoint);
        if (unihan)
            data.pinyin = PlainMandarin(unihan->mandarin);
        data.variants = VariantsText(Links(codePoint), MaxFieldBytes, data.variantsCut);
        return data;
    }

    const Unihan &m_unihan;
    const LinkGraph &m_links;
    const RadicalForms &m_forms;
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

// Per link kind, of the linked pairs whose characters both have on-readings
// of their own, how many share one.
void MeasureLinkAgreement(const LinkGraph &links, const BaseDataCache &bases, SampleFigures &figures)
{
    std::unordered_map<char32_t, QStringList> onReadings;
    const auto on = [&](char32_t codePoint) -> const QStringList & {
        auto found = onReadings.find(codePoint);
        if (found == onReadings.end())
            found = onReadings.emplace(codePoint, bases.Own(codePoint).on).first;
        return found->second;
    };
    for (const auto &[codePoint, targets] : links) {
        for (const auto &[target, kind] : targets) {
            if (target < codePoint || on(codePoint).isEmpty() || on(target).isEmpty())
                continue;
            LinkAgreement &agreement = figures.linkAgreement[static_cast<size_t>(kind)];
            ++agreement.pairs;
            const QStringList &first = on(codePoint);
            const QStringList &second = on(target);
            agreement.agreeing += std::any_of(first.begin(), first.end(),
                                              [&](const QString &reading) { return second.contains(reading); });
        }
    }
}

void Count(SampleFigures &figures, const SampleRecord &record, const Placed &placed, const Unihan &unihan)
{
    const BaseData &data = *placed.data;
    if (placed.selector == 0) {
        ++figures.characters;
    } else {
        ++figures.sequences;
        figures.sequencesOnJis208 += InJis208(unihan, placed.base) ? 1 : 0;
    }
    figures.strokesFromUnihan += data.strokesFromUnihan ? 1 : 0;
    figures.readingsFromUnihan += data.readingsFromUnihan ? 1 : 0;
    figures.readingsThroughVariants += data.readingsThroughVariants ? 1 : 0;
    figures.withReadings += record.onReadings.isEmpty() && record.kunReadings.isEmpty() ? 0 : 1;
    figures.withPinyin += record.pinyin.isEmpty() ? 0 : 1;
    figures.withMjName += record.mjName.isEmpty() ? 0 : 1;
    figures.withVariants += record.variants.isEmpty() ? 0 : 1;
    figures.variantsCut += data.variantsCut ? 1 : 0;
    figures.kunCut += data.kunCut ? 1 : 0;
    figures.largestStrokes = std::max(figures.largestStrokes, placed.strokes);
    if (placed.radicalForm != placed.radical)
        ++figures.radicalForms[placed.radicalForm];
}

SampleRecord MakeRecord(const Placed &placed, int index, const FontCoverage &font)
{
    SampleRecord record;
    if (index < SjisCodeCount)
        record.sjisCode = UserDefinedSjisCode(index);
    record.unicode = UnicodeText(placed.base, placed.selector);
    record.strokes = QString::number(placed.strokes);
    record.radical = QString::number(placed.radicalForm);
    record.onReadings = placed.data->onReadings;
    record.kunReadings = placed.data->kunReadings;
    record.pinyin = placed.data->pinyin;
    const auto glyph = font.glyphNames.find({placed.base, placed.selector});
    record.mjName = glyph == font.glyphNames.end() ? QString() : MjName(glyph->second);
    record.variants = placed.data->variants;
    return record;
}

} // namespace

SampleData BuildSampleRecords(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan,
                              const CompatibilityTwins &twins, const FontCoverage &font, const RadicalForms &forms)
{
    SampleData sample;
    SampleFigures &figures = sample.figures;
    const LinkGraph links = BuildLinkGraph(unihan, twins);
    BaseDataCache bases(kanjidic, unihan, links, forms, figures);
    std::vector<Placed> placed;
    const auto place = [&](char32_t base, char32_t selector) {
        const BaseData *data = bases.Of(base);
        if (!data)
            return;
        // A standardized sequence is drawn as its compatibility twin.
        const auto twin = twins.find({base, selector});
        const BaseData *drawn = twin == twins.end() ? nullptr : bases.Of(twin->second);
        if (drawn) {
            figures.twinsDiffering += drawn->radical != data->radical || drawn->strokes != data->strokes ? 1 : 0;
            placed.push_back({drawn->radical, drawn->strokes, base, selector, drawn->radicalForm, data});
        } else {
            placed.push_back({data->radical, data->strokes, base, selector, data->radicalForm, data});
        }
    };
    for (char32_t codePoint : font.characters) {
        if (IsIdeograph(unihan, codePoint) && !InJis208(unihan, codePoint))
            place(codePoint, 0);
    }
    for (const VariationSequence &sequence : font.sequences)
        place(sequence.base, sequence.selector);
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.Key() < b.Key(); });

    sample.records.reserve(placed.size());
    std::set<char32_t> kunCutBases;
    for (const Placed &item : placed) {
        sample.records.push_back(MakeRecord(item, static_cast<int>(sample.records.size()), font));
        Count(figures, sample.records.back(), item, unihan);
        if (item.data->kunCut)
            kunCutBases.insert(item.base);
    }
    figures.kunCutCharacters = static_cast<int>(kunCutBases.size());
    MeasureLinkAgreement(links, bases, figures);
    return sample;
}

bool LendsReadings(VariantKind kind)
{
    // Measured on the characters that both have on-readings, the other kinds
    // share one in 88 % of pairs or more; this one in under two thirds.
    return kind != VariantKind::SpecializedSemantic;
}

QString MjName(const QString &glyphName)
{
    static const QRegularExpression mj(QStringLiteral("^mj(\\d{6})$"));
    const QRegularExpressionMatch match = mj.match(glyphName);
    return match.hasMatch() ? QStringLiteral("MJ") + match.captured(1) : QString();
}

QString VariantsText(const std::vector<std::pair<VariantKind, char32_t>> &nearestFirst, int maxBytes, bool &cut)
{
    std::vector<char32_t> kept;
    int bytes = -1; // no blank before the first
    cut = false;
    for (const auto &[kind, codePoint] : nearestFirst) {
        const int length = static_cast<int>(CodePointText(codePoint).size()) + 1;
        if (bytes + length > maxBytes) {
            cut = true;
            continue;
        }
        bytes += length;
        kept.push_back(codePoint);
    }
    std::sort(kept.begin(), kept.end());
    QStringList texts;
    for (char32_t codePoint : kept)
        texts << CodePointText(codePoint);
    return texts.join(u' ');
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
    for (const QString &reading : romaji) {
        const QString hiragana = RomajiToHiragana(reading);
        if (!ReadsBackAs(hiragana, reading))
            throw Error(QStringLiteral("the romaji %1 became %2, which does not read back as %1").arg(reading, hiragana));
        readings << hiragana;
    }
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

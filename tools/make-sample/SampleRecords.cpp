/*
 * Joins the font's characters and variation sequences with KANJIDIC2, Unihan and the MJ list into
 * ordered records, and gathers figures on the way. BuildSampleRecords first builds a graph of
 * links between code points, then places each character or sequence by the cached data of its
 * base. It sorts the places, moves the pinned records to the front and only then makes the
 * records, because a record's code follows from its index. One SampleFigures object is shared by
 * reference among the cache, the maker and the measuring functions. The functions after
 * BuildSampleRecords hold the text and choice rules used by the classes before it.
 */
#include "SampleRecords.h"
#include "CodePage.h"
#include "Error.h"
#include "NormalizeReading.h"
#include "RadicalTable.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

namespace {


// Everything a record says about its base character.
// A character's readings before repeats and the column limit, and where they come from.
struct SourcedReadings {
    QStringList on;
    QStringList kun;
    ReadingSource source = ReadingSource::None;

    bool IsEmpty() const { return on.isEmpty() && kun.isEmpty(); }
};

// Filled by BaseDataCache::Make. A radical or stroke count of 0 marks a character that cannot be
// placed; its readings, pinyin and variants are then left empty.
struct BaseData {
    int radical = 0;     // the classical radical, which orders the records
    int radicalForm = 0; // the number RadicalN holds: radical, or its variant form's
    int strokes = 0;     // the count that orders the records
    std::set<int> strokeCounts; // every count KANJIDIC2 (its first) and Unihan give
    SourcedReadings own;  // KANJIDIC2's, else Unihan's
    SourcedReadings lent; // through links, for a character without readings of its own
    QString pinyin;
    QString variants;
    bool strokesFromUnihan = false;
    bool variantsCut = false;
};

// Where a record goes, settled before the record is made. The two pointers lead into
// BaseDataCache, which must outlive the list.
struct Placed {
    int radical;
    int strokes;
    char32_t base;
    char32_t selector; // 0 for a plain character, which so comes before its sequences
    int radicalForm;
    const BaseData *data;
    const BaseData *drawn; // the compatibility twin's for a standardized sequence, else data

    // The radical and strokes are those of drawn, so a standardized sequence sorts where its
    // twin's shape belongs, which may be away from its base. The tuple refers to this object's
    // fields and must not outlive it.
    auto Key() const { return std::tie(radical, strokes, base, selector); }
};

// Each code point's links in both directions, one kind per pair: the nearest.
using LinkGraph = std::unordered_map<char32_t, std::map<char32_t, VariantKind>>;

// Enters the pair under both ends, so a lookup works from either. A pair met again keeps the
// smaller VariantKind: the order of the enumerators is the ranking of nearness, and the order in
// which the sources are added makes no difference.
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

// Code points whose characters or sequences the typeface draws with one glyph.
void AddSameGlyphLinks(LinkGraph &graph, const FontCoverage &font)
{
    std::map<QString, std::set<char32_t>> codePointsOfGlyph;
    // The selector is dropped here, so a character and its own sequence drawn with one glyph count
    // as one code point and give no link.
    for (const auto &[character, glyph] : font.glyphNames)
        codePointsOfGlyph[glyph].insert(character.first);
    for (const auto &[glyph, codePoints] : codePointsOfGlyph) {
        // Links run from the group's lowest code point to the others, not between all pairs. With
        // A < B < C on one glyph this adds A-B and A-C, while B and C meet only through A. The
        // first pass pairs the lowest with itself, which AddLink ignores.
        for (char32_t codePoint : codePoints)
            AddLink(graph, *codePoints.begin(), codePoint, VariantKind::Compatibility);
    }
}

LinkGraph BuildLinkGraph(const Unihan &unihan, const CompatibilityTwins &twins, const FontCoverage &font,
                         const MjGlyphs &glyphs)
{
    LinkGraph graph;
    for (const auto &[codePoint, entry] : unihan) {
        for (const VariantLink &link : entry.variants)
            AddLink(graph, codePoint, link.target, link.kind);
    }
    for (const auto &[sequence, twin] : twins)
        AddLink(graph, sequence.first, twin, VariantKind::Compatibility);
    AddSameGlyphLinks(graph, font);
    for (const auto &[name, glyph] : glyphs) {
        for (const VariantLink &link : glyph.links)
            AddLink(graph, glyph.codePoint, link.target, link.kind);
    }
    return graph;
}

// Capital hexadecimal digits, padded to four but not shortened: 0x4E00 gives 4E00 and 0x20B9F
// gives 20B9F.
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
            const QString noted = QStringLiteral("U+%1 %2").arg(CodePointText(codePoint), reading);
            // Records that share a base bring the same readings here again, so a reading already
            // noted for the code point is not noted twice.
            if (!dropped.contains(noted))
                dropped << noted;
            continue;
        }
        // Repeats and readings that cannot be stored are gone by now, so cut is set only by a
        // reading that would have taken a column.
        if (readings.size() < ReadingColumns)
            readings << reading;
        else
            cut = true;
    }
    return readings;
}

// Name readings alone are enough. KANJIDIC2 is then the source, and Unihan's readings are not
// looked at.
bool HasReadings(const KanjiEntry *entry)
{
    return entry && !(entry->onReadings.isEmpty() && entry->kunReadings.isEmpty() && entry->nanori.isEmpty());
}

// Works out a character's data on the first request and keeps it, so a base with many sequences is
// computed once and noted as lacking at most once. The cache keeps references and pointers to the
// constructor's arguments, which must stay in place and unchanged while it lives.
class BaseDataCache
{
public:
    BaseDataCache(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan, const LinkGraph &links,
                  const RadicalForms &forms, SampleFigures &figures)
        : m_unihan(unihan), m_links(links), m_forms(forms), m_figures(figures)
    {
        // The first entry for a code point stays if the list holds it twice.
        for (const KanjiEntry &entry : kanjidic)
            m_kanjidic.emplace(entry.codePoint, &entry);
    }

    // Null when no source gives the character a radical and a stroke count.
    const BaseData *Of(char32_t codePoint)
    {
        auto found = m_data.find(codePoint);
        if (found == m_data.end())
            found = m_data.emplace(codePoint, Make(codePoint)).first;
        // An unplaceable character is stored too, so asking again gives null without another entry
        // in the lacking figure.
        return found->second.radical == 0 || found->second.strokes == 0 ? nullptr : &found->second;
    }

    // A character's own readings: KANJIDIC2's where it has any (name readings
    // after the ordinary ones: they fill the columns left), else Unihan's.
    SourcedReadings Own(char32_t codePoint) const
    {
        SourcedReadings own;
        const KanjiEntry *entry = Kanji(codePoint);
        const UnihanEntry *unihan = UnihanOf(codePoint);
        if (HasReadings(entry)) {
            own.on = HiraganaReadings(entry->onReadings);
            own.kun = HiraganaReadings(entry->kunReadings + entry->nanori);
            own.source = ReadingSource::Kanjidic;
        } else if (unihan) {
            // Unihan's list mixes on and kun readings, and the kana script tells them apart.
            SplitKanaReadings(unihan->japanese, own.on, own.kun);
            own.source = own.IsEmpty() ? ReadingSource::None : ReadingSource::Unihan;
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
        // Pairs compare by kind first, then by code point, which gives the promised order.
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

    // Without readings of its own a character may take those of the
    // characters it is linked to by the kinds that lend readings, nearest first.
    void SetReadings(BaseData &data, char32_t codePoint) const
    {
        data.own = Own(codePoint);
        if (!data.own.IsEmpty())
            return;
        for (const auto &[kind, target] : Links(codePoint)) {
            if (!LendsReadings(kind))
                continue;
            // Only the target's own readings are taken, not those it would borrow itself. Readings
            // thus travel a single link, and circles in the graph do no harm. The readings of
            // several targets are strung together; Readings later removes the repeats.
            const SourcedReadings lent = Own(target);
            data.lent.on << lent.on;
            data.lent.kun << lent.kun;
        }
        data.lent.source = data.lent.IsEmpty() ? ReadingSource::None : ReadingSource::Links;
    }

    void SetStrokeCounts(BaseData &data, int kanjidicStrokes, const UnihanEntry *unihan) const
    {
        if (kanjidicStrokes > 0)
            data.strokeCounts.insert(kanjidicStrokes);
        if (!unihan)
            return;
        // Unihan may give several counts parted by blanks. With KANJIDIC2's 8 and Unihan's "8 9"
        // the set becomes {8, 9}. Text that is no number turns into 0 and is skipped.
        for (const QString &count : unihan->totalStrokes.split(u' ', Qt::SkipEmptyParts)) {
            if (const int strokes = count.toInt(); strokes > 0)
                data.strokeCounts.insert(strokes);
        }
    }

    BaseData Make(char32_t codePoint)
    {
        const KanjiEntry *entry = Kanji(codePoint);
        const UnihanEntry *unihan = UnihanOf(codePoint);
        BaseData data;
        data.radical = unihan ? unihan->radical : 0;
        const auto form = m_forms.find(codePoint);
        // A listed form changes only the number the record shows. Sorting still goes by
        // data.radical.
        data.radicalForm = form == m_forms.end() ? data.radical : form->second;
        const int kanjidicStrokes = entry ? entry->strokes : 0;
        data.strokes = ChooseStrokeCount(kanjidicStrokes, unihan ? unihan->totalStrokes : QString());
        data.strokesFromUnihan = kanjidicStrokes == 0;
        SetStrokeCounts(data, kanjidicStrokes, unihan);
        // Without both values the character gets no place in the order, so the rest of the work is
        // skipped and Of returns null for it.
        if (data.radical == 0 || data.strokes == 0) {
            m_figures.lacking << CodePointText(codePoint);
            return data;
        }
        SetReadings(data, codePoint);
        if (unihan)
            data.pinyin = PlainMandarin(unihan->mandarin);
        // Links of every kind are listed here, also those that lend no readings.
        data.variants = VariantsText(Links(codePoint), MaxVariantsBytes, data.variantsCut);
        return data;
    }

    const Unihan &m_unihan;
    const LinkGraph &m_links;
    const RadicalForms &m_forms;
    SampleFigures &m_figures;
    std::unordered_map<char32_t, const KanjiEntry *> m_kanjidic;
    // Elements are not erased, and an unordered_map does not move them when it grows. The pointers
    // given out by Of therefore stay good while further characters are added.
    std::unordered_map<char32_t, BaseData> m_data;
};

// Having a radical in Unihan is the test, which keeps the font's other characters from being
// placed as plain records.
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
    // Own builds its lists anew at each call, and a character can take part in many pairs, so the
    // on-readings are kept here.
    std::unordered_map<char32_t, QStringList> onReadings;
    const auto on = [&](char32_t codePoint) -> const QStringList & {
        auto found = onReadings.find(codePoint);
        if (found == onReadings.end())
            found = onReadings.emplace(codePoint, bases.Own(codePoint).on).first;
        return found->second;
    };
    for (const auto &[codePoint, targets] : links) {
        for (const auto &[target, kind] : targets) {
            // The graph holds each pair under both ends. Visiting it only from the lower code
            // point counts it once.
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

// Counts the linked pairs of each kind, with or without readings, again only from the lower end.
void CountLinks(const LinkGraph &links, SampleFigures &figures)
{
    for (const auto &[codePoint, targets] : links) {
        for (const auto &[target, kind] : targets)
            figures.linksByKind[static_cast<size_t>(kind)] += target > codePoint ? 1 : 0;
    }
}

// Code points, ascending, as the VARIANTS column writes them; cut as it is.
QString CodeListText(const std::set<char32_t> &codePoints, bool &cut)
{
    // VariantsText does not look at the kind, so it is a mere filler here. As the set is
    // ascending, a list longer than MaxFieldBytes loses its highest code points.
    std::vector<std::pair<VariantKind, char32_t>> list;
    for (char32_t codePoint : codePoints)
        list.emplace_back(VariantKind::Compatibility, codePoint);
    return VariantsText(list, MaxFieldBytes, cut);
}

QString NumbersText(const std::vector<int> &numbers)
{
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(u' ');
}

// Builds each record from its base's data and what the MJ list says of its glyph.
class RecordMaker
{
public:
    RecordMaker(const FontCoverage &font, const MjGlyphs &glyphs, const Unihan &unihan, SampleFigures &figures)
        : m_font(font), m_glyphs(glyphs), m_unihan(unihan), m_figures(figures)
    {
        // The MJ list says which character a glyph is a 誤字・俗字 of; this turns the relation round.
        // If the glyph of A links to B, m_gozokuOf[B] holds A, ready for the records based on B.
        for (const auto &[name, glyph] : glyphs) {
            for (const VariantLink &link : glyph.links) {
                if (link.kind == VariantKind::MjGojiZokuji && link.target != glyph.codePoint)
                    m_gozokuOf[link.target].insert(glyph.codePoint);
            }
        }
    }

    // The index must be the record's final position, since the first SjisRecordLimit records take
    // their codes from it and later ones get none.
    SampleRecord Make(const Placed &placed, int index)
    {
        SampleRecord record;
        if (index < SjisRecordLimit)
            record.sjisCode = UserDefinedSjisCode(index);
        record.unicode = UnicodeText(placed.base, placed.selector);
        record.radical = QString::number(placed.radicalForm);
        record.pinyin = placed.data->pinyin;
        const auto glyphName = m_font.glyphNames.find({placed.base, placed.selector});
        record.mjName = glyphName == m_font.glyphNames.end() ? QString() : MjName(glyphName->second);
        record.variants = placed.data->variants;
        // The font's glyph name, brought into the MJ list's form by MjName, is the key to the
        // list's entry. Without an entry the record rests on the data of its base alone.
        const auto glyph = m_glyphs.find(record.mjName);
        const MjGlyph *mj = glyph == m_glyphs.end() ? nullptr : &glyph->second;
        SetStrokes(record, placed, mj);
        SetReadings(record, placed, mj);
        if (mj)
            SetGlyphData(record, placed, *mj);
        // This relation comes from other glyphs' entries and is looked up by base. It therefore
        // needs no entry for the record's own glyph, and all records of one base share it.
        const auto gozoku = m_gozokuOf.find(placed.base);
        bool gozokuCut = false;
        if (gozoku != m_gozokuOf.end())
            record.glyph[GozokuColumn] = CodeListText(gozoku->second, gozokuCut);
        m_figures.relationsCut += gozokuCut ? 1 : 0;
        // Counting comes last because it reads the finished columns.
        Count(record, placed);
        return record;
    }

    // Bases, not records, and complete only after Make has run for every record.
    int KunCutCharacters() const { return static_cast<int>(m_kunCutBases.size()); }

private:
    void SetStrokes(SampleRecord &record, const Placed &placed, const MjGlyph *mj)
    {
        const int glyphCount = mj ? mj->strokes : 0;
        // The count of the glyph itself goes before the count used for sorting, so a record can
        // show another number than the one that placed it.
        const int strokes = glyphCount > 0 ? glyphCount : placed.strokes;
        record.strokes = QString::number(strokes);
        m_figures.strokesFromMjList += glyphCount > 0 ? 1 : 0;
        if (strokes != placed.strokes)
            ++(placed.selector == 0 ? m_figures.strokesChangedCharacters : m_figures.strokesChangedSequences);
        // Other sources count the character: a sequence of its own count is
        // another glyph, which they do not describe.
        std::set<int> given = {strokes};
        // Say the sources count 8 and the glyph 9. A plain character shows 9 and may list 8 as an
        // alternative; a sequence shows 9 and lists nothing. A sequence whose glyph has no count
        // takes the counts of the character it is drawn as.
        if (placed.selector == 0 || glyphCount == 0)
            given.insert(placed.drawn->strokeCounts.begin(), placed.drawn->strokeCounts.end());
        const std::vector<int> others = OtherStrokeCounts(given, strokes, glyphCount, m_figures.strokesFarDropped);
        record.glyph[StrokeAlternativesColumn] = NumbersText(others);
        m_figures.largestStrokes = std::max(m_figures.largestStrokes, strokes);
    }

    void SetReadings(SampleRecord &record, const Placed &placed, const MjGlyph *mj)
    {
        SourcedReadings readings = placed.data->own;
        // The order of preference is the base's own readings, then those of the MJ glyph, then
        // those lent through links. A later source is used only when the earlier ones give neither
        // on nor kun; sources are not mixed.
        if (readings.IsEmpty() && mj) {
            SplitKanaReadings(mj->readings, readings.on, readings.kun);
            readings.source = readings.IsEmpty() ? ReadingSource::None : ReadingSource::MjList;
        }
        if (readings.IsEmpty())
            readings = placed.data->lent;
        bool onCut = false;
        bool kunCut = false;
        record.onReadings = Readings(readings.on, placed.base, m_figures.droppedReadings, onCut);
        record.kunReadings = Readings(readings.kun, placed.base, m_figures.droppedReadings, kunCut);
        // Counts the source that was chosen, even if Readings then lets none of its readings
        // through.
        ++m_figures.readingsBySource[static_cast<size_t>(readings.source)];
        if (kunCut) {
            ++m_figures.kunCut;
            // A plain character and its sequences can each add to kunCut, while their common base
            // is entered here once.
            m_kunCutBases.insert(placed.base);
        }
    }

    void SetGlyphData(SampleRecord &record, const Placed &placed, const MjGlyph &mj)
    {
        std::set<int> radicals;
        for (int radical : mj.radicals) {
            // The radical that sorts the record is no alternative to itself. For a standardized
            // sequence that is its twin's radical.
            if (IsKangxiRadical(radical) && radical != placed.radical)
                radicals.insert(radical);
        }
        record.glyph[RadicalAlternativesColumn] = NumbersText(std::vector<int>(radicals.begin(), radicals.end()));
        static_assert(KosekiColumn + MjCodeCount == SeijiColumn, "the codes' columns follow the MJ list's order");
        for (int code = 0; code < MjCodeCount; ++code)
            record.glyph[static_cast<size_t>(KosekiColumn + code)] = mj.codes[static_cast<size_t>(code)];
        // Sets put the targets in ascending order and drop repeats, as CodeListText expects.
        std::set<char32_t> seiji;
        std::set<char32_t> gozokuOf;
        for (const VariantLink &link : mj.links) {
            // A plain character is no form of itself; a sequence's base can be its 正字.
            if (placed.selector == 0 && link.target == placed.base)
                continue;
            if (link.kind == VariantKind::MjKosekiSeiji)
                seiji.insert(link.target);
            else if (link.kind == VariantKind::MjGojiZokuji)
                gozokuOf.insert(link.target);
        }
        bool seijiCut = false;
        bool gozokuOfCut = false;
        record.glyph[SeijiColumn] = CodeListText(seiji, seijiCut);
        record.glyph[GozokuOfColumn] = CodeListText(gozokuOf, gozokuOfCut);
        // A record with both lists cut adds one here, not two.
        m_figures.relationsCut += seijiCut || gozokuOfCut ? 1 : 0;
    }

    void Count(const SampleRecord &record, const Placed &placed)
    {
        if (placed.selector == 0) {
            ++m_figures.characters;
        } else {
            ++m_figures.sequences;
            m_figures.sequencesOnJis208 += InJis208(m_unihan, placed.base) ? 1 : 0;
        }
        m_figures.strokesFromUnihan += placed.data->strokesFromUnihan ? 1 : 0;
        m_figures.withReadings += record.onReadings.isEmpty() && record.kunReadings.isEmpty() ? 0 : 1;
        m_figures.withPinyin += record.pinyin.isEmpty() ? 0 : 1;
        m_figures.withMjName += record.mjName.isEmpty() ? 0 : 1;
        m_figures.withVariants += record.variants.isEmpty() ? 0 : 1;
        m_figures.variantsCut += placed.data->variantsCut ? 1 : 0;
        for (size_t column = 0; column < record.glyph.size(); ++column)
            m_figures.withGlyphColumn[column] += record.glyph[column].isEmpty() ? 0 : 1;
        // Only records that show a variant form's number are counted, under that number.
        if (placed.radicalForm != placed.radical)
            ++m_figures.radicalForms[placed.radicalForm];
    }

    const FontCoverage &m_font;
    const MjGlyphs &m_glyphs;
    const Unihan &m_unihan;
    SampleFigures &m_figures;
    // Code point -> the code points of the glyphs that are its 誤字・俗字.
    std::unordered_map<char32_t, std::set<char32_t>> m_gozokuOf;
    std::set<char32_t> m_kunCutBases;
};

// Moves the pinned records to the front in their codes' order, keeping the
// rule's order among the others.
void PinRecords(std::vector<Placed> &placed, const std::vector<QString> &pinned)
{
    std::unordered_map<QString, size_t> rank;
    for (size_t i = 0; i < pinned.size(); ++i)
        rank.emplace(pinned[i], i);
    const auto rankOf = [&](const Placed &item) {
        const auto found = rank.find(UnicodeText(item.base, item.selector));
        // Records that are not pinned all share a rank above every pinned one, so the stable sort
        // leaves them behind the pinned ones in the order they had.
        return found == rank.end() ? pinned.size() : found->second;
    };
    std::stable_sort(placed.begin(), placed.end(),
                     [&](const Placed &a, const Placed &b) { return rankOf(a) < rankOf(b); });
    // Each pinned record must now stand at its own index, or the codes after it would shift. With
    // A, B, C pinned and B not made, C moves up to index 1 with rank 2, and the error names B. A
    // record pinned twice ends here too, since emplace kept its first rank.
    for (size_t i = 0; i < pinned.size(); ++i) {
        if (i >= placed.size() || rankOf(placed[i]) != i)
            throw Error(QStringLiteral("the record %1, which holds the code %2, is no longer made")
                            .arg(pinned[i], UserDefinedSjisCode(static_cast<int>(i))));
    }
}

} // namespace

SampleData BuildSampleRecords(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan,
                              const CompatibilityTwins &twins, const FontCoverage &font, const RadicalForms &forms,
                              const MjGlyphs &glyphs, const std::vector<QString> &pinned)
{
    SampleData sample;
    SampleFigures &figures = sample.figures;
    const LinkGraph links = BuildLinkGraph(unihan, twins, font, glyphs);
    BaseDataCache bases(kanjidic, unihan, links, forms, figures);
    std::vector<Placed> placed;
    // Adds a place for a character or sequence, or nothing if its base lacks a radical or a stroke
    // count.
    const auto place = [&](char32_t base, char32_t selector) {
        const BaseData *data = bases.Of(base);
        if (!data)
            return;
        // A standardized sequence is drawn as its compatibility twin.
        const auto twin = twins.find({base, selector});
        // The twin itself may lack data; the base's own data then places the sequence.
        const BaseData *twinData = twin == twins.end() ? nullptr : bases.Of(twin->second);
        const BaseData *drawn = twinData ? twinData : data;
        if (twinData)
            figures.twinsDiffering += drawn->radical != data->radical || drawn->strokes != data->strokes ? 1 : 0;
        // The place comes from the drawn character, while data stays that of the base, which
        // supplies pinyin, variants and readings.
        placed.push_back({drawn->radical, drawn->strokes, base, selector, drawn->radicalForm, data, drawn});
    };
    for (char32_t codePoint : font.characters) {
        // The JIS X 0208 test applies to plain characters only. Sequences on such a base are still
        // placed by the next loop.
        if (IsIdeograph(unihan, codePoint) && !InJis208(unihan, codePoint))
            place(codePoint, 0);
    }
    for (const VariationSequence &sequence : font.sequences)
        place(sequence.base, sequence.selector);
    // The key runs down to base and selector, so the order in which the font lists its characters
    // does not show in the result.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.Key() < b.Key(); });
    PinRecords(placed, pinned);

    RecordMaker maker(font, glyphs, unihan, figures);
    sample.records.reserve(placed.size());
    // The number of records made so far is the index of the next one, which decides its code.
    // Sorting and pinning must be finished before this loop.
    for (const Placed &item : placed)
        sample.records.push_back(maker.Make(item, static_cast<int>(sample.records.size())));
    figures.kunCutCharacters = maker.KunCutCharacters();
    MeasureLinkAgreement(links, bases, figures);
    CountLinks(links, figures);
    return sample;
}

// Reads the pinned records, one to a line as code, tab and record; blank lines and lines starting
// with # are skipped. The codes must follow one another without a gap from the first, so that a
// record's position in the result stands for its code, as PinRecords needs.
std::vector<QString> ReadPinnedRecords(const QByteArray &text, const QString &fileName)
{
    std::vector<QString> pinned;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (int line = 0; line < lines.size(); ++line) {
        // Trimming also removes a carriage return, and the tab of a line that has a code but no
        // record, which then fails the tab count below.
        const QString entry = lines[line].trimmed();
        if (entry.isEmpty() || entry.startsWith(u'#'))
            continue;
        // The expected code counts only the entries read so far, whereas the line number in the
        // message counts every line.
        const QString expected = UserDefinedSjisCode(static_cast<int>(pinned.size()));
        if (entry.section(u'\t', 0, 0) != expected || entry.count(u'\t') != 1)
            throw Error(QStringLiteral("%1, line %2: expected the code %3, a tab and a record").arg(fileName).arg(line + 1).arg(expected));
        pinned.push_back(entry.section(u'\t', 1));
    }
    return pinned;
}

// The comparison rests on the order of VariantKind: a new kind put before TraditionalSimplified
// would lend readings too.
bool LendsReadings(VariantKind kind)
{
    // Measured on the characters that both have on-readings, the other Unihan
    // kinds share one in 88 % of pairs or more; this one in under two thirds.
    // The MJ map's links join a glyph to forms a registry may write for it,
    // which need not be read alike.
    return kind <= VariantKind::TraditionalSimplified && kind != VariantKind::SpecializedSemantic;
}

// mj012345 gives MJ012345. A name with another prefix or another number of digits gives an empty
// result, and the record then counts as having no MJ name.
QString MjName(const QString &glyphName)
{
    static const QRegularExpression mj(QStringLiteral("^mj(\\d{6})$"));
    const QRegularExpressionMatch match = mj.match(glyphName);
    return match.hasMatch() ? QStringLiteral("MJ") + match.captured(1) : QString();
}

// Picks the nearest links that fit into maxBytes, then writes them in ascending order, so the text
// no longer shows which were nearest.
QString VariantsText(const std::vector<std::pair<VariantKind, char32_t>> &nearestFirst, int maxBytes, bool &cut)
{
    std::vector<char32_t> kept;
    int bytes = -1; // no blank before the first
    cut = false;
    for (const auto &[kind, codePoint] : nearestFirst) {
        const int length = static_cast<int>(CodePointText(codePoint).size()) + 1;
        // A code that does not fit is passed over, and a shorter one after it may still go in.
        // With maxBytes 15 and 20B9F, 4E00, 20BA0, 4E8C, the length grows to 5 and 10; 20BA0 would
        // make 16 and is left out, and 4E8C makes exactly 15.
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

// A sequence is written as base, blank and selector, such as 4E08 E0101. PinRecords compares the
// pinned texts with exactly this form.
QString UnicodeText(char32_t base, char32_t selector)
{
    return selector == 0 ? CodePointText(base) : CodePointText(base) + u' ' + CodePointText(selector);
}

// KANJIDIC2's count wins; otherwise the first of Unihan's is taken, so 0 and "8 9" give 8. A
// result of 0 means that there is no usable count.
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
    // Decomposition has split ü into u and U+0308, with the tone mark after them. This must run
    // before the marks are removed: lǜ becomes lv, where otherwise it would end as lu.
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

// One katakana letter anywhere makes a reading an on-reading; the long vowel mark U+30FC lies
// outside the range and does not decide. Both kinds come out in hiragana, so afterwards only the
// list tells them apart. The lists are added to, not cleared.
void SplitKanaReadings(const QStringList &readings, QStringList &on, QStringList &kun)
{
    static const QRegularExpression katakana(QStringLiteral("[\\x{30A1}-\\x{30FA}]"));
    for (const QString &reading : readings)
        (reading.contains(katakana) ? on : kun) << KatakanaToHiragana(PlainReading(reading));
}

std::vector<int> OtherStrokeCounts(const std::set<int> &given, int own, int glyphCount, int &far)
{
    std::vector<int> others;
    for (int count : given) {
        if (count == own)
            continue;
        // The distance is checked only when the glyph has a count of its own to measure from. far
        // is a running total over all calls.
        if (glyphCount > 0 && std::abs(count - glyphCount) > MaxStrokeDeparture)
            ++far;
        else
            others.push_back(count);
    }
    return others;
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
    // A character inside the range may still be one the code page cannot hold. Encoding and
    // decoding shows this, because the text then does not come back the same.
    const QByteArray bytes = CodePage::Japanese().Encode(reading);
    return CodePage::Japanese().Decode(bytes.constData(), static_cast<int>(bytes.size())) == reading;
}

// The committed data under sample/ holds what its generator promises: tens of
// thousands of ideographs and their variation sequences, the user-defined
// Shift-JIS codes on the first records, radical and selector order, a
// reading for nearly every record, hiragana readings, MJ names, each glyph's
// own stroke count and codes, symmetric variant links, variant radical
// forms, and every radical picture.

#include "CharacterSearch.h"
#include "DataPlace.h"
#include "DbfTable.h"
#include "FontData.h"
#include "PartsIndex.h"
#include "RadicalTable.h"
#include "SjisUserArea.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

namespace {

// Loose lower bounds: the data grows or shrinks a little with its sources.
constexpr int LeastCharacters = 45000;
constexpr int LeastSequences = 11000;
constexpr int LeastWithReadings = 56000;
// A VARIANTS list this long may have lost links that did not fit.
constexpr int FullVariantsBytes = 96 - 6;

// A variant form's record is ordered under the Kangxi radical it varies.
int ClassicalRadical(const QString &radicalN)
{
    const int radical = radicalN.toInt();
    const int kangxi = KangxiRadicalOf(radical);
    return kangxi != 0 ? kangxi : radical;
}

// A record's UNICODE read back: the character, and the variation selector
// that follows it in a sequence (0 for a plain character).
struct CodePoints {
    char32_t base = 0;
    char32_t selector = 0;
    bool valid = false;
};

bool IsVariationSelector(char32_t codePoint)
{
    return (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || (codePoint >= 0xE0100 && codePoint <= 0xE01EF);
}

// "845B" or "845B E0102": upper-case hexadecimal, one space before the selector.
CodePoints ReadCodePoints(const QString &unicode)
{
    static const QRegularExpression form(QStringLiteral("^([0-9A-F]{4,5})(?: ([0-9A-F]{4,5}))?$"));
    const QRegularExpressionMatch match = form.match(unicode);
    CodePoints points;
    if (!match.hasMatch())
        return points;
    points.base = match.captured(1).toUInt(nullptr, 16);
    points.selector = match.captured(2).isEmpty() ? 0 : match.captured(2).toUInt(nullptr, 16);
    points.valid = QChar::script(points.base) == QChar::Script_Han
                   && (points.selector == 0 || IsVariationSelector(points.selector));
    return points;
}

QString SampleFolder()
{
    return QStringLiteral(QUILLMERE_SOURCE_DIR "/sample");
}

// F040-F07E and F080-F0FC, then the same for each lead byte up to F9.
QStringList UserDefinedSjisCodes()
{
    QStringList codes;
    for (int lead = 0xF0; lead <= 0xF9; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F)
                codes << QString::number(lead << 8 | trail, 16).toUpper();
        }
    }
    return codes;
}

// The long-vowel mark stands in a few loan-word readings (でしめーとる).
bool IsHiragana(const QString &text)
{
    static const QRegularExpression hiragana(QStringLiteral("^[\\x{3041}-\\x{3096}\\x{309D}-\\x{309F}\\x{30FC}]+$"));
    return hiragana.match(text).hasMatch();
}

} // namespace

class TestSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsTensOfThousandsOfCharactersAndSequences();
    void firstRecordsCarryTheUserDefinedCodesInOrder();
    void unicodeNamesADistinctCharacterOrSequence();
    void recordsAreInRadicalAndSelectorOrder();
    void sequenceCarriesItsBasesData();
    void standardizedSequenceIsDrawnAsItsTwin_data();
    void standardizedSequenceIsDrawnAsItsTwin();
    void mjNameOnEveryRecordButOne();
    void variantLinksAreSymmetric();
    void variantLinksReachJis208Characters_data();
    void variantLinksReachJis208Characters();
    void radicalForms_data();
    void radicalForms();
    void glyphData_data();
    void glyphData();
    void nearlyEveryRecordHasAReading();
    void radical75FindsItsCharactersAndTheGlyphsListingIt();
    void everyRecordsRadicalCanBePicked();
    void readingsAreHiragana();
    void pinyinIsToneless();
    void partsFindTheExamples_data();
    void partsFindTheExamples();
    void picturesArePresent_data();
    void picturesArePresent();

private:
    // The record whose UNICODE is unicode; null when there is none.
    const FontDataStruct *Find(const QString &unicode) const;

    std::vector<FontDataStruct> m_records;
    // Each record's glyph columns, by GlyphColumnPosition.
    std::vector<std::array<QString, GlyphColumnCount>> m_glyphs;
};

const FontDataStruct *TestSample::Find(const QString &unicode) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const FontDataStruct &record) { return record.UNICODE == unicode; });
    return found == m_records.end() ? nullptr : &*found;
}

void TestSample::initTestCase()
{
    DbfTable table;
    table.SetConnectionString(QStringLiteral("DBQ=%1/database;").arg(SampleFolder()));
    table.SetReadOnly(true);
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        QVERIFY2(static_cast<int>(m_records.size()) < table.RecordCount(), "the walk must end after the last record");
        FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
        for (const FontDataColumn &column : FontDataOptionalColumns)
            record.*column.member = table.FieldByName(QLatin1String(column.name));
        m_records.push_back(record);
        std::array<QString, GlyphColumnCount> glyph;
        for (int column = 0; column < GlyphColumnCount; ++column)
            glyph[static_cast<size_t>(column)] = table.FieldByName(QLatin1String(GlyphColumnNames[column]));
        m_glyphs.push_back(glyph);
    }
    QVERIFY2(m_records.size() > SjisRecordLimit, "the sample must fill the whole user-defined area");
}

void TestSample::firstRecordsCarryTheUserDefinedCodesInOrder()
{
    const QStringList codes = UserDefinedSjisCodes();
    QCOMPARE(codes.size(), SjisRecordLimit);
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
        const QString expected = i < SjisRecordLimit ? codes[i] : QString();
        QVERIFY2(m_records[static_cast<size_t>(i)].SJISCODE == expected, qPrintable(QString::number(i + 1)));
    }
}

void TestSample::holdsTensOfThousandsOfCharactersAndSequences()
{
    int characters = 0;
    int sequences = 0;
    for (const FontDataStruct &record : m_records)
        ++(ReadCodePoints(record.UNICODE).selector == 0 ? characters : sequences);
    QVERIFY2(characters >= LeastCharacters, qPrintable(QString::number(characters)));
    QVERIFY2(sequences >= LeastSequences, qPrintable(QString::number(sequences)));
}

void TestSample::unicodeNamesADistinctCharacterOrSequence()
{
    QSet<QString> seen;
    for (const FontDataStruct &record : m_records) {
        QVERIFY2(ReadCodePoints(record.UNICODE).valid, qPrintable(record.UNICODE));
        QVERIFY2(!seen.contains(record.UNICODE), qPrintable(record.UNICODE));
        seen.insert(record.UNICODE);
    }
}

// The records that hold a user-defined code keep it, so the order starts
// again after them; within each part, by classical radical, and a
// character before its sequences in selector order. Strokes order the
// records too, but by the base's count, which a glyph's own may differ from.
void TestSample::recordsAreInRadicalAndSelectorOrder()
{
    int previousRadical = 0;
    CodePoints previous;
    for (size_t i = 0; i < m_records.size(); ++i) {
        const FontDataStruct &record = m_records[i];
        const CodePoints points = ReadCodePoints(record.UNICODE);
        const int radical = ClassicalRadical(record.RadicalN);
        QVERIFY2(IsKangxiRadical(radical), qPrintable(record.UNICODE + u' ' + record.RadicalN));
        QVERIFY2(record.StrokeN.toInt() >= 1, qPrintable(record.UNICODE));
        if (i == SjisRecordLimit)
            previousRadical = 0;
        QVERIFY2(radical >= previousRadical, qPrintable(record.UNICODE));
        if (points.base == previous.base)
            QVERIFY2(points.selector > previous.selector, qPrintable(record.UNICODE));
        previousRadical = radical;
        previous = points;
    }
}

// Every record of one base character, plain or sequence, says the same
// about it; only the codes, the glyph's name, its stroke count and, where the
// base has none, readings differ, and for a standardized sequence drawn as
// its compatibility twin, the radical.
void TestSample::sequenceCarriesItsBasesData()
{
    const auto isStandardized = [](const CodePoints &points) {
        return points.selector >= 0xFE00 && points.selector <= 0xFE0F;
    };
    QHash<char32_t, const FontDataStruct *> firstOfBase;
    for (const FontDataStruct &record : m_records) {
        const CodePoints points = ReadCodePoints(record.UNICODE);
        if (!isStandardized(points) && !firstOfBase.contains(points.base))
            firstOfBase.insert(points.base, &record);
    }
    for (const FontDataStruct &record : m_records) {
        const CodePoints points = ReadCodePoints(record.UNICODE);
        const FontDataStruct *first = firstOfBase.value(points.base);
        if (!first || first == &record)
            continue;
        std::vector<FontDataColumn> columns = {FontDataColumns[PininColumn], FontDataOptionalColumns[VariantsColumn]};
        if (!isStandardized(points))
            columns.push_back(FontDataColumns[RadicalColumn]);
        for (const FontDataColumn &column : columns) {
            const QString &expected = first->*column.member;
            const QString &actual = record.*column.member;
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 %2: %3, %4 has %5")
                                                        .arg(record.UNICODE, column.name, actual, first->UNICODE,
                                                             expected)));
        }
    }
}

void TestSample::standardizedSequenceIsDrawnAsItsTwin_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("twin");
    QTest::newRow("more strokes than its base (侮)") << "4FAE FE00" << "FA30";
    QTest::newRow("another radical than its base (墨)") << "58A8 FE00" << "FA3A";
}

void TestSample::standardizedSequenceIsDrawnAsItsTwin()
{
    QFETCH(QString, sequence);
    QFETCH(QString, twin);
    const FontDataStruct *drawn = Find(sequence);
    const FontDataStruct *compatibility = Find(twin);
    QVERIFY(drawn && compatibility);
    QCOMPARE(drawn->StrokeN, compatibility->StrokeN);
    QCOMPARE(drawn->RadicalN, compatibility->RadicalN);
    QCOMPARE(drawn->MJNAME, compatibility->MJNAME);
    QVERIFY2(drawn->VARIANTS.split(u' ').contains(twin), qPrintable(drawn->VARIANTS));
}

// The typeface names every glyph mjNNNNNN but the one of 51DE E0105.
void TestSample::mjNameOnEveryRecordButOne()
{
    static const QRegularExpression name(QStringLiteral("^MJ\\d{6}$"));
    QStringList without;
    for (const FontDataStruct &record : m_records) {
        if (record.MJNAME.isEmpty())
            without << record.UNICODE;
        else
            QVERIFY2(name.match(record.MJNAME).hasMatch(), qPrintable(record.UNICODE + u' ' + record.MJNAME));
    }
    QCOMPARE(without, QStringList{QStringLiteral("51DE E0105")});
}

// Upper-case code points, ascending, never the record's own, within a field;
// and where A lists B, every record of B lists A.
void TestSample::variantLinksAreSymmetric()
{
    // The blanks and the codes' digits, as the column writes them.
    const auto IsFull = [](const QSet<char32_t> &links) {
        qsizetype bytes = -1;
        for (char32_t link : links)
            bytes += 1 + QString::number(link, 16).rightJustified(4, u'0').size();
        return bytes >= FullVariantsBytes;
    };
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{4,6}( [0-9A-F]{4,6})*$"));
    QHash<char32_t, QList<QSet<char32_t>>> linksOfBase;
    for (const FontDataStruct &record : m_records) {
        const char32_t base = ReadCodePoints(record.UNICODE).base;
        QSet<char32_t> links;
        if (!record.VARIANTS.isEmpty()) {
            QVERIFY2(form.match(record.VARIANTS).hasMatch(), qPrintable(record.UNICODE + u' ' + record.VARIANTS));
            QVERIFY(record.VARIANTS.size() <= 254);
            char32_t previous = 0;
            for (const QString &code : record.VARIANTS.split(u' ')) {
                const char32_t target = code.toUInt(nullptr, 16);
                QVERIFY2(target > previous && target != base, qPrintable(record.UNICODE + u' ' + record.VARIANTS));
                previous = target;
                links.insert(target);
            }
        }
        linksOfBase[base] << links;
    }
    for (auto base = linksOfBase.cbegin(); base != linksOfBase.cend(); ++base) {
        for (const QSet<char32_t> &links : base.value()) {
            for (char32_t target : links) {
                for (const QSet<char32_t> &back : linksOfBase.value(target))
                    QVERIFY2(back.contains(base.key()) || IsFull(back), qPrintable(QStringLiteral("%1 -> %2")
                                                                                      .arg(base.key(), 0, 16)
                                                                                      .arg(target, 0, 16)));
            }
        }
    }
}

// A character of JIS X 0208, which has no record of its own, is found
// through the records that list it.
void TestSample::variantLinksReachJis208Characters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("崎") << "5D0E" << QStringList{"FA11"};
    QTest::newRow("嵜") << "5D5C" << QStringList{"FA11"};
    QTest::newRow("高") << "9AD8" << QStringList{"9AD9"};
    // The MJ map's links, which registry work goes by.
    QTest::newRow("辺") << "8FBA" << QStringList{"9089 E010F", "908A E0108"};
    QTest::newRow("斎") << "658E" << QStringList{"9F4B E0102"};
    QTest::newRow("徳") << "5FB3" << QStringList{"5FB7", "5FB7 E0101"};
    QTest::newRow("浜") << "6D5C" << QStringList{"6FF5"};
    QTest::newRow("槙") << "69D9" << QStringList{"69C7 E0101"};
    QTest::newRow("吉") << "5409" << QStringList{"20BB7"};
    QTest::newRow("one glyph for two code points") << "3C08" << QStringList{"2E7DD"};
}

void TestSample::variantLinksReachJis208Characters()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    QStringList listing;
    for (const FontDataStruct &record : m_records) {
        if (record.VARIANTS.split(u' ').contains(typed))
            listing << record.UNICODE;
    }
    for (const QString &unicode : found)
        QVERIFY2(listing.contains(unicode), qPrintable(listing.join(u',')));
}

void TestSample::radicalForms_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("radical");
    QTest::newRow("亻") << "4EC3" << "215";
    QTest::newRow("刂") << "520F" << "217";
    QTest::newRow("忄") << "5FE7" << "221";
    QTest::newRow("扌") << "6273" << "222";
    QTest::newRow("灬") << "2418B" << "225";
    QTest::newRow("牜") << "3E2A" << "226";
    QTest::newRow("犭") << "72BC" << "227";
    QTest::newRow("耂") << "264B1" << "229";
    QTest::newRow("衤") << "8869" << "230";
    QTest::newRow("訁") << "8A0F" << "231";
    QTest::newRow("阝 on the right") << "90A7" << "232";
    QTest::newRow("𩙿, nine strokes like 食") << "FA2A" << "233";
    QTest::newRow("刀 stays its radical") << "5201" << "18";
    QTest::newRow("心 below, 彳 on the left") << "22690" << "61";
    QTest::newRow("灬 under the right part, 火 on the left") << "9FBD" << "86";
    // Adobe-Japan1 files these under another radical first.
    QTest::newRow("狀, 犬 on the right") << "72C0" << "94";
    QTest::newRow("飡, 食 on the right") << "98E1" << "184";
    QTest::newRow("扑") << "6251" << "222";
    QTest::newRow("邛") << "909B" << "232";
}

void TestSample::radicalForms()
{
    QFETCH(QString, unicode);
    QFETCH(QString, radical);
    const FontDataStruct *record = Find(unicode);
    QVERIFY(record);
    QCOMPARE(record->RadicalN, radical);
}

// What the MJ list says of a record's own glyph: its stroke count (a
// sequence's own, a compatibility ideograph's), its readings where no other
// source has any, and the clerk's codes and relations.
void TestSample::glyphData_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("葛 drawn with 11 strokes") << "845B E0102" << "StrokeN" << "11";
    QTest::newRow("葛 drawn with 13 strokes") << "845B E0104" << "StrokeN" << "13";
    QTest::newRow("隆 of 12 strokes, not KANJIDIC2's 17") << "F9DC" << "StrokeN" << "12";
    QTest::newRow("its standardized sequence") << "9686 FE00" << "StrokeN" << "12";
    QTest::newRow("艹 of 3 strokes") << "8279" << "StrokeN" << "3";
    QTest::newRow("艹 of 4 strokes") << "8279 FE00" << "StrokeN" << "4";
    QTest::newRow("艹 read as itself, not as 卝") << "8279" << "Onyomi1" << "そう";
    QTest::newRow("礮 read as itself, not as 炮") << "792E" << "Kunyomi1" << "おおづつ";
    QTest::newRow("a second count") << "2E7DD" << "STROKEALT" << "18";
    QTest::newRow("a second radical") << "2E7DD" << "RADICALALT" << "75";
    QTest::newRow("戸籍統一文字番号") << "845B E0102" << "KOSEKI" << "349920";
    QTest::newRow("住基ネット統一文字コード") << "845B E0102" << "JUKI" << "J+845B";
    QTest::newRow("入管正字コード") << "FA11" << "NYUKANSEI" << "0xFA11";
    QTest::newRow("登記統一文字番号") << "845B E0102" << "TOKI" << "00349920";
    QTest::newRow("大漢和, as text") << "FA11" << "DAIKANWA" << "補149";
    QTest::newRow("戸籍 正字") << "FA11" << "SEIJI" << "5D0E";
    QTest::newRow("a 誤字・俗字 of its own base") << "845B E0105" << "GOZOKUOF" << "845B";
    QTest::newRow("its 誤字・俗字") << "535A E010A" << "GOZOKU" << "613D 6171 2B9E4";
}

void TestSample::glyphData()
{
    QFETCH(QString, unicode);
    QFETCH(QString, column);
    QFETCH(QString, value);
    const FontDataStruct *record = Find(unicode);
    QVERIFY(record);
    const auto glyph = std::find(std::begin(GlyphColumnNames), std::end(GlyphColumnNames), column.toLatin1());
    const auto field = std::find_if(std::begin(FontDataColumns), std::end(FontDataColumns),
                                    [&](const FontDataColumn &known) { return column == QLatin1String(known.name); });
    const QString actual = glyph != std::end(GlyphColumnNames)
                               ? m_glyphs[static_cast<size_t>(record - m_records.data())]
                                         [static_cast<size_t>(glyph - std::begin(GlyphColumnNames))]
                               : record->*field->member;
    QCOMPARE(actual, value);
}

void TestSample::nearlyEveryRecordHasAReading()
{
    const auto withReading = std::count_if(m_records.begin(), m_records.end(), [](const FontDataStruct &record) {
        return !record.Onyomi1.isEmpty() || !record.Kunyomi1.isEmpty();
    });
    QVERIFY2(withReading >= LeastWithReadings, qPrintable(QString::number(withReading)));
}

// A search for radical 75 (木) lists, in record order, its characters and
// the glyphs that the MJ list also files under 木.
void TestSample::radical75FindsItsCharactersAndTheGlyphsListingIt()
{
    std::vector<QString> expected;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].RadicalN == u"75" || m_glyphs[i][RadicalAlternativesColumn].split(u' ').contains(u"75"))
            expected.push_back(m_records[i].UNICODE);
    }
    QVERIFY(expected.size() > 0);
    DbfTable table;
    std::vector<QString> listed;
    for (const FontDataStruct &record : SearchCharacters(QStringLiteral("%1/database").arg(SampleFolder()),
                                                         DatabaseTableName, {QString(), 75}, table))
        listed.push_back(record.UNICODE);
    QVERIFY(listed == expected);
}

// Hiragana, and none of the transliterator's old slips: a small vowel after
// へ, a double consonant before n.
// No record is out of the picker's reach: its radical number, a variant
// form's included, is one of the choices.
void TestSample::everyRecordsRadicalCanBePicked()
{
    std::set<int> offered;
    for (const RadicalChoice &choice : RadicalChoices)
        offered.insert(choice.radical);
    for (const FontDataStruct &record : m_records)
        QVERIFY2(offered.count(record.RadicalN.toInt()) == 1, qPrintable(record.UNICODE + u' ' + record.RadicalN));
}

void TestSample::readingsAreHiragana()
{
    static const QRegularExpression slip(QStringLiteral("へぅ|っ[なにぬねのん]"));
    for (const FontDataStruct &record : m_records) {
        for (int column = FirstOnyomiColumn; column < PininColumn; ++column) {
            const QString &reading = record.*FontDataColumns[column].member;
            QVERIFY2(reading.isEmpty() || (IsHiragana(reading) && !slip.match(reading).hasMatch()),
                     qPrintable(QStringLiteral("%1 %2: %3").arg(record.UNICODE, FontDataColumns[column].name, reading)));
        }
    }
}

void TestSample::pinyinIsToneless()
{
    static const QRegularExpression syllable(QStringLiteral("^[a-z]*$"));
    for (const FontDataStruct &record : m_records)
        QVERIFY2(syllable.match(record.Pinin).hasMatch(), qPrintable(record.UNICODE + u' ' + record.Pinin));
}

// database/Parts.txt: every part at every level, forms of one part counted as one.
void TestSample::partsFindTheExamples_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("石 竒") << "石竒" << QStringList{"2550E"};
    QTest::newRow("山 奇") << "山奇" << QStringList{"FA11", "37E2"};
    QTest::newRow("阝 奇") << "阝奇" << QStringList{"966D"};
    QTest::newRow("土 口") << "土口" << QStringList{"20BB7"};
    QTest::newRow("木 夋") << "木夋" << QStringList{"68AD"};
    QTest::newRow("氵 as 水") << "氵可" << QStringList{"6E2E"};
}

void TestSample::partsFindTheExamples()
{
    QFETCH(QString, parts);
    QFETCH(QStringList, found);
    const PartsIndex index = PartsIndex::Read(QStringLiteral("%1/database/Parts.txt").arg(SampleFolder()));
    const std::vector<char32_t> wanted = index.PartsOf(parts);
    for (const QString &character : found)
        QVERIFY2(index.Has(character.toUInt(nullptr, 16), wanted), qPrintable(character));
}

void TestSample::picturesArePresent_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QList<int>>("numbers");
    QList<int> pictures;
    for (const RadicalChoice &choice : RadicalChoices)
        pictures << choice.picture;
    QList<int> radicals;
    for (int radical = 1; radical <= LastRadicalNo; ++radical)
        radicals << radical;
    QTest::newRow("picker pictures") << QStringLiteral("Radical/bmp/20") << pictures;
    QTest::newRow("radical pictures") << QStringLiteral("Radical/bmp/info") << radicals;
}

void TestSample::picturesArePresent()
{
    QFETCH(QString, folder);
    QFETCH(QList<int>, numbers);
    for (int number : numbers) {
        const QString path = QStringLiteral("%1/%2/%3.bmp").arg(SampleFolder(), folder).arg(number);
        QImageReader reader(path);
        QVERIFY2(reader.canRead(), qPrintable(path));
        QCOMPARE(reader.size(), QSize(20, 20));
    }
}

QTEST_MAIN(TestSample)
#include "tst_sample.moc"

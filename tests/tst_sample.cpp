// The committed data under sample/ holds what its generator promises: tens of
// thousands of ideographs and their variation sequences, the user-defined
// Shift-JIS codes on the first records, radical, stroke, code point and
// selector order, hiragana readings, and every radical picture.

#include "DBFReader.h"
#include "DbfTable.h"
#include "FontData.h"
#include "RadicalTable.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <tuple>

namespace {

constexpr int SjisCodeCount = 1880;
constexpr int LastRadical = 235;
// Loose lower bounds: the data grows or shrinks a little with its sources.
constexpr int LeastCharacters = 45000;
constexpr int LeastSequences = 11000;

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
    void recordsAreInRadicalStrokeCodeAndSelectorOrder();
    void sequenceCarriesItsBasesData();
    void radical75ListsItsCharactersInStrokeOrder();
    void readingsAreHiragana();
    void pinyinIsToneless();
    void picturesArePresent_data();
    void picturesArePresent();

private:
    std::vector<FontDataStruct> m_records;
};

void TestSample::initTestCase()
{
    DbfTable table;
    table.SetConnectionString(QStringLiteral("DBQ=%1/database;").arg(SampleFolder()));
    table.SetReadOnly(true);
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    for (table.First(); !table.Eof(); table.Next()) {
        QVERIFY2(static_cast<int>(m_records.size()) < table.RecordCount(), "the walk must end after the last record");
        m_records.push_back(ReadFontData(table, CodeTypeUnicode));
    }
    QVERIFY2(m_records.size() > SjisCodeCount, "the sample must fill the whole user-defined area");
}

void TestSample::firstRecordsCarryTheUserDefinedCodesInOrder()
{
    const QStringList codes = UserDefinedSjisCodes();
    QCOMPARE(codes.size(), SjisCodeCount);
    for (int i = 0; i < static_cast<int>(m_records.size()); ++i) {
        const QString expected = i < SjisCodeCount ? codes[i] : QString();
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

void TestSample::recordsAreInRadicalStrokeCodeAndSelectorOrder()
{
    std::tuple<int, int, char32_t, char32_t> previous;
    for (const FontDataStruct &record : m_records) {
        const CodePoints points = ReadCodePoints(record.UNICODE);
        const std::tuple<int, int, char32_t, char32_t> key(record.RadicalN.toInt(), record.StrokeN.toInt(), points.base,
                                                           points.selector);
        QVERIFY2(std::get<0>(key) >= 1 && std::get<0>(key) <= 214, qPrintable(record.UNICODE));
        QVERIFY2(std::get<1>(key) >= 1, qPrintable(record.UNICODE));
        QVERIFY2(previous < key, qPrintable(record.UNICODE));
        previous = key;
    }
}

// Every record of one base character, plain or sequence, says the same
// about it; only the codes differ.
void TestSample::sequenceCarriesItsBasesData()
{
    QHash<char32_t, const FontDataStruct *> firstOfBase;
    for (const FontDataStruct &record : m_records) {
        const char32_t base = ReadCodePoints(record.UNICODE).base;
        const FontDataStruct *first = firstOfBase.value(base);
        if (!first) {
            firstOfBase.insert(base, &record);
            continue;
        }
        // From the stroke count on, every column describes the character, not its codes.
        for (int column = StrokeColumn; column < FontDataColumnCount; ++column) {
            const QString &expected = first->*FontDataColumns[column].member;
            const QString &actual = record.*FontDataColumns[column].member;
            QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1 %2: %3, %4 has %5")
                                                        .arg(record.UNICODE, FontDataColumns[column].name, actual,
                                                             first->UNICODE, expected)));
        }
    }
}

// A search for radical 75 (木) lists its characters as the reader returns
// them: all of them, fewest strokes first.
void TestSample::radical75ListsItsCharactersInStrokeOrder()
{
    const qsizetype expected = std::count_if(m_records.begin(), m_records.end(),
                                             [](const FontDataStruct &record) { return record.RadicalN == u"75"; });
    QVERIFY(expected > 0);
    DbfTable table;
    DBFReader reader(QStringLiteral("%1/database").arg(SampleFolder()), &table);
    reader.Open(QStringLiteral("Data.dbf"));
    reader.RadicalCond = QStringLiteral("75");
    qsizetype listed = 0;
    int previousStrokes = 0;
    for (reader.First(); reader.AtEnd != 1; reader.Next()) {
        const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
        QCOMPARE(record.RadicalN, QStringLiteral("75"));
        QVERIFY2(record.StrokeN.toInt() >= previousStrokes, qPrintable(record.UNICODE));
        previousStrokes = record.StrokeN.toInt();
        ++listed;
    }
    QCOMPARE(listed, expected);
}

void TestSample::readingsAreHiragana()
{
    for (const FontDataStruct &record : m_records) {
        for (int column = FirstOnyomiColumn; column < PininColumn; ++column) {
            const QString &reading = record.*FontDataColumns[column].member;
            QVERIFY2(reading.isEmpty() || IsHiragana(reading),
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

void TestSample::picturesArePresent_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QList<int>>("numbers");
    QList<int> pictures;
    for (const StrokePage &page : StrokePages) {
        for (const RadicalChoice &choice : page.choices)
            pictures << choice.picture;
    }
    QList<int> radicals;
    for (int radical = 1; radical <= LastRadical; ++radical)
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

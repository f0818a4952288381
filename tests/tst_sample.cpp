// The committed sample under sample/ holds what its generator promises: the
// user-defined Shift-JIS codes on the first records, real code points in
// radical and stroke order, hiragana readings, and every radical picture.

#include "DbfTable.h"
#include "FontData.h"
#include "RadicalTable.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

#include <tuple>

namespace {

constexpr int SjisCodeCount = 1880;
constexpr int FirstReadingColumn = 4; // Onyomi1; Kunyomi7 is the last before Pinin
constexpr int LastReadingColumn = 17;
constexpr int LastRadical = 235;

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

bool IsHiragana(const QString &text)
{
    static const QRegularExpression hiragana(QStringLiteral("^[\\x{3041}-\\x{3096}\\x{309D}-\\x{309F}]+$"));
    return hiragana.match(text).hasMatch();
}

} // namespace

class TestSample : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRecordsCarryTheUserDefinedCodesInOrder();
    void unicodeNamesADistinctIdeograph();
    void recordsAreInRadicalStrokeAndCodeOrder();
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

void TestSample::unicodeNamesADistinctIdeograph()
{
    static const QRegularExpression upperHex(QStringLiteral("^[0-9A-F]{4,5}$"));
    QSet<uint> seen;
    for (const FontDataStruct &record : m_records) {
        const uint codePoint = record.UNICODE.toUInt(nullptr, 16);
        QVERIFY2(upperHex.match(record.UNICODE).hasMatch(), qPrintable(record.UNICODE));
        QVERIFY2(QChar::script(codePoint) == QChar::Script_Han, qPrintable(record.UNICODE));
        QVERIFY2(!seen.contains(codePoint), qPrintable(record.UNICODE));
        seen.insert(codePoint);
    }
}

void TestSample::recordsAreInRadicalStrokeAndCodeOrder()
{
    std::tuple<int, int, uint> previous;
    for (const FontDataStruct &record : m_records) {
        const std::tuple<int, int, uint> key(record.RadicalN.toInt(), record.StrokeN.toInt(),
                                             record.UNICODE.toUInt(nullptr, 16));
        QVERIFY2(std::get<0>(key) >= 1 && std::get<0>(key) <= 214, qPrintable(record.UNICODE));
        QVERIFY2(std::get<1>(key) >= 1, qPrintable(record.UNICODE));
        QVERIFY2(previous < key, qPrintable(record.UNICODE));
        previous = key;
    }
}

void TestSample::readingsAreHiragana()
{
    for (const FontDataStruct &record : m_records) {
        for (int column = FirstReadingColumn; column <= LastReadingColumn; ++column) {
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

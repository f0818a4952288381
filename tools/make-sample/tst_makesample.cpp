// The data generator's rules on small fixtures: the conversions of single
// values, and the records built from a handful of characters.

#include "Error.h"
#include "Romaji.h"
#include "SampleRecords.h"
#include "Unihan.h"

#include <QtTest>

namespace {

// Unihan as its files write it: a JIS X 0208 character (4E00), characters of
// both planes, a compatibility ideograph (F900), one with two stroke counts
// (2A060), one without any (9FA0), and KANJIDIC2 for 5F41.
constexpr char FixtureUnihan[] =
    "# Unihan_Fixture.txt\n"
    "U+4E00\tkRSUnicode\t1.0\n"
    "U+4E00\tkTotalStrokes\t1\n"
    "U+4E00\tkJis0\t1676\n"
    "U+4E00\tkMandarin\tyī\n"
    "U+3400\tkRSUnicode\t1.4\n"
    "U+3400\tkTotalStrokes\t5\n"
    "U+3400\tkJapaneseOn\tKYUU\n"
    "U+3400\tkJapaneseKun\tOKA\n"
    "U+3400\tkMandarin\tqiū\n"
    "U+3401\tkRSUnicode\t1.5\n"
    "U+3401\tkTotalStrokes\t6\n"
    "U+3401\tkJapaneseKun\tVU TEN\n"
    "U+3401\tkMandarin\ttiàn\n"
    "U+5F41\tkRSUnicode\t60.4\n"
    "U+5F41\tkTotalStrokes\t7\n"
    "U+5F41\tkJapaneseOn\tEKI\n"
    "U+5F41\tkMandarin\tyì\n"
    "U+9FA0\tkRSUnicode\t1.3\n"
    "U+F900\tkRSUnicode\t149.8\n"
    "U+F900\tkTotalStrokes\t15\n"
    "U+F900\tkMandarin\tlüè\n"
    "U+20000\tkRSUnicode\t1.2\n"
    "U+20000\tkTotalStrokes\t3\n"
    "U+2A060\tkRSUnicode\t196.7 196.6\n"
    "U+2A060\tkTotalStrokes\t18 17\n";

Unihan FixtureUnihanEntries()
{
    Unihan unihan;
    AddUnihanFile(unihan, QByteArray(FixtureUnihan), QStringLiteral("Unihan_Fixture.txt"));
    return unihan;
}

std::vector<KanjiEntry> FixtureKanjidic()
{
    KanjiEntry entry;
    entry.codePoint = 0x5F41;
    entry.strokes = 8;
    entry.onReadings = QStringList{QStringLiteral("ヤク")};
    entry.kunReadings = QStringList{QStringLiteral("つ.ぐ"), QStringLiteral("-あて")};
    entry.nanori = QStringList{QStringLiteral("つぐ"), QStringLiteral("あ"), QStringLiteral("い"), QStringLiteral("う"),
                               QStringLiteral("え"), QStringLiteral("お"), QStringLiteral("か")};
    return {entry};
}

// In the character map's order; a Latin letter and a kana that are no
// ideographs, and the sequences out of order.
FontCoverage FixtureFont()
{
    FontCoverage font;
    font.characters = {0x41, 0x3042, 0x3400, 0x3401, 0x4E00, 0x5F41, 0x9FA0, 0xF900, 0x20000, 0x2A060};
    font.sequences = {{0x3400, 0xE0101}, {0x4E00, 0xE0101}, {0x3400, 0xE0100}, {0x9FA0, 0xE0100}, {0x3401, 0xFE00}};
    return font;
}

const SampleData &FixtureSample()
{
    static const Unihan unihan = FixtureUnihanEntries();
    static const std::vector<KanjiEntry> kanjidic = FixtureKanjidic();
    static const SampleData sample = BuildSampleRecords(kanjidic, unihan, FixtureFont());
    return sample;
}

} // namespace

class TestMakeSample : public QObject
{
    Q_OBJECT
private slots:
    void romajiBecomesHiragana_data();
    void romajiBecomesHiragana();
    void storableReadings_data();
    void storableReadings();
    void mandarinLosesItsTone_data();
    void mandarinLosesItsTone();
    void strokeCountChoice_data();
    void strokeCountChoice();
    void unicodeText_data();
    void unicodeText();
    void userDefinedSjisCodes_data();
    void userDefinedSjisCodes();
    void unihanFields_data();
    void unihanFields();
    void malformedUnihanLineNamesFileAndLine_data();
    void malformedUnihanLineNamesFileAndLine();
    void fixtureRecords_data();
    void fixtureRecords();
    void fixtureFigures();
};

void TestMakeSample::romajiBecomesHiragana_data()
{
    QTest::addColumn<QString>("romaji");
    QTest::addColumn<QString>("hiragana");
    QTest::newRow("long o") << "SHOU" << "しょう";
    QTest::newRow("palatal") << "KYUU" << "きゅう";
    QTest::newRow("tsu and chi") << "TSUCHI" << "つち";
    QTest::newRow("zu is never du") << "TSUZURA" << "つずら";
    QTest::newRow("syllabic n before a vowel") << "KAN'I" << "かんい";
    QTest::newRow("n starting a syllable") << "KANI" << "かに";
    QTest::newRow("syllabic n at the end") << "KAN" << "かん";
    QTest::newRow("double consonant") << "HAKKA" << "はっか";
    QTest::newRow("wo") << "WO" << "を";
}

void TestMakeSample::romajiBecomesHiragana()
{
    QFETCH(QString, romaji);
    QFETCH(QString, hiragana);
    QCOMPARE(RomajiToHiragana(romaji), hiragana);
}

void TestMakeSample::storableReadings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("storable");
    QTest::newRow("hiragana") << "つぐ" << true;
    QTest::newRow("iteration mark") << "ただゝ" << true;
    QTest::newRow("long-vowel mark") << "でしめーとる" << true;
    QTest::newRow("vu, not in code page 932") << "ゔ" << false;
    QTest::newRow("small ka, not in code page 932") << "ゕ" << false;
    QTest::newRow("katakana") << "ツグ" << false;
    QTest::newRow("romaji left over") << "kaq" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMakeSample::storableReadings()
{
    QFETCH(QString, reading);
    QFETCH(bool, storable);
    QCOMPARE(IsStorableReading(reading), storable);
}

void TestMakeSample::mandarinLosesItsTone_data()
{
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<QString>("pinyin");
    QTest::newRow("third tone") << "hǎo" << "hao";
    QTest::newRow("first tone") << "zhōng" << "zhong";
    QTest::newRow("ü with tone") << "lǘ" << "lv";
    QTest::newRow("ü without tone") << "nü" << "nv";
    QTest::newRow("üe") << "lüè" << "lve";
    QTest::newRow("ê with tone") << "ê̄" << "e";
    QTest::newRow("syllabic m") << "ḿ" << "m";
    QTest::newRow("neutral tone") << "de" << "de";
    QTest::newRow("none") << "" << "";
}

void TestMakeSample::mandarinLosesItsTone()
{
    QFETCH(QString, mandarin);
    QFETCH(QString, pinyin);
    QCOMPARE(PlainMandarin(mandarin), pinyin);
}

void TestMakeSample::strokeCountChoice_data()
{
    QTest::addColumn<int>("kanjidic");
    QTest::addColumn<QString>("totalStrokes");
    QTest::addColumn<int>("strokes");
    QTest::newRow("KANJIDIC2 over Unihan") << 8 << "7" << 8;
    QTest::newRow("KANJIDIC2 over two values") << 10 << "9 10" << 10;
    QTest::newRow("Unihan alone") << 0 << "15" << 15;
    QTest::newRow("the first of two values") << 0 << "18 17" << 18;
    QTest::newRow("neither") << 0 << "" << 0;
}

void TestMakeSample::strokeCountChoice()
{
    QFETCH(int, kanjidic);
    QFETCH(QString, totalStrokes);
    QFETCH(int, strokes);
    QCOMPARE(ChooseStrokeCount(kanjidic, totalStrokes), strokes);
}

void TestMakeSample::unicodeText_data()
{
    QTest::addColumn<uint>("base");
    QTest::addColumn<uint>("selector");
    QTest::addColumn<QString>("text");
    QTest::newRow("character") << 0x845Bu << 0u << "845B";
    QTest::newRow("four digits at least") << 0x3400u << 0u << "3400";
    QTest::newRow("beyond the basic plane") << 0x20B9Fu << 0u << "20B9F";
    QTest::newRow("ideographic sequence") << 0x845Bu << 0xE0102u << "845B E0102";
    QTest::newRow("standardized sequence") << 0x4FAEu << 0xFE00u << "4FAE FE00";
    QTest::newRow("sequence beyond the basic plane") << 0x20B9Fu << 0xE0101u << "20B9F E0101";
}

void TestMakeSample::unicodeText()
{
    QFETCH(uint, base);
    QFETCH(uint, selector);
    QFETCH(QString, text);
    QCOMPARE(UnicodeText(base, selector), text);
}

void TestMakeSample::userDefinedSjisCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::newRow("first") << 0 << "F040";
    QTest::newRow("last below 7F") << 62 << "F07E";
    QTest::newRow("7F skipped") << 63 << "F080";
    QTest::newRow("last of a lead byte") << 187 << "F0FC";
    QTest::newRow("next lead byte") << 188 << "F140";
    QTest::newRow("last") << SjisCodeCount - 1 << "F9FC";
}

void TestMakeSample::userDefinedSjisCodes()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QCOMPARE(UserDefinedSjisCode(index), code);
}

void TestMakeSample::unihanFields_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("radical");
    QTest::addColumn<QString>("totalStrokes");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("kun");
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<bool>("jis208");
    const QStringList none;
    QTest::newRow("radical and strokes") << QByteArray("U+5F41\tkRSUnicode\t60.4\nU+5F41\tkTotalStrokes\t7\n") << 60 << "7"
                                         << none << none << "" << false;
    QTest::newRow("simplified radical, first of two values")
        << QByteArray("U+7E9F\tkRSUnicode\t120'.3 120.9\n") << 120 << "" << none << none << "" << false;
    QTest::newRow("readings") << QByteArray("U+845B\tkJapaneseOn\tKATSU KACHI\nU+845B\tkJapaneseKun\tKUZU\n") << 0 << ""
                              << QStringList{"KATSU", "KACHI"} << QStringList{"KUZU"} << "" << false;
    QTest::newRow("first Mandarin value") << QByteArray("U+4E50\tkMandarin\tlè yuè\n") << 0 << "" << none << none << "lè" << false;
    QTest::newRow("JIS X 0208") << QByteArray("U+845B\tkJis0\t1975\n") << 0 << "" << none << none << "" << true;
    QTest::newRow("other fields and comments") << QByteArray("# comment\n\nU+845B\tkDefinition\tkudzu\n") << 0 << "" << none
                                               << none << "" << false;
    QTest::newRow("Windows line end") << QByteArray("U+845B\tkTotalStrokes\t12\r\n") << 0 << "12" << none << none << ""
                                      << false;
}

void TestMakeSample::unihanFields()
{
    QFETCH(QByteArray, text);
    QFETCH(int, radical);
    QFETCH(QString, totalStrokes);
    QFETCH(QStringList, on);
    QFETCH(QStringList, kun);
    QFETCH(QString, mandarin);
    QFETCH(bool, jis208);
    Unihan unihan;
    AddUnihanFile(unihan, text, QStringLiteral("Unihan_Test.txt"));
    QVERIFY(unihan.size() <= 1);
    const UnihanEntry entry = unihan.empty() ? UnihanEntry() : unihan.begin()->second;
    QCOMPARE(entry.radical, radical);
    QCOMPARE(entry.totalStrokes, totalStrokes);
    QCOMPARE(entry.japaneseOn, on);
    QCOMPARE(entry.japaneseKun, kun);
    QCOMPARE(entry.mandarin, mandarin);
    QCOMPARE(entry.inJis208, jis208);
}

void TestMakeSample::malformedUnihanLineNamesFileAndLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no tabs") << QByteArray("U+845B\tkJis0\t1975\nU+845B kTotalStrokes 12\n");
    QTest::newRow("no code point") << QByteArray("U+845B\tkJis0\t1975\nkTotalStrokes\t12\n");
    QTest::newRow("code point not hexadecimal") << QByteArray("U+845B\tkJis0\t1975\nU+84G5\tkTotalStrokes\t12\n");
    QTest::newRow("code point too large") << QByteArray("U+845B\tkJis0\t1975\nU+110000\tkTotalStrokes\t12\n");
}

void TestMakeSample::malformedUnihanLineNamesFileAndLine()
{
    QFETCH(QByteArray, text);
    Unihan unihan;
    try {
        AddUnihanFile(unihan, text, QStringLiteral("Unihan_Test.txt"));
        QFAIL("a malformed line must be an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("Unihan_Test.txt, line 2")), qPrintable(error.message()));
    }
}

void TestMakeSample::fixtureRecords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("kun");
    QTest::addColumn<QString>("pinyin");
    // Radical 1 first, by strokes: the JIS X 0208 character's sequence (1),
    // the plane-2 character (3), then 3400 before its sequences, then 3401.
    QTest::newRow("sequence on a JIS X 0208 base") << 0 << "4E00 E0101" << "1" << "1" << "" << "" << "yi";
    QTest::newRow("fewer strokes beyond the basic plane") << 1 << "20000" << "3" << "1" << "" << "" << "";
    QTest::newRow("base before its sequences") << 2 << "3400" << "5" << "1" << "きゅう" << "おか" << "qiu";
    QTest::newRow("sequence takes its base's data") << 3 << "3400 E0100" << "5" << "1" << "きゅう" << "おか" << "qiu";
    QTest::newRow("selectors in order") << 4 << "3400 E0101" << "5" << "1" << "きゅう" << "おか" << "qiu";
    QTest::newRow("unstorable reading left out") << 5 << "3401" << "6" << "1" << "" << "てん" << "tian";
    QTest::newRow("standardized sequence") << 6 << "3401 FE00" << "6" << "1" << "" << "てん" << "tian";
    QTest::newRow("KANJIDIC2's strokes and readings, seven at most")
        << 7 << "5F41" << "8" << "60" << "やく" << "つぐ あて あ い う え お" << "yi";
    QTest::newRow("compatibility ideograph, ü as v") << 8 << "F900" << "15" << "149" << "" << "" << "lve";
    QTest::newRow("first of two stroke counts") << 9 << "2A060" << "18" << "196" << "" << "" << "";
}

void TestMakeSample::fixtureRecords()
{
    QFETCH(int, index);
    QFETCH(QString, unicode);
    QFETCH(QString, strokes);
    QFETCH(QString, radical);
    QFETCH(QString, on);
    QFETCH(QString, kun);
    QFETCH(QString, pinyin);
    const std::vector<SampleRecord> &records = FixtureSample().records;
    QCOMPARE(records.size(), size_t(10));
    const SampleRecord &record = records[static_cast<size_t>(index)];
    QCOMPARE(record.sjisCode, UserDefinedSjisCode(index));
    QCOMPARE(record.unicode, unicode);
    QCOMPARE(record.strokes, strokes);
    QCOMPARE(record.radical, radical);
    QCOMPARE(record.onReadings.join(u' '), on);
    QCOMPARE(record.kunReadings.join(u' '), kun);
    QCOMPARE(record.pinyin, pinyin);
}

void TestMakeSample::fixtureFigures()
{
    const SampleFigures &figures = FixtureSample().figures;
    QCOMPARE(figures.characters, 6);
    QCOMPARE(figures.sequences, 4);
    QCOMPARE(figures.sequencesOnJis208, 1);
    QCOMPARE(figures.lacking, QStringList{QStringLiteral("9FA0")});
    QCOMPARE(figures.droppedReadings, QStringList{QStringLiteral("U+3401 ゔ")});
}

QTEST_MAIN(TestMakeSample)
#include "tst_makesample.moc"

// The data generator's rules on small fixtures: the conversions of single
// values, and the records built from a handful of characters.

#include "Error.h"
#include "Parts.h"
#include "RadicalForms.h"
#include "SampleRecords.h"
#include "Unihan.h"

#include <QPainter>
#include <QtTest>

namespace {

// Unihan as its files write it: a JIS X 0208 character (4E00), characters of
// both planes, a compatibility ideograph (F900), one with two stroke counts
// (2A060), one without any (9FA0), one of few strokes under a later radical
// (20001), variant links of three kinds, and KANJIDIC2 for 5F41.
constexpr char FixtureUnihan[] =
    "# Unihan_Fixture.txt\n"
    "U+4E00\tkRSUnicode\t1.0\n"
    "U+4E00\tkTotalStrokes\t1\n"
    "U+4E00\tkJis0\t1676\n"
    "U+4E00\tkMandarin\tyī\n"
    "U+4E00\tkJapanese\tイチ\n"
    "U+3400\tkRSUnicode\t1.4\n"
    "U+3400\tkTotalStrokes\t5\n"
    "U+3400\tkJapanese\tキュウ おか\n"
    "U+3400\tkMandarin\tqiū\n"
    "U+3401\tkRSUnicode\t1.5\n"
    "U+3401\tkTotalStrokes\t6\n"
    "U+3401\tkJapanese\tヴ てん\n"
    "U+3401\tkMandarin\ttiàn\n"
    "U+5F41\tkRSUnicode\t60.4\n"
    "U+5F41\tkTotalStrokes\t7\n"
    "U+5F41\tkJapanese\tエキ\n"
    "U+5F41\tkMandarin\tyì\n"
    "U+5F41\tkSemanticVariant\tU+3400<kMorohashi\n"
    "U+9FA0\tkRSUnicode\t1.3\n"
    "U+F900\tkRSUnicode\t149.8\n"
    "U+F900\tkTotalStrokes\t15\n"
    "U+F900\tkMandarin\tlüè\n"
    "U+20000\tkRSUnicode\t1.2\n"
    "U+20000\tkTotalStrokes\t3\n"
    "U+20000\tkZVariant\tU+4E00\n"
    "U+20001\tkRSUnicode\t9.0\n"
    "U+20001\tkTotalStrokes\t2\n"
    "U+2A060\tkRSUnicode\t196.7 196.6\n"
    "U+2A060\tkTotalStrokes\t18 17\n"
    "U+2A060\tkSpecializedSemanticVariant\tU+3400\n";

// Goes through AddUnihanFile, so the fixture is read by the same parser as real text. 9FA0 has a
// radical but no kTotalStrokes line, which makes it the one ideograph without a stroke count.
Unihan FixtureUnihanEntries()
{
    Unihan unihan;
    AddUnihanFile(unihan, QByteArray(FixtureUnihan), QStringLiteral("Unihan_Fixture.txt"));
    return unihan;
}

// One entry that disagrees with Unihan on purpose: 8 strokes against 7, and the on-reading ヤク
// against エキ. The records show which source wins.
std::vector<KanjiEntry> FixtureKanjidic()
{
    KanjiEntry entry;
    entry.codePoint = 0x5F41;
    entry.strokes = 8;
    entry.onReadings = QStringList{QStringLiteral("ヤク")};
    entry.kunReadings = QStringList{QStringLiteral("つ.ぐ"), QStringLiteral("-あて")};
    // つぐ repeats the kun-reading つ.ぐ once its dot is gone. The other six names and the two
    // kun-readings make eight different readings, one more than ReadingColumns, so か finds no
    // place.
    entry.nanori = QStringList{QStringLiteral("つぐ"), QStringLiteral("あ"), QStringLiteral("い"), QStringLiteral("う"),
                               QStringLiteral("え"), QStringLiteral("お"), QStringLiteral("か")};
    return {entry};
}

// In the character map's order; a Latin letter and a kana that are no
// ideographs, and the sequences out of order. Two glyphs have MJ names.
FontCoverage FixtureFont()
{
    FontCoverage font;
    // 41 and 3042 have no Unihan entry and give no record. 4E00 is in JIS X 0208 and 9FA0 has no
    // stroke count, which leaves seven plain characters.
    font.characters = {0x41, 0x3042, 0x3400, 0x3401, 0x4E00, 0x5F41, 0x9FA0, 0xF900, 0x20000, 0x20001, 0x2A060};
    // 9FA0 E0100 falls away with its base, leaving four sequences. The two of 3400 stand in the
    // wrong order here, to show that the records sort them by selector.
    font.sequences = {{0x3400, 0xE0101}, {0x4E00, 0xE0101}, {0x3400, 0xE0100}, {0x9FA0, 0xE0100}, {0x3401, 0xFE00}};
    // 20001 and the sequence 4E00 E0101 share one glyph name. That makes 20001 and 4E00 linked
    // characters, though no Unihan field or MJ list entry of the fixture says so.
    font.glyphNames = {{{0x3400, 0}, QStringLiteral("mj000001")},
                       {{0x3400, 0xE0100}, QStringLiteral("mj000002")},
                       {{0x5F41, 0}, QStringLiteral("mj000004")},
                       {{0x2A060, 0}, QStringLiteral("mj000003")},
                       {{0x4E00, 0xE0101}, QStringLiteral("uni4E00_uE0101")},
                       {{0x20001, 0}, QStringLiteral("uni4E00_uE0101")}};
    return font;
}

// What the MJ list says of the fixture's glyphs, and of one the font lacks.
MjGlyphs FixtureGlyphs()
{
    // The keys returned below are MJ names in capitals, as MjName makes them from the font's glyph
    // names: mj000001 finds MJ000001.
    MjGlyph plain;
    plain.codePoint = 0x3400;
    plain.ofCodePoint = true;
    plain.strokes = 5;
    // 1 is the record's own radical, so just 3 is expected among its other radicals.
    plain.radicals = {1, 3};
    plain.readings = {QStringLiteral("キュウ"), QStringLiteral("おか")};
    // The six codes stand in the order of the glyph columns from KosekiColumn to DaikanwaColumn.
    // The empty fourth one checks that a gap does not shift the codes after it.
    plain.codes = {QStringLiteral("010010"), QStringLiteral("J+3400"), QStringLiteral("0x3400"), QString(),
                   QStringLiteral("00010010"), QStringLiteral("補57")};
    plain.links = {{0x5F41, VariantKind::MjKosekiSeiji}};
    MjGlyph sequence;
    sequence.codePoint = 0x3400;
    // One stroke less than its base 3400. The record must show 4 and still stand where the base's
    // 5 puts it.
    sequence.strokes = 4;
    // A link from a sequence's glyph to its own base: it appears as a relation of the sequence,
    // but 3400 is not listed among its own variants.
    sequence.links = {{0x3400, VariantKind::MjGojiZokuji}};
    MjGlyph unread;
    unread.codePoint = 0x2A060;
    unread.ofCodePoint = true;
    // Unihan gives "18 17", so the glyph's count is the second value there. The record takes 17
    // and keeps 18 as its other count.
    unread.strokes = 17;
    // 2A060 has no kJapanese and no KANJIDIC2 entry, but it is linked to 3400, which has readings.
    // These must be used before any reading comes through a link.
    unread.readings = {QStringLiteral("ショウ"), QStringLiteral("たかい")};
    unread.codes[NyukanGaijiCode] = QStringLiteral("0xE578");
    MjGlyph miscounted;
    miscounted.codePoint = 0x5F41;
    miscounted.ofCodePoint = true;
    // With 5 as the glyph's count, Unihan's 7 is 2 away and stays as another count; KANJIDIC2's 8
    // is 3 away, more than MaxStrokeDeparture, and is dropped.
    miscounted.strokes = 5;
    miscounted.links = {{0x2A060, VariantKind::MjAnalogy}}; // a link, but no 正字 nor 誤字・俗字
    // No glyph name in the fixture's font leads to MJ000005. Its link must reach the records all
    // the same, through the code point 20000.
    MjGlyph zokuji;
    zokuji.codePoint = 0x20000;
    zokuji.links = {{0x3400, VariantKind::MjGojiZokuji}};
    return {{QStringLiteral("MJ000001"), plain}, {QStringLiteral("MJ000002"), sequence},
            {QStringLiteral("MJ000003"), unread}, {QStringLiteral("MJ000004"), miscounted},
            {QStringLiteral("MJ000005"), zokuji}};
}

// The static locals are made on the first call, so the records are built once and shared by the
// row tests and the figures test.
const SampleData &FixtureSample()
{
    static const Unihan unihan = FixtureUnihanEntries();
    static const std::vector<KanjiEntry> kanjidic = FixtureKanjidic();
    // The twin F900 has radical 149 and 15 strokes where the base 3401 has radical 1 and 6
    // strokes, so a record that took its base's values would be noticed.
    static const CompatibilityTwins twins = {{{0x3401, 0xFE00}, 0xF900}};
    static const RadicalForms forms = {{0x20001, 215}};
    static const SampleData sample = BuildSampleRecords(kanjidic, unihan, twins, FixtureFont(), forms, FixtureGlyphs(), {});
    return sample;
}

// A glyph drawn as black rectangles on a white 64 x 64 picture.
QImage Drawn(const QList<QRect> &strokes)
{
    // A new QImage has undefined pixels, so it is filled before anything is drawn. An empty list
    // gives a blank white picture, which some rows use as a glyph that shows nothing.
    QImage glyph(64, 64, QImage::Format_Grayscale8);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    for (const QRect &stroke : strokes)
        painter.fillRect(stroke, Qt::black);
    return glyph;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds, and
// QFETCH reads a column by its name and type. A column renamed in one of the two has to be renamed
// in the other.
class TestMakeSample : public QObject
{
    Q_OBJECT
private slots:
    void kanjidicReadingsBecomeHiragana_data();
    void kanjidicReadingsBecomeHiragana();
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
    void variantAndAdobeFields();
    void mjNames_data();
    void mjNames();
    void variantsTextKeepsTheNearest_data();
    void variantsTextKeepsTheNearest();
    void radicalForms_data();
    void radicalForms();
    void fixtureRecords_data();
    void fixtureRecords();
    void fixtureFigures();
    void pinnedRecordsKeepTheirCodes();
    void pinnedRecordsFile_data();
    void pinnedRecordsFile();
    void parts_data();
    void parts();
    void partsFile();
};

// The first column is a reading as KANJIDIC2 writes it, the second the same reading as the table
// stores it. The long-vowel mark has no hiragana form of its own and must pass unchanged.
void TestMakeSample::kanjidicReadingsBecomeHiragana_data()
{
    QTest::addColumn<QString>("kanjidic");
    QTest::addColumn<QString>("reading");
    QTest::newRow("on-reading") << "ヤク" << "やく";
    QTest::newRow("okurigana dot") << "つ.ぐ" << "つぐ";
    QTest::newRow("affix dash") << "-ネン" << "ねん";
    // The search turns a typed ヽ into ゝ: the stored reading must match it.
    QTest::newRow("iteration mark") << "タヾ" << "たゞ";
    QTest::newRow("long-vowel mark stays") << "デシメートル" << "でしめーとる";
}

void TestMakeSample::kanjidicReadingsBecomeHiragana()
{
    QFETCH(QString, kanjidic);
    QFETCH(QString, reading);
    QCOMPARE(HiraganaReadings({kanjidic}), QStringList{reading});
}

// Two conditions meet here: the kind of character and code page 932. ゔ and ゕ are hiragana and fail
// the second; ツグ is in the code page and fails the first.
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
    // Empty text contains no wrong character, so a check of the characters alone would accept it.
    QTest::newRow("empty") << "" << false;
}

void TestMakeSample::storableReadings()
{
    QFETCH(QString, reading);
    QFETCH(bool, storable);
    QCOMPARE(IsStorableReading(reading), storable);
}

// Tone marks go, but the dots of ü are part of the vowel: they become v, or lü and lu would be the
// same. "lüè" has both cases in one syllable.
void TestMakeSample::mandarinLosesItsTone_data()
{
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<QString>("pinyin");
    QTest::newRow("third tone") << "hǎo" << "hao";
    QTest::newRow("first tone") << "zhōng" << "zhong";
    QTest::newRow("ü with tone") << "lǘ" << "lv";
    QTest::newRow("ü without tone") << "nü" << "nv";
    QTest::newRow("üe") << "lüè" << "lve";
    // Here the tone is a combining mark after ê, not part of one composed letter as in ǎ, and the
    // circumflex has to go as well.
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

// 0 stands for a character without a KANJIDIC2 count, and an empty text for one without
// kTotalStrokes.
void TestMakeSample::strokeCountChoice_data()
{
    QTest::addColumn<int>("kanjidic");
    QTest::addColumn<QString>("totalStrokes");
    QTest::addColumn<int>("strokes");
    QTest::newRow("KANJIDIC2 over Unihan") << 8 << "7" << 8;
    // 10 is the second of Unihan's values. KANJIDIC2's count must win without regard to its place
    // there.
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

// The text is a key that other code takes apart at the blank, so its form is fixed: capital
// hexadecimal digits, at least four, without leading zeros beyond that.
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

// A lead byte holds 188 codes: 63 from 40 to 7E and 125 from 80 to FC. So index 62 ends at 7E, 63
// jumps over 7F, 187 is FC, and 188 starts the next lead byte at 40.
void TestMakeSample::userDefinedSjisCodes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::newRow("first") << 0 << "F040";
    QTest::newRow("last below 7F") << 62 << "F07E";
    QTest::newRow("7F skipped") << 63 << "F080";
    QTest::newRow("last of a lead byte") << 187 << "F0FC";
    QTest::newRow("next lead byte") << 188 << "F140";
    // Ten lead bytes, F0 to F9, of 188 codes give 1880, so the last index is 1879.
    QTest::newRow("last") << SjisRecordLimit - 1 << "F9FC";
}

void TestMakeSample::userDefinedSjisCodes()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QCOMPARE(UserDefinedSjisCode(index), code);
}

// A row sets the fields its text mentions; the other columns hold the defaults of an empty
// UnihanEntry, which shows that a field does not spill into another.
void TestMakeSample::unihanFields_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("radical");
    QTest::addColumn<QString>("totalStrokes");
    QTest::addColumn<QStringList>("japanese");
    QTest::addColumn<QString>("mandarin");
    QTest::addColumn<bool>("jis208");
    const QStringList none;
    QTest::newRow("radical and strokes") << QByteArray("U+5F41\tkRSUnicode\t60.4\nU+5F41\tkTotalStrokes\t7\n") << 60 << "7"
                                         << none << "" << false;
    // Covers two steps: the first value is cut at the blank, and the apostrophe is removed before
    // 120 is read as a number.
    QTest::newRow("simplified radical, first of two values")
        << QByteArray("U+7E9F\tkRSUnicode\t120'.3 120.9\n") << 120 << "" << none << "" << false;
    QTest::newRow("readings") << QByteArray("U+845B\tkJapanese\tカツ くず\n") << 0 << ""
                              << QStringList{"カツ", "くず"} << "" << false;
    QTest::newRow("first Mandarin value") << QByteArray("U+4E50\tkMandarin\tlè yuè\n") << 0 << "" << none << "lè" << false;
    QTest::newRow("JIS X 0208") << QByteArray("U+845B\tkJis0\t1975\n") << 0 << "" << none << "" << true;
    // The blank line must be passed over like the comment, and kDefinition is not a used field, so
    // no entry is made at all.
    QTest::newRow("other fields and comments") << QByteArray("# comment\n\nU+845B\tkDefinition\tkudzu\n") << 0 << "" << none
                                               << "" << false;
    // The carriage return stays on the line after the split at the line feed; without trimming the
    // count would be "12" with a stray character behind it.
    QTest::newRow("Windows line end") << QByteArray("U+845B\tkTotalStrokes\t12\r\n") << 0 << "12" << none << ""
                                      << false;
}

void TestMakeSample::unihanFields()
{
    QFETCH(QByteArray, text);
    QFETCH(int, radical);
    QFETCH(QString, totalStrokes);
    QFETCH(QStringList, japanese);
    QFETCH(QString, mandarin);
    QFETCH(bool, jis208);
    Unihan unihan;
    AddUnihanFile(unihan, text, QStringLiteral("Unihan_Test.txt"));
    QVERIFY(unihan.size() <= 1);
    // An empty map counts as an entry with default values, for the row whose lines are all
    // skipped.
    const UnihanEntry entry = unihan.empty() ? UnihanEntry() : unihan.begin()->second;
    QCOMPARE(entry.radical, radical);
    QCOMPARE(entry.totalStrokes, totalStrokes);
    QCOMPARE(entry.japanese, japanese);
    QCOMPARE(entry.mandarin, mandarin);
    QCOMPARE(entry.inJis208, jis208);
}

void TestMakeSample::malformedUnihanLineNamesFileAndLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no tabs") << QByteArray("U+845B\tkJis0\t1975\nU+845B kTotalStrokes 12\n");
    QTest::newRow("no code point") << QByteArray("U+845B\tkJis0\t1975\nkTotalStrokes\t12\n");
    QTest::newRow("code point not hexadecimal") << QByteArray("U+845B\tkJis0\t1975\nU+84G5\tkTotalStrokes\t12\n");
    // 110000 is well-formed hexadecimal, one above the highest Unicode code point 10FFFF, so just
    // the range check can refuse it.
    QTest::newRow("code point too large") << QByteArray("U+845B\tkJis0\t1975\nU+110000\tkTotalStrokes\t12\n");
}

void TestMakeSample::malformedUnihanLineNamesFileAndLine()
{
    QFETCH(QByteArray, text);
    Unihan unihan;
    try {
        AddUnihanFile(unihan, text, QStringLiteral("Unihan_Test.txt"));
        // Reached only when nothing was thrown.
        QFAIL("a malformed line must be an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("Unihan_Test.txt, line 2")), qPrintable(error.message()));
    }
}

void TestMakeSample::variantAndAdobeFields()
{
    Unihan unihan;
    AddUnihanFile(unihan,
                  QByteArray("U+5D0E\tkSemanticVariant\tU+37E2<kMorohashi:T U+FA11<kMorohashi\n"
                             "U+5D0E\tkZVariant\tU+5D5C\n"
                             "U+5D0E\tkRSAdobe_Japan1_6\tV+1+9.2.5 C+14116+46.3.6 C+14116+64.3.6\n"),
                  QStringLiteral("Unihan_Test.txt"));
    const UnihanEntry &entry = unihan.at(0x5D0E);
    // Links keep the order of the lines, so the two semantic ones stand before the nearer
    // kZVariant one: the parser does not sort by kind. What follows "<", with or without ":T", is
    // no part of the target.
    QCOMPARE(entry.variants.size(), size_t(3));
    QCOMPARE(entry.variants[0].target, char32_t(0x37E2));
    QCOMPARE(entry.variants[1].target, char32_t(0xFA11));
    QVERIFY(entry.variants[1].kind == VariantKind::Semantic);
    QCOMPARE(entry.variants[2].target, char32_t(0x5D5C));
    QVERIFY(entry.variants[2].kind == VariantKind::Z);
    // Every value of the character's own glyph (C+), none of a variant glyph's (V+).
    QCOMPARE(entry.adobeRadicals.size(), size_t(2));
    QCOMPARE(entry.adobeRadicals[0].radical, 46);
    QCOMPARE(entry.adobeRadicals[1].radical, 64);
    QCOMPARE(entry.adobeRadicals[1].strokes, 3);
}

// The name is "mj" and exactly six digits. One digit more or less, or a name of another pattern,
// gives an empty text, not an error.
void TestMakeSample::mjNames_data()
{
    QTest::addColumn<QString>("glyphName");
    QTest::addColumn<QString>("mjName");
    QTest::newRow("MJ glyph") << "mj022335" << "MJ022335";
    QTest::newRow("five digits") << "mj02233" << "";
    QTest::newRow("seven digits") << "mj0223355" << "";
    QTest::newRow("another name") << "uni51DE_uE0105" << "";
    QTest::newRow("none") << "" << "";
}

void TestMakeSample::mjNames()
{
    QFETCH(QString, glyphName);
    QFETCH(QString, mjName);
    QCOMPARE(MjName(glyphName), mjName);
}

// The three codes take 4 + 4 + 5 bytes and two blanks, 15 in all. A limit of 15 therefore still
// holds them, and 14 is the first that forces one out.
void TestMakeSample::variantsTextKeepsTheNearest_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("all fit, ascending") << 254 << "4E00 5D5C 20000" << false;
    QTest::newRow("exactly full") << 15 << "4E00 5D5C 20000" << false;
    QTest::newRow("the farthest left out") << 14 << "5D5C 20000" << true;
}

void TestMakeSample::variantsTextKeepsTheNearest()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, text);
    QFETCH(bool, cut);
    // The last link, 4E00, has the lowest code point. It is the one dropped at 14 bytes, which
    // shows that the choice follows this order and the sorting comes afterwards.
    const std::vector<std::pair<VariantKind, char32_t>> nearestFirst = {
        {VariantKind::Z, 0x5D5C}, {VariantKind::Semantic, 0x20000}, {VariantKind::Semantic, 0x4E00}};
    bool wasCut = false;
    QCOMPARE(VariantsText(nearestFirst, maxBytes, wasCut), text);
    QCOMPARE(wasCut, cut);
}

// A row gives a radical, an optional Adobe value, the character's glyph, and a sample picture to
// compare with. The expected number is the variant's, 215 or higher, or the radical itself where
// the variant form is not found.
void TestMakeSample::radicalForms_data()
{
    QTest::addColumn<QString>("rsUnicode");
    QTest::addColumn<QString>("adobe");
    QTest::addColumn<QImage>("glyph");
    QTest::addColumn<QImage>("sample");
    QTest::addColumn<int>("form");
    // A side form as a bar with a tick at its top, beside a block; 耂 as a
    // bar across the top with a tick, over a block.
    const QList<QRect> leftForm = {QRect(10, 2, 6, 60), QRect(2, 8, 8, 6)};
    // The bar ends at column 15 and this block starts at column 28, so blank columns separate the
    // two parts.
    const QRect rightPart(28, 10, 34, 40);
    const QImage formBeside = Drawn(leftForm + QList<QRect>{rightPart});
    const QImage formOnTop = Drawn({QRect(2, 10, 60, 6), QRect(8, 2, 6, 8), QRect(10, 28, 40, 34)});
    QTest::newRow("a part on the left like the sample's") << "9.2" << "" << formBeside << formBeside << 215;
    // The added stroke runs from column 18 to 37 at the bottom, below the block. The clear gap
    // shrinks to columns 16 and 17, and the left part must still be found.
    QTest::newRow("a stroke reaching in under it")
        << "9.2" << "" << Drawn(leftForm + QList<QRect>{rightPart, QRect(18, 56, 20, 4)}) << formBeside << 215;
    // The left part is as tall as the form and stands apart from the block, but has bars at its
    // top and bottom. Its place alone must not be enough.
    QTest::newRow("a part on the left unlike the sample's")
        << "9.2" << "" << Drawn({QRect(2, 2, 16, 6), QRect(2, 56, 16, 6), QRect(8, 2, 4, 60), rightPart}) << formBeside
        << 9;
    // The same outline as the form, but 20 rows high instead of 60.
    QTest::newRow("short part on the left")
        << "9.2" << "" << Drawn({QRect(10, 30, 6, 20), QRect(2, 32, 8, 6), rightPart}) << formBeside << 9;
    QTest::newRow("radical on top") << "9.2" << "" << Drawn({QRect(2, 2, 60, 10), QRect(10, 20, 44, 40)}) << formBeside
                                   << 9;
    // UnihanEntry keeps just the radical of "9.0", so the stroke part cannot tell this case from
    // "9.2". That nothing stands beside the form has to come from the picture.
    QTest::newRow("the form alone") << "9.0" << "" << Drawn(leftForm) << formBeside << 9;
    QTest::newRow("a form on top") << "125.2" << "" << formOnTop << formOnTop << 229;
    // These rows pass a null sample picture: the form of radical 18 has to be told from the
    // glyph's own shape.
    QTest::newRow("two narrow strokes on the right")
        << "18.2" << "" << Drawn({QRect(2, 5, 36, 54), QRect(46, 2, 4, 60), QRect(56, 2, 4, 60)}) << QImage() << 217;
    // The right part is 32 columns wide and in one piece, in place of two strokes of 4 columns.
    QTest::newRow("a wide part on the right")
        << "18.2" << "" << Drawn({QRect(2, 5, 22, 54), QRect(30, 2, 32, 60)}) << QImage() << 18;
    // Four dots with 12 blank columns between neighbours, in rows 52 to 59; the block above ends
    // at row 37, which leaves a clear band between them.
    const QList<QRect> dots = {QRect(2, 52, 6, 8), QRect(20, 52, 6, 8), QRect(38, 52, 6, 8), QRect(56, 52, 6, 8)};
    QTest::newRow("four dots along the bottom")
        << "86.4" << "" << Drawn(QList<QRect>{QRect(2, 2, 60, 36)} + dots) << QImage() << 225;
    // The hook passes through the band between block and dots in columns 56 to 61, so the band is
    // not blank over the whole width, and the form still has to be found.
    QTest::newRow("a hook reaching down on the right")
        << "86.4" << ""
        << Drawn({QRect(2, 2, 58, 36), QRect(56, 2, 6, 58), QRect(2, 52, 6, 8), QRect(16, 52, 6, 8), QRect(30, 52, 6, 8),
                  QRect(44, 52, 6, 8)})
        << QImage() << 225;
    // Drops the first dot, which leaves three and the lower left corner empty.
    QTest::newRow("three dots") << "86.4" << "" << Drawn(QList<QRect>{QRect(2, 2, 60, 36)} + dots.mid(1)) << QImage()
                                << 86;
    // Four dots again, but from column 34 on: they belong to the right half and not to the whole
    // character.
    QTest::newRow("dots under the right part only")
        << "86.4" << "" << Drawn({QRect(2, 2, 60, 36), QRect(34, 52, 4, 8), QRect(42, 52, 4, 8), QRect(50, 52, 4, 8),
                                  QRect(58, 52, 4, 8)})
        << QImage() << 86;
    // A counterpart to the hook: here the part reaching down is on the left, and the answer is the
    // plain radical.
    QTest::newRow("dots beside a part reaching down on the left")
        << "86.4"
        << "" << Drawn({QRect(2, 2, 8, 60), QRect(16, 2, 46, 36), QRect(16, 52, 6, 8), QRect(30, 52, 6, 8),
                        QRect(44, 52, 6, 8), QRect(56, 52, 6, 8)})
        << QImage() << 86;
    // The glyph is blank, so the answer can come only from the Adobe value, which writes radical
    // 64 with 3 strokes.
    QTest::newRow("Adobe counts the variant's strokes") << "64.2" << "C+14562+64.3.2" << Drawn({}) << formBeside << 222;
    // The reverse: the glyph has the sample's left part, yet 4 strokes for the radical decide for
    // the full form.
    QTest::newRow("Adobe counts the full form's strokes") << "64.2" << "C+1+64.4.2" << formBeside << formBeside << 64;
    // 狀 and 飡: Adobe-Japan1 files each under another radical first.
    QTest::newRow("a first value naming another radical")
        << "94.4" << "C+13355+90.4.4 C+13355+94.4.4" << formBeside << formBeside << 94;
    QTest::newRow("a first value naming another radical, fewer strokes")
        << "184.2" << "C+18951+15.2.9 C+18951+184.9.2"
        << Drawn({QRect(2, 20, 8, 8), QRect(2, 40, 8, 8), QRect(18, 2, 44, 60)}) << formBeside << 184;
    // The V+ value with 3 strokes must be passed over; if it counted, the result would be 222.
    QTest::newRow("a variant glyph's value") << "64.2" << "C+1+64.4.2 V+2+64.3.2" << formBeside << formBeside << 64;
    QTest::newRow("飠 counted eight") << "184.4" << "C+1+184.8.4" << Drawn({}) << formBeside << 233;
    // 9 strokes do not settle radical 184, unlike the 8 in the row before, so this row and the
    // next share that count and differ in the picture.
    QTest::newRow("𩙿 counted nine like 食: the glyph decides")
        << "184.4" << "C+8699+184.9.4" << formBeside << formBeside << 233;
    QTest::newRow("食 counted nine, not beside the rest")
        << "184.4" << "C+1+184.9.4" << Drawn({QRect(2, 2, 60, 10), QRect(10, 20, 44, 40)}) << formBeside << 184;
    // The glyph matches the sample, but radical 75 has no variant number to give.
    QTest::newRow("no variant form") << "75.2" << "" << formBeside << formBeside << 75;
}

void TestMakeSample::radicalForms()
{
    QFETCH(QString, rsUnicode);
    QFETCH(QString, adobe);
    QFETCH(QImage, glyph);
    QFETCH(QImage, sample);
    QFETCH(int, form);
    // The radical and the Adobe value go through AddUnihanFile, so the rows also cover how those
    // two fields are parsed. The code point is the same in all rows and plays no part.
    QString text = QStringLiteral("U+4E00\tkRSUnicode\t%1\n").arg(rsUnicode);
    if (!adobe.isEmpty())
        text += QStringLiteral("U+4E00\tkRSAdobe_Japan1_6\t%1\n").arg(adobe);
    Unihan unihan;
    AddUnihanFile(unihan, text.toUtf8(), QStringLiteral("Unihan_Test.txt"));
    QCOMPARE(RadicalFormOf(unihan.at(0x4E00), glyph, {sample}), form);
}

void TestMakeSample::fixtureRecords_data()
{
    // The index is the record's place in the table and also fixes its Shift-JIS code, so a record
    // out of order fails on both.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("kun");
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("mjName");
    QTest::addColumn<QString>("variants");
    // The glyph's other stroke counts and radicals; its codes and its
    // relations (正字, 誤字・俗字 of, its 誤字・俗字), each set joined by '|'.
    QTest::addColumn<QString>("otherStrokes");
    QTest::addColumn<QString>("otherRadicals");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("relations");
    const QString noCodes = QStringLiteral("|||||");
    const QString noRelations = QStringLiteral("||");
    // Radical 1 first, by strokes: the JIS X 0208 character's sequence (1),
    // the plane-2 character (3), then 3400 before its sequences, then 3401;
    // then 20001 of radical 9 with only 2 strokes.
    QTest::newRow("sequence on a JIS X 0208 base, one glyph with 20001")
        << 0 << "4E00 E0101" << "1" << "1" << "いち" << "" << "yi" << "" << "20000 20001" << "" << "" << noCodes
        << noRelations;
    // 20000 has two links, 4E00 by kZVariant and 3400 by the MJ list. The reading いち shows that
    // the nearer kind lends first; the pinyin stays empty, as links do not pass it on.
    QTest::newRow("readings through a Z variant, an MJ map link")
        << 1 << "20000" << "3" << "1" << "いち" << "" << "" << "" << "3400 4E00" << "" << "" << noCodes << noRelations;
    // 20000 is listed as a 誤字・俗字 of this character because its glyph states the link in the other
    // direction. 5F41 and 2A060 likewise appear though other entries state those links too.
    QTest::newRow("base before its sequences, its glyph's second radical, codes, 正字 and 誤字")
        << 2 << "3400" << "5" << "1" << "きゅう" << "おか" << "qiu" << "MJ000001" << "5F41 20000 2A060" << "" << "3"
        << "010010|J+3400|0x3400||00010010|補57" << "5F41||20000";
    // Readings and pinyin come from the base 3400, while the count, the MJ name and the relation
    // to 3400 come from the sequence's own glyph.
    QTest::newRow("a sequence's own stroke count, its base as its 正字")
        << 3 << "3400 E0100" << "4" << "1" << "きゅう" << "おか" << "qiu" << "MJ000002" << "5F41 20000 2A060" << ""
        << "" << noCodes << "|3400|20000";
    // Without a glyph name there is no MJ entry, so the count is the base's 5 again and the codes
    // are empty.
    QTest::newRow("selectors in order, a sequence the MJ list does not count")
        << 4 << "3400 E0101" << "5" << "1" << "きゅう" << "おか" << "qiu" << "" << "5F41 20000 2A060" << "" << ""
        << noCodes << "||20000";
    // ヴ becomes ゔ, which code page 932 lacks, so the on-readings are empty while てん stays. F900 is
    // linked as the twin of this character's sequence.
    QTest::newRow("unstorable reading left out")
        << 5 << "3401" << "6" << "1" << "" << "てん" << "tian" << "" << "F900" << "" << "" << noCodes << noRelations;
    // Radical 9 with 2 strokes follows radical 1 with 6. The form 215 is what the record shows,
    // but the place is that of radical 9, or it would stand last.
    QTest::newRow("radical before strokes, variant form, readings of the character drawn alike")
        << 6 << "20001" << "2" << "215" << "いち" << "" << "" << "" << "4E00" << "" << "" << noCodes << noRelations;
    // The order uses KANJIDIC2's 8 for the base, though the record shows 5. つぐ appears once
    // although it is both a kun-reading and a name, and か is the eighth reading and left out.
    QTest::newRow("the glyph's count, the near count kept, the far one left, the order kept")
        << 7 << "5F41" << "5" << "60" << "やく" << "つぐ あて あ い う え お" << "yi" << "MJ000004" << "3400 2A060" << "7" << ""
        << noCodes << noRelations;
    // Radical and strokes are the twin's, 149 and 15, but the pinyin is the base's tian and not
    // the twin's. Both records here have the same radical and count, so the code point puts 3401
    // before F900.
    QTest::newRow("standardized sequence drawn as its twin")
        << 8 << "3401 FE00" << "15" << "149" << "" << "てん" << "tian" << "" << "F900" << "" << "" << noCodes
        << noRelations;
    // F900 has no kJapanese and borrows from 3401; its own pinyin is kept.
    QTest::newRow("compatibility ideograph, ü as v, readings of its twin")
        << 9 << "F900" << "15" << "149" << "" << "てん" << "lve" << "" << "3401" << "" << "" << noCodes << noRelations;
    // The on- and kun-readings are told apart by their script, katakana and hiragana. The one code
    // given, at NyukanGaijiCode, has to land in the fourth code column.
    QTest::newRow("the MJ list's readings where no other source has any")
        << 10 << "2A060" << "17" << "196" << "しょう" << "たかい" << "" << "MJ000003" << "3400 5F41" << "18" << ""
        << "|||0xE578||" << noRelations;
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
    QFETCH(QString, mjName);
    QFETCH(QString, variants);
    QFETCH(QString, otherStrokes);
    QFETCH(QString, otherRadicals);
    QFETCH(QString, codes);
    QFETCH(QString, relations);
    const std::vector<SampleRecord> &records = FixtureSample().records;
    // Seven characters and four sequences. Checked before the index is used, so a short table
    // fails here instead of being read past its end.
    QCOMPARE(records.size(), size_t(11));
    const SampleRecord &record = records[static_cast<size_t>(index)];
    QCOMPARE(record.sjisCode, UserDefinedSjisCode(index));
    QCOMPARE(record.unicode, unicode);
    QCOMPARE(record.strokes, strokes);
    QCOMPARE(record.radical, radical);
    QCOMPARE(record.onReadings.join(u' '), on);
    QCOMPARE(record.kunReadings.join(u' '), kun);
    QCOMPARE(record.pinyin, pinyin);
    QCOMPARE(record.mjName, mjName);
    QCOMPARE(record.variants, variants);
    QCOMPARE(record.glyph[StrokeAlternativesColumn], otherStrokes);
    QCOMPARE(record.glyph[RadicalAlternativesColumn], otherRadicals);
    QStringList recordCodes;
    // Relies on the six code columns standing next to each other, from KosekiColumn to
    // DaikanwaColumn; joined, they give the five bars of noCodes.
    for (int column = KosekiColumn; column <= DaikanwaColumn; ++column)
        recordCodes << record.glyph[static_cast<size_t>(column)];
    QCOMPARE(recordCodes.join(u'|'), codes);
    QCOMPARE(QStringList({record.glyph[SeijiColumn], record.glyph[GozokuOfColumn], record.glyph[GozokuColumn]}).join(u'|'),
             relations);
}

// The totals follow from the eleven records of the row test, so a change to the fixture has to be
// carried over to both.
void TestMakeSample::fixtureFigures()
{
    const SampleFigures &figures = FixtureSample().figures;
    QCOMPARE(figures.characters, 7);
    QCOMPARE(figures.sequences, 4);
    QCOMPARE(figures.sequencesOnJis208, 1);
    // 9FA0 is named once, though both the character and its sequence are left out.
    QCOMPARE(figures.lacking, QStringList{QStringLiteral("9FA0")});
    // The reading is reported for F900 as well, which borrows it from 3401, but not for the
    // sequence 3401 FE00.
    QCOMPARE(figures.droppedReadings, (QStringList{QStringLiteral("U+3401 ゔ"), QStringLiteral("U+F900 ゔ")}));
    // In the enumerators' order: none without readings; KANJIDIC2 for 5F41; Unihan for 3400 and
    // 3401 with their sequences and for 4E00 E0101; the MJ list for 2A060; links for 20000, 20001
    // and F900. The sum is 11.
    const std::array<int, size_t(ReadingSource::ReadingSourceCount)> bySource = {0, 1, 6, 1, 3};
    QVERIFY(figures.readingsBySource == bySource);
    QCOMPARE(figures.twinsDiffering, 1);
    QCOMPARE(figures.withMjName, 4);
    QCOMPARE(figures.strokesFromMjList, 4);
    // 5F41 goes from 8 to 5 and 2A060 from 18 to 17; 3400 has 5 in both sources and does not
    // count.
    QCOMPARE(figures.strokesChangedCharacters, 2);
    // 3400 E0100, with 4 against its base's 5. The standardized sequence takes 15 from its twin
    // and is not counted here.
    QCOMPARE(figures.strokesChangedSequences, 1);
    QCOMPARE(figures.strokesFarDropped, 1);
    QCOMPARE(figures.largestStrokes, 17);
    QCOMPARE(figures.radicalForms, (std::map<int, int>{{215, 1}}));
}

// By the rule 3401 would stand before 5F41 and both behind 4E00 E0101. Pinned in the opposite
// order, they take F040 and F041, and the other records follow from the third place on.
void TestMakeSample::pinnedRecordsKeepTheirCodes()
{
    const Unihan unihan = FixtureUnihanEntries();
    const std::vector<KanjiEntry> kanjidic = FixtureKanjidic();
    const SampleData sample =
        BuildSampleRecords(kanjidic, unihan, {}, FixtureFont(), {}, {}, {QStringLiteral("5F41"), QStringLiteral("3401")});
    QCOMPARE(sample.records[0].unicode, QStringLiteral("5F41"));
    QCOMPARE(sample.records[1].unicode, QStringLiteral("3401"));
    QCOMPARE(sample.records[1].sjisCode, QStringLiteral("F041"));
    QCOMPARE(sample.records[2].unicode, QStringLiteral("4E00 E0101"));
    try {
        // 9FA0 is in the font and in Unihan but has no stroke count, so no record is made for it
        // and its pinned code cannot be kept.
        BuildSampleRecords(kanjidic, unihan, {}, FixtureFont(), {}, {}, {QStringLiteral("9FA0")});
        QFAIL("a pinned record that is not made must be an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("9FA0")), qPrintable(error.message()));
    }
}

void TestMakeSample::pinnedRecordsFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("pinned"); // empty: an error naming line 3
    QTest::newRow("comments and codes in order") << QByteArray("# codes\nF040\t4E02\nF041\t845B E0102\n")
                                                 << QStringList{"4E02", "845B E0102"};
    QTest::newRow("a code out of order") << QByteArray("# codes\nF040\t4E02\nF042\t4E04\n") << QStringList();
    QTest::newRow("no record") << QByteArray("# codes\nF040\t4E02\nF041\n") << QStringList();
}

void TestMakeSample::pinnedRecordsFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, pinned);
    try {
        const std::vector<QString> read = ReadPinnedRecords(text, QStringLiteral("codes.tsv"));
        QCOMPARE(QStringList(read.begin(), read.end()), pinned);
    } catch (const Error &error) {
        // An error is right only for a row that expects one. If such a row were read without an
        // error, the comparison above would fail against the empty list.
        QVERIFY(pinned.isEmpty());
        QVERIFY2(error.message().contains(QStringLiteral("codes.tsv, line 3")), qPrintable(error.message()));
    }
}

// Hand-written sequences: a nested decomposition (崎 → 山 奇 → 大 可 → 丁 口),
// a variant form (氵), semantic variants that look alike (竒 = 奇), a
// compatibility ideograph without a sequence (﨑), an unencoded component, a
// cycle, and a part without a sequence of its own.
const PartsData &FixtureParts()
{
    // 㐀 has the unencoded component {12}, and 㐁 and 㐂 contain each other. 切 and 石 have no sequence
    // of their own, so the decomposition ends there.
    static const IdsTable ids = {{U'崎', u"⿰山奇"_qs}, {U'奇', u"⿱大可"_qs}, {U'可', u"⿹丁口"_qs},
                                 {U'竒', u"⿳亠丷可"_qs}, {U'𥔎', u"⿰石竒"_qs}, {U'沏', u"⿰氵切"_qs},
                                 {U'㐀', u"⿰石{12}"_qs}, {U'㐁', u"⿰㐂口"_qs}, {U'㐂', u"⿰㐁木"_qs}};
    static const Unihan unihan = [] {
        Unihan entries;
        // The two relations send 竒 to 奇 and 﨑 to 崎; FA11 has no sequence in the table and can get
        // its parts only this way.
        AddUnihanFile(entries, "U+7AD2\tkSemanticVariant\tU+5947\nU+FA11\tkCompatibilityVariant\tU+5D0E\n",
                      QStringLiteral("Unihan_Fixture.txt"));
        return entries;
    }();
    static const PartsData data =
        DecomposeParts({U'崎', U'𥔎', U'沏', U'﨑', U'㐀', U'㐁', U'石'}, ids, unihan, {{U'⺡', U'氵'}});
    return data;
}

QString Characters(const std::vector<char32_t> &codePoints)
{
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

void TestMakeSample::parts_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("first"); // as written
    QTest::addColumn<QString>("all");   // ascending code points, as they count
    QTest::newRow("every level kept") << "崎" << "山奇" << "丁口可大奇山";
    // The first level keeps 竒 as written, while the full set has 奇 in its place. The parts below
    // come from the sequence of 竒, so 丷 and 亠 are there and 大, a part of 奇, is not.
    QTest::newRow("a look-alike counts as one") << "𥔎" << "石竒" << "丁丷亠口可奇石";
    QTest::newRow("a variant form counts as its full form") << "沏" << "氵切" << "切水";
    QTest::newRow("a compatibility ideograph takes its unified form's") << "﨑" << "山奇" << "丁口可大奇山";
    QTest::newRow("an unencoded component left out") << "㐀" << "石" << "石";
    // 㐂 leads back to 㐁, which is not entered again, so the set holds 㐂 and the plain parts 口 and
    // 木 but not 㐁 itself.
    QTest::newRow("a cycle not followed") << "㐁" << "㐂口" << "㐂口木";
    QTest::newRow("no sequence, no parts") << "石" << "" << "";
}

void TestMakeSample::parts()
{
    QFETCH(QString, character);
    QFETCH(QString, first);
    QFETCH(QString, all);
    const PartsData &data = FixtureParts();
    // Read as UCS-4, since 𥔎 lies beyond the basic plane and takes two QChars. A character without
    // parts may be absent from the map, which counts as empty parts.
    const auto found = data.characters.find(character.toUcs4().first());
    const CharacterParts parts = found == data.characters.end() ? CharacterParts() : found->second;
    QCOMPARE(Characters(parts.first), first);
    QCOMPARE(Characters({parts.all.begin(), parts.all.end()}), all);
}

void TestMakeSample::partsFile()
{
    const PartsData &data = FixtureParts();
    // 㐁 and 㐂 form one cycle and are counted once, although the sequence of either leads into it.
    QCOMPARE(data.cyclesRefused, 1);
    const QByteArrayList lines = PartsFileText(data).split('\n');
    // The alias is followed to its end: ⺡ is written with 水 directly, so a reader of the file
    // needs a single lookup.
    QVERIFY(lines.contains("= 2EA1 6C34")); // ⺡ counts as 水 through 氵
    QVERIFY(lines.contains("= 6C35 6C34"));
    QVERIFY(lines.contains("= 7AD2 5947"));
    // Three fields with tabs between them: the character, its first-level parts as written, and
    // its parts of all levels in ascending order.
    QVERIFY(lines.contains("5D0E\t5C71 5947\t4E01 53E3 53EF 5927 5947 5C71"));
}

// Defines main. The moc file is included below because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestMakeSample)
#include "tst_makesample.moc"

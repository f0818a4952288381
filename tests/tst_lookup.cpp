// What the text of 読み finds: characters with their sequences and variants,
// codes, MJ names and readings, on a small table and on the bundled data.

#include "CharacterSearch.h"
#include "DbfTable.h"
#include "FilePaths.h"
#include "RadicalTable.h"
#include "TestSupport.h"

#include <QtTest>
#include <algorithm>

namespace {

// Starts from a copy of fields and then sets the four common columns, so those win if fields names
// them too. An empty argument still puts its key in the row, with an empty value.
FixtureRow Glyph(const QString &unicode, const QString &mjName, const QString &variants, const QString &strokes,
                 const FixtureRow &fields = {})
{
    FixtureRow row = fields;
    row["UNICODE"] = unicode;
    row["MJNAME"] = mjName;
    row["VARIANTS"] = variants;
    row["StrokeN"] = strokes;
    return row;
}

// 葛 has no record of its own but two sequences; 崎, 﨑 and 陭 are linked
// both ways; 高 has no record, 髙 names it as its variant. The clerk's codes
// as the lists write them: one 入管 number in each of its two lists, one
// 大漢和 number plain, dashed and in the supplement.
std::vector<FixtureRow> Glyphs()
{
    // The order of the rows is part of the fixture: the expected lists name records in this order,
    // so moving a row means reordering those lists. E000 to E002 are private-use codes, so these
    // rows are reached by their readings and not by a character in the search text.
    return {
        Glyph("845B E0100", "MJ006970", "845B", "12",
              {{"KOSEKI", "000030"}, {"JUKI", "J+845B"}, {"TOKI", "00000030"}, {"DAIKANWA", "31150"}}),
        Glyph("845B E0102", "MJ006971", "845B", "13",
              {{"KOSEKI", "000031"}, {"NYUKANSEI", "0x845B"}, {"DAIKANWA", "31150'"}}),
        Glyph("5D0E", "MJ009948", "FA11 966D", "11", {{"NYUKANSEI", "0x5D0E"}, {"DAIKANWA", "補57"}}),
        Glyph("FA11", "MJ009949", "5D0E", "12", {{"NYUKANGAI", "0x5D0E"}, {"JUKI", "J+FA11"}}),
        Glyph("966D", "MJ027859", "5D0E", "11", {{"NYUKANGAI", "0xE577"}}),
        Glyph("9AD9", "MJ028929", "9AD8", "11", {{"TOKI", "01234567"}, {"DAIKANWA", "57"}}),
        Glyph("20B9F", "MJ022335", "", "5"),
        Glyph("E000", "", "", "7", {{"Onyomi1", "かつ"}, {"Pinin", "ge"}}),
        Glyph("E001", "", "", "7", {{"Kunyomi1", "ぎょう"}, {"Onyomi2", "きょうい"}, {"Pinin", "zhi"}}),
        Glyph("E002", "", "", "7", {{"Kunyomi2", "はっこう"}, {"Pinin", "ka"}}),
    };
}

// The 19 columns, room for a sequence's two codes, and the lookup's columns if asked for.
std::vector<FixtureColumn> Columns(bool withLookup)
{
    std::vector<FixtureColumn> columns = CharacterColumns();
    // "845B E0100" takes 4 + 1 + 5 = 10 characters. The index relies on UNICODE being the second
    // entry of CharacterColumns().
    columns[1].width = 10;
    if (withLookup) {
        columns.push_back({"MJNAME", 'C', 8});
        columns.push_back({"VARIANTS", 'C', 30});
        // Eight characters hold the longest number in these rows, "00000030" and "01234567".
        for (const char *code : {"KOSEKI", "JUKI", "NYUKANSEI", "NYUKANGAI", "TOKI", "DAIKANWA"})
            columns.push_back({code, 'C', 8});
    }
    return columns;
}

// Runs one search with a table of its own, which is gone when the records are returned, so callers
// can use nothing but the records. A 0 for strokes or radical sets no condition. Strokes come
// first here but radical comes first in the braces below; both are int, so the compiler would not
// notice a swap.
std::vector<FontDataStruct> Search(const QString &databaseFolder, const QString &reading, int strokes = 0,
                                   int radical = 0)
{
    DbfTable table;
    return SearchCharacters(databaseFolder, QStringLiteral("Data.dbf"), {reading, radical, strokes, CodeTypeUnicode},
                            table);
}

// Keeps order and repeats, so comparing the result with an expected list also checks the order of
// the records and that none comes twice.
QStringList Codes(const std::vector<FontDataStruct> &records)
{
    QStringList codes;
    for (const FontDataStruct &record : records)
        codes << record.UNICODE;
    return codes;
}

// The folder macro has to be a string literal supplied by the build, since it is joined to
// "/sample" at compile time.
QString SampleDatabase()
{
    return DatabaseFolderOf(QStringLiteral(QUILLMERE_SOURCE_DIR "/sample"));
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row added there; the last three slots have no such partner and run once. The names of a pair
// must therefore change together.
class TestLookup : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void tableWithoutLookupColumns_data();
    void tableWithoutLookupColumns();
    void bundledData_data();
    void bundledData();
    void radicalForms_data();
    void radicalForms();
    void variantFormsKangxiRadical_data();
    void variantFormsKangxiRadical();
    void progressFollowsTheWalk();
    void codeAndCharacterFindTheSame();
    void strokeBoxReachesLargestCount();
};

void TestLookup::lookup_data()
{
    // The names and types here must match the QFETCH lines in lookup(). The stroke count is text,
    // as an empty string turns into 0 there and so sets no condition.
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QStringList>("found");

    const QStringList kuzu = {"845B E0100", "845B E0102"};
    const QStringList saki = {"5D0E", "FA11", "966D"};
    QTest::newRow("character: its sequences") << "葛" << "" << kuzu;
    // The selector U+E0102 belongs to the second record alone, yet both are expected: a pasted
    // sequence counts as its base character.
    QTest::newRow("pasted sequence: its base") << QString::fromUcs4(U"葛\U000E0102") << "" << kuzu;
    QTest::newRow("character: its variants") << "崎" << "" << saki;
    // Links are followed one step. FA11 and 5D0E name each other, while 966D is linked to 5D0E
    // alone and so is not reached from 﨑.
    QTest::newRow("variant: what it is linked to") << "﨑" << "" << QStringList{"5D0E", "FA11"};
    QTest::newRow("character the data lacks") << "高" << "" << QStringList{"9AD9"};
    // 高 is typed first, but its record 9AD9 comes last: results follow the table, not the text.
    QTest::newRow("several characters") << "高葛" << "" << QStringList{kuzu + QStringList{"9AD9"}};
    QTest::newRow("kana beside a character is left out") << "かつ崎" << "" << saki;
    // The stroke count narrows the linked records as well: 5D0E and 966D have 11 strokes, FA11 has
    // 12 and drops out.
    QTest::newRow("with a stroke count") << "崎" << "11" << QStringList{"5D0E", "966D"};
    QTest::newRow("code") << "U+845B" << "" << kuzu;
    QTest::newRow("code in lower case, beyond the basic plane") << "u+20b9f" << "" << QStringList{"20B9F"};
    QTest::newRow("code typed full-width") << "Ｕ＋５Ｄ０Ｅ" << "" << saki;
    QTest::newRow("code past U+10FFFF is no code") << "U+110000" << "" << QStringList{};
    QTest::newRow("MJ name") << "MJ022335" << "" << QStringList{"20B9F"};
    QTest::newRow("MJ name in lower case, blanks around") << " mj009949 " << "" << QStringList{"FA11"};
    // The digits are not padded: MJ22335 does not become MJ022335.
    QTest::newRow("MJ name digits as written") << "MJ22335" << "" << QStringList{};
    QTest::newRow("MJ name one digit short") << "MJ02233" << "" << QStringList{};
    QTest::newRow("MJ name one digit over") << "MJ0223350" << "" << QStringList{};
    QTest::newRow("pasted reading over lines") << "か\nつ" << "" << QStringList{"E000"};
    QTest::newRow("kana: reading prefix") << "カ" << "" << QStringList{"E000"};
    QTest::newRow("letters: whole pinyin") << "ge" << "" << QStringList{"E000"};
    QTest::newRow("romaji: reading prefix") << "katsu" << "" << QStringList{"E000"};
    // The capital matters: "Ka" is read as romaji and matches かつ, but not the pinyin "ka" of E002,
    // which the lower-case row below does find.
    QTest::newRow("romaji: the start of a reading") << "Ka" << "" << QStringList{"E000"};
    // Two routes meet here: か begins the reading かつ of E000, and "ka" is the whole pinyin of E002.
    QTest::newRow("romaji and pinyin: either") << "ka" << "" << QStringList{"E000", "E002"};
    // The macron stands for a long vowel written with う, so kyō becomes きょう, the start of きょうい in
    // E001. The "kyoo" row becomes きょお instead, which begins no reading in the table.
    QTest::newRow("long vowel with a macron") << "kyō" << "" << QStringList{"E001"};
    QTest::newRow("long vowel spelt out") << "kyou" << "" << QStringList{"E001"};
    QTest::newRow("o twice is おお") << "kyoo" << "" << QStringList{};
    QTest::newRow("doubled consonant") << "hakkō" << "" << QStringList{"E002"};
    QTest::newRow("no romaji: pinyin only") << "zhi" << "" << QStringList{"E001"};
    // U+845B finds both sequences of the base, whereas J+845B is looked up in JUKI, which only the
    // first of them carries.
    QTest::newRow("住基") << "J+845B" << "" << QStringList{"845B E0100"};
    QTest::newRow("住基 with its label, lower case") << "住基 j+fa11" << "" << QStringList{"FA11"};
    QTest::newRow("住基 full-width, a leading zero") << "Ｊ＋０８４５Ｂ" << "" << QStringList{"845B E0100"};
    // The same number stands in NYUKANSEI of 5D0E and in NYUKANGAI of FA11, so without a label
    // both records are found. The rows below narrow this by stroke count or by naming the list.
    QTest::newRow("入管: either list") << "0x5D0E" << "" << QStringList{"5D0E", "FA11"};
    QTest::newRow("入管 with a stroke count") << "0X5d0e" << "12" << QStringList{"FA11"};
    QTest::newRow("入管正字") << "入管正字 0x5D0E" << "" << QStringList{"5D0E"};
    QTest::newRow("入管外字, its whole name and a colon") << "入管外字コード：0xE577" << "" << QStringList{"966D"};
    QTest::newRow("戸籍") << "戸籍 000030" << "" << QStringList{"845B E0100"};
    // 31 has to match the stored "000031", so leading zeros do not count for this number.
    QTest::newRow("戸籍 without zeros or blank") << "戸籍31" << "" << QStringList{"845B E0102"};
    QTest::newRow("戸籍 full-width after its whole name") << "戸籍統一文字番号　００００３０" << ""
                                                          << QStringList{"845B E0100"};
    QTest::newRow("戸籍 no record has") << "戸籍 000032" << "" << QStringList{};
    QTest::newRow("登記") << "登記 01234567" << "" << QStringList{"9AD9"};
    QTest::newRow("大漢和") << "大漢和 31150" << "" << QStringList{"845B E0100"};
    QTest::newRow("大漢和 dashed") << "大漢和 31150'" << "" << QStringList{"845B E0102"};
    QTest::newRow("大漢和 dashed with a prime") << "大漢和 31150′" << "" << QStringList{"845B E0102"};
    QTest::newRow("大漢和 supplement") << "大漢和 補57" << "" << QStringList{"5D0E"};
    QTest::newRow("大漢和 supplement, a blank") << "大漢和 補 ５７" << "" << QStringList{"5D0E"};
    // 57 and 補57 are different numbers: the plain one belongs to 9AD9, the supplement to 5D0E.
    QTest::newRow("大漢和 plain is not the supplement") << "大漢和 57" << "" << QStringList{"9AD9"};
}

void TestLookup::lookup()
{
    QFETCH(QString, reading);
    QFETCH(QString, strokes);
    QFETCH(QStringList, found);
    DataFolder data;
    // The table has to be written before the search, and it is written anew for each data row, so
    // no row depends on another.
    WriteDbf(data.TablePath(), Columns(true), Glyphs());
    const std::vector<FontDataStruct> records = Search(data.DatabaseFolder(), reading, strokes.toInt());
    // On a mismatch QCOMPARE leaves the function, so the loop below sees only expected codes. Each
    // of those is in Glyphs(), which is why the iterator there can be dereferenced without a check
    // against end().
    QCOMPARE(Codes(records), found);
    // The records carry the optional columns too.
    for (const FontDataStruct &record : records) {
        // Glyphs() builds a new vector on each call, so one copy is kept: begin() and end() must
        // come from the same vector, and the iterator has to stay valid for both comparisons.
        const std::vector<FixtureRow> glyphs = Glyphs();
        const auto glyph = std::find_if(glyphs.begin(), glyphs.end(),
                                        [&](const FixtureRow &row) { return row["UNICODE"] == record.UNICODE; });
        QCOMPARE(record.MJNAME, (*glyph)["MJNAME"]);
        QCOMPARE(record.VARIANTS, (*glyph)["VARIANTS"]);
    }
}

// A table of the 19 columns alone finds characters by their own codes, and no MJ name.
void TestLookup::tableWithoutLookupColumns_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QStringList>("found");
    QStringList all;
    for (const FixtureRow &row : Glyphs())
        all << row["UNICODE"];
    // An empty text with no stroke count or radical returns the whole table, in table order.
    QTest::newRow("no conditions") << "" << all;
    // Without VARIANTS there is no link to follow, so FA11 and 966D, found in the full table, are
    // missing here.
    QTest::newRow("character") << "崎" << QStringList{"5D0E"};
    QTest::newRow("character without a record") << "高" << QStringList{};
    QTest::newRow("code") << "U+845B" << QStringList{"845B E0100", "845B E0102"};
    QTest::newRow("MJ name") << "MJ022335" << QStringList{};
    QTest::newRow("住基") << "J+845B" << QStringList{};
    QTest::newRow("大漢和") << "大漢和 補57" << QStringList{};
}

void TestLookup::tableWithoutLookupColumns()
{
    QFETCH(QString, reading);
    QFETCH(QStringList, found);
    DataFolder data;
    // The rows still hold the lookup values, but Columns(false) gives them no column. The rows
    // that expect nothing thus test the missing columns, not missing data.
    WriteDbf(data.TablePath(), Columns(false), Glyphs());
    const std::vector<FontDataStruct> records = Search(data.DatabaseFolder(), reading);
    QCOMPARE(Codes(records), found);
    for (const FontDataStruct &record : records)
        QVERIFY(record.MJNAME.isEmpty() && record.VARIANTS.isEmpty());
}

// Needs the bundled table with its MJNAME and VARIANTS columns.
void TestLookup::bundledData_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("basePrefix"); // every record whose UNICODE starts with it is found
    QTest::addColumn<QStringList>("included");
    QTest::addColumn<QString>("mjName"); // found is exactly the record of this name
    QTest::newRow("葛") << "葛" << "845B" << QStringList{} << "";
    QTest::newRow("崎") << "崎" << "" << QStringList{"FA11", "966D"} << "";
    QTest::newRow("高") << "高" << "" << QStringList{"9AD9"} << "";
    QTest::newRow("MJ022335") << "MJ022335" << "" << QStringList{} << "MJ022335";
    QTest::newRow("住基 as the list writes it") << "J+845B" << "" << QStringList{} << "MJ022335";
    QTest::newRow("大漢和 supplement as the list writes it") << "大漢和 補57" << "" << QStringList{} << "MJ000259";
    QTest::newRow("戸籍 as the list writes it") << "戸籍 000030" << "" << QStringList{} << "MJ006296";
}

void TestLookup::bundledData()
{
    QFETCH(QString, reading);
    QFETCH(QString, basePrefix);
    QFETCH(QStringList, included);
    QFETCH(QString, mjName);
    const std::vector<FontDataStruct> records = Search(SampleDatabase(), reading);
    const QStringList found = Codes(records);
    if (!basePrefix.isEmpty()) {
        // The pattern wants a blank or the end after the base, so 845B accepts "845B" and "845B
        // E0100" but not a longer code such as "845B0". The expected records come from an
        // unconditional search of the same table.
        const QStringList withBase = Codes(Search(SampleDatabase(), {})).filter(QRegularExpression("^" + basePrefix + "( |$)"));
        // Without this check an empty list would let the loop below pass without testing anything.
        QVERIFY(!withBase.isEmpty());
        for (const QString &code : withBase)
            QVERIFY2(found.contains(code), qPrintable(code));
    }
    // Other records may be found as well; these only have to be among them.
    for (const QString &code : included)
        QVERIFY2(found.contains(code), qPrintable(code));
    if (!mjName.isEmpty()) {
        // The size is compared first because QCOMPARE returns on failure, which keeps front() from
        // being called on an empty vector.
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(records.front().MJNAME, mjName);
    }
}

// 仁 is written with 亻 (215), 今 with 人 (9); 打 with 扌 (222), 拳 with 手 (64).
void TestLookup::variantFormsKangxiRadical_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("kangxi"); // 0: a form of no one radical
    // Covers each number from 215 to 235, then two outside that range: 85, which is itself a
    // Kangxi radical, and 236. Both must give 0, as must 218, 219, 223 and 228.
    const std::pair<const char *, std::pair<int, int>> forms[] = {
        {"亻 of 人", {215, 9}},  {"𠆢 of 人", {216, 9}},  {"刂 of 刀", {217, 18}}, {"218", {218, 0}},
        {"219", {219, 0}},       {"忄 of 心", {220, 61}}, {"⺗ of 心", {221, 61}}, {"扌 of 手", {222, 64}},
        {"223", {223, 0}},       {"氺 of 水", {224, 85}}, {"灬 of 火", {225, 86}}, {"⺧ of 牛", {226, 93}},
        {"犭 of 犬", {227, 94}}, {"228", {228, 0}},       {"⺹ of 老", {229, 125}}, {"衤 of 衣", {230, 145}},
        {"⻈ of 言", {231, 149}}, {"⻏ of 邑", {232, 163}}, {"⻞ of 食", {233, 184}}, {"⺶ of 羊", {234, 123}},
        {"⺙ of 攴", {235, 66}},  {"a Kangxi radical", {85, 0}}, {"past the last", {236, 0}},
    };
    for (const auto &[name, numbers] : forms)
        QTest::newRow(name) << numbers.first << numbers.second;
}

// Every variant form against the radical it is a form of, as the picker's
// pictures show them.
void TestLookup::variantFormsKangxiRadical()
{
    QFETCH(int, form);
    QFETCH(int, kangxi);
    QCOMPARE(KangxiRadicalOf(form), kangxi);
    // Checks the opposite direction: 222 gives 64, so 64 must report that it has variant forms. A
    // result of 0 names no radical to ask about.
    if (kangxi != 0)
        QVERIFY(HasVariantForms(kangxi));
}

void TestLookup::radicalForms_data()
{
    QTest::addColumn<int>("radical");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("Kangxi radical: both forms") << 9 << QStringList{"4ECA", "4EC1"};
    QTest::newRow("variant form: its own only") << 215 << QStringList{"4EC1"};
    QTest::newRow("another radical and its form") << 64 << QStringList{"62F3", "6253"};
    // 216 is a form of 9 too, but a search for it does not fall back to the records of 9 or of its
    // other form 215.
    QTest::newRow("variant form without records") << 216 << QStringList{};
    QTest::newRow("radical without variant forms") << 30 << QStringList{"53E3"};
}

void TestLookup::radicalForms()
{
    QFETCH(int, radical);
    QFETCH(QStringList, found);
    // RadicalN is stored as three digits with leading zeros while the search takes a number, so 9
    // has to match "009". A radical's variant forms are rows with their own number, such as 215.
    DataFolder data({{{"UNICODE", "4ECA"}, {"RadicalN", "009"}},
                     {{"UNICODE", "4EC1"}, {"RadicalN", "215"}},
                     {{"UNICODE", "53E3"}, {"RadicalN", "030"}},
                     {{"UNICODE", "62F3"}, {"RadicalN", "064"}},
                     {{"UNICODE", "6253"}, {"RadicalN", "222"}}});
    QCOMPARE(Codes(Search(data.DatabaseFolder(), {}, 0, radical)), found);
}

// A walk over records that do not match still reports how far it has come.
void TestLookup::progressFollowsTheWalk()
{
    std::vector<FixtureRow> rows = NumberedRows(300);
    // The match sits in the last of the 300 rows, so the walk has to pass 299 others before
    // finding it.
    rows.back()["Pinin"] = QStringLiteral("zhi");
    DataFolder data(rows);
    DbfTable table;
    QList<int> done;
    const std::vector<FontDataStruct> found =
        SearchCharacters(data.DatabaseFolder(), QStringLiteral("Data.dbf"),
                         {QStringLiteral("zhi"), {}, {}, CodeTypeUnicode}, table, [&](int walked, int total) {
                             // Inside the lambda a failed QCOMPARE returns from the lambda alone:
                             // the search goes on, and that call is not added to done.
                             QCOMPARE(total, 300);
                             done << walked;
                         });
    QCOMPARE(found.size(), size_t(1));
    // One report is expected for each record, and it gives the number of records already passed:
    // the first is 0 and the last 299, not 300.
    QCOMPARE(done.size(), 300);
    QCOMPARE(done.front(), 0);
    QCOMPARE(done.back(), 299);
}

void TestLookup::codeAndCharacterFindTheSame()
{
    // Equal lists would also result if both searches found nothing; the 葛 row of bundledData() is
    // what requires records for this character.
    QCOMPARE(Codes(Search(SampleDatabase(), "U+845B")), Codes(Search(SampleDatabase(), "葛")));
}

void TestLookup::strokeBoxReachesLargestCount()
{
    // toInt() gives 0 for text that is not a number, so such a record cannot raise the maximum.
    int largest = 0;
    for (const FontDataStruct &record : Search(SampleDatabase(), {}))
        largest = std::max(largest, record.StrokeN.toInt());
    QVERIFY2(largest <= LargestStrokeCount, qPrintable(QString::number(largest)));
}

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLookup)
#include "tst_lookup.moc"

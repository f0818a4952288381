// The parts index over a companion file written by the test, and the search
// by parts over a table beside it.

#include "CharacterSearch.h"
#include "DbfTable.h"
#include "Error.h"
#include "PartsIndex.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// 崎 (5D0E) = 山 奇, 奇 = 大 可, 可 = 丁 口; 沏 (6C8F) = 氵 切 with 氵 counting as 水;
// 竒 (7AD2) counts as 奇.
constexpr char Fixture[] = "# parts\n"
                           "= 6C35 6C34\n"
                           "= 7AD2 5947\n"
                           "5D0E\t5C71 5947\t4E01 53E3 53EF 5927 5947 5C71\n"
                           "6C8F\t6C35 5207\t5207 6C34\n";

// Replaces any Parts.txt in the folder with the text, byte for byte, and returns its path, so a
// call can be handed straight to PartsIndex::Read. The QFile is closed as the function returns, so
// the caller reads finished content.
QString WriteFixture(const QString &folder, const QByteArray &text)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Parts.txt"));
    QFile file(path);
    // The open comes first, so nothing is written to a file that failed to open. A short write
    // counts as a failure too. The function returns a value, so QVERIFY cannot be used here, and
    // qFatal ends the whole program instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("the fixture cannot be written");
    return path;
}

// 崎 and its sequence, 沏, 山 (no parts of its own) and 竒 (亠 丷 可, counted as 奇).
std::vector<FixtureRow> Records()
{
    // The sequence has 12 strokes and its base 11, so a search by stroke count can tell the two
    // apart although they share their parts. Three records share radical 46 and three the reading
    // き, so neither condition alone picks out one character.
    return {
        {{"UNICODE", "5D0E"}, {"StrokeN", "11"}, {"RadicalN", "46"}, {"Onyomi1", "き"}},
        {{"UNICODE", "5D0E E0100"}, {"StrokeN", "12"}, {"RadicalN", "46"}, {"Onyomi1", "き"}},
        {{"UNICODE", "6C8F"}, {"StrokeN", "7"}, {"RadicalN", "85"}, {"Onyomi1", "せつ"}},
        {{"UNICODE", "5C71"}, {"StrokeN", "3"}, {"RadicalN", "46"}, {"Onyomi1", "さん"}},
        {{"UNICODE", "7AD2"}, {"StrokeN", "11"}, {"RadicalN", "117"}, {"Onyomi1", "き"}},
    };
}

// Adds to the lines of Fixture one for 7AD2. That character is then both an alias of 5947 and a
// record with parts of its own, 53EF among them.
constexpr char TableFixture[] = "= 6C35 6C34\n"
                                "= 7AD2 5947\n"
                                "5D0E\t5C71 5947\t4E01 53E3 53EF 5927 5947 5C71\n"
                                "6C8F\t6C35 5207\t5207 6C34\n"
                                "7AD2\t4EA0 4E37 53EF\t4E01 4E37 4EA0 53E3 53EF\n";

// The table beside the parts file, with room for a sequence's two codes.
void WriteRecords(const DataFolder &data)
{
    // The widest code, "5D0E E0100", is 4 + 1 + 5 = 10 characters, which is the width set below.
    std::vector<FixtureColumn> columns = CharacterColumns();
    columns[UnicodeColumn].width = 10;
    WriteDbf(data.TablePath(), columns, Records());
}

// The codes stay in the order the search returned them, so a comparison with the result checks the
// order as well as the content.
QStringList Codes(const std::vector<FontDataStruct> &records)
{
    QStringList codes;
    for (const FontDataStruct &record : records)
        codes << record.UNICODE;
    return codes;
}

} // namespace

class TestParts : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots as tests in this order. A slot ending in _data is not a test
    // itself but fills the table for the slot of the same name.
    void partsFindCharacters_data();
    void partsFindCharacters();
    void firstLevelAsWritten();
    void sharedIndexFollowsAReplacedFile();
    void noFileNoParts();
    void badFilesNameWhatFailed_data();
    void badFilesNameWhatFailed();
    void searchByParts_data();
    void searchByParts();
    void searchWithoutPartsFile_data();
    void searchWithoutPartsFile();
};

void TestParts::partsFindCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("has");
    QTest::newRow("first level") << "山奇" << 0x5D0Eu << true;
    // 口 (53E3) is not among the two first-level parts of 5D0E, only in the longer list after the
    // second tab.
    QTest::newRow("a deeper level") << "山口" << 0x5D0Eu << true;
    // The line "= 7AD2 5947" turns the typed 7AD2 into 5947, which 5D0E has.
    QTest::newRow("a look-alike counts as the part") << "竒" << 0x5D0Eu << true;
    QTest::newRow("the variant form") << "氵" << 0x6C8Fu << true;
    QTest::newRow("the full form") << "水切" << 0x6C8Fu << true;
    // What is typed must come down to 5C71 alone. A blank or the selector E0100 taken as a part
    // would make the answer false.
    QTest::newRow("blanks, repeats and a selector") << u"山 山\U000E0100"_qs << 0x5D0Eu << true;
    // 山 is there but 木 is not, and one missing part is enough for a false.
    QTest::newRow("one part missing") << "山木" << 0x5D0Eu << false;
    // 5C71 is a part of 5D0E but has no line of its own, and a character does not count as a part
    // of itself.
    QTest::newRow("a character without parts") << "山" << 0x5C71u << false;
}

void TestParts::partsFindCharacters()
{
    QFETCH(QString, typed);
    QFETCH(uint, character);
    QFETCH(bool, has);
    QTemporaryDir dir;
    const PartsIndex index = PartsIndex::Read(WriteFixture(dir.path(), Fixture));
    QCOMPARE(index.Has(character, index.PartsOf(typed)), has);
}

void TestParts::firstLevelAsWritten()
{
    QTemporaryDir dir;
    const PartsIndex index = PartsIndex::Read(WriteFixture(dir.path(), Fixture));
    // The first level keeps 6C35 as the file has it, although the alias line makes it count as
    // 6C34 when parts are searched.
    QCOMPARE(index.FirstLevel(0x6C8F), (std::vector<char32_t>{0x6C35, 0x5207}));
    QVERIFY(index.FirstLevel(0x5C71).empty());
}

// The file replaced while the program runs, as a clerk copies a new one in
// (a later write time, the same size): the shared index is made anew.
void TestParts::sharedIndexFollowsAReplacedFile()
{
    QTemporaryDir dir;
    const QString path = WriteFixture(dir.path(), Fixture);
    QVERIFY(PartsIndex::Shared(path)->Has(0x5D0E, {0x5C71}));
    // While the file is unchanged both calls give the same object, not just equal ones: the
    // pointers are compared.
    QCOMPARE(PartsIndex::Shared(path), PartsIndex::Shared(path));

    QByteArray replaced(Fixture);
    replaced.replace("5D0E\t5C71", "5D0F\t5C71");
    // The array size includes the terminating zero, hence the minus one. Equal sizes leave the
    // write time as the sign that the file has changed.
    QCOMPARE(replaced.size(), qsizetype(sizeof Fixture - 1));
    WriteFixture(dir.path(), replaced);
    QFile file(path);
    // ReadWrite keeps the content just written, where WriteOnly would empty the file. The time can
    // be set only on an open file.
    QVERIFY(file.open(QIODevice::ReadWrite));
    // A minute ahead, so that the time differs even when both writes fall within one step of the
    // file system's clock.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    const std::shared_ptr<const PartsIndex> index = PartsIndex::Shared(path);
    QVERIFY(!index->Has(0x5D0E, {0x5C71}));
    QVERIFY(index->Has(0x5D0F, {0x5C71}));
}

void TestParts::noFileNoParts()
{
    QTemporaryDir dir;
    // A missing file gives an empty index, not an Error.
    QVERIFY(PartsIndex::Read(dir.filePath(QStringLiteral("Parts.txt"))).IsEmpty());
}

void TestParts::badFilesNameWhatFailed_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: the path is a folder
    QTest::addColumn<QString>("named");
    // The comment line counts too, so the faulty line is number 2. It has one tab where a
    // character line needs two.
    QTest::newRow("a character line without its parts") << QByteArray("# parts\n5D0E\t5C71\n") << "2 行目";
    QTest::newRow("not hexadecimal") << QByteArray("5D0E\t5C71 XYZ\t5C71\n") << "1 行目";
    QTest::newRow("an alias of one code") << QByteArray("5D0E\t5C71\t5C71\n= 6C35\n") << "2 行目";
    // The last code point is 10FFFF, and 110000 is the next number after it.
    QTest::newRow("a code beyond Unicode") << QByteArray("110000\t5C71\t5C71\n") << "1 行目";
    QTest::newRow("a folder") << QByteArray() << "部品の一覧ではありません";
}

void TestParts::badFilesNameWhatFailed()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Parts.txt"));
    // An empty text stands for the folder case: a folder is made under the name the file would
    // have.
    if (text.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Parts.txt")));
    else
        path = WriteFixture(dir.path(), text);
    try {
        PartsIndex::Read(path);
        // Reached only when Read raised nothing.
        QFAIL("a bad parts file must be an error");
    } catch (const Error &error) {
        // The message must hold both the full path and the text of the row, such as the line
        // number.
        QVERIFY2(error.message().contains(path) && error.message().contains(named), qPrintable(error.message()));
    }
}

void TestParts::searchByParts_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QStringList>("found");
    // The base and its sequence, in table order.
    const QStringList saki = {"5D0E", "5D0E E0100"};
    QTest::newRow("first level: the character and its sequence") << "山奇" << "" << 0 << saki;
    QTest::newRow("nested: parts of two levels") << "大 口" << "" << 0 << saki;
    // Finds 崎, which has 奇, but not the record 7AD2 itself, whose own list has no 5947.
    QTest::newRow("a look-alike counts as the part it is") << "竒" << "" << 0 << saki;
    QTest::newRow("the variant form") << "氵" << "" << 0 << QStringList{"6C8F"};
    QTest::newRow("the full form of a variant") << "水" << "" << 0 << QStringList{"6C8F"};
    QTest::newRow("in several characters") << "可" << "" << 0 << QStringList{saki + QStringList{"7AD2"}};
    // The katakana キ finds the records read き in hiragana.
    QTest::newRow("with a reading") << "可" << "キ" << 0 << QStringList{saki + QStringList{"7AD2"}};
    // 沏 is read せつ but lacks 可. Both conditions must hold for one record, so nothing is found.
    QTest::newRow("with a reading none has") << "可" << "せつ" << 0 << QStringList{};
    QTest::newRow("with a stroke count") << "可" << "" << 12 << QStringList{"5D0E E0100"};
    QTest::newRow("a character without parts is no match") << "山" << "" << 0 << saki;
    QTest::newRow("a part no record has") << "木" << "" << 0 << QStringList{};
    // A normal and a full-width blank. With no part left the reading decides alone, and it finds
    // 山, which has no parts.
    QTest::newRow("blanks only: no condition") << " 　" << "さん" << 0 << QStringList{"5C71"};
}

// A sequence takes its base's parts; the characters the file names are found
// with the other conditions.
void TestParts::searchByParts()
{
    QFETCH(QString, parts);
    QFETCH(QString, reading);
    QFETCH(int, strokes);
    QFETCH(QStringList, found);
    DataFolder data;
    WriteRecords(data);
    // The parts file goes into the folder of the table, where the search looks for it.
    WriteFixture(data.DatabaseFolder(), TableFixture);
    // The rows with 0 strokes find records of 11 and of 12, so 0 sets no stroke condition.
    SearchConditions conditions{reading, 0, strokes, CodeTypeUnicode};
    conditions.parts = parts;
    DbfTable table;
    QCOMPARE(Codes(SearchCharacters(data.DatabaseFolder(), QStringLiteral("Data.dbf"), conditions, table)), found);
}

void TestParts::searchWithoutPartsFile_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::newRow("no parts file") << QByteArray();
    QTest::newRow("a file of comments only") << QByteArray("# parts\n");
}

// A search by parts says the table has no parts data; one without parts runs as ever.
void TestParts::searchWithoutPartsFile()
{
    QFETCH(QByteArray, file);
    DataFolder data;
    WriteRecords(data);
    // The row without text leaves the folder without a parts file. The other row has a file that
    // yields no parts, and both must end in the same error.
    if (!file.isEmpty())
        WriteFixture(data.DatabaseFolder(), file);
    DbfTable table;
    SearchConditions conditions;
    // With no condition set the search returns the whole table, five records, parts file or not.
    QCOMPARE(SearchCharacters(data.DatabaseFolder(), QStringLiteral("Data.dbf"), conditions, table).size(),
             Records().size());
    conditions.parts = QStringLiteral("山");
    try {
        SearchCharacters(data.DatabaseFolder(), QStringLiteral("Data.dbf"), conditions, table);
        QFAIL("a search by parts without parts data must be an error");
    } catch (const Error &error) {
        // The message begins with the fixed text and also names the file that is wanted.
        QVERIFY2(error.message().startsWith(QString::fromUtf16(NoPartsDataText)) &&
                     error.message().contains(QStringLiteral("Parts.txt")),
                 qPrintable(error.message()));
    }
}

// Runs without a GUI application, as no test here makes a widget.
QTEST_GUILESS_MAIN(TestParts)
#include "tst_parts.moc"

// The dBASE table component and the filtering reader over fixture tables.

#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "TestSupport.h"

#include <QFileInfo>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

namespace {

// UNICODE is set after the copy, so the first argument wins over a UNICODE entry in the map.
// Columns not named in the map are simply absent from the row.
FixtureRow Row(const QString &unicode, const QMap<QString, QString> &fields = {})
{
    FixtureRow row = fields;
    row[QStringLiteral("UNICODE")] = unicode;
    return row;
}

// Walks a reader to its end and returns the UNICODE of every record it stopped on.
QStringList Walk(DBFReader &reader, const DbfTable &table)
{
    QStringList found;
    // First has to come before the first AtEnd: a reader that was just opened already reports its
    // end, so without this call the loop would stop at once and the list would be empty.
    reader.First();
    while (!reader.AtEnd()) {
        // The reader hands out no values itself; it moves the cursor of the table it was built on.
        // The table passed here must therefore be that same table, or the texts would come from
        // some other record.
        found << table.FieldByName(QStringLiteral("UNICODE"));
        reader.Next();
    }
    return found;
}

// Each record the reader stops on, built as the search builds it, as
// "UNICODE Onyomi1"; reading is the reading condition (none when empty).
QStringList Listed(DbfTable &table, const QString &folder, const QString &reading)
{
    SearchConditions conditions;
    conditions.reading = reading;
    // The reader lasts for one call while the table belongs to the caller. Calling this repeatedly
    // with one table opens the file anew each time through the same DbfTable, which is what lets a
    // test see what the table carries over from one opening to the next.
    DBFReader reader(folder, table, conditions);
    reader.Open(QStringLiteral("Data.dbf"));
    QStringList listed;
    for (reader.First(); !reader.AtEnd(); reader.Next()) {
        const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
        listed << record.UNICODE + QLatin1Char(' ') + record.Onyomi1;
    }
    return listed;
}

// A file that can't be opened gives an empty array rather than a failure here.
// WriteRecordWithBytes notices it at its own check, since indexOf on an empty array returns -1.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function must stay void: QVERIFY and QCOMPARE leave it with a plain return when they fail.
// Truncate matters where the new bytes are fewer than the old, as otherwise the rest of the old
// file would remain behind them.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A one-record table whose field holds exactly the given bytes: the fixture
// writer encodes text, so a placeholder of the same length is replaced.
void WriteRecordWithBytes(const DataFolder &data, const QString &field, const QByteArray &stored)
{
    // '#' takes one byte in the file, so one '#' per stored byte reserves exactly the space
    // needed. For two bytes the placeholder is "##".
    const QString placeholder(stored.size(), QLatin1Char('#'));
    WriteDbf(data.TablePath(), CharacterColumns(), {Row("4E00", {{field, placeholder}})});
    QByteArray bytes = ReadAll(data.TablePath());
    // The first run of '#' found is taken as the field, so no other text written to this table may
    // contain such a run before it. Not found gives -1, and 0 is impossible for a field since the
    // header comes first; the check below covers both.
    const qsizetype at = bytes.indexOf(placeholder.toLatin1());
    QVERIFY(at > 0);
    // Old and new bytes have the same length, so the record length and the offsets of the fields
    // after this one stay as the header describes them.
    WriteAll(data.TablePath(), bytes.replace(at, stored.size(), stored));
}

// Every single byte or pair that code page 932 decodes to c.
QList<QByteArray> EncodingsOf(QChar c)
{
    QList<QByteArray> encodings;
    const CodePage &japanese = CodePage::Japanese();
    for (int length = 1; length <= 2; ++length) {
        // The search is exhaustive: 256 values for one byte, then 65536 for two. Two bytes that
        // are each a character of their own decode to a text of two characters, so they never
        // equal the single character and are not taken for a pair.
        for (int value = 0; value < 1 << (8 * length); ++value) {
            // A pair is split with its high half first: 0x8250 becomes 82 50. With length 1 the
            // value goes in the first byte, and the second is filled too but lies beyond the
            // length given to Decode.
            const char bytes[2] = {char(length == 1 ? value : value >> 8), char(value)};
            if (japanese.Decode(bytes, length) == QString(c))
                encodings << QByteArray(bytes, length);
        }
    }
    return encodings;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. The class has no members: each test builds
// its own folder and table, so none depends on what another left behind.
class TestDbfReader : public QObject
{
    Q_OBJECT
private slots:
    void noConditionsVisitsEveryRecordInOrder();
    void sjisLimit_data();
    void sjisLimit();
    void conditions_data();
    void conditions();
    void numbersWrittenManyWays_data();
    void numbersWrittenManyWays();
    void nextOnLastRecordEndsWithoutMoving();
    void decodesCodePage932();
    void deletedRecordsAreNotVisited_data();
    void deletedRecordsAreNotVisited();
    void tableIsNeverWritten();
    void findsTableWhateverItsLetterCase();
    void corruptFiles_data();
    void corruptFiles();
    void missingColumnNamesFieldAndFile_data();
    void missingColumnNamesFieldAndFile();
    void charStr_data();
    void charStr();
    void recordIsBuiltWithDisplayCode();
    void listedCellShowsWhatTheRecordSays_data();
    void listedCellShowsWhatTheRecordSays();
    void listFoundAgainFollowsTheFile_data();
    void listFoundAgainFollowsTheFile();
    void recordReadWhenCurrentAfterTheFileChanged_data();
    void recordReadWhenCurrentAfterTheFileChanged();
    void textsFollowTheFileFromOneOpeningToTheNext_data();
    void textsFollowTheFileFromOneOpeningToTheNext();
    void conditionsOnCharactersEncodedTwice_data();
    void conditionsOnCharactersEncodedTwice();
    void textIsCodePage932WhateverTheTableSays_data();
    void textIsCodePage932WhateverTheTableSays();
    void anyDatabaseFolder_data();
    void anyDatabaseFolder();
    void tableEnd_data();
    void tableEnd();
    void numericColumns_data();
    void numericColumns();
    void doubleByteCutByTheFieldEnd();
    void otherStrokeCountsAndRadicals_data();
    void otherStrokeCountsAndRadicals();
};

void TestDbfReader::noConditionsVisitsEveryRecordInOrder()
{
    DataFolder data({Row("4E00"), Row("4E01"), Row("4E02")});
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    // Record numbers start at 1, whereas the row indexes used by the fixtures start at 0. Both
    // bounds are known from Open alone, before the reader has moved.
    QCOMPARE(reader.FirstRecNo(), 1);
    QCOMPARE(reader.LastRecNo(), 3);
    // Open does not place the reader on a record. Walk relies on this state being left by First,
    // and the check pins it down.
    QVERIFY(reader.AtEnd());
    QCOMPARE(Walk(reader, table), QStringList({"4E00", "4E01", "4E02"}));
    // The table's folder was set through the reader's constructor; the test never gives it to the
    // table directly.
    QCOMPARE(table.Folder(), data.DatabaseFolder());
}

void TestDbfReader::sjisLimit_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("visited");
    // Two sizes on either side of the limit: 2500 has to be cut, while 1000 shows that a shorter
    // table is neither cut nor padded.
    QTest::newRow("2500 records are cut at 1880") << 2500 << 1880;
    QTest::newRow("1000 records are untouched") << 1000 << 1000;
}

void TestDbfReader::sjisLimit()
{
    QFETCH(int, records);
    QFETCH(int, visited);
    DataFolder data(NumberedRows(records));
    DbfTable table;
    SearchConditions sjis;
    sjis.codeType = CodeTypeSJIS;
    DBFReader reader(data.DatabaseFolder(), table, sjis);
    reader.Open(QStringLiteral("Data.dbf"));
    // The limit already shows in LastRecNo after Open. The walk below checks separately that
    // moving through the records stops at the same place.
    QCOMPARE(reader.LastRecNo(), visited);
    const QStringList found = Walk(reader, table);
    QCOMPARE(found.size(), visited);
    // The fixture codes count up from 4E00, so the last one tells which record the walk ended on:
    // 1880 records end at 4E00 + 1879 = 5557, and 1000 records at 51E7. QString::number writes
    // hexadecimal letters in lower case, hence toUpper before comparing.
    QCOMPARE(found.last(), QString::number(0x4E00 + visited - 1, 16).toUpper());
}

void TestDbfReader::conditions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("matches");

    // A reading is compared with the start of on- and kun-readings, in the later columns as well
    // as the first. The opposite cases follow: か inside がか is no match, and a stored か does not
    // satisfy the longer かん.
    QTest::newRow("on-reading prefix in Onyomi3") << "Onyomi3" << "かん" << "か" << true;
    QTest::newRow("on-reading not at the start") << "Onyomi1" << "がか" << "か" << false;
    QTest::newRow("reading shorter than condition") << "Onyomi1" << "か" << "かん" << false;
    QTest::newRow("kun-reading prefix in Kunyomi7") << "Kunyomi7" << "やま" << "や" << true;
    // Hiragana and katakana are different texts to the comparison: a condition of かん does not find
    // カン in an on-reading column.
    QTest::newRow("kana kind counts") << "Onyomi1" << "カン" << "かん" << false;
    QTest::newRow("pinyin whole text") << "Pinin" << "ni" << "ni" << true;
    // The same condition that works as a prefix on kana has to equal the whole pinyin, so "ni"
    // finds "ni" and not "nin".
    QTest::newRow("pinyin is not a prefix") << "Pinin" << "nin" << "ni" << false;
    QTest::newRow("radical 5 against 005") << "RadicalN" << "5" << "005" << true;
    // A field that is not a number matches no number. "x1" must not count as 1, just as the empty
    // stroke field further down must not match 7.
    QTest::newRow("radical field not a number") << "RadicalN" << "x1" << "1" << false;
    QTest::newRow("radical differs") << "RadicalN" << "6" << "005" << false;
    QTest::newRow("strokes as numbers") << "StrokeN" << "7" << "07" << true;
    QTest::newRow("stroke differs") << "StrokeN" << "8" << "07" << false;
    QTest::newRow("empty stroke field") << "StrokeN" << "" << "07" << false;
    const QString fills(12, QChar(u'か')); // 24 bytes, the whole field
    // A text that fills its field has no blank behind it to mark its end. The comparison has to
    // stop at the field's width, both for a whole text and, in the next row, for a prefix of one.
    QTest::newRow("on-reading filling its field") << "Onyomi1" << fills << fills << true;
    QTest::newRow("prefix of a reading filling its field") << "Kunyomi7" << fills << "かか" << true;
    QTest::newRow("pinyin filling its field") << "Pinin" << QString(24, u'n') << QString(24, u'n') << true;
}

void TestDbfReader::conditions()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(QString, condition);
    QFETCH(bool, matches);

    DataFolder data({Row("4E00", {{field, stored}})});
    DbfTable table;
    SearchConditions conditions;
    // Numbers go to the numeric conditions, so "005" becomes 5 before it is compared with the
    // stored "5". Everything else, pinyin included, goes to the one reading condition, whatever
    // column the row names.
    if (field == QLatin1String("RadicalN"))
        conditions.radical = condition.toInt();
    else if (field == QLatin1String("StrokeN"))
        conditions.strokes = condition.toInt();
    else
        conditions.reading = condition;
    DBFReader reader(data.DatabaseFolder(), table, conditions);
    reader.Open(QStringLiteral("Data.dbf"));
    // First returns whether it found a matching record. With a single record in the table, false
    // means that the reader ran through to its end, which the next check confirms.
    QCOMPARE(reader.First(), matches);
    QCOMPARE(reader.AtEnd(), !matches);
}

void TestDbfReader::numbersWrittenManyWays_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("strokes") << "StrokeN";
    QTest::newRow("radical") << "RadicalN";
}

// A walk remembers what each of a stroke or radical field's texts answered,
// for the first few hundred texts it meets: texts up to the fixture's whole
// field of eight bytes are told apart, and a text met after the walk stops
// remembering is still read as its number.
void TestDbfReader::numbersWrittenManyWays()
{
    QFETCH(QString, field);
    QStringList texts;
    // Three spellings of each number from 100 to 179: for 120 they are "120", "0120" and
    // "00000120". The last has eight characters and so fills the field. Together they make 240
    // different texts for 80 numbers.
    for (const QString &way : {QString(), QStringLiteral("0"), QStringLiteral("00000")}) {
        for (int number = 100; number < 180; ++number)
            texts << way + QString::number(number);
    }
    // Another 500 different texts, none of them equal to 120 or 121 as a number. They bring the
    // count to 740 before the last two texts are met.
    for (int number = 200; number < 700; ++number)
        texts << QString::number(number);
    // Six digits is a spelling not used above, so these two texts are new to the walk, and they
    // come last, after 740 others.
    texts << QStringLiteral("000120") << QStringLiteral("000121");
    std::vector<FixtureRow> rows = NumberedRows(static_cast<int>(texts.size()));
    // Besides returning the codes of the rows equal to the number, this writes the texts into the
    // rows. It has to run once before the table is written, or the field would be empty in the
    // file. A later call stores the same texts again and changes nothing.
    const auto found = [&](int number) {
        QStringList codes;
        for (int i = 0; i < texts.size(); ++i) {
            rows[static_cast<size_t>(i)][field] = texts[i];
            if (texts[i].toInt() == number)
                codes << rows[static_cast<size_t>(i)].value(QStringLiteral("UNICODE"));
        }
        return codes;
    };
    const QStringList with120 = found(120);
    // 120 is written as "120", "0120", "00000120" and "000120". The count guards the test data: if
    // a spelling dropped out, the comparison below would still pass while testing less.
    QCOMPARE(with120.size(), 4);
    DataFolder data(rows);
    DbfTable table;
    // Two neighbouring numbers with a new table for each: an answer given for the wrong text would
    // show as a code missing from one list or an extra one in the other.
    for (const int number : {120, 121}) {
        SearchConditions conditions;
        (field == QLatin1String("StrokeN") ? conditions.strokes : conditions.radical) = number;
        DBFReader reader(data.DatabaseFolder(), table, conditions);
        reader.Open(QStringLiteral("Data.dbf"));
        QCOMPARE(Walk(reader, table), number == 120 ? with120 : found(number));
    }
}

void TestDbfReader::nextOnLastRecordEndsWithoutMoving()
{
    DataFolder data({Row("4E00"), Row("4E01")});
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    QVERIFY(reader.Next());
    QCOMPARE(table.RecNo(), 2);
    // Next past the last record returns false and sets the end, but leaves the table's cursor on
    // record 2. The record last visited can thus still be read after the walk.
    QVERIFY(!reader.Next());
    QVERIFY(reader.AtEnd());
    QCOMPARE(table.RecNo(), 2);
}

void TestDbfReader::decodesCodePage932()
{
    // U+E000 lies in the private use area and is stored by code page 932 as F0 40. Writing the
    // character itself into a text column checks that such pairs decode back to the same code
    // point.
    DataFolder data({Row("E000", {{"SJISCODE", "F040"}, {"Onyomi1", "かん"}, {"Kunyomi1", QString(QChar(0xE000))}})});
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QCOMPARE(DbfTable::TextCodePage().Name(), QStringLiteral("windows-31j"));
    QVERIFY(reader.First());
    QCOMPARE(table.FieldByName(QStringLiteral("Onyomi1")), QStringLiteral("かん"));
    QCOMPARE(table.FieldByName(QStringLiteral("Kunyomi1")), QString(QChar(0xE000)));
    // The row has no Pinin, so its field holds nothing but padding. That reads as empty text, not
    // as a run of blanks.
    QCOMPARE(table.FieldByName(QStringLiteral("Pinin")), QString());
}

void TestDbfReader::deletedRecordsAreNotVisited_data()
{
    QTest::addColumn<int>("records");
    // These are row indexes from 0, not record numbers: 1 is the second row.
    QTest::addColumn<std::vector<int>>("deleted");
    QTest::addColumn<int>("codeType");
    QTest::newRow("middle") << 3 << std::vector<int>{1} << int(CodeTypeUnicode);
    QTest::newRow("first and last") << 5 << std::vector<int>{0, 4} << int(CodeTypeUnicode);
    QTest::newRow("all") << 3 << std::vector<int>{0, 1, 2} << int(CodeTypeUnicode);
    // The list need not be sorted: 1999, the last row, stands before the run from 600 to 1399. The
    // test looks indexes up with std::find for that reason.
    std::vector<int> longRun{3, 1999}; // 800 records: more than the reader reads at once
    for (int i = 600; i < 1400; ++i)
        longRun.push_back(i);
    QTest::newRow("a run longer than a read") << 2000 << longRun << int(CodeTypeUnicode);
    // Record 1880 is the 1880th record not marked deleted.
    QTest::newRow("before the SJIS limit") << 2500 << std::vector<int>{0, 1, 700, 1879} << int(CodeTypeSJIS);
}

void TestDbfReader::deletedRecordsAreNotVisited()
{
    QFETCH(int, records);
    QFETCH(std::vector<int>, deleted);
    QFETCH(int, codeType);
    const std::vector<FixtureRow> rows = NumberedRows(records);
    // The expected list is worked out from the rows alone, so it does not depend on how the reader
    // passes over the marked records.
    QStringList live;
    for (int i = 0; i < records; ++i) {
        if (std::find(deleted.begin(), deleted.end(), i) == deleted.end())
            live << rows[static_cast<size_t>(i)].value(QStringLiteral("UNICODE"));
    }
    DataFolder data;
    WriteDbf(data.TablePath(), CharacterColumns(), rows, deleted);
    DbfTable table;
    SearchConditions conditions;
    conditions.codeType = codeType;
    DBFReader reader(data.DatabaseFolder(), table, conditions);
    reader.Open(QStringLiteral("Data.dbf"));
    // With rows 0, 1, 700 and 1879 deleted, 1880 live records reach as far as row 1883. A limit
    // counted over the stored records instead would end four codes too early.
    QCOMPARE(Walk(reader, table), codeType == CodeTypeSJIS ? live.mid(0, SjisRecordLimit) : live);

    // The cursor counts and finds them the same way, in any order.
    QCOMPARE(table.RecordCount(), live.size());
    // When all records are deleted there is no last or first one to move to, so the checks on the
    // cursor end here.
    if (live.isEmpty())
        return;
    table.Last();
    // Record numbers count live records, so the last one is live.size() whatever is deleted before
    // it. The SJIS limit belongs to the reader: for 2500 rows with 4 deleted the table counts
    // 2496, though the reader stopped after 1880.
    QCOMPARE(table.RecNo(), live.size());
    QCOMPARE(table.FieldByName(QStringLiteral("UNICODE")), live.last());
    table.SetRecNo(1);
    QCOMPARE(table.FieldByName(QStringLiteral("UNICODE")), live.first());
    // Moving beyond the live records raises an Error even where the file holds more records that
    // are marked deleted. The failed move must leave the cursor alone, which the next line checks
    // by reading record 1 again.
    QVERIFY_THROWS_EXCEPTION(Error, table.SetRecNo(live.size() + 1));
    QCOMPARE(table.FieldByName(QStringLiteral("UNICODE")), live.first());
}

void TestDbfReader::tableIsNeverWritten()
{
    DataFolder data(NumberedRows(50));
    QFile file(data.TablePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QDateTime modified = QFileInfo(data.TablePath()).lastModified();
    {
        // The inner block ends the lives of reader and table before the file is read again, so
        // anything written while closing would show as well.
        DbfTable table;
        // The reading makes the walk go through the filter and not merely step from record to
        // record.
        DBFReader reader(data.DatabaseFolder(), table, {QStringLiteral("か")});
        reader.Open(QStringLiteral("Data.dbf"));
        Walk(reader, table);
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The time is compared besides the bytes, since writing the same content back would leave the
    // bytes equal.
    QCOMPARE(QFileInfo(data.TablePath()).lastModified(), modified);
}

void TestDbfReader::findsTableWhateverItsLetterCase()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("database");
    // The file is in capitals while Open below asks for "Data.dbf". On a file system that tells
    // letter case apart, a plain path made from the two would not exist.
    WriteDbf(dir.path() + "/database/DATA.DBF", CharacterColumns(), {Row("4E00")});
    DbfTable table;
    DBFReader reader(dir.path() + "/database/", table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QCOMPARE(Walk(reader, table), QStringList({"4E00"}));
}

void TestDbfReader::corruptFiles_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    // The second value is a part of the message, not all of it. The row "not a table" asks for no
    // more than the file name, so it fixes no wording.
    QTest::newRow("missing file") << "remove" << "ファイルがありません";
    QTest::newRow("not a table") << "text" << "Data.dbf";
    QTest::newRow("claims more records") << "records" << "短すぎます";
    QTest::newRow("short last record") << "truncate" << "短すぎます";
    QTest::newRow("zero field length") << "fieldlength" << "長さ";
    QTest::newRow("record length too small") << "recordlength" << "レコード長";
    QTest::newRow("header length too large") << "headerlength" << "ヘッダー長";
}

void TestDbfReader::corruptFiles()
{
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    DataFolder data(NumberedRows(3));
    QFile file(data.TablePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The offsets are those of the dBASE header: record count at 4, header length at 8, record
    // length at 10, all low byte first, and 32-byte field descriptors from 32 on with the length
    // at 16. So 3 records become 9, the record length becomes 5, the first field's length 0, and
    // FF 7F gives a header of 32767 bytes. Chopping 10 bytes reaches into the last record even if
    // an end-of-file byte follows it.
    if (damage == "text")
        bytes = "this is not a dBASE table at all, just some text";
    else if (damage == "records")
        bytes[4] = 9;
    else if (damage == "truncate")
        bytes.chop(10);
    else if (damage == "fieldlength")
        bytes[32 + 16] = 0;
    else if (damage == "recordlength")
        bytes[10] = 5, bytes[11] = 0;
    else if (damage == "headerlength")
        bytes[8] = char(0xFF), bytes[9] = char(0x7F);
    // The file is removed in each case, which is already all the damage the "remove" row needs.
    // The other rows write their altered bytes to the same path.
    QVERIFY(file.remove());
    if (damage != "remove") {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    }

    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    // Damage may be reported by Open or during the walk; both stand inside the try, so the test
    // does not settle which. Reaching QFAIL means that neither raised an Error.
    try {
        reader.Open(QStringLiteral("Data.dbf"));
        Walk(reader, table);
        QFAIL("a damaged table was read without an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains("Data.dbf"), qPrintable(error.message()));
        QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
    }
}

void TestDbfReader::missingColumnNamesFieldAndFile_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("strokes"); // the condition; empty = none
    QTest::newRow("reading column, a reading asked for") << "Onyomi1" << 1 << "";
    // With no records there is nothing to read, so the error can't come from fetching a field. The
    // next row gets at the same point by another way: a stroke count of 99 that no record has.
    QTest::newRow("reading column, no record at all") << "Onyomi1" << 0 << "";
    QTest::newRow("reading column, strokes match nothing") << "Kunyomi7" << 3 << "99";
    // The reader needs the stroke column although no stroke condition is set, since an empty text
    // becomes 0, which stands for no condition.
    QTest::newRow("stroke column, no condition") << "StrokeN" << 3 << "";
}

// A missing column is named as the table opens, even where no record needed it
// and the search would otherwise have found nothing.
void TestDbfReader::missingColumnNamesFieldAndFile()
{
    QFETCH(QString, missing);
    QFETCH(int, records);
    QFETCH(QString, strokes);
    std::vector<FixtureColumn> columns = CharacterColumns();
    // remove_if only moves the kept columns to the front; erase then drops the one left over. The
    // fixture rows need no change, as the columns decide what the table contains.
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](const FixtureColumn &column) { return column.name == missing; }),
                  columns.end());
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("database");
    WriteDbf(dir.path() + "/database/Data.dbf", columns, NumberedRows(records));
    DbfTable table;
    DBFReader reader(dir.path() + "/database/", table, {QStringLiteral("か"), 0, strokes.toInt()});
    try {
        reader.Open(QStringLiteral("Data.dbf"));
        Walk(reader, table);
        QFAIL("a missing column was not reported");
    } catch (const Error &error) {
        // Both names have to appear: the column alone would not tell which of several tables lacks
        // it.
        QVERIFY2(error.message().contains(missing) && error.message().contains("Data.dbf"),
                 qPrintable(error.message()));
    }
}

void TestDbfReader::charStr_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("user-defined area") << "E000" << QString(QChar(0xE000));
    QTest::newRow("empty") << "" << "";
    // 20BB7 is above FFFF, so the expected text is a surrogate pair of two QChars for one
    // character.
    QTest::newRow("beyond the basic plane") << "20BB7" << QString::fromUcs4(U"\U00020BB7");
    QTest::newRow("beyond Unicode") << "110000" << "";
    // D800 is half of such a pair and no character alone, so it gives empty text, as do values
    // above 10FFFF and zero.
    QTest::newRow("surrogate") << "D800" << "";
    QTest::newRow("zero") << "0" << "";
    QTest::newRow("not hexadecimal") << "4E0G" << "";
    // Qt's own conversion with base 16 accepts a leading "0x", so a plain toUInt would let this
    // through. The text has to be refused as written.
    QTest::newRow("prefix is not part of the column") << "0x4E00" << "";
}

void TestDbfReader::charStr()
{
    QFETCH(QString, unicode);
    QFETCH(QString, expected);
    QCOMPARE(CharStrFromUnicode(unicode), expected);
}

void TestDbfReader::recordIsBuiltWithDisplayCode()
{
    DataFolder data({Row("E000", {{"SJISCODE", "F040"}, {"Onyomi2", "かん"}, {"Pinin", "ni"}})});
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    // The same record is read twice without moving the cursor. Only the code type differs, and it
    // decides whether DispCode is taken from UNICODE, here E000, or from SJISCODE, F040.
    const FontDataStruct unicode = ReadFontData(table, CodeTypeUnicode);
    QCOMPARE(unicode.DispCode, QStringLiteral("E000"));
    QCOMPARE(unicode.CharStr, QString(QChar(0xE000)));
    QCOMPARE(unicode.Onyomi2, QStringLiteral("かん"));
    QCOMPARE(unicode.Pinin, QStringLiteral("ni"));
    QCOMPARE(ReadFontData(table, CodeTypeSJIS).DispCode, QStringLiteral("F040"));
}

// A listed record keeps its cell's texts packed where they come back as
// written; every other text is kept as it is.
void TestDbfReader::listedCellShowsWhatTheRecordSays_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("sjis");
    for (const int codeType : {int(CodeTypeUnicode), int(CodeTypeSJIS)}) {
        // The code type is put at the end of the row's name. That keeps the names unique over the
        // two rounds and is also how the test learns the type, so the ending "SJIS" must stay in
        // step with the check there.
        const auto row = [codeType](const char *name, const QString &unicode, const QString &sjis) {
            QTest::addRow("%s, %s", name, codeType == CodeTypeSJIS ? "SJIS" : "Unicode") << unicode << sjis;
        };
        row("four digits", "4E00", "F040");
        row("five digits", "20BB7", "F9FC");
        row("the last code point", "10FFFF", "F040");
        row("below four digits", "41", "F04");
        // As a number 04E00 equals 4E00, so keeping the number alone would lose the zero. The
        // lower case row is of the same sort: the value is right but the written form would
        // change.
        row("leading zero", "04E00", "0F040");
        row("lower case", "4e00", "f040");
        row("empty", "", "");
        row("surrogate", "D800", "F040");
        row("beyond Unicode", "110000", "F040");
        row("not hexadecimal", "4E0G", "F04G");
        // The next rows surround the form "base, blank, selector". E0102, FE00 and 180B are
        // variation selectors; 4E00 in that place is not, a third code goes beyond a pair, and a
        // plus sign is not the blank. Each must come back exactly as written.
        row("ideographic variation sequence", "845B E0102", "F041");
        row("standard variation sequence", "845B FE00", "F042");
        row("Mongolian selector", "845B 180B", "F043");
        row("not a selector", "845B 4E00", "F044");
        row("beyond the sequence", "845B E0102 E0103", "F046");
        row("plus sign written", "845B+02", "F047");
    }
}

void TestDbfReader::listedCellShowsWhatTheRecordSays()
{
    QFETCH(QString, unicode);
    QFETCH(QString, sjis);
    const int codeType = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("SJIS")) ? CodeTypeSJIS
                                                                                                      : CodeTypeUnicode;
    DataFolder data;
    std::vector<FixtureColumn> columns = CharacterColumns();
    // The longest text used, "845B E0102 E0103", has 16 characters and has to be stored whole for
    // the comparison to mean anything.
    columns[UnicodeColumn].width = 24; // a sequence and more
    WriteDbf(data.TablePath(), columns, {Row(unicode, {{"SJISCODE", sjis}}), Row("4E01")});
    DbfTable table;
    const RecordList listed =
        CharacterSearch(data.DatabaseFolder(), QStringLiteral("Data.dbf"), {{}, 0, 0, codeType}, table).Collect();
    QCOMPARE(listed.size(), size_t(2));
    // The record is checked against the text that was written, and the cell against the record.
    // The cell's packed texts are thus compared with those built from the whole record.
    const FontDataStruct record = listed.Record(0);
    QCOMPARE(record.UNICODE, unicode);
    QCOMPARE(listed.Cell(0).DispCode, record.DispCode);
    QCOMPARE(listed.Cell(0).CharStr, record.CharStr);
    // A second, plain record shows that an unusual code in the first cell does not disturb the
    // cell after it.
    QCOMPARE(listed.Cell(1).CharStr, QStringLiteral("丁"));
}

// A list found again shares with the list before it what the two have in
// common, and only that: the second list is what the file holds then.
void TestDbfReader::listFoundAgainFollowsTheFile_data()
{
    QTest::addColumn<int>("changed"); // the record written anew, -1 for none
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QString>("reading");
    QTest::newRow("nothing changed") << -1 << QString() << int(CodeTypeUnicode) << QString();
    // 9F00 occurs nowhere else in the table: 9000 codes from 4E00 end at 7127. A cell still taken
    // from the earlier list would therefore show a different code.
    QTest::newRow("in the first piece") << 100 << QStringLiteral("9F00") << int(CodeTypeUnicode) << QString();
    QTest::newRow("in the last piece") << 8999 << QStringLiteral("9F00") << int(CodeTypeUnicode) << QString();
    QTest::newRow("a code kept as written") << 4000 << QStringLiteral("04E01") << int(CodeTypeUnicode) << QString();
    QTest::newRow("the other code type") << -1 << QString() << int(CodeTypeSJIS) << QString();
    // The reading "ni" is set on every third row, so 3000 of the 9000 records remain and most
    // stand at other positions than in the first list.
    QTest::newRow("fewer records") << -1 << QString() << int(CodeTypeUnicode) << QStringLiteral("ni");
}

void TestDbfReader::listFoundAgainFollowsTheFile()
{
    QFETCH(int, changed);
    QFETCH(QString, unicode);
    QFETCH(int, codeType);
    QFETCH(QString, reading);
    std::vector<FixtureRow> rows = NumberedRows(9000);
    for (size_t i = 0; i < rows.size(); i += 3)
        rows[i][QStringLiteral("Pinin")] = QStringLiteral("ni");
    // The leading zero makes this a code whose text differs from its number. The row that changes
    // record 4000 replaces it with another of the kind, 04E01.
    rows[4000][QStringLiteral("UNICODE")] = QStringLiteral("04E00"); // kept as written in both
    DataFolder data(rows);
    // The table ends with the lambda while the list lives on and is asked for cells and records
    // later. A list must therefore not need the table it was collected with.
    const auto search = [&](const SearchConditions &conditions, const RecordList *earlier) {
        DbfTable table;
        return CharacterSearch(data.DatabaseFolder(), QStringLiteral("Data.dbf"), conditions, table).Collect(earlier);
    };
    // The first list has to be collected before the file is written anew, since it stands for the
    // state an earlier search saw.
    const RecordList first = search({}, nullptr);
    if (changed >= 0) {
        rows[size_t(changed)][QStringLiteral("UNICODE")] = unicode;
        WriteDbf(data.TablePath(), CharacterColumns(), rows);
    }
    const SearchConditions again{reading, 0, 0, codeType};
    const RecordList second = search(again, &first);
    // The same search without an earlier list is the measure: sharing may save memory or work but
    // must not change a single cell.
    const RecordList fresh = search(again, nullptr);
    QCOMPARE(second.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) {
        QCOMPARE(second.Cell(i).DispCode, fresh.Cell(i).DispCode);
        QCOMPARE(second.Cell(i).CharStr, fresh.Cell(i).CharStr);
    }
    // The rows that change a record set no reading, so the list holds all 9000 records and the
    // row's index is also the record's index in the list.
    if (changed >= 0)
        QCOMPARE(second.Record(size_t(changed)).UNICODE, unicode);
    // With the reading, the last record found is row 8997, not 8999. Its position in the file has
    // to come from the new search and not from the same index in the first list.
    QCOMPARE(second.Record(second.size() - 1).UNICODE, fresh.Record(fresh.size() - 1).UNICODE);
}

// The grid's list keeps where each record lies; the info tab reads the whole
// record then, from the file as it is now.
void TestDbfReader::recordReadWhenCurrentAfterTheFileChanged_data()
{
    QTest::addColumn<std::vector<FixtureRow>>("now");
    QTest::addColumn<std::vector<int>>("deleted");
    QTest::addColumn<QString>("error"); // empty: read without one
    QTest::addColumn<QString>("kunyomi");
    // These rows have to agree with those the test writes first, since the "unchanged" and
    // "deleted since" cases build on nothing having changed but the mark.
    const std::vector<FixtureRow> listed = {Row("4E00"), Row("4E01", {{"Kunyomi1", "ひのと"}}), Row("4E02")};
    std::vector<FixtureRow> reading = listed;
    reading[1][QStringLiteral("Kunyomi1")] = QStringLiteral("あたる");
    std::vector<FixtureRow> other = listed;
    // A different UNICODE in the same place means another character, which is an error. A changed
    // reading of the same character is not: the new reading is simply shown.
    other[1][QStringLiteral("UNICODE")] = QStringLiteral("4E03");
    QTest::newRow("unchanged") << listed << std::vector<int>{} << QString() << QStringLiteral("ひのと");
    QTest::newRow("another reading") << reading << std::vector<int>{} << QString() << QStringLiteral("あたる");
    QTest::newRow("another character there") << other << std::vector<int>{} << QStringLiteral("変わりました") << QString();
    QTest::newRow("deleted since") << listed << std::vector<int>{1} << QStringLiteral("削除されています") << QString();
    QTest::newRow("cut short") << std::vector<FixtureRow>(listed.begin(), listed.begin() + 1) << std::vector<int>{}
                               << QStringLiteral("ありません") << QString();
    // An empty vector is the sign for removing the file; it does not stand for a table without
    // records.
    QTest::newRow("gone") << std::vector<FixtureRow>{} << std::vector<int>{} << QStringLiteral("ファイルがありません")
                          << QString();
}

void TestDbfReader::recordReadWhenCurrentAfterTheFileChanged()
{
    QFETCH(std::vector<FixtureRow>, now);
    QFETCH(std::vector<int>, deleted);
    QFETCH(QString, error);
    QFETCH(QString, kunyomi);
    DataFolder data({Row("4E00"), Row("4E01", {{"Kunyomi1", "ひのと"}}), Row("4E02")});
    DbfTable table;
    // The list is collected while the file is in its first state; the change below comes between
    // that and reading record 1.
    const RecordList listed = CharacterSearch(data.DatabaseFolder(), QStringLiteral("Data.dbf"), {}, table).Collect();
    if (now.empty())
        QVERIFY(QFile::remove(data.TablePath()));
    else
        WriteDbf(data.TablePath(), CharacterColumns(), now, deleted);
    try {
        const FontDataStruct record = listed.Record(1);
        // Getting here means that nothing was raised, which is right just for the rows without an
        // expected error. The catch below checks the reverse, so neither outcome passes unnoticed.
        QVERIFY2(error.isEmpty(), "no error");
        QCOMPARE(record.Kunyomi1, kunyomi);
        QCOMPARE(record.CharStr, listed.Cell(1).CharStr);
    } catch (const Error &raised) {
        QVERIFY2(!error.isEmpty() && raised.message().contains(error) && raised.message().contains(QStringLiteral("Data.dbf")),
                 qPrintable(raised.message()));
    }
    // The cell still shows what was listed, whatever the file holds now.
    QCOMPARE(listed.Cell(1).DispCode, QStringLiteral("4E01"));
}

void TestDbfReader::textsFollowTheFileFromOneOpeningToTheNext_data()
{
    QTest::addColumn<std::vector<FixtureRow>>("rows");
    QTest::addColumn<std::vector<int>>("deleted");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QStringList>("listed");

    const std::vector<FixtureRow> first = {Row("4E00", {{"Onyomi1", "かん"}}), Row("4E01", {{"Onyomi1", "かい"}}),
                                           Row("4E02", {{"Onyomi1", "きん"}})};
    std::vector<FixtureRow> changed = first; // the same length in bytes
    // けい takes four bytes like かい, so the file keeps its size and a comparison of lengths would
    // not notice the change.
    changed[1][QStringLiteral("Onyomi1")] = QStringLiteral("けい");
    std::vector<FixtureRow> appended = first;
    appended.push_back(Row("4E03", {{"Onyomi1", "かく"}}));
    const std::vector<FixtureRow> cut(first.begin(), first.begin() + 2);

    QTest::newRow("same bytes") << first << std::vector<int>{} << QString()
                                << QStringList{"4E00 かん", "4E01 かい", "4E02 きん"};
    QTest::newRow("same bytes, reading") << first << std::vector<int>{} << QStringLiteral("か")
                                         << QStringList{"4E00 かん", "4E01 かい"};
    QTest::newRow("one reading changed") << changed << std::vector<int>{} << QString()
                                         << QStringList{"4E00 かん", "4E01 けい", "4E02 きん"};
    QTest::newRow("one reading changed, reading") << changed << std::vector<int>{} << QStringLiteral("か")
                                                  << QStringList{"4E00 かん"};
    QTest::newRow("record added") << appended << std::vector<int>{} << QStringLiteral("か")
                                  << QStringList{"4E00 かん", "4E01 かい", "4E03 かく"};
    QTest::newRow("record cut") << cut << std::vector<int>{} << QString() << QStringList{"4E00 かん", "4E01 かい"};
    QTest::newRow("record deleted") << first << std::vector<int>{0} << QString()
                                    << QStringList{"4E01 かい", "4E02 きん"};
}

// Texts known from one opening are shown again only while the file holds the
// same bytes: another program may rewrite it between two searches.
void TestDbfReader::textsFollowTheFileFromOneOpeningToTheNext()
{
    QFETCH(std::vector<FixtureRow>, rows);
    QFETCH(std::vector<int>, deleted);
    QFETCH(QString, reading);
    QFETCH(QStringList, listed);

    DataFolder data({Row("4E00", {{"Onyomi1", "かん"}}), Row("4E01", {{"Onyomi1", "かい"}}),
                     Row("4E02", {{"Onyomi1", "きん"}})});
    DbfTable table;
    // Two openings, without and with a condition, let the table meet the old texts in both ways.
    // The lists are dropped; what counts is what the table remembers from them.
    for (const QString &condition : {QString(), QStringLiteral("か")})
        Listed(table, data.DatabaseFolder(), condition);
    WriteDbf(data.TablePath(), CharacterColumns(), rows, deleted);
    // This must be the same table as above. A new one would know no earlier texts, and the test
    // would pass without testing anything.
    QCOMPARE(Listed(table, data.DatabaseFolder(), reading), listed);
}

void TestDbfReader::conditionsOnCharactersEncodedTwice_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("stored"); // the condition's text after the character
    // NEC's and IBM's rows hold these symbols a second time. A reading loses
    // its symbols and a kanji typed asks for that character: only the pinyin,
    // taken as typed, compares such a character.
    for (const QChar c : QStringLiteral("∵￢Ⅰ≒"))
        QTest::newRow(qPrintable(QStringLiteral("pinyin %1").arg(c))) << "Pinin" << c + QStringLiteral("a") << "a";
}

// Whichever of its encodings the field holds, a condition on such a character
// finds it, as comparing the texts does.
void TestDbfReader::conditionsOnCharactersEncodedTwice()
{
    QFETCH(QString, field);
    QFETCH(QString, condition);
    QFETCH(QString, stored);
    // The doubled character is the first of the condition: for "∵a" it is ∵, which code page 932
    // holds as 81 E6, 87 9A and FA 5B.
    const QList<QByteArray> encodings = EncodingsOf(condition.front());
    // With a single encoding the loop would compare a text with itself, so the data must really
    // contain a character that has two or more.
    QVERIFY2(encodings.size() >= 2, "the character is encoded once only");
    for (const QByteArray &encoding : encodings) {
        DataFolder data;
        // Pinyin is compared as a whole, so the field must hold the entire condition: the
        // character in the encoding under test, then the encoded rest, "a".
        WriteRecordWithBytes(data, field, encoding + CodePage::Japanese().Encode(stored));
        DbfTable table;
        DBFReader reader(data.DatabaseFolder(), table, {condition});
        reader.Open(QStringLiteral("Data.dbf"));
        QVERIFY2(reader.First(), encoding.toHex(' ').constData());
    }
}

void TestDbfReader::textIsCodePage932WhateverTheTableSays_data()
{
    QTest::addColumn<int>("languageDriver");
    // A null array and an empty one differ here: null writes no .cpg file, while an empty array
    // would write an empty one.
    QTest::addColumn<QByteArray>("cpg"); // null: no .cpg file
    QTest::newRow("driver 0x57 (ANSI)") << 0x57 << QByteArray();
    QTest::newRow("driver 0x03 (Windows ANSI)") << 0x03 << QByteArray();
    QTest::newRow("driver 0x01 (DOS USA)") << 0x01 << QByteArray();
    QTest::newRow("no driver") << 0x00 << QByteArray();
    // The .cpg rows keep 0x13, the driver number for Japanese code page 932, so that the file
    // beside the table is the one thing that contradicts it.
    QTest::newRow(".cpg 1252") << 0x13 << QByteArray("1252");
    QTest::newRow(".cpg UTF-8") << 0x13 << QByteArray("UTF-8");
    QTest::newRow(".cpg that names nothing") << 0x13 << QByteArray("no such code page");
}

// Tables written by other tools name other code pages in the header or a
// .cpg file beside them; the character database is code page 932 all the same.
void TestDbfReader::textIsCodePage932WhateverTheTableSays()
{
    QFETCH(int, languageDriver);
    QFETCH(QByteArray, cpg);
    DataFolder data({Row("4E00", {{"Onyomi1", "かん"}, {"Kunyomi1", "やま"}}), Row("4E01", {{"Onyomi1", "きん"}})});
    // The dBASE header keeps its language driver in this byte. One byte is replaced in place, so
    // the records stay encoded as they were written.
    constexpr int LanguageDriverAt = 29;
    QByteArray bytes = ReadAll(data.TablePath());
    bytes[LanguageDriverAt] = char(languageDriver);
    WriteAll(data.TablePath(), bytes);
    if (!cpg.isNull())
        WriteAll(data.DatabaseFolder() + QStringLiteral("Data.cpg"), cpg);

    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {QStringLiteral("か")});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
    QCOMPARE(record.Onyomi1, QStringLiteral("かん"));
    QCOMPARE(record.Kunyomi1, QStringLiteral("やま"));
    // The second record reads きん and must fail the condition か. The filter is thus checked under
    // the wrong label too, not just the text shown.
    QVERIFY(!reader.Next());
}

void TestDbfReader::anyDatabaseFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("semicolon at the end") << "data;";
    // Semicolons, equals signs and braces separate or quote entries in a connection string. Put
    // into one unquoted, this folder name would read as a setting of its own.
    QTest::newRow("connection text") << ";DBQ=elsewhere;x";
    QTest::newRow("braces and equals") << "{x}=}{";
    QTest::newRow("blanks around") << " a ; b ";
    QTest::newRow("Japanese") << "外字;データ";
#ifndef Q_OS_WIN
    // Windows allows no double quote in a name.
    QTest::newRow("quotes") << "it's \"here\"";
#endif
}

// The working directory may have any name the file system allows.
void TestDbfReader::anyDatabaseFolder()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString base = dir.path() + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(base + QStringLiteral("/database")));
    WriteDbf(base + QStringLiteral("/database/Data.dbf"), CharacterColumns(), {Row("4E00"), Row("4E01")});
    const QString folder = base + QStringLiteral("/database/");

    DbfTable table;
    DBFReader reader(folder, table, {});
    // The folder is known as soon as the reader is built, before Open, and comes back exactly as
    // it was given, blanks and quotes included.
    QCOMPARE(table.Folder(), folder);
    reader.Open(QStringLiteral("Data.dbf"));
    QCOMPARE(Walk(reader, table), QStringList({"4E00", "4E01"}));
}

void TestDbfReader::tableEnd_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("end-of-file byte") << QByteArray("\x1a");
    QTest::newRow("no end-of-file byte") << QByteArray();
    // The tail starts with '*', the byte that marks a deleted record in dBASE. It looks like the
    // beginning of one more record and must still not be counted.
    QTest::newRow("bytes beyond the declared records") << QByteArray("*garbage that is no record at all");
}

// Only the records the header declares are read, whatever follows them.
void TestDbfReader::tableEnd()
{
    QFETCH(QByteArray, tail);
    DataFolder data(NumberedRows(300));
    QByteArray bytes = ReadAll(data.TablePath());
    // An end-of-file byte from the fixture is taken off first, so the tail is exactly what follows
    // the last record; otherwise the row without the byte would test nothing.
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    WriteAll(data.TablePath(), bytes + tail);
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QCOMPARE(reader.LastRecNo(), 300);
    const QStringList found = Walk(reader, table);
    QCOMPARE(found.size(), 300);
    // 4E00 + 299 = 4F2B, the code of the 300th record: the walk reached the last declared record
    // and went no further.
    QCOMPARE(found.last(), QStringLiteral("4F2B"));
}

void TestDbfReader::numericColumns_data()
{
    QTest::addColumn<char>("type");
    QTest::newRow("N") << 'N';
    QTest::newRow("F") << 'F';
}

// dBASE numbers are right-aligned: they read as their digits alone, and the
// conditions compare them as numbers.
void TestDbfReader::numericColumns()
{
    QFETCH(char, type);
    std::vector<FixtureColumn> columns = CharacterColumns();
    for (FixtureColumn &column : columns) {
        // The name is kept while type and width change. In a width of 6 the value "7" is written
        // behind five blanks, which must neither show in the text nor spoil the comparison.
        if (column.name == QLatin1String("StrokeN") || column.name == QLatin1String("RadicalN"))
            column = {column.name, type, 6};
    }
    DataFolder data;
    WriteDbf(data.TablePath(), columns, {Row("4E00", {{"StrokeN", "7"}, {"RadicalN", "12"}})});
    DbfTable table;
    // The conditions are given by position as reading, radical, strokes: 12 is the radical and 7
    // the stroke count. Swapped, they would not match this record.
    DBFReader reader(data.DatabaseFolder(), table, {QString(), 12, 7});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
    QCOMPARE(record.StrokeN, QStringLiteral("7"));
    QCOMPARE(record.RadicalN, QStringLiteral("12"));
}

// A lead byte that ends its field is no character: the decoding never takes
// the next field's first byte as its second.
void TestDbfReader::doubleByteCutByTheFieldEnd()
{
    DataFolder data;
    const QString placeholder(24, QLatin1Char('#'));
    WriteDbf(data.TablePath(), CharacterColumns(), {Row("4E00", {{"Onyomi1", placeholder}, {"Onyomi2", "P"}})});
    QByteArray bytes = ReadAll(data.TablePath());
    const qsizetype at = bytes.indexOf(placeholder.toLatin1());
    QVERIFY(at > 0);
    // The lead byte 82 becomes the last of the field's 24 bytes, and Onyomi2 supplies the 50 of
    // "P" right behind it. Decoding past the field's end would give "１" in Onyomi1.
    WriteAll(data.TablePath(), bytes.replace(at, 24, QByteArray(23, 'a') + '\x82')); // 82 50 is "１"
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
    // The lone lead byte becomes the replacement character U+FFFD and is not dropped, and "P"
    // remains whole in its own field.
    QCOMPARE(record.Onyomi1, QString(23, u'a') + QChar(0xFFFD));
    QCOMPARE(record.Onyomi2, QStringLiteral("P"));
}

// A glyph is also found by the other counts and Kangxi radicals its table
// lists; a table without those columns finds it by its own alone.
void TestDbfReader::otherStrokeCountsAndRadicals_data()
{
    QTest::addColumn<bool>("withOthers");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("a sequence's own count") << true << "11" << "" << QStringList{"845B E0102"};
    QTest::newRow("another glyph's count") << true << "12" << "" << QStringList{"845B E0103"};
    QTest::newRow("a second count") << true << "18" << "" << QStringList{"2E7DD"};
    QTest::newRow("its own count still") << true << "19" << "" << QStringList{"2E7DD"};
    QTest::newRow("a count within a list") << true << "14" << "" << QStringList{"845B E0103"};
    // The digit 1 occurs in "10 14" and in the count 11, but no number listed is 1. The numbers in
    // a list are compared whole, not as pieces of text.
    QTest::newRow("part of a listed count is none") << true << "1" << "" << QStringList{};
    QTest::newRow("a second radical") << true << "" << "75" << QStringList{"2E7DD"};
    // Both values come from the additional columns, and both have to hold for the same record: 18
    // strokes and radical 75 are each given beside its own 19 and 162.
    QTest::newRow("a second radical and a count") << true << "18" << "75" << QStringList{"2E7DD"};
    QTest::newRow("its own radical still") << true << "" << "162" << QStringList{"2E7DD"};
    QTest::newRow("without the columns") << false << "18" << "" << QStringList{};
}

void TestDbfReader::otherStrokeCountsAndRadicals()
{
    QFETCH(bool, withOthers);
    QFETCH(QString, strokes);
    QFETCH(QString, radical);
    QFETCH(QStringList, found);
    const QString others = QString::fromLatin1(GlyphColumnNames[StrokeAlternativesColumn]);
    const QString otherRadicals = QString::fromLatin1(GlyphColumnNames[RadicalAlternativesColumn]);
    std::vector<FixtureColumn> columns = CharacterColumns();
    columns[UnicodeColumn].width = 11; // a sequence's code
    // The two columns go behind the usual ones. Without them the rows below still name their
    // values, but the file has nowhere to hold them, so 18 strokes finds nothing.
    if (withOthers)
        columns.insert(columns.end(), {{others, 'C', 8}, {otherRadicals, 'C', 8}});
    QTemporaryDir dir;
    WriteDbf(dir.filePath(QStringLiteral("Data.dbf")), columns,
             {Row("845B E0102", {{"StrokeN", "11"}, {"RadicalN", "140"}}),
              Row("845B E0103", {{"StrokeN", "12"}, {"RadicalN", "140"}, {others, "10 14"}}),
              Row("2E7DD", {{"StrokeN", "19"}, {"RadicalN", "162"}, {others, "18"}, {otherRadicals, "75"}})});
    DbfTable table;
    // An empty text converts to 0, which leaves that condition out. The folder is given without a
    // closing slash here, unlike in the other tests, and the table has to be found all the same.
    DBFReader reader(dir.path(), table, {QString(), radical.toInt(), strokes.toInt()});
    reader.Open(QStringLiteral("Data.dbf"));
    QCOMPARE(Walk(reader, table), found);
}

// The tests need no window, so the main function made here starts a QCoreApplication only. As the
// class with Q_OBJECT is declared in a .cpp file, its generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(TestDbfReader)
#include "tst_dbfreader.moc"

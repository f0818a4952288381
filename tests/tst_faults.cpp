// Data from elsewhere that is missing, damaged or of the wrong kind: each fault
// gives a clear error naming what failed, leaves the data files as they were,
// and the next action works once the fault is gone, without a restart.

#include "Application.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "FontTable.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtEndian>
#include <QtTest>


namespace {

// Also the number of radical pictures made, and the list length a full search must give. It has to
// fit in one byte, because tests write RowCount + 1 and RowCount - 1 into the lowest byte of the
// header's record count.
constexpr int RowCount = 3;
const QDateTime FixedTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// A file that cannot be opened gives the same empty array as an empty file. FileState relies on
// this for missing files, and settingsStoreNotWritable for a blocker that was not made.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The result has to be void, because QVERIFY2 and QCOMPARE return from the function they stand in.
// A failure here is recorded, but the calling test runs on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file's bytes and modification time; the time is first set to a fixed past
// moment, so that any write would show.
struct FileState {
    // The time is set before the state is read. A missing file gives empty bytes and an invalid
    // time, so Unchanged() then also tells whether something created the file, even an empty one.
    explicit FileState(const QString &path)
        : path(path)
    {
        QFile file(path);
        if (file.exists() && file.open(QIODevice::ReadOnly))
            file.setFileTime(FixedTime, QFileDevice::FileModificationTime);
        bytes = ReadAll(path);
        // Read back from the disk instead of assuming FixedTime, so the comparison still holds
        // where the time was rounded or could not be set.
        modified = QFileInfo(path).lastModified();
    }
    bool Unchanged() const { return ReadAll(path) == bytes && QFileInfo(path).lastModified() == modified; }

    QString path;
    QByteArray bytes;
    QDateTime modified;
};

// The low byte comes first: the bytes 0x41 0x01 give 0x0141, or 321. Both at and at + 1 must lie
// inside the array.
int LittleEndian16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// The array is taken by value, so the caller's good table keeps its bytes while the damaged copy
// is returned. The index must lie inside the array, and values above 255 lose their upper bits.
QByteArray WithByte(QByteArray bytes, int at, int value)
{
    bytes[at] = char(value);
    return bytes;
}

// Two calls make a 32-bit value: 0xFFFF at 4 and 0x7FFF at 6 store FF FF FF 7F, which is
// 0x7FFFFFFF or 2147483647.
QByteArray With16(QByteArray bytes, int at, int value)
{
    qToLittleEndian<quint16>(quint16(value), bytes.data() + at);
    return bytes;
}

// The temporary folder goes when the function returns, so the bytes are read before that and are
// all that remains of the table.
QByteArray TableWith(const std::vector<FixtureColumn> &columns, const std::vector<FixtureRow> &rows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.dbf"));
    WriteDbf(path, columns, rows);
    return ReadAll(path);
}

// The names run from F0 upwards and each column is one character wide. A count of 255 is one more
// than the 254 that the expected error text allows.
std::vector<FixtureColumn> ManyColumns(int count)
{
    std::vector<FixtureColumn> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back({QStringLiteral("F%1").arg(i), 'C', 1});
    return columns;
}

// Damage done to the bytes of a good table of RowCount records.
struct TableDamage {
    const char *name;
    // A plain function pointer, so the entries can be lambdas as long as they capture nothing.
    // Each gets its own copy of the good table.
    QByteArray (*apply)(QByteArray table);
    const char *expected; // a part of the error text
};

// The offsets are those of a dBASE header: record count at 4 (four bytes), header length at 8,
// record length at 10, then from 32 on a 32-byte descriptor per field, closed by 0x0D. A
// descriptor holds the field length at its byte 16. So 32 + 2 * 32 + 1 = 97 makes the reader look
// for the terminator at byte 96, where a third descriptor starts. The two cases without fields
// also set the record count to 0, so that missing records are not what gets reported.
const TableDamage TableDamages[] = {
    {"empty file", [](QByteArray) { return QByteArray(); }, "ヘッダーが足りません"},
    {"not a table", [](QByteArray) { return QByteArray("just some text, not a dBASE table at all\n"); }, "ヘッダー"},
    {"claims more records than it holds", [](QByteArray t) { return WithByte(t, 4, RowCount + 1); }, "短すぎます"},
    {"claims two thousand million records", [](QByteArray t) { return With16(With16(t, 4, 0xFFFF), 6, 0x7FFF); },
     "短すぎます"},
    {"truncated in the middle of a record", [](QByteArray t) { return t.chopped(7); }, "短すぎます"},
    {"header length beyond the file", [](QByteArray t) { return With16(t, 8, 0xFFFF); }, "ヘッダー長 65535"},
    {"header length longer than the field descriptors",
     [](QByteArray t) { return With16(t, 8, LittleEndian16(t, 8) + 5); }, "短すぎます"},
    {"header length shorter than the field descriptors", [](QByteArray t) { return With16(t, 8, 32 + 2 * 32 + 1); },
     "フィールド定義の終わり (0x0D) がありません"},
    {"header length 32 bytes short", [](QByteArray t) { return With16(t, 8, LittleEndian16(t, 8) - 32); },
     "フィールド定義の終わり (0x0D) がありません"},
    {"record length shorter than the fields", [](QByteArray t) { return With16(t, 10, 20); }, "レコード長"},
    {"record length longer than the fields", [](QByteArray t) { return With16(t, 10, LittleEndian16(t, 10) + 3); },
     "フィールドの長さの合計"},
    {"record length one byte short of the fields", [](QByteArray t) { return With16(t, 10, LittleEndian16(t, 10) - 1); },
     "フィールドの長さの合計"},
    {"record length of zero", [](QByteArray t) { return With16(t, 10, 0); }, "レコード長 0"},
    {"no room for a field", [](QByteArray t) { return With16(With16(t.left(32), 8, 33), 4, 0) + '\r'; },
     "ヘッダー長 33"},
    {"terminator where the first field should be",
     [](QByteArray t) { return WithByte(With16(With16(t.left(66), 8, 65), 4, 0), 32, '\r'); }, "フィールド"},
    {"255 fields", [](QByteArray) { return TableWith(ManyColumns(255), {}); }, "フィールド数 255 は多すぎます (254 まで)"},
    {"field length of 0", [](QByteArray t) { return WithByte(t, 32 + 16, 0); }, "長さ"},
};

// One colour over the whole picture lets a test recognise it from a single pixel, and BMP stores
// that colour without loss.
QByteArray GoodPicture(Qt::GlobalColor colour)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bytes;
}

// The number is written without leading zeros: radical 1 gives Radical/bmp/info/1.bmp below the
// base folder.
QString RadicalPicturePath(const QString &baseDir, int radical)
{
    return QStringLiteral("%1/Radical/bmp/info/%2.bmp").arg(baseDir).arg(radical);
}

// A data folder of RowCount records with the radical pictures they show.
struct Data : DataFolder {
    Data()
        : DataFolder(NumberedRows(RowCount))
    {
        // Opening a file for writing does not create the folders above it, so they must exist
        // before the first WriteAll.
        QDir(BaseDir()).mkpath(QStringLiteral("Radical/bmp/info"));
        for (int radical = 1; radical <= RowCount; ++radical)
            WriteAll(RadicalPicturePath(BaseDir(), radical), GoodPicture(Qt::green));
    }
};

// The four windows over that data folder, a typeface chosen.
struct Program {
    Program()
    {
        // The windows are built in the constructor body, when the settings, the recorder and the
        // data folder already exist.
        forms = std::make_unique<ScopedForms>(ui, data.BaseDir(), QStringList{FontTable().front().familyName});
        // Setting the index from code does not emit activated(), so this choice does not pass for
        // one made by the user.
        Panel()->cmbTypeface->setCurrentIndex(0);
    }
    void Search() { QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton); }
    // Empty when the program answers (a search lists the whole table and
    // shows no error), else what went wrong.
    QString SearchProblem()
    {
        // Errors pile up in the recorder, and a test calls this again after a provoked error. What
        // counts is therefore whether the number grew, not whether the list is empty.
        const int errorsBefore = ui.errors.size();
        Search();
        if (ui.errors.size() != errorsBefore)
            return QStringLiteral("the search failed: ") + ui.errors.last();
        if (int(Viewer()->FontDataList().size()) != RowCount)
            return QStringLiteral("the search listed %1 records").arg(Viewer()->FontDataList().size());
        // Qt returns a null pointer when no override cursor is set, so anything else means that a
        // wait cursor was set and not restored.
        return QApplication::overrideCursor() ? QStringLiteral("the wait cursor stayed") : QString();
    }
    // Empty when a failed search showed one error naming the file and saying
    // what is wrong, and left no wait cursor nor a grid out of step with the list.
    QString ErrorProblem(const QString &names, const QString &says) const
    {
        // This counts from the creation of the Program, so it suits just the first provoked error
        // of a test. A second one would make the count 2 and be reported here.
        if (ui.errors.size() != 1)
            return QStringLiteral("errors shown: ") + ui.errors.join(QStringLiteral(" | "));
        if (!ui.errors.front().contains(names) || !ui.errors.front().contains(says))
            return QStringLiteral("unclear error: ") + ui.errors.front();
        if (QApplication::overrideCursor())
            return QStringLiteral("the wait cursor stayed");
        // The grid is compared with the list and not with RowCount, so it does not matter here
        // whether the failed search kept the old result or emptied it. Tests that care check the
        // size themselves.
        return Viewer()->ItemCount() == int(Viewer()->FontDataList().size()) ? QString()
                                                              : QStringLiteral("the grid does not show the list");
    }

    // The order of these members matters: they are destroyed in reverse, so the windows go first,
    // while the recorder, the data folder and the settings they were built on still exist.
    ScopedSettings settings;
    UiRecorder ui;
    Data data;
    std::unique_ptr<ScopedForms> forms;
};

// A place made unusable and given back.
struct PlaceFault {
    const char *name;
    const char *expected;
    // Both functions return true when all their file operations worked, and the test verifies
    // that. Undo has to bring back the very same file, with its bytes and time, because the test
    // ends by comparing the table with its state before the fault.
    bool (*apply)(const DataFolder &data);
    bool (*undo)(const DataFolder &data);
    bool byPermissions; // root is not stopped by them
};

// The new name lies beside the old one, so the rename stays on one file system and leaves the
// content and modification time alone.
QString Aside(const QString &path)
{
    return path + QStringLiteral(".aside");
}

QString DatabaseFolder(const DataFolder &data)
{
    // A trailing slash would make Aside() name something inside the folder: "database/" would
    // become "database/.aside". cleanPath removes it.
    return QDir::cleanPath(data.DatabaseFolder());
}

const PlaceFault PlaceFaults[] = {
    {"database folder missing", "database",
     [](const DataFolder &d) { return QDir().rename(DatabaseFolder(d), Aside(DatabaseFolder(d))); },
     [](const DataFolder &d) { return QDir().rename(Aside(DatabaseFolder(d)), DatabaseFolder(d)); },
     false},
    {"Data.dbf missing", "ファイルがありません",
     [](const DataFolder &d) { return QFile::rename(d.TablePath(), Aside(d.TablePath())); },
     [](const DataFolder &d) { return QFile::rename(Aside(d.TablePath()), d.TablePath()); }, false},
    {"a folder in place of Data.dbf", "読み込めません",
     [](const DataFolder &d) {
         return QFile::rename(d.TablePath(), Aside(d.TablePath())) && QDir().mkdir(d.TablePath());
     },
     [](const DataFolder &d) {
         return QDir().rmdir(d.TablePath()) && QFile::rename(Aside(d.TablePath()), d.TablePath());
     },
     false},
#ifndef Q_OS_WIN
    // Windows has no FIFOs, no /dev/zero, and no read permission to take away.
    {"a FIFO in place of Data.dbf", "通常のファイルではありません",
     [](const DataFolder &d) {
         // An ordinary open of a FIFO for reading blocks until a writer appears, so the program
         // has to recognise the kind of file or the search would hang.
         return QFile::rename(d.TablePath(), Aside(d.TablePath())) &&
                MakeFifo(d.TablePath());
     },
     [](const DataFolder &d) {
         return QFile::remove(d.TablePath()) && QFile::rename(Aside(d.TablePath()), d.TablePath());
     },
     false},
    {"Data.dbf linked to /dev/zero", "通常のファイルではありません",
     [](const DataFolder &d) {
         // Reading /dev/zero never reaches an end, so a reader that loads until the end of the
         // file would not finish.
         return QFile::rename(d.TablePath(), Aside(d.TablePath())) &&
                QFile::link(QStringLiteral("/dev/zero"), d.TablePath());
     },
     [](const DataFolder &d) {
         // Removing a symbolic link removes the link itself and leaves its target alone.
         return QFile::remove(d.TablePath()) && QFile::rename(Aside(d.TablePath()), d.TablePath());
     },
     false},
    {"Data.dbf without read permission", "読み込めません",
     [](const DataFolder &d) { return QFile::setPermissions(d.TablePath(), QFileDevice::WriteOwner); },
     [](const DataFolder &d) {
         return QFile::setPermissions(d.TablePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
     },
     true},
#endif
};

// A BMP header for a picture of the given size with no pixel data after it.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below stay
    // zero, which for the compression field means uncompressed pixels.
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The file size is that of a 20 x 20 picture with 4 bytes per pixel, 54 + 1600 = 1654,
    // whatever width and height are passed in.
    qToLittleEndian<quint32>(54 + 4 * 20 * 20, bytes.data() + 2);
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    // The height is signed: a negative one means that the rows are stored from the top down, and
    // the picture is as high as its absolute value.
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(32, bytes.data() + 28);
    return bytes;
}

// Pictures that are missing, broken or implausible; a BMP claiming a huge
// size is refused from its header, before any pixel memory is taken.
void AddPictureDamages()
{
    // Null and empty differ here: QByteArray() is null and no file is written, while
    // QByteArray("") is empty but not null and gives a file of 0 bytes.
    QTest::addColumn<QByteArray>("content"); // a null array: no file at all
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing") << QByteArray() << "がありません";
    QTest::newRow("empty") << QByteArray("") << "を読めません";
    QTest::newRow("not a BMP") << QByteArray("GIF89a, or rather just text") << "を読めません";
    QTest::newRow("BMP header only") << BmpHeader(20, 20) << "を読めません";
    // At 4 bytes per pixel this claim would need 40000000000 bytes.
    QTest::newRow("claims 100000 x 100000") << BmpHeader(100000, 100000) << "100000 x 100000 は扱えません";
    QTest::newRow("claims 2 x 2000000000") << BmpHeader(2, 2000000000) << "2 x 2000000000 は扱えません";
    // The minus sign marks the row order, so the expected message gives the height without it. A
    // check that only looked for heights that are too large would let this one through.
    QTest::newRow("claims 20 x 2000000000, top row first") << BmpHeader(20, -2000000000) << "20 x 2000000000 は扱えません";
    // These pixels would take just 20 * 1025 * 4 = 82000 bytes, so the refusal has to come from a
    // limit on the dimensions and not from a lack of memory.
    QTest::newRow("claims 1025 pixels high") << BmpHeader(20, 1025) << "20 x 1025";
    // With these 1600 bytes the file has the full 1654 that its header claims, so in the two cases
    // below the offset at byte 10 is the one thing wrong: 100000 lies past the end, 20 lies within
    // the 54 header bytes.
    const QByteArray pixels(4 * 20 * 20, '\0');
    QByteArray offsetPastTheEnd = BmpHeader(20, 20) + pixels;
    qToLittleEndian<quint32>(100000, offsetPastTheEnd.data() + 10);
    QTest::newRow("pixel data past the end") << offsetPastTheEnd << "画像データの位置 100000 が不正です";
    QByteArray offsetInTheHeader = BmpHeader(20, 20) + pixels;
    qToLittleEndian<quint32>(20, offsetInTheHeader.data() + 10);
    QTest::newRow("pixel data inside the header") << offsetInTheHeader << "画像データの位置 20 が不正です";
}

// Writes through QSettings directly, because the tests need values that are not text. Call it
// while a ScopedSettings exists, which keeps the store in a folder of its own.
void WriteSetting(const QString &name, const QVariant &value)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvellon"),
                    QStringLiteral("Quillmere"));
    store.setValue(QStringLiteral("Record/") + name, value);
    // The value is written out at once, so that a store opened next finds it.
    store.sync();
}

// Long past the pause after which a layout that waits for a resize to settle runs.
constexpr int SettleMilliseconds = 600;

// Shows each error as the real error box does: a modal window with an event
// loop of its own. Meanwhile the window system reports the main window's size
// late, first an old one and then the one it has, as X11 does.
void ShowErrorsModally(UiRecorder &ui)
{
    // The hook runs while an error is being shown, so the main window must exist by then. It
    // captures nothing and asks for Viewer() when it runs.
    ui.whileErrorShown = [] {
        QDialog box;
        box.setModal(true);
        box.show();
        const QSize size = Viewer()->size();
        // The window grows by 56 pixels and goes back, so two size changes are reported although
        // the size ends as it was. A layout they set off would come due during the wait below,
        // with the box still open.
        Viewer()->resize(size + QSize(0, 56));
        Viewer()->resize(size);
        QTest::qWait(SettleMilliseconds);
    };
}

// The actions build on each other: Float first goes through the start-up, and Dock goes through
// the start-up and the floating.
enum class ErrorAction { StartUp, Float, Dock };

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields, so tests pass nothing to each other through it.
class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void damagedTable_data();
    void damagedTable();
    void unusableDatabasePlace_data();
    void unusableDatabasePlace();
    void readingOfNothing_data();
    void readingOfNothing();
    void headerClaimingFewerRecordsShowsThoseOnly();
    void tableCutShortByAnotherProgramWhileRead();
    void largeTableCutShortWhileWalked();
    void invalidShiftJis_data();
    void invalidShiftJis();
    void damagedPicture_data();
    void damagedPicture();
    void damagedRadicalPictureOnInfoTab_data();
    void damagedRadicalPictureOnInfoTab();
    void radicalPictureOfANumericColumn();
    void settingOfAnotherType_data();
    void settingOfAnotherType();
    void settingOfAnotherTypeAtStartup();
    void settingsStoreNotWritable_data();
    void settingsStoreNotWritable();
    void typefaceNotRememberedWhenStoreNotWritable();
    void oneErrorOneMessage_data();
    void oneErrorOneMessage();
};

void TestFaults::damagedTable_data()
{
    QTest::addColumn<int>("damage");
    // A row carries the index into the array, so the test fetches a plain int and looks up the
    // functions and texts itself.
    for (int i = 0; i < int(std::size(TableDamages)); ++i)
        QTest::newRow(TableDamages[i].name) << i;
}

void TestFaults::damagedTable()
{
    QFETCH(int, damage);
    const TableDamage &fault = TableDamages[damage];
    Program program;
    // A search of the good table comes first. It shows that the setup works, so that the error
    // after it can be put down to the damage.
    QString problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QByteArray good = ReadAll(program.data.TablePath());

    WriteAll(program.data.TablePath(), fault.apply(good));
    // Taken after the damage is written, because the constructor sets the file time that a later
    // write would change.
    const FileState damaged(program.data.TablePath());
    program.Search();
    problem = program.ErrorProblem(QStringLiteral("Data.dbf"), QString::fromUtf8(fault.expected));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(damaged.Unchanged());

    // The same Program goes on with the repaired file, which is what shows that no restart is
    // needed.
    WriteAll(program.data.TablePath(), good);
    const FileState repaired(program.data.TablePath());
    problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(repaired.Unchanged());
}

void TestFaults::unusableDatabasePlace_data()
{
    QTest::addColumn<int>("fault");
    for (int i = 0; i < int(std::size(PlaceFaults)); ++i)
        QTest::newRow(PlaceFaults[i].name) << i;
}

void TestFaults::unusableDatabasePlace()
{
    QFETCH(int, fault);
    const PlaceFault &place = PlaceFaults[fault];
    if (place.byPermissions) {
        // A returned value means that the test was run elsewhere without root's rights: an empty
        // text is success, any other is the failure to report. Without a value the test goes on in
        // this process.
        if (const std::optional<QString> child = RunWithoutRootRights()) {
            QVERIFY2(child->isEmpty(), qPrintable(*child));
            return;
        }
    }
    Program program;
    QString problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The state is recorded before the fault and compared after the undo, so it covers the failed
    // search as well as the good one that follows.
    const FileState table(program.data.TablePath());

    QVERIFY(place.apply(program.data));
    program.Search();
    problem = program.ErrorProblem(QDir::toNativeSeparators(program.data.BaseDir()), QString::fromUtf8(place.expected));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount); // a failed open keeps the last result

    QVERIFY(place.undo(program.data));
    problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(table.Unchanged());
}

void TestFaults::readingOfNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString nothing = QStringLiteral("検索できる文字がありません");
    QTest::newRow("an emoji") << "😀" << nothing;
    QTest::newRow("exclamation marks") << "!!!" << nothing;
    QTest::newRow("an ideographic full stop") << "。" << nothing;
    // These kana do leave something to search for, so they are refused for their length, with a
    // message of its own.
    QTest::newRow("129 kana") << QString(129, QChar(u'か')) << QStringLiteral("長すぎます");
}

// A reading that normalises to nothing would match every record: it is
// refused, no search runs, and the list stays as it was.
void TestFaults::readingOfNothing()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    Program program;
    QString problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const FileState table(program.data.TablePath());

    Panel()->edtYomi->setText(typed);
    program.Search();
    problem = program.ErrorProblem(QStringLiteral("読み"), expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount);
    QVERIFY(table.Unchanged());
}

void TestFaults::headerClaimingFewerRecordsShowsThoseOnly()
{
    Program program;
    QByteArray bytes = ReadAll(program.data.TablePath());
    // The count in the header drops from 3 to 2 while the file keeps three records. Surplus data
    // is accepted without an error, whereas a count above what the file holds is refused in
    // damagedTable.
    bytes[4] = char(RowCount - 1);
    WriteAll(program.data.TablePath(), bytes);
    const FileState table(program.data.TablePath());
    program.Search();
    QVERIFY2(program.ui.errors.isEmpty(), qPrintable(program.ui.errors.join(QStringLiteral(" | "))));
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount - 1);
    QVERIFY(table.Unchanged());
}

// Another program may replace the file while a search reads it (a copy over
// it truncates it first): what was read stays readable.
void TestFaults::tableCutShortByAnotherProgramWhileRead()
{
    Data data;
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    // The first record is read before the file is cut. Three records are few enough to be held
    // from then on, which largeTableCutShortWhileWalked shows is not so for 2000.
    QVERIFY(reader.First());
    QVERIFY(QFile(data.TablePath()).resize(0));
    QStringList codes;
    for (; !reader.AtEnd(); reader.Next())
        codes << ReadFontData(table, CodeTypeUnicode).UNICODE;
    QCOMPARE(codes, QStringList({"4E00", "4E01", "4E02"}));
}

// Records beyond what was read are gone: the walk ends with an error naming
// the file, not with records of another file or bytes of none.
void TestFaults::largeTableCutShortWhileWalked()
{
    DataFolder data(NumberedRows(2000));
    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    // The header read at opening still promises 2000 records, but half the file is gone, so the
    // walk must sooner or later ask for data that is no longer there.
    QVERIFY(QFile(data.TablePath()).resize(QFileInfo(data.TablePath()).size() / 2));
    int walked = 0;
    try {
        for (; !reader.AtEnd(); reader.Next())
            ++walked;
        QFAIL("the walk went past the end of the file");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("Data.dbf")) && error.message().contains(QStringLiteral("短く")),
                 qPrintable(error.message()));
    }
    // The error must come before the walk has counted all the records, or the missing half would
    // have been made up from somewhere.
    QVERIFY(walked < 2000);
}

void TestFaults::invalidShiftJis_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("shown");
    const QString replacement(QChar(0xFFFD));
    // In Shift_JIS 82 A9 is か, and the second 82 starts a pair that has no other half, so it alone
    // becomes U+FFFD.
    QTest::newRow("lead byte at the end of the field") << QByteArray("\x82\xa9\x82") << "か" + replacement;
    // A blank cannot be the second byte of a pair, so just the lead byte is replaced and the blank
    // and the A are kept.
    QTest::newRow("lead byte before a blank") << QByteArray("\x82 A") << replacement + " A";
    QTest::newRow("unassigned double byte") << QByteArray("\x85\x40\x82\xa9") << replacement + "か";
    QTest::newRow("byte that is never a character") << QByteArray("A\xffZ") << "A" + replacement + "Z";
    // An unassigned pair gives one replacement character and not one per byte: four bytes are
    // shown as two.
    QTest::newRow("only unassigned pairs") << QByteArray("\x85\x40\x85\x40") << replacement + replacement;
}

void TestFaults::invalidShiftJis()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    // The fixture writer encodes text; a placeholder of the same length is
    // replaced by the raw bytes afterwards.
    const QString placeholder(stored.size(), QLatin1Char('#'));
    DataFolder data({{{"UNICODE", "4E00"}, {"Onyomi1", placeholder}, {"Pinin", "ni"}}});
    QByteArray bytes = ReadAll(data.TablePath());
    // The first match is taken, so the placeholder must not occur earlier in the file. A result of
    // 0 or less would mean that it was not found after the header.
    const int at = bytes.indexOf(placeholder.toLatin1());
    QVERIFY(at > 0);
    // The lengths are equal, so the fields after this one and the record length stay valid.
    bytes.replace(at, stored.size(), stored);
    WriteAll(data.TablePath(), bytes);

    DbfTable table;
    DBFReader reader(data.DatabaseFolder(), table, {});
    reader.Open(QStringLiteral("Data.dbf"));
    QVERIFY(reader.First());
    const FontDataStruct record = ReadFontData(table, CodeTypeUnicode);
    QCOMPARE(record.Onyomi1, shown);
    // The field of another column must come out whole: a stray lead byte may not pair up with
    // bytes beyond its own field.
    QCOMPARE(record.Pinin, QStringLiteral("ni"));
    QCOMPARE(record.CharStr, QStringLiteral("一"));
}

void TestFaults::damagedPicture_data()
{
    AddPictureDamages();
}

void TestFaults::damagedPicture()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    const QString bad = dir.filePath(QStringLiteral("7.bmp"));
    WriteAll(good, GoodPicture(Qt::green));
    if (!content.isNull())
        WriteAll(bad, content);
    PictureBox picture(20, 20);
    picture.LoadFromFile(good);
    // QImage shares its pixels until one side changes, so this copy keeps the good picture even if
    // a failed load draws on the canvas.
    const QImage shown = picture.Canvas();
    const FileState before(bad);

    try {
        picture.LoadFromFile(bad);
        QFAIL("a damaged picture was loaded without an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(bad)) && error.message().contains(expected),
                 qPrintable(error.message()));
    }
    // A failed load must leave the earlier picture in place, neither blank nor half drawn.
    QCOMPARE(picture.Canvas(), shown);
    QVERIFY(before.Unchanged());

    // The path that has just failed is loaded again, so a remembered failure would show. Red
    // differs from the green picture shown before.
    WriteAll(bad, GoodPicture(Qt::red));
    picture.LoadFromFile(bad);
    QCOMPARE(picture.Canvas().pixelColor(5, 5), QColor(Qt::red));
}

void TestFaults::damagedRadicalPictureOnInfoTab_data()
{
    AddPictureDamages();
}

void TestFaults::damagedRadicalPictureOnInfoTab()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    Program program;
    const QString picture = RadicalPicturePath(program.data.BaseDir(), 1);
    if (content.isNull())
        QVERIFY(QFile::remove(picture));
    else
        WriteAll(picture, content);
    const FileState before(picture);

    program.Search();
    QString problem = program.ErrorProblem(QDir::toNativeSeparators(picture), expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The picture fails, but the text fields of the same record must still be filled in.
    QCOMPARE(Panel()->InfoFields().at(1)->text(), QStringLiteral("4E00"));
    QVERIFY(before.Unchanged());

    WriteAll(picture, GoodPicture(Qt::red));
    problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The repaired picture is red while those made by Data are green, so the pixel proves that the
    // file was read again.
    QCOMPARE(Panel()->imgRecordRadical->Canvas().pixelColor(5, 5), QColor(Qt::red));
}

// Real tables keep the radical in a numeric column, right-aligned.
void TestFaults::radicalPictureOfANumericColumn()
{
    Program program;
    std::vector<FixtureColumn> columns = CharacterColumns();
    for (FixtureColumn &column : columns) {
        // With a width of 3, radical 1 is stored as two blanks and a 1. The blanks must be gone
        // before the number becomes a file name, or 1.bmp would not be found.
        if (column.name == QLatin1String("RadicalN"))
            column = {column.name, 'N', 3};
    }
    WriteDbf(program.data.TablePath(), columns, NumberedRows(RowCount));
    const QString problem = program.SearchProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(Viewer()->FontDataList().front().RadicalN, QStringLiteral("1"));
    QCOMPARE(Panel()->imgRecordRadical->Canvas().pixelColor(5, 5), QColor(Qt::green));
}

void TestFaults::settingOfAnotherType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("typeface as a list") << SettingsKeys::Font << QVariant(QStringList{"IPAmjMincho", "x"});
    QTest::newRow("selection as bytes") << SettingsKeys::SelectType << QVariant(QByteArray("\x01\x02", 2));
    QTest::newRow("copy notice as a size") << SettingsKeys::DisableDialogCopy << QVariant(QSize(3, 4));
    QTest::newRow("typeface as a date") << SettingsKeys::Font << QVariant(QDate(2020, 1, 2));
}

void TestFaults::settingOfAnotherType()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    ScopedSettings settings;
    WriteSetting(name, value);
    const SettingsStore store;
    // A value of the wrong type reads as an empty text and not as a converted one. The reason is
    // kept for ReadProblem(), which must name the setting once.
    QCOMPARE(store.ReadString(name), QString());
    const QString problem = store.ReadProblem();
    QVERIFY2(problem.count(name) == 1 && problem.contains(QStringLiteral("文字列ではありません")), qPrintable(problem));
    WriteSetting(name, QStringLiteral("Veltype"));
    QCOMPARE(SettingsStore().ReadString(name), QStringLiteral("Veltype"));
    QCOMPARE(SettingsStore().ReadProblem(), QString());
}

void TestFaults::settingOfAnotherTypeAtStartup()
{
    ScopedSettings settings;
    UiRecorder ui;
    Data data;
    const QString typeface = FontTable().front().familyName;
    // Two entries are needed: in the INI-style files of QSettings, a list with one entry is read
    // back as plain text and would not be a fault.
    WriteSetting(SettingsKeys::Font, QStringList{typeface, typeface});
    ScopedForms forms(ui, data.BaseDir(), {typeface});
    QVERIFY2(ui.errors.size() == 1, qPrintable(ui.errors.join(QStringLiteral(" | "))));
    QVERIFY2(ui.errors.front().contains(SettingsKeys::Font), qPrintable(ui.errors.front()));
    // Without a usable typeface no search runs at start-up. With one stored as text it does, as
    // oneErrorOneMessage shows.
    QVERIFY(Viewer()->FontDataList().empty());

    // Once the value is text again, refilling the typeface list finds it.
    WriteSetting(SettingsKeys::Font, typeface);
    Panel()->chkAllTypefaces->setChecked(true);
    QCOMPARE(Panel()->cmbTypeface->currentText(), typeface);
    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);
    // The count is still the one error from the start, so neither refilling the list nor searching
    // added another.
    QCOMPARE(ui.errors.size(), 1);
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount);
}

void TestFaults::settingsStoreNotWritable_data()
{
#ifdef Q_OS_WIN
    // Skipping in the data function skips the test itself as well.
    QSKIP("the store is the registry on Windows: no settings file to block");
#endif
    QTest::addColumn<bool>("readOnlyFile"); // else the store's folder cannot be made
    QTest::newRow("store's folder would lie inside a file") << false;
    QTest::newRow("store file read-only") << true;
}

void TestFaults::settingsStoreNotWritable()
{
    QFETCH(bool, readOnlyFile);
    if (readOnlyFile) {
        if (const std::optional<QString> child = RunWithoutRootRights()) {
            QVERIFY2(child->isEmpty(), qPrintable(*child));
            return;
        }
    }
    ScopedSettings settings;
    // This first write creates the settings file, which must exist before its permissions can be
    // taken away.
    SettingsStore().WriteString(SettingsKeys::Font, QStringLiteral("before"));
    const QString storeFile = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvellon"),
                                        QStringLiteral("Quillmere"))
                                  .fileName();
    const QString blocker = settings.Folder() + QStringLiteral("/blocker");
    if (readOnlyFile) {
        QVERIFY(QFile::setPermissions(storeFile, QFileDevice::ReadOwner));
    } else {
        WriteAll(blocker, "a file, not a folder");
        // A folder cannot be made below a plain file, so the store has nowhere to go. setPath
        // affects QSettings objects created after it, which is why the write below uses a new
        // SettingsStore.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + QStringLiteral("/settings"));
    }
    try {
        SettingsStore().WriteString(SettingsKeys::Font, QStringLiteral("after"));
        QFAIL("a write to a store that cannot be written went unreported");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(SettingsKeys::Font) && error.message().contains(QStringLiteral("書き込めません")),
                 qPrintable(error.message()));
    }
    // The failed write must not replace the blocking file. In the read-only case no blocker was
    // made, and ReadAll gives an empty array.
    QCOMPARE(ReadAll(blocker), readOnlyFile ? QByteArray() : QByteArray("a file, not a folder"));

    if (readOnlyFile)
        QVERIFY(QFile::setPermissions(storeFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    else
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.Folder());
    SettingsStore().WriteString(SettingsKeys::Font, QStringLiteral("after"));
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), QStringLiteral("after"));
}

void TestFaults::typefaceNotRememberedWhenStoreNotWritable()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry on Windows: no settings file to block");
#endif
    Program program;
    const QString blocker = program.settings.Folder() + QStringLiteral("/blocker");
    WriteAll(blocker, "a file, not a folder");
    // The store is blocked after the program has started, so the start itself runs without an
    // error.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + QStringLiteral("/settings"));
    // The signal is emitted by hand to stand for a choice by the user, since changing the index
    // from code would not send it.
    emit Panel()->cmbTypeface->activated(0);
    QVERIFY2(program.ui.errors.size() == 1, qPrintable(program.ui.errors.join(QStringLiteral(" | "))));
    QVERIFY2(program.ui.errors.front().contains(SettingsKeys::Font), qPrintable(program.ui.errors.front()));
    QCOMPARE(Panel()->cmbTypeface->currentIndex(), 0);
    program.Search();
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount);
    // The typeface could not be stored but stays chosen, so the search works and reports nothing
    // new.
    QCOMPARE(program.ui.errors.size(), 1);

    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, program.settings.Folder());
    emit Panel()->cmbTypeface->activated(0);
    // The total is still 1: the second choice was stored without an error, which the next line
    // confirms from the store.
    QVERIFY2(program.ui.errors.size() == 1, qPrintable(program.ui.errors.join(QStringLiteral(" | "))));
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), Panel()->cmbTypeface->currentText());
}

void TestFaults::oneErrorOneMessage_data()
{
    QTest::addColumn<ErrorAction>("action");
    QTest::newRow("search at start-up") << ErrorAction::StartUp;
    QTest::newRow("panel floated") << ErrorAction::Float;
    QTest::newRow("panel docked again") << ErrorAction::Dock;
}

// The current record's radical picture is missing, so every layout reports it.
void TestFaults::oneErrorOneMessage()
{
    QFETCH(ErrorAction, action);
    ScopedSettings settings;
    UiRecorder ui;
    Data data;
    QVERIFY(QFile::remove(RadicalPicturePath(data.BaseDir(), 1)));
    const QString typeface = FontTable().front().familyName;
    // The stored typeface is what makes the program search at start-up, and so run into the
    // missing picture.
    WriteSetting(SettingsKeys::Font, typeface);
    // Set before the windows are built, because the first error can come while they start.
    ShowErrorsModally(ui);
    ScopedForms forms(ui, data.BaseDir(), {typeface});
    // A second message set off by the late size changes would come with a delay, so the count is
    // taken after the pause.
    QTest::qWait(SettleMilliseconds);
    QVERIFY2(ui.errors.size() == 1, qPrintable(ui.errors.join(QStringLiteral(" | "))));
    if (action != ErrorAction::StartUp) {
        Panel()->setFloating(true);
        QTest::qWait(SettleMilliseconds);
        if (action == ErrorAction::Dock) {
            Panel()->setFloating(false);
            QTest::qWait(SettleMilliseconds);
        }
        // One error each for the start-up, the floating and the docking: 2 after Float, 3 after
        // Dock. Repeats within one action would push the total above that.
        const int actions = action == ErrorAction::Dock ? 3 : 2;
        QVERIFY2(ui.errors.size() == actions, qPrintable(ui.errors.join(QStringLiteral(" | "))));
    }
    QVERIFY(ui.errors.front().contains(QStringLiteral("1.bmp")));
}

// Supplies main() with a QApplication, which the windows need. The moc file is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"

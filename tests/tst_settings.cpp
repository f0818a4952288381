// Settings that cannot be read or written: start-up tells the user once and
// goes on, a store it could not read is never rewritten, start-up writes
// nothing, a pick changes one line only, and the remembered typeface is found
// under any of its names.

#include "FontData.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

// Starts the windows over a settings file put into a chosen state, then checks which errors are
// shown, which typeface stands selected and which bytes are left on disk. Each test keeps one
// order: a ScopedSettings that says where the store lies, a UiRecorder, a DataFolder, the store's
// content, and last the ScopedForms, whose construction is the start-up under test. Anything meant
// to be seen at start-up must therefore be in place before that line. Afterwards the tests act
// through Panel() and read the result from Viewer(), the recorder and the file itself.
const QString Latin = QStringLiteral("IPAmjMincho");
const QString Japanese = QStringLiteral("IPAmj明朝");
// The list holds this many records once a search has run, and 0 while no typeface is selected, so
// its size shows whether start-up searched.
constexpr int RowCount = 3;

// Records without a radical, so that no picture is needed to show them.
std::vector<FixtureRow> Rows()
{
    std::vector<FixtureRow> rows = NumberedRows(RowCount);
    for (FixtureRow &row : rows)
        row[QStringLiteral("RadicalN")] = QString();
    return rows;
}

// A file that cannot be opened reads as empty, just like an empty one, so a test that cares about
// the difference must check existence apart.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes go out without text mode, so CRLF line ends in the tables reach the disk unchanged.
// QVERIFY in a helper leaves only the helper: the test is marked as failed, but its caller goes
// on.
void WriteStore(const ScopedSettings &settings, const QByteArray &bytes)
{
    // QFile does not make missing parent folders.
    QVERIFY(QDir().mkpath(QFileInfo(settings.StoreFile()).path()));
    QFile file(settings.StoreFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// 4 KB that are not a settings file, the same every run.
QByteArray Garbage()
{
    QByteArray bytes(4096, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        // The product wraps modulo 2^32, which is well defined for an unsigned type. The first
        // step turns 12345 into 3554416254, whose top byte gives 0xD3 as the first byte.
        state = state * 1103515245 + 12345;
        // The top byte is taken because the low bits of such a generator repeat quickly; the
        // lowest one merely alternates.
        byte = char(state >> 24);
    }
    return bytes;
}

// What stands in the settings file's place besides its content.
enum class Fault { None, ReadOnlyFile, FolderInsideFile, Fifo, DeviceLink };

// Runs after WriteStore, since a read-only file must have its content first. The FIFO and the link
// need a free path, so their rows carry null content.
void Apply(Fault fault, const ScopedSettings &settings)
{
    const QString store = settings.StoreFile();
    // Needed here as well, because rows with null content skip WriteStore.
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    switch (fault) {
    case Fault::None:
        return;
    case Fault::ReadOnlyFile:
        QVERIFY(QFile::setPermissions(store, QFileDevice::ReadOwner));
        return;
    case Fault::FolderInsideFile: {
        // An ordinary file stands where a parent folder would have to be, so the settings folder
        // cannot be created, whatever the rights of the process.
        const QString blocker = settings.Folder() + QStringLiteral("/blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // setPath affects only QSettings objects made later, so this has to happen before the
        // windows start.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + QStringLiteral("/settings"));
        return;
    }
    case Fault::Fifo:
        // Opening a FIFO for plain reading blocks until a writer comes, so a start-up that did so
        // would hang here.
        QVERIFY(MakeFifo(store));
        return;
    case Fault::DeviceLink:
        // Reading through this link never reaches an end, so neither the program nor the test may
        // try to read it whole.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), store));
        return;
    }
}

// Picks the only typeface as the user does.
void PickTypeface()
{
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is sent by hand. It also fires when the item was already current.
    Panel()->cmbTypeface->setCurrentIndex(0);
    emit Panel()->cmbTypeface->activated(0);
}

QString Errors(const UiRecorder &ui)
{
    return ui.errors.join(QStringLiteral(" | "));
}

} // namespace

// Lets Fault serve as a column type in the test tables. The macro specialises a Qt template, so it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls the _data slot first, then the slot of the same name once for each row.
    void damagedStoreAtStartup_data();
    void damagedStoreAtStartup();
    void writesOnlyTheChangedLine_data();
    void writesOnlyTheChangedLine();
    void typefaceUnderAnyOfItsNames_data();
    void typefaceUnderAnyOfItsNames();
};

void TestSettings::damagedStoreAtStartup_data()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry on Windows, not a settings file");
#endif
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QStringList>("atStart"); // parts of the one error at start-up; empty: none
    QTest::addColumn<QStringList>("onPick");  // parts of the error at each pick; empty: none
    const QByteArray good = "[Record]\nFont=" + Latin.toUtf8() + "\nSelectType=Veltype\n";
    // Parts of the messages: the format is broken, the file is left as it is, it is not a regular
    // file, and the value "Font" cannot be written.
    const QString broken = QStringLiteral("形式が壊れています");
    const QString kept = QStringLiteral("書き換えずにそのまま残します");
    const QString notRegular = QStringLiteral("通常のファイルではありません");
    const QString font = QStringLiteral("設定値 \"Font\" を書き込めません");
    // The Font line comes before the unclosed header and is still read, so the typeface is
    // remembered although writing is refused.
    QTest::newRow("one broken line") << QByteArray("[Record]\nFont=" + Latin.toUtf8() + "\n[Record\nSelectType=Veltype\n")
                                     << Fault::None << true << QStringList{broken, kept} << QStringList{font, broken};
    QTest::newRow("a line QSettings would drop") << QByteArray(good + "a line without its equals sign\n") << Fault::None
                                                 << true << QStringList{broken, kept} << QStringList{font, broken};
    QTest::newRow("4 KB of garbage") << Garbage() << Fault::None << false << QStringList{broken, kept}
                                     << QStringList{font, broken};
    QTest::newRow("typeface in Shift-JIS") << QByteArray("[Record]\nFont=IPAmj\x96\xbe\x92\xa9\n") << Fault::None << false
                                           << QStringList{broken, kept} << QStringList{font, broken};
    // The long line starts with ';' and is thus a comment, leaving size as the only fault. Unlike
    // in the rows above, the valid Font line is not used.
    QTest::newRow("larger than 1 MB") << QByteArray(good + ';' + QByteArray(1024 * 1024, 'x') + '\n') << Fault::None
                                      << false << QStringList{QStringLiteral("バイトまでです"), kept}
                                      << QStringList{font, QStringLiteral("バイトまでです")};
    QTest::newRow("a FIFO") << QByteArray() << Fault::Fifo << false << QStringList{notRegular, kept}
                            << QStringList{font, notRegular};
    QTest::newRow("linked to /dev/zero") << QByteArray() << Fault::DeviceLink << false << QStringList{notRegular, kept}
                                         << QStringList{font, notRegular};
    // This store reads well but names no typeface, so start-up is silent and only the pick fails.
    QTest::newRow("read-only file") << QByteArray("[Record]\nSelectType=Veltype\n") << Fault::ReadOnlyFile << false
                                    << QStringList{}
                                    << QStringList{font, QStringLiteral("書き込みできません")};
    QTest::newRow("settings folder cannot be made") << QByteArray() << Fault::FolderInsideFile << false << QStringList{}
                                                    << QStringList{font, QStringLiteral("設定フォルダー")};
}

void TestSettings::damagedStoreAtStartup()
{
    QFETCH(QByteArray, content);
    QFETCH(Fault, fault);
    QFETCH(bool, remembered);
    QFETCH(QStringList, atStart);
    QFETCH(QStringList, onPick);
    // Root ignores permission bits, so the read-only file would still be writable. If a text comes
    // back, it is the verdict on this row, empty meaning passed, and nothing more runs here.
    if (fault == Fault::ReadOnlyFile) {
        if (const std::optional<QString> child = RunWithoutRootRights()) {
            QVERIFY2(child->isEmpty(), qPrintable(*child));
            return;
        }
    }
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Rows());
    // Null means no file at all; an empty but non-null array would create an empty one.
    if (!content.isNull())
        WriteStore(settings, content);
    Apply(fault, settings);

    ScopedForms forms(ui, data.BaseDir(), {Latin});
    // At most one error, naming its fault once, and the list is filled all the same.
    QVERIFY2(ui.errors.size() == (atStart.isEmpty() ? 0 : 1), qPrintable(Errors(ui)));
    // Counting to exactly 1 also catches a message that gives its reason twice. With no expected
    // parts the loop is skipped, so front() is not called on an empty list.
    for (const QString &text : atStart)
        QVERIFY2(ui.errors.front().count(text) == 1, qPrintable(ui.errors.front()));
    QCOMPARE(Panel()->cmbTypeface->count(), 1);
    QCOMPARE(Panel()->cmbTypeface->currentText(), remembered ? Latin : QString());
    QCOMPARE(int(Viewer()->FontDataList().size()), remembered ? RowCount : 0);

    // The user's pick works for the session, whether or not it can be kept,
    // and every pick that cannot be kept says so, and why, alike.
    ui.Clear();
    // Errors add up, 1 after the first pick and 2 after the second, so a store that complained
    // only once would fail.
    for (int pick = 0; pick < 2; ++pick) {
        PickTypeface();
        QVERIFY2(ui.errors.size() == (onPick.isEmpty() ? 0 : pick + 1), qPrintable(Errors(ui)));
        for (const QString &text : onPick)
            QVERIFY2(ui.errors.back().contains(text), qPrintable(ui.errors.back()));
    }
    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount);
    QVERIFY(ui.messages.empty());
    const QFileInfo store(settings.StoreFile());
    // Reading either of these could block or never end, so only the kind of file is checked: still
    // present and still not regular.
    if (fault == Fault::Fifo || fault == Fault::DeviceLink)
        QVERIFY(!store.isFile() && store.exists());
    else
        QCOMPARE(ReadAll(settings.StoreFile()), content.isNull() ? QByteArray() : content);
}

void TestSettings::writesOnlyTheChangedLine_data()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry on Windows, not a settings file");
#endif
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QByteArray>("picked");  // the file once the user has picked IPAmj明朝
    const QByteArray latin = "Font=" + Latin.toUtf8();
    const QByteArray japanese = "Font=" + Japanese.toUtf8();
    // Comments, a foreign group ahead of [Record], a blank line and CRLF are all things that a
    // rewrite by QSettings would lose or rearrange.
    const QByteArray windowsFile = "; written by hand\r\n[Other]\r\nb=2\r\n\r\n[Record]\r\n# the typeface\r\n"
                                   "SelectType=Veltype\r\n" + latin + "\r\nsize=@Size(3 4)\r\n";
    // The expected bytes come from the input by swapping the name. A copy is made because replace
    // changes the array in place.
    QTest::newRow("comments, order, CRLF and a size kept")
        << windowsFile << QByteArray(windowsFile).replace(latin, japanese);
    // The whole line is replaced, so the blanks around the equals sign go.
    QTest::newRow("blanks around the equals sign")
        << QByteArray("[Record]\nFont = " + Latin.toUtf8() + "\n") << QByteArray("[Record]\n" + japanese + "\n");
    // A new key goes directly below its group header, and the missing line end at the end of the
    // file stays missing.
    QTest::newRow("no typeface yet") << QByteArray("[Record]\nSelectType=Veltype") << QByteArray("[Record]\n" + japanese + "\nSelectType=Veltype");
    // A line end is added after a=1 first; otherwise the new header would join that line.
    QTest::newRow("no group yet, no last line end") << QByteArray("[Other]\na=1")
                                                     << QByteArray("[Other]\na=1\n[Record]\n" + japanese + "\n");
    QTest::newRow("no file yet") << QByteArray() << QByteArray("[Record]\n" + japanese + "\n");
    QTest::newRow("the same typeface picked again") << QByteArray("#\r\n[Record]\r\n" + japanese + "\r\n")
                                                    << QByteArray("#\r\n[Record]\r\n" + japanese + "\r\n");
}

// Start-up writes nothing; a pick changes its one line and no other byte.
void TestSettings::writesOnlyTheChangedLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, picked);
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Rows());
    if (!content.isNull())
        WriteStore(settings, content);

    ScopedForms forms(ui, data.BaseDir(), {Japanese});
    QVERIFY2(ui.errors.isEmpty(), qPrintable(Errors(ui)));
    // Checked apart from the content, since ReadAll gives the same result for an absent and an
    // empty file.
    QCOMPARE(QFileInfo::exists(settings.StoreFile()), !content.isNull());
    QCOMPARE(ReadAll(settings.StoreFile()), content);
    PickTypeface();
    QVERIFY2(ui.errors.isEmpty(), qPrintable(Errors(ui)));
    QCOMPARE(ReadAll(settings.StoreFile()), picked);
    // A fresh store reads the name back, proving that the written bytes are also understood and
    // not merely as expected.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), Japanese);
}

void TestSettings::typefaceUnderAnyOfItsNames_data()
{
    // This table has no skip for Windows, because its test goes through SettingsStore and never
    // looks at a file.
    QTest::addColumn<QString>("installed"); // as the session's language lists it
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Latin name kept, Japanese listed") << Japanese << Latin << Japanese;
    QTest::newRow("Japanese name kept, Latin listed") << Latin << Japanese << Latin;
    QTest::newRow("other letter case") << Japanese << QStringLiteral("ipamjmincho") << Japanese;
    // A similar name is not enough: IPAMincho is another typeface, so nothing is selected and no
    // search runs.
    QTest::newRow("another typeface kept") << Japanese << QStringLiteral("IPAMincho") << QString();
}

void TestSettings::typefaceUnderAnyOfItsNames()
{
    QFETCH(QString, installed);
    QFETCH(QString, remembered);
    QFETCH(QString, selected);
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Rows());
    // Written before the windows exist, as they look up the remembered name while starting.
    SettingsStore().WriteString(SettingsKeys::Font, remembered);

    ScopedForms forms(ui, data.BaseDir(), {installed});
    QVERIFY2(ui.errors.isEmpty(), qPrintable(Errors(ui)));
    QCOMPARE(Panel()->cmbTypeface->currentText(), selected);
    QCOMPARE(int(Viewer()->FontDataList().size()), selected.isEmpty() ? 0 : RowCount);
    // Until the user picks again the remembered name stays as it was; a pick
    // keeps the name picked.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), remembered);
    Panel()->cmbTypeface->setCurrentIndex(0);
    emit Panel()->cmbTypeface->activated(0);
    // In the first row the store holds IPAmjMincho until this pick and IPAmj明朝 after it.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), installed);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

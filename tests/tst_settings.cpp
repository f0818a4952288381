// Settings that cannot be read or written: start-up tells the user once and
// goes on, a store it could not read is never rewritten, and the remembered
// typeface is found under any of its names.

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
#include <unistd.h>

namespace {

const QString Latin = QStringLiteral("IPAmjMincho");
const QString Japanese = QStringLiteral("IPAmj明朝");
constexpr int RowCount = 3;

// Records without a radical, so that no picture is needed to show them.
std::vector<FixtureRow> Rows()
{
    std::vector<FixtureRow> rows = NumberedRows(RowCount);
    for (FixtureRow &row : rows)
        row[QStringLiteral("RadicalN")] = QString();
    return rows;
}

QString StoreFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvellon"),
                     QStringLiteral("Quillmere"))
        .fileName();
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteStore(const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(StoreFile()).path()));
    QFile file(StoreFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// 4 KB that are not a settings file, the same every run.
QByteArray Garbage()
{
    QByteArray bytes(4096, '\0');
    quint32 state = 12345;
    for (char &byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = char(state >> 24);
    }
    return bytes;
}

enum class Fault { None, ReadOnlyFile, FolderInsideFile };

QString Errors(const UiRecorder &ui)
{
    return ui.errors.join(QStringLiteral(" | "));
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void damagedStoreAtStartup_data();
    void damagedStoreAtStartup();
    void typefaceUnderAnyOfItsNames_data();
    void typefaceUnderAnyOfItsNames();
};

void TestSettings::damagedStoreAtStartup_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QStringList>("says");
    const QByteArray good = "[Record]\nFont=" + Latin.toUtf8() + "\nSelectType=Veltype\n";
    const QString broken = QStringLiteral("形式が壊れています");
    const QString kept = QStringLiteral("書き換えずにそのまま残します");
    QTest::newRow("one broken line") << QByteArray("[Record]\nFont=" + Latin.toUtf8() + "\n[Record\nSelectType=Veltype\n")
                                     << Fault::None << true << QStringList{broken, kept};
    QTest::newRow("a line QSettings would drop") << QByteArray(good + "a line without its equals sign\n") << Fault::None
                                                 << true << QStringList{broken, kept};
    QTest::newRow("4 KB of garbage") << Garbage() << Fault::None << false << QStringList{broken, kept};
    QTest::newRow("read-only file") << good << Fault::ReadOnlyFile << true
                                    << QStringList{SettingsKeys::SelectType, QStringLiteral("書き込みできません")};
    QTest::newRow("settings folder cannot be made") << QByteArray() << Fault::FolderInsideFile << false
                                                    << QStringList{SettingsKeys::SelectType, QStringLiteral("書き込めません")};
}

void TestSettings::damagedStoreAtStartup()
{
    QFETCH(QByteArray, content);
    QFETCH(Fault, fault);
    QFETCH(bool, remembered);
    QFETCH(QStringList, says);
    if (fault == Fault::ReadOnlyFile && geteuid() == 0)
        QSKIP("root writes a file whatever its permissions");
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Rows());
    if (fault == Fault::FolderInsideFile) {
        const QString blocker = settings.Folder() + QStringLiteral("/blocker");
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker + QStringLiteral("/settings"));
    }
    if (!content.isNull())
        WriteStore(content);
    if (fault == Fault::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(StoreFile(), QFileDevice::ReadOwner));

    ScopedForms forms(data.BaseDir(), {Latin});
    // One error, saying what happened, and the list is filled all the same.
    QVERIFY2(ui.errors.size() == 1, qPrintable(Errors(ui)));
    for (const QString &text : says)
        QVERIFY2(ui.errors.front().contains(text), qPrintable(ui.errors.front()));
    QCOMPARE(Panel()->cmbTypeface->count(), 1);
    QCOMPARE(Panel()->cmbTypeface->currentText(), remembered ? Latin : QString());
    QCOMPARE(int(Viewer()->FontDataList().size()), remembered ? RowCount : 0);

    // The user's pick works for the session, whether or not it can be kept.
    Panel()->cmbTypeface->setCurrentIndex(0);
    emit Panel()->cmbTypeface->activated(0);
    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);
    QCOMPARE(int(Viewer()->FontDataList().size()), RowCount);
    QVERIFY(ui.messages.empty());
    QCOMPARE(ReadAll(StoreFile()), content.isNull() ? QByteArray() : content);
    if (fault == Fault::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(StoreFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

void TestSettings::typefaceUnderAnyOfItsNames_data()
{
    QTest::addColumn<QString>("installed"); // as the session's language lists it
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Latin name kept, Japanese listed") << Japanese << Latin << Japanese;
    QTest::newRow("Japanese name kept, Latin listed") << Latin << Japanese << Latin;
    QTest::newRow("other letter case") << Japanese << QStringLiteral("ipamjmincho") << Japanese;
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
    SettingsStore().WriteString(SettingsKeys::Font, remembered);

    ScopedForms forms(data.BaseDir(), {installed});
    QVERIFY2(ui.errors.isEmpty(), qPrintable(Errors(ui)));
    QCOMPARE(Panel()->cmbTypeface->currentText(), selected);
    QCOMPARE(int(Viewer()->FontDataList().size()), selected.isEmpty() ? 0 : RowCount);
    // Until the user picks again the remembered name stays as it was; a pick
    // keeps the name picked.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), remembered);
    Panel()->cmbTypeface->setCurrentIndex(0);
    emit Panel()->cmbTypeface->activated(0);
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::Font), installed);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

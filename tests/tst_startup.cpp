// Start-up and shutdown: the windows' titles, Qt's own texts in Japanese, and
// the desktop's drag-full-windows setting given back when the main window closes.

#include "Application.h"
#include "DesktopSettings.h"
#include "FontData.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "TestSupport.h"
#include "dlCopy.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>
#include <memory>

namespace {

// The program as its entry point leaves it before the message loop, over a
// working directory: Qt's own texts loaded, the windows started.
class StartedProgram
{
public:
    StartedProgram(UiRecorder &ui, const QString &baseDir)
        : m_forms(ui, baseDir)
    {
    }
    StartedProgram(UiRecorder &ui, DesktopSettings &desktop, const QString &baseDir)
        : m_forms(ui, desktop, baseDir)
    {
    }

private:
    // Loaded before the windows are made, as the program loads them.
    QtTranslation m_qtTexts;
    bool m_qtTextsLoaded = m_qtTexts.LoadInstalled();
    ScopedForms m_forms;
};

// The title the window system shows: Qt follows a window's own title with the
// application's display name whenever one is set apart from the application's name.
QString ShownTitle(const QWidget *window)
{
    const QString displayName = QGuiApplication::applicationDisplayName();
    if (displayName == QCoreApplication::applicationName() || window->windowTitle().endsWith(displayName))
        return window->windowTitle();
    return window->windowTitle() + QStringLiteral(" \u2014 ") + displayName;
}

// The first item of a line edit's own context menu: Undo, in whichever language Qt speaks.
QString UndoItemText(QLineEdit &edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    return menu->actions().constFirst()->text().section(QLatin1Char('\t'), 0, 0);
}

const QString EnglishUndo = QStringLiteral("&Undo");
const QString JapaneseUndo = QStringLiteral("元に戻す(&U)");

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void windowTitles_data();
    void windowTitles();
    void qtTextsInJapanese();
    void qtTranslation_data();
    void qtTranslation();
    void dragFullWindowsAtClose_data();
    void dragFullWindowsAtClose();
    void closingEndsTheProgramWhileTheNoticeShows();
};

void TestStartup::windowTitles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << "fmTarget" << QStringLiteral("Veltype 拡張人名外字検索");
    QTest::newRow("radical picker") << "fmRadical" << QStringLiteral("部首");
    QTest::newRow("copy notice") << "DlgCopy" << QStringLiteral("コピー");
    QTest::newRow("search panel, floating") << "fmSearch" << QStringLiteral("検索");
}

void TestStartup::windowTitles()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    StartedProgram program(ui, data.BaseDir());
    Panel()->setFloating(true);
    const QMap<QString, QWidget *> windows = {
        {QStringLiteral("fmTarget"), Viewer()},
        {QStringLiteral("fmRadical"), Picker()},
        {QStringLiteral("DlgCopy"), Notice()},
        {QStringLiteral("fmSearch"), Panel()},
    };
    QVERIFY(windows.value(window)->isWindow());
    QCOMPARE(ShownTitle(windows.value(window)), title);
    QVERIFY(ui.errors.isEmpty());
}

void TestStartup::qtTextsInJapanese()
{
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    StartedProgram program(ui, data.BaseDir());
    QCOMPARE(UndoItemText(*Panel()->edtYomi), JapaneseUndo);
}

void TestStartup::qtTranslation_data()
{
    QTest::addColumn<bool>("present"); // whether the folder holds qtbase_ja.qm
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("undo");
    QFile installed(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm"));
    QVERIFY2(installed.open(QIODevice::ReadOnly), "Qt's Japanese translation is missing (Debian: qt6-translations-l10n)");
    QTest::newRow("Qt's own") << true << installed.readAll() << JapaneseUndo;
    QTest::newRow("no file") << false << QByteArray() << EnglishUndo;
    QTest::newRow("not a translation") << true << QByteArray("qtbase_ja, but not a .qm file") << EnglishUndo;
    QTest::newRow("empty file") << true << QByteArray() << EnglishUndo;
}

void TestStartup::qtTranslation()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, contents);
    QFETCH(QString, undo);
    UiRecorder ui;
    QTemporaryDir folder;
    if (present) {
        QFile qm(folder.filePath(QStringLiteral("qtbase_ja.qm")));
        QVERIFY(qm.open(QIODevice::WriteOnly));
        qm.write(contents);
    }
    QtTranslation qtTexts;
    QCOMPARE(qtTexts.Load(folder.path()), undo == JapaneseUndo);
    QLineEdit edit;
    QCOMPARE(UndoItemText(edit), undo);
    QVERIFY(ui.errors.isEmpty());
    QVERIFY(ui.messages.empty());
}

void TestStartup::dragFullWindowsAtClose_data()
{
    QTest::addColumn<int>("atStart");
    QTest::newRow("on at start") << 1;
    QTest::newRow("off at start") << 0;
}

void TestStartup::dragFullWindowsAtClose()
{
    QFETCH(int, atStart);
    DesktopValue desktop;
    desktop.dragFullWindows = atStart;
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    StartedProgram program(ui, desktop, data.BaseDir());
    // The program becomes active: outlines only while dragging.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QCOMPARE(desktop.dragFullWindows, 0);
    // Closing quits; the setting is back before any deactivation could arrive.
    QVERIFY(Viewer()->close());
    QCOMPARE(desktop.dragFullWindows, atStart);
    QVERIFY(Panel()->isHidden());
}

// Closing the main window ends the program's event loop, whatever dialog is
// still showing; a watchdog ends it otherwise.
void TestStartup::closingEndsTheProgramWhileTheNoticeShows()
{
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    StartedProgram program(ui, data.BaseDir());
    Notice()->NoticeCopy();
    QVERIFY(Notice()->isVisible());
    QTimer close;
    close.setSingleShot(true);
    connect(&close, &QTimer::timeout, [] { Viewer()->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    close.start(0);
    watchdog.start(5000);
    QCOMPARE(QCoreApplication::exec(), 0);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// The copy to the clipboard and the copy notice that follows it.

#include "FontData.h"
#include "FontTable.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "TestSupport.h"
#include "dlCopy.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSettings>
#include <QtTest>

namespace {

// Called while the constant below is initialised, before main and so before any application object
// exists. A row outside the table makes at() throw.
QString Typeface(int row)
{
    return FontTable().at(static_cast<size_t>(row)).familyName;
}

// The first two typefaces of the table that look different: a Mincho and a Gothic.
const QStringList Typefaces = {Typeface(0), Typeface(2)};

// The code F040 is the same for each record, so tests tell records apart by UNICODE alone.
FixtureRow Record(const QString &unicode)
{
    return {{QStringLiteral("UNICODE"), unicode}, {QStringLiteral("SJISCODE"), QStringLiteral("F040")}};
}

// A working folder, settings of its own and the four windows, opened with a
// typeface remembered so that the panel starts with a search done.
class Program
{
public:
    // The body runs after the members are built, so the private settings are already in place and
    // nothing here reaches the user's own. The values must be stored before Restart, because the
    // windows are to start with them.
    explicit Program(const std::vector<FixtureRow> &rows = {Record("4E00"), Record("4E01")},
                     const QString &disableNotice = QString())
        : data(rows)
    {
        SettingsStore store;
        store.WriteString(SettingsKeys::Font, Typefaces.front());
        // A null string leaves the key unwritten, which is the state of a first run.
        if (!disableNotice.isNull())
            store.WriteString(SettingsKeys::DisableDialogCopy, disableNotice);
        Restart();
    }

    // Stands for quitting the program and starting it again: the windows are new, while settings,
    // data and recorded errors carry over.
    void Restart()
    {
        // The old windows must go first, as only one ScopedForms may live at a time. Assigning
        // alone would build the new ones while the old still existed.
        forms.reset();
        forms = std::make_unique<ScopedForms>(ui, data.BaseDir(), families);
    }

    QStringList families = Typefaces; // the installed ones at the next Restart

    // The order of these members matters. Settings come before anything that might read them, and
    // forms comes last, so the windows are destroyed while the settings, the application object
    // and the data folder still exist.
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    std::unique_ptr<ScopedForms> forms;
};

// A real mouse click, which a disabled button ignores. A failed check here marks the test as
// failed but only leaves this helper; the calling test runs on.
void Click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// Compared with a new picture of the same size, so no background colour has to be assumed.
bool IsBlank(const PictureBox *picture)
{
    return picture->Canvas() == PictureBox(picture->width(), picture->height()).Canvas();
}

// Looks through every top-level window instead of asking Notice(), so that a second notice opened
// by mistake would be counted.
int VisibleNotices()
{
    int visible = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        visible += qobject_cast<TDlgCopy *>(window) && window->isVisible();
    return visible;
}

// Sets the tick box both ways, so a tick left from an earlier notice has no effect. The button is
// found by its object name; if there is none, Click fails on the null pointer.
void DismissNotice(bool switchOff)
{
    Notice()->chkNeverAgain->setChecked(switchOff);
    Click(Notice()->findChild<QPushButton *>(QStringLiteral("Button1")));
}

} // namespace

// Drives the program's real windows through clicks on the panel, then looks at what a copy leaves
// behind: the clipboard, the small picture on the panel, the notice and the stored switch. Each
// test builds its own Program, so windows, data and settings start anew, and Restart shows what a
// later run would find. Only the clipboard is shared between tests, which is why init resets it.
class TestCopy : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void copiesCurrentCharacter_data();
    void copiesCurrentCharacter();
    void searchResetsToFirstResult();
    void emptyListChangesNothing();
    void drawsInTheChosenTypeface();
    void glyphSitsInItsRectangle();
    void noticeFollowsStoredSwitch_data();
    void noticeFollowsStoredSwitch();
    void secondCopyKeepsOneNotice();
    void okWithoutTickKeepsNoticeOn();
    void switchedOffForThisAndLaterRuns();
    void failedSettingsWriteKeepsNoticeShown();
    void noticeTextIsReadOnly_data();
    void noticeTextIsReadOnly();
    void noticeSaysWhatToDoWithoutItsTypeface_data();
    void noticeSaysWhatToDoWithoutItsTypeface();
    void escapeAndCloseWorkLikeOk_data();
    void escapeAndCloseWorkLikeOk();
    void switchedOnAgain();
};

// Qt Test runs this before every test and every data row. The known text keeps a character copied
// by an earlier test from passing for a new copy.
void TestCopy::init()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestCopy::copiesCurrentCharacter_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("copied");

    QTest::newRow("basic plane") << "4E00" << QStringLiteral("一");
    QTest::newRow("private use") << "E000" << QString(QChar(0xE000));
    // Beyond the basic plane, so the copied QString has two units: 20B9F - 10000 = 10B9F, which
    // splits into D842 and DF9F.
    const char32_t beyondBmp = 0x20B9F;
    QTest::newRow("surrogate pair") << "20B9F" << QString::fromUcs4(&beyondBmp, 1);
}

void TestCopy::copiesCurrentCharacter()
{
    QFETCH(QString, unicode);
    QFETCH(QString, copied);

    // The character under test is the second record, so a copy that ignored the current index
    // would deliver 丁 and fail.
    Program program({Record("4E01"), Record(unicode)});
    Viewer()->SetCurrentIndex(1);
    Click(Panel()->btnClipboard);
    QCOMPARE(ClipboardText(), copied);
    QVERIFY(!IsBlank(Panel()->imgCopied));
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::searchResetsToFirstResult()
{
    Program program;
    // Moved off the first result, so that the search has something to reset.
    Viewer()->SetCurrentIndex(1);
    Click(Panel()->btnSearch);
    Click(Panel()->btnClipboard);
    QCOMPARE(ClipboardText(), QStringLiteral("一"));
}

void TestCopy::emptyListChangesNothing()
{
    Program program;
    // A first copy puts a picture on the panel, so that keeping it can be told from never having
    // drawn one. Its notice is dismissed to bring the count back to none.
    Click(Panel()->btnClipboard);
    DismissNotice(false);
    const QImage picture = Panel()->imgCopied->Canvas();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // The records have no readings, so this search finds nothing.
    Panel()->edtYomi->setText(QStringLiteral("ない"));
    Click(Panel()->btnSearch);
    QVERIFY(Viewer()->FontDataList().empty());
    // The grid's popup item and double click reach the copy with the button disabled.
    Panel()->btnClipboardClick();

    QCOMPARE(ClipboardText(), QStringLiteral("before"));
    QCOMPARE(Panel()->imgCopied->Canvas(), picture);
    QCOMPARE(VisibleNotices(), 0);
}

void TestCopy::drawsInTheChosenTypeface()
{
    for (const QString &typeface : Typefaces) {
        // QFontInfo tells which family is really used. With a substitute in place, both typefaces
        // could draw the same picture and the comparison below would mean nothing.
        if (QFontInfo(QFont(typeface)).family() != typeface)
            QSKIP(qPrintable(typeface + " is not installed"));
    }
    Program program;
    Click(Panel()->btnClipboard);
    const QImage first = Panel()->imgCopied->Canvas();
    // No new search: the copy reads the typeface each time it draws.
    Panel()->cmbTypeface->setCurrentIndex(1);
    Click(Panel()->btnClipboard);
    QVERIFY(Panel()->imgCopied->Canvas() != first);
}

void TestCopy::glyphSitsInItsRectangle()
{
    Program program({Record("4E00"), Record("5B57")});
    Viewer()->SetCurrentIndex(1);
    Click(Panel()->btnClipboard);
    // A blank 40 x 40 picture with 字 drawn at a 37-pixel em, centred at the
    // top of the rectangle from (3, 3) to (39, 39).
    PictureBox expected(40, 40);
    expected.DrawGlyph(QStringLiteral("字"), Panel()->cmbTypeface->currentText(), 37, QRect(3, 3, 36, 36));
    // Guards the comparison after it: if the typeface drew nothing, two blank pictures would
    // match.
    QVERIFY(expected.Canvas() != PictureBox(40, 40).Canvas());
    QCOMPARE(Panel()->imgCopied->Canvas(), expected.Canvas());
}

void TestCopy::noticeFollowsStoredSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("notices");

    // The null string makes Program write no switch at all.
    QTest::newRow("nothing stored") << QString() << 1;
    QTest::newRow("switched off") << "True" << 0;
    QTest::newRow("lower case is not the switch") << "true" << 1;
}

void TestCopy::noticeFollowsStoredSwitch()
{
    QFETCH(QString, stored);
    QFETCH(int, notices);

    Program program({Record("4E00")}, stored);
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), notices);
}

void TestCopy::secondCopyKeepsOneNotice()
{
    Program program;
    Click(Panel()->btnClipboard);
    Viewer()->SetCurrentIndex(1);
    // Copied while the first notice is still open: the notice must not block the panel, and the
    // clipboard must follow the new character.
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
    QCOMPARE(ClipboardText(), QStringLiteral("丁"));
}

void TestCopy::okWithoutTickKeepsNoticeOn()
{
    Program program;
    Click(Panel()->btnClipboard);
    DismissNotice(false);
    QCOMPARE(VisibleNotices(), 0);
    // Without the tick, dismissing the notice must leave nothing stored under the switch.
    QVERIFY(SettingsStore().ReadString(SettingsKeys::DisableDialogCopy).isEmpty());
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
}

void TestCopy::switchedOffForThisAndLaterRuns()
{
    Program program;
    Click(Panel()->btnClipboard);
    DismissNotice(true);
    QCOMPARE(VisibleNotices(), 0);
    // The key is spelled out instead of taken from SettingsKeys, which pins the name in the store.
    // Were the constant changed, switches already saved would no longer be found.
    QCOMPARE(SettingsStore().ReadString(QStringLiteral("DisableDiallogCopy")), QStringLiteral("True"));
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 0);

    // From here on the answer can only come from the store, since the window that took the tick is
    // gone.
    program.Restart();
    QVERIFY(!Notice()->Wanted());
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 0);
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::failedSettingsWriteKeepsNoticeShown()
{
#ifdef Q_OS_WIN
    QSKIP("the store is the registry on Windows: no settings file to block");
#endif
    Program program;
    Click(Panel()->btnClipboard);
    // A folder where the settings file should be: the store cannot be written.
    const QString store = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvellon", "Quillmere").fileName();
    // Removing has to succeed, which also proves that this is the path the store used when Program
    // wrote the typeface.
    QVERIFY(QFile::remove(store));
    // A folder in the file's place stops the write even for root, whom file permissions would not.
    QVERIFY(QDir().mkpath(store));

    DismissNotice(true);
    QCOMPARE(program.ui.errors.size(), 1);
    QVERIFY2(program.ui.errors.front().contains("DisableDiallogCopy"), qPrintable(program.ui.errors.front()));
    // The failure is reported once and the notice stays open, yet the choice already holds for
    // this run, as the next check shows.
    QCOMPARE(VisibleNotices(), 1);
    QVERIFY(!Notice()->Wanted());
}

void TestCopy::noticeTextIsReadOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // pressed after the typing; 0 for none

    QTest::newRow("typing") << "abc" << 0;
    QTest::newRow("Enter") << "" << int(Qt::Key_Return);
    QTest::newRow("Backspace") << "" << int(Qt::Key_Backspace);
    QTest::newRow("Delete") << "" << int(Qt::Key_Delete);
}

void TestCopy::noticeTextIsReadOnly()
{
    QFETCH(QString, typed);
    QFETCH(int, key);

    Program program;
    Click(Panel()->btnClipboard);
    QPlainTextEdit *text = Notice()->Memo1;
    const QString before = text->toPlainText();
    text->setFocus();
    // With everything selected, any key that got through would replace or delete the whole text,
    // so no change can go unnoticed.
    text->selectAll();
    QTest::keyClicks(text, typed);
    if (key != 0)
        QTest::keyClick(text, Qt::Key(key));
    QCOMPARE(text->toPlainText(), before);
    // Another copy shows it as it was, not as it was left.
    Click(Panel()->btnClipboard);
    QCOMPARE(text->toPlainText(), before);
}

void TestCopy::noticeSaysWhatToDoWithoutItsTypeface_data()
{
    // The three lines shown in either case. Where the typeface is missing, a fourth is expected
    // after them.
    const QStringList lines = {
        QStringLiteral("選択した文字がクリップボードにコピーされました。"),
        QStringLiteral("目的のアプリケーションのフォントをVeltype 拡張人名外字"),
        QStringLiteral("フォントに変更し、貼り付け(ぺースト)を選択してください。"),
    };
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("installed") << (Typefaces + QStringList{QStringLiteral("Veltype 拡張人名外字")}) << lines;
    QTest::newRow("missing") << Typefaces
                             << lines + QStringList{QStringLiteral(
                                    "このパソコンにはこのフォントがありません。検索で選んだ書体に変更してください。")};
}

void TestCopy::noticeSaysWhatToDoWithoutItsTypeface()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, lines);

    Program program;
    // The constructor has already started the windows with the default families, so the new list
    // takes effect only with the restart.
    program.families = installed;
    program.Restart();
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
    // The whole list is compared, so a line too many fails as well as one missing.
    QCOMPARE(Notice()->Memo1->toPlainText().split(QLatin1Char('\n')), lines);
}

void TestCopy::escapeAndCloseWorkLikeOk_data()
{
    QTest::addColumn<bool>("escape"); // else the window's close button
    QTest::addColumn<bool>("ticked");

    QTest::newRow("Escape") << true << false;
    QTest::newRow("Escape, ticked") << true << true;
    QTest::newRow("close button") << false << false;
    QTest::newRow("close button, ticked") << false << true;
}

void TestCopy::escapeAndCloseWorkLikeOk()
{
    QFETCH(bool, escape);
    QFETCH(bool, ticked);

    Program program;
    Click(Panel()->btnClipboard);
    Notice()->chkNeverAgain->setChecked(ticked);
    // Both ways out avoid the OK button, yet have to take over the tick as it does.
    if (escape)
        QTest::keyClick(Notice()->btnOK, Qt::Key_Escape);
    else
        QVERIFY(Notice()->close());
    QCOMPARE(VisibleNotices(), 0);
    QCOMPARE(Notice()->Wanted(), !ticked);
    // Holds in both directions: "True" is stored when ticked, and is not when unticked.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::DisableDialogCopy) == QLatin1String("True"), ticked);
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), ticked ? 0 : 1);
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::switchedOnAgain()
{
    Program program;
    Click(Panel()->btnClipboard);
    DismissNotice(true);
    // The grid's menu follows the switch, and ticking it turns the notice on.
    QVERIFY(!Viewer()->actCopyNotice->isChecked());
    // Created after the dismissal, so the signals counted are those the menu causes.
    QSignalSpy switched(Notice(), &TDlgCopy::WantedChanged);
    Viewer()->actCopyNotice->trigger();
    QCOMPARE(switched.size(), 1);
    QCOMPARE(switched.front().front().toBool(), true);
    QVERIFY(Viewer()->actCopyNotice->isChecked());
    // Only "True" switches the notice off, so what is stored instead, if anything, is left open.
    QVERIFY(SettingsStore().ReadString(SettingsKeys::DisableDialogCopy) != QLatin1String("True"));
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
    // Dismissed without a new tick, it stays on.
    Click(Notice()->btnOK);
    // The button was clicked directly, not through DismissNotice, which would have cleared the box
    // itself and hidden a tick left over from the first notice.
    QVERIFY(Notice()->Wanted());

    // After the restart, the notice and the menu item must both take their state from the store.
    program.Restart();
    QVERIFY(Notice()->Wanted());
    QVERIFY(Viewer()->actCopyNotice->isChecked());
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
    QVERIFY(program.ui.errors.isEmpty());
}

// Widgets and the clipboard need a full application object, which this main creates before the
// first test runs.
QTEST_MAIN(TestCopy)
#include "tst_copy.moc"

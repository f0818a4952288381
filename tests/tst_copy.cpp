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
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

QString Typeface(int row)
{
    return FontTable().at(static_cast<size_t>(row)).familyName;
}

// The first two typefaces of the table that look different: a Mincho and a Gothic.
const QStringList Typefaces = {Typeface(0), Typeface(2)};

FixtureRow Record(const QString &unicode)
{
    return {{QStringLiteral("UNICODE"), unicode}, {QStringLiteral("SJISCODE"), QStringLiteral("F040")}};
}

// A working folder, settings of its own and the four windows, opened with a
// typeface remembered so that the panel starts with a search done.
class Program
{
public:
    explicit Program(const std::vector<FixtureRow> &rows = {Record("4E00"), Record("4E01")},
                     const QString &disableNotice = QString())
        : data(rows)
    {
        SettingsStore store;
        store.WriteString(SettingsKeys::Font, Typefaces.front());
        if (!disableNotice.isNull())
            store.WriteString(SettingsKeys::DisableDialogCopy, disableNotice);
        Restart();
    }

    void Restart()
    {
        forms.reset();
        forms = std::make_unique<ScopedForms>(data.BaseDir(), Typefaces);
    }

    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    std::unique_ptr<ScopedForms> forms;
};

void Click(QAbstractButton *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QString ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

bool IsBlank(const PictureBox *picture)
{
    return picture->Canvas() == PictureBox(picture->width(), picture->height()).Canvas();
}

int VisibleNotices()
{
    int visible = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        visible += qobject_cast<TDlgCopy *>(window) && window->isVisible();
    return visible;
}

void DismissNotice(bool switchOff)
{
    Notice()->chkNeverAgain->setChecked(switchOff);
    Click(Notice()->findChild<QPushButton *>(QStringLiteral("Button1")));
}

} // namespace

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
};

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
    const char32_t beyondBmp = 0x20B9F;
    QTest::newRow("surrogate pair") << "20B9F" << QString::fromUcs4(&beyondBmp, 1);
}

void TestCopy::copiesCurrentCharacter()
{
    QFETCH(QString, unicode);
    QFETCH(QString, copied);

    Program program({Record("4E01"), Record(unicode)});
    Viewer()->CurCol = 1;
    Viewer()->ShowCharacterInfo();
    Click(Panel()->btnClipboard);
    QCOMPARE(ClipboardText(), copied);
    QVERIFY(!IsBlank(Panel()->imgCopied));
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::searchResetsToFirstResult()
{
    Program program;
    Viewer()->CurCol = 1;
    Viewer()->ShowCharacterInfo();
    Click(Panel()->btnSearch);
    Click(Panel()->btnClipboard);
    QCOMPARE(ClipboardText(), QStringLiteral("一"));
}

void TestCopy::emptyListChangesNothing()
{
    Program program;
    Click(Panel()->btnClipboard);
    DismissNotice(false);
    const QImage picture = Panel()->imgCopied->Canvas();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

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
    Viewer()->CurCol = 1;
    Viewer()->ShowCharacterInfo();
    Click(Panel()->btnClipboard);
    // A blank 40 x 40 picture with 字 drawn at a 37-pixel em, centred at the
    // top of the rectangle from (3, 3) to (39, 39).
    PictureBox expected(40, 40);
    expected.DrawGlyph(QStringLiteral("字"), Panel()->cmbTypeface->currentText(), 37, QRect(3, 3, 36, 36));
    QVERIFY(expected.Canvas() != PictureBox(40, 40).Canvas());
    QCOMPARE(Panel()->imgCopied->Canvas(), expected.Canvas());
}

void TestCopy::noticeFollowsStoredSwitch_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("notices");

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
    Viewer()->CurCol = 1;
    Viewer()->ShowCharacterInfo();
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
    QCOMPARE(SettingsStore().ReadString(QStringLiteral("DisableDiallogCopy")), QStringLiteral("True"));
    Click(Panel()->btnClipboard);
    QCOMPARE(VisibleNotices(), 0);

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
    QVERIFY(QFile::remove(store));
    QVERIFY(QDir().mkpath(store));

    DismissNotice(true);
    QCOMPARE(program.ui.errors.size(), 1);
    QVERIFY2(program.ui.errors.front().contains("DisableDiallogCopy"), qPrintable(program.ui.errors.front()));
    QCOMPARE(VisibleNotices(), 1);
    QVERIFY(!Notice()->Wanted());
}

QTEST_MAIN(TestCopy)
#include "tst_copy.moc"

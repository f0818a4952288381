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
    DlgCopy->CheckBox1->setChecked(switchOff);
    Click(DlgCopy->findChild<QPushButton *>(QStringLiteral("Button1")));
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
    fmTarget->CurCol = 1;
    Click(fmSearch->btnClipboard);
    QCOMPARE(ClipboardText(), copied);
    QVERIFY(!IsBlank(fmSearch->Image4));
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::searchResetsToFirstResult()
{
    Program program;
    fmTarget->CurCol = 1;
    Click(fmSearch->btnSearch);
    Click(fmSearch->btnClipboard);
    QCOMPARE(ClipboardText(), QStringLiteral("一"));
}

void TestCopy::emptyListChangesNothing()
{
    Program program;
    Click(fmSearch->btnClipboard);
    DismissNotice(false);
    const QImage picture = fmSearch->Image4->Canvas();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    fmSearch->edtYomi->setText(QStringLiteral("ない"));
    Click(fmSearch->btnSearch);
    QVERIFY(fmTarget->FontDataList.empty());
    // The grid's popup item and double click reach the copy with the button disabled.
    fmSearch->btnClipboardClick();

    QCOMPARE(ClipboardText(), QStringLiteral("before"));
    QCOMPARE(fmSearch->Image4->Canvas(), picture);
    QCOMPARE(VisibleNotices(), 0);
}

void TestCopy::drawsInTheChosenTypeface()
{
    for (const QString &typeface : Typefaces) {
        if (QFontInfo(QFont(typeface)).family() != typeface)
            QSKIP(qPrintable(typeface + " is not installed"));
    }
    Program program;
    Click(fmSearch->btnClipboard);
    const QImage first = fmSearch->Image4->Canvas();
    // No new search: the copy reads the typeface each time it draws.
    fmSearch->cmbTypeface->setCurrentIndex(1);
    Click(fmSearch->btnClipboard);
    QVERIFY(fmSearch->Image4->Canvas() != first);
}

void TestCopy::glyphSitsInItsRectangle()
{
    Program program({Record("4E00"), Record("5B57")});
    fmTarget->CurCol = 1;
    Click(fmSearch->btnClipboard);
    // A blank 40 x 40 picture with 字 drawn at a 37-pixel em, centred at the
    // top of the rectangle from (3, 3) to (39, 39).
    PictureBox expected(40, 40);
    expected.DrawGlyph(QStringLiteral("字"), fmSearch->cmbTypeface->currentText(), 37, QRect(3, 3, 36, 36));
    QVERIFY(expected.Canvas() != PictureBox(40, 40).Canvas());
    QCOMPARE(fmSearch->Image4->Canvas(), expected.Canvas());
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
    Click(fmSearch->btnClipboard);
    QCOMPARE(VisibleNotices(), notices);
}

void TestCopy::secondCopyKeepsOneNotice()
{
    Program program;
    Click(fmSearch->btnClipboard);
    fmTarget->CurCol = 1;
    Click(fmSearch->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
    QCOMPARE(ClipboardText(), QStringLiteral("丁"));
}

void TestCopy::okWithoutTickKeepsNoticeOn()
{
    Program program;
    Click(fmSearch->btnClipboard);
    DismissNotice(false);
    QCOMPARE(VisibleNotices(), 0);
    QVERIFY(SettingsStore().ReadString(SettingsKeys::DisableDialogCopy).isEmpty());
    Click(fmSearch->btnClipboard);
    QCOMPARE(VisibleNotices(), 1);
}

void TestCopy::switchedOffForThisAndLaterRuns()
{
    Program program;
    Click(fmSearch->btnClipboard);
    DismissNotice(true);
    QCOMPARE(VisibleNotices(), 0);
    QCOMPARE(SettingsStore().ReadString(QStringLiteral("DisableDiallogCopy")), QStringLiteral("True"));
    Click(fmSearch->btnClipboard);
    QCOMPARE(VisibleNotices(), 0);

    program.Restart();
    QVERIFY(!ShowCopyNotice);
    Click(fmSearch->btnClipboard);
    QCOMPARE(VisibleNotices(), 0);
    QVERIFY(program.ui.errors.isEmpty());
}

void TestCopy::failedSettingsWriteKeepsNoticeShown()
{
    Program program;
    Click(fmSearch->btnClipboard);
    // A folder where the settings file should be: the store cannot be written.
    const QString store = QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvellon", "Quillmere").fileName();
    QVERIFY(QFile::remove(store));
    QVERIFY(QDir().mkpath(store));

    DismissNotice(true);
    QCOMPARE(program.ui.errors.size(), 1);
    QVERIFY2(program.ui.errors.front().contains("DisableDiallogCopy"), qPrintable(program.ui.errors.front()));
    QCOMPARE(VisibleNotices(), 1);
    QVERIFY(!ShowCopyNotice);
}

QTEST_MAIN(TestCopy)
#include "tst_copy.moc"

// The radical picker: its table of choices, its pages, what it hands back.

#include "FontData.h"
#include "FontTable.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "RadicalTable.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <iterator>
#include <set>

namespace {

// Every choice, page by page in display order (left to right in rows of five,
// then down), as the form its picture shows, the radical number it picks and
// its picture number; a variant form 215-235 also names the Kangxi radical it
// is a form of after "=" (0: none is known).
const char16_t *const ChoicesByPage[] = {
    u"一1/1 丨2/2 丶3/3 丿4/4 乙5/6 亅6/7",
    u"二7/8 亠8/9 人9/10 亻215=9/11 𠆢216=9/12 儿10/13 入11/14 八12/15 冂13/16 冖14/17 冫15/18 "
    u"几16/19 凵17/20 刀18/21 刂217=18/22 力19/23 勹20/24 匕21/25 匚22/26 匸23/27 十24/28 卜25/29 "
    u"卩26/30 厂27/31 厶28/32 又29/33",
    u"口30/34 囗31/35 土32/36 士33/37 夂34/38 夊35/39 夕36/40 大37/41 女38/42 〓218=0/282 子39/43 "
    u"〓219=0/283 宀40/44 寸41/45 小42/46 尢43/48 尸44/49 屮45/50 山46/52 巛47/53 工48/55 己49/56 "
    u"巾50/59 干51/60 幺52/61 广53/62 廴54/63 廾55/64 弋56/65 弓57/66 彐58/288 彡59/68 彳60/69 "
    u"忄221=61/71 扌222=64/72 氵85/73 犭227=94/75 艹140/76 辶162/77 阝232=163/78 阝170/79",
    u"心61/80 㣺220=61/81 戈62/82 戶63/83 手64/84 支65/85 攴66/86 攵235=66/87 文67/88 斗68/89 "
    u"斤69/90 方70/91 无71/92 日72/94 曰73/95 月74/96 月130/278 木75/97 欠76/98 止77/99 歹78/100 "
    u"殳79/101 毋80/102 比81/103 毛82/104 氏83/105 气84/106 火86/108 灬225=86/109 爪87/112 "
    u"父88/113 爻89/114 爿90/115 片91/116 牙92/117 牛93/118 牜226=93/285 犬94/119 〓228=0/286 "
    u"耂229=125/122",
    u"玄95/128 玉96/129 瓜97/130 瓦98/131 甘99/132 生100/133 用101/134 田102/135 疋103/136 "
    u"疒104/138 癶105/139 白106/140 皮107/141 皿108/142 目109/143 矛110/144 矢111/146 石112/147 "
    u"示113/148 禸114/149 禾115/150 穴116/289 立117/152 氺224=85/156 罒122/158 衤230=145/160",
    u"竹118/277 米119/162 糸120/163 缶121/164 羊123/166 𦍌234=123/167 羽124/168 老125/169 "
    u"而126/170 耒127/171 耳128/172 聿129/173 自132/176 至133/177 臼134/178 舌135/179 舛136/180 "
    u"舟137/181 艮138/182 色139/183 虍141/185 虫142/186 血143/187 行144/188 衣145/189 襾146/191",
    u"臣131/175 見147/193 角148/194 言149/195 訁231=149/287 谷150/196 豆151/197 豕152/198 "
    u"豸153/199 貝154/200 赤155/201 走156/279 足157/204 身158/205 車159/206 辛160/207 辰161/208 "
    u"邑163/210 酉164/211 釆165/212 里166/213",
    u"金167/219 長168/220 門169/221 隶171/222 隹172/224 雨173/280 靑174/290 非175/227 "
    u"飠233=184/228",
    u"面176/229 革177/232 韋178/233 韭179/234 音180/235 頁181/236 風182/237 飛183/238 食184/239 "
    u"首185/240 香186/242",
    u"馬187/243 骨188/244 高189/245 髟190/246 鬥191/247 鬯192/248 鬲193/249 鬼194/250",
    u"魚195/253 鳥196/254 鹵197/255 鹿198/256 麥199/281 麻200/257 黄201/259 黒203/260",
    u"黍202/263 黹204/264",
    u"黽205/265 鼎206/268 鼓207/269 鼠208/270",
    u"鼻209/271 齊210/272",
    u"齒211/273",
    u"龍212/274 龜213/275",
    u"龠214/276",
};
// Taken from the table, one string for each stroke count, 17 in all. Loops over the pages run from
// 1 to Pages.
constexpr int Pages = int(std::size(ChoicesByPage));

// 223 is a variant form whose form and radical are unknown and that no record has.
constexpr int NotOffered = 223;

// One entry of the table taken apart. "亻215=9/11" gives the form 亻, radical 215, kangxi 9 and
// picture 11.
struct Choice {
    QString form;
    int radical;
    // The same as radical where the entry has no "=" part, and 0 for a form whose radical is
    // unknown.
    int kangxi;
    // Numbers the file in bmp/20. It differs from the radical number: radical 5 has picture 6.
    int picture;
};

// The stroke count must be from 1 to Pages, as it is turned into an index without a check.
std::vector<Choice> ChoicesOn(int strokes)
{
    // The form is whatever stands before the first digit, then come the radical, an optional "="
    // with a number, and the picture after the slash. Made once and kept for later calls.
    static const QRegularExpression entry(QStringLiteral("^(\\D+)(\\d+)(?:=(\\d+))?/(\\d+)$"));
    std::vector<Choice> choices;
    for (const QString &text : QString::fromUtf16(ChoicesByPage[strokes - 1]).split(u' ')) {
        const QRegularExpressionMatch match = entry.match(text);
        // A mistyped entry ends the program, as skipping it would quietly shorten the page the
        // tests expect.
        if (!match.hasMatch())
            qFatal("bad entry %s", qPrintable(text));
        const int radical = match.captured(2).toInt();
        // "〓218=0/282" has the text "0" after "=", which is not empty, so its 0 is kept. "人9/10"
        // has none and takes its own 9.
        const int kangxi = match.captured(3).isEmpty() ? radical : match.captured(3).toInt();
        choices.push_back({match.captured(1), radical, kangxi, match.captured(4).toInt()});
    }
    return choices;
}

// The three-stroke page has nine rows, which close up to clear the buttons.
int RowPitch(int strokes)
{
    // With 41 choices in rows of five, the ninth row lies at 48 + 8 x 35 = 328. That is as low as
    // the eighth row of the four-stroke page, 48 + 7 x 40.
    return strokes == 3 ? 35 : 40;
}

QString RadioName(int radical)
{
    // Three digits with leading zeros, so 5 gives "radical005".
    return QStringLiteral("radical%1").arg(radical, 3, 10, QLatin1Char('0'));
}

// Looks up a control by type and object name at any depth. The result is never null, as a missing
// control ends the program, so callers use it without a check.
template <typename T>
T *Child(QWidget &parent, const QString &name)
{
    T *child = parent.findChild<T *>(name);
    if (!child)
        qFatal("no control %s", qPrintable(name));
    return child;
}

void Click(QWidget &parent, const QString &name)
{
    // The common base class lets this press the page buttons, the radio buttons and the OK, cancel
    // and back buttons alike.
    QTest::mouseClick(Child<QAbstractButton>(parent, name), Qt::LeftButton);
}

// A click on a radical: its stroke-count page first, as the user must.
struct Pick {
    int strokes;
    int radical;
};

// Answers the next showing of the picker: picks, then presses closeWith.
void Answer(UiRecorder &ui, std::vector<Pick> picks, const QString &closeWith)
{
    // The function kept here runs later, when the picker is shown, so it holds copies of the picks
    // and of the name. It replaces any earlier answer and stays until another is set.
    ui.modal = [picks, closeWith](QDialog &dialog) {
        dialog.show();
        // Going back after each pick returns to the main page, where the stroke buttons for the
        // next pick are. With no picks, only the closing button is pressed.
        for (const Pick &pick : picks) {
            Click(dialog, QStringLiteral("spdbtn%1").arg(pick.strokes));
            Click(dialog, RadioName(pick.radical));
            Click(dialog, QStringLiteral("btnBack"));
        }
        Click(dialog, closeWith);
        return dialog.result();
    };
}

// Looks through the pages together, so a button left checked on a hidden page is found too.
QList<QRadioButton *> CheckedButtons(TfmRadical &picker)
{
    QList<QRadioButton *> checked;
    for (QRadioButton *button : picker.findChildren<QRadioButton *>()) {
        if (button->isChecked())
            checked << button;
    }
    return checked;
}

// The folder must exist already, as saving an image does not create one.
void WriteBitmap(const QString &path, QColor colour)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

} // namespace

class TestRadical : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pick_data();
    void pick();
    void searchConditionFollowsOkOnly();
    void onlyOneRadioButtonChecked();
    void backIsDisabledExactlyOnMainPage();
    void pathRanges_data();
    void pathRanges();
    void pagesHoldEveryRadicalOnce();
    void everyChoiceInDisplayOrder_data();
    void everyChoiceInDisplayOrder();
    void choicesClearTheButtons();
    void choiceFindsItsRecordsOrSaysNoMatch_data();
    void choiceFindsItsRecordsOrSaysNoMatch();
    void missingOrBrokenPictureLeavesBoxBlank();
    void escapeCancels_data();
    void escapeCancels();

private:
    // Declared before the picker, which is given the recorder when it is made. Members are
    // destroyed in reverse order, so the recorder outlives it.
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<TfmRadical> m_picker;
    // The tests using this place compare the paths built from it as text.
    const DataPlace m_place{QStringLiteral("/data")};
    const QString m_radicalDir = QStringLiteral("/data/Radical/");
};

// QtTest calls this before each test and before each row of a test's table, so no pick or checked
// button carries over from one to the next.
void TestRadical::init()
{
    m_ui = std::make_unique<UiRecorder>();
    m_picker = std::make_unique<TfmRadical>(m_place, *m_ui);
}

void TestRadical::cleanup()
{
    // Any error reported to the recorder fails the test, even one whose own checks have passed.
    QVERIFY2(m_ui->errors.isEmpty(), qPrintable(m_ui->errors.join('\n')));
    // The picker goes first, as it was made with the recorder.
    m_picker.reset();
    m_ui.reset();
}

void TestRadical::pick_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("radical");
    QTest::addColumn<QString>("radicalNo");
    QTest::addColumn<QString>("picture");

    QTest::newRow("one digit") << 1 << 5 << "005" << "bmp/20/6.bmp";
    // Radical 85 stands on the three-stroke page in its form 氵, so the page does not follow from
    // the radical number.
    QTest::newRow("two digits, variant page") << 3 << 85 << "085" << "bmp/20/73.bmp";
    QTest::newRow("extra number") << 2 << 215 << "215" << "bmp/20/11.bmp";
    QTest::newRow("last page") << 17 << 214 << "214" << "bmp/20/276.bmp";
}

void TestRadical::pick()
{
    QFETCH(int, strokes);
    QFETCH(int, radical);
    QFETCH(QString, radicalNo);
    QFETCH(QString, picture);

    // The answer must be set before ShowModal, which runs it in place of waiting for a user.
    Answer(*m_ui, {{strokes, radical}}, QStringLiteral("btnOK"));
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    // No value would mean the picker was cancelled, or closed with OK before any pick.
    QVERIFY(pick);
    QCOMPARE(pick->radical, radicalNo.toInt());
    // The pick holds only a picture number. The place turns it into a path, such as 6 into
    // bmp/20/6.bmp.
    QCOMPARE(m_place.ChoicePicturePath(pick->pictureNo), m_radicalDir + picture);
}

void TestRadical::searchConditionFollowsOkOnly()
{
    ScopedSettings settings;
    DataFolder data;
    QVERIFY(QDir(data.BaseDir()).mkpath(QStringLiteral("Radical/bmp/20")));
    // Picture 6 belongs to radical 5 and picture 11 to radical 215. The two colours show later
    // which pick the panel displays.
    WriteBitmap(data.BaseDir() + "/Radical/bmp/20/6.bmp", Qt::red);
    WriteBitmap(data.BaseDir() + "/Radical/bmp/20/11.bmp", Qt::blue);
    ScopedForms forms(*m_ui, data.BaseDir());
    // One round as the user sees it: sets the answer, then presses the panel's button, which shows
    // the picker.
    const auto select = [&](std::vector<Pick> picks, const char *closeWith) {
        Answer(*m_ui, std::move(picks), QLatin1String(closeWith));
        QTest::mouseClick(Panel()->btnSelect, Qt::LeftButton);
    };

    // OK before any pick: no radical, so the condition is cleared.
    Panel()->TakeRadicalPick({9, 11});
    // Starts from a condition that is set, as a panel without one could not show that OK clears
    // it.
    QCOMPARE(Panel()->Conditions().radical, 9);
    select({}, "btnOK");
    QCOMPARE(Panel()->Conditions().radical, 0);

    select({{1, 5}}, "btnOK");
    QCOMPARE(Panel()->Conditions().radical, 5);
    // Cancel leaves both the condition and the picture of the earlier pick, radical 5 in red.
    select({{2, 215}}, "btnCancel");
    QCOMPARE(Panel()->Conditions().radical, 5);
    QCOMPARE(Panel()->imgRadical->Canvas().pixelColor(10, 10), QColor(Qt::red));

    // The cancelled pick is what a later OK hands back, though no button shows it.
    bool noneChecked = false;
    m_ui->modal = [&](QDialog &dialog) {
        // Noted before OK is pressed and checked after the picker has closed. Picker() is the one
        // the panel shows, not m_picker.
        noneChecked = CheckedButtons(*Picker()).isEmpty();
        Click(dialog, QStringLiteral("btnOK"));
        return dialog.result();
    };
    QTest::mouseClick(Panel()->btnSelect, Qt::LeftButton);
    QVERIFY(noneChecked);
    // The picker remembers the last radical clicked apart from the state of its buttons, and OK
    // hands back what it remembers.
    QCOMPARE(Panel()->Conditions().radical, 215);
    QCOMPARE(Panel()->imgRadical->Canvas().pixelColor(10, 10), QColor(Qt::blue));
}

void TestRadical::onlyOneRadioButtonChecked()
{
    // The second click on the same button must not uncheck it.
    Answer(*m_ui, {{1, 5}, {4, 61}, {4, 61}}, QStringLiteral("btnCancel"));
    // The result does not matter here, as the buttons are looked at after the picker has closed.
    m_picker->ShowModal();
    const QList<QRadioButton *> checked = CheckedButtons(*m_picker);
    // Radicals 5 and 61 are on different pages, so a click must uncheck a button on a page that is
    // not shown.
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.front()->objectName(), RadioName(61));
}

void TestRadical::backIsDisabledExactlyOnMainPage()
{
    // Each step notes the page shown and whether "戻る" is enabled.
    QStringList seen;
    // Adds a text such as "Radical3 1": the object name of the page shown, then 1 if the button is
    // enabled and 0 if not.
    const auto note = [&seen](QDialog &dialog) {
        seen << QStringLiteral("%1 %2")
                    .arg(Child<QStackedWidget>(dialog, QStringLiteral("PageControl1"))->currentWidget()->objectName())
                    .arg(Child<QAbstractButton>(dialog, QStringLiteral("btnBack"))->isEnabled());
    };
    m_ui->modal = [&](QDialog &dialog) {
        dialog.show();
        note(dialog);
        for (int strokes = 1; strokes <= 17; ++strokes) {
            Click(dialog, QStringLiteral("spdbtn%1").arg(strokes));
            note(dialog);
            Click(dialog, QStringLiteral("btnBack"));
            note(dialog);
        }
        // Leaves by cancel while page 3 is open, so that the next showing has something to reset.
        Click(dialog, QStringLiteral("spdbtn3"));
        Click(dialog, QStringLiteral("btnCancel"));
        return dialog.result();
    };
    m_picker->ShowModal();
    // The next showing starts on the main page again.
    m_ui->modal = [&](QDialog &dialog) {
        note(dialog);
        // Gives the result directly, without pressing a button of the dialog.
        return int(QDialog::Rejected);
    };
    m_picker->ShowModal();

    // One note from the start, two for each of the 17 stroke counts and one from the second
    // showing make 36.
    QStringList expected{QStringLiteral("RadicalMain 0")};
    for (int strokes = 1; strokes <= 17; ++strokes)
        expected << QStringLiteral("Radical%1 1").arg(strokes) << QStringLiteral("RadicalMain 0");
    expected << QStringLiteral("RadicalMain 0");
    QCOMPARE(seen, expected);
}

// Choice pictures are numbered 1 to 290 and info pictures 1 to 235. A number outside its range
// gives an empty path, and the rows test both sides of the limits.
void TestRadical::pathRanges_data()
{
    QTest::addColumn<bool>("info");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("path");

    QTest::newRow("small 0") << false << 0 << "";
    QTest::newRow("small 1") << false << 1 << "bmp/20/1.bmp";
    QTest::newRow("small 290") << false << 290 << "bmp/20/290.bmp";
    QTest::newRow("small 291") << false << 291 << "";
    QTest::newRow("info 0") << true << 0 << "";
    QTest::newRow("info 235") << true << 235 << "bmp/info/235.bmp";
    QTest::newRow("info 236") << true << 236 << "";
}

void TestRadical::pathRanges()
{
    QFETCH(bool, info);
    QFETCH(int, number);
    QFETCH(QString, path);

    // The folder is put in front only of a path that is expected, so that a refused number is
    // compared with an empty text.
    const QString expected = path.isEmpty() ? QString() : m_radicalDir + path;
    QCOMPARE(info ? m_place.RadicalPicturePath(number) : m_place.ChoicePicturePath(number), expected);
}

// The buttons in reading order, row by row and left to right within a row. Sorting by position
// makes the order independent of the one in which the picker created them.
QList<QRadioButton *> ButtonsOnPage(TfmRadical &picker, int strokes)
{
    auto *page = Child<QWidget>(picker, QStringLiteral("Radical%1").arg(strokes));
    QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
    std::sort(buttons.begin(), buttons.end(), [](const QRadioButton *a, const QRadioButton *b) {
        // Compares y first and x only for equal y, so the buttons of one row must share the same y
        // exactly.
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return buttons;
}

// Every Kangxi radical and every variant form but one can be picked, each
// on one page only, and the pages hold what the table lists and no more.
void TestRadical::pagesHoldEveryRadicalOnce()
{
    // Keeps repeated numbers, so a radical offered on two pages is counted twice and fails the
    // check.
    std::multiset<int> radicals;
    for (int strokes = 1; strokes <= Pages; ++strokes) {
        const QList<QRadioButton *> buttons = ButtonsOnPage(*m_picker, strokes);
        // Equal counts here, with the names checked choice by choice in everyChoiceInDisplayOrder,
        // tie each page to its line of the table.
        QCOMPARE(buttons.size(), qsizetype(ChoicesOn(strokes).size()));
        for (const QRadioButton *button : buttons)
            radicals.insert(button->objectName().mid(7).toInt());
    }
    for (int radical = 1; radical <= 235; ++radical)
        QVERIFY2(int(radicals.count(radical)) == (radical == NotOffered ? 0 : 1), qPrintable(QString::number(radical)));
    // 235 numbers less the one not offered. With each number already counted once, a larger total
    // means a button whose number lies outside 1 to 235.
    QCOMPARE(int(radicals.size()), 235 - 1);
}

void TestRadical::everyChoiceInDisplayOrder_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("radical");
    QTest::addColumn<int>("kangxi");
    QTest::addColumn<int>("picture");
    for (int strokes = 1; strokes <= Pages; ++strokes) {
        const std::vector<Choice> choices = ChoicesOn(strokes);
        for (int position = 0; position < int(choices.size()); ++position) {
            const Choice &choice = choices[size_t(position)];
            // The row name counts positions from 1, while the position passed to the test counts
            // from 0.
            QTest::addRow("%d strokes, %d: %s %d", strokes, position + 1, qPrintable(choice.form), choice.radical)
                << strokes << position << choice.radical << choice.kangxi << choice.picture;
        }
    }
}

// Each choice at its place, picking its radical and picture; a variant form
// finds the Kangxi radical it is a form of, the others their own.
void TestRadical::everyChoiceInDisplayOrder()
{
    QFETCH(int, strokes);
    QFETCH(int, position);
    QFETCH(int, radical);
    QFETCH(int, kangxi);
    QFETCH(int, picture);
    // The buttons of the picker that init() made for this row, and the same picker is shown
    // further down.
    const QList<QRadioButton *> buttons = ButtonsOnPage(*m_picker, strokes);
    // Fails cleanly when the page has too few buttons, before the index is used.
    QVERIFY(position < buttons.size());
    QRadioButton *button = buttons[position];
    QCOMPARE(button->objectName(), RadioName(radical));
    // Five columns 64 apart and rows one pitch apart. Position 7 on the two-stroke page is column
    // 2 of row 1, at x = 8 + 128 = 136 and y = 48 + 40 = 88.
    QCOMPARE(button->pos(), QPoint(8 + 64 * (position % 5), 48 + RowPitch(strokes) * (position / 5)));
    // Only a variant form is looked up. For 〓218 the lookup must give 0, as the table has it.
    QCOMPARE(IsKangxiRadical(radical) ? radical : KangxiRadicalOf(radical), kangxi);

    m_ui->modal = [&](QDialog &dialog) {
        dialog.show();
        Click(dialog, QStringLiteral("spdbtn%1").arg(strokes));
        // Clicks the button found by its position, so that place, name, radical and picture are
        // shown to belong to the same choice.
        QTest::mouseClick(button, Qt::LeftButton);
        Click(dialog, QStringLiteral("btnOK"));
        return dialog.result();
    };
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, radical);
    QCOMPARE(pick->pictureNo, picture);
    QCOMPARE(m_place.ChoicePicturePath(pick->pictureNo), m_radicalDir + QStringLiteral("bmp/20/%1.bmp").arg(picture));
}

// No choice lies under the buttons, which lie over the pages.
void TestRadical::choicesClearTheButtons()
{
    // The top edge of the cancel button stands for the whole row of buttons.
    const int buttonsTop = m_picker->btnCancel->y();
    for (int strokes = 1; strokes <= Pages; ++strokes) {
        auto *page = Child<QWidget>(*m_picker, QStringLiteral("Radical%1").arg(strokes));
        // Takes in whatever widgets the page holds, not only the radio buttons.
        for (const QWidget *child : page->findChildren<QWidget *>())
            QVERIFY2(child->geometry().bottom() < buttonsTop, qPrintable(child->objectName()));
    }
}

void TestRadical::choiceFindsItsRecordsOrSaysNoMatch_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("radical");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QStringList>("found");
    // The columns are the page, the radical, its picture number and the codes the search must
    // list.
    QTest::newRow("匚, once without a choice") << 2 << 22 << 26 << QStringList{"5323"};
    QTest::newRow("鼻, once without a choice") << 14 << 209 << 271 << QStringList{"9F3B"};
    // 216 is a form of radical 9, and the table holds 人 with radical 9. The search still finds
    // nothing, as it looks for the number picked and not for the radical behind it.
    QTest::newRow("𠆢, no record") << 2 << 216 << 12 << QStringList{};
}

// A radical picked and searched for lists its records; one that no record
// has gives the no-match message.
void TestRadical::choiceFindsItsRecordsOrSaysNoMatch()
{
    QFETCH(int, strokes);
    QFETCH(int, radical);
    QFETCH(int, picture);
    QFETCH(QStringList, found);
    ScopedSettings settings;
    // One record for each radical that is found, and 人, which none of the rows may find.
    DataFolder data({{{"UNICODE", "5323"}, {"StrokeN", "6"}, {"RadicalN", "22"}},
                     {{"UNICODE", "9F3B"}, {"StrokeN", "14"}, {"RadicalN", "209"}},
                     {{"UNICODE", "4EBA"}, {"StrokeN", "2"}, {"RadicalN", "9"}}});
    // The picture of the choice, and the info tab's of the record it finds.
    for (const QString &folder : {QStringLiteral("20"), QStringLiteral("info")})
        QVERIFY(QDir(data.BaseDir()).mkpath(QStringLiteral("Radical/bmp/") + folder));
    // The choice's picture is named by its picture number, the info tab's below by the radical
    // number. For 匚 that is 20/26.bmp and info/22.bmp.
    WriteBitmap(QStringLiteral("%1/Radical/bmp/20/%2.bmp").arg(data.BaseDir()).arg(picture), Qt::red);
    WriteBitmap(QStringLiteral("%1/Radical/bmp/info/%2.bmp").arg(data.BaseDir()).arg(radical), Qt::red);
    // Names a font family from the program's own table, and the line after selects the first
    // typeface.
    ScopedForms forms(*m_ui, data.BaseDir(), {FontTable().front().familyName});
    Panel()->cmbTypeface->setCurrentIndex(0);
    Answer(*m_ui, {{strokes, radical}}, QStringLiteral("btnOK"));
    QTest::mouseClick(Panel()->btnSelect, Qt::LeftButton);
    // Checked before the search, so that a failed pick is not taken for a failed search.
    QCOMPARE(Panel()->Conditions().radical, radical);
    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);

    QStringList codes;
    for (const FontDataStruct &record : Viewer()->FontDataList())
        codes << record.UNICODE;
    // Also shows that the other two records stay out of the result.
    QCOMPARE(codes, found);
    QStringList messages;
    for (const UiRecorder::Message &message : m_ui->messages)
        messages << message.text;
    // Exactly one message when nothing is found, and none when there is a result.
    QCOMPARE(messages, found.isEmpty() ? QStringList{"条件に符合する文字がありません"} : QStringList{});
}

void TestRadical::missingOrBrokenPictureLeavesBoxBlank()
{
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("Radical/bmp/20")));
    const QString folder = base.path() + QStringLiteral("/Radical/bmp/20/");
    // Picture 6 is the one whole file and belongs to radical 5. Picture 7 is radical 6's, picture
    // 2 is radical 2's, and radical 1 gets no file.
    WriteBitmap(folder + "6.bmp", Qt::red);
    QFile broken(folder + "7.bmp");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Starts with the two letters that mark a BMP, so the kind looks right and the content fails
    // only after that.
    broken.write("BM not a bitmap");
    broken.close();
    // Cut to half: Qt alone would fill the missing rows with whatever memory held.
    WriteBitmap(folder + "2.bmp", Qt::red);
    QVERIFY(QFile(folder + "2.bmp").resize(QFileInfo(folder + "2.bmp").size() / 2));
    // Replaces the picker made by init() with one over this folder. The files must be written by
    // now.
    m_picker = std::make_unique<TfmRadical>(DataPlace(base.path()), *m_ui);

    // Radical 6 has the broken picture and can still be picked. cleanup() sees to it that no error
    // was reported on the way.
    Answer(*m_ui, {{1, 6}}, QStringLiteral("btnOK"));
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, 6);
    // The boxes are named by radical number, not by picture number: "picture005" shows 6.bmp.
    const auto canvas = [&](int radical) {
        return Child<PictureBox>(*m_picker, QStringLiteral("picture%1").arg(radical, 3, 10, QLatin1Char('0')))
            ->Canvas();
    };
    QCOMPARE(canvas(5).pixelColor(10, 10), QColor(Qt::red));
    // In this order a missing file, one cut to half and one that is no bitmap. They must look the
    // same.
    for (int radical : {1, 2, 6}) {
        QCOMPARE(canvas(radical).pixelColor(10, 10), QColor(Qt::white));
        // The black corner belongs to the outline of a blank box, so the box was drawn blank and
        // not merely left white.
        QCOMPARE(canvas(radical).pixelColor(0, 0), QColor(Qt::black));
    }
}

void TestRadical::escapeCancels_data()
{
    QTest::addColumn<bool>("escape"); // else キャンセル
    QTest::newRow("Escape") << true;
    QTest::newRow("キャンセル") << false;
}

void TestRadical::escapeCancels()
{
    QFETCH(bool, escape);
    // Counts the signal, as the result alone would not show a dialog that was rejected twice.
    int rejected = 0;
    m_ui->modal = [escape, &rejected](QDialog &dialog) {
        dialog.show();
        QObject::connect(&dialog, &QDialog::rejected, [&rejected] { ++rejected; });
        Click(dialog, QStringLiteral("spdbtn1"));
        Click(dialog, RadioName(5));
        if (escape)
            QTest::keyClick(Child<QRadioButton>(dialog, RadioName(5)), Qt::Key_Escape);
        else
            Click(dialog, QStringLiteral("btnCancel"));
        return dialog.result();
    };
    // A cancelled picker hands back nothing, although a radical was clicked.
    QVERIFY(!m_picker->ShowModal());
    QCOMPARE(rejected, 1);
    QVERIFY(m_picker->isHidden());
    // As with キャンセル, the radical clicked is remembered for the next OK.
    Answer(*m_ui, {}, QStringLiteral("btnOK"));
    // No radical is clicked in this second showing, so the 5 can only come from the cancelled one.
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, 5);
}

// The picker is made of widgets, so the tests need the full application object.
QTEST_MAIN(TestRadical)
#include "tst_radical.moc"

// The radical picker: its table of choices, its pages, what it hands back.

#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <set>

namespace {

const int CountsPerPage[17] = {6, 24, 39, 35, 18, 25, 16, 8, 7, 4, 7, 1, 1, 1, 1, 2, 1};
const std::set<int> AbsentRadicals = {22,  23,  45,  56,  68,  71,  78,  84,  89,  97,  100, 101, 103,
                                      105, 107, 110, 114, 121, 155, 160, 161, 165, 166, 171, 176, 179,
                                      183, 185, 188, 190, 192, 193, 200, 204, 205, 207, 208, 209, 223};

// Radical number / picture number of every radio button, page by page, in
// display order: left to right in rows of five, then down.
const char *const PagePairs[17] = {
    "1/1 2/2 3/3 4/4 5/6 6/7",
    "7/8 8/9 9/10 215/11 216/12 10/13 11/14 12/15 13/16 14/17 15/18 16/19 17/20 18/21 217/22 19/23 20/24 21/25 "
    "24/28 25/29 26/30 27/31 28/32 29/33",
    "30/34 31/35 32/36 33/37 34/38 35/39 36/40 37/41 38/42 218/282 39/43 219/283 40/44 41/45 42/46 43/48 44/49 "
    "46/52 47/53 48/55 49/56 50/59 51/60 52/61 53/62 54/63 55/64 57/66 58/288 59/68 60/69 221/71 222/72 85/73 "
    "227/75 140/76 162/77 232/78 170/79",
    "61/80 220/81 62/82 63/83 64/84 65/85 66/86 235/87 67/88 69/90 70/91 72/94 73/95 74/96 130/278 75/97 76/98 "
    "77/99 79/101 80/102 81/103 82/104 83/105 86/108 225/109 87/112 88/113 90/115 91/116 92/117 93/118 226/285 "
    "94/119 228/286 229/122",
    "95/128 96/129 98/131 99/132 102/135 104/138 106/140 108/142 109/143 111/146 112/147 113/148 115/150 116/289 "
    "117/152 224/156 122/158 230/160",
    "118/277 119/162 120/163 123/166 234/167 124/168 125/169 126/170 127/171 128/172 129/173 132/176 133/177 "
    "134/178 135/179 136/180 137/181 138/182 139/183 141/185 142/186 143/187 144/188 145/189 146/191",
    "131/175 147/193 148/194 149/195 231/287 150/196 151/197 152/198 153/199 154/200 156/279 157/204 158/205 "
    "159/206 163/210 164/211",
    "167/219 168/220 169/221 172/224 173/280 174/290 175/227 233/228",
    "177/232 178/233 180/235 181/236 182/237 184/239 186/242",
    "187/243 189/245 191/247 194/250",
    "195/253 196/254 197/255 198/256 199/281 201/259 203/260",
    "202/263",
    "206/268",
    "210/272",
    "211/273",
    "212/274 213/275",
    "214/276",
};

QString RadioName(int radical)
{
    return QStringLiteral("radical%1").arg(radical, 3, 10, QLatin1Char('0'));
}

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
    ui.modal = [picks, closeWith](QDialog &dialog) {
        dialog.show();
        for (const Pick &pick : picks) {
            Click(dialog, QStringLiteral("spdbtn%1").arg(pick.strokes));
            Click(dialog, RadioName(pick.radical));
            Click(dialog, QStringLiteral("btnBack"));
        }
        Click(dialog, closeWith);
        return dialog.result();
    };
}

QList<QRadioButton *> CheckedButtons(TfmRadical &picker)
{
    QList<QRadioButton *> checked;
    for (QRadioButton *button : picker.findChildren<QRadioButton *>()) {
        if (button->isChecked())
            checked << button;
    }
    return checked;
}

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
    void missingOrBrokenPictureLeavesBoxBlank();
    void escapeCancels_data();
    void escapeCancels();

private:
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<TfmRadical> m_picker;
    const DataPlace m_place{QStringLiteral("/data")};
    const QString m_radicalDir = QStringLiteral("/data/Radical/");
};

void TestRadical::init()
{
    m_ui = std::make_unique<UiRecorder>();
    m_picker = std::make_unique<TfmRadical>(m_place, *m_ui);
}

void TestRadical::cleanup()
{
    QVERIFY2(m_ui->errors.isEmpty(), qPrintable(m_ui->errors.join('\n')));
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

    Answer(*m_ui, {{strokes, radical}}, QStringLiteral("btnOK"));
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, radicalNo.toInt());
    QCOMPARE(m_place.ChoicePicturePath(pick->pictureNo), m_radicalDir + picture);
}

void TestRadical::searchConditionFollowsOkOnly()
{
    ScopedSettings settings;
    DataFolder data;
    QVERIFY(QDir(data.BaseDir()).mkpath(QStringLiteral("Radical/bmp/20")));
    WriteBitmap(data.BaseDir() + "/Radical/bmp/20/6.bmp", Qt::red);
    WriteBitmap(data.BaseDir() + "/Radical/bmp/20/11.bmp", Qt::blue);
    ScopedForms forms(*m_ui, data.BaseDir());
    const auto select = [&](std::vector<Pick> picks, const char *closeWith) {
        Answer(*m_ui, std::move(picks), QLatin1String(closeWith));
        QTest::mouseClick(Panel()->btnSelect, Qt::LeftButton);
    };

    // OK before any pick: no radical, so the condition is cleared.
    Panel()->TakeRadicalPick({9, 11});
    QCOMPARE(Panel()->Conditions().radical, 9);
    select({}, "btnOK");
    QCOMPARE(Panel()->Conditions().radical, 0);

    select({{1, 5}}, "btnOK");
    QCOMPARE(Panel()->Conditions().radical, 5);
    select({{2, 215}}, "btnCancel");
    QCOMPARE(Panel()->Conditions().radical, 5);
    QCOMPARE(Panel()->imgRadical->Canvas().pixelColor(10, 10), QColor(Qt::red));

    // The cancelled pick is what a later OK hands back, though no button shows it.
    bool noneChecked = false;
    m_ui->modal = [&](QDialog &dialog) {
        noneChecked = CheckedButtons(*Picker()).isEmpty();
        Click(dialog, QStringLiteral("btnOK"));
        return dialog.result();
    };
    QTest::mouseClick(Panel()->btnSelect, Qt::LeftButton);
    QVERIFY(noneChecked);
    QCOMPARE(Panel()->Conditions().radical, 215);
    QCOMPARE(Panel()->imgRadical->Canvas().pixelColor(10, 10), QColor(Qt::blue));
}

void TestRadical::onlyOneRadioButtonChecked()
{
    // The second click on the same button must not uncheck it.
    Answer(*m_ui, {{1, 5}, {4, 61}, {4, 61}}, QStringLiteral("btnCancel"));
    m_picker->ShowModal();
    const QList<QRadioButton *> checked = CheckedButtons(*m_picker);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.front()->objectName(), RadioName(61));
}

void TestRadical::backIsDisabledExactlyOnMainPage()
{
    // Each step notes the page shown and whether "戻る" is enabled.
    QStringList seen;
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
        Click(dialog, QStringLiteral("spdbtn3"));
        Click(dialog, QStringLiteral("btnCancel"));
        return dialog.result();
    };
    m_picker->ShowModal();
    // The next showing starts on the main page again.
    m_ui->modal = [&](QDialog &dialog) {
        note(dialog);
        return int(QDialog::Rejected);
    };
    m_picker->ShowModal();

    QStringList expected{QStringLiteral("RadicalMain 0")};
    for (int strokes = 1; strokes <= 17; ++strokes)
        expected << QStringLiteral("Radical%1 1").arg(strokes) << QStringLiteral("RadicalMain 0");
    expected << QStringLiteral("RadicalMain 0");
    QCOMPARE(seen, expected);
}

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

    const QString expected = path.isEmpty() ? QString() : m_radicalDir + path;
    QCOMPARE(info ? m_place.RadicalPicturePath(number) : m_place.ChoicePicturePath(number), expected);
}

void TestRadical::pagesHoldEveryRadicalOnce()
{
    std::set<int> radicals;
    int total = 0;
    for (int strokes = 1; strokes <= 17; ++strokes) {
        auto *page = Child<QWidget>(*m_picker, QStringLiteral("Radical%1").arg(strokes));
        const QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
        QCOMPARE(buttons.size(), CountsPerPage[strokes - 1]);
        for (const QRadioButton *button : buttons)
            radicals.insert(button->objectName().mid(7).toInt());
        total += buttons.size();
    }
    QCOMPARE(total, 196);
    QCOMPARE(int(radicals.size()), 196);
    for (int radical = 1; radical <= 235; ++radical)
        QVERIFY2(radicals.count(radical) != AbsentRadicals.count(radical), qPrintable(QString::number(radical)));
}

void TestRadical::everyChoiceInDisplayOrder_data()
{
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("radical");
    QTest::addColumn<int>("picture");
    for (int strokes = 1; strokes <= 17; ++strokes) {
        const QStringList pairs = QString::fromLatin1(PagePairs[strokes - 1]).split(' ');
        for (int position = 0; position < pairs.size(); ++position) {
            const QStringList pair = pairs[position].split('/');
            QTest::addRow("%d strokes, %d: %s", strokes, position + 1, qPrintable(pairs[position]))
                << strokes << position << pair[0].toInt() << pair[1].toInt();
        }
    }
}

void TestRadical::everyChoiceInDisplayOrder()
{
    QFETCH(int, strokes);
    QFETCH(int, position);
    QFETCH(int, radical);
    QFETCH(int, picture);
    auto *page = Child<QWidget>(*m_picker, QStringLiteral("Radical%1").arg(strokes));
    QList<QRadioButton *> buttons = page->findChildren<QRadioButton *>();
    std::sort(buttons.begin(), buttons.end(), [](const QRadioButton *a, const QRadioButton *b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QVERIFY(position < buttons.size());
    QRadioButton *button = buttons[position];
    QCOMPARE(button->objectName(), RadioName(radical));
    QCOMPARE(button->pos(), QPoint(8 + 64 * (position % 5), 48 + 40 * (position / 5)));

    m_ui->modal = [&](QDialog &dialog) {
        dialog.show();
        Click(dialog, QStringLiteral("spdbtn%1").arg(strokes));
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

void TestRadical::missingOrBrokenPictureLeavesBoxBlank()
{
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("Radical/bmp/20")));
    const QString folder = base.path() + QStringLiteral("/Radical/bmp/20/");
    WriteBitmap(folder + "6.bmp", Qt::red);
    QFile broken(folder + "7.bmp");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("BM not a bitmap");
    broken.close();
    // Cut to half: Qt alone would fill the missing rows with whatever memory held.
    WriteBitmap(folder + "2.bmp", Qt::red);
    QVERIFY(QFile(folder + "2.bmp").resize(QFileInfo(folder + "2.bmp").size() / 2));
    m_picker = std::make_unique<TfmRadical>(DataPlace(base.path()), *m_ui);

    Answer(*m_ui, {{1, 6}}, QStringLiteral("btnOK"));
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, 6);
    const auto canvas = [&](int radical) {
        return Child<PictureBox>(*m_picker, QStringLiteral("picture%1").arg(radical, 3, 10, QLatin1Char('0')))
            ->Canvas();
    };
    QCOMPARE(canvas(5).pixelColor(10, 10), QColor(Qt::red));
    for (int radical : {1, 2, 6}) {
        QCOMPARE(canvas(radical).pixelColor(10, 10), QColor(Qt::white));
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
    QVERIFY(!m_picker->ShowModal());
    QCOMPARE(rejected, 1);
    QVERIFY(m_picker->isHidden());
    // As with キャンセル, the radical clicked is remembered for the next OK.
    Answer(*m_ui, {}, QStringLiteral("btnOK"));
    const std::optional<RadicalPick> pick = m_picker->ShowModal();
    QVERIFY(pick);
    QCOMPARE(pick->radical, 5);
}

QTEST_MAIN(TestRadical)
#include "tst_radical.moc"

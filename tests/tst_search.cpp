// The search panel: its form, typeface list and settings, the search, and the
// condition controls, driven through object names over fixture tables.

#include "Application.h"
#include "CharacterSearch.h"
#include "DrawGrid.h"
#include "FontData.h"
#include "FontTable.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QtTest>

using Settings = QMap<QString, QString>;

namespace {

QString Typeface()
{
    return FontTable().front().familyName;
}

FixtureRow Record(const QString &unicode, const QString &sjis, const FixtureRow &fields = {})
{
    FixtureRow row = fields;
    row[QStringLiteral("UNICODE")] = unicode;
    row[QStringLiteral("SJISCODE")] = sjis;
    return row;
}

// Radical 5 is given as 5 and as 005; both mean the same radical.
std::vector<FixtureRow> Characters()
{
    return {
        Record("E000", "F040", {{"StrokeN", "7"}, {"RadicalN", "5"}, {"Onyomi1", "かん"}, {"Pinin", "ni"}}),
        Record("E001", "F041", {{"StrokeN", "12"}, {"Onyomi2", "かんじ"}, {"Pinin", "nin"}}),
        Record("E002", "F042", {{"StrokeN", "7"}, {"RadicalN", "005"}, {"Kunyomi3", "かわ"}}),
        Record("E003", "F043", {{"StrokeN", "3"}, {"Onyomi1", "がか"}, {"Pinin", "ni!"}}),
    };
}

void WritePicture(const QString &path, Qt::GlobalColor colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "BMP"));
}

// The data folder with the radical pictures the fixtures and the picker need.
void WriteRadicalPictures(const QString &baseDir)
{
    WritePicture(baseDir + "/Radical/bmp/info/5.bmp", Qt::green);
    WritePicture(baseDir + "/Radical/bmp/20/1.bmp", Qt::blue);
    WritePicture(baseDir + "/Radical/bmp/20/6.bmp", Qt::red);
}

bool IsBlank(const PictureBox *picture)
{
    return picture->Canvas() == PictureBox(picture->width(), picture->height()).Canvas();
}

QStringList DispCodes()
{
    QStringList codes;
    for (const FontDataStruct &record : fmTarget->FontDataList)
        codes << record.DispCode;
    return codes;
}

// Numbered rows whose radical pictures need not exist.
std::vector<FixtureRow> RowsWithoutRadical(int count)
{
    std::vector<FixtureRow> rows = NumberedRows(count);
    for (FixtureRow &row : rows)
        row.remove("RadicalN");
    return rows;
}

void SeedSettings(const Settings &values)
{
    SettingsStore store;
    for (auto value = values.begin(); value != values.end(); ++value)
        store.WriteString(value.key(), value.value());
}

void Click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a box's text as typing does: through keys, or for text no key
// gives (full-width digits) through an input method.
void TypeOver(QLineEdit *box, const QString &text)
{
    box->selectAll();
    if (QString::fromLatin1(text.toLatin1()) == text) {
        QTest::keyClicks(box, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

void PickStroke(int item)
{
    fmSearch->cmbStroke->setCurrentIndex(item);
    emit fmSearch->cmbStroke->activated(item);
}

// Private settings, recorded messages, a data folder and the four windows.
struct Panel {
    explicit Panel(const std::vector<FixtureRow> &rows = Characters(), const Settings &seeded = {},
                   const QStringList &families = {Typeface(), QStringLiteral("DejaVu Sans")})
        : data(rows)
    {
        SeedSettings(seeded);
        WriteRadicalPictures(data.BaseDir());
        forms = std::make_unique<ScopedForms>(data.BaseDir(), families);
    }
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    std::unique_ptr<ScopedForms> forms;
};

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void textsShowWhole_data();
    void textsShowWhole();
    void controlPlaces_data();
    void controlPlaces();
    void startupSettings_data();
    void startupSettings();
    void settingOfWrongKindIsReported();
    void pickingTypefaceRemembersIt();
    void search_data();
    void search();
    void sjisCap_data();
    void sjisCap();
    void codeTypeTakesEffectAtNextSearch();
    void newSearchStartsAtTheTop();
    void enterInReadingSearches_data();
    void enterInReadingSearches();
    void noTypefaceRefuses();
    void noMatchClearsDetails();
    void copyButtonFollowsTheLastSearch_data();
    void copyButtonFollowsTheLastSearch();
    void missingDatabaseIsReportedAndRetried();
    void errorDuringScanLeavesEmptyList();
    void strokeBox_data();
    void strokeBox();
    void resultCount_data();
    void resultCount();
    void mjNameShown();
    void radicalPick_data();
    void radicalPick();
    void clearButtons();
};

void TestSearch::initTestCase()
{
    QVERIFY2(!FontTable().empty(), "the configured typeface table has no rows");
}

void TestSearch::form()
{
    Panel panel;
    QCOMPARE(fmSearch->windowTitle(), QStringLiteral("検索"));
    QCOMPARE(fmSearch->PageControl1->count(), 2);
    QCOMPARE(fmSearch->PageControl1->tabText(0), QStringLiteral("情報"));
    QCOMPARE(fmSearch->PageControl1->tabText(1), QStringLiteral("検索"));
    QCOMPARE(fmSearch->PageControl1->currentIndex(), 1);

    const QStringList names = {"edtSJIS",   "edtUnicode", "edtStroke", "edtPron1",  "edtPron2",  "edtPron3",
                               "edtPron4",  "edtPron5",   "edtPron6",  "edtPron7",  "edtMotto1", "edtMotto2",
                               "edtMotto3", "edtMotto4",  "edtMotto5", "edtMotto6", "edtMotto7", "edtPinin"};
    const QStringList editable = {"edtUnicode", "edtPron5", "edtPron6", "edtPron7",
                                  "edtMotto5",  "edtMotto6", "edtMotto7"};
    const QList<QLineEdit *> fields = fmSearch->InfoFields();
    QCOMPARE(fields.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(fields[i]->objectName(), names[i]);
        QCOMPARE(fields[i]->isReadOnly(), !editable.contains(names[i]));
    }
    QVERIFY(fmSearch->CheckBox1->isHidden());
    for (const char *shown : {"cmbStroke", "Label5", "Label8"})
        QVERIFY2(!fmSearch->findChild<QWidget *>(shown)->isHidden(), shown);
    QVERIFY(fmSearch->edtMJ->isReadOnly());
    QCOMPARE(fmSearch->edtYomi->placeholderText(), QStringLiteral("読み・漢字・U+コード・MJ番号"));
    QCOMPARE(fmSearch->cmbCodeType->currentText(), QStringLiteral("Unicode"));
    QCOMPARE(fmSearch->cmbStroke->count(), LargestStrokeCount + 2);
    QCOMPARE(fmSearch->cmbStroke->itemText(LargestStrokeCount), QString::number(LargestStrokeCount));
    QVERIFY(fmSearch->btnClipboard->isEnabled());
}

void TestSearch::textsShowWhole_data()
{
    QTest::addColumn<QString>("text");
    const char *texts[] = {"書体 :", "表示コード:", "検索状態 :", "コピーされた文字", "総画数 :", "部首 :", "読み :",
                           "SJIS",   "Unicode",     "MJ",         "画数",             "部首",     "音読 1", "音読 5",
                           "訓読 1", "訓読 7",      "ピンイン"};
    for (const char *text : texts)
        QTest::newRow(text) << QString::fromUtf8(text);
}

// Every caption fits inside its control, clear of the frame and of the next control.
void TestSearch::textsShowWhole()
{
    QFETCH(QString, text);
    Panel panel;
    const QList<QLabel *> labels = fmSearch->findChildren<QLabel *>();
    const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
    QVERIFY(label != labels.end());
    const QRect inside = (*label)->contentsRect();
    const QFontMetrics metrics((*label)->font());
    QVERIFY(metrics.horizontalAdvance(text) <= inside.width());
    QVERIFY(metrics.height() <= inside.height());
    const QRect shown((*label)->mapToParent(inside.topLeft()), inside.size());
    for (QWidget *sibling : (*label)->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling != *label && sibling->isVisible())
            QVERIFY2(!sibling->geometry().intersects(shown), qPrintable(sibling->objectName()));
    }
}

void TestSearch::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    const QList<QPair<const char *, QRect>> places = {
        {"cmbTypeface", {44, 3, 182, 20}},   {"cmbCodeType", {70, 46, 156, 20}}, {"GroupBox1", {8, 70, 217, 123}},
        {"ProgressBar1", {74, 199, 153, 17}}, {"btnClear", {10, 223, 89, 25}},    {"btnSearch", {131, 222, 89, 25}},
        {"btnClipboard", {10, 255, 89, 25}},  {"Image4", {150, 255, 40, 40}},     {"Label3", {126, 300, 88, 12}},
        {"cmbStroke", {59, 15, 153, 20}},     {"Image2", {67, 40, 20, 20}},       {"btnSelect", {99, 40, 49, 25}},
        {"Button2", {154, 40, 49, 25}},       {"edtYomi", {59, 71, 153, 20}},     {"Image1", {6, 6, 91, 91}},
        {"Image3", {192, 111, 20, 20}},       {"edtSJIS", {167, 8, 57, 20}},      {"edtMotto7", {71, 394, 153, 20}},
        {"edtPinin", {71, 415, 153, 20}},     {"Label5", {11, 16, 42, 12}},       {"edtMJ", {167, 50, 57, 20}},
        {"Label8", {10, 284, 110, 14}},
    };
    for (const auto &[name, place] : places)
        QTest::newRow(name) << QString::fromLatin1(name) << place;
}

void TestSearch::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Panel panel;
    const QWidget *control = fmSearch->findChild<QWidget *>(name);
    QVERIFY(control);
    // A label keeps its place but may grow to show its whole text.
    if (qobject_cast<const QLabel *>(control)) {
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->size().expandedTo(place.size()), control->size());
    } else {
        QCOMPARE(control->geometry(), place);
    }
}

void TestSearch::startupSettings_data()
{
    QTest::addColumn<Settings>("seeded");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("allTypefaces");
    QTest::addColumn<bool>("copyNotice");

    const QString typeface = Typeface();
    QTest::newRow("first run") << Settings{} << "" << false << true;
    QTest::newRow("second run") << Settings{{"Font", typeface}} << typeface << false << true;
    QTest::newRow("remembered in other letter case") << Settings{{"Font", typeface.toLower()}} << typeface << false
                                                     << true;
    QTest::newRow("remembered typeface not installed") << Settings{{"Font", "Gone"}} << "" << false << true;
    QTest::newRow("all typefaces ticked") << Settings{{"SelectType", "すべて"}} << "" << true << true;
    QTest::newRow("copy notice off") << Settings{{"DisableDiallogCopy", "True"}} << "" << false << false;
    QTest::newRow("true in lower case leaves it on") << Settings{{"DisableDiallogCopy", "true"}} << "" << false
                                                     << true;
}

void TestSearch::startupSettings()
{
    QFETCH(Settings, seeded);
    QFETCH(QString, selected);
    QFETCH(bool, allTypefaces);
    QFETCH(bool, copyNotice);

    Panel panel(Characters(), seeded);
    QCOMPARE(fmSearch->cmbTypeface->currentText(), selected);
    QCOMPARE(fmSearch->cmbTypeface->count(), 1);
    QCOMPARE(fmSearch->CheckBox1->isChecked(), allTypefaces);
    // Start-up reads the settings and writes none of them.
    QCOMPARE(SettingsStore().ReadString("SelectType"), seeded.value("SelectType"));
    QCOMPARE(ShowCopyNotice, copyNotice);
    // A remembered, installed typeface opens the panel with a search done.
    QCOMPARE(fmTarget->FontDataList.size(), selected.isEmpty() ? size_t(0) : Characters().size());
    QVERIFY(panel.ui.messages.empty());
    QVERIFY(panel.ui.errors.isEmpty());
}

void TestSearch::settingOfWrongKindIsReported()
{
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Characters());
    SeedSettings({{"Font", Typeface()}});
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Orvellon", "Quillmere");
    store.setValue("Record/SelectType", QStringList{"a", "b"});
    store.sync();
    ScopedForms forms(data.BaseDir(), {Typeface()});
    // Once, before the search (whose records' radical pictures this folder lacks).
    QVERIFY2(ui.errors.filter("Quillmere.conf").size() == 1, qPrintable(ui.errors.join(" | ")));
    QVERIFY2(ui.errors.front().contains("SelectType"), qPrintable(ui.errors.front()));
    // The other values still count: the list is filled, the remembered typeface searched.
    QCOMPARE(fmSearch->cmbTypeface->currentText(), Typeface());
    QCOMPARE(fmTarget->FontDataList.size(), Characters().size());
    QVERIFY(ShowCopyNotice);
}

void TestSearch::pickingTypefaceRemembersIt()
{
    Panel panel;
    QTest::keyClick(fmSearch->cmbTypeface, Qt::Key_Down);
    QCOMPARE(fmSearch->cmbTypeface->currentText(), Typeface());
    QCOMPARE(SettingsStore().ReadString("Font"), Typeface());
    QVERIFY(fmTarget->FontDataList.empty());
}

void TestSearch::search_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("radical");
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QStringList>("found");

    const QStringList all = {"E000", "E001", "E002", "E003"};
    const QStringList kan = {"E000", "E001"};
    QTest::newRow("no conditions, Unicode") << "" << "" << "" << 0 << all;
    QTest::newRow("no conditions, SJIS") << "" << "" << "" << 1 << QStringList{"F040", "F041", "F042", "F043"};
    QTest::newRow("hiragana prefix") << "かん" << "" << "" << 0 << kan;
    QTest::newRow("katakana finds the same") << "カン" << "" << "" << 0 << kan;
    QTest::newRow("half-width finds the same") << "ｶﾝ" << "" << "" << 0 << kan;
    QTest::newRow("prefix of on- and kun-readings") << "か" << "" << "" << 0 << QStringList{"E000", "E001", "E002"};
    QTest::newRow("typed longer than stored") << "かんじ" << "" << "" << 0 << QStringList{"E001"};
    QTest::newRow("pinyin as a whole") << "ni" << "" << "" << 0 << QStringList{"E000"};
    QTest::newRow("pinyin takes the text as typed") << "ni!" << "" << "" << 0 << QStringList{"E003"};
    QTest::newRow("stroke count") << "" << "07" << "" << 0 << QStringList{"E000", "E002"};
    QTest::newRow("radical 005 matches 5 and 005") << "" << "" << "005" << 0 << QStringList{"E000", "E002"};
    QTest::newRow("all conditions") << "カワ" << "07" << "005" << 0 << QStringList{"E002"};
    QTest::newRow("code typed into 読み") << "U+E002" << "" << "" << 0 << QStringList{"E002"};
}

void TestSearch::search()
{
    QFETCH(QString, reading);
    QFETCH(QString, stroke);
    QFETCH(QString, radical);
    QFETCH(int, codeType);
    QFETCH(QStringList, found);

    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    fmSearch->edtYomi->setText(reading);
    StrokeCondition = stroke;
    RadicalCondition = radical;
    CodeType = codeType;
    fmTarget->CurRow = fmTarget->PrevRow = 1;
    fmTarget->CurCol = fmTarget->PrevCol = 2;
    // Twice: a search replaces the list rather than adding to it.
    Click(fmSearch->btnSearch);
    Click(fmSearch->btnSearch);
    QCOMPARE(DispCodes(), found);
    QVERIFY(panel.ui.messages.empty());
    QVERIFY(fmSearch->btnClipboard->isEnabled());
    QCOMPARE(fmTarget->CurRow + fmTarget->CurCol + fmTarget->PrevRow + fmTarget->PrevCol, 0);
    QCOMPARE(fmSearch->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!fmSearch->p_ado_table.Active());
}

void TestSearch::sjisCap_data()
{
    QTest::addColumn<int>("codeType");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("lastCode");
    QTest::newRow("SJIS stops at record 1880") << 1 << 1880 << "F9FC";
    QTest::newRow("Unicode takes every record") << 0 << 1900 << QString::number(0x4E00 + 1899, 16).toUpper();
}

void TestSearch::sjisCap()
{
    QFETCH(int, codeType);
    QFETCH(int, found);
    QFETCH(QString, lastCode);
    Panel panel(RowsWithoutRadical(1900));
    fmSearch->cmbTypeface->setCurrentIndex(0);
    CodeType = codeType;
    Click(fmSearch->btnSearch);
    QCOMPARE(int(fmTarget->FontDataList.size()), found);
    QCOMPARE(fmTarget->FontDataList.back().DispCode, lastCode);
}

void TestSearch::codeTypeTakesEffectAtNextSearch()
{
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    Click(fmSearch->btnSearch);
    QTest::keyClick(fmSearch->cmbCodeType, Qt::Key_Down);
    QCOMPARE(CodeType, 1);
    QCOMPARE(DispCodes().front(), QStringLiteral("E000"));
    Click(fmSearch->btnSearch);
    QCOMPARE(DispCodes().front(), QStringLiteral("F040"));
}

void TestSearch::newSearchStartsAtTheTop()
{
    Panel panel(RowsWithoutRadical(200));
    fmSearch->cmbTypeface->setCurrentIndex(0);
    Click(fmSearch->btnSearch);
    TDrawGrid *grid = fmTarget->DrawGrid1;
    QVERIFY(grid->RowCount() > grid->VisibleRowCount());
    grid->SetTopRow(grid->RowCount());
    QVERIFY(grid->TopRow() > 0);
    // The same rows again: nothing clamps the scroll position for the search.
    Click(fmSearch->btnSearch);
    QCOMPARE(grid->TopRow(), 0);
    QCOMPARE(fmTarget->CurRow + fmTarget->CurCol, 0);
    QCOMPARE(fmSearch->InfoFields().at(1)->text(), fmTarget->FontDataList.front().UNICODE);
}

void TestSearch::enterInReadingSearches_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("typeface");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("messages");
    const QStringList kan = {"E000", "E001"};
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << kan << QStringList();
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << 0 << kan << QStringList();
    QTest::newRow("no typeface chosen") << int(Qt::Key_Return) << -1 << QStringList() << QStringList{"書体を選択してください"};
    QTest::newRow("another key") << int(Qt::Key_Tab) << 0 << QStringList() << QStringList();
}

void TestSearch::enterInReadingSearches()
{
    QFETCH(int, key);
    QFETCH(int, typeface);
    QFETCH(QStringList, found);
    QFETCH(QStringList, messages);
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(typeface);
    fmSearch->edtYomi->setText(QStringLiteral("かん"));
    QTest::keyClick(fmSearch->edtYomi, Qt::Key(key));
    QCOMPARE(DispCodes(), found);
    QStringList shown;
    for (const UiRecorder::Message &message : panel.ui.messages)
        shown << message.text;
    QCOMPARE(shown, messages);
    QCOMPARE(fmSearch->edtYomi->text(), QStringLiteral("かん"));
}

void TestSearch::noTypefaceRefuses()
{
    Panel panel(Characters(), {}, {QStringLiteral("DejaVu Sans")});
    QCOMPARE(fmSearch->cmbTypeface->count(), 0);
    fmTarget->ShowSearchResult({FontDataStruct{}});
    Click(fmSearch->btnSearch);
    QCOMPARE(panel.ui.messages.size(), size_t(1));
    QCOMPARE(panel.ui.messages.front().text, QStringLiteral("書体を選択してください"));
    QCOMPARE(panel.ui.messages.front().caption, QStringLiteral("メッセージ"));
    QCOMPARE(panel.ui.messages.front().flags, int(MB_ICONWARNING));
    QCOMPARE(fmTarget->FontDataList.size(), size_t(1));
    QVERIFY(fmSearch->btnClipboard->isEnabled());
    QVERIFY(!fmSearch->p_ado_table.Active());
}

void TestSearch::noMatchClearsDetails()
{
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    for (QLineEdit *field : fmSearch->InfoFields())
        field->setText("x");
    fmSearch->edtMJ->setText("x");
    fmSearch->Image1->DrawGlyph("字", Typeface(), 80, {0, 0, 91, 91});
    fmSearch->Image1->LoadFromFile(panel.data.BaseDir() + "/Radical/bmp/20/1.bmp");
    fmSearch->Image3->LoadFromFile(panel.data.BaseDir() + "/Radical/bmp/20/1.bmp");
    fmSearch->edtYomi->setText("ぬ");
    Click(fmSearch->btnSearch);
    QVERIFY(fmTarget->FontDataList.empty());
    QCOMPARE(panel.ui.messages.size(), size_t(1));
    QCOMPARE(panel.ui.messages.front().text, QStringLiteral("条件に符合する文字がありません"));
    QCOMPARE(panel.ui.messages.front().flags, int(MB_ICONINFORMATION));
    for (QLineEdit *field : fmSearch->InfoFields())
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QVERIFY(fmSearch->edtMJ->text().isEmpty());
    QCOMPARE(fmSearch->Label8->text(), QStringLiteral("0 件"));
    QVERIFY(IsBlank(fmSearch->Image1));
    QVERIFY(IsBlank(fmSearch->Image3));
    QVERIFY(!fmSearch->btnClipboard->isEnabled());
    QCOMPARE(fmSearch->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

void TestSearch::copyButtonFollowsTheLastSearch_data()
{
    QTest::addColumn<QStringList>("readings"); // one search each
    QTest::addColumn<QList<bool>>("enabled");  // the copy button after each
    QTest::newRow("a match, then none") << QStringList{"かん", "ぬ"} << QList<bool>{true, false};
    QTest::newRow("none, then a match") << QStringList{"ぬ", "かん"} << QList<bool>{false, true};
    QTest::newRow("none twice, then all") << QStringList{"ぬ", "ぬ", ""} << QList<bool>{false, false, true};
}

void TestSearch::copyButtonFollowsTheLastSearch()
{
    QFETCH(QStringList, readings);
    QFETCH(QList<bool>, enabled);
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    for (int i = 0; i < readings.size(); ++i) {
        fmSearch->edtYomi->setText(readings[i]);
        Click(fmSearch->btnSearch);
        QCOMPARE(fmSearch->btnClipboard->isEnabled(), enabled[i]);
        QCOMPARE(fmTarget->FontDataList.empty(), !enabled[i]);
    }
}

void TestSearch::missingDatabaseIsReportedAndRetried()
{
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    QVERIFY(QFile::remove(panel.data.TablePath()));
    fmTarget->ShowSearchResult({FontDataStruct{}});
    Click(fmSearch->btnSearch);
    QCOMPARE(panel.ui.errors.size(), 1);
    QVERIFY2(panel.ui.errors.front().contains("Data.dbf"), qPrintable(panel.ui.errors.front()));
    QCOMPARE(fmTarget->FontDataList.size(), size_t(1));
    QVERIFY(!QApplication::overrideCursor());

    WriteDbf(panel.data.TablePath(), CharacterColumns(), Characters());
    Click(fmSearch->btnSearch);
    QCOMPARE(int(fmTarget->FontDataList.size()), int(Characters().size()));
    QCOMPARE(panel.ui.errors.size(), 1);
}

void TestSearch::errorDuringScanLeavesEmptyList()
{
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    // Enough blank records after the table's own for the walk to show its
    // progress, and another program cuts the file short as soon as it does.
    const QString path = panel.data.TablePath();
    constexpr quint32 Declared = 400000;
    QFile table(path);
    QVERIFY(table.open(QIODevice::ReadWrite));
    const QByteArray header = table.read(12);
    const qint64 headerLength = qFromLittleEndian<quint16>(header.constData() + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
    QVERIFY(table.seek(4));
    char count[4];
    qToLittleEndian<quint32>(Declared, count);
    QVERIFY(table.write(count, 4) == 4);
    QVERIFY(table.resize(headerLength + Declared * recordLength));
    table.close();
    const QMetaObject::Connection cut =
        connect(fmSearch->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            if (value > 0)
                QFile::resize(path, headerLength + recordLength);
        });
    fmSearch->edtYomi->setText(QStringLiteral("か"));
    fmTarget->CurRow = 1;
    Click(fmSearch->btnSearch);
    disconnect(cut);
    QCOMPARE(panel.ui.errors.size(), 1);
    QVERIFY2(panel.ui.errors.front().contains("短く"), qPrintable(panel.ui.errors.front()));
    QVERIFY(fmTarget->FontDataList.empty());
    QCOMPARE(fmTarget->CurRow, 0);
    QVERIFY(!fmSearch->btnClipboard->isEnabled());
    QCOMPARE(fmSearch->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!fmSearch->p_ado_table.Active());
}

void TestSearch::strokeBox_data()
{
    QTest::addColumn<int>("item"); // picked first; -1: none
    QTest::addColumn<QString>("typed"); // then typed over the box's text
    QTest::addColumn<QString>("condition");
    QTest::newRow("7 becomes 07") << 7 << "" << "07";
    QTest::newRow("12 stays 12") << 12 << "" << "12";
    QTest::newRow("largest count") << LargestStrokeCount << "" << QString::number(LargestStrokeCount);
    QTest::newRow("first blank item") << 0 << "" << "";
    QTest::newRow("last blank item") << LargestStrokeCount + 1 << "" << "";
    QTest::newRow("typed as picked") << -1 << "3" << "03";
    QTest::newRow("typed over a pick") << 7 << "20" << "20";
    QTest::newRow("typed full-width") << -1 << "１２" << "12";
    QTest::newRow("typed zero") << -1 << "0" << "";
    QTest::newRow("typed letters") << 7 << "x" << "";
    QTest::newRow("typed away") << 7 << "\b" << "";
}

void TestSearch::strokeBox()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(QString, condition);
    Panel panel;
    StrokeCondition = QStringLiteral("05");
    if (item >= 0)
        PickStroke(item);
    if (!typed.isEmpty())
        TypeOver(fmSearch->cmbStroke->lineEdit(), typed);
    QCOMPARE(StrokeCondition, condition);
}

void TestSearch::resultCount_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("count");
    QTest::newRow("some") << 4 << "" << "4 件";
    QTest::newRow("thousands separated") << 1234 << "" << "1,234 件";
    QTest::newRow("none") << 4 << "ぬ" << "0 件";
}

// The count is a text, in its place, and the main window keeps its caption.
void TestSearch::resultCount()
{
    QFETCH(int, records);
    QFETCH(QString, reading);
    QFETCH(QString, count);
    Panel panel(RowsWithoutRadical(records));
    const QString caption = fmTarget->windowTitle();
    fmSearch->cmbTypeface->setCurrentIndex(0);
    fmSearch->edtYomi->setText(reading);
    Click(fmSearch->btnSearch);
    QCOMPARE(fmSearch->Label8->text(), count);
    QCOMPARE(fmTarget->windowTitle(), caption);
    const QFontMetrics metrics(fmSearch->Label8->font());
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("57,723 件")) <= fmSearch->Label8->contentsRect().width());
}

void TestSearch::mjNameShown()
{
    Panel panel;
    FontDataStruct record;
    record.MJNAME = QStringLiteral("MJ022335");
    fmSearch->ShowDetails(record);
    QCOMPARE(fmSearch->edtMJ->text(), QStringLiteral("MJ022335"));
    fmSearch->ShowDetails(FontDataStruct{});
    QVERIFY(fmSearch->edtMJ->text().isEmpty());
}

void TestSearch::radicalPick_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pictureNo");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QColor>("picture");
    QTest::addColumn<bool>("error");

    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;
    QTest::newRow("OK with a radical") << ok << 6 << "005" << QColor(Qt::red) << false;
    QTest::newRow("OK without a radical") << ok << 0 << "" << QColor(Qt::white) << false;
    QTest::newRow("cancelled") << cancel << 6 << "001" << QColor(Qt::blue) << false;
    QTest::newRow("picture missing") << ok << 7 << "001" << QColor(Qt::blue) << true;
}

void TestSearch::radicalPick()
{
    QFETCH(int, result);
    QFETCH(int, pictureNo);
    QFETCH(QString, condition);
    QFETCH(QColor, picture);
    QFETCH(bool, error);

    Panel panel;
    panel.ui.modal = [](QDialog &) {
        fmRadical->RadicalNo = QStringLiteral("001");
        fmRadical->PictureNo = 1;
        return int(QDialog::Accepted);
    };
    Click(fmSearch->btnSelect);
    QCOMPARE(RadicalCondition, QStringLiteral("001"));

    panel.ui.modal = [&](QDialog &) {
        fmRadical->RadicalNo = QStringLiteral("005");
        fmRadical->PictureNo = pictureNo;
        return result;
    };
    Click(fmSearch->btnSelect);
    QCOMPARE(RadicalCondition, condition);
    QCOMPARE(fmSearch->Image2->Canvas().pixelColor(10, 10), picture);
    QCOMPARE(panel.ui.errors.size(), error ? 1 : 0);
    if (error)
        QVERIFY2(panel.ui.errors.front().contains("7.bmp"), qPrintable(panel.ui.errors.front()));
}

void TestSearch::clearButtons()
{
    Panel panel;
    fmSearch->cmbTypeface->setCurrentIndex(0);
    fmSearch->cmbCodeType->setCurrentIndex(1);
    panel.ui.modal = [](QDialog &) {
        fmRadical->RadicalNo = QStringLiteral("005");
        fmRadical->PictureNo = 6;
        return int(QDialog::Accepted);
    };
    Click(fmSearch->btnSelect);
    Click(fmSearch->Button2);
    QVERIFY(RadicalCondition.isEmpty());
    QVERIFY(IsBlank(fmSearch->Image2));
    QCOMPARE(fmRadical->RadicalNo, QStringLiteral("005"));

    Click(fmSearch->btnSelect);
    fmSearch->edtYomi->setText("かん");
    PickStroke(7);
    Click(fmSearch->btnClear);
    QVERIFY(RadicalCondition.isEmpty());
    QVERIFY(StrokeCondition.isEmpty());
    QVERIFY(fmSearch->edtYomi->text().isEmpty());
    QVERIFY(IsBlank(fmSearch->Image2));
    QCOMPARE(fmSearch->cmbStroke->currentIndex(), -1);
    QVERIFY(fmSearch->cmbStroke->currentText().isEmpty());
    QCOMPARE(fmSearch->cmbTypeface->currentText(), Typeface());
    QCOMPARE(fmSearch->cmbCodeType->currentIndex(), 1);
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"

// The search panel: its form, typeface list and settings, the search, and the
// condition controls, driven through object names over fixture tables.

#include "Application.h"
#include "CharacterLinks.h"
#include "CharacterSearch.h"
#include "DrawGrid.h"
#include "FontData.h"
#include "FilePaths.h"
#include "FontTable.h"
#include "PartsIndex.h"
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
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

using Settings = QMap<QString, QString>;

namespace {

// The first family of the configured typeface table. Calling front() needs a table with rows,
// which initTestCase checks before other tests run. Together with DejaVu Sans it makes up the
// installed families of OpenPanel, of which the typeface box offers just this one.
QString Typeface()
{
    return FontTable().front().familyName;
}

FixtureRow Record(const QString &unicode, const QString &sjis, const FixtureRow &fields = {})
{
    // The two codes are set after the copy, so they win over UNICODE or SJISCODE given among the
    // fields.
    FixtureRow row = fields;
    row[QStringLiteral("UNICODE")] = unicode;
    row[QStringLiteral("SJISCODE")] = sjis;
    return row;
}

// Radical 5 is given as 5 and as 005; both mean the same radical.
std::vector<FixtureRow> Characters()
{
    // The rows differ just enough to tell the conditions apart. The reading か starts かん, かんじ and
    // かわ but not がか, so it finds three of the four. The pinyins ni, nin and ni! show whether a
    // whole text or a prefix is compared. Strokes 7, 12, 7, 3 give a pair for 7.
    return {
        Record("E000", "F040", {{"StrokeN", "7"}, {"RadicalN", "5"}, {"Onyomi1", "かん"}, {"Pinin", "ni"}}),
        Record("E001", "F041", {{"StrokeN", "12"}, {"Onyomi2", "かんじ"}, {"Pinin", "nin"}}),
        Record("E002", "F042", {{"StrokeN", "7"}, {"RadicalN", "005"}, {"Kunyomi3", "かわ"}}),
        Record("E003", "F043", {{"StrokeN", "3"}, {"Onyomi1", "がか"}, {"Pinin", "ni!"}}),
    };
}

void WritePicture(const QString &path, Qt::GlobalColor colour)
{
    // The save below fails if the folder is missing. One flat colour is enough to identify a
    // picture, since radicalPick reads the single pixel at 10, 10.
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "BMP"));
}

// The data folder with the radical pictures the fixtures and the picker need.
void WriteRadicalPictures(const QString &baseDir)
{
    // Files in info go by the radical's number, those in 20 by the picture's number: the pick {5,
    // 6} means radical 5 with picture 6.bmp. No 7.bmp is written, and the "picture missing" row of
    // radicalPick depends on that.
    WritePicture(baseDir + "/Radical/bmp/info/5.bmp", Qt::green);
    WritePicture(baseDir + "/Radical/bmp/20/1.bmp", Qt::blue);
    WritePicture(baseDir + "/Radical/bmp/20/6.bmp", Qt::red);
}

bool IsBlank(const PictureBox *picture)
{
    // A new box of the same size is the measure, so blank means what a box holds before anything
    // is drawn. The size has to match, or the two canvases would differ for that reason alone.
    return picture->Canvas() == PictureBox(picture->width(), picture->height()).Canvas();
}

QStringList DispCodes()
{
    // The codes come in list order, so comparing them checks the order of the result as well as
    // its members. DispCode holds the Unicode or the SJIS code, whichever the search was run for.
    QStringList codes;
    for (const FontDataStruct &record : Viewer()->FontDataList())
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

// Has to run after ScopedSettings is in place and before the forms are made, because the panel
// reads its settings while it starts.
void SeedSettings(const Settings &values)
{
    SettingsStore store;
    for (auto value = values.begin(); value != values.end(); ++value)
        store.WriteString(value.key(), value.value());
}

void Click(QWidget *button)
{
    // The press and release are delivered before this returns, so a search started by the click
    // has ended, or failed, by the next line of the test. PostClick is the counterpart that leaves
    // the events in the queue.
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a box's text as typing does: through keys, or for text no key
// gives (full-width digits) through an input method.
void TypeOver(QLineEdit *box, const QString &text)
{
    // With everything selected, the first key or the committed text replaces the old content. It
    // also makes a lone "\b" empty the box, which the "typed away" row uses.
    box->selectAll();
    // toLatin1 cannot hold characters outside Latin-1, so such a text comes back changed. "１２"
    // fails the comparison and goes through the input method, while "12 " and "\b" come back equal
    // and are typed as keys.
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
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user. It is emitted by hand so that the panel reacts as it would to a real pick.
    Panel()->cmbStroke->setCurrentIndex(item);
    emit Panel()->cmbStroke->activated(item);
}

// Private settings, recorded messages, a data folder and the four windows;
// with parts, the parts file beside the table.
struct OpenPanel {
    // Each part has a default, so a test names just what it changes: the table's rows, the stored
    // settings, the installed families or the parts file.
    explicit OpenPanel(const std::vector<FixtureRow> &rows = Characters(), const Settings &seeded = {},
                   const QStringList &families = {Typeface(), QStringLiteral("DejaVu Sans")},
                   const QByteArray &parts = {})
        : data(rows)
    {
        // Everything the forms read at start-up has to exist before they are made. With a
        // remembered typeface a search already runs while they open, and it needs the settings,
        // the table, the radical pictures and the parts file.
        SeedSettings(seeded);
        WriteRadicalPictures(data.BaseDir());
        // An empty array means no parts file at all, not an empty one; partsBox uses this for the
        // case in which the box is disabled.
        if (!parts.isEmpty()) {
            QFile file(data.DatabaseFolder() + "Parts.txt");
            // The file object ends with this block, which flushes and closes the file before the
            // forms look for it.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(parts) == parts.size());
        }
        forms = std::make_unique<ScopedForms>(ui, data.BaseDir(), families);
    }
    // The order of these members matters. They are destroyed in reverse, so the forms go first,
    // while the recorder they report to, their data folder and the private settings still exist.
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data;
    std::unique_ptr<ScopedForms> forms;
};

// The bar shows whole percents rounded down, so it first leaves 0 at record 4,000 of 400,000.
// Tests that act when the bar's value rises above 0 need a scan long enough for the progress to
// take frames after that point.
constexpr quint32 LongScanRecords = 400000;

// Every fixture character is made of 一; 𥔎 of 石 and 竒.
const QByteArray PartsFile = "E000\t4E00\t4E00\nE001\t4E00\t4E00\nE002\t4E00\t4E00\nE003\t4E00\t4E00\n"
                             "2550E\t77F3 7AD2\t53E3 5927 5947 77F3 7AD2\n";

// The character table with the glyph columns beside the 19.
void WriteGlyphTable(const QString &path, const std::vector<FixtureRow> &rows)
{
    // Starts from the plain table's columns and appends the rest, so the positions of the first
    // ones, such as UnicodeColumn, stay valid. Rows may leave out columns they have no value for.
    std::vector<FixtureColumn> columns = CharacterColumns();
    // Wide enough for a sequence, "845B E0106".
    columns[UnicodeColumn].width = 11;
    for (const char *name : GlyphColumnNames)
        columns.push_back({QLatin1String(name), 'C', 24});
    for (const FontDataColumn &optional : FontDataOptionalColumns)
        columns.push_back({QLatin1String(optional.name), 'C', 40});
    WriteDbf(path, columns, rows);
}

QString StatusText()
{
    // The text belongs to the main window's status bar, although it tells about searches started
    // in the panel.
    return Viewer()->statusBar()->currentMessage();
}

// Declares count blank records after the table's own, as many as make a
// scan last frames; returns the header and record lengths.
QPair<qint64, qint64> GrowTable(const QString &path, quint32 count)
{
    QFile table(path);
    // A failed open gives 0 for both lengths. The callers check that the record length is above 0
    // before they go on, or they would scan a table that never grew.
    if (!table.open(QIODevice::ReadWrite))
        return {};
    // The first 12 bytes of a DBF header hold all that is needed: the record count in bytes 4 to
    // 7, the header length in 8 and 9 and the record length in 10 and 11, each little-endian.
    const QByteArray header = table.read(12);
    const qint64 headerLength = qFromLittleEndian<quint16>(header.constData() + 8);
    const qint64 recordLength = qFromLittleEndian<quint16>(header.constData() + 10);
    table.seek(4);
    char declared[4];
    // The number written is the table's whole record count, its own records included. With the
    // four rows of Characters() and a count of 400,000, the blank ones number 399,996.
    qToLittleEndian<quint32>(count, declared);
    table.write(declared, 4);
    // The file has to be as long as its header now claims. Qt fills the added bytes with zeros,
    // and these records match no reading, so a search for か still finds the fixture rows alone.
    table.resize(headerLength + count * recordLength);
    return {headerLength, recordLength};
}

// Posts a click, as the window system delivers one: it waits in the queue for the next events to run.
void PostClick(QWidget *widget)
{
    // The position lies well inside the widget, so press and release both count as on the button.
    // The events are created with new because postEvent takes ownership of them. The release
    // carries NoButton, as the state after the button has gone up.
    const QPointF centre = QRectF(widget->rect()).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(widget, new QMouseEvent(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                             : Qt::NoButton,
                                                            Qt::NoModifier));
}

void PostKey(QWidget *widget, Qt::Key key)
{
    // The events are addressed to the widget itself, so the result does not depend on which
    // control has the focus at that moment.
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

} // namespace

// Nearly every test builds its own OpenPanel, so settings, table and windows start afresh for each
// data row. Panel(), Viewer() and Notice() then reach the windows of that panel, which is why a
// test holds one panel at a time. A slot ending in _data fills the table for the test of the same
// name, which Qt runs once per row.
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
    void strokeTextThatIsNoCount_data();
    void strokeTextThatIsNoCount();
    void resultCount_data();
    void resultCount();
    void mjNameShown();
    void radicalPick_data();
    void radicalPick();
    void clearButtons();
    void infoTabShowsWholeAtDefaultSize();
    void codes_data();
    void codes();
    void relations_data();
    void relations();
    void linkClickMayReplaceTheLinks();
    void partsBox_data();
    void partsBox();
    void partsSearch_data();
    void partsSearch();
    void glyphPartsAddToTheBox();
    void statusText_data();
    void statusText();
    void firstStartSaysWhatToDo();
    void enterInStrokeBoxSearches();
    void cancelKeepsTheList_data();
    void cancelKeepsTheList();
    void clicksDuringSearchQueueNone();
};

void TestSearch::initTestCase()
{
    // Qt skips the other tests when initTestCase fails, so Typeface() is not called on an empty
    // table.
    QVERIFY2(!FontTable().empty(), "the configured typeface table has no rows");
}

void TestSearch::form()
{
    OpenPanel panel;
    QCOMPARE(Panel()->windowTitle(), QStringLiteral("検索"));
    QCOMPARE(Panel()->PageControl1->count(), 2);
    QCOMPARE(Panel()->PageControl1->tabText(0), QStringLiteral("情報"));
    QCOMPARE(Panel()->PageControl1->tabText(1), QStringLiteral("検索"));
    QCOMPARE(Panel()->PageControl1->currentIndex(), 1);

    // The order counts: it is the order InfoFields() returns, and newSearchStartsAtTheTop takes
    // the field at index 1 to be edtUnicode. A field moved here has to be moved there too.
    const QStringList names = {"edtSJIS",   "edtUnicode", "edtStroke", "edtPron1",  "edtPron2",  "edtPron3",
                               "edtPron4",  "edtPron5",   "edtPron6",  "edtPron7",  "edtMotto1", "edtMotto2",
                               "edtMotto3", "edtMotto4",  "edtMotto5", "edtMotto6", "edtMotto7", "edtPinin"};
    const QStringList editable = {"edtUnicode", "edtPron5", "edtPron6", "edtPron7",
                                  "edtMotto5",  "edtMotto6", "edtMotto7"};
    const QList<QLineEdit *> fields = Panel()->InfoFields();
    QCOMPARE(fields.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(fields[i]->objectName(), names[i]);
        QCOMPARE(fields[i]->isReadOnly(), !editable.contains(names[i]));
    }
    // isHidden tells whether the control itself was hidden. isVisible would also be false for a
    // control on a tab that is not in front, and so could not tell the two cases apart.
    QVERIFY(Panel()->chkAllTypefaces->isHidden());
    for (const char *shown : {"cmbStroke", "Label5", "Label8"})
        QVERIFY2(!Panel()->findChild<QWidget *>(shown)->isHidden(), shown);
    QVERIFY(Panel()->edtMJ->isReadOnly());
    QCOMPARE(Panel()->edtYomi->placeholderText(), QStringLiteral("読み・漢字・U+コード・MJ番号"));
    QCOMPARE(Panel()->cmbCodeType->currentText(), QStringLiteral("Unicode"));
    // A blank item stands at each end with the counts 1 to LargestStrokeCount between them. Each
    // count therefore sits at the index equal to itself, as the next line checks for the largest.
    QCOMPARE(Panel()->cmbStroke->count(), LargestStrokeCount + 2);
    QCOMPARE(Panel()->cmbStroke->itemText(LargestStrokeCount), QString::number(LargestStrokeCount));
    QVERIFY(Panel()->btnClipboard->isEnabled());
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
    OpenPanel panel;
    const QList<QLabel *> labels = Panel()->findChildren<QLabel *>();
    // The label is found by its exact caption, so a caption changed in the panel has to be changed
    // in the data as well, or the search for it ends at labels.end().
    const auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
    QVERIFY(label != labels.end());
    const QRect inside = (*label)->contentsRect();
    const QFontMetrics metrics((*label)->font());
    QVERIFY(metrics.horizontalAdvance(text) <= inside.width());
    QVERIFY(metrics.height() <= inside.height());
    // The siblings' geometry is given in the parent's coordinates, while contentsRect is in the
    // label's own. The rectangle is mapped to the parent so that the two can be intersected.
    const QRect shown((*label)->mapToParent(inside.topLeft()), inside.size());
    for (QWidget *sibling : (*label)->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling != *label && sibling->isVisible())
            QVERIFY2(!sibling->geometry().intersects(shown), qPrintable(sibling->objectName()));
    }
}

void TestSearch::controlPlaces_data()
{
    // The four numbers of a place are x, y, width and height within the control's own parent.
    // Places of controls with different parents cannot be compared with each other.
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
    OpenPanel panel;
    const QWidget *control = Panel()->findChild<QWidget *>(name);
    QVERIFY(control);
    // A label keeps its place but may grow to show its whole text.
    if (qobject_cast<const QLabel *>(control)) {
        QCOMPARE(control->pos(), place.topLeft());
        // expandedTo takes the larger value of each dimension, so the result equals the control's
        // size just when it is at least as wide and as tall as the place. For a place of 110 by
        // 14, a label of 120 by 14 passes; one of 100 by 20 expands to 110 by 20 and fails.
        QCOMPARE(control->size().expandedTo(place.size()), control->size());
    } else {
        QCOMPARE(control->geometry(), place);
    }
}

void TestSearch::startupSettings_data()
{
    // An empty selected means that no typeface is chosen at start, and therefore that no search
    // has run and the list is empty.
    QTest::addColumn<Settings>("seeded");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("allTypefaces");
    QTest::addColumn<bool>("copyNotice");

    const QString typeface = Typeface();
    QTest::newRow("first run") << Settings{} << "" << false << true;
    QTest::newRow("second run") << Settings{{"Font", typeface}} << typeface << false << true;
    // The name is matched without regard to letter case, and the box then shows the spelling of
    // the typeface list, not the stored one.
    QTest::newRow("remembered in other letter case") << Settings{{"Font", typeface.toLower()}} << typeface << false
                                                     << true;
    QTest::newRow("remembered typeface not installed") << Settings{{"Font", "Gone"}} << "" << false << true;
    QTest::newRow("all typefaces ticked") << Settings{{"SelectType", "すべて"}} << "" << true << true;
    // The notice goes by the exact text: "True" turns it off, while "true" in the next row leaves
    // it on.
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

    OpenPanel panel(Characters(), seeded);
    QCOMPARE(Panel()->cmbTypeface->currentText(), selected);
    // Two families are installed, but DejaVu Sans is not offered, so one entry remains.
    QCOMPARE(Panel()->cmbTypeface->count(), 1);
    QCOMPARE(Panel()->chkAllTypefaces->isChecked(), allTypefaces);
    // Start-up reads the settings and writes none of them.
    QCOMPARE(SettingsStore().ReadString("SelectType"), seeded.value("SelectType"));
    QCOMPARE(Notice()->Wanted(), copyNotice);
    // A remembered, installed typeface opens the panel with a search done.
    QCOMPARE(Viewer()->FontDataList().size(), selected.isEmpty() ? size_t(0) : Characters().size());
    QVERIFY(panel.ui.messages.empty());
    QVERIFY(panel.ui.errors.isEmpty());
}

void TestSearch::settingOfWrongKindIsReported()
{
    // Built step by step instead of with OpenPanel, because the value of the wrong kind has to be
    // stored after the plain ones and before the forms read them. The recorder and the folder come
    // before the forms so that they outlive them.
    ScopedSettings settings;
    UiRecorder ui;
    DataFolder data(Characters());
    SeedSettings({{"Font", Typeface()}});
    // Opens the same store directly to write a list, which SeedSettings, passing strings alone,
    // cannot do. What the panel calls SelectType lies under the group Record here.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Orvellon", "Quillmere");
    store.setValue("Record/SelectType", QStringList{"a", "b"});
    // Writes the value out before the forms open the store.
    store.sync();
    ScopedForms forms(ui, data.BaseDir(), {Typeface()});
    // Once, naming the store (a file, or on Windows the registry key), before
    // the search (whose records' radical pictures this folder lacks).
    QVERIFY2(ui.errors.filter(DisplayPath(store.fileName())).size() == 1, qPrintable(ui.errors.join(" | ")));
    QVERIFY2(ui.errors.front().contains("SelectType"), qPrintable(ui.errors.front()));
    // The other values still count: the list is filled, the remembered typeface searched.
    QCOMPARE(Panel()->cmbTypeface->currentText(), Typeface());
    // Four records although one setting failed: the error is reported and start-up carries on to
    // the search.
    QCOMPARE(Viewer()->FontDataList().size(), Characters().size());
    QVERIFY(Notice()->Wanted());
}

// The first pick, with the grid still empty, lists everything, as a start
// with a remembered typeface does; a later pick searches no more.
void TestSearch::pickingTypefaceRemembersIt()
{
    // The box offers the first and the last typeface of the table and leaves out DejaVu Sans. From
    // no choice at all, the first Down key reaches the one and the second Down key the other.
    OpenPanel panel(Characters(), {}, {Typeface(), QStringLiteral("DejaVu Sans"), FontTable().back().familyName});
    QVERIFY(Viewer()->FontDataList().empty());
    QTest::keyClick(Panel()->cmbTypeface, Qt::Key_Down);
    QCOMPARE(Panel()->cmbTypeface->currentText(), Typeface());
    QCOMPARE(SettingsStore().ReadString("Font"), Typeface());
    QCOMPARE(Viewer()->FontDataList().size(), Characters().size());
    // Made after the first pick, so the search which that pick started is not counted.
    QSignalSpy searches(Panel(), &TfmSearch::SearchFinished);
    QTest::keyClick(Panel()->cmbTypeface, Qt::Key_Down);
    QCOMPARE(SettingsStore().ReadString("Font"), FontTable().back().familyName);
    QCOMPARE(searches.count(), 0);
    QVERIFY(panel.ui.messages.empty());
}

void TestSearch::search_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("radical");
    // The index in the code type box: 0 lists Unicode codes, 1 SJIS codes. The codes in found
    // stand in table order.
    QTest::addColumn<int>("codeType");
    QTest::addColumn<QStringList>("found");

    const QStringList all = {"E000", "E001", "E002", "E003"};
    const QStringList kan = {"E000", "E001"};
    QTest::newRow("no conditions, Unicode") << "" << "" << "" << 0 << all;
    QTest::newRow("no conditions, SJIS") << "" << "" << "" << 1 << QStringList{"F040", "F041", "F042", "F043"};
    QTest::newRow("hiragana prefix") << "かん" << "" << "" << 0 << kan;
    QTest::newRow("katakana finds the same") << "カン" << "" << "" << 0 << kan;
    QTest::newRow("half-width finds the same") << "ｶﾝ" << "" << "" << 0 << kan;
    // Finds かん in Onyomi1, かんじ in Onyomi2 and かわ in Kunyomi3. E003 is left out, since its がか
    // starts with the voiced が and a か further on does not count.
    QTest::newRow("prefix of on- and kun-readings") << "か" << "" << "" << 0 << QStringList{"E000", "E001", "E002"};
    QTest::newRow("typed longer than stored") << "かんじ" << "" << "" << 0 << QStringList{"E001"};
    // A prefix match would also bring nin and ni!, the pinyins of E001 and E003.
    QTest::newRow("pinyin as a whole") << "ni" << "" << "" << 0 << QStringList{"E000"};
    QTest::newRow("pinyin takes the text as typed") << "ni!" << "" << "" << 0 << QStringList{"E003"};
    QTest::newRow("stroke count") << "" << "07" << "" << 0 << QStringList{"E000", "E002"};
    QTest::newRow("radical 005 matches 5 and 005") << "" << "" << "005" << 0 << QStringList{"E000", "E002"};
    // カワ is taken as かわ, 07 as 7 and 005 as 5. E000 has the strokes and the radical but reads かん,
    // so E002 alone meets all three.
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

    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->edtYomi->setText(reading);
    Panel()->cmbStroke->setEditText(stroke);
    // The text "005" becomes the number 5 here. Picture 6 goes with it because 6.bmp is among the
    // pictures written for the fixture.
    if (!radical.isEmpty())
        Panel()->TakeRadicalPick({radical.toInt(), 6});
    Panel()->cmbCodeType->setCurrentIndex(codeType);
    // Twice: a search replaces the list rather than adding to it, and starts at its first record.
    Click(Panel()->btnSearch);
    // Leaves the first record, so that index 0 at the end is the work of the second search and not
    // a remainder of the first.
    Viewer()->SetCurrentIndex(Viewer()->ItemCount() - 1);
    Click(Panel()->btnSearch);
    QCOMPARE(DispCodes(), found);
    QVERIFY(panel.ui.messages.empty());
    QVERIFY(Panel()->btnClipboard->isEnabled());
    QCOMPARE(Viewer()->CurrentIndex(), 0);
    // A finished search leaves nothing behind: the bar is back at 0, the waiting cursor is gone
    // and the table is closed.
    QCOMPARE(Panel()->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!Panel()->CharacterTable.Active());
}

void TestSearch::sjisCap_data()
{
    QTest::addColumn<int>("codeType");
    QTest::addColumn<int>("found");
    QTest::addColumn<QString>("lastCode");
    // The codes run from F040 to F9FC, the user-defined range of Shift JIS: 10 lead bytes, F0 to
    // F9, times 188 trail bytes make 1880. Record 1881 and those after it have no code there and
    // are not listed.
    QTest::newRow("SJIS stops at record 1880") << 1 << 1880 << "F9FC";
    // The numbered rows start at 4E00, so record 1900 has 4E00 + 1899, which is 4E00 + 76B = 556B.
    QTest::newRow("Unicode takes every record") << 0 << 1900 << QString::number(0x4E00 + 1899, 16).toUpper();
}

void TestSearch::sjisCap()
{
    QFETCH(int, codeType);
    QFETCH(int, found);
    QFETCH(QString, lastCode);
    OpenPanel panel(RowsWithoutRadical(1900));
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->cmbCodeType->setCurrentIndex(codeType);
    Click(Panel()->btnSearch);
    QCOMPARE(int(Viewer()->FontDataList().size()), found);
    QCOMPARE(Viewer()->FontDataList().back().DispCode, lastCode);
}

void TestSearch::codeTypeTakesEffectAtNextSearch()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    Click(Panel()->btnSearch);
    QTest::keyClick(Panel()->cmbCodeType, Qt::Key_Down);
    // Conditions() reads the box at once, while the listed records keep the codes they were found
    // with until the next search.
    QCOMPARE(Panel()->Conditions().codeType, int(CodeTypeSJIS));
    QCOMPARE(DispCodes().front(), QStringLiteral("E000"));
    Click(Panel()->btnSearch);
    QCOMPARE(DispCodes().front(), QStringLiteral("F040"));
}

void TestSearch::newSearchStartsAtTheTop()
{
    OpenPanel panel(RowsWithoutRadical(200));
    Panel()->cmbTypeface->setCurrentIndex(0);
    Click(Panel()->btnSearch);
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // Scrolling needs more rows than the grid shows; with fewer, the top row would stay 0 and the
    // test would prove nothing.
    QVERIFY(grid->RowCount() > grid->VisibleRowCount());
    // Asks for a row past the last one. Where exactly the grid stops does not matter, as long as
    // it is scrolled away from the top.
    grid->SetTopRow(grid->RowCount());
    QVERIFY(grid->TopRow() > 0);
    // The same rows again: nothing clamps the scroll position for the search.
    Click(Panel()->btnSearch);
    QCOMPARE(grid->TopRow(), 0);
    QCOMPARE(Viewer()->CurrentIndex(), 0);
    // The details follow the list back to the first record too; index 1 is the Unicode field.
    QCOMPARE(Panel()->InfoFields().at(1)->text(), Viewer()->FontDataList().front().UNICODE);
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
    // Index -1 clears the choice of typeface, and Enter then gets the same refusal as the search
    // button.
    QTest::newRow("no typeface chosen") << int(Qt::Key_Return) << -1 << QStringList() << QStringList{"書体を選択してください"};
    QTest::newRow("another key") << int(Qt::Key_Tab) << 0 << QStringList() << QStringList();
}

void TestSearch::enterInReadingSearches()
{
    QFETCH(int, key);
    QFETCH(int, typeface);
    QFETCH(QStringList, found);
    QFETCH(QStringList, messages);
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(typeface);
    Panel()->edtYomi->setText(QStringLiteral("かん"));
    QTest::keyClick(Panel()->edtYomi, Qt::Key(key));
    QCOMPARE(DispCodes(), found);
    QStringList shown;
    for (const UiRecorder::Message &message : panel.ui.messages)
        shown << message.text;
    QCOMPARE(shown, messages);
    // The key starts the search without changing the text, so the reading can be refined and
    // searched again.
    QCOMPARE(Panel()->edtYomi->text(), QStringLiteral("かん"));
}

void TestSearch::noTypefaceRefuses()
{
    OpenPanel panel(Characters(), {}, {QStringLiteral("DejaVu Sans")});
    QCOMPARE(Panel()->cmbTypeface->count(), 0);
    // One blank record serves as a mark. If it is still there after the click, the refusal left
    // the list alone; a cleared list would have size 0.
    Viewer()->ShowSearchResult({FontDataStruct{}});
    Click(Panel()->btnSearch);
    QCOMPARE(panel.ui.messages.size(), size_t(1));
    QCOMPARE(panel.ui.messages.front().text, QStringLiteral("書体を選択してください"));
    QCOMPARE(panel.ui.messages.front().caption, QStringLiteral("メッセージ"));
    QCOMPARE(panel.ui.messages.front().flags, int(MB_ICONWARNING));
    QCOMPARE(Viewer()->FontDataList().size(), size_t(1));
    QVERIFY(Panel()->btnClipboard->isEnabled());
    QVERIFY(!Panel()->CharacterTable.Active());
}

void TestSearch::noMatchClearsDetails()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    // Every field and both pictures get some content first, so that finding them empty later shows
    // the search cleared them.
    for (QLineEdit *field : Panel()->InfoFields())
        field->setText("x");
    Panel()->edtMJ->setText("x");
    Panel()->imgGlyph->DrawGlyph("字", Typeface(), 80, {0, 0, 91, 91});
    Panel()->imgGlyph->LoadFromFile(panel.data.BaseDir() + "/Radical/bmp/20/1.bmp");
    Panel()->imgRecordRadical->LoadFromFile(panel.data.BaseDir() + "/Radical/bmp/20/1.bmp");
    Panel()->edtYomi->setText("ぬ");
    Click(Panel()->btnSearch);
    QVERIFY(Viewer()->FontDataList().empty());
    QCOMPARE(panel.ui.messages.size(), size_t(1));
    QCOMPARE(panel.ui.messages.front().text, QStringLiteral("条件に符合する文字がありません"));
    QCOMPARE(panel.ui.messages.front().flags, int(MB_ICONINFORMATION));
    for (QLineEdit *field : Panel()->InfoFields())
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
    QVERIFY(Panel()->edtMJ->text().isEmpty());
    QCOMPARE(Panel()->lblResultCount->text(), QStringLiteral("0 件"));
    QVERIFY(IsBlank(Panel()->imgGlyph));
    QVERIFY(IsBlank(Panel()->imgRecordRadical));
    QVERIFY(!Panel()->btnClipboard->isEnabled());
    QCOMPARE(Panel()->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
}

void TestSearch::copyButtonFollowsTheLastSearch_data()
{
    QTest::addColumn<QStringList>("readings"); // one search each
    QTest::addColumn<QList<bool>>("enabled");  // the copy button after each
    QTest::newRow("a match, then none") << QStringList{"かん", "ぬ"} << QList<bool>{true, false};
    QTest::newRow("none, then a match") << QStringList{"ぬ", "かん"} << QList<bool>{false, true};
    // The empty reading at the end sets no condition and so finds every record, which enables the
    // button again after two searches without a match.
    QTest::newRow("none twice, then all") << QStringList{"ぬ", "ぬ", ""} << QList<bool>{false, false, true};
}

void TestSearch::copyButtonFollowsTheLastSearch()
{
    QFETCH(QStringList, readings);
    QFETCH(QList<bool>, enabled);
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    for (int i = 0; i < readings.size(); ++i) {
        Panel()->edtYomi->setText(readings[i]);
        Click(Panel()->btnSearch);
        QCOMPARE(Panel()->btnClipboard->isEnabled(), enabled[i]);
        // The button and the list are held to the same expectation: enabled exactly when the last
        // search found something.
        QCOMPARE(Viewer()->FontDataList().empty(), !enabled[i]);
    }
}

void TestSearch::missingDatabaseIsReportedAndRetried()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    // The table goes after the panel has opened, so the failure comes from the search and not from
    // start-up.
    QVERIFY(QFile::remove(panel.data.TablePath()));
    Viewer()->ShowSearchResult({FontDataStruct{}});
    Click(Panel()->btnSearch);
    QCOMPARE(panel.ui.errors.size(), 1);
    QVERIFY2(panel.ui.errors.front().contains("Data.dbf"), qPrintable(panel.ui.errors.front()));
    // When the table cannot be opened at all, the earlier list stays. An error in the middle of a
    // scan empties it instead, as errorDuringScanLeavesEmptyList checks.
    QCOMPARE(Viewer()->FontDataList().size(), size_t(1));
    QVERIFY(!QApplication::overrideCursor());

    WriteDbf(panel.data.TablePath(), CharacterColumns(), Characters());
    // The same panel finds the restored table without being opened again. The error count below
    // stays at 1, so the retry added none.
    Click(Panel()->btnSearch);
    QCOMPARE(int(Viewer()->FontDataList().size()), int(Characters().size()));
    QCOMPARE(panel.ui.errors.size(), 1);
}

void TestSearch::errorDuringScanLeavesEmptyList()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    // Enough blank records after the table's own for the walk to show its
    // progress, and another program cuts the file short as soon as it does.
    const QString path = panel.data.TablePath();
    const auto [headerLength, recordLength] = GrowTable(path, LongScanRecords);
    QVERIFY(recordLength > 0);
    // The bar's signal serves as a hook into the running scan, since the slot is called directly
    // while the progress sets the value. The lambda refers to locals of this test, so the
    // connection is removed by hand once the search is over.
    const QMetaObject::Connection cut =
        connect(Panel()->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            // The bar also signals when it goes back to 0, and that is not a sign of a scan under
            // way.
            if (value > 0)
                QFile::resize(path, headerLength + recordLength);
        });
    Panel()->edtYomi->setText(QStringLiteral("か"));
    // Two blank records with the second one current: an empty list and index 0 afterwards can then
    // come from the failed search alone.
    Viewer()->ShowSearchResult(std::vector<FontDataStruct>(2));
    Viewer()->SetCurrentIndex(1);
    Click(Panel()->btnSearch);
    disconnect(cut);
    QCOMPARE(panel.ui.errors.size(), 1);
    QVERIFY2(panel.ui.errors.front().contains("短く"), qPrintable(panel.ui.errors.front()));
    // The first record, which matches か and lies within the part that was kept, is not listed
    // either. A failed scan hands over no partial result.
    QVERIFY(Viewer()->FontDataList().empty());
    QCOMPARE(StatusText(), QStringLiteral("読み: か — 検索できませんでした"));
    QCOMPARE(Viewer()->CurrentIndex(), 0);
    QVERIFY(!Panel()->btnClipboard->isEnabled());
    QCOMPARE(Panel()->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!Panel()->CharacterTable.Active());
}

void TestSearch::strokeBox_data()
{
    QTest::addColumn<int>("item"); // picked first; -1: none
    QTest::addColumn<QString>("typed"); // then typed over the box's text
    QTest::addColumn<int>("condition"); // 0: none
    QTest::newRow("7 is 7") << 7 << "" << 7;
    QTest::newRow("12 stays 12") << 12 << "" << 12;
    QTest::newRow("largest count") << LargestStrokeCount << "" << LargestStrokeCount;
    QTest::newRow("first blank item") << 0 << "" << 0;
    // The item after the largest count is blank like the first. Its index is no stroke count and
    // must not be taken for one.
    QTest::newRow("last blank item") << LargestStrokeCount + 1 << "" << 0;
    QTest::newRow("typed as picked") << -1 << "3" << 3;
    QTest::newRow("typed over a pick") << 7 << "20" << 20;
    QTest::newRow("typed full-width") << -1 << "１２" << 12;
    QTest::newRow("typed zero") << -1 << "0" << 0;
    // Text that is no count gives 0 in Conditions(), the same as no condition. The search button
    // tells the two apart and refuses the text, as strokeTextThatIsNoCount checks.
    QTest::newRow("typed letters") << 7 << "x" << 0;
    QTest::newRow("typed away") << 7 << "\b" << 0;
    QTest::newRow("a blank after") << -1 << "12 " << 12;
    QTest::newRow("a blank before") << -1 << " 7" << 7;
}

// A stroke text that is no count is refused before any search: the list
// and the count stay as the last search left them.
void TestSearch::strokeTextThatIsNoCount_data()
{
    QTest::addColumn<QString>("typed");
    for (const char *typed : {"0", "-1", "999999999", "abc", "12a", "1000"})
        QTest::newRow(typed) << QString::fromLatin1(typed);
}

void TestSearch::strokeTextThatIsNoCount()
{
    QFETCH(QString, typed);
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    // A search for 7 strokes finds two of the four records. A refused search that emptied the
    // list, or listed everything, would therefore show.
    Panel()->cmbStroke->setEditText(QStringLiteral("7"));
    Click(Panel()->btnSearch);
    const QStringList listed = DispCodes();
    const QString count = Panel()->lblResultCount->text();
    // Forgets what was recorded up to here, so that the one message counted below is the refusal.
    panel.ui.Clear();
    Panel()->cmbStroke->setEditText(typed);
    Click(Panel()->btnSearch);
    QCOMPARE(panel.ui.messages.size(), size_t(1));
    QVERIFY2(panel.ui.messages.front().text.contains(typed), qPrintable(panel.ui.messages.front().text));
    QCOMPARE(DispCodes(), listed);
    QCOMPARE(Panel()->lblResultCount->text(), count);
}

void TestSearch::strokeBox()
{
    QFETCH(int, item);
    QFETCH(QString, typed);
    QFETCH(int, condition);
    OpenPanel panel;
    // The box starts with a count in it, so the blank items have to take a condition away and not
    // merely leave an empty box as it was.
    Panel()->cmbStroke->setEditText(QStringLiteral("5"));
    if (item >= 0)
        PickStroke(item);
    if (!typed.isEmpty())
        TypeOver(Panel()->cmbStroke->lineEdit(), typed);
    QCOMPARE(Panel()->Conditions().strokes, condition);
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
    OpenPanel panel(RowsWithoutRadical(records));
    const QString caption = Viewer()->windowTitle();
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->edtYomi->setText(reading);
    Click(Panel()->btnSearch);
    QCOMPARE(Panel()->lblResultCount->text(), count);
    QCOMPARE(Viewer()->windowTitle(), caption);
    const QFontMetrics metrics(Panel()->lblResultCount->font());
    // Checks the room for a larger count than the fixtures produce, since the label has a fixed
    // place and a longer text would be cut off.
    QVERIFY(metrics.horizontalAdvance(QStringLiteral("57,723 件")) <= Panel()->lblResultCount->contentsRect().width());
}

void TestSearch::mjNameShown()
{
    OpenPanel panel;
    FontDataStruct record;
    record.MJNAME = QStringLiteral("MJ022335");
    Panel()->ShowDetails(record);
    QCOMPARE(Panel()->edtMJ->text(), QStringLiteral("MJ022335"));
    // A blank record has to empty the box, or the name of the record before would seem to belong
    // to this one.
    Panel()->ShowDetails(FontDataStruct{});
    QVERIFY(Panel()->edtMJ->text().isEmpty());
}

void TestSearch::radicalPick_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("pictureNo");
    QTest::addColumn<int>("condition");
    QTest::addColumn<QColor>("picture");
    QTest::addColumn<bool>("error");

    const int ok = QDialog::Accepted;
    const int cancel = QDialog::Rejected;
    // Every row starts from radical 1 with the blue 1.bmp, picked at the beginning of the test. An
    // outcome of 5 and red means the pick was taken, 0 and white that it was cleared, and 1 and
    // blue that the earlier pick stayed.
    QTest::newRow("OK with a radical") << ok << 6 << 5 << QColor(Qt::red) << false;
    QTest::newRow("OK without a radical") << ok << 0 << 0 << QColor(Qt::white) << false;
    QTest::newRow("cancelled") << cancel << 6 << 1 << QColor(Qt::blue) << false;
    // Picture 7 is not in the folder. The pick fails as a whole: neither the condition nor the
    // picture changes, so the two still agree.
    QTest::newRow("picture missing") << ok << 7 << 1 << QColor(Qt::blue) << true;
}

void TestSearch::radicalPick()
{
    QFETCH(int, result);
    QFETCH(int, pictureNo);
    QFETCH(int, condition);
    QFETCH(QColor, picture);
    QFETCH(bool, error);

    OpenPanel panel;
    // Takes the place of the user while the picker is open: it presses the buttons by object name
    // and returns the dialog's result without starting an event loop.
    panel.ui.modal = [](QDialog &dialog) {
        dialog.show();
        Click(dialog.findChild<QAbstractButton *>(QStringLiteral("spdbtn1")));
        Click(dialog.findChild<QAbstractButton *>(QStringLiteral("radical001")));
        return int(QDialog::Accepted);
    };
    Click(Panel()->btnSelect);
    QCOMPARE(Panel()->Conditions().radical, 1);

    // What the picker hands back is taken as it comes, whichever picture it names.
    if (result == QDialog::Accepted) {
        // Guard turns an exception from the missing picture into a recorded error, which is
        // counted below, instead of letting it end the test.
        panel.ui.Guard([&] { Panel()->TakeRadicalPick({pictureNo == 0 ? 0 : 5, pictureNo}); });
    } else {
        panel.ui.modal = [](QDialog &) { return int(QDialog::Rejected); };
        Click(Panel()->btnSelect);
    }
    QCOMPARE(Panel()->Conditions().radical, condition);
    QCOMPARE(Panel()->imgRadical->Canvas().pixelColor(10, 10), picture);
    QCOMPARE(panel.ui.errors.size(), error ? 1 : 0);
    if (error)
        QVERIFY2(panel.ui.errors.front().contains("7.bmp"), qPrintable(panel.ui.errors.front()));
}

void TestSearch::clearButtons()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->cmbCodeType->setCurrentIndex(1);
    panel.ui.modal = [](QDialog &dialog) {
        dialog.show();
        Click(dialog.findChild<QAbstractButton *>(QStringLiteral("spdbtn1")));
        Click(dialog.findChild<QAbstractButton *>(QStringLiteral("radical005")));
        return int(QDialog::Accepted);
    };
    Click(Panel()->btnSelect);
    // Clears the panel's own condition and picture. The picker is not told, which the next pick
    // shows.
    Click(Panel()->btnClearRadical);
    QCOMPARE(Panel()->Conditions().radical, 0);
    QVERIFY(IsBlank(Panel()->imgRadical));

    // The picker still holds its pick: OK alone hands it back.
    panel.ui.modal = [](QDialog &) { return int(QDialog::Accepted); };
    Click(Panel()->btnSelect);
    QCOMPARE(Panel()->Conditions().radical, 5);
    Panel()->edtYomi->setText("かん");
    PickStroke(7);
    Click(Panel()->btnClear);
    QCOMPARE(Panel()->Conditions().radical, 0);
    QCOMPARE(Panel()->Conditions().strokes, 0);
    QVERIFY(Panel()->edtYomi->text().isEmpty());
    QVERIFY(IsBlank(Panel()->imgRadical));
    // The box goes to no item at all, not to the blank item at index 0.
    QCOMPARE(Panel()->cmbStroke->currentIndex(), -1);
    QVERIFY(Panel()->cmbStroke->currentText().isEmpty());
    // The typeface and the code type say how to list the characters, not which ones, so they stay
    // as they were set at the start.
    QCOMPARE(Panel()->cmbTypeface->currentText(), Typeface());
    QCOMPARE(Panel()->cmbCodeType->currentIndex(), 1);
}

// At the window's first size the tab shows all it showed before the codes came.
void TestSearch::infoTabShowsWholeAtDefaultSize()
{
    OpenPanel panel;
    // The panel opens on the search tab. The info tab has to be in front, and the window on
    // screen, before the places of its controls can be relied on.
    Panel()->PageControl1->setCurrentIndex(0);
    QVERIFY(QTest::qWaitForWindowExposed(Viewer()));
    const auto *scroll = Panel()->findChild<QScrollArea *>("TabInfoScroll");
    QVERIFY(scroll);
    const QRect seen = scroll->viewport()->rect();
    const QList<QLineEdit *> fields = Panel()->InfoFields();
    QList<QWidget *> shown(fields.begin(), fields.end());
    shown << Panel()->imgGlyph << Panel()->imgRecordRadical << Panel()->edtMJ;
    for (const QWidget *control : shown) {
        // The place is taken relative to the visible part of the scroll area, without scrolling,
        // and has to lie in it entirely. The boxes for the further codes are not in the list, so
        // they may lie below it.
        const QRect place(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(seen.contains(place), qPrintable(control->objectName()));
    }
}

void TestSearch::codes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("code");
    // The codes are texts, not numbers: leading zeros, prefixes such as J+ and 0x, and the 補
    // before a number all have to reach the box unchanged.
    QTest::newRow("戸籍統一文字番号") << "KOSEKI" << "edtKoseki" << "000030";
    QTest::newRow("住基ネット統一文字コード") << "JUKI" << "edtJuki" << "J+845B";
    QTest::newRow("入管正字コード") << "NYUKANSEI" << "edtNyukanSeiji" << "0x8459";
    QTest::newRow("入管外字コード") << "NYUKANGAI" << "edtNyukanGaiji" << "0xE010";
    QTest::newRow("登記統一文字番号") << "TOKI" << "edtToki" << "00000030";
    QTest::newRow("大漢和") << "DAIKANWA" << "edtDaikanwa" << "補57";
}

// Each code is shown read-only and selectable for the record that has it,
// and is empty for the next record, which has none.
void TestSearch::codes()
{
    QFETCH(QString, column);
    QFETCH(QString, box);
    QFETCH(QString, code);
    OpenPanel panel;
    // Replaces the table after the panel has opened. A search opens the table anew, so it sees the
    // added columns without a restart.
    WriteGlyphTable(panel.data.TablePath(), {Record("845B", "", {{column, code}, {"MJNAME", "MJ022335"}}),
                                              Record("4E00", "", {{"MJNAME", "MJ000001"}})});
    Panel()->cmbTypeface->setCurrentIndex(0);
    Click(Panel()->btnSearch);
    auto *shown = Panel()->findChild<QLineEdit *>(box);
    QVERIFY(shown);
    QCOMPARE(shown->text(), code);
    QVERIFY(shown->isReadOnly());
    shown->selectAll();
    QCOMPARE(shown->selectedText(), code);
    // The second record has an MJ name but no such code. The box must become empty while edtMJ
    // moves on, which shows that the details were really replaced.
    Panel()->ShowDetails(Viewer()->FontDataList().back());
    QVERIFY(shown->text().isEmpty());
    QCOMPARE(Panel()->edtMJ->text(), QStringLiteral("MJ000001"));
}

void TestSearch::relations_data()
{
    QTest::addColumn<std::vector<FixtureRow>>("table");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QStringList>("found");
    // Of GOZOKU "7895 37E2" just 碕 is left, as 37E2 is the record itself. Of the three VARIANTS,
    // 5D0E and 57FC already appear under a nearer kind, so 陭 alone is added. Clicking 陭 finds 966D
    // itself and 37E2, which names it as a variant.
    QTest::newRow("a character")
        << std::vector<FixtureRow>{Record("37E2", "", {{"SEIJI", "5D0E"}, {"GOZOKUOF", "57FC"}, {"GOZOKU", "7895 37E2"},
                                                     {"VARIANTS", "5D0E 57FC 966D"}}),
                                   Record("966D", "", {{"VARIANTS", "37E2"}}), Record("4E00", "")}
        << QStringList{"崎戸籍正字", "埼誤俗の正字", "碕誤字・俗字", "陭異体字"} << "陭" << QStringList{"37E2", "966D"};
    // The plain character is another glyph than the sequence, and often the one a registry writes.
    QTest::newRow("a sequence whose 正字 is its base")
        << std::vector<FixtureRow>{Record("845B E0106", "", {{"SEIJI", "845B"}, {"GOZOKUOF", "845B"}, {"VARIANTS", "64D6"}}),
                                   Record("64D6", "", {{"VARIANTS", "845B"}}), Record("4E00", "")}
        << QStringList{"葛戸籍正字", "擖異体字"} << "擖" << QStringList{"845B E0106", "64D6"};
}

// Each related form once, drawn with its kind, nearest kind first; a click looks it up.
void TestSearch::relations()
{
    QFETCH(std::vector<FixtureRow>, table);
    QFETCH(QStringList, links);
    QFETCH(QString, clicked);
    QFETCH(QStringList, found);
    OpenPanel panel;
    WriteGlyphTable(panel.data.TablePath(), table);
    Panel()->cmbTypeface->setCurrentIndex(0);
    Click(Panel()->btnSearch);
    QStringList shown;
    // The accessible name is the character and the button's text its kind, so "崎" and "戸籍正字" are
    // compared as one string.
    for (const QToolButton *button : Panel()->lnkRelations->Buttons())
        shown << button->accessibleName() + button->text();
    QCOMPARE(shown, links);
    QSignalSpy searches(Panel(), &TfmSearch::SearchFinished);
    // The last button is the one named in clicked, since the farthest kind comes last in both data
    // rows.
    Click(Panel()->lnkRelations->Buttons().back());
    QCOMPARE(searches.count(), 1);
    QCOMPARE(Panel()->edtYomi->text(), clicked);
    QStringList codes;
    for (const FontDataStruct &record : Viewer()->FontDataList())
        codes << record.UNICODE;
    QCOMPARE(codes, found);
    QVERIFY(panel.ui.errors.isEmpty());
}

// A click on a link may replace the links, as a look-up does with the new
// record's: the button clicked is not destroyed inside its own click, which
// Qt is still handling, and goes once the click is over.
void TestSearch::linkClickMayReplaceTheLinks()
{
    CharacterLinks links(200);
    links.SetLinks({{QStringLiteral("葛"), QString(), QString()}}, QString());
    connect(&links, &CharacterLinks::Picked, &links,
            [&links] { links.SetLinks({{QStringLiteral("擖"), QString(), QString()}}, QString()); });
    links.show();
    QVERIFY(QTest::qWaitForWindowExposed(&links));
    // A QPointer turns null when its object is destroyed, so the test can ask whether the button
    // still exists without touching freed memory.
    const QPointer<QToolButton> clicked = links.Buttons().front();
    Click(clicked);
    QVERIFY(clicked);
    QVERIFY(!clicked->isVisible());
    QCOMPARE(int(links.Buttons().size()), 1);
    QCOMPARE(links.Buttons().front()->accessibleName(), QStringLiteral("擖"));
    // No event loop runs in this test, so the postponed deletion is carried out here by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!clicked);
}

void TestSearch::partsBox_data()
{
    QTest::addColumn<QByteArray>("parts");
    QTest::addColumn<bool>("usable");
    QTest::newRow("parts file beside the table") << PartsFile << true;
    QTest::newRow("no parts file") << QByteArray() << false;
}

// The box joins the other conditions; without parts data it says so and asks nothing.
void TestSearch::partsBox()
{
    QFETCH(QByteArray, parts);
    QFETCH(bool, usable);
    OpenPanel panel(Characters(), {}, {Typeface()}, parts);
    QCOMPARE(Panel()->edtParts->isEnabled(), usable);
    // The text about missing parts data stands in the box exactly when the box cannot be used.
    QCOMPARE(Panel()->edtParts->placeholderText() == QString::fromUtf16(NoPartsDataText), !usable);
    QVERIFY(panel.ui.errors.isEmpty());
    // A disabled box still takes text from code. The condition must stay empty all the same, which
    // shows that Conditions() goes by the parts data and not by the box alone.
    Panel()->edtParts->setText(QStringLiteral("石 竒"));
    Panel()->edtYomi->setText(QStringLiteral("かん"));
    Panel()->cmbStroke->setEditText(QStringLiteral("7"));
    panel.ui.Guard([] { Panel()->TakeRadicalPick({5, 6}); });
    const SearchConditions conditions = Panel()->Conditions();
    QCOMPARE(conditions.parts, usable ? QStringLiteral("石 竒") : QString());
    QCOMPARE(conditions.reading, QStringLiteral("かん"));
    QCOMPARE(conditions.radical, 5);
    QCOMPARE(conditions.strokes, 7);
    Click(Panel()->btnClear);
    QVERIFY(Panel()->edtParts->text().isEmpty());
}

void TestSearch::partsSearch_data()
{
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QStringList>("found");
    // 石 is 77F3, which the lines of 2550E and 7895 hold. 竒 is 7AD2 and belongs to 2550E alone, so
    // adding it in the next row leaves one.
    QTest::newRow("one part") << "石" << "" << "" << QStringList{"2550E", "7895"};
    QTest::newRow("two parts") << "石 竒" << "" << "" << QStringList{"2550E"};
    QTest::newRow("parts pasted without blanks") << "石竒" << "" << "" << QStringList{"2550E"};
    QTest::newRow("with strokes") << "奇" << "" << "11" << QStringList{"5D0E"};
    // 大, 5927, stands in the last column of all three lines but not in the middle one, so parts of
    // parts count as well. The reading さき then leaves 5D0E.
    QTest::newRow("a part of a part, with a reading") << "大" << "さき" << "" << QStringList{"5D0E"};
    // 山 is a part of 5D0E alone, whose reading さき does not start with き; the records that do read
    // き have no 山. Both conditions match something, but no record meets the two together.
    QTest::newRow("none has both") << "山" << "き" << "" << QStringList();
}

// The 部品 box narrows what the other conditions find, as they narrow each other.
void TestSearch::partsSearch()
{
    QFETCH(QString, parts);
    QFETCH(QString, reading);
    QFETCH(QString, strokes);
    QFETCH(QStringList, found);
    const QByteArray partsFile = "2550E\t77F3 7AD2\t53E3 5927 5947 77F3 7AD2\n"
                                 "7895\t77F3 5947\t53E3 5927 5947 77F3\n"
                                 "5D0E\t5C71 5947\t53E3 5927 5947 5C71\n";
    OpenPanel panel({Record("2550E", "", {{"StrokeN", "13"}, {"Onyomi1", "き"}}),
                     Record("7895", "", {{"StrokeN", "13"}, {"Onyomi1", "き"}}),
                     Record("5D0E", "", {{"StrokeN", "11"}, {"Kunyomi1", "さき"}})},
                    {}, {Typeface()}, partsFile);
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->edtParts->setText(parts);
    Panel()->edtYomi->setText(reading);
    Panel()->cmbStroke->setEditText(strokes);
    Click(Panel()->btnSearch);
    QCOMPARE(DispCodes(), found);
    // An empty result brings one message; a result with records brings none.
    QCOMPARE(panel.ui.messages.size(), size_t(found.isEmpty() ? 1 : 0));
    QVERIFY(panel.ui.errors.isEmpty());
}

void TestSearch::glyphPartsAddToTheBox()
{
    OpenPanel panel({Record("2550E", "")}, {}, {Typeface()}, PartsFile);
    Panel()->cmbTypeface->setCurrentIndex(0);
    Click(Panel()->btnSearch);
    const QList<QToolButton *> parts = Panel()->lnkParts->Buttons();
    QStringList shown;
    for (const QToolButton *part : parts)
        shown << part->accessibleName();
    // The links are the parts in the middle column of the file, 77F3 and 7AD2. 口, 大 and 奇, which
    // the last column adds, get no link.
    QCOMPARE(shown, (QStringList{"石", "竒"}));
    for (QToolButton *part : parts)
        Click(part);
    // Each click appends its part after a blank, the same form in which several parts are typed.
    QCOMPARE(Panel()->edtParts->text(), QStringLiteral("石 竒"));
}

void TestSearch::statusText_data()
{
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("radical");
    QTest::addColumn<QString>("strokes");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("status");
    QTest::newRow("no conditions") << "" << 0 << "" << "" << "条件なし — 4 件";
    QTest::newRow("reading") << "かん" << 0 << "" << "" << "読み: かん — 2 件";
    // The conditions are joined by an ideographic space. The reading is shown as typed, in
    // katakana, although the search compares it as かわ, and radical 5 is shown as its character.
    QTest::newRow("reading, radical, strokes") << "カワ" << 5 << "7" << "" << "読み: カワ\u3000部首: 乙\u3000画数: 7 — 1 件";
    QTest::newRow("parts") << "" << 0 << "" << "一" << "部品: 一 — 4 件";
    QTest::newRow("nothing found") << "ぞ" << 0 << "" << "" << "読み: ぞ — 0 件";
}

void TestSearch::statusText()
{
    QFETCH(QString, reading);
    QFETCH(int, radical);
    QFETCH(QString, strokes);
    QFETCH(QString, parts);
    // The remembered typeface makes the panel search once while it opens. The status checked below
    // is that of the second search, with the conditions set here.
    OpenPanel panel(Characters(), {{"Font", Typeface()}}, {Typeface()}, PartsFile);
    Panel()->edtYomi->setText(reading);
    Panel()->cmbStroke->setEditText(strokes);
    Panel()->edtParts->setText(parts);
    if (radical)
        panel.ui.Guard([&] { Panel()->TakeRadicalPick({radical, 6}); });
    Click(Panel()->btnSearch);
    QTEST(StatusText(), "status");
}

void TestSearch::firstStartSaysWhatToDo()
{
    OpenPanel panel;
    // No typeface is remembered, so no search has run, and the status bar says what is missing
    // without a message box.
    QVERIFY2(StatusText().contains(QStringLiteral("書体を選択してください")), qPrintable(StatusText()));
}

void TestSearch::enterInStrokeBoxSearches()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    Panel()->cmbStroke->setFocus();
    // The keys go to the box itself and not to its inner edit field, as they do when the user tabs
    // to it.
    QTest::keyClicks(Panel()->cmbStroke, QStringLiteral("7"));
    QTest::keyClick(Panel()->cmbStroke, Qt::Key_Return);
    QCOMPARE(DispCodes(), (QStringList{"E000", "E002"}));
}

void TestSearch::cancelKeepsTheList_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Escape") << false;
    QTest::newRow("キャンセル") << true;
}

// A cancelled search leaves the list, the grid and the count as the last
// search left them, and says so.
void TestSearch::cancelKeepsTheList()
{
    QFETCH(bool, byButton);
    // Opening with a remembered typeface lists all four records. か would find three, so four codes
    // at the end mean that the old list was kept.
    OpenPanel panel(Characters(), {{"Font", Typeface()}});
    Viewer()->SetCurrentIndex(0);
    // Grown after the search at start-up, so that one stays short and just the search to be
    // cancelled is long.
    QVERIFY(GrowTable(panel.data.TablePath(), LongScanRecords).second > 0);
    QVERIFY(!Panel()->btnCancel->isEnabled());
    // The input is posted, not sent: it waits until the scan itself takes up events, as a real key
    // or click would. The progress has to find it there and stop the scan.
    const QMetaObject::Connection cancel =
        connect(Panel()->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            if (value > 0 && byButton)
                PostClick(Panel()->btnCancel);
            else if (value > 0)
                PostKey(Panel()->edtYomi, Qt::Key_Escape);
        });
    QSignalSpy searches(Panel(), &TfmSearch::SearchFinished);
    Panel()->edtYomi->setText(QStringLiteral("か"));
    Click(Panel()->btnSearch);
    disconnect(cancel);
    // A cancelled search is not a finished one, so listeners to SearchFinished hear nothing.
    QCOMPARE(searches.count(), 0);
    QCOMPARE(DispCodes(), (QStringList{"E000", "E001", "E002", "E003"}));
    QCOMPARE(Panel()->lblResultCount->text(), QStringLiteral("4 件"));
    QVERIFY2(StatusText().contains(QStringLiteral("取り消しました")), qPrintable(StatusText()));
    QVERIFY(!Panel()->btnCancel->isEnabled());
    QCOMPARE(Panel()->ProgressBar1->value(), 0);
    QVERIFY(!QApplication::overrideCursor());
    // The status bar alone tells of the cancelling; it counts neither as a message nor as an
    // error.
    QVERIFY(panel.ui.messages.empty());
    QVERIFY(panel.ui.errors.isEmpty());
}

// Clicks on 検索 and Enter in 読み while a search runs are dropped, not run after it.
void TestSearch::clicksDuringSearchQueueNone()
{
    OpenPanel panel;
    Panel()->cmbTypeface->setCurrentIndex(0);
    QVERIFY(GrowTable(panel.data.TablePath(), LongScanRecords).second > 0);
    const QMetaObject::Connection click =
        connect(Panel()->ProgressBar1, &QProgressBar::valueChanged, [&](int value) {
            // The reset of the bar to 0 signals too. Input posted then could arrive after the scan
            // and start a search of its own.
            if (value == 0)
                return;
            PostClick(Panel()->btnSearch);
            PostKey(Panel()->edtYomi, Qt::Key_Return);
        });
    QSignalSpy searches(Panel(), &TfmSearch::SearchFinished);
    Panel()->edtYomi->setText(QStringLiteral("か"));
    Click(Panel()->btnSearch);
    disconnect(click);
    // Runs whatever is still queued. A click or key that had survived the scan would start a
    // second search here and make the count 2.
    QCoreApplication::processEvents();
    QCOMPARE(searches.count(), 1);
    // The input was dropped without cutting the scan short: all three records that match か are
    // listed, and the blank ones match nothing.
    QCOMPARE(DispCodes(), (QStringList{"E000", "E001", "E002"}));
}

// Supplies main with a QApplication, which widgets need. The moc file below is included because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestSearch)
#include "tst_search.moc"

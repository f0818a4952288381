// The main window: grid layout, cell painting, selection, details and docking.

#include "DrawGrid.h"
#include "FilePaths.h"
#include "FontData.h"
#include "GridGeometry.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

namespace {

// Yellow is the band at the top of a record's cell that holds its code, and also the missing-glyph
// mark on the current cell. Blue fills the glyph box of the current cell, White that of the other
// cells and the cells past the list.
const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
// Fills the pictures that characterInfo saves. It differs from White, so one sampled pixel tells a
// loaded picture from an empty box.
const QColor RadicalMarker(200, 0, 0);
// The cells at the default size, which every test but the size's own keeps.
constexpr int ColumnWidth = DefaultCellSize;
// The grid line is not included, so tests that stack rows add GridLineWidth.
constexpr int RowHeight = RowHeightFor(DefaultCellSize);

// Record(0) is "4E00" and Record(1) is "4E01", so a record's code gives its index away and tests
// can tell neighbours apart. Only UNICODE is written by hand; the other code texts come from
// DeriveCodeTexts, which therefore has to run after it is set.
FontDataStruct Record(int i)
{
    FontDataStruct record;
    record.UNICODE = QString::number(0x4E00 + i, 16).toUpper();
    DeriveCodeTexts(record, CodeTypeUnicode);
    return record;
}

// The same for a letter: 'W' becomes "57". Tests that depend on real glyphs use letters, which
// ordinary typefaces can draw without falling back to another one.
FontDataStruct Letter(char letter)
{
    FontDataStruct record;
    record.UNICODE = QString::number(letter, 16).toUpper();
    DeriveCodeTexts(record, CodeTypeUnicode);
    return record;
}

std::vector<FontDataStruct> Records(int count)
{
    std::vector<FontDataStruct> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Record(i));
    return records;
}

// Hands the grid a list as a search does.
void FillList(int count)
{
    // The list goes straight to the viewer, without a search. Tests fill the list before LayOut,
    // because the number of records also limits the columns and rows.
    Viewer()->ShowSearchResult(Records(count));
}

// Sizes the window so the grid holds cols columns and visibleRows whole rows,
// then lets the layout that follows a resize run.
void LayOut(int cols, int visibleRows)
{
    // Half a column is added to the width so that the division by ColumnWidth lands on cols with
    // room on both sides: a few pixels more or less do not change the count. The height is an
    // exact multiple of the row pitch, so snapping has nothing to change.
    const QSize wanted(ColumnSlack + cols * ColumnWidth + ColumnWidth / 2, visibleRows * (RowHeight + GridLineWidth));
    // The window also holds the panel and the status bar, so the grid need not gain exactly what
    // the window gains. Each pass measures what is still lacking and corrects it. Activating the
    // layout applies the new geometry at once, otherwise the next pass would measure the old size.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QSize change = wanted - Viewer()->DrawGrid1->ClientSize();
        Viewer()->resize(Viewer()->size() + change);
        Viewer()->layout()->activate();
    }
    // The resizes above only leave a grid layout waiting. Cols, Rows and the cell rectangles are
    // up to date only after it has run.
    Viewer()->RunPendingLayout();
}

// Takes row before column, as GridCell does, while the QPoints in this file hold column, row. The
// index is worked out from the present Cols, so call it after LayOut: row 1, column 3 is record 9
// with six columns but record 7 with four.
void SetCurrent(int row, int col)
{
    Viewer()->SetCurrentIndex(IndexOf({row, col}, Viewer()->Cols));
}

// The current cell as column, row.
QPoint CurrentCell()
{
    const GridCell cell = CellOf(Viewer()->CurrentIndex(), Viewer()->Cols);
    return {cell.col, cell.row};
}

// The rectangle is in viewport coordinates at the present scroll position. It therefore serves
// both for clicks on the viewport and for picking pixels from a picture of it.
QRect CellRect(int col, int row)
{
    return Viewer()->DrawGrid1->CellRect(IndexOf({row, col}, Viewer()->Cols));
}

QPoint CellCentre(int col, int row)
{
    return CellRect(col, row).center();
}

// Reads the second field of the panel's details, which holds the code of the record shown.
// Comparing it with the list proves that the panel followed the current cell.
QString InfoUnicode()
{
    return Panel()->InfoFields().at(1)->text();
}

// Records the cells the grid paints from the moment it is made.
class PaintedCells
{
public:
    PaintedCells()
    {
        // The lambda keeps this object's address and the connection has no receiver that would end
        // it, so the destructor must disconnect. Copying is deleted for the same reason: a copy
        // would receive no cells, and its destructor would cut the original's connection.
        m_connection = QObject::connect(Viewer()->DrawGrid1, &TDrawGrid::DrawCell, [this](QPainter &, int index, const QRect &) {
            // The index is converted at the time of painting, with the columns the grid has then.
            const GridCell cell = CellOf(index, Viewer()->Cols);
            cells << QPoint(cell.col, cell.row);
        });
    }
    ~PaintedCells() { QObject::disconnect(m_connection); }
    PaintedCells(const PaintedCells &) = delete;
    PaintedCells &operator=(const PaintedCells &) = delete;

    QList<QPoint> cells; // column, row

private:
    QMetaObject::Connection m_connection;
};

// Lets the grid paint what it was asked to, as the event loop would.
void PaintNow()
{
    // Posted events go first, since update requests are posted to the widgets; processEvents then
    // handles what the window system still has waiting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The grid's pixels as they are on the screen, stale ones included.
QImage ScreenPixels()
{
    // QWidget::grab() would paint the viewport afresh and so hide a cell that was wrongly left
    // unpainted. Reading the screen shows what the last partial repaint really left there.
    TDrawGrid *grid = Viewer()->DrawGrid1;
    // The window is grabbed by its own id, so the viewport's corner has to be given in window
    // coordinates. The resulting image starts at the viewport's origin and can be indexed with
    // CellRect, as long as one widget unit is one screen pixel.
    const QPoint at = grid->viewport()->mapTo(Viewer(), QPoint(0, 0));
    return Viewer()->screen()->grabWindow(Viewer()->winId(), at.x(), at.y(), grid->viewport()->width(),
                                          grid->viewport()->height()).toImage();
}

// The search panel lies whole in the window, above the status bar: a window
// shorter than the panel would hide its lower part out of reach.
bool PanelShownWhole()
{
    // Both rectangles are relative to the main window, which holds only while the panel is docked.
    // QRect::bottom() is the last row inside the rectangle, so a panel that touches the status bar
    // still passes.
    return Panel()->geometry().bottom() < Viewer()->statusBar()->geometry().top();
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot adds, with init()
// before and cleanup() after each row. Every row thus gets its own folder, settings, recorder and
// forms, and no size, selection or docking state carries over.
class TestViewer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void geometry_data();
    void geometry();
    void cellIndex_data();
    void cellIndex();
    void currentRecordSurvivesColumnChange();
    void layoutSnapsToWholeRows();
    void layoutFollowsResizeOnceSettled_data();
    void layoutFollowsResizeOnceSettled();
    void sizeLimits_data();
    void sizeLimits();
    void snapsAtEveryAllowedHeight_data();
    void snapsAtEveryAllowedHeight();
    void cellPixels();
    void arrowKeys_data();
    void arrowKeys();
    void clicks_data();
    void clicks();
    void popupCopiesTheCellRightClicked();
    void controlCCopiesTheCurrentCell();
    void cellSize_data();
    void cellSize();
    void cellSizeKeepsTheWindowHeight();
    void zoomKeysFromThePanel_data();
    void zoomKeysFromThePanel();
    void badRememberedCellSize_data();
    void badRememberedCellSize();
    void currentCellContrast();
    void missingGlyphsAreMarked_data();
    void missingGlyphsAreMarked();
    void copyNoticeSwitch();
    void partialRepaint_data();
    void partialRepaint();
    void typefaceChoiceRepaintsTheGridOnce();
    void characterInfo_data();
    void characterInfo();
    void infoTabTexts_data();
    void infoTabTexts();
    void panelStartsDockedAtAThird();
    void undockingGivesTheGridTheWidth();
    void closingFloatingPanelDocksIt();
    void redockingByDoubleClickLaysOut();
    void closingMainWindowHidesBoth();

private:
    // The members are listed in the order init() makes them: the forms use the folder's path and
    // the recorder, so they come last and have to go first.
    std::unique_ptr<QTemporaryDir> m_base;
    std::unique_ptr<ScopedSettings> m_settings;
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<ScopedForms> m_forms;
};

// The settings are replaced before the forms are made, because the viewer reads its remembered
// cell size when it starts. The recorder must exist by then too, so that errors reported during
// the start are caught.
void TestViewer::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    // The folder for the radical pictures exists but is empty. A test that needs a picture saves
    // it there itself.
    QDir(m_base->path()).mkpath(QStringLiteral("Radical/bmp/info"));
    m_settings = std::make_unique<ScopedSettings>();
    m_ui = std::make_unique<UiRecorder>();
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path());
    // Runs the layout left over from creating the window, so that a test starts from a settled
    // grid.
    Viewer()->RunPendingLayout();
}

// The reverse of init(): the forms were given a reference to the recorder and the path of the
// folder, so both must outlive them.
void TestViewer::cleanup()
{
    m_forms.reset();
    m_ui.reset();
    m_settings.reset();
    m_base.reset();
}

// The height goes to the nearest whole number of rows, up or down. With 40-pixel cells a row takes
// 56 pixels: 497 / 56 is 8.9, so nine rows, 504. With 128-pixel cells a row takes 144: 497 / 144
// is 3.5 at one decimal but below the half, so three rows, 432.
void TestViewer::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("cellSize");
    QTest::addColumn<int>("snappedHeight");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::newRow("100 records") << 766 << 497 << 100 << 40 << 504 << 18 << 6;
    // Columns are limited by the number of records: three records make three columns, though
    // eighteen would fit.
    QTest::newRow("fewer than a row") << 766 << 497 << 3 << 40 << 504 << 3 << 1;
    QTest::newRow("exact multiple") << 766 << 497 << 36 << 40 << 504 << 18 << 2;
    // An empty list still has one column and one row, so that converting an index never divides by
    // zero.
    QTest::newRow("empty list") << 766 << 497 << 0 << 40 << 504 << 1 << 1;
    QTest::newRow("narrower than a column") << 50 << 120 << 5 << 40 << 112 << 1 << 5;
    QTest::newRow("largest cells") << 766 << 497 << 100 << 128 << 432 << 5 << 20;
    // Rows are rounded up: 100 records in 23 columns fill four rows and part of a fifth.
    QTest::newRow("smallest cells") << 766 << 497 << 100 << 32 << 480 << 23 << 5;
}

void TestViewer::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, items);
    QFETCH(int, cellSize);
    const GridGeometry geometry = GridGeometryFor(width, height, items, cellSize);
    QTEST(geometry.clientHeight, "snappedHeight");
    QTEST(geometry.cols, "cols");
    QTEST(geometry.rows, "rows");
}

// Cells are numbered along the rows: record 25 of 18 columns is 25 / 18 = row 1, remainder 7 =
// column 7. With 10 columns the same record is in row 2, column 5.
void TestViewer::cellIndex_data()
{
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("cell"); // column, row
    QTest::newRow("first") << 18 << 0 << QPoint(0, 0);
    QTest::newRow("end of the first row") << 18 << 17 << QPoint(17, 0);
    QTest::newRow("start of the second row") << 18 << 18 << QPoint(0, 1);
    QTest::newRow("record 25 of 18 columns") << 18 << 25 << QPoint(7, 1);
    QTest::newRow("record 25 of 10 columns") << 10 << 25 << QPoint(5, 2);
    QTest::newRow("one column") << 1 << 4 << QPoint(0, 4);
}

void TestViewer::cellIndex()
{
    QFETCH(int, cols);
    QFETCH(int, index);
    QFETCH(QPoint, cell);
    const GridCell found = CellOf(index, cols);
    QCOMPARE(QPoint(found.col, found.row), cell);
    // The way back must give the same index. The QPoint is column, row and IndexOf takes row,
    // column, hence y before x.
    QCOMPARE(IndexOf({cell.y(), cell.x()}, cols), index);
}

// The current position is kept as a record, not as a cell. Row 1, column 3 of six columns is
// record 9; with four columns that is row 2, column 1.
void TestViewer::currentRecordSurvivesColumnChange()
{
    FillList(100);
    LayOut(6, 5);
    QCOMPARE(Viewer()->Cols, 6);
    SetCurrent(1, 3);
    LayOut(4, 5);
    QCOMPARE(Viewer()->Cols, 4);
    QCOMPARE(CurrentCell(), QPoint(1, 2));
    QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[9].UNICODE);
    // Narrower still, the record's row leaves the view, which follows it.
    SetCurrent(4, 3);
    // Record 4 * 4 + 3 = 19 moves to row 6, column 1 when three columns are left. With five rows
    // in view, the view scrolls only until row 6 is the last visible one, so the top row is 6 - 4
    // = 2.
    LayOut(3, 5);
    QCOMPARE(CurrentCell(), QPoint(1, 6));
    QCOMPARE(Viewer()->DrawGrid1->TopRow(), 2);
}

void TestViewer::layoutSnapsToWholeRows()
{
    FillList(100);
    // Three heights within one row pitch of each other, so that each leaves a different remainder
    // to be snapped away.
    for (int extra : {0, 20, 54}) {
        Viewer()->resize(Viewer()->width(), 300 + extra);
        Viewer()->RunPendingLayout();
        QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
    }
    const int width = Viewer()->DrawGrid1->ClientSize().width();
    // The formula holds because 100 records are more than one row; a shorter list would limit Cols
    // to its own length.
    QCOMPARE(Viewer()->Cols, (width - ColumnSlack) / ColumnWidth);
}

void TestViewer::layoutFollowsResizeOnceSettled_data()
{
    QTest::addColumn<bool>("buttonHeld"); // as while the user drags the window's edge
    QTest::newRow("resized by the program") << false;
    QTest::newRow("dragged, then let go") << true;
}

void TestViewer::layoutFollowsResizeOnceSettled()
{
    QFETCH(bool, buttonHeld);
    FillList(100);
    LayOut(4, 5);
    SetCurrent(1, 3);
    QWindow *window = Viewer()->windowHandle();
    // The status bar is a place in the main window where a press selects nothing in the grid.
    const QPoint onStatusBar = Viewer()->StatusBar1->geometry().center();
    // The press is sent to the QWindow, not to a widget, so it passes through Qt's window system
    // input and the application counts the button as held down.
    if (buttonHeld)
        QTest::mousePress(window, Qt::LeftButton, {}, onStatusBar);
    Viewer()->resize(Viewer()->width() + 4 * (ColumnWidth + GridLineWidth), Viewer()->height());
    // The resize alone must not change the columns: the grid layout is put off until the size has
    // settled.
    QCOMPARE(Viewer()->Cols, 4);
    if (buttonHeld) {
        // Long enough to show that the layout waits for the button and not merely for time to
        // pass.
        QTest::qWait(600);
        QCOMPARE(Viewer()->Cols, 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onStatusBar);
    }
    QTRY_COMPARE(Viewer()->Cols, 8);
    // Row 1, column 3 of four columns was record 7. With eight columns it is the last cell of row
    // 0, still the same record and still the one in the details.
    QCOMPARE(Viewer()->CurrentIndex(), 7);
    QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[7].UNICODE);
}

void TestViewer::sizeLimits_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    // A 1280 x 1024 screen, a grid frame of 2 and the 19-pixel status bar:
    // a window of n rows is n * 56 + 21 high inside its frame.
    QTest::newRow("no frame") << QSize(0, 0) << QSize(218, 245) << QSize(1260, 973);
    // The smallest height is the first number of whole rows that reaches 218 with the frame. Three
    // rows are 3 * 56 + 21 = 189, and 189 + 30 = 219 is enough. Without a frame 189 falls short,
    // so four rows are needed, 245.
    QTest::newRow("title bar and borders") << QSize(8, 30) << QSize(210, 189) << QSize(1252, 917);
    QTest::newRow("three rows just reach the minimum") << QSize(4, 29) << QSize(214, 189) << QSize(1256, 917);
    // 189 + 28 = 217 misses the limit by one pixel, which costs a whole row. The greatest height
    // rounds down instead: 1024 - 46 - 28 = 950 leaves room for 16 rows, 917, but not for 17, 973.
    QTest::newRow("three rows one pixel short") << QSize(4, 28) << QSize(214, 245) << QSize(1256, 917);
}

void TestViewer::sizeLimits()
{
    QFETCH(QSize, frame);
    const SizeLimits limits = WindowSizeLimits(QSize(1280, 1024), frame, 2, 19, RowPitchFor(DefaultCellSize));
    QTEST(limits.minimum, "minimum");
    QTEST(limits.maximum, "maximum");
    // Whole-window limits: at least 218 x 218, at most 20 narrower and 46 shorter than the screen.
    QVERIFY(limits.minimum.height() + frame.height() >= 218);
    // The limits are for the window without its frame, so the frame is added before comparing with
    // the whole-window figures.
    QVERIFY(limits.maximum.height() + frame.height() <= 1024 - 46);
}

// The offsets lie around the rounding of a 56-pixel row: 1 and 26 are nearer the row below, 55 is
// nearer the row above. The maximum less one has to go back up without passing the limit.
void TestViewer::snapsAtEveryAllowedHeight_data()
{
    QTest::addColumn<bool>("fromMaximum");
    QTest::addColumn<int>("offset");
    QTest::newRow("minimum") << false << 0;
    QTest::newRow("minimum + 1") << false << 1;
    QTest::newRow("minimum + 26") << false << 26;
    QTest::newRow("minimum + 55") << false << 55;
    QTest::newRow("maximum") << true << 0;
    QTest::newRow("maximum - 1") << true << -1;
}

void TestViewer::snapsAtEveryAllowedHeight()
{
    QFETCH(bool, fromMaximum);
    QFETCH(int, offset);
    // Enough records that the list fills the view even at the greatest height.
    FillList(1000);
    const int height = (fromMaximum ? Viewer()->maximumHeight() : Viewer()->minimumHeight()) + offset;
    Viewer()->resize(Viewer()->width(), height);
    Viewer()->RunPendingLayout();
    QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
    // Snapping must not take the window below its own minimum, because the window would then
    // refuse the height and the last row would be cut.
    QVERIFY(Viewer()->height() >= Viewer()->minimumHeight());
}

void TestViewer::cellPixels()
{
    FillList(10);
    LayOut(4, 5);
    // Ten records in four columns make rows of 4, 4 and 2, which leaves the cells in columns 2 and
    // 3 of row 2 without a record.
    QCOMPARE(Viewer()->Rows, 3);
    SetCurrent(0, 1);
    const QImage image = Viewer()->DrawGrid1->viewport()->grab().toImage();
    // x and y count from the cell's top left corner. The tests pick points one pixel inside a
    // corner, where the background shows and neither glyph nor code text is expected.
    const auto pixel = [&](int col, int row, int x, int y) {
        return image.pixelColor(CellRect(col, row).topLeft() + QPoint(x, y));
    };
    const int glyphBottom = RowHeight - 2;
    QCOMPARE(pixel(0, 0, 1, 1), Yellow);
    QCOMPARE(pixel(0, 0, 1, glyphBottom), White);
    QCOMPARE(pixel(1, 0, 1, 1), Yellow);
    QCOMPARE(pixel(1, 0, 1, glyphBottom), Blue);
    for (int col : {2, 3}) {
        // A cell past the list has no yellow band and no glyph, only background.
        QCOMPARE(pixel(col, 2, 1, 1), White);
        QCOMPARE(pixel(col, 2, ColumnWidth / 2, RowHeight / 2), White);
    }
    // The first pixel right of the cell belongs to the line between the cells, so the band must
    // end before it.
    QVERIFY(pixel(0, 0, ColumnWidth, 1) != Yellow);
}

// A beep marks a key that could not move the cell. endTop is checked for refused keys as well,
// since a refused key may still scroll the view back to the current cell.
void TestViewer::arrowKeys_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QPoint>("start"); // column, row
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("endTop");
    // The columns were declared as int and Qt Test requires the exact type, so the keys are stored
    // as int instead of Qt::Key.
    const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
    const int home = Qt::Key_Home, end = Qt::Key_End, pageUp = Qt::Key_PageUp, pageDown = Qt::Key_PageDown;
    // Four columns, five visible rows.
    QTest::newRow("right") << 30 << QPoint(1, 1) << 0 << right << false << 0 << QPoint(2, 1) << 0;
    QTest::newRow("left") << 30 << QPoint(1, 1) << 0 << left << false << 0 << QPoint(0, 1) << 0;
    QTest::newRow("left in column 0") << 30 << QPoint(0, 1) << 0 << left << false << 1 << QPoint(0, 1) << 0;
    QTest::newRow("right in last column") << 30 << QPoint(3, 1) << 0 << right << false << 1 << QPoint(3, 1) << 0;
    // Record 9 is the last one, and the cell to its right is in the grid but empty: the key does
    // nothing and gives no beep. At the edge of the grid, or downwards onto an empty cell, it
    // beeps.
    QTest::newRow("right past the list") << 10 << QPoint(1, 2) << 0 << right << false << 0 << QPoint(1, 2) << 0;
    QTest::newRow("down past the list") << 10 << QPoint(3, 1) << 0 << down << false << 1 << QPoint(3, 1) << 0;
    QTest::newRow("up in row 0") << 30 << QPoint(2, 0) << 0 << up << false << 1 << QPoint(2, 0) << 0;
    QTest::newRow("down inside the view") << 30 << QPoint(0, 2) << 0 << down << false << 0 << QPoint(0, 3) << 0;
    // The view moves by one row only, as far as it takes to show row 5 at the bottom.
    QTest::newRow("down on last visible row") << 30 << QPoint(0, 4) << 0 << down << false << 0 << QPoint(0, 5) << 1;
    QTest::newRow("up on top visible row") << 30 << QPoint(0, 1) << 1 << up << false << 0 << QPoint(0, 0) << 0;
    QTest::newRow("empty list, left") << 0 << QPoint(0, 0) << 0 << left << false << 1 << QPoint(0, 0) << 0;
    QTest::newRow("empty list, down") << 0 << QPoint(0, 0) << 0 << down << false << 1 << QPoint(0, 0) << 0;
    QTest::newRow("empty list, end") << 0 << QPoint(0, 0) << 0 << end << false << 1 << QPoint(0, 0) << 0;
    QTest::newRow("other key") << 30 << QPoint(1, 1) << 0 << int(Qt::Key_A) << false << 0 << QPoint(1, 1) << 0;
    // Scrolled away from the current cell (by the wheel), a move brings the view back to it.
    QTest::newRow("right, scrolled away") << 60 << QPoint(1, 1) << 10 << right << false << 0 << QPoint(2, 1) << 1;
    // Row 13 lies below the view, which therefore stops with it as the last of five visible rows:
    // 13 - 4 = 9.
    QTest::newRow("down, scrolled away") << 60 << QPoint(1, 12) << 0 << down << false << 0 << QPoint(1, 13) << 9;
    // The move is refused with a beep, yet the view returns to row 1, where the current cell is.
    QTest::newRow("refused, scrolled away") << 60 << QPoint(0, 1) << 10 << left << false << 1 << QPoint(0, 1) << 1;
    // Home and End: the row's first and last record.
    QTest::newRow("home") << 60 << QPoint(2, 6) << 4 << home << false << 0 << QPoint(0, 6) << 4;
    QTest::newRow("home in column 0") << 60 << QPoint(0, 6) << 4 << home << false << 1 << QPoint(0, 6) << 4;
    QTest::newRow("end") << 60 << QPoint(1, 6) << 4 << end << false << 0 << QPoint(3, 6) << 4;
    // 58 records fill fourteen rows of four, and row 14 holds only records 56 and 57, so End stops
    // in column 1.
    QTest::newRow("end of a short last row") << 58 << QPoint(0, 14) << 10 << end << false << 0 << QPoint(1, 14) << 10;
    QTest::newRow("end in the last column") << 60 << QPoint(3, 6) << 4 << end << false << 1 << QPoint(3, 6) << 4;
    // Ctrl+Home and Ctrl+End: the list's first and last record.
    QTest::newRow("ctrl+home") << 60 << QPoint(2, 12) << 10 << home << true << 0 << QPoint(0, 0) << 0;
    QTest::newRow("ctrl+end") << 60 << QPoint(1, 1) << 0 << end << true << 0 << QPoint(3, 14) << 10;
    QTest::newRow("ctrl+end on the last record") << 58 << QPoint(1, 14) << 10 << end << true << 1 << QPoint(1, 14) << 10;
    // Sixty records fill fifteen rows: the last page starts at row 10. The
    // page keys move the cell and the view by five rows, as far as they go.
    QTest::newRow("page down") << 60 << QPoint(1, 3) << 2 << pageDown << false << 0 << QPoint(1, 8) << 7;
    QTest::newRow("page down near the end") << 60 << QPoint(1, 12) << 10 << pageDown << false << 0 << QPoint(1, 14) << 10;
    // Five rows down from row 11 is past the list, and the last row, 14, has no record in column
    // 3. The cell stops at row 13, the last one with a record in that column. The view would go
    // from 9 to 14 but stops at 10, its last position.
    QTest::newRow("page down onto a short column") << 58 << QPoint(3, 11) << 9 << pageDown << false << 0 << QPoint(3, 13) << 10;
    QTest::newRow("page down on the last row") << 60 << QPoint(1, 14) << 10 << pageDown << false << 1 << QPoint(1, 14) << 10;
    QTest::newRow("page up") << 60 << QPoint(1, 9) << 8 << pageUp << false << 0 << QPoint(1, 4) << 3;
    // Both are cut off at zero: the cell would go to row -2 and the view to row -4.
    QTest::newRow("page up near the top") << 60 << QPoint(1, 3) << 1 << pageUp << false << 0 << QPoint(1, 0) << 0;
    QTest::newRow("page up in row 0") << 60 << QPoint(1, 0) << 0 << pageUp << false << 1 << QPoint(1, 0) << 0;
}

void TestViewer::arrowKeys()
{
    QFETCH(int, items);
    QFETCH(QPoint, start);
    QFETCH(int, startTop);
    QFETCH(int, key);
    QFETCH(bool, control);
    QFETCH(QPoint, end);
    FillList(items);
    LayOut(4, 5);
    SetCurrent(start.y(), start.x());
    // Set after the current cell, because making a cell current may scroll the view to it. The
    // check that follows makes sure the grid took the row as given.
    Viewer()->DrawGrid1->SetTopRow(startTop);
    QCOMPARE(Viewer()->DrawGrid1->TopRow(), startTop);
    // Beeps from filling and laying out must not be counted with those of the key.
    m_ui->Clear();

    QTest::keyClick(Viewer()->DrawGrid1, Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
    QTEST(m_ui->beeps, "beeps");
    QCOMPARE(CurrentCell(), end);
    QTEST(Viewer()->DrawGrid1->TopRow(), "endTop");
    // With an empty list there is no record to index. Otherwise the cell is turned back into an
    // index with the four columns of this layout.
    if (items != 0)
        QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[size_t(end.y() * 4 + end.x())].UNICODE);
}

// A click on a place without a record changes nothing: record 0 stays current and no error is
// shown.
void TestViewer::clicks_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("top"); // the grid's top row when clicked
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("current"); // column, row
    // Four columns, five visible rows, record 0 current.
    const auto centre = [](int col, int row) {
        // Worked out from the constants, because Qt Test calls a _data slot before init(), when
        // there is no grid to ask for a cell's rectangle.
        return QPoint(col * (ColumnWidth + GridLineWidth) + ColumnWidth / 2, row * (RowHeight + GridLineWidth) + RowHeight / 2);
    };
    QTest::newRow("record") << 10 << 0 << int(Qt::LeftButton) << centre(2, 1) << QPoint(2, 1);
    // Row 2, column 3 would be record 11, and the list ends at record 9.
    QTest::newRow("empty cell past the list") << 10 << 0 << int(Qt::LeftButton) << centre(3, 2) << QPoint(0, 0);
    QTest::newRow("below the last row") << 10 << 0 << int(Qt::LeftButton) << centre(1, 3) << QPoint(0, 0);
    QTest::newRow("right of the last column") << 10 << 0 << int(Qt::LeftButton) << centre(4, 0) << QPoint(0, 0);
    QTest::newRow("right button") << 10 << 0 << int(Qt::RightButton) << centre(2, 1) << QPoint(2, 1);
    QTest::newRow("right button past the list") << 10 << 0 << int(Qt::RightButton) << centre(3, 2) << QPoint(0, 0);
    // The row clicked counts from the top of the view: visible row 1 with top row 7 is row 8 of
    // the list.
    QTest::newRow("scrolled") << 60 << 7 << int(Qt::LeftButton) << centre(2, 1) << QPoint(2, 8);
    QTest::newRow("scrolled, last visible row") << 60 << 7 << int(Qt::LeftButton) << centre(1, 4) << QPoint(1, 11);
    // Visible row 4 is row 12, and its column 2 would be record 12 * 4 + 2 = 50, the first index
    // past a list of 50.
    QTest::newRow("scrolled, past the list") << 50 << 8 << int(Qt::LeftButton) << centre(2, 4) << QPoint(0, 0);
}

void TestViewer::clicks()
{
    QFETCH(int, items);
    QFETCH(int, top);
    QFETCH(int, button);
    QFETCH(QPoint, at);
    QFETCH(QPoint, current);
    FillList(items);
    LayOut(4, 5);
    SetCurrent(0, 0);
    Viewer()->DrawGrid1->SetTopRow(top);
    QCOMPARE(Viewer()->DrawGrid1->TopRow(), top);
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::MouseButton(button), {}, at);
    // A menu opened by the right button would stay over the grid.
    Viewer()->PopupMenu1->hide();
    QCOMPARE(CurrentCell(), current);
    // A click must not scroll, not even when it selects nothing and the current cell is out of
    // view.
    QCOMPARE(Viewer()->DrawGrid1->TopRow(), top);
    QVERIFY(m_ui->errors.isEmpty());
}

// Copying has to use the cell under the mouse, not the one that was current before: the press
// selects it first, and the menu then copies the current record.
void TestViewer::popupCopiesTheCellRightClicked()
{
    FillList(10);
    LayOut(4, 5);
    SetCurrent(0, 1);
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    const QPoint at = CellCentre(3, 1);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    // QTest::mouseClick on a widget sends only the press and the release. The context menu event
    // that the platform would add is sent by hand.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &menuEvent);
    QMenu *menu = Viewer()->PopupMenu1;
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Viewer()->actCopy).center());
    // Column 3 of row 1 is record 7, while record 1 was current before the right click.
    QCOMPARE(QGuiApplication::clipboard()->text(), Viewer()->FontDataList()[7].CharStr);
    QCOMPARE(Viewer()->CurrentIndex(), 7);
    QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[7].UNICODE);

    // A double click arrives as a click, then the double click.
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    QTest::mouseDClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    QCOMPARE(QGuiApplication::clipboard()->text(), Viewer()->FontDataList()[6].CharStr);

    // Past the last cell the menu has nothing to copy; on a cell it has again.
    for (const auto &[cell, copies] : {std::pair(CellCentre(3, 2), false), std::pair(CellCentre(1, 2), true)}) {
        // The first cell would be record 11, past the ten in the list; the second is record 9, the
        // last one. This order shows that the action is enabled again after it was disabled.
        QContextMenuEvent event(QContextMenuEvent::Mouse, cell, viewport->mapToGlobal(cell));
        QCoreApplication::sendEvent(viewport, &event);
        QVERIFY(menu->isVisible());
        QCOMPARE(Viewer()->actCopy->isEnabled(), copies);
        menu->hide();
    }
    QVERIFY(m_ui->errors.isEmpty());
}

void TestViewer::controlCCopiesTheCurrentCell()
{
    FillList(10);
    LayOut(4, 5);
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    // Replaces whatever the clipboard held, so the text compared below can only come from the key.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(Viewer()->DrawGrid1, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Viewer()->FontDataList()[6].CharStr);
    QVERIFY(m_ui->errors.isEmpty());
}

// One step is 8 pixels and the sizes run from 32 to 128. At either end a further step leaves the
// size as it is.
void TestViewer::cellSize_data()
{
    QTest::addColumn<QString>("stored"); // the remembered size at start
    QTest::addColumn<int>("key");        // with Ctrl; 0: Ctrl + wheel
    QTest::addColumn<int>("wheel");      // the wheel's turn, 120 to a notch
    QTest::addColumn<int>("size");
    QTest::newRow("ctrl++") << "" << int(Qt::Key_Plus) << 0 << 48;
    QTest::newRow("ctrl+= is the same key") << "" << int(Qt::Key_Equal) << 0 << 48;
    QTest::newRow("ctrl+-") << "" << int(Qt::Key_Minus) << 0 << 32;
    QTest::newRow("ctrl+0 back to the default") << "96" << int(Qt::Key_0) << 0 << 40;
    QTest::newRow("wheel away") << "" << 0 << 120 << 48;
    QTest::newRow("wheel towards") << "" << 0 << -120 << 32;
    // A turn of 240 is two notches and makes two steps, 64 to 80. Half a notch, 60, makes none.
    QTest::newRow("two notches") << "64" << 0 << 240 << 80;
    QTest::newRow("half a notch") << "" << 0 << 60 << 40;
    QTest::newRow("largest") << "128" << int(Qt::Key_Plus) << 0 << 128;
    QTest::newRow("smallest") << "32" << 0 << -120 << 32;
    // The nearest whole rows would be shorter than the search panel.
    QTest::newRow("64 to 72") << "64" << int(Qt::Key_Plus) << 0 << 72;
}

// Changes the size by key or wheel, then checks the grid, the columns, the view and the panel.
// Finally it makes the forms anew to see that the size was remembered.
void TestViewer::cellSize()
{
    QFETCH(QString, stored);
    QFETCH(int, key);
    QFETCH(int, wheel);
    // The remembered size is read when the forms are made, so those from init() go before it is
    // written. Resetting first also matters because make_unique builds the new forms before the
    // assignment destroys the old ones, and two sets would exist at once.
    m_forms.reset();
    if (!stored.isEmpty())
        SettingsStore().WriteString(SettingsKeys::CellSize, stored);
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path());
    const int before = stored.isEmpty() ? DefaultCellSize : stored.toInt();
    QCOMPARE(Viewer()->CellSize(), before);
    FillList(100);
    Viewer()->RunPendingLayout();
    QVERIFY(PanelShownWhole());
    // The last record is the one most easily lost from view when rows grow taller or the columns
    // change.
    Viewer()->SetCurrentIndex(99);

    TDrawGrid *grid = Viewer()->DrawGrid1;
    if (key != 0) {
        QTest::keyClick(grid, Qt::Key(key), Qt::ControlModifier);
    } else {
        const QPointF at = grid->viewport()->rect().center();
        // Only the angle delta is given, with no pixel delta, as from an ordinary mouse wheel. The
        // Ctrl modifier makes it a zoom instead of a scroll.
        QWheelEvent turn(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, wheel), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &turn);
    }
    QTEST(Viewer()->CellSize(), "size");
    Viewer()->RunPendingLayout();
    const int size = Viewer()->CellSize();
    QCOMPARE(grid->CellRect(0).size(), QSize(size, RowHeightFor(size)));
    QCOMPARE(grid->ClientSize().height() % RowPitchFor(size), 0);
    // 100 records are more than fit in a row at any of these sizes, so only the width decides the
    // columns.
    QCOMPARE(Viewer()->Cols, (grid->ClientSize().width() - ColumnSlack) / size);
    // The current cell stays in view.
    QVERIFY(grid->RowOf(99) >= grid->TopRow());
    QVERIFY(grid->RowOf(99) < grid->TopRow() + grid->VisibleRowCount());
    QVERIFY(PanelShownWhole());
    QVERIFY2(m_ui->errors.isEmpty(), qPrintable(m_ui->errors.join('\n')));

    // Remembered once changed, and used at the next start.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::CellSize), size == before ? stored : QString::number(size));
    m_forms.reset();
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path());
    QCOMPARE(Viewer()->CellSize(), size);
    Viewer()->RunPendingLayout();
    QVERIFY(PanelShownWhole());
}

// Each size has its own row pitch, 56 pixels at size 40 and 80 at size 64, so a height snapped for
// one rarely suits another. Three steps up and three down must end at the starting height, without
// rounding adding up on the way.
void TestViewer::cellSizeKeepsTheWindowHeight()
{
    FillList(100);
    TDrawGrid *grid = Viewer()->DrawGrid1;
    const int before = grid->ClientSize().height();
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus})
        QTest::keyClick(grid, key, Qt::ControlModifier);
    Viewer()->RunPendingLayout();
    QCOMPARE(Viewer()->CellSize(), DefaultCellSize);
    QCOMPARE(grid->ClientSize().height(), before);
}

void TestViewer::zoomKeysFromThePanel_data()
{
    // The object name by which the box is found in the panel.
    QTest::addColumn<QString>("box");
    QTest::newRow("読み") << "edtYomi";
    QTest::newRow("画数") << "cmbStroke";
}

// The boxes leave Ctrl with a zoom key alone, so the window takes it.
void TestViewer::zoomKeysFromThePanel()
{
    QFETCH(QString, box);
    FillList(10);
    auto *widget = Panel()->findChild<QWidget *>(box);
    QVERIFY(widget);
    QTest::keyClick(widget, Qt::Key_Plus, Qt::ControlModifier);
    // The key was sent to the box, so the new size shows that the box passed it on to the window.
    QCOMPARE(Viewer()->CellSize(), DefaultCellSize + CellSizeStep);
    QTest::keyClick(widget, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(Viewer()->CellSize(), DefaultCellSize);
    QVERIFY(m_ui->errors.isEmpty());
}

// 31 and 129 are just outside the allowed 32 to 128. A fraction is refused, not rounded.
void TestViewer::badRememberedCellSize_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not a number") << "big";
    QTest::newRow("a fraction") << "40.5";
    QTest::newRow("too small") << "31";
    QTest::newRow("too large") << "129";
}

void TestViewer::badRememberedCellSize()
{
    QFETCH(QString, stored);
    m_forms.reset();
    SettingsStore().WriteString(SettingsKeys::CellSize, stored);
    // Clears what was recorded so far, so that the count below covers only the new start.
    m_ui->Clear();
    m_forms = std::make_unique<ScopedForms>(*m_ui, m_base->path());
    // One error, naming both the setting and the quoted value, and the viewer goes on with the
    // default size.
    QCOMPARE(m_ui->errors.size(), 1);
    QVERIFY2(m_ui->errors.first().contains(SettingsKeys::CellSize), qPrintable(m_ui->errors.first()));
    QVERIFY2(m_ui->errors.first().contains('"' + stored + '"'), qPrintable(m_ui->errors.first()));
    QCOMPARE(Viewer()->CellSize(), DefaultCellSize);
    // Left as it was until the user changes the size.
    QCOMPARE(SettingsStore().ReadString(SettingsKeys::CellSize), stored);
}

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Luminance(const QColor &colour)
{
    // Turns a channel of 0 to 255 into linear light, so that the three can be added by weight.
    // White gives 1, black 0 and pure blue 0.0722.
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The order of the colours does not matter. Equal colours give 1, black on white gives 21, and
// white on the blue of the current cell gives 1.05 / 0.1222, about 8.6.
double Contrast(const QColor &a, const QColor &b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace

void TestViewer::currentCellContrast()
{
    // Two equal letters, one in the current cell and one outside it, so both pairs of colours are
    // measured on the same shape.
    Viewer()->ShowSearchResult({Letter('W'), Letter('W')});
    LayOut(4, 5);
    Viewer()->SetTypeface(QStringLiteral("DejaVu Sans"));
    const QImage image = Viewer()->DrawGrid1->viewport()->grab().toImage();
    for (int index : {0, 1}) {
        const QRect cell = Viewer()->DrawGrid1->CellRect(index);
        const QRect glyphBox = cell.adjusted(0, CodeBandHeight, 0, 0);
        // The bottom left corner of the box is taken as its background, since the letter does not
        // reach into it.
        const QColor fill = image.pixelColor(glyphBox.bottomLeft() + QPoint(1, -1));
        QCOMPARE(fill, index == Viewer()->CurrentIndex() ? Blue : White);
        // The edges of a glyph are blended with the background and have a low contrast. The
        // greatest value over the box is that of the glyph's full colour; 1 is the value if no
        // glyph was drawn at all.
        double best = 1;
        for (int y = glyphBox.top(); y <= glyphBox.bottom(); ++y) {
            for (int x = glyphBox.left(); x <= glyphBox.right(); ++x)
                best = std::max(best, Contrast(image.pixelColor(x, y), fill));
        }
        QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("cell %1: glyph on its box %2:1").arg(index).arg(best)));
    }
}

// The sequence is a character followed by a variation selector. A typeface may have the character
// and yet no glyph for the sequence, so what it draws is only the base form, and that is marked
// too.
void TestViewer::missingGlyphsAreMarked_data()
{
    QTest::addColumn<QString>("typeface");
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<bool>("marked");
    QTest::newRow("a glyph the typeface has") << "IPAGothic" << "845B" << false;
    QTest::newRow("a sequence drawn as its base") << "IPAGothic" << "845B E0102" << true;
    QTest::newRow("a sequence with its own glyph") << "IPAmjMincho" << "845B E0102" << false;
    QTest::newRow("a character the typeface lacks") << "DejaVu Sans" << "845B" << true;
}

void TestViewer::missingGlyphsAreMarked()
{
    QFETCH(QString, typeface);
    QFETCH(QString, unicode);
    QFETCH(bool, marked);
    // QFontInfo gives the typeface really used. If another one stands in for it, the expected
    // marks would say nothing, so the row is skipped.
    if (QFontInfo(QFont(typeface)).family() != typeface)
        QSKIP(qPrintable(typeface + " is not installed"));
    FontDataStruct record;
    record.UNICODE = unicode;
    DeriveCodeTexts(record, CodeTypeUnicode);
    // The current cell and another, each with its colours.
    Viewer()->ShowSearchResult({record, record});
    LayOut(4, 5);
    Viewer()->SetTypeface(typeface);
    const QImage image = Viewer()->DrawGrid1->viewport()->grab().toImage();
    // By index: cell 0 is the current one, with a yellow mark on blue, and cell 1 has a red mark
    // on white.
    const QColor marks[] = {Yellow, QColor(200, 0, 0)};
    const QColor fills[] = {Blue, White};
    for (int index : {0, 1}) {
        const QRect glyphBox = Viewer()->DrawGrid1->CellRect(index).adjusted(0, CodeBandHeight, 0, 0);
        // The mark sits in the top right corner of the glyph box, just below the code band.
        // Without a mark the box's own background shows there.
        QCOMPARE(image.pixelColor(glyphBox.topRight() + QPoint(-1, 1)), marked ? marks[index] : fills[index]);
    }
    if (marked) {
        // Resting on the cell says what the mark means.
        QWidget *viewport = Viewer()->DrawGrid1->viewport();
        const QPoint at = CellCentre(1, 0);
        // The tooltip is asked for directly instead of waiting for the mouse to rest. The text
        // must name the code of the character concerned.
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &help);
        QVERIFY2(QToolTip::text().contains(unicode), qPrintable(QToolTip::text()));
    }
}

void TestViewer::copyNoticeSwitch()
{
    QAction *item = Viewer()->actCopyNotice;
    QVERIFY(item->isChecked());
    // The signal stands for a change asked for by the user. The spy shows that the menu sends it
    // once, and that setting the switch from the program sends none.
    QSignalSpy changed(Viewer(), &TfmTarget::CopyNoticeSwitchChanged);
    QWidget *viewport = Viewer()->DrawGrid1->viewport();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(viewport, &menuEvent);
    QMenu *menu = Viewer()->PopupMenu1;
    QVERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toBool(), false);
    QVERIFY(!item->isChecked());
    // The notice's own switch shown, not a change asked for.
    Viewer()->ShowCopyNoticeSwitch(true);
    QVERIFY(item->isChecked());
    // Still the one signal from the menu. A second one here would report the program's own update
    // back as a user's change.
    QCOMPARE(changed.size(), 1);
}

// The old and the new current cell are painted and nothing else. They come in grid order, not in
// the order of the move: going left from column 1 paints column 0 first.
void TestViewer::partialRepaint_data()
{
    QTest::addColumn<QPoint>("start");      // column, row
    QTest::addColumn<int>("key");           // 0: a left click on "end"
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QList<QPoint>>("drawn"); // in painting order
    // Ten records in four columns.
    QTest::newRow("click") << QPoint(0, 0) << 0 << QPoint(2, 1) << QList<QPoint>{{0, 0}, {2, 1}};
    // The cell is painted again although nothing changed, but only that one.
    QTest::newRow("click on the current cell") << QPoint(1, 1) << 0 << QPoint(1, 1) << QList<QPoint>{{1, 1}};
    QTest::newRow("right") << QPoint(1, 1) << int(Qt::Key_Right) << QPoint(2, 1) << QList<QPoint>{{1, 1}, {2, 1}};
    QTest::newRow("left") << QPoint(1, 1) << int(Qt::Key_Left) << QPoint(0, 1) << QList<QPoint>{{0, 1}, {1, 1}};
    QTest::newRow("down") << QPoint(1, 0) << int(Qt::Key_Down) << QPoint(1, 1) << QList<QPoint>{{1, 0}, {1, 1}};
    QTest::newRow("up") << QPoint(1, 2) << int(Qt::Key_Up) << QPoint(1, 1) << QList<QPoint>{{1, 1}, {1, 2}};
    QTest::newRow("end") << QPoint(0, 1) << int(Qt::Key_End) << QPoint(3, 1) << QList<QPoint>{{0, 1}, {3, 1}};
}

void TestViewer::partialRepaint()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(QPoint, end);
    FillList(10);
    LayOut(4, 5);
    SetCurrent(start.y(), start.x());
    // Lays out and paints everything that is still waiting, so that only the move's own painting
    // is recorded.
    Viewer()->RelayoutGrid();
    PaintNow();

    PaintedCells painted;
    if (key == 0)
        QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(end.x(), end.y()));
    else
        QTest::keyClick(Viewer()->DrawGrid1, Qt::Key(key));
    PaintNow();
    QCOMPARE(CurrentCell(), end);
    QTEST(painted.cells, "drawn");
    // Whatever was left untouched still shows right: one blue cell, the current one.
    const QImage screen = ScreenPixels();
    // The screen must be right for all ten records, including the cells that were not painted
    // again: a wrong choice of cells would leave two blue boxes or none.
    for (int index = 0; index < 10; ++index) {
        const QPoint cell(index % 4, index / 4);
        const QRect rect = CellRect(cell.x(), cell.y());
        const QColor glyphBox = screen.pixelColor(rect.bottomLeft() + QPoint(1, -1));
        QCOMPARE(glyphBox, cell == end ? Blue : White);
        QCOMPARE(screen.pixelColor(rect.topLeft() + QPoint(1, 1)), Yellow);
    }
}

void TestViewer::typefaceChoiceRepaintsTheGridOnce()
{
    Panel()->cmbTypeface->clear();
    // Two typefaces that hold the records' characters: where neither does,
    // both may fall back to one typeface (so on Windows).
    Panel()->cmbTypeface->addItems({QStringLiteral("IPAGothic"), QStringLiteral("IPAMincho")});
    // The Down key pressed later then moves from the first typeface to the second.
    Panel()->cmbTypeface->setCurrentIndex(0);
    // Letters, which both typefaces have.
    std::vector<FontDataStruct> records;
    for (char letter = 'A'; letter < 'K'; ++letter)
        records.push_back(Letter(letter));
    // A mark on the list itself: a new search would replace the records and lose it, so finding it
    // later proves that only the painting was done again.
    records[0].Pinin = QStringLiteral("not searched again");
    Viewer()->ShowSearchResult(records);
    LayOut(4, 5);
    PaintNow();
    const QImage before = ScreenPixels();

    PaintedCells painted;
    QTest::keyClick(Panel()->cmbTypeface, Qt::Key_Down);
    PaintNow();
    QCOMPARE(Panel()->cmbTypeface->currentText(), QStringLiteral("IPAMincho"));
    // Ten records in four columns make three rows of cells, twelve in all. The two empty cells
    // after the last record are painted too.
    QList<QPoint> everyCell;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            everyCell << QPoint(col, row);
    }
    // Comparing the lists in order also catches a second repaint, which would add the cells again.
    QCOMPARE(painted.cells, everyCell);
    QCOMPARE(Viewer()->FontDataList()[0].Pinin, QStringLiteral("not searched again"));
    QVERIFY(m_ui->messages.empty());
    const QImage after = ScreenPixels();
    QVERIFY(after != before);
    // The code band keeps the window font.
    const QRect band(0, 0, after.width(), CodeBandHeight);
    // The glyphs changed with the typeface while the first row's code band stayed the same, pixel
    // for pixel.
    QCOMPARE(after.copy(band), before.copy(band));
}

// Numbers outside 1 to 235, and an empty text, mean no picture and no error. A text that is not a
// number, or a number in range whose file is missing, is reported.
void TestViewer::characterInfo_data()
{
    QTest::addColumn<QString>("radicalN");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("error"); // a part of it, or empty for none
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("zero") << "0" << false << "";
    // The text is read as a number, so "007" finds the file 7.bmp.
    QTest::newRow("leading zeros") << "007" << true << "";
    QTest::newRow("last radical") << "235" << true << "";
    QTest::newRow("past the last radical") << "236" << false << "";
    QTest::newRow("not an integer, named with its record and table") << "1a" << false << "Data.dbf: 4E01 の部首番号 '1a'";
    QTest::newRow("missing picture") << "8" << false << "8.bmp";
}

void TestViewer::characterInfo()
{
    QFETCH(QString, radicalN);
    QFETCH(bool, picture);
    QFETCH(QString, error);
    QImage marker(20, 20, QImage::Format_RGB32);
    marker.fill(RadicalMarker);
    // Only these two pictures exist, so the row for radical 8 meets a missing file.
    for (int n : {7, 235})
        QVERIFY(marker.save(m_base->path() + QStringLiteral("/Radical/bmp/info/%1.bmp").arg(n)));
    std::vector<FontDataStruct> records = Records(2);
    // Set on the second record, so that the click further down is what makes the viewer look for
    // the picture.
    records[1].RadicalN = radicalN;
    records[1].Pinin = QStringLiteral("yi");
    Viewer()->ShowSearchResult(records);
    LayOut(4, 5);
    SetCurrent(0, 0);
    Viewer()->RelayoutGrid();
    // The glyph of record 0, kept to show that the click draws another one.
    const QImage glyphBefore = Panel()->imgGlyph->Canvas();

    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[1].UNICODE);
    QCOMPARE(Panel()->InfoFields().last()->text(), QStringLiteral("yi"));
    QCOMPARE(Panel()->imgRecordRadical->Canvas().pixelColor(10, 10), picture ? RadicalMarker : White);
    // The glyph is the new record's even where its radical fails.
    QVERIFY(Panel()->imgGlyph->Canvas() != glyphBefore);
    if (error.isEmpty()) {
        QVERIFY2(m_ui->errors.isEmpty(), qPrintable(m_ui->errors.join('\n')));
    } else {
        // One failure must be reported once, not again for each part of the details that is
        // updated.
        QCOMPARE(m_ui->errors.size(), 1);
        QVERIFY2(m_ui->errors.first().contains(error), qPrintable(m_ui->errors.first()));
    }
}

void TestViewer::infoTabTexts_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("SJIS") << "edtSJIS" << "F041";
    QTest::newRow("Unicode") << "edtUnicode" << "4E01";
    QTest::newRow("strokes") << "edtStroke" << "12";
    // Fourteen rows, one for each numbered reading box. The number is part of the text as well, so
    // two boxes that were swapped would show.
    for (int i = 1; i <= 7; ++i) {
        QTest::addRow("on-reading %d", i) << QStringLiteral("edtPron%1").arg(i) << QStringLiteral("おん%1").arg(i);
        QTest::addRow("kun-reading %d", i) << QStringLiteral("edtMotto%1").arg(i) << QStringLiteral("くん%1").arg(i);
    }
    QTest::newRow("pinyin") << "edtPinin" << "pin";
}

// Fills every field with a text of its own and checks one box per row, so a field shown in the
// wrong box fails under that box's name.
void TestViewer::infoTabTexts()
{
    QFETCH(QString, box);
    FontDataStruct record = Record(1);
    // Written after Record() has derived the code texts, so this value is the one that has to
    // appear.
    record.SJISCODE = QStringLiteral("F041");
    record.StrokeN = QStringLiteral("12");
    const QString onyomi[] = {"おん1", "おん2", "おん3", "おん4", "おん5", "おん6", "おん7"};
    const QString kunyomi[] = {"くん1", "くん2", "くん3", "くん4", "くん5", "くん6", "くん7"};
    record.Onyomi1 = onyomi[0];
    record.Onyomi2 = onyomi[1];
    record.Onyomi3 = onyomi[2];
    record.Onyomi4 = onyomi[3];
    record.Onyomi5 = onyomi[4];
    record.Onyomi6 = onyomi[5];
    record.Onyomi7 = onyomi[6];
    record.Kunyomi1 = kunyomi[0];
    record.Kunyomi2 = kunyomi[1];
    record.Kunyomi3 = kunyomi[2];
    record.Kunyomi4 = kunyomi[3];
    record.Kunyomi5 = kunyomi[4];
    record.Kunyomi6 = kunyomi[5];
    record.Kunyomi7 = kunyomi[6];
    record.Pinin = QStringLiteral("pin");
    // The record comes second, since the first is current from the start and clicking it would not
    // show that a selection fills the boxes.
    Viewer()->ShowSearchResult({Record(0), record});
    LayOut(4, 5);
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    const auto *edit = Panel()->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    QTEST(edit->text(), "text");
}

void TestViewer::panelStartsDockedAtAThird()
{
    QVERIFY(!Panel()->isFloating());
    QCOMPARE(Viewer()->width(), 772);
    // A third of the window's width, rounded down: 772 / 3 = 257.
    QCOMPARE(Panel()->width(), 257);
    // While docked the panel cannot be closed; the close button comes with floating, and closing
    // then docks it again.
    QVERIFY(!Panel()->features().testFlag(QDockWidget::DockWidgetClosable));
    QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
}

void TestViewer::undockingGivesTheGridTheWidth()
{
    FillList(100);
    Viewer()->RelayoutGrid();
    const int dockedCols = Viewer()->Cols;
    SetCurrent(2, 1);
    // Worked out with the docked columns before the panel leaves. Afterwards Cols is larger, and
    // the same index lies in another cell.
    const int record = 2 * dockedCols + 1;
    QCOMPARE(Viewer()->CurrentIndex(), record);

    Panel()->setFloating(true);
    // Floating the panel must itself have asked for a new layout, so the result is checked here.
    QVERIFY(Viewer()->RunPendingLayout());
    QCOMPARE(Viewer()->Cols, (Viewer()->DrawGrid1->ClientSize().width() - ColumnSlack) / ColumnWidth);
    QVERIFY(Viewer()->Cols > dockedCols);
    QCOMPARE(Viewer()->CurrentIndex(), record);
    QVERIFY(Panel()->features().testFlag(QDockWidget::DockWidgetClosable));
}

void TestViewer::closingFloatingPanelDocksIt()
{
    Panel()->setFloating(true);
    Viewer()->RunPendingLayout();
    // The window changes its width while the panel floats, so the panel has to take a third of the
    // new width, 253, and not return to its former one.
    Viewer()->resize(760, Viewer()->height());
    // close() returns false because the panel refuses to close; it docks and stays visible.
    QVERIFY(!Panel()->close());
    Viewer()->RunPendingLayout();
    QVERIFY(!Panel()->isFloating());
    QVERIFY(Panel()->isVisible());
    QCOMPARE(Panel()->width(), 760 / 3);
}

void TestViewer::redockingByDoubleClickLaysOut()
{
    FillList(100);
    Viewer()->RelayoutGrid();
    const int dockedCols = Viewer()->Cols;
    Panel()->setFloating(true);
    QVERIFY(Viewer()->RunPendingLayout());
    QVERIFY(Viewer()->Cols > dockedCols);

    // The second press of the double click is down when the panel docks; the
    // window it went to is gone by then, so its release may never come.
    QWindow *window = Viewer()->windowHandle();
    const QPoint onStatusBar = Viewer()->StatusBar1->geometry().center();
    // Leaves the left button held as far as the application knows. A layout that waited for its
    // release, as it does while the window's edge is dragged, would never run.
    QTest::mousePress(window, Qt::LeftButton, {}, onStatusBar);
    const QPoint title = Panel()->frameGeometry().topLeft() + QPoint(Panel()->width() / 2, 2);
    // A double click on the title bar comes as a non-client event, here two pixels below the top
    // of the panel's frame and half way across.
    QMouseEvent doubleClick(QEvent::NonClientAreaMouseButtonDblClick, Panel()->mapFromGlobal(title), title,
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel(), &doubleClick);
    QVERIFY(!Panel()->isFloating());
    // The columns must return to the docked number while the button is still counted as held.
    QTRY_COMPARE(Viewer()->Cols, dockedCols);
    QCOMPARE(Panel()->width(), Viewer()->width() / 3);
    QVERIFY(m_ui->errors.isEmpty());
    // The button state belongs to the application, not to the forms, so it has to be released here
    // or the next test would start with it down.
    QTest::mouseRelease(window, Qt::LeftButton, {}, onStatusBar);
}

// A floating panel is a window of its own and would otherwise remain on the screen after the main
// window has closed.
void TestViewer::closingMainWindowHidesBoth()
{
    Panel()->setFloating(true);
    Viewer()->RunPendingLayout();
    QVERIFY(Viewer()->close());
    QVERIFY(!Viewer()->isVisible());
    QVERIFY(!Panel()->isVisible());
}

// Makes a main() with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"

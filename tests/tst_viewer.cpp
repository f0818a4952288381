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
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor Yellow(255, 255, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);
const QColor RadicalMarker(200, 0, 0);

FontDataStruct Record(int i)
{
    FontDataStruct record;
    record.UNICODE = QString::number(0x4E00 + i, 16).toUpper();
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
    Viewer()->ShowSearchResult(Records(count));
}

// Sizes the window so the grid holds cols columns and visibleRows whole rows,
// then lets the layout that follows a resize run.
void LayOut(int cols, int visibleRows)
{
    const QSize wanted(ColumnSlack + cols * ColumnWidth + ColumnWidth / 2, visibleRows * (RowHeight + GridLineWidth));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QSize change = wanted - Viewer()->DrawGrid1->ClientSize();
        Viewer()->resize(Viewer()->size() + change);
        Viewer()->layout()->activate();
    }
    Viewer()->RunPendingLayout();
}

void SetCurrent(int row, int col)
{
    Viewer()->CurRow = Viewer()->PrevRow = row;
    Viewer()->CurCol = Viewer()->PrevCol = col;
}

QPoint CellCentre(int col, int row)
{
    return Viewer()->DrawGrid1->CellRect(col, row).center();
}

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
        m_connection = QObject::connect(Viewer()->DrawGrid1, &TDrawGrid::DrawCell,
                                        [this](QPainter &, int col, int row, const QRect &) { cells << QPoint(col, row); });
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
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The grid's pixels as they are on the screen, stale ones included.
QImage ScreenPixels()
{
    TDrawGrid *grid = Viewer()->DrawGrid1;
    const QPoint at = grid->viewport()->mapTo(Viewer(), QPoint(0, 0));
    return Viewer()->screen()->grabWindow(Viewer()->winId(), at.x(), at.y(), grid->viewport()->width(),
                                          grid->viewport()->height()).toImage();
}

} // namespace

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
    void popupCopiesCurrentCell();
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
    std::unique_ptr<QTemporaryDir> m_base;
    std::unique_ptr<ScopedSettings> m_settings;
    std::unique_ptr<UiRecorder> m_ui;
    std::unique_ptr<ScopedForms> m_forms;
};

void TestViewer::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    QDir(m_base->path()).mkpath(QStringLiteral("Radical/bmp/info"));
    m_settings = std::make_unique<ScopedSettings>();
    m_ui = std::make_unique<UiRecorder>();
    m_forms = std::make_unique<ScopedForms>(m_base->path());
    Viewer()->RunPendingLayout();
}

void TestViewer::cleanup()
{
    m_forms.reset();
    m_ui.reset();
    m_settings.reset();
    m_base.reset();
}

void TestViewer::geometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("snappedHeight");
    QTest::addColumn<int>("fitCols");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("rows");
    QTest::newRow("100 records") << 766 << 497 << 100 << 504 << 18 << 18 << 6;
    QTest::newRow("fewer than a row") << 766 << 497 << 3 << 504 << 18 << 3 << 1;
    QTest::newRow("exact multiple") << 766 << 497 << 36 << 504 << 18 << 18 << 2;
    QTest::newRow("empty list") << 766 << 497 << 0 << 504 << 18 << 1 << 1;
    QTest::newRow("narrower than a column") << 50 << 120 << 5 << 112 << 1 << 1 << 5;
}

void TestViewer::geometry()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, items);
    const GridGeometry geometry = GridGeometryFor(width, height, items);
    QTEST(geometry.clientHeight, "snappedHeight");
    QTEST(geometry.fitCols, "fitCols");
    QTEST(geometry.cols, "cols");
    QTEST(geometry.rows, "rows");
}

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
    QCOMPARE(IndexOf({cell.y(), cell.x()}, cols), index);
}

void TestViewer::currentRecordSurvivesColumnChange()
{
    const GridCell remapped = RemapCell({1, 7}, 18, 10);
    QCOMPARE(remapped.row, 2);
    QCOMPARE(remapped.col, 5);

    FillList(100);
    LayOut(6, 5);
    QCOMPARE(Viewer()->Cols, 6);
    SetCurrent(1, 3);
    LayOut(4, 5);
    QCOMPARE(Viewer()->Cols, 4);
    QCOMPARE(Viewer()->CurRow * 4 + Viewer()->CurCol, 9);
    QCOMPARE(Viewer()->PrevRow * 4 + Viewer()->PrevCol, 9);
    QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[9].UNICODE);
}

void TestViewer::layoutSnapsToWholeRows()
{
    FillList(100);
    for (int extra : {0, 20, 54}) {
        Viewer()->resize(Viewer()->width(), 300 + extra);
        Viewer()->RunPendingLayout();
        QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
    }
    const int width = Viewer()->DrawGrid1->ClientSize().width();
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
    const QPoint onStatusBar = Viewer()->StatusBar1->geometry().center();
    if (buttonHeld)
        QTest::mousePress(window, Qt::LeftButton, {}, onStatusBar);
    Viewer()->resize(Viewer()->width() + 4 * (ColumnWidth + GridLineWidth), Viewer()->height());
    QCOMPARE(Viewer()->Cols, 4);
    if (buttonHeld) {
        QTest::qWait(600);
        QCOMPARE(Viewer()->Cols, 4);
        QTest::mouseRelease(window, Qt::LeftButton, {}, onStatusBar);
    }
    QTRY_COMPARE(Viewer()->Cols, 8);
    QCOMPARE(Viewer()->CurRow * 8 + Viewer()->CurCol, 7);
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
    QTest::newRow("title bar and borders") << QSize(8, 30) << QSize(210, 189) << QSize(1252, 917);
    QTest::newRow("three rows just reach the minimum") << QSize(4, 29) << QSize(214, 189) << QSize(1256, 917);
    QTest::newRow("three rows one pixel short") << QSize(4, 28) << QSize(214, 245) << QSize(1256, 917);
}

void TestViewer::sizeLimits()
{
    QFETCH(QSize, frame);
    const SizeLimits limits = WindowSizeLimits(QSize(1280, 1024), frame, 2, 19);
    QTEST(limits.minimum, "minimum");
    QTEST(limits.maximum, "maximum");
    // Whole-window limits: at least 218 x 218, at most 20 narrower and 46 shorter than the screen.
    QVERIFY(limits.minimum.height() + frame.height() >= 218);
    QVERIFY(limits.maximum.height() + frame.height() <= 1024 - 46);
}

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
    FillList(1000);
    const int height = (fromMaximum ? Viewer()->maximumHeight() : Viewer()->minimumHeight()) + offset;
    Viewer()->resize(Viewer()->width(), height);
    Viewer()->RunPendingLayout();
    QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
    QVERIFY(Viewer()->height() >= Viewer()->minimumHeight());
}

void TestViewer::cellPixels()
{
    FillList(10);
    LayOut(4, 5);
    QCOMPARE(Viewer()->Rows, 3);
    SetCurrent(0, 1);
    const QImage image = Viewer()->DrawGrid1->viewport()->grab().toImage();
    const auto pixel = [&](int col, int row, int x, int y) {
        return image.pixelColor(Viewer()->DrawGrid1->CellRect(col, row).topLeft() + QPoint(x, y));
    };
    const int glyphBottom = RowHeight - 2;
    QCOMPARE(pixel(0, 0, 1, 1), Yellow);
    QCOMPARE(pixel(0, 0, 1, glyphBottom), White);
    QCOMPARE(pixel(1, 0, 1, 1), Yellow);
    QCOMPARE(pixel(1, 0, 1, glyphBottom), Blue);
    for (int col : {2, 3}) {
        QCOMPARE(pixel(col, 2, 1, 1), White);
        QCOMPARE(pixel(col, 2, ColumnWidth / 2, RowHeight / 2), White);
    }
    QVERIFY(pixel(0, 0, ColumnWidth, 1) != Yellow);
}

void TestViewer::arrowKeys_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QPoint>("start"); // column, row
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<int>("endTop");
    // Four columns, five visible rows.
    QTest::newRow("right") << 30 << QPoint(1, 1) << 0 << int(Qt::Key_Right) << 0 << QPoint(2, 1) << 0;
    QTest::newRow("left") << 30 << QPoint(1, 1) << 0 << int(Qt::Key_Left) << 0 << QPoint(0, 1) << 0;
    QTest::newRow("left in column 0") << 30 << QPoint(0, 1) << 0 << int(Qt::Key_Left) << 1 << QPoint(0, 1) << 0;
    QTest::newRow("right in last column") << 30 << QPoint(3, 1) << 0 << int(Qt::Key_Right) << 1 << QPoint(3, 1) << 0;
    QTest::newRow("right past the list") << 10 << QPoint(1, 2) << 0 << int(Qt::Key_Right) << 0 << QPoint(1, 2) << 0;
    QTest::newRow("down past the list") << 10 << QPoint(3, 1) << 0 << int(Qt::Key_Down) << 1 << QPoint(3, 1) << 0;
    QTest::newRow("up in row 0") << 30 << QPoint(2, 0) << 0 << int(Qt::Key_Up) << 1 << QPoint(2, 0) << 0;
    QTest::newRow("down inside the view") << 30 << QPoint(0, 2) << 0 << int(Qt::Key_Down) << 0 << QPoint(0, 3) << 0;
    QTest::newRow("down on last visible row") << 30 << QPoint(0, 4) << 0 << int(Qt::Key_Down) << 0 << QPoint(0, 5) << 1;
    QTest::newRow("up on top visible row") << 30 << QPoint(0, 1) << 1 << int(Qt::Key_Up) << 0 << QPoint(0, 0) << 0;
    QTest::newRow("empty list, left") << 0 << QPoint(0, 0) << 0 << int(Qt::Key_Left) << 1 << QPoint(0, 0) << 0;
    QTest::newRow("empty list, down") << 0 << QPoint(0, 0) << 0 << int(Qt::Key_Down) << 1 << QPoint(0, 0) << 0;
    QTest::newRow("other key") << 30 << QPoint(1, 1) << 0 << int(Qt::Key_A) << 0 << QPoint(1, 1) << 0;
    // Sixty records fill fifteen rows: the last page starts at row 10. Paging
    // scrolls by the five visible rows and leaves the current cell where it was.
    QTest::newRow("page down") << 60 << QPoint(1, 1) << 2 << int(Qt::Key_PageDown) << 0 << QPoint(1, 1) << 7;
    QTest::newRow("page down near the end") << 60 << QPoint(1, 1) << 8 << int(Qt::Key_PageDown) << 0 << QPoint(1, 1) << 10;
    QTest::newRow("page up") << 60 << QPoint(1, 1) << 8 << int(Qt::Key_PageUp) << 0 << QPoint(1, 1) << 3;
    QTest::newRow("page up near the top") << 60 << QPoint(1, 1) << 3 << int(Qt::Key_PageUp) << 0 << QPoint(1, 1) << 0;
    QTest::newRow("end") << 60 << QPoint(1, 1) << 0 << int(Qt::Key_End) << 0 << QPoint(1, 1) << 10;
    QTest::newRow("home") << 60 << QPoint(1, 1) << 6 << int(Qt::Key_Home) << 0 << QPoint(1, 1) << 0;
}

void TestViewer::arrowKeys()
{
    QFETCH(int, items);
    QFETCH(QPoint, start);
    QFETCH(int, startTop);
    QFETCH(int, key);
    QFETCH(QPoint, end);
    FillList(items);
    LayOut(4, 5);
    SetCurrent(start.y(), start.x());
    Viewer()->DrawGrid1->SetTopRow(startTop);
    m_ui->Clear();

    QTest::keyClick(Viewer()->DrawGrid1, Qt::Key(key));
    QTEST(m_ui->beeps, "beeps");
    QCOMPARE(QPoint(Viewer()->CurCol, Viewer()->CurRow), end);
    QTEST(Viewer()->DrawGrid1->TopRow(), "endTop");
    if (end != start) {
        QCOMPARE(QPoint(Viewer()->PrevCol, Viewer()->PrevRow), start);
        QCOMPARE(InfoUnicode(), Viewer()->FontDataList()[size_t(end.y() * 4 + end.x())].UNICODE);
    }
}

void TestViewer::clicks_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("top"); // the grid's top row when clicked
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("current"); // column, row
    // Four columns, five visible rows, record 0 current.
    const auto centre = [](int col, int row) {
        return QPoint(col * (ColumnWidth + GridLineWidth) + ColumnWidth / 2, row * (RowHeight + GridLineWidth) + RowHeight / 2);
    };
    QTest::newRow("record") << 10 << 0 << int(Qt::LeftButton) << centre(2, 1) << QPoint(2, 1);
    QTest::newRow("empty cell past the list") << 10 << 0 << int(Qt::LeftButton) << centre(3, 2) << QPoint(0, 0);
    QTest::newRow("below the last row") << 10 << 0 << int(Qt::LeftButton) << centre(1, 3) << QPoint(0, 0);
    QTest::newRow("right of the last column") << 10 << 0 << int(Qt::LeftButton) << centre(4, 0) << QPoint(0, 0);
    QTest::newRow("right button") << 10 << 0 << int(Qt::RightButton) << centre(2, 1) << QPoint(0, 0);
    QTest::newRow("scrolled") << 60 << 7 << int(Qt::LeftButton) << centre(2, 1) << QPoint(2, 8);
    QTest::newRow("scrolled, last visible row") << 60 << 7 << int(Qt::LeftButton) << centre(1, 4) << QPoint(1, 11);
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
    Viewer()->PopupMenu1->hide();
    QCOMPARE(QPoint(Viewer()->CurCol, Viewer()->CurRow), current);
    QCOMPARE(QPoint(Viewer()->PrevCol, Viewer()->PrevRow), current);
    QCOMPARE(Viewer()->DrawGrid1->TopRow(), top);
    QVERIFY(m_ui->errors.isEmpty());
}

void TestViewer::popupCopiesCurrentCell()
{
    FillList(10);
    LayOut(4, 5);
    SetCurrent(0, 1);
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::RightButton, {}, CellCentre(3, 1));
    Viewer()->PopupMenu1->hide();
    Viewer()->actCopy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), Viewer()->FontDataList()[1].CharStr);

    // A double click arrives as a click, then the double click.
    QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    QTest::mouseDClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
    QCOMPARE(QGuiApplication::clipboard()->text(), Viewer()->FontDataList()[6].CharStr);
    QVERIFY(m_ui->errors.isEmpty());
}

void TestViewer::partialRepaint_data()
{
    QTest::addColumn<QPoint>("start");      // column, row
    QTest::addColumn<int>("key");           // 0: a left click on "end"
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QList<QPoint>>("drawn"); // in painting order
    // Ten records in four columns.
    QTest::newRow("click") << QPoint(0, 0) << 0 << QPoint(2, 1) << QList<QPoint>{{0, 0}, {2, 1}};
    QTest::newRow("click on the current cell") << QPoint(1, 1) << 0 << QPoint(1, 1) << QList<QPoint>{{1, 1}};
    QTest::newRow("right") << QPoint(1, 1) << int(Qt::Key_Right) << QPoint(2, 1) << QList<QPoint>{{1, 1}, {2, 1}};
    QTest::newRow("left") << QPoint(1, 1) << int(Qt::Key_Left) << QPoint(0, 1) << QList<QPoint>{{0, 1}, {1, 1}};
    QTest::newRow("down") << QPoint(1, 0) << int(Qt::Key_Down) << QPoint(1, 1)
                          << QList<QPoint>{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}};
    QTest::newRow("up") << QPoint(2, 2) << int(Qt::Key_Up) << QPoint(2, 1)
                        << QList<QPoint>{{2, 1}, {3, 1}, {0, 2}, {1, 2}};
}

void TestViewer::partialRepaint()
{
    QFETCH(QPoint, start);
    QFETCH(int, key);
    QFETCH(QPoint, end);
    FillList(10);
    LayOut(4, 5);
    SetCurrent(start.y(), start.x());
    Viewer()->RelayoutGrid();
    PaintNow();

    PaintedCells painted;
    if (key == 0)
        QTest::mouseClick(Viewer()->DrawGrid1->viewport(), Qt::LeftButton, {}, CellCentre(end.x(), end.y()));
    else
        QTest::keyClick(Viewer()->DrawGrid1, Qt::Key(key));
    PaintNow();
    QCOMPARE(QPoint(Viewer()->CurCol, Viewer()->CurRow), end);
    QTEST(painted.cells, "drawn");
    // Whatever was left untouched still shows right: one blue cell, the current one.
    const QImage screen = ScreenPixels();
    for (int index = 0; index < 10; ++index) {
        const QPoint cell(index % 4, index / 4);
        const QRect rect = Viewer()->DrawGrid1->CellRect(cell.x(), cell.y());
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
    Panel()->cmbTypeface->setCurrentIndex(0);
    std::vector<FontDataStruct> records = Records(10);
    records[0].Pinin = QStringLiteral("not searched again");
    Viewer()->ShowSearchResult(records);
    LayOut(4, 5);
    PaintNow();
    const QImage before = ScreenPixels();

    PaintedCells painted;
    QTest::keyClick(Panel()->cmbTypeface, Qt::Key_Down);
    PaintNow();
    QCOMPARE(Panel()->cmbTypeface->currentText(), QStringLiteral("IPAMincho"));
    QList<QPoint> everyCell;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            everyCell << QPoint(col, row);
    }
    QCOMPARE(painted.cells, everyCell);
    QCOMPARE(Viewer()->FontDataList()[0].Pinin, QStringLiteral("not searched again"));
    QVERIFY(m_ui->messages.empty());
    const QImage after = ScreenPixels();
    QVERIFY(after != before);
    // The code band keeps the window font.
    const QRect band(0, 0, after.width(), CodeBandHeight);
    QCOMPARE(after.copy(band), before.copy(band));
}

void TestViewer::characterInfo_data()
{
    QTest::addColumn<QString>("radicalN");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("error"); // a part of it, or empty for none
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("zero") << "0" << false << "";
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
    for (int n : {7, 235})
        QVERIFY(marker.save(m_base->path() + QStringLiteral("/Radical/bmp/info/%1.bmp").arg(n)));
    std::vector<FontDataStruct> records = Records(2);
    records[1].RadicalN = radicalN;
    records[1].Pinin = QStringLiteral("yi");
    Viewer()->ShowSearchResult(records);
    LayOut(4, 5);
    SetCurrent(0, 0);
    Viewer()->RelayoutGrid();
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
    for (int i = 1; i <= 7; ++i) {
        QTest::addRow("on-reading %d", i) << QStringLiteral("edtPron%1").arg(i) << QStringLiteral("おん%1").arg(i);
        QTest::addRow("kun-reading %d", i) << QStringLiteral("edtMotto%1").arg(i) << QStringLiteral("くん%1").arg(i);
    }
    QTest::newRow("pinyin") << "edtPinin" << "pin";
}

void TestViewer::infoTabTexts()
{
    QFETCH(QString, box);
    FontDataStruct record = Record(1);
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
    QCOMPARE(Panel()->width(), 257);
    QVERIFY(!Panel()->features().testFlag(QDockWidget::DockWidgetClosable));
    QCOMPARE(Viewer()->DrawGrid1->ClientSize().height() % (RowHeight + GridLineWidth), 0);
}

void TestViewer::undockingGivesTheGridTheWidth()
{
    FillList(100);
    Viewer()->RelayoutGrid();
    const int dockedCols = Viewer()->Cols;
    SetCurrent(2, 1);
    const int record = 2 * dockedCols + 1;

    Panel()->setFloating(true);
    QVERIFY(Viewer()->RunPendingLayout());
    QCOMPARE(Viewer()->Cols, (Viewer()->DrawGrid1->ClientSize().width() - ColumnSlack) / ColumnWidth);
    QVERIFY(Viewer()->Cols > dockedCols);
    QCOMPARE(Viewer()->CurRow * Viewer()->Cols + Viewer()->CurCol, record);
    QVERIFY(Panel()->features().testFlag(QDockWidget::DockWidgetClosable));
}

void TestViewer::closingFloatingPanelDocksIt()
{
    Panel()->setFloating(true);
    Viewer()->RunPendingLayout();
    Viewer()->resize(760, Viewer()->height());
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
    QTest::mousePress(window, Qt::LeftButton, {}, onStatusBar);
    const QPoint title = Panel()->frameGeometry().topLeft() + QPoint(Panel()->width() / 2, 2);
    QMouseEvent doubleClick(QEvent::NonClientAreaMouseButtonDblClick, Panel()->mapFromGlobal(title), title,
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Panel(), &doubleClick);
    QVERIFY(!Panel()->isFloating());
    QTRY_COMPARE(Viewer()->Cols, dockedCols);
    QCOMPARE(Panel()->width(), Viewer()->width() / 3);
    QVERIFY(m_ui->errors.isEmpty());
    QTest::mouseRelease(window, Qt::LeftButton, {}, onStatusBar);
}

void TestViewer::closingMainWindowHidesBoth()
{
    Panel()->setFloating(true);
    Viewer()->RunPendingLayout();
    QVERIFY(Viewer()->close());
    QVERIFY(!Viewer()->isVisible());
    QVERIFY(!Panel()->isVisible());
}

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"

/*
 * Lays out equal cells, each followed by a grid line, and leaves their content to whoever handles
 * its signals. The vertical scroll bar's value is the first visible row, and no second copy of it
 * is kept, so painting, hit testing and scrolling all read the same number. Changes to cell size,
 * dimensions or widget size recompute the scroll range, and painting turns exposed pixels into
 * cells and emits a signal for each. Mouse and key input is passed on as signals, apart from the
 * paging keys, which also scroll here.
 */
#include "DrawGrid.h"
#include "GridGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <set>

namespace {
const QColor GridLineColour(192, 192, 192);
const QColor EmptyColour(Qt::white);
} // namespace

TDrawGrid::TDrawGrid(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Every exposed pixel is painted by paintEvent.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateScrollRange();
}

void TDrawGrid::SetCellSize(int colWidth, int rowHeight)
{
    m_colWidth = colWidth;
    m_rowHeight = rowHeight;
    UpdateScrollRange();
    viewport()->update();
}

void TDrawGrid::SetDimensions(int colCount, int rowCount)
{
    // At least one cell remains even for an empty list, so the owner's drawing code must cope with
    // a cell that has no record.
    m_colCount = std::max(1, colCount);
    m_rowCount = std::max(1, rowCount);
    UpdateScrollRange();
    viewport()->update();
}

int TDrawGrid::TopRow() const
{
    return verticalScrollBar()->value();
}

void TDrawGrid::SetTopRow(int row)
{
    // The scroll bar clamps the value to its current range, so after adding rows call
    // SetDimensions first, or a row beyond the old range is cut back.
    verticalScrollBar()->setValue(row);
}

int TDrawGrid::VisibleRowCount() const
{
    return viewport()->height() / RowPitch();
}

int TDrawGrid::ColPitch() const
{
    return m_colWidth + GridLineWidth;
}

int TDrawGrid::RowPitch() const
{
    return m_rowHeight + GridLineWidth;
}

QSize TDrawGrid::ClientSize() const
{
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Worked out from the widget's outer size, not the viewport's, which narrows when the scroll
    // bar appears.
    return {width() - FrameExtra() - scrollBarExtent, height() - FrameExtra()};
}

QRect TDrawGrid::CellRect(int col, int row) const
{
    // Rows above the top row get a negative y, and so lie outside the viewport.
    return {col * ColPitch(), (row - TopRow()) * RowPitch(), m_colWidth, m_rowHeight};
}

void TDrawGrid::MouseToCell(int x, int y, int *col, int *row) const
{
    *col = -1;
    *row = -1;
    if (x < 0 || y < 0)
        return;
    // With 40-pixel columns the pitch is 41: x = 40, the grid line, still gives column 0, and x =
    // 41 gives column 1.
    const int hitCol = x / ColPitch();
    const int hitRow = TopRow() + y / RowPitch();
    if (hitCol >= m_colCount || hitRow >= m_rowCount)
        return;
    *col = hitCol;
    *row = hitRow;
}

void TDrawGrid::UpdateCell(int col, int row)
{
    viewport()->update(CellRect(col, row));
}

void TDrawGrid::UpdateScrollRange()
{
    // A viewport lower than one row would give 0; counting 1 keeps the page step usable and the
    // last row reachable.
    const int visible = std::max(1, VisibleRowCount());
    // With 10 rows and 4 visible the top row runs from 0 to 6, so the last page is full.
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

void TDrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The region, not its bounding rectangle: cells updated one by one are
    // painted alone, not with every cell between them.
    std::set<std::pair<int, int>> cells; // row, column: each painted once, row by row
    for (const QRect &exposed : event->region()) {
        // The viewport is marked opaque, so Qt does not clear it first; this also covers the space
        // beyond the last row and column.
        painter.fillRect(exposed, EmptyColour);
        const int firstCol = exposed.left() / ColPitch();
        const int lastCol = std::min(m_colCount - 1, exposed.right() / ColPitch());
        const int firstRow = TopRow() + exposed.top() / RowPitch();
        // QRect's bottom is inclusive. With a pitch of 56 and top row 2, exposed pixels 50 to 60
        // give rows 2 to 3.
        const int lastRow = std::min(m_rowCount - 1, TopRow() + exposed.bottom() / RowPitch());
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int col = firstCol; col <= lastCol; ++col)
                cells.insert({row, col});
        }
    }
    for (const auto &[row, col] : cells)
        PaintCell(painter, col, row);
}

void TDrawGrid::PaintCell(QPainter &painter, int col, int row)
{
    const QRect cell = CellRect(col, row);
    // right() is the cell's last pixel, so the line starts one further; its height is the full
    // pitch, which fills the corner between lines too.
    painter.fillRect(cell.right() + 1, cell.top(), GridLineWidth, RowPitch(), GridLineColour);
    painter.fillRect(cell.left(), cell.bottom() + 1, ColPitch(), GridLineWidth, GridLineColour);
    // Saving and restoring keeps the clip, and any pen or font the handler sets, from reaching the
    // next cell.
    painter.save();
    painter.setClipRect(cell);
    emit DrawCell(painter, col, row, cell);
    painter.restore();
}

void TDrawGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TDrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so it
    // emits no MouseDown.
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TDrawGrid::keyPressEvent(QKeyEvent *event)
{
    // Emitted before the paging below, so a directly connected handler still sees the old top row.
    // The base class is not called, so arrow keys do not scroll.
    emit KeyDown(event->key(), event->modifiers());
    // The owner moves the current cell with the arrows; the grid itself only
    // pages through the rows.
    static const std::pair<int, QAbstractSlider::SliderAction> pagingKeys[] = {
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    for (const auto &[key, action] : pagingKeys) {
        if (event->key() == key)
            verticalScrollBar()->triggerAction(action);
    }
}

void TDrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The range is updated before Resized is emitted, so its handlers find the scroll bar already
    // fitted to the new height.
    UpdateScrollRange();
    emit Resized();
}

void TDrawGrid::scrollContentsBy(int, int)
{
    // Rows move by whole cells, so everything is painted anew rather than shifted.
    viewport()->update();
    emit TopLeftChanged();
}

/*
 * A scrolling grid of equal cells that leaves their content and all input decisions to its owner,
 * through signals. The vertical scroll bar's value is the top row, and painting, hit testing and
 * cell rectangles all derive from it and from the pitch, a cell's size plus its grid line.
 * Whatever changes the cell size, the dimensions or the viewport height must therefore refresh the
 * scroll range. Scrolling comes back through scrollContentsBy, which repaints and tells the owner.
 */
#include "DrawGrid.h"
#include "GridGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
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
    // The scroll bar clamps row to its range, so TopRow may afterwards differ from what was asked.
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
    // The scroll bar's width is taken off whether or not it is showing, so the result doesn't
    // change when it appears.
    const int scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {width() - FrameExtra() - scrollBarExtent, height() - FrameExtra()};
}

QRect TDrawGrid::CellRect(int index) const
{
    const GridCell cell = CellOf(index, m_colCount);
    return {cell.col * ColPitch(), (cell.row - TopRow()) * RowPitch(), m_colWidth, m_rowHeight};
}

int TDrawGrid::IndexAt(QPoint at) const
{
    // Tested before dividing: integer division rounds toward zero, so -5 would otherwise land in
    // column 0.
    if (at.x() < 0 || at.y() < 0)
        return -1;
    const int col = at.x() / ColPitch();
    const int row = TopRow() + at.y() / RowPitch();
    if (col >= m_colCount || row >= m_rowCount)
        return -1;
    return IndexOf({row, col}, m_colCount);
}

void TDrawGrid::UpdateCell(int index)
{
    viewport()->update(CellRect(index));
}

void TDrawGrid::UpdateScrollRange()
{
    const int visible = std::max(1, VisibleRowCount());
    // The last top row still fills the view: 100 rows with 8 visible scroll from 0 to 92.
    // Shrinking the range can move the value, and so scroll.
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - visible));
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setSingleStep(1);
}

void TDrawGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The region, not its bounding rectangle: cells updated one by one are
    // painted alone, not with every cell between them.
    std::set<int> cells; // each painted once, row by row
    for (const QRect &exposed : event->region()) {
        painter.fillRect(exposed, EmptyColour);
        // A pixel on a grid line belongs to the cell left of or above it. Beyond the last column
        // or row, first exceeds last and the loops add nothing.
        const int firstCol = exposed.left() / ColPitch();
        const int lastCol = std::min(m_colCount - 1, exposed.right() / ColPitch());
        const int firstRow = TopRow() + exposed.top() / RowPitch();
        const int lastRow = std::min(m_rowCount - 1, TopRow() + exposed.bottom() / RowPitch());
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int col = firstCol; col <= lastCol; ++col)
                cells.insert(IndexOf({row, col}, m_colCount));
        }
    }
    for (const int index : cells)
        PaintCell(painter, index);
}

void TDrawGrid::PaintCell(QPainter &painter, int index)
{
    const QRect cell = CellRect(index);
    // QRect's right() and bottom() are the last pixels inside, so the lines start one further.
    // They lie outside the cell and must be drawn before the clip is set.
    painter.fillRect(cell.right() + 1, cell.top(), GridLineWidth, RowPitch(), GridLineColour);
    painter.fillRect(cell.left(), cell.bottom() + 1, ColPitch(), GridLineWidth, GridLineColour);
    painter.save();
    painter.setClipRect(cell);
    // Handlers have to draw during the emit, as the painter lasts only for this paint event;
    // restore then undoes any pen, font or clip they set.
    emit DrawCell(painter, index, cell);
    painter.restore();
}

void TDrawGrid::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(event->button(), event->position().toPoint());
}

// QWidget's own version calls mousePressEvent; this one doesn't, so the second press of a double
// click emits no MouseDown.
void TDrawGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TDrawGrid::keyPressEvent(QKeyEvent *event)
{
    // The owner moves the current cell and the view with it, the paging keys included.
    emit KeyDown(event->key(), event->modifiers());
}

void TDrawGrid::wheelEvent(QWheelEvent *event)
{
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A notch is 120; touchpads send parts of one.
    constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
    // Parts of a notch add up across events: three deltas of 50 make 150, which gives one step and
    // leaves 30. The remainder keeps its sign, so zooming out works alike.
    m_zoomAngle += event->angleDelta().y();
    const int steps = m_zoomAngle / Notch;
    m_zoomAngle %= Notch;
    if (steps != 0)
        emit ZoomWheel(steps);
    event->accept();
}

void TDrawGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Done before Resized is emitted, so that handlers find the range already matching the new
    // height.
    UpdateScrollRange();
    emit Resized();
}

bool TDrawGrid::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    // The index is -1 when the pointer is over no cell, and the signal is emitted even then.
    emit ToolTipWanted(IndexAt(help->pos()), help->globalPos());
    return true;
}

void TDrawGrid::scrollContentsBy(int, int)
{
    // Rows move by whole cells, so everything is painted anew rather than shifted.
    viewport()->update();
    emit TopLeftChanged();
}

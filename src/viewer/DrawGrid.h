#pragma once
// A grid of equal cells whose content its owner paints: vertical scrolling by
// whole rows, the grid lines of the layout, no focus cell or selection of its
// own. Cells are known by their index, row by row. One pair of functions,
// CellRect and IndexAt, serves painting, mouse hits, keys and the repaint of
// single cells.

#include <QAbstractScrollArea>

class QPainter;

class TDrawGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget *parent = nullptr);

    void SetCellSize(int colWidth, int rowHeight);
    void SetDimensions(int colCount, int rowCount);
    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }

    // The first visible row; setting it scrolls, within the rows there are.
    int TopRow() const;
    void SetTopRow(int row);
    // Rows wholly visible in the client area with their grid lines: the
    // page the scroll bar and the paging keys move by.
    int VisibleRowCount() const;

    // The area the cells are laid out in: inside the frame, less the scroll
    // bar's width whether it shows or not, so the column count never depends
    // on whether the rows overflow.
    QSize ClientSize() const;
    // Height of the frame and border around the client area.
    int FrameExtra() const { return 2 * frameWidth(); }

    // A cell's rectangle in viewport coordinates, without its grid lines.
    QRect CellRect(int index) const;
    // The cell under a viewport point, grid lines counting to the cell before
    // them; -1 outside every cell.
    int IndexAt(QPoint at) const;
    // The row of a cell.
    int RowOf(int index) const { return index / m_colCount; }
    void UpdateCell(int index);

signals:
    // Paints one cell; the painter is clipped to rect.
    void DrawCell(QPainter &painter, int index, const QRect &rect);
    void MouseDown(Qt::MouseButton button, QPoint at);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Ctrl + wheel: steps notches away from the user (bigger), negative towards.
    void ZoomWheel(int steps);
    // The pointer rests on a cell (-1: on none) at a global point.
    void ToolTipWanted(int index, QPoint globalAt);
    void TopLeftChanged();
    void DblClick();
    void Resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

private:
    int ColPitch() const;
    int RowPitch() const;
    void UpdateScrollRange();
    void PaintCell(QPainter &painter, int index);

    int m_colWidth = 64;
    int m_rowHeight = 24;
    int m_colCount = 1;
    int m_rowCount = 1;
    int m_zoomAngle = 0; // Ctrl + wheel turned short of a whole notch
};

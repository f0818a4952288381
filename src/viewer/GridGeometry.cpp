#include "GridGeometry.h"

#include <algorithm>

int BoundedCellSize(int cellSize)
{
    return std::clamp(cellSize, SmallestCellSize, LargestCellSize);
}

GridGeometry GridGeometryFor(int clientWidth, int clientHeight, int itemCount, int cellSize)
{
    GridGeometry geometry{};
    // Whole rows are counted without their grid line but kept with it, so the
    // snapped height can grow by up to a pixel per row.
    geometry.clientHeight = VisibleRows(clientHeight, cellSize) * RowPitchFor(cellSize);
    const int fitCols = std::max(1, (clientWidth - ColumnSlack) / cellSize);
    if (itemCount < fitCols) {
        geometry.cols = std::max(1, itemCount);
        geometry.rows = 1;
    } else {
        geometry.cols = fitCols;
        geometry.rows = (itemCount + geometry.cols - 1) / geometry.cols;
    }
    return geometry;
}

namespace {

// The index a key asks for, which may lie outside the list; Left and Right
// are checked against the row's edge by Navigate itself.
int TargetOf(Navigation key, GridCell cell, int cols, int itemCount, int page)
{
    const int index = IndexOf(cell, cols);
    const int lastRowOfColumn = (itemCount - 1 - cell.col) / cols;
    switch (key) {
    case Navigation::Left:
        return index - 1;
    case Navigation::Right:
        return index + 1;
    case Navigation::Up:
        return index - cols;
    case Navigation::Down:
        return index + cols;
    case Navigation::RowStart:
        return IndexOf({cell.row, 0}, cols);
    case Navigation::RowEnd:
        return std::min(IndexOf({cell.row, cols - 1}, cols), itemCount - 1);
    case Navigation::First:
        return 0;
    case Navigation::Last:
        return itemCount - 1;
    case Navigation::PageUp:
        return IndexOf({std::max(cell.row - page, 0), cell.col}, cols);
    case Navigation::PageDown:
        return IndexOf({std::max(cell.row, std::min(cell.row + page, lastRowOfColumn)), cell.col}, cols);
    }
    return index;
}

} // namespace

NavigationStep Navigate(Navigation key, int index, int cols, int itemCount, int page)
{
    const GridCell cell = CellOf(index, cols);
    const bool sideways = key == Navigation::Left || key == Navigation::Right;
    const int col = cell.col + (key == Navigation::Left ? -1 : 1);
    if (itemCount == 0 || (sideways && (col < 0 || col >= cols)))
        return {index, true};
    const int target = TargetOf(key, cell, cols, itemCount, page);
    const bool inList = target >= 0 && target < itemCount;
    // Sideways past the end of the list, in the last row, is refused in silence.
    if (sideways && !inList)
        return {index, false};
    if (!inList || target == index)
        return {index, true};
    return {target, false};
}

SizeLimits WindowSizeLimits(QSize screen, QSize frame, int gridExtra, int statusBarHeight, int rowPitch)
{
    constexpr QSize Smallest(218, 218);
    constexpr int ScreenWidthMargin = 20;
    constexpr int ScreenHeightMargin = 46;
    // Client height of a window showing rows whole rows.
    const int besideRows = gridExtra + statusBarHeight;
    const auto heightOf = [&](int rows) { return rows * rowPitch + besideRows; };
    const int fewestRows = std::max(1, (Smallest.height() - frame.height() - besideRows + rowPitch - 1) / rowPitch);
    const int mostRows = (screen.height() - ScreenHeightMargin - frame.height() - besideRows) / rowPitch;
    SizeLimits limits;
    limits.minimum = QSize(std::max(0, Smallest.width() - frame.width()), heightOf(fewestRows));
    limits.maximum = QSize(screen.width() - ScreenWidthMargin - frame.width(), heightOf(std::max(fewestRows, mostRows)));
    return limits;
}

#include "GridGeometry.h"

#include <algorithm>

GridGeometry GridGeometryFor(int clientWidth, int clientHeight, int itemCount)
{
    GridGeometry geometry{};
    // Whole rows are counted without their grid line but kept with it, so the
    // snapped height can grow by up to a pixel per row.
    geometry.clientHeight = VisibleRows(clientHeight) * (RowHeight + GridLineWidth);
    geometry.fitCols = std::max(1, (clientWidth - ColumnSlack) / ColumnWidth);
    if (itemCount < geometry.fitCols) {
        geometry.cols = std::max(1, itemCount);
        geometry.rows = 1;
    } else {
        geometry.cols = geometry.fitCols;
        geometry.rows = (itemCount + geometry.cols - 1) / geometry.cols;
    }
    return geometry;
}

GridCell RemapCell(GridCell cell, int oldCols, int newCols)
{
    return CellOf(IndexOf(cell, oldCols), newCols);
}

SizeLimits WindowSizeLimits(QSize screen, QSize frame, int gridExtra, int statusBarHeight)
{
    constexpr QSize Smallest(218, 218);
    constexpr int ScreenWidthMargin = 20;
    constexpr int ScreenHeightMargin = 46;
    constexpr int RowPitch = RowHeight + GridLineWidth;
    // Client height of a window showing rows whole rows.
    const int besideRows = gridExtra + statusBarHeight;
    const auto heightOf = [&](int rows) { return rows * RowPitch + besideRows; };
    const int fewestRows = std::max(1, (Smallest.height() - frame.height() - besideRows + RowPitch - 1) / RowPitch);
    const int mostRows = (screen.height() - ScreenHeightMargin - frame.height() - besideRows) / RowPitch;
    SizeLimits limits;
    limits.minimum = QSize(std::max(0, Smallest.width() - frame.width()), heightOf(fewestRows));
    limits.maximum = QSize(screen.width() - ScreenWidthMargin - frame.width(), heightOf(std::max(fewestRows, mostRows)));
    return limits;
}

#include "GridGeometry.h"

#include <algorithm>

GridGeometry GridGeometryFor(int clientWidth, int clientHeight, int itemCount)
{
    GridGeometry geometry{};
    // Whole rows are counted without their grid line but kept with it, so the
    // snapped height can grow by up to a pixel per row.
    const int visibleRows = clientHeight / RowHeight;
    geometry.clientHeight = visibleRows * (RowHeight + GridLineWidth);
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
    const int index = cell.row * oldCols + cell.col;
    return {index / newCols, index % newCols};
}

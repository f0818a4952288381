#pragma once
// The arithmetic of the character grid's layout, free of widgets: row and
// column sizes, the height the grid snaps to, the column count a width holds,
// and the current cell carried over to a new column count.

#include <QSize>

constexpr int CellSize = 40;            // side of a cell's glyph box in pixels
constexpr int ColumnWidth = CellSize;   // a glyph box wide
constexpr int CodeBandHeight = 15;      // the code band above the glyph box
constexpr int RowHeight = CellSize + CodeBandHeight;
constexpr int GridLineWidth = 1;        // between all cells
// Width the column count leaves free at the right of the cells.
constexpr int ColumnSlack = 30;

struct GridGeometry {
    int clientHeight; // the grid's client height snapped to whole rows with their grid lines
    int fitCols;      // columns the client width holds; the current cell is re-mapped through it
    int cols;         // columns in use: as many as the records when they fill less than a row
    int rows;
};

// The layout of itemCount records in a grid client area of the given size.
GridGeometry GridGeometryFor(int clientWidth, int clientHeight, int itemCount);

struct GridCell {
    int row;
    int col;
};

// The list index a cell shows in a grid of cols columns, and the cell that shows an index.
constexpr int IndexOf(GridCell cell, int cols) { return cell.row * cols + cell.col; }
constexpr GridCell CellOf(int index, int cols) { return {index / cols, index % cols}; }

// Rows visible in a client area of the given height, counted without their
// grid lines: the rows the layout snaps to and the selection works in. At the
// snapped heights the same as the grid's own count with the lines.
constexpr int VisibleRows(int clientHeight) { return clientHeight / RowHeight; }

// The same record's cell after the column count changes.
GridCell RemapCell(GridCell cell, int oldCols, int newCols);

// The window's size limits as client sizes, for a window frame of the given
// size (0 x 0 before the window system has told it). The limits hold for the
// whole window, frame included: at least 218 x 218, at most 20 pixels narrower
// than the screen and 46 pixels shorter. Both height limits are whole-row
// heights, so the window snaps to whole rows at every height allowed.
struct SizeLimits {
    QSize minimum;
    QSize maximum;
};
SizeLimits WindowSizeLimits(QSize screen, QSize frame, int gridExtra, int statusBarHeight);

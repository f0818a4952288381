#pragma once
// The arithmetic of the character grid's layout and navigation, free of
// widgets: row and column sizes for a cell size, the height the grid snaps
// to, the column count a width holds, and where a key moves the current cell.

#include <QSize>

// Side of a cell's glyph box in pixels, which the user changes with Ctrl +
// wheel and Ctrl + +/-. Below 32 a code such as 2A6D6+01 is squeezed past
// reading; at 128 every stroke of a glyph is plain and the default window
// still holds five columns. Steps of 8 pass through the default.
constexpr int DefaultCellSize = 40;
constexpr int SmallestCellSize = 32;
constexpr int LargestCellSize = 128;
constexpr int CellSizeStep = 8;
constexpr int CodeBandHeight = 15;      // the code band above the glyph box
constexpr int GridLineWidth = 1;        // between all cells
// Width the column count leaves free at the right of the cells.
constexpr int ColumnSlack = 30;

// A cell is a glyph box wide and a code band and a glyph box high.
constexpr int RowHeightFor(int cellSize) { return cellSize + CodeBandHeight; }
constexpr int RowPitchFor(int cellSize) { return RowHeightFor(cellSize) + GridLineWidth; }
// The nearest cell size the grid allows.
int BoundedCellSize(int cellSize);

struct GridGeometry {
    int clientHeight; // the grid's client height snapped to whole rows with their grid lines
    int cols;         // columns in use: as many as the records when they fill less than a row
    int rows;
};

// The layout of itemCount records in cells of cellSize in a grid client area of the given size.
GridGeometry GridGeometryFor(int clientWidth, int clientHeight, int itemCount, int cellSize);

struct GridCell {
    int row;
    int col;
};

// The list index a cell shows in a grid of cols columns, and the cell that shows an index.
constexpr int IndexOf(GridCell cell, int cols) { return cell.row * cols + cell.col; }
constexpr GridCell CellOf(int index, int cols) { return {index / cols, index % cols}; }

// Rows of cellSize visible in a client area of the given height, counted
// without their grid lines: the rows the layout snaps to and the selection
// works in. At the snapped heights the same as the grid's own count with the lines.
constexpr int VisibleRows(int clientHeight, int cellSize) { return clientHeight / RowHeightFor(cellSize); }

// The keys that move the current cell.
enum class Navigation { Left, Right, Up, Down, RowStart, RowEnd, First, Last, PageUp, PageDown };

struct NavigationStep {
    int index;  // the new current index; the old one when the move is refused
    bool beep;  // refused with a beep; a move past the list's end in a row is refused silently
};

// Where a key moves the current index in cols columns of itemCount records,
// page rows to a page. Left and Right stay in their row; Home and End go to
// the first and the last record of the row; Ctrl+Home and Ctrl+End to the
// first and the last record; the page keys go a page of rows up or down in
// the same column, or as far as the column goes. A move that goes nowhere beeps.
NavigationStep Navigate(Navigation key, int index, int cols, int itemCount, int page);

// The window's size limits as client sizes, for a window frame of the given
// size (0 x 0 before the window system has told it) and rows rowPitch high.
// The limits hold for the whole window, frame included: at least 218 x 218,
// at most 20 pixels narrower than the screen and 46 pixels shorter. Both
// height limits are whole-row heights, so the window snaps to whole rows at
// every height allowed.
struct SizeLimits {
    QSize minimum;
    QSize maximum;
};
SizeLimits WindowSizeLimits(QSize screen, QSize frame, int gridExtra, int statusBarHeight, int rowPitch);

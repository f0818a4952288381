// The main window's grid cells: painting, selection with mouse and keys, the
// current character's details, copy.

#include "Application.h"
#include "DrawGrid.h"
#include "Fonts.h"
#include "GridGeometry.h"
#include "QuillmereViewer.h"

#include <QMenu>
#include <QPainter>
#include <algorithm>

namespace {
const QColor CodeBandColour(255, 255, 0);
const QColor CurrentColour(0, 0, 255);
const QColor CellColour(255, 255, 255);
// The cell colours are fixed, so the text on them is too.
const QColor TextColour(Qt::black);

struct ArrowKey {
    int key;
    int dRow;
    int dCol;
};
constexpr ArrowKey ArrowKeys[] = {
    {Qt::Key_Left, 0, -1},
    {Qt::Key_Right, 0, 1},
    {Qt::Key_Up, -1, 0},
    {Qt::Key_Down, 1, 0},
};
} // namespace

void TfmTarget::SetTypeface(const QString &typeface)
{
    if (typeface == m_typeface)
        return;
    m_typeface = typeface;
    // Made once here, not for every cell drawn.
    m_glyphFont = TypefaceFont(typeface, CellSize);
    // Cells drawn in two typefaces at once would mislead, so the grid follows the pick at once.
    RepaintGrid(PaintModes::Full);
}

void TfmTarget::ShowCharacterInfo()
{
    if (const FontDataStruct *record = CurrentRecord())
        emit CurrentRecordChanged(*record);
}

const FontDataStruct *TfmTarget::CurrentRecord() const
{
    return ListedRecord(CurrentIndex());
}

const FontDataStruct *TfmTarget::ListedRecord(int index) const
{
    if (index < 0 || index >= ItemCount())
        return nullptr;
    return &(*m_fontDataList)[static_cast<size_t>(index)];
}

int TfmTarget::CurrentIndex() const
{
    return IndexOf({CurRow, CurCol}, Cols);
}

int TfmTarget::PreviousIndex() const
{
    return IndexOf({PrevRow, PrevCol}, Cols);
}

void TfmTarget::DrawGrid1DrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    const int index = IndexOf({row, col}, Cols);
    const FontDataStruct *record = ListedRecord(index);
    if (!record) {
        painter.fillRect(rect, CellColour);
        return;
    }
    painter.fillRect(rect, index == CurrentIndex() ? CurrentColour : CellColour);
    DrawCharacterCell(painter, *record, rect);
}

void TfmTarget::DrawCharacterCell(QPainter &painter, const FontDataStruct &record, const QRect &rect)
{
    const QRect band(rect.left(), rect.top(), rect.width(), CodeBandHeight);
    const QRect glyphBox(rect.left(), band.bottom() + 1, rect.width(), rect.height() - CodeBandHeight);
    painter.fillRect(band, CodeBandColour);
    painter.setPen(TextColour);
    DrawTextTopCentredNarrowed(painter, band, record.DispCode, DrawGrid1->font(), m_codeAdvances);
    DrawTextTopCentred(painter, glyphBox, record.CharStr, m_glyphFont);
}

void TfmTarget::RepaintGrid(PaintModes mode)
{
    // Qt erases what it repaints, so a partial repaint invalidates exactly the
    // cells the mode redraws and leaves the others alone.
    if (mode == PaintModes::Full) {
        DrawGrid1->viewport()->update();
    } else {
        const int previous = PreviousIndex();
        const int first = mode == PaintModes::Step ? std::min(previous, CurrentIndex()) : CurrentIndex();
        const int last = mode == PaintModes::Step ? std::max(previous, CurrentIndex()) : CurrentIndex();
        for (int index = std::max(first, 0); index <= std::min(last, ItemCount() - 1); ++index) {
            const GridCell cell = CellOf(index, Cols);
            DrawGrid1->UpdateCell(cell.col, cell.row);
        }
    }
}

void TfmTarget::DrawGrid1MouseDown(Qt::MouseButton button, int x, int y)
{
    const int limit = std::min(VisibleRows(DrawGrid1->ClientSize().height()) - 1, Rows);
    // Only the left button selects; the popup menu works on the current cell.
    if (button != Qt::LeftButton)
        return;
    if (RepaintOnClick) {
        RepaintGrid(PaintModes::Full);
        RepaintOnClick = false;
    }
    int col = -1;
    int row = -1;
    DrawGrid1->MouseToCell(x, y, &col, &row);
    const int index = IndexOf({row, col}, Cols);
    if (index < 0 || index >= ItemCount())
        return;
    if (row < 0 || row > DrawGrid1->TopRow() + limit) {
        RepaintGrid(PaintModes::Full);
        return;
    }
    RepaintGrid(PaintModes::EraseCurrent);
    CurRow = PrevRow = row;
    CurCol = PrevCol = col;
    RepaintGrid(PaintModes::Step);
    ShowCharacterInfo();
}

void TfmTarget::DrawGrid1KeyDown(int key)
{
    const auto arrow = std::find_if(std::begin(ArrowKeys), std::end(ArrowKeys),
                                    [key](const ArrowKey &candidate) { return candidate.key == key; });
    if (arrow != std::end(ArrowKeys))
        MoveCurrent(arrow->dRow, arrow->dCol);
}

void TfmTarget::MoveCurrent(int dRow, int dCol)
{
    const int target = IndexOf({CurRow + dRow, CurCol + dCol}, Cols);
    const bool inList = target >= 0 && target < ItemCount();
    // Sideways moves stay in their row: its edge beeps, the end of the list is silent.
    const bool refusedWithBeep = dCol != 0 ? CurCol + dCol < 0 || CurCol + dCol >= Cols : !inList;
    if (refusedWithBeep) {
        m_app.Beep();
        return;
    }
    if (!inList)
        return;
    PrevRow = CurRow;
    PrevCol = CurCol;
    const int top = DrawGrid1->TopRow();
    const int visible = VisibleRows(DrawGrid1->ClientSize().height());
    if ((dRow < 0 && top == CurRow) || (dRow > 0 && top + visible - 1 == CurRow))
        DrawGrid1->SetTopRow(top + dRow);
    CurRow += dRow;
    CurCol += dCol;
    RepaintGrid(PaintModes::Step);
    ShowCharacterInfo();
}

void TfmTarget::DrawGrid1TopLeftChanged()
{
    RepaintGrid(PaintModes::Full);
}

void TfmTarget::DrawGrid1DblClick()
{
    if (const FontDataStruct *record = CurrentRecord())
        emit CopyRequested(*record);
}

void TfmTarget::DrawGrid1ContextMenu(const QPoint &at)
{
    PopupMenu1->popup(DrawGrid1->viewport()->mapToGlobal(at));
}

void TfmTarget::actCopyClick()
{
    DrawGrid1DblClick();
}

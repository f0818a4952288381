// The main window's grid cells: painting, selection with mouse and keys, the
// current character's details, copy.

#include "Application.h"
#include "DrawGrid.h"
#include "Fonts.h"
#include "GridGeometry.h"
#include "QuillmereViewer.h"
#include "Shaping.h"

#include <QMenu>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {
const QColor CodeBandColour(255, 255, 0);
// The cell colours are fixed, so the text on them is too.
const QColor BandTextColour(Qt::black);

// A glyph box: its fill, the glyph on it, and the corner mark of a glyph the
// typeface lacks. White on the current cell's blue is 8.6:1, black on white
// 21:1; the marks stand 6.1:1 (red on white) and 8.0:1 (yellow on blue).
struct GlyphBoxColours {
    QColor fill;
    QColor glyph;
    QColor mark;
};
const GlyphBoxColours CellColours{QColor(255, 255, 255), QColor(0, 0, 0), QColor(200, 0, 0)};
const GlyphBoxColours CurrentColours{QColor(0, 0, 255), QColor(255, 255, 255), QColor(255, 255, 0)};
// Side of the corner mark: noticeable, and clear of the glyph at every cell size.
constexpr int MarkSize = 8;

struct KeyMove {
    int key;
    bool control;
    Navigation move;
};
constexpr KeyMove KeyMoves[] = {
    {Qt::Key_Left, false, Navigation::Left},         {Qt::Key_Right, false, Navigation::Right},
    {Qt::Key_Up, false, Navigation::Up},             {Qt::Key_Down, false, Navigation::Down},
    {Qt::Key_Home, false, Navigation::RowStart},     {Qt::Key_End, false, Navigation::RowEnd},
    {Qt::Key_Home, true, Navigation::First},         {Qt::Key_End, true, Navigation::Last},
    {Qt::Key_PageUp, false, Navigation::PageUp},     {Qt::Key_PageDown, false, Navigation::PageDown},
};

// Ctrl with these changes the cell size by so many steps; 0 goes back to the
// default. Plus comes shifted on most layouts, and = is the same key unshifted.
struct ZoomKey {
    int key;
    int steps;
};
constexpr ZoomKey ZoomKeys[] = {{Qt::Key_Plus, 1}, {Qt::Key_Equal, 1}, {Qt::Key_Minus, -1}, {Qt::Key_0, 0}};
} // namespace

void TfmTarget::SetTypeface(const QString &typeface)
{
    if (typeface == m_typeface)
        return;
    m_typeface = typeface;
    UpdateGlyphFont();
    // Cells drawn in two typefaces at once would mislead, so the grid follows the pick at once.
    DrawGrid1->viewport()->update();
}

void TfmTarget::UpdateGlyphFont()
{
    // Made once here, not for every cell drawn. Without merging, a character
    // the typeface lacks draws as its missing-glyph box, not from another
    // typeface that would pass for it.
    m_glyphFont = TypefaceFont(m_typeface, m_cellSize);
    m_glyphFont.setStyleStrategy(QFont::NoFontMerging);
    m_glyphTypeface = QRawFont::fromFont(m_glyphFont);
}

void TfmTarget::ShowCharacterInfo()
{
    if (const std::optional<FontDataStruct> record = CurrentRecord())
        emit CurrentRecordChanged(*record);
}

std::optional<FontDataStruct> TfmTarget::CurrentRecord() const
{
    if (!IsListed(m_current))
        return std::nullopt;
    return m_fontDataList->Record(static_cast<size_t>(m_current));
}

bool TfmTarget::IsListed(int index) const
{
    return index >= 0 && index < ItemCount();
}

std::optional<ListedCharacter> TfmTarget::ListedRecord(int index) const
{
    if (!IsListed(index))
        return std::nullopt;
    return m_fontDataList->Cell(static_cast<size_t>(index));
}

void TfmTarget::DrawGrid1DrawCell(QPainter &painter, int index, const QRect &rect)
{
    const std::optional<ListedCharacter> record = ListedRecord(index);
    if (!record) {
        painter.fillRect(rect, CellColours.fill);
        return;
    }
    DrawCharacterCell(painter, *record, rect, index == m_current);
}

void TfmTarget::DrawCharacterCell(QPainter &painter, const ListedCharacter &record, const QRect &rect, bool current)
{
    const GlyphBoxColours &colours = current ? CurrentColours : CellColours;
    const QRect band(rect.left(), rect.top(), rect.width(), CodeBandHeight);
    const QRect glyphBox(rect.left(), band.bottom() + 1, rect.width(), rect.height() - CodeBandHeight);
    painter.fillRect(band, CodeBandColour);
    painter.setPen(BandTextColour);
    DrawTextTopCentredNarrowed(painter, band, record.DispCode, DrawGrid1->font(), m_codeAdvances);
    painter.fillRect(glyphBox, colours.fill);
    painter.setPen(colours.glyph);
    DrawTextTopCentred(painter, glyphBox, record.CharStr, m_glyphFont);
    // The clerk must see that what is drawn is not the glyph asked for.
    if (LacksGlyph(record)) {
        const QPoint corner = glyphBox.topRight();
        const QPolygon mark({corner, corner - QPoint(MarkSize, 0), corner + QPoint(0, MarkSize)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.mark);
        painter.drawPolygon(mark);
    }
}

bool TfmTarget::LacksGlyph(const ListedCharacter &record) const
{
    return !TypefaceDraws(m_glyphTypeface, record.CharStr);
}

void TfmTarget::DrawGrid1ToolTip(int index, QPoint globalAt)
{
    const std::optional<ListedCharacter> record = ListedRecord(index);
    if (!record || !LacksGlyph(*record)) {
        QToolTip::hideText();
        return;
    }
    const FontDataStruct whole = m_fontDataList->Record(static_cast<size_t>(index));
    QToolTip::showText(globalAt,
                       QStringLiteral("書体 %1 には %2 の字形がありません。書体が代わりに描く形で表示しています")
                           .arg(m_glyphTypeface.familyName(), whole.UNICODE),
                       DrawGrid1->viewport(), DrawGrid1->CellRect(index));
}

void TfmTarget::SetCurrentIndex(int index)
{
    if (IsListed(index))
        MakeCurrent(index);
}

void TfmTarget::MakeCurrent(int index, int scroll)
{
    const int previous = m_current;
    m_current = index;
    DrawGrid1->SetTopRow(DrawGrid1->TopRow() + scroll);
    ScrollToShow(index);
    DrawGrid1->UpdateCell(previous);
    DrawGrid1->UpdateCell(index);
    ShowCharacterInfo();
}

void TfmTarget::ScrollToShow(int index)
{
    const int row = DrawGrid1->RowOf(index);
    const int top = DrawGrid1->TopRow();
    const int visible = std::max(1, RowsInView());
    if (row < top)
        DrawGrid1->SetTopRow(row);
    else if (row >= top + visible)
        DrawGrid1->SetTopRow(row - visible + 1);
}

void TfmTarget::DrawGrid1MouseDown(Qt::MouseButton button, QPoint at)
{
    const int limit = std::min(RowsInView() - 1, Rows);
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    if (RepaintOnClick) {
        DrawGrid1->viewport()->update();
        RepaintOnClick = false;
    }
    // A right click selects too, so the popup menu works on the cell clicked.
    const int index = DrawGrid1->IndexAt(at);
    if (!IsListed(index))
        return;
    if (DrawGrid1->RowOf(index) > DrawGrid1->TopRow() + limit) {
        DrawGrid1->viewport()->update();
        return;
    }
    MakeCurrent(index);
}

void TfmTarget::DrawGrid1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    // Ctrl+C is the key of the popup's コピー.
    if (control && key == Qt::Key_C)
        return actCopyClick();
    if (ZoomKeyDown(key, modifiers))
        return;
    const auto move = std::find_if(std::begin(KeyMoves), std::end(KeyMoves), [&](const KeyMove &candidate) {
        return candidate.key == key && candidate.control == control;
    });
    if (move != std::end(KeyMoves))
        MoveCurrent(move->move);
}

bool TfmTarget::ZoomKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const auto zoom = std::find_if(std::begin(ZoomKeys), std::end(ZoomKeys),
                                   [key](const ZoomKey &candidate) { return candidate.key == key; });
    if (!modifiers.testFlag(Qt::ControlModifier) || zoom == std::end(ZoomKeys))
        return false;
    if (zoom->steps == 0)
        SetCellSize(DefaultCellSize);
    else
        ZoomBy(zoom->steps);
    return true;
}

void TfmTarget::MoveCurrent(Navigation key)
{
    const int page = std::max(1, RowsInView());
    const NavigationStep step = Navigate(key, m_current, Cols, ItemCount(), page);
    if (step.beep)
        m_app.Beep();
    // Refused or not, the key shows where the current cell is.
    if (step.index == m_current)
        return ScrollToShow(m_current);
    // The page keys move the view with the cell, so the cell keeps its place on the screen.
    const bool paging = key == Navigation::PageUp || key == Navigation::PageDown;
    const int rows = DrawGrid1->RowOf(step.index) - DrawGrid1->RowOf(m_current);
    MakeCurrent(step.index, paging ? rows : 0);
}

void TfmTarget::DrawGrid1TopLeftChanged()
{
    DrawGrid1->viewport()->update();
}

void TfmTarget::DrawGrid1DblClick()
{
    if (const std::optional<FontDataStruct> record = CurrentRecord())
        emit CopyRequested(*record);
}

void TfmTarget::DrawGrid1ContextMenu(const QPoint &at)
{
    // Beside the last cell there is nothing to copy; the other items still serve.
    actCopy->setEnabled(IsListed(DrawGrid1->IndexAt(at)));
    PopupMenu1->popup(DrawGrid1->viewport()->mapToGlobal(at));
}

void TfmTarget::actCopyClick()
{
    DrawGrid1DblClick();
}

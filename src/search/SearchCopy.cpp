#include "Clipboard.h"
#include "FontData.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "dlCopy.h"

#include <QComboBox>

namespace {
// The copied character is drawn inside a 3-pixel margin, its em as wide as that leaves.
constexpr int GlyphMargin = 3;
} // namespace

void TfmSearch::btnClipboardClick()
{
    if (FontDataList.empty())
        return;
    const size_t current = static_cast<size_t>(fmTarget->CurRow * fmTarget->Cols + fmTarget->CurCol);
    const QString character = FontDataList.at(current).CharStr;
    SetClipboardText(character);
    const QSize size = Image4->Canvas().size();
    Image4->Clear();
    Image4->DrawGlyph(character, cmbTypeface->currentText(), size.width() - GlyphMargin,
                      QRect(QPoint(GlyphMargin, GlyphMargin), QPoint(size.width() - 2, size.height() - 2)));
    if (ShowCopyNotice)
        DlgCopy->ShowNotice();
}

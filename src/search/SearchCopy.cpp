#include "Clipboard.h"
#include "FontData.h"
#include "PictureBox.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "dlCopy.h"

#include <QComboBox>

namespace {
// Three pixels in from the top left, one from the bottom right.
const QMargins CopiedGlyphMargins(3, 3, 1, 1);
} // namespace

void TfmSearch::btnClipboardClick()
{
    const FontDataStruct *current = fmTarget->CurrentRecord();
    if (!current)
        return;
    const QString character = current->CharStr;
    SetClipboardText(character);
    Image4->ShowCharacter(character, cmbTypeface->currentText(), CopiedGlyphMargins);
    if (ShowCopyNotice)
        DlgCopy->ShowNotice();
}

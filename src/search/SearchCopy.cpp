#include "Clipboard.h"
#include "FontData.h"
#include "PictureBox.h"
#include "QuillmereSearch.h"

#include <QComboBox>

namespace {
// Three pixels in from the top left, one from the bottom right.
const QMargins CopiedGlyphMargins(3, 3, 1, 1);
} // namespace

void TfmSearch::btnClipboardClick()
{
    if (m_current)
        CopyCharacter(*m_current);
}

void TfmSearch::CopyCharacter(const FontDataStruct &record)
{
    const QString character = record.CharStr;
    SetClipboardText(character);
    imgCopied->ShowCharacter(character, cmbTypeface->currentText(), CopiedGlyphMargins);
    emit CharacterCopied();
}

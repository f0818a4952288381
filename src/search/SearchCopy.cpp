#include "QuillmereSearch.h"

void TfmSearch::btnClipboardClick()
{
}

#include "dlCopy.h"
#include "Quillmere.h"

TDlgCopy::TDlgCopy(QWidget *parent)
    : QDialog(parent)
{
    DlgCopy = this;
}

TDlgCopy::~TDlgCopy() = default;

void TDlgCopy::ShowNotice()
{
    show();
    raise();
}

void TDlgCopy::Button1Click()
{
    hide();
}

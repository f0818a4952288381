#include "QuillmereRadical.h"
#include "Application.h"
#include "Quillmere.h"

TfmRadical::TfmRadical(QWidget *parent)
    : QDialog(parent)
{
    fmRadical = this;
}

TfmRadical::~TfmRadical() = default;

int TfmRadical::ShowModal()
{
    return Application::ExecModal(*this);
}

QString TfmRadical::SelectedPicturePath() const
{
    return SmallPicturePath(PictureNo);
}

QString TfmRadical::SmallPicturePath(int) const
{
    return QString();
}

QString TfmRadical::InfoPicturePath(int) const
{
    return QString();
}

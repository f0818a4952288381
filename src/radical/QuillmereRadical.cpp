#include "QuillmereRadical.h"
#include "Application.h"
#include "FilePaths.h"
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

namespace {
constexpr int LastPictureNo = 290;
constexpr int LastRadicalNo = 235;

QString PicturePath(const QString &radicalDir, const QString &folder, int number, int last)
{
    if (number < 1 || number > last)
        return QString();
    return ResolveRelative(radicalDir, folder + QString::number(number) + QStringLiteral(".bmp"));
}
} // namespace

QString TfmRadical::SmallPicturePath(int pictureNo) const
{
    return PicturePath(RadicalDir, QStringLiteral("bmp/20/"), pictureNo, LastPictureNo);
}

QString TfmRadical::InfoPicturePath(int radicalNo) const
{
    return PicturePath(RadicalDir, QStringLiteral("bmp/info/"), radicalNo, LastRadicalNo);
}

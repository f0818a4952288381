/*
 * Turns the base directory and a picture number into a path; both picture methods share one range
 * check and differ only in subfolder and highest number.
 */
#include "DataPlace.h"
#include "FilePaths.h"
#include "RadicalTable.h"

namespace {

QString PicturePath(const QString &baseDir, const QString &folder, int number, int last)
{
    // Numbering starts at 1: 0 and last + 1 give the empty text.
    if (number < 1 || number > last)
        return QString();
    return ResolveRelative(RadicalFolderOf(baseDir), folder + QString::number(number) + QStringLiteral(".bmp"));
}

} // namespace

DataPlace::DataPlace(const QString &baseDir)
    : m_baseDir(baseDir)
{
}

QString DataPlace::DatabaseFolder() const
{
    return DatabaseFolderOf(m_baseDir);
}

QString DataPlace::ChoicePicturePath(int pictureNo) const
{
    return PicturePath(m_baseDir, QStringLiteral("bmp/20/"), pictureNo, LastRadicalPictureNo);
}

QString DataPlace::RadicalPicturePath(int radicalNo) const
{
    return PicturePath(m_baseDir, QStringLiteral("bmp/info/"), radicalNo, LastRadicalNo);
}

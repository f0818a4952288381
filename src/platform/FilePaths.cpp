/*
 * Joins folder and file names into paths, and finds entries on disk whose spelling differs from
 * the requested name only in letter case.
 */
#include "FilePaths.h"

#include <QDir>
#include <QFileInfo>

QString JoinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString ResolvePath(const QString &folder, const QString &name)
{
    const QString exact = JoinPath(folder, name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return JoinPath(folder, entry);
    }
    // With no match the path comes back as asked, so the result may not exist.
    return exact;
}

QString ResolveRelative(const QString &folder, const QString &relative)
{
    QString path = folder;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Each part is looked up inside the folder already resolved: where the disk holds Data/A.dbf,
    // data/a.dbf first becomes Data, whose listing then yields A.dbf.
    for (const QString &part : parts)
        path = ResolvePath(path, part);
    return path;
}

QString DisplayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

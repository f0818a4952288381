/*
 * Finds the path on disk for a folder and a name whose letter case may differ. Relative paths go
 * through the single-name lookup one component at a time, and the two data folders are one lookup
 * each. Nothing is cached, so each call asks the file system again.
 */
#include "FilePaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

QString JoinPath(const QString &folder, const QString &name)
{
    // Without this, an empty folder would give "/name", a path from the root.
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
    // Unsorted and unfiltered, as each search resolves its folders and table
    // this way; of several spellings the first in code order, whatever order
    // the folder lists them in.
    QString found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString entry = entries.fileName();
        // Asked for data.dbf where Data.dbf and DATA.DBF exist, this settles on DATA.DBF, as "A"
        // sorts before "a".
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found))
            found = entry;
    }
    return found.isEmpty() ? exact : JoinPath(folder, found);
}

QString ResolveRelative(const QString &folder, const QString &relative)
{
    QString path = folder;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Each step searches the folder the previous one resolved, so the order matters.
    for (const QString &part : parts)
        path = ResolvePath(path, part);
    return path;
}

QString DisplayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString DatabaseFolderOf(const QString &baseDir)
{
    return ResolvePath(baseDir, QStringLiteral("database")) + QLatin1Char('/');
}

QString RadicalFolderOf(const QString &baseDir)
{
    return ResolvePath(baseDir, QStringLiteral("Radical")) + QLatin1Char('/');
}

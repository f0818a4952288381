#pragma once
// Paths below the working directory. Data copied from Windows arrives in any
// letter case (DATA.DBF, RADICAL), so each name is matched case-insensitively
// where the file system itself is case-sensitive.

#include <QString>

// Joins a folder and a name with the platform's separator.
QString JoinPath(const QString &folder, const QString &name);

// Joins folder and name; when no entry is spelled exactly so, an entry of the
// folder that differs only in letter case is taken instead. Without either,
// the exactly spelled path is returned (so errors name what was asked for).
QString ResolvePath(const QString &folder, const QString &name);

// ResolvePath for each '/'-separated component of a relative path in turn.
QString ResolveRelative(const QString &folder, const QString &relative);

// Native separators for display in messages.
QString DisplayPath(const QString &path);

// The folders below the working directory, found whatever their letter case;
// both end with a separator.
QString DatabaseFolderOf(const QString &baseDir);
QString RadicalFolderOf(const QString &baseDir);

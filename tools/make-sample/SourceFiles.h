#pragma once
// The compressed files the Debian packages install the sources as.

#include <QByteArray>
#include <QString>

// The whole uncompressed content; errors name the file.
QByteArray ReadGzipFile(const QString &path);
QByteArray ReadBzip2File(const QString &path);

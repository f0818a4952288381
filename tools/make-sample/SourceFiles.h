#pragma once
// The compressed file Debian's kanjidic-xml installs KANJIDIC2 as.

#include <QByteArray>
#include <QString>

// The whole uncompressed content; errors name the file.
QByteArray ReadGzipFile(const QString &path);

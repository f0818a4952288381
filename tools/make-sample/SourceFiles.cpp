#include "SourceFiles.h"
#include "Error.h"

#include <QFile>
#include <bzlib.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int BufferSize = 1 << 16;

struct GzCloser {
    void operator()(gzFile_s *file) const { gzclose(file); }
};

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

QByteArray ReadGzipFile(const QString &path)
{
    std::unique_ptr<gzFile_s, GzCloser> file(gzopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        throw Error(QStringLiteral("%1 cannot be opened").arg(path));
    QByteArray text;
    char buffer[BufferSize];
    int read = 0;
    while ((read = gzread(file.get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, read);
    if (read < 0)
        throw Error(QStringLiteral("%1 is not a readable gzip file").arg(path));
    return text;
}

QByteArray ReadBzip2File(const QString &path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        throw Error(QStringLiteral("%1 cannot be opened").arg(path));
    int status = BZ_OK;
    BZFILE *bz = BZ2_bzReadOpen(&status, file.get(), 0, 0, nullptr, 0);
    QByteArray text;
    char buffer[BufferSize];
    while (status == BZ_OK) {
        const int read = BZ2_bzRead(&status, bz, buffer, sizeof buffer);
        if (status == BZ_OK || status == BZ_STREAM_END)
            text.append(buffer, read);
    }
    int closeStatus = BZ_OK;
    BZ2_bzReadClose(&closeStatus, bz);
    if (status != BZ_STREAM_END)
        throw Error(QStringLiteral("%1 is not a readable bzip2 file").arg(path));
    return text;
}

/*
 * Unpacks a gzip file into memory through zlib: ReadGzipFile appends block after block, and
 * GzCloser closes the handle on return and on a thrown Error alike.
 */
#include "SourceFiles.h"
#include "Error.h"

#include <QFile>
#include <zlib.h>

#include <memory>

namespace {

constexpr int BufferSize = 1 << 16;

struct GzCloser {
    void operator()(gzFile_s *file) const { gzclose(file); }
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
    // gzread gives 0 at the end and a negative count on failure.
    while ((read = gzread(file.get(), buffer, sizeof buffer)) > 0)
        text.append(buffer, read);
    if (read < 0)
        throw Error(QStringLiteral("%1 is not a readable gzip file").arg(path));
    return text;
}

/*
 * Serves pieces of one open regular file from a heap buffer that is kept between reads and between
 * files. Bytes answers from the buffer when it can; otherwise Read refills it from the requested
 * offset through ReadAt, which calls ReadSome until enough has arrived. A refill overwrites or
 * replaces the buffer, so pointers handed out earlier must not be used after it.
 */
#include "FileBuffer.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef Q_OS_WIN
#include <io.h>
#ifndef S_ISREG
#define S_ISREG(mode) (((mode) & S_IFMT) == S_IFREG)
#endif
#else
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
constexpr int OpenFlags = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
// Without O_NONBLOCK, opening a FIFO waits until some program writes to it.
constexpr int OpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

// Gives the number of bytes read, 0 at the end of the file, or -1 with errno set; it may be fewer
// than size.
qint64 ReadSome(int descriptor, char *into, qsizetype size, qint64 offset)
{
#ifdef Q_OS_WIN
    if (_lseeki64(descriptor, offset, SEEK_SET) < 0)
        return -1;
    return _read(descriptor, into, static_cast<unsigned>(size));
#else
    return pread(descriptor, into, static_cast<size_t>(size), static_cast<off_t>(offset));
#endif
}

} // namespace

FileBuffer::~FileBuffer()
{
    Close();
}

FileBuffer::Opening FileBuffer::Open(const QString &path)
{
    Close();
#ifdef Q_OS_WIN
    // By its UTF-16 name: the 8-bit name is in the ANSI code page, which need
    // not hold every character of the path.
    m_descriptor = _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), OpenFlags);
#else
    m_descriptor = ::open(QFile::encodeName(path).constData(), OpenFlags);
#endif
    if (m_descriptor < 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int error = errno;
        m_error = QString::fromLocal8Bit(std::strerror(error));
        // A path through a file names no file either.
        return error == ENOENT || error == ENOTDIR ? Opening::Missing : Opening::Unreadable;
    }
    struct stat status {};
    // Asked of the open descriptor, not the path, so the answer concerns the very file that will
    // be read.
    if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        Close();
        return Opening::NotRegularFile;
    }
    m_fileSize = status.st_size;
    return Opening::Opened;
}

void FileBuffer::Close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_fileSize = 0;
    // An empty range keeps Bytes from answering with the previous file's contents; the allocation
    // stays for the next one.
    m_size = 0;
}

const char *FileBuffer::Read(qint64 offset, qsizetype size, qsizetype ahead)
{
    m_error.clear();
    if (!ReadAt(offset, qMax(size, ahead)))
        return nullptr;
    // Falling short of ahead is no failure: at offset 8000 of an 8150-byte file, size 100 succeeds
    // though ahead is 4096. With size 200 the result is null and the error text empty.
    if (offset + size > m_start + m_size) {
        m_error.clear();
        return nullptr;
    }
    return m_buffer.get() + (offset - m_start);
}

bool FileBuffer::ReadAt(qint64 offset, qsizetype size)
{
    if (size > m_capacity) {
        m_buffer.reset(new char[static_cast<size_t>(size)]);
        m_capacity = size;
    }
    m_start = offset;
    m_size = 0;
    while (m_size < size) {
        const qint64 read = ReadSome(m_descriptor, m_buffer.get() + m_size, size - m_size, offset + m_size);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        if (read == 0)
            break;
        m_size += read;
    }
    return true;
}

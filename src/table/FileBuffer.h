#pragma once
// A file read piece by piece into one small buffer that is kept and reused:
// a pass over a large file touches no fresh memory in proportion to it, and
// the piece being walked stays in the processor's cache.

#include <QString>
#include <QtGlobal>
#include <memory>

class FileBuffer
{
public:
    enum class Opening { Opened, Missing, NotRegularFile, Unreadable };

    FileBuffer() = default;
    ~FileBuffer();
    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;

    // Opens path for reading without ever waiting for a writer, as opening a
    // FIFO would, and keeps it open only when it is a regular file.
    Opening Open(const QString &path);
    void Close();
    // The file's size when it was opened.
    qint64 FileSize() const { return m_fileSize; }
    // The bytes [offset, offset + size) of the file, read into the buffer
    // unless they are there already; reading takes up to ahead bytes from
    // offset at once. Null when the file now ends before offset + size, or
    // cannot be read: then ErrorString says why.
    const char *Bytes(qint64 offset, qsizetype size, qsizetype ahead)
    {
        // Inline: asked for every record a walk passes.
        if (offset >= m_start && offset + size <= m_start + m_size)
            return m_buffer.get() + (offset - m_start);
        return Read(offset, size, ahead);
    }
    QString ErrorString() const { return m_error; }
    // Where the bytes read into the buffer end: the pointers Bytes gives
    // may be walked up to here.
    const char *End() const { return m_buffer.get() + m_size; }

private:
    const char *Read(qint64 offset, qsizetype size, qsizetype ahead);
    bool ReadAt(qint64 offset, qsizetype size);

    int m_descriptor = -1;
    qint64 m_fileSize = 0;
    // Left uninitialised: every byte is read into before it is used.
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = 0;
    qint64 m_start = 0; // where in the file the buffer's bytes begin
    qsizetype m_size = 0;
    QString m_error;
};

#pragma once
// Memory holding a whole file, read in one go. Fresh memory costs a fault per
// page on first touch, which for a large file costs more than reading it, so
// the memory comes in huge pages where the system offers them and is kept for
// the next file.

#include <QtGlobal>
#include <memory>

class QFile;

class FileBuffer
{
public:
    FileBuffer() = default;
    ~FileBuffer();
    FileBuffer(const FileBuffer &) = delete;
    FileBuffer &operator=(const FileBuffer &) = delete;

    // Reads file, open for reading, from its current position to its end.
    // False when reading failed (the file's error string says why).
    bool ReadWhole(QFile &file);
    const char *Data() const { return m_data; }
    qsizetype Size() const { return m_size; }
    // Whether the last ReadWhole read exactly the bytes of the one before,
    // both having succeeded.
    bool Unchanged() const { return m_unchanged; }

private:
    void Reserve(qsizetype size);
    bool ReadComparing(QFile &file, qsizetype previousSize);
    bool ReadRest(QFile &file);

    char *m_data = nullptr;
    qsizetype m_capacity = 0;
    qsizetype m_size = 0;
    std::unique_ptr<char[]> m_chunk; // kept: fresh memory is dear
    bool m_complete = false; // the bytes held are a whole file
    bool m_unchanged = false;
};

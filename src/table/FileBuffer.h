#pragma once
// Memory holding a whole file, read in one go. Fresh memory costs a fault per
// page on first touch, which for a large file costs more than reading it, so
// the memory comes in huge pages where the system offers them and is kept for
// the next file.

#include <QtGlobal>
#include <cstddef>

class QFile;

// Asks for huge pages under the whole huge pages that [data, data + size)
// covers, before the memory is first touched; only a hint, and nothing where
// the system has no such pages.
void PreferHugePages(void *data, std::size_t size);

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

private:
    void Reserve(qsizetype size);

    char *m_data = nullptr;
    qsizetype m_capacity = 0;
    qsizetype m_size = 0;
};

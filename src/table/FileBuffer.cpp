#include "FileBuffer.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

#ifdef Q_OS_LINUX
constexpr qsizetype HugePage = 2 * 1024 * 1024;

// Whole huge pages: a mapping this large starts on a huge-page boundary.
qsizetype Rounded(qsizetype size)
{
    return (size + HugePage - 1) / HugePage * HugePage;
}

char *Allocate(qsizetype capacity)
{
    void *memory = mmap(nullptr, static_cast<size_t>(capacity), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    PreferHugePages(memory, static_cast<size_t>(capacity));
    return static_cast<char *>(memory);
}

void Release(char *data, qsizetype capacity)
{
    if (data)
        munmap(data, static_cast<size_t>(capacity));
}
#else
qsizetype Rounded(qsizetype size)
{
    return size;
}

char *Allocate(qsizetype capacity)
{
    void *memory = std::malloc(static_cast<size_t>(capacity));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<char *>(memory);
}

void Release(char *data, qsizetype)
{
    std::free(data);
}
#endif

} // namespace

void PreferHugePages([[maybe_unused]] void *data, [[maybe_unused]] std::size_t size)
{
#ifdef Q_OS_LINUX
    constexpr auto page = static_cast<quintptr>(HugePage);
    const auto start = reinterpret_cast<quintptr>(data);
    const quintptr first = (start + page - 1) / page * page;
    const quintptr end = (start + size) / page * page;
    // Only a hint: without transparent huge pages the memory is still good.
    if (first < end)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#endif
}

FileBuffer::~FileBuffer()
{
    Release(m_data, m_capacity);
}

bool FileBuffer::ReadWhole(QFile &file)
{
    m_size = 0;
    Reserve(file.size());
    for (;;) {
        // The file may have grown since its size was taken.
        if (m_size == m_capacity)
            Reserve(m_capacity * 2 + 1);
        const qint64 read = file.read(m_data + m_size, m_capacity - m_size);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        m_size += read;
    }
}

void FileBuffer::Reserve(qsizetype size)
{
    if (size <= m_capacity)
        return;
    const qsizetype capacity = Rounded(size);
    char *grown = Allocate(capacity);
    if (m_size > 0)
        std::memcpy(grown, m_data, static_cast<size_t>(m_size));
    Release(m_data, m_capacity);
    m_data = grown;
    m_capacity = capacity;
}

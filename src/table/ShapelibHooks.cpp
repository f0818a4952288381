/*
 * Lets shapelib open a table from a byte array by giving it a set of file hooks that work on
 * memory. The open hook receives just a name and a mode, so the bytes and the error string reach
 * it through thread-local pointers, set right before the open call and cleared right after. Each
 * opened file then carries its own byte array and position, which the read, seek and tell hooks
 * share until the close hook deletes it.
 */
#include "ShapelibHooks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The name shapelib is given: it asks for the table by it, and for a .cpg file
// beside it, which is refused (the text's code page is fixed).
const char *const TableName = "memory.dbf";

struct MemoryFile {
    QByteArray bytes;
    SAOffset position = 0;
};

// Non-null just while OpenDbfInMemory runs; being per thread, opens on different threads do not
// disturb each other.
thread_local const QByteArray *t_tableBytes = nullptr;
thread_local QString *t_error = nullptr;

MemoryFile *AsMemory(SAFile file)
{
    return reinterpret_cast<MemoryFile *>(file);
}

SAFile MemoryOpen(const char *fileName, const char *access)
{
    // Mode "rb" passes, while "rb+" or "wb" is refused.
    if (std::strpbrk(access, "wa+") || !t_tableBytes || std::strcmp(fileName, TableName) != 0)
        return nullptr;
    return reinterpret_cast<SAFile>(new MemoryFile{*t_tableBytes});
}

SAOffset MemoryRead(void *buffer, SAOffset size, SAOffset count, SAFile handle)
{
    MemoryFile *file = AsMemory(handle);
    if (size == 0)
        return 0;
    const SAOffset total = static_cast<SAOffset>(file->bytes.size());
    // A seek may leave the position past the end; the subtraction would then wrap around, so
    // nothing counts as available.
    const SAOffset available = file->position < total ? total - file->position : 0;
    // Whole items only, as fread counts them: with 40 bytes left, a request for 2 items of 32
    // gives 1 and moves the position by 32.
    const SAOffset items = std::min(count, available / size);
    std::memcpy(buffer, file->bytes.constData() + file->position, items * size);
    file->position += items * size;
    return items;
}

SAOffset MemoryWrite(void *, SAOffset, SAOffset, SAFile)
{
    return 0;
}

SAOffset MemorySeek(SAFile handle, SAOffset offset, int whence)
{
    MemoryFile *file = AsMemory(handle);
    const SAOffset base = whence == SEEK_END ? static_cast<SAOffset>(file->bytes.size())
                          : whence == SEEK_CUR ? file->position
                                               : 0;
    file->position = base + offset;
    return 0;
}

SAOffset MemoryTell(SAFile handle)
{
    return AsMemory(handle)->position;
}

int MemoryFlush(SAFile)
{
    return 0;
}

int MemoryClose(SAFile handle)
{
    delete AsMemory(handle);
    return 0;
}

int MemoryRemove(const char *)
{
    return -1;
}

void RecordError(const char *message)
{
    // Messages raised after the open has returned are dropped, as the pointer is null again by
    // then.
    if (t_error)
        *t_error = QString::fromLocal8Bit(message);
}

double ParseDouble(const char *text)
{
    return std::strtod(text, nullptr);
}

SAHooks MemoryHooks()
{
    SAHooks hooks;
    hooks.FOpen = MemoryOpen;
    hooks.FRead = MemoryRead;
    hooks.FWrite = MemoryWrite;
    hooks.FSeek = MemorySeek;
    hooks.FTell = MemoryTell;
    hooks.FFlush = MemoryFlush;
    hooks.FClose = MemoryClose;
    hooks.Remove = MemoryRemove;
    hooks.Error = RecordError;
    hooks.Atof = ParseDouble;
    return hooks;
}

} // namespace

DbfHandle OpenDbfInMemory(const QByteArray &bytes, QString &error)
{
    SAHooks hooks = MemoryHooks();
    error.clear();
    t_tableBytes = &bytes;
    t_error = &error;
    DbfHandle handle(DBFOpenLL(TableName, "rb", &hooks));
    t_tableBytes = nullptr;
    t_error = nullptr;
    return handle;
}

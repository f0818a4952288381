/* shapelib's default file hooks over the C library's stdio, for a dBASE reader
 * taken from a source (GDAL's) that routes them through its own file layer.
 * The same behaviour as shapelib's safileio.c, with 64-bit seeks on Windows. */
#include "shapefil.h"

#include <stdio.h>
#include <stdlib.h>

static SAFile OpenFile(const char *name, const char *access)
{
    return (SAFile)fopen(name, access);
}

static SAOffset ReadFile(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fread(buffer, size, count, (FILE *)file);
}

static SAOffset WriteFile(void *buffer, SAOffset size, SAOffset count, SAFile file)
{
    return (SAOffset)fwrite(buffer, size, count, (FILE *)file);
}

static SAOffset SeekFile(SAFile file, SAOffset offset, int whence)
{
    return (SAOffset)_fseeki64((FILE *)file, (__int64)offset, whence);
}

static SAOffset TellFile(SAFile file)
{
    return (SAOffset)_ftelli64((FILE *)file);
}

static int FlushFile(SAFile file)
{
    return fflush((FILE *)file);
}

static int CloseFile(SAFile file)
{
    return fclose((FILE *)file);
}

static int RemoveFile(const char *name)
{
    return remove(name);
}

static void ReportError(const char *message)
{
    fprintf(stderr, "%s\n", message);
}

void SASetupDefaultHooks(SAHooks *hooks)
{
    hooks->FOpen = OpenFile;
    hooks->FRead = ReadFile;
    hooks->FWrite = WriteFile;
    hooks->FSeek = SeekFile;
    hooks->FTell = TellFile;
    hooks->FFlush = FlushFile;
    hooks->FClose = CloseFile;
    hooks->Remove = RemoveFile;
    hooks->Error = ReportError;
    hooks->Atof = atof;
}

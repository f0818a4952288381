#pragma once
// shapelib over a dBASE header already read into memory: it parses the header
// and field descriptors from those bytes, never from the file system, and can
// never open anything for writing.

#include <QByteArray>
#include <QString>
#include <memory>
#include <shapefil.h>

struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

// shapelib's handle over bytes, the header up to its terminator; null when shapelib cannot read
// them, with shapelib's own message in error.
DbfHandle OpenDbfInMemory(const QByteArray &bytes, QString &error);

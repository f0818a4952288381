#pragma once
// Writes the sample records as the program's character table.

#include "SampleRecords.h"

#include <QDate>
#include <QString>
#include <vector>

// A dBASE III table in code page 932 with the program's 19 columns, its
// optional MJNAME and VARIANTS and the glyph's columns, all character
// fields, each as wide as its longest value. The header carries lastModified instead of
// today's date so that the same input always gives the same bytes.
void WriteDataTable(const QString &path, const std::vector<SampleRecord> &records, const QDate &lastModified);

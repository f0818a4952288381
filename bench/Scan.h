#pragma once
// One search as the search panel runs it, without its windows: the same
// reader, the same conditions and the same reading normalisation, so that the
// data layer can be timed on its own.

#include <QString>
#include <functional>

class DbfTable;

struct ScanQuery {
    QString reading; // as typed; empty = no reading condition
    QString radical; // radical number as text; empty = none
    QString strokes; // stroke count as text; empty = none
    bool sjis = false;
};

// The searches the benchmarks time, numbered for Google Benchmark's arguments.
enum BenchmarkSearch { NoConditions, ReadingKa, Radical030, SjisMode, Strokes12, BenchmarkSearchCount };
ScanQuery BenchmarkQuery(int search);

// Walks DATA_FOLDER/database/Data.dbf through table and calls onMatch with the
// table standing on each matching record, in table order. Errors name the
// file or field.
void Scan(const QString &dataFolder, const ScanQuery &query, DbfTable &table,
          const std::function<void(const DbfTable &)> &onMatch);

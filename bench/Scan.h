#pragma once
// The searches the benchmarks time, and the program's search run over a data
// folder as the search panel runs it.

#include "CharacterSearch.h"

#include <QString>
#include <vector>

class DbfTable;

// The searches the benchmarks time, numbered for Google Benchmark's arguments.
enum BenchmarkSearch { NoConditions, ReadingKa, Radical030, SjisMode, Strokes12, BenchmarkSearchCount };
SearchConditions BenchmarkQuery(int search);

// Replaces result with the list of the records of DATA_FOLDER/database/Data.dbf
// that meet conditions, in table order, through table, as the search panel
// hands it to the grid. Errors name the file or field.
void Scan(const QString &dataFolder, const SearchConditions &conditions, DbfTable &table, RecordList &result);

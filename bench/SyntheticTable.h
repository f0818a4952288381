#pragma once
// Synthetic character tables in the program's layout, for benchmarks and for
// timing the scanner against other dBASE readers on a table of any size.

#include <QString>

// Sizes worth measuring: the bundled sample and the largest name character sets.
constexpr int SampleSizeRecords = 6700;
constexpr int LargeSetRecords = 60000;

// Writes DATA_FOLDER/database/Data.dbf with the given number of records: the
// 19 character columns in code page 932, F040... Shift-JIS codes on the first
// 1880 records, up to four on-readings and three kun-readings in hiragana and
// a pinyin, in the proportions of the bundled sample. Record i is the same
// whatever the count, and the same count always gives the same bytes. Errors
// name the file.
void WriteSyntheticTable(const QString &dataFolder, int records);

#pragma once
// Synthetic character tables in the program's layout, for benchmarks and for
// timing the scanner against other dBASE readers on a table of any size.

#include <QString>

// Sizes worth measuring: the bundled sample and the largest name character sets.
constexpr int SampleSizeRecords = 6700;
constexpr int LargeSetRecords = 60000;

// The columns a synthetic table has: the record's 19 narrow, or as wide as
// the bundled data's, its optional columns included (417 bytes a record).
enum class TableLayout { Narrow, Wide };

// Writes DATA_FOLDER/database/Data.dbf with the given number of records: the
// 19 character columns in code page 932 (and for a wide table the optional
// ones, an MJ name in each record and the rest empty), F040... Shift-JIS codes on the first
// 1880 records, up to four on-readings and three kun-readings in hiragana and
// a pinyin, in the proportions of the bundled sample. Record i is the same
// whatever the count, and the same count always gives the same bytes. Errors
// name the file.
void WriteSyntheticTable(const QString &dataFolder, int records, TableLayout layout = TableLayout::Narrow);

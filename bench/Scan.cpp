/*
 * Maps a benchmark's search number to conditions and runs such conditions over a data folder's
 * table.
 */
#include "Scan.h"
#include "FilePaths.h"

SearchConditions BenchmarkQuery(int search)
{
    switch (search) {
    case ReadingKa:
        return {QStringLiteral("か"), 0, 0, CodeTypeUnicode};
    case Radical030:
        return {{}, 30, 0, CodeTypeUnicode};
    case SjisMode:
        return {{}, 0, 0, CodeTypeSJIS};
    case Strokes12:
        return {{}, 0, 12, CodeTypeUnicode};
    // NoConditions lands here, as does a number outside the enum.
    default:
        return {};
    }
}

void Scan(const QString &dataFolder, const SearchConditions &conditions, DbfTable &table, RecordList &result)
{
    // Assigned only once collected: a search that throws leaves result unchanged.
    result = CharacterSearch(DatabaseFolderOf(dataFolder), QStringLiteral("Data.dbf"), conditions, table).Collect();
}

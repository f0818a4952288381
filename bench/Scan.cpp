#include "Scan.h"
#include "FilePaths.h"

SearchConditions BenchmarkQuery(int search)
{
    switch (search) {
    case ReadingKa:
        return {QStringLiteral("か"), {}, {}, CodeTypeUnicode};
    case Radical030:
        return {{}, QStringLiteral("030"), {}, CodeTypeUnicode};
    case SjisMode:
        return {{}, {}, {}, CodeTypeSJIS};
    case Strokes12:
        return {{}, {}, QStringLiteral("12"), CodeTypeUnicode};
    default:
        return {};
    }
}

void Scan(const QString &dataFolder, const SearchConditions &conditions, DbfTable &table,
          std::vector<FontDataStruct> &result)
{
    result = SearchCharacters(DatabaseFolderOf(dataFolder), QStringLiteral("Data.dbf"), conditions, table);
}

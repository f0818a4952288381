#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"

#include <algorithm>

namespace {

int RecordsToWalk(const DBFReader &reader)
{
    return std::max(reader.LastRecNo() - reader.FirstRecNo() + 1, 0);
}

} // namespace

CharacterSearch::CharacterSearch(const QString &databaseFolder, const QString &tableName,
                                 const SearchConditions &conditions, DbfTable &table, SearchProgress progress)
    : m_table(table)
    , m_reader(std::make_unique<DBFReader>(databaseFolder, table, conditions))
    , m_progress(std::move(progress))
    , m_codeType(conditions.codeType)
{
    DBFReader &reader = *m_reader;
    reader.Open(tableName);
    if (m_progress) {
        const int total = RecordsToWalk(reader);
        reader.SetPassing([this, total](int recNo) { m_progress(recNo - m_reader->FirstRecNo(), total); });
    }
    reader.First();
}

CharacterSearch::~CharacterSearch() = default;

std::vector<FontDataStruct> CharacterSearch::Collect()
{
    DBFReader &reader = *m_reader;
    // The list grows with the records found: a header's count is only a claim,
    // and room taken for it would cost memory for records the file may not hold.
    std::vector<FontDataStruct> records;
    while (!reader.AtEnd()) {
        records.push_back(ReadFontData(m_table, m_codeType, m_columns));
        reader.Next();
    }
    return records;
}

std::vector<FontDataStruct> SearchCharacters(const QString &databaseFolder, const QString &tableName,
                                             const SearchConditions &conditions, DbfTable &table,
                                             const SearchProgress &progress)
{
    return CharacterSearch(databaseFolder, tableName, conditions, table, progress).Collect();
}

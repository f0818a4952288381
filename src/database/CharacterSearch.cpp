#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "FileBuffer.h"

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
    std::vector<FontDataStruct> records;
    // Room for every record the walk may stop on, taken once: growing the list
    // step by step moves it and touches fresh memory several times over.
    records.reserve(static_cast<size_t>(RecordsToWalk(reader)));
    PreferHugePages(records.data(), records.capacity() * sizeof(FontDataStruct));
    while (!reader.AtEnd()) {
        records.push_back(ReadFontData(m_table, m_codeType));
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

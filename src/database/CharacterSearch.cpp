#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "ReadingLookup.h"

#include <algorithm>

namespace {

// The text of 読み asks for characters, an MJ name or a reading; a reading
// is three conditions: the start of an on-reading or of a kun-reading
// (normalised to hiragana), or the whole pinyin (as typed).
void HandOverConditions(const SearchConditions &conditions, DBFReader &reader)
{
    reader.StrokeCond = conditions.strokes;
    reader.RadicalCond = conditions.radical;
    if (conditions.reading.isEmpty())
        return;
    ReadingLookup lookup = ClassifyReading(conditions.reading);
    switch (lookup.kind) {
    case ReadingLookup::Characters:
        reader.CharacterCond = std::move(lookup.characters);
        return;
    case ReadingLookup::MjName:
        reader.MjNameCond = lookup.mjName;
        return;
    case ReadingLookup::Reading:
        break;
    }
    reader.OnyomiCond = lookup.reading;
    reader.KunyomiCond = lookup.reading;
    reader.PininCond = conditions.reading;
}

int RecordsToWalk(const DBFReader &reader)
{
    return std::max(reader.LastRecNo - reader.FirstRecNo + 1, 0);
}

} // namespace

CharacterSearch::CharacterSearch(const QString &databaseFolder, const QString &tableName,
                                 const SearchConditions &conditions, DbfTable &table, SearchProgress progress)
    : m_reader(std::make_unique<DBFReader>(databaseFolder, &table))
    , m_progress(std::move(progress))
    , m_codeType(conditions.codeType)
{
    DBFReader &reader = *m_reader;
    if (conditions.codeType == CodeTypeSJIS)
        reader.SjisLimit = 1;
    reader.Open(tableName);
    HandOverConditions(conditions, reader);
    if (m_progress) {
        const int total = RecordsToWalk(reader);
        reader.Passing = [this, total](int recNo) { m_progress(recNo - m_reader->FirstRecNo, total); };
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
    while (reader.AtEnd != 1) {
        records.push_back(ReadFontData(*reader.Table, m_codeType));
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

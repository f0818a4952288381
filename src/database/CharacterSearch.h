#pragma once
// The search itself: conditions in, matching records out, in table order.
// The search panel and the benchmark scanner both run it; no widget is
// involved, so progress is reported through a callback.

#include "FontData.h"
#include "SearchConditions.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class DBFReader;
class DbfTable;

// The largest stroke count a character of the bundled data has: the stroke
// box offers every count up to it.
constexpr int LargestStrokeCount = 64;

// A search's records, shared read-only between the panel that found them and
// the grid that shows them.
using SharedRecords = std::shared_ptr<const std::vector<FontDataStruct>>;

// Called as the walk passes records: done of total records walked so far.
using SearchProgress = std::function<void(int done, int total)>;

// One search over one table: opening it, which finds the first match, and
// then collecting the matches. Errors name the file or field.
class CharacterSearch
{
public:
    // Opens databaseFolder/tableName through table (not owned) and walks to the
    // first match. An error here leaves nothing changed anywhere.
    CharacterSearch(const QString &databaseFolder, const QString &tableName, const SearchConditions &conditions,
                    DbfTable &table, SearchProgress progress = {});
    ~CharacterSearch();
    CharacterSearch(const CharacterSearch &) = delete;
    CharacterSearch &operator=(const CharacterSearch &) = delete;

    // Every matching record in table order, built for the conditions' code
    // type; an error during the walk throws and keeps nothing.
    std::vector<FontDataStruct> Collect();

private:
    DbfTable &m_table;
    std::unique_ptr<DBFReader> m_reader;
    SearchProgress m_progress;
    int m_codeType;
    FontDataColumnPositions m_columns; // where the records' columns lie in m_table
};

// A whole search at once, for callers that need no difference between the two steps.
std::vector<FontDataStruct> SearchCharacters(const QString &databaseFolder, const QString &tableName,
                                             const SearchConditions &conditions, DbfTable &table,
                                             const SearchProgress &progress = {});

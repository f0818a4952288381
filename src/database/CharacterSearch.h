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

// What a grid cell draws of a listed record.
struct ListedCharacter {
    QString DispCode;
    QString CharStr;
};

// A search's records in table order. Each holds where it lies in the table
// and what its cell draws, packed into a few bytes; the whole record, every
// column, is read from the table again when it is asked for. The records are
// kept in pieces that never change, so that a list found again shares the
// pieces it has in common with the one before.
class RecordList
{
public:
    RecordList() = default;
    // Records made without a table, kept whole.
    explicit RecordList(std::vector<FontDataStruct> records);

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    ListedCharacter Cell(size_t index) const;
    // The whole record at index, read from the table: the table's error when
    // it cannot be read, and an error naming it when the record there is no
    // longer the character listed.
    FontDataStruct Record(size_t index) const;
    // Every whole record, read as Record reads one.
    std::vector<FontDataStruct> Records() const;

    // The whole records again, one by one as Record reads them, for callers
    // that treat the list as the records it lists.
    class const_iterator
    {
    public:
        const_iterator(const RecordList &list, size_t index)
            : m_list(&list), m_index(index) {}
        FontDataStruct operator*() const { return m_list->Record(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        const RecordList *m_list;
        size_t m_index;
    };
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }
    FontDataStruct operator[](size_t index) const { return Record(index); }
    FontDataStruct front() const { return Record(0); }
    FontDataStruct back() const { return Record(size() - 1); }

private:
    friend class CharacterSearch;
    struct Entry {
        qint32 place; // in the table's file, deleted records counted
        quint32 character; // a packed character, or an index in m_spelled
        quint32 code; // the packed code the cell shows
    };
    static constexpr size_t PieceEntries = 4096;
    using Piece = std::vector<Entry>;

    const Entry &At(size_t index) const { return (*m_pieces[index / PieceEntries])[index % PieceEntries]; }
    void Push(const Entry &entry);
    // Ends the piece being filled, sharing the earlier list's piece there
    // when the two are the same.
    void Seal();
    bool SamePiece(const RecordList &other, size_t piece) const;
    void Append(qint32 place, const ListedCharacter &cell);
    // The table's current record; unicodeField and sjisField are its columns.
    void AppendFrom(const DbfTable &table, int unicodeField, int sjisField);
    FontDataStruct ReadWhole(DbfTable &table, size_t index, FontDataColumnPositions &columns) const;
    void OpenTable(DbfTable &table) const;

    std::vector<std::shared_ptr<const Piece>> m_pieces;
    std::shared_ptr<Piece> m_filling;
    size_t m_size = 0;
    const RecordList *m_earlier = nullptr; // while a search fills the list
    // The cells whose texts do not pack, as written.
    std::vector<ListedCharacter> m_spelled;
    std::vector<FontDataStruct> m_whole; // for a list made without a table
    QString m_folder;
    QString m_tableName;
    int m_codeType = 0;
};

// A search's records, shared read-only between the panel that found them and
// the grid that shows them.
using SharedRecords = std::shared_ptr<const RecordList>;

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
    // type; an error during the walk throws and keeps nothing. earlier, the
    // list of a search before, shares with it what the two have in common.
    RecordList Collect(const RecordList *earlier = nullptr);

private:
    DbfTable &m_table;
    std::unique_ptr<DBFReader> m_reader;
    SearchProgress m_progress;
    QString m_folder;
    QString m_tableName;
    int m_codeType;
    FontDataColumnPositions m_columns; // where the records' columns lie in m_table
};

// A whole search at once, every record whole, for callers that need no
// difference between the two steps.
std::vector<FontDataStruct> SearchCharacters(const QString &databaseFolder, const QString &tableName,
                                             const SearchConditions &conditions, DbfTable &table,
                                             const SearchProgress &progress = {});

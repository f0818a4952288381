#pragma once
// A filtering cursor over the character database: walks the table in record
// order and stops only on records that meet the stroke, radical and reading
// conditions. One reader serves one search.

#include "CodePage.h"
#include "FontData.h"

#include <QString>

class DbfTable;

constexpr int SJIS_RECORD_LIMIT = 1880; // codes in the user-defined area F040-F9FC

class DBFReader
{
public:
    // folder: the database folder; table: the component to drive (not owned).
    DBFReader(const QString &folder, DbfTable *table);
    ~DBFReader();
    DBFReader(const DBFReader &) = delete;
    DBFReader &operator=(const DBFReader &) = delete;

    // Opens the table read-only and takes the first and last record numbers.
    void Open(const QString &tableName);
    bool First();
    bool Next();

    int FirstRecNo = 0;
    int LastRecNo = 0;
    int AtEnd = 1;
    int SjisLimit = 0;
    DbfTable *Table = nullptr;
    QString StrokeCond;
    QString RadicalCond;
    QString OnyomiCond;
    QString KunyomiCond;
    QString PininCond;

private:
    bool SeekMatch();
    bool StrokeMatches() const;
    bool RadicalMatches() const;
    bool ReadingMatches() const;
    bool OnyomiMatches() const;
    bool KunyomiMatches() const;
    bool PininMatches() const;
    bool AnyPrefixMatches(int firstField, const QString &condition) const;
    QStringView Field(int column, DecodeBuffer &buffer) const;

    mutable FontDataColumnPositions m_columns;
    // The stroke and radical conditions as numbers, read once by First.
    int m_strokeNumber = -1;
    int m_radicalNumber = -1;
};

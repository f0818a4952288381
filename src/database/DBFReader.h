#pragma once
// A filtering cursor over the character database: walks the table in record
// order and stops only on records that meet the stroke, radical and reading
// conditions. One reader serves one search.

#include "CodePage.h"
#include "FontData.h"

#include <QByteArray>
#include <QString>
#include <optional>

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
    // A text condition and, where comparing bytes is comparing texts, its
    // bytes in the table's code page: fields are then tested undecoded.
    struct TextCondition {
        QString text;
        std::optional<QByteArray> bytes;
    };

    bool SeekMatch();
    bool StrokeMatches() const;
    bool RadicalMatches() const;
    bool ReadingMatches() const;
    bool OnyomiMatches() const;
    bool KunyomiMatches() const;
    bool PininMatches() const;
    bool AnyPrefixMatches(int firstColumn, const TextCondition &condition) const;
    bool StartsWith(int column, const TextCondition &condition) const;
    // bytes are the column's, as Bytes gives them.
    bool Equals(int column, QByteArrayView bytes, const TextCondition &condition) const;
    int Number(int column, QByteArrayView bytes) const;
    QByteArrayView Bytes(int column) const;
    QStringView Text(int column, DecodeBuffer &buffer) const;

    mutable FontDataColumnPositions m_columns;
    // The conditions as First finds them: numbers read and texts encoded once.
    int m_strokeNumber = -1;
    int m_radicalNumber = -1;
    TextCondition m_radical;
    TextCondition m_onyomi;
    TextCondition m_kunyomi;
    TextCondition m_pinin;
};

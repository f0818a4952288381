#pragma once
// A filtering cursor over the character database: walks the table in record
// order and stops only on records that meet the stroke, radical, reading and
// parts conditions, the reading read as a lookup by character, MJ name or
// list code where it is one. One reader serves one search.

#include "CodePage.h"
#include "FieldAnswers.h"
#include "FontData.h"
#include "ReadingLookup.h"
#include "SearchConditions.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DbfTable;

class DBFReader
{
public:
    // folder: the database folder; table: the component to drive (not owned);
    // conditions: what the walk stops on, a reading read as ReadingLookup.h says.
    DBFReader(const QString &folder, DbfTable &table, const SearchConditions &conditions);
    ~DBFReader();
    DBFReader(const DBFReader &) = delete;
    DBFReader &operator=(const DBFReader &) = delete;

    // Opens the table read-only and takes the first record number and the
    // last one the walk may reach.
    void Open(const QString &tableName);
    bool First();
    bool Next();
    bool AtEnd() const { return m_atEnd; }

    int FirstRecNo() const { return m_firstRecNo; }
    // The header's record count, or the SJIS limit; with deleted records in
    // the table the walk ends before it.
    int LastRecNo() const { return m_lastRecNo; }
    // Told the record number of every record the walk passes, matching or not,
    // so that a long walk over records that do not match still shows progress.
    void SetPassing(std::function<void(int recNo)> passing) { m_passing = std::move(passing); }

private:
    // A text condition and, where comparing bytes is comparing texts, its
    // bytes in the table's code page: fields are then tested undecoded.
    struct TextCondition {
        QString text;
        std::optional<QByteArray> bytes;
    };

    void TakeReading(const QString &typed);
    bool SeekMatch();
    bool StrokeMatches();
    bool RadicalMatches();
    bool StrokeNumberMatches() const;
    bool RadicalNumberMatches() const;
    bool OtherNumberMatches(int field, int number, FieldAnswers &answers) const;
    bool ReadingMatches() const;
    bool OnyomiMatches() const;
    bool KunyomiMatches() const;
    bool PininMatches() const;
    void PrepareLookup();
    void PrepareParts();
    bool LookupMatches() const;
    bool ReadingLookupMatches() const;
    bool AnyPrefixMatches(int firstColumn, const TextCondition &condition) const;
    bool StartsWith(int column, const TextCondition &condition) const;
    // bytes are the column's, as Bytes gives them.
    bool Equals(int column, QByteArrayView bytes, const TextCondition &condition) const;
    int Number(int column, QByteArrayView bytes) const;
    QByteArrayView Bytes(int column) const;
    QStringView Text(int column, DecodeBuffer &buffer) const;

    DbfTable &m_table;
    int m_firstRecNo = 0;
    int m_lastRecNo = 0;
    bool m_atEnd = true;
    bool m_sjisLimit = false;
    std::function<void(int recNo)> m_passing;
    mutable FontDataColumnPositions m_columns;
    // The conditions, texts encoded once as First finds them.
    int m_strokeNumber = 0;
    int m_radicalNumber = 0;
    bool m_radicalHasVariantForms = false;
    // The 読み text as typed, read once the table is open.
    QString m_typedReading;
    TextCondition m_onyomi;
    TextCondition m_kunyomi;
    TextCondition m_pinin;
    // The optional columns' field indices as First finds them, -1 when absent.
    int m_variantsField = -1;
    int m_mjNameField = -1;
    int m_otherStrokesField = -1;
    int m_otherRadicalsField = -1;
    // The lookup the 読み box may ask for instead of a reading (ReadingLookup.h):
    // code points, ascending, each found as a record's character, the base of
    // its sequence or one of its VARIANTS; or a whole MJNAME. Empty = none.
    std::vector<char32_t> m_characters;
    QByteArray m_mjName;
    // Or a code of one of the clerk's lists, found in the fields of its
    // columns the table has.
    std::optional<ListCode> m_listCode;
    std::vector<int> m_listCodeFields;
    // The 部品 text as typed and the database folder its parts file lies in;
    // the characters that have every part asked for, ascending, once First
    // has read them.
    QString m_typedParts;
    QString m_folder;
    std::optional<std::vector<char32_t>> m_partsCharacters;
    FieldAnswers m_strokeAnswers;
    FieldAnswers m_radicalAnswers;
    FieldAnswers m_otherStrokeAnswers;
    FieldAnswers m_otherRadicalAnswers;
};

#pragma once
// The table component a database reader drives: a read-only dBASE table in a
// folder of its own. Records are counted from 1 in file order; records marked
// deleted are neither visited nor counted. They are found as the cursor moves,
// so that a walk from the first record to the last reads the file once. Only a regular file is read, only
// as far as its header declares, and never opened for writing; header and
// field layout are parsed by shapelib over the header's bytes. Text is code page 932,
// whatever the header or a .cpg file beside the table says.

#include "CodePage.h"
#include "FileBuffer.h"
#include "TextCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

class DbfTable
{
public:
    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // The folder and the file name in it: any name the file system allows.
    void SetFolder(const QString &folder) { m_folder = folder; }
    QString Folder() const { return m_folder; }
    void SetTableName(const QString &name) { m_tableName = name; }

    // Errors name the file: missing, unreadable, truncated or corrupt.
    void Open();
    void Close();
    bool Active() const { return m_open; }

    void First();
    void Last();
    void Next()
    {
        // Inline: a walk takes this step for every record. The next record
        // is in the buffer, not marked deleted and the first not yet looked at.
        if (m_current && m_recNo == m_liveRecords && m_place + 1 == m_placesRead && m_placesRead < m_declaredRecords) {
            const char *next = m_current + m_recordLength;
            if (m_buffer.End() - next >= m_recordLength && *next != DeletedMarker) {
                StepTo(next);
                return;
            }
        }
        NextRecord();
    }
    // Tests the current record and then each one after it, in order, up to
    // record number last, and stands on the first that passes: true. Else
    // false, the cursor left where Next would have left it. test() reads the
    // current record's fields; inside the buffer the cursor only moves a
    // pointer from record to record.
    template <typename Test>
    bool Seek(int last, const Test &test);
    // Record number of the current record, 1-based; 0 for an empty table, and
    // after SetPlace.
    int RecNo() const { return m_recNo; }
    void SetRecNo(int recNo);
    // Where the current record lies in the file: its index among all the
    // records, deleted ones counted.
    int Place() const { return m_place; }
    // Stands on the record at place, as Place gave it in an earlier opening,
    // without counting the records before it: a record marked deleted there
    // is an error, and so is a place beyond the records. The cursor then has
    // no record number, and Next ends.
    void SetPlace(int place);
    bool Eof() const { return m_eof; }
    // The records not marked deleted: the first call reads the rest of the
    // file to count them. 0 while closed.
    int RecordCount();
    // The records the header declares, deleted ones included: a bound that
    // costs nothing to know.
    int DeclaredRecordCount() const { return m_declaredRecords; }
    // Differs for every opening of this table and is 0 while closed: field
    // positions looked up by name hold while it stays the same.
    quint64 LayoutId() const { return m_layoutId; }

    // The current record's field as text: pad blanks removed, blank or null is
    // the empty text. A name the table lacks is an error naming field and file.
    QString FieldByName(const QString &name) const;
    int FieldIndex(const QString &name) const;
    // The index of the field of that name in any letter case; -1 when the table has none.
    int FindField(const QString &name) const;
    QString FieldText(int fieldIndex) const;
    // The bytes FieldText decodes: pad blanks cut, and for a number the
    // leading blanks too; empty for a number of asterisks (an overflow).
    // Good until the cursor moves.
    QByteArrayView FieldBytes(int fieldIndex) const;
    // The field's bytes as the record holds them, padding and all.
    QByteArrayView RawFieldBytes(int fieldIndex) const
    {
        const Field &field = m_fields[static_cast<size_t>(fieldIndex)];
        return QByteArrayView(CurrentRecord() + field.offset, field.width);
    }
    // Whether FieldBytes starts with prefix.
    bool FieldStartsWith(int fieldIndex, QByteArrayView prefix) const;
    // The same text as FieldText, decoded into buffer rather than a new string.
    QStringView FieldView(int fieldIndex, DecodeBuffer &buffer) const;
    QStringList FieldNames() const { return m_fieldNames; }
    // Throws an error about the table: its file, then what.
    [[noreturn]] void Fail(const QString &what) const;
    static const CodePage &TextCodePage() { return CodePage::Japanese(); }

private:
    struct Field {
        int offset;
        int width;
        char type;
    };

    static constexpr char DeletedMarker = '*';

    void RequireOpen() const;
    void NextRecord();
    void StepTo(const char *next)
    {
        m_current = next;
        ++m_place;
        ++m_recNo;
        ++m_placesRead;
        CountLiveRecord(m_place);
    }
    // Whether the records after the current one are yet to be looked at.
    bool AtFrontier() const
    {
        return m_current && m_recNo == m_liveRecords && m_place + 1 == m_placesRead;
    }
    // The record at place, just looked at, is not marked deleted.
    void CountLiveRecord(int place)
    {
        if (m_anyDeleted)
            m_livePlaces.push_back(place);
        ++m_liveRecords;
    }
    void OpenFile();
    const char *ReadBytes(qint64 offset, qsizetype size, qsizetype ahead);
    void ParseLayout();
    int CheckFieldLayout(const QByteArray &header, int recordLength) const;
    void SetRecordLayout(int declaredRecords, int headerLength, int recordLength);
    bool FindRecord(int recNo);
    int PlaceOf(int recNo) const;
    void MoveTo(int recNo);
    void KeepCurrentRecord();
    const char *CurrentRecord() const
    {
        if (!m_current)
            FailWithoutCurrentRecord();
        return m_current;
    }
    [[noreturn]] void FailWithoutCurrentRecord() const;
    const char *RecordAt(int place);
    bool IsDeleted(int place);

    QString m_folder;
    QString m_tableName;

    bool m_open = false;
    QString m_filePath;
    FileBuffer m_buffer; // the open file, and the piece of it being walked

    std::vector<Field> m_fields;
    QStringList m_fieldNames;
    // Per field, the texts its column's name has decoded so far in the run.
    std::vector<TextCache *> m_fieldTexts;
    int m_headerLength = 0;
    int m_recordLength = 0;
    qsizetype m_readAhead = 0; // the whole records that fill the buffer
    qint64 m_recordsEnd = 0; // where the records the header declares end
    int m_declaredRecords = 0;
    int m_placesRead = 0; // the records whose deleted marks have been looked at
    int m_liveRecords = 0; // the records among those not marked deleted
    // Until a deleted record turns up, record n lies at place n - 1; after, the
    // place in the file of each record not marked deleted found so far.
    bool m_anyDeleted = false;
    std::vector<int> m_livePlaces;
    quint64 m_layoutId = 0;
    quint64 m_openings = 0;
    int m_recNo = 0;
    int m_place = -1; // the current record's place in the file
    const char *m_current = nullptr; // the current record's bytes
    bool m_eof = true;
};

template <typename Test>
bool DbfTable::Seek(int last, const Test &test)
{
    while (!m_eof && m_recNo <= last) {
        if (test())
            return true;
        if (m_recNo < last && AtFrontier()) {
            // The records after this one that the buffer holds whole, up to last.
            const qint64 inBuffer = (m_buffer.End() - m_current) / m_recordLength - 1;
            qint64 ahead = std::min<qint64>({inBuffer, qint64(last) - m_recNo, qint64(m_declaredRecords) - m_placesRead});
            for (; ahead > 0; --ahead) {
                const char *next = m_current + m_recordLength;
                // A deleted mark takes the step that skips it and counts no record.
                if (*next == DeletedMarker)
                    break;
                StepTo(next);
                if (test())
                    return true;
            }
        }
        Next();
    }
    return false;
}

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
#include <vector>

class DbfTable
{
public:
    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    // The connection string names the folder in its DBQ= part, up to the next
    // ";". SetFolder names it apart from the text, so that any folder works;
    // whichever of the two was set last holds.
    void SetConnectionString(const QString &connection);
    QString ConnectionString() const { return m_connection; }
    void SetFolder(const QString &folder) { m_folder = folder; }
    QString Folder() const { return m_folder; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool ReadOnly() const { return m_readOnly; }
    void SetTableName(const QString &name) { m_tableName = name; }
    QString TableName() const { return m_tableName; }

    // Errors name the file: missing, unreadable, truncated or corrupt.
    void Open();
    void Close();
    bool Active() const { return m_open; }
    QString FilePath() const { return m_filePath; }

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
    // Record number of the current record, 1-based; 0 for an empty table.
    int RecNo() const { return m_recNo; }
    void SetRecNo(int recNo);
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
    QString FieldText(int fieldIndex) const;
    // The bytes FieldText decodes: pad blanks cut, and for a number the
    // leading blanks too; empty for a number of asterisks (an overflow).
    // Good until the cursor moves.
    QByteArrayView FieldBytes(int fieldIndex) const;
    // The field's bytes as the record holds them, padding and all.
    QByteArrayView RawFieldBytes(int fieldIndex) const
    {
        const Field &field = m_fields.at(static_cast<size_t>(fieldIndex));
        return QByteArrayView(CurrentRecord() + field.offset, field.width);
    }
    // Whether FieldBytes starts with prefix.
    bool FieldStartsWith(int fieldIndex, QByteArrayView prefix) const;
    // The same text as FieldText, decoded into buffer rather than a new string.
    QStringView FieldView(int fieldIndex, DecodeBuffer &buffer) const;
    QStringList FieldNames() const { return m_fieldNames; }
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
    [[noreturn]] void Fail(const QString &what) const;

    QString m_connection;
    QString m_folder;
    QString m_tableName;
    bool m_readOnly = false;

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

#pragma once
// The table component a database reader drives: a read-only dBASE table in the
// folder named by the DBQ= part of its connection string. Records are counted
// from 1 in file order; records marked deleted are neither visited nor counted.
// Header and field layout are parsed by shapelib over an in-memory copy of the
// file, so the file is never opened for writing.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CodePage;

class DbfTable
{
public:
    DbfTable();
    ~DbfTable();
    DbfTable(const DbfTable &) = delete;
    DbfTable &operator=(const DbfTable &) = delete;

    void SetConnectionString(const QString &connection);
    QString ConnectionString() const { return m_connection; }
    // The folder the connection string names (its DBQ= part).
    QString Folder() const;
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
    void Next();
    // Record number of the current record, 1-based; 0 for an empty table.
    int RecNo() const { return m_recNo; }
    void SetRecNo(int recNo);
    bool Eof() const { return m_eof; }
    int RecordCount() const { return static_cast<int>(m_liveRecords.size()); }

    // The current record's field as text: pad blanks removed, blank or null is
    // the empty text. A name the table lacks is an error naming field and file.
    QString FieldByName(const QString &name) const;
    int FieldIndex(const QString &name) const;
    QString FieldText(int fieldIndex) const;
    QStringList FieldNames() const { return m_fieldNames; }
    QString CodePageName() const;

private:
    struct Field {
        int offset;
        int width;
        char type;
    };

    void RequireOpen() const;
    void LoadFile();
    void ParseLayout();
    void IndexLiveRecords(int claimedRecords, int headerLength, int recordLength);
    void ChooseCodePage(int languageDriver, const QString &cpgCodePage);
    const char *CurrentRecord() const;
    [[noreturn]] void Fail(const QString &what) const;

    QString m_connection;
    QString m_tableName;
    bool m_readOnly = false;

    bool m_open = false;
    QString m_filePath;
    QByteArray m_bytes;
    std::vector<Field> m_fields;
    QStringList m_fieldNames;
    std::vector<int> m_liveRecords; // byte offset of each visible record
    std::unique_ptr<CodePage> m_codePage;
    int m_recNo = 0;
    bool m_eof = true;
};

#include "DataTableWriter.h"
#include "CodePage.h"
#include "Error.h"

#include <QFile>
#include <shapefil.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// dBASE language driver 0x13: code page 932.
constexpr char JapaneseLanguageDriver[] = "LDID/19";
constexpr int MaxFieldWidth = 254;

struct Column {
    QString name;
    std::function<QString(const SampleRecord &)> value;
};

QString Nth(const QStringList &list, int index)
{
    return index < list.size() ? list[index] : QString();
}

std::vector<Column> Columns()
{
    std::vector<Column> columns = {
        {QStringLiteral("SJISCODE"), [](const SampleRecord &r) { return r.sjisCode; }},
        {QStringLiteral("UNICODE"), [](const SampleRecord &r) { return r.unicode; }},
        {QStringLiteral("StrokeN"), [](const SampleRecord &r) { return r.strokes; }},
        {QStringLiteral("RadicalN"), [](const SampleRecord &r) { return r.radical; }},
    };
    for (int i = 0; i < ReadingColumns; ++i)
        columns.push_back({QStringLiteral("Onyomi%1").arg(i + 1),
                           [i](const SampleRecord &r) { return Nth(r.onReadings, i); }});
    for (int i = 0; i < ReadingColumns; ++i)
        columns.push_back({QStringLiteral("Kunyomi%1").arg(i + 1),
                           [i](const SampleRecord &r) { return Nth(r.kunReadings, i); }});
    columns.push_back({QStringLiteral("Pinin"), [](const SampleRecord &r) { return r.pinyin; }});
    return columns;
}

int FieldWidth(const Column &column, const std::vector<SampleRecord> &records)
{
    int width = 1;
    for (const SampleRecord &record : records)
        width = std::max(width, static_cast<int>(CodePage::Japanese().Encode(column.value(record)).size()));
    if (width > MaxFieldWidth)
        throw Error(QStringLiteral("column %1 needs %2 bytes, more than a dBASE field holds").arg(column.name).arg(width));
    return width;
}

struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};

void WriteRecord(DBFHandle handle, int row, const std::vector<Column> &columns, const SampleRecord &record)
{
    for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
        const QString text = columns[static_cast<size_t>(field)].value(record);
        const bool written = text.isEmpty()
                                 ? DBFWriteNULLAttribute(handle, row, field)
                                 : DBFWriteStringAttribute(handle, row, field,
                                                           CodePage::Japanese().Encode(text).constData());
        if (!written)
            throw Error(QStringLiteral("record %1, column %2 could not be written").arg(row + 1).arg(columns[static_cast<size_t>(field)].name));
    }
}

} // namespace

void WriteDataTable(const QString &path, const std::vector<SampleRecord> &records, const QDate &lastModified)
{
    std::unique_ptr<DBFInfo, DbfCloser> handle(DBFCreateEx(QFile::encodeName(path).constData(), JapaneseLanguageDriver));
    if (!handle)
        throw Error(QStringLiteral("%1 cannot be created").arg(path));
    const std::vector<Column> columns = Columns();
    for (const Column &column : columns) {
        if (DBFAddField(handle.get(), column.name.toLatin1().constData(), FTString, FieldWidth(column, records), 0) < 0)
            throw Error(QStringLiteral("%1: column %2 cannot be added").arg(path, column.name));
    }
    DBFSetLastModifiedDate(handle.get(), lastModified.year() - 1900, lastModified.month(), lastModified.day());
    for (int row = 0; row < static_cast<int>(records.size()); ++row)
        WriteRecord(handle.get(), row, columns, records[static_cast<size_t>(row)]);
}

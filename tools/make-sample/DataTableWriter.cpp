#include "DataTableWriter.h"
#include "CodePage.h"
#include "Error.h"
#include "FontData.h"

#include <QFile>
#include <shapefil.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// dBASE language driver 0x13: code page 932.
constexpr char JapaneseLanguageDriver[] = "LDID/19";

QString Nth(const QStringList &list, int index)
{
    return index < list.size() ? list[index] : QString();
}

// The record as the program reads it, column by column.
FontDataStruct AsFontData(const SampleRecord &record)
{
    FontDataStruct data;
    data.SJISCODE = record.sjisCode;
    data.UNICODE = record.unicode;
    data.StrokeN = record.strokes;
    data.RadicalN = record.radical;
    for (int i = 0; i < ReadingColumns; ++i) {
        data.*FontDataColumns[FirstOnyomiColumn + i].member = Nth(record.onReadings, i);
        data.*FontDataColumns[FirstKunyomiColumn + i].member = Nth(record.kunReadings, i);
    }
    data.Pinin = record.pinyin;
    data.MJNAME = record.mjName;
    data.VARIANTS = record.variants;
    return data;
}

// The program's columns, then its optional ones, in its order and with its names.
std::vector<FontDataColumn> Columns()
{
    std::vector<FontDataColumn> columns(std::begin(FontDataColumns), std::end(FontDataColumns));
    columns.insert(columns.end(), std::begin(FontDataOptionalColumns), std::end(FontDataOptionalColumns));
    return columns;
}

int FieldWidth(const FontDataColumn &column, const std::vector<FontDataStruct> &records)
{
    int width = 1;
    for (const FontDataStruct &record : records)
        width = std::max(width, static_cast<int>(CodePage::Japanese().Encode(record.*column.member).size()));
    if (width > MaxFieldBytes)
        throw Error(QStringLiteral("column %1 needs %2 bytes, more than a dBASE field holds").arg(column.name).arg(width));
    return width;
}

struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};

void WriteRecord(DBFHandle handle, int row, const std::vector<FontDataColumn> &columns, const FontDataStruct &record)
{
    for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
        const QString &text = record.*columns[static_cast<size_t>(field)].member;
        const bool written = text.isEmpty()
                                 ? DBFWriteNULLAttribute(handle, row, field)
                                 : DBFWriteStringAttribute(handle, row, field,
                                                           CodePage::Japanese().Encode(text).constData());
        if (!written)
            throw Error(QStringLiteral("record %1, column %2 could not be written").arg(row + 1).arg(QString::fromLatin1(columns[static_cast<size_t>(field)].name)));
    }
}

} // namespace

void WriteDataTable(const QString &path, const std::vector<SampleRecord> &records, const QDate &lastModified)
{
    std::unique_ptr<DBFInfo, DbfCloser> handle(DBFCreateEx(QFile::encodeName(path).constData(), JapaneseLanguageDriver));
    if (!handle)
        throw Error(QStringLiteral("%1 cannot be created").arg(path));
    std::vector<FontDataStruct> rows;
    rows.reserve(records.size());
    for (const SampleRecord &record : records)
        rows.push_back(AsFontData(record));
    const std::vector<FontDataColumn> columns = Columns();
    for (const FontDataColumn &column : columns) {
        if (DBFAddField(handle.get(), column.name, FTString, FieldWidth(column, rows), 0) < 0)
            throw Error(QStringLiteral("%1: column %2 cannot be added").arg(path, QString::fromLatin1(column.name)));
    }
    DBFSetLastModifiedDate(handle.get(), lastModified.year() - 1900, lastModified.month(), lastModified.day());
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        WriteRecord(handle.get(), row, columns, rows[static_cast<size_t>(row)]);
}

/*
 * Turns the sample records into rows of the program's own record type, the rows into encoded
 * columns, and the columns into a dBASE file through shapelib. The text is encoded before a field
 * is added, because a field's width is declared up front and comes from the bytes of its longest
 * value. A column's position in the vector is also its field number in the file, so adding fields
 * and writing records rely on the same order.
 */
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

// A record with fewer readings than the table has columns gets empty text in the rest: with two
// readings, index 2 gives an empty string. Only the upper bound is checked, so index must not be
// negative.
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
    // Readings past ReadingColumns are left out. The on and kun columns must each be
    // ReadingColumns consecutive entries of FontDataColumns, since they are reached by offset.
    for (int i = 0; i < ReadingColumns; ++i) {
        data.*FontDataColumns[FirstOnyomiColumn + i].member = Nth(record.onReadings, i);
        data.*FontDataColumns[FirstKunyomiColumn + i].member = Nth(record.kunReadings, i);
    }
    data.Pinin = record.pinyin;
    data.MJNAME = record.mjName;
    data.VARIANTS = record.variants;
    return data;
}

// One column of the table: its name and every record's text in code page 932.
struct TableColumn {
    const char *name;
    std::vector<QByteArray> values;
};

// The program's columns, then its optional ones, then the glyph's, in its
// order and with its names.
std::vector<TableColumn> TableColumns(const std::vector<SampleRecord> &records)
{
    std::vector<FontDataStruct> rows;
    rows.reserve(records.size());
    for (const SampleRecord &record : records)
        rows.push_back(AsFontData(record));
    std::vector<TableColumn> columns;
    const auto add = [&](const char *name, const auto &textOf) {
        TableColumn column{name, {}};
        column.values.reserve(records.size());
        for (size_t row = 0; row < records.size(); ++row)
            column.values.push_back(CodePage::Japanese().Encode(textOf(row)));
        columns.push_back(std::move(column));
    };
    std::vector<FontDataColumn> recordColumns(std::begin(FontDataColumns), std::end(FontDataColumns));
    recordColumns.insert(recordColumns.end(), std::begin(FontDataOptionalColumns), std::end(FontDataOptionalColumns));
    // Capturing by reference holds here because add calls the lambda before it returns and keeps
    // only the encoded bytes.
    for (const FontDataColumn &column : recordColumns)
        add(column.name, [&](size_t row) { return rows[row].*column.member; });
    for (size_t glyph = 0; glyph < GlyphColumnCount; ++glyph)
        add(GlyphColumnNames[glyph], [&](size_t row) { return records[row].glyph[glyph]; });
    return columns;
}

int FieldWidth(const TableColumn &column)
{
    // Widths count encoded bytes, not characters: two kanji of two bytes each need 4. Starting at
    // 1 gives a column of empty values a field of usable width.
    int width = 1;
    for (const QByteArray &value : column.values)
        width = std::max(width, static_cast<int>(value.size()));
    if (width > MaxFieldBytes)
        throw Error(QStringLiteral("column %1 needs %2 bytes, more than a dBASE field holds").arg(QString::fromLatin1(column.name)).arg(width));
    return width;
}

struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};

void WriteRecord(DBFHandle handle, int row, const std::vector<TableColumn> &columns)
{
    for (int field = 0; field < static_cast<int>(columns.size()); ++field) {
        const TableColumn &column = columns[static_cast<size_t>(field)];
        const QByteArray &value = column.values[static_cast<size_t>(row)];
        // DBFWriteStringAttribute reads up to the terminating zero, so a value with a zero byte
        // inside would be cut there.
        const bool written = value.isEmpty() ? DBFWriteNULLAttribute(handle, row, field)
                                             : DBFWriteStringAttribute(handle, row, field, value.constData());
        if (!written)
            throw Error(QStringLiteral("record %1, column %2 could not be written").arg(row + 1).arg(QString::fromLatin1(column.name)));
    }
}

} // namespace

void WriteDataTable(const QString &path, const std::vector<SampleRecord> &records, const QDate &lastModified)
{
    std::unique_ptr<DBFInfo, DbfCloser> handle(DBFCreateEx(QFile::encodeName(path).constData(), ShapelibJapaneseLanguageDriver));
    if (!handle)
        throw Error(QStringLiteral("%1 cannot be created").arg(path));
    const std::vector<TableColumn> columns = TableColumns(records);
    for (const TableColumn &column : columns) {
        if (DBFAddField(handle.get(), column.name, FTString, FieldWidth(column), 0) < 0)
            throw Error(QStringLiteral("%1: column %2 cannot be added").arg(path, QString::fromLatin1(column.name)));
    }
    // shapelib takes the year as an offset from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(handle.get(), lastModified.year() - 1900, lastModified.month(), lastModified.day());
    for (int row = 0; row < static_cast<int>(records.size()); ++row)
        WriteRecord(handle.get(), row, columns);
}

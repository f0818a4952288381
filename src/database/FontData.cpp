#include "FontData.h"
#include "DbfTable.h"

#include <algorithm>

std::vector<FontDataStruct> FontDataList;

const FontDataColumn FontDataColumns[19] = {
    {"SJISCODE", &FontDataStruct::SJISCODE}, {"UNICODE", &FontDataStruct::UNICODE},
    {"StrokeN", &FontDataStruct::StrokeN},   {"RadicalN", &FontDataStruct::RadicalN},
    {"Onyomi1", &FontDataStruct::Onyomi1},   {"Onyomi2", &FontDataStruct::Onyomi2},
    {"Onyomi3", &FontDataStruct::Onyomi3},   {"Onyomi4", &FontDataStruct::Onyomi4},
    {"Onyomi5", &FontDataStruct::Onyomi5},   {"Onyomi6", &FontDataStruct::Onyomi6},
    {"Onyomi7", &FontDataStruct::Onyomi7},   {"Kunyomi1", &FontDataStruct::Kunyomi1},
    {"Kunyomi2", &FontDataStruct::Kunyomi2}, {"Kunyomi3", &FontDataStruct::Kunyomi3},
    {"Kunyomi4", &FontDataStruct::Kunyomi4}, {"Kunyomi5", &FontDataStruct::Kunyomi5},
    {"Kunyomi6", &FontDataStruct::Kunyomi6}, {"Kunyomi7", &FontDataStruct::Kunyomi7},
    {"Pinin", &FontDataStruct::Pinin},
};

namespace {
bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}
} // namespace

QString CharStrFromUnicode(const QString &unicode)
{
    // Hexadecimal digits only: no prefix, sign or blanks, as the column holds them.
    const bool digitsOnly = !unicode.isEmpty() && unicode.size() <= 8 &&
                            std::all_of(unicode.begin(), unicode.end(), [](QChar c) { return IsHexDigit(c); });
    bool ok = false;
    const uint code = digitsOnly ? unicode.toUInt(&ok, 16) : 0;
    // A code beyond U+FFFF keeps all its bits (a surrogate pair); a code that
    // names no character gives no text rather than some other character.
    const bool scalar = ok && code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!scalar)
        return QString();
    const char32_t character = code;
    return QString::fromUcs4(&character, 1);
}

FontDataStruct ReadFontData(const DbfTable &table, int codeType)
{
    FontDataStruct record;
    for (const FontDataColumn &column : FontDataColumns)
        record.*column.member = table.FieldByName(QLatin1String(column.name));
    record.DispCode = codeType == CodeTypeSJIS ? record.SJISCODE : record.UNICODE;
    record.CharStr = CharStrFromUnicode(record.UNICODE);
    return record;
}

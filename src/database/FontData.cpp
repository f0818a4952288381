#include "FontData.h"
#include "DbfTable.h"

#include <iterator>
#include <optional>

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

constexpr int NotHex = -1;
constexpr int MaxHexDigits = 8;

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return NotHex;
}

// Hexadecimal digits only: no prefix, sign or blanks, as the column holds them.
std::optional<uint> ParseHex(const QString &text)
{
    if (text.isEmpty() || text.size() > MaxHexDigits)
        return std::nullopt;
    uint value = 0;
    for (const QChar c : text) {
        const int digit = HexDigitValue(c);
        if (digit == NotHex)
            return std::nullopt;
        value = value << 4 | static_cast<uint>(digit);
    }
    return value;
}

} // namespace

QString CharStrFromUnicode(const QString &unicode)
{
    const std::optional<uint> code = ParseHex(unicode);
    // A code beyond U+FFFF keeps all its bits (a surrogate pair); a code that
    // names no character gives no text rather than some other character.
    const bool scalar = code && *code != 0 && *code <= 0x10FFFF && (*code < 0xD800 || *code > 0xDFFF);
    if (!scalar)
        return QString();
    return QStringView(QChar::fromUcs4(*code)).toString();
}

int FontDataColumnPositions::Of(const DbfTable &table, int column)
{
    if (table.LayoutId() != m_layoutId) {
        m_positions.fill(Unresolved);
        m_allResolved = false;
        m_layoutId = table.LayoutId();
    }
    int &position = m_positions[static_cast<size_t>(column)];
    if (position == Unresolved)
        position = table.FieldIndex(QLatin1String(FontDataColumns[column].name));
    return position;
}

const std::array<int, 19> &FontDataColumnPositions::All(const DbfTable &table)
{
    if (table.LayoutId() != m_layoutId || !m_allResolved) {
        for (int i = 0; i < static_cast<int>(m_positions.size()); ++i)
            Of(table, i);
        m_allResolved = true;
    }
    return m_positions;
}

FontDataStruct ReadFontData(const DbfTable &table, int codeType)
{
    static FontDataColumnPositions columns;
    const std::array<int, 19> &positions = columns.All(table);
    FontDataStruct record;
    for (size_t i = 0; i < std::size(FontDataColumns); ++i)
        record.*FontDataColumns[i].member = table.FieldText(positions[i]);
    record.DispCode = codeType == CodeTypeSJIS ? record.SJISCODE : record.UNICODE;
    record.CharStr = CharStrFromUnicode(record.UNICODE);
    return record;
}

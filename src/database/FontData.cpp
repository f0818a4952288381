#include "FontData.h"
#include "DbfTable.h"

#include <iterator>
#include <memory>
#include <optional>

std::vector<FontDataStruct> FontDataList;

const FontDataColumn FontDataColumns[FontDataColumnCount] = {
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

// The text of each character is made once and kept for the run, so that the
// thousands a search lists need no memory of their own. Pages of characters
// are made as they are first asked for.
QString CharacterText(uint code)
{
    constexpr uint PageSize = 256;
    constexpr uint UnitsPerCharacter = 3; // one or two UTF-16 units and a NUL
    using Page = std::array<char16_t, PageSize * UnitsPerCharacter>;
    // Never freed: copies of its texts may outlive every other object.
    static auto *const pages = new std::vector<std::unique_ptr<Page>>((0x10FFFF + 1) / PageSize);
    std::unique_ptr<Page> &page = (*pages)[code / PageSize];
    if (!page) {
        page = std::make_unique<Page>();
        for (uint i = 0; i < PageSize; ++i) {
            const char32_t character = code / PageSize * PageSize + i;
            char16_t *units = page->data() + i * UnitsPerCharacter;
            if (QChar::requiresSurrogates(character)) {
                units[0] = QChar::highSurrogate(character);
                units[1] = QChar::lowSurrogate(character);
            } else {
                units[0] = static_cast<char16_t>(character);
            }
        }
    }
    const char16_t *units = page->data() + code % PageSize * UnitsPerCharacter;
    return QString::fromRawData(reinterpret_cast<const QChar *>(units), QChar::requiresSurrogates(code) ? 2 : 1);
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
    return CharacterText(*code);
}

int FontDataColumnPositions::Resolve(const DbfTable &table, int column)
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

const std::array<int, FontDataColumnCount> &FontDataColumnPositions::All(const DbfTable &table)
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
    const std::array<int, FontDataColumnCount> &positions = columns.All(table);
    FontDataStruct record;
    for (size_t i = 0; i < std::size(FontDataColumns); ++i)
        record.*FontDataColumns[i].member = table.FieldText(positions[i]);
    record.DispCode = codeType == CodeTypeSJIS ? record.SJISCODE : record.UNICODE;
    record.CharStr = CharStrFromUnicode(record.UNICODE);
    return record;
}

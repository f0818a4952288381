#include "FontData.h"
#include "DbfTable.h"

#include "TextCache.h"

#include <iterator>
#include <memory>
#include <optional>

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

const FontDataColumn FontDataOptionalColumns[FontDataOptionalColumnCount] = {
    {"MJNAME", &FontDataStruct::MJNAME},
    {"VARIANTS", &FontDataStruct::VARIANTS},
};

const char *const GlyphColumnNames[GlyphColumnCount] = {
    "STROKEALT", "RADICALALT", "KOSEKI", "JUKI", "NYUKANSEI", "NYUKANGAI", "TOKI", "DAIKANWA", "SEIJI", "GOZOKUOF", "GOZOKU",
};

namespace {

constexpr qsizetype MaxHexDigits = 8;

// Matched as FieldIndex matches, which fails on a column the table lacks.
int FieldIndexOrNone(const DbfTable &table, const char *name)
{
    return table.FindField(QLatin1String(name));
}

// Hexadecimal digits only: no prefix, sign or blanks, as the column holds them.
std::optional<uint> ParseHex(QStringView text)
{
    return PlainNumber(text, 16, MaxHexDigits);
}

// The text of each character is made once and kept for the run, so that the
// thousands a search lists need no memory of their own. A search builds one
// for every record it lists, so they are found by their code in pages of 256
// rather than in an Interned store, and each page is made as it is first
// asked for; there are no more characters than pages hold.
QString CharacterText(uint code)
{
    constexpr uint PageSize = 256;
    constexpr uint UnitsPerCharacter = 3; // one or two UTF-16 units and a NUL
    using Page = std::array<char16_t, PageSize * UnitsPerCharacter>;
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

// A variation sequence is written as its two codes with one blank between.
const QChar SequenceBlank(u' ');

struct SequenceTexts {
    QString charStr;
    QString dispCode;
};

// The texts of a UNICODE column that names a variation sequence: the base's
// code followed by the selector's. None when the text is anything else.
std::optional<SequenceTexts> ParseSequence(const QString &unicode)
{
    const qsizetype blank = unicode.indexOf(SequenceBlank);
    const QStringView text(unicode);
    const std::optional<uint> base = ParseHex(text.first(blank));
    const std::optional<uint> selector = ParseHex(text.sliced(blank + 1));
    const std::optional<uint> mark = selector ? SelectorMark(*selector) : std::nullopt;
    if (!base || !mark || !IsUnicodeScalar(*base))
        return std::nullopt;
    const char32_t sequence[] = {*base, *selector};
    return SequenceTexts{QString::fromUcs4(sequence, 2), SequenceDispCode(text.first(blank), *mark)};
}

// Each sequence's texts are made once and kept for the run, so that a search
// listing thousands of them needs no memory of its own for them.
SequenceTexts SequenceTextsOf(const QString &unicode)
{
    constexpr qsizetype Sequences = 64 * 1024;
    static auto *const known = new Interned<QString, SequenceTexts>(Sequences);
    return known->Get(unicode, [&unicode] {
        // Any other text with a blank reads as no number: no character, and
        // the band shows it as written.
        return ParseSequence(unicode).value_or(SequenceTexts{QString(), unicode});
    });
}

} // namespace

QString CharStrFromUnicode(const QString &unicode)
{
    if (unicode.contains(SequenceBlank))
        return SequenceTextsOf(unicode).charStr;
    const std::optional<uint> code = ParseHex(unicode);
    // A code beyond U+FFFF keeps all its bits (a surrogate pair); a code that
    // names no character gives no text rather than some other character.
    if (!code || !IsUnicodeScalar(*code))
        return QString();
    return CharacterText(*code);
}

namespace {
constexpr char32_t FirstIdeographicSelector = 0xE0100;
constexpr char32_t LastIdeographicSelector = 0xE01EF;
constexpr char32_t FirstStandardSelector = 0xFE00;
constexpr char32_t LastStandardSelector = 0xFE0F;
constexpr uint StandardSelectorMarks = 0xF0;
} // namespace

std::optional<uint> SelectorMark(char32_t selector)
{
    if (selector >= FirstIdeographicSelector && selector <= LastIdeographicSelector)
        return selector - FirstIdeographicSelector;
    if (selector >= FirstStandardSelector && selector <= LastStandardSelector)
        return selector - FirstStandardSelector + StandardSelectorMarks;
    return std::nullopt;
}

char32_t SelectorOfMark(uint mark)
{
    return mark >= StandardSelectorMarks ? FirstStandardSelector + (mark - StandardSelectorMarks)
                                         : FirstIdeographicSelector + mark;
}

QString SequenceDispCode(QStringView base, uint mark)
{
    constexpr char Digits[] = "0123456789ABCDEF";
    QString code;
    code.reserve(base.size() + 3);
    code.append(base).append(u'+').append(QLatin1Char(Digits[mark >> 4])).append(QLatin1Char(Digits[mark & 0xF]));
    return code;
}

bool IsUnicodeScalar(char32_t code)
{
    return code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

QString CharacterTextOf(char32_t base, char32_t selector)
{
    if (selector == 0)
        return CharacterText(base);
    const char32_t sequence[] = {base, selector};
    return QString::fromUcs4(sequence, 2);
}

int OptionalFieldIndex(const DbfTable &table, int column)
{
    return FieldIndexOrNone(table, FontDataOptionalColumns[column].name);
}

int GlyphFieldIndex(const DbfTable &table, int column)
{
    return FieldIndexOrNone(table, GlyphColumnNames[column]);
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

void DeriveCodeTexts(FontDataStruct &record, int codeType)
{
    // A sequence's two texts come from one lookup.
    if (record.UNICODE.contains(SequenceBlank)) {
        const SequenceTexts texts = SequenceTextsOf(record.UNICODE);
        record.DispCode = codeType == CodeTypeSJIS ? record.SJISCODE : texts.dispCode;
        record.CharStr = texts.charStr;
        return;
    }
    record.DispCode = codeType == CodeTypeSJIS ? record.SJISCODE : record.UNICODE;
    record.CharStr = CharStrFromUnicode(record.UNICODE);
}

const FontDataColumnPositions::OptionalPositions &FontDataColumnPositions::Optional(const DbfTable &table)
{
    if (table.LayoutId() != m_optionalLayoutId) {
        for (int i = 0; i < FontDataOptionalColumnCount; ++i)
            m_optionalPositions.record[static_cast<size_t>(i)] = OptionalFieldIndex(table, i);
        for (int i = 0; i < GlyphColumnCount; ++i)
            m_optionalPositions.glyph[static_cast<size_t>(i)] = GlyphFieldIndex(table, i);
        m_optionalLayoutId = table.LayoutId();
    }
    return m_optionalPositions;
}

FontDataStruct ReadFontData(const DbfTable &table, int codeType, FontDataColumnPositions &columns)
{
    const std::array<int, FontDataColumnCount> &positions = columns.All(table);
    FontDataStruct record;
    for (size_t i = 0; i < std::size(FontDataColumns); ++i)
        record.*FontDataColumns[i].member = table.FieldText(positions[i]);
    const FontDataColumnPositions::OptionalPositions &optional = columns.Optional(table);
    for (size_t i = 0; i < optional.record.size(); ++i) {
        if (optional.record[i] >= 0)
            record.*FontDataOptionalColumns[i].member = table.FieldText(optional.record[i]);
    }
    for (size_t i = 0; i < optional.glyph.size(); ++i) {
        if (optional.glyph[i] >= 0)
            record.glyph[i] = table.FieldText(optional.glyph[i]);
    }
    DeriveCodeTexts(record, codeType);
    return record;
}

FontDataStruct ReadFontData(const DbfTable &table, int codeType)
{
    FontDataColumnPositions columns;
    return ReadFontData(table, codeType, columns);
}

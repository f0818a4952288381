#pragma once
// One character of the font with everything the database says about it.

#include "DbfTable.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <optional>

// Optional columns of what the MJ character list says of a record's own
// glyph. A whole record carries them; a listed one does not.
enum GlyphColumnPosition : int {
    StrokeAlternativesColumn,  // the other stroke counts a stroke condition finds the glyph by ("11 13")
    RadicalAlternativesColumn, // the other Kangxi radicals a radical condition finds it by ("140 167")
    KosekiColumn,              // 戸籍統一文字番号
    JukiColumn,                // 住基ネット統一文字コード ("J+845B")
    NyukanSeijiColumn,         // 入管正字コード ("0x8459")
    NyukanGaijiColumn,         // 入管外字コード
    TokiColumn,                // 登記統一文字番号
    DaikanwaColumn,            // 大漢和 number, as text ("補57")
    SeijiColumn,               // its 戸籍 正字 forms, code points as VARIANTS writes them
    GozokuOfColumn,            // the forms it is a 誤字・俗字 of
    GozokuColumn,              // the forms that are its 誤字・俗字
    GlyphColumnCount
};
struct FontDataStruct {
    QString SJISCODE;
    QString UNICODE;
    QString StrokeN;
    QString RadicalN;
    QString Onyomi1, Onyomi2, Onyomi3, Onyomi4, Onyomi5, Onyomi6, Onyomi7;
    QString Kunyomi1, Kunyomi2, Kunyomi3, Kunyomi4, Kunyomi5, Kunyomi6, Kunyomi7;
    QString Pinin;
    // Optional columns: a table without them leaves these empty.
    QString MJNAME;   // the glyph's MJ character name ("MJ022335")
    QString VARIANTS; // the characters this one is a variant of, in both directions
    std::array<QString, GlyphColumnCount> glyph; // by GlyphColumnPosition
    QString DispCode; // the code shown in the cell: SJISCODE or UNICODE
    QString CharStr;  // the character itself, a surrogate pair beyond U+FFFF, or a variation sequence
};

// The database columns in the order a record is built from them, with the
// member each fills; FontDataColumnPosition names their positions.
struct FontDataColumn {
    const char *name;
    QString FontDataStruct::*member;
};
enum FontDataColumnPosition : int {
    SjisCodeColumn,
    UnicodeColumn,
    StrokeColumn,
    RadicalColumn,
    FirstOnyomiColumn, // Onyomi1, then Onyomi2 ... Onyomi7
    FirstKunyomiColumn = FirstOnyomiColumn + 7,
    PininColumn = FirstKunyomiColumn + 7,
    FontDataColumnCount
};
extern const FontDataColumn FontDataColumns[FontDataColumnCount];

// Columns a table may hold beyond the 19; a record has them empty when it does not.
enum FontDataOptionalColumnPosition : int { MjNameColumn, VariantsColumn, FontDataOptionalColumnCount };
extern const FontDataColumn FontDataOptionalColumns[FontDataOptionalColumnCount];
// The field index of FontDataOptionalColumns[column] in the open table; -1 when it has none.
int OptionalFieldIndex(const DbfTable &table, int column);

extern const char *const GlyphColumnNames[GlyphColumnCount];
// The field index of GlyphColumnNames[column] in the open table; -1 when it has none.
int GlyphFieldIndex(const DbfTable &table, int column);

// Where the columns of FontDataColumns, and the optional ones, lie in one
// opening of one table, each looked up by name the first time it is asked
// for: a search reads thousands of records of one opening, and a column it
// never reads is never looked up.
class FontDataColumnPositions
{
public:
    // The field index of FontDataColumns[column]; a missing column is the table's error.
    int Of(const DbfTable &table, int column)
    {
        // Inline: asked for every field a search tests.
        const int known = table.LayoutId() == m_layoutId ? m_positions[static_cast<size_t>(column)] : Unresolved;
        return known != Unresolved ? known : Resolve(table, column);
    }
    // Every column's field index, looked up in column order.
    const std::array<int, FontDataColumnCount> &All(const DbfTable &table);
    // The field index of each optional column, of FontDataOptionalColumns and
    // of GlyphColumnNames; -1 where the table has none.
    struct OptionalPositions {
        std::array<int, FontDataOptionalColumnCount> record{};
        std::array<int, GlyphColumnCount> glyph{};
    };
    const OptionalPositions &Optional(const DbfTable &table);

private:
    static constexpr int Unresolved = -1;
    int Resolve(const DbfTable &table, int column);

    quint64 m_layoutId = 0; // no opening has this id
    std::array<int, FontDataColumnCount> m_positions{};
    bool m_allResolved = false;
    quint64 m_optionalLayoutId = 0;
    OptionalPositions m_optionalPositions;
};

// The value of text made of digits of base (10 or 16, in either case) alone,
// as the columns hold numbers: none for a sign, a blank, any other character,
// or more than maxDigits digits. text is a QStringView or a field's bytes
// (an ASCII digit is one byte in code page 932).
inline char16_t UnitOf(char c)
{
    return static_cast<unsigned char>(c);
}
inline char16_t UnitOf(QChar c)
{
    return c.unicode();
}
template <typename Text>
std::optional<uint> PlainNumber(Text text, uint base, qsizetype maxDigits)
{
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    uint value = 0;
    for (const auto c : text) {
        const char16_t unit = UnitOf(c);
        const uint digit = unit >= u'0' && unit <= u'9'   ? uint(unit - u'0')
                           : unit >= u'a' && unit <= u'f' ? uint(unit - u'a' + 10)
                           : unit >= u'A' && unit <= u'F' ? uint(unit - u'A' + 10)
                                                          : base;
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// Code display types.
enum CodeTypes { CodeTypeUnicode = 0, CodeTypeSJIS = 1 };

// The character a UNICODE column names: hexadecimal without prefix. Empty
// when it does not read as a number or names no Unicode scalar value. Two
// such codes with one blank between, the second a variation selector, name
// that variation sequence ("845B E0102").
QString CharStrFromUnicode(const QString &unicode);

// The mark a cell's band gives a variation selector: for the ideographic
// selectors the last two digits of their code (E0102 gives 02), and F0 to FF
// for FE00 to FE0F, so that no two share one. None for any other code: a
// sequence must end in one of these.
std::optional<uint> SelectorMark(char32_t selector);
// The selector of a mark SelectorMark gave.
char32_t SelectorOfMark(uint mark);
// The band's text of a sequence: the base's code as written, "+" and the
// selector's mark in two hexadecimal digits.
QString SequenceDispCode(QStringView base, uint mark);

// Whether code names a character: not 0, a surrogate or beyond U+10FFFF.
bool IsUnicodeScalar(char32_t code);

// The text of a character, or of a variation sequence when selector is not 0,
// as CharStrFromUnicode gives it. base must be a Unicode scalar value and
// selector a variation selector.
QString CharacterTextOf(char32_t base, char32_t selector);

// Fills a record's DispCode for the code display type, then its CharStr, from
// its SJISCODE and UNICODE. For UNICODE the band shows the text as it is, or
// for a variation sequence the base's code with a mark that tells the
// variants of one base apart ("845B+02").
void DeriveCodeTexts(FontDataStruct &record, int codeType);

// Builds a record from the table's current record: the 19 columns by name,
// the optional columns the table has, then DispCode and CharStr. columns
// keeps where they lie for the next record of the table; without it they
// are looked up again.
FontDataStruct ReadFontData(const DbfTable &table, int codeType, FontDataColumnPositions &columns);
FontDataStruct ReadFontData(const DbfTable &table, int codeType);

#include "ReadingLookup.h"
#include "Error.h"
#include "FontData.h"
#include "HepburnReading.h"
#include "NormalizeReading.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>
#include <unicode/uchar.h>

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr int MaxCodeDigits = 6;
// The digits of a list's number, 登記's eight the most, as typed or as a field holds it.
constexpr qsizetype MaxListCodeDigits = 8;

// Full-width ASCII (Ａ, ０, ＋) and the ideographic space as their plain forms;
// controls and marks that show as blanks (a pasted line break, a directional
// mark) as blanks.
QString PlainAscii(const QString &text)
{
    // The full-width block keeps ASCII order, so one offset serves it all: Ａ is U+FF21, and less
    // 0xFEE0 it is U+0041, A.
    constexpr char16_t FirstFullWidth = u'！';
    constexpr char16_t LastFullWidth = u'～';
    constexpr char16_t FullWidthOffset = FirstFullWidth - u'!';
    QString plain = text;
    for (QChar &c : plain) {
        if (c.unicode() >= FirstFullWidth && c.unicode() <= LastFullWidth)
            c = QChar(static_cast<char16_t>(c.unicode() - FullWidthOffset));
        else if (c == QChar(u'　') || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QLatin1Char(' ');
    }
    // Blanks inside the text stay, so "U+ 4E00" does not match the code pattern.
    return plain.trimmed();
}

std::vector<char32_t> IdeographsOf(const QString &text)
{
    std::vector<char32_t> ideographs;
    // Going through UCS-4 joins surrogate pairs, so an ideograph beyond U+FFFF counts as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_IDEOGRAPHIC))
            ideographs.push_back(c);
    }
    // IsAnyOf searches this list by halves, which needs ascending order; unique drops only
    // neighbours, so the sort has to come first.
    std::sort(ideographs.begin(), ideographs.end());
    ideographs.erase(std::unique(ideographs.begin(), ideographs.end()), ideographs.end());
    return ideographs;
}

// The code a run of hexadecimal digits names, read as the table's codes are;
// none past U+10FFFF.
std::optional<char32_t> CodeOf(QByteArrayView digits)
{
    constexpr qsizetype MaxDigits = 8; // leading zeros allowed
    const std::optional<uint> code = PlainNumber(digits, 16, MaxDigits);
    return code && *code <= LastCodePoint ? std::optional<char32_t>(*code) : std::nullopt;
}

// One way a clerk writes a code of a list: the labels that name the list, the
// code after one (groups prefix, digits and suffix, matched in any letter
// case), and the columns that hold the list's codes.
struct ListCodeForm {
    const char16_t *labels; // alternatives, the longer first
    bool labelNeeded;
    const char16_t *code;
    int base;
    std::array<int, 2> columns; // -1: none
    const char16_t *listName;
    const char16_t *example;
};

constexpr const char16_t *NyukanCode = u"(?<prefix>0x)(?<digits>[0-9a-f]{1,6})";
constexpr ListCodeForm ListCodeForms[] = {
    {u"住基ネット統一文字コード|住基", false, u"(?<prefix>J\\+) *(?<digits>[0-9a-f]{1,6})", 16, {JukiColumn, -1},
     u"住基ネット統一文字コード", u"J+845B"},
    {u"入管正字コード|入管正字", true, NyukanCode, 16, {NyukanSeijiColumn, -1}, u"入管正字コード", u"入管正字 0x8459"},
    {u"入管外字コード|入管外字", true, NyukanCode, 16, {NyukanGaijiColumn, -1}, u"入管外字コード", u"入管外字 0xE577"},
    {u"入管", false, NyukanCode, 16, {NyukanSeijiColumn, NyukanGaijiColumn}, u"入管正字コード・入管外字コード",
     u"0x8459"},
    {u"戸籍統一文字番号|戸籍", true, u"(?<digits>[0-9]{1,6})", 10, {KosekiColumn, -1}, u"戸籍統一文字番号",
     u"戸籍 000030"},
    {u"登記統一文字番号|登記", true, u"(?<digits>[0-9]{1,8})", 10, {TokiColumn, -1}, u"登記統一文字番号",
     u"登記 00000030"},
    {u"大漢和辞典番号|大漢和番号|大漢和", true, u"(?<prefix>補?) *(?<digits>[0-9]{1,5})(?<suffix>'{0,2})", 10,
     {DaikanwaColumn, -1}, u"大漢和辞典番号", u"大漢和 補57"},
};
constexpr size_t ListCodeFormCount = std::size(ListCodeForms);

QString Labels(const ListCodeForm &form)
{
    return QStringLiteral("(?:%1) *:? *").arg(QString::fromUtf16(form.labels));
}

// The forms' patterns, in the order of ListCodeForms: the whole text as the
// form's code, and the text as the form's label before something with digits.
const std::array<QRegularExpression, ListCodeFormCount> &ListCodePatterns(bool labelOnly)
{
    const auto build = [](bool label) {
        std::array<QRegularExpression, ListCodeFormCount> patterns;
        for (size_t i = 0; i < ListCodeFormCount; ++i) {
            const ListCodeForm &form = ListCodeForms[i];
            const QString pattern =
                label ? QStringLiteral("^%1.*[0-9]").arg(Labels(form))
                      : QStringLiteral("^(?:%1)%2%3$").arg(Labels(form), form.labelNeeded ? u"" : u"?",
                                                           QString::fromUtf16(form.code));
            patterns[i] = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
        }
        return patterns;
    };
    static const std::array<QRegularExpression, ListCodeFormCount> codes = build(false);
    static const std::array<QRegularExpression, ListCodeFormCount> labels = build(true);
    return labelOnly ? labels : codes;
}

ListCode ListCodeOf(const ListCodeForm &form, const QRegularExpressionMatch &match)
{
    ListCode code;
    for (const int column : form.columns) {
        if (column >= 0)
            code.columns.push_back(column);
    }
    const CodePage &codePage = DbfTable::TextCodePage();
    code.prefix = codePage.Encode(match.captured(u"prefix"));
    code.base = form.base;
    code.number =
        PlainNumber(match.capturedView(u"digits"), static_cast<uint>(form.base), MaxListCodeDigits).value_or(0);
    code.suffix = codePage.Encode(match.captured(u"suffix"));
    return code;
}

// The code of a list the text is; an error for a label of a list before a
// code that does not fit the list.
std::optional<ListCode> ListCodeIn(const QString &plain)
{
    const auto &codes = ListCodePatterns(false);
    for (size_t i = 0; i < ListCodeFormCount; ++i) {
        if (const QRegularExpressionMatch match = codes[i].match(plain); match.hasMatch())
            return ListCodeOf(ListCodeForms[i], match);
    }
    const auto &labels = ListCodePatterns(true);
    for (size_t i = 0; i < ListCodeFormCount; ++i) {
        if (labels[i].match(plain).hasMatch())
            throw Error(QStringLiteral("「%1」は%2として読めません (書き方の例: %3)")
                            .arg(plain, QString::fromUtf16(ListCodeForms[i].listName),
                                 QString::fromUtf16(ListCodeForms[i].example)));
    }
    return std::nullopt;
}

// The dashes of a 大漢和 number as a clerk may type them (′ ’ ″) as the column writes them.
QString WithPlainDashes(QString text)
{
    return text.replace(u'′', u'\'').replace(u'’', u'\'').replace(QStringLiteral("″"), QStringLiteral("''"));
}

bool IsAnyOf(QByteArrayView digits, const std::vector<char32_t> &characters)
{
    const std::optional<char32_t> code = CodeOf(digits);
    return code && std::binary_search(characters.begin(), characters.end(), *code);
}

} // namespace

ReadingLookup ClassifyReading(const QString &typed)
{
    static const QRegularExpression CodePattern(
        QStringLiteral("^[Uu]\\+([0-9A-Fa-f]{1,%1})$").arg(MaxCodeDigits));
    static const QRegularExpression MjNamePattern(QStringLiteral("^[Mm][Jj]([0-9]+)$"));
    const QString plain = WithPlainDashes(PlainAscii(typed));
    if (const QRegularExpressionMatch code = CodePattern.match(plain); code.hasMatch()) {
        if (const std::optional<char32_t> character = CodeOf(code.captured(1).toLatin1()))
            return {ReadingLookup::Characters, {*character}, {}, {}};
    }
    if (const QRegularExpressionMatch name = MjNamePattern.match(plain); name.hasMatch())
        return {ReadingLookup::MjName, {}, QStringLiteral("MJ") + name.captured(1), {}};
    if (std::optional<ListCode> code = ListCodeIn(plain))
        return {ReadingLookup::Code, {}, {}, {}, std::move(*code)};
    std::vector<char32_t> ideographs = IdeographsOf(typed);
    if (!ideographs.empty())
        return {ReadingLookup::Characters, std::move(ideographs), {}, {}};
    if (const std::optional<QString> kana = HepburnReading(plain))
        return {ReadingLookup::Reading, {}, {}, SearchableReading(*kana)};
    return {ReadingLookup::Reading, {}, {}, SearchableReading(typed)};
}

bool BaseCodeIsAnyOf(QByteArrayView unicodeField, const std::vector<char32_t> &characters)
{
    // A variation sequence such as "4E00 FE00" is cut at its first blank, leaving the base 4E00.
    const qsizetype blank = unicodeField.indexOf(' ');
    return IsAnyOf(blank < 0 ? unicodeField : unicodeField.first(blank), characters);
}

bool ListsAnyOf(QByteArrayView codeList, const std::vector<char32_t> &characters)
{
    while (!codeList.isEmpty()) {
        const qsizetype blank = codeList.indexOf(' ');
        if (IsAnyOf(blank < 0 ? codeList : codeList.first(blank), characters))
            return true;
        if (blank < 0)
            break;
        codeList = codeList.sliced(blank + 1);
    }
    return false;
}

bool IsMjName(QByteArrayView mjNameField, QByteArrayView mjName)
{
    // The sizes are compared first, so both names are known to be longer than two before they are
    // cut. MJ1 and MJ01 differ.
    constexpr qsizetype Letters = 2;
    return mjNameField.size() == mjName.size() && mjNameField.size() > Letters &&
           mjNameField.first(Letters).compare(mjName.first(Letters), Qt::CaseInsensitive) == 0 &&
           mjNameField.sliced(Letters) == mjName.sliced(Letters);
}

namespace {

// ASCII letters in either case, every other byte exactly: a code page 932
// byte past ASCII is no letter of its own.
bool SameLetters(QByteArrayView a, QByteArrayView b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(x) == lower(y);
           });
}

} // namespace

bool IsListCode(QByteArrayView field, const ListCode &code)
{
    const qsizetype digits = field.size() - code.prefix.size() - code.suffix.size();
    return digits > 0 && SameLetters(field.first(code.prefix.size()), code.prefix) && field.endsWith(code.suffix) &&
           PlainNumber(field.sliced(code.prefix.size(), digits), static_cast<uint>(code.base), MaxListCodeDigits) ==
               code.number;
}

/*
 * Turns the typed text into one ReadingLookup by trying a code, then an MJ name, then ideographs,
 * and taking what is left as a reading. The field tests then compare raw record bytes with that
 * result, without decoding the field. Codes from the text and from the table go through the same
 * CodeOf, so both are compared as numbers and not as spellings.
 */
#include "ReadingLookup.h"
#include "FontData.h"
#include "NormalizeReading.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <unicode/uchar.h>

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr int MaxCodeDigits = 6;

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

bool IsAnyOf(QByteArrayView digits, const std::vector<char32_t> &characters)
{
    const std::optional<char32_t> code = CodeOf(digits);
    return code && std::binary_search(characters.begin(), characters.end(), *code);
}

} // namespace

ReadingLookup ClassifyReading(const QString &typed)
{
    // Six digits can exceed the last code point. U+110000 matches here, but CodeOf refuses it, and
    // the text falls through to the later kinds.
    static const QRegularExpression CodePattern(
        QStringLiteral("^[Uu]\\+([0-9A-Fa-f]{1,%1})$").arg(MaxCodeDigits));
    static const QRegularExpression MjNamePattern(QStringLiteral("^[Mm][Jj]([0-9]+)$"));
    const QString plain = PlainAscii(typed);
    if (const QRegularExpressionMatch code = CodePattern.match(plain); code.hasMatch()) {
        if (const std::optional<char32_t> character = CodeOf(code.captured(1).toLatin1()))
            return {ReadingLookup::Characters, {*character}, {}, {}};
    }
    if (const QRegularExpressionMatch name = MjNamePattern.match(plain); name.hasMatch())
        return {ReadingLookup::MjName, {}, QStringLiteral("MJ") + name.captured(1), {}};
    // The ideographs are taken from the text as typed; the plain form served just the two
    // patterns.
    std::vector<char32_t> ideographs = IdeographsOf(typed);
    if (!ideographs.empty())
        return {ReadingLookup::Characters, std::move(ideographs), {}, {}};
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

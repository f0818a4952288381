/*
 * Loads a list of character parts into two maps and answers part searches from them. Read passes
 * each line to AddLine, which fills the alias map or the character map. PartsOf turns typed text
 * into the sorted list that Has expects, since Has walks two ascending lists side by side.
 */
#include "PartsIndex.h"
#include "Error.h"
#include "FontData.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// The bundled file is 3.6 MB; a file far larger is not a parts list.
constexpr qint64 MaxPartsFileBytes = 64 << 20;
constexpr qsizetype MaxHexDigits = 6;

bool IsVariationSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// "5C71 5947" -> its code points; none for anything but hexadecimal codes.
std::optional<std::vector<char32_t>> CodeList(QStringView text)
{
    // Empty text gives an empty list, not none, so a line's middle field may be empty.
    std::vector<char32_t> codes;
    for (QStringView code : text.split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<uint> value = PlainNumber(code, 16, MaxHexDigits);
        // Six digits reach FFFFFF, so the upper bound needs its own test.
        if (!value || *value == 0 || *value > 0x10FFFF)
            return std::nullopt;
        codes.push_back(*value);
    }
    return codes;
}

Error LineError(const QString &path, int lineNumber)
{
    return Error(QStringLiteral("%1 の %2 行目を部品の行として読めません").arg(path).arg(lineNumber));
}

} // namespace

PartsIndex PartsIndex::Read(const QString &path)
{
    PartsIndex index;
    const QFileInfo info(path);
    if (!info.exists())
        return index;
    if (!info.isFile() || info.size() > MaxPartsFileBytes)
        throw Error(QStringLiteral("%1 を読み込めません (部品の一覧ではありません)").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 を読み込めません (%2)").arg(path, file.errorString()));
    // Latin-1 maps each byte to one character, so no byte fails to decode; the codes themselves
    // are ASCII.
    const QString text = QString::fromLatin1(file.readAll());
    // readAll returns what it got before a failure, so only this check keeps a cut-off list from
    // passing as whole.
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("%1 を読み込めません (%2)").arg(path, file.errorString()));
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        index.AddLine(line.trimmed(), path, lineNumber);
    }
    return index;
}

void PartsIndex::AddLine(QStringView line, const QString &path, int lineNumber)
{
    if (line.isEmpty() || line.startsWith(u'#'))
        return;
    if (line.startsWith(u'=')) {
        const std::optional<std::vector<char32_t>> pair = CodeList(line.sliced(1));
        if (!pair || pair->size() != 2)
            throw LineError(path, lineNumber);
        // "=6C35 6C34" makes a typed 6C35 count as 6C34; a later line for the same code replaces
        // the earlier.
        m_aliases[pair->front()] = pair->back();
        return;
    }
    const QList<QStringView> fields = line.split(u'\t');
    const std::optional<std::vector<char32_t>> character = fields.size() == 3 ? CodeList(fields[0]) : std::nullopt;
    const std::optional<std::vector<char32_t>> first = fields.size() == 3 ? CodeList(fields[1]) : std::nullopt;
    std::optional<std::vector<char32_t>> all = fields.size() == 3 ? CodeList(fields[2]) : std::nullopt;
    if (!character || character->size() != 1 || !first || !all)
        throw LineError(path, lineNumber);
    // Only the full list is sorted, for Has; the first-level list keeps the file's order.
    std::sort(all->begin(), all->end());
    m_characters[character->front()] = {std::move(*first), std::move(*all)};
}

std::vector<char32_t> PartsIndex::PartsOf(QStringView typed) const
{
    std::vector<char32_t> parts;
    for (char32_t c : typed.toUcs4()) {
        if (QChar::isSpace(c) || IsVariationSelector(c))
            continue;
        // One step only: an alias's target is not looked up again.
        const auto alias = m_aliases.find(c);
        parts.push_back(alias == m_aliases.end() ? c : alias->second);
    }
    std::sort(parts.begin(), parts.end());
    // unique drops only neighbours, hence the sort first. A repeat left in would make Has demand
    // that part twice.
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

bool PartsIndex::Has(char32_t character, const std::vector<char32_t> &parts) const
{
    const auto found = m_characters.find(character);
    // An empty parts list matches every listed character; an unlisted one never matches.
    return found != m_characters.end() &&
           std::includes(found->second.all.begin(), found->second.all.end(), parts.begin(), parts.end());
}

std::vector<char32_t> PartsIndex::FirstLevel(char32_t character) const
{
    const auto found = m_characters.find(character);
    return found == m_characters.end() ? std::vector<char32_t>() : found->second.first;
}

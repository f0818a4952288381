#include "PartsIndex.h"
#include "Error.h"
#include "FilePaths.h"
#include "FontData.h"
#include "TextCache.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The bundled file is 3.6 MB; a file far larger is not a parts list.
constexpr qint64 MaxPartsFileBytes = 64 << 20;
constexpr qsizetype MaxHexDigits = 6;

// The codes of one field ("5C71 5947") appended to codes, from at up to the
// next tab or end, which at is left on; the number appended, none for
// anything but hexadecimal codes. Read in place, no list of pieces made: the
// bundled file has half a million codes.
std::optional<quint32> AppendCodes(const char *&at, const char *end, std::vector<char32_t> &codes)
{
    quint32 count = 0;
    while (at < end && *at != '\t') {
        const char *const code = at;
        while (at < end && *at != ' ' && *at != '\t')
            ++at;
        if (at == code) {
            ++at;
            continue;
        }
        const std::optional<uint> value = PlainNumber(QByteArrayView(code, at), 16, MaxHexDigits);
        if (!value || *value == 0 || *value > 0x10FFFF)
            return std::nullopt;
        codes.push_back(*value);
        ++count;
    }
    return count;
}

// The next field's codes: at stands on the tab before it.
std::optional<quint32> AppendNextCodes(const char *&at, const char *end, std::vector<char32_t> &codes)
{
    if (at == end)
        return std::nullopt;
    ++at;
    return AppendCodes(at, end, codes);
}

Error LineError(const QString &path, int lineNumber)
{
    return Error(QStringLiteral("%1 の %2 行目を部品の行として読めません").arg(path).arg(lineNumber));
}

// Sorted by key, the last line of a key the one kept, as a later line replaces an earlier.
template <typename Item, typename Key>
void SortKeepingLast(std::vector<Item> &items, Key key)
{
    std::stable_sort(items.begin(), items.end(), [&](const Item &a, const Item &b) { return key(a) < key(b); });
    const auto last = std::unique(items.rbegin(), items.rend(),
                                  [&](const Item &a, const Item &b) { return key(a) == key(b); });
    items.erase(items.begin(), last.base());
}

Error ReadError(const QString &path, const QFile &file)
{
    return Error(QStringLiteral("%1 を読み込めません (%2)").arg(path, file.errorString()));
}

// The file opened for reading; none when there is no file.
std::unique_ptr<QFile> OpenPartsFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return nullptr;
    if (!info.isFile() || info.size() > MaxPartsFileBytes)
        throw Error(QStringLiteral("%1 を読み込めません (部品の一覧ではありません)").arg(path));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw ReadError(path, *file);
    return file;
}

// What tells one content of the file from another, as a build tool tells
// them: where it is, its size and when it was last written or replaced. A
// search reads no byte of a file it has parsed before.
QString ContentKey(const QString &path)
{
    const QFileInfo info(path);
    return QStringLiteral("%1\n%2\n%3\n%4")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())
        .arg(info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch());
}

} // namespace

QString PartsFileIn(const QString &databaseFolder)
{
    return ResolvePath(databaseFolder, QStringLiteral("Parts.txt"));
}

QString NoPartsDataMessage(const QString &path)
{
    return QStringLiteral("%1 (%2 がないか空です): 部品では検索できません")
        .arg(QString::fromUtf16(NoPartsDataText), path);
}

PartsIndex PartsIndex::Read(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenPartsFile(path);
    return file ? Parse(*file, path) : PartsIndex();
}

std::shared_ptr<const PartsIndex> PartsIndex::Shared(const QString &path)
{
    // A file replaced while the program runs gives a new index; a few are kept.
    constexpr qsizetype KeptContents = 4;
    static auto *const kept = new Interned<QString, std::shared_ptr<const PartsIndex>>(KeptContents);
    const std::unique_ptr<QFile> file = OpenPartsFile(path);
    if (!file)
        return std::make_shared<const PartsIndex>();
    return kept->Get(ContentKey(path), [&] { return std::make_shared<const PartsIndex>(Parse(*file, path)); });
}

// Line by line, so that the file's bytes are never all held beside the index.
PartsIndex PartsIndex::Parse(QFile &file, const QString &path)
{
    PartsIndex index;
    // About five bytes a code; room never filled is never touched.
    index.m_codes.reserve(static_cast<size_t>(file.size() / 5));
    for (int lineNumber = 1; !file.atEnd(); ++lineNumber) {
        const QByteArray line = file.readLine();
        if (file.error() != QFileDevice::NoError)
            throw ReadError(path, file);
        index.AddLine(QByteArrayView(line).trimmed(), path, lineNumber);
    }
    index.Finish();
    return index;
}

void PartsIndex::AddLine(QByteArrayView line, const QString &path, int lineNumber)
{
    if (line.isEmpty() || line.startsWith('#'))
        return;
    const char *at = line.data();
    const char *const end = at + line.size();
    std::vector<char32_t> pair;
    if (*at == '=') {
        ++at;
        if (AppendCodes(at, end, pair) != 2u || at != end)
            throw LineError(path, lineNumber);
        m_aliases.emplace_back(pair.front(), pair.back());
        return;
    }
    const quint32 begin = static_cast<quint32>(m_codes.size());
    const bool isCharacter = AppendCodes(at, end, pair) == 1u;
    const std::optional<quint32> first = isCharacter ? AppendNextCodes(at, end, m_codes) : std::nullopt;
    const std::optional<quint32> all = first ? AppendNextCodes(at, end, m_codes) : std::nullopt;
    if (!all || at != end)
        throw LineError(path, lineNumber);
    std::sort(m_codes.begin() + begin + *first, m_codes.end());
    m_characters.push_back({pair.front(), begin, *first, *all});
}

void PartsIndex::Finish()
{
    SortKeepingLast(m_aliases, [](const std::pair<char32_t, char32_t> &alias) { return alias.first; });
    SortKeepingLast(m_characters, [](const Entry &entry) { return entry.character; });
}

const PartsIndex::Entry *PartsIndex::Find(char32_t character) const
{
    const auto found = std::lower_bound(m_characters.begin(), m_characters.end(), character,
                                        [](const Entry &entry, char32_t c) { return entry.character < c; });
    return found != m_characters.end() && found->character == character ? &*found : nullptr;
}

bool PartsIndex::HasAll(const Entry &entry, const std::vector<char32_t> &parts) const
{
    const auto all = m_codes.begin() + entry.begin + entry.firstCount;
    return std::includes(all, all + entry.allCount, parts.begin(), parts.end());
}

std::vector<char32_t> PartsIndex::PartsOf(QStringView typed) const
{
    std::vector<char32_t> parts;
    for (char32_t c : typed.toUcs4()) {
        if (QChar::isSpace(c) || SelectorMark(c).has_value())
            continue;
        const auto alias =
            std::lower_bound(m_aliases.begin(), m_aliases.end(), c,
                             [](const std::pair<char32_t, char32_t> &a, char32_t b) { return a.first < b; });
        parts.push_back(alias != m_aliases.end() && alias->first == c ? alias->second : c);
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    return parts;
}

bool PartsIndex::Has(char32_t character, const std::vector<char32_t> &parts) const
{
    const Entry *entry = Find(character);
    return entry != nullptr && HasAll(*entry, parts);
}

std::vector<char32_t> PartsIndex::CharactersWith(const std::vector<char32_t> &parts) const
{
    std::vector<char32_t> characters;
    for (const Entry &entry : m_characters) {
        if (HasAll(entry, parts))
            characters.push_back(entry.character);
    }
    return characters;
}

std::vector<char32_t> PartsIndex::FirstLevel(char32_t character) const
{
    const Entry *entry = Find(character);
    if (entry == nullptr)
        return {};
    const auto first = m_codes.begin() + entry->begin;
    return std::vector<char32_t>(first, first + entry->firstCount);
}

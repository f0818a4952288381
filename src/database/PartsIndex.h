#pragma once
// The parts (部品) of each character, as the table's companion file
// database/Parts.txt lists them: every part at every level of the character's
// description, forms of one part counted as one (氵 as 水).

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

// The companion file beside the table in databaseFolder (Parts.txt in any letter case).
QString PartsFileIn(const QString &databaseFolder);
// What a search by parts says when the table has no parts file (or an empty
// one); the message starts with it.
inline constexpr char16_t NoPartsDataText[] = u"部品のデータがありません";
QString NoPartsDataMessage(const QString &path);

class QFile;

class PartsIndex
{
public:
    // The file beside the table. A table without it has no parts data: the
    // index is empty. A file that cannot be read whole, or a line that is
    // not of its form, is an Error naming the file (and the line).
    static PartsIndex Read(const QString &path);
    // The same index, made once for each content the file has had this run
    // and then shared (TextCache.h's rule): a search by parts tells by the
    // file's size and times whether it changed, but neither reads nor parses it again.
    static std::shared_ptr<const PartsIndex> Shared(const QString &path);

    bool IsEmpty() const { return m_characters.empty(); }
    // The parts a typed text asks for: each character as the part it counts
    // as, ascending, repeats, blanks and variation selectors dropped.
    std::vector<char32_t> PartsOf(QStringView typed) const;
    // Whether the character has every one of parts (as PartsOf gives them).
    bool Has(char32_t character, const std::vector<char32_t> &parts) const;
    // The characters that have every one of parts, ascending.
    std::vector<char32_t> CharactersWith(const std::vector<char32_t> &parts) const;
    // The character's first-level parts, as its description writes them.
    std::vector<char32_t> FirstLevel(char32_t character) const;

private:
    // A character's two lists lie back to back in m_codes: first the
    // first-level parts, then all parts ascending. One array for all keeps
    // the half million codes of the bundled file in 2 MB.
    struct Entry {
        char32_t character;
        quint32 begin;
        quint32 firstCount;
        quint32 allCount;
    };
    static PartsIndex Parse(QFile &file, const QString &path);
    void AddLine(QByteArrayView line, const QString &path, int lineNumber);
    void Finish();
    const Entry *Find(char32_t character) const;
    bool HasAll(const Entry &entry, const std::vector<char32_t> &parts) const;

    std::vector<std::pair<char32_t, char32_t>> m_aliases; // ascending by the first
    std::vector<Entry> m_characters;                      // ascending by character once read
    std::vector<char32_t> m_codes;
};

#pragma once
// The parts (部品) of each character, as the table's companion file
// database/Parts.txt lists them: every part at every level of the character's
// description, forms of one part counted as one (氵 as 水).

#include <QString>
#include <QStringView>
#include <unordered_map>
#include <vector>

class PartsIndex
{
public:
    // The file beside the table. A table without it has no parts data: the
    // index is empty. A file that cannot be read whole, or a line that is
    // not of its form, is an Error naming the file (and the line).
    static PartsIndex Read(const QString &path);

    bool IsEmpty() const { return m_characters.empty(); }
    // The parts a typed text asks for: each character as the part it counts
    // as, ascending, repeats, blanks and variation selectors dropped.
    std::vector<char32_t> PartsOf(QStringView typed) const;
    // Whether the character has every one of parts (as PartsOf gives them).
    bool Has(char32_t character, const std::vector<char32_t> &parts) const;
    // The character's first-level parts, as its description writes them.
    std::vector<char32_t> FirstLevel(char32_t character) const;

private:
    struct Entry {
        std::vector<char32_t> first;
        std::vector<char32_t> all; // ascending
    };
    void AddLine(QStringView line, const QString &path, int lineNumber);

    std::unordered_map<char32_t, char32_t> m_aliases;
    std::unordered_map<char32_t, Entry> m_characters;
};

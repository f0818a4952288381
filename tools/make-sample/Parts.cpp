/*
 * Builds each character's parts from the description sequences and writes them out as text.
 * DecomposeParts first has PartAliases join related components through PartGroups, a union-find
 * whose groups are named only once the joining is done. Decomposer then walks the sequences
 * recursively, remembering each character's result so that shared components are worked out once.
 * It reads the aliases from the same PartsData that DecomposeParts returns, so they must be
 * complete before the walk starts. PartsFileText prints the result in code point order, which the
 * ordered maps and sets supply.
 */
#include "Parts.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <unordered_set>

namespace {

constexpr char32_t VariantMark = 0x303E; // 〾: the next component is a variant of it
constexpr char32_t UnknownMark = 0xFF1F; // ？: a component nobody could name

bool IsDescriptionCharacter(char32_t c)
{
    return (c >= 0x2FF0 && c <= 0x2FFF) || c == 0x31EF;
}

// Forms of a part that are written otherwise where they stand, and the part
// they count as.
constexpr std::array<std::pair<char32_t, char32_t>, 16> PartForms = {{
    {U'氵', U'水'}, {U'亻', U'人'}, {U'扌', U'手'}, {U'忄', U'心'}, {U'艹', U'艸'}, {U'灬', U'火'},
    {U'礻', U'示'}, {U'衤', U'衣'}, {U'犭', U'犬'}, {U'飠', U'食'}, {U'𩙿', U'食'}, {U'糹', U'糸'},
    {U'訁', U'言'}, {U'釒', U'金'}, {U'牜', U'牛'}, {U'王', U'玉'},
}};

bool IsFullForm(char32_t c)
{
    return std::any_of(PartForms.begin(), PartForms.end(), [&](const auto &form) { return form.second == c; });
}

// The CJK Radicals Supplement, Kangxi Radicals and CJK Strokes: forms a
// clerk does not type.
bool IsRadicalOrStroke(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x31C0 && c <= 0x31EF);
}

// Which part names its group: a full form, else an ideograph, else the lowest code point.
auto NamingRank(char32_t part)
{
    // Tuples compare left to right and false sorts before true, so the smallest rank wins. Among ⺡
    // (2EA1), 氵 (6C35) and 水 (6C34), 水 wins as a full form although ⺡ has the lowest code point.
    return std::tuple(!IsFullForm(part), IsRadicalOrStroke(part), part);
}

// Parts joined into groups that count as one, each named by NamingRank.
class PartGroups
{
public:
    // The lower root becomes the parent, so links lead only to lower code points and cannot form a
    // loop. The root merely identifies the group; Aliases picks its name separately.
    void Join(char32_t a, char32_t b)
    {
        const char32_t rootA = Find(a);
        const char32_t rootB = Find(b);
        if (rootA != rootB)
            m_parent[std::max(rootA, rootB)] = std::min(rootA, rootB);
    }

    std::map<char32_t, char32_t> Aliases()
    {
        std::map<char32_t, char32_t> name; // root -> the group's name
        // Find may shorten links during this loop but inserts nothing, since each part it is given
        // is already a key; the iteration stays valid.
        for (const auto &[part, parent] : m_parent) {
            const char32_t root = Find(part);
            auto [found, added] = name.emplace(root, part);
            if (!added && NamingRank(part) < NamingRank(found->second))
                found->second = part;
        }
        std::map<char32_t, char32_t> aliases;
        for (const auto &[part, parent] : m_parent) {
            const char32_t named = name.at(Find(part));
            if (named != part)
                aliases.emplace(part, named);
        }
        return aliases;
    }

private:
    char32_t Find(char32_t part)
    {
        // A part not seen before starts as its own root. Join calls this for both sides before
        // linking them, so the lookup of a parent below always succeeds.
        auto found = m_parent.try_emplace(part, part).first;
        while (found->second != found->first) {
            const auto up = m_parent.find(found->second);
            found->second = up->second; // halve the path
            found = up;
        }
        return found->first;
    }

    // A part -> its parent in the group; a root maps to itself.
    std::map<char32_t, char32_t> m_parent;
};

class Decomposer
{
public:
    Decomposer(const IdsTable &ids, const Unihan &unihan, PartsData &data)
        : m_ids(ids), m_unihan(unihan), m_data(data)
    {
    }

    std::vector<char32_t> Components(char32_t character) const
    {
        auto found = m_ids.find(character);
        if (found == m_ids.end()) {
            const auto entry = m_unihan.find(character);
            if (entry == m_unihan.end())
                return {};
            for (const VariantLink &link : entry->second.variants) {
                // The first compatibility variant that has a sequence is taken. When none has one,
                // found is left at the end and the character has no components.
                if (link.kind == VariantKind::Compatibility && (found = m_ids.find(link.target)) != m_ids.end())
                    break;
            }
            if (found == m_ids.end())
                return {};
        }
        std::vector<char32_t> components;
        for (char32_t component : IdsComponents(found->second)) {
            // A sequence that is just the character itself gives nothing, which ends the recursion
            // in AllParts. Repeats are dropped but the written order is kept: ⿰木木 gives 木 once.
            if (component != character && std::find(components.begin(), components.end(), component) == components.end())
                components.push_back(component);
        }
        return components;
    }

    // Every part below character at every level, each as the part it counts as.
    const std::set<char32_t> &AllParts(char32_t character)
    {
        static const std::set<char32_t> none;
        if (const auto known = m_all.find(character); known != m_all.end())
            return known->second;
        // A failed insert means the character is still being decomposed further up the call chain.
        // A component merely shared by two branches does not get here, as its finished result is
        // found in m_all above.
        if (!m_open.insert(character).second) {
            ++m_data.cyclesRefused;
            return none;
        }
        std::set<char32_t> parts;
        for (char32_t component : Components(character)) {
            // The name goes into the set, but the walk goes on from the component as written, so 氵
            // is recorded as 水 while its own sequence is the one followed.
            parts.insert(Named(component));
            const std::set<char32_t> &below = AllParts(component);
            parts.insert(below.begin(), below.end());
        }
        m_open.erase(character);
        return m_all.emplace(character, std::move(parts)).first->second;
    }

private:
    char32_t Named(char32_t part) const
    {
        const auto alias = m_data.aliases.find(part);
        return alias == m_data.aliases.end() ? part : alias->second;
    }

    const IdsTable &m_ids;
    const Unihan &m_unihan;
    PartsData &m_data;
    std::unordered_map<char32_t, std::set<char32_t>> m_all;
    std::unordered_set<char32_t> m_open; // characters being decomposed, to refuse a cycle
};

// Semantic variants are one part only where they look alike: 竒 (亠 丷 可)
// and 奇 (大 可) share 可; 衆 and 匝 share nothing.
bool ShareAComponent(const IdsTable &ids, char32_t a, char32_t b)
{
    // Only first-level components are compared, as written and without aliases, because this test
    // helps decide what the aliases are.
    const auto idsA = ids.find(a);
    const auto idsB = ids.find(b);
    if (idsA == ids.end() || idsB == ids.end())
        return false;
    const std::vector<char32_t> componentsA = IdsComponents(idsA->second);
    const std::vector<char32_t> componentsB = IdsComponents(idsB->second);
    return std::any_of(componentsA.begin(), componentsA.end(), [&](char32_t component) {
        return component != a && std::find(componentsB.begin(), componentsB.end(), component) != componentsB.end();
    });
}

std::map<char32_t, char32_t> PartAliases(const IdsTable &ids, const Unihan &unihan,
                                         const std::unordered_map<char32_t, char32_t> &radicalEquivalents)
{
    std::unordered_set<char32_t> parts;
    for (const auto &[character, sequence] : ids) {
        for (char32_t component : IdsComponents(sequence))
            parts.insert(component);
    }
    PartGroups groups;
    for (const auto &[radical, ideograph] : radicalEquivalents)
        groups.Join(radical, ideograph);
    for (const auto &[form, full] : PartForms)
        groups.Join(form, full);
    // Groups and their names do not depend on the order of joining, so walking an unordered set
    // still gives the same aliases on each run.
    for (char32_t part : parts) {
        const auto entry = unihan.find(part);
        if (entry == unihan.end())
            continue;
        for (const VariantLink &link : entry->second.variants) {
            // Both ends must occur as components in some sequence. A Z variant link is then
            // enough, while a semantic one also needs a shared component. Joining is transitive:
            // links a-b and b-c put a and c in one group.
            if (parts.count(link.target) && (link.kind == VariantKind::Z ||
                                             (link.kind == VariantKind::Semantic && ShareAComponent(ids, part, link.target))))
                groups.Join(part, link.target);
        }
    }
    return groups.Aliases();
}

template <typename CodePoints>
QByteArray HexList(const CodePoints &codePoints)
{
    QByteArrayList texts;
    // Four digits is a minimum: longer code points keep their full length.
    for (char32_t codePoint : codePoints)
        texts << QByteArray::number(codePoint, 16).toUpper().rightJustified(4, '0');
    return texts.join(' ');
}

} // namespace

std::vector<char32_t> IdsComponents(const QString &ids)
{
    std::vector<char32_t> components;
    bool unencoded = false;
    // Going by whole code points keeps characters outside the BMP, such as 𩙿, in one piece. From
    // ⿰{12}奇 the operator, the braces and the digits between them are skipped, leaving 奇. Repeated
    // components are kept here.
    for (char32_t c : ids.toUcs4()) {
        if (c == U'{' || c == U'}')
            unencoded = c == U'{';
        else if (!unencoded && !IsDescriptionCharacter(c) && c != VariantMark && c != UnknownMark)
            components.push_back(c);
    }
    return components;
}

PartsData DecomposeParts(const std::vector<char32_t> &characters, const IdsTable &ids, const Unihan &unihan,
                         const std::unordered_map<char32_t, char32_t> &radicalEquivalents)
{
    PartsData data;
    data.aliases = PartAliases(ids, unihan, radicalEquivalents);
    Decomposer decomposer(ids, unihan, data);
    for (char32_t character : characters) {
        CharacterParts parts{decomposer.Components(character), decomposer.AllParts(character)};
        // parts.all is a copy, so this leaves the set remembered by the decomposer unchanged for
        // other characters.
        parts.all.erase(character); // met again through a cycle
        if (!parts.all.empty())
            data.characters.emplace(character, std::move(parts));
    }
    return data;
}

QByteArray PartsFileText(const PartsData &data)
{
    QByteArray text = "# The parts of each character: first-level parts as written, then all parts as they count.\n";
    for (const auto &[part, named] : data.aliases)
        text += "= " + HexList(std::array<char32_t, 2>{part, named}) + '\n';
    for (const auto &[character, parts] : data.characters)
        text += HexList(std::array<char32_t, 1>{character}) + '\t' + HexList(parts.first) + '\t' + HexList(parts.all) + '\n';
    return text;
}

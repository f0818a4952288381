#pragma once
// The parts (部品) of each character: its ideographic description sequence
// decomposed again and again down to the smallest parts, every part on the
// way kept, and parts that are forms of one another counted as one.

#include "Unihan.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

// A character's chosen ideographic description sequence ("⿰山奇").
using IdsTable = std::unordered_map<char32_t, QString>;

struct CharacterParts {
    std::vector<char32_t> first; // the components of its own sequence, as written there
    std::set<char32_t> all;      // every part at every level, each as the part it counts as
};

struct PartsData {
    std::map<char32_t, CharacterParts> characters;
    // A part -> the part it counts as (氵 -> 水), for every part that counts as another.
    std::map<char32_t, char32_t> aliases;
    int cyclesRefused = 0; // components met again inside their own decomposition, not followed
};

// The components of a sequence: its characters but the description
// characters, the variant mark 〾, the unknown mark ？ and unencoded
// components written {n}.
std::vector<char32_t> IdsComponents(const QString &ids);

// radicalEquivalents: a radical's code point -> the ideograph it is a form of
// (U+2EA1 ⺡ -> 氵). Forms of one part count as one by that, by the table of
// variant forms (氵 = 水, 亻 = 人 ...), and by Unihan's kZVariant and
// kSemanticVariant links between two parts (竒 = 奇). A character without a
// sequence of its own takes its compatibility variant's; one without any has
// no parts.
PartsData DecomposeParts(const std::vector<char32_t> &characters, const IdsTable &ids, const Unihan &unihan,
                         const std::unordered_map<char32_t, char32_t> &radicalEquivalents);

// The parts as the table's companion file database/Parts.txt holds them,
// ASCII, code points in upper-case hexadecimal: comment lines starting '#';
// "=" lines, a part and the part it counts as ("= 6C35 6C34"); then one line
// per character with parts: the character, a tab, its first-level parts as
// written, a tab, all its parts as they count ("5D0E<tab>5C71 5947<tab>4E01 ...").
QByteArray PartsFileText(const PartsData &data);

#pragma once
// What the MJ character list and the MJ map say of each MJ glyph, by its
// MJ character name.

#include "Unihan.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// The codes of the clerk's other systems, in the order of the table's columns.
enum MjCode { KosekiCode, JukiCode, NyukanSeijiCode, NyukanGaijiCode, TokiCode, DaikanwaCode, MjCodeCount };

struct MjGlyph {
    char32_t codePoint = 0;    // the character it is a glyph of (a sequence's base)
    bool ofCodePoint = false;  // the glyph the code point itself stands for, not only one of its sequences
    int strokes = 0;           // 総画数; 0 where the list gives none
    std::vector<int> radicals; // the Kangxi radicals of 部首・内画数, in the list's order
    QStringList readings;      // 読み(参考): on-readings in katakana, kun-readings in hiragana
    std::array<QString, MjCodeCount> codes; // as the list writes them; empty where it gives none
    std::vector<VariantLink> links;         // the MJ map's, to the code points it reduces the glyph to
};

using MjGlyphs = std::map<QString, MjGlyph>;

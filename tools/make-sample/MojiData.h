#pragma once
// The sources that ship in @mandel59/mojidata's moji.db (SQLite): Unihan,
// the compatibility twins of standardized sequences, the MJ character list,
// the MJ map, BabelStone's ideographic description sequences and the
// radicals' equivalent ideographs.

#include "MjGlyphs.h"
#include "Parts.h"
#include "Unihan.h"

#include <QString>
#include <unordered_map>

struct MojiData {
    Unihan unihan;
    CompatibilityTwins twins;
    MjGlyphs glyphs;
    IdsTable ids; // a sequence of Japan's source where there is one, else the first
    std::unordered_map<char32_t, char32_t> radicalEquivalents;
};

// Reads the file read-only; errors name it and the query that failed.
MojiData ReadMojiData(const QString &path);

#pragma once
// The sources that ship in @mandel59/mojidata's moji.db (SQLite): Unihan,
// the compatibility twins of standardized sequences, the MJ character list
// and the MJ map.

#include "MjGlyphs.h"
#include "Unihan.h"

#include <QString>

struct MojiData {
    Unihan unihan;
    CompatibilityTwins twins;
    MjGlyphs glyphs;
};

// Reads the file read-only; errors name it and the query that failed.
MojiData ReadMojiData(const QString &path);

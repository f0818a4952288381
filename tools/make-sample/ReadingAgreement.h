#pragma once
// How well Unihan's kJapanese and the MJ list's readings of a character's
// own glyph agree.

#include "MjGlyphs.h"
#include "Unihan.h"

struct Agreement {
    int characters = 0;     // characters both sources give readings of this kind
    int sameCharacters = 0; // of those, characters whose two sets of readings are equal
    int readings = 0;       // Unihan's readings of those characters
    int foundReadings = 0;  // of those, readings the MJ list also gives
};

struct ReadingAgreement {
    Agreement on;
    Agreement kun;
};

ReadingAgreement MeasureReadingAgreement(const MjGlyphs &glyphs, const Unihan &unihan);

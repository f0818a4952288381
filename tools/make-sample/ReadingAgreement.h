#pragma once
// How well Unihan's romaji readings, turned into hiragana, agree with
// KANJIDIC2's readings of the same characters.

#include "Kanjidic.h"
#include "Unihan.h"

#include <QString>
#include <vector>

struct Agreement {
    int characters = 0;       // characters both sources give readings of this kind
    int sameCharacters = 0;   // of those, characters whose two sets of readings are equal
    int readings = 0;         // Unihan's readings of those characters
    int foundReadings = 0;    // of those, readings KANJIDIC2 also gives
    int zuJiReadings = 0;     // readings found only once ず, じ are read as づ, ぢ (Hepburn writes both alike)
    int notStorable = 0;      // conversions the table could not hold
};

struct ReadingAgreement {
    Agreement on;
    Agreement kun; // KANJIDIC2's kun-readings without the dot and dashes; name readings aside
};

ReadingAgreement MeasureReadingAgreement(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan);

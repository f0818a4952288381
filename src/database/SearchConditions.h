#pragma once
// What one search asks for, as one value: the panel builds it from its boxes,
// the benchmarks and the tests write it, the reader takes it whole.

#include "FontData.h"
#include "SjisUserArea.h"

#include <QString>

struct SearchConditions {
    QString reading; // as typed in 読み (read as ReadingLookup.h says); empty = none
    int radical = 0; // radical number (RadicalTable.h); 0 = none
    int strokes = 0; // stroke count; 0 = none
    int codeType = CodeTypeUnicode; // SJIS also limits the walk to the first SjisRecordLimit records
    // As typed in 部品 (read as PartsIndex::PartsOf reads it): a record matches
    // when its character has every part; empty = none. Initialised here so that
    // a condition written without it is whole.
    QString parts{};
};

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
    QString parts{}; // as typed in 部品; empty = none
};

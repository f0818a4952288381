#pragma once
// What one search asks for, as one value: the panel builds it from its boxes,
// the benchmarks and the tests write it, the reader takes it whole.

#include "FontData.h"

#include <QString>

// Records with a Shift-JIS code in the user-defined area F040-F9FC, which the
// table holds first: the SJIS code type shows only these.
constexpr int SjisRecordLimit = 1880;

struct SearchConditions {
    QString reading; // as typed in 読み (read as ReadingLookup.h says); empty = none
    int radical = 0; // radical number (RadicalTable.h); 0 = none
    int strokes = 0; // stroke count; 0 = none
    int codeType = CodeTypeUnicode; // SJIS also limits the walk to the first SjisRecordLimit records
};

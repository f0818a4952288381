#pragma once
// The Shift-JIS user-defined area F040-F9FC: its 1,880 codes are those of the
// table's first records, which the SJIS code type shows alone.

#include <QString>

constexpr int SjisRecordLimit = 1880;

// The index-th code of the area (0 is F040), in upper-case hexadecimal. Each
// lead byte F0-F9 takes the trail bytes 40-7E and 80-FC.
QString UserDefinedSjisCode(int index);

#pragma once
// What a typeface's character map holds, read with HarfBuzz.

#include "SampleRecords.h"

#include <QString>

// Every mapped code point and every variation sequence (cmap format 14), both
// in ascending order, and the name of the glyph each maps to. Errors name
// the file.
FontCoverage ReadFontCoverage(const QString &fontPath);

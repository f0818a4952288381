#pragma once
// Which form of its radical a character is written with, where the typeface's
// glyph and Adobe-Japan1's radical stroke count tell it: 亻 rather than 人,
// 扌 rather than 手. The variant forms have the radical picker's numbers 215-235.

#include "SampleRecords.h"
#include "Unihan.h"

#include <QImage>
#include <QString>
#include <vector>

// The variant number of a radical's form for a glyph drawn black on white
// (any size), or the radical itself when the form cannot be told.
// adobeRadicalStrokes is kRSAdobe_Japan1_6's count of the radical as written
// (扌 3 against 手 4), 0 when unknown; where it gives the full form's count,
// the full form it is.
int RadicalFormOf(int radical, int adobeRadicalStrokes, const QImage &glyph);

// RadicalFormOf for each character, drawn with the typeface at fontPath;
// only those whose form is a variant are listed. Needs a QGuiApplication.
RadicalForms FindRadicalForms(const QString &fontPath, const Unihan &unihan, const std::vector<char32_t> &characters);

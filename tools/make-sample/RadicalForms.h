#pragma once
// Which form of its radical a character is written with, where the typeface's
// glyph and Adobe-Japan1's radical stroke count tell it: 亻 rather than 人,
// 扌 rather than 手. The variant forms have the radical picker's numbers 215-235.

#include "SampleRecords.h"
#include "Unihan.h"

#include <QImage>
#include <QString>
#include <vector>

// The variant number of the form a character's radical is written with, or
// the radical itself when the form cannot be told. Adobe-Japan1's count of
// the radical's strokes decides where it tells (扌 3 against 手 4); else the
// glyph, drawn black on white, shows the form beside the rest as one of the
// samples does (glyphs of characters known to have it, drawn alike).
int RadicalFormOf(const UnihanEntry &entry, const QImage &glyph, const std::vector<QImage> &samples);

// RadicalFormOf for each character, drawn with the typeface at fontPath;
// only those whose form is a variant are listed. Needs a QGuiApplication.
RadicalForms FindRadicalForms(const QString &fontPath, const Unihan &unihan, const std::vector<char32_t> &characters);

#pragma once
// The radical pictures: 20 x 20, black on white, drawn from a typeface's
// Kangxi Radicals and CJK Radicals Supplement glyphs (Noto Sans CJK JP).

#include <QString>

// Writes bmp/20/<picture>.bmp for every picture of the radical picker and
// bmp/info/<radical>.bmp for every radical number 1-235 below radicalFolder.
// Needs a QGuiApplication.
void WriteRadicalPictures(const QString &radicalFolder);

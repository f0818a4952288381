#pragma once
// What the text of the 読み box asks for, and the tests of a record's fields
// for the questions that are not readings. The text is read as the first of
// these that fits:
//   "U+" or "u+" and 1 to 6 hexadecimal digits: the character of that code;
//   "MJ" in any letter case and decimal digits: the glyph of that MJ name;
//   text holding ideographs: those ideographs, each with its variation
//     sequences and its variants; the rest of the text, a variation selector
//     after an ideograph included, is left out;
//   anything else: a reading, the start of an on- or kun-reading or a whole
//     pinyin; one that normalises to nothing is an error (NormalizeReading.h).
// Blanks around a code or a name, and full-width letters and digits in them,
// are allowed: a Japanese input method often gives those.

#include <QByteArrayView>
#include <QString>
#include <vector>

struct ReadingLookup {
    enum Kind { Reading, Characters, MjName };
    Kind kind = Reading;
    std::vector<char32_t> characters; // Characters: the code points, ascending, each once
    QString mjName;                   // MjName: "MJ" and the digits as typed
    QString reading;                  // Reading: normalised, never empty
};

ReadingLookup ClassifyReading(const QString &typed);

// Whether a UNICODE field names one of characters, or for a variation
// sequence has one as its base. characters ascending.
bool BaseCodeIsAnyOf(QByteArrayView unicodeField, const std::vector<char32_t> &characters);
// Whether a list of codes separated by blanks, as VARIANTS holds them, names
// one of characters. characters ascending.
bool ListsAnyOf(QByteArrayView codeList, const std::vector<char32_t> &characters);
// Whether an MJNAME field is mjName: its letters in any case, its digits exactly.
bool IsMjName(QByteArrayView mjNameField, QByteArrayView mjName);

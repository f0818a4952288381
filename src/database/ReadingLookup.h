#pragma once
// What the text of the 読み box asks for, and the tests of a record's fields
// for the questions that are not readings. The text is read as the first of
// these that fits:
//   "U+" or "u+" and 1 to 6 hexadecimal digits: the character of that code;
//   "MJ" in any letter case and decimal digits: the glyph of that MJ name;
//   a code of one of the clerk's lists (below): the glyphs that carry it;
//   text holding ideographs: those ideographs, each with its variation
//     sequences and its variants; the rest of the text, a variation selector
//     after an ideograph included, is left out;
//   anything else: a reading, the start of an on- or kun-reading or a whole
//     pinyin; one that normalises to nothing is an error (NormalizeReading.h).
//     Latin letters that spell kana in Hepburn (HepburnReading.h) are both
//     that kana, as the start of a reading, and the whole pinyin.
// Blanks around a code or a name, and full-width letters and digits in them,
// are allowed: a Japanese input method often gives those.
//
// The lists' codes, as the lists write them, each after a label that names
// the list where its own form does not (a label and a code that does not fit
// its list is an error that shows the form):
//   住基 "J+845B" (label 住基 optional), 入管 "0x8459" (either 入管 list;
//   label 入管正字 or 入管外字 for one of them), "戸籍 000030",
//   "登記 00000030", "大漢和 123", "大漢和 補57", "大漢和 10237'".
// The number may lose its leading zeros or gain some; a blank or a colon may
// follow the label; a label may be the list's whole name (戸籍統一文字番号).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// A code of one of the clerk's lists, as a field of its column holds it: the
// prefix, the number and what follows it ("J+845B", "補57", "10237'").
struct ListCode {
    std::vector<int> columns; // GlyphColumnPosition: the columns that hold codes of the list
    QByteArray prefix;        // in the table's code page; ASCII letters in either case
    int base = 10;
    uint number = 0;
    QByteArray suffix;
};

struct ReadingLookup {
    enum Kind { Reading, Characters, MjName, Code };
    Kind kind = Reading;
    std::vector<char32_t> characters; // Characters: the code points, ascending, each once
    QString mjName;                   // MjName: "MJ" and the digits as typed
    QString reading;                  // Reading: normalised, never empty
    ListCode code{};                  // Code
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
// Whether a field of one of code.columns holds code: the number with any
// leading zeros, prefix and suffix exactly (the prefix's letters in any case).
bool IsListCode(QByteArrayView field, const ListCode &code);

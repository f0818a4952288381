#pragma once
// The typed reading in the form the stored on- and kun-readings are compared with.

#include <QString>

// Removes punctuation, symbols, spaces and the controls and marks that show as
// spaces (line breaks, tabs, directional marks) and turns katakana, full-width and
// half-width alike, into hiragana; letters of other scripts stay as typed.
// A reading longer than 256 bytes in Shift-JIS gives the empty text.
QString NormalizeReading(const QString &reading);
// The same for a search: a reading that normalises to nothing could match
// only by matching everything, so it is an error that says why (nothing but
// symbols, blanks or emoji; longer than 256 bytes).
QString SearchableReading(const QString &typed);

// Katakana ァ to ヶ and the iteration marks ヽ ヾ turned into their hiragana
// twins; the prolonged sound mark ー, ヷ to ヺ and every other letter stay.
QString KatakanaToHiragana(const QString &text);

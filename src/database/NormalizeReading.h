#pragma once
// The typed reading in the form the stored on- and kun-readings are compared with.

#include <QString>

// Removes punctuation, symbols and spaces and turns katakana, full-width and
// half-width alike, into hiragana; letters of other scripts stay as typed.
// A reading longer than 256 bytes in Shift-JIS gives the empty text.
QString NormalizeReading(const QString &reading);

// Katakana ァ to ヶ and the iteration marks ヽ ヾ turned into their hiragana
// twins; the prolonged sound mark ー, ヷ to ヺ and every other letter stay.
QString KatakanaToHiragana(const QString &text);

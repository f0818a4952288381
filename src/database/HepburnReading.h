#pragma once
// A reading typed in Latin letters, as the Hepburn romanisation (and the
// other spellings Japanese input methods take) writes kana.

#include <QString>
#include <optional>

// The hiragana that text spells, or none when it is not made of romaji
// alone. Letters in either case; blanks, hyphens and an apostrophe after n
// ("shin'ichi") separate. Each syllable is its kana (shi し, chi ち, tsu つ,
// fu ふ, ji じ, zu ず; di ぢ, du づ; si, ti, tu, hu, zi and sya … as well);
// n is ん before a consonant, at the end, or doubled ("kann"); m is ん before
// b, m, p; a doubled consonant (kk, tch) is っ. A vowel with a macron or a
// circumflex is long: ā ああ, ī いい, ū うう, ē ええ, ō おう; a vowel written
// twice is two kana ("kyoo" きょお, "oo" おお as in 大野), so a long o is
// typed ou or ō. A syllable left unfinished at the end ("kat") is no romaji.
std::optional<QString> HepburnReading(const QString &text);

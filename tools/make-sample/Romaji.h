#pragma once
// Unihan's Japanese readings are Hepburn romaji in capitals ("SHOU").

#include <QString>

// The reading in hiragana through ICU's Latin-Hiragana transliterator
// ("SHOU" -> "しょう"). Letters it cannot place stay Latin.
QString RomajiToHiragana(const QString &romaji);

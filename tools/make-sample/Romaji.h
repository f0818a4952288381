#pragma once
// Unihan's Japanese readings are Hepburn romaji in capitals ("SHOU"), with a
// few spellings of their own: HU for FU, CHY and SHY for CH and SH, and NN
// for a syllabic n before a syllable that starts with n.

#include <QString>

// The reading in hiragana through ICU's Latin-Hiragana transliterator, after
// RomajiSpelling ("SHOU" -> "しょう", "HUTAGO" -> "ふたご", "SAKANNASAMA" ->
// "さかんなさま"). Letters it cannot place stay Latin.
QString RomajiToHiragana(const QString &romaji);
// The spelling the transliterator reads as meant: capitals, FU for HU, CH and
// SH for CHY and SHY, and N'N for NN (it would read NN as a double consonant).
QString RomajiSpelling(const QString &romaji);
// Whether hiragana, read back into romaji by ICU's Hiragana-Latin
// transliterator, gives RomajiSpelling(romaji) again; ず and づ, じ and ぢ,
// which Hepburn writes alike, count as one.
bool ReadsBackAs(const QString &hiragana, const QString &romaji);

#pragma once
// The part of Unihan the sample is made from, by code point.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <unordered_map>

struct UnihanEntry {
    int radical = 0;       // first kRSUnicode value's Kangxi radical; 0 when absent
    QString totalStrokes;  // kTotalStrokes as written: one or two counts
    QStringList japaneseOn;  // kJapaneseOn, upper-case romaji
    QStringList japaneseKun; // kJapaneseKun, upper-case romaji
    QString mandarin;        // the first kMandarin value, with its tone mark
    bool inJis208 = false;   // has a kJis0 (JIS X 0208) position
};

using Unihan = std::unordered_map<char32_t, UnihanEntry>;

// Adds the fields above from the text of one Unihan_*.txt file; every other
// field and every comment is skipped. Errors name the file and the line.
void AddUnihanFile(Unihan &unihan, const QByteArray &text, const QString &fileName);

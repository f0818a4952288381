#pragma once
// The search itself: conditions in, matching records out, in table order.
// The search panel and the benchmark scanner both run it; no widget is
// involved, so progress is reported through a callback.

#include "FontData.h"

#include <QString>
#include <functional>
#include <vector>

class DbfTable;

// The largest stroke count a character of the bundled data has: the stroke
// box offers every count up to it.
constexpr int LargestStrokeCount = 64;

struct SearchConditions {
    QString reading; // as typed in 読み (read as ReadingLookup.h says); empty = none
    QString radical; // radical number as text ("030"); empty = none
    QString strokes; // stroke count as text ("12"); empty = none
    int codeType = CodeTypeUnicode; // SJIS also limits the walk to the user-defined area
};

// Called as the walk passes records: done of total records walked so far.
using SearchProgress = std::function<void(int done, int total)>;

// Opens databaseFolder/tableName through table, then replaces result with
// every matching record in table order, built for the conditions' code type.
// Errors name the file or field: one before the walk leaves result as it was,
// one during the walk leaves it empty, never half filled.
void SearchCharacters(const QString &databaseFolder, const QString &tableName, const SearchConditions &conditions,
                      DbfTable &table, std::vector<FontDataStruct> &result, const SearchProgress &progress = {});

#pragma once
// The part of KANJIDIC2 the sample is made from: per kanji its code points,
// classical radical, stroke count and readings, in file order.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct KanjiEntry {
    char32_t codePoint = 0;
    bool inJis208 = false;
    bool inJis212 = false;
    bool inJis213 = false;
    int radical = 0; // classical (Kangxi) radical number
    int strokes = 0; // the first stroke count given; later ones are common miscounts
    QStringList onReadings;
    QStringList kunReadings;
    QStringList nanori;
    QStringList pinyin;
};

struct Kanjidic {
    QDate created;
    std::vector<KanjiEntry> entries;
};

// Reads kanjidic2.xml.gz; errors name the file and what was wrong.
Kanjidic ReadKanjidic(const QString &gzPath);

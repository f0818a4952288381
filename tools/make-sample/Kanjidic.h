#pragma once
// The part of KANJIDIC2 the bundled data takes: per kanji its code point,
// stroke count and readings, in file order.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct KanjiEntry {
    char32_t codePoint = 0;
    int strokes = 0; // the first stroke count given; later ones are common miscounts
    QStringList onReadings;
    QStringList kunReadings;
    QStringList nanori;
};

struct Kanjidic {
    QDate created;
    std::vector<KanjiEntry> entries;
};

// Reads kanjidic2.xml.gz; errors name the file and what was wrong.
Kanjidic ReadKanjidic(const QString &gzPath);

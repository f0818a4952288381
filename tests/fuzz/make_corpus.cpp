// Writes the fuzzer's starting corpus into the folder given: small valid
// tables written by the tests' fixture writer, each behind the 14-byte search
// prefix that dbf_fuzzer.cpp describes.

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The first three values after the name fill the search prefix. Text over 12 bytes would make that
// prefix longer than 14 and push the table's first bytes out of place.
struct Seed {
    const char *name;
    unsigned char flags;
    unsigned char number;
    const char *text; // at most 12 bytes of UTF-8
    std::vector<FixtureColumn> columns;
    std::vector<FixtureRow> rows;
    std::vector<int> deleted;
};

FixtureRow Readings()
{
    FixtureRow row;
    // 20BB7 lies above FFFF, so as a QString character it takes two UTF-16 units.
    row[QStringLiteral("SJISCODE")] = QStringLiteral("F040");
    row[QStringLiteral("UNICODE")] = QStringLiteral("20BB7");
    row[QStringLiteral("StrokeN")] = QStringLiteral("7");
    row[QStringLiteral("RadicalN")] = QStringLiteral("005");
    row[QStringLiteral("Onyomi1")] = QStringLiteral("かん");
    row[QStringLiteral("Kunyomi2")] = QStringLiteral("やま");
    row[QStringLiteral("Pinin")] = QStringLiteral("ni");
    return row;
}

// Flags are sums of the fuzzer's bits: 12 is 4 + 8, so the stroke and radical conditions both take
// the number 5.
std::vector<Seed> Seeds()
{
    const std::vector<FixtureColumn> narrow = CharacterColumns(6);
    return {
        {"numbered", 0, 0, "", narrow, NumberedRows(4), {}},
        {"readings", 16, 0, "か", narrow, {Readings(), NumberedRows(1)[0]}, {}},
        {"sjis-deleted", 3, 0, "", narrow, NumberedRows(3), {1}},
        {"stroke-radical", 12, 5, "", narrow, {Readings(), NumberedRows(6)[4]}, {}},
        {"empty", 0, 0, "", narrow, {}, {}},
        {"cpg", 32, 0, "932", narrow, NumberedRows(2), {}},
        {"numeric-few-columns", 0, 0, "", {{"UNICODE", 'C', 6}, {"StrokeN", 'N', 3}}, NumberedRows(2), {}},
    };
}

QByteArray Prefix(const Seed &seed)
{
    // The zero fill ends a short text: か takes bytes 2 to 4, and the NUL at byte 5 stops the
    // fuzzer's reading there.
    QByteArray prefix(14, '\0');
    prefix[0] = static_cast<char>(seed.flags);
    prefix[1] = static_cast<char>(seed.number);
    const QByteArray text(seed.text);
    prefix.replace(2, text.size(), text);
    return prefix;
}

// An empty result means the table could not be read back. The file object is declared after the
// folder, so it closes before the folder is removed.
QByteArray TableBytes(const Seed &seed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.dbf"));
    WriteDbf(path, seed.columns, seed.rows, seed.deleted);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (const Seed &seed : Seeds()) {
        const QByteArray table = TableBytes(seed);
        QFile out(QDir(folder).filePath(QString::fromLatin1(seed.name)));
        // The empty check comes first, so a failed table does not truncate a seed file already
        // there. Seeds written before the failure stay.
        if (table.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(Prefix(seed) + table) < 0) {
            std::fprintf(stderr, "make_corpus: cannot write %s\n", seed.name);
            return 1;
        }
    }
    return 0;
}

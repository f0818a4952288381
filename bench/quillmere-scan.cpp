// quillmere-scan DATA_FOLDER [--reading TEXT] [--radical N] [--strokes N] [--sjis]
// Runs one search over DATA_FOLDER/database/Data.dbf, reading each matching
// record as the search does, and prints the number of matches on its last
// line, so that it can be timed as a whole process. It keeps no list: the list
// is the grid's, and the benchmarks time it.

#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "Scan.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

namespace {

const QCommandLineOption ReadingOption(QStringLiteral("reading"), QStringLiteral("Reading as typed."),
                                       QStringLiteral("TEXT"));
const QCommandLineOption RadicalOption(QStringLiteral("radical"), QStringLiteral("Radical number."),
                                       QStringLiteral("N"));
const QCommandLineOption StrokesOption(QStringLiteral("strokes"), QStringLiteral("Stroke count."),
                                       QStringLiteral("N"));
const QCommandLineOption SjisOption(QStringLiteral("sjis"), QStringLiteral("Only the Shift-JIS records."));

QStringList Arguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int Fail(const QString &message, int code)
{
    std::fprintf(stderr, "quillmere-scan: %s\n", qPrintable(message));
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QCommandLineParser parser;
    parser.addOptions({ReadingOption, RadicalOption, StrokesOption, SjisOption});
    parser.addPositionalArgument(QStringLiteral("DATA_FOLDER"), QStringLiteral("Folder holding database/Data.dbf."));
    if (!parser.parse(Arguments(argc, argv)) || parser.positionalArguments().size() != 1)
        return Fail(QStringLiteral("usage: quillmere-scan DATA_FOLDER [--reading TEXT] [--radical N] "
                                   "[--strokes N] [--sjis]"),
                    2);
    const ScanQuery query{parser.value(ReadingOption), parser.value(RadicalOption), parser.value(StrokesOption),
                          parser.isSet(SjisOption)};
    try {
        DbfTable table;
        const int codeType = query.sjis ? CodeTypeSJIS : CodeTypeUnicode;
        long matches = 0;
        Scan(parser.positionalArguments().first(), query, table, [&](const DbfTable &current) {
            ReadFontData(current, codeType);
            ++matches;
        });
        std::printf("%ld\n", matches);
    } catch (const Error &error) {
        return Fail(error.message(), 1);
    }
    return 0;
}

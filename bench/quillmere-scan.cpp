// quillmere-scan DATA_FOLDER [--reading TEXT] [--radical N] [--strokes N] [--sjis] [--times N] [--list]
// Runs the program's search over DATA_FOLDER/database/Data.dbf, the reading
// interpreted as the search panel's 読み box does, and prints the number of
// matches on its last line, so that it can be timed as a whole process. With
// --times N it runs the same
// search N times through one table component, as the search panel does, and
// prints "first search: X ms" and "later searches: Y ms" (their median) first,
// in processor time (Timing.h). With --list it then prints each record found,
// its UNICODE and its MJ name tab-separated, one per line.

#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "Scan.h"
#include "Timing.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <vector>

namespace {

const QCommandLineOption ReadingOption(QStringLiteral("reading"), QStringLiteral("Reading as typed."),
                                       QStringLiteral("TEXT"));
const QCommandLineOption RadicalOption(QStringLiteral("radical"), QStringLiteral("Radical number."),
                                       QStringLiteral("N"));
const QCommandLineOption StrokesOption(QStringLiteral("strokes"), QStringLiteral("Stroke count."),
                                       QStringLiteral("N"));
const QCommandLineOption SjisOption(QStringLiteral("sjis"), QStringLiteral("Only the Shift-JIS records."));
const QCommandLineOption TimesOption(QStringLiteral("times"), QStringLiteral("Searches to run and time."),
                                     QStringLiteral("N"));
const QCommandLineOption ListOption(QStringLiteral("list"), QStringLiteral("Print each record found."));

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
    parser.addOptions({ReadingOption, RadicalOption, StrokesOption, SjisOption, TimesOption, ListOption});
    parser.addPositionalArgument(QStringLiteral("DATA_FOLDER"), QStringLiteral("Folder holding database/Data.dbf."));
    const QString usage = QStringLiteral("usage: quillmere-scan DATA_FOLDER [--reading TEXT] [--radical N] "
                                         "[--strokes N] [--sjis] [--times N] [--list]");
    if (!parser.parse(Arguments(argc, argv)) || parser.positionalArguments().size() != 1)
        return Fail(usage, 2);
    bool timesRead = true;
    const int times = parser.isSet(TimesOption) ? parser.value(TimesOption).toInt(&timesRead) : 1;
    if (!timesRead || times < 1)
        return Fail(usage, 2);
    const SearchConditions conditions{parser.value(ReadingOption), parser.value(RadicalOption),
                                      parser.value(StrokesOption),
                                      parser.isSet(SjisOption) ? CodeTypeSJIS : CodeTypeUnicode};
    if (parser.isSet(TimesOption))
        StayOnThisProcessor();
    try {
        DbfTable table;
        std::vector<FontDataStruct> matches;
        std::vector<double> milliseconds;
        for (int run = 0; run < times; ++run)
            milliseconds.push_back(
                Milliseconds([&] { Scan(parser.positionalArguments().first(), conditions, table, matches); }));
        if (parser.isSet(TimesOption)) {
            std::printf("first search: %.2f ms\n", milliseconds.front());
            if (times > 1)
                std::printf("later searches: %.2f ms\n", Median({milliseconds.begin() + 1, milliseconds.end()}));
        }
        std::printf("%zu\n", matches.size());
        if (parser.isSet(ListOption)) {
            for (const FontDataStruct &match : matches)
                std::printf("%s\t%s\n", qPrintable(match.UNICODE), qPrintable(match.MJNAME));
        }
    } catch (const Error &error) {
        return Fail(error.message(), 1);
    }
    return 0;
}

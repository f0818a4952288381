// quillmere-scan DATA_FOLDER [--reading TEXT] [--parts TEXT] [--radical N] [--strokes N] [--sjis] [--times N] [--list]
// Runs the program's search over DATA_FOLDER/database/Data.dbf, the reading
// interpreted as the search panel's 読み box does and the parts as its 部品
// box does (from database/Parts.txt), and prints the number of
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
#include <optional>
#include <vector>

namespace {

const QCommandLineOption ReadingOption(QStringLiteral("reading"), QStringLiteral("Reading as typed."),
                                       QStringLiteral("TEXT"));
const QCommandLineOption PartsOption(QStringLiteral("parts"), QStringLiteral("Parts as typed."),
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

// An option's value as a number, fallback when it is not given; none when it is not a number.
std::optional<int> NumberOption(const QCommandLineParser &parser, const QCommandLineOption &option, int fallback)
{
    if (!parser.isSet(option))
        return fallback;
    bool read = false;
    const int value = parser.value(option).toInt(&read);
    return read ? std::optional<int>(value) : std::nullopt;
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
    parser.addOptions({ReadingOption, PartsOption, RadicalOption, StrokesOption, SjisOption, TimesOption, ListOption});
    parser.addPositionalArgument(QStringLiteral("DATA_FOLDER"), QStringLiteral("Folder holding database/Data.dbf."));
    const QString usage = QStringLiteral("usage: quillmere-scan DATA_FOLDER [--reading TEXT] [--parts TEXT] [--radical N] "
                                         "[--strokes N] [--sjis] [--times N] [--list]");
    if (!parser.parse(Arguments(argc, argv)) || parser.positionalArguments().size() != 1)
        return Fail(usage, 2);
    const std::optional<int> times = NumberOption(parser, TimesOption, 1);
    const std::optional<int> radical = NumberOption(parser, RadicalOption, 0);
    const std::optional<int> strokes = NumberOption(parser, StrokesOption, 0);
    if (!times || *times < 1 || !radical || !strokes)
        return Fail(usage, 2);
    const SearchConditions conditions{parser.value(ReadingOption), *radical, *strokes,
                                      parser.isSet(SjisOption) ? CodeTypeSJIS : CodeTypeUnicode,
                                      parser.value(PartsOption)};
    if (parser.isSet(TimesOption))
        StayOnThisProcessor();
    try {
        DbfTable table;
        std::vector<FontDataStruct> matches;
        std::vector<double> milliseconds;
        for (int run = 0; run < *times; ++run)
            milliseconds.push_back(
                Milliseconds([&] { Scan(parser.positionalArguments().first(), conditions, table, matches); }));
        if (parser.isSet(TimesOption)) {
            std::printf("first search: %.2f ms\n", milliseconds.front());
            if (*times > 1)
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

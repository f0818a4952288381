// Builds the bundled data from KANJIDIC2, the sources in moji.db and the typeface:
//   quillmere-make-sample <kanjidic2.xml.gz> <moji.db> <typeface file> <sjis-codes.tsv> <sample folder>
// writes database/Data.dbf and the radical pictures below Radical/, and
// reports what it found. The pictures need only the installed typeface, so
//   quillmere-make-sample --pictures <sample folder>
// writes them alone.

#include "DataTableWriter.h"
#include "Error.h"
#include "FilePaths.h"
#include "FontCoverage.h"
#include "Kanjidic.h"
#include "MojiData.h"
#include "Parts.h"
#include "RadicalForms.h"
#include "RadicalPictures.h"
#include "ReadingAgreement.h"
#include "SampleRecords.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// The path goes on to ReadPinnedRecords as well, so that a code out of order is reported with the
// file's name just as a failed open is. The records come back in code order, which
// BuildSampleRecords expects of its pinned list.
std::vector<QString> ReadPinned(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 cannot be read").arg(path));
    return ReadPinnedRecords(file.readAll(), path);
}

// A whole of 0 prints 0.0 instead of dividing by zero. Multiplying by 100.0 first keeps the
// division in floating point: 3 of 8 gives "3 of 8 (37.5 %)".
QString Share(int part, int whole)
{
    return QStringLiteral("%1 of %2 (%3 %)").arg(part).arg(whole).arg(whole == 0 ? 0.0 : 100.0 * part / whole, 0, 'f', 1);
}

void ReportRecords(QTextStream &out, const SampleData &sample)
{
    const SampleFigures &figures = sample.figures;
    // Only the first SjisRecordLimit records carry a code, so the smaller of the two numbers is
    // how many do, also when there are fewer records than the limit.
    out << sample.records.size() << " records: " << figures.characters << " characters, " << figures.sequences
        << " variation sequences (" << figures.sequencesOnJis208 << " on JIS X 0208 characters); "
        << std::min<size_t>(sample.records.size(), SjisRecordLimit) << " with a Shift-JIS code\n"
        << "left out, no radical or stroke count: " << figures.lacking.size();
    if (!figures.lacking.isEmpty())
        out << " (" << figures.lacking.join(u' ') << ')';
    out << "\nreadings left out, not storable: " << figures.droppedReadings.size();
    if (!figures.droppedReadings.isEmpty())
        out << " (" << figures.droppedReadings.join(QStringLiteral(", ")) << ')';
    // The array is indexed by ReadingSource and sized by its last enumerator. A source added to
    // the enum gets its slot by itself, but is printed only once a term is added below.
    const auto &sources = figures.readingsBySource;
    out << "\nreadings by source: KANJIDIC2 " << sources[size_t(ReadingSource::Kanjidic)] << ", Unihan kJapanese "
        << sources[size_t(ReadingSource::Unihan)] << ", MJ list " << sources[size_t(ReadingSource::MjList)]
        << ", through links " << sources[size_t(ReadingSource::Links)] << ", none " << sources[size_t(ReadingSource::None)]
        << "\nwith readings: " << figures.withReadings << "; with pinyin: " << figures.withPinyin
        << "; with an MJ name: " << figures.withMjName << "; with variant links: " << figures.withVariants << " ("
        << figures.variantsCut << " cut to fit)\n"
        << "more kun and name readings than fit: " << figures.kunCut << " records, " << figures.kunCutCharacters
        << " characters\n";
}

void ReportStrokesAndRadicals(QTextStream &out, const SampleFigures &figures)
{
    out << "stroke count: the glyph's in the MJ list " << figures.strokesFromMjList << " records, else Unihan's "
        << figures.strokesFromUnihan << " (bases KANJIDIC2 lacks); changed from the base's count: "
        << figures.strokesChangedCharacters << " characters, " << figures.strokesChangedSequences
        << " sequences; other counts left out as further than " << MaxStrokeDeparture << " from the glyph's: "
        << figures.strokesFarDropped << "; largest: " << figures.largestStrokes
        << "\nstandardized sequences whose twin differs: " << figures.twinsDiffering << "\nglyph columns filled:";
    // GlyphColumnNames and withGlyphColumn run in parallel: the same index must mean the same
    // column in both.
    for (int column = 0; column < GlyphColumnCount; ++column)
        out << ' ' << GlyphColumnNames[column] << '=' << figures.withGlyphColumn[static_cast<size_t>(column)];
    out << " (" << figures.relationsCut << " records with relations cut to fit)\nvariant radical forms:";
    // The map lists the forms by ascending number, and a form without an entry is not printed.
    for (const auto &[form, count] : figures.radicalForms)
        out << ' ' << form << '=' << count;
    out << '\n';
}

void ReportLinks(QTextStream &out, const SampleFigures &figures)
{
    out << "linked pairs of code points by kind, and on-readings shared by linked characters that both have some:\n";
    // The casts between index and VariantKind rely on the enumerators running from 0 without gaps.
    // VariantKindCount is written by hand, so a kind added without raising it would be missing
    // from this report and have no slot in the arrays.
    for (int kind = 0; kind < VariantKindCount; ++kind) {
        const LinkAgreement &link = figures.linkAgreement[static_cast<size_t>(kind)];
        out << "  " << VariantKindName(static_cast<VariantKind>(kind)) << ": "
            << figures.linksByKind[static_cast<size_t>(kind)] << " pairs; sharing " << Share(link.agreeing, link.pairs)
            << (LendsReadings(static_cast<VariantKind>(kind)) ? "" : ", lends no readings") << '\n';
    }
}

void ReportAgreement(QTextStream &out, const ReadingAgreement &agreement)
{
    out << "Unihan's kJapanese against the MJ list's readings of the character's own glyph:\n";
    // std::pair's deduction turns "on" and "kun" into const char *. Both pairs therefore have one
    // type, which the braced list needs, although the two literals differ in length.
    for (const auto &[kind, figuresOfKind] : {std::pair{"on", agreement.on}, std::pair{"kun", agreement.kun}}) {
        // The first share is measured against Unihan's readings alone. A reading that only the MJ
        // list gives does not lower it, but does keep the character out of the second share, which
        // asks for equal sets.
        out << "  " << kind << ": readings " << Share(figuresOfKind.foundReadings, figuresOfKind.readings)
            << ", whole characters " << Share(figuresOfKind.sameCharacters, figuresOfKind.characters) << '\n';
    }
}

// The characters the records are of: every plain character and every sequence's base.
std::vector<char32_t> RecordCharacters(const std::vector<SampleRecord> &records)
{
    // The set drops repeats and sorts by code point: "845B" and "845B E0102" both yield 845B once.
    // A base that has no plain record of its own still gets in through its sequences.
    std::set<char32_t> characters;
    for (const SampleRecord &record : records)
        characters.insert(record.unicode.section(u' ', 0, 0).toUInt(nullptr, 16));
    return {characters.begin(), characters.end()};
}

void WriteParts(const QString &path, const PartsData &parts)
{
    QFile file(path);
    // The write is tried only after the open has succeeded, and Truncate clears an earlier run's
    // longer file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(PartsFileText(parts)) < 0)
        throw Error(QStringLiteral("%1 cannot be written").arg(path));
    // This temporary stream is flushed at the end of the statement, so the line comes out before
    // the report, whose stream MakeSample creates later.
    QTextStream(stdout) << "parts: " << parts.characters.size() << " characters with parts; "
                        << parts.aliases.size() << " parts count as another; " << parts.cyclesRefused
                        << " cycles refused\n";
}

// Indexes arguments 1 to 5 unchecked, so main must have made sure there are six. The sources are
// read and the records built before the first folder is made, so an Error from a source leaves the
// sample folder as it was.
void MakeSample(const QStringList &arguments)
{
    const Kanjidic kanjidic = ReadKanjidic(arguments[1]);
    const MojiData moji = ReadMojiData(arguments[2]);
    // A reference into moji, which has to stay alive until the last use below.
    const Unihan &unihan = moji.unihan;
    const FontCoverage font = ReadFontCoverage(arguments[3]);
    const RadicalForms forms = FindRadicalForms(arguments[3], unihan, font.characters);
    const SampleData sample =
        BuildSampleRecords(kanjidic.entries, unihan, moji.twins, font, forms, moji.glyphs, ReadPinned(arguments[4]));
    const QString database = JoinPath(arguments[5], QStringLiteral("database"));
    // mkpath also succeeds when the folder is already there, so a sample can be built again in
    // place.
    if (!QDir().mkpath(database))
        throw Error(QStringLiteral("%1 cannot be created").arg(database));
    WriteDataTable(JoinPath(database, QStringLiteral("Data.dbf")), sample.records, kanjidic.created);
    WriteParts(JoinPath(database, QStringLiteral("Parts.txt")),
               DecomposeParts(RecordCharacters(sample.records), moji.ids, unihan, moji.radicalEquivalents));
    // The pictures use the installed typeface, found by family name, not the file in arguments[3].
    // If it is not installed, the run ends here with the table and the parts already written.
    WriteRadicalPictures(JoinPath(arguments[5], QStringLiteral("Radical")));
    QTextStream out(stdout);
    ReportRecords(out, sample);
    ReportStrokesAndRadicals(out, sample.figures);
    ReportLinks(out, sample.figures);
    ReportAgreement(out, MeasureReadingAgreement(moji.glyphs, unihan));
}

} // namespace

// Returns 0 on success, 1 when an Error ends the work and 2 for a wrong command line.
int main(int argc, char *argv[])
{
    // Only fonts are needed: no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // The object must live through the work below, since fonts need it.
    QGuiApplication app(argc, argv);
    // Taken from the application rather than argv because Qt removes the options it handles
    // itself, such as -platform, which would upset the counts below.
    const QStringList arguments = app.arguments();
    // The size is tested first, so arguments[1] is not touched when the program is run without
    // arguments.
    const bool picturesOnly = arguments.size() == 3 && arguments[1] == QLatin1String("--pictures");
    if (arguments.size() != 6 && !picturesOnly) {
        QTextStream(stderr) << "usage: quillmere-make-sample <kanjidic2.xml.gz> <moji.db> <typeface file> <sjis-codes.tsv> <sample folder>\n"
                               "       quillmere-make-sample --pictures <sample folder>\n";
        return 2;
    }
    try {
        if (picturesOnly)
            WriteRadicalPictures(JoinPath(arguments[2], QStringLiteral("Radical")));
        else
            MakeSample(arguments);
    } catch (const Error &error) {
        QTextStream(stderr) << "quillmere-make-sample: " << error.message() << '\n';
        return 1;
    }
    return 0;
}

// Builds the bundled data from the Debian packages' files:
//   quillmere-make-sample <kanjidic2.xml.gz> <Unihan folder> <typeface file> <sample folder>
// writes database/Data.dbf and the radical pictures below Radical/, and
// reports what it found.

#include "DataTableWriter.h"
#include "Error.h"
#include "FilePaths.h"
#include "FontCoverage.h"
#include "Kanjidic.h"
#include "RadicalForms.h"
#include "RadicalPictures.h"
#include "ReadingAgreement.h"
#include "SampleRecords.h"
#include "SourceFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

Unihan ReadUnihan(const QString &folder)
{
    Unihan unihan;
    for (const char *name : {"Unihan_IRGSources.txt.bz2", "Unihan_OtherMappings.txt.bz2", "Unihan_Readings.txt.bz2",
                             "Unihan_Variants.txt.bz2", "Unihan_RadicalStrokeCounts.txt.bz2"}) {
        const QString path = JoinPath(folder, QString::fromLatin1(name));
        AddUnihanFile(unihan, ReadBzip2File(path), path);
    }
    return unihan;
}

CompatibilityTwins ReadTwins(const QString &folder)
{
    const QString path = JoinPath(folder, QStringLiteral("StandardizedVariants.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 cannot be read").arg(path));
    return ReadCompatibilityTwins(file.readAll());
}

QString Share(int part, int whole)
{
    return QStringLiteral("%1 of %2 (%3 %)").arg(part).arg(whole).arg(whole == 0 ? 0.0 : 100.0 * part / whole, 0, 'f', 1);
}

void Report(const SampleData &sample, const ReadingAgreement &agreement)
{
    const SampleFigures &figures = sample.figures;
    QTextStream out(stdout);
    out << sample.records.size() << " records: " << figures.characters << " characters, " << figures.sequences
        << " variation sequences (" << figures.sequencesOnJis208 << " on JIS X 0208 characters); "
        << std::min<size_t>(sample.records.size(), SjisCodeCount) << " with a Shift-JIS code\n"
        << "stroke count from Unihan: " << figures.strokesFromUnihan << " records; readings from Unihan: "
        << figures.readingsFromUnihan << " records\n"
        << "left out, no radical or stroke count: " << figures.lacking.size();
    if (!figures.lacking.isEmpty())
        out << " (" << figures.lacking.join(u' ') << ')';
    out << "\nreadings left out, not storable: " << figures.droppedReadings.size();
    if (!figures.droppedReadings.isEmpty())
        out << " (" << figures.droppedReadings.join(QStringLiteral(", ")) << ')';
    out << "\nwith readings: " << figures.withReadings << " (through variants: " << figures.readingsThroughVariants
        << "); with pinyin: " << figures.withPinyin << "; with an MJ name: " << figures.withMjName
        << "; with variant links: " << figures.withVariants << " (" << figures.variantsCut << " cut to fit)\n"
        << "more kun and name readings than fit: " << figures.kunCut << " records, " << figures.kunCutCharacters
        << " characters; largest stroke count: "
        << figures.largestStrokes << "; standardized sequences whose twin differs: " << figures.twinsDiffering << '\n'
        << "variant radical forms:";
    for (const auto &[form, count] : figures.radicalForms)
        out << ' ' << form << '=' << count;
    out << "\non-readings shared by linked characters that both have some:\n";
    for (int kind = 0; kind < VariantKindCount; ++kind) {
        const LinkAgreement &link = figures.linkAgreement[static_cast<size_t>(kind)];
        out << "  " << VariantKindName(static_cast<VariantKind>(kind)) << ": " << Share(link.agreeing, link.pairs)
            << (LendsReadings(static_cast<VariantKind>(kind)) ? "" : ", lends no readings") << '\n';
    }
    out << "Unihan's readings agreeing with KANJIDIC2:\n";
    for (const auto &[kind, figuresOfKind] : {std::pair{"on", agreement.on}, std::pair{"kun", agreement.kun}}) {
        out << "  " << kind << ": readings " << Share(figuresOfKind.foundReadings, figuresOfKind.readings)
            << ", whole characters " << Share(figuresOfKind.sameCharacters, figuresOfKind.characters) << "; "
            << figuresOfKind.zuJiReadings << " more with ず/じ read as づ/ぢ; " << figuresOfKind.notStorable
            << " conversions not storable\n";
    }
}

void MakeSample(const QStringList &arguments)
{
    const Kanjidic kanjidic = ReadKanjidic(arguments[1]);
    const Unihan unihan = ReadUnihan(arguments[2]);
    const FontCoverage font = ReadFontCoverage(arguments[3]);
    const RadicalForms forms = FindRadicalForms(arguments[3], unihan, font.characters);
    const SampleData sample = BuildSampleRecords(kanjidic.entries, unihan, ReadTwins(arguments[2]), font, forms);
    const QString database = JoinPath(arguments[4], QStringLiteral("database"));
    if (!QDir().mkpath(database))
        throw Error(QStringLiteral("%1 cannot be created").arg(database));
    WriteDataTable(JoinPath(database, QStringLiteral("Data.dbf")), sample.records, kanjidic.created);
    WriteRadicalPictures(JoinPath(arguments[4], QStringLiteral("Radical")));
    Report(sample, MeasureReadingAgreement(kanjidic.entries, unihan));
}

} // namespace

int main(int argc, char *argv[])
{
    // Only fonts are needed: no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 5) {
        QTextStream(stderr) << "usage: quillmere-make-sample <kanjidic2.xml.gz> <Unihan folder> <typeface file> <sample folder>\n";
        return 2;
    }
    try {
        MakeSample(arguments);
    } catch (const Error &error) {
        QTextStream(stderr) << "quillmere-make-sample: " << error.message() << '\n';
        return 1;
    }
    return 0;
}

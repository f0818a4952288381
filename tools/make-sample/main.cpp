// Builds the bundled data from the Debian packages' files:
//   quillmere-make-sample <kanjidic2.xml.gz> <Unihan folder> <typeface file> <sample folder>
// writes database/Data.dbf and the radical pictures below Radical/, and
// reports what it found.

#include "DataTableWriter.h"
#include "Error.h"
#include "FilePaths.h"
#include "FontCoverage.h"
#include "Kanjidic.h"
#include "RadicalPictures.h"
#include "ReadingAgreement.h"
#include "SampleRecords.h"
#include "SourceFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

Unihan ReadUnihan(const QString &folder)
{
    Unihan unihan;
    for (const char *name : {"Unihan_IRGSources.txt.bz2", "Unihan_OtherMappings.txt.bz2", "Unihan_Readings.txt.bz2"}) {
        const QString path = JoinPath(folder, QString::fromLatin1(name));
        AddUnihanFile(unihan, ReadBzip2File(path), path);
    }
    return unihan;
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
    out << "\nUnihan's readings agreeing with KANJIDIC2:\n";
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
    const SampleData sample = BuildSampleRecords(kanjidic.entries, unihan, ReadFontCoverage(arguments[3]));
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

// Builds the bundled sample from KANJIDIC2:
//   quillmere-make-sample <kanjidic2.xml.gz> <sample folder>
// writes database/Data.dbf and the radical pictures below Radical/.

#include "DataTableWriter.h"
#include "Error.h"
#include "FilePaths.h"
#include "Kanjidic.h"
#include "RadicalPictures.h"
#include "SampleRecords.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

void MakeSample(const QString &kanjidicPath, const QString &sampleFolder)
{
    const Kanjidic kanjidic = ReadKanjidic(kanjidicPath);
    const std::vector<SampleRecord> records = BuildSampleRecords(kanjidic.entries);
    const QString database = JoinPath(sampleFolder, QStringLiteral("database"));
    if (!QDir().mkpath(database))
        throw Error(QStringLiteral("%1 cannot be created").arg(database));
    WriteDataTable(JoinPath(database, QStringLiteral("Data.dbf")), records, kanjidic.created);
    WriteRadicalPictures(JoinPath(sampleFolder, QStringLiteral("Radical")));
    QTextStream(stdout) << records.size() << " records, " << std::min<size_t>(records.size(), SjisCodeCount)
                        << " with a Shift-JIS code\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // Only fonts are needed: no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: quillmere-make-sample <kanjidic2.xml.gz> <sample folder>\n";
        return 2;
    }
    try {
        MakeSample(arguments[1], arguments[2]);
    } catch (const Error &error) {
        QTextStream(stderr) << "quillmere-make-sample: " << error.message() << '\n';
        return 1;
    }
    return 0;
}

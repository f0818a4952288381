/*
 * Reads the typeface table built into the program as a resource and finds which of its typefaces
 * are installed. FontTable loads and parses the text anew on each call and keeps nothing between
 * calls. InstalledTypefaces works only on the rows and families handed to it, so the order of the
 * table decides the order of the list.
 */
#include "FontTable.h"

#include <QFile>
#include <algorithm>

namespace {
constexpr int ColumnsPerRow = 2;

bool NamesRow(const QString &family, const FontTableRow &row)
{
    return family == row.displayName || family == row.familyName;
}
} // namespace

// Outside any namespace, as Q_INIT_RESOURCE must be.
static void RegisterFontTableResource()
{
    Q_INIT_RESOURCE(font_table);
}

QString EmbeddedFontTableText()
{
    // The resource's own static initialiser may not have run yet when the
    // table is read during another file's static initialisation.
    static const bool registered = (RegisterFontTableResource(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/quillmere/font-table.tsv"));
    const bool opened = file.open(QIODevice::ReadOnly);
    Q_ASSERT_X(opened, "EmbeddedFontTableText", "the typeface table is not among the program's resources");
    return QString::fromUtf8(file.readAll());
}

std::vector<FontTableRow> ParseFontTable(const QString &text)
{
    std::vector<FontTableRow> rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // With CRLF line ends the carriage return would stay on familyName, and no installed
        // family would equal it.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList columns = line.split(QLatin1Char('\t'));
        if (columns.size() == ColumnsPerRow)
            rows.push_back({columns[0], columns[1]});
    }
    return rows;
}

std::vector<FontTableRow> FontTable()
{
    return ParseFontTable(EmbeddedFontTableText());
}

QStringList InstalledTypefaces(const std::vector<FontTableRow> &table, const QStringList &installedFamilies)
{
    QStringList entries;
    for (const FontTableRow &row : table) {
        // When both names of a row are installed, the one earlier in installedFamilies wins. Two
        // rows that match one family add it twice.
        const auto found = std::find_if(installedFamilies.begin(), installedFamilies.end(),
                                        [&row](const QString &family) { return NamesRow(family, row); });
        if (found != installedFamilies.end())
            entries << *found;
    }
    return entries;
}

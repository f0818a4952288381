#pragma once
// The maker's typefaces the typeface list is built from, a resource chosen at
// build time, and the rule that picks the installed ones.

#include <QString>
#include <QStringList>
#include <vector>

// The table's text as configured for this build (TSV: display name, family name).
QString EmbeddedFontTableText();

struct FontTableRow {
    QString displayName; // the Japanese family name
    QString familyName;  // the Latin family name
};

// One row per line of two tab-separated texts, in the text's order; blank
// lines and lines without exactly two columns are left out.
std::vector<FontTableRow> ParseFontTable(const QString &text);

// The table of this build.
std::vector<FontTableRow> FontTable();

// For each row in order, the first installed family (walked in the given
// order) spelled exactly as its display name or its family name; rows whose
// typeface is not installed add nothing.
QStringList InstalledTypefaces(const std::vector<FontTableRow> &table, const QStringList &installedFamilies);

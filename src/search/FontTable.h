#pragma once
// The typeface table the typeface list is built from, embedded at build time.

#include <QString>

// The table's text as configured for this build (TSV: display name, family name).
QString EmbeddedFontTableText();

// quillmere-synth DATA_FOLDER RECORDS [--wide]
// Writes a synthetic character table of RECORDS records to
// DATA_FOLDER/database/Data.dbf (see SyntheticTable.h); --wide gives it the
// bundled data's columns and widths.

#include "Error.h"
#include "SyntheticTable.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    const bool wide = argc == 4 && std::strcmp(argv[3], "--wide") == 0;
    bool isNumber = false;
    const int records = argc == 3 || wide ? QString::fromLocal8Bit(argv[2]).toInt(&isNumber) : 0;
    if (!isNumber || records < 0) {
        std::fprintf(stderr, "usage: quillmere-synth DATA_FOLDER RECORDS [--wide]\n");
        return 2;
    }
    try {
        WriteSyntheticTable(QString::fromLocal8Bit(argv[1]), records, wide ? TableLayout::Wide : TableLayout::Narrow);
    } catch (const Error &error) {
        std::fprintf(stderr, "quillmere-synth: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

// quillmere-synth DATA_FOLDER RECORDS
// Writes a synthetic character table of RECORDS records to
// DATA_FOLDER/database/Data.dbf (see SyntheticTable.h).

#include "Error.h"
#include "SyntheticTable.h"

#include <QString>
#include <cstdio>

int main(int argc, char **argv)
{
    bool isNumber = false;
    const int records = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt(&isNumber) : 0;
    if (!isNumber || records < 0) {
        std::fprintf(stderr, "usage: quillmere-synth DATA_FOLDER RECORDS\n");
        return 2;
    }
    try {
        WriteSyntheticTable(QString::fromLocal8Bit(argv[1]), records);
    } catch (const Error &error) {
        std::fprintf(stderr, "quillmere-synth: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

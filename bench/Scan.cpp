#include "Scan.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "NormalizeReading.h"

#include <algorithm>

namespace {

void HandOverConditions(const ScanQuery &query, DBFReader &reader)
{
    reader.StrokeCond = query.strokes;
    reader.RadicalCond = query.radical;
    if (query.reading.isEmpty())
        return;
    const QString reading = NormalizeReading(query.reading);
    reader.OnyomiCond = reading;
    reader.KunyomiCond = reading;
    reader.PininCond = query.reading;
}

} // namespace

ScanQuery BenchmarkQuery(int search)
{
    switch (search) {
    case ReadingKa:
        return {QStringLiteral("か"), {}, {}, false};
    case Radical030:
        return {{}, QStringLiteral("030"), {}, false};
    case SjisMode:
        return {{}, {}, {}, true};
    case Strokes12:
        return {{}, {}, QStringLiteral("12"), false};
    default:
        return {};
    }
}

void Scan(const QString &dataFolder, const ScanQuery &query, DbfTable &table,
          const std::function<void(const DbfTable &)> &onMatch)
{
    DBFReader reader(dataFolder + QStringLiteral("/database/"), &table);
    reader.Open(QStringLiteral("Data.dbf"));
    if (query.sjis) {
        reader.SjisLimit = 1;
        reader.LastRecNo = std::min(reader.LastRecNo, SJIS_RECORD_LIMIT);
    }
    HandOverConditions(query, reader);
    reader.First();
    while (reader.AtEnd != 1) {
        onMatch(table);
        reader.Next();
    }
}

// The data layer alone: one search's walk of the reader over synthetic tables,
// each matching record built into the result list as the search builds it.

#include "DbfTable.h"
#include "FontData.h"
#include "Scan.h"
#include "SyntheticTable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The tables are written once per run, each into its own data folder.
class Tables
{
public:
    static QString Folder(int records)
    {
        static Tables tables;
        return tables.m_dir.path() + QLatin1Char('/') + QString::number(records);
    }

private:
    Tables()
    {
        for (int records : {SampleSizeRecords, LargeSetRecords})
            WriteSyntheticTable(m_dir.path() + QLatin1Char('/') + QString::number(records), records);
    }
    QTemporaryDir m_dir;
};

void BM_ReaderWalk(benchmark::State &state)
{
    const QString folder = Tables::Folder(static_cast<int>(state.range(0)));
    const ScanQuery query = BenchmarkQuery(static_cast<int>(state.range(1)));
    DbfTable table;
    std::vector<FontDataStruct> records;
    const int codeType = query.sjis ? CodeTypeSJIS : CodeTypeUnicode;
    const auto search = [&] {
        records.clear();
        Scan(folder, query, table, [&](const DbfTable &current) { records.push_back(ReadFontData(current, codeType)); });
    };
    // As the program's searches after its first one: the first is measured on its own below.
    search();
    for (auto _ : state)
        search();
    state.counters["matches"] = static_cast<double>(records.size());
}

// The same with a table component that has read nothing yet, as the first
// search after the program starts or after the file has changed: no text of
// an earlier opening can be reused.
void BM_ReaderWalkFirstOpening(benchmark::State &state)
{
    const QString folder = Tables::Folder(static_cast<int>(state.range(0)));
    const ScanQuery query = BenchmarkQuery(static_cast<int>(state.range(1)));
    std::vector<FontDataStruct> records;
    const int codeType = query.sjis ? CodeTypeSJIS : CodeTypeUnicode;
    for (auto _ : state) {
        records.clear();
        DbfTable table;
        Scan(folder, query, table, [&](const DbfTable &current) { records.push_back(ReadFontData(current, codeType)); });
    }
    state.counters["matches"] = static_cast<double>(records.size());
}

} // namespace

BENCHMARK(BM_ReaderWalk)
    ->ArgNames({"records", "search"})
    ->ArgsProduct({{SampleSizeRecords, LargeSetRecords}, benchmark::CreateDenseRange(0, BenchmarkSearchCount - 1, 1)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderWalkFirstOpening)
    ->ArgNames({"records", "search"})
    ->ArgsProduct({{SampleSizeRecords, LargeSetRecords}, benchmark::CreateDenseRange(0, BenchmarkSearchCount - 1, 1)})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

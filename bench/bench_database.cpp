// The data layer alone: one search's walk of the reader over synthetic tables,
// each matching record built into the result list as the search builds it;
// and searches by parts beside a reading search over the bundled data, which
// alone has a parts file.

#include "DbfTable.h"
#include "FontData.h"
#include "Scan.h"
#include "SyntheticTable.h"

#include <QTemporaryDir>
#include <iterator>
#include <memory>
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

// Which search of the same bytes by one table component is measured. The
// first decodes every text it lists; later ones find them kept by their bytes.
enum Opening { FirstOpening = 1, SecondOpening = 2, LaterOpening = 3 };

void BM_ReaderWalk(benchmark::State &state)
{
    const QString folder = Tables::Folder(static_cast<int>(state.range(0)));
    const SearchConditions query = BenchmarkQuery(static_cast<int>(state.range(1)));
    const auto opening = static_cast<Opening>(state.range(2));
    RecordList records;
    const auto search = [&](DbfTable &table) { Scan(folder, query, table, records); };
    auto table = std::make_unique<DbfTable>();
    for (int before = 1; opening == LaterOpening && before < LaterOpening; ++before)
        search(*table);
    for (auto _ : state) {
        if (opening != LaterOpening) {
            state.PauseTiming();
            table = std::make_unique<DbfTable>();
            if (opening == SecondOpening)
                search(*table);
            state.ResumeTiming();
        }
        search(*table);
    }
    state.counters["matches"] = static_cast<double>(records.size());
}

// Later searches of one table component, the parts file looked at by each
// search that asks for parts.
const SearchConditions BundledQueries[] = {
    BenchmarkQuery(ReadingKa),
    {{}, 0, 0, CodeTypeUnicode, QStringLiteral("石竒")},
    {{}, 0, 0, CodeTypeUnicode, QStringLiteral("土口")},
    {{}, 0, 0, CodeTypeUnicode, QStringLiteral("口")},
};

void BM_BundledSearch(benchmark::State &state)
{
    const SearchConditions &query = BundledQueries[state.range(0)];
    RecordList records;
    DbfTable table;
    for (auto _ : state)
        Scan(QStringLiteral(QUILLMERE_SOURCE_DIR "/sample"), query, table, records);
    state.SetLabel((query.parts.isEmpty() ? "reading " + query.reading : "parts " + query.parts).toStdString());
    state.counters["matches"] = static_cast<double>(records.size());
}

} // namespace

BENCHMARK(BM_BundledSearch)
    ->ArgName("search")
    ->DenseRange(0, std::size(BundledQueries) - 1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReaderWalk)
    ->ArgNames({"records", "search", "opening"})
    ->ArgsProduct({{SampleSizeRecords, LargeSetRecords},
                   benchmark::CreateDenseRange(0, BenchmarkSearchCount - 1, 1),
                   {LaterOpening, FirstOpening, SecondOpening}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The search against SQLite, side by side in one process: the same synthetic
// records in an SQLite table, the same queries, each match built into a list
// of records on both sides, the counts checked equal.
//
// usage: bench_sqlite [RECORDS] [ROUNDS]    (defaults: 60000 records, 21 rounds)
//
// Ours: the median of fresh table components' first searches (each opens the
// table and reads the file; the texts the loading into SQLite decoded are
// kept, as the program keeps those of its first listing) and of their second
// searches. SQLite: an in-memory database stored in UTF-16, so texts come out
// without conversion, with no index (the dBASE table has none); the query
// prepared and run anew each time, its first run and the median of the later
// ("warm") ones.

#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "Scan.h"
#include "SearchConditions.h"
#include "SyntheticTable.h"
#include "Timing.h"

#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Query {
    BenchmarkSearch search;
    const char *name;
    double target; // SQLite's warm time over our first search at least this
};

const Query Queries[] = {
    {ReadingKa, "reading か", 2.0}, {Radical030, "radical 30", 2.0}, {Strokes12, "strokes 12", 2.0},
    {NoConditions, "no condition", 1.0}, {SjisMode, "first 1,880", 1.0},
};

QString ReadingWhere(const QString &reading)
{
    QStringList tests;
    for (int column = FirstOnyomiColumn; column < PininColumn; ++column)
        tests << QStringLiteral("%1 LIKE '%2%'").arg(QLatin1String(FontDataColumns[column].name), reading);
    tests << QStringLiteral("%1 = '%2'").arg(QLatin1String(FontDataColumns[PininColumn].name), reading);
    return tests.join(QStringLiteral(" OR "));
}

// The reader's tests in SQL: a reading prefix or whole pinyin, the radical
// and the stroke count as numbers.
QString Sql(BenchmarkSearch search)
{
    QStringList columns;
    for (const FontDataColumn &column : FontDataColumns)
        columns << QLatin1String(column.name);
    const SearchConditions query = BenchmarkQuery(search);
    QString where;
    if (!query.reading.isEmpty())
        where = ReadingWhere(query.reading);
    else if (query.radical != 0)
        where = QStringLiteral("CAST(%1 AS INTEGER) = %2")
                    .arg(QLatin1String(FontDataColumns[RadicalColumn].name))
                    .arg(query.radical);
    else if (query.strokes != 0)
        where = QStringLiteral("CAST(%1 AS INTEGER) = %2")
                    .arg(QLatin1String(FontDataColumns[StrokeColumn].name))
                    .arg(query.strokes);
    else if (query.codeType == CodeTypeSJIS)
        where = QStringLiteral("rowid <= %1").arg(SjisRecordLimit);
    return QStringLiteral("SELECT %1 FROM Data%2 ORDER BY rowid")
        .arg(columns.join(QStringLiteral(", ")), where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

void Require(bool ok, sqlite3 *db, const char *what)
{
    if (!ok)
        throw Error(QStringLiteral("SQLite, %1: %2").arg(QLatin1String(what), QString::fromUtf8(sqlite3_errmsg(db))));
}

Statement Prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    Require(sqlite3_prepare16_v2(db, sql.utf16(), -1, &statement, nullptr) == SQLITE_OK, db, "prepare");
    return Statement(statement);
}

void Execute(sqlite3 *db, const char *sql)
{
    Require(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, db, sql);
}

// Every record of the table, through our reader, into an SQLite table of the same columns.
Database LoadIntoSqlite(const QString &dataFolder)
{
    sqlite3 *opened = nullptr;
    if (sqlite3_open(":memory:", &opened) != SQLITE_OK)
        throw Error(QStringLiteral("SQLite cannot open a database in memory"));
    Database db(opened);
    Execute(db.get(), "PRAGMA encoding = 'UTF-16le'");
    QStringList columns;
    QStringList parameters;
    for (const FontDataColumn &column : FontDataColumns) {
        columns << QLatin1String(column.name) + QStringLiteral(" TEXT");
        parameters << QStringLiteral("?");
    }
    Execute(db.get(), QStringLiteral("CREATE TABLE Data (%1)").arg(columns.join(QStringLiteral(", "))).toUtf8().constData());
    Execute(db.get(), "BEGIN");
    const Statement insert = Prepare(db.get(), QStringLiteral("INSERT INTO Data VALUES (%1)").arg(parameters.join(u',')));
    DbfTable table;
    std::vector<FontDataStruct> records;
    Scan(dataFolder, BenchmarkQuery(NoConditions), table, records);
    for (const FontDataStruct &record : records) {
        for (int i = 0; i < FontDataColumnCount; ++i) {
            const QString &text = record.*FontDataColumns[i].member;
            sqlite3_bind_text16(insert.get(), i + 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
        }
        Require(sqlite3_step(insert.get()) == SQLITE_DONE, db.get(), "insert");
        sqlite3_reset(insert.get());
    }
    Execute(db.get(), "COMMIT");
    return db;
}

// The query run as a program would run it, each row built as ReadFontData builds a record.
void RunSql(sqlite3 *db, const QString &sql, int codeType, std::vector<FontDataStruct> &records)
{
    const Statement statement = Prepare(db, sql);
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        FontDataStruct record;
        for (int i = 0; i < FontDataColumnCount; ++i) {
            const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement.get(), i));
            record.*FontDataColumns[i].member = QString(text, sqlite3_column_bytes16(statement.get(), i) / 2);
        }
        DeriveCodeTexts(record, codeType);
        records.push_back(std::move(record));
    }
    Require(step == SQLITE_DONE, db, "step");
}

// A query's times in ms, each the median over the rounds, and what each side found.
struct Times {
    double oursFirst = 0; // a fresh table component's first search
    double oursSecond = 0; // the same component's second
    double sqliteFirst = 0; // the query's first run (one run, not a median)
    double sqliteWarm = 0; // its later runs
    QStringList oursFound;
    QStringList sqliteFound;
};

QStringList Codes(const std::vector<FontDataStruct> &records)
{
    QStringList codes;
    for (const FontDataStruct &record : records)
        codes << record.UNICODE;
    return codes;
}

// SQLite's first run, then rounds that each time a fresh table component's
// first and second searches and one warm SQLite run. Taking turns, both sides
// meet the same moments of a machine whose speed drifts by the minute.
// Before each timed run the last result is given back untimed: destroying it
// is no part of a search. Our search returns a list of its own, as it does to
// the search panel; SQLite's rows go into one kept list, as the grid's would.
Times TimeQuery(const QString &dataFolder, sqlite3 *db, BenchmarkSearch search, int rounds,
                std::vector<FontDataStruct> &kept)
{
    const SearchConditions conditions = BenchmarkQuery(search);
    const QString sql = Sql(search);
    std::vector<FontDataStruct> ours;
    const auto oursRun = [&](DbfTable &table) {
        ours = std::vector<FontDataStruct>();
        return Milliseconds([&] { Scan(dataFolder, conditions, table, ours); });
    };
    const auto sqliteRun = [&] {
        kept.clear();
        return Milliseconds([&] { RunSql(db, sql, conditions.codeType, kept); });
    };
    Times times;
    times.sqliteFirst = sqliteRun();
    std::vector<double> oursFirst, oursSecond, sqliteWarm;
    for (int round = 0; round < rounds; ++round) {
        DbfTable table;
        oursFirst.push_back(oursRun(table));
        oursSecond.push_back(oursRun(table));
        sqliteWarm.push_back(sqliteRun());
    }
    times.oursFirst = Median(oursFirst);
    times.oursSecond = Median(oursSecond);
    times.sqliteWarm = Median(sqliteWarm);
    times.oursFound = Codes(ours);
    times.sqliteFound = Codes(kept);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : LargeSetRecords;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 21;
    if (records < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_sqlite [RECORDS] [ROUNDS]\n");
        return 2;
    }
    try {
        QTemporaryDir dir;
        WriteSyntheticTable(dir.path(), records);
        const Database db = LoadIntoSqlite(dir.path());
        // SQLite's list: its memory is taken and touched before anything is timed.
        std::vector<FontDataStruct> list(static_cast<size_t>(records));
        list.clear();
        const int processor = StayOnThisProcessor();
        std::printf("%d records, %d rounds of each query on processor %d; processor time of the searching "
                    "thread in ms,\nmedians of the rounds but for SQLite's first run\n\n",
                    records, rounds, processor);
        std::printf("%-14s %8s %10s %11s %12s %12s %9s %7s\n", "query", "matches", "ours first", "ours second",
                    "SQLite first", "SQLite warm", "× (warm)", "target");
        bool countsAgree = true;
        for (const Query &query : Queries) {
            const Times times = TimeQuery(dir.path(), db.get(), query.search, rounds, list);
            const double ratio = times.sqliteWarm / times.oursFirst;
            std::printf("%-14s %8lld %10.2f %11.2f %12.2f %12.2f %8.1f× %5.0f× %s\n", query.name,
                        static_cast<long long>(times.oursFound.size()), times.oursFirst, times.oursSecond,
                        times.sqliteFirst, times.sqliteWarm, ratio, query.target,
                        ratio >= query.target ? "met" : "missed");
            if (times.oursFound != times.sqliteFound) {
                std::fprintf(stderr, "%s: the results differ: ours %lld records, SQLite %lld\n", query.name,
                             static_cast<long long>(times.oursFound.size()),
                             static_cast<long long>(times.sqliteFound.size()));
                countsAgree = false;
            }
        }
        return countsAgree ? 0 : 1;
    } catch (const Error &error) {
        std::fprintf(stderr, "bench_sqlite: %s\n", qPrintable(error.message()));
        return 1;
    }
}

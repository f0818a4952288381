// The search against SQLite, side by side in one process: the same records in
// an SQLite table, every column of the table, the same queries, each match
// built into the list the grid is handed on both sides (where it lies, the
// code and the character its cell shows), the lists checked equal.
//
// usage: bench_sqlite [RECORDS|DATA_FOLDER] [ROUNDS] [--wide]
//        (defaults: 60000 synthetic records, 21 rounds; --wide: the columns
//        and widths of the bundled data; DATA_FOLDER: its database/Data.dbf)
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
#include "FilePaths.h"
#include "FontData.h"
#include "RadicalTable.h"
#include "Scan.h"
#include "SearchConditions.h"
#include "SyntheticTable.h"
#include "Timing.h"

#include <QStringList>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A number as the column holds it, or as one of the list of other numbers
// the table may have beside it ("11 13").
QString NumberWhere(int column, const QStringList &numbers, const QString &others, const QStringList &tableColumns)
{
    QStringList tests;
    for (const QString &number : numbers)
        tests << QStringLiteral("CAST(%1 AS INTEGER) = %2").arg(QLatin1String(FontDataColumns[column].name), number);
    if (tableColumns.contains(others, Qt::CaseInsensitive))
        tests << QStringLiteral("' ' || %1 || ' ' LIKE '% %2 %'").arg(others, numbers.first());
    return tests.join(QStringLiteral(" OR "));
}

// The reader's tests in SQL: a reading prefix or whole pinyin, the radical
// (its variant forms too) and the stroke count as numbers.
QString Sql(BenchmarkSearch search, const QStringList &tableColumns)
{
    const SearchConditions query = BenchmarkQuery(search);
    QString where;
    if (!query.reading.isEmpty()) {
        where = ReadingWhere(query.reading);
    } else if (query.radical != 0) {
        QStringList radicals{QString::number(query.radical)};
        for (int form = LastKangxiRadical + 1; form <= LastRadicalNo; ++form) {
            if (KangxiRadicalOf(form) == query.radical)
                radicals << QString::number(form);
        }
        where = NumberWhere(RadicalColumn, radicals, QStringLiteral("RADICALALT"), tableColumns);
    } else if (query.strokes != 0) {
        where = NumberWhere(StrokeColumn, {QString::number(query.strokes)}, QStringLiteral("STROKEALT"), tableColumns);
    } else if (query.codeType == CodeTypeSJIS) {
        where = QStringLiteral("rowid <= %1").arg(SjisRecordLimit);
    }
    return QStringLiteral("SELECT rowid, SJISCODE, UNICODE FROM Data%1 ORDER BY rowid")
        .arg(where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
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

// Every live record of the table, every column, through our table component,
// into an SQLite table of the same columns; rowid is the record number.
Database LoadIntoSqlite(const QString &dataFolder, QStringList &columnNames)
{
    sqlite3 *opened = nullptr;
    if (sqlite3_open(":memory:", &opened) != SQLITE_OK)
        throw Error(QStringLiteral("SQLite cannot open a database in memory"));
    Database db(opened);
    Execute(db.get(), "PRAGMA encoding = 'UTF-16le'");
    DbfTable table;
    table.SetFolder(DatabaseFolderOf(dataFolder));
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    columnNames = table.FieldNames();
    QStringList columns;
    QStringList parameters;
    for (const QString &name : columnNames) {
        columns << name + QStringLiteral(" TEXT");
        parameters << QStringLiteral("?");
    }
    Execute(db.get(), QStringLiteral("CREATE TABLE Data (%1)").arg(columns.join(QStringLiteral(", "))).toUtf8().constData());
    Execute(db.get(), "BEGIN");
    const Statement insert = Prepare(db.get(), QStringLiteral("INSERT INTO Data VALUES (%1)").arg(parameters.join(u',')));
    for (table.First(); !table.Eof(); table.Next()) {
        for (int i = 0; i < columnNames.size(); ++i) {
            const QString text = table.FieldText(i);
            sqlite3_bind_text16(insert.get(), i + 1, text.utf16(), static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
        }
        Require(sqlite3_step(insert.get()) == SQLITE_DONE, db.get(), "insert");
        sqlite3_reset(insert.get());
    }
    Execute(db.get(), "COMMIT");
    return db;
}

// What the grid is handed of a row: its number and its cell's texts.
struct SqliteRow {
    qint64 rowid;
    ListedCharacter cell;
};

QString ColumnText(sqlite3_stmt *statement, int column)
{
    const auto *text = static_cast<const QChar *>(sqlite3_column_text16(statement, column));
    return QString(text, sqlite3_column_bytes16(statement, column) / 2);
}

// The query run as a program would run it, each row built as the search
// builds a listed record from the same two columns.
void RunSql(sqlite3 *db, const QString &sql, int codeType, std::vector<SqliteRow> &rows)
{
    const Statement statement = Prepare(db, sql);
    int step;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        FontDataStruct codes;
        codes.SJISCODE = ColumnText(statement.get(), 1);
        codes.UNICODE = ColumnText(statement.get(), 2);
        DeriveCodeTexts(codes, codeType);
        rows.push_back({sqlite3_column_int64(statement.get(), 0), {codes.DispCode, codes.CharStr}});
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

QStringList Codes(const RecordList &records)
{
    QStringList codes;
    for (size_t i = 0; i < records.size(); ++i)
        codes << records.Cell(i).DispCode + records.Cell(i).CharStr;
    return codes;
}

QStringList Codes(const std::vector<SqliteRow> &rows)
{
    QStringList codes;
    for (const SqliteRow &row : rows)
        codes << row.cell.DispCode + row.cell.CharStr;
    return codes;
}

// SQLite's first run, then rounds that each time a fresh table component's
// first and second searches and one warm SQLite run. Taking turns, both sides
// meet the same moments of a machine whose speed drifts by the minute.
// Before each timed run the last result is given back untimed: destroying it
// is no part of a search. Our search returns a list of its own, as it does to
// the search panel; SQLite's rows go into one kept list, as the grid's would.
Times TimeQuery(const QString &dataFolder, sqlite3 *db, const QString &sql, BenchmarkSearch search, int rounds,
                std::vector<SqliteRow> &kept)
{
    const SearchConditions conditions = BenchmarkQuery(search);
    RecordList ours;
    const auto oursRun = [&](DbfTable &table) {
        ours = RecordList();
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
    const bool wide = argc > 1 && std::strcmp(argv[argc - 1], "--wide") == 0;
    const int arguments = wide ? argc - 1 : argc;
    const QString source = arguments > 1 ? QString::fromLocal8Bit(argv[1]) : QString::number(LargeSetRecords);
    bool synthetic = false;
    const int records = source.toInt(&synthetic);
    const int rounds = arguments > 2 ? std::atoi(argv[2]) : 21;
    if ((synthetic && records < 1) || rounds < 1) {
        std::fprintf(stderr, "usage: bench_sqlite [RECORDS|DATA_FOLDER] [ROUNDS] [--wide]\n");
        return 2;
    }
    try {
        QTemporaryDir dir;
        const QString dataFolder = synthetic ? dir.path() : source;
        if (synthetic)
            WriteSyntheticTable(dataFolder, records, wide ? TableLayout::Wide : TableLayout::Narrow);
        QStringList columns;
        const Database db = LoadIntoSqlite(dataFolder, columns);
        // SQLite's list: its memory is taken and touched before anything is timed.
        std::vector<SqliteRow> list(1000000);
        list.clear();
        const int processor = StayOnThisProcessor();
        std::printf("%s, %lld columns; %d rounds of each query on processor %d; processor time of the searching "
                    "thread in ms,\nmedians of the rounds but for SQLite's first run\n\n",
                    synthetic ? qPrintable(QStringLiteral("%1 synthetic records").arg(records)) : qPrintable(source),
                    static_cast<long long>(columns.size()), rounds, processor);
        std::printf("%-14s %8s %10s %11s %12s %12s %9s %7s\n", "query", "matches", "ours first", "ours second",
                    "SQLite first", "SQLite warm", "× (warm)", "target");
        bool countsAgree = true;
        for (const Query &query : Queries) {
            const Times times = TimeQuery(dataFolder, db.get(), Sql(query.search, columns), query.search, rounds, list);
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

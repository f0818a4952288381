// libFuzzer target: whatever bytes Data.dbf holds, opening it through the
// reader and walking every record either ends cleanly or with the reader's
// Error, reads the same texts however often the table has been opened
// before, lists for the grid what the whole records say, and never writes
// the file.
//
// Input: a 14-byte prefix that sets the search, then the table's bytes.
//   byte 0   flags: 1 the SJIS code type's limit, 2 SJIS code display, 4 stroke
//            condition, 8 radical condition, 16 reading condition, 32 a Data.cpg beside
//            the table holding the text (which must change nothing), 64 the
//            file cut to half its length once the table is open, 128 a FIFO in
//            place of the table (the opening must refuse it at once)
//   byte 1   number for the stroke condition and the radical
//   2..13    text, UTF-8 up to the first NUL: the reading and .cpg text

#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "FilePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t TextSize = 12;
constexpr size_t PrefixSize = 2 + TextSize;

enum Flags : uint8_t {
    SjisLimitFlag = 1,
    SjisDisplayFlag = 2,
    StrokeFlag = 4,
    RadicalFlag = 8,
    ReadingFlag = 16,
    CpgFlag = 32,
    CutFlag = 64,
    FifoFlag = 128,
};

struct Search {
    uint8_t flags = 0;
    int number = 0;
    QByteArray text;
};

// One working directory per process, reused for every input: a fresh
// temporary folder per run would cost more than the run itself.
class Workspace
{
public:
    Workspace()
        : m_base(QDir::tempPath() + QStringLiteral("/quillmere-dbf-fuzz-%1").arg(QCoreApplication::applicationPid()))
    {
        QDir(m_base).mkpath(QStringLiteral("database"));
    }
    ~Workspace() { QDir(m_base).removeRecursively(); }

    QString Base() const { return m_base; }
    QString TablePath() const { return m_base + QStringLiteral("/database/Data.dbf"); }
    QString CpgPath() const { return m_base + QStringLiteral("/database/Data.cpg"); }

private:
    QString m_base;
};

Workspace &Work()
{
    static Workspace workspace;
    return workspace;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the harness itself is broken, not the program
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

Search SearchFrom(const uint8_t *data)
{
    Search search;
    search.flags = data[0];
    search.number = data[1];
    const char *text = reinterpret_cast<const char *>(data + 2);
    search.text = QByteArray(text, static_cast<int>(strnlen(text, TextSize)));
    return search;
}

SearchConditions ConditionsOf(const Search &search)
{
    SearchConditions conditions;
    if (search.flags & StrokeFlag)
        conditions.strokes = search.number;
    if (search.flags & RadicalFlag)
        conditions.radical = search.number;
    if (search.flags & ReadingFlag)
        conditions.reading = QString::fromUtf8(search.text);
    if (search.flags & SjisLimitFlag)
        conditions.codeType = CodeTypeSJIS;
    return conditions;
}

// Every field by its own name, then the record the search would build; a
// table without the search's columns is an Error, which must leave the
// table usable for the next record. The same columns are missing from every
// record, so the record is built only until that Error first comes.
void ReadRecord(const DbfTable &table, int codeType, bool &buildRecords, QStringList &texts)
{
    for (const QString &name : table.FieldNames())
        texts << table.FieldByName(name);
    if (!buildRecords)
        return;
    try {
        const FontDataStruct record = ReadFontData(table, codeType);
        texts << record.DispCode << record.CharStr;
    } catch (const Error &error) {
        texts << error.message();
        buildRecords = false;
    }
}

// Every text the walk read, in order; the walk's own error ends the list.
QStringList Walk(DbfTable &table, const Search &search)
{
    QStringList texts;
    try {
        DBFReader reader(DatabaseFolderOf(Work().Base()), table, ConditionsOf(search));
        reader.Open(QStringLiteral("Data.dbf"));
        // Another program cutting the file short: what the walk has not read
        // yet is gone, which it must report, never read from elsewhere.
        if ((search.flags & CutFlag) && !QFile::resize(Work().TablePath(), QFileInfo(Work().TablePath()).size() / 2))
            std::abort();
        const int codeType = search.flags & SjisDisplayFlag ? CodeTypeSJIS : CodeTypeUnicode;
        int previous = 0;
        bool buildRecords = true;
        for (reader.First(); !reader.AtEnd(); reader.Next()) {
            // Each stop is a later record within the walk's bounds: anything else
            // would loop or read outside the table.
            if (table.RecNo() <= previous || table.RecNo() > reader.LastRecNo())
                std::abort();
            previous = table.RecNo();
            texts << QString::number(previous);
            ReadRecord(table, codeType, buildRecords, texts);
        }
        // Counting after the walk reads what it left: no stop lies past the last record.
        if (previous > table.RecordCount())
            std::abort();
    } catch (const Error &error) {
        texts << QStringLiteral("error: ") + error.message();
    }
    return texts;
}

// One component serves every search, as the search panel's does: it opens
// the bytes of this input after those of another, then the same bytes twice
// more, with the texts it kept from earlier openings. Every walk must read
// exactly what a component that has read nothing before reads.
void WalkRepeatedly(const Search &search, const QByteArray &table)
{
    static DbfTable lasting;
    DbfTable fresh;
    const QStringList truth = Walk(fresh, search);
    for (int opening = 0; opening < 3; ++opening) {
        if (search.flags & CutFlag)
            WriteFile(Work().TablePath(), table);
        if (Walk(lasting, search) != truth)
            std::abort();
    }
    if (search.flags & CutFlag)
        WriteFile(Work().TablePath(), table);
}

// The list the grid is handed: each cell's packed texts must be those of the
// whole record read again from the unchanged file, which RecordList checks
// itself, raising an error where they differ.
void ListAndReadAgain(const Search &search)
{
    RecordList listed;
    try {
        DbfTable table;
        listed = CharacterSearch(DatabaseFolderOf(Work().Base()), QStringLiteral("Data.dbf"), ConditionsOf(search), table)
                     .Collect();
    } catch (const Error &) {
        return; // the walks above met the same error
    }
    try {
        const std::vector<FontDataStruct> records = listed.Records();
        if (records.size() != listed.size())
            std::abort();
    } catch (const Error &) {
        std::abort();
    }
}

// Opening a FIFO would wait for a writer: it must be refused as no table.
void WalkFifo(const Search &search)
{
    QFile::remove(Work().TablePath());
    if (mkfifo(QFile::encodeName(Work().TablePath()).constData(), 0600) != 0)
        std::abort();
    DbfTable table;
    const QStringList texts = Walk(table, search);
    QFile::remove(Work().TablePath());
    if (texts.size() != 1 || !texts.first().contains(QStringLiteral("Data.dbf")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < PrefixSize)
        return 0;
    const Search search = SearchFrom(data);
    if (search.flags & FifoFlag) {
        WalkFifo(search);
        return 0;
    }
    const QByteArray table(reinterpret_cast<const char *>(data + PrefixSize), static_cast<int>(size - PrefixSize));
    WriteFile(Work().TablePath(), table);
    if (search.flags & CpgFlag)
        WriteFile(Work().CpgPath(), search.text);
    else
        QFile::remove(Work().CpgPath());
    WalkRepeatedly(search, table);
    if (!(search.flags & CutFlag))
        ListAndReadAgain(search);
    if (ReadFile(Work().TablePath()) != table)
        std::abort();
    return 0;
}

#include "SyntheticTable.h"
#include "CodePage.h"
#include "Error.h"
#include "FontData.h"
#include "SjisUserArea.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <shapefil.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int ReadingColumns = 7;
constexpr int OnyomiWidth = 6;
constexpr int KunyomiWidth = 16;

struct Column {
    const char *name;
    int width;
};

// The bundled data's columns, in its order and widths.
const Column WideColumns[] = {
    {"SJISCODE", 4},   {"UNICODE", 11},   {"StrokeN", 2},    {"RadicalN", 3},    {"Onyomi1", 14},  {"Onyomi2", 10},
    {"Onyomi3", 6},    {"Onyomi4", 6},    {"Onyomi5", 6},    {"Onyomi6", 6},     {"Onyomi7", 6},   {"Kunyomi1", 22},
    {"Kunyomi2", 24},  {"Kunyomi3", 16},  {"Kunyomi4", 14},  {"Kunyomi5", 24},   {"Kunyomi6", 8},  {"Kunyomi7", 8},
    {"Pinin", 6},      {"MJNAME", 8},     {"VARIANTS", 96},  {"STROKEALT", 5},   {"RADICALALT", 11}, {"KOSEKI", 6},
    {"JUKI", 6},       {"NYUKANSEI", 7},  {"NYUKANGAI", 6},  {"TOKI", 8},        {"DAIKANWA", 7},  {"SEIJI", 15},
    {"GOZOKUOF", 10},  {"GOZOKU", 35},
};

// The width of each column of FontDataColumns.
int ColumnWidth(int column)
{
    constexpr int CodeWidths[] = {4, 6, 2, 3}; // SJISCODE, UNICODE (up to 10FFFF), StrokeN, RadicalN
    if (column < FirstOnyomiColumn)
        return CodeWidths[column];
    if (column < FirstKunyomiColumn)
        return OnyomiWidth;
    return column < PininColumn ? KunyomiWidth : 6;
}

// The bundled sample (KANJIDIC2) sets the proportions: about 1.8 on-readings
// and one kun-reading a record, a quarter of them none, half of the
// kun-readings and a twentieth of the on-readings distinct, 400 pinyin.
// Readings are built from these morae, so that a common syllable starts a
// reading of a few records in a hundred.
const QStringList Morae = QStringLiteral(
    "あ い う え お か き く け こ が ぎ ぐ げ ご さ し す せ そ ざ じ ず ぜ ぞ た ち つ て と だ で "
    "な に ぬ ね の は ひ ふ へ ほ ば び ぶ べ ぼ ぱ ぴ ぷ ぺ ぽ ま み む め も や ゆ よ ら り る れ ろ わ "
    "きゃ きゅ きょ しゃ しゅ しょ ちゃ ちゅ ちょ じゃ じゅ じょ りゃ りゅ りょ ぎょ ひょ びょ みょ にゅ")
                              .split(u' ');
const QStringList OnEndings = QStringLiteral(", ん, う, い, く, つ, き, ち").split(QStringLiteral(", "));
const QStringList PinyinInitials =
    QStringLiteral("b p m f d t n l g k h j q x zh ch sh r z c s y w").split(u' ');
const QStringList PinyinFinals =
    QStringLiteral("a o e i u an en ang eng ong ai ei ao ou ia ie iao iu in ing uo ui un").split(u' ');
// How many readings a record has, drawn evenly from these.
constexpr int OnyomiCounts[] = {0, 1, 1, 1, 2, 2, 2, 3, 4};
constexpr int KunyomiCounts[] = {0, 0, 0, 1, 1, 1, 1, 2, 3};
// Kun-readings come from a fixed pool, so that they repeat as in the sample.
constexpr int KunyomiPool = 4096;
constexpr uint64_t KunyomiSeed = 0x6B756E796F6D69;

// splitmix64: a tiny generator whose output is fixed by its seed on every platform.
class Random
{
public:
    explicit Random(uint64_t seed)
        : m_state(seed) {}
    int Below(int bound) { return static_cast<int>(Next() % static_cast<uint64_t>(bound)); }
    template <size_t N>
    int Among(const int (&values)[N]) { return values[Below(static_cast<int>(N))]; }

private:
    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint64_t m_state;
};

struct Record {
    QString sjisCode;
    QString unicode;
    QString strokes;
    QString radical;
    QStringList on;
    QStringList kun;
    QString pinyin;
};

QString Pick(Random &random, const QStringList &list)
{
    return list[random.Below(static_cast<int>(list.size()))];
}

// The user-defined area first, then CJK extension A, then extension B onwards
// to the last code point, and from extension B again for larger tables.
uint CodePointOf(int index)
{
    constexpr int ExtensionACount = 0x4DB6 - 0x3400;
    constexpr int FromExtensionB = 0x110000 - 0x20000;
    if (index < SjisRecordLimit)
        return 0xE000 + index;
    index -= SjisRecordLimit;
    return index < ExtensionACount ? 0x3400 + index : 0x20000 + (index - ExtensionACount) % FromExtensionB;
}

QString KunyomiOfPool(int entry)
{
    Random random(KunyomiSeed + static_cast<uint64_t>(entry));
    QString kun;
    for (int morae = 2 + random.Below(3); morae > 0; --morae)
        kun += Pick(random, Morae);
    return kun;
}

Record MakeRecord(int index)
{
    Random random(static_cast<uint64_t>(index) + 1);
    Record record;
    if (index < SjisRecordLimit)
        record.sjisCode = UserDefinedSjisCode(index);
    record.unicode = QString::number(CodePointOf(index), 16).toUpper();
    record.strokes = QString::number(1 + random.Below(30));
    record.radical = QString::number(1 + random.Below(214));
    for (int n = random.Among(OnyomiCounts); n > 0; --n)
        record.on << Pick(random, Morae) + Pick(random, OnEndings);
    for (int n = random.Among(KunyomiCounts); n > 0; --n)
        record.kun << KunyomiOfPool(random.Below(KunyomiPool));
    record.pinyin = Pick(random, PinyinInitials) + Pick(random, PinyinFinals);
    return record;
}

QStringList RecordTexts(const Record &record)
{
    QStringList texts = {record.sjisCode, record.unicode, record.strokes, record.radical};
    for (const QStringList *readings : {&record.on, &record.kun}) {
        for (int i = 0; i < ReadingColumns; ++i)
            texts << readings->value(i);
    }
    texts << record.pinyin;
    return texts;
}

struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

void AddColumns(DBFHandle handle, const QString &path, TableLayout layout)
{
    bool added = true;
    if (layout == TableLayout::Wide) {
        for (const Column &column : WideColumns)
            added &= DBFAddField(handle, column.name, FTString, column.width, 0) >= 0;
    }
    for (int column = 0; layout == TableLayout::Narrow && column < FontDataColumnCount; ++column)
        added &= DBFAddField(handle, FontDataColumns[column].name, FTString, ColumnWidth(column), 0) >= 0;
    if (!added)
        throw Error(QStringLiteral("%1: the columns cannot be added").arg(path));
}

void WriteRecord(DBFHandle handle, int row, const QString &path, TableLayout layout)
{
    QStringList texts = RecordTexts(MakeRecord(row));
    if (layout == TableLayout::Wide)
        texts << QStringLiteral("MJ%1").arg(row + 1, 6, 10, QLatin1Char('0'));
    for (int field = 0; field < texts.size(); ++field) {
        const QString &text = texts[field];
        const bool written = text.isEmpty() ? DBFWriteNULLAttribute(handle, row, field)
                                            : DBFWriteStringAttribute(handle, row, field,
                                                                      CodePage::Japanese().Encode(text).constData());
        if (!written)
            throw Error(QStringLiteral("%1: record %2 cannot be written").arg(path).arg(row + 1));
    }
}

void WriteRecords(const QString &path, int records, TableLayout layout)
{
    DbfHandle handle(DBFCreateEx(QFile::encodeName(path).constData(), ShapelibJapaneseLanguageDriver));
    if (!handle)
        throw Error(QStringLiteral("%1 cannot be created").arg(path));
    AddColumns(handle.get(), path, layout);
    // A fixed date keeps the bytes the same from run to run.
    DBFSetLastModifiedDate(handle.get(), 126, 1, 1);
    for (int row = 0; row < records; ++row)
        WriteRecord(handle.get(), row, path, layout);
}

// A clerk's table was copied into place, or is read from the disk after a
// restart: either way the system caches it in large pieces. Written record by
// record, a few kilobytes at a time, its cache is in small pages, which the
// system copies out to a reader more than twice as slowly.
void CopyInLargePieces(const QString &from, const QString &to)
{
    constexpr qint64 Piece = 1024 * 1024;
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 cannot be read").arg(from));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("%1 cannot be created").arg(to));
    while (!source.atEnd()) {
        const QByteArray piece = source.read(Piece);
        if (piece.isEmpty() || target.write(piece) != piece.size())
            throw Error(QStringLiteral("%1 cannot be written").arg(to));
    }
}

} // namespace

void WriteSyntheticTable(const QString &dataFolder, int records, TableLayout layout)
{
    const QString folder = dataFolder + QStringLiteral("/database");
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("%1 cannot be created").arg(folder));
    const QString path = folder + QStringLiteral("/Data.dbf");
    // shapelib gives whatever it writes the extension .dbf
    const QString written = folder + QStringLiteral("/Written.dbf");
    QFile::remove(path);
    WriteRecords(written, records, layout);
    CopyInLargePieces(written, path);
    QFile::remove(written);
}

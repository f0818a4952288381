/*
 * Reads a dBASE table whole into memory, has shapelib parse its header through memory hooks, and
 * then finds records and fields by plain offsets into those bytes. Open runs LoadFile, ParseLayout
 * and First in that order; the moving methods set the current record, and the field methods read
 * from it. Record numbers start at 1 and skip deleted records, while places start at 0 and count
 * them. Decoded texts are cached per column and outlive Close, so a reopened table can use them
 * again.
 */
#include "DbfTable.h"
#include "CodePage.h"
#include "Error.h"
#include "FilePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>
#include <shapefil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Fixed dBASE header: 32 bytes, then 32 bytes per field, then 0x0D.
constexpr int FileHeaderSize = 32;
constexpr int FieldDescriptorSize = 32;
constexpr int MaxFields = 254;
constexpr char DeletedMarker = '*';
constexpr quint64 EightBlanks = 0x2020202020202020;

// shapelib reads through these hooks from memory: the table's bytes were read
// once, and a request to open anything for writing is refused.
struct MemoryFile {
    // Copies of a QByteArray share their bytes, so opening a handle on the table does not
    // duplicate it. The position is each handle's own.
    QByteArray bytes;
    SAOffset position = 0;
};

// Set just around the DBFOpenLL call, since shapelib's open hook takes a file name and has no
// argument for the bytes.
thread_local const QByteArray *t_tableBytes = nullptr;
thread_local QString t_shapelibError;

MemoryFile *AsMemory(SAFile file)
{
    return reinterpret_cast<MemoryFile *>(file);
}

SAFile MemoryOpen(const char *fileName, const char *access)
{
    // "rb" passes, while "wb", "ab" and "rb+" each hold one of these letters and are refused.
    if (std::strpbrk(access, "wa+"))
        return nullptr;
    const QString name = QString::fromLocal8Bit(fileName);
    auto *file = new MemoryFile;
    // shapelib also asks for a .cpg file beside the table. That one comes from disk, and when it
    // is absent the null result lets shapelib go on without it.
    if (name.endsWith(QLatin1String(".cpg"), Qt::CaseInsensitive)) {
        const QFileInfo info(name);
        QFile cpg(ResolvePath(info.path(), info.fileName()));
        if (!cpg.open(QIODevice::ReadOnly)) {
            delete file;
            return nullptr;
        }
        file->bytes = cpg.read(256);
    } else if (t_tableBytes) {
        file->bytes = *t_tableBytes;
    } else {
        delete file;
        return nullptr;
    }
    return reinterpret_cast<SAFile>(file);
}

SAOffset MemoryRead(void *buffer, SAOffset size, SAOffset count, SAFile handle)
{
    MemoryFile *file = AsMemory(handle);
    // The division below needs a size other than zero.
    if (size == 0)
        return 0;
    const SAOffset total = static_cast<SAOffset>(file->bytes.size());
    // A seek may have gone past the end. SAOffset is unsigned, so the plain difference would wrap
    // to a huge count.
    const SAOffset available = file->position < total ? total - file->position : 0;
    // Just whole items are delivered, as fread counts them: with 10 bytes left, a request for 5
    // items of 4 bytes gives 2 items and moves 8 bytes.
    const SAOffset items = std::min(count, available / size);
    std::memcpy(buffer, file->bytes.constData() + file->position, items * size);
    file->position += items * size;
    return items;
}

SAOffset MemoryWrite(void *, SAOffset, SAOffset, SAFile)
{
    return 0;
}

SAOffset MemorySeek(SAFile handle, SAOffset offset, int whence)
{
    MemoryFile *file = AsMemory(handle);
    const SAOffset base = whence == SEEK_END ? static_cast<SAOffset>(file->bytes.size())
                          : whence == SEEK_CUR ? file->position
                                               : 0;
    // The target is not checked against the size; MemoryRead treats a position past the end as
    // having no bytes left.
    file->position = base + offset;
    return 0;
}

SAOffset MemoryTell(SAFile handle)
{
    return AsMemory(handle)->position;
}

int MemoryFlush(SAFile)
{
    return 0;
}

int MemoryClose(SAFile handle)
{
    delete AsMemory(handle);
    return 0;
}

int MemoryRemove(const char *)
{
    return -1;
}

void RecordError(const char *message)
{
    // Kept for ParseLayout, which adds it to its own message when the open fails.
    t_shapelibError = QString::fromLocal8Bit(message);
}

double ParseDouble(const char *text)
{
    return std::strtod(text, nullptr);
}

SAHooks MemoryHooks()
{
    // The structure starts uninitialised, so a hook left out here would be a wild pointer.
    SAHooks hooks;
    hooks.FOpen = MemoryOpen;
    hooks.FRead = MemoryRead;
    hooks.FWrite = MemoryWrite;
    hooks.FSeek = MemorySeek;
    hooks.FTell = MemoryTell;
    hooks.FFlush = MemoryFlush;
    hooks.FClose = MemoryClose;
    hooks.Remove = MemoryRemove;
    hooks.Error = RecordError;
    hooks.Atof = ParseDouble;
    return hooks;
}

// Lets the handle be closed on every way out of ParseLayout, its many Fail calls included.
struct DbfCloser {
    void operator()(DBFInfo *handle) const { DBFClose(handle); }
};
using DbfHandle = std::unique_ptr<DBFInfo, DbfCloser>;

int ReadLittleEndian16(const QByteArray &bytes, int at)
{
    // Without the unsigned casts a byte of 0x80 or more could be negative and spoil the sum. Bytes
    // 34 12 give 0x1234. The caller makes sure that both bytes exist.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

bool IsPadding(char c)
{
    return c == ' ' || c == '\0';
}

// The high bit of each byte of word that is a blank or a NUL.
quint64 PaddingBytes(quint64 word)
{
    // Adding 7F to a byte's low seven bits sets its high bit unless they are all zero, and cannot
    // carry into the next byte. So 00 ends as 80, and 41 as 00. The XOR turns blanks into zeros,
    // so the same test finds them.
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7F;
    const auto zeroBytes = [](quint64 v) { return ~(((v & Low7) + Low7) | v | Low7); };
    return zeroBytes(word) | zeroBytes(word ^ EightBlanks);
}

// Pad blanks fill the rest of a field, so they are skipped eight at a time.
const char *WithoutPaddingAtEnd(const char *begin, const char *end)
{
    constexpr quint64 HighBits = 0x8080808080808080;
    while (end - begin >= 8) {
        const quint64 word = qFromLittleEndian<quint64>(end - 8);
        if (word != EightBlanks && word != 0) {
            // The little-endian read puts the field's last byte at the top of the word, so leading
            // zeros count the padding from the end. For "AB" and six blanks, 48 zero bits give 6
            // bytes to drop.
            const quint64 kept = ~PaddingBytes(word) & HighBits;
            return end - qCountLeadingZeroBits(kept) / 8;
        }
        end -= 8;
    }
    // Fewer than eight bytes are left, too few for another word, so they are tested singly.
    while (end > begin && IsPadding(end[-1]))
        --end;
    return end;
}

bool IsNumericType(char type)
{
    return type == 'N' || type == 'F';
}

} // namespace

DbfTable::DbfTable() = default;
DbfTable::~DbfTable() = default;

void DbfTable::SetConnectionString(const QString &connection)
{
    m_connection = connection;
}

QString DbfTable::Folder() const
{
    // The key must start the string or follow a semicolon, so a longer key ending in DBQ does not
    // match. The value runs to the next semicolon: "DSN=x;DBQ=C:\data;" gives C:\data.
    static const QRegularExpression dbq(QStringLiteral("(?:^|;)\\s*DBQ=([^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = dbq.match(m_connection);
    return match.hasMatch() ? match.captured(1) : QString();
}

void DbfTable::Open()
{
    // The old table goes first, so a missing folder leaves this object closed and not on its
    // former table.
    Close();
    const QString folder = Folder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw Error(QStringLiteral("データベースのフォルダー %1 がありません").arg(DisplayPath(folder)));
    m_filePath = ResolvePath(folder, m_tableName);
    // An error half-way would leave some fields and offsets set; closing again clears them before
    // the error goes on to the caller.
    try {
        LoadFile();
        ParseLayout();
    } catch (const Error &) {
        Close();
        throw;
    }
    // Counts across all tables, so two openings get different ids. It starts at 1 because 0 means
    // closed.
    static quint64 openings = 0;
    m_layoutId = ++openings;
    // First calls RequireOpen, so the flag has to be set before it.
    m_open = true;
    First();
}

void DbfTable::Close()
{
    // The text caches and the read buffer are left alone, for the next opening to compare with and
    // reuse. Views from FieldBytes must not be used after this, as the next Open may overwrite the
    // bytes.
    m_open = false;
    m_bytes.clear();
    m_fields.clear();
    m_fieldNames.clear();
    m_livePlaces.clear();
    m_recordCount = 0;
    m_codePage = nullptr;
    m_layoutId = 0;
    m_recNo = 0;
    m_current = nullptr;
    m_eof = true;
}

// The file is read whole at opening: what was read stays readable even when
// another program replaces the file while a search reads it.
void DbfTable::LoadFile()
{
    QFile file(m_filePath);
    if (!file.exists())
        Fail(QStringLiteral("ファイルがありません"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        Fail(QStringLiteral("読み込めません (%1)").arg(file.errorString()));
    // Places, counts and record numbers are ints, and this limit keeps them all in range.
    if (file.size() > std::numeric_limits<int>::max())
        Fail(QStringLiteral("大きすぎます (%1 バイト)").arg(file.size()));
    if (!m_buffer.ReadWhole(file))
        Fail(QStringLiteral("読み込めません (%1)").arg(file.errorString()));
    // Wraps the buffer without copying or owning it, so m_bytes is good just as long as m_buffer
    // keeps its contents.
    m_bytes = QByteArray::fromRawData(m_buffer.Data(), m_buffer.Size());
    // A search that reads the table once, as the first does, would only pay
    // for remembering; a table read again unchanged is likely read once more.
    m_rememberPlaces = m_buffer.Unchanged();
    // With changed contents a place may hold another record, so texts remembered by place no
    // longer apply.
    if (!m_rememberPlaces) {
        for (TextCache &texts : m_fieldTexts)
            texts.ForgetPlaces();
    }
}

void DbfTable::ParseLayout()
{
    // Makes the fixed header readable, so the byte offsets used below need no further check.
    if (m_bytes.size() < FileHeaderSize + 1)
        Fail(QStringLiteral("dBASE のテーブルではありません (ヘッダーが足りません)"));
    const int headerLength = ReadLittleEndian16(m_bytes, 8);
    const int recordLength = ReadLittleEndian16(m_bytes, 10);
    // The shortest header has one field: 32 + 32 + 1 = 65 bytes.
    if (headerLength < FileHeaderSize + FieldDescriptorSize + 1 || headerLength > m_bytes.size())
        Fail(QStringLiteral("ヘッダー長 %1 が不正です").arg(headerLength));
    // One byte for the deletion mark and at least one for data. This also keeps the division by
    // recordLength below from being one by zero.
    if (recordLength < 2)
        Fail(QStringLiteral("レコード長 %1 が不正です").arg(recordLength));

    SAHooks hooks = MemoryHooks();
    // Needed just during the call: MemoryOpen gives the handle its own shared copy, so the pointer
    // can be cleared straight after.
    t_tableBytes = &m_bytes;
    t_shapelibError.clear();
    DbfHandle handle(DBFOpenLL(m_filePath.toLocal8Bit().constData(), "rb", &hooks));
    t_tableBytes = nullptr;
    if (!handle)
        Fail(QStringLiteral("dBASE のテーブルとして読めません (ヘッダー、フィールド定義またはレコード長が壊れています) %1")
                 .arg(t_shapelibError)
                 .trimmed());

    const int fieldCount = DBFGetFieldCount(handle.get());
    if (fieldCount < 1)
        Fail(QStringLiteral("フィールドがありません"));
    // Three fields, for example, need 32 + 96 + 1 = 129 bytes of header.
    if (fieldCount > MaxFields || FileHeaderSize + fieldCount * FieldDescriptorSize + 1 > headerLength)
        Fail(QStringLiteral("フィールド数 %1 がヘッダーと合いません").arg(fieldCount));
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        DBFGetFieldInfo(handle.get(), i, name, &width, nullptr);
        const Field field{handle->panFieldOffset[i], width, handle->pachFieldType[i]};
        const QString fieldName = QString::fromLatin1(name);
        if (field.width <= 0)
            Fail(QStringLiteral("フィールド %1 の長さ %2 が不正です").arg(fieldName).arg(width));
        // Offset 0 is the deletion mark. Since the field must also end inside the record,
        // FieldBytes can read it without checking bounds again.
        if (field.offset < 1 || field.offset + field.width > recordLength)
            Fail(QStringLiteral("フィールド %1 がレコード長 %2 を超えています").arg(fieldName).arg(recordLength));
        m_fields.push_back(field);
        m_fieldNames.push_back(fieldName);
    }
    ChooseCodePage(handle->iLanguageDriver, QString::fromLatin1(handle->pszCodePage ? handle->pszCodePage : ""));
    // Needs the new field names and code page, and settles how many caches there are before
    // ExpectPlaces goes through them below.
    KeepOrResetTextCaches();
    // The count is a 32-bit number with its low half first: 0x86A0 and then 0x0001 make 100000.
    const quint32 claimed = static_cast<quint32>(ReadLittleEndian16(m_bytes, 4)) |
                            static_cast<quint32>(ReadLittleEndian16(m_bytes, 6)) << 16;
    // Whole records only; a rest such as an end-of-file byte is dropped. With a 129-byte header
    // and 50-byte records, 1180 bytes hold 21, so a claim of 22 fails. A claim below the available
    // number is accepted.
    const qint64 available = (m_bytes.size() - headerLength) / recordLength;
    if (claimed > static_cast<quint64>(available))
        Fail(QStringLiteral("ヘッダーのレコード数 %1 に対してファイルが短すぎます (%2 レコード分)")
                 .arg(claimed)
                 .arg(available));
    IndexLiveRecords(static_cast<int>(claimed), headerLength, recordLength);
    for (TextCache &texts : m_fieldTexts)
        texts.ExpectPlaces(static_cast<int>(claimed));
}

void DbfTable::IndexLiveRecords(int claimedRecords, int headerLength, int recordLength)
{
    // RecordAt works from these two, so they must be set before the first IsDeleted.
    m_headerLength = headerLength;
    m_recordLength = recordLength;
    // Deleted records are rare: while there are none, record n lies at place n.
    int firstDeleted = 0;
    while (firstDeleted < claimedRecords && !IsDeleted(firstDeleted))
        ++firstDeleted;
    m_recordCount = firstDeleted;
    if (firstDeleted == claimedRecords)
        return;
    // Starts again from place 0, because the list must cover every live record once it is used.
    // With place 2 of 0 to 4 deleted it holds 0, 1, 3, 4, and record 3 lies at place 3.
    for (int place = 0; place < claimedRecords; ++place) {
        if (!IsDeleted(place))
            m_livePlaces.push_back(place);
    }
    m_recordCount = static_cast<int>(m_livePlaces.size());
}

const char *DbfTable::RecordAt(int place) const
{
    // constData: shapelib may still share the bytes, and non-const access would copy them all.
    return m_bytes.constData() + m_headerLength + static_cast<qsizetype>(place) * m_recordLength;
}

bool DbfTable::IsDeleted(int place) const
{
    return *RecordAt(place) == DeletedMarker;
}

void DbfTable::ChooseCodePage(int languageDriver, const QString &cpgCodePage)
{
    // shapelib reports the .cpg text, or "LDID/n" for the header's language driver.
    QString name;
    // A .cpg file wins over the header's driver byte, and Japanese is the last resort when neither
    // gives a name.
    if (!cpgCodePage.isEmpty() && !cpgCodePage.startsWith(QLatin1String("LDID/")))
        name = CodePageForCpgText(cpgCodePage);
    if (name.isEmpty())
        name = CodePageForLanguageDriver(languageDriver);
    if (name.isEmpty())
        name = CodePage::Japanese().Name();
    try {
        // An unknown name is reported again through Fail, so that the message also says which
        // table it came from.
        m_codePage = &CodePage::Named(name);
    } catch (const Error &) {
        Fail(QStringLiteral("文字コード %1 を扱えません").arg(name));
    }
}

// A decoded text depends only on its bytes and the code page, so the texts
// are kept from one opening to the next while the columns stay the same:
// every search opens the table anew.
void DbfTable::KeepOrResetTextCaches()
{
    // Column names are compared in order, since the caches are found by field index. Code pages
    // are compared by address.
    if (m_fieldNames == m_textCacheColumns && m_codePage == m_textCacheCodePage)
        return;
    m_fieldTexts.assign(m_fields.size(), TextCache());
    m_textCacheColumns = m_fieldNames;
    m_textCacheCodePage = m_codePage;
}

void DbfTable::RequireOpen() const
{
    if (!m_open)
        throw Error(QStringLiteral("テーブル %1 が開かれていません").arg(m_tableName));
}

void DbfTable::First()
{
    RequireOpen();
    // An empty table has no record 1, so it goes to the state without a current record.
    MoveTo(m_recordCount == 0 ? 0 : 1);
}

void DbfTable::Last()
{
    RequireOpen();
    MoveTo(m_recordCount);
}

void DbfTable::Next()
{
    RequireOpen();
    // Stepping past the last record sets just the end flag: the record number and the current
    // record stay, and its fields can still be read.
    if (m_recNo >= RecordCount()) {
        m_eof = true;
        return;
    }
    MoveTo(m_recNo + 1);
}

void DbfTable::SetRecNo(int recNo)
{
    RequireOpen();
    // In an empty table no number is an error; the call ends at end-of-file, whatever was asked.
    if (m_recordCount == 0) {
        m_eof = true;
        return;
    }
    if (recNo < 1 || recNo > RecordCount())
        Fail(QStringLiteral("レコード番号 %1 はありません").arg(recNo));
    MoveTo(recNo);
}

// recNo is 0 only for an empty table.
void DbfTable::MoveTo(int recNo)
{
    m_recNo = recNo;
    m_eof = recNo == 0;
    if (recNo == 0) {
        m_current = nullptr;
        return;
    }
    const size_t live = static_cast<size_t>(recNo - 1);
    // An empty list means that nothing is deleted, so record n is at place n - 1.
    m_currentPlace = m_livePlaces.empty() ? recNo - 1 : m_livePlaces[live];
    m_current = RecordAt(m_currentPlace);
}

int DbfTable::FieldIndex(const QString &name) const
{
    RequireOpen();
    // Letter case is ignored, and the first match wins if a name occurs twice. A missing name
    // throws, so callers get no index to check.
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    Fail(QStringLiteral("フィールド %1 がありません").arg(name));
}

QString DbfTable::FieldByName(const QString &name) const
{
    return FieldText(FieldIndex(name));
}

void DbfTable::FailWithoutCurrentRecord() const
{
    // A closed table has no current record either, so this gives the more exact error first.
    RequireOpen();
    Fail(QStringLiteral("現在のレコードがありません"));
}

QByteArrayView DbfTable::FieldBytes(int fieldIndex) const
{
    // The result points into the table's bytes and is not a copy. Padding at the end goes for all
    // types, but blanks at the start only for numbers, where they align the digits; in text they
    // belong to the value.
    const Field &field = m_fields.at(static_cast<size_t>(fieldIndex));
    const char *begin = CurrentRecord() + field.offset;
    const char *end = WithoutPaddingAtEnd(begin, begin + field.width);
    if (IsNumericType(field.type)) {
        while (begin < end && IsPadding(*begin))
            ++begin;
        // Asterisks filling a numeric field mean that it has no usable value, so it reads as
        // empty. The test also holds for a field with nothing left.
        if (std::all_of(begin, end, [](char c) { return c == '*'; }))
            return {};
    }
    return QByteArrayView(begin, end);
}

QString DbfTable::DecodedFieldText(int fieldIndex) const
{
    TextCache &texts = FieldTexts(fieldIndex);
    const QByteArrayView bytes = FieldBytes(fieldIndex);
    // Looks the text up by its bytes alone while the file is new or changed, and also by its place
    // once a reading has found it unchanged.
    if (!m_rememberPlaces)
        return texts.Text(bytes, *m_codePage);
    return texts.TextAt(m_currentPlace, bytes, *m_codePage);
}

TextCache &DbfTable::FieldTexts(int fieldIndex) const
{
    TextCache &texts = m_fieldTexts.at(static_cast<size_t>(fieldIndex));
    // Checked here, before either caller goes on to the field's bytes.
    if (!m_current)
        FailWithoutCurrentRecord();
    return texts;
}

QStringView DbfTable::DecodedFieldView(int fieldIndex, DecodeBuffer &buffer) const
{
    TextCache &texts = FieldTexts(fieldIndex);
    const QByteArrayView bytes = FieldBytes(fieldIndex);
    if (m_rememberPlaces) {
        // Called for its effect of remembering the text, not for its result. If the cache still
        // has none for this place, the text is decoded below.
        texts.TextAt(m_currentPlace, bytes, *m_codePage);
        if (const QString *known = texts.Known(m_currentPlace))
            return *known;
    }
    // The view then points into the caller's buffer, so it lasts only until that buffer is reused
    // or destroyed.
    m_codePage->DecodeInto(bytes.data(), static_cast<int>(bytes.size()), buffer);
    return QStringView(buffer.constData(), buffer.size());
}

QString DbfTable::CodePageName() const
{
    // Close clears the code page, so a closed table gives an empty name.
    return m_codePage ? m_codePage->Name() : QString();
}

void DbfTable::Fail(const QString &what) const
{
    throw Error(QStringLiteral("データベース %1: %2").arg(DisplayPath(m_filePath), what));
}

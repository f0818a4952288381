#include "DbfTable.h"
#include "Error.h"
#include "FilePaths.h"
#include "ShapelibHooks.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// Fixed dBASE header: 32 bytes, then 32 bytes per field, then 0x0D.
constexpr int FileHeaderSize = 32;
constexpr int FieldDescriptorSize = 32;
constexpr int MaxFields = 254;
constexpr char FieldTerminator = 0x0D;
constexpr int FieldWidthAt = 16; // in a field descriptor, one byte
// Where the header keeps its numbers, little-endian.
constexpr int RecordCountAt = 4;  // 32 bits
constexpr int HeaderLengthAt = 8; // 16 bits
constexpr int RecordLengthAt = 10; // 16 bits
constexpr quint64 EightBlanks = 0x2020202020202020;
// Small enough to stay in the processor's cache while its records are walked.
constexpr int BufferBytes = 128 * 1024;

int ReadLittleEndian16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 ReadLittleEndian32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

bool IsPadding(char c)
{
    return c == ' ' || c == '\0';
}

// The high bit of each byte of word that is a blank or a NUL.
quint64 PaddingBytes(quint64 word)
{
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
            const quint64 kept = ~PaddingBytes(word) & HighBits;
            return end - qCountLeadingZeroBits(kept) / 8;
        }
        end -= 8;
    }
    while (end > begin && IsPadding(end[-1]))
        --end;
    return end;
}

// The field descriptors before the terminator, or -1 when the header ends
// before one: shapelib would then take the header's length for the truth and
// read a record's bytes as fields.
int DescriptorCount(const QByteArray &header)
{
    for (int at = FileHeaderSize; at < header.size(); at += FieldDescriptorSize) {
        if (header[at] == FieldTerminator)
            return (at - FileHeaderSize) / FieldDescriptorSize;
    }
    return -1;
}

int SumOfFieldWidths(const QByteArray &header, int descriptors)
{
    int sum = 0;
    for (int i = 0; i < descriptors; ++i)
        sum += static_cast<uchar>(header[FileHeaderSize + i * FieldDescriptorSize + FieldWidthAt]);
    return sum;
}

bool IsNumericType(char type)
{
    return type == 'N' || type == 'F';
}

} // namespace

DbfTable::DbfTable() = default;
DbfTable::~DbfTable() = default;

void DbfTable::Open()
{
    Close();
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        throw Error(QStringLiteral("データベースのフォルダー %1 がありません").arg(DisplayPath(m_folder)));
    m_filePath = ResolvePath(m_folder, m_tableName);
    try {
        OpenFile();
        ParseLayout();
    } catch (const Error &) {
        Close();
        throw;
    }
    m_layoutId = ++m_openings;
    m_open = true;
    First();
}

void DbfTable::Close()
{
    m_open = false;
    m_buffer.Close();
    m_fields.clear();
    m_fieldNames.clear();
    m_fieldTexts.clear();
    m_livePlaces.clear();
    m_anyDeleted = false;
    m_declaredRecords = 0;
    m_placesRead = 0;
    m_liveRecords = 0;
    m_layoutId = 0;
    m_recNo = 0;
    m_place = -1;
    m_current = nullptr;
    m_eof = true;
}

// The file is read in pieces through one reused buffer as the cursor goes.
// Only what the header declares is ever read, so a file that grows while
// read, or a device that never ends, costs no more than the table it claims to be.
void DbfTable::OpenFile()
{
    switch (m_buffer.Open(m_filePath)) {
    case FileBuffer::Opening::Opened:
        return;
    case FileBuffer::Opening::Missing:
        Fail(QStringLiteral("ファイルがありません"));
    case FileBuffer::Opening::NotRegularFile:
        Fail(QStringLiteral("読み込めません (通常のファイルではありません)"));
    case FileBuffer::Opening::Unreadable:
        break;
    }
    Fail(QStringLiteral("読み込めません (%1)").arg(m_buffer.ErrorString()));
}

const char *DbfTable::ReadBytes(qint64 offset, qsizetype size, qsizetype ahead)
{
    const char *bytes = m_buffer.Bytes(offset, size, ahead);
    if (bytes)
        return bytes;
    if (!m_buffer.ErrorString().isEmpty())
        Fail(QStringLiteral("読み込めません (%1)").arg(m_buffer.ErrorString()));
    Fail(QStringLiteral("読み込み中にファイルが短くなりました"));
}

void DbfTable::ParseLayout()
{
    const qint64 fileSize = m_buffer.FileSize();
    if (fileSize < FileHeaderSize + 1)
        Fail(QStringLiteral("dBASE のテーブルではありません (ヘッダーが足りません)"));
    const QByteArray start(ReadBytes(0, FileHeaderSize, FileHeaderSize), FileHeaderSize);
    const int headerLength = ReadLittleEndian16(start, HeaderLengthAt);
    const int recordLength = ReadLittleEndian16(start, RecordLengthAt);
    if (headerLength < FileHeaderSize + FieldDescriptorSize + 1 || headerLength > fileSize)
        Fail(QStringLiteral("ヘッダー長 %1 が不正です").arg(headerLength));
    if (recordLength < 2)
        Fail(QStringLiteral("レコード長 %1 が不正です").arg(recordLength));
    const QByteArray header(ReadBytes(0, headerLength, headerLength), headerLength);
    const int fieldCount = CheckFieldLayout(header, recordLength);

    QString shapelibError;
    const DbfHandle handle = OpenDbfInMemory(header, shapelibError);
    if (!handle || DBFGetFieldCount(handle.get()) != fieldCount)
        Fail(QStringLiteral("dBASE のテーブルとして読めません (ヘッダー、フィールド定義またはレコード長が壊れています) %1")
                 .arg(shapelibError)
                 .trimmed());
    for (int i = 0; i < fieldCount; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        DBFGetFieldInfo(handle.get(), i, name, &width, nullptr);
        const Field field{handle->panFieldOffset[i], width, handle->pachFieldType[i]};
        const QString fieldName = QString::fromLatin1(name);
        if (field.width <= 0)
            Fail(QStringLiteral("フィールド %1 の長さ %2 が不正です").arg(fieldName).arg(width));
        m_fields.push_back(field);
        m_fieldNames.push_back(fieldName);
        m_fieldTexts.push_back(&TextCache::ForColumn(fieldName));
    }
    const quint32 claimed = ReadLittleEndian32(start, RecordCountAt);
    const qint64 available = (fileSize - headerLength) / recordLength;
    if (claimed > static_cast<quint64>(available))
        Fail(QStringLiteral("ヘッダーのレコード数 %1 に対してファイルが短すぎます (%2 レコード分)")
                 .arg(claimed)
                 .arg(available));
    if (claimed > static_cast<quint32>(std::numeric_limits<int>::max()))
        Fail(QStringLiteral("大きすぎます (%1 レコード)").arg(claimed));
    SetRecordLayout(static_cast<int>(claimed), headerLength, recordLength);
}

// The header whole, as shapelib's own reader checks it: the descriptors end
// at the terminator inside the header's length, and a record is its deleted
// mark and the fields' widths, no more and no less. Gives the field count.
int DbfTable::CheckFieldLayout(const QByteArray &header, int recordLength) const
{
    const int fieldCount = DescriptorCount(header);
    if (fieldCount < 0)
        Fail(QStringLiteral("ヘッダー長 %1 バイトの中にフィールド定義の終わり (0x0D) がありません").arg(header.size()));
    if (fieldCount < 1)
        Fail(QStringLiteral("フィールドがありません"));
    if (fieldCount > MaxFields)
        Fail(QStringLiteral("フィールド数 %1 は多すぎます (%2 まで)").arg(fieldCount).arg(MaxFields));
    const int widths = SumOfFieldWidths(header, fieldCount);
    if (recordLength != 1 + widths)
        Fail(QStringLiteral("レコード長 %1 がフィールドの長さの合計 %2 と削除マークの 1 バイトに合いません")
                 .arg(recordLength)
                 .arg(widths));
    return fieldCount;
}

void DbfTable::SetRecordLayout(int declaredRecords, int headerLength, int recordLength)
{
    m_declaredRecords = declaredRecords;
    m_headerLength = headerLength;
    m_recordLength = recordLength;
    m_readAhead = std::max(BufferBytes / recordLength, 1) * recordLength;
    m_recordsEnd = headerLength + static_cast<qint64>(declaredRecords) * recordLength;
}

// Looks at deleted marks from where the last look stopped until record recNo
// is found or the records end; says whether it was found. Moves the buffer,
// so the caller moves the cursor after it.
bool DbfTable::FindRecord(int recNo)
{
    while (m_liveRecords < recNo && m_placesRead < m_declaredRecords) {
        const int place = m_placesRead;
        const bool deleted = IsDeleted(place);
        ++m_placesRead;
        if (deleted) {
            if (!m_anyDeleted) {
                m_livePlaces.resize(static_cast<size_t>(m_liveRecords));
                std::iota(m_livePlaces.begin(), m_livePlaces.end(), 0);
            }
            m_anyDeleted = true;
            continue;
        }
        CountLiveRecord(place);
    }
    return m_liveRecords >= recNo;
}

int DbfTable::PlaceOf(int recNo) const
{
    return m_anyDeleted ? m_livePlaces[static_cast<size_t>(recNo - 1)] : recNo - 1;
}

const char *DbfTable::RecordAt(int place)
{
    // The records from place on that fit the buffer, read at once.
    const qint64 offset = m_headerLength + static_cast<qint64>(place) * m_recordLength;
    return ReadBytes(offset, m_recordLength, std::min(m_readAhead, m_recordsEnd - offset));
}

bool DbfTable::IsDeleted(int place)
{
    return *RecordAt(place) == DeletedMarker;
}

void DbfTable::RequireOpen() const
{
    if (!m_open)
        throw Error(QStringLiteral("テーブル %1 が開かれていません").arg(m_tableName));
}

void DbfTable::First()
{
    RequireOpen();
    MoveTo(FindRecord(1) ? 1 : 0);
}

void DbfTable::Last()
{
    RequireOpen();
    FindRecord(std::numeric_limits<int>::max());
    MoveTo(m_liveRecords);
}

void DbfTable::NextRecord()
{
    RequireOpen();
    // The last record a header can declare is the largest int: no record follows it.
    if (m_recNo > 0 && m_recNo < m_declaredRecords && FindRecord(m_recNo + 1)) {
        MoveTo(m_recNo + 1);
        return;
    }
    KeepCurrentRecord();
    m_eof = true;
}

void DbfTable::SetRecNo(int recNo)
{
    RequireOpen();
    const bool found = FindRecord(std::max(recNo, 1)) && recNo >= 1;
    if (m_liveRecords == 0) {
        m_eof = true;
        return;
    }
    if (!found) {
        KeepCurrentRecord();
        Fail(QStringLiteral("レコード番号 %1 はありません").arg(recNo));
    }
    MoveTo(recNo);
}

void DbfTable::SetPlace(int place)
{
    RequireOpen();
    if (place < 0 || place >= m_declaredRecords)
        Fail(QStringLiteral("レコード %1 番目はありません (%2 レコード)").arg(place + 1).arg(m_declaredRecords));
    const char *record = RecordAt(place);
    if (*record == DeletedMarker)
        Fail(QStringLiteral("レコード %1 番目は削除されています").arg(place + 1));
    m_recNo = 0;
    m_place = place;
    m_current = record;
    m_eof = false;
}

int DbfTable::RecordCount()
{
    if (!m_open)
        return 0;
    FindRecord(std::numeric_limits<int>::max());
    KeepCurrentRecord();
    return m_liveRecords;
}

// recNo is 0 only for an empty table.
void DbfTable::MoveTo(int recNo)
{
    m_recNo = recNo;
    m_eof = recNo == 0;
    m_place = recNo == 0 ? -1 : PlaceOf(recNo);
    m_current = recNo == 0 ? nullptr : RecordAt(m_place);
}

// Looking ahead for deleted marks may have moved the buffer off the record
// the cursor stays on.
void DbfTable::KeepCurrentRecord()
{
    if (m_current)
        m_current = RecordAt(m_place);
}

int DbfTable::FieldIndex(const QString &name) const
{
    RequireOpen();
    const int index = FindField(name);
    if (index < 0)
        Fail(QStringLiteral("フィールド %1 がありません").arg(name));
    return index;
}

int DbfTable::FindField(const QString &name) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString DbfTable::FieldByName(const QString &name) const
{
    return FieldText(FieldIndex(name));
}

void DbfTable::FailWithoutCurrentRecord() const
{
    RequireOpen();
    Fail(QStringLiteral("現在のレコードがありません"));
}

QByteArrayView DbfTable::FieldBytes(int fieldIndex) const
{
    const char *record = CurrentRecord();
    const Field &field = m_fields.at(static_cast<size_t>(fieldIndex));
    const char *begin = record + field.offset;
    const char *end = WithoutPaddingAtEnd(begin, begin + field.width);
    if (IsNumericType(field.type)) {
        while (begin < end && IsPadding(*begin))
            ++begin;
        if (std::all_of(begin, end, [](char c) { return c == '*'; }))
            return {};
    }
    return QByteArrayView(begin, end);
}

bool DbfTable::FieldStartsWith(int fieldIndex, QByteArrayView prefix) const
{
    // A search tests seven readings of every record: a prefix that does not
    // end in padding is found in the field's bytes without cutting them.
    const char *record = CurrentRecord();
    const Field &field = m_fields.at(static_cast<size_t>(fieldIndex));
    if (prefix.isEmpty() || IsPadding(prefix.back()) || IsNumericType(field.type))
        return FieldBytes(fieldIndex).startsWith(prefix);
    return prefix.size() <= field.width && std::memcmp(record + field.offset, prefix.data(), prefix.size()) == 0;
}

QString DbfTable::FieldText(int fieldIndex) const
{
    const QByteArrayView bytes = FieldBytes(fieldIndex);
    return m_fieldTexts[static_cast<size_t>(fieldIndex)]->Text(bytes, TextCodePage());
}

QStringView DbfTable::FieldView(int fieldIndex, DecodeBuffer &buffer) const
{
    const QByteArrayView bytes = FieldBytes(fieldIndex);
    TextCodePage().DecodeInto(bytes.data(), static_cast<int>(bytes.size()), buffer);
    return QStringView(buffer.constData(), buffer.size());
}

void DbfTable::Fail(const QString &what) const
{
    throw Error(QStringLiteral("データベース %1: %2").arg(DisplayPath(m_filePath), what));
}

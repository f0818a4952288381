/*
 * Walks a character table for the records that meet the search conditions and keeps each match as
 * a small entry: its place in the table, its character and its code, both packed into 32 bits.
 * CharacterSearch positions the reader on the first match, and Collect appends one entry per match
 * to a RecordList. Entries are gathered in pieces, and a piece equal to the one at the same
 * position in an earlier list is shared with it. Cell rebuilds the two listed texts from an entry
 * alone, while Record and Records go back to the table for the full record and check that it still
 * matches the list.
 */
#include "CharacterSearch.h"
#include "DBFReader.h"
#include "DbfTable.h"

#include <algorithm>
#include <optional>

namespace {

// A packed character: its code point in the low bits and, above them, the
// mark of its variation selector plus one (0 for none). 0 is no character.
// Spelled instead marks an index into the texts kept as written.
constexpr quint32 Spelled = 0x80000000u;
// 21 bits hold every code point up to 10FFFF. The mark plus one is at most 100 hexadecimal, so it
// ends at bit 29 and never touches the Spelled bit.
constexpr int MarkShift = 21;
constexpr quint32 CodeMask = (1u << MarkShift) - 1;
// A packed code is written as hexadecimal digits, at least four, and for a
// sequence "+" and the selector's mark in two digits, as the band shows it.
constexpr qsizetype MinCodeDigits = 4;
constexpr qsizetype MaxCodeDigits = 6;
constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr quint32 Marks = 0x100;

int RecordsToWalk(const DBFReader &reader)
{
    // Both ends count: records 1 to 10 give 10. A last number below the first, as in an empty
    // table, gives 0.
    return std::max(reader.LastRecNo() - reader.FirstRecNo() + 1, 0);
}

QString CodeText(quint32 code)
{
    const quint32 value = code & CodeMask;
    const quint32 mark = code >> MarkShift;
    QString text;
    // Digits come from the low end and are put in front; the size test pads short values, so 41
    // becomes "0041" while 20B9F keeps its five digits.
    for (quint32 rest = value; rest != 0 || text.size() < MinCodeDigits; rest >>= 4)
        text.prepend(QLatin1Char(HexDigits[rest & 0xF]));
    return mark == 0 ? text : SequenceDispCode(text, mark - 1);
}

QString CharacterTextOfPacked(quint32 character)
{
    if (character == 0)
        return QString();
    const quint32 mark = character >> MarkShift;
    return CharacterTextOf(character & CodeMask, mark == 0 ? 0 : SelectorOfMark(mark - 1));
}

// The value of upper-case hexadecimal digits written as CodeText writes them.
template <typename Text>
std::optional<quint32> PackedHex(Text digits)
{
    // A leading zero is allowed only within the four-digit minimum: CodeText would write "03042"
    // as "3042", so the longer spelling must not be packed.
    if (digits.size() < MinCodeDigits || digits.size() > MaxCodeDigits ||
        (digits.size() > MinCodeDigits && UnitOf(digits.front()) == u'0'))
        return std::nullopt;
    quint32 value = 0;
    for (const auto c : digits) {
        const char16_t unit = UnitOf(c);
        // 16 stands for no digit. Lower-case letters end here too, since CodeText writes only
        // upper case and the original spelling would be lost.
        const quint32 digit = unit >= u'0' && unit <= u'9' ? unit - u'0' : unit >= u'A' && unit <= u'F' ? unit - u'A' + 10 : 16;
        if (digit == 16)
            return std::nullopt;
        value = value << 4 | digit;
    }
    // Six digits can reach FFFFFF, which would spill into the mark's bits.
    return value <= CodeMask ? std::optional<quint32>(value) : std::nullopt;
}

std::optional<quint32> PackedCode(const QString &text)
{
    const qsizetype plus = text.indexOf(u'+');
    const std::optional<quint32> value = PackedHex(QStringView(text).first(plus < 0 ? text.size() : plus));
    if (!value)
        return std::nullopt;
    // "3042+01" has mark 1, stored as 2 above bit 21, giving 403042 hexadecimal. A tail that is no
    // hexadecimal number reads as 0, so it is the comparison below that turns it away.
    const quint32 code = plus < 0 ? *value : *value | (QStringView(text).sliced(plus + 1).toUInt(nullptr, 16) + 1) << MarkShift;
    // Whatever does not come back the same as written is kept as written.
    if (code >> MarkShift > Marks || CodeText(code) != text)
        return std::nullopt;
    return code;
}

std::optional<quint32> PackedCharacter(const QString &text)
{
    // An empty text packs to 0. A text holding just U+0000 would pack to 0 as well, but it fails
    // the comparison at the end because 0 unpacks to an empty text.
    if (text.isEmpty())
        return 0;
    const QList<uint> points = text.toUcs4();
    if (points.size() > 2 || !IsUnicodeScalar(points[0]))
        return std::nullopt;
    quint32 character = points[0];
    if (points.size() == 2) {
        const std::optional<uint> mark = SelectorMark(points[1]);
        if (!mark)
            return std::nullopt;
        character |= (*mark + 1) << MarkShift;
    }
    // A text that is not one character, or one of a sequence, is kept as written.
    if (CharacterTextOfPacked(character) != text)
        return std::nullopt;
    return character;
}

} // namespace

RecordList::RecordList(std::vector<FontDataStruct> records)
    : m_whole(std::move(records))
{
    // These records come from memory, so their entries have place -1 and must never be looked up
    // in a table; Record and Records answer from m_whole instead.
    for (const FontDataStruct &record : m_whole)
        Append(-1, {record.DispCode, record.CharStr});
    Seal();
}

void RecordList::Push(const Entry &entry)
{
    if (!m_filling) {
        m_filling = std::make_shared<Piece>();
        m_filling->reserve(PieceEntries);
    }
    m_filling->push_back(entry);
    ++m_size;
    // Every piece but the last therefore holds exactly PieceEntries entries.
    if (m_filling->size() == PieceEntries)
        Seal();
}

void RecordList::Seal()
{
    if (!m_filling)
        return;
    const size_t piece = m_pieces.size();
    // Pieces are compared by position only: one match added or lost near the start shifts all
    // later entries, and the pieces after it are then no longer shared.
    if (m_earlier && piece < m_earlier->m_pieces.size() && SamePiece(*m_earlier, piece))
        m_pieces.push_back(m_earlier->m_pieces[piece]);
    else
        m_pieces.push_back(std::move(m_filling));
    // Needed when the earlier piece was taken: the filled copy is dropped here, and the next Push
    // starts a fresh piece.
    m_filling.reset();
}

// The filling piece against other's piece there, texts kept as written too.
bool RecordList::SamePiece(const RecordList &other, size_t piece) const
{
    const Piece &theirs = *other.m_pieces[piece];
    if (theirs.size() != m_filling->size())
        return false;
    for (size_t i = 0; i < theirs.size(); ++i) {
        const Entry &mine = (*m_filling)[i];
        const Entry &their = theirs[i];
        if (mine.place != their.place || mine.character != their.character || mine.code != their.code)
            return false;
        // Equal entries carry the same index, but each list has its own m_spelled. A shared piece
        // is read through the list that holds it, so the texts behind the index must agree as
        // well.
        if (mine.character & Spelled) {
            const ListedCharacter &a = m_spelled[mine.character & ~Spelled];
            const ListedCharacter &b = other.m_spelled[their.character & ~Spelled];
            if (a.DispCode != b.DispCode || a.CharStr != b.CharStr)
                return false;
        }
    }
    return true;
}

void RecordList::Append(qint32 place, const ListedCharacter &cell)
{
    // Both texts must pack, or both are kept as written: an entry has one Spelled bit, and the
    // index beside it leads to the pair. The third such pair is entry 80000002 hexadecimal.
    const std::optional<quint32> character = PackedCharacter(cell.CharStr);
    const std::optional<quint32> code = PackedCode(cell.DispCode);
    if (character && code) {
        Push({place, *character, *code});
        return;
    }
    Push({place, Spelled | static_cast<quint32>(m_spelled.size()), 0});
    m_spelled.push_back(cell);
}

// Most records write their code as CodeText does, and that code is the
// character: packed straight from the field's bytes, with no text made.
void RecordList::AppendFrom(const DbfTable &table, int unicodeField, int sjisField)
{
    const std::optional<quint32> character = PackedHex(table.FieldBytes(unicodeField));
    if (character && IsUnicodeScalar(*character)) {
        // Under Shift-JIS the code shown comes from its own field; otherwise it is the character's
        // code point. A field that does not pack sends the record down the slower path below,
        // which derives both texts and lets Append try again.
        const std::optional<quint32> code = m_codeType == CodeTypeSJIS ? PackedHex(table.FieldBytes(sjisField)) : character;
        if (code) {
            Push({table.Place(), *character, *code});
            return;
        }
    }
    FontDataStruct codes;
    codes.SJISCODE = table.FieldText(sjisField);
    codes.UNICODE = table.FieldText(unicodeField);
    DeriveCodeTexts(codes, m_codeType);
    Append(table.Place(), {codes.DispCode, codes.CharStr});
}

ListedCharacter RecordList::Cell(size_t index) const
{
    const Entry &entry = At(index);
    if (entry.character & Spelled)
        return m_spelled[entry.character & ~Spelled];
    return {CodeText(entry.code), CharacterTextOfPacked(entry.character)};
}

void RecordList::OpenTable(DbfTable &table) const
{
    table.SetFolder(m_folder);
    table.SetTableName(m_tableName);
    table.Open();
}

FontDataStruct RecordList::ReadWhole(DbfTable &table, size_t index, FontDataColumnPositions &columns) const
{
    // The list keeps only the place, so the table may have been rewritten since the search. The
    // record read now must give the same code and character as the listed cell, or the table
    // reports a failure; the message counts records from one, places from zero.
    table.SetPlace(At(index).place);
    const FontDataStruct record = ReadFontData(table, m_codeType, columns);
    const ListedCharacter listed = Cell(index);
    if (record.DispCode != listed.DispCode || record.CharStr != listed.CharStr)
        table.Fail(QStringLiteral("検索の後で変わりました (%1 番目のレコードは %2 ではなくなっています)")
                       .arg(At(index).place + 1)
                       .arg(listed.DispCode));
    return record;
}

FontDataStruct RecordList::Record(size_t index) const
{
    if (!m_whole.empty())
        return m_whole[index];
    DbfTable table;
    OpenTable(table);
    FontDataColumnPositions columns;
    return ReadWhole(table, index, columns);
}

std::vector<FontDataStruct> RecordList::Records() const
{
    // An empty list returns the empty m_whole without opening the table.
    if (!m_whole.empty() || empty())
        return m_whole;
    DbfTable table;
    OpenTable(table);
    // One open table and one set of column positions serve the whole loop, unlike Record, which
    // opens the table anew at each call.
    FontDataColumnPositions columns;
    std::vector<FontDataStruct> records;
    records.reserve(size());
    for (size_t i = 0; i < size(); ++i)
        records.push_back(ReadWhole(table, i, columns));
    return records;
}

CharacterSearch::CharacterSearch(const QString &databaseFolder, const QString &tableName,
                                 const SearchConditions &conditions, DbfTable &table, SearchProgress progress)
    : m_table(table)
    , m_reader(std::make_unique<DBFReader>(databaseFolder, table, conditions))
    , m_progress(std::move(progress))
    , m_folder(databaseFolder)
    , m_tableName(tableName)
    , m_codeType(conditions.codeType)
{
    DBFReader &reader = *m_reader;
    reader.Open(tableName);
    if (m_progress) {
        // The record numbers are known only after Open, and the callback must be in place before
        // First, which may already pass over many records to reach a match. It captures this, so
        // the search must stay where it was built.
        const int total = RecordsToWalk(reader);
        reader.SetPassing([this, total](int recNo) { m_progress(recNo - m_reader->FirstRecNo(), total); });
    }
    reader.First();
}

CharacterSearch::~CharacterSearch() = default;

RecordList CharacterSearch::Collect(const RecordList *earlier)
{
    // Goes on from the match the constructor found and does not rewind, so one CharacterSearch
    // serves one Collect.
    DBFReader &reader = *m_reader;
    RecordList records;
    records.m_earlier = earlier;
    records.m_folder = m_folder;
    records.m_tableName = m_tableName;
    records.m_codeType = m_codeType;
    // Looked up once, before the loop, rather than by name for each match.
    const int unicodeField = m_columns.Of(m_table, UnicodeColumn);
    const int sjisField = m_columns.Of(m_table, SjisCodeColumn);
    // The list grows with the records found: a header's count is only a claim,
    // and room taken for it would cost memory for records the file may not hold.
    while (!reader.AtEnd()) {
        records.AppendFrom(m_table, unicodeField, sjisField);
        reader.Next();
    }
    // Stores the last, partly filled piece. It must run while m_earlier is still set, so that this
    // piece can be shared too.
    records.Seal();
    // The earlier list is only borrowed for the comparison; shared pieces are held by their own
    // pointers, so that list may go away later.
    records.m_earlier = nullptr;
    return records;
}

std::vector<FontDataStruct> SearchCharacters(const QString &databaseFolder, const QString &tableName,
                                             const SearchConditions &conditions, DbfTable &table,
                                             const SearchProgress &progress)
{
    // The caller's table serves the walk only; Records opens one of its own and reads every match
    // a second time.
    return CharacterSearch(databaseFolder, tableName, conditions, table, progress).Collect().Records();
}

#include "DBFReader.h"
#include "DbfTable.h"
#include "FontData.h"
#include "RadicalTable.h"
#include "ReadingLookup.h"

#include <utility>

namespace {

constexpr int ReadingsPerKind = FirstKunyomiColumn - FirstOnyomiColumn;
constexpr qsizetype MaxPlainDigits = 9; // always fits an int

// Plain digits, which is what the columns hold, are read from text or from
// bytes alike.
template <typename Text>
std::optional<int> PlainDecimal(Text text)
{
    if (const std::optional<uint> value = PlainNumber(text, 10, MaxPlainDigits))
        return static_cast<int>(*value);
    return std::nullopt;
}

// Whether a list of plain numbers, one blank between ("11 13"), holds number.
bool ListsNumber(QByteArrayView list, int number)
{
    while (!list.isEmpty()) {
        const qsizetype blank = list.indexOf(' ');
        if (PlainDecimal(blank < 0 ? list : list.first(blank)) == number)
            return true;
        if (blank < 0)
            break;
        list = list.sliced(blank + 1);
    }
    return false;
}

// Anything but plain digits goes through Qt's conversion.
int DecimalOr(QStringView text, int fallback)
{
    if (const std::optional<int> value = PlainDecimal(text))
        return *value;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

} // namespace

DBFReader::DBFReader(const QString &folder, DbfTable *table)
    : Table(table)
{
    if (!Table)
        return;
    Table->SetConnectionString(
        QStringLiteral("Driver={Microsoft dBASE Driver (*.dbf)};DriverID=277;DBQ=%1;").arg(folder));
    // The connection text cannot say where a folder whose name holds ";" ends.
    Table->SetFolder(folder);
}

DBFReader::~DBFReader()
{
    if (Table)
        Table->Close();
}

void DBFReader::Open(const QString &tableName)
{
    Table->SetReadOnly(true);
    Table->SetTableName(tableName);
    Table->Open();
    // A table without one of the record's columns is refused by name at once,
    // even where no record would have needed it.
    m_columns.All(*Table);
    Table->First();
    FirstRecNo = Table->RecNo();
    // The header's count bounds the walk, which passes over deleted records
    // as it meets them: finding the last record first would read the file twice.
    LastRecNo = FirstRecNo == 0 ? 0 : Table->DeclaredRecordCount();
    if (LastRecNo > SJIS_RECORD_LIMIT && SjisLimit == 1)
        LastRecNo = SJIS_RECORD_LIMIT;
    AtEnd = 1;
}

bool DBFReader::First()
{
    if (!Table)
        return false;
    Table->SetRecNo(FirstRecNo);
    AtEnd = 0;
    m_strokeNumber = DecimalOr(StrokeCond, -1);
    m_radicalNumber = DecimalOr(RadicalCond, -1);
    m_radicalHasVariantForms = HasVariantForms(m_radicalNumber);
    // Answers hold for these conditions and this opening's field widths only.
    m_strokeAnswers = FieldAnswers();
    m_radicalAnswers = FieldAnswers();
    m_otherStrokeAnswers = FieldAnswers();
    m_otherRadicalAnswers = FieldAnswers();
    const CodePage &codePage = DbfTable::TextCodePage();
    for (auto [condition, text] : {std::pair(&m_radical, &RadicalCond), std::pair(&m_onyomi, &OnyomiCond),
                                   std::pair(&m_kunyomi, &KunyomiCond), std::pair(&m_pinin, &PininCond)})
        *condition = {*text, codePage.UniqueEncoding(*text)};
    PrepareLookup();
    return SeekMatch();
}

bool DBFReader::Next()
{
    if (Table->RecNo() == LastRecNo) {
        AtEnd = 1;
        return false;
    }
    Table->Next();
    return SeekMatch();
}

bool DBFReader::SeekMatch()
{
    while (!Table->Eof() && Table->RecNo() <= LastRecNo) {
        if (Passing)
            Passing(Table->RecNo());
        if (StrokeMatches() && RadicalMatches() && ReadingMatches() && LookupMatches())
            return true;
        Table->Next();
    }
    AtEnd = 1;
    return false;
}

QByteArrayView DBFReader::Bytes(int column) const
{
    return Table->FieldBytes(m_columns.Of(*Table, column));
}

// Decoded into a buffer on the stack: only conditions that bytes cannot
// decide need the text, and none of it is kept.
QStringView DBFReader::Text(int column, DecodeBuffer &buffer) const
{
    return Table->FieldView(m_columns.Of(*Table, column), buffer);
}

int DBFReader::Number(int column, QByteArrayView bytes) const
{
    if (const std::optional<int> value = PlainDecimal(bytes))
        return *value;
    DecodeBuffer buffer;
    return DecimalOr(Text(column, buffer), 0);
}

bool DBFReader::StartsWith(int column, const TextCondition &condition) const
{
    // A field shorter than the condition is cut to itself and so never equals it.
    if (condition.bytes)
        return Table->FieldStartsWith(m_columns.Of(*Table, column), *condition.bytes);
    DecodeBuffer buffer;
    return Text(column, buffer).startsWith(condition.text);
}

bool DBFReader::Equals(int column, QByteArrayView bytes, const TextCondition &condition) const
{
    if (condition.bytes)
        return bytes == *condition.bytes;
    DecodeBuffer buffer;
    return Text(column, buffer) == condition.text;
}

// A glyph is also found by the other counts and radicals the table lists for it.
bool DBFReader::StrokeMatches()
{
    return StrokeCond.isEmpty() ||
           m_strokeAnswers.Of(Table->RawFieldBytes(m_columns.Of(*Table, StrokeColumn)),
                              [this] { return StrokeNumberMatches(); }) ||
           OtherNumberMatches(m_otherStrokesField, m_strokeNumber, m_otherStrokeAnswers);
}

bool DBFReader::RadicalMatches()
{
    return RadicalCond.isEmpty() ||
           m_radicalAnswers.Of(Table->RawFieldBytes(m_columns.Of(*Table, RadicalColumn)),
                               [this] { return RadicalNumberMatches(); }) ||
           (IsKangxiRadical(m_radicalNumber) &&
            OtherNumberMatches(m_otherRadicalsField, m_radicalNumber, m_otherRadicalAnswers));
}

bool DBFReader::OtherNumberMatches(int field, int number, FieldAnswers &answers) const
{
    return field >= 0 && answers.Of(Table->RawFieldBytes(field),
                                    [&] { return ListsNumber(Table->FieldBytes(field), number); });
}

bool DBFReader::StrokeNumberMatches() const
{
    return Number(StrokeColumn, Bytes(StrokeColumn)) == m_strokeNumber;
}

bool DBFReader::RadicalNumberMatches() const
{
    const QByteArrayView bytes = Bytes(RadicalColumn);
    if (Equals(RadicalColumn, bytes, m_radical))
        return true;
    // A Kangxi radical also finds the characters written with its variant
    // forms (人 finds 亻); the variant's own picture finds only those.
    const int radical = Number(RadicalColumn, bytes);
    return radical == m_radicalNumber || (m_radicalHasVariantForms && KangxiRadicalOf(radical) == m_radicalNumber);
}

bool DBFReader::ReadingMatches() const
{
    return OnyomiCond.isEmpty() || OnyomiMatches() || KunyomiCond.isEmpty() || KunyomiMatches() ||
           PininCond.isEmpty() || PininMatches();
}

bool DBFReader::AnyPrefixMatches(int firstColumn, const TextCondition &condition) const
{
    for (int i = 0; i < ReadingsPerKind; ++i) {
        if (StartsWith(firstColumn + i, condition))
            return true;
    }
    return false;
}

bool DBFReader::OnyomiMatches() const
{
    return AnyPrefixMatches(FirstOnyomiColumn, m_onyomi);
}

bool DBFReader::KunyomiMatches() const
{
    return AnyPrefixMatches(FirstKunyomiColumn, m_kunyomi);
}

bool DBFReader::PininMatches() const
{
    return Equals(PininColumn, Bytes(PininColumn), m_pinin);
}

void DBFReader::PrepareLookup()
{
    m_variantsField = OptionalFieldIndex(*Table, VariantsColumn);
    m_mjNameField = OptionalFieldIndex(*Table, MjNameColumn);
    m_otherStrokesField = GlyphFieldIndex(*Table, StrokeAlternativesColumn);
    m_otherRadicalsField = GlyphFieldIndex(*Table, RadicalAlternativesColumn);
    m_mjName = MjNameCond.toLatin1();
}

// A table without the optional columns finds characters by their own code only,
// and no MJ name at all.
bool DBFReader::LookupMatches() const
{
    if (!MjNameCond.isEmpty())
        return m_mjNameField >= 0 && IsMjName(Table->FieldBytes(m_mjNameField), m_mjName);
    if (CharacterCond.empty())
        return true;
    return BaseCodeIsAnyOf(Bytes(UnicodeColumn), CharacterCond) ||
           (m_variantsField >= 0 && ListsAnyOf(Table->FieldBytes(m_variantsField), CharacterCond));
}

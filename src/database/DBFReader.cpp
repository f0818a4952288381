#include "DBFReader.h"
#include "DbfTable.h"
#include "Error.h"
#include "FontData.h"
#include "PartsIndex.h"
#include "RadicalTable.h"
#include "ReadingLookup.h"

#include <algorithm>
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

DBFReader::DBFReader(const QString &folder, DbfTable &table, const SearchConditions &conditions)
    : m_table(table)
    , m_sjisLimit(conditions.codeType == CodeTypeSJIS)
    , m_strokeNumber(conditions.strokes)
    , m_radicalNumber(conditions.radical)
    , m_radicalHasVariantForms(HasVariantForms(conditions.radical))
    , m_typedReading(conditions.reading)
    , m_typedParts(conditions.parts)
    , m_folder(folder)
{
    m_table.SetFolder(folder);
}

DBFReader::~DBFReader()
{
    m_table.Close();
}

// The text of 読み asks for characters, an MJ name or a reading; a reading
// is three conditions: the start of an on-reading or of a kun-reading
// (normalised to hiragana), or the whole pinyin (as typed).
void DBFReader::TakeReading(const QString &typed)
{
    if (typed.isEmpty())
        return;
    ReadingLookup lookup = ClassifyReading(typed);
    switch (lookup.kind) {
    case ReadingLookup::Characters:
        m_characters = std::move(lookup.characters);
        return;
    case ReadingLookup::MjName:
        m_mjName = lookup.mjName.toLatin1();
        return;
    case ReadingLookup::Code:
        m_listCode = std::move(lookup.code);
        return;
    case ReadingLookup::Reading:
        break;
    }
    m_onyomi.text = lookup.reading;
    m_kunyomi.text = lookup.reading;
    m_pinin.text = typed;
}

void DBFReader::Open(const QString &tableName)
{
    m_table.SetTableName(tableName);
    m_table.Open();
    // A table without one of the record's columns is refused by name at once,
    // even where no record would have needed it.
    m_columns.All(m_table);
    TakeReading(m_typedReading);
    m_table.First();
    m_firstRecNo = m_table.RecNo();
    // The header's count bounds the walk, which passes over deleted records
    // as it meets them: finding the last record first would read the file twice.
    m_lastRecNo = m_firstRecNo == 0 ? 0 : m_table.DeclaredRecordCount();
    if (m_lastRecNo > SjisRecordLimit && m_sjisLimit)
        m_lastRecNo = SjisRecordLimit;
    m_atEnd = true;
}

bool DBFReader::First()
{
    m_table.SetRecNo(m_firstRecNo);
    m_atEnd = false;
    // Answers hold for these conditions and this opening's field widths only.
    m_strokeAnswers = FieldAnswers();
    m_radicalAnswers = FieldAnswers();
    m_otherStrokeAnswers = FieldAnswers();
    m_otherRadicalAnswers = FieldAnswers();
    const CodePage &codePage = DbfTable::TextCodePage();
    for (TextCondition *condition : {&m_onyomi, &m_kunyomi, &m_pinin})
        condition->bytes = codePage.UniqueEncoding(condition->text);
    PrepareLookup();
    return SeekMatch();
}

bool DBFReader::Next()
{
    if (m_table.RecNo() == m_lastRecNo) {
        m_atEnd = true;
        return false;
    }
    m_table.Next();
    return SeekMatch();
}

bool DBFReader::SeekMatch()
{
    const auto matches = [this] {
        if (m_passing)
            m_passing(m_table.RecNo());
        return StrokeMatches() && RadicalMatches() && ReadingMatches() && LookupMatches();
    };
    if (m_table.Seek(m_lastRecNo, matches))
        return true;
    m_atEnd = true;
    return false;
}

QByteArrayView DBFReader::Bytes(int column) const
{
    return m_table.FieldBytes(m_columns.Of(m_table, column));
}

// Decoded into a buffer on the stack: only conditions that bytes cannot
// decide need the text, and none of it is kept.
QStringView DBFReader::Text(int column, DecodeBuffer &buffer) const
{
    return m_table.FieldView(m_columns.Of(m_table, column), buffer);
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
        return m_table.FieldStartsWith(m_columns.Of(m_table, column), *condition.bytes);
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
    return m_strokeNumber == 0 ||
           m_strokeAnswers.Of(m_table.RawFieldBytes(m_columns.Of(m_table, StrokeColumn)),
                              [this] { return StrokeNumberMatches(); }) ||
           OtherNumberMatches(m_otherStrokesField, m_strokeNumber, m_otherStrokeAnswers);
}

bool DBFReader::RadicalMatches()
{
    return m_radicalNumber == 0 ||
           m_radicalAnswers.Of(m_table.RawFieldBytes(m_columns.Of(m_table, RadicalColumn)),
                               [this] { return RadicalNumberMatches(); }) ||
           (IsKangxiRadical(m_radicalNumber) &&
            OtherNumberMatches(m_otherRadicalsField, m_radicalNumber, m_otherRadicalAnswers));
}

bool DBFReader::OtherNumberMatches(int field, int number, FieldAnswers &answers) const
{
    return field >= 0 && answers.Of(m_table.RawFieldBytes(field),
                                    [&] { return ListsNumber(m_table.FieldBytes(field), number); });
}

bool DBFReader::StrokeNumberMatches() const
{
    return Number(StrokeColumn, Bytes(StrokeColumn)) == m_strokeNumber;
}

bool DBFReader::RadicalNumberMatches() const
{
    // A Kangxi radical also finds the characters written with its variant
    // forms (人 finds 亻); the variant's own picture finds only those.
    const int radical = Number(RadicalColumn, Bytes(RadicalColumn));
    return radical == m_radicalNumber || (m_radicalHasVariantForms && KangxiRadicalOf(radical) == m_radicalNumber);
}

bool DBFReader::ReadingMatches() const
{
    return m_onyomi.text.isEmpty() || OnyomiMatches() || m_kunyomi.text.isEmpty() || KunyomiMatches() ||
           m_pinin.text.isEmpty() || PininMatches();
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
    m_variantsField = OptionalFieldIndex(m_table, VariantsColumn);
    m_mjNameField = OptionalFieldIndex(m_table, MjNameColumn);
    m_otherStrokesField = GlyphFieldIndex(m_table, StrokeAlternativesColumn);
    m_otherRadicalsField = GlyphFieldIndex(m_table, RadicalAlternativesColumn);
    m_listCodeFields.clear();
    for (const int column : m_listCode ? m_listCode->columns : std::vector<int>()) {
        if (const int field = GlyphFieldIndex(m_table, column); field >= 0)
            m_listCodeFields.push_back(field);
    }
    PrepareParts();
}

// The parts file is looked at for each search that asks for parts (and read
// once for each content it has, PartsIndex::Shared): the characters with
// every part are found once, and a record is then tested by its code alone.
void DBFReader::PrepareParts()
{
    if (m_partsCharacters || m_typedParts.trimmed().isEmpty())
        return;
    const QString path = PartsFileIn(m_folder);
    const std::shared_ptr<const PartsIndex> parts = PartsIndex::Shared(path);
    const std::vector<char32_t> asked = parts->PartsOf(m_typedParts);
    if (asked.empty())
        return;
    if (parts->IsEmpty())
        throw Error(NoPartsDataMessage(path));
    m_partsCharacters = parts->CharactersWith(asked);
}

bool DBFReader::LookupMatches() const
{
    return (!m_partsCharacters || BaseCodeIsAnyOf(Bytes(UnicodeColumn), *m_partsCharacters)) &&
           ReadingLookupMatches();
}

// A table without the optional columns finds characters by their own code only,
// and no MJ name or list code at all.
bool DBFReader::ReadingLookupMatches() const
{
    if (m_listCode) {
        return std::any_of(m_listCodeFields.begin(), m_listCodeFields.end(),
                           [this](int field) { return IsListCode(m_table.FieldBytes(field), *m_listCode); });
    }
    if (!m_mjName.isEmpty())
        return m_mjNameField >= 0 && IsMjName(m_table.FieldBytes(m_mjNameField), m_mjName);
    if (m_characters.empty())
        return true;
    return BaseCodeIsAnyOf(Bytes(UnicodeColumn), m_characters) ||
           (m_variantsField >= 0 && ListsAnyOf(m_table.FieldBytes(m_variantsField), m_characters));
}

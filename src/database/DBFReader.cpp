#include "DBFReader.h"
#include "DbfTable.h"
#include "FontData.h"

#include <algorithm>

namespace {

// Column positions in FontDataColumns.
constexpr int StrokeColumn = 2;
constexpr int RadicalColumn = 3;
constexpr int FirstOnyomiColumn = 4;
constexpr int FirstKunyomiColumn = 11;
constexpr int PininColumn = 18;
constexpr int ReadingsPerKind = 7;

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Plain digits, which is what the columns hold, are read here; anything else
// goes through Qt's conversion.
int DecimalOr(QStringView text, int fallback)
{
    constexpr qsizetype MaxPlainDigits = 9; // always fits an int
    if (!text.isEmpty() && text.size() <= MaxPlainDigits && std::all_of(text.begin(), text.end(), IsAsciiDigit)) {
        int value = 0;
        for (const QChar c : text)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

} // namespace

DBFReader::DBFReader(const QString &folder, DbfTable *table)
    : Table(table)
{
    if (Table)
        Table->SetConnectionString(
            QStringLiteral("Driver={Microsoft dBASE Driver (*.dbf)};DriverID=277;DBQ=%1;").arg(folder));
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
    Table->First();
    FirstRecNo = Table->RecNo();
    Table->Last();
    LastRecNo = Table->RecNo();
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
    return SeekMatch();
}

bool DBFReader::Next()
{
    if (Table->RecNo() == LastRecNo) {
        AtEnd = 1;
        return false;
    }
    Table->SetRecNo(Table->RecNo() + 1);
    return SeekMatch();
}

bool DBFReader::SeekMatch()
{
    while (!Table->Eof() && Table->RecNo() <= LastRecNo) {
        if (StrokeMatches() && RadicalMatches() && ReadingMatches())
            return true;
        Table->Next();
    }
    AtEnd = 1;
    return false;
}

// Conditions are tested on fields decoded into a buffer on the stack: a scan
// tests thousands of fields and keeps none of them.
QStringView DBFReader::Field(int column, DecodeBuffer &buffer) const
{
    return Table->FieldView(m_columns.Of(*Table, column), buffer);
}

bool DBFReader::StrokeMatches() const
{
    if (StrokeCond.isEmpty())
        return true;
    DecodeBuffer buffer;
    return DecimalOr(Field(StrokeColumn, buffer), 0) == m_strokeNumber;
}

bool DBFReader::RadicalMatches() const
{
    if (RadicalCond.isEmpty())
        return true;
    DecodeBuffer buffer;
    const QStringView radical = Field(RadicalColumn, buffer);
    return radical == RadicalCond || DecimalOr(radical, 0) == m_radicalNumber;
}

bool DBFReader::ReadingMatches() const
{
    return OnyomiCond.isEmpty() || OnyomiMatches() || KunyomiCond.isEmpty() || KunyomiMatches() ||
           PininCond.isEmpty() || PininMatches();
}

bool DBFReader::AnyPrefixMatches(int firstField, const QString &condition) const
{
    DecodeBuffer buffer;
    for (int i = 0; i < ReadingsPerKind; ++i) {
        // A reading shorter than the condition is cut to itself and so never equals it.
        if (Field(firstField + i, buffer).startsWith(condition))
            return true;
    }
    return false;
}

bool DBFReader::OnyomiMatches() const
{
    return AnyPrefixMatches(FirstOnyomiColumn, OnyomiCond);
}

bool DBFReader::KunyomiMatches() const
{
    return AnyPrefixMatches(FirstKunyomiColumn, KunyomiCond);
}

bool DBFReader::PininMatches() const
{
    DecodeBuffer buffer;
    return Field(PininColumn, buffer) == PininCond;
}

#include "DBFReader.h"
#include "DbfTable.h"
#include "FontData.h"

namespace {

// Column positions in FontDataColumns.
constexpr int StrokeColumn = 2;
constexpr int RadicalColumn = 3;
constexpr int FirstOnyomiColumn = 4;
constexpr int FirstKunyomiColumn = 11;
constexpr int PininColumn = 18;
constexpr int ReadingsPerKind = 7;
constexpr int Unresolved = -1;

int DecimalOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : fallback;
}

} // namespace

DBFReader::DBFReader(const QString &folder, DbfTable *table)
    : Table(table)
{
    m_fieldIndex.fill(Unresolved);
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
    m_fieldIndex.fill(Unresolved);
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

QString DBFReader::Field(int column) const
{
    int &index = m_fieldIndex[static_cast<size_t>(column)];
    if (index == Unresolved)
        index = Table->FieldIndex(QLatin1String(FontDataColumns[column].name));
    return Table->FieldText(index);
}

bool DBFReader::StrokeMatches() const
{
    return StrokeCond.isEmpty() || DecimalOr(Field(StrokeColumn), 0) == DecimalOr(StrokeCond, -1);
}

bool DBFReader::RadicalMatches() const
{
    if (RadicalCond.isEmpty())
        return true;
    const QString radical = Field(RadicalColumn);
    return radical == RadicalCond || DecimalOr(radical, 0) == DecimalOr(RadicalCond, -1);
}

bool DBFReader::ReadingMatches() const
{
    return OnyomiCond.isEmpty() || OnyomiMatches() || KunyomiCond.isEmpty() || KunyomiMatches() ||
           PininCond.isEmpty() || PininMatches();
}

bool DBFReader::AnyPrefixMatches(int firstField, const QString &condition) const
{
    for (int i = 0; i < ReadingsPerKind; ++i) {
        // A reading shorter than the condition is cut to itself and so never equals it.
        if (Field(firstField + i).startsWith(condition))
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
    return Field(PininColumn) == PininCond;
}

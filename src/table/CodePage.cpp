#include "CodePage.h"
#include "Error.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

const char *const JapaneseConverter = "windows-31j";

// Writes U+FFFD for every invalid or unmapped sequence, whatever the
// converter's own substitution character is.
void SubstituteReplacementCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
                                    UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

// A byte, or a pair of bytes, that the tables leave to the converter.
constexpr char16_t NotInTable = 0xFFFF;

// Converters whose decoding needs no state and at most two bytes: for them a
// byte either is a character by itself or starts a pair, whatever precedes it.
bool HasByteTables(UConverter *converter)
{
    const UConverterType type = ucnv_getType(converter);
    return (type == UCNV_SBCS || type == UCNV_DBCS || type == UCNV_MBCS) && ucnv_getMaxCharSize(converter) <= 2;
}

} // namespace

// What ICU makes of each single byte and, for a byte that is no character by
// itself, of each pair it starts (a row built when the byte is first met);
// NotInTable where that is not exactly one UTF-16 unit other than U+FFFD, so
// that such text is left to ICU.
struct CodePage::ByteTables {
    using Row = std::array<char16_t, 256>;
    Row single;
    std::array<std::unique_ptr<Row>, 256> pairs;
};

CodePage::CodePage(const QString &icuName)
    : m_name(icuName)
{
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(icuName.toLatin1().constData(), &status);
    if (U_FAILURE(status) || !m_converter)
        throw Error(QStringLiteral("文字コード %1 を扱えません").arg(icuName));
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(m_converter, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
    if (HasByteTables(m_converter))
        BuildByteTables();
}

CodePage::~CodePage()
{
    ucnv_close(m_converter);
}

void CodePage::BuildByteTables()
{
    m_tables = std::make_unique<ByteTables>();
    for (int byte = 0; byte < 256; ++byte) {
        const char single = static_cast<char>(byte);
        m_tables->single[static_cast<size_t>(byte)] = DecodeOne(&single, 1);
    }
}

const std::array<char16_t, 256> &CodePage::PairsStartingWith(unsigned char lead) const
{
    std::unique_ptr<ByteTables::Row> &row = m_tables->pairs[lead];
    if (!row)
        row = BuildPairRow(lead);
    return *row;
}

std::unique_ptr<std::array<char16_t, 256>> CodePage::BuildPairRow(unsigned char lead) const
{
    auto row = std::make_unique<ByteTables::Row>();
    for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        (*row)[static_cast<size_t>(trail)] = DecodeOne(pair, 2);
    }
    return row;
}

char16_t CodePage::DecodeOne(const char *bytes, int length) const
{
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = ucnv_toUChars(m_converter, units, 4, bytes, length, &status);
    const bool one = U_SUCCESS(status) && written == 1 && units[0] != 0xFFFD && !U16_IS_SURROGATE(units[0]);
    return one ? units[0] : NotInTable;
}

QString CodePage::Decode(const char *bytes, int length) const
{
    if (length <= 0)
        return QString();
    DecodeBuffer text;
    if (!DecodeByTables(bytes, length, text))
        return DecodeByConverter(bytes, length);
    return QString(reinterpret_cast<const QChar *>(text.constData()), text.size());
}

void CodePage::DecodeInto(const char *bytes, int length, DecodeBuffer &text) const
{
    if (DecodeByTables(bytes, length, text))
        return;
    const QString decoded = DecodeByConverter(bytes, length);
    text.clear();
    text.append(reinterpret_cast<const char16_t *>(decoded.utf16()), decoded.size());
}

// False when a byte or pair is not in the tables: the text is then ICU's.
bool CodePage::DecodeByTables(const char *bytes, int length, DecodeBuffer &text) const
{
    if (!m_tables)
        return false;
    // Every table entry is one unit for one or two bytes.
    text.resize(std::max(length, 0));
    int written = 0;
    for (int at = 0; at < length; ++written) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        char16_t unit = m_tables->single[lead];
        int used = 1;
        if (unit == NotInTable && at + 1 < length) {
            unit = PairsStartingWith(lead)[static_cast<unsigned char>(bytes[at + 1])];
            used = 2;
        }
        if (unit == NotInTable)
            return false;
        text[written] = unit;
        at += used;
    }
    text.resize(written);
    return true;
}

QString CodePage::DecodeByConverter(const char *bytes, int length) const
{
    if (length <= 0)
        return QString();
    // Every byte yields at most two UTF-16 units (a surrogate pair per 4+ bytes).
    std::vector<UChar> buffer(static_cast<size_t>(length) * 2 + 2);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(m_converter);
    const int32_t written = ucnv_toUChars(m_converter, buffer.data(), static_cast<int32_t>(buffer.size()), bytes,
                                          length, &status);
    if (U_FAILURE(status))
        return QString(length, QChar(0xFFFD));
    return QString(reinterpret_cast<const QChar *>(buffer.data()), written);
}

QByteArray CodePage::Encode(const QString &text) const
{
    if (text.isEmpty())
        return QByteArray();
    QByteArray buffer(text.size() * 4 + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(m_converter);
    const int32_t written = ucnv_fromUChars(m_converter, buffer.data(), static_cast<int32_t>(buffer.size()),
                                            reinterpret_cast<const UChar *>(text.utf16()),
                                            static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return QByteArray();
    buffer.truncate(written);
    return buffer;
}

namespace {

// Characters that code page 932 encodes in one way only.
bool HasOneJapaneseEncoding(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0x3041 && u <= 0x309E) || (u >= 0x30A1 && u <= 0x30FE) || (u >= 0xFF61 && u <= 0xFF9F);
}

} // namespace

std::optional<QByteArray> CodePage::UniqueEncoding(const QString &text) const
{
    if (this != &Japanese() || !std::all_of(text.begin(), text.end(), HasOneJapaneseEncoding))
        return std::nullopt;
    QByteArray bytes = Encode(text);
    // A character the code page lacks is encoded as a substitute.
    if (Decode(bytes.constData(), static_cast<int>(bytes.size())) != text)
        return std::nullopt;
    return bytes;
}

const CodePage &CodePage::Named(const QString &icuName)
{
    // A store of TextCache.h's kind: the names come from the program, never
    // from a file, so it holds no more pages than the program names.
    static auto *const pages = new std::map<QString, std::unique_ptr<CodePage>>;
    auto found = pages->find(icuName);
    if (found == pages->end())
        found = pages->emplace(icuName, std::make_unique<CodePage>(icuName)).first;
    return *found->second;
}

const CodePage &CodePage::Japanese()
{
    static const CodePage &japanese = Named(QString::fromLatin1(JapaneseConverter));
    return japanese;
}

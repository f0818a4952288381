/*
 * Wraps one ICU converter per CodePage and maps the names found in dBASE tables to ICU's. The
 * constructor opens the converter and installs the decoding callback; Decode and Encode then reuse
 * it, so its state is shared by their calls. The two lookup functions return a name or an empty
 * string and do not check that ICU knows the name; the constructor does that by throwing.
 */
#include "CodePage.h"
#include "Error.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <vector>

namespace {

// ICU's name for code page 932, used for both Japanese driver bytes and the .cpg spellings.
const char *const JapaneseConverter = "windows-31j";

struct LanguageDriver {
    int id;
    const char *converter;
};

// The language-driver bytes of the dBASE header that name a code page.
const LanguageDriver LanguageDrivers[] = {
    {0x01, "ibm-437"},      {0x02, "ibm-850"},     {0x03, "windows-1252"}, {0x13, JapaneseConverter},
    {0x4D, "windows-936"},  {0x4E, "windows-949"}, {0x4F, "windows-950"},  {0x57, "windows-1252"},
    {0x7B, JapaneseConverter}, {0xC8, "windows-1250"}, {0xC9, "windows-1251"},
};

// Writes U+FFFD for every invalid or unmapped sequence, whatever the
// converter's own substitution character is.
void SubstituteReplacementCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
                                    UConverterCallbackReason reason, UErrorCode *status)
{
    // The reasons above this one are reset, close and clone notices, not bad input, and must write
    // nothing.
    if (reason > UCNV_IRREGULAR)
        return;
    // ICU calls in with the error already in status. Unless it is cleared, the conversion stops at
    // this sequence.
    const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

} // namespace

CodePage::CodePage(const QString &icuName)
    : m_name(icuName)
{
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(icuName.toLatin1().constData(), &status);
    if (U_FAILURE(status) || !m_converter)
        throw Error(QStringLiteral("文字コード %1 を扱えません").arg(icuName));
    status = U_ZERO_ERROR;
    ucnv_setToUCallBack(m_converter, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
}

CodePage::~CodePage()
{
    ucnv_close(m_converter);
}

QString CodePage::Decode(const char *bytes, int length) const
{
    if (length <= 0)
        return QString();
    // Every byte yields at most two UTF-16 units (a surrogate pair per 4+ bytes).
    std::vector<UChar> buffer(static_cast<size_t>(length) * 2 + 2);
    UErrorCode status = U_ZERO_ERROR;
    // Drops anything an earlier text left in the converter, such as half of a character.
    ucnv_resetToUnicode(m_converter);
    const int32_t written = ucnv_toUChars(m_converter, buffer.data(), static_cast<int32_t>(buffer.size()), bytes,
                                          length, &status);
    // A failure of the whole call still gives a text, with one U+FFFD per input byte.
    if (U_FAILURE(status))
        return QString(length, QChar(0xFFFD));
    return QString(reinterpret_cast<const QChar *>(buffer.data()), written);
}

QByteArray CodePage::Encode(const QString &text) const
{
    if (text.isEmpty())
        return QByteArray();
    // Four bytes per UTF-16 unit, plus four so that short texts have room too: 3 units get 16
    // bytes.
    QByteArray buffer(text.size() * 4 + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(m_converter);
    const int32_t written = ucnv_fromUChars(m_converter, buffer.data(), static_cast<int32_t>(buffer.size()),
                                            reinterpret_cast<const UChar *>(text.utf16()),
                                            static_cast<int32_t>(text.size()), &status);
    // A failed conversion is returned like an empty text, so the caller cannot tell the two apart.
    if (U_FAILURE(status))
        return QByteArray();
    buffer.truncate(written);
    return buffer;
}

const CodePage &CodePage::Japanese()
{
    // Opened at the first call and kept until the program ends, so references to it may be stored.
    static const CodePage japanese(QString::fromLatin1(JapaneseConverter));
    return japanese;
}

QString CodePageForLanguageDriver(int languageDriver)
{
    for (const LanguageDriver &driver : LanguageDrivers) {
        if (driver.id == languageDriver)
            return QString::fromLatin1(driver.converter);
    }
    return QString();
}

QString CodePageForCpgText(const QString &cpgText)
{
    const QString name = cpgText.trimmed();
    if (name.isEmpty())
        return QString();
    // These come before the number rule, which would turn 932 into windows-932 instead of the
    // converter the driver bytes use.
    if (name == QLatin1String("932") || name.compare(QLatin1String("cp932"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("shift_jis"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("sjis"), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(JapaneseConverter);
    // A bare number is taken as a Windows code page: 1252 becomes windows-1252. Other names go to
    // ICU as they stand.
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    if (isNumber)
        return QStringLiteral("windows-%1").arg(number);
    return name;
}

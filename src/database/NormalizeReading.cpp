#include "NormalizeReading.h"
#include "CodePage.h"
#include "Error.h"

#include <QList>
#include <memory>
#include <string>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uniset.h>

namespace {

using UnicodeText = icu::UnicodeString;

// The buffer the reading was always mapped in; a longer reading is dropped.
constexpr int MaxReadingBytes = 256;

QString FitsOrEmpty(const QString &text)
{
    return CodePage::Japanese().Encode(text).size() > MaxReadingBytes ? QString() : text;
}

QString WithoutSymbols(const QString &text)
{
    // Line breaks, tabs and directional marks pasted with a reading look like
    // the spaces they go with.
    constexpr uint32_t Removed = U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK | U_GC_CC_MASK | U_GC_CF_MASK;
    std::u32string kept;
    for (const uint c : text.toUcs4()) {
        if ((U_GET_GC_MASK(static_cast<UChar32>(c)) & Removed) == 0)
            kept.push_back(c);
    }
    return QString::fromStdU32String(kept);
}

UnicodeText ToIcu(const QString &text)
{
    return UnicodeText(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString FromIcu(const UnicodeText &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Compatibility composition of the half-width katakana block only, so that
// ｶ becomes カ and ｶﾞ becomes ガ while other letters stay as typed.
const icu::Normalizer2 &HalfwidthKanaWidener()
{
    static const icu::UnicodeSet halfwidthKana(0xFF61, 0xFF9F);
    static const std::unique_ptr<icu::Normalizer2> widener = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2 *nfkc = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status))
            throw Error(QStringLiteral("ICU の正規化 NFKC を使えません (%1)")
                            .arg(QString::fromLatin1(u_errorName(status))));
        return std::make_unique<icu::FilteredNormalizer2>(*nfkc, halfwidthKana);
    }();
    return *widener;
}

char32_t HiraganaTwin(char32_t c)
{
    // ァ to ヶ and the iteration marks ヽ ヾ have hiragana twins 0x60 code
    // points lower; the prolonged sound mark ー and ヷ to ヺ have none.
    constexpr char32_t KanaDistance = 0x60;
    const bool hasTwin = (c >= U'ァ' && c <= U'ヶ') || c == U'ヽ' || c == U'ヾ';
    return hasTwin ? c - KanaDistance : c;
}

QString ToHiragana(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const QString widened = FromIcu(HalfwidthKanaWidener().normalize(ToIcu(text), status));
    if (U_FAILURE(status))
        throw Error(QStringLiteral("読み \"%1\" を正規化できません (%2)")
                        .arg(text, QString::fromLatin1(u_errorName(status))));
    return KatakanaToHiragana(widened);
}

} // namespace

QString KatakanaToHiragana(const QString &text)
{
    std::u32string mapped;
    for (const uint c : text.toUcs4())
        mapped.push_back(HiraganaTwin(c));
    return QString::fromStdU32String(mapped);
}

QString NormalizeReading(const QString &reading)
{
    const QString withoutSymbols = FitsOrEmpty(WithoutSymbols(reading));
    if (withoutSymbols.isEmpty())
        return QString();
    return FitsOrEmpty(ToHiragana(withoutSymbols));
}

QString SearchableReading(const QString &typed)
{
    const QString reading = NormalizeReading(typed);
    if (!reading.isEmpty())
        return reading;
    const QString letters = ToHiragana(WithoutSymbols(typed));
    if (letters.isEmpty())
        throw Error(QStringLiteral("読み \"%1\" には検索できる文字がありません (記号・空白・絵文字は読みになりません)")
                        .arg(typed.simplified()));
    throw Error(QStringLiteral("読みが長すぎます (Shift-JIS で %1 バイト、%2 バイトまで)")
                    .arg(CodePage::Japanese().Encode(letters).size())
                    .arg(MaxReadingBytes));
}

/*
 * Reduces a reading to hiragana without punctuation, symbols or separators. Symbols go first, then
 * ICU maps the katakana, and the length limit is applied after each step. A reading over the limit
 * becomes empty rather than being cut.
 */
#include "NormalizeReading.h"
#include "CodePage.h"
#include "Error.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <QList>
#include <memory>
#include <string>

namespace {

// The buffer the reading was always mapped in; a longer reading is dropped.
constexpr int MaxReadingBytes = 256;

// The limit counts encoded bytes, not characters: 256 bytes pass, 257 give the empty text.
QString FitsOrEmpty(const QString &text)
{
    return CodePage::Japanese().Encode(text).size() > MaxReadingBytes ? QString() : text;
}

QString WithoutSymbols(const QString &text)
{
    // The long vowel mark ー and the half-width voicing mark ﾞ are letters to Unicode, so both
    // survive for the mapping: "ｶﾞ・ー" becomes "ｶﾞー".
    constexpr uint32_t Removed = U_GC_P_MASK | U_GC_S_MASK | U_GC_Z_MASK;
    std::u32string kept;
    for (const uint c : text.toUcs4()) {
        if ((U_GET_GC_MASK(static_cast<UChar32>(c)) & Removed) == 0)
            kept.push_back(c);
    }
    return QString::fromStdU32String(kept);
}

const icu::Transliterator &KatakanaToHiragana()
{
    // Also folds half-width katakana with its voicing marks (ｶﾞ to が).
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> created(
            icu::Transliterator::createInstance(u"Katakana-Hiragana", UTRANS_FORWARD, status));
        // If this throws, the static stays uninitialised and the next call tries again.
        if (U_FAILURE(status) || !created)
            throw Error(QStringLiteral("ICU の変換 Katakana-Hiragana を作れません (%1)")
                            .arg(QString::fromLatin1(u_errorName(status))));
        return created;
    }();
    return *transliterator;
}

QString ToHiragana(const QString &text)
{
    icu::UnicodeString mapped(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
    KatakanaToHiragana().transliterate(mapped);
    // The length is taken after mapping, which can shorten the text: ｶﾞ is two units, が one.
    return QString(reinterpret_cast<const QChar *>(mapped.getBuffer()), mapped.length());
}

} // namespace

QString NormalizeReading(const QString &reading)
{
    const QString withoutSymbols = FitsOrEmpty(WithoutSymbols(reading));
    if (withoutSymbols.isEmpty())
        return QString();
    return FitsOrEmpty(ToHiragana(withoutSymbols));
}

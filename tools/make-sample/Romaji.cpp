#include "Romaji.h"
#include "Error.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

const icu::Transliterator &LatinHiragana()
{
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> created(
            icu::Transliterator::createInstance(icu::UnicodeString(u"Latin-Hiragana"), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !created)
            throw Error(QStringLiteral("ICU has no Latin-Hiragana transliterator: %1").arg(QString::fromLatin1(u_errorName(status))));
        return created;
    }();
    return *transliterator;
}

} // namespace

QString RomajiToHiragana(const QString &romaji)
{
    icu::UnicodeString text(reinterpret_cast<const UChar *>(romaji.utf16()), static_cast<int32_t>(romaji.size()));
    LatinHiragana().transliterate(text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

/*
 * Turns romaji into hiragana and checks kana by turning them back into romaji. Both directions run
 * through ICU transliterators that are made on first use and kept until the program ends.
 * RomajiSpelling is the common form: it prepares the input of one direction and is what the other
 * direction's result is compared with.
 */
#include "Romaji.h"
#include "Error.h"

#include <QRegularExpression>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

std::unique_ptr<icu::Transliterator> CreateTransliterator(const char16_t *id)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> created(
        icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !created)
        throw Error(QStringLiteral("ICU has no %1 transliterator: %2")
                        .arg(QString::fromUtf16(id), QString::fromLatin1(u_errorName(status))));
    return created;
}

QString Transliterate(const icu::Transliterator &transliterator, const QString &input)
{
    icu::UnicodeString text(reinterpret_cast<const UChar *>(input.utf16()), static_cast<int32_t>(input.size()));
    // ICU edits text in place, and the result can be longer or shorter than the input, so the
    // length is read afresh below.
    transliterator.transliterate(text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

const icu::Transliterator &LatinHiragana()
{
    static const std::unique_ptr<icu::Transliterator> transliterator = CreateTransliterator(u"Latin-Hiragana");
    return *transliterator;
}

const icu::Transliterator &HiraganaLatin()
{
    static const std::unique_ptr<icu::Transliterator> transliterator = CreateTransliterator(u"Hiragana-Latin");
    return *transliterator;
}

} // namespace

QString RomajiSpelling(const QString &romaji)
{
    static const QRegularExpression hu(QStringLiteral("(?<![CS])HU"));
    static const QRegularExpression palatal(QStringLiteral("([CS])HY"));
    QString spelled = romaji.toUpper();
    // The look-behind keeps the HU of CHU and SHU: HUTAGO becomes FUTAGO, while CHYUU becomes CHUU
    // through the palatal rule.
    spelled.replace(hu, QStringLiteral("FU"));
    spelled.replace(palatal, QStringLiteral("\\1H"));
    spelled.replace(QStringLiteral("NN"), QStringLiteral("N'N"));
    return spelled;
}

QString RomajiToHiragana(const QString &romaji)
{
    return Transliterate(LatinHiragana(), RomajiSpelling(romaji));
}

bool ReadsBackAs(const QString &hiragana, const QString &romaji)
{
    // Hiragana-Latin marks a small kana with a tilde (にゃ "ni~ya") and writes
    // づ, ぢ as "dzu", "dji".
    QString back = Transliterate(HiraganaLatin(), hiragana).toUpper();
    back.replace(QStringLiteral("I~Y"), QStringLiteral("Y"));
    back.replace(QStringLiteral("DZU"), QStringLiteral("ZU"));
    back.replace(QStringLiteral("DJI"), QStringLiteral("JI"));
    return back == RomajiSpelling(romaji);
}

#include "ReadingAgreement.h"
#include "SampleRecords.h"

#include <QSet>

namespace {

void Compare(Agreement &agreement, const QStringList &kanjidic, const QStringList &unihan)
{
    if (kanjidic.isEmpty() || unihan.isEmpty())
        return;
    const QSet<QString> expected(kanjidic.begin(), kanjidic.end());
    QSet<QString> converted;
    for (const QString &hiragana : HiraganaFromRomaji(unihan)) {
        converted.insert(hiragana);
        ++agreement.readings;
        agreement.notStorable += IsStorableReading(hiragana) ? 0 : 1;
        if (expected.contains(hiragana))
            ++agreement.foundReadings;
        else if (expected.contains(QString(hiragana).replace(u'ず', u'づ').replace(u'じ', u'ぢ')))
            ++agreement.zuJiReadings;
    }
    ++agreement.characters;
    agreement.sameCharacters += converted == expected ? 1 : 0;
}

} // namespace

ReadingAgreement MeasureReadingAgreement(const std::vector<KanjiEntry> &kanjidic, const Unihan &unihan)
{
    ReadingAgreement agreement;
    for (const KanjiEntry &entry : kanjidic) {
        const auto found = unihan.find(entry.codePoint);
        if (found == unihan.end())
            continue;
        Compare(agreement.on, HiraganaReadings(entry.onReadings), found->second.japaneseOn);
        Compare(agreement.kun, HiraganaReadings(entry.kunReadings), found->second.japaneseKun);
    }
    return agreement;
}

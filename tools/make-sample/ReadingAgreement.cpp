/*
 * Measures, separately for on and kun, how far Unihan's Japanese readings match those the MJ list
 * gives for a code point's own glyph.
 */
#include "ReadingAgreement.h"
#include "SampleRecords.h"

#include <QSet>

namespace {

void Compare(Agreement &agreement, const QStringList &mj, const QStringList &unihan)
{
    // A kind of reading missing on either side is no disagreement, so the character then enters
    // none of the totals. MJ {a, b} against Unihan {a, c} adds two readings, one found reading and
    // no same character.
    if (mj.isEmpty() || unihan.isEmpty())
        return;
    const QSet<QString> expected(mj.begin(), mj.end());
    const QSet<QString> given(unihan.begin(), unihan.end());
    for (const QString &reading : given)
        agreement.foundReadings += expected.contains(reading) ? 1 : 0;
    agreement.readings += static_cast<int>(given.size());
    ++agreement.characters;
    agreement.sameCharacters += given == expected ? 1 : 0;
}

} // namespace

ReadingAgreement MeasureReadingAgreement(const MjGlyphs &glyphs, const Unihan &unihan)
{
    ReadingAgreement agreement;
    for (const auto &[name, glyph] : glyphs) {
        const auto found = unihan.find(glyph.codePoint);
        if (!glyph.ofCodePoint || found == unihan.end())
            continue;
        QStringList mjOn, mjKun, unihanOn, unihanKun;
        SplitKanaReadings(glyph.readings, mjOn, mjKun);
        SplitKanaReadings(found->second.japanese, unihanOn, unihanKun);
        Compare(agreement.on, mjOn, unihanOn);
        Compare(agreement.kun, mjKun, unihanKun);
    }
    return agreement;
}

#include "Unihan.h"
#include "Error.h"

namespace {

// "120'.9 120.10" -> 120: the radical of the first value; a simplified form's
// apostrophes still name the same Kangxi radical.
int KangxiRadical(const QString &rsUnicode)
{
    const QString first = rsUnicode.section(u' ', 0, 0, QString::SectionSkipEmpty);
    QString radical = first.section(u'.', 0, 0);
    radical.remove(u'\'');
    bool ok = false;
    const int number = radical.toInt(&ok);
    return ok && number >= 1 && number <= 214 ? number : 0;
}

void AddField(UnihanEntry &entry, QByteArrayView field, const QString &value)
{
    if (field == "kRSUnicode")
        entry.radical = KangxiRadical(value);
    else if (field == "kTotalStrokes")
        entry.totalStrokes = value;
    else if (field == "kJapaneseOn")
        entry.japaneseOn = value.split(u' ', Qt::SkipEmptyParts);
    else if (field == "kJapaneseKun")
        entry.japaneseKun = value.split(u' ', Qt::SkipEmptyParts);
    else if (field == "kMandarin")
        entry.mandarin = value.section(u' ', 0, 0, QString::SectionSkipEmpty);
    else if (field == "kJis0")
        entry.inJis208 = true;
}

bool IsUsedField(QByteArrayView field)
{
    return field == "kRSUnicode" || field == "kTotalStrokes" || field == "kJapaneseOn" || field == "kJapaneseKun"
           || field == "kMandarin" || field == "kJis0";
}

} // namespace

void AddUnihanFile(Unihan &unihan, const QByteArray &text, const QString &fileName)
{
    int lineNumber = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype firstTab = line.indexOf('\t');
        const qsizetype secondTab = firstTab < 0 ? -1 : line.indexOf('\t', firstTab + 1);
        bool ok = false;
        const uint codePoint = secondTab < 0 || !line.startsWith("U+") ? 0 : line.sliced(2, firstTab - 2).toUInt(&ok, 16);
        if (!ok || codePoint == 0 || codePoint > 0x10FFFF)
            throw Error(QStringLiteral("%1, line %2 is not a Unihan entry").arg(fileName).arg(lineNumber));
        const QByteArrayView field = line.sliced(firstTab + 1, secondTab - firstTab - 1);
        if (IsUsedField(field))
            AddField(unihan[codePoint], field, QString::fromUtf8(line.sliced(secondTab + 1)).trimmed());
    }
}

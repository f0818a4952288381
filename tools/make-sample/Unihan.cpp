#include "Unihan.h"
#include "Error.h"

#include <QRegularExpression>

#include <array>

namespace {

constexpr std::array<std::pair<const char *, VariantKind>, 6> VariantFields = {{
    {"kCompatibilityVariant", VariantKind::Compatibility},
    {"kZVariant", VariantKind::Z},
    {"kSemanticVariant", VariantKind::Semantic},
    {"kSpecializedSemanticVariant", VariantKind::SpecializedSemantic},
    {"kTraditionalVariant", VariantKind::TraditionalSimplified},
    {"kSimplifiedVariant", VariantKind::TraditionalSimplified},
}};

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

// "U+842C<kMatthews,kMeyerWempe U+4E07" -> 842C, 4E07: each value's code
// point without the sources that attest it.
std::vector<VariantLink> VariantLinks(const QString &value, VariantKind kind)
{
    std::vector<VariantLink> links;
    for (const QString &item : value.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint target = item.section(u'<', 0, 0).mid(2).toUInt(&ok, 16);
        if (ok && item.startsWith(QLatin1String("U+")))
            links.push_back({target, kind});
    }
    return links;
}

// "C+13355+90.4.4 C+13355+94.4.4 V+..." -> 90 written with 4 strokes, 94
// with 4: the values of the character's own glyph, not a variant glyph's (V+).
void SetAdobeRadicals(UnihanEntry &entry, const QString &value)
{
    static const QRegularExpression own(QStringLiteral("(?:^| )C\\+\\d+\\+(\\d+)\\.(\\d+)\\.\\d+"));
    for (auto match = own.globalMatch(value); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        entry.adobeRadicals.push_back({found.captured(1).toInt(), found.captured(2).toInt()});
    }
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
    else if (field == "kRSAdobe_Japan1_6")
        SetAdobeRadicals(entry, value);
    for (const auto &[name, kind] : VariantFields) {
        if (field == name) {
            const std::vector<VariantLink> links = VariantLinks(value, kind);
            entry.variants.insert(entry.variants.end(), links.begin(), links.end());
        }
    }
}

bool IsUsedField(QByteArrayView field)
{
    for (const auto &variantField : VariantFields) {
        if (field == variantField.first)
            return true;
    }
    return field == "kRSUnicode" || field == "kTotalStrokes" || field == "kJapaneseOn" || field == "kJapaneseKun"
           || field == "kMandarin" || field == "kJis0" || field == "kRSAdobe_Japan1_6";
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

CompatibilityTwins ReadCompatibilityTwins(const QByteArray &text)
{
    static const QRegularExpression twin(
        QStringLiteral("^([0-9A-F]{4,6}) ([0-9A-F]{4,6}); CJK COMPATIBILITY IDEOGRAPH-([0-9A-F]{4,6});"),
        QRegularExpression::MultilineOption);
    CompatibilityTwins twins;
    for (auto match = twin.globalMatch(QString::fromUtf8(text)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        twins[{found.captured(1).toUInt(nullptr, 16), found.captured(2).toUInt(nullptr, 16)}] =
            found.captured(3).toUInt(nullptr, 16);
    }
    return twins;
}

QString VariantKindName(VariantKind kind)
{
    QStringList names;
    for (const auto &[name, fieldKind] : VariantFields) {
        if (fieldKind == kind)
            names << QString::fromLatin1(name);
    }
    return names.join(u'/');
}

/*
 * Turns Unihan's text lines into one entry per code point. AddUnihanFile splits and checks the
 * lines and passes the fields that UsedUnihanFields names to AddUnihanValue, which finds or makes
 * the entry and has AddField parse the value into it. The VariantFields table serves the filter,
 * the parser and VariantKindName alike. A later line for the same field replaces a radical, count
 * or reading list, while variant links are appended, so several texts can be added to one map.
 */
#include "Unihan.h"
#include "Error.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

// The last two rows share a kind, so a link counts the same whichever of the two fields states it.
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
    // 0 means no radical, so text that is no number and numbers outside 1 to 214 read like an
    // absent field.
    return ok && number >= 1 && number <= 214 ? number : 0;
}

// "U+842C<kMatthews,kMeyerWempe U+4E07" -> 842C, 4E07: each value's code
// point without the sources that attest it.
std::vector<VariantLink> VariantLinks(const QString &value, VariantKind kind)
{
    std::vector<VariantLink> links;
    for (const QString &item : value.split(u' ', Qt::SkipEmptyParts)) {
        bool ok = false;
        // "U+842C<kMatthews" is cut to "U+842C", then to "842C", and read as hexadecimal. An item
        // that does not parse is left out without an error.
        const uint target = item.section(u'<', 0, 0).mid(2).toUInt(&ok, 16);
        if (ok && item.startsWith(QLatin1String("U+")))
            links.push_back({target, kind});
    }
    return links;
}

// "C+14116+9.2.6 V+..." -> radical 9 written with 2 strokes.
void SetAdobeRadical(UnihanEntry &entry, const QString &value)
{
    // The start or blank before C+ keeps V+ values from matching. In "C+14116+9.2.6" the groups
    // take 9 and 2; the third number is matched but not kept.
    static const QRegularExpression own(QStringLiteral("(?:^| )C\\+\\d+\\+(\\d+)\\.(\\d+)\\.\\d+"));
    const QRegularExpressionMatch match = own.match(value);
    if (!match.hasMatch())
        return;
    entry.adobeRadical = match.captured(1).toInt();
    entry.adobeRadicalStrokes = match.captured(2).toInt();
}

void AddField(UnihanEntry &entry, QByteArrayView field, const QString &value)
{
    if (field == "kRSUnicode")
        entry.radical = KangxiRadical(value);
    else if (field == "kTotalStrokes")
        entry.totalStrokes = value;
    else if (field == "kJapanese")
        entry.japanese = value.split(u' ', Qt::SkipEmptyParts);
    else if (field == "kMandarin")
        entry.mandarin = value.section(u' ', 0, 0, QString::SectionSkipEmpty);
    else if (field == "kJis0")
        entry.inJis208 = true;
    else if (field == "kRSAdobe_Japan1_6")
        SetAdobeRadical(entry, value);
    // Links are appended, not assigned: one character may have several variant fields, and two of
    // them give the same kind.
    for (const auto &[name, kind] : VariantFields) {
        if (field == name) {
            const std::vector<VariantLink> links = VariantLinks(value, kind);
            entry.variants.insert(entry.variants.end(), links.begin(), links.end());
        }
    }
}

bool IsUsedField(QByteArrayView field)
{
    const std::vector<const char *> &used = UsedUnihanFields();
    // The view on the left makes this a comparison of text; the two pointers would differ even for
    // equal names.
    return std::any_of(used.begin(), used.end(), [&](const char *name) { return field == name; });
}

} // namespace

const std::vector<const char *> &UsedUnihanFields()
{
    static const std::vector<const char *> fields = [] {
        // A field that AddField handles must be named here too, or AddUnihanFile skips its lines.
        std::vector<const char *> names = {"kRSUnicode", "kTotalStrokes", "kJapanese", "kMandarin", "kJis0",
                                           "kRSAdobe_Japan1_6"};
        for (const auto &variantField : VariantFields)
            names.push_back(variantField.first);
        return names;
    }();
    return fields;
}

void AddUnihanValue(Unihan &unihan, char32_t codePoint, QByteArrayView field, const QString &value)
{
    AddField(unihan[codePoint], field, value);
}

void AddUnihanFile(Unihan &unihan, const QByteArray &text, const QString &fileName)
{
    int lineNumber = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        // The last line may lack its line end.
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
        // With fewer than two tabs or no "U+", ok stays false and the check below throws. A line
        // that starts with "U+" has its first tab at 2 or later, so the slice is in range.
        const uint codePoint = secondTab < 0 || !line.startsWith("U+") ? 0 : line.sliced(2, firstTab - 2).toUInt(&ok, 16);
        if (!ok || codePoint == 0 || codePoint > 0x10FFFF)
            throw Error(QStringLiteral("%1, line %2 is not a Unihan entry").arg(fileName).arg(lineNumber));
        const QByteArrayView field = line.sliced(firstTab + 1, secondTab - firstTab - 1);
        // The filter comes before AddUnihanValue because that call makes an entry even for a field
        // AddField ignores. Trimming also takes the carriage return of a Windows line end.
        if (IsUsedField(field))
            AddUnihanValue(unihan, codePoint, field, QString::fromUtf8(line.sliced(secondTab + 1)).trimmed());
    }
}

QString VariantKindName(VariantKind kind)
{
    static const std::map<VariantKind, QString> mjNames = {
        {VariantKind::MjKosekiSeiji, QStringLiteral("MJ map 戸籍統一文字情報 (親字・正字)")},
        {VariantKind::MjGojiZokuji, QStringLiteral("MJ map 誤字俗字・正字一覧表 and 正字俗字等対照表")},
        {VariantKind::MjNotice582, QStringLiteral("MJ map 法務省告示582号別表第四")},
        {VariantKind::MjJisUcs, QStringLiteral("MJ map JIS包摂規準・UCS統合規則")},
        {VariantKind::MjDictionary, QStringLiteral("MJ map 辞書類等による関連字")},
        {VariantKind::MjAnalogy, QStringLiteral("MJ map 読み・字形による類推")},
    };
    const auto mj = mjNames.find(kind);
    if (mj != mjNames.end())
        return mj->second;
    QStringList names;
    for (const auto &[name, fieldKind] : VariantFields) {
        if (fieldKind == kind)
            names << QString::fromLatin1(name);
    }
    // A kind with two fields gives both names: "kTraditionalVariant/kSimplifiedVariant".
    return names.join(u'/');
}

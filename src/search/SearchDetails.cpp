// The info tab: a record's details, and the tab cleared when there is none.

#include "CharacterLinks.h"
#include "Error.h"
#include "FontData.h"
#include "PictureBox.h"
#include "QuillmereSearch.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

namespace {
// A radical number as the database holds it: decimal digits and nothing else.
// table names the file the record comes from.
int RadicalNumberOf(const FontDataStruct &record, const QString &table)
{
    const QString &text = record.RadicalN;
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int number = digitsOnly ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw Error(QStringLiteral("%1: %2 の部首番号 '%3' は整数ではありません").arg(table, record.UNICODE, text));
    return number;
}
// Qt keeps this much room inside a line edit's frame on either side.
constexpr int LineEditTextMargin = 2;
// Letters narrower than this would no longer read.
constexpr int NarrowestStretch = 60;

// Shows a text whole: a box too narrow for it, such as the Unicode box for the
// two codes of a variation sequence, narrows its letters instead of cutting the text.
void ShowWhole(QLineEdit *box, const QString &text)
{
    QFont font = box->parentWidget()->font();
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int room = box->width() - 2 * (frame + LineEditTextMargin);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    if (width > room) {
        // Advances are rounded glyph by glyph, so the text narrowed in
        // proportion may still be a pixel too wide (so on Windows).
        int stretch = std::max(NarrowestStretch, room * QFont::Unstretched / width);
        font.setStretch(stretch);
        while (stretch > NarrowestStretch && QFontMetrics(font).horizontalAdvance(text) > room)
            font.setStretch(--stretch);
    }
    box->setFont(font);
    box->setText(text);
    box->setCursorPosition(0);
}

QString TextOf(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// The characters a list of codes names, as VARIANTS writes them ("5D0E 2550E").
std::vector<QString> CharactersOf(const QString &codes)
{
    constexpr qsizetype MaxHexDigits = 6;
    std::vector<QString> characters;
    for (QStringView code : QStringView(codes).split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<uint> value = PlainNumber(code, 16, MaxHexDigits);
        if (value && IsUnicodeScalar(*value))
            characters.push_back(TextOf(*value));
    }
    return characters;
}

// The kinds of relation, nearest first: a character listed under two is shown under the first.
struct RelationKind {
    GlyphColumnPosition column; // GlyphColumnCount: the record's VARIANTS
    const char *kind;
    const char *meaning;
};
const RelationKind RelationKinds[] = {
    {SeijiColumn, "戸籍正字", "この字の戸籍統一文字の正字"},
    {GozokuOfColumn, "誤俗の正字", "この字を誤字・俗字とする正字"},
    {GozokuColumn, "誤字・俗字", "この字の誤字・俗字"},
    {GlyphColumnCount, "異体字", "この字の異体字"},
};

// The character a record is of: a sequence's base, which its parts are.
char32_t BaseCharacter(const QString &charStr)
{
    return charStr.isEmpty() ? 0 : QStringView(charStr).toUcs4().front();
}

// Each character the record is related to, once, with the nearest kind; never its own.
// A sequence's base is another glyph, often the 正字 the registry writes, and is shown.
std::vector<CharacterLinks::Link> RelationLinks(const FontDataStruct &record)
{
    std::vector<CharacterLinks::Link> links;
    QStringList shown{record.CharStr};
    for (const RelationKind &kind : RelationKinds) {
        const bool variants = kind.column == GlyphColumnCount;
        for (const QString &character : CharactersOf(variants ? record.VARIANTS : record.glyph[size_t(kind.column)])) {
            if (shown.contains(character))
                continue;
            shown << character;
            links.push_back({character, QString::fromUtf8(kind.kind), QString::fromUtf8(kind.meaning)});
        }
    }
    return links;
}
} // namespace

QString TfmSearch::Typeface() const
{
    return cmbTypeface->currentText();
}

void TfmSearch::ShowDetails(const FontDataStruct &record)
{
    m_current = record;
    // The picture, which may fail, comes last, so that no part of the tab
    // still shows the record before.
    ShowInfoTexts(record);
    DrawBigGlyph(record.CharStr);
    imgRecordRadical->Clear();
    ShowCodesAndLinks(record);
    ShowRadicalPicture(record);
}

void TfmSearch::ShowCodesAndLinks(const FontDataStruct &record)
{
    for (const auto &[column, box] : m_codeFields)
        ShowWhole(box, record.glyph[static_cast<size_t>(column)]);
    lnkRelations->SetLinks(RelationLinks(record), Typeface());
    ShowGlyphParts(record);
}

void TfmSearch::ShowGlyphParts(const FontDataStruct &record)
{
    std::vector<CharacterLinks::Link> links;
    for (const char32_t part : m_parts->FirstLevel(BaseCharacter(record.CharStr)))
        links.push_back({TextOf(part), QString(), QStringLiteral("クリックで「部品」の欄に加えます")});
    lnkParts->SetLinks(links, Typeface());
    PlaceLinks();
}

void TfmSearch::ClearDetails()
{
    for (QLineEdit *field : InfoFields())
        field->clear();
    edtMJ->clear();
    for (const auto &[column, box] : m_codeFields)
        box->clear();
    lnkRelations->SetLinks({}, Typeface());
    lnkParts->SetLinks({}, Typeface());
    PlaceLinks();
    imgRecordRadical->Clear();
    imgGlyph->Clear();
}

void TfmSearch::ShowInfoTexts(const FontDataStruct &record)
{
    // The info boxes follow the record's columns, all but the radical, which is a picture.
    int field = 0;
    for (const FontDataColumn &column : FontDataColumns) {
        if (column.member == &FontDataStruct::RadicalN)
            continue;
        if (field < m_infoFields.size())
            ShowWhole(m_infoFields[field], record.*column.member);
        ++field;
    }
    ShowWhole(edtMJ, record.MJNAME);
}

void TfmSearch::ShowRadicalPicture(const FontDataStruct &record)
{
    // Compared as text, so an empty number, "0", or one led by a blank or a sign shows none.
    if (!(record.RadicalN > QStringLiteral("0")))
        return;
    // A number outside the radicals has no picture.
    const QString path =
        m_place.RadicalPicturePath(RadicalNumberOf(record, m_place.DatabaseFolder() + DatabaseTableName));
    if (!path.isEmpty())
        imgRecordRadical->LoadFromFile(path);
}

void TfmSearch::DrawBigGlyph(const QString &charStr)
{
    // Two pixels in from the outline on every side.
    imgGlyph->ShowCharacter(charStr, Typeface(), QMargins(2, 2, 2, 2));
}

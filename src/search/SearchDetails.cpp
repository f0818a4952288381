// The info tab: a record's details, and the tab cleared when there is none.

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
    ShowRadicalPicture(record);
}

void TfmSearch::ClearDetails()
{
    for (QLineEdit *field : InfoFields())
        field->clear();
    edtMJ->clear();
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

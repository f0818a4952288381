// The current character's details on the search panel's info tab.

#include "Error.h"
#include "FontData.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"

#include <QLineEdit>
#include <algorithm>

namespace {
constexpr int FirstRadicalNo = 1;
constexpr int LastRadicalNo = 235;

// A radical number as the database holds it: decimal digits and nothing else.
int RadicalNumberOf(const QString &text)
{
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool ok = false;
    const int number = digitsOnly ? text.toInt(&ok, 10) : 0;
    if (!ok)
        throw Error(QStringLiteral("部首番号 '%1' は整数ではありません").arg(text));
    return number;
}
} // namespace

void TfmTarget::ShowCharacterInfo()
{
    const int index = CurrentIndex();
    if (!fmSearch || index < 0 || index >= ItemCount || index >= static_cast<int>(FontDataList.size()))
        return;
    const FontDataStruct &record = FontDataList[static_cast<size_t>(index)];
    ShowInfoTexts(record);
    fmSearch->Image3->Clear();
    ShowRadicalPicture(record.RadicalN);
    DrawBigGlyph(record.CharStr);
}

void TfmTarget::ShowInfoTexts(const FontDataStruct &record)
{
    // The info boxes follow the record's columns, all but the radical, which is a picture.
    const QList<QLineEdit *> fields = fmSearch->InfoFields();
    int field = 0;
    for (const FontDataColumn &column : FontDataColumns) {
        if (column.member == &FontDataStruct::RadicalN)
            continue;
        if (field < fields.size())
            fields[field]->setText(record.*column.member);
        ++field;
    }
}

void TfmTarget::ShowRadicalPicture(const QString &radicalN)
{
    // Compared as text, so an empty number, "0", or one led by a blank or a sign shows none.
    if (!(radicalN > QStringLiteral("0")))
        return;
    const int number = RadicalNumberOf(radicalN);
    if (number < FirstRadicalNo || number > LastRadicalNo)
        return;
    fmRadical->RadicalDir = RadicalFolderOf(BaseDir);
    fmSearch->Image3->LoadFromFile(fmRadical->InfoPicturePath(number));
}

void TfmTarget::DrawBigGlyph(const QString &charStr)
{
    // Two pixels in from the outline on every side.
    fmSearch->Image1->ShowCharacter(charStr, Typeface(), QMargins(2, 2, 2, 2));
}

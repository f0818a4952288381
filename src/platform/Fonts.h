#pragma once
// Typefaces: the window font with its Japanese fallbacks, the installed family
// names (replaceable in tests), and text drawn the way the program's pictures
// and cells draw it.

#include <QFont>
#include <QStringList>

class QPainter;
class QRect;

// "ＭＳ Ｐゴシック" at 12 pixels, falling back to installed Japanese faces.
QFont WindowFont();

// A typeface by family name at an em of the given pixel size.
QFont TypefaceFont(const QString &family, int pixelSize);

// Where the installed font family names come from: the system's font
// database here, a test's own list in a subclass.
class FontFamilySource
{
public:
    virtual ~FontFamilySource() = default;
    virtual QStringList Families() const;
};

// The source's family names in alphabetical order.
QStringList InstalledFontFamilies(const FontFamilySource &source);

// Draws text centred horizontally and aligned to the top of rect, clipped to it,
// over what is already there. A character with a variation selector draws as
// the variant the typeface maps it to.
void DrawTextTopCentred(QPainter &painter, const QRect &rect, const QString &text, const QFont &font);
// The same, with text too wide for rect narrowed to fit, a pixel short of
// either side, rather than cut.
void DrawTextTopCentredNarrowed(QPainter &painter, const QRect &rect, const QString &text, const QFont &font);

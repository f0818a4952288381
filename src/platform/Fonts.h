#pragma once
// Typefaces: the window font with its Japanese fallbacks, the installed family
// names (replaceable in tests), and text drawn the way the program's pictures
// and cells draw it.

#include <QFont>
#include <QStringList>
#include <array>
#include <optional>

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

// The advances of the ASCII characters in the last font asked for: a band's
// code is ASCII, and adding up its letters' advances tells most codes fit
// without laying the text out, which a full repaint would do for every cell.
class AsciiAdvances
{
public:
    // An upper bound of text's width, or nothing when text is not ASCII.
    std::optional<qreal> WidthBound(const QString &text, const QFont &font);

private:
    // Kerning rarely widens a pair; a pixel covers it where it does.
    static constexpr qreal KerningAllowance = 1;
    std::array<qreal, 128> m_advances{};
    QFont m_font;
    bool m_known = false;
};

// Draws text centred horizontally and aligned to the top of rect, clipped to it,
// over what is already there. A character with a variation selector draws as
// the variant the typeface maps it to.
void DrawTextTopCentred(QPainter &painter, const QRect &rect, const QString &text, const QFont &font);
// The same, with text too wide for rect narrowed to fit, a pixel short of
// either side, rather than cut; advances: those of the texts drawn before.
void DrawTextTopCentredNarrowed(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                                AsciiAdvances &advances);

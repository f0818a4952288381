#pragma once
// Text that Qt's own layout cannot draw right: a character followed by a
// variation selector, which Qt 6.4 ignores. HarfBuzz shapes such text over the
// typeface's own tables, so the variant glyph the typeface maps it to is drawn.

#include <QGlyphRun>
#include <QString>
#include <optional>

class QFont;
class QRawFont;

// Whether text holds a variation selector anywhere.
bool HoldsVariationSelector(const QString &text);

struct ShapedText {
    QGlyphRun glyphs; // positioned from the pen's origin on the baseline
    qreal advance = 0;
    qreal ascent = 0; // of the typeface, as Qt lays out its lines
};

// The glyphs of text in font's typeface; none when the typeface lacks one of
// its characters, so that the caller can leave the text to Qt's fallback.
std::optional<ShapedText> ShapeText(const QString &text, const QFont &font);

// Whether typeface has a glyph of its own for every character of text, and for
// a character with a variation selector the variant glyph: false where what it
// draws is its missing-glyph box, or its default glyph in place of a variant.
bool TypefaceDraws(const QRawFont &typeface, const QString &text);

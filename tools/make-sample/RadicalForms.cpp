#include "RadicalForms.h"
#include "Error.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>

namespace {

enum class Place { Left, Right, BottomDots };

// A variant form and where a glyph shows it: 亻 is the radical standing on
// the left, 刂 a narrow one on the right, 灬 four dots along the bottom.
struct VariantForm {
    int radical;
    int number;
    Place place;
    int fullStrokes;   // the full form's strokes where Adobe-Japan1 counts the variant fewer, else 0
    double widest;     // the widest the form stands, as a share of the glyph's width
};

constexpr std::array<VariantForm, 10> VariantForms = {{
    {9, 215, Place::Left, 0, 0.45},     // 亻
    {18, 217, Place::Right, 0, 0.38},   // 刂 with its hook, not 刀 (切)
    {61, 221, Place::Left, 4, 0.45},    // 忄
    {64, 222, Place::Left, 4, 0.45},    // 扌
    {86, 225, Place::BottomDots, 0, 1}, // 灬
    {93, 226, Place::Left, 0, 0.45},    // 牜
    {94, 227, Place::Left, 4, 0.45},    // 犭
    {145, 230, Place::Left, 6, 0.45},   // 衤
    {163, 232, Place::Right, 7, 0.45},  // 阝 on the right
    {184, 233, Place::Left, 9, 0.45},   // 飠
}};

// The side part must run nearly the glyph's full height, as 亻 or 阝 do; a
// radical on top or below (今, 企) leaves no such column.
constexpr double FullHeight = 0.75;
// 灬 lies in the bottom third at most, below every other piece.
constexpr double DotsHeight = 0.32;
constexpr int Dots = 4;
// They run under the whole glyph, not under its right part alone (燻).
constexpr double DotsWidth = 0.7;
constexpr int GlyphSize = 128;

const VariantForm *FormOf(int radical)
{
    const auto found = std::find_if(VariantForms.begin(), VariantForms.end(),
                                    [radical](const VariantForm &form) { return form.radical == radical; });
    return found == VariantForms.end() ? nullptr : &*found;
}

// The pieces of ink of a glyph drawn black on white: the bounds of each set
// of pixels darker than mid grey that touch, diagonals included.
std::vector<QRect> InkPieces(const QImage &glyph)
{
    const QImage image = glyph.convertToFormat(QImage::Format_Grayscale8);
    const int width = image.width();
    const auto isInk = [&](int x, int y) { return image.constScanLine(y)[x] < 128; };
    std::vector<bool> seen(static_cast<size_t>(width * image.height()), false);
    const auto visit = [&](int x, int y) {
        const size_t index = static_cast<size_t>(y * width + x);
        const bool fresh = !seen[index];
        seen[index] = true;
        return fresh;
    };
    std::vector<QRect> pieces;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isInk(x, y) || !visit(x, y))
                continue;
            QRect bounds(x, y, 1, 1);
            std::vector<QPoint> stack{QPoint(x, y)};
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                bounds |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next = p + QPoint(dx, dy);
                        if (image.rect().contains(next) && isInk(next.x(), next.y()) && visit(next.x(), next.y()))
                            stack.push_back(next);
                    }
                }
            }
            pieces.push_back(bounds);
        }
    }
    return pieces;
}

QRect Union(const std::vector<QRect> &pieces)
{
    QRect all;
    for (const QRect &piece : pieces)
        all |= piece;
    return all;
}

// The pieces that lie wholly within `widest` of the width on one side form
// the form; it runs nearly the full height, and every other piece is centred
// beyond its middle (another part's stroke may reach in under 亻's top).
bool StandsAtSide(const std::vector<QRect> &pieces, const QRect &box, bool left, double widest)
{
    const int limit = static_cast<int>(box.width() * widest);
    std::vector<QRect> side;
    std::vector<QRect> rest;
    for (const QRect &piece : pieces) {
        const bool within = left ? piece.right() - box.left() < limit : box.right() - piece.left() < limit;
        (within ? side : rest).push_back(piece);
    }
    if (side.empty() || rest.empty())
        return false;
    const QRect form = Union(side);
    if (form.height() < box.height() * FullHeight)
        return false;
    return std::all_of(rest.begin(), rest.end(), [&](const QRect &piece) {
        return left ? piece.center().x() > form.center().x() : piece.center().x() < form.center().x();
    });
}

// Exactly four pieces in the bottom third, every other piece centred above
// them (a hook may reach down between the dots); 灬 alone is all dots.
bool EndsInDots(const std::vector<QRect> &pieces, const QRect &box)
{
    const int highest = box.bottom() - static_cast<int>(box.height() * DotsHeight);
    std::vector<QRect> dots;
    std::vector<QRect> rest;
    for (const QRect &piece : pieces)
        (piece.top() >= highest ? dots : rest).push_back(piece);
    if (static_cast<int>(dots.size()) != Dots)
        return false;
    const QRect dotsBox = Union(dots);
    if (dotsBox.width() < box.width() * DotsWidth)
        return false;
    const int dotsTop = dotsBox.top();
    return std::all_of(rest.begin(), rest.end(), [&](const QRect &piece) { return piece.center().y() < dotsTop; });
}

QImage DrawGlyph(const QRawFont &typeface, quint32 glyph)
{
    const QPainterPath outline = typeface.pathForGlyph(glyph);
    const QRectF ink = outline.boundingRect();
    QImage picture(GlyphSize, GlyphSize, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    if (ink.isEmpty())
        return picture;
    const qreal scale = (GlyphSize - 2) / std::max(ink.width(), ink.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(1, 1);
    painter.scale(scale, scale);
    painter.translate(-ink.topLeft());
    painter.fillPath(outline, Qt::black);
    return picture;
}

} // namespace

int RadicalFormOf(int radical, int adobeRadicalStrokes, const QImage &glyph)
{
    const VariantForm *form = FormOf(radical);
    if (!form)
        return radical;
    if (form->fullStrokes != 0 && adobeRadicalStrokes != 0)
        return adobeRadicalStrokes < form->fullStrokes ? form->number : radical;
    const std::vector<QRect> pieces = InkPieces(glyph);
    const QRect box = Union(pieces);
    if (box.isEmpty())
        return radical;
    bool shown = false;
    switch (form->place) {
    case Place::Left:
        shown = StandsAtSide(pieces, box, true, form->widest);
        break;
    case Place::Right:
        shown = StandsAtSide(pieces, box, false, form->widest);
        break;
    case Place::BottomDots:
        shown = EndsInDots(pieces, box);
        break;
    }
    return shown ? form->number : radical;
}

RadicalForms FindRadicalForms(const QString &fontPath, const Unihan &unihan, const std::vector<char32_t> &characters)
{
    const QRawFont typeface(fontPath, GlyphSize);
    if (!typeface.isValid())
        throw Error(QStringLiteral("%1 cannot be read as a typeface").arg(fontPath));
    RadicalForms forms;
    for (char32_t codePoint : characters) {
        const auto entry = unihan.find(codePoint);
        if (entry == unihan.end() || !FormOf(entry->second.radical))
            continue;
        const QList<quint32> glyphs = typeface.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
        if (glyphs.size() != 1 || glyphs.first() == 0)
            continue;
        const int adobeStrokes =
            entry->second.adobeRadical == entry->second.radical ? entry->second.adobeRadicalStrokes : 0;
        const int form = RadicalFormOf(entry->second.radical, adobeStrokes, DrawGlyph(typeface, glyphs.first()));
        if (form != entry->second.radical)
            forms.emplace(codePoint, form);
    }
    return forms;
}

#include "RadicalForms.h"
#include "Error.h"
#include "RadicalTable.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

// Where a glyph shows a form: 亻 stands on the left, 阝 on the right, 耂 on
// top of the rest, each looking as in the samples; 刂 as strokes apart on the
// right, narrower than 刀 (切); 灬 as four dots along the bottom.
enum class Place { Left, Right, Top, RightStrokes, BottomDots };

// What Adobe-Japan1's count of the radical's strokes tells: 扌 3 against 手 4
// tells both ways; 𩙿, the left form of 食, counts nine like 食 itself, so a
// full count says nothing there.
enum class AdobeCount { Tells, TellsVariantOnly, Silent };

struct VariantForm {
    int number; // the form's radical is the radical table's (KangxiRadicalOf)
    Place place;
    const char32_t *samples; // characters written with the form: with a wide and a crowded neighbour
    AdobeCount adobe;
    int fullStrokes;   // the full form's strokes, where Adobe-Japan1 counts them
    double widest;     // the widest the form stands, as a share of the glyph's width
};

constexpr std::array<VariantForm, 12> VariantForms = {{
    {215, Place::Left, U"仁儀", AdobeCount::Silent, 0, 0.5},
    {217, Place::RightStrokes, U"", AdobeCount::Silent, 0, 0.38},
    {221, Place::Left, U"快憶", AdobeCount::Tells, 4, 0.5},
    {222, Place::Left, U"打擁", AdobeCount::Tells, 4, 0.5},
    {225, Place::BottomDots, U"", AdobeCount::Silent, 0, 0.5},
    {226, Place::Left, U"物犠", AdobeCount::Silent, 0, 0.5},
    {227, Place::Left, U"独獲", AdobeCount::Tells, 4, 0.5},
    {229, Place::Top, U"考者", AdobeCount::Silent, 0, 0.5},
    {230, Place::Left, U"袖襟", AdobeCount::Tells, 6, 0.5},
    {231, Place::Left, U"語議", AdobeCount::Silent, 0, 0.5},
    {232, Place::Right, U"部郷", AdobeCount::Tells, 7, 0.5},
    {233, Place::Left, U"飯館", AdobeCount::TellsVariantOnly, 9, 0.5},
}};

constexpr int GlyphSize = 128;
// The form runs nearly the glyph's full height beside the rest (亻, not 今).
constexpr double FullHeight = 0.75;
// It ends beyond this share of the glyph's width, and the cut beside it
// crosses little ink: a rising stroke (扌) or thin strokes reaching over.
constexpr double NarrowestCut = 0.12;
constexpr double CrossingInk = 0.3;
// How alike the part beside a cut and the sample's form must be drawn,
// compared as grids of ink cover (Pearson's r), and how far their shapes may differ.
constexpr int GridColumns = 8;
constexpr int GridRows = 16;
constexpr double Alike = 0.75;
constexpr double ShapeRatio = 1.6;
// 灬 lies in the bottom third at most, below every other piece.
constexpr double DotsHeight = 0.32;
constexpr int Dots = 4;
// They run under the whole glyph, not under its right part alone (燻).
constexpr double DotsWidth = 0.7;

const VariantForm *FormOf(int radical)
{
    const auto found = std::find_if(VariantForms.begin(), VariantForms.end(),
                                    [radical](const VariantForm &form) { return KangxiRadicalOf(form.number) == radical; });
    return found == VariantForms.end() ? nullptr : &*found;
}

// A glyph's ink as counts over rectangles: a summed-area table of the pixels
// darker than mid grey.
class Ink
{
public:
    explicit Ink(const QImage &glyph)
    {
        const QImage image = glyph.convertToFormat(QImage::Format_Grayscale8);
        m_width = image.width();
        m_height = image.height();
        m_sums.assign(static_cast<size_t>((m_width + 1) * (m_height + 1)), 0);
        for (int y = 0; y < m_height; ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < m_width; ++x)
                At(x + 1, y + 1) = (line[x] < 128 ? 1 : 0) + At(x, y + 1) + At(x + 1, y) - At(x, y);
        }
    }

    // Ink pixels within the rectangle.
    int In(const QRect &rect) const
    {
        const QRect r = rect & QRect(0, 0, m_width, m_height);
        if (r.isEmpty())
            return 0;
        return Sum(r.right() + 1, r.bottom() + 1) - Sum(r.left(), r.bottom() + 1) - Sum(r.right() + 1, r.top())
               + Sum(r.left(), r.top());
    }

    // The bounds of the ink within the rectangle; empty when it holds none.
    QRect Bounds(const QRect &rect) const
    {
        QRect r = rect & QRect(0, 0, m_width, m_height);
        if (In(r) == 0)
            return {};
        while (In(QRect(r.left(), r.top(), 1, r.height())) == 0)
            r.setLeft(r.left() + 1);
        while (In(QRect(r.right(), r.top(), 1, r.height())) == 0)
            r.setRight(r.right() - 1);
        while (In(QRect(r.left(), r.top(), r.width(), 1)) == 0)
            r.setTop(r.top() + 1);
        while (In(QRect(r.left(), r.bottom(), r.width(), 1)) == 0)
            r.setBottom(r.bottom() - 1);
        return r;
    }

    QRect Box() const { return Bounds(QRect(0, 0, m_width, m_height)); }

private:
    int &At(int x, int y) { return m_sums[static_cast<size_t>(y * (m_width + 1) + x)]; }
    int Sum(int x, int y) const { return m_sums[static_cast<size_t>(y * (m_width + 1) + x)]; }

    int m_width = 0;
    int m_height = 0;
    std::vector<int> m_sums;
};

// The part of a glyph that stands left of a cut, drawn as a grid of the
// share of ink in each cell of its bounds.
struct LeftPart {
    QRect bounds;
    std::vector<double> cover;
};

std::vector<double> Cover(const Ink &ink, const QRect &bounds)
{
    std::vector<double> cover;
    for (int row = 0; row < GridRows; ++row) {
        const int top = bounds.top() + bounds.height() * row / GridRows;
        const int bottom = bounds.top() + bounds.height() * (row + 1) / GridRows;
        for (int column = 0; column < GridColumns; ++column) {
            const int left = bounds.left() + bounds.width() * column / GridColumns;
            const int right = bounds.left() + bounds.width() * (column + 1) / GridColumns;
            const QRect cell(QPoint(left, top), QPoint(std::max(left, right - 1), std::max(top, bottom - 1)));
            cover.push_back(double(ink.In(cell)) / (cell.width() * cell.height()));
        }
    }
    return cover;
}

// Every part left of a cut that could be a side form: the cut crosses
// little ink, the part runs nearly the full height, and ink lies beyond it.
std::vector<LeftPart> LeftParts(const Ink &ink, double widest)
{
    const QRect box = ink.Box();
    std::vector<LeftPart> parts;
    if (box.isEmpty())
        return parts;
    const int first = box.left() + static_cast<int>(box.width() * NarrowestCut);
    const int last = box.left() + static_cast<int>(box.width() * widest);
    for (int cut = first; cut <= last; ++cut) {
        if (ink.In(QRect(cut, box.top(), 1, box.height())) > box.height() * CrossingInk)
            continue;
        const QRect bounds = ink.Bounds(QRect(QPoint(box.left(), box.top()), QPoint(cut - 1, box.bottom())));
        if (bounds.height() < box.height() * FullHeight || ink.In(QRect(QPoint(cut + 1, box.top()), box.bottomRight())) == 0)
            continue;
        parts.push_back({bounds, Cover(ink, bounds)});
    }
    return parts;
}

double Correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    const double n = static_cast<double>(a.size());
    double sumA = 0, sumB = 0, sumAB = 0, sumAA = 0, sumBB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sumA += a[i];
        sumB += b[i];
        sumAB += a[i] * b[i];
        sumAA += a[i] * a[i];
        sumBB += b[i] * b[i];
    }
    const double spread = std::sqrt((n * sumAA - sumA * sumA) * (n * sumBB - sumB * sumB));
    return spread == 0 ? 0 : (n * sumAB - sumA * sumB) / spread;
}

double Aspect(const QRect &rect)
{
    return double(rect.width()) / rect.height();
}

// The sample's form: its part beside the cleanest cut (least ink crossed,
// then the widest part).
const LeftPart *SampleForm(const std::vector<LeftPart> &parts, const Ink &ink)
{
    const LeftPart *best = nullptr;
    int bestInk = 0;
    for (const LeftPart &part : parts) {
        const int crossed = ink.In(QRect(part.bounds.right() + 1, ink.Box().top(), 1, ink.Box().height()));
        if (!best || crossed <= bestInk) {
            best = &part;
            bestInk = crossed;
        }
    }
    return best;
}

// Turned so that the form's side is the left: 刂 mirrored, 耂 turned on its side.
QImage Oriented(const QImage &glyph, Place place)
{
    switch (place) {
    case Place::Right:
        return glyph.mirrored(true, false);
    case Place::Top:
        return glyph.transformed(QTransform().rotate(-90));
    default:
        return glyph;
    }
}

bool LooksLike(const std::vector<LeftPart> &parts, const QImage &sample, const VariantForm &variant)
{
    const Ink sampleInk(Oriented(sample, variant.place));
    const std::vector<LeftPart> sampleParts = LeftParts(sampleInk, variant.widest);
    const LeftPart *form = SampleForm(sampleParts, sampleInk);
    return form && std::any_of(parts.begin(), parts.end(), [&](const LeftPart &part) {
        const double ratio = Aspect(part.bounds) / Aspect(form->bounds);
        return ratio < ShapeRatio && ratio > 1 / ShapeRatio && Correlation(part.cover, form->cover) >= Alike;
    });
}

// A part of the glyph beside a clean cut looks like the form in one of the samples.
bool ShowsSideForm(const QImage &glyph, const std::vector<QImage> &samples, const VariantForm &variant)
{
    const std::vector<LeftPart> parts = LeftParts(Ink(Oriented(glyph, variant.place)), variant.widest);
    return std::any_of(samples.begin(), samples.end(),
                       [&](const QImage &sample) { return LooksLike(parts, sample, variant); });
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

// The pieces that lie wholly within `widest` of the width on the right run
// nearly the full height, and every other piece is centred left of them.
bool StandsOnRight(const std::vector<QRect> &pieces, const QRect &box, double widest)
{
    const int limit = static_cast<int>(box.width() * widest);
    std::vector<QRect> side;
    std::vector<QRect> rest;
    for (const QRect &piece : pieces)
        (box.right() - piece.left() < limit ? side : rest).push_back(piece);
    if (side.empty() || rest.empty())
        return false;
    const QRect form = Union(side);
    return form.height() >= box.height() * FullHeight
           && std::all_of(rest.begin(), rest.end(),
                          [&](const QRect &piece) { return piece.center().x() < form.center().x(); });
}

// Exactly four pieces in the bottom third, across the glyph's width, every
// other piece centred above them and none reaching down left of them: dots
// under the right part alone belong to it, beside 火 (燻).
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
    return std::all_of(rest.begin(), rest.end(), [&](const QRect &piece) {
        const bool beside = piece.left() < dotsBox.left() && piece.bottom() >= dotsBox.center().y();
        return piece.center().y() < dotsBox.top() && !beside;
    });
}

bool ShowsForm(const QImage &glyph, const std::vector<QImage> &samples, const VariantForm &variant)
{
    if (variant.place != Place::RightStrokes && variant.place != Place::BottomDots)
        return ShowsSideForm(glyph, samples, variant);
    const std::vector<QRect> pieces = InkPieces(glyph);
    const QRect box = Union(pieces);
    if (box.isEmpty())
        return false;
    return variant.place == Place::BottomDots ? EndsInDots(pieces, box) : StandsOnRight(pieces, box, variant.widest);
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

// The glyph of one character, or a null picture where the typeface has none.
QImage DrawCharacter(const QRawFont &typeface, char32_t codePoint)
{
    const QList<quint32> glyphs = typeface.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
    return glyphs.size() != 1 || glyphs.first() == 0 ? QImage() : DrawGlyph(typeface, glyphs.first());
}

// The strokes Adobe-Japan1 counts for the character's own radical, 0 when it
// does not file the character there.
int AdobeStrokes(const UnihanEntry &entry)
{
    for (const AdobeRadical &adobe : entry.adobeRadicals) {
        if (adobe.radical == entry.radical)
            return adobe.strokes;
    }
    return 0;
}

} // namespace

int RadicalFormOf(const UnihanEntry &entry, const QImage &glyph, const std::vector<QImage> &samples)
{
    const VariantForm *form = FormOf(entry.radical);
    if (!form)
        return entry.radical;
    const int adobeStrokes = AdobeStrokes(entry);
    if (form->adobe != AdobeCount::Silent && adobeStrokes != 0) {
        if (adobeStrokes < form->fullStrokes)
            return form->number;
        if (form->adobe == AdobeCount::Tells)
            return entry.radical;
    }
    return ShowsForm(glyph, samples, *form) ? form->number : entry.radical;
}

RadicalForms FindRadicalForms(const QString &fontPath, const Unihan &unihan, const std::vector<char32_t> &characters)
{
    const QRawFont typeface(fontPath, GlyphSize);
    if (!typeface.isValid())
        throw Error(QStringLiteral("%1 cannot be read as a typeface").arg(fontPath));
    std::map<int, std::vector<QImage>> samples;
    for (const VariantForm &form : VariantForms) {
        for (const char32_t *sample = form.samples; *sample != 0; ++sample)
            samples[KangxiRadicalOf(form.number)].push_back(DrawCharacter(typeface, *sample));
    }
    RadicalForms forms;
    for (char32_t codePoint : characters) {
        const auto entry = unihan.find(codePoint);
        if (entry == unihan.end() || !FormOf(entry->second.radical))
            continue;
        const QImage glyph = DrawCharacter(typeface, codePoint);
        if (glyph.isNull())
            continue;
        const int form = RadicalFormOf(entry->second, glyph, samples[entry->second.radical]);
        if (form != entry->second.radical)
            forms.emplace(codePoint, form);
    }
    return forms;
}

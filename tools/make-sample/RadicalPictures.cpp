#include "RadicalPictures.h"
#include "Error.h"
#include "FilePaths.h"
#include "RadicalTable.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace {

// It covers every glyph drawn here, the Radicals Supplement included.
constexpr char RadicalTypeface[] = "Noto Sans CJK JP";

constexpr int PictureSize = 20;
constexpr int InkBox = 18; // a pixel of white stays around every glyph
constexpr int EmSize = 22; // full-size radicals shrink into InkBox; small ones keep their size
// 〓, the typesetter's mark for a character that cannot be shown.
constexpr char32_t UnknownForm = 0x3013;

struct Form {
    int number;
    char32_t glyph;
};

// Radical numbers 215-235 name variant forms. Each is identified by its page's
// stroke count, its neighbours there and the order of the numbers (mostly by
// the radical they vary). The sample README lists which are certain.
const Form VariantForms[] = {
    {215, 0x2E85},  // 亻 of 人
    {216, 0x201A2}, // 𠆢 of 人, not in the Radicals Supplement
    {217, 0x2E89},  // 刂 of 刀
    {218, UnknownForm},
    {219, UnknownForm},
    {220, 0x2E97}, // 㣺 of 心
    {221, 0x2E96}, // 忄 of 心
    {222, 0x2E98}, // 扌 of 手
    {223, UnknownForm},
    {224, 0x2EA2}, // 氺 of 水
    {225, 0x2EA3}, // 灬 of 火
    {226, 0x2EA7}, // 牜 of 牛
    {227, 0x2EA8}, // 犭 of 犬
    {228, UnknownForm},
    {229, 0x2EB9}, // 耂 of 老
    {230, 0x2EC2}, // 衤 of 衣
    {231, 0x8A01}, // 訁 of 言, not in the Radicals Supplement
    {232, 0x2ECF}, // 阝 (right) of 邑
    {233, 0x2EDF}, // 飠 of 食
    {234, 0x2EB6}, // 𦍌 of 羊
    {235, 0x2E99}, // 攵 of 攴
};

// Pictures of Kangxi radicals that the picker shows in another form, on the
// page of that form's stroke count.
const Form PictureForms[] = {
    {73, 0x2EA1},  // 氵 of 水, three strokes
    {76, 0x2EBE},  // 艹 of 艸, three strokes
    {77, 0x2ECC},  // 辶 of 辵, three strokes
    {79, 0x2ED6},  // 阝 (left) of 阜, three strokes
    {158, 0x2EB2}, // 罒 of 网, five strokes
    {259, 0x2EE9}, // 黄 of 黃, eleven strokes
    {260, 0x9ED2}, // 黒 of 黑, eleven strokes, not in the Radicals Supplement
    {278, 0x2EBC}, // 月 of 肉, four strokes
};

template <size_t N>
const Form *FindForm(const Form (&forms)[N], int number)
{
    const auto found = std::find_if(std::begin(forms), std::end(forms),
                                    [number](const Form &form) { return form.number == number; });
    return found == std::end(forms) ? nullptr : found;
}

char32_t RadicalGlyph(int radical)
{
    if (IsKangxiRadical(radical))
        return KangxiRadicalSign(radical);
    const Form *variant = FindForm(VariantForms, radical);
    Q_ASSERT(variant);
    return variant->glyph;
}

char32_t PictureGlyph(const RadicalChoice &choice)
{
    const Form *form = FindForm(PictureForms, choice.picture);
    return form ? form->glyph : RadicalGlyph(choice.radical);
}

QRawFont LoadTypeface()
{
    QFont font(QString::fromLatin1(RadicalTypeface));
    font.setPixelSize(EmSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != font.family())
        throw Error(QStringLiteral("the typeface %1 is not installed").arg(font.family()));
    return QRawFont::fromFont(font);
}

QPainterPath GlyphOutline(const QRawFont &typeface, char32_t glyph)
{
    const QList<quint32> indexes = typeface.glyphIndexesForString(QString::fromUcs4(&glyph, 1));
    if (indexes.size() != 1 || indexes.first() == 0)
        throw Error(QStringLiteral("%1 has no glyph for U+%2")
                        .arg(typeface.familyName(), QString::number(glyph, 16).toUpper()));
    return typeface.pathForGlyph(indexes.first());
}

// The outline shrunk to fit InkBox when too large, centred on whole pixels.
QTransform FitInPicture(const QRectF &ink)
{
    const qreal scale = std::min(1.0, InkBox / std::max(ink.width(), ink.height()));
    const qreal dx = std::round(PictureSize / 2.0 - ink.center().x() * scale);
    const qreal dy = std::round(PictureSize / 2.0 - ink.center().y() * scale);
    return QTransform(scale, 0, 0, scale, dx, dy);
}

QImage Render(const QRawFont &typeface, char32_t glyph)
{
    const QPainterPath outline = GlyphOutline(typeface, glyph);
    QImage picture(PictureSize, PictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(FitInPicture(outline.boundingRect()));
    painter.fillPath(outline, Qt::black);
    return picture;
}

void Save(const QImage &picture, const QString &folder, int number)
{
    const QString path = JoinPath(folder, QStringLiteral("%1.bmp").arg(number));
    if (!picture.save(path, "BMP"))
        throw Error(QStringLiteral("%1 cannot be written").arg(path));
}

QString MakeFolder(const QString &parent, const QString &name)
{
    const QString folder = JoinPath(parent, name);
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("%1 cannot be created").arg(folder));
    return folder;
}

} // namespace

void WriteRadicalPictures(const QString &radicalFolder)
{
    const QRawFont typeface = LoadTypeface();
    const QString small = MakeFolder(radicalFolder, QStringLiteral("bmp/20"));
    const QString info = MakeFolder(radicalFolder, QStringLiteral("bmp/info"));
    for (const RadicalChoice &choice : RadicalChoices)
        Save(Render(typeface, PictureGlyph(choice)), small, choice.picture);
    for (int radical = 1; radical <= LastRadicalNo; ++radical)
        Save(Render(typeface, RadicalGlyph(radical)), info, radical);
}

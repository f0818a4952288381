#include "PictureBox.h"
#include "Error.h"
#include "FilePaths.h"
#include "Fonts.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {
// Radical pictures are 20 x 20; anything claiming more than this is not one.
constexpr int MaxPictureSide = 1024;
} // namespace

PictureBox::PictureBox(int width, int height, QWidget *parent)
    : QWidget(parent), m_canvas(width, height, QImage::Format_RGB32)
{
    setFixedSize(width, height);
    Clear();
}

void PictureBox::Clear()
{
    QPainter painter(&m_canvas);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, m_canvas.width() - 1, m_canvas.height() - 1);
    update();
}

void PictureBox::LoadFromFile(const QString &path)
{
    const QString shown = DisplayPath(path);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        throw Error(QStringLiteral("画像ファイル %1 がありません").arg(shown));
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(QStringLiteral("画像ファイル %1 を読めません (%2)").arg(shown, reader.errorString()));
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        throw Error(QStringLiteral("画像ファイル %1 の大きさ %2 x %3 は扱えません")
                        .arg(shown)
                        .arg(size.width())
                        .arg(size.height()));
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral("画像ファイル %1 を読めません (%2)").arg(shown, reader.errorString()));
    m_canvas.fill(Qt::white);
    QPainter painter(&m_canvas);
    painter.drawImage(0, 0, image);
    update();
}

void PictureBox::DrawGlyph(const QString &text, const QString &family, int pixelSize, const QRect &rect)
{
    QPainter painter(&m_canvas);
    painter.setPen(Qt::black);
    DrawTextTopCentred(painter, rect, text, TypefaceFont(family, pixelSize));
    update();
}

void PictureBox::ShowCharacter(const QString &text, const QString &family, const QMargins &margins)
{
    constexpr int EmShortOfWidth = 3;
    Clear();
    DrawGlyph(text, family, m_canvas.width() - EmShortOfWidth, m_canvas.rect().marginsRemoved(margins));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas);
}

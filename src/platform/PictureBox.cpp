#include "PictureBox.h"
#include "Error.h"
#include "FilePaths.h"
#include "Fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <QImageReader>
#include <QPainter>
#include <limits>
#include <optional>

namespace {
// Radical pictures are 20 x 20; anything claiming more than this is not one.
constexpr int MaxPictureSide = 1024;

// A BMP file: a file header, then an info header that starts with its own
// length; offsets into the info header count from its start.
constexpr int BmpFileLengthAt = 2;
constexpr int BmpDataOffsetAt = 10;
constexpr int BmpFileHeaderLength = 14;
constexpr int BmpHeadLength = BmpFileHeaderLength + 24; // as far as the fields read here
// The OS/2 1.x info header: 16-bit sizes, no compression.
constexpr quint32 CoreHeaderLength = 12;
constexpr int CoreWidthAt = 4, CoreHeightAt = 6, CoreBitsAt = 10;
// Every later info header (Windows 3.x onwards): 32-bit sizes, a negative height for top-down rows.
constexpr int InfoWidthAt = 4, InfoHeightAt = 8, InfoBitsAt = 14, InfoCompressionAt = 16, InfoImageLengthAt = 20;
enum BmpCompression : quint32 { Uncompressed = 0, BitFields = 3, AlphaBitFields = 6 };

struct BmpLayout {
    qint64 fileLength = 0; // as the file header says it; 0 when it does not
    qint64 dataOffset = 0; // where the pixel data begins
    qint64 headersEnd = 0; // where the file and info headers end
    qint64 length = 0;     // the length the pixel data the header promises needs
    QSize size;
};

// The layout of a BMP file's head, or nothing when the head is not one whose
// length can be told (Qt judges those).
std::optional<BmpLayout> BmpLayoutOf(const QByteArray &head)
{
    if (head.size() < BmpHeadLength || !head.startsWith("BM"))
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(head.constData());
    const qint64 fileLength = qFromLittleEndian<quint32>(bytes + BmpFileLengthAt);
    const qint64 dataOffset = qFromLittleEndian<quint32>(bytes + BmpDataOffsetAt);
    const uchar *info = bytes + BmpFileHeaderLength;
    const quint32 infoLength = qFromLittleEndian<quint32>(info);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = Uncompressed;
    qint64 imageLength = 0;
    if (infoLength == CoreHeaderLength) {
        width = qFromLittleEndian<quint16>(info + CoreWidthAt);
        height = qFromLittleEndian<quint16>(info + CoreHeightAt);
        bitsPerPixel = qFromLittleEndian<quint16>(info + CoreBitsAt);
    } else {
        width = qFromLittleEndian<qint32>(info + InfoWidthAt);
        height = qAbs(qint64(qFromLittleEndian<qint32>(info + InfoHeightAt)));
        bitsPerPixel = qFromLittleEndian<quint16>(info + InfoBitsAt);
        compression = qFromLittleEndian<quint32>(info + InfoCompressionAt);
        imageLength = qFromLittleEndian<quint32>(info + InfoImageLengthAt);
    }
    const qint64 headersEnd = BmpFileHeaderLength + qint64(infoLength);
    constexpr qint64 LargestInt = std::numeric_limits<int>::max();
    const QSize size(int(qBound<qint64>(0, width, LargestInt)), int(qMin(height, LargestInt)));
    if (compression == Uncompressed || compression == BitFields || compression == AlphaBitFields) {
        // Rows are padded to whole 32-bit words.
        const qint64 rowLength = (width * bitsPerPixel + 31) / 32 * 4;
        return BmpLayout{fileLength, dataOffset, headersEnd, dataOffset + rowLength * height, size};
    }
    return BmpLayout{fileLength, dataOffset, headersEnd, dataOffset + imageLength, size};
}

// Why a BMP file's layout does not fit the file's length; empty when it does.
QString BmpLayoutProblem(const BmpLayout &layout, qint64 fileLength)
{
    // Pixel data that would begin inside the headers, or past the end of the
    // file the header itself describes, is a wrong offset, not a cut file.
    const qint64 end = layout.fileLength > 0 ? layout.fileLength : fileLength;
    if (layout.dataOffset < layout.headersEnd || layout.dataOffset >= end)
        return QStringLiteral("画像データの位置 %1 が不正です: ヘッダーは %2 バイト、ファイルは %3 バイトです")
            .arg(layout.dataOffset)
            .arg(layout.headersEnd)
            .arg(end);
    // Qt reads a cut-short bitmap without complaint and leaves the missing
    // rows as whatever the memory held.
    if (layout.length > fileLength)
        return QStringLiteral("途中で切れています: %1 バイトのはずが %2 バイトです").arg(layout.length).arg(fileLength);
    return QString();
}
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
    const QFileInfo info(path);
    if (!path.isEmpty() && info.isDir())
        throw Error(QStringLiteral("画像ファイル %1 はファイルではなくフォルダです").arg(shown));
    if (path.isEmpty() || !info.exists())
        throw Error(QStringLiteral("画像ファイル %1 がありません").arg(shown));
    // Opening a FIFO would wait for a writer, and a device may never end.
    if (!info.isFile())
        throw Error(QStringLiteral("画像ファイル %1 を読めません (通常のファイルではありません)").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("画像ファイル %1 を読めません (%2)").arg(shown, file.errorString()));
    const QByteArray head = file.peek(BmpHeadLength);
    QImageReader reader(&file);
    // Qt tells no size for a bitmap stored top row first (a negative height),
    // though it reads one.
    const std::optional<BmpLayout> layout = BmpLayoutOf(head);
    const QSize size = reader.size().isValid() || !layout ? reader.size() : layout->size;
    if (!size.isValid())
        throw Error(QStringLiteral("画像ファイル %1 を読めません (%2)").arg(shown, reader.errorString()));
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        throw Error(QStringLiteral("画像ファイル %1 の大きさ %2 x %3 は扱えません")
                        .arg(shown)
                        .arg(size.width())
                        .arg(size.height()));
    if (const QString problem = layout ? BmpLayoutProblem(*layout, file.size()) : QString(); !problem.isEmpty())
        throw Error(QStringLiteral("画像ファイル %1 を読めません (%2)").arg(shown, problem));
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

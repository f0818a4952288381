// Pictures: a bitmap cut short or a folder in a picture's place is an error
// naming the file, the same for the info tab and the radical picker; and the
// blank picture has its whole outline.

#include "Error.h"
#include "FontData.h"
#include "PictureBox.h"
#include "Quillmere.h"
#include "QuillmereRadical.h"
#include "QuillmereSearch.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace {

// Encodes the image as a BMP file in memory, so that a test can cut or rearrange the bytes before
// they reach the disk.
QByteArray Saved(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        qFatal("no BMP written");
    return bytes;
}

// A 20 x 20 bitmap of plain blue whatever the format, so a test can check any one pixel after
// loading.
QByteArray Bitmap(QImage::Format format)
{
    QImage image(20, 20, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        // For a palette image the fill value is an index, and entry 1 of the table above is blue.
        image.fill(1);
    } else {
        image.fill(Qt::blue);
    }
    return Saved(image);
}

// Makes the parent folders as needed. A QVERIFY that fails here marks the test as failed but
// returns only from this function, so the caller goes on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The error LoadFromFile raises, or an empty text.
QString LoadError(PictureBox &picture, const QString &path)
{
    // Turns the exception into a text, so a test can check the message and the canvas one after
    // the other. An empty text means the picture loaded.
    try {
        picture.LoadFromFile(path);
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

// The words of the message that are common to pictures with missing data. The tests look for them
// anywhere in the text.
const QString CutShort = QStringLiteral("途中で切れています");

// A 24-bit bitmap stored top row first (a negative height): red above, blue below.
QByteArray TopDownBitmap()
{
    QImage image(20, 20, QImage::Format_RGB888);
    image.fill(Qt::blue);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            image.setPixelColor(x, y, Qt::red);
    }
    QByteArray bytes = Saved(image);
    // A row is 20 pixels of 3 bytes, 60 bytes. BMP pads rows to a multiple of 4, which 60 already
    // is, so rows can be moved as blocks of 60.
    constexpr int HeightAt = 22, DataOffsetAt = 10, RowLength = 60;
    // The header itself says where the pixel data begins, and BMP numbers are little-endian
    // whatever the machine.
    const int data = qFromLittleEndian<qint32>(bytes.constData() + DataOffsetAt);
    // Changing the sign alone would turn the picture upside down. The rows must be reversed as
    // well, as below.
    qToLittleEndian<qint32>(-20, bytes.data() + HeightAt);
    QByteArray rows;
    // The saved file has the bottom row first, so its block 19 is the top row of the image. Taking
    // the blocks from 19 down to 0 puts the red half first.
    for (int row = 19; row >= 0; --row)
        rows += bytes.mid(data + row * RowLength, RowLength);
    // Header and new rows together have the length of the saved file, so a cut at the end takes
    // bytes from the last blue row.
    return bytes.left(data) + rows;
}

// What notARegularFile puts where the bitmap should be.
enum class Place { Folder, Fifo, DeviceLink, BrokenLink };

// Finds the button by its object name at any depth. If there is none, the check returns before the
// null pointer is used.
void Click(QWidget &parent, const QString &name)
{
    QAbstractButton *button = parent.findChild<QAbstractButton *>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Lets a test table hold a Place. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Place)

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void cutShortBitmap_data();
    void cutShortBitmap();
    void topDownBitmap_data();
    void topDownBitmap();
    void largestSide_data();
    void largestSide();
    void notARegularFile_data();
    void notARegularFile();
    void sameErrorOnInfoTabAndInPicker();
    void blankPictureHasItsWholeOutline_data();
    void blankPictureHasItsWholeOutline();
};

void TestPictures::cutShortBitmap_data()
{
    QTest::addColumn<QByteArray>("whole");
    QTest::addColumn<int>("length"); // bytes kept
    // Four formats with three lengths each make twelve rows. The whole file of each format shows
    // that a refusal comes from the cut and not from the format.
    for (const auto &[name, format] : {std::pair{"24-bit", QImage::Format_RGB888}, std::pair{"32-bit", QImage::Format_ARGB32},
                                       std::pair{"8-bit palette", QImage::Format_Indexed8},
                                       std::pair{"1-bit", QImage::Format_Mono}}) {
        const QByteArray whole = Bitmap(format);
        QTest::addRow("%s, half", name) << whole << int(whole.size() / 2);
        QTest::addRow("%s, one byte short", name) << whole << int(whole.size() - 1);
        QTest::addRow("%s, whole", name) << whole << int(whole.size());
    }
}

void TestPictures::cutShortBitmap()
{
    QFETCH(QByteArray, whole);
    QFETCH(int, length);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.bmp"));
    WriteAll(path, whole.left(length));
    PictureBox picture(20, 20);
    // Kept from before the load, to compare with the canvas after a failed one.
    const QImage blank = picture.Canvas();
    const QString error = LoadError(picture, path);
    if (length == whole.size()) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(picture.Canvas().pixelColor(10, 10), QColor(Qt::blue));
        return;
    }
    // The path appears in the message with the separators of the platform, so the expected one is
    // converted too.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)) && error.contains(CutShort), qPrintable(error));
    // A failed load leaves the canvas as it was, with no half-read rows on it.
    QCOMPARE(picture.Canvas(), blank);
}

void TestPictures::topDownBitmap_data()
{
    QTest::addColumn<int>("cut"); // bytes cut off the end
    QTest::newRow("whole") << 0;
    QTest::newRow("one byte short") << 1;
    // 60 bytes are exactly one row, so the data ends on a row boundary and only the row count
    // shows the loss.
    QTest::newRow("one row short") << 60;
}

void TestPictures::topDownBitmap()
{
    QFETCH(int, cut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.bmp"));
    WriteAll(path, TopDownBitmap().chopped(cut));
    PictureBox picture(20, 20);
    const QString error = LoadError(picture, path);
    if (cut > 0) {
        QVERIFY2(error.contains(CutShort), qPrintable(error));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Red fills rows 0 to 9 and blue rows 10 to 19, so rows 2 and 17 lie well inside each half. A
    // reader that ignored the negative height would swap the colours.
    QCOMPARE(picture.Canvas().pixelColor(10, 2), QColor(Qt::red));
    QCOMPARE(picture.Canvas().pixelColor(10, 17), QColor(Qt::blue));
}

// The limit holds for each side on its own: 1024 pixels load and 1025 are refused, however small
// the other side is. The message gives the size as width x height.
void TestPictures::largestSide_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("refused"); // a part of the error; empty: loads
    QTest::newRow("1024 wide") << QSize(1024, 1) << "";
    QTest::newRow("1024 high") << QSize(1, 1024) << "";
    QTest::newRow("1025 wide") << QSize(1025, 1) << "1025 x 1";
    QTest::newRow("1025 high") << QSize(1, 1025) << "1 x 1025";
}

void TestPictures::largestSide()
{
    QFETCH(QSize, size);
    QFETCH(QString, refused);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.bmp"));
    WriteAll(path, Saved(image));
    PictureBox picture(20, 20);
    const QString error = LoadError(picture, path);
    if (!refused.isEmpty()) {
        QVERIFY2(error.contains(refused), qPrintable(error));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The corner is the one pixel that an image one pixel high and one that is one pixel wide both
    // have.
    QCOMPARE(picture.Canvas().pixelColor(0, 0), QColor(Qt::blue));
}

void TestPictures::notARegularFile_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder") << Place::Folder << "フォルダです";
#ifndef Q_OS_WIN
    // Windows has no FIFOs and no /dev/zero, and QFile::link makes a shortcut there.
    QTest::newRow("a FIFO") << Place::Fifo << "通常のファイルではありません";
    QTest::newRow("linked to /dev/zero") << Place::DeviceLink << "通常のファイルではありません";
    // The link itself exists, but it is what the link leads to that counts, so the message says
    // the file is missing.
    QTest::newRow("a link to nothing") << Place::BrokenLink << "がありません";
#endif
}

// Refused from what the place is, before it is opened: a FIFO would wait
// for a writer and a device would never end.
void TestPictures::notARegularFile()
{
    QFETCH(Place, place);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("5.bmp"));
    switch (place) {
    case Place::Folder:
        QVERIFY(QDir().mkdir(path));
        break;
    case Place::Fifo:
        QVERIFY(MakeFifo(path));
        break;
    case Place::DeviceLink:
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Place::BrokenLink:
        // Nothing creates gone.bmp, so the link leads nowhere.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone.bmp")), path));
        break;
    }
    PictureBox picture(20, 20);
    const QString error = LoadError(picture, path);
    // The message must name the path that was asked for, not the target of a link.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)) && error.contains(expected), qPrintable(error));
}

// The info tab shows radical 1 from info/1.bmp; the picker picks radical 1,
// whose picture is 20/1.bmp. Both files are cut to half.
void TestPictures::sameErrorOnInfoTabAndInPicker()
{
    ScopedSettings settings;
    UiRecorder ui;
    std::vector<FixtureRow> rows = NumberedRows(1);
    DataFolder data(rows);
    // The pixel rows alone would take 20 x 60 = 1200 bytes, so 600 bytes cannot hold the picture.
    const QByteArray half = Bitmap(QImage::Format_RGB888).left(600);
    const QString radicals = data.BaseDir() + QStringLiteral("/Radical/bmp/");
    // The files are in place before the forms are made and before anything is searched or picked.
    WriteAll(radicals + QStringLiteral("info/1.bmp"), half);
    WriteAll(radicals + QStringLiteral("20/1.bmp"), half);
    ScopedForms forms(ui, data.BaseDir(), {QStringLiteral("IPAmjMincho")});
    Panel()->cmbTypeface->setCurrentIndex(0);

    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);
    // The broken picture costs one error, not the result: the record is still listed.
    QCOMPARE(int(Viewer()->FontDataList().size()), 1);
    QCOMPARE(ui.errors.size(), 1);
    QVERIFY2(ui.errors.back().contains(QDir::toNativeSeparators(radicals + "info/1.bmp")) &&
                 ui.errors.back().contains(CutShort),
             qPrintable(ui.errors.back()));

    // Runs in place of the user when the picker is shown: opens the one-stroke page, picks radical
    // 1 and presses OK. The value returned is the dialog's result.
    ui.modal = [](QDialog &dialog) {
        dialog.show();
        Click(dialog, QStringLiteral("spdbtn1"));
        Click(dialog, QStringLiteral("radical001"));
        Click(dialog, QStringLiteral("btnOK"));
        return dialog.result();
    };
    Click(*Panel(), QStringLiteral("btnSelect"));
    // The recorder keeps earlier errors, so the count goes from 1 to 2 and the new error is the
    // last one.
    QCOMPARE(ui.errors.size(), 2);
    QVERIFY2(ui.errors.back().contains(QDir::toNativeSeparators(radicals + "20/1.bmp")) &&
                 ui.errors.back().contains(CutShort),
             qPrintable(ui.errors.back()));
    // The pick whose picture failed sets no condition.
    QCOMPARE(Panel()->Conditions().radical, 0);
}

void TestPictures::blankPictureHasItsWholeOutline_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("radical, 20 x 20") << QSize(20, 20);
    QTest::newRow("copied character, 40 x 40") << QSize(40, 40);
    QTest::newRow("character, 91 x 91") << QSize(91, 91);
}

void TestPictures::blankPictureHasItsWholeOutline()
{
    QFETCH(QSize, size);
    PictureBox picture(size.width(), size.height());
    // A real picture is loaded first, so that Clear has something to wipe out.
    picture.LoadFromFile(QString::fromLatin1(QUILLMERE_SOURCE_DIR "/sample/Radical/bmp/20/1.bmp"));
    picture.Clear();
    // As the window shows it.
    const QImage canvas = picture.grab().toImage();
    // The last column and row, 19 for a size of 20. An outline drawn one pixel too far out would
    // be missing here.
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    // Both loops include the corners, so each edge is checked from end to end.
    for (int x = 0; x <= right; ++x) {
        QCOMPARE(canvas.pixelColor(x, 0), QColor(Qt::black));
        QCOMPARE(canvas.pixelColor(x, bottom), QColor(Qt::black));
    }
    for (int y = 0; y <= bottom; ++y) {
        QCOMPARE(canvas.pixelColor(0, y), QColor(Qt::black));
        QCOMPARE(canvas.pixelColor(right, y), QColor(Qt::black));
    }
    // Inside the outline nothing of the loaded picture may remain.
    for (int y = 1; y < bottom; ++y) {
        for (int x = 1; x < right; ++x)
            QCOMPARE(canvas.pixelColor(x, y), QColor(Qt::white));
    }
}

// The tests make widgets, so they need the full application object.
QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"

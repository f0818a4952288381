// Records that name a variation sequence: their texts, the band, the info tab
// and the copy, and the variant glyph drawn in IPAmj明朝.

#include "FontData.h"
#include "DrawGrid.h"
#include "FontTable.h"
#include "Fonts.h"
#include "GridGeometry.h"
#include "Quillmere.h"
#include "QuillmereSearch.h"
#include "QuillmereViewer.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <hb.h>

namespace {

// Follows the text of a record's UNICODE field through DeriveCodeTexts to the character, the band
// text, the info box, the clipboard and finally the drawn pixels. Tests that need the windows
// build a Program around one record, while unpaddedText calls DeriveCodeTexts directly. The
// drawing tests need no window: they paint through DrawTextTopCentred into white pictures and
// compare these with each other or with a glyph drawn by its index. Tests that depend on a
// particular typeface are skipped where it is not installed.
const QString Mincho = QStringLiteral("IPAmjMincho");
// Must be the same font that Mincho names: glyph indexes are looked up in this file and then drawn
// through the installed typeface.
const char *const MinchoFile = "/usr/share/fonts/truetype/ipamj/ipamjm.ttf";

// Code points above FFFF become surrogate pairs: E0102 turns into DB40 DD02, so 845B with E0102
// makes a string of length 3.
QString Ucs4(std::initializer_list<char32_t> characters)
{
    return QString::fromUcs4(characters.begin(), static_cast<qsizetype>(characters.size()));
}

// A data folder holding one record, private settings that remember the
// typeface, and the four windows: the panel starts with a search done.
struct Program {
    explicit Program(const QString &unicode)
    {
        std::vector<FixtureColumn> columns = CharacterColumns();
        // Room for the longest text of the tables.
        for (FixtureColumn &column : columns)
            column.width = std::max(column.width, 16);
        QDir(folder.path()).mkpath(QStringLiteral("database"));
        // SJISCODE is filled too, so that sequenceRecord can switch the code type and see F040 in
        // the band.
        WriteDbf(folder.path() + QStringLiteral("/database/Data.dbf"), columns,
                 {{{QStringLiteral("UNICODE"), unicode}, {QStringLiteral("SJISCODE"), QStringLiteral("F040")}}});
        const QString typeface = FontTable().front().familyName;
        SettingsStore store;
        store.WriteString(SettingsKeys::Font, typeface);
        store.WriteString(SettingsKeys::DisableDialogCopy, QStringLiteral("True"));
        // Made last, because the windows read both the data folder and the remembered typeface
        // while starting.
        forms = std::make_unique<ScopedForms>(ui, folder.path(), QStringList{typeface});
    }
    ScopedSettings settings;
    UiRecorder ui;
    QTemporaryDir folder;
    // A pointer, so that the windows can wait until the constructor has written the files.
    // Declared last, it is destroyed first, while the folder, recorder and settings still exist.
    std::unique_ptr<ScopedForms> forms;
};

// Qt silently substitutes a font that is absent, so the family actually found has to be compared.
// The file is checked as well because MinchoGlyph opens it by path.
bool MinchoInstalled()
{
    return QFontInfo(TypefaceFont(Mincho, 40)).family() == Mincho && QFile::exists(MinchoFile);
}

// The index of a glyph of IPAmj明朝 by its name, the MJ figure name, so that
// the tests do not depend on the font's glyph numbering.
quint32 MinchoGlyph(const char *name)
{
    hb_blob_t *blob = hb_blob_create_from_file(MinchoFile);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_font_t *font = hb_font_create(face);
    // Glyph 0 is the font's missing-glyph entry and remains the result for an unknown name, so
    // callers must check for it.
    hb_codepoint_t glyph = 0;
    // The length -1 tells HarfBuzz that the name ends at its null character.
    hb_font_get_glyph_from_name(font, name, -1, &glyph);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyph;
}

QImage White(QSize size)
{
    // The constructor leaves the pixels uninitialised, so the fill is needed before any
    // comparison.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The text drawn in black in rect of a white picture.
QImage Drawn(const QString &text, const QFont &font, QSize size, const QRect &rect)
{
    QImage image = White(size);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    DrawTextTopCentred(painter, rect, text, font);
    return image;
}

// The smallest part of a picture that holds all that is not white.
QImage Ink(const QImage &image)
{
    // Starts null and grows by one pixel at a time: dark pixels at (3, 4) and (5, 9) give a
    // rectangle 3 wide and 6 high. If nothing is drawn it stays null, and copy then returns the
    // whole picture.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey pixels from smoothed edges count as ink too.
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return image.copy(ink);
}

// One glyph of the typeface drawn by its index, as its ink alone.
QImage GlyphInk(const QFont &font, quint32 glyph)
{
    // Three em each way leave room on all sides of the glyph. At 40 pixels the picture is 120 by
    // 120 and the glyph starts at x 40 on a baseline at y 80.
    QImage image = White(QSize(3 * font.pixelSize(), 3 * font.pixelSize()));
    // A glyph run bypasses text shaping, so this picture does not depend on how a selector is
    // handled and can serve as the reference.
    QGlyphRun run;
    run.setRawFont(QRawFont::fromFont(font));
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(font.pixelSize(), 2 * font.pixelSize()), run);
    painter.end();
    return Ink(image);
}

const QSize CellPicture(40, 55);
// Begins below a strip of 15 rows for the band and fills the rest of the picture, as 15 + 40 = 55.
const QRect CellGlyphBox(0, 15, 40, 40);

} // namespace

class TestVariation : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void sequenceRecord_data();
    void sequenceRecord();
    void unpaddedText_data();
    void unpaddedText();
    void variantsOfOneBaseDiffer();
    void drawsTheVariantGlyph_data();
    void drawsTheVariantGlyph();
    void placedAsThePlainCharacter_data();
    void placedAsThePlainCharacter();
    void widestBandFits_data();
    void widestBandFits();
};

void TestVariation::init()
{
    // Runs before each row. An empty copied text can then be told from a copy that never took
    // place, which would leave "before".
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestVariation::sequenceRecord_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("charStr");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("info");

    const QString kuzu = Ucs4({0x845B, 0xE0102});
    // The mark is the selector's distance from E0100 in two hex digits: E0102 gives 02, and E01EF
    // in the widest row gives EF.
    QTest::newRow("ideographic selector") << "845B E0102" << kuzu << "845B+02" << "845B E0102";
    QTest::newRow("lower case") << "845b e0102" << kuzu << "845b+02" << "845b e0102";
    // FE00 is shown as F0, the value right after EF, so it cannot be confused with the last
    // ideographic selector.
    QTest::newRow("standard selector") << "845B FE00" << Ucs4({0x845B, 0xFE00}) << "845B+F0" << "845B FE00";
    QTest::newRow("widest") << "2A6B2 E01EF" << Ucs4({0x2A6B2, 0xE01EF}) << "2A6B2+EF" << "2A6B2 E01EF";
    // A dBASE field pads with blanks, so a trailing one is not part of the text.
    QTest::newRow("trailing blank") << "845B E0102 " << kuzu << "845B+02" << "845B E0102";
    QTest::newRow("one code") << "E000" << Ucs4({0xE000}) << "E000" << "E000";
    QTest::newRow("one code, lower case") << "e000" << Ucs4({0xE000}) << "e000" << "e000";
    QTest::newRow("selector alone is one code") << "E0102" << Ucs4({0xE0102}) << "E0102" << "E0102";
    // From here on the text is neither one code nor a valid pair: the character is empty, while
    // band and info box show the text as it stands.
    QTest::newRow("three codes") << "845B E0102 E0100" << "" << "845B E0102 E0100" << "845B E0102 E0100";
    QTest::newRow("two blanks") << "845B  E0102" << "" << "845B  E0102" << "845B  E0102";
    QTest::newRow("leading blank") << " 845B E0102" << "" << " 845B E0102" << " 845B E0102";
    QTest::newRow("second is no selector") << "845B 41" << "" << "845B 41" << "845B 41";
    QTest::newRow("selector first") << "E0102 845B" << "" << "E0102 845B" << "E0102 845B";
    // One past E01EF, the last selector accepted.
    QTest::newRow("past the last selector") << "845B E01F0" << "" << "845B E01F0" << "845B E01F0";
    // D800 is a surrogate, which is no character by itself.
    QTest::newRow("base is no character") << "D800 E0100" << "" << "D800 E0100" << "D800 E0100";
    // Qt's own hexadecimal conversion accepts a 0x prefix, so this form has to be refused
    // separately.
    QTest::newRow("prefix") << "0x845B E0102" << "" << "0x845B E0102" << "0x845B E0102";
}

void TestVariation::sequenceRecord()
{
    QFETCH(QString, unicode);
    QFETCH(QString, charStr);
    QFETCH(QString, band);
    QFETCH(QString, info);

    Program program(unicode);
    QCOMPARE(Viewer()->FontDataList().size(), size_t(1));
    QCOMPARE(Viewer()->FontDataList().front().CharStr, charStr);
    QCOMPARE(Viewer()->FontDataList().front().DispCode, band);
    const QLineEdit *unicodeBox = Panel()->findChild<QLineEdit *>(QStringLiteral("edtUnicode"));
    QCOMPARE(unicodeBox->text(), info);
    // The box shows the code of every character and sequence whole, though it is narrow.
    const int frame = unicodeBox->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, unicodeBox);
    // The margin is the frame plus 2 pixels on each side. Rows without a character are left out,
    // since their raw text may be longer than the box is meant to hold.
    if (!charStr.isEmpty())
        QVERIFY(QFontMetrics(unicodeBox->font()).horizontalAdvance(info) <= unicodeBox->width() - 2 * (frame + 2));
    QTest::mouseClick(Panel()->btnClipboard, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), charStr);

    // Setting the index alone does not emit activated, so the signal follows by hand. The search
    // after it builds the list again with the new code type.
    Panel()->cmbCodeType->setCurrentIndex(CodeTypeSJIS);
    emit Panel()->cmbCodeType->activated(CodeTypeSJIS);
    QTest::mouseClick(Panel()->btnSearch, Qt::LeftButton);
    QCOMPARE(Viewer()->FontDataList().front().DispCode, QStringLiteral("F040"));
    // Only the band follows the code type; the character still comes from UNICODE.
    QCOMPARE(Viewer()->FontDataList().front().CharStr, charStr);
    QVERIFY(program.ui.errors.isEmpty());
}

void TestVariation::unpaddedText_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("charStr");
    QTest::addColumn<QString>("band");

    QTest::newRow("sequence") << "845B E0102" << Ucs4({0x845B, 0xE0102}) << "845B+02";
    // Here the blank counts: the text is no longer a valid pair, unlike the same text read from a
    // padded field in sequenceRecord.
    QTest::newRow("trailing blank") << "845B E0102 " << "" << "845B E0102 ";
    QTest::newRow("blank alone") << " " << "" << " ";
}

// Texts as a caller may give them, which no padded dBASE field holds.
void TestVariation::unpaddedText()
{
    QFETCH(QString, unicode);
    QFETCH(QString, charStr);
    QFETCH(QString, band);
    FontDataStruct record;
    record.UNICODE = unicode;
    // Works on a bare record with just UNICODE set, so neither a data file nor a window takes
    // part.
    DeriveCodeTexts(record, CodeTypeUnicode);
    QCOMPARE(record.CharStr, charStr);
    QCOMPARE(record.DispCode, band);
}

void TestVariation::variantsOfOneBaseDiffer()
{
    if (!MinchoInstalled())
        QSKIP("IPAmj明朝 is not installed");
    const QFont font = TypefaceFont(Mincho, 40);
    const QImage plain = Drawn(QStringLiteral("葛"), font, CellPicture, CellGlyphBox);
    const QImage second = Drawn(Ucs4({0x845B, 0xE0102}), font, CellPicture, CellGlyphBox);
    const QImage fourth = Drawn(Ucs4({0x845B, 0xE0104}), font, CellPicture, CellGlyphBox);
    // All three pairs are compared: were selectors ignored, the pictures would be equal, and were
    // each one treated alike, the two variants would be.
    QVERIFY(second != fourth);
    QVERIFY(second != plain);
    QVERIFY(fourth != plain);
}

void TestVariation::drawsTheVariantGlyph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("glyph");

    QTest::newRow("845B E0102") << Ucs4({0x845B, 0xE0102}) << QByteArray("mj022335");
    QTest::newRow("845B E0104") << Ucs4({0x845B, 0xE0104}) << QByteArray("mj022340");
    QTest::newRow("8FBB E0102") << Ucs4({0x8FBB, 0xE0102}) << QByteArray("mj025760");
    // The control row: without a selector the same base gives a glyph different from both variants
    // above.
    QTest::newRow("845B alone") << QStringLiteral("葛") << QByteArray("mj022336");
}

void TestVariation::drawsTheVariantGlyph()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, glyph);
    if (!MinchoInstalled())
        QSKIP("IPAmj明朝 is not installed");
    const quint32 index = MinchoGlyph(glyph);
    // Without this check an unknown glyph name would make the test compare against the
    // missing-glyph picture.
    QVERIFY(index != 0);
    const QFont font = TypefaceFont(Mincho, 40);
    // Both pictures are cut down to their ink because the glyph sits in different places: centred
    // in the cell's box on one side, at a fixed origin on the other.
    QCOMPARE(Ink(Drawn(text, font, CellPicture, CellGlyphBox)), GlyphInk(font, index));
}

void TestVariation::placedAsThePlainCharacter_data()
{
    QTest::addColumn<QString>("typeface");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("em");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");

    // The grid cell, the big glyph of the info tab and the copied character.
    const QList<std::tuple<const char *, int, QSize, QRect>> pictures = {
        {"cell", 40, CellPicture, CellGlyphBox},
        {"info", 88, QSize(91, 91), QRect(2, 2, 87, 87)},
        {"copied", 37, QSize(40, 40), QRect(3, 3, 36, 36)},
    };
    // Gives two rows for each picture size, named for instance "cell, default variant".
    for (const auto &[name, em, size, rect] : pictures) {
        // E0103 names 845B's default glyph; E0100 is not one of 845B's sequences.
        QTest::addRow("%s, default variant", name) << Mincho << Ucs4({0x845B, 0xE0103}) << em << size << rect;
        QTest::addRow("%s, undefined selector", name) << Mincho << Ucs4({0x845B, 0xE0100}) << em << size << rect;
    }
    // Qt's fallback then draws the character, as it does without a selector.
    QTest::newRow("typeface without the character") << "DejaVu Sans" << Ucs4({0x845B, 0xE0102}) << 40
                                                    << CellPicture << CellGlyphBox;
}

void TestVariation::placedAsThePlainCharacter()
{
    QFETCH(QString, typeface);
    QFETCH(QString, text);
    QFETCH(int, em);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    const QFont font = TypefaceFont(typeface, em);
    // Otherwise a substitute font would be tested under the wrong name.
    if (QFontInfo(font).family() != typeface)
        QSKIP(qPrintable(typeface + " is not installed"));
    const QImage plain = Drawn(QStringLiteral("葛"), font, size, rect);
    // Whole pictures are compared, not just their ink, so a shift by a single pixel fails.
    QCOMPARE(Drawn(text, font, size, rect), plain);
    // Two blank pictures would be equal too, so the plain one must show something.
    QVERIFY(plain != White(size));
}

// Band texts of every length the bundled data has, the widest last: none is cut.
void TestVariation::widestBandFits_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::newRow("four digits") << "4E02";
    QTest::newRow("five digits") << "2A6B2";
    QTest::newRow("four digits and mark") << "FA11 E0103";
    QTest::newRow("five digits and mark") << "20000 E0101";
    QTest::newRow("widest") << "2A6B2 E01EF";
}

void TestVariation::widestBandFits()
{
    QFETCH(QString, unicode);
    Program program(unicode);
    const QImage grid = Viewer()->DrawGrid1->viewport()->grab().toImage();
    const QRect cell = Viewer()->DrawGrid1->CellRect(0);
    // Only the topmost CodeBandHeight rows of the first cell, where the code is written.
    const QImage band = grid.copy(cell.left(), cell.top(), cell.width(), CodeBandHeight);
    const QRgb yellow = qRgb(255, 255, 0);
    // Cut text would reach the band's edges.
    bool inked = false;
    for (int y = 0; y < band.height(); ++y) {
        // The outermost columns must stay background in each row; the loop below then looks for
        // ink anywhere in the band.
        QCOMPARE(band.pixel(0, y), yellow);
        QCOMPARE(band.pixel(band.width() - 1, y), yellow);
        for (int x = 0; x < band.width(); ++x)
            inked |= band.pixel(x, y) != yellow;
    }
    // An empty band would pass the edge checks, so at least one pixel must differ from the
    // background.
    QVERIFY(inked);
}

QTEST_MAIN(TestVariation)
#include "tst_variation.moc"

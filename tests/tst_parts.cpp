// The parts index over a companion file written by the test.

#include "Error.h"
#include "PartsIndex.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// 崎 (5D0E) = 山 奇, 奇 = 大 可, 可 = 丁 口; 沏 (6C8F) = 氵 切 with 氵 counting as 水;
// 竒 (7AD2) counts as 奇.
constexpr char Fixture[] = "# parts\n"
                           "= 6C35 6C34\n"
                           "= 7AD2 5947\n"
                           "5D0E\t5C71 5947\t4E01 53E3 53EF 5927 5947 5C71\n"
                           "6C8F\t6C35 5207\t5207 6C34\n";

// A failure ends the program through qFatal, since QVERIFY contains a plain return and cannot be
// used in a function that returns a value. The file is closed on leaving, so the text is on disk
// before the caller reads it.
QString WriteFixture(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString path = dir.filePath(QStringLiteral("Parts.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("the fixture cannot be written");
    return path;
}

} // namespace

class TestParts : public QObject
{
    Q_OBJECT
private slots:
    void partsFindCharacters_data();
    void partsFindCharacters();
    void firstLevelAsWritten();
    void noFileNoParts();
    void badFilesNameWhatFailed_data();
    void badFilesNameWhatFailed();
};

void TestParts::partsFindCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("character");
    QTest::addColumn<bool>("has");
    QTest::newRow("first level") << "山奇" << 0x5D0Eu << true;
    // 口 (53E3) stands only in the third field of the 5D0E line, which lists the parts of all
    // levels.
    QTest::newRow("a deeper level") << "山口" << 0x5D0Eu << true;
    // The line "= 7AD2 5947" turns 竒 into 奇 before the lookup.
    QTest::newRow("a look-alike counts as the part") << "竒" << 0x5D0Eu << true;
    QTest::newRow("the variant form") << "氵" << 0x6C8Fu << true;
    QTest::newRow("the full form") << "水切" << 0x6C8Fu << true;
    // The blank, the second 山 and the selector U+E0100 add no parts, leaving 山 alone.
    QTest::newRow("blanks, repeats and a selector") << u"山 山\U000E0100"_qs << 0x5D0Eu << true;
    // All typed parts must be present: 山 is, 木 is not.
    QTest::newRow("one part missing") << "山木" << 0x5D0Eu << false;
    // 5C71 is a part of others but has no line of its own, and a character does not count as its
    // own part.
    QTest::newRow("a character without parts") << "山" << 0x5C71u << false;
}

void TestParts::partsFindCharacters()
{
    QFETCH(QString, typed);
    QFETCH(uint, character);
    QFETCH(bool, has);
    QTemporaryDir dir;
    const PartsIndex index = PartsIndex::Read(WriteFixture(dir, Fixture));
    // PartsOf applies the aliases read from the file, so the parts must come from the same index
    // that is then asked.
    QCOMPARE(index.Has(character, index.PartsOf(typed)), has);
}

void TestParts::firstLevelAsWritten()
{
    QTemporaryDir dir;
    const PartsIndex index = PartsIndex::Read(WriteFixture(dir, Fixture));
    // The first level keeps 6C35 as written and in its order, although the alias makes it count as
    // 6C34 in searches.
    QCOMPARE(index.FirstLevel(0x6C8F), (std::vector<char32_t>{0x6C35, 0x5207}));
    QVERIFY(index.FirstLevel(0x5C71).empty());
}

void TestParts::noFileNoParts()
{
    QTemporaryDir dir;
    // A missing file gives an empty index and no error, unlike a folder in its place, which the
    // bad files test expects to throw.
    QVERIFY(PartsIndex::Read(dir.filePath(QStringLiteral("Parts.txt"))).IsEmpty());
}

void TestParts::badFilesNameWhatFailed_data()
{
    QTest::addColumn<QByteArray>("text"); // empty: the path is a folder
    QTest::addColumn<QString>("named");
    // Lines are counted from 1 and comments count too, so the character line after "# parts" is
    // the second.
    QTest::newRow("a character line without its parts") << QByteArray("# parts\n5D0E\t5C71\n") << "2 行目";
    QTest::newRow("not hexadecimal") << QByteArray("5D0E\t5C71 XYZ\t5C71\n") << "1 行目";
    QTest::newRow("an alias of one code") << QByteArray("5D0E\t5C71\t5C71\n= 6C35\n") << "2 行目";
    // 110000 is one past the last code point, 10FFFF.
    QTest::newRow("a code beyond Unicode") << QByteArray("110000\t5C71\t5C71\n") << "1 行目";
    QTest::newRow("a folder") << QByteArray() << "部品の一覧ではありません";
}

void TestParts::badFilesNameWhatFailed()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, named);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Parts.txt"));
    if (text.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Parts.txt")));
    else
        path = WriteFixture(dir, text);
    try {
        PartsIndex::Read(path);
        // Reached only if Read returns normally. QFAIL records the failure and returns; it throws
        // nothing that the catch below could take.
        QFAIL("a bad parts file must be an error");
    } catch (const Error &error) {
        QVERIFY2(error.message().contains(path) && error.message().contains(named), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestParts)
#include "tst_parts.moc"

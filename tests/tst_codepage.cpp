// From a field's bytes to its text: the pad blanks that are cut, and the
// lookup tables and the cache of decoded texts, which must give exactly the
// text ICU's converter gives, byte for byte.

#include "CodePage.h"
#include "DbfTable.h"
#include "TestSupport.h"
#include "TextCache.h"

#include <QtTest>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

QString Decoded(const CodePage &codePage, const QByteArray &bytes)
{
    return codePage.Decode(bytes.constData(), static_cast<int>(bytes.size()));
}

QString ByConverter(const CodePage &codePage, const QByteArray &bytes)
{
    return codePage.DecodeByConverter(bytes.constData(), static_cast<int>(bytes.size()));
}

// Fixed-seed bytes biased towards lead and trail bytes, so that most of them
// form pairs, valid or not.
class ByteSource
{
public:
    char Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        const int pick = static_cast<int>(m_state >> 33);
        const int kinds[] = {0x81 + pick % 31, 0xE0 + pick % 29, 0x40 + pick % 0xBD, pick % 256};
        return static_cast<char>(kinds[(pick >> 8) % 4]);
    }

private:
    quint64 m_state = 932;
};

// A table of one character column holding exactly the given bytes.
QString WriteOneField(const QTemporaryDir &dir, const QByteArray &field)
{
    const QString path = dir.path() + QStringLiteral("/Data.dbf");
    WriteDbf(path, {{QStringLiteral("F"), 'C', static_cast<int>(field.size())}}, {{{QStringLiteral("F"), "x"}}});
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    const int headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    bytes.replace(headerLength + 1, field.size(), field);
    file.seek(0);
    file.write(bytes);
    return dir.path();
}

} // namespace

class TestDecoding : public QObject
{
    Q_OBJECT
private slots:
    void padding_data();
    void padding();
    void everySingleByteAndPairAsConverter();
    void sequences_data();
    void sequences();
    void randomSequencesAsConverter();
    void decodeIntoGivesTheSameText();
    void codePagesWithoutTables();
    void cacheGivesDecodedTexts();
    void cacheKeepsTextsApartByEveryByte();
};

void TestDecoding::padding_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one byte") << QByteArray("a") << "a";
    QTest::newRow("one blank") << QByteArray(" ") << "";
    QTest::newRow("one NUL") << QByteArray(1, '\0') << "";
    QTest::newRow("short reading") << QByteArray("\x82\xa9    ") << "か";
    QTest::newRow("leading and inner blanks stay") << QByteArray(" a b  ") << " a b";
    QTest::newRow("seven blanks") << QByteArray(7, ' ') << "";
    QTest::newRow("full word") << QByteArray("abcdefgh") << "abcdefgh";
    QTest::newRow("eight blanks") << QByteArray(8, ' ') << "";
    QTest::newRow("value ends a word") << QByteArray("abcdefgh        ") << "abcdefgh";
    QTest::newRow("value one past a word") << QByteArray("abcdefghi       ") << "abcdefghi";
    QTest::newRow("NULs and blanks") << QByteArray("ab\0 \0 \0\0\0 ", 10) << "ab";
    QTest::newRow("NUL inside stays") << QByteArray("a\0b      ", 10) << QString::fromLatin1("a\0b", 3);
    QTest::newRow("seventeen blanks") << QByteArray(17, ' ') << "";
    QTest::newRow("full seventeen") << QByteArray("abcdefghijklmnopq") << "abcdefghijklmnopq";
}

// Blanks and NULs are cut from the end only, at every width around the
// eight-byte steps the padding is skipped in.
void TestDecoding::padding()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    DbfTable table;
    table.SetConnectionString(QStringLiteral("DBQ=") + WriteOneField(dir, field) + QLatin1Char(';'));
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    QCOMPARE(table.FieldText(0), expected);
    DecodeBuffer buffer;
    QCOMPARE(table.FieldView(0, buffer), expected);
}

void TestDecoding::everySingleByteAndPairAsConverter()
{
    const CodePage &japanese = CodePage::Japanese();
    for (int first = 0; first < 256; ++first) {
        const QByteArray single = Bytes({first});
        QCOMPARE(Decoded(japanese, single), ByConverter(japanese, single));
        for (int second = 0; second < 256; ++second) {
            const QByteArray pair = Bytes({first, second});
            if (Decoded(japanese, pair) != ByConverter(japanese, pair))
                QFAIL(qPrintable(QStringLiteral("bytes %1 %2").arg(first, 2, 16).arg(second, 2, 16)));
        }
    }
}

void TestDecoding::sequences_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    const QString replacement(QChar(0xFFFD));
    QTest::newRow("hiragana") << Bytes({0x82, 0xA9, 0x82, 0xF1}) << QStringLiteral("かん");
    QTest::newRow("user-defined area") << Bytes({0xF0, 0x40, 0xF9, 0xFC}) << QStringLiteral("\uE000\uE757");
    QTest::newRow("ASCII and half-width katakana") << Bytes({'F', '0', 0xB1}) << QStringLiteral("F0ｱ");
    QTest::newRow("lead byte at the end") << Bytes({'a', 0x82}) << QStringLiteral("a") + replacement;
    QTest::newRow("lead byte before a blank") << Bytes({0x82, ' ', 'b'}) << replacement + QStringLiteral(" b");
    QTest::newRow("7F is no trail byte") << Bytes({0x81, 0x7F, 0x82, 0xA9}) << QString();
    QTest::newRow("bytes that start nothing") << Bytes({0xFD, 0xFE, 0xFF, 'x'}) << QString();
    QTest::newRow("unassigned pair between valid ones") << Bytes({0x82, 0xA9, 0x85, 0x40, 0x82, 0xA9}) << QString();
}

// Expectations left empty are whatever ICU makes of the bytes.
void TestDecoding::sequences()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    const CodePage &japanese = CodePage::Japanese();
    QCOMPARE(Decoded(japanese, bytes), ByConverter(japanese, bytes));
    if (!expected.isEmpty())
        QCOMPARE(Decoded(japanese, bytes), expected);
}

void TestDecoding::randomSequencesAsConverter()
{
    const CodePage &japanese = CodePage::Japanese();
    ByteSource source;
    for (int i = 0; i < 50000; ++i) {
        QByteArray bytes;
        for (int length = 1 + i % 7; length > 0; --length)
            bytes.append(source.Next());
        if (Decoded(japanese, bytes) != ByConverter(japanese, bytes))
            QFAIL(qPrintable(QStringLiteral("bytes %1").arg(QString::fromLatin1(bytes.toHex(' ')))));
    }
}

void TestDecoding::decodeIntoGivesTheSameText()
{
    const CodePage &japanese = CodePage::Japanese();
    for (const QByteArray &bytes : {Bytes({0x82, 0xA9}), Bytes({0x82}), QByteArray(), QByteArray(254, 'x')}) {
        DecodeBuffer buffer;
        japanese.DecodeInto(bytes.constData(), static_cast<int>(bytes.size()), buffer);
        QCOMPARE(QStringView(buffer.constData(), buffer.size()), Decoded(japanese, bytes));
    }
}

void TestDecoding::codePagesWithoutTables()
{
    const CodePage &utf8 = CodePage::Named(QStringLiteral("UTF-8"));
    QCOMPARE(Decoded(utf8, QByteArray("\xE3\x81\x8B")), QStringLiteral("か"));
    QCOMPARE(Decoded(utf8, QByteArray("\xE3\x81")), ByConverter(utf8, QByteArray("\xE3\x81")));
    const CodePage &western = CodePage::Named(QStringLiteral("windows-1252"));
    for (int byte = 0; byte < 256; ++byte)
        QCOMPARE(Decoded(western, Bytes({byte})), ByConverter(western, Bytes({byte})));
}

// Enough distinct texts that the cache grows several times, gives up keeping
// a field whose texts never repeat, and starts again when it holds more texts
// than one file could; every text is still right.
void TestDecoding::cacheGivesDecodedTexts()
{
    const CodePage &japanese = CodePage::Japanese();
    TextCache repeating;
    TextCache unique;
    TextCache startingAgain; // more texts, each met thrice, than a cache keeps at once
    for (int i = 0; i < 30000; ++i) {
        const QByteArray often = japanese.Encode(QStringLiteral("かん%1").arg(i % 700));
        const QByteArray once = japanese.Encode(QStringLiteral("%1").arg(i, 5, 16, QLatin1Char('0')));
        const QByteArray thrice = japanese.Encode(QStringLiteral("き%1").arg(i / 3));
        QCOMPARE(repeating.Text(often, japanese), Decoded(japanese, often));
        QCOMPARE(unique.Text(once, japanese), Decoded(japanese, once));
        QCOMPARE(startingAgain.Text(thrice, japanese), Decoded(japanese, thrice));
    }
}

void TestDecoding::cacheKeepsTextsApartByEveryByte()
{
    const CodePage &japanese = CodePage::Japanese();
    TextCache cache;
    const QByteArray texts[] = {
        "a", QByteArray("a\0", 2), "0123456789ABCDEF", "0123456789ABCDEX", "0123456789ABCDEF!",
        "0123456789ABCDEF?", Bytes({0x82, 0xA9}), Bytes({0x82}),
    };
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray &bytes : texts)
            QCOMPARE(cache.Text(bytes, japanese), Decoded(japanese, bytes));
    }
}

QTEST_GUILESS_MAIN(TestDecoding)
#include "tst_codepage.moc"

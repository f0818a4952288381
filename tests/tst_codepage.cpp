// From a field's bytes to its text: the pad blanks that are cut, and the
// lookup tables and the cache of decoded texts, which must give exactly the
// text ICU's converter gives, byte for byte.

#include "CodePage.h"
#include "DbfTable.h"
#include "TestSupport.h"
#include "TextCache.h"

#include <QtTest>

namespace {

// The values are ints so that a byte such as 0x82 can be listed without a narrowing error. Each
// keeps its low eight bits, and a 0 is stored as a real NUL byte.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

// The length goes along with the pointer, so a NUL among the bytes is passed on as data and does
// not end them.
QString Decoded(const CodePage &codePage, const QByteArray &bytes)
{
    return codePage.Decode(bytes.constData(), static_cast<int>(bytes.size()));
}

// The reference side of the comparisons: the same bytes and length as in Decoded, but sent through
// the converter.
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
        // The multiplication is meant to wrap at 64 bits, which unsigned arithmetic defines, so
        // the sequence is the same on every platform.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Shifting by 33 leaves 31 bits, so the int cannot be negative and the remainders below
        // stay in range.
        const int pick = static_cast<int>(m_state >> 33);
        // The four kinds are 81 to 9F, E0 to FC, 40 to FC, and any byte at all. The third includes
        // 7F, which is no trail byte.
        const int kinds[] = {0x81 + pick % 31, 0xE0 + pick % 29, 0x40 + pick % 0xBD, pick % 256};
        // Bits above the lowest eight choose the kind. A pick of 512 gives 512 >> 8 = 2, the third
        // kind, and 512 % 0xBD = 134, so the byte is 0x40 + 0x86 = 0xC6.
        return static_cast<char>(kinds[(pick >> 8) % 4]);
    }

private:
    // A fixed start value makes a failing sequence come back on the next run.
    quint64 m_state = 932;
};

// A table of one character column holding exactly the given bytes.
QString WriteOneField(const QTemporaryDir &dir, const QByteArray &field)
{
    // WriteDbf takes text and encodes it, so it cannot be handed broken pairs or chosen padding.
    // The table is therefore written with a placeholder of the right width, and the field's bytes
    // are then overwritten in place.
    const QString path = dir.path() + QStringLiteral("/Data.dbf");
    WriteDbf(path, {{QStringLiteral("F"), 'C', static_cast<int>(field.size())}}, {{{QStringLiteral("F"), "x"}}});
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    QByteArray bytes = file.readAll();
    // Bytes 8 and 9 of a dBASE header hold its length, low byte first. The casts keep a byte of
    // 0x80 or more from being sign-extended and spoiling the sum.
    const int headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    // The first byte of a record is its deletion mark, so the field starts one past the header: at
    // 66 for a header of 65 bytes. Old and new bytes are equally many, so the widths in the header
    // stay true.
    bytes.replace(headerLength + 1, field.size(), field);
    file.seek(0);
    file.write(bytes);
    // The folder is returned, not the file's path, because SetFolder takes it. The QFile closes as
    // it goes out of scope, so the bytes are on file before a table opens it.
    return dir.path();
}

} // namespace

// Checks decoding from both ends: fixed expectations where the right text is known, and ICU's
// converter as the reference everywhere else. The table lookup is compared with it for single
// bytes, pairs, longer runs and random runs, and the cache is then compared with the table lookup.
// The last tests cover the way back, from a text to the only bytes that can stand for it. Qt Test
// calls a slot ending in _data first and then runs the slot of the same name once for each row.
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
    void codePage932Itself_data();
    void codePage932Itself();
    void uniqueEncodingIsTheOnlyOne();
    void uniqueEncoding_data();
    void uniqueEncoding();
};

void TestDecoding::padding_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one byte") << QByteArray("a") << "a";
    QTest::newRow("one blank") << QByteArray(" ") << "";
    // Built by count, since a QByteArray made from the literal "\0" would be empty.
    QTest::newRow("one NUL") << QByteArray(1, '\0') << "";
    QTest::newRow("short reading") << QByteArray("\x82\xa9    ") << "か";
    QTest::newRow("leading and inner blanks stay") << QByteArray(" a b  ") << " a b";
    // Fewer bytes than one eight-byte step.
    QTest::newRow("seven blanks") << QByteArray(7, ' ') << "";
    QTest::newRow("full word") << QByteArray("abcdefgh") << "abcdefgh";
    QTest::newRow("eight blanks") << QByteArray(8, ' ') << "";
    QTest::newRow("value ends a word") << QByteArray("abcdefgh        ") << "abcdefgh";
    // The ninth letter is the first byte of the second word, so that word must not be dropped
    // whole with its seven blanks.
    QTest::newRow("value one past a word") << QByteArray("abcdefghi       ") << "abcdefghi";
    // The length is given because the literal contains NULs, at which the one-argument constructor
    // would stop.
    QTest::newRow("NULs and blanks") << QByteArray("ab\0 \0 \0\0\0 ", 10) << "ab";
    QTest::newRow("NUL inside stays") << QByteArray("a\0b      ", 10) << QString::fromLatin1("a\0b", 3);
    // Two whole words and one byte over.
    QTest::newRow("seventeen blanks") << QByteArray(17, ' ') << "";
    QTest::newRow("full seventeen") << QByteArray("abcdefghijklmnopq") << "abcdefghijklmnopq";
}

// Blanks and NULs are cut from the end only, at every width around the
// eight-byte steps the padding is skipped in.
void TestDecoding::padding()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, expected);
    // Declared before the table, so the table object is destroyed before its folder is removed.
    QTemporaryDir dir;
    DbfTable table;
    table.SetFolder(WriteOneField(dir, field));
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    QCOMPARE(table.FieldText(0), expected);
    DecodeBuffer buffer;
    // The same field read through a caller's buffer must be cut in the same place.
    QCOMPARE(table.FieldView(0, buffer), expected);
}

void TestDecoding::everySingleByteAndPairAsConverter()
{
    const CodePage &japanese = CodePage::Japanese();
    // All 256 single bytes and all 65536 pairs. The singles include lead bytes with nothing after
    // them.
    for (int first = 0; first < 256; ++first) {
        const QByteArray single = Bytes({first});
        QCOMPARE(Decoded(japanese, single), ByConverter(japanese, single));
        for (int second = 0; second < 256; ++second) {
            const QByteArray pair = Bytes({first, second});
            // Compared by hand so that a failure names the bytes in hexadecimal, not just two
            // texts that may not be printable.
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
    // The two ends of the area. Each lead byte has 188 trail bytes, 40 to FC without 7F, so F0 to
    // F9 cover 10 * 188 = 1880 characters and the last one is E000 + 1879 = E757.
    QTest::newRow("user-defined area") << Bytes({0xF0, 0x40, 0xF9, 0xFC}) << QStringLiteral("\uE000\uE757");
    QTest::newRow("ASCII and half-width katakana") << Bytes({'F', '0', 0xB1}) << QStringLiteral("F0ｱ");
    QTest::newRow("lead byte at the end") << Bytes({'a', 0x82}) << QStringLiteral("a") + replacement;
    // A blank, 20, lies below the trail bytes. Only the lead byte is replaced, and the blank must
    // survive as a character of its own.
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
    // An empty expectation switches this check off, so a row cannot use it to demand an empty
    // text.
    if (!expected.isEmpty())
        QCOMPARE(Decoded(japanese, bytes), expected);
}

void TestDecoding::randomSequencesAsConverter()
{
    const CodePage &japanese = CodePage::Japanese();
    ByteSource source;
    for (int i = 0; i < 50000; ++i) {
        QByteArray bytes;
        // Lengths run from 1 to 7 in turn, so that runs also end in the middle of a pair.
        for (int length = 1 + i % 7; length > 0; --length)
            bytes.append(source.Next());
        if (Decoded(japanese, bytes) != ByConverter(japanese, bytes))
            QFAIL(qPrintable(QStringLiteral("bytes %1").arg(QString::fromLatin1(bytes.toHex(' ')))));
    }
}

void TestDecoding::decodeIntoGivesTheSameText()
{
    const CodePage &japanese = CodePage::Japanese();
    // A whole pair, a lead byte cut off, nothing at all, and 254 bytes, the longest character
    // field dBASE allows.
    for (const QByteArray &bytes : {Bytes({0x82, 0xA9}), Bytes({0x82}), QByteArray(), QByteArray(254, 'x')}) {
        DecodeBuffer buffer;
        japanese.DecodeInto(bytes.constData(), static_cast<int>(bytes.size()), buffer);
        // The view is built from pointer and size, so the buffer needs no terminating zero.
        QCOMPARE(QStringView(buffer.constData(), buffer.size()), Decoded(japanese, bytes));
    }
}

void TestDecoding::codePagesWithoutTables()
{
    const CodePage &utf8 = CodePage::Named(QStringLiteral("UTF-8"));
    QCOMPARE(Decoded(utf8, QByteArray("\xE3\x81\x8B")), QStringLiteral("か"));
    // A character cut after two of its three bytes. What stands for it is left to the converter.
    QCOMPARE(Decoded(utf8, QByteArray("\xE3\x81")), ByConverter(utf8, QByteArray("\xE3\x81")));
    const CodePage &western = CodePage::Named(QStringLiteral("windows-1252"));
    for (int byte = 0; byte < 256; ++byte)
        QCOMPARE(Decoded(western, Bytes({byte})), ByConverter(western, Bytes({byte})));
}

// Enough distinct texts that the cache grows several times and gives up
// keeping a column whose texts never repeat; every text is still right.
void TestDecoding::cacheGivesDecodedTexts()
{
    const CodePage &japanese = CodePage::Japanese();
    TextCache repeating;
    TextCache unique;
    TextCache everyThird; // many texts, each met thrice
    for (int i = 0; i < 30000; ++i) {
        // 700 different texts, each met about 43 times.
        const QByteArray often = japanese.Encode(QStringLiteral("かん%1").arg(i % 700));
        // Five hexadecimal digits, different for every i: the last, 29999, gives 0752f.
        const QByteArray once = japanese.Encode(QStringLiteral("%1").arg(i, 5, 16, QLatin1Char('0')));
        // Three rounds in a row share a text, as 0, 1 and 2 do, which makes 10000 different ones.
        const QByteArray thrice = japanese.Encode(QStringLiteral("き%1").arg(i / 3));
        QCOMPARE(repeating.Text(often, japanese), Decoded(japanese, often));
        QCOMPARE(unique.Text(once, japanese), Decoded(japanese, once));
        QCOMPARE(everyThird.Text(thrice, japanese), Decoded(japanese, thrice));
    }
}

void TestDecoding::cacheKeepsTextsApartByEveryByte()
{
    const CodePage &japanese = CodePage::Japanese();
    TextCache cache;
    // Near twins: "a" with and without a NUL after it, sixteen bytes that differ in the last one
    // only, seventeen that differ after the sixteenth, and a pair next to its own lead byte. A key
    // that ignored length or any of these bytes would give one the other's text.
    const QByteArray texts[] = {
        "a", QByteArray("a\0", 2), "0123456789ABCDEF", "0123456789ABCDEX", "0123456789ABCDEF!",
        "0123456789ABCDEF?", Bytes({0x82, 0xA9}), Bytes({0x82}),
    };
    // In the second round every text is asked for again, when all its near twins have been through
    // the cache.
    for (int round = 0; round < 2; ++round) {
        for (const QByteArray &bytes : texts)
            QCOMPARE(cache.Text(bytes, japanese), Decoded(japanese, bytes));
    }
}

void TestDecoding::codePage932Itself_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // Shift_JIS and EUC-JP tables, and other Windows code pages, decode these otherwise.
    QTest::newRow("81 60 is the full-width tilde") << Bytes({0x81, 0x60}) << QStringLiteral("\uFF5E");
    QTest::newRow("5C is the backslash") << Bytes({0x5C}) << QStringLiteral("\\");
    QTest::newRow("87 40 is the circled one") << Bytes({0x87, 0x40}) << QStringLiteral("①");
    QTest::newRow("7E is the tilde") << Bytes({0x7E}) << QStringLiteral("~");
    QTest::newRow("F0 40 is the user-defined area") << Bytes({0xF0, 0x40}) << QStringLiteral("\uE000");
}

// The table's text, and the code page's own: code page 932 itself, not only its name.
void TestDecoding::codePage932Itself()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(Decoded(CodePage::Japanese(), bytes), expected);
    // The same bytes again as a field of a table whose header names code page 932. None of them is
    // a blank or a NUL, so no padding is cut.
    QTemporaryDir dir;
    DbfTable table;
    table.SetFolder(WriteOneField(dir, bytes));
    table.SetTableName(QStringLiteral("Data.dbf"));
    table.Open();
    QCOMPARE(table.FieldText(0), expected);
}

// Conditions are compared as bytes only where no other bytes give the same
// text: every character of such a condition comes from exactly one single
// byte or pair, and from the one its encoding gives.
void TestDecoding::uniqueEncodingIsTheOnlyOne()
{
    const CodePage &japanese = CodePage::Japanese();
    // Indexed by UTF-16 unit: for each, all the bytes that decode to it.
    std::vector<QList<QByteArray>> sources(0x10000);
    for (int length = 1; length <= 2; ++length) {
        for (int value = 0; value < 1 << (8 * length); ++value) {
            // A pair is split high byte first: 0x82A9 becomes 82 A9.
            const QByteArray bytes = length == 1 ? Bytes({value}) : Bytes({value >> 8, value & 0xFF});
            const QString text = Decoded(japanese, bytes);
            // Two single-byte characters in a row give a text of two units and are no source of
            // either. Broken input that decodes to a lone U+FFFD does count, so that character
            // gathers many sources.
            if (text.size() == 1)
                sources[text.front().unicode()] << bytes;
        }
    }
    int unique = 0;
    for (int unit = 0; unit < 0x10000; ++unit) {
        const QString text(QChar(static_cast<char16_t>(unit)));
        const std::optional<QByteArray> encoding = japanese.UniqueEncoding(text);
        // No encoding is always an allowed answer; only a wrong claim of uniqueness fails. Lone
        // surrogates are asked about too.
        if (!encoding)
            continue;
        ++unique;
        // Comparing whole lists demands exactly one source and that it is the encoding given.
        if (sources[size_t(unit)] != QList<QByteArray>{*encoding})
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(unit, 4, 16, QLatin1Char('0'))));
    }
    // Without this the test would pass if no character had a unique encoding.
    QVERIFY(unique > 0);
}

void TestDecoding::uniqueEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected"); // null: compared as text
    QTest::newRow("hiragana") << QStringLiteral("かん") << Bytes({0x82, 0xA9, 0x82, 0xF1});
    // The second bytes, 4A and 5B, are also the ASCII codes of J and [.
    QTest::newRow("katakana and long vowel") << QStringLiteral("カー") << Bytes({0x83, 0x4A, 0x81, 0x5B});
    QTest::newRow("half-width katakana") << QStringLiteral("ｶ") << Bytes({0xB6});
    QTest::newRow("pinyin") << QStringLiteral("ni") << QByteArray("ni");
    // One ambiguous character is enough to refuse the whole text, though か alone has a unique
    // encoding.
    QTest::newRow("kanji encoded twice") << QStringLiteral("か纊") << QByteArray();
    QTest::newRow("symbol encoded twice") << QStringLiteral("∵") << QByteArray();
    QTest::newRow("kana the code page lacks") << QStringLiteral("ゔ") << QByteArray();
    QTest::newRow("common kanji") << QStringLiteral("山") << QByteArray();
}

void TestDecoding::uniqueEncoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const std::optional<QByteArray> encoding = CodePage::Japanese().UniqueEncoding(text);
    // Null, not empty, marks a text that must have no unique encoding.
    QCOMPARE(encoding.has_value(), !expected.isNull());
    if (encoding)
        QCOMPARE(*encoding, expected);
    // Asked of another code page, even plain ASCII gets no unique encoding.
    QVERIFY(!CodePage::Named(QStringLiteral("windows-1252")).UniqueEncoding(QStringLiteral("ni")));
}

// No windows are used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestDecoding)
#include "tst_codepage.moc"

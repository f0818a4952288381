// The typed reading as the search compares it, what the 読み box asks for, and
// the typeface table and list.

#include "Error.h"
#include "FontTable.h"
#include "NormalizeReading.h"
#include "ReadingLookup.h"

#include <QtTest>

namespace {
// The row order matters: installedTypefaces expects its entries in this order, whatever the order
// of the installed list.
const std::vector<FontTableRow> TwoTypefaces = {
    {QStringLiteral("明朝甲"), QStringLiteral("MinchoA")},
    {QStringLiteral("ゴシック乙"), QStringLiteral("GothicB")},
};

// Flattens rows to "display|family" strings, so that QCOMPARE can compare whole tables as string
// lists and both columns and the row order count.
QStringList Names(const std::vector<FontTableRow> &rows)
{
    QStringList names;
    for (const FontTableRow &row : rows)
        names << row.displayName + QLatin1Char('|') + row.familyName;
    return names;
}
} // namespace

// Qt Test pairs a slot with the one of the same name plus _data: the data slot runs first and
// fills a table, then the test slot runs once per row. QFETCH finds a column by its name and type,
// so a change to addColumn has to be repeated there. Because Q_OBJECT stands in a .cpp file, the
// moc output is included at the end.
class TestSearchReading : public QObject
{
    Q_OBJECT
private slots:
    void normalizeReading_data();
    void normalizeReading();
    void classifyReading_data();
    void classifyReading();
    void parseFontTable_data();
    void parseFontTable();
    void installedTypefaces_data();
    void installedTypefaces();
};

void TestSearchReading::normalizeReading_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // A kana takes two bytes in Shift-JIS, so 128 of them fill the 256-byte limit exactly.
    const QString kanaOf256Bytes(128, QChar(u'か'));
    QTest::newRow("hiragana stays") << "かんじ" << "かんじ";
    QTest::newRow("katakana") << "カンジ" << "かんじ";
    // The voicing mark is a character of its own in half-width text: ｼ and ﾞ have to merge into
    // the single じ.
    QTest::newRow("half-width katakana") << "ｶﾝｼﾞ" << "かんじ";
    QTest::newRow("half-width voiced and semi-voiced") << "ｶﾞｯﾊﾟ" << "がっぱ";
    QTest::newRow("whole katakana block") << "ァヴヶヽヾ" << "ぁゔゖゝゞ";
    // The long-vowel mark survives although symbols are dropped, and its half-width form is
    // widened to the same character.
    QTest::newRow("prolonged sound mark is a letter") << "ラーメンｰ" << "らーめんー";
    QTest::newRow("symbols, punctuation and spaces go") << "か・ん　じ、 (!)〜＄" << "かんじ";
    QTest::newRow("symbols only") << "・。「」　！＃" << "";
    QTest::newRow("Latin letters stay as typed") << "Ni" << "Ni";
    QTest::newRow("mixed Latin and kana") << "ni カ" << "niか";
    QTest::newRow("256 bytes fit") << kanaOf256Bytes << kanaOf256Bytes;
    // One Latin letter adds one byte to the 256. An overlong reading gives an empty string, not a
    // shortened one.
    QTest::newRow("257 bytes are too long") << kanaOf256Bytes + "a" << "";
    // The 300 dots alone would be 600 bytes, so this passes only if symbols are removed before the
    // length is measured.
    QTest::newRow("long only through symbols") << QString(300, QChar(u'・')) + "カ" << "か";
    // Half-width kana take one byte, so 200 fit as typed; widened they need 400. The length
    // therefore has to be measured after widening.
    QTest::newRow("too long once half-width is widened") << QString(200, QChar(u'ｶ')) << "";
    QTest::newRow("pasted line breaks") << "か\nず\r\nら" << "かずら";
    QTest::newRow("tab and directional marks") << "\u200Fか\tず\u200Eら\u202B" << "かずら";
}

void TestSearchReading::normalizeReading()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(NormalizeReading(typed), expected);
}

// Lets the enum be stored in a test table. It has to stand at global scope and before the first
// addColumn or QFETCH of this type.
Q_DECLARE_METATYPE(ReadingLookup::Kind)

void TestSearchReading::classifyReading_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<ReadingLookup::Kind>("kind");
    QTest::addColumn<QString>("asked"); // the characters, the MJ name or the reading
    QTest::addColumn<QString>("refused"); // a part of the error; empty = none

    const auto reading = ReadingLookup::Reading;
    const auto characters = ReadingLookup::Characters;
    QTest::newRow("the last code point is a code") << "U+10FFFF" << characters << QString::fromUcs4(U"\U0010FFFF") << "";
    QTest::newRow("a code with a pasted line break") << "U+845B\n" << characters << "葛" << "";
    QTest::newRow("a code with a directional mark") << "\u200FU+845B" << characters << "葛" << "";
    QTest::newRow("an MJ name with a tab") << "MJ022335\t" << ReadingLookup::MjName << "MJ022335" << "";
    QTest::newRow("kana pasted over lines") << "か\nず\nら" << reading << "かずら" << "";
    // In rows that expect an error, kind and asked are only fillers: ClassifyReading throws before
    // they are compared.
    const QString nothing = QStringLiteral("検索できる文字がありません");
    QTest::newRow("an emoji") << "😀" << reading << "" << nothing;
    QTest::newRow("exclamation marks") << "!!!" << reading << "" << nothing;
    QTest::newRow("an ideographic full stop") << "。" << reading << "" << nothing;
    QTest::newRow("blanks only") << " 　" << reading << "" << nothing;
    QTest::newRow("a line break only") << "\n" << reading << "" << nothing;
    // NormalizeReading gives an empty string here too, yet the user must be told about the length,
    // with the byte count 129 × 2 = 258, and not that nothing is searchable.
    QTest::newRow("129 kana, 258 bytes") << QString(129, QChar(u'か')) << reading << ""
                                         << QStringLiteral("長すぎます (Shift-JIS で 258 バイト、256 バイトまで)");

    // Romaji: the kana a reading starts with (the pinyin is the text as typed).
    const std::pair<const char *, const char *> romaji[] = {
        {"katsu", "かつ"},       {"shin", "しん"},         {"kyou", "きょう"},     {"kyō", "きょう"},
        {"KYŌ", "きょう"},       {"kyô", "きょう"},        {"kyoo", "きょお"},     {"ōno", "おうの"},
        {"āīūē", "ああいいううええ"}, {"tsu chi shi fu ji", "つちしふじ"}, {"tu ti si hu zi", "つちしふじ"},
        {"di du", "ぢづ"},       {"sha ju cho", "しゃじゅちょ"}, {"wo", "を"},         {"kko", "っこ"},
        {"matcha", "まっちゃ"},  {"hakkō", "はっこう"},    {"kann", "かん"},       {"onna", "おんな"},
        {"shin'ichi", "しんいち"}, {"shinichi", "しにち"}, {"shin’ya", "しんや"},  {"shimbun", "しんぶん"},
        {"Ｋａｔｓｕ", "かつ"},  {"sei-ichi", "せいいち"},
    };
    // The typed text doubles as the row's name, so it should stay unique for a failure to be
    // traceable.
    for (const auto &[typed, kana] : romaji)
        QTest::newRow(typed) << typed << reading << kana << "";
    QTest::newRow("pinyin that is no romaji") << "zhi" << reading << "zhi" << "";
    // One leftover consonant keeps the whole text as typed; there is no half-converted かt.
    QTest::newRow("an unfinished syllable") << "kat" << reading << "kat" << "";
    QTest::newRow("n before y is a syllable") << "nyu" << reading << "にゅ" << "";

    // A list's label before a code that does not fit the list.
    QTest::newRow("戸籍 of 7 digits") << "戸籍 0000030" << reading << "" << "戸籍統一文字番号として読めません";
    QTest::newRow("登記 of 9 digits") << "登記 000000030" << reading << "" << "登記統一文字番号として読めません";
    QTest::newRow("大漢和 of letters") << "大漢和 補5A" << reading << "" << "(書き方の例: 大漢和 補57)";
    QTest::newRow("住基 not hexadecimal") << "住基 J+84G5" << reading << "" << "住基ネット統一文字コードとして";
    // Without a code after it, the label is no error but a search for its two ideographs.
    QTest::newRow("a label alone is its ideographs") << "戸籍" << characters << "戸籍" << "";
}

void TestSearchReading::classifyReading()
{
    QFETCH(QString, typed);
    QFETCH(ReadingLookup::Kind, kind);
    QFETCH(QString, asked);
    QFETCH(QString, refused);
    try {
        const ReadingLookup lookup = ClassifyReading(typed);
        // Reaching this line means nothing was thrown, so a row that expects a refusal fails here.
        QVERIFY2(refused.isEmpty(), "a reading that normalises to nothing was taken");
        QCOMPARE(lookup.kind, kind);
        const std::u32string codes(lookup.characters.begin(), lookup.characters.end());
        // The three fields are joined because a row expects just one of them to be filled; a stray
        // value in another field also breaks the match. Code points become UTF-16 first, which
        // turns U+10FFFF into a surrogate pair.
        QCOMPARE(QString::fromStdU32String(codes) + lookup.mjName + lookup.reading, asked);
    } catch (const Error &error) {
        // The emptiness check is needed because contains() is true for an empty string; without
        // it, an unexpected error would pass. On failure the error's own text is shown.
        QVERIFY2(!refused.isEmpty() && error.message().contains(refused), qPrintable(error.message()));
    }
}

void TestSearchReading::parseFontTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("rows in order") << "明朝甲\tMinchoA\nゴシック乙\tGothicB\n"
                                   << QStringList{"明朝甲|MinchoA", "ゴシック乙|GothicB"};
    // The carriage return must not stay on the family name, or "MinchoA\r" would match no
    // installed typeface.
    QTest::newRow("CRLF line ends") << "明朝甲\tMinchoA\r\nゴシック乙\tGothicB\r\n"
                                    << QStringList{"明朝甲|MinchoA", "ゴシック乙|GothicB"};
    QTest::newRow("blank lines skipped") << "\n明朝甲\tMinchoA\n\n\r\n" << QStringList{"明朝甲|MinchoA"};
    // A row needs exactly two columns: the line with three is dropped whole, not cut to its first
    // two.
    QTest::newRow("rows without two columns ignored") << "only one\n明朝甲\tMinchoA\na\tb\tc\n"
                                                      << QStringList{"明朝甲|MinchoA"};
    QTest::newRow("no final line end") << "明朝甲\tMinchoA" << QStringList{"明朝甲|MinchoA"};
}

void TestSearchReading::parseFontTable()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QCOMPARE(Names(ParseFontTable(text)), rows);
}

void TestSearchReading::installedTypefaces_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("only the Latin name installed") << QStringList{"Arial", "GothicB"} << QStringList{"GothicB"};
    // "First listed" refers to the installed list: MinchoA comes before 明朝甲 there, so it
    // represents its row. The entries themselves still follow the table, which puts MinchoA ahead
    // of GothicB.
    QTest::newRow("both names of a row give one entry, the first listed")
        << QStringList{"GothicB", "MinchoA", "ゴシック乙", "明朝甲"} << QStringList{"MinchoA", "GothicB"};
    QTest::newRow("display name listed first") << QStringList{"ゴシック乙", "GothicB"} << QStringList{"ゴシック乙"};
    QTest::newRow("table order, not installed order") << QStringList{"GothicB", "明朝甲"}
                                                      << QStringList{"明朝甲", "GothicB"};
    // Names are matched exactly, so "gothicb" does not count as GothicB.
    QTest::newRow("letter case differs: not listed") << QStringList{"gothicb", "MINCHOA"} << QStringList{};
    QTest::newRow("none installed") << QStringList{"DejaVu Sans"} << QStringList{};
}

void TestSearchReading::installedTypefaces()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, entries);
    QCOMPARE(InstalledTypefaces(TwoTypefaces, installed), entries);
}

// No GUI application is needed, since the installed typefaces are passed in as a list and not
// asked of the system.
QTEST_GUILESS_MAIN(TestSearchReading)
#include "tst_searchreading.moc"

#pragma once
// Conversion between a legacy code page and UTF-16 through ICU. Invalid byte
// sequences become U+FFFD; nothing in the input can make it fail.

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <array>
#include <memory>
#include <optional>

struct UConverter;

// Room for a decoded field without a heap allocation (dBASE fields hold at
// most 254 bytes).
using DecodeBuffer = QVarLengthArray<char16_t, 256>;

// How shapelib marks a table it writes as code page 932 (its language driver
// byte 0x13); the program reads every table as code page 932 whatever it says.
constexpr char ShapelibJapaneseLanguageDriver[] = "LDID/19";

class CodePage
{
public:
    // ICU converter name, e.g. "windows-31j" (code page 932).
    explicit CodePage(const QString &icuName);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    // Gives exactly the text DecodeByConverter gives, from lookup tables where
    // the code page has at most two bytes per character.
    QString Decode(const char *bytes, int length) const;
    // The same text as Decode, into buffer.
    void DecodeInto(const char *bytes, int length, DecodeBuffer &text) const;
    // ICU's converter alone, character by character.
    QString DecodeByConverter(const char *bytes, int length) const;
    QByteArray Encode(const QString &text) const;
    // The bytes of text where comparing bytes is comparing texts: every
    // character of text is decoded from these bytes and from no others. In
    // code page 932 that holds for ASCII and kana, and not for some kanji and
    // symbols, which it encodes twice; none for those and in other code pages.
    std::optional<QByteArray> UniqueEncoding(const QString &text) const;
    QString Name() const { return m_name; }

    // One shared code page per converter name for the whole process, so that
    // its tables are built once. An unknown name is an error naming it.
    static const CodePage &Named(const QString &icuName);
    // Code page 932 with the user-defined area F040-F9FC as U+E000-U+E757.
    static const CodePage &Japanese();

private:
    struct ByteTables;

    void BuildByteTables();
    const std::array<char16_t, 256> &PairsStartingWith(unsigned char lead) const;
    std::unique_ptr<std::array<char16_t, 256>> BuildPairRow(unsigned char lead) const;
    char16_t DecodeOne(const char *bytes, int length) const;
    bool DecodeByTables(const char *bytes, int length, DecodeBuffer &text) const;

    QString m_name;
    UConverter *m_converter = nullptr;
    std::unique_ptr<ByteTables> m_tables; // absent: every text goes through ICU
};

#pragma once
// Conversion between a legacy code page and UTF-16 through ICU. Invalid byte
// sequences become U+FFFD; nothing in the input can make it fail.

#include <QByteArray>
#include <QString>
#include <memory>

struct UConverter;

class CodePage
{
public:
    // ICU converter name, e.g. "windows-31j" (code page 932).
    explicit CodePage(const QString &icuName);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    QString Decode(const char *bytes, int length) const;
    QByteArray Encode(const QString &text) const;
    QString Name() const { return m_name; }

    // Code page 932 with the user-defined area F040-F9FC as U+E000-U+E757.
    static const CodePage &Japanese();

private:
    QString m_name;
    UConverter *m_converter = nullptr;
};

// The ICU converter name for a dBASE language-driver byte (empty when the byte
// names no code page), or for the text of a .cpg file.
QString CodePageForLanguageDriver(int languageDriver);
QString CodePageForCpgText(const QString &cpgText);

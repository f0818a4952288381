/*
 * Unpacks the gzipped dictionary and walks its XML once with a pull parser. ReadKanjidic hands the
 * reader to ReadCharacter at each character element, and that consumes everything up to the
 * closing tag. The functions share the reader's position, so each must leave it where its caller
 * can go on.
 */
#include "Kanjidic.h"
#include "Error.h"
#include "SourceFiles.h"

#include <QXmlStreamReader>

namespace {

void ReadReading(QXmlStreamReader &xml, KanjiEntry &entry)
{
    // The attribute is taken first because readElementText moves the reader off the start tag that
    // holds it.
    const QString type = xml.attributes().value(QLatin1String("r_type")).toString();
    const QString value = xml.readElementText();
    if (type == QLatin1String("ja_on"))
        entry.onReadings << value;
    else if (type == QLatin1String("ja_kun"))
        entry.kunReadings << value;
}

void ReadCharacterElement(QXmlStreamReader &xml, KanjiEntry &entry)
{
    const QStringView name = xml.name();
    if (name == QLatin1String("cp_value")) {
        // The value is hexadecimal: "4e9c" becomes 0x4E9C.
        if (xml.attributes().value(QLatin1String("cp_type")) == QLatin1String("ucs"))
            entry.codePoint = xml.readElementText().toUInt(nullptr, 16);
    } else if (name == QLatin1String("stroke_count")) {
        const int strokes = xml.readElementText().toInt();
        // With counts 7 and then 8, the entry keeps 7.
        if (entry.strokes == 0)
            entry.strokes = strokes;
    } else if (name == QLatin1String("reading")) {
        ReadReading(xml, entry);
    } else if (name == QLatin1String("nanori")) {
        entry.nanori << xml.readElementText();
    }
}

KanjiEntry ReadCharacter(QXmlStreamReader &xml)
{
    KanjiEntry entry;
    // atEnd is also true after a parse error, so a broken document ends this loop with a partial
    // entry, and ReadKanjidic then throws.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("character"))
            break;
        if (token == QXmlStreamReader::StartElement)
            ReadCharacterElement(xml, entry);
    }
    return entry;
}

} // namespace

Kanjidic ReadKanjidic(const QString &gzPath)
{
    const QByteArray text = ReadGzipFile(gzPath);
    QXmlStreamReader xml(text);
    Kanjidic dictionary;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("character"))
            dictionary.entries.push_back(ReadCharacter(xml));
        else if (xml.name() == QLatin1String("date_of_creation"))
            dictionary.created = QDate::fromString(xml.readElementText(), Qt::ISODate);
    }
    if (xml.hasError())
        throw Error(QStringLiteral("%1, line %2: %3").arg(gzPath).arg(xml.lineNumber()).arg(xml.errorString()));
    // Well-formed XML of another kind passes the parser, so the content is checked too.
    if (dictionary.entries.empty() || !dictionary.created.isValid())
        throw Error(QStringLiteral("%1 is not KANJIDIC2 (no characters or no creation date)").arg(gzPath));
    return dictionary;
}

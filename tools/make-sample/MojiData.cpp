/*
 * Reads an SQLite database of character tables into the maps of MojiData. MojiReader holds the
 * connection and hands each query's rows to a callback, and the Read functions turn those rows
 * into code points, glyphs and links. ReadGlyphs must run before ReadGlyphDetails, which only adds
 * to glyphs already in the map. A failing query throws, so a partly filled result is not returned.
 */
#include "MojiData.h"
#include "Error.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <utility>

namespace {

// sqlite3_close refuses while statements are open; they live only inside ForEachRow, so they are
// finalized before the connection goes.
struct DatabaseCloser {
    void operator()(sqlite3 *database) const { sqlite3_close(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Which MJ map table makes a link of which kind.
constexpr std::array<std::pair<const char *, VariantKind>, 10> MjMapTables = {{
    {"戸籍統一文字情報_親字正字", VariantKind::MjKosekiSeiji},
    {"民一2842号通達別表_誤字俗字正字一覧表_俗字", VariantKind::MjGojiZokuji},
    {"民一2842号通達別表_誤字俗字正字一覧表_別字", VariantKind::MjGojiZokuji},
    {"民一2842号通達別表_誤字俗字正字一覧表_無印", VariantKind::MjGojiZokuji},
    {"民二5202号通知別表_正字俗字等対照表", VariantKind::MjGojiZokuji},
    {"法務省告示582号別表第四_一", VariantKind::MjNotice582},
    {"法務省告示582号別表第四_二", VariantKind::MjNotice582},
    {"JIS包摂規準UCS統合規則", VariantKind::MjJisUcs},
    {"辞書類等による関連字", VariantKind::MjDictionary},
    {"読み字形による類推", VariantKind::MjAnalogy},
}};

class MojiReader
{
public:
    explicit MojiReader(const QString &path)
        : m_path(path)
    {
        sqlite3 *database = nullptr;
        const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr);
        // SQLite can give a handle even when opening fails. It still has to be closed and holds
        // the error text, so it is taken over before the result is checked.
        m_database.reset(database);
        if (opened != SQLITE_OK)
            throw Error(QStringLiteral("%1 cannot be opened: %2").arg(path, Message()));
    }

    // Calls row(statement) for each row the query gives.
    template <typename Row>
    void ForEachRow(const QString &query, const Row &row) const
    {
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(m_database.get(), query.toUtf8().constData(), -1, &prepared, nullptr) != SQLITE_OK)
            throw Failed(query);
        // Owning the statement from here on finalizes it even when the row callback throws, as
        // MapKind can.
        const Statement statement(prepared);
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(prepared)) == SQLITE_ROW)
            row(prepared);
        // An error ends the loop just as the last row does; only SQLITE_DONE means that all rows
        // were seen.
        if (step != SQLITE_DONE)
            throw Failed(query);
    }

private:
    QString Message() const { return QString::fromUtf8(sqlite3_errmsg(m_database.get())); }
    // Message describes the connection's latest failure, so the Error has to be built before
    // another call is made on the connection.
    Error Failed(const QString &query) const
    {
        return Error(QStringLiteral("%1: %2 failed: %3").arg(m_path, query, Message()));
    }

    QString m_path;
    Database m_database;
};

// Copies the text, because SQLite's buffer lasts only until the next step. A NULL column gives an
// empty string.
QString Text(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)));
}

// The first code point of a character or sequence as the tables write it; 0 for none.
char32_t FirstCodePoint(const QString &text)
{
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF counts as one code point.
    const QList<uint> codePoints = text.toUcs4();
    return codePoints.isEmpty() ? 0 : codePoints.first();
}

void ReadUnihan(const MojiReader &reader, Unihan &unihan)
{
    for (const char *field : UsedUnihanFields()) {
        const QByteArray name(field);
        // Each field has a table of its own, and a table name cannot be a bound parameter, so it
        // is put into the query text.
        reader.ForEachRow(QStringLiteral("SELECT UCS, value FROM \"unihan_%1\"").arg(QLatin1String(field)),
                          [&](sqlite3_stmt *row) {
                              if (const char32_t codePoint = FirstCodePoint(Text(row, 0)))
                                  AddUnihanValue(unihan, codePoint, name, Text(row, 1));
                          });
    }
}

void ReadTwins(const MojiReader &reader, CompatibilityTwins &twins)
{
    reader.ForEachRow(QStringLiteral("SELECT SVS, CJKCI FROM svs_cjkci"), [&](sqlite3_stmt *row) {
        const QList<uint> sequence = Text(row, 0).toUcs4();
        // The key is base and selector, the value the compatibility ideograph; text that is not
        // exactly two code points is skipped.
        if (sequence.size() == 2)
            twins[{sequence[0], sequence[1]}] = FirstCodePoint(Text(row, 1));
    });
}

void ReadGlyphs(const MojiReader &reader, MjGlyphs &glyphs)
{
    // coalesce takes the first of the three columns that is not NULL. The next column is 1 only if
    // that was the first one, so a glyph known by its corresponding UCS or its sequence alone gets
    // ofCodePoint false.
    reader.ForEachRow(QStringLiteral("SELECT MJ文字図形名, coalesce(実装したUCS, 対応するUCS, 実装したMoji_JohoコレクションIVS), "
                                     "実装したUCS IS NOT NULL, 総画数, 戸籍統一文字番号, 住基ネット統一文字コード, "
                                     "入管正字コード, 入管外字コード, 登記統一文字番号, 大漢和 FROM mji"),
                      [&](sqlite3_stmt *row) {
                          MjGlyph &glyph = glyphs[Text(row, 0)];
                          glyph.codePoint = FirstCodePoint(Text(row, 1));
                          glyph.ofCodePoint = sqlite3_column_int(row, 2) != 0;
                          glyph.strokes = sqlite3_column_int(row, 3);
                          // Columns 4 to 9 follow the order of MjCode, so the SELECT list and the
                          // enum must change together.
                          for (int code = 0; code < MjCodeCount; ++code)
                              glyph.codes[static_cast<size_t>(code)] = Text(row, 4 + code).trimmed();
                      });
}

// Rows of (MJ name, value) in the list's order, for glyphs the list has.
template <typename Add>
void ReadGlyphRows(const MojiReader &reader, const QString &query, MjGlyphs &glyphs, const Add &add)
{
    reader.ForEachRow(query, [&](sqlite3_stmt *row) {
        // find is used instead of the index operator, which would add an empty glyph for an
        // unknown name.
        const auto glyph = glyphs.find(Text(row, 0));
        if (glyph != glyphs.end())
            add(glyph->second, row);
    });
}

VariantKind MapKind(const QString &table)
{
    for (const auto &[name, kind] : MjMapTables) {
        if (table == QString::fromUtf8(name))
            return kind;
    }
    // Stopping here keeps links of an unlisted table from being lost unnoticed.
    throw Error(QStringLiteral("the MJ map table %1 is not known").arg(table));
}

void ReadGlyphDetails(const MojiReader &reader, MjGlyphs &glyphs)
{
    // Without ORDER BY rowid SQLite promises no order, and the radicals and readings are meant to
    // keep the list's.
    ReadGlyphRows(reader, QStringLiteral("SELECT MJ文字図形名, 部首 FROM mji_rsindex ORDER BY rowid"), glyphs,
                  [](MjGlyph &glyph, sqlite3_stmt *row) { glyph.radicals.push_back(sqlite3_column_int(row, 1)); });
    ReadGlyphRows(reader, QStringLiteral("SELECT MJ文字図形名, 読み FROM mji_reading ORDER BY rowid"), glyphs,
                  [](MjGlyph &glyph, sqlite3_stmt *row) { glyph.readings << Text(row, 1); });
    ReadGlyphRows(reader, QStringLiteral("SELECT MJ文字図形名, 縮退UCS, 表 FROM mjsm"), glyphs,
                  [](MjGlyph &glyph, sqlite3_stmt *row) {
                      if (const char32_t target = FirstCodePoint(Text(row, 1)))
                          glyph.links.push_back({target, MapKind(Text(row, 2))});
                  });
}

// "GTJKP" names Japan's source; a bracketed letter ("G[J]") is uncertain.
bool IsJapanSource(const QString &sources)
{
    QString certain = sources;
    // "G[J]" becomes "G" and does not count as Japan's, while "GTJKP" stays whole and does.
    certain.remove(QRegularExpression(QStringLiteral("\\[[^]]*\\]")));
    return certain.contains(u'J');
}

void ReadIds(const MojiReader &reader, IdsTable &ids)
{
    std::unordered_map<char32_t, bool> fromJapan;
    reader.ForEachRow(QStringLiteral("SELECT UCS, source, IDS FROM ids ORDER BY rowid"), [&](sqlite3_stmt *row) {
        const char32_t character = FirstCodePoint(Text(row, 0));
        const bool japan = IsJapanSource(Text(row, 1));
        const auto [known, added] = fromJapan.emplace(character, japan);
        // The first row of a character is stored until one from Japan replaces it, and after that
        // nothing does. Rows with sources "G", "J" and "J" leave the IDS of the second.
        if (added || (japan && !known->second)) {
            ids[character] = Text(row, 2);
            known->second = japan;
        }
    });
}

void ReadRadicalEquivalents(const MojiReader &reader, std::unordered_map<char32_t, char32_t> &equivalents)
{
    reader.ForEachRow(QStringLiteral("SELECT radical_character, radical_CJKUI FROM radeqv"), [&](sqlite3_stmt *row) {
        const char32_t radical = FirstCodePoint(Text(row, 0));
        const char32_t ideograph = FirstCodePoint(Text(row, 1));
        // A character paired with itself says nothing, so it is left out, as is a row lacking
        // either side. emplace keeps the first ideograph met for a radical.
        if (radical && ideograph && radical != ideograph)
            equivalents.emplace(radical, ideograph);
    });
}

} // namespace

MojiData ReadMojiData(const QString &path)
{
    // Tested first so that a missing file gets a plainer message than SQLite's own.
    if (!QFile::exists(path))
        throw Error(QStringLiteral("%1 does not exist").arg(path));
    const MojiReader reader(path);
    MojiData data;
    ReadUnihan(reader, data.unihan);
    ReadTwins(reader, data.twins);
    ReadGlyphs(reader, data.glyphs);
    ReadGlyphDetails(reader, data.glyphs);
    ReadIds(reader, data.ids);
    ReadRadicalEquivalents(reader, data.radicalEquivalents);
    return data;
}

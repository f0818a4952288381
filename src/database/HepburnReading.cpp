/*
 * Converts romaji to hiragana in two passes and gives no result as soon as one piece cannot be
 * read. The text is first reduced to lower-case ASCII letters and apostrophes, then consumed from
 * the left in one loop that never goes back. At each position a syllabic n is tried first, then m
 * before b, m or p, then a doubled consonant, and last the syllable table; the first that fits
 * decides the kana and how many letters are used up. The only data kept between calls are constant
 * tables.
 */
#include "HepburnReading.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

struct Syllable {
    std::string_view latin;
    std::u16string_view kana;
};

// Hepburn first in each row, then the other spellings input methods take.
constexpr Syllable Syllables[] = {
    {"a", u"あ"},     {"i", u"い"},     {"u", u"う"},     {"e", u"え"},     {"o", u"お"},
    {"ka", u"か"},    {"ki", u"き"},    {"ku", u"く"},    {"ke", u"け"},    {"ko", u"こ"},
    {"kya", u"きゃ"}, {"kyu", u"きゅ"}, {"kyo", u"きょ"},
    {"ga", u"が"},    {"gi", u"ぎ"},    {"gu", u"ぐ"},    {"ge", u"げ"},    {"go", u"ご"},
    {"gya", u"ぎゃ"}, {"gyu", u"ぎゅ"}, {"gyo", u"ぎょ"},
    {"sa", u"さ"},    {"shi", u"し"},   {"su", u"す"},    {"se", u"せ"},    {"so", u"そ"},
    {"sha", u"しゃ"}, {"shu", u"しゅ"}, {"sho", u"しょ"}, {"si", u"し"},    {"sya", u"しゃ"},
    {"syu", u"しゅ"}, {"syo", u"しょ"},
    {"za", u"ざ"},    {"ji", u"じ"},    {"zu", u"ず"},    {"ze", u"ぜ"},    {"zo", u"ぞ"},
    {"ja", u"じゃ"},  {"ju", u"じゅ"},  {"jo", u"じょ"},  {"zi", u"じ"},    {"jya", u"じゃ"},
    {"jyu", u"じゅ"}, {"jyo", u"じょ"}, {"zya", u"じゃ"}, {"zyu", u"じゅ"}, {"zyo", u"じょ"},
    {"ta", u"た"},    {"chi", u"ち"},   {"tsu", u"つ"},   {"te", u"て"},    {"to", u"と"},
    {"cha", u"ちゃ"}, {"chu", u"ちゅ"}, {"cho", u"ちょ"}, {"ti", u"ち"},    {"tu", u"つ"},
    {"tya", u"ちゃ"}, {"tyu", u"ちゅ"}, {"tyo", u"ちょ"},
    {"da", u"だ"},    {"di", u"ぢ"},    {"du", u"づ"},    {"de", u"で"},    {"do", u"ど"},
    {"dya", u"ぢゃ"}, {"dyu", u"ぢゅ"}, {"dyo", u"ぢょ"},
    {"na", u"な"},    {"ni", u"に"},    {"nu", u"ぬ"},    {"ne", u"ね"},    {"no", u"の"},
    {"nya", u"にゃ"}, {"nyu", u"にゅ"}, {"nyo", u"にょ"},
    {"ha", u"は"},    {"hi", u"ひ"},    {"fu", u"ふ"},    {"he", u"へ"},    {"ho", u"ほ"},
    {"hya", u"ひゃ"}, {"hyu", u"ひゅ"}, {"hyo", u"ひょ"}, {"hu", u"ふ"},
    {"ba", u"ば"},    {"bi", u"び"},    {"bu", u"ぶ"},    {"be", u"べ"},    {"bo", u"ぼ"},
    {"bya", u"びゃ"}, {"byu", u"びゅ"}, {"byo", u"びょ"},
    {"pa", u"ぱ"},    {"pi", u"ぴ"},    {"pu", u"ぷ"},    {"pe", u"ぺ"},    {"po", u"ぽ"},
    {"pya", u"ぴゃ"}, {"pyu", u"ぴゅ"}, {"pyo", u"ぴょ"},
    {"ma", u"ま"},    {"mi", u"み"},    {"mu", u"む"},    {"me", u"め"},    {"mo", u"も"},
    {"mya", u"みゃ"}, {"myu", u"みゅ"}, {"myo", u"みょ"},
    {"ya", u"や"},    {"yu", u"ゆ"},    {"yo", u"よ"},
    {"ra", u"ら"},    {"ri", u"り"},    {"ru", u"る"},    {"re", u"れ"},    {"ro", u"ろ"},
    {"rya", u"りゃ"}, {"ryu", u"りゅ"}, {"ryo", u"りょ"},
    {"wa", u"わ"},    {"wo", u"を"},
};
// Must be at least the length of the longest latin entry above: SyllableAt tries nothing longer,
// so a longer row would never match.
constexpr size_t LongestSyllable = 3;

// A long vowel as the two letters that spell its kana.
struct LongVowel {
    char16_t marked;
    std::string_view letters;
};
// Only ō and ô do not double their letter: "tōkyō" becomes "toukyou" and so とうきょう. Lower case is
// enough here because Letters lowers the text first.
constexpr LongVowel LongVowels[] = {
    {u'ā', "aa"}, {u'ī', "ii"}, {u'ū', "uu"}, {u'ē', "ee"}, {u'ō', "ou"},
    {u'â', "aa"}, {u'î', "ii"}, {u'û', "uu"}, {u'ê', "ee"}, {u'ô', "ou"},
};

bool IsVowel(char c)
{
    return std::string_view("aeiou").find(c) != std::string_view::npos;
}

// The text as lower-case ASCII letters and apostrophes, long vowels spelt
// out and separators dropped; none for anything else.
std::optional<std::string> Letters(const QString &text)
{
    std::string letters;
    for (const QChar c : text.toLower()) {
        const char16_t unit = c.unicode();
        // Compares single UTF-16 units, so a vowel followed by a separate combining macron is not
        // found here, and the mark then makes the whole text unreadable.
        const auto vowel = std::find_if(std::begin(LongVowels), std::end(LongVowels),
                                        [&](const LongVowel &v) { return v.marked == unit; });
        if (vowel != std::end(LongVowels))
            letters += vowel->letters;
        else if ((unit >= u'a' && unit <= u'z') || unit == u'\'')
            letters += static_cast<char>(unit);
        else if (unit != u' ' && unit != u'-')
            return std::nullopt;
    }
    return letters;
}

// Where n stands for ん, how many letters it takes: n' and a doubled n
// before no vowel take two; 0 when this n begins a syllable.
size_t SyllabicN(std::string_view rest)
{
    const auto beginsSyllable = [](std::string_view after) {
        return !after.empty() && (IsVowel(after.front()) || after.front() == 'y');
    };
    if (rest.size() > 1 && rest[1] == '\'')
        return 2;
    // "kann" ends in nn and gives one ん, but in "konna" the second n begins な, so only the first
    // is taken here, by the last line: こんな.
    if (rest.size() > 1 && rest[1] == 'n' && !beginsSyllable(rest.substr(2)))
        return 2;
    return beginsSyllable(rest.substr(1)) ? 0 : 1;
}

// Whether the first letter is the sokuon of a doubled consonant (kk, tch, cch).
bool IsDoubledConsonant(std::string_view rest)
{
    return rest.size() > 1 && !IsVowel(rest[0]) && rest[0] != 'n' && rest[0] != '\'' &&
           (rest[1] == rest[0] || (rest[0] == 't' && rest.substr(1, 2) == "ch"));
}

// On success length is the number of letters matched, on failure 0. The returned view points into
// a string literal of the table, so it stays valid after the call.
std::optional<std::u16string_view> SyllableAt(std::string_view rest, size_t &length)
{
    for (length = std::min(LongestSyllable, rest.size()); length > 0; --length) {
        const std::string_view latin = rest.substr(0, length);
        const auto found = std::find_if(std::begin(Syllables), std::end(Syllables),
                                        [&](const Syllable &s) { return s.latin == latin; });
        if (found != std::end(Syllables))
            return found->kana;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> HepburnReading(const QString &text)
{
    const std::optional<std::string> letters = Letters(text);
    // Empty input, or blanks and hyphens alone, ends here, so a result is never an empty string.
    if (!letters || letters->empty())
        return std::nullopt;
    std::u16string kana;
    // A view into letters, which must stay unchanged while the loop runs.
    std::string_view rest = *letters;
    while (!rest.empty()) {
        size_t length = rest.front() == 'n' ? SyllabicN(rest) : 0;
        // Tested before doubled consonants, so "mma" gives んま and not っま; "shimbun" gives しんぶん.
        if (length == 0 && rest.front() == 'm' && rest.size() > 1 &&
            std::string_view("bmp").find(rest[1]) != std::string_view::npos)
            length = 1;
        if (length > 0) {
            kana += u'ん';
        } else if (IsDoubledConsonant(rest)) {
            // Takes only the first letter and leaves the second to begin the next syllable: "kka"
            // gives っ, then か. With "kk" alone the remaining k matches nothing and the whole text
            // is refused.
            kana += u'っ';
            length = 1;
        } else if (const std::optional<std::u16string_view> syllable = SyllableAt(rest, length)) {
            kana += *syllable;
        } else {
            return std::nullopt;
        }
        // Every branch that gets here has set length to at least 1, which is what makes the loop
        // end.
        rest.remove_prefix(length);
    }
    return QString::fromStdU16String(kana);
}

#pragma once
// The texts a table field has decoded so far, by their bytes: records repeat
// their readings, stroke counts and radicals, so each distinct text is decoded
// once and then shared. It also remembers which text each record's field gave,
// so that a search over the same bytes again need not look at them at all.

#include <QByteArrayView>
#include <QString>
#include <vector>

class CodePage;

class TextCache
{
public:
    // The text of bytes in codePage, exactly as CodePage::Decode gives it.
    QString Text(QByteArrayView bytes, const CodePage &codePage);
    // The text of bytes, remembered for place whether kept or not.
    QString TextAt(int place, QByteArrayView bytes, const CodePage &codePage);
    // The text remembered for place, or null when there is none. Asked for
    // every field of every record a search reads, so kept inline.
    const QString *Known(int place) const
    {
        const size_t at = static_cast<size_t>(place);
        if (at < m_textOfPlace.size()) {
            const quint32 remembered = m_textOfPlace[at];
            if (remembered >= FirstKept)
                return &m_kept[remembered - FirstKept];
            if (remembered == Empty)
                return &EmptyText;
        }
        if (at < m_decodedOfPlace.size() && !m_decodedOfPlace[at].isNull())
            return &m_decodedOfPlace[at];
        return nullptr;
    }
    // How many places the table has: memory for remembering them is taken
    // once, and touched only as far as places are remembered.
    void ExpectPlaces(int places) { m_places = static_cast<size_t>(places); }
    // The table's bytes have changed: no place names a known text any more.
    void ForgetPlaces()
    {
        m_textOfPlace.clear();
        m_decodedOfPlace.clear();
    }

private:
    // The kept text of bytes, decoded and kept when new; null when this field
    // does not keep it. Valid until the next call that keeps a text.
    const QString *Kept(QByteArrayView bytes, const CodePage &codePage);
    // The same, remembered for the record at place (its position in the file).
    const QString *KeptAt(int place, QByteArrayView bytes, const CodePage &codePage);

    // Up to 16 bytes packed into two words; longer texts are not kept.
    struct Key {
        quint64 low = 0;
        quint64 high = 0;
        qsizetype length = 0; // 0 marks a free slot: empty texts are never kept
        bool operator==(const Key &other) const
        {
            return low == other.low && high == other.high && length == other.length;
        }
    };
    struct Slot {
        Key key;
        quint32 kept = 0; // index in m_kept
    };
    // What m_textOfPlace holds for a place: nothing known, the empty text, or
    // FirstKept + an index in m_kept.
    enum PlaceText : quint32 { Unknown = 0, Empty = 1, FirstKept = 2 };

    static inline const QString EmptyText;
    static bool Fits(QByteArrayView bytes);
    static Key KeyOf(QByteArrayView bytes);
    static size_t Hash(const Key &key);
    Slot &SlotFor(const Key &key);
    quint32 Keep(const Key &key, const QString &text);
    template <typename T>
    void Remember(std::vector<T> &memo, int place, T text) const;
    void StartAgain();
    void StopKeeping();
    void Grow();

    std::vector<Slot> m_slots;
    std::vector<QString> m_kept;
    std::vector<quint32> m_textOfPlace;
    // Texts not kept (the codes, texts too long to key), by place.
    std::vector<QString> m_decodedOfPlace;
    size_t m_places = 0;
    qsizetype m_count = 0;
    qsizetype m_repeats = 0;
    bool m_keeping = true;
};

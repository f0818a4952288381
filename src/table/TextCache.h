#pragma once
// Values made once and then shared, by key: the decoded texts of table
// fields, the characters and variation sequences a record names, the
// typefaces shaping reads, the parts index of a parts file's bytes. Every store follows one rule: what it keeps lives
// until the process ends and is never changed nor freed, so a copy handed out
// stays good whatever else goes; a store keeps at most a fixed number of
// values, and beyond that makes each one anew without keeping it.

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <vector>

class CodePage;

// text, copied once into storage that is never freed: copying the result,
// and destroying a copy, touches no reference count, which is most of what a
// shared text costs. Beyond the storage's bound, text itself.
QString LastingText(const QString &text);

// A store of values by key, for the whole run: create it once with new and
// never delete it.
template <typename Key, typename Value>
class Interned
{
public:
    explicit Interned(qsizetype bound)
        : m_bound(bound) {}
    Interned(const Interned &) = delete;
    Interned &operator=(const Interned &) = delete;

    // The value kept for key, or else make(), kept while there is room.
    template <typename Make>
    Value Get(const Key &key, Make make)
    {
        const auto found = m_kept.constFind(key);
        if (found != m_kept.cend())
            return *found;
        Value value = make();
        if (!Full())
            m_kept.insert(key, value);
        return value;
    }
    // Whether the store keeps no more values.
    bool Full() const { return m_kept.size() >= m_bound; }

private:
    QHash<Key, Value> m_kept;
    qsizetype m_bound;
};

// The texts of one column's fields, by their bytes: records repeat their
// readings, stroke counts and radicals, so each distinct text is decoded once.
// A text depends on its bytes alone, so every table's column of one name
// shares one store. Looked up for every field a search reads, so it is an
// open table of its own rather than an Interned.
class TextCache
{
public:
    // The store of the columns named name, for the whole run.
    static TextCache &ForColumn(const QString &name);
    // The text of bytes in codePage, exactly as CodePage::Decode gives it.
    QString Text(QByteArrayView bytes, const CodePage &codePage);

private:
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

    static bool Fits(QByteArrayView bytes);
    static Key KeyOf(QByteArrayView bytes);
    static size_t Hash(const Key &key);
    Slot &SlotFor(const Key &key);
    void Keep(const Key &key, const QString &text);
    void Grow();

    std::vector<Slot> m_slots;
    std::vector<QString> m_kept;
    qsizetype m_repeats = 0;
    bool m_keeping = true;
};

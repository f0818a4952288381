#pragma once
// The texts a table field has decoded so far, by their bytes: records repeat
// their readings, stroke counts and radicals, so each distinct text is decoded
// once and then shared. A text depends on its bytes alone, so what is kept
// stays right whatever file the bytes come from.

#include <QByteArrayView>
#include <QString>
#include <vector>

class CodePage;

class TextCache
{
public:
    // The text of bytes in codePage, exactly as CodePage::Decode gives it.
    QString Text(QByteArrayView bytes, const CodePage &codePage);
    // How many records the table being read has: no more texts than that are
    // kept from earlier tables.
    void ExpectRecords(int records) { m_records = records; }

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
    void StartAgain();
    void StopKeeping();
    void Grow();

    std::vector<Slot> m_slots;
    std::vector<QString> m_kept;
    qsizetype m_records = 0;
    qsizetype m_count = 0;
    qsizetype m_repeats = 0;
    bool m_keeping = true;
};

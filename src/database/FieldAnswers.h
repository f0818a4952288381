#pragma once
// What a condition on one narrow field answered, remembered for each of the
// field's raw contents met so far. A walk meets the few values a stroke or
// radical field holds thousands of times; comparing the raw bytes with a
// remembered key costs less than reading them as a number or text again.
// The answer must depend on the raw bytes alone.

#include <QByteArrayView>
#include <QtGlobal>
#include <array>

class FieldAnswers
{
public:
    // decide() answers for the current record when its raw bytes are new.
    template <typename Decide>
    bool Of(QByteArrayView raw, const Decide &decide)
    {
        if (raw.size() > MaxKeyBytes)
            return decide();
        const quint64 key = KeyOf(raw);
        for (size_t slot = SlotOf(key);; slot = (slot + 1) % SlotCount) {
            Slot &entry = m_slots[slot];
            if (entry.used && entry.key == key)
                return entry.answer;
            if (!entry.used) {
                const bool answer = decide();
                // A field of many values fills no more than part of the table,
                // so that a key not kept is found missing quickly.
                if (m_kept < SlotCount / 2) {
                    entry = {key, true, answer};
                    ++m_kept;
                }
                return answer;
            }
        }
    }

private:
    static constexpr qsizetype MaxKeyBytes = 8;
    static constexpr size_t SlotCount = 512;

    struct Slot {
        quint64 key = 0;
        bool used = false;
        bool answer = false;
    };

    // A field's width is the same in every record, so its bytes alone tell
    // its contents apart.
    static quint64 KeyOf(QByteArrayView raw)
    {
        quint64 key = 0;
        for (qsizetype i = 0; i < raw.size(); ++i)
            key |= quint64(static_cast<unsigned char>(raw[i])) << (8 * i);
        return key;
    }
    static size_t SlotOf(quint64 key)
    {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> 55) % SlotCount;
    }

    std::array<Slot, SlotCount> m_slots{};
    size_t m_kept = 0;
};

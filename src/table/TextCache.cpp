#include "TextCache.h"
#include "CodePage.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr qsizetype MaxKeyBytes = 16;
constexpr size_t FirstSlots = 64; // a power of two, as every size after it
// A field whose texts seldom repeat (the codes) stops keeping them once it
// holds this many texts but has found fewer repeats than that.
constexpr qsizetype TrialTexts = 1024;
// Texts kept from files read before would pile up without end while the
// columns stay the same; one file has no more texts in a column than records.
constexpr qsizetype KeptTextsAtLeast = 4 * TrialTexts;

QString Decode(QByteArrayView bytes, const CodePage &codePage)
{
    return codePage.Decode(bytes.data(), static_cast<int>(bytes.size()));
}

// Kept texts are copied once into storage that lasts as long as the process
// and handed out through QString::fromRawData: copying such a string, and
// destroying a copy, touches no reference count, which is most of what a
// shared text costs. The storage is bounded; beyond it texts are shared the
// ordinary way.
class LastingTexts
{
public:
    static QString Stored(const QString &text)
    {
        // Never freed: copies of its texts may outlive every other object.
        static LastingTexts *const texts = new LastingTexts;
        return texts->Store(text);
    }

private:
    static constexpr qsizetype BlockUnits = 32 * 1024;
    static constexpr size_t MaxBlocks = 256; // 16 MB

    QString Store(const QString &text)
    {
        const qsizetype units = text.size() + 1; // and a terminating NUL
        if (units > BlockUnits)
            return text;
        if (m_blocks.empty() || m_used + units > BlockUnits) {
            if (m_blocks.size() == MaxBlocks)
                return text;
            m_blocks.push_back(std::make_unique<char16_t[]>(BlockUnits));
            m_used = 0;
        }
        char16_t *stored = m_blocks.back().get() + m_used;
        std::copy_n(text.utf16(), units, stored);
        m_used += units;
        return QString::fromRawData(reinterpret_cast<const QChar *>(stored), text.size());
    }

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0;
};

} // namespace

QString TextCache::Text(QByteArrayView bytes, const CodePage &codePage)
{
    if (bytes.isEmpty())
        return QString();
    if (!m_keeping || !Fits(bytes))
        return Decode(bytes, codePage);
    if (m_slots.empty())
        m_slots.resize(FirstSlots);
    const Key key = KeyOf(bytes);
    const Slot &slot = SlotFor(key);
    if (slot.key.length != 0) {
        ++m_repeats;
        return m_kept[slot.kept];
    }
    const QString text = Decode(bytes, codePage);
    if (m_count == TrialTexts && m_repeats < TrialTexts) {
        StopKeeping();
        return text;
    }
    if (m_count >= std::max(KeptTextsAtLeast, m_records))
        StartAgain();
    const QString kept = LastingTexts::Stored(text);
    Keep(key, kept);
    return kept;
}

bool TextCache::Fits(QByteArrayView bytes)
{
    return !bytes.isEmpty() && bytes.size() <= MaxKeyBytes;
}

TextCache::Key TextCache::KeyOf(QByteArrayView bytes)
{
    char packed[MaxKeyBytes] = {};
    std::memcpy(packed, bytes.data(), static_cast<size_t>(bytes.size()));
    Key key;
    std::memcpy(&key.low, packed, sizeof key.low);
    std::memcpy(&key.high, packed + sizeof key.low, sizeof key.high);
    key.length = bytes.size();
    return key;
}

size_t TextCache::Hash(const Key &key)
{
    const quint64 mixed = key.low * 0x9E3779B97F4A7C15ULL ^
                          (key.high + static_cast<quint64>(key.length)) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<size_t>(mixed ^ mixed >> 29);
}

// The slot that holds key, or else the free slot where it belongs.
TextCache::Slot &TextCache::SlotFor(const Key &key)
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
        Slot &slot = m_slots[at];
        if (slot.key.length == 0 || slot.key == key)
            return slot;
    }
}

void TextCache::Keep(const Key &key, const QString &text)
{
    const auto kept = static_cast<quint32>(m_kept.size());
    m_kept.push_back(text);
    SlotFor(key) = {key, kept};
    // At most half full, so that a search ends soon at a free slot.
    if (++m_count * 2 > static_cast<qsizetype>(m_slots.size()))
        Grow();
}

// Forgets every kept text; the column has shown that its texts repeat, so it
// goes on keeping them.
void TextCache::StartAgain()
{
    m_slots.assign(FirstSlots, Slot());
    m_kept.clear();
    m_count = 0;
}

void TextCache::StopKeeping()
{
    m_keeping = false;
    m_slots = {};
    m_kept = {};
}

void TextCache::Grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    for (Slot &slot : old) {
        if (slot.key.length != 0)
            SlotFor(slot.key) = std::move(slot);
    }
}

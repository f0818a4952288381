#include "TextCache.h"
#include "CodePage.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr qsizetype MaxKeyBytes = 16;
constexpr size_t FirstSlots = 64; // a power of two, as every size after it
// A column whose texts seldom repeat (the codes) keeps no more once it holds
// this many texts but has found fewer repeats than that.
constexpr qsizetype TrialTexts = 1024;
// The most texts a column keeps, and the most columns that keep texts (a
// column of another name beyond that keeps none).
constexpr qsizetype MaxColumnTexts = 256 * 1024;
constexpr qsizetype MaxColumns = 1024;

QString Decode(QByteArrayView bytes, const CodePage &codePage)
{
    return codePage.Decode(bytes.data(), static_cast<int>(bytes.size()));
}

class LastingTexts
{
public:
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

private:
    static constexpr qsizetype BlockUnits = 32 * 1024;
    static constexpr size_t MaxBlocks = 512; // 32 MB

    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0;
};

} // namespace

QString LastingText(const QString &text)
{
    static auto *const texts = new LastingTexts;
    return texts->Store(text);
}

TextCache &TextCache::ForColumn(const QString &name)
{
    static auto *const columns = new Interned<QString, TextCache *>(MaxColumns);
    static auto *const keepingNone = [] {
        auto *cache = new TextCache;
        cache->m_keeping = false;
        return cache;
    }();
    // A store made for a column beyond the bound would never be kept, nor freed.
    return *columns->Get(name, [] { return columns->Full() ? keepingNone : new TextCache; });
}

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
    const auto count = static_cast<qsizetype>(m_kept.size());
    if (count == TrialTexts && m_repeats < TrialTexts)
        m_keeping = false;
    if (!m_keeping || count == MaxColumnTexts)
        return text;
    const QString kept = LastingText(text);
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
    if (m_kept.size() * 2 > m_slots.size())
        Grow();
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

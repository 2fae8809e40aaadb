// A string-to-id table with its own byte arena: ids are dense (0, 1, 2...) in order of insertion.
// The engine looks up every token of every document here, so the hot path reads one slot (which
// carries the hash, length and arena offset) and compares the bytes eight at a time, without
// allocating.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx::engine
{

namespace detail
{
    inline uint64_t load64(const char* p)
    {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    // The first n (< 8) bytes of p as a little-endian number; reads no byte past p + n.
    inline uint64_t loadTail(const char* p, size_t n)
    {
        uint64_t v = 0;
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        for (size_t k = 0; k < n; ++k)
            v |= static_cast<uint64_t>(u[k]) << (8 * k);
        return v;
    }
    inline uint64_t lowBytes(size_t n)
    {
        return n >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1;
    }
    inline uint64_t mix(uint64_t h)
    {
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ull;
        h ^= h >> 32;
        return h;
    }
} // namespace detail

// Hash of n bytes at p. `avail` is how many bytes may be read from p (at least n): when there are
// eight or more, the last partial word is read whole and masked instead of byte by byte.
__attribute__((always_inline)) inline uint64_t hashBytes(const char* p, size_t n, size_t avail)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xff51afd7ed558ccdull);
    size_t k = 0;
    for (; k + 8 <= n; k += 8)
        h = (h ^ detail::load64(p + k)) * 0xbf58476d1ce4e5b9ull;
    const size_t rest = n - k;
    if (rest) {
        const uint64_t v
            = avail - k >= 8 ? detail::load64(p + k) & detail::lowBytes(rest) : detail::loadTail(p + k, rest);
        h = (h ^ v) * 0x94d049bb133111ebull;
    }
    return detail::mix(h);
}

inline uint64_t hashBytes(const char* p, size_t n)
{
    return hashBytes(p, n, n);
}

class StringTable
{
public:
    static constexpr uint32_t npos = 0xFFFFFFFFu;

    StringTable() { clear(); }

    uint32_t size() const { return static_cast<uint32_t>(m_entries.size()); }
    std::string_view at(uint32_t id) const
    {
        const Entry& e = m_entries[id];
        return { m_arena.data() + e.offset, e.length };
    }
    uint32_t find(std::string_view s) const
    {
        const uint64_t h = hashBytes(s.data(), s.size());
        return m_slots[probe(s.data(), s.size(), s.size(), h)].id;
    }
    // Returns the id of s, adding it when new; *added tells which.
    uint32_t insert(std::string_view s, bool* added = nullptr) { return insert(s.data(), s.size(), s.size(), added); }
    // The same for n bytes at p, of which `avail` (>= n) may be read.
    uint32_t insert(const char* p, size_t n, size_t avail, bool* added = nullptr)
    {
        return insertHashed(p, n, avail, hashBytes(p, n, avail), added);
    }

    // For callers that look up many strings in a row: hash them first, then fetch the slots a few
    // strings ahead of the look-ups, so that the memory latencies overlap.
    void prefetchSlot(uint64_t h) const { __builtin_prefetch(&m_slots[(h >> 32) & (m_slots.size() - 1)]); }
    // The id in the string's home slot, whatever string that is (npos when empty): a hint for
    // prefetching what belongs to the id.
    uint32_t homeId(uint64_t h) const { return m_slots[(h >> 32) & (m_slots.size() - 1)].id; }
    void prefetchEntry(uint32_t id) const
    {
        if (id < m_entries.size())
            __builtin_prefetch(&m_entries[id]);
    }
    // insert() with the hash already computed by hashBytes(p, n, avail).
    __attribute__((always_inline)) uint32_t insertHashed(
        const char* p, size_t n, size_t avail, uint64_t h, bool* added = nullptr)
    {
        const size_t k = probe(p, n, avail, h);
        if (m_slots[k].id != npos) {
            if (added)
                *added = false;
            return m_slots[k].id;
        }
        if (added)
            *added = true;
        return add(p, n, h, k);
    }
    void clear()
    {
        m_entries.clear();
        m_arena.assign(256, 0);
        m_used = 0;
        m_slots.assign(1024, Slot {});
    }

private:
    // The first eight bytes of each string are kept beside its length, so that a word of up to
    // eight bytes (most words) is compared without reading the arena.
    struct Entry {
        uint64_t prefix;
        uint32_t offset;
        uint32_t length;
    };
    struct Slot {
        uint32_t id = npos;
        uint32_t hash = 0;
    };
    __attribute__((always_inline)) bool equal(const Entry& e, const char* p, size_t n, size_t avail) const
    {
        if (e.length != n)
            return false;
        if (n <= 8) {
            const uint64_t v = avail >= 8 ? detail::load64(p) & detail::lowBytes(n) : detail::loadTail(p, n);
            return v == e.prefix;
        }
        if (detail::load64(p) != e.prefix)
            return false;
        const char* q = m_arena.data() + e.offset;
        size_t k = 8;
        for (; k + 8 <= n; k += 8)
            if (detail::load64(q + k) != detail::load64(p + k))
                return false;
        const size_t rest = n - k;
        if (!rest)
            return true;
        const uint64_t mask = detail::lowBytes(rest);
        const uint64_t v = avail - k >= 8 ? detail::load64(p + k) & mask : detail::loadTail(p + k, rest);
        return (detail::load64(q + k) & mask) == v;
    }
    // The slot holding the string, or the empty slot where it belongs.
    __attribute__((always_inline)) size_t probe(const char* p, size_t n, size_t avail, uint64_t h) const
    {
        const size_t mask = m_slots.size() - 1;
        const auto h32 = static_cast<uint32_t>(h);
        for (size_t k = (h >> 32) & mask;; k = (k + 1) & mask) {
            const Slot& slot = m_slots[k];
            if (slot.id == npos || (slot.hash == h32 && equal(m_entries[slot.id], p, n, avail)))
                return k;
        }
    }
    // Adds a string that is not in the table at its empty slot k: apart from the look-up, so that
    // the look-up stays small enough to be inlined where words are read.
    __attribute__((noinline)) uint32_t add(const char* p, size_t n, uint64_t h, size_t k)
    {
        const auto id = static_cast<uint32_t>(m_entries.size());
        const uint64_t prefix = n >= 8 ? detail::load64(p) : detail::loadTail(p, n);
        m_entries.push_back({ prefix, static_cast<uint32_t>(m_used), static_cast<uint32_t>(n) });
        // The arena keeps eight spare bytes after the last string so that comparisons may read a
        // whole word at any string's end.
        if (m_used + n + 8 > m_arena.size())
            m_arena.resize(std::max(m_arena.size() * 2, m_used + n + 8), 0);
        std::memcpy(m_arena.data() + m_used, p, n);
        m_used += n;
        m_slots[k] = { id, static_cast<uint32_t>(h) };
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        return id;
    }
    void grow()
    {
        std::vector<Slot> grown(m_slots.size() * 2);
        const size_t mask = grown.size() - 1;
        for (const Slot& s : m_slots) {
            if (s.id == npos)
                continue;
            const Entry& e = m_entries[s.id];
            size_t k = (hashBytes(m_arena.data() + e.offset, e.length) >> 32) & mask;
            while (grown[k].id != npos)
                k = (k + 1) & mask;
            grown[k] = s;
        }
        m_slots.swap(grown);
    }
    std::vector<Entry> m_entries;
    std::vector<char> m_arena;
    size_t m_used = 0;
    std::vector<Slot> m_slots;
};

} // namespace vx::engine

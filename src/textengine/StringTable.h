// A string-to-id table with its own byte arena: ids are dense (0, 1, 2...) in order of insertion,
// the hot lookup is one hash and usually one comparison. The engine's type and surface tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vx::engine
{

inline uint64_t hashBytes(const char* p, size_t n)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xff51afd7ed558ccdull);
    while (n >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xbf58476d1ce4e5b9ull;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    h = (h ^ v) * 0x94d049bb133111ebull;
    h ^= h >> 29;
    return h;
}

class StringTable
{
public:
    static constexpr uint32_t npos = 0xFFFFFFFFu;

    StringTable() { m_slots.assign(1024, npos); }

    uint32_t size() const { return static_cast<uint32_t>(m_entries.size()); }
    std::string_view at(uint32_t id) const
    {
        const Entry& e = m_entries[id];
        return { m_arena.data() + e.offset, e.length };
    }
    uint32_t find(std::string_view s) const
    {
        const uint64_t h = hashBytes(s.data(), s.size());
        const size_t mask = m_slots.size() - 1;
        for (size_t k = h & mask;; k = (k + 1) & mask) {
            const uint32_t id = m_slots[k];
            if (id == npos)
                return npos;
            const Entry& e = m_entries[id];
            if (e.hash == h && e.length == s.size() && std::memcmp(m_arena.data() + e.offset, s.data(), s.size()) == 0)
                return id;
        }
    }
    // Returns the id of s, adding it when new; *added tells which.
    uint32_t insert(std::string_view s, bool* added = nullptr)
    {
        const uint64_t h = hashBytes(s.data(), s.size());
        size_t mask = m_slots.size() - 1;
        size_t k = h & mask;
        for (;; k = (k + 1) & mask) {
            const uint32_t id = m_slots[k];
            if (id == npos)
                break;
            const Entry& e = m_entries[id];
            if (e.hash == h && e.length == s.size()
                && std::memcmp(m_arena.data() + e.offset, s.data(), s.size()) == 0) {
                if (added)
                    *added = false;
                return id;
            }
        }
        const auto id = static_cast<uint32_t>(m_entries.size());
        m_entries.push_back({ h, static_cast<uint64_t>(m_arena.size()), static_cast<uint32_t>(s.size()) });
        m_arena.insert(m_arena.end(), s.begin(), s.end());
        m_slots[k] = id;
        if (m_entries.size() * 2 > m_slots.size())
            grow();
        if (added)
            *added = true;
        return id;
    }
    void clear()
    {
        m_entries.clear();
        m_arena.clear();
        m_slots.assign(1024, npos);
    }

private:
    struct Entry {
        uint64_t hash;
        uint64_t offset;
        uint32_t length;
    };
    void grow()
    {
        std::vector<uint32_t> slots(m_slots.size() * 2, npos);
        const size_t mask = slots.size() - 1;
        for (uint32_t id = 0; id < m_entries.size(); ++id) {
            size_t k = m_entries[id].hash & mask;
            while (slots[k] != npos)
                k = (k + 1) & mask;
            slots[k] = id;
        }
        m_slots.swap(slots);
    }
    std::vector<Entry> m_entries;
    std::vector<char> m_arena;
    std::vector<uint32_t> m_slots;
};

} // namespace vx::engine

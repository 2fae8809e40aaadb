// A growable byte buffer for the engine's token stream, with the variable-length integers it is
// written in (seven bits a byte, low bits first). Unlike std::vector it never zero-fills the room it
// reserves, so a writer can reserve the worst case and write through a plain pointer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vx::engine
{

class ByteStream
{
public:
    ByteStream() = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    ~ByteStream() { std::free(m_data); }

    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

    // Room for at least n more bytes; returns where they start. commit() then sets the new end.
    uint8_t* reserveTail(size_t n)
    {
        if (m_size + n > m_capacity) {
            size_t cap = m_capacity ? m_capacity : 4096;
            while (cap < m_size + n)
                cap *= 2;
            auto* p = static_cast<uint8_t*>(std::realloc(m_data, cap));
            if (!p)
                throw std::bad_alloc();
            m_data = p;
            m_capacity = cap;
        }
        return m_data + m_size;
    }
    void commit(const uint8_t* end) { m_size = static_cast<size_t>(end - m_data); }

    // Drops the content and gives the memory back.
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = m_capacity = 0;
    }

    static uint8_t* putVarint(uint8_t* out, uint64_t v)
    {
        while (v >= 0x80) {
            *out++ = static_cast<uint8_t>(v | 0x80);
            v >>= 7;
        }
        *out++ = static_cast<uint8_t>(v);
        return out;
    }
    static void skipVarint(const uint8_t*& p)
    {
        while (*p++ & 0x80) { }
    }
    static uint64_t getVarint(const uint8_t*& p)
    {
        uint64_t v = *p++;
        if (v < 0x80)
            return v;
        v &= 0x7F;
        int shift = 7;
        while (*p & 0x80) {
            v |= static_cast<uint64_t>(*p++ & 0x7F) << shift;
            shift += 7;
        }
        v |= static_cast<uint64_t>(*p++) << shift;
        return v;
    }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0, m_capacity = 0;
};

} // namespace vx::engine

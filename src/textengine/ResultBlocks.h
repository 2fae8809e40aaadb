// Counted blocks that cross the library boundary: element 0 is preceded by the int32 element count
// (at -4) and a reference count (at -8), the layout the program's binding reads and releases.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vx::engine
{

// One hit as the program reads it (40 bytes, little-endian; end comes before start).
struct ExpressionLocation {
    uint8_t documentVariable;
    uint8_t pad1[3];
    int32_t endPos;
    int32_t startPos;
    int32_t pad2;
    double weight;
    uint32_t paragraphNumber;
    uint32_t recordNumber;
    uint32_t sentenceNumber;
    uint32_t pad3;
};
static_assert(sizeof(ExpressionLocation) == 40, "the location record is 40 bytes");

// One cell of a record's row in the record table that is not 0: the item line (from 0) and its
// (weighted) frequency (16 bytes).
struct ItemFrequency {
    uint32_t item;
    uint32_t pad;
    double frequency;
};
static_assert(sizeof(ItemFrequency) == 16, "the item frequency record is 16 bytes");

// Writes a counted block's header (a reference count of 1, then n) before element 0.
inline void setCountedHeader(void* element0, int32_t n)
{
    const int32_t refCount = 1;
    std::memcpy(static_cast<char*>(element0) - 8, &refCount, 4);
    std::memcpy(static_cast<char*>(element0) - 4, &n, 4);
}

// Allocates a counted block of n elements, left for the caller to fill; returns the address of element 0
// (8-byte aligned).
inline void* allocCounted(size_t elementSize, int32_t n)
{
    auto* base = static_cast<char*>(std::malloc(8 + elementSize * static_cast<size_t>(n > 0 ? n : 0)));
    if (!base)
        return nullptr;
    setCountedHeader(base + 8, n);
    return base + 8;
}

inline void freeCounted(void* element0)
{
    if (element0)
        std::free(static_cast<char*>(element0) - 8);
}

inline int32_t countedLength(const void* element0)
{
    if (!element0)
        return 0;
    int32_t n;
    std::memcpy(&n, static_cast<const char*>(element0) - 4, 4);
    return n;
}

// The one result object a family keeps until the program releases it. A released array's memory of up to
// kKeptBytes is kept for the next array: callers that read a row per record would otherwise take and
// give back a block of the heap at every call.
class ReturnSlot
{
public:
    static constexpr size_t kKeptBytes = size_t(1) << 20;

    ReturnSlot() = default;
    ReturnSlot(const ReturnSlot&) = delete;
    ReturnSlot& operator=(const ReturnSlot&) = delete;
    ~ReturnSlot() { freeCounted(m_block); }
    const char* setText(std::string text)
    {
        clear();
        m_text = std::move(text);
        return m_text.c_str();
    }
    // A counted block of n elements for the caller to fill, held until the next result or release;
    // null when memory runs out.
    void* countedBlock(size_t elementSize, int32_t n)
    {
        clear();
        const size_t bytes = elementSize * static_cast<size_t>(n > 0 ? n : 0);
        if (m_block && bytes > m_capacity) {
            freeCounted(m_block);
            m_block = nullptr;
        }
        if (!m_block) {
            m_block = allocCounted(elementSize, n);
            m_capacity = m_block ? bytes : 0;
            return m_block;
        }
        setCountedHeader(m_block, n);
        return m_block;
    }
    void clear()
    {
        m_text.clear();
        m_text.shrink_to_fit();
        if (m_capacity > kKeptBytes) {
            freeCounted(m_block);
            m_block = nullptr;
            m_capacity = 0;
        }
    }

private:
    std::string m_text;
    void* m_block = nullptr; // the last array's memory, holding a result or kept for the next
    size_t m_capacity = 0; // bytes of elements m_block holds
};

// Lists the binding reads as text (names, words, expressions, frequencies) are lines joined by CR LF.
inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += "\r\n";
        out += lines[i];
    }
    return out;
}

} // namespace vx::engine

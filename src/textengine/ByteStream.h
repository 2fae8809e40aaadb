// A growable byte buffer for the engine's token stream, with the variable-length integers it is
// written in (seven bits a byte, low bits first). Unlike std::vector it never fills the room it
// reserves, so a writer can reserve the worst case and write through a plain pointer.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <sys/types.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace vx::engine
{

class ByteStream
{
public:
    ByteStream() = default;
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;
    ByteStream(ByteStream&& o) noexcept { swap(o); }
    ByteStream& operator=(ByteStream&& o) noexcept
    {
        if (this != &o) {
            release();
            swap(o);
        }
        return *this;
    }
    ~ByteStream() { release(); }
    void swap(ByteStream& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_capacity, o.m_capacity);
        std::swap(m_populated, o.m_populated);
        std::swap(m_onFile, o.m_onFile);
    }

    uint8_t* data() { return m_data; }
    const uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }

    // Room for at least n more bytes; returns where they start. commit() then sets the new end.
    uint8_t* reserveTail(size_t n)
    {
        if (m_size + n > m_capacity)
            grow(m_size + n);
        return m_data + m_size;
    }
    void commit(const uint8_t* end) { m_size = static_cast<size_t>(end - m_data); }
    // Takes the pages of the next n bytes from the system in one call. A page written for the first
    // time costs a fault of its own, and on a virtual machine the faults of the stream cost more than
    // writing it; asked for together they cost one call. Where the call is refused (an older kernel),
    // the pages are taken by the writes as before.
    void prefault(size_t n)
    {
        constexpr size_t kPage = 4096;
        const size_t end = std::min(m_capacity, (m_size + n + kPage - 1) / kPage * kPage);
        if (end > m_populated) {
#if defined(MADV_POPULATE_WRITE)
            ::madvise(m_data + m_populated, end - m_populated, MADV_POPULATE_WRITE);
#endif
            m_populated = end;
        }
    }

    // Drops the content and gives the memory back.
    void release()
    {
        if (m_data)
            ::munmap(m_data, m_capacity);
        m_data = nullptr;
        m_size = m_capacity = m_populated = 0;
        m_onFile = false;
    }

    // Moves the content into the file `fd` at `offset` (a multiple of the page size) and maps it from
    // there: the same bytes at a new address, read and written in place as before, but in pages the
    // kernel may write out and read again instead of holding them in memory. Returns false, with the
    // content left where it was, when the file refuses the bytes or the mapping.
    bool moveToFile(int fd, off_t offset)
    {
        if (m_size == 0 || m_onFile)
            return true;
        for (size_t done = 0; done < m_size;) {
            const ssize_t n = ::pwrite(fd, m_data + done, m_size - done, offset + static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        // The last page reaches past the end of the file only within that page, which reads as zeros.
        const size_t bytes = mappedBytes(m_size);
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
        if (p == MAP_FAILED)
            return false;
        ::munmap(m_data, m_capacity);
        m_data = static_cast<uint8_t*>(p);
        m_capacity = m_populated = bytes;
        m_onFile = true;
        return true;
    }
    bool onFile() const
    {
        return m_onFile;
    }
    // The bytes a content of n bytes takes in a file: whole pages.
    static size_t mappedBytes(size_t n)
    {
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        return (n + page - 1) / page * page;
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
    // putVarint for values below 2^21 (up to three bytes) without a loop; it stores four bytes, so
    // the writer must have room for one byte more than the value needs.
    static uint8_t* putVarintShort(uint8_t* out, uint64_t v)
    {
        if (v >= (uint64_t(1) << 21))
            return putVarint(out, v);
        const auto x = static_cast<uint32_t>(v);
        const unsigned bytes = 1 + (x >= 0x80) + (x >= 0x4000);
        uint32_t w = (x & 0x7F) | ((x << 1) & 0x7F00) | ((x << 2) & 0x7F0000);
        w |= 0x808080u & ((uint32_t(1) << (8 * (bytes - 1))) - 1);
        std::memcpy(out, &w, 4);
        return out + bytes;
    }
    // putVarintShort with a value below 2^14 written as one or two bytes without the arithmetic.
    static uint8_t* putVarintSmall(uint8_t* out, uint64_t v)
    {
        if (__builtin_expect(v < 0x80, 1)) {
            *out = static_cast<uint8_t>(v);
            return out + 1;
        }
        if (v < 0x4000) {
            out[0] = static_cast<uint8_t>(v | 0x80);
            out[1] = static_cast<uint8_t>(v >> 7);
            return out + 2;
        }
        return putVarintShort(out, v);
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
    // The stream of a large batch runs to hundreds of megabytes, written once from front to back:
    // it lives in a mapping of its own that grows in steps of 2 MB without being copied. (Asking for
    // huge pages made the first pass over a large batch slower: the kernel compacts memory for them.)
    void grow(size_t needed)
    {
        constexpr size_t kStep = size_t(2) << 20;
        size_t cap = std::max(m_capacity * 2, needed);
        cap = (cap + kStep - 1) / kStep * kStep;
        if (m_onFile) {
            // A mapping of the file cannot grow past the file's end: the content goes back to memory.
            void* q = ::mmap(nullptr, cap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (q == MAP_FAILED)
                throw std::bad_alloc();
            std::memcpy(q, m_data, m_size);
            ::munmap(m_data, m_capacity);
            m_data = static_cast<uint8_t*>(q);
            m_capacity = cap;
            m_populated = 0;
            m_onFile = false;
            return;
        }
        void* p = m_data ? ::mremap(m_data, m_capacity, cap, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, cap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        m_data = static_cast<uint8_t*>(p);
        m_capacity = cap;
    }

    uint8_t* m_data = nullptr;
    size_t m_size = 0, m_capacity = 0;
    size_t m_populated = 0; // the pages before this were taken by prefault()
    bool m_onFile = false; // the content is a mapping of a work file (moveToFile)
};

// An array of plain values in a mapping of its own: only the pages written are ever taken, and
// resetting it gives them back to the system at once, whatever the allocator would keep.
template <class T>
class MappedArray
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    MappedArray() = default;
    MappedArray(const MappedArray&) = delete;
    MappedArray& operator=(const MappedArray&) = delete;
    MappedArray(MappedArray&& o) noexcept { swap(o); }
    MappedArray& operator=(MappedArray&& o) noexcept
    {
        MappedArray gone(std::move(*this));
        swap(o);
        return *this;
    }
    ~MappedArray() { reset(); }
    void swap(MappedArray& o) noexcept
    {
        std::swap(m_data, o.m_data);
        std::swap(m_bytes, o.m_bytes);
    }
    // Room for n values (unset), the old ones dropped; 0 gives the memory back.
    void reset(size_t n = 0)
    {
        if (m_data)
            ::munmap(m_data, m_bytes);
        m_data = nullptr;
        m_bytes = 0;
        if (n == 0)
            return;
        void* p = ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        m_data = static_cast<T*>(p);
        m_bytes = n * sizeof(T);
    }
    T* get() const { return m_data; }
    T& operator[](size_t i) const { return m_data[i]; }
    // Gives the pages of values [kept, used) back to the system; they read as zero when next used.
    void giveBack(size_t kept, size_t used)
    {
        constexpr size_t kPage = 4096;
        const size_t from = (kept * sizeof(T) + kPage - 1) / kPage * kPage;
        const size_t to = std::min(m_bytes, (used * sizeof(T) + kPage - 1) / kPage * kPage);
        if (m_data && to > from)
            ::madvise(reinterpret_cast<char*>(m_data) + from, to - from, MADV_DONTNEED);
    }

private:
    T* m_data = nullptr;
    size_t m_bytes = 0;
};

} // namespace vx::engine

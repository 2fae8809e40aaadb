// UTF-16 to UTF-8 for the texts the binding hands to the engine: ASCII sixteen or thirty-two units at a
// time, into a buffer kept from call to call, with the same bytes as QString::toUtf8.
#pragma once

#include <QStringView>

#include <cstddef>
#include <memory>

namespace vx
{

// The most bytes the UTF-8 of n UTF-16 units takes: 3 a unit (a surrogate pair's 4 bytes are 2 a unit).
constexpr size_t utf8Room(size_t units)
{
    return 3 * units;
}

// Writes the UTF-8 of the n units at s to out, which has room for utf8Room(n) bytes, and returns the
// bytes written. A surrogate that is not half of a pair becomes '?', as QString::toUtf8 makes it.
size_t toUtf8(const char16_t* s, size_t n, char* out);

// The UTF-8 of one text after another in one block of memory, which grows to the largest text and is
// given back after a text much larger than the usual.
class Utf8Buffer
{
public:
    // The UTF-8 of s, ended by a zero byte; valid until the next call.
    const char* convert(QStringView s);
    size_t size() const { return m_size; }
    // Gives the block back when it is larger than kKeptBytes.
    void trim();

    static constexpr size_t kKeptBytes = size_t(16) << 20;

private:
    std::unique_ptr<char[]> m_data;
    size_t m_capacity = 0, m_size = 0;
};

} // namespace vx

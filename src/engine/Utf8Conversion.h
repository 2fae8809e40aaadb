// UTF-16 to UTF-8 for the texts the binding hands to the engine as UTF-8: into a buffer kept from call
// to call, with the same bytes as QString::toUtf8.
#pragma once

#include "textengine/Utf16ToUtf8.h"

#include <QStringView>

#include <cstddef>
#include <memory>

namespace vx
{

// The conversion itself is the library's (the same bytes wherever a text is converted).
using engine::toUtf8;
using engine::utf8Room;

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

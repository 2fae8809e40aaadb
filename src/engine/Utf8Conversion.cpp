// The binding's block for the UTF-8 of one text after another.
#include "engine/Utf8Conversion.h"

#include <algorithm>

namespace vx
{

const char* Utf8Buffer::convert(QStringView s)
{
    const auto n = static_cast<size_t>(s.size());
    const size_t room = utf8Room(n) + 1;
    if (room > m_capacity) {
        // Not zero-filled: every byte read is written first.
        m_capacity = std::max(room, m_capacity + m_capacity / 2);
        m_data.reset(new char[m_capacity]);
    }
    m_size = toUtf8(reinterpret_cast<const char16_t*>(s.utf16()), n, m_data.get());
    m_data[m_size] = '\0';
    return m_data.get();
}

void Utf8Buffer::trim()
{
    if (m_capacity > kKeptBytes) {
        m_data.reset();
        m_capacity = 0;
        m_size = 0;
    }
}

} // namespace vx

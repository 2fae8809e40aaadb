// Little-endian reads from the bytes of a file that answer 0 past the end: the offsets the container and
// the BIFF readers use come from the file itself.
#pragma once

#include <QByteArray>

namespace vx::xlsbytes
{

inline quint32 u8At(const QByteArray& b, qint64 at)
{
    return at >= 0 && at < b.size() ? quint32(quint8(b[at])) : 0u;
}
inline quint32 u16At(const QByteArray& b, qint64 at)
{
    return u8At(b, at) | (u8At(b, at + 1) << 8);
}
inline quint32 u32At(const QByteArray& b, qint64 at)
{
    return u16At(b, at) | (u16At(b, at + 2) << 16);
}

} // namespace vx::xlsbytes

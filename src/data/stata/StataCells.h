// The bytes of one cell of a Stata record: numbers and their missing codes in either byte order, and the
// reference of a long-string cell to the entry holding its text. Inline: every cell read or written goes
// through them.
#pragma once

#include "data/stata/StataFormat.h"

#include <cmath>
#include <cstring>

namespace vx::stata
{

// The key of a long-string entry (v, o) in the maps of entries: v in the high 16 bits, o in the low 48.
inline quint64 strlKey(quint64 v, quint64 o)
{
    return (v << 48) | (o & 0xFFFFFFFFFFFFull);
}

// The numeric storage behind a variable: dates and date-times keep the storage of their type code.
inline quint8 storageOf(const StataVariable& v)
{
    if (const NumericStorage* s = numericStorageOfCode(v.code2, true))
        return s->kind;
    return v.kind;
}

// Reads a numeric cell; true when it holds a missing value. NaN and infinities count as missing.
inline bool cellMissing(const StataVariable& v, const char* p, bool bigEndian, double* value)
{
    switch (storageOf(v)) {
    case kStataByte: {
        const qint8 x = qint8(*p);
        *value = x;
        return x > kMaxByte;
    }
    case kStataInt: {
        const qint16 x = getNum<qint16>(p, bigEndian);
        *value = x;
        return x > kMaxInt;
    }
    case kStataLong: {
        const qint32 x = getNum<qint32>(p, bigEndian);
        *value = x;
        return x > kMaxLong;
    }
    case kStataFloat: {
        const float x = getFloat(p, bigEndian);
        *value = x;
        return !std::isfinite(x) || double(x) >= kFloatMissingFrom;
    }
    case kStataDouble: {
        const double x = getDouble(p, bigEndian);
        *value = x;
        return !std::isfinite(x) || x > kDoubleMissingAbove;
    }
    }
    *value = 0;
    return true;
}

// A long-string cell holds the (v, o) of the entry with its text, read as one 8-byte number in
// the file's byte order: v in the low 32 bits and o in the high 32 (117), or v in the low 16 bits
// and o in the high 48 (118).
inline void readStrlRef(const char* p, const StataLayout& layout, quint64* v, quint64* o)
{
    const quint64 x = getNum<quint64>(p, layout.bigEndian);
    if (layout.group == kStata14) {
        *v = x & 0xFFFF;
        *o = x >> 16;
    } else {
        *v = x & 0xFFFFFFFFu;
        *o = x >> 32;
    }
}

inline void writeStrlRef(char* p, const StataLayout& layout, quint64 v, quint64 o)
{
    const quint64 x = layout.group == kStata14 ? (v & 0xFFFF) | (o << 16) : (v & 0xFFFFFFFFu) | (o << 32);
    putNum<quint64>(p, x, layout.bigEndian);
}

// Stores missing code k (0 for ".", 1 to 26 for .a to .z); a text cell is emptied.
inline void storeMissingCode(char* p, const StataVariable& v, int k, bool bigEndian)
{
    switch (v.kind) {
    case kStataFixedString:
    case kStataLongString:
        std::memset(p, 0, v.width);
        return;
    default:
        break;
    }
    switch (storageOf(v)) {
    case kStataByte:
        *p = char(kMissingByte + k);
        break;
    case kStataInt:
        putNum<qint16>(p, qint16(kMissingInt + k), bigEndian);
        break;
    case kStataLong:
        putNum<qint32>(p, kMissingLong + k, bigEndian);
        break;
    case kStataFloat:
        putNum<quint32>(p, kMissingFloatBits + quint32(k) * kMissingFloatStep, bigEndian);
        break;
    case kStataDouble:
        putNum<quint64>(p, kMissingDoubleBits + quint64(k) * kMissingDoubleStep, bigEndian);
        break;
    }
}

inline void storeMissing(char* p, const StataVariable& v, bool bigEndian)
{
    storeMissingCode(p, v, 0, bigEndian);
}

// The code k of a raw stored value that is one of .a to .z, else 0. A raw value read from a cell
// (GetFloat or GetInteger with raw) that is .a to .z is written back as that code, not as ".": the
// codes tell kinds of missing apart (refused, not asked, ...).
inline int extendedMissingOf(const StataVariable& v, double x)
{
    auto code = [](double first, double y) {
        const double k = y - first;
        return k >= 1 && k <= kExtendedMissingCount && k == std::trunc(k) ? int(k) : 0;
    };
    switch (storageOf(v)) {
    case kStataByte:
        return code(kMissingByte, x);
    case kStataInt:
        return code(kMissingInt, x);
    case kStataLong:
        return code(kMissingLong, x);
    case kStataFloat: {
        const quint32 bits = std::bit_cast<quint32>(float(x));
        if (bits <= kMissingFloatBits || (bits - kMissingFloatBits) % kMissingFloatStep != 0)
            return 0;
        const quint32 k = (bits - kMissingFloatBits) / kMissingFloatStep;
        return k <= kExtendedMissingCount ? int(k) : 0;
    }
    case kStataDouble: {
        const quint64 bits = std::bit_cast<quint64>(x);
        if (bits <= kMissingDoubleBits || (bits - kMissingDoubleBits) % kMissingDoubleStep != 0)
            return 0;
        const quint64 k = (bits - kMissingDoubleBits) / kMissingDoubleStep;
        return k <= kExtendedMissingCount ? int(k) : 0;
    }
    }
    return 0;
}

// Stores a number in the numeric cell p of variable v. A value the storage type cannot hold (the
// program's missing number, NaN, or out of range) is stored as missing rather than wrapped.
inline void storeNumber(char* p, const StataVariable& v, double x, bool bigEndian)
{
    if (const int k = extendedMissingOf(v, x)) {
        storeMissingCode(p, v, k, bigEndian);
        return;
    }
    if (!std::isfinite(x) || x == kStataMissingNumber) {
        storeMissing(p, v, bigEndian);
        return;
    }
    switch (storageOf(v)) {
    case kStataByte:
        x = std::nearbyint(x);
        if (x < -127 || x > kMaxByte)
            storeMissing(p, v, bigEndian);
        else
            *p = char(qint8(x));
        break;
    case kStataInt:
        x = std::nearbyint(x);
        if (x < -32767 || x > kMaxInt)
            storeMissing(p, v, bigEndian);
        else
            putNum<qint16>(p, qint16(x), bigEndian);
        break;
    case kStataLong:
        x = std::nearbyint(x);
        if (x < -2147483647.0 || x > double(kMaxLong))
            storeMissing(p, v, bigEndian);
        else
            putNum<qint32>(p, qint32(x), bigEndian);
        break;
    case kStataFloat:
        if (std::fabs(x) > 1.70141173319e38)
            storeMissing(p, v, bigEndian);
        else
            putFloat(p, float(x), bigEndian);
        break;
    case kStataDouble:
        if (std::fabs(x) > kDoubleMissingAbove)
            storeMissing(p, v, bigEndian);
        else
            putDouble(p, x, bigEndian);
        break;
    }
}

} // namespace vx::stata

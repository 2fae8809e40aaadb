// Byte-level helpers shared by the Stata reader and writer: numbers in either byte order, type
// codes and the storage of each numeric kind, missing-value codes and the fixed field widths of each
// release.
#pragma once

#include "data/stata/StataLayout.h"

#include <QByteArray>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace vx::stata
{

template <typename T> inline T getNum(const char* p, bool bigEndian)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return bigEndian ? qFromBigEndian(v) : qFromLittleEndian(v);
}

template <typename T> inline void putNum(char* p, T v, bool bigEndian)
{
    const T w = bigEndian ? qToBigEndian(v) : qToLittleEndian(v);
    std::memcpy(p, &w, sizeof(T));
}

inline float getFloat(const char* p, bool bigEndian)
{
    return std::bit_cast<float>(getNum<quint32>(p, bigEndian));
}
inline double getDouble(const char* p, bool bigEndian)
{
    return std::bit_cast<double>(getNum<quint64>(p, bigEndian));
}
inline void putFloat(char* p, float v, bool bigEndian)
{
    putNum<quint32>(p, std::bit_cast<quint32>(v), bigEndian);
}
inline void putDouble(char* p, double v, bool bigEndian)
{
    putNum<quint64>(p, std::bit_cast<quint64>(v), bigEndian);
}

// Appends a little-endian number to an output buffer.
template <typename T> inline void appendLE(QByteArray& out, T v)
{
    char b[sizeof(T)];
    putNum<T>(b, v, false);
    out.append(b, sizeof(T));
}

// Two-byte type codes of the tagged layout; one-byte codes of the classic layout.
enum : quint16 {
    kCodeStrL = 32768,
    kCodeDouble = 65526,
    kCodeFloat = 65527,
    kCodeLong = 65528,
    kCodeInt = 65529,
    kCodeByte = 65530,
};
enum : quint8 {
    kClassicByte = 251,
    kClassicInt = 252,
    kClassicLong = 253,
    kClassicFloat = 254,
    kClassicDouble = 255,
};

// Storage of each numeric kind: bytes in the record and its type code in either layout.
struct NumericStorage {
    quint8 kind;
    quint8 width;
    quint16 tagged;
    quint8 classic;
};
inline constexpr NumericStorage kNumericStorage[] = {
    { kStataByte, 1, kCodeByte, kClassicByte },
    { kStataInt, 2, kCodeInt, kClassicInt },
    { kStataLong, 4, kCodeLong, kClassicLong },
    { kStataFloat, 4, kCodeFloat, kClassicFloat },
    { kStataDouble, 8, kCodeDouble, kClassicDouble },
};
inline const NumericStorage* numericStorageOfKind(int kind)
{
    for (const NumericStorage& s : kNumericStorage)
        if (s.kind == kind)
            return &s;
    return nullptr;
}
// By a type code of the tagged layout, or of the classic layout when tagged is false.
inline const NumericStorage* numericStorageOfCode(quint16 code, bool tagged)
{
    for (const NumericStorage& s : kNumericStorage)
        if (code == (tagged ? s.tagged : s.classic))
            return &s;
    return nullptr;
}

// A new numeric variable of the given kind with its default display format; dates are stored as
// longs (days), date-times as doubles (milliseconds), and any other kind as a double.
StataVariable numericVar(int kind);

// The format's own missing value "." of each numeric storage type. Files from older versions of
// this program stored 0x7EFFF023 (floats) and infinity (doubles); the reader treats those as
// missing too.
constexpr qint8 kMissingByte = 101;
constexpr qint16 kMissingInt = 32741;
constexpr qint32 kMissingLong = 2147483621;
constexpr quint32 kMissingFloatBits = 0x7F000000u;
constexpr quint64 kMissingDoubleBits = 0x7FE0000000000000ull;

// Stata's extended missing values .a to .z follow "." in every storage type: byte 102..127, int
// 32742..32766, long 2147483622..2147483646, and for floats and doubles the bits of "." plus 1..26
// steps of 0x800 (floats) or 2^40 (doubles).
constexpr int kExtendedMissingCount = 26;
constexpr quint32 kMissingFloatStep = 0x800u;
constexpr quint64 kMissingDoubleStep = 0x10000000000ull;

// Largest values that are not missing, as the reader tests them.
constexpr int kMaxByte = 100;
constexpr int kMaxInt = 32740;
constexpr qint32 kMaxLong = 2147483620;
constexpr double kFloatMissingFrom = 1.701e38; // at or above: missing
constexpr double kDoubleMissingAbove = 8.988e307; // above: missing

// Field widths: names, formats, value-label set names and variable labels.
struct Widths {
    int name;
    int format;
    int labelName;
    int varLabel;
};
inline Widths widthsOf(int release)
{
    switch (release) {
    case 113:
        return { 33, 12, 33, 81 };
    case 114:
    case 115:
        return { 33, 49, 33, 81 };
    case 117:
        return { 33, 49, 33, 81 };
    default: // 118
        return { 129, 57, 129, 321 };
    }
}

} // namespace vx::stata

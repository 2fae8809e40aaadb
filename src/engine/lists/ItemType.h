// The records that word-list entries carry: five statistics with two integer lists, or a text.
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <bit>
#include <cstring>
#include <utility>

namespace vx
{

// Statistics record of a word-list entry. Statistics are numbered from 1:
//   1 summed weight or frequency (or two 32-bit integers, see setIntPair)
//   2 number of cases (distinct consecutive case numbers)
//   3 last case number counted, or a mark set by the list's user
//   4 insertion order
//   5 free statistic (TF-IDF, a crosstab value)
// Each statistic is kept as its raw 8 bytes, because some users store a pair of integers in a slot
// instead of a double and read them back unchanged.
struct ItemType {
    static constexpr int kStatCount = 5;

    std::array<quint64, kStatCount> raw {};
    QList<qint32> caseNumbers; // integer list 1
    QList<qint32> secondNumbers; // integer list 2

    // Statistic n (1-based); 0 outside 1..5.
    double stat(int n) const { return valid(n) ? std::bit_cast<double>(raw[n - 1]) : 0.0; }
    void setStat(int n, double value)
    {
        if (valid(n))
            raw[n - 1] = std::bit_cast<quint64>(value);
    }
    // The 8 bytes of statistic n as two 32-bit halves, low half first as in memory.
    void setIntPair(int n, qint32 low, qint32 high)
    {
        if (valid(n))
            raw[n - 1] = quint64(quint32(low)) | (quint64(quint32(high)) << 32);
    }
    std::pair<qint32, qint32> intPair(int n) const
    {
        if (!valid(n))
            return { 0, 0 };
        return { qint32(quint32(raw[n - 1])), qint32(quint32(raw[n - 1] >> 32)) };
    }

    static constexpr bool valid(int n) { return n >= 1 && n <= kStatCount; }
};

// Text record that some lists attach instead of an ItemType (the category name of a compiled
// dictionary entry). Its four 8-byte fields line up with statistics 1 to 4 of ItemType, so the
// statistics operations reach them too (the compiled dictionary keeps an item's weight in
// statistic 1 next to its category name); statistic 5 does not exist here.
struct ItemTypeS {
    static constexpr int kFieldCount = 4;

    std::array<quint64, kFieldCount> raw {};
    QString text;

    static constexpr bool valid(int n) { return n >= 1 && n <= kFieldCount; }
};

} // namespace vx

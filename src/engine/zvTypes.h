// Arrays and records that cross the engine library's boundary, in the program's own copies, and
// the program-owned matrices that the library fills in place.
#pragma once

#include <QList>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace vx
{

// One engine hit (40 bytes in the library's layout; end comes before start). Positions are 1-based
// and inclusive, in UTF-16 code units of the text as handed to the engine, so that
// text.mid(StartPos - 1, EndPos - StartPos + 1) is the hit.
struct EngineExpressionLocation {
    quint8 DocumentVariable = 0;
    quint8 pad1[3] = {};
    qint32 EndPos = 0;
    qint32 StartPos = 0;
    qint32 pad2 = 0;
    double Weight = 0;
    quint32 ParagraphNumber = 0;
    quint32 RecordNumber = 0;
    quint32 SentenceNumber = 0;
    quint32 pad3 = 0;
};
static_assert(sizeof(EngineExpressionLocation) == 40, "the library's location record is 40 bytes");

using EngineDoubles = QList<double>;
using EngineUInts = QList<quint32>;
using EngineExpressionLocations = QList<EngineExpressionLocation>;

// One cell of a record's row in the engine's record table that is not 0 (16 bytes in the library's
// layout): the item line (from 0) and its (weighted) frequency.
struct EngineItemFrequency {
    quint32 Item = 0;
    quint32 pad = 0;
    double Frequency = 0;
};
static_assert(sizeof(EngineItemFrequency) == 16, "the library's item frequency record is 16 bytes");

// A matrix handed to the library as an array of row arrays: the outer block holds one pointer per
// row, each row a counted block (int32 count at -4, reference count at -8 before element 0). The
// library writes the cells while a job runs, so the blocks stay where they are until the matrix is
// resized or destroyed.
template <class T> class EngineMatrix
{
public:
    EngineMatrix() = default;
    ~EngineMatrix() { clear(); }
    EngineMatrix(const EngineMatrix&) = delete;
    EngineMatrix& operator=(const EngineMatrix&) = delete;

    void resize(int rows, int columns)
    {
        clear();
        if (rows <= 0)
            return;
        m_outer = static_cast<T**>(allocBlock(sizeof(T*), rows));
        for (int i = 0; i < rows; ++i)
            m_outer[i] = static_cast<T*>(allocBlock(sizeof(T), columns));
    }
    void clear()
    {
        if (!m_outer)
            return;
        for (int i = 0; i < rowCount(); ++i)
            freeBlock(m_outer[i]);
        freeBlock(m_outer);
        m_outer = nullptr;
    }
    int rowCount() const { return countOf(m_outer); }
    int columnCount(int row) const { return countOf(m_outer[row]); }
    bool isEmpty() const { return rowCount() == 0; }
    T at(int row, int column) const { return m_outer[row][column]; }
    void set(int row, int column, T value) { m_outer[row][column] = value; }
    // The pointer to the outer block's element 0, as the library takes it.
    T** element0() const { return m_outer; }

private:
    static void* allocBlock(size_t size, int n)
    {
        auto* base = static_cast<char*>(std::calloc(1, 8 + size * static_cast<size_t>(n > 0 ? n : 0)));
        if (!base)
            qFatal("out of memory for an engine matrix");
        const qint32 refCount = 1;
        std::memcpy(base, &refCount, 4);
        std::memcpy(base + 4, &n, 4);
        return base + 8;
    }
    static void freeBlock(void* p)
    {
        if (p)
            std::free(static_cast<char*>(p) - 8);
    }
    static int countOf(const void* p)
    {
        if (!p)
            return 0;
        qint32 n;
        std::memcpy(&n, static_cast<const char*>(p) - 4, 4);
        return n;
    }
    T** m_outer = nullptr;
};

using EngineDoubleMatrix = EngineMatrix<double>;
using EngineUIntMatrix = EngineMatrix<quint32>;

} // namespace vx

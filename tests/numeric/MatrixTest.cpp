// The numeric matrices: creation, cells as doubles and as integer pairs, row sorting with its remembered
// arguments, row moving and column removal, the text file, and clear errors outside the matrix.
#include "numeric/matrix/DoubleMatrix.h"
#include "numeric/matrix/SingleMatrix.h"

#include "common/files/AtomicFile.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace vx;

namespace
{

// Rows and columns count from 1, so the loop includes rowCount(). A matrix without rows gives an
// empty vector.
std::vector<double> column(const DoubleMatrix& m, int c)
{
    std::vector<double> out;
    for (int r = 1; r <= m.rowCount(); ++r)
        out.push_back(m.Get(r, c));
    return out;
}

// The second column numbers the rows before any sort, so a test can see which row went where. For
// { 3, 1, 2 } the rows are (3, 1), (1, 2) and (2, 3).
DoubleMatrix fromColumn(const std::vector<double>& values)
{
    DoubleMatrix m(int(values.size()), 2);
    for (int r = 1; r <= m.rowCount(); ++r) {
        // The vector counts from 0 and the matrix from 1.
        m.Put(r, 1, values[size_t(r - 1)]);
        m.Put(r, 2, double(r)); // where the row came from
    }
    return m;
}

} // namespace

TEST(DoubleMatrix, InitFillAddRowsAndCopy)
{
    DoubleMatrix m(3, 2);
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.columnCount(), 2);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(m.Get(r, c), 0.0);
    // Add sums into the cell: 0 + 1.5 + 1.5 gives the 3.0 below.
    m.Add(2, 2, 1.5);
    m.Add(2, 2, 1.5);
    EXPECT_EQ(m.Get(2, 2), 3.0);

    // A pair of integers goes in low half first and reads back as the same 8 bytes.
    m.Put(1, 1, 7u, 0x40000000u);
    EXPECT_EQ(m.GetPair(1, 1), std::make_pair(7u, 0x40000000u));
    // The second integer is the high half. 0x40000000 there alone is 2.0, and the 7 in the low
    // half makes it a double just above 2.0.
    EXPECT_EQ(std::bit_cast<quint64>(m.Get(1, 1)), 0x4000000000000007ull);

    // The pair goes into each cell of the new rows 4 and 5, while the existing rows keep their
    // values.
    m.AddRows(2, 0u, 0x3FF00000u); // 1.0
    ASSERT_EQ(m.rowCount(), 5);
    EXPECT_EQ(m.Get(4, 1), 1.0);
    EXPECT_EQ(m.Get(5, 2), 1.0);
    EXPECT_EQ(m.Get(2, 2), 3.0);

    // The copy has its own cells: writing 9.0 to m afterwards must leave 3.0 in it.
    const DoubleMatrix copy = CopyDoubleMatrix(m);
    m.Put(2, 2, 9.0);
    EXPECT_EQ(copy.Get(2, 2), 3.0);
    EXPECT_EQ(copy.rowCount(), 5);

    // A matrix without rows still knows its column count, and the copy keeps it. A negative row
    // count is taken as 0 and is not an error.
    const DoubleMatrix empty = CopyDoubleMatrix(DoubleMatrix(0, 4));
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.columnCount(), 4);
    EXPECT_EQ(DoubleMatrix(-3, 2).rowCount(), 0);

    const DoubleMatrix filled = NewFilledDoubleMatrix(2, 3, -1.66e308);
    EXPECT_EQ(filled.Get(2, 3), -1.66e308);
    m.Fill(2.5);
    EXPECT_EQ(m.Get(5, 1), 2.5);
    // Leaves the matrix without rows, although it had five.
    m.Done();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(DoubleMatrix, SortRowsTable)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<double> values;
        // Both ends are row numbers from 1 and belong to the range: 2 to 4 of five rows leaves
        // rows 1 and 5 in place.
        int first, last;
        bool ascending;
        std::vector<double> sorted;
    };
    const Case cases[] = {
        { { 3, 1, 2, 1 }, 1, 4, true, { 1, 1, 2, 3 } },
        { { 3, 1, 2, 1 }, 1, 4, false, { 3, 2, 1, 1 } },
        // Only the range moves.
        { { 5, 4, 3, 2, 1 }, 2, 4, true, { 5, 2, 3, 4, 1 } },
        { { 2, 1 }, 2, 2, true, { 2, 1 } },
        { { -1e300, 0, -0.5, 1e300 }, 1, 4, true, { -1e300, -0.5, 0, 1e300 } },
    };
    for (const Case& c : cases) {
        // A new matrix for each case, because a remembered sort with the same arguments would make
        // SortRows do nothing.
        DoubleMatrix m = fromColumn(c.values);
        m.SortRows(c.first, c.last, 1, c.ascending);
        EXPECT_EQ(column(m, 1), c.sorted);
    }

    // Rows move whole: the second column follows its value.
    DoubleMatrix m = fromColumn({ 3, nan, 1 });
    m.SortRows(1, 3, 1, true);
    // NaN sorts before the numbers in ascending order. It is tested with isnan and by the origin
    // column, since NaN never equals itself and a comparison of the first column would fail.
    EXPECT_TRUE(std::isnan(m.Get(1, 1)));
    EXPECT_EQ(column(m, 2), (std::vector<double> { 2, 3, 1 }));
}

TEST(DoubleMatrix, SortIsRememberedUntilForgottenOrFilled)
{
    DoubleMatrix m = fromColumn({ 3, 1, 2 });
    m.SortRows(1, 3, 1, true);
    // Put does not clear the remembered sort, so after changing cells a caller has to call
    // ForgetSort() before sorting with the same arguments again.
    m.Put(1, 1, 10.0); // 10, 2, 3
    m.SortRows(1, 3, 1, true);
    EXPECT_EQ(column(m, 1), (std::vector<double> { 10, 2, 3 })) << "same arguments: nothing done";
    m.ForgetSort();
    m.SortRows(1, 3, 1, true);
    EXPECT_EQ(column(m, 1), (std::vector<double> { 2, 3, 10 }));

    // first = last remembers its arguments too.
    DoubleMatrix n = fromColumn({ 2, 1 });
    n.SortRows(1, 1, 1, true);
    // The range of one row has nothing to move, but its column is remembered all the same. 0 means
    // that no sort is remembered, which works because columns count from 1.
    EXPECT_EQ(n.sortColumn(), 1);
    n.AddRows(1, 0.0);
    EXPECT_EQ(n.sortColumn(), 0) << "AddRows clears the remembered sort";
}

TEST(DoubleMatrix, OutsideTheMatrixIsAClearError)
{
    DoubleMatrix m(3, 2);
    struct Case {
        int row, column;
        const char* message;
    };
    // One step beyond each of the four edges. The row or column at fault and the size of the
    // matrix both belong to the message.
    const Case cases[] = {
        { 0, 1, "Row 0 is outside the matrix of 3 rows" },
        { 4, 1, "Row 4 is outside the matrix of 3 rows" },
        { 1, 0, "Column 0 is outside the matrix of 2 columns" },
        { 1, 3, "Column 3 is outside the matrix of 2 columns" },
    };
    for (const Case& c : cases) {
        // Written out with try and catch because EXPECT_THROW cannot look at the message. Reaching
        // ADD_FAILURE means that Get returned a value.
        try {
            m.Get(c.row, c.column);
            ADD_FAILURE() << "no error for " << c.row << "," << c.column;
        } catch (const MatrixIndexError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_THROW(m.Put(c.row, c.column, 1.0), MatrixIndexError);
        EXPECT_THROW(m.Add(c.row, c.column, 1.0), MatrixIndexError);
    }
    EXPECT_THROW(m.RowPtr(4), MatrixIndexError);
    // The range and the column are both checked: row 4 of 3 first, then column 5 of 2.
    EXPECT_THROW(m.SortRows(1, 4, 1, true), MatrixIndexError);
    EXPECT_THROW(m.SortRows(1, 3, 5, true), MatrixIndexError);
    EXPECT_THROW(DoubleMatrix(DoubleMatrix::kMaxRows + 1, 1), MatrixIndexError);
    // The limit holds for the sum: 3 existing rows and kMaxRows more are too many, though kMaxRows
    // alone is allowed.
    EXPECT_THROW(m.AddRows(DoubleMatrix::kMaxRows, 0.0), MatrixIndexError);
    EXPECT_EQ(m.rowCount(), 3) << "a refused AddRows adds nothing";
}

TEST(SingleMatrix, CellsMoveRowAndRemoveColumn)
{
    SingleMatrix m(4, 3);
    EXPECT_EQ(m.Get(4, 3), 0.0);
    // Each value names the cell it started in: 21 is row 2, column 1. The moves below can be read
    // from the numbers.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
            m.PutSingle(r, c, float(r * 10 + c));
    // Put stores the 32 bits as they are, while PutSingle stores a number. GetBits reads them back
    // without a conversion to floating point.
    m.Put(1, 1, 123456789u);
    EXPECT_EQ(m.GetBits(1, 1), 123456789u);
    // The target comes first: cell (4, 3) receives the 21 of cell (2, 1).
    m.CopyCell(4, 3, 2, 1);
    EXPECT_EQ(m.Get(4, 3), 21.0);

    // Rows A, B, C, D: MoveRow(2, 3) gives A, C, D, B.
    m.MoveRow(2, 3);
    // Rows 2 and 3 each take the row below, and the old row 2 lands in row 4, one past the second
    // argument. That is why MoveRow(2, 4) is refused in a matrix of four rows.
    EXPECT_EQ(m.Get(2, 1), 31.0);
    EXPECT_EQ(m.Get(3, 1), 41.0);
    EXPECT_EQ(m.Get(4, 1), 21.0);

    // A row 1, 2, 3 with RemoveColumn(2, rows, 2) gives 1, 3, 3.
    SingleMatrix row(1, 3);
    for (int c = 1; c <= 3; ++c)
        row.PutSingle(1, c, float(c));
    // The last argument is the last column that takes its right neighbour. The matrix keeps its
    // width, so column 3 still holds its old 3. With 3 as last argument column 4 would be needed,
    // and the call is refused.
    row.RemoveColumn(2, 1, 2);
    EXPECT_EQ(row.Get(1, 1), 1.0);
    EXPECT_EQ(row.Get(1, 2), 3.0);
    EXPECT_EQ(row.Get(1, 3), 3.0);

    EXPECT_THROW(m.MoveRow(2, 4), MatrixIndexError);
    EXPECT_THROW(row.RemoveColumn(2, 1, 3), MatrixIndexError);
    EXPECT_THROW(m.Get(1, 4), MatrixIndexError);
    EXPECT_THROW(SingleMatrix(SingleMatrix::kMaxRows + 1, 1), MatrixIndexError);
}

// Whole numbers take a shorter way to their text than other values: every kind of cell reads as the
// plain fixed or scientific conversion gives it.
TEST(SingleMatrix, RowTextIsTheConversionOfEveryCell)
{
    // 999999936 is the largest float below 1e9, so the values lie on both sides of that size.
    // 16777217 has no float of its own and becomes 16777216.
    const float cells[] = { 0.0f, -0.0f, 1.0f, 12.0f, 7000.0f, 999999936.0f, 1e9f, 4294967296.0f, 0.0005f, 0.1f, -3.0f,
        -2.5f, 1e10f, 3e12f, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(), 16777217.0f, 0.9999f, 1.0e-7f,
        // Ties at 0, 1 and 3 decimals (exact in binary): rounded to the even digit.
        0.5f, 2.5f, 3.5f, 0.25f, 0.0625f, 0.1875f, -0.0625f, -1.0e-5f, 0.0004999f, 123456.789f, 999999936.5f, 999999.9f,
        1.0f / 3.0f };
    const int count = int(std::size(cells));
    std::vector<quint32> bits;
    for (const float f : cells)
        bits.push_back(std::bit_cast<quint32>(f));
    for (const int decimals : { 0, 1, 3, 8, 9, 15 }) {
        QByteArray expected;
        char buffer[64];
        for (const float f : cells) {
            const double v = f;
            // Below 1e10 a cell has the asked number of decimals. From 1e10 on it is scientific
            // with 9 decimals whatever was asked, so 1e10f reads 1.000000000e+10. Infinities and
            // NaN go the first way only to get their names.
            const auto res = !std::isfinite(v) || std::fabs(v) < 1e10
                ? std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals)
                : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 9);
            // The tab stands before each cell, also the first, and the row ends without one.
            expected += '\t';
            expected.append(buffer, res.ptr - buffer);
        }
        expected += "\r\n";
        // Text already in the array has to stay, since the row is appended.
        QByteArray text = "before";
        SingleMatrix::AppendRowText(text, bits.data(), count, decimals);
        EXPECT_EQ(text, "before" + expected) << decimals;
    }
}

// Fractions are rounded without the floating-point conversion: random floats of every size up to 1e9
// and near the rounding points read as the conversion gives them.
TEST(SingleMatrix, RowTextOfRandomFractionsIsTheConversion)
{
    // The fixed seed gives the same engine output on each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The largest factor is 2^29 = 536,870,912, which keeps the values below 1e9 and so within the
    // fixed notation that the expected text uses throughout.
    std::uniform_int_distribution<int> exponent(-30, 29);
    std::uniform_int_distribution<int> thousandths(0, 999);
    std::vector<quint32> bits;
    for (int k = 0; k < 20000; ++k) {
        float v = unit(random);
        // A quarter each: plain fractions, other magnitudes, near ties and negative values. For a
        // near tie, 123 gives about 0.1235, between 0.123 and 0.124, where a small error in
        // rounding shows.
        if (k % 4 == 1)
            v = std::ldexp(v, exponent(random));
        else if (k % 4 == 2)
            v = float(thousandths(random)) / 1000.0f + 0.0005f; // near a tie at 3 decimals
        else if (k % 4 == 3)
            v = -v;
        bits.push_back(std::bit_cast<quint32>(v));
    }
    for (const int decimals : { 0, 2, 3, 5, 8 }) {
        QByteArray expected;
        char buffer[64];
        for (const quint32 b : bits) {
            const double v = std::bit_cast<float>(b);
            const auto res = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
            expected += '\t';
            expected.append(buffer, res.ptr - buffer);
        }
        expected += "\r\n";
        QByteArray text;
        SingleMatrix::AppendRowText(text, bits.data(), int(bits.size()), decimals);
        ASSERT_EQ(text, expected) << decimals;
    }
}

TEST(SingleMatrix, SaveToFileWritesTheSquareTable)
{
    QTemporaryDir dir;
    SingleMatrix m(2, 2);
    m.PutSingle(1, 1, 1);
    m.PutSingle(1, 2, 2);
    m.PutSingle(2, 1, 3);
    m.PutSingle(2, 2, 4);
    const QString path = dir.filePath("matrix.txt");
    // The second argument is the number of decimals. The function that writes the file is passed
    // in by the caller.
    m.SaveToFile(path, 1, WriteFileAtomically);
    EXPECT_EQ(vxtest::readFile(path), QByteArray("\t1.0\t2.0\r\n\t3.0\t4.0\r\n"));

    // A third row is not written: the table is square by its columns.
    SingleMatrix tall(3, 1);
    tall.PutSingle(1, 1, -0.125f);
    tall.PutSingle(2, 1, 99.0f);
    // Written to the same path, so the comparison also shows that the earlier table was replaced.
    tall.SaveToFile(path, 3, WriteFileAtomically);
    EXPECT_EQ(vxtest::readFile(path), QByteArray("\t-0.125\r\n"));

    SingleMatrix wide(1, 2);
    // One row cannot fill a square of two columns, so the call throws instead of writing a partial
    // table.
    EXPECT_THROW(wide.SaveToFile(path, 1, WriteFileAtomically), MatrixIndexError);
    EXPECT_THROW(m.SaveToFile(dir.filePath("missing/folder/matrix.txt"), 1, WriteFileAtomically), std::runtime_error);
}

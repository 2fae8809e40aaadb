// Association measures against scipy, and the proximity matrix work file byte for byte.
#include "common/stats/Proximity.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// A two-by-two table of counts: a is both together, b the first without the second, c the second
// without the first and d neither. The totals the tests derive from it are a + b for the first and
// a + c for the second.
struct Table {
    qint64 a, b, c, d;
};

// Three of the tables have an empty row or column: 3 0 0 0, 0 0 5 7 and 17 0 4 0. Others cover a
// first cell of zero, no association (5 5 5 5), full association (10 0 0 10) and one count far
// larger than the rest.
const Table kTables[] = {
    { 10, 20, 30, 40 },
    { 10, 0, 0, 10 },
    { 5, 5, 5, 5 },
    { 1, 9, 12, 3 },
    { 100, 3, 7, 250 },
    { 0, 4, 6, 2 },
    { 3, 0, 0, 0 },
    { 0, 0, 5, 7 },
    { 17, 0, 4, 0 },
    { 1000000, 1, 2, 3 },
    { 7, 7, 0, 14 },
    { 2, 3, 5, 7 },
    { 40, 10, 10, 40 },
};

// scipy's chi-square (no continuity correction), phi with its sign, and NPMI of the first cell; "nan"
// where scipy refuses a table with an empty row or column.
const char* kScript = R"(
import sys, math
import numpy as np
from scipy.stats import chi2_contingency
for line in sys.stdin.read().split(';'):
    if not line.strip():
        continue
    a, b, c, d = map(float, line.split())
    t = np.array([[a, b], [c, d]])
    try:
        chi2 = chi2_contingency(t, correction=False)[0]
        n = t.sum()
        phi = math.copysign(math.sqrt(chi2 / n), a * d - b * c)
    except ValueError:
        chi2 = phi = float('nan')
    total, nx, ny, nxy = a + b + c + d, a + b, a + c, a
    if nxy == 0:
        npmi = 0.0
    elif nxy == total:
        npmi = 1.0
    else:
        pxy = nxy / total
        npmi = math.log(pxy / ((nx / total) * (ny / total))) / -math.log(pxy)
    print(repr(chi2), repr(phi), repr(npmi))
)";

} // namespace

TEST(Proximity, AgreesWithScipy)
{
    if (!vxtest::pythonHasModule("scipy"))
        GTEST_SKIP() << "Debian's python3-scipy is not installed";
    QString input;
    // Each table becomes four numbers and a semicolon, the form the script splits its input by.
    for (const Table& t : kTables)
        input += QStringLiteral("%1 %2 %3 %4;").arg(t.a).arg(t.b).arg(t.c).arg(t.d);
    // The tables and the script both travel as arguments: the short program given here puts the
    // first in place of standard input and then runs the second.
    const auto result = vxtest::runPython(
        QStringLiteral("import sys; sys.stdin = __import__('io').StringIO(sys.argv[1]); exec(sys.argv[2])"),
        { input, QString::fromUtf8(kScript) });
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.err);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // The script prints one line for each table, also for those scipy refuses. Checking the count
    // first makes sure that line k belongs to table k.
    ASSERT_EQ(lines.size(), qsizetype(std::size(kTables)));
    for (size_t k = 0; k < std::size(kTables); ++k) {
        const Table& t = kTables[k];
        const QStringList f = lines[k].split(u' ');
        const double chi2 = f[0].toDouble(), phi = f[1].toDouble(), npmi = f[2].toDouble();
        const std::string where = lines[k].toStdString() + " for " + std::to_string(t.a) + " " + std::to_string(t.b)
            + " " + std::to_string(t.c) + " " + std::to_string(t.d);
        if (std::isnan(chi2)) {
            // An empty row or column: no statistic, and the routines give 0.
            EXPECT_EQ(ChiSquare2x2(t.a, t.b, t.c, t.d), 0) << where;
            EXPECT_EQ(PhiCoefficient(t.a, t.b, t.c, t.d), 0) << where;
        } else {
            // The tolerance grows with the value, because chi-square grows with the counts: for
            // the table starting with 1000000 it is about 450000, where a fixed 1e-9 would be
            // finer than a double can hold. Below 1 the tolerance stays at 1e-9.
            EXPECT_NEAR(ChiSquare2x2(t.a, t.b, t.c, t.d), chi2, 1e-9 * std::max(1.0, chi2)) << where;
            EXPECT_NEAR(PhiCoefficient(t.a, t.b, t.c, t.d), phi, 1e-9) << where;
        }
        // Stands outside the branch because this measure has a value for the refused tables too: 3
        // 0 0 0 gives 1, as the two are together in every case.
        EXPECT_NEAR(NormalizedPmi(t.a + t.b + t.c + t.d, t.a + t.b, t.a + t.c, t.a), npmi, 1e-9) << where;
    }
}

TEST(Proximity, NamedValues)
{
    EXPECT_DOUBLE_EQ(PhiCoefficient(10, 0, 0, 10), 1);
    EXPECT_DOUBLE_EQ(PhiCoefficient(5, 5, 5, 5), 0);
    EXPECT_DOUBLE_EQ(PhiCoefficient(0, 0, 3, 4), 0);
    // Worked by hand: 100 * (10*40 - 20*30)^2 / (30*70*40*60) = 4000000 / 5040000 = 0.7937.
    EXPECT_NEAR(ChiSquare2x2(10, 20, 30, 40), 0.7937, 1e-4);
    // The second column is empty, which would put a zero in the divisor; the result is 0.
    EXPECT_EQ(ChiSquare2x2(10, 0, 20, 0), 0);
    EXPECT_EQ(NormalizedPmi(10, 10, 10, 10), 1); // always together in every segment
    EXPECT_EQ(NormalizedPmi(10, 4, 5, 0), 0); // never together
    EXPECT_EQ(NormalizedPmi(10, 0, 5, 2), 1); // cannot be computed
    EXPECT_NEAR(LogBase10(1000), 3, 1e-12);
    EXPECT_NEAR(LogBase10(0.01), -2, 1e-12);
}

// makeCrossArray and setCrossValue stay although only tests call them: they build the work file's
// matrix the way its writer lays it out, so the file's cells are checked by position.
TEST(Proximity, WorkFileOfThreeItemsIs84Bytes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("CROSSDAT.2");
    // Three items need 3 * 3 + 1 = 10 cells. Row r, column c is cell (r - 1) * 3 + c, so counting
    // starts at 1 and cell 0 belongs to no pair.
    TCrossArray array = makeCrossArray(3);
    setCrossValue(array, 3, 1, 2, 0.5f);
    setCrossValue(array, 3, 3, 3, -1.25f);
    setCrossValue(array, 3, 2, 1, 0.0f);
    array[0].count = 0; // cell 0 is unused
    // Cell 5 is row 2, column 2. It is filled directly because setCrossValue gives no way to
    // choose the count.
    array[5].count = -123456; // a count field takes any signed 32-bit number
    array[5].value = 0.25f;
    ASSERT_TRUE(SaveCrossArray(file, array));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A count of 4 bytes and 10 cells of 8 bytes, each a 32-bit count followed by a 32-bit float.
    ASSERT_EQ(bytes.size(), 84);
    // The number of cells, 10, with the lowest byte first.
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0a000000"));
    // Row 1, column 2 is cell 2: count 1, then 0.5f, little-endian.
    EXPECT_EQ(bytes.mid(4 + 8 * 2, 8), QByteArray::fromHex("010000000000003f"));
    // Row 3, column 3 is cell 9: -1.25f.
    EXPECT_EQ(bytes.mid(4 + 8 * 9, 8), QByteArray::fromHex("010000000000a0bf"));
    // Cell 4 is row 2, column 1, which was set to 0.0f. Its count is 0 as well, whereas the
    // non-zero values above have a count of 1.
    EXPECT_EQ(bytes.mid(4 + 8 * 4, 8), QByteArray(8, '\0'));

    const TCrossArray back = LoadCrossArray(file);
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[0].count, 0);
    EXPECT_EQ(back[5].count, -123456);
    EXPECT_EQ(back[5].value, 0.25f);
    EXPECT_EQ(back[2].count, 1);
    EXPECT_EQ(back[0].value, 0.0f);
    EXPECT_EQ(back[2].value, 0.5f);
    EXPECT_EQ(back[9].value, -1.25f);

    // An empty array still writes its count, so the file is 4 bytes long and loads as an empty
    // array rather than as a broken file.
    ASSERT_TRUE(SaveCrossArray(file, TCrossArray()));
    EXPECT_EQ(QFile(file).size(), 4);
    EXPECT_TRUE(LoadCrossArray(file).empty());
}

TEST(Proximity, BrokenWorkFilesRaise)
{
    QTemporaryDir dir;
    // All the cases reuse one file, so the path returned is good only until the next call.
    auto write = [&](const QByteArray& bytes) {
        QFile f(dir.filePath("x"));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        return dir.filePath("x");
    };
    EXPECT_THROW(LoadCrossArray(dir.filePath("missing")), CrossArrayError);
    // Shorter than the four-byte cell count.
    EXPECT_THROW(LoadCrossArray(write("\x0a\x00")), CrossArrayError);
    // The count says 10 cells, which take 80 bytes, but only 79 follow.
    EXPECT_THROW(LoadCrossArray(write(QByteArray::fromHex("0a000000") + QByteArray(79, '\0'))), CrossArrayError);
    EXPECT_THROW(LoadCrossArray(write(QByteArray::fromHex("ffffffff"))), CrossArrayError);
    // 2147483647 cells would take about 16 GB. The loader has to answer with its own error and not
    // with a failed allocation.
    EXPECT_THROW(LoadCrossArray(write(QByteArray::fromHex("ffffff7f"))), CrossArrayError);
}

TEST(Proximity, ProximityValueAndTransform)
{
    ProximityMatrixState m;
    m.ProximityMatrix = makeCrossArray(2);
    // The width must be the item count the array was made with, since it decides which cell a row
    // and column lead to.
    m.ProximityWidth = 2;
    setCrossValue(m.ProximityMatrix, 2, 1, 2, 0.25f);
    setCrossValue(m.ProximityMatrix, 2, 2, 1, -0.25f);
    m.ProximityTransform = false;
    EXPECT_DOUBLE_EQ(GetProximityValue(m, 1, 2), 0.25);
    m.ProximityTransform = true;
    // The transform adds 0.5: 0.25 becomes 0.75, -0.25 becomes 0.25, and a cell never set becomes
    // 0.5.
    EXPECT_DOUBLE_EQ(GetProximityValue(m, 1, 2), 0.75);
    EXPECT_DOUBLE_EQ(GetProximityValue(m, 2, 1), 0.25);
    EXPECT_DOUBLE_EQ(GetProximityValue(m, 1, 1), 0.5);
    // Row 3 does not exist in a matrix of width 2. The transform is still on, so 0 and not 0.5
    // shows that it is not applied outside the matrix.
    EXPECT_DOUBLE_EQ(GetProximityValue(m, 3, 1), 0); // outside the matrix
}

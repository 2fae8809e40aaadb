// The formula language: values, error positions and kinds on a small in-memory table; whole-data and
// list statistics over a project table against numpy reading the table through dbfread.
#include "../CaseTableEnv.h"
#include "data/labels/ValueLabels.h"
#include "data/transform/Formula.h"

#include <QJsonObject>

#include <cmath>
#include <numbers>

using vx::Formula;
using vx::FormulaMode;
using vx::SystemMissing;

namespace
{
// Variables A, B, C, X (numbers), S (a string), SUMX and the cases given as rows; SystemMissing is empty.
class MemoryCases : public vx::FormulaCases
{
public:
    // The position in this list is the index that value, isNumeric and neighbourValue take, and
    // also the column in each row of rows, so a row needs six entries in this order. Ranges follow
    // it as well: A..X covers A, B, C and X.
    QStringList names { "A", "B", "C", "X", "S", "SUMX" };
    std::vector<std::vector<double>> rows;
    // Counts from 0, while the case number given to evaluate counts from 1. Whoever steps through
    // the cases has to move both.
    int current = 0;
    double declaredMissing = -999; // every variable's own missing value
    // The generator of the formulas' random functions over these cases.
    vx::FormulaRandom random;

    int variableCount() override { return int(names.size()); }
    QString variableName(int i) override { return names[i]; }
    bool isNumeric(int i) override { return names[i] != QLatin1String("S"); }
    // Without rows the variables read as empty instead of indexing into nothing; otherwise current
    // must be a valid row.
    double value(int i) override { return rows.empty() ? SystemMissing : rows[size_t(current)][size_t(i)]; }
    // The index is ignored, so -999 counts as missing in each of the variables, next to the empty
    // value and the integer one.
    bool isMissing(int, double v) override
    {
        return v == SystemMissing || v == double(vx::IntegerMissing) || v == declaredMissing;
    }
    // A step past either end gives no value at all, which is kept apart from a neighbour that
    // exists but is empty. On the first row a step of -1 gives position -1 and so nullopt.
    std::optional<double> neighbourValue(int i, int step) override
    {
        const int at = current + step;
        if (at < 0 || at >= int(rows.size()))
            return std::nullopt;
        return rows[size_t(at)][size_t(i)];
    }
    // The visit uses current as its cursor, so the caller's place is put back afterwards. A visit
    // started within the loop of run() would otherwise leave current at rows.size() and end that
    // loop early.
    void visitCases(const std::function<void()>& perCase) override
    {
        const int here = current;
        for (current = 0; current < int(rows.size()); ++current)
            perCase();
        current = here;
    }
    // Every case's value of the formula, in evaluation mode.
    std::vector<double> run(const QString& text)
    {
        // Parsed once and bound to this object: moving current is enough to make the next evaluate
        // read another case.
        Formula f(text, *this, random);
        EXPECT_TRUE(f.accepted()) << text.toStdString() << " at " << f.errorPosition();
        std::vector<double> out;
        for (current = 0; current < int(rows.size()); ++current)
            out.push_back(f.evaluate(current + 1, FormulaMode::Evaluation));
        // Back to the first row, so that a later formula evaluated without run() does not index
        // past the end.
        current = 0;
        return out;
    }
};

// Results are compared with this by ==, so it has to be an ordinary number; a NaN would equal
// nothing, itself included.
constexpr double M = SystemMissing;

// A is 2, B is 3, X is 4 and SUMX is 11, with C and S empty. SUM(A..X) is therefore 2 + 3 + 4 = 9
// and COUNT(A..X) is 3.
MemoryCases oneCase()
{
    MemoryCases c;
    c.rows = { { 2, 3, M, 4, M, 11 } };
    return c;
}

// The cases are taken by value because a formula needs modifiable cases and a modifiable
// generator; each call works on its own copy, so nothing carries over to the next one.
double valueOf(const QString& text, MemoryCases c = oneCase())
{
    Formula f(text, c, c.random);
    EXPECT_TRUE(f.accepted()) << text.toStdString() << " stopped at " << f.errorPosition() << ": "
                              << vx::FormulaErrorMessage(f.errorKind()).toStdString();
    // The case number is 2 although current stays 0: the values still come from the single row.
    return f.evaluate(2, FormulaMode::Evaluation);
}

double serial(int y, int m, int d)
{
    // Day 0 is 30 December 1899, which makes 1 January 1900 day 2.
    return double(QDate(1899, 12, 30).daysTo(QDate(y, m, d)));
}
} // namespace

// Equal operators group from the left, powers included: 2^3^2 is (2^3)^2 = 64 and 8/4/2 is 1. A
// leading minus belongs to the number, so -2^2 is 4. Arithmetic on a missing operand and division
// by zero give a missing value, not a refused formula.
TEST(FormulaValues, LanguageAndFunctions)
{
    const double pi = std::numbers::pi;
    // A comma inside a number is a decimal mark, so "1,5 * 2" is 3, while in YRMODA it separates
    // the arguments. Lists are separated by spaces and skip empty variables: MEAN(A B C) is (2 +
    // 3) / 2 = 2.5. RND takes halves to the even neighbour, 2.5 to 2 and 3.5 to 4.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        { "1 + 2 * 3", 7 },
        { "2^3^2", 64 },
        { "2^-1", 0.5 },
        { "10/4", 2.5 },
        { "8/4/2", 1 },
        { "7/0", M },
        { "SYSMIS + 1", M },
        { "(1 + 2", 3 },
        { ".5", 0.5 },
        { ",5 * 2", 1 },
        { "+A", 2 },
        { "1,5 * 2", 3 },
        { "2.5E-3 * 1000", 2.5 },
        { "a * b", 6 }, // letters are read upper case
        { "A + C", M }, // C is empty
        { "SUMX", 11 }, // a variable, not the SUM function
        { "RND(2.5)", 2 },
        { "RND(-2.5)", -2 },
        { "RND(3.5)", 4 },
        { "MOD10(-13)", -3 },
        { "FACT(0)", 1 },
        { "FACT(5)", 120 },
        { "FACT(171)", M },
        { "LN(0)", M },
        { "SQRT(-1)", M },
        { "SQRT 16", 4 }, // the argument is the next factor
        { "ASIN(2)", pi / 2 },
        { "ACOS(2)", M },
        { "ACOS(-1)", pi },
        { "TRUNC(-2.7)", -2 },
        { "ABS(-3)", 3 },
        { "SQR(A)", 4 },
        { "EXP(1000)", M },
        { "LOG(1000)", 3 },
        { "YRMODA(99, 12, 31)", serial(1999, 12, 31) },
        { "YRMODA(2001, 2, 29)", M },
        { "YRMODA(2024, 13, 1)", M },
        { "WEEKDAY(YRMODA(2024, 1, 7))", 1 },
        { "YEAR(YRMODA(2021, 3, 15)) + MONTH(YRMODA(2021, 3, 15)) + DAY(YRMODA(2021, 3, 15))", 2021 + 3 + 15 },
        { "YEAR(1e9)", M }, // outside the calendar
        { "MEAN(A B C)", 2.5 },
        { "MEAN(A..C)", 2.5 },
        { "SUM(A..X)", 9 },
        { "COUNT(A..X)", 3 },
        { "VAR(A B)", 0.5 },
        { "STDEV(A B X)", 1 },
        { "MIN(A..X) + MAX(A..X)", 6 },
        { "PI", pi },
        { "UNIFORM(0)", 0 },
        { "NORMAL(0)", 0 },
        // Mended: LOG of a non-positive number is missing like LN; powers are real powers.
        { "LOG(0)", M },
        { "LOG(-5)", M },
        { "-2^2", 4 },
        { "(-2)^3", -8 },
        { "0^2", 0 },
        { "0^-1", M },
        { "(-8)^(1/3)", M },
        { "2^0.5", std::sqrt(2.0) },
        // Mended: a variance of one value is missing.
        { "VAR(A)", M },
        { "STDEV(A C)", M },
        // Mended: YRMODA is recognised wherever it stands.
        { "YRMODA(2000, 1, 1) - YRMODA(1999, 12, 31)", 1 },
    };
    // A missing result must match exactly. The margin for the others grows with the expected value
    // but never drops below 1e-12; for FACT(5) = 120 it is 1.2e-10.
    for (const auto& c : cases) {
        const double v = valueOf(QString::fromLatin1(c.text));
        if (c.expected == M)
            EXPECT_EQ(v, M) << c.text;
        else
            EXPECT_NEAR(v, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
    }
}

// Position and kind have to be read together. "(1 + 2" has kind 3 but position 0 and is accepted,
// whereas "1 + 2)" has kind 0 and is stopped at 6. The position alone therefore tells whether the
// formula was refused.
TEST(FormulaErrors, PositionsAndKinds)
{
    // Positions are 1-based in the typed text; 0 means the formula was read to its end.
    const struct {
        const char* text;
        // The position is that of the character reading stopped at: in "MEAN(A, B)" the comma is
        // the seventh. When something is lacking at the end it is one past the text, as in "2 +"
        // with 4.
        int position;
        // Kind 0 stands both for no error and for text left over after a complete formula. In the
        // last row five ZSCORE terms fill characters 1 to 50, so the argument of VMEAN, the sixth
        // whole-data function, is character 57.
        int kind;
    } cases[] = {
        { "1 + 2", 0, 0 },
        { "(1 + 2", 0, 3 }, // the missing ")" at the very end is recorded but passed
        { "1 + 2)", 6, 0 },
        { "FOO + 1", 1, 0 },
        { "A FOO", 3, 0 },
        { ".5 )", 4, 0 }, // counted from the first character typed, before the added "0"
        { "+A )", 4, 0 },
        { "LAG(X) * 2", 0, 0 },
        { "MEAN(A, B)", 7, vx::kFormulaVariableExpected },
        { "MEAN(A Q)", 8, vx::kFormulaUnknownVariable },
        { "MEAN(C..A)", 9, vx::kFormulaUnknownVariable },
        { "MEAN(A S)", 8, vx::kFormulaStringInList },
        { "MEAN(A..S)", 9, vx::kFormulaStringInList }, // S stands after A in the variable order
        { "VMEAN(S)", 7, vx::kFormulaValueExpected },
        { "MEAN A", 6, vx::kFormulaVariableExpected },
        { "YRMODA 1", 8, vx::kFormulaVariableExpected },
        { "YRMODA(2000, X Y, 1)", 14, vx::kFormulaBadDateArgument },
        { "YRMODA(2000, 1", 14, vx::kFormulaBadDateArgument },
        { "1.2.3", 4, vx::kFormulaMalformedNumber },
        { "1E", 3, vx::kFormulaMalformedNumber },
        { "1 2", 3, 0 },
        { "2 +", 4, vx::kFormulaOperandExpected },
        { "2 * * 3", 5, vx::kFormulaOperandExpected },
        { "ABS -3", 5, vx::kFormulaOperandExpected },
        { "(1 + 2 3", 8, vx::kFormulaParenthesisExpected },
        { "ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+VMEAN(A)", 57, vx::kFormulaTooManyWholeData },
    };
    for (const auto& c : cases) {
        // Fresh cases for each text, so that one formula cannot influence the next.
        MemoryCases data = oneCase();
        Formula f(QString::fromLatin1(c.text), data, data.random);
        EXPECT_EQ(f.errorPosition(), c.position) << c.text;
        EXPECT_EQ(f.errorKind(), c.kind) << c.text;
    }
    // The kinds are written as plain numbers here, which ties each message to its number.
    // Renumbering the constants would go unnoticed in the rows above that use them by name, but
    // not here.
    EXPECT_EQ(vx::FormulaErrorMessage(0), QStringLiteral("Unmatched '')'"));
    EXPECT_EQ(vx::FormulaErrorMessage(3), QStringLiteral("')'' expected"));
    EXPECT_EQ(vx::FormulaErrorMessage(7), QStringLiteral("Variable name expected"));
    EXPECT_EQ(vx::FormulaErrorMessage(11), QStringLiteral("Value expected"));
    EXPECT_EQ(vx::FormulaErrorMessage(12), QStringLiteral("Cannot compute string variable"));
}

// C is empty in the only case. Check mode puts 1 in its place, giving 1 + 1 = 2, so a formula can
// be tried out where data are lacking; the same object in evaluation mode gives a missing value.
TEST(FormulaValues, CheckModeReadsEmptyValuesAsOne)
{
    MemoryCases c = oneCase();
    Formula f(QStringLiteral("C + 1"), c, c.random);
    EXPECT_EQ(f.evaluate(1, FormulaMode::Check), 2);
    EXPECT_EQ(f.evaluate(1, FormulaMode::Evaluation), M);
}

TEST(FormulaValues, ListFunctionsLeaveMissingValuesOut)
{
    MemoryCases c;
    // A and C are empty and B holds the declared missing value, so the lists are left with no
    // value at all: the count is 0, but mean and sum are missing, not 0.
    c.rows = { { M, -999, M, 1, M, 0 } };
    EXPECT_EQ(valueOf(QStringLiteral("COUNT(A..C)"), c), 0);
    EXPECT_EQ(valueOf(QStringLiteral("MEAN(A..C)"), c), M);
    EXPECT_EQ(valueOf(QStringLiteral("SUM(A..C)"), c), M);
    EXPECT_EQ(valueOf(QStringLiteral("B + 1"), c), M); // a declared missing value
}

TEST(FormulaWholeData, LagNextZscoreAndStatistics)
{
    MemoryCases c;
    // A is 1, 2, empty, 5, while B, C and X are constant. The gap in A shows that LAG and NEXT
    // look at the neighbouring row and not at the nearest row with a value.
    c.rows = { { 1, 5, 0, 7, M, 0 }, { 2, 5, 0, 7, M, 0 }, { M, 5, 0, 7, M, 0 }, { 5, 5, 0, 7, M, 0 } };
    const std::vector<double> lag = c.run(QStringLiteral("LAG(A)"));
    // The third case gets 2 from the second although its own A is empty; the fourth gets nothing,
    // because the third is empty.
    EXPECT_EQ(lag, (std::vector<double> { M, 1, 2, M }));
    const std::vector<double> next = c.run(QStringLiteral("NEXT(A) * 2"));
    // 2 * 2 for the first case and 5 * 2 for the third. The second has an empty neighbour and the
    // last has none; both end up missing.
    EXPECT_EQ(next, (std::vector<double> { 4, M, 10, M }));
    // A: 1, 2, 5 (mean 8/3, sample variance 13/3).
    const double mean = 8.0 / 3, sd = std::sqrt(13.0 / 3);
    const std::vector<double> z = c.run(QStringLiteral("ZSCORE(A)"));
    EXPECT_NEAR(z[0], (1 - mean) / sd, 1e-12);
    EXPECT_EQ(z[2], M);
    // Read at the third case, where A itself is empty: a whole-data statistic does not depend on
    // the current case.
    EXPECT_NEAR(c.run(QStringLiteral("VVAR(A)"))[2], 13.0 / 3, 1e-12);
    EXPECT_EQ(c.run(QStringLiteral("VCOUNT(A) + VSUM(A) + VMIN(A) + VMAX(A)"))[0], 3 + 8 + 1 + 5);
    // A constant variable: every z-score 0; one of one value: none.
    EXPECT_EQ(c.run(QStringLiteral("ZSCORE(X)")), (std::vector<double> { 0, 0, 0, 0 }));
    // With a single value the sample variance would divide by n - 1 = 0, so there is no standard
    // deviation, and even the case that holds the 3 gets no z-score.
    c.rows = { { 3, 0, 0, 0, M, 0 }, { M, 0, 0, 0, M, 0 } };
    EXPECT_EQ(c.run(QStringLiteral("ZSCORE(A)")), (std::vector<double> { M, M }));
    EXPECT_EQ(c.run(QStringLiteral("VSTDEV(A)")), (std::vector<double> { M, M }));
}

TEST(FormulaWholeData, EachFormulaComputesItsOwnStatisticsBeforeFirstUse)
{
    // Two formulas of one conditional run: the second is first used on a later case. Each keeps its own
    // statistics (before, the second reused the first's cache row).
    MemoryCases c;
    c.rows = { { 1, 10, 0, 0, M, 0 }, { 3, 30, 0, 0, M, 0 } };
    Formula then(QStringLiteral("VMEAN(A)"), c, c.random);
    Formula otherwise(QStringLiteral("VMEAN(B)"), c, c.random);
    // Both are computed before any case is evaluated, so the second formula has its statistics
    // ready although no evaluation has reached it yet.
    Formula::computeWholeData({ &then, &otherwise }, c);
    c.current = 1;
    // The mean of B is (10 + 30) / 2 = 20 and that of A (1 + 3) / 2 = 2; equal results would mean
    // shared statistics.
    EXPECT_EQ(otherwise.evaluate(2, FormulaMode::Evaluation), 20);
    EXPECT_EQ(then.evaluate(2, FormulaMode::Evaluation), 2);
    // In check mode no case is visited.
    Formula check(QStringLiteral("VMEAN(A) + VCOUNT(A)"), c, c.random);
    // Nothing has been gathered, so the mean is missing and makes the whole sum missing, while the
    // count on its own is 0.
    EXPECT_EQ(check.evaluate(1, FormulaMode::Check), M);
    Formula count(QStringLiteral("VCOUNT(A)"), c, c.random);
    EXPECT_EQ(count.evaluate(1, FormulaMode::Check), 0);
}

TEST(FormulaRandom, GeneratorAndNormalPairs)
{
    MemoryCases c;
    vx::FormulaRandom& r = c.random;
    // reseed takes its seed from the clock; a fixed clock makes the whole sequence repeatable and
    // lets the first draws be worked out by hand.
    r.clock = [] { return 12345u; };
    r.reseed();
    // seed * 134775813 + 1 modulo 2^32
    const quint32 next = 12345u * 134775813u + 1u;
    // The state is advanced first and then divided by 2^32, which keeps the result at or above 0
    // and below 1.
    EXPECT_EQ(r.uniform(), double(next) / 4294967296.0);
    // The next state times 10, shifted down by 32 bits, lies in 0 to 9: a state of 2^31 would give
    // 5. The product must be made in 64 bits, or its upper half would be lost.
    EXPECT_EQ(r.below(10), quint32((quint64(next * 134775813u + 1u) * 10) >> 32));
    // UNIFORM(3) draws whole numbers 0..3, each about a quarter of the time.
    c.rows.assign(4000, { 0, 0, 0, 0, M, 0 });
    const std::vector<double> u = c.run(QStringLiteral("UNIFORM(3)"));
    int counts[4] = {};
    for (double v : u) {
        ASSERT_TRUE(v >= 0 && v <= 3 && v == std::trunc(v)) << v;
        ++counts[int(v)];
    }
    // About 1000 of the 4000 draws are expected for each number, so 800 leaves ample room for
    // chance.
    for (int k : counts)
        EXPECT_GT(k, 800);
    // NORMAL(2): mean about 0, standard deviation about 2; the pair's second deviate comes next.
    const std::vector<double> n = c.run(QStringLiteral("NORMAL(2)"));
    double sum = 0, squares = 0;
    for (double v : n) {
        sum += v;
        squares += v * v;
    }
    // The standard error of the mean is 2 / sqrt(4000), about 0.03, so the margin of 0.15 is more
    // than four times that.
    EXPECT_NEAR(sum / 4000, 0, 0.15);
    EXPECT_NEAR(std::sqrt(squares / 4000), 2, 0.15);
    // Cleared by hand so that the next call has to make a new pair instead of handing out a
    // deviate left from the run above.
    r.hasStoredDeviate = false;
    r.reseed();
    const double first = vx::NormalRandom(r);
    EXPECT_TRUE(r.hasStoredDeviate);
    const double second = vx::NormalRandom(r);
    EXPECT_FALSE(r.hasStoredDeviate);
    EXPECT_NE(first, second);
}

// ---------------------------------------------------------------- against numpy over the table

class FormulaTableTest : public CaseTableEnv
{
};

// The same thirteen columns are computed here and by numpy, then compared cell by cell. The Python
// list must keep the order of the formulas, since columns are matched by position only.
TEST_F(FormulaTableTest, WholeDataAndListStatisticsEqualNumpy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")) || !vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-numpy and python3-dbfread are needed";
    // AGE: null every 9th case and 0 every 13th; 0 is declared missing.
    vx::FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->missing1 = QStringLiteral("0");
    session.data().DataFirst();
    const QStringList formulas { "VMEAN(AGE)", "VVAR(AGE)", "VSTDEV(AGE)", "VMIN(AGE)", "VMAX(AGE)", "VCOUNT(AGE)",
        "VSUM(SCORE)", "ZSCORE(AGE)", "MEAN(AGE AGE2 SCORE)", "VAR(AGE..SCORE)", "STDEV(AGE AGE2)", "LAG(AGE2)",
        "NEXT(SCORE)" };
    // The formulas read the table through this object, so it has to outlive them.
    std::unique_ptr<vx::FormulaCases> cases = vx::makeDataModuleFormulaCases(session.data());
    vx::FormulaRandom random;
    std::vector<Formula> parsed;
    std::vector<Formula*> all;
    for (const QString& text : formulas) {
        parsed.emplace_back(text, *cases, random);
        ASSERT_TRUE(parsed.back().accepted()) << text.toStdString();
    }
    // The pointers are collected only once parsed is complete, since a growing vector moves its
    // elements and would leave earlier pointers dangling.
    for (Formula& f : parsed)
        all.push_back(&f);
    // Must come before the loop: the statistics need a pass over all cases, and the loop then
    // starts again from the first one.
    Formula::computeWholeData(all, *cases);
    QJsonArray ours;
    qint64 n = 0;
    for (session.data().DataFirst(); !session.data().DataEof(); session.data().DataNext()) {
        ++n;
        QJsonArray row;
        for (Formula& f : parsed) {
            const double v = f.evaluate(n, FormulaMode::Evaluation);
            // A missing value becomes a JSON null, which Python reads as None.
            row.append(v == M ? QJsonValue() : QJsonValue(v));
        }
        ours.append(row);
    }
    QFile out(dir.filePath(QStringLiteral("ours.json")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(ours).toJson());
    // Closed before Python starts, so that the whole text is on disk when it opens the file.
    out.close();
    // Only nullable fields own a bit in _NullFlags, numbered in field order, so the bits are
    // counted before any row is read. ddof=1 gives the sample variance that the formulas use. Up
    // to ten differing cells are printed, and any difference ends the script with code 1.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, sys, math
import numpy as np
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8')
bits = {}
n = 0
for f in t.fields:
    if f.name != '_NullFlags' and (f.reserved1 & 2):
        bits[f.name] = n
        n += 1
def val(r, k):
    flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
    if k in bits and flags >> bits[k] & 1:
        return None
    v = r[k]
    if k == 'AGE' and v == 0:   # the declared missing value
        return None
    return v
rows = [{k: val(r, k) for k in ('AGE', 'AGE2', 'SCORE')} for r in t.records]
age = np.array([r['AGE'] for r in rows if r['AGE'] is not None], dtype=float)
score = np.array([r['SCORE'] for r in rows if r['SCORE'] is not None], dtype=float)
def listed(r, names):
    return np.array([r[k] for k in names if r[k] is not None], dtype=float)
out = []
for i, r in enumerate(rows):
    a3 = listed(r, ['AGE', 'AGE2', 'SCORE'])
    a2 = listed(r, ['AGE', 'AGE2'])
    z = None if r['AGE'] is None else (r['AGE'] - age.mean()) / age.std(ddof=1)
    out.append([age.mean(), age.var(ddof=1), age.std(ddof=1), age.min(), age.max(), len(age), score.sum(), z,
                a3.mean(), a3.var(ddof=1) if len(a3) > 1 else None, a2.std(ddof=1) if len(a2) > 1 else None,
                None if i == 0 else rows[i - 1]['AGE2'], None if i + 1 == len(rows) else rows[i + 1]['SCORE']])
ours = json.load(open(sys.argv[2]))
assert len(ours) == len(out), (len(ours), len(out))
bad = []
for i, (a, b) in enumerate(zip(ours, out)):
    for j, (x, y) in enumerate(zip(a, b)):
        if (x is None) != (y is None) or (x is not None and not math.isclose(x, float(y), rel_tol=1e-9, abs_tol=1e-9)):
            bad.append((i, j, x, y))
print(json.dumps(bad[:10]))
sys.exit(1 if bad else 0)
)PY"),
        { tablePath, out.fileName() });
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST_F(FormulaTableTest, EvaluateFormulaSetsTheErrorState)
{
    session.data().DataFirst();
    vx::FormulaRandom random;
    const vx::FormulaResult plain
        = vx::EvaluateFormula(session.data(), random, QStringLiteral("AGE2 + 1"), 1, FormulaMode::Check);
    // AGE2 holds the row's index, so it is 0 in the first case and the sum is 1. A stored 0 is a
    // value; only an empty one is read as 1 in check mode.
    EXPECT_EQ(plain.value, 1);
    EXPECT_EQ(plain.errorPosition, 0);
    // A plain string reference is read, not refused.
    EXPECT_EQ(
        vx::EvaluateFormula(session.data(), random, QStringLiteral("AGE2 + NAME"), 1, FormulaMode::Check).errorPosition,
        0);
    const vx::FormulaResult listed
        = vx::EvaluateFormula(session.data(), random, QStringLiteral("MEAN(AGE NAME)"), 1, FormulaMode::Check);
    // Character 10 is the N of NAME: the string that passes as a plain reference above is refused
    // inside a list.
    EXPECT_EQ(listed.errorPosition, 10);
    EXPECT_EQ(listed.errorKind, vx::kFormulaStringInList);
    // BORN is a date: YEAR reads its day serial.
    EXPECT_EQ(
        vx::EvaluateFormula(session.data(), random, QStringLiteral("YEAR(BORN)"), 1, FormulaMode::Evaluation).value,
        1950);
}

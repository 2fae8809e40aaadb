// Bins of equal width with nice boundaries, bins of equal frequency, labels, editing and values that fall
// in no bin.
#include "data/transform/Binning.h"
#include "../CaseTableEnv.h"
#include "ProgramProject.h"
#include "data/labels/ValueLabels.h"
#include "data/ui/transform/BinningDialog.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <QStringList>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using vx::Binning;

namespace
{
QString joined(const std::vector<double>& values)
{
    QStringList parts;
    for (double v : values)
        parts << Binning::numberText(v);
    return parts.join(QLatin1Char('\t'));
}

QStringList labels(const Binning& b)
{
    QStringList out;
    for (const vx::BinningClass& c : b.bins())
        out << c.label;
    return out;
}

std::vector<double> uppers(const Binning& b)
{
    std::vector<double> out;
    for (const vx::BinningClass& c : b.bins())
        out.push_back(c.upper);
    return out;
}

std::vector<double> range(int from, int to)
{
    std::vector<double> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}
} // namespace

TEST(Binning, EqualIntervalsUnderBothBoundaryRules)
{
    Binning b(joined(range(0, 100)), QStringLiteral("SCORE"));
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(b.binCount(), 5);
    EXPECT_EQ(b.increment(), 20);
    EXPECT_EQ(b.start(), 0);
    EXPECT_EQ(uppers(b), (std::vector<double> { 20, 40, 60, 80, 100 }));
    EXPECT_EQ(labels(b), (QStringList { "0 - 20", ">20 - 40", ">40 - 60", ">60 - 80", ">80 - 100" }));
    EXPECT_EQ(b.bins()[0].frequency, 21);
    EXPECT_EQ(b.bins()[1].frequency, 20);
    EXPECT_EQ(b.BinOf(20), 1);
    EXPECT_EQ(b.BinOf(21), 2);
    EXPECT_EQ(b.OutsideCount(), 0);

    b.setIncludeUpperBoundary(false);
    b.Compute(true);
    EXPECT_EQ(uppers(b), (std::vector<double> { 21, 41, 61, 81, 101 }));
    EXPECT_EQ(labels(b), (QStringList { "0 - <21", "21 - <41", "41 - <61", "61 - <81", "81 - 101" }));
    EXPECT_EQ(b.BinOf(20), 1);
    EXPECT_EQ(b.BinOf(21), 2);
    EXPECT_EQ(b.bins()[4].frequency, 20);
}

TEST(Binning, DecimalsConstantsAndLimits)
{
    Binning d(QStringLiteral("1.5\t2.25\t3"), QStringLiteral("X"));
    EXPECT_EQ(d.decimals(), 2);
    EXPECT_DOUBLE_EQ(d.unit(), 0.01);
    EXPECT_EQ(d.binCount(), 3); // no more bins than values
    for (double u : uppers(d))
        EXPECT_DOUBLE_EQ(u, std::nearbyint(u * 100) / 100) << u;
    EXPECT_EQ(uppers(d), (std::vector<double> { 2, 2.5, 3 }));

    Binning c(QStringLiteral("7\t7\t7\t7\t7\t7"), QStringLiteral("C"));
    EXPECT_EQ(c.start(), 0);
    EXPECT_EQ(c.OutsideCount(), 0);

    Binning n(joined(range(1, 50)), QStringLiteral("N"));
    n.SetBinCount(30);
    EXPECT_EQ(n.binCount(), 30); // the dialog caps the spin box at 20 and at the distinct values
    n.SetBinCount(1);
    EXPECT_EQ(n.binCount(), 30);
    Binning few(QStringLiteral("1\t2\t2\t3\t3\t3"), QStringLiteral("F"));
    EXPECT_EQ(few.distinctCount(), 3);
    few.SetBinCount(6);
    EXPECT_EQ(few.binCount(), 3);

    Binning bad(QStringLiteral("1\tx\t3"), QStringLiteral("B"));
    EXPECT_FALSE(bad.valid());
    EXPECT_TRUE(bad.bins().empty());

    Binning negative(QStringLiteral("-10\t-3\t-1"), QStringLiteral("M"));
    EXPECT_LE(negative.bins().back().upper, 0); // all values at or below zero: the range ends at 0
    // The nice range of negative values began above the smallest one, which then fell in no bin.
    EXPECT_LE(negative.start(), -10);
    EXPECT_EQ(negative.OutsideCount(), 0);
}

// The nice range placed around the middle of the values ended below the largest ones, which then fell in
// no bin and were stored as missing: 1 to 11 in five bins gave 0 to 10.
TEST(Binning, EqualIntervalsTakeInTheLargestValues)
{
    std::vector<double> tenths;
    for (int i = 0; i < 233; ++i)
        tenths.push_back((i % 10) / 10.0);
    std::sort(tenths.begin(), tenths.end());
    std::vector<double> floats;
    for (int i = 0; i < 230; ++i)
        floats.push_back(895.5 + i * 0.55);
    floats.push_back(1022.25);
    const struct {
        std::vector<double> values;
        int bins;
    } cases[] = {
        { range(1, 11), 5 },
        { floats, 4 },
        { floats, 5 },
        { range(-11, -1), 5 },
        { range(-7, 13), 4 },
        { range(3, 1004), 7 },
        // One decimal: the step 0.25 rounded to 0.2 ended the range at 0.8, leaving 0.9 out.
        { tenths, 4 },
        { tenths, 8 },
    };
    for (const auto& c : cases) {
        Binning b(joined(c.values), QStringLiteral("X"));
        b.SetBinCount(c.bins);
        b.Compute(true);
        const std::string what
            = joined({ c.values.front(), c.values.back() }).toStdString() + " in " + std::to_string(c.bins) + " bins";
        EXPECT_EQ(b.binCount(), c.bins) << what;
        EXPECT_LE(b.start(), c.values.front()) << what;
        EXPECT_GE(b.bins().back().upper, c.values.back()) << what;
        EXPECT_EQ(b.OutsideCount(), 0) << what;
        // Boundaries and labels hold the values' decimals, without a binary tail ("0.6000000000000001").
        for (const vx::BinningClass& bin : b.bins()) {
            EXPECT_EQ(bin.upper, std::nearbyint(bin.upper * 1e4) / 1e4) << what;
            EXPECT_LE(bin.label.size(), 16) << what << " " << bin.label.toStdString();
        }
    }

    // Under "<" the bin "0 - <0.3" holds 0.0, 0.1 and 0.2: the boundary 0.2 + 0.1 was 0.30000000000000004,
    // and 0.3 fell in it.
    Binning b(joined(tenths), QStringLiteral("Y"));
    b.SetBinCount(8);
    b.setIncludeUpperBoundary(false);
    b.Compute(true);
    EXPECT_EQ(b.BinOf(0.2), 1);
    EXPECT_EQ(b.BinOf(0.3), 2);
    EXPECT_EQ(b.OutsideCount(), 0);
}

TEST(Binning, EqualFrequenciesKeepTiesTogether)
{
    Binning b(QStringLiteral("1\t2\t3\t3\t3\t3\t4\t5"), QStringLiteral("T"));
    b.setEqualIntervals(false);
    b.SetBinCount(2);
    b.Compute(true);
    ASSERT_EQ(b.binCount(), 2);
    EXPECT_EQ(uppers(b), (std::vector<double> { 3, 5 }));
    EXPECT_EQ(b.bins()[0].frequency, 6);
    EXPECT_EQ(b.bins()[1].frequency, 2);
    EXPECT_EQ(labels(b), (QStringList { "1 - 3", ">3 - 5" }));
    b.setIncludeUpperBoundary(false);
    b.Compute(true);
    EXPECT_EQ(uppers(b), (std::vector<double> { 4, 6 }));
    EXPECT_EQ(b.bins()[0].frequency, 6);

    Binning even(joined(range(1, 100)), QStringLiteral("E"));
    even.setEqualIntervals(false);
    even.SetBinCount(4);
    even.Compute(true);
    for (const vx::BinningClass& c : even.bins())
        EXPECT_NEAR(c.frequency, 25, 1) << c.label.toStdString();
}

TEST(Binning, EditedBoundariesAndLabels)
{
    Binning b(joined(range(0, 100)), QStringLiteral("SCORE"));
    // The last boundary lowered: the values above it fall in no bin.
    b.setUpper(4, 90);
    b.UpdateBins(false);
    EXPECT_EQ(b.OutsideCount(), 10);
    EXPECT_EQ(b.BinOf(95), -1);
    EXPECT_EQ(b.bins()[4].label, QStringLiteral(">80 - 90"));
    b.setLabel(0, QStringLiteral("Low"));
    b.UpdateBins(false);
    EXPECT_EQ(b.bins()[0].label, QStringLiteral("Low"));
    b.UpdateBins(true);
    EXPECT_EQ(b.bins()[0].label, QStringLiteral("0 - 20"));
    EXPECT_EQ(b.BinOf(-1), -1);
}

class BinningDialogTest : public CaseTableEnv
{
};

TEST_F(BinningDialogTest, WritesBinsWithLabelsAndMissingOutsideTheRange)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is needed";
    vx::BinningDialog d(vxtest::programProject(session));
    ASSERT_TRUE(d.load(QStringLiteral("AGE")));
    vx::Binning* b = d.binning();
    ASSERT_EQ(b->binCount(), 5);
    EXPECT_EQ(d.BinGrid->rowCount(), 5);
    EXPECT_TRUE(d.lblWarning->isHidden());
    // The second boundary edited below the first: refused, the cell restored.
    const QString second = d.BinGrid->item(1, 1)->text();
    d.BinGrid->item(1, 1)->setText(QStringLiteral("1"));
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("The new upper boundary creates bin overlaps"));
    EXPECT_EQ(d.BinGrid->item(1, 1)->text(), second);
    // A blank label is refused; a label typed stays.
    d.BinGrid->item(0, 0)->setText(QStringLiteral("  "));
    EXPECT_EQ(dialogs.shownTexts().value(1), QStringLiteral("Label cannot be blank"));
    // Four bins (0 to 80 for ages up to 77), the last boundary lowered to 70: the oldest fall in no bin.
    d.seBins->setValue(4);
    d.btnGenerateClick();
    ASSERT_EQ(b->binCount(), 4);
    EXPECT_EQ(b->bins()[3].upper, 80);
    d.BinGrid->item(3, 1)->setText(QStringLiteral("70"));
    EXPECT_FALSE(d.lblWarning->isHidden());
    d.BinGrid->item(0, 0)->setText(QStringLiteral("Young 'uns"));
    EXPECT_TRUE(d.lblWarning->text().startsWith(QStringLiteral("WARNING: %1 item(s)").arg(b->OutsideCount())));
    QStringList labels;
    QJsonArray uppers;
    for (const vx::BinningClass& c : b->bins()) {
        labels << QStringLiteral("%1 = '%2'").arg(c.code).arg(c.label);
        uppers.append(c.upper);
    }
    EXPECT_EQ(b->bins()[0].label, QStringLiteral("Young 'uns"));

    d.NewVarName->setText(QStringLiteral("AGEBIN"));
    d.isNew->setChecked(true);
    ASSERT_TRUE(d.OKBtnClick()) << dialogs.shownTexts().join(QLatin1Char('|')).toStdString();
    vx::LoadMainTableVariableInfo(session.data(), session.project()); // read back from the side files
    EXPECT_EQ(vx::FindVariableInfo(session.data().variables(), QStringLiteral("AGEBIN"))->valueLabels, labels);
    // A label holding a quote is stored as typed and so reads back as typed where labels are shown.
    EXPECT_EQ(labels.first(), QStringLiteral("1 = 'Young 'uns'"));
    EXPECT_EQ(vx::GetValueLabel(session.data().variables(), QStringLiteral("1"), QStringLiteral("AGEBIN"), false),
        QStringLiteral("Young 'uns"));
    EXPECT_EQ(vx::ValueToDisplayText(session.data(), QStringLiteral("AGEBIN"), QStringLiteral("1")),
        QStringLiteral("Young 'uns"));
    const QJsonArray rows = dbfreadRows(tablePath);
    int outside = 0;
    for (int i = 0; i < kRows; ++i) {
        const QJsonObject row = rows[i].toObject();
        const QJsonValue age = row[QStringLiteral("AGE")];
        QJsonValue expected;
        if (!age.isNull()) {
            for (int k = 0; k < uppers.size(); ++k)
                if (age.toDouble() <= uppers[k].toDouble()) {
                    expected = k + 1;
                    break;
                }
            if (expected.isNull())
                ++outside;
        }
        EXPECT_EQ(row[QStringLiteral("AGEBIN")], expected) << i;
    }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(outside, b->OutsideCount());
}

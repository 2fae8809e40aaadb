// Retrieval of selected crosstab cells: one retrieval per group, with the filter that keeps its cases.
#include "crosstab/ui/CrosstabAnalyses.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(CrosstabSelection, OneRetrievalPerGroupWithItsFilter)
{
    const QChar us(31);
    const QList<QPair<QString, QString>> cells { { "TAX", "Whig" }, { "WAR", "Whig" }, { "TAX", "Federalist" },
        { "TAX", "Whig" } };
    const struct {
        CrossKind kind;
        const char* heading2; // the second group's heading
        QStringList filters;
    } cases[] = {
        { CrossKind::Variable, "Federalist", { "PARTY\tWhig", "PARTY\tFederalist" } },
        // A combination's heading joins the two labels with " & ".
        { CrossKind::Combination, "North & Federalist", { QString(), "REGION\tNorth\tPARTY\tFederalist" } },
        // A document variable is no set of cases: no filter.
        { CrossKind::DocumentVariables, "SPEECH", { QString(), QString() } },
    };
    for (const auto& c : cases) {
        QList<QPair<QString, QString>> in = cells;
        in[2].second = QString::fromUtf8(c.heading2);
        const QList<CrosstabRetrieval> out = CrosstabSelectionRetrievals(
            c.kind, QStringLiteral("PARTY"), QStringLiteral("REGION"), QStringLiteral("PARTY"), in);
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0].words, us + QStringLiteral("TAX") + us + QStringLiteral("WAR") + us); // "TAX" once
        EXPECT_EQ(out[1].words, us + QStringLiteral("TAX") + us);
        EXPECT_EQ(out[0].filter, c.filters[0]) << int(c.kind);
        EXPECT_EQ(out[1].filter, c.filters[1]) << int(c.kind);
    }
    EXPECT_TRUE(CrosstabSelectionRetrievals(CrossKind::Variable, "PARTY", {}, {}, {}).isEmpty());
}

// A combination's heading joins two labels with " & ", and a label may hold " & " itself (the party
// "Whig & Democratic"): the heading is split where its parts are labels of the two variables (it was
// split at the first " & ": PARTY "Whig", DECADE "Democratic & 1840s", and the wrong documents found).
TEST(CrosstabSelection, ACombinedHeadingIsSplitAtTheLabelsOfItsVariables)
{
    const QStringList parties { "Federalist", "Whig", "Whig & Democratic", "Democratic", "No party" };
    const QStringList decades { "1790s", "1840s", "1850s" };
    const struct {
        const char* heading;
        QStringList labelsA, labelsB;
        const char* first; // nullptr: no split
        const char* second;
    } cases[] = {
        { "Whig & Democratic & 1840s", parties, decades, "Whig & Democratic", "1840s" },
        { "Whig & 1840s", parties, decades, "Whig", "1840s" },
        { "Democratic & 1850s", parties, decades, "Democratic", "1850s" },
        // The second variable's label holds " & " (REGION by PARTY).
        { "North & Whig & Democratic", { "North", "North & East" }, parties, "North", "Whig & Democratic" },
        { "North & East & Whig", { "North", "North & East" }, parties, "North & East", "Whig" },
        // Only one part known: the other is the rest.
        { "Whig & Democratic & 1860s", parties, decades, "Whig & Democratic", "1860s" },
        { "Free Soil & Labor & 1840s", parties, decades, "Free Soil & Labor", "1840s" },
        // Nothing known: at the first " & ", as before.
        { "Whig & Democratic & 1840s", {}, {}, "Whig", "Democratic & 1840s" },
        { "A & B", {}, {}, "A", "B" },
        { "Whig", parties, decades, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        const auto parts = SplitCombinedHeading(QString::fromUtf8(c.heading), c.labelsA, c.labelsB);
        ASSERT_EQ(parts.has_value(), c.first != nullptr);
        if (!parts)
            continue;
        EXPECT_EQ(parts->first, QString::fromUtf8(c.first));
        EXPECT_EQ(parts->second, QString::fromUtf8(c.second));
    }

    // The retrieval of a selected cell under "Whig & Democratic & 1840s" keeps that party and decade.
    const QChar us(31);
    const QList<CrosstabRetrieval> out = CrosstabSelectionRetrievals(CrossKind::Combination, QString(), "PARTY",
        "DECADE", { { "LAW", "Whig & Democratic & 1840s" }, { "LAW", "Whig & 1840s" } }, parties, decades);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].words, us + QStringLiteral("LAW") + us);
    EXPECT_EQ(out[0].filter, "PARTY\tWhig & Democratic\tDECADE\t1840s");
    EXPECT_EQ(out[1].filter, "PARTY\tWhig\tDECADE\t1840s");
    EXPECT_EQ(CombinedValueFilter("PARTY", "DECADE", "Whig", parties, decades), QString());
}

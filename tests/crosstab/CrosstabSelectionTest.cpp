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
        const QList<CrosstabRetrieval> out
            = CrosstabSelectionRetrievals(c.kind, QStringLiteral("PARTY"), QStringLiteral("REGION"), QStringLiteral("PARTY"), in);
        ASSERT_EQ(out.size(), 2);
        EXPECT_EQ(out[0].words, us + QStringLiteral("TAX") + us + QStringLiteral("WAR") + us); // "TAX" once
        EXPECT_EQ(out[1].words, us + QStringLiteral("TAX") + us);
        EXPECT_EQ(out[0].filter, c.filters[0]) << int(c.kind);
        EXPECT_EQ(out[1].filter, c.filters[1]) << int(c.kind);
    }
    EXPECT_TRUE(CrosstabSelectionRetrievals(CrossKind::Variable, "PARTY", {}, {}, {}).isEmpty());
}

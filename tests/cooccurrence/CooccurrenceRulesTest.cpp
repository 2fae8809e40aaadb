// The rules of the co-occurrence window: what a run offers, the panel settings, the retrieval unit and
// the dendrogram's title.
#include "cooccurrence/CooccurrenceRules.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace vx;

TEST(CooccurrenceRules, WhatARunOffers)
{
    struct Case {
        int items;
        int cases;
        bool words; // the choice before
        bool keywordsEnabled;
        bool casesEnabled;
        bool clusterWords;
        bool mapping;
        bool topic;
    };
    const Case cases[] = {
        { 300, 233, true, true, true, true, true, true },
        { 300, 233, false, true, true, false, true, true },
        // 7,001 items and 7,001 cases: neither is offered; keywords stay checked but disabled.
        { 7001, 7001, false, false, false, true, false, true },
        { 7001, 233, true, false, true, false, true, true },
        { 50, 7001, false, true, false, true, true, true },
        // 500 items: no maps; 4 items: maps; 3 items: none. Fewer than 16 items: no topics.
        { 500, 233, true, true, true, true, false, true },
        { 4, 233, true, true, true, true, true, false },
        { 3, 233, true, true, true, true, false, false },
        { 16, 233, true, true, true, true, true, true },
        { 15, 233, true, true, true, true, true, false },
        { 1, 1, true, false, false, true, false, false },
    };
    for (const Case& c : cases) {
        const ActivationRules r = ActivationFor(c.items, c.cases, c.words, 0, 6);
        EXPECT_EQ(r.keywordsEnabled, c.keywordsEnabled) << c.items << " " << c.cases;
        EXPECT_EQ(r.casesEnabled, c.casesEnabled) << c.items << " " << c.cases;
        EXPECT_EQ(r.clusterWords, c.clusterWords) << c.items << " " << c.cases;
        EXPECT_EQ(r.mappingTabEnabled, c.mapping) << c.items << " " << c.cases;
        EXPECT_EQ(r.topicTabEnabled, c.topic) << c.items << " " << c.cases;
        EXPECT_EQ(r.dendroBarEnabled, r.clusterWords);
    }
    // The grid of co-occurrences: keywords, first order, an index other than the cosine of frequencies.
    EXPECT_TRUE(ActivationFor(300, 233, true, 0, 1).cooccurrenceGridTab);
    EXPECT_FALSE(ActivationFor(300, 233, true, 1, 1).cooccurrenceGridTab);
    EXPECT_FALSE(ActivationFor(300, 233, true, 0, 4).cooccurrenceGridTab);
    EXPECT_FALSE(ActivationFor(300, 233, false, 0, 1).cooccurrenceGridTab);
}

TEST(CooccurrenceRules, PanelSettings)
{
    QHash<QString, int> stored;
    const auto read = [&](const char* section, const char* key, int defaultValue) {
        return stored.value(QLatin1String(section) + "/" + QLatin1String(key), defaultValue);
    };
    PanelSettings p = ReadPanelSettings(read, 1200);
    EXPECT_EQ(p.rightWidth, 400);
    EXPECT_EQ(p.stat1, 3);
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.chart1, ClusterChartType::HorizontalBar);
    EXPECT_EQ(p.linkLayout, LinkLayout::Force);
    // "Width" 50 gives 100 pixels; more than half the main window gives half of it.
    stored["Dendrogram panels/Width"] = 50;
    EXPECT_EQ(ReadPanelSettings(read, 1200).rightWidth, 100);
    stored["Dendrogram panels/Width"] = 700;
    EXPECT_EQ(ReadPanelSettings(read, 1200).rightWidth, 600);
    // "Chart type 1" of 7 gives the horizontal bars; 1 the vertical, 3 the line.
    stored["Dendrogram panels/Chart type 1"] = 7;
    stored["Dendrogram panels/Chart type 2"] = 1;
    p = ReadPanelSettings(read, 1200);
    EXPECT_EQ(p.chart1, ClusterChartType::HorizontalBar);
    EXPECT_EQ(p.chart2, ClusterChartType::VerticalBar);
    stored["Dendrogram panels/Chart type 2"] = 3;
    stored["Link chart/Chart type"] = 3;
    p = ReadPanelSettings(read, 1200);
    EXPECT_EQ(p.chart2, ClusterChartType::Line);
    EXPECT_EQ(p.linkLayout, LinkLayout::Circle);
    EXPECT_EQ(ChartTypeSetting(ClusterChartType::HorizontalBar), 2);
    EXPECT_EQ(ChartTypeSetting(ClusterChartType::Line), 3);
    EXPECT_EQ(ChartTypeSetting(ClusterChartType::VerticalBar), 1);
    EXPECT_EQ(LinkLayoutSetting(LinkLayout::Scaling), 1);
}

TEST(CooccurrenceRules, RetrievalUnitAndTitle)
{
    const int units[] = { 0, 0, 1, 2, 2 };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RetrievalUnit(i), units[i]);
    EXPECT_EQ(DendrogramTitle("Similarity Index", true, "Jaccard's coefficient (occurrence)", false),
        "SIMILARITY INDEX: JACCARD'S COEFFICIENT (OCCURRENCE)");
    EXPECT_EQ(DendrogramTitle("Agglomeration Order", false, "Jaccard's coefficient (occurrence)", false),
        "AGGLOMERATION ORDER: COSINE");
}

// Rules of the co-occurrence window.
#include "cooccurrence/CooccurrenceRules.h"

#include <algorithm>

#include <QCoreApplication>

namespace vx
{

// The keyword test runs before the case test, so when neither kind can be clustered the case test
// has the last word and clusterWords ends up true.
ActivationRules ActivationFor(int includedItems, int caseCount, bool clusterWords, int clusterOrder, int indexCode)
{
    ActivationRules r;
    r.clusterWords = clusterWords;
    const bool keywords = includedItems >= 2 && includedItems <= kMaxClusterItems;
    const bool cases = caseCount >= 2 && caseCount <= kMaxClusterItems;
    r.keywordsEnabled = keywords;
    r.topicTabEnabled = keywords;
    if (!keywords)
        r.clusterWords = false;
    r.casesEnabled = cases;
    if (!cases)
        r.clusterWords = true; // with neither, keywords stay checked but disabled
    // Must follow both tests above, since either can change clusterWords. With 1 item and 40 cases
    // the choice falls to cases, and the tab is judged on 40.
    r.mappingTabEnabled = MappingTabEnabled(r.clusterWords ? includedItems : caseCount);
    r.dendroBarEnabled = r.clusterWords;
    r.cooccurrenceGridTab = r.clusterWords && clusterOrder == 0 && indexCode != 4;
    // Depends on the included items alone, whichever kind is clustered: 15 items leave the tab
    // off, 16 turn it on.
    r.topicTabEnabled = includedItems > 15;
    return r;
}

bool MappingTabEnabled(int itemCount)
{
    return itemCount > 3 && itemCount < 500;
}

namespace
{

    ClusterChartType chartType(int value)
    {
        return value == 1 ? ClusterChartType::VerticalBar
            : value == 3  ? ClusterChartType::Line
                          : ClusterChartType::HorizontalBar;
    }

} // namespace

PanelSettings ReadPanelSettings(
    const std::function<int(const char* section, const char* key, int defaultValue)>& read, int mainWindowWidth)
{
    PanelSettings p;
    p.top = read("Dendrogram panels", "Top", 1);
    p.middle = read("Dendrogram panels", "Middle", 1);
    p.bottom = read("Dendrogram panels", "Bottom", 1);
    p.stat1 = read("Dendrogram panels", "Stat1", 3);
    p.stat2 = read("Dendrogram panels", "Stat2", 3);
    // The minimum is applied first and the cap of half the window last. For a main window of 1200
    // the default is 400, a stored 50 becomes 100 and a stored 700 becomes 600. In a window of 150
    // the cap wins, giving 75.
    const int width = std::max(100, read("Dendrogram panels", "Width", mainWindowWidth / 3));
    p.rightWidth = width <= mainWindowWidth / 2 ? width : mainWindowWidth / 2;
    p.chart1 = chartType(read("Dendrogram panels", "Chart type 1", 2));
    p.chart2 = chartType(read("Dendrogram panels", "Chart type 2", 2));
    const int link = read("Link chart", "Chart type", 2);
    p.linkLayout = link == 1 ? LinkLayout::Scaling : link == 3 ? LinkLayout::Circle : LinkLayout::Force;
    return p;
}

// The inverse of chartType, so a stored chart kind reads back unchanged; the two must be changed
// together.
int ChartTypeSetting(ClusterChartType type)
{
    switch (type) {
    case ClusterChartType::HorizontalBar:
        return 2;
    case ClusterChartType::Line:
        return 3;
    case ClusterChartType::VerticalBar:
        break;
    }
    return 1;
}

// Must agree with the "Link chart" mapping in ReadPanelSettings, which turns 1, 2 and 3 back into
// the same layouts.
int LinkLayoutSetting(LinkLayout layout)
{
    switch (layout) {
    case LinkLayout::Force:
        return 2;
    case LinkLayout::Circle:
        return 3;
    case LinkLayout::Scaling:
        break;
    }
    return 1;
}

// Indexes 0 and 1 share the document unit, as does a negative index; 2 gives paragraphs, and
// everything from 3 up gives sentences.
int RetrievalUnit(int occurrenceIndex)
{
    return occurrenceIndex <= 1 ? 0 : occurrenceIndex == 2 ? 1 : 2;
}

// Upper-casing comes last so that it also covers the caption and the suffix: "Dendrogram" with
// caption "Jaccard" and probabilistic set gives "DENDROGRAM: JACCARD PROBABILISTIC" when
// untranslated. For cases indexCaption is ignored, but the suffix can still follow.
QString DendrogramTitle(const QString& display, bool clusterWords, const QString& indexCaption, bool probabilistic)
{
    QString title = display
        + (clusterWords ? QStringLiteral(": ") + indexCaption
                        : QCoreApplication::translate("DendrogramTitle", ": COSINE"));
    if (probabilistic)
        title += QCoreApplication::translate("DendrogramTitle", " Probabilistic");
    return title.toUpper();
}

} // namespace vx

// The rules of the co-occurrence window that do not need the window: which kinds of clustering and
// which pages a run offers, the panel settings read from the project's options file, the unit of a
// keyword retrieval, and the dendrogram's title.
#pragma once

#include <QString>

#include <functional>

namespace vx
{

// The most keywords or cases the window clusters.
inline constexpr int kMaxClusterItems = 7000;

// The co-occurrence window's result pages, by index of its pager.
enum class CooccurrencePage { Options = 0, Dendrogram, TopicModeling, Mapping, LinkAnalysis, ProximityPlot, Statistics };

struct ActivationRules {
    bool keywordsEnabled = true; // "Keywords/Categories"
    bool casesEnabled = true; // "Cases/Documents"
    bool clusterWords = true; // which of the two is checked
    bool topicTabEnabled = true;
    bool mappingTabEnabled = false;
    bool dendroBarEnabled = true;
    bool cooccurrenceGridTab = true; // the statistics grid "Cooccurrences"
};

// What activation offers for a run with includedItems items and caseCount cases, given the current
// choices (clusterWords, the order index and the index code 1..6).
ActivationRules ActivationFor(int includedItems, int caseCount, bool clusterWords, int clusterOrder, int indexCode);
// The "Mapping" tab is enabled for more than 3 and fewer than 500 items.
bool MappingTabEnabled(int itemCount);

// The chart kinds of the cluster charts' buttons and of the link diagram's layout buttons.
enum class ClusterChartType { VerticalBar, HorizontalBar, Line };
enum class LinkLayout { Scaling, Force, Circle };

struct PanelSettings {
    int top = 1;
    int middle = 1;
    int bottom = 1;
    int stat1 = 3;
    int stat2 = 3;
    int rightWidth = 0;
    ClusterChartType chart1 = ClusterChartType::HorizontalBar;
    ClusterChartType chart2 = ClusterChartType::HorizontalBar;
    LinkLayout linkLayout = LinkLayout::Force;
};

// Reads section "Dendrogram panels" (and "Link chart") through read(section, key, default) for a main
// window of the given width: "Width" (default a third of the main window, at least 100) gives the right
// panel unless it is more than half the main window, which then gives half; "Chart type" 1 a vertical
// bar, 3 a line, anything else a horizontal bar; the link chart 1 scaling, 3 circle, else force.
PanelSettings ReadPanelSettings(
    const std::function<int(const char* section, const char* key, int defaultValue)>& read, int mainWindowWidth);
// The values the settings writer stores for them.
int ChartTypeSetting(ClusterChartType type);
int LinkLayoutSetting(LinkLayout layout);

// The retrieval unit of a keyword cluster by "Occurrence:": 0 documents (same case or document), 1
// paragraphs, 2 sentences (same sentence, word window).
int RetrievalUnit(int occurrenceIndex);

// The title under the tree, upper-cased: the "Display:" text, then ": COSINE" for cases or ": " and the
// index's caption for keywords.
QString DendrogramTitle(const QString& display, bool clusterWords, const QString& indexCaption, bool probabilistic);

} // namespace vx

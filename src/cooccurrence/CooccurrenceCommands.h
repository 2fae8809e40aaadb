// The co-occurrence window's ways into windows that are built later: one hook each. A control whose hook
// is not set stays disabled (a page's tab, a button, a menu item).
#pragma once

#include <QImage>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace vx
{

struct CooccurrenceCommands {
    // "Topic Modeling" page: the topic window hosted in the page, refreshed; its topic count limited.
    std::function<void(QWidget* page, int maximumTopics)> showTopicModeling;
    // "Mapping" page: the 2-D and 3-D scaling maps of the clustered items.
    std::function<void(QWidget* page)> showMaps;
    // Ctrl+Shift+D once the "Mapping" page is shown: the 3-D map's presentation view.
    std::function<void()> presentationView;
    // "Link Analysis" page: the link diagram of the selected items (or the first item).
    std::function<void(QWidget* page, const QStringList& targets)> showLinkDiagram;
    // "Proximity Plot " page.
    std::function<void(QWidget* page)> showProximityPlot;
    // "Statistics " page, and its agglomeration schedule grid filled after each clustering.
    std::function<void(QWidget* page)> showStatistics;
    std::function<void(int itemCount)> fillAgglomerationGrid;
    // The silhouette analysis ("Display Silhouette Graph") and the cophenetic correlation shown as
    // "Cophenetic = " in the status after each clustering.
    std::function<void()> showSilhouette;
    std::function<double()> copheneticCorrelation; // NaN when the run's work files cannot be read
    // The cluster charts beside the dendrogram, for the selected cluster; the crosstab of the clusters.
    std::function<void(QWidget* topPanel, QWidget* middlePanel, const QString& selection)> showClusterCharts;
    std::function<void()> crosstabOfClusters;
    // Clusters saved as dictionaries, as a category, or as a case variable.
    std::function<void()> saveClusters;
    std::function<void(const QString& selection)> saveClusterAsCategory;
    std::function<void()> saveCaseClusters;
    // The small diagram of the selected cluster under the charts.
    std::function<void(QWidget* panel, const QString& selection)> showForceBased;
    // The link diagram's ring of earlier diagrams emptied: a new clustering makes them stale.
    std::function<void()> clearDiagramBuffer;
    // The cases of a selected cluster of cases, and keyword retrieval of a selected cluster of keywords
    // (unit 0 documents, 1 paragraphs, 2 sentences).
    std::function<void(const QString& selection)> showCaseList;
    std::function<void(const QString& selection, int unit)> retrieveCodes;
    // The dendrogram picture saved to a file of the user's choice, and printed.
    std::function<void(const QImage& picture)> savePicture;
    std::function<void(const QImage& picture)> printPicture;
    // How the cluster commands run their dialogs (the result) and show the crosstab window modally (it
    // gets the window, nullptr when the program has none, while the clusters' analysis is in place).
    // Unset, the dialogs run and the window is shown until it is hidden; tests answer them.
    std::function<int(QDialog&)> runDialog;
    std::function<void(QWidget*)> runUntilHidden;
};

} // namespace vx

// Makes the classification window's pages (settings, features, learning, history) with their controls,
// held by the window under the names the settings and the tests know, and connects them to the window's
// commands. The window keeps it: the connections call through it.
#pragma once

#include <QCoreApplication>

class QHBoxLayout;
class QString;
class QWidget;

namespace vx
{

class ClassificationCommands;
class NearestNeighbours;
struct ClassificationControls;

class ClassificationPages
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationPages)

public:
    // Makes the pages' controls into ui and connects them to the commands; the neighbours' count goes to knn,
    // the class chart's order is applied to the feature it shows; owner holds the connections.
    ClassificationPages(ClassificationControls& ui, ClassificationCommands& commands, NearestNeighbours& knn,
        const QString& classChartFeature, QWidget& owner);

    void buildSettingsPage();
    void buildFeaturesPage();
    void buildLearnPage();
    void buildHistoryPage();

    // A number of the feature grid as the grid shows it (the locale's) or as a program wrote it.
    static double cellNumber(const QString& text);

private:
    QHBoxLayout* buildClassChartBar(QWidget* panel);

    ClassificationControls& ui_;
    ClassificationCommands& commands_;
    NearestNeighbours& knn_;
    const QString& classChartFeature_;
    QWidget& owner_;
};

} // namespace vx

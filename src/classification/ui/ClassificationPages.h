// Makes the classification window's pages (settings, features, learning, history) with their controls,
// held by the window under the names the settings and the tests know, and connects them to the window's
// handlers. The window keeps it: the connections call the window through it.
#pragma once

#include <QCoreApplication>

class QHBoxLayout;
class QString;
class QWidget;

namespace vx
{

class ClassificationWindow;

class ClassificationPages
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationPages)

public:
    explicit ClassificationPages(ClassificationWindow& window);

    void buildSettingsPage();
    void buildFeaturesPage();
    void buildLearnPage();
    void buildHistoryPage();

    // A number of the feature grid as the grid shows it (the locale's) or as a program wrote it.
    static double cellNumber(const QString& text);

private:
    QHBoxLayout* buildClassChartBar(QWidget* panel);

    ClassificationWindow& w_;
};

} // namespace vx

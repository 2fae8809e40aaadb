// One of the chart panel's two comparison charts: a tool bar (vertical bars, horizontal bars, line;
// "BY" an independent variable; one of four statistics; a menu) over a chart that distributes the host's
// selected items over the variable's values or date periods.
#pragma once

#include "crosstab/charts/ComparisonCounts.h"
#include "crosstab/ui/FrequencyChartWindow.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QComboBox;
class QDialog;
class QMenu;
class QToolButton;

namespace vx
{

class Session;
class Chart;

// What a drawing needs of its host and of the analysis run.
struct ComparisonSource {
    // 1 words or categories of the main window, 2 phrases, 3 crosstab items.
    int panel = 0;
    // The items (trimmed, sorted).
    QStringList items;
    // The hits of the items per record (panels 1 and 3), or each phrase's records (panel 2).
    std::function<std::vector<RecordHits>(const QStringList& items)> hits;
    std::function<std::vector<std::vector<int>>(const QStringList& phrases)> phraseRecords;
    // Panel 3: the crosstab's chosen cases (sorted), empty for all.
    std::vector<int> restriction;
    bool restricted = false;
    bool oneLocationPerCase = false;
};

class ComparisonChart : public QWidget
{
    Q_OBJECT
public:
    // number: 1 the top chart, 2 the middle one (its statistic and variable keys).
    // The chart reads the last run's value lists and the project's variables through the session.
    ComparisonChart(Session& session, int number, QWidget* parent = nullptr);

    // Refills the variable list ("<none>", the independent variables, " Select variables...") keeping the
    // chosen one when it is still there, else the variable the chart starts on (1: first, 2: second).
    void SetIndepList();
    // Draws from the source (ShowBarChart).
    void ShowBarChart(const ComparisonSource& source);
    // The points last drawn, their labels and values (tests and the menu).
    const std::vector<ComparisonPoint>& points() const { return points_; }
    QStringList labels() const { return labels_; }
    QList<double> values() const { return values_; }
    // The label the user last clicked ("Search" retrieves its cases).
    QString clickedLabel() const { return clickedLabel_; }

    Chart* chart() const { return chart_; }
    QComboBox* indepList() const { return indepList_; }
    QComboBox* statList() const { return statList_; }
    QToolButton* styleButton(int style) const; // 0 vertical, 1 horizontal, 2 line

    // "Edit Chart...": the chart options dialog on this chart (titles, limits, 3D view, bar style).
    void EditChart();
    // The look the options dialog leaves (3D view, bar width, depth, style, gradient, outline).
    BarSettings& settings() { return settings_; }
    // Every modal dialog goes through this when set (tests answer it without a modal loop).
    std::function<int(QDialog&)> execDialog;

    // "Search": retrieval of the clicked value's cases (set by the panel).
    std::function<void(const QString& variable, const QString& label)> search;
    // A variable was chosen or the statistic changed: the host redraws.
    std::function<void()> redraw;
    // " Select variables...": the independent-variable dialog (true on OK).
    std::function<bool()> selectVariables;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyStyle();
    void menuAt(const QPoint& global);
    // A press anywhere on the chart gives the highlighted bar its colour back and puts "Search" back to its
    // plain caption; a press on a bar highlights that bar again right after.
    void restoreHighlight();

    Session& session_;
    bool counting_ = false; // ShowBarChart is counting
    QStringList chartedItems_; // the items of the last drawing, which a report page names
    int number_;
    Chart* chart_ = nullptr;
    QComboBox* indepList_ = nullptr;
    QComboBox* statList_ = nullptr;
    QToolButton* styles_[3] = {};
    QMenu* menu_ = nullptr;
    QAction* search_ = nullptr;
    std::vector<ComparisonPoint> points_;
    QStringList labels_;
    QList<double> values_;
    QStringList fullLabels_;
    QString clickedLabel_;
    int clickedIndex_ = -1;
    int highlighted_ = -1; // the bar painted black, -1 for none
    QColor highlightedColor_;
    bool refilling_ = false;
    BarSettings settings_;
};

} // namespace vx

// The classification window's experiments: "Experiment" copies the learning settings into the experiment
// window and shows it; the experiment window applies its rows and runs them through these.
#pragma once

#include <QCoreApplication>

#include <functional>

class QDialog;
class QString;
class QWidget;

namespace vx
{

class ClassificationHistory;
class ExperimentWindow;
class LearningSteps;
class NearestNeighbours;
class Session;
struct ClassificationControls;
struct ClassificationOptions;
struct ClassificationState;
struct ParsedExperimentRow;

// What the experiments act on in the classification window, handed in by it.
struct ExperimentTargets {
    const ClassificationControls& ui; // the learning controls a row sets, the history's notebook
    LearningSteps& steps; // selecting, learning and validating after the controls are set
    ClassificationHistory& history; // its chart drawn again after each count of features
    const ClassificationState& state; // whether the run's data is prepared, and its features
    NearestNeighbours& knn; // given the count of neighbours a row names
    Session& session; // the project's data file, the Stop request
    const ClassificationOptions& options; // the batch options kept, for the experiment window when made
    const QString& variable; // the variable to predict
    std::function<int(QDialog&)> runDialog;
    // The test database dialog of "External data"; false when cancelled.
    std::function<bool()> chooseTestDatabase;
    // The history chart's options dialog.
    std::function<void()> editHistoryChart;
    QWidget& parent; // owns the experiment window
};

class ClassificationExperiments
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationExperiments)

public:
    explicit ClassificationExperiments(ExperimentTargets targets);

    void GetKwicClick();
    // The experiment window, made at the first call with the batch options kept.
    ExperimentWindow* experimentWindow();
    // The experiment window if it was made, else null.
    ExperimentWindow* openedWindow() const { return window_; }
    bool experimentRunning() const { return running_; }
    void setExperimentRunning(bool running) { running_ = running; }
    // Stops the current learning after its current case.
    void requestStop();
    // Sets the learning options, the selection criteria and the validation an experiment row names;
    // false when the row names no method or an unknown validation.
    bool ApplyExperimentRow(const ParsedExperimentRow& row);
    // Selects the count of features by the current criteria, learns and validates, and redraws the chart.
    void RunExperimentCount(int count);

    // What the experiment window asks of the classification window.
    Session& session() const { return t_.session; }
    int runDialog(QDialog& dialog) const { return t_.runDialog(dialog); }
    bool chooseTestDatabase() const { return t_.chooseTestDatabase(); }
    void showHistoryTab(int tab) const;
    void editHistoryChart() const { t_.editHistoryChart(); }

private:
    ExperimentTargets t_;
    ExperimentWindow* window_ = nullptr;
    bool running_ = false;
};

} // namespace vx

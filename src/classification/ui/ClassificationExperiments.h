// The classification window's experiments: "Experiment" copies the learning settings into the experiment
// window and shows it; the experiment window applies its rows and runs them through these.
#pragma once

#include <QCoreApplication>

namespace vx
{

class ClassificationWindow;
class ExperimentWindow;
struct ParsedExperimentRow;

class ClassificationExperiments
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationExperiments)

public:
    explicit ClassificationExperiments(ClassificationWindow& window);

    void GetKwicClick();
    // The experiment window, made at the first call with the batch options kept.
    ExperimentWindow* experimentWindow();
    bool experimentRunning() const;
    void setExperimentRunning(bool running);
    // Stops the current learning after its current case.
    void requestStop();
    // Sets the learning options, the selection criteria and the validation an experiment row names;
    // false when the row names no method or an unknown validation.
    bool ApplyExperimentRow(const ParsedExperimentRow& row);
    // Selects the count of features by the current criteria, learns and validates, and redraws the chart.
    void RunExperimentCount(int count);

private:
    ClassificationWindow& w_;
};

} // namespace vx

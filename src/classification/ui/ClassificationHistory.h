// The classification window's "History" page: the class shown, the chart of the validations kept,
// restoring a row's settings and deleting rows.
#pragma once

#include <QCoreApplication>

#include <QStringList>

namespace vx
{

struct ClassificationControls;
struct ClassificationState;
class LearningSteps;
class NearestNeighbours;

class ClassificationHistory
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationHistory)

public:
    // The page's grid, combo boxes and chart are in ui; restoring a row sets the learning controls there and
    // sets off the steps, with the neighbours' count given to knn, while the run's data is prepared.
    ClassificationHistory(const ClassificationControls& ui, LearningSteps& steps, const ClassificationState& state,
        NearestNeighbours& knn);

    // The measures of a validation in the order of the history table's columns 5 to 9.
    static QStringList measureNames();

    void ShowClassChange();
    void UpdateChart();
    void PlotWhatChange();
    void HGridDblClickCell(int row);
    void DeleteHistoryBtnClick();
    // The measures of a history row for the class shown.
    void fillHistoryMeasures(int row);

private:
    const ClassificationControls& ui_;
    LearningSteps& steps_;
    const ClassificationState& state_;
    NearestNeighbours& knn_;
};

} // namespace vx

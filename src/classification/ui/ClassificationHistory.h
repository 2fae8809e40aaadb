// The classification window's "History" page: the class shown, the chart of the validations kept,
// restoring a row's settings and deleting rows.
#pragma once

#include <QStringList>

namespace vx
{

class ClassificationWindow;

class ClassificationHistory
{
public:
    explicit ClassificationHistory(ClassificationWindow& window);

    // The measures of a validation in the order of the history table's columns 5 to 9.
    static const QStringList& measureNames();

    void ShowClassChange();
    void UpdateChart();
    void PlotWhatChange();
    void HGridDblClickCell(int row);
    void DeleteHistoryBtnClick();
    // The measures of a history row for the class shown.
    void fillHistoryMeasures(int row);

private:
    ClassificationWindow& w_;
};

} // namespace vx

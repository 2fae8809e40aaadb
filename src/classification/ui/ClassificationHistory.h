// The classification window's "History" page: the class shown, the chart of the validations kept,
// restoring a row's settings and deleting rows.
#pragma once

#include <QCoreApplication>

#include <QStringList>

namespace vx
{

class ClassificationWindow;

class ClassificationHistory
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationHistory)

public:
    explicit ClassificationHistory(ClassificationWindow& window);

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
    ClassificationWindow& w_;
};

} // namespace vx

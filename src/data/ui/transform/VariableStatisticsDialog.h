// "Statistics": the frequency table of a variable and the crosstab of two, with totals, copies, a report
// page, saving and printing, and the frequency table's values handed to "Recode...". The charts come from
// the chart windows its maker hands in.
#pragma once

#include "data/project/ProjectContext.h"
#include "data/transform/StatisticsCharts.h"
#include "data/transform/VariableStatistics.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace vx
{

class StringGrid;
struct UiTheme;

class VariableStatisticsDialog : public QDialog
{
    Q_OBJECT
    // The open project it reads and changes.
    ProjectContext project_;
    // The colours of the program's look, for the period dialog it asks.
    const UiTheme& theme_;

public:
    VariableStatisticsDialog(const ProjectContext& project, const UiTheme& theme, QWidget* parent = nullptr);
    ~VariableStatisticsDialog() override;

    QTabWidget* Notebook;
    QComboBox* VList0;
    QCheckBox* isTotal;
    QPushButton* ComputeFreqBtn;
    QPushButton* ChartFreqBtn;
    QPushButton* SaveToReport;
    QPushButton* PrintFreqBtn;
    QPushButton* SaveFreqBtn;
    StringGrid* FGrid;
    QComboBox* VList1;
    QComboBox* VList2;
    QComboBox* DisplayList;
    QCheckBox* isTotal2;
    QCheckBox* ShowMissing;
    QPushButton* RunBtn;
    QCheckBox* isVertical;
    QPushButton* ChartBtn;
    QPushButton* SaveToReport2;
    QPushButton* PrintBtn;
    QPushButton* SaveBtn;
    QPushButton* FilterBtn; // "Filter cases"
    StringGrid* CGrid;

    // The main window's filter command; the "Filter cases" button stays disabled without it.
    std::function<void()> filterCases;
    // The chart windows, found when the buttons are refreshed or a chart is asked for (they may be
    // made after this window); the chart buttons stay disabled while it is unset or finds none.
    std::function<StatisticsCharts*()> charts;

    void activate(const QString& variable);
    void ComputeStats(const QString& variable);
    void RunCrosstab();
    void isTotalClick();
    void isTotal2Click();
    void RefreshButtons();
    void variableChanged();
    // The frequency table's selected values to the recode dialog, then the table again.
    void recodeVariable();
    // "Chart selected rows" of the frequency page: the frequency chart of the table shown.
    void ChartFreqBtnClick();
    // The chart of the crosstab page: the crosstab as shown, one bar series per row.
    void ChartBtnClick();
    // Keeps the visible table as a report page.
    void keepAsReportPage(bool crosstab);
    // Lets the date period of a date variable be chosen (tests answer it).
    std::function<int(const QString& variable)> choosePeriod;

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void fillGrid(StringGrid* grid, const QList<QStringList>& rows, int fixedCols);
    int periodFor(const QString& variable);
    StatisticsCharts* chartWindows() const;
    QString crosstabTitle() const;
    QList<QStringList> frequencyRows_;
    QList<QStringList> crosstabCells_;
    FrequencyTable frequency_;
};

} // namespace vx

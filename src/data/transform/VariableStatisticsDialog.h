// "Statistics": the frequency table of a variable and the crosstab of two, with totals, copies, a report
// page, and the frequency table's values handed to "Recode...". Charts, saving and printing come from
// other windows and stay disabled until those register here.
#pragma once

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

class VariableStatisticsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VariableStatisticsDialog(QWidget* parent = nullptr);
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
    StringGrid* CGrid;

    // Where the frequency chart, the save-table command and the grid printer come from, once their
    // windows exist; the buttons stay disabled while these are empty.
    static std::function<void(StringGrid&, const QString& title)>& saveTable();
    static std::function<void(StringGrid&, const QString& title)>& printGrid();

    void activate(const QString& variable);
    void ComputeStats(const QString& variable);
    void RunCrosstab();
    void isTotalClick();
    void isTotal2Click();
    void RefreshButtons();
    void VList1Change();
    // The frequency table's selected values to the recode dialog, then the table again.
    void Recode1Click();
    // Keeps the visible table as a report page.
    void keepAsReportPage(bool crosstab);
    // Lets the date period of a date variable be chosen (tests answer it).
    std::function<int(const QString& variable)> choosePeriod;

public slots:
    void execute(const QString& variable, int tag, const QString& caption);

private:
    void fillGrid(StringGrid* grid, const QList<QStringList>& rows, int fixedCols);
    int periodFor(const QString& variable);
    QList<QStringList> frequencyRows_;
    QList<QStringList> crosstabCells_;
    FrequencyTable frequency_;
};

} // namespace vx

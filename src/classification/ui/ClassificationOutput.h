// Saving, printing, appending to the report and copying the classification window's grids and charts,
// from their context menus.
#pragma once

#include <QCoreApplication>

#include "data/ui/writers/SaveTableCommand.h"

#include <QString>

#include <memory>

namespace vx
{

struct BarSettings;
class Chart;
class ClassificationWindow;
class StringGrid;

class ClassificationOutput
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationOutput)

public:
    explicit ClassificationOutput(ClassificationWindow& window);
    ~ClassificationOutput();

    enum class GridCommand { Save, Print, Append, CopyText, CopyHtml, CopyPicture };
    void GridCommandClick(StringGrid* grid, GridCommand command);
    enum class ChartCommand { Save, Append, CopyBitmap, CopyMetafile, Edit, Print };
    void ChartCommandClick(Chart* chart, ChartCommand command);
    // The context menus of the window's grids and charts.
    void addOutputMenus();
    // The save dialog and the opener of saved tables; unset, the program's.
    SaveTableChooser saveTableChooser;
    SaveTableOpener saveTableOpener;

private:
    struct GridTitles {
        QString save, print, append;
    };
    GridTitles gridTitles(StringGrid* grid) const;

    // The class chart's look as its chart editor leaves it, kept for the next feature's chart.
    void editClassChart();
    // The history chart's options (its axes, titles, legend and labels).
    void editHistoryChart();

    ClassificationWindow& w_;
    std::unique_ptr<BarSettings> classChartLook_;
};

} // namespace vx

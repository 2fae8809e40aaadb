// Saving, printing, appending to the report and copying the classification window's grids and charts,
// from their context menus.
#pragma once

#include <QCoreApplication>

#include "data/ui/writers/SaveTableCommand.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace vx
{

struct BarSettings;
class Chart;
class Session;
class StringGrid;

// What the output commands act on in the classification window: its grids and charts, the names their
// titles carry, how it shows a dialog and the change of an error row's actual value.
struct ClassificationOutputTargets {
    StringGrid* featureGrid = nullptr;
    StringGrid* confusionMatrix = nullptr;
    StringGrid* confusionListGrid = nullptr;
    StringGrid* errorGrid = nullptr;
    StringGrid* historyGrid = nullptr;
    StringGrid* classificationGrid = nullptr;
    Chart* classChart = nullptr;
    Chart* historyChart = nullptr;
    const QString& variable; // the variable to predict
    const QString& classChartFeature; // the feature the class chart shows
    std::function<int(QDialog&)> runDialog;
    std::function<bool(int row)> changeActualValue;
};

class ClassificationOutput
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationOutput)

public:
    // The commands over the targets, which stay as long as this; parent owns the menus and dialogs, the
    // session's project takes the saved tables and report pages.
    ClassificationOutput(Session& session, QWidget& parent, ClassificationOutputTargets targets);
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

    Session& session_;
    QWidget& parent_;
    ClassificationOutputTargets t_;
    std::unique_ptr<BarSettings> classChartLook_;
};

} // namespace vx

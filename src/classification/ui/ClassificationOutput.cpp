// Saving, printing, appending to the report and copying the classification window's grids and charts.
#include "classification/ui/ClassificationOutput.h"

#include "common/ui/Chart.h"
#include "common/ui/ChartLayers.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ChartDialogs.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>

#include <stdexcept>

namespace vx
{

// Carries out the output commands for the classification window's grids and charts. addOutputMenus
// gives each of them a context menu, whose choices go to GridCommandClick or ChartCommandClick;
// these tell the targets apart by pointer, pick the titles and call the program's shared output
// routines. The variable and feature names are held by reference, so a title shows their values at
// the time of the command. The menu handlers keep a pointer to this object, which therefore has to
// live as long as they can be triggered.
ClassificationOutput::ClassificationOutput(Session& session, QWidget& parent, ClassificationOutputTargets targets)
    : session_(session)
    , parent_(parent)
    , t_(std::move(targets))
{
}

// Defined here because the header only forward-declares BarSettings, and the unique_ptr needs the
// full type to delete it.
ClassificationOutput::~ClassificationOutput() = default;

ClassificationOutput::GridTitles ClassificationOutput::gridTitles(StringGrid* grid) const
{
    if (grid == t_.featureGrid)
        return { tr("Save predictors table"), tr("List of predictors"),
            tr("Relationship of features with %1").arg(t_.variable) };
    if (grid == t_.historyGrid)
        return { tr("Save History Table"), tr("History table"), tr("Classification history") };
    if (grid == t_.classificationGrid)
        return { tr("Save Classification Table"), tr("Document Classification Results"), tr("Classification") };
    // These pages use one name for all three titles; a grid that matches none of the targets gets
    // the confusion matrix's name.
    const QString page = grid == t_.confusionListGrid ? tr("Error lists")
        : grid == t_.errorGrid                        ? tr("Review errors")
                                                      : tr("Confusion Matrix");
    return { page, page, page };
}

void ClassificationOutput::GridCommandClick(StringGrid* grid, GridCommand command)
{
    if (!grid)
        return;
    const GridTitles titles = gridTitles(grid);
    // Covers every command, so that a standard exception ends in a message instead of passing
    // through Qt's event handling.
    try {
        switch (command) {
        case GridCommand::Save:
            // The chooser and the opener are read at the time of the command, so they can be set
            // after the menus are made.
            SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, titles.save, false,
                *grid, saveTableChooser, saveTableOpener);
            break;
        case GridCommand::Print:
            PrintTheGrid(titles.print, grid);
            break;
        case GridCommand::Append:
            session_.data().Reports().AddGridPage(titles.append, QString(), false, *grid);
            break;
        case GridCommand::CopyText:
            // The number picks the format: 0 for text, and 1 in the next case for HTML.
            CopyGridAs(grid, 0);
            break;
        case GridCommand::CopyHtml:
            CopyGridAs(grid, 1);
            break;
        case GridCommand::CopyPicture:
            CopyGridAsPicture(grid);
            break;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void ClassificationOutput::ChartCommandClick(Chart* chart, ChartCommand command)
{
    if (!chart)
        return;
    // Made for every command, though only appending to the report uses it.
    const QString title = chart == t_.historyChart
        ? tr("Classification history")
        : tr("Distribution of %1 across %2").arg(t_.classChartFeature, t_.variable);
    try {
        switch (command) {
        case ChartCommand::Save:
            SaveChartToDisk(chart, session_.settings());
            break;
        case ChartCommand::Append:
            AppendChartToReport(session_.data().Reports(), title, *chart);
            break;
        case ChartCommand::CopyBitmap:
            chart->CopyAsBitmap();
            break;
        case ChartCommand::CopyMetafile:
            chart->CopyAsMetafile();
            break;
        case ChartCommand::Edit:
            if (chart == t_.classChart)
                editClassChart();
            else
                editHistoryChart();
            break;
        case ChartCommand::Print:
            PrintGraphic(chart->renderImage());
            break;
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

void ClassificationOutput::editClassChart()
{
    // Made at the first edit with the default look; later edits start from what the last accepted
    // one left.
    if (!classChartLook_)
        classChartLook_ = std::make_unique<BarSettings>();
    ChartOptionsDialog dialog(
        *t_.classChart, int(FrequencyChartKind::HorizontalBars), *classChartLook_, &parent_, true);
    // Leaving without accepting returns before the kept look or the chart is written to here.
    if (t_.runDialog(dialog) != QDialog::Accepted)
        return;
    dialog.ApplyChartConfig();
    dialog.takeSettings(*classChartLook_);
    // Has to follow takeSettings, or the chart would get the look from before this edit.
    t_.classChart->layers().setBarLook(classChartLook_->look());
}

void ClassificationOutput::editHistoryChart()
{
    // A line chart: its bar look is left as it is, whatever the dialog holds.
    BarSettings unused;
    ChartOptionsDialog dialog(*t_.historyChart, 0, unused, &parent_);
    dialog.showLinePages();
    if (t_.runDialog(dialog) == QDialog::Accepted)
        dialog.ApplyChartConfig();
}

// To be called once, with all the targets set: a second call would connect every menu again and
// open it twice.
void ClassificationOutput::addOutputMenus()
{
    for (StringGrid* grid : { t_.featureGrid, t_.confusionMatrix, t_.confusionListGrid, t_.errorGrid, t_.historyGrid,
             t_.classificationGrid }) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(grid, &QWidget::customContextMenuRequested, &parent_, [this, grid](const QPoint& at) {
            // The menu can live on the stack because exec below returns only when it closes; the
            // actions copy the grid and command they need.
            QMenu menu(&parent_);
            const auto add = [&](const QString& text, GridCommand c) {
                QObject::connect(menu.addAction(text), &QAction::triggered, &parent_,
                    [this, grid, c] { GridCommandClick(grid, c); });
            };
            add(tr("Save..."), GridCommand::Save);
            add(tr("Print..."), GridCommand::Print);
            add(tr("Append to report"), GridCommand::Append);
            menu.addSeparator();
            add(tr("Copy table as text"), GridCommand::CopyText);
            add(tr("Copy table as HTML"), GridCommand::CopyHtml);
            add(tr("Copy table as picture"), GridCommand::CopyPicture);
            if (grid == t_.errorGrid) {
                // The view counts rows without the fixed ones, so they are added back: with one
                // fixed row, view row 0 is grid row 1. A click below the rows gives -1, which
                // disables the action.
                const int row = grid->indexAt(at).isValid() ? grid->indexAt(at).row() + grid->fixedRows() : -1;
                menu.addSeparator();
                // The text is looked up under the window's translation context, not this class's
                // own.
                QAction* change
                    = menu.addAction(QCoreApplication::translate("vx::ClassificationWindow", "Change value..."));
                change->setEnabled(row >= 1);
                QObject::connect(change, &QAction::triggered, &parent_, [this, row] { t_.changeActualValue(row); });
            }
            // A scroll area reports the position in its viewport's coordinates, so the viewport
            // maps it; the chart below maps its own.
            menu.exec(grid->viewport()->mapToGlobal(at));
        });
    }
    for (Chart* chart : { t_.classChart, t_.historyChart }) {
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(chart, &QWidget::customContextMenuRequested, &parent_, [this, chart](const QPoint& at) {
            QMenu menu(&parent_);
            const auto add = [&](const QString& text, ChartCommand c) {
                QObject::connect(menu.addAction(text), &QAction::triggered, &parent_,
                    [this, chart, c] { ChartCommandClick(chart, c); });
            };
            add(tr("Save..."), ChartCommand::Save);
            add(tr("Append to report"), ChartCommand::Append);
            add(tr("Copy as bitmap"), ChartCommand::CopyBitmap);
            add(QObject::tr("Copy as Metafile"), ChartCommand::CopyMetafile);
            add(QObject::tr("Edit chart..."), ChartCommand::Edit);
            // Only the history chart's menu offers printing, although ChartCommandClick would
            // print either chart.
            if (chart == t_.historyChart)
                add(QObject::tr("Print..."), ChartCommand::Print);
            menu.exec(chart->mapToGlobal(at));
        });
    }
}

} // namespace vx

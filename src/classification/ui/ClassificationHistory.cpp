// The classification window's "History" page: the measures of each validation kept in its table for the
// class shown, the chart of one measure by the count of features or by another measure, and a row's
// settings restored for learning again.
#include "classification/ui/ClassificationHistory.h"

#include "classification/FeatureSelection.h"
#include "classification/NearestNeighbours.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationState.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace vx
{

// Keeps the history table, its chart and the learning controls in step. Column 0 holds the method,
// and a row where it is empty counts as unused; columns 1 to 4 describe the run and columns 5 to 9
// show the measures, in the order of the names returned here. Column 11 holds the details from
// which the measures are filled again when another class is shown. Changes to the class, the
// plotted measures or the rows end in redrawing the chart from the table, while a double click
// reads a row's texts back into the controls and the selection dialog.
QStringList ClassificationHistory::measureNames()
{
    return { tr("Nominal Accuracy"), tr("Ordinal Accuracy"), tr("Precision"), tr("Recall"), tr("F1") };
}

ClassificationHistory::ClassificationHistory(
    const ClassificationControls& ui, LearningSteps& steps, const ClassificationState& state, NearestNeighbours& knn)
    : ui_(ui)
    , steps_(steps)
    , state_(state)
    , knn_(knn)
{
}

void ClassificationHistory::fillHistoryMeasures(int row)
{
    // With no class chosen the index is -1, which is raised to 0. The loop below needs at least
    // five entries from the details, in the order of the measure names.
    const QStringList details = DetailsColumns(ui_.HGrid->cell(11, row), std::max(0, ui_.ShowClass->currentIndex()));
    // The details are read with a decimal point whatever the locale, then shown in the user's:
    // "0.8125" appears as "0,8125" where a comma is used. An empty measure stays blank instead of
    // becoming 0.
    for (int c = 0; c < 5; ++c)
        ui_.HGrid->setCell(
            5 + c, row, details[c].isEmpty() ? QString() : QLocale().toString(details[c].toDouble(), 'f', 4));
}

void ClassificationHistory::ShowClassChange()
{
    // Rows without details have nothing to compute from and keep the measures they show.
    for (int r = 1; r < ui_.HGrid->rowCount(); ++r)
        if (!ui_.HGrid->cell(11, r).isEmpty())
            fillHistoryMeasures(r);
    UpdateChart();
}

void ClassificationHistory::PlotWhatChange()
{
    const QString previous = ui_.PlotWhat2->currentText();
    ui_.PlotWhat2->clear();
    ui_.PlotWhat2->addItem(tr("Attributes"));
    // The measure on the left axis is left out, so it can't be plotted against itself. If it was
    // the one chosen for the bottom axis, the search below finds nothing and the choice falls back
    // to the first entry, the count of features.
    for (const QString& m : measureNames())
        if (m != ui_.PlotWhat->currentText())
            ui_.PlotWhat2->addItem(m);
    ui_.PlotWhat2->setCurrentIndex(std::max(0, ui_.PlotWhat2->findText(previous)));
    UpdateChart();
}

void ClassificationHistory::UpdateChart()
{
    std::vector<QStringList> rows;
    for (int r = 1; r < ui_.HGrid->rowCount(); ++r) {
        if (ui_.HGrid->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < ui_.HGrid->colCount(); ++c)
            cells << ui_.HGrid->cell(c, r);
        rows.push_back(cells);
    }
    ui_.HistoryChart->clearSeries();
    if (rows.empty())
        return;
    const bool byFeatures = ui_.PlotWhat2->currentIndex() <= 0;
    // The name is looked up because this list lacks the left axis's measure and its indexes shift:
    // with Recall on the left, Precision is entry 3 here but measure 2, thus column 7.
    const int x = byFeatures ? 2 : 5 + int(measureNames().indexOf(ui_.PlotWhat2->currentText()));
    const int y = 5 + std::max(0, ui_.PlotWhat->currentIndex());
    // Starting at 1 keeps the bottom axis from having an empty range; with 120 features as the
    // largest count it runs to 126.
    double maxX = 1;
    for (const HistoryLine& line : HistoryChartLines(rows, x, y)) {
        if (line.points.isEmpty())
            continue;
        ui_.HistoryChart->addLineSeries(line.label, line.points);
        for (const QPointF& p : line.points)
            maxX = std::max(maxX, p.x());
    }
    ui_.HistoryChart->setLineMarkersVisible(true);
    ui_.HistoryChart->setLegendVisible(true);
    ui_.HistoryChart->axes().setTitle(Chart::Axis::Left, ui_.PlotWhat->currentText());
    ui_.HistoryChart->axes().setRange(Chart::Axis::Left, 0, 1);
    ui_.HistoryChart->axes().setIncrement(Chart::Axis::Left, 0.1);
    ui_.HistoryChart->axes().setTitle(
        Chart::Axis::Bottom, byFeatures ? tr("Number of features") : ui_.PlotWhat2->currentText());
    if (byFeatures) {
        ui_.HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, maxX * 1.05);
    } else {
        ui_.HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, 1);
        ui_.HistoryChart->axes().setIncrement(Chart::Axis::Bottom, 0.1);
    }
}

void ClassificationHistory::DeleteHistoryBtnClick()
{
    // The current row stands in only when no row is selected; with neither, the table is written
    // back unchanged.
    QList<int> rows = ui_.HGrid->selectedRows();
    if (rows.isEmpty() && ui_.HGrid->currentGridRow() >= 1)
        rows << ui_.HGrid->currentGridRow();
    std::vector<QStringList> kept;
    for (int r = 1; r < ui_.HGrid->rowCount(); ++r) {
        if (rows.contains(r))
            continue;
        QStringList cells;
        for (int c = 0; c < ui_.HGrid->colCount(); ++c)
            cells << ui_.HGrid->cell(c, r);
        kept.push_back(cells);
    }
    ui_.HGrid->beginUpdate();
    // The heading and one row remain at the least, so deleting the last run leaves a blank row,
    // which the chart and the double click pass over.
    ui_.HGrid->setRowCount(std::max(2, int(kept.size()) + 1));
    for (int r = 1; r < ui_.HGrid->rowCount(); ++r)
        for (int c = 0; c < ui_.HGrid->colCount(); ++c)
            ui_.HGrid->setCell(c, r, size_t(r - 1) < kept.size() ? kept[size_t(r - 1)].value(c) : QString());
    ui_.HGrid->endUpdate();
    UpdateChart();
}

void ClassificationHistory::HGridDblClickCell(int row)
{
    if (!state_.prepared || row < 1 || row >= ui_.HGrid->rowCount() || ui_.HGrid->cell(0, row).isEmpty())
        return;
    const QString method = ui_.HGrid->cell(0, row);
    const QString parameters = ui_.HGrid->cell(1, row);
    const QString selection = ui_.HGrid->cell(3, row);
    const QString validation = ui_.HGrid->cell(4, row);
    // Signals are held back so that no handler runs on half-restored settings; what depends on
    // these four controls is brought up to date by hand further down.
    for (QWidget* w :
        std::initializer_list<QWidget*> { ui_.ClassificationMethodList, ui_.LearnUsing, ui_.isIDF, ui_.NbKNN })
        w->blockSignals(true);
    if (method.contains(QLatin1String("Bayes"))) {
        ui_.ClassificationMethodList->setCurrentIndex(int(ClassifierMethod::NaiveBayes));
    } else {
        ui_.ClassificationMethodList->setCurrentIndex(int(ClassifierMethod::NearestNeighbours));
        const qsizetype dash = method.indexOf(QLatin1Char('-'));
        bool ok = false;
        // The number after the first dash is the count of neighbours: "-15" gives 15 and "-250" is
        // cut to 100. Without a valid number the spin box keeps its value.
        const int k = dash >= 0 ? method.mid(dash + 1).trimmed().toInt(&ok) : 0;
        if (ok && k >= 1)
            ui_.NbKNN->setValue(std::min(k, 100));
    }
    static const QStringList kUsing { QStringLiteral("Occur"), QStringLiteral("Freq"), QStringLiteral("% Words"),
        QStringLiteral("% Keywords") };
    // The position in the list is the entry to choose, so a text starting with "Freq" selects
    // entry 1; an unknown start leaves the choice alone.
    for (int i = int(kUsing.size()) - 1; i >= 0; --i)
        if (parameters.startsWith(kUsing[i])) {
            ui_.LearnUsing->setCurrentIndex(i);
            break;
        }
    // A weight is looked for only after " x ": "Freq x idf" gives 1, while plain "Freq" gives 0,
    // no weighting.
    int weighting = 0;
    if (parameters.contains(QLatin1String(" x "))) {
        if (parameters.contains(QLatin1String(" idf")))
            weighting = 1;
        else if (parameters.contains(QLatin1String(" chi")))
            weighting = 2;
        else if (parameters.contains(QLatin1String(" max")))
            weighting = 3;
    }
    ui_.isIDF->setCurrentIndex(weighting);
    for (QWidget* w :
        std::initializer_list<QWidget*> { ui_.ClassificationMethodList, ui_.LearnUsing, ui_.isIDF, ui_.NbKNN })
        w->blockSignals(false);
    knn_.setK(ui_.NbKNN->value());
    const bool knn = ui_.ClassificationMethodList->currentIndex() == int(ClassifierMethod::NearestNeighbours);
    ui_.NbKNN->setVisible(knn);
    ui_.KnnLabel->setVisible(knn);
    ui_.chkUniform->setVisible(!knn);

    SelectFeaturesDialog& dialog = steps_.selectionDialog();
    FeatureSelectionCriteria c = dialog.criteria(StatBase(ui_.BaseStat->currentIndex()));
    if (selection.contains(QLatin1String("All"))) {
        c.type = SelectionType::All;
    } else {
        c.type = SelectionType::Select;
        // Biserial is tested first; of the other texts, those without "Max" mean the global
        // chi-square.
        c.statistic = selection.contains(QLatin1String("Biserial")) ? SelectionStatistic::Biserial
            : !selection.contains(QLatin1String("Max"))             ? SelectionStatistic::GlobalChi2
                                                                    : SelectionStatistic::MaxChi2;
        c.optimization = selection.contains(QLatin1String("opt"));
        c.count = ui_.HGrid->cell(2, row).toInt();
    }
    dialog.setCriteria(c);
    // The suffix names the base of the statistics; a text without one keeps the current base. The
    // statistics are computed again only if the base differs.
    const int base = selection.contains(QLatin1String("-O")) ? 0
        : selection.contains(QLatin1String("-F"))            ? 1
        : selection.contains(QLatin1String("-W"))            ? 2
                                                             : ui_.BaseStat->currentIndex();
    if (base != ui_.BaseStat->currentIndex()) {
        ui_.BaseStat->setCurrentIndex(base);
        steps_.BaseStatChange();
    }
    // The order has to match the validation list, as the index found is used there: "10 folds"
    // selects entry 2. The count check passes over an entry that list doesn't have.
    static const QStringList kValidations { QStringLiteral("Leave"), QStringLiteral("20 folds"),
        QStringLiteral("10 folds"), QStringLiteral("5 folds"), QStringLiteral("External") };
    for (int i = 0; i < kValidations.size(); ++i)
        if (validation.startsWith(kValidations[i]) && i < ui_.CrossvalidationMethod->count()) {
            ui_.CrossvalidationMethod->setCurrentIndex(i);
            break;
        }
    // Selecting comes after the base is restored, because the criteria are taken for the base now
    // shown.
    steps_.SelectFeatures(dialog.criteria(StatBase(ui_.BaseStat->currentIndex())));
    steps_.markRelearn();
    ui_.Notebook->setCurrentIndex(ClassificationControls::LearnPage);
    // Called directly because the weighting was set with its signals blocked.
    steps_.isIDFChange();
}

} // namespace vx

// The classification window's "History" page: the measures of each validation kept in its table for the
// class shown, the chart of one measure by the count of features or by another measure, and a row's
// settings restored for learning again.
#include "classification/ui/ClassificationHistory.h"

#include "classification/FeatureSelection.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationWindow.h"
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

QStringList ClassificationHistory::measureNames()
{
    return { tr("Nominal Accuracy"), tr("Ordinal Accuracy"), tr("Precision"), tr("Recall"), tr("F1") };
}

ClassificationHistory::ClassificationHistory(ClassificationWindow& window)
    : w_(window)
{
}

void ClassificationHistory::fillHistoryMeasures(int row)
{
    const QStringList details = DetailsColumns(w_.HGrid->cell(11, row), std::max(0, w_.ShowClass->currentIndex()));
    for (int c = 0; c < 5; ++c)
        w_.HGrid->setCell(
            5 + c, row, details[c].isEmpty() ? QString() : QLocale().toString(details[c].toDouble(), 'f', 4));
}

void ClassificationHistory::ShowClassChange()
{
    for (int r = 1; r < w_.HGrid->rowCount(); ++r)
        if (!w_.HGrid->cell(11, r).isEmpty())
            fillHistoryMeasures(r);
    UpdateChart();
}

void ClassificationHistory::PlotWhatChange()
{
    const QString previous = w_.PlotWhat2->currentText();
    w_.PlotWhat2->clear();
    w_.PlotWhat2->addItem(tr("Attributes"));
    for (const QString& m : measureNames())
        if (m != w_.PlotWhat->currentText())
            w_.PlotWhat2->addItem(m);
    w_.PlotWhat2->setCurrentIndex(std::max(0, w_.PlotWhat2->findText(previous)));
    UpdateChart();
}

void ClassificationHistory::UpdateChart()
{
    std::vector<QStringList> rows;
    for (int r = 1; r < w_.HGrid->rowCount(); ++r) {
        if (w_.HGrid->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < w_.HGrid->colCount(); ++c)
            cells << w_.HGrid->cell(c, r);
        rows.push_back(cells);
    }
    w_.HistoryChart->clearSeries();
    if (rows.empty())
        return;
    const bool byFeatures = w_.PlotWhat2->currentIndex() <= 0;
    const int x = byFeatures ? 2 : 5 + int(measureNames().indexOf(w_.PlotWhat2->currentText()));
    const int y = 5 + std::max(0, w_.PlotWhat->currentIndex());
    double maxX = 1;
    for (const HistoryLine& line : HistoryChartLines(rows, x, y)) {
        if (line.points.isEmpty())
            continue;
        w_.HistoryChart->addLineSeries(line.label, line.points);
        for (const QPointF& p : line.points)
            maxX = std::max(maxX, p.x());
    }
    w_.HistoryChart->setLineMarkersVisible(true);
    w_.HistoryChart->setLegendVisible(true);
    w_.HistoryChart->axes().setTitle(Chart::Axis::Left, w_.PlotWhat->currentText());
    w_.HistoryChart->axes().setRange(Chart::Axis::Left, 0, 1);
    w_.HistoryChart->axes().setIncrement(Chart::Axis::Left, 0.1);
    w_.HistoryChart->axes().setTitle(
        Chart::Axis::Bottom, byFeatures ? tr("Number of features") : w_.PlotWhat2->currentText());
    if (byFeatures) {
        w_.HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, maxX * 1.05);
    } else {
        w_.HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, 1);
        w_.HistoryChart->axes().setIncrement(Chart::Axis::Bottom, 0.1);
    }
}

void ClassificationHistory::DeleteHistoryBtnClick()
{
    QList<int> rows = w_.HGrid->selectedRows();
    if (rows.isEmpty() && w_.HGrid->currentGridRow() >= 1)
        rows << w_.HGrid->currentGridRow();
    std::vector<QStringList> kept;
    for (int r = 1; r < w_.HGrid->rowCount(); ++r) {
        if (rows.contains(r))
            continue;
        QStringList cells;
        for (int c = 0; c < w_.HGrid->colCount(); ++c)
            cells << w_.HGrid->cell(c, r);
        kept.push_back(cells);
    }
    w_.HGrid->beginUpdate();
    w_.HGrid->setRowCount(std::max(2, int(kept.size()) + 1));
    for (int r = 1; r < w_.HGrid->rowCount(); ++r)
        for (int c = 0; c < w_.HGrid->colCount(); ++c)
            w_.HGrid->setCell(c, r, size_t(r - 1) < kept.size() ? kept[size_t(r - 1)].value(c) : QString());
    w_.HGrid->endUpdate();
    UpdateChart();
}

void ClassificationHistory::HGridDblClickCell(int row)
{
    if (!w_.state_.prepared || row < 1 || row >= w_.HGrid->rowCount() || w_.HGrid->cell(0, row).isEmpty())
        return;
    const QString method = w_.HGrid->cell(0, row);
    const QString parameters = w_.HGrid->cell(1, row);
    const QString selection = w_.HGrid->cell(3, row);
    const QString validation = w_.HGrid->cell(4, row);
    for (QWidget* w :
        std::initializer_list<QWidget*> { w_.ClassificationMethodList, w_.LearnUsing, w_.isIDF, w_.NbKNN })
        w->blockSignals(true);
    if (method.contains(QLatin1String("Bayes"))) {
        w_.ClassificationMethodList->setCurrentIndex(0);
    } else {
        w_.ClassificationMethodList->setCurrentIndex(1);
        const qsizetype dash = method.indexOf(QLatin1Char('-'));
        bool ok = false;
        const int k = dash >= 0 ? method.mid(dash + 1).trimmed().toInt(&ok) : 0;
        if (ok && k >= 1)
            w_.NbKNN->setValue(std::min(k, 100));
    }
    static const QStringList kUsing { QStringLiteral("Occur"), QStringLiteral("Freq"), QStringLiteral("% Words"),
        QStringLiteral("% Keywords") };
    for (int i = int(kUsing.size()) - 1; i >= 0; --i)
        if (parameters.startsWith(kUsing[i])) {
            w_.LearnUsing->setCurrentIndex(i);
            break;
        }
    int weighting = 0;
    if (parameters.contains(QLatin1String(" x "))) {
        if (parameters.contains(QLatin1String(" idf")))
            weighting = 1;
        else if (parameters.contains(QLatin1String(" chi")))
            weighting = 2;
        else if (parameters.contains(QLatin1String(" max")))
            weighting = 3;
    }
    w_.isIDF->setCurrentIndex(weighting);
    for (QWidget* w :
        std::initializer_list<QWidget*> { w_.ClassificationMethodList, w_.LearnUsing, w_.isIDF, w_.NbKNN })
        w->blockSignals(false);
    w_.knn_.setK(w_.NbKNN->value());
    const bool knn = w_.ClassificationMethodList->currentIndex() == 1;
    w_.NbKNN->setVisible(knn);
    w_.knnLabel_->setVisible(knn);
    w_.chkUniform->setVisible(!knn);

    w_.ensureSelectionDialog();
    FeatureSelectionCriteria c = w_.selectDialog_->criteria(StatBase(w_.BaseStat->currentIndex()));
    if (selection.contains(QLatin1String("All"))) {
        c.type = SelectionType::All;
    } else {
        c.type = SelectionType::Select;
        c.statistic = selection.contains(QLatin1String("Biserial")) ? SelectionStatistic::Biserial
            : !selection.contains(QLatin1String("Max"))             ? SelectionStatistic::GlobalChi2
                                                                    : SelectionStatistic::MaxChi2;
        c.optimization = selection.contains(QLatin1String("opt"));
        c.count = w_.HGrid->cell(2, row).toInt();
    }
    w_.selectDialog_->setCriteria(c);
    const int base = selection.contains(QLatin1String("-O")) ? 0
        : selection.contains(QLatin1String("-F"))            ? 1
        : selection.contains(QLatin1String("-W"))            ? 2
                                                             : w_.BaseStat->currentIndex();
    if (base != w_.BaseStat->currentIndex()) {
        w_.BaseStat->setCurrentIndex(base);
        w_.BaseStatChange();
    }
    static const QStringList kValidations { QStringLiteral("Leave"), QStringLiteral("20 folds"),
        QStringLiteral("10 folds"), QStringLiteral("5 folds"), QStringLiteral("External") };
    for (int i = 0; i < kValidations.size(); ++i)
        if (validation.startsWith(kValidations[i]) && i < w_.CrossvalidationMethod->count()) {
            w_.CrossvalidationMethod->setCurrentIndex(i);
            break;
        }
    w_.SelectFeatures(w_.selectDialog_->criteria(StatBase(w_.BaseStat->currentIndex())));
    w_.markRelearn();
    w_.Notebook->setCurrentIndex(ClassificationWindow::LearnPage);
    w_.isIDFChange();
}

} // namespace vx

// The classification window's experiments: the experiment window with the learning settings copied
// into it, and the rows of an experiment applied and run one count of features after another.
#include "classification/ui/ClassificationExperiments.h"

#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationWindow.h"
#include "classification/ui/ExperimentWindow.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "common/environment/ProjectState.h"
#include "common/userio/Progress.h"
#include "engine/run/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace vx
{

ClassificationExperiments::ClassificationExperiments(ClassificationWindow& window)
    : w_(window)
{
}

ExperimentWindow* ClassificationExperiments::experimentWindow()
{
    if (!w_.experiment_) {
        w_.experiment_ = new ExperimentWindow(w_, &w_);
        w_.experiment_->Statistic->setCurrentIndex(std::clamp(w_.options_.batchSelection, 0, 2));
        if (!w_.options_.batchSamples.isEmpty())
            w_.experiment_->Samples->setText(w_.options_.batchSamples);
        w_.experiment_->Optimization->setChecked(w_.options_.batchOptimize);
    }
    return w_.experiment_;
}

bool ClassificationExperiments::experimentRunning() const
{
    return w_.experimentRunning_;
}

void ClassificationExperiments::setExperimentRunning(bool running)
{
    w_.experimentRunning_ = running;
}

void ClassificationExperiments::GetKwicClick()
{
    ExperimentWindow* e = experimentWindow();
    e->Method->setCurrentIndex(w_.ClassificationMethodList->currentIndex());
    e->LearnUsing->setCurrentIndex(w_.LearnUsing->currentIndex());
    e->BaseStat->setCurrentIndex(w_.BaseStat->currentIndex());
    e->Weighting->setCurrentIndex(w_.isIDF->currentIndex());
    e->NbK->setValue(w_.NbKNN->value());
    e->Validation->clear();
    for (int i = 0; i < w_.CrossvalidationMethod->count(); ++i)
        e->Validation->addItem(w_.CrossvalidationMethod->itemText(i));
    e->Validation->setCurrentIndex(w_.CrossvalidationMethod->currentIndex());
    e->FileLabel->setText(QFileInfo(w_.session_.project().DataFileName).fileName());
    e->VariableLabel->setText(w_.variable_);
    e->CheckButtons();
    w_.runDialog(*e);
}

void ClassificationExperiments::requestStop()
{
    w_.session_.progress().StopRequested = true;
}

bool ClassificationExperiments::ApplyExperimentRow(const ParsedExperimentRow& row)
{
    if (!w_.state_.prepared || !row.method)
        return false;
    const int validation = int(ValidationMethodNames().indexOf(row.validation));
    if (validation < 0)
        return false;
    w_.ClassificationMethodList->setCurrentIndex(int(*row.method));
    if (row.k)
        w_.NbKNN->setValue(*row.k);
    w_.knn_.setK(w_.NbKNN->value());
    w_.isIDF->setCurrentIndex(int(row.weighting));
    w_.isIDFChange();
    w_.LearnUsing->setCurrentIndex(int(row.learnUsing));
    w_.ensureSelectionDialog();
    FeatureSelectionCriteria c = w_.selectDialog_->criteria(StatBase(w_.BaseStat->currentIndex()));
    if (row.statistic)
        c.statistic = *row.statistic;
    c.optimization = row.optimization;
    w_.selectDialog_->setCriteria(c);
    w_.selectDialog_->isCycle = row.cycle;
    w_.selectDialog_->isOptimize = row.hiddenOptimization;
    if (row.base && int(*row.base) != w_.BaseStat->currentIndex()) {
        w_.BaseStat->setCurrentIndex(int(*row.base));
        w_.BaseStatChange();
    }
    w_.CrossvalidationMethod->setCurrentIndex(validation);
    w_.HistoryNotebook->setCurrentIndex(1);
    w_.markRelearn();
    return true;
}

void ClassificationExperiments::RunExperimentCount(int count)
{
    if (!w_.state_.prepared)
        return;
    w_.ensureSelectionDialog();
    FeatureSelectionCriteria c = w_.selectDialog_->criteria(StatBase(w_.BaseStat->currentIndex()));
    c.type = SelectionType::Select;
    c.count = std::clamp(count, 1, std::max(1, int(w_.state_.run.features.size())));
    w_.selectDialog_->setCriteria(c);
    w_.SelectFeatures(w_.selectDialog_->criteria(StatBase(w_.BaseStat->currentIndex())));
    w_.LearnBtnClick();
    w_.history_->UpdateChart();
}

} // namespace vx

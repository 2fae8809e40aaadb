// The classification window's experiments: the experiment window with the learning settings copied
// into it, and the rows of an experiment applied and run one count of features after another.
#include "classification/ui/ClassificationExperiments.h"

#include "classification/ClassificationOptions.h"
#include "classification/NearestNeighbours.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationState.h"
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
#include <utility>

namespace vx
{

// Carries learning settings between the classification window and the experiment window. Opening
// copies the learning controls into the experiment window, which is made once and then reused. To
// run a row, its settings are first written back into the learning controls and the selection
// dialog; a count of features is then selected, learned and charted from what these hold. They are
// the state both steps share, so a row has to be applied before its counts are run.
ClassificationExperiments::ClassificationExperiments(ExperimentTargets targets)
    : t_(std::move(targets))
{
}

ExperimentWindow* ClassificationExperiments::experimentWindow()
{
    if (!window_) {
        window_ = new ExperimentWindow(*this, &t_.parent);
        // The kept options are copied only when the window is made; a kept index outside 0 to 2 is
        // pulled to the nearer end, and empty samples leave the window's own text.
        window_->Statistic->setCurrentIndex(std::clamp(t_.options.batchSelection, 0, 2));
        if (!t_.options.batchSamples.isEmpty())
            window_->Samples->setText(t_.options.batchSamples);
        window_->Optimization->setChecked(t_.options.batchOptimize);
    }
    return window_;
}

void ClassificationExperiments::showHistoryTab(int tab) const
{
    t_.ui.HistoryNotebook->setCurrentIndex(tab);
}

void ClassificationExperiments::GetKwicClick()
{
    ExperimentWindow* e = experimentWindow();
    e->Method->setCurrentIndex(t_.ui.ClassificationMethodList->currentIndex());
    e->LearnUsing->setCurrentIndex(t_.ui.LearnUsing->currentIndex());
    e->BaseStat->setCurrentIndex(t_.ui.BaseStat->currentIndex());
    e->Weighting->setCurrentIndex(t_.ui.isIDF->currentIndex());
    e->NbK->setValue(t_.ui.NbKNN->value());
    // The list is refilled from the learning page, so that the index copied below means the same
    // validation in both windows.
    e->Validation->clear();
    for (int i = 0; i < t_.ui.CrossvalidationMethod->count(); ++i)
        e->Validation->addItem(t_.ui.CrossvalidationMethod->itemText(i));
    e->Validation->setCurrentIndex(t_.ui.CrossvalidationMethod->currentIndex());
    e->FileLabel->setText(QFileInfo(t_.session.project().DataFileName).fileName());
    e->VariableLabel->setText(t_.variable);
    e->CheckButtons();
    t_.runDialog(*e);
}

void ClassificationExperiments::requestStop()
{
    t_.session.progress().StopRequested = true;
}

bool ClassificationExperiments::ApplyExperimentRow(const ParsedExperimentRow& row)
{
    if (!t_.state.prepared || !row.method)
        return false;
    // Looked up before a control is touched, so a refused row leaves the settings as they were.
    const int validation = int(ValidationMethodNames().indexOf(row.validation));
    if (validation < 0)
        return false;
    t_.ui.ClassificationMethodList->setCurrentIndex(int(*row.method));
    if (row.k)
        t_.ui.NbKNN->setValue(*row.k);
    // Read back from the spin box, so a row without a count uses the value already there and one
    // out of range uses what the box accepted.
    t_.knn.setK(t_.ui.NbKNN->value());
    t_.ui.isIDF->setCurrentIndex(int(row.weighting));
    t_.steps.isIDFChange();
    t_.ui.LearnUsing->setCurrentIndex(int(row.learnUsing));
    SelectFeaturesDialog& dialog = t_.steps.selectionDialog();
    // Starting from the dialog's criteria keeps what the row doesn't name, such as the statistic
    // when it has none.
    FeatureSelectionCriteria c = dialog.criteria(StatBase(t_.ui.BaseStat->currentIndex()));
    if (row.statistic)
        c.statistic = *row.statistic;
    c.optimization = row.optimization;
    dialog.setCriteria(c);
    dialog.isCycle = row.cycle;
    dialog.isOptimize = row.hiddenOptimization;
    if (row.base && int(*row.base) != t_.ui.BaseStat->currentIndex()) {
        t_.ui.BaseStat->setCurrentIndex(int(*row.base));
        t_.steps.BaseStatChange();
    }
    t_.ui.CrossvalidationMethod->setCurrentIndex(validation);
    t_.ui.HistoryNotebook->setCurrentIndex(ClassificationControls::HistoryGraphPage);
    t_.steps.markRelearn();
    return true;
}

void ClassificationExperiments::RunExperimentCount(int count)
{
    if (!t_.state.prepared)
        return;
    SelectFeaturesDialog& dialog = t_.steps.selectionDialog();
    FeatureSelectionCriteria c = dialog.criteria(StatBase(t_.ui.BaseStat->currentIndex()));
    c.type = SelectionType::Select;
    // A count of 500 with 320 features becomes 320, and 0 becomes 1; the inner maximum keeps the
    // upper bound from falling below 1 when there are no features.
    c.count = std::clamp(count, 1, std::max(1, int(t_.state.run.features.size())));
    dialog.setCriteria(c);
    t_.steps.SelectFeatures(dialog.criteria(StatBase(t_.ui.BaseStat->currentIndex())));
    t_.steps.LearnBtnClick();
    t_.history.UpdateChart();
}

} // namespace vx

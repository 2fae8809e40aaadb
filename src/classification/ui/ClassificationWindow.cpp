// The classification window (see ClassificationWindow.h).
#include "classification/ui/ClassificationWindow.h"

#include "classification/Apply.h"
#include "classification/ui/ClassificationApply.h"
#include "classification/ui/ClassificationExperiments.h"
#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationOutput.h"
#include "classification/ui/ClassificationPages.h"
#include "classification/ui/ClassificationPublish.h"

#include "classification/ui/ApplyDialogs.h"
#include "classification/ui/ExperimentWindow.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/settings/IniFile.h"
#include "common/ui/Chart.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/text/FieldText.h"
#include "data/transform/Formula.h"
#include "data/ui/window/DocumentEditor.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/Session.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include <QDir>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vx
{

namespace
{

    // Stands between the variables and the command item. It is not a variable's name, so choosing
    // it leaves the Run button disabled.
    const QString kSeparator = QString(39, QChar(0x2014));
    // Only marked for translation here; ResetList translates it when it fills the list, because
    // the translators are not loaded yet when constants are initialised.
    const char* const kSelectVariables = QT_TRANSLATE_NOOP("vx::ClassificationWindow", " Select variables...");

    // The folder of the work folder into which a test database package is unpacked.
    QString splitFolder(const ProgramState& program)
    {
        const QString base = program.WorkTempFolder.isEmpty() ? QDir::tempPath() : program.WorkTempFolder;
        return QDir(base).filePath(QStringLiteral("Split"));
    }

    // A step of a long command failed: "Line #" and the step reached.
    struct StepFailure {
        // Carries the innermost step out through the callers: PrepareData counts from 100 and
        // buildMatrix from 300, while RunBtnClick has small numbers of its own. A number thus
        // tells which method failed.
        int step;
    };

    QString people(double value, int decimals)
    {
        return QLocale().toString(value, 'f', decimals);
    }

} // namespace

// history_ has to exist before experiments_, which dereferences it. Members are initialised in the
// order the class declares them, not in the order of this list, so moving a declaration can break
// this. The lambdas reach output_ through this when they are called; it does not exist yet, so
// none may be called during construction.
ClassificationWindow::ClassificationWindow(
    Session& session, MainState& main, AnalysisRunner& runner, MainWindowPort* form)
    : DockableWindow(QStringLiteral("ClassificationDlg"), tr("Automatic Document Classification"), widgetOf(form))
    , session_(session)
    , main_(main)
    , form_(form)
    , runner_(runner)
    , history_(std::make_unique<ClassificationHistory>(*this, *this, state_, knn_))
    , experiments_(std::make_unique<ClassificationExperiments>(
          ExperimentTargets { *this, *this, *history_, state_, knn_, session_, options_, variable_,
              [this](QDialog& d) { return runDialog(d); }, [this] { return chooseTestDatabase(); },
              [this] { output_->ChartCommandClick(HistoryChart, ClassificationOutput::ChartCommand::Edit); }, *this }))
    , pages_(std::make_unique<ClassificationPages>(*this, *this, knn_, classChartFeature_, *this))
{
    // Gives publish_ and apply_ the same view of the learned model. It refers to the members that
    // LearnProcess rewrites, so both follow each learning without being told.
    const LearnedClassifierView learned { state_, learnedOptions_, learnedWeights_, learnedVariable_, lastFoldLearning_,
        bayes_, knn_, [this] {
            // Learning again before Classify or Export is work of its own: a Stop left from earlier
            // work (an experiment's) would leave the model empty.
            session_.progress().StopRequested = false;
            // Learns from all the cases, then hands the grid's marks to the classifiers as a step
            // of its own, as TestModel does before testing.
            LearnProcess(true);
            applySelectionToClassifiers();
        } };
    publish_ = std::make_unique<ClassificationPublish>(session, form, learned, *this);
    apply_ = std::make_unique<ClassificationApply>(ApplyTargets {
        *this, session_, learned, [this](QDialog& d) { return runDialog(d); }, chooseOpenFile, analyzeText, *this });
    setObjectName(QStringLiteral("ClassificationDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook);
    pages_->buildSettingsPage();
    pages_->buildFeaturesPage();
    pages_->buildLearnPage();
    pages_->buildHistoryPage();
    apply_->buildApplyPage();
    setLaterTabsEnabled(false, false, false, false);
    // Made once the pages hold the grids and charts it acts on.
    output_ = std::make_unique<ClassificationOutput>(session_, *this,
        ClassificationOutputTargets { FeatureGrid, ConfusionMatrix, ConfusionListGrid, ErrorGrid, HGrid,
            ClassificationGrid, ClassChart, HistoryChart, variable_, classChartFeature_,
            [this](QDialog& d) { return runDialog(d); }, [this](int row) { return changeActualValue(row); } });
    output_->addOutputMenus();
    // Refreshes the two pages as they come to the front, since what they show depends on work done
    // on the other pages.
    connect(Notebook, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == ApplyPage)
            apply_->CheckButtons();
        else if (page == HistoryPage)
            history_->UpdateChart();
    });
    bayes_.Init(1);
    knn_.Init(1);
}

ClassificationWindow::~ClassificationWindow()
{
    WriteTraceLog(QStringLiteral("CL Start"));
    try {
        // The grid that ClearData empties is a descendant of this widget and still exists here; Qt
        // deletes the children later, in the base class's destructor.
        ClearData(false);
    } catch (...) {
        // A destructor must not throw; what is cleared is the window's own results, and its options are not saved here.
    }
    WriteTraceLog(QStringLiteral("CL End"));
}

// Modal dialogs go through here so that execDialog, when set, can answer them without showing
// them.
int ClassificationWindow::runDialog(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

// The settings page has no flag: it stays enabled, as the place from which a run starts.
void ClassificationWindow::setLaterTabsEnabled(bool selectFeatures, bool learn, bool history, bool apply)
{
    Notebook->setTabEnabled(FeaturesPage, selectFeatures);
    Notebook->setTabEnabled(LearnPage, learn);
    Notebook->setTabEnabled(HistoryPage, history);
    Notebook->setTabEnabled(ApplyPage, apply);
}

// ---------------------------------------------------------------- docking and the variable list

void ClassificationWindow::classificationPageOpened(QWidget* page)
{
    Attach(page);
    ResetList();
    // Saves the options only when data is prepared. At the first opening none is, so the controls'
    // initial values do not overwrite the saved options before LoadOptions reads them.
    ClearData(true);
    // The first activation takes the saved options, before the user chooses anything on the page.
    if (!optionsLoaded_)
        LoadOptions();
}

void ClassificationWindow::classificationProjectChanged()
{
    ResetList();
    ClearData(true);
}

void ClassificationWindow::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    setLaterTabsEnabled(false, false, false, false);
    Notebook->setCurrentIndex(SettingsPage);
    ProcessPendingEvents();
}

void ClassificationWindow::ResetList()
{
    const QString previous = Criteria->currentText();
    const QStringList variables = session_.project().IndependentVariables;
    // The signals are held back while the list is refilled: CriteriaChange takes the last item for
    // the command that opens the choice of variables, and in a half-filled list the last item is
    // something else.
    Criteria->blockSignals(true);
    Criteria->clear();
    Criteria->addItems(variables);
    Criteria->addItem(kSeparator);
    Criteria->addItem(tr(kSelectVariables));
    // The variable chosen before is kept if it still exists, then the crosstab's variable is
    // tried, then the first one. With no variables the index stays -1 and nothing is selected.
    int at = variables.indexOf(previous);
    if (at < 0 && crossWithText)
        at = variables.indexOf(crossWithText());
    if (at < 0 && !variables.isEmpty())
        at = 0;
    Criteria->setCurrentIndex(at);
    Criteria->blockSignals(false);
    // Set here because the blocked signals kept CriteriaChange from doing it; the separator, the
    // command item and an empty choice do not count as variables.
    RunBtn->setEnabled(variables.contains(Criteria->currentText()));
}

void ClassificationWindow::CriteriaChange()
{
    // The last item opens the choice of variables (compared by place: its caption is translated).
    if (Criteria->currentIndex() == Criteria->count() - 1 && Criteria->count() > 1) {
        if (ChooseIndependentVariables(session_, this, execDialog))
            ResetList();
        // Leaves the command item, so that it can be chosen again and is never taken for a
        // variable. With an empty variable list, index 0 is the separator, and the test below
        // disables Run.
        Criteria->setCurrentIndex(0);
    }
    RunBtn->setEnabled(session_.project().IndependentVariables.contains(Criteria->currentText()));
    // The later pages still show the data of the former variable; they open again after the next
    // run.
    setLaterTabsEnabled(false, false, false, false);
}

// Empties the matrix, the classifiers and the validation's counts. The run, statistics and records
// keep their content until they are replaced by the next run; prepared being false is what stops
// BaseStatChange and LearnBtnClick from using them.
void ClassificationWindow::ClearData(bool saveOptions)
{
    if (!state_.prepared)
        return;
    try {
        if (saveOptions)
            SaveOptions();
        state_.matrix = DoubleMatrix();
        bayes_.Clear();
        knn_.Clear();
        state_.tally.clear();
        state_.confusion = ConfusionCounts {};
        // The grid keeps its heading row and one blank data row. Other methods recognise the blank
        // row by its empty feature name.
        FeatureGrid->setRowCount(2);
        for (int c = 0; c < FeatureGrid->colCount(); ++c)
            FeatureGrid->setCell(c, 1, QString());
        state_.relearn = true;
    } catch (...) {
        ShowProgramMessage(tr("Error when clearing data"));
    }
    // Outside the try block, so the data counts as unprepared even when clearing it failed
    // halfway.
    state_.prepared = false;
}

// ---------------------------------------------------------------- RUN

void ClassificationWindow::RunBtnClick()
{
    // Tells the catch-all below how far the command came: an ordinary exception in ReadCaseRecords
    // shows "Line #5", while a StepFailure from buildMatrix keeps its own number, such as 301.
    int step = 0;
    try {
        ShowProgress(tr("Initializing"), false, 0);
        step = 1;
        ShowProgress(tr("Collecting data"), false, 0);
        // The features come from the last text analysis, so changed settings need a new analysis
        // before the data is read.
        if (session_.project().SettingsChanged) {
            if (runAnalysis)
                runAnalysis();
            else
                AnalysisTrigger::run(runner_, session_.project(), main_);
        }
        // Fixed for the whole run; the list may be changed later without changing what the
        // prepared data belongs to.
        variable_ = Criteria->currentText();
        step = 2;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Qt keeps override cursors on a stack, so the one set above has to be taken off on the
        // failing path too before the exception goes on.
        try {
            PrepareData();
        } catch (...) {
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        step = 3;
        if (!optionsLoaded_)
            LoadOptions();
        // The Apply page stays closed until LearnBtnClick has run on the new data.
        setLaterTabsEnabled(true, true, true, false);
        Notebook->setCurrentIndex(FeaturesPage);
        step = 5;
        ReadCaseRecords();
        step = 7;
        // Earlier validations belong to another run's data, so the history starts again with one
        // blank row, which ShowValidationResults fills first.
        HGrid->setRowCount(2);
        for (int c = 0; c < HGrid->colCount(); ++c)
            HGrid->setCell(c, 1, QString());
        // A running experiment keeps its table, since it is still filling it.
        if (ExperimentWindow* e = experiments_->openedWindow(); e && !experiments_->experimentRunning())
            e->ClearTable();
        HistoryChart->clearSeries();
        // Kept for each feature whichever weighting is chosen. The chi-square arguments are passed
        // as 0 because this weighting is asked for from the case counts alone.
        idfSnapshot_.assign(size_t(state_.run.features.size()), 0.0);
        for (qsizetype i = 0; i < state_.run.features.size(); ++i)
            idfSnapshot_[size_t(i)] = FeatureWeight(
                FeatureWeighting::Idf, state_.run.processedCases, state_.run.featureCases[size_t(i)], 0, 0, 0, 0);
        // Computes the chosen weights from the statistics just made and marks the model as stale;
        // it has to follow PrepareData, which finds the chi-square maxima.
        isIDFChange();
        ShowProgress(QString(), false, 0);
    } catch (const StepFailure& f) {
        ShowProgress(QString(), false, 0);
        ShowMessageBox(tr("Line #%1").arg(f.step), QString(), false);
    } catch (...) {
        ShowProgress(QString(), false, 0);
        ShowMessageBox(tr("Line #%1").arg(step), QString(), false);
    }
}

// Reads the run, builds the matrix, then fills one grid row for each feature, in that order
// because each step reads the result of the one before. The prepared flag is set last, so a
// failure midway leaves the data marked as unprepared.
void ClassificationWindow::PrepareData()
{
    int step = 100;
    try {
        if (state_.prepared)
            ClearData(true);
        step = 101;
        state_.run = readRun ? readRun(variable_) : ReadClassificationRun(session_, variable_);
        frequencies_
            = frequencySource ? frequencySource(state_.run.features) : EngineCaseFrequencies(state_.run.features);
        // With a replaced frequency source this stays an empty function, so that the engine is not
        // asked about features it does not hold.
        positiveFrequencies_ = frequencySource ? std::function<CasePositiveCounts(int)>()
                                               : EngineCasePositiveFrequencies(state_.run.features);
        step = 102;
        buildMatrix();
        step = 103;
        const int features = int(state_.run.features.size());
        FeatureGrid->beginUpdate();
        // Row 0 is the heading, so 5 features need 6 rows; with none, one blank data row is kept.
        FeatureGrid->setRowCount(std::max(2, features + 1));
        ClassList->clear();
        // ClassListChange goes by an item's place, so these two stay first and the class labels
        // follow from FirstClassShown on.
        ClassList->addItems({ tr("<all classes>"), tr("<selected>") });
        ClassList->addItems(state_.run.classLabels);
        ClassList->setCurrentIndex(AllFeaturesShown);
        step = 104;
        state_.stats.assign(size_t(features), FeatureStat {});
        // fillFeatureRow only ever raises the two maxima, so they must start at 0 before the first
        // row.
        maxGlobalChi2_ = maxMaxChi2_ = 0;
        QElapsedTimer shown;
        shown.start();
        for (int i = 0; i < features; ++i) {
            // Every feature starts selected, which is what the description "All" set below says.
            FeatureGrid->setCell(0, i + 1, QStringLiteral("Y"));
            fillFeatureRow(i + 1, i);
            // The progress is shown at most twice a second, to keep its drawing from slowing down
            // the filling of a long grid.
            if (shown.elapsed() >= 500) {
                ShowProgress(tr("Feature grid"), false, double(i) / features * 100);
                shown.restart();
            }
        }
        FeatureGrid->endUpdate();
        step = 105;
        // From here on a row's place no longer tells the feature's index, so the other methods
        // look the feature up by its name in column 1.
        FeatureGrid->sortByColumn(4, false);
        FeatureGrid->autoSizeColumns(10);
        // Holds the rates as text separated by tabs, which is of no use to a reader;
        // SelectFeatures takes the same text from the statistics.
        FeatureGrid->setColumnHidden(8, true);
        step = 106;
        // Undoes a filter left by ClassListChange. The hiding counts data rows without the
        // heading, hence r - 1.
        for (int r = 1; r < FeatureGrid->rowCount(); ++r)
            FeatureGrid->setRowHidden(r - 1, false);
        if (features > 0)
            FeatureGridSelectCell(1);
        step = 108;
        bayes_.Init(1);
        knn_.Init(1);
        handEdited_ = false;
        state_.selectionDescription = QStringLiteral("All");
        state_.prepared = true;
        state_.relearn = true;
        ShowSelectionCount();
        ShowProgress(QString(), false, 0);
    } catch (const StepFailure&) {
        // Passed on unchanged, so that the number from buildMatrix is not replaced by the step of
        // this method.
        throw;
    } catch (...) {
        throw StepFailure { step };
    }
}

void ClassificationWindow::buildMatrix()
{
    int step = 300;
    try {
        // Gives the matrix column of each case, counted from 1, with 0 for a case that has no
        // class. A case of class index 1 gets column 2; index -1 gets 0, and so does a case beyond
        // the end of caseClass. If a case number occurs twice, emplace keeps the first entry.
        std::unordered_map<int, int> classOf;
        for (size_t i = 0; i < state_.run.caseNumbers.size(); ++i)
            classOf.emplace(
                state_.run.caseNumbers[i], i < state_.run.caseClass.size() ? state_.run.caseClass[i] + 1 : 0);
        step = 301;
        state_.matrix = BuildFeatureClassMatrix(
            int(state_.run.features.size()), int(state_.run.classValues.size()), state_.run.caseNumbers,
            [&](int caseNumber) {
                // The frequencies may name a case that is not in the run; it is treated like a
                // case without a class.
                const auto it = classOf.find(caseNumber);
                return it == classOf.end() ? 0 : it->second;
            },
            frequencies_, StatBase(BaseStat->currentIndex()));
        step = 302;
    } catch (...) {
        throw StepFailure { step };
    }
}

// Computes one feature's statistics and shows them. The row counts from 1 because of the heading,
// the feature from 0 as in the run, and the matrix from 1, hence feature + 1 below.
void ClassificationWindow::fillFeatureRow(int row, int feature)
{
    FeatureClassInput in;
    in.total = state_.run.featureTotals[size_t(feature)];
    in.cases = state_.run.featureCases[size_t(feature)];
    in.processedCases = state_.run.processedCases;
    in.totalWords = state_.run.totalWords;
    in.classCases = state_.run.classCases;
    in.classWords = state_.run.classWords;
    for (int w = 1; w <= state_.matrix.columnCount(); ++w)
        in.cells.push_back(state_.matrix.Get(feature + 1, w));
    const FeatureStat st = FindStat(in, StatBase(BaseStat->currentIndex()),
        std::vector<QString>(state_.run.classLabels.begin(), state_.run.classLabels.end()));
    // Stored at full precision under the feature's index, which sorting the grid does not change;
    // the cells hold rounded texts.
    state_.stats[size_t(feature)] = st;
    // The maxima are final only after the last row, so isIDFChange, which scales the weights by
    // them, must not run before all the rows are filled.
    maxGlobalChi2_ = std::max(maxGlobalChi2_, st.globalChi2);
    maxMaxChi2_ = std::max(maxMaxChi2_, st.maxChi2);
    FeatureGrid->setCell(1, row, state_.run.features[feature]);
    FeatureGrid->setCell(2, row, people(st.globalChi2, 2));
    FeatureGrid->setCell(3, row, people(st.globalP, 4));
    FeatureGrid->setCell(4, row, people(st.maxChi2, 2));
    FeatureGrid->setCell(5, row, people(st.maxP, 4));
    FeatureGrid->setCell(6, row, people(st.biserial, 4));
    FeatureGrid->setCell(7, row, st.classText);
    FeatureGrid->setCell(8, row, st.rateText);
}

void ClassificationWindow::ReadCaseRecords()
{
    state_.records.clear();
    state_.records.reserve(state_.run.caseNumbers.size());
    for (size_t i = 0; i < state_.run.caseNumbers.size(); ++i) {
        CaseRecord r;
        r.caseNumber = state_.run.caseNumbers[i];
        // -1 stands for a case without a class and becomes an empty class value in the record. The
        // records keep the order of caseNumbers, and caseWords needs an entry for each of them.
        const int c = i < state_.run.caseClass.size() ? state_.run.caseClass[i] : -1;
        r.classValue = c >= 0 ? state_.run.classValues[c] : QString();
        r.wordCount = state_.run.caseWords[i];
        state_.records.push_back(r);
    }
}

// ---------------------------------------------------------------- feature statistics and selection

void ClassificationWindow::BaseStatChange()
{
    if (!state_.prepared)
        return;
    try {
        // Without the reset, a larger maximum found with the former statistic would remain and
        // distort the weights.
        maxGlobalChi2_ = maxMaxChi2_ = 0;
        buildMatrix();
        // Rows keep their features; they are found by name.
        for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
            const int feature = int(state_.run.features.indexOf(FeatureGrid->cell(1, r)));
            if (feature >= 0)
                fillFeatureRow(r, feature);
        }
        // Sorted only after the loop: moving rows while it runs could skip some features and fill
        // others twice.
        FeatureGrid->sortByColumn(4, false);
        // A selection made in the dialog is repeated, because its criteria rank the features by
        // figures that have just changed. This also replaces marks changed by hand. Without such a
        // selection the marks stay.
        if (selectionDialogUsed_ && selectDialog_)
            SelectFeatures(selectDialog_->criteria(StatBase(BaseStat->currentIndex())));
        // Has to follow the refilled rows, whose new statistics and maxima go into the weights;
        // the model becomes stale with them.
        isIDFChange();
        FeatureGridSelectCell(std::max(1, FeatureGrid->currentGridRow()));
    } catch (const StepFailure& f) {
        ShowMessageBox(tr("Line #%1").arg(f.step), QString(), false);
    } catch (...) {
        // There is no step counter here, so a failure outside buildMatrix shows the fixed number
        // 104.
        ShowMessageBox(tr("Line #%1").arg(104), QString(), false);
    }
}

void ClassificationWindow::ClassListChange()
{
    const int choice = ClassList->currentIndex();
    const QString label = ClassList->currentText();
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        bool shown = true;
        if (choice == SelectedFeaturesShown) {
            // The list shows the marks as they are when it is chosen; marks changed later do not
            // hide or show rows until the next choice.
            shown = FeatureGrid->cell(0, r) == QLatin1String("Y");
        } else if (choice >= FirstClassShown) {
            // The labels the "Predict" text names, between its non-breaking blanks.
            const QStringList named = FeatureGrid->cell(7, r).split(kNbsp, Qt::SkipEmptyParts);
            shown = named.contains(label);
        }
        FeatureGrid->setRowHidden(r - 1, !shown);
    }
    FeatureGrid->sortByColumn(4, false);
}

void ClassificationWindow::isIDFChange()
{
    const FeatureWeighting w = FeatureWeighting(isIDF->currentIndex());
    // A feature that has no statistics yet keeps the neutral weight 1.
    state_.weights.assign(size_t(state_.run.features.size()), 1.0);
    for (size_t i = 0; i < state_.weights.size() && i < state_.stats.size(); ++i)
        state_.weights[i] = FeatureWeight(w, state_.run.processedCases, state_.run.featureCases[i],
            state_.stats[i].globalChi2, maxGlobalChi2_, state_.stats[i].maxChi2, maxMaxChi2_);
    // The model was learned with the former weights, so it can be neither validated nor exported
    // before it is learned again.
    markRelearn();
}

// Draws the class chart of the feature in a grid row. Row 0 is the heading, and the blank row has
// no known feature; in both cases the chart stays as it is.
void ClassificationWindow::FeatureGridSelectCell(int row)
{
    if (row < 1 || row >= FeatureGrid->rowCount())
        return;
    const int feature = int(state_.run.features.indexOf(FeatureGrid->cell(1, row)));
    if (feature < 0)
        return;
    // Only what the chart's values need is filled in, the class sizes and the feature's cells; the
    // totals keep their defaults.
    FeatureClassInput in;
    in.classCases = state_.run.classCases;
    in.classWords = state_.run.classWords;
    for (int w = 1; w <= state_.matrix.columnCount(); ++w)
        in.cells.push_back(state_.matrix.Get(feature + 1, w));
    const StatBase base = StatBase(BaseStat->currentIndex());
    const std::vector<double> values = ClassChartValues(in, base);
    const QString& name = state_.run.features[feature];
    classChartFeature_ = name;
    ClassChart->clearSeries();
    ClassChart->setTitleText((base == StatBase::Occurrence ? tr("Percentage of cases with %1")
            : base == StatBase::Frequency                  ? tr("Average frequency of %1 per case")
                                                           : tr("Rate of %1 per 1000 words"))
                                 .arg(name));
    // Holds class indices in the order of display. Labels and bars are both taken through it, so
    // the order 2, 0, 1 puts class 2 first in both and the two lists stay in step.
    const std::vector<int> order = ClassChartOrder(values, SortOnValues->isChecked());
    QStringList labels;
    QList<double> bars;
    for (int w : order) {
        labels << (w < state_.run.classLabels.size() ? state_.run.classLabels[w] : QString());
        bars << values[size_t(w)];
    }
    ClassChart->addBarSeries(name, labels, bars, true, true);
    const QStringList named = FeatureGrid->cell(7, row).split(kNbsp, Qt::SkipEmptyParts);
    // Bars of the classes that the "Predict" text names are red, the others blue; this is told by
    // the label, since the sorting has moved the bars.
    for (qsizetype p = 0; p < labels.size(); ++p)
        ClassChart->setPointColor(0, int(p), named.contains(labels[p]) ? QColor(0xCC, 0, 0) : QColor(0x63, 0x83, 0xFA));
}

void ClassificationWindow::setChartBelow(bool below)
{
    // The share the chart had in the place it leaves is kept for the next time it goes there.
    const QList<int> sizes = FeatureSplit->sizes();
    // Stays 0 while the splitter has not been laid out, and then the stored shares are left alone.
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
    // chartBelow_ still names the place being left, so it must not be changed before this. Sizes
    // of 600 and 200 store a share of 25; the limits of 5 and 95 keep either part from vanishing
    // for good.
    if (total > 0)
        (chartBelow_ ? chartShareBelow_ : chartShareRight_) = std::clamp(sizes[1] * 100 / total, 5, 95);
    chartBelow_ = below;
    ChartBelowBtn->setChecked(below);
    ChartRightBtn->setChecked(!below);
    FeatureSplit->setOrientation(below ? Qt::Vertical : Qt::Horizontal);
    const int share = below ? chartShareBelow_ : chartShareRight_;
    const int room = below ? FeatureSplit->height() : FeatureSplit->width();
    // Before the window is laid out there is no height or width; any whole will do, because the
    // splitter scales the sizes in proportion. A share of 25 in 800 gives 600 and 200.
    const int whole = room > 0 ? room : 1000;
    FeatureSplit->setSizes({ whole * (100 - share) / 100, whole * share / 100 });
}

// Made at first use and then kept, so that the user finds the last criteria again and
// BaseStatChange can repeat them.
SelectFeaturesDialog& ClassificationWindow::selectionDialog()
{
    if (!selectDialog_) {
        selectDialog_ = new SelectFeaturesDialog(this);
        FeatureSelectionCriteria c;
        // The options come from a file, so numbers outside the choices are brought to the nearest
        // one before the cast.
        c.type = SelectionType(std::clamp(options_.selectType, 1, 3));
        c.count = options_.nbFeatures.toInt();
        c.statistic = SelectionStatistic(std::clamp(options_.selectionMethod, 0, 2));
        c.optimization = options_.optimize;
        selectDialog_->setMaximum(int(state_.run.features.size()));
        selectDialog_->setCriteria(c);
    }
    // Repeated at each call: the dialog lives through several runs, and each may have another
    // number of features.
    selectDialog_->setMaximum(int(state_.run.features.size()));
    return *selectDialog_;
}

void ClassificationWindow::SelectBtnClick()
{
    SelectFeaturesDialog& dialog = selectionDialog();
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    SelectFeatures(dialog.criteria(StatBase(BaseStat->currentIndex())));
    // From now on BaseStatChange repeats this selection; a cancelled dialog does not get here and
    // changes nothing.
    selectionDialogUsed_ = true;
}

void ClassificationWindow::SelectFeatures(const FeatureSelectionCriteria& criteria)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    handEdited_ = false;
    // The statistic's column in the grid: 2 for the global chi-square, 4 for the largest one, 6
    // for the biserial.
    const int statColumn = criteria.statistic == SelectionStatistic::GlobalChi2 ? 2
        : criteria.statistic == SelectionStatistic::MaxChi2                     ? 4
                                                                                : 6;
    // rows[i] belongs to grid row i + 1. Rows without a known feature are added too, because the
    // marks are written back by position below; leaving one out would shift all that follow.
    std::vector<SelectionRow> rows;
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        SelectionRow s;
        // Read from the shown text, so the ranking uses the value rounded to 2 decimals for the
        // chi-squares and 4 for the biserial. Rows hidden by the class filter take part as well.
        s.value = ClassificationPages::cellNumber(FeatureGrid->cell(statColumn, r));
        s.predict = FeatureGrid->cell(7, r);
        const int feature = int(state_.run.features.indexOf(FeatureGrid->cell(1, r)));
        if (feature >= 0) {
            s.bestClass = state_.stats[size_t(feature)].bestClass;
            for (const QString& v : state_.stats[size_t(feature)].rateText.split('\t', Qt::SkipEmptyParts))
                s.rates.push_back(v.toDouble());
        }
        rows.push_back(s);
    }
    // The qualification is needed: inside the class, the plain name means this method and not the
    // free function that chooses.
    const std::vector<char> chosen = vx::SelectFeatures(rows, criteria, int(state_.run.classValues.size()));
    for (size_t i = 0; i < chosen.size(); ++i)
        FeatureGrid->setCell(0, int(i) + 1, chosen[i] ? QStringLiteral("Y") : QStringLiteral("N"));
    state_.selectionDescription = SelectionDescription(criteria);
    ShowSelectionCount();
    QApplication::restoreOverrideCursor();
}

// Like the other ways to change the marks, this does not make the model stale: the marks reach the
// classifiers just before testing, through applySelectionToClassifiers, so the learned model can
// be tested with another selection.
void ClassificationWindow::selectAllFeatures()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        FeatureGrid->setCell(0, r, QStringLiteral("Y"));
    state_.selectionDescription = QStringLiteral("All");
    handEdited_ = false;
    ShowSelectionCount();
}

void ClassificationWindow::unselectAllFeatures()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        FeatureGrid->setCell(0, r, QStringLiteral("N"));
    state_.selectionDescription = QStringLiteral("None");
    handEdited_ = false;
    ShowSelectionCount();
}

void ClassificationWindow::FeatureGridCheckBoxClick(int row)
{
    if (row < 1 || row >= FeatureGrid->rowCount() || FeatureGrid->cell(1, row).isEmpty())
        return;
    FeatureGrid->setCell(
        0, row, FeatureGrid->cell(0, row) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
    // Adds " *" to the selection's description in the next history row, since the description
    // alone no longer tells which features were used. Choosing by criteria, all or none takes it
    // back.
    handEdited_ = true;
    ShowSelectionCount();
}

// Counts hidden rows as well, since the class filter does not change the selection. The blank row
// of an empty run has no name and is left out even when it was marked.
int ClassificationWindow::selectedFeatureCount() const
{
    int count = 0;
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        if (FeatureGrid->cell(0, r) == QLatin1String("Y") && !FeatureGrid->cell(1, r).isEmpty())
            ++count;
    return count;
}

void ClassificationWindow::ShowSelectionCount()
{
    SelectionLabel->setText(
        tr("Selection: %1 of %2 features").arg(selectedFeatureCount()).arg(state_.run.features.size()));
}

// ---------------------------------------------------------------- learning and validation

void ClassificationWindow::markRelearn()
{
    state_.relearn = true;
    ExportBtn->setEnabled(false);
}

// The number of neighbours concerns only kNN and the uniform prior only naive Bayes, so one is
// shown in place of the other.
void ClassificationWindow::ClassificationMethodListChange()
{
    const bool knn = ClassificationMethodList->currentIndex() == int(ClassifierMethod::NearestNeighbours);
    NbKNN->setVisible(knn);
    KnnLabel->setVisible(knn);
    chkUniform->setVisible(!knn);
    markRelearn();
}

// The lists' indices are cast straight to the enumerations, so the items must keep the order of
// the enumerators.
LearningOptions ClassificationWindow::learningOptions() const
{
    LearningOptions o;
    o.method = ClassifierMethod(ClassificationMethodList->currentIndex());
    o.k = NbKNN->value();
    // The qualification names the type, which the list of the same name hides inside the class.
    o.learnUsing = vx::LearnUsing(LearnUsing->currentIndex());
    o.weighting = FeatureWeighting(isIDF->currentIndex());
    o.uniformPrior = chkUniform->isChecked();
    o.ordinal = WeightedOrdinal->isChecked();
    o.validation = ValidationMethod(CrossvalidationMethod->currentIndex());
    return o;
}

LearningContext ClassificationWindow::learningContext()
{
    LearningContext c;
    // A pointer into the window's state: the context must not be used after the records have been
    // read anew.
    c.records = &state_.records;
    c.featureCount = int(state_.run.features.size());
    c.options = learningOptions();
    c.weights = state_.weights;
    c.frequencies = frequencies_;
    c.positiveFrequencies = positiveFrequencies_;
    // The texts of the cases are handed over for the nearest neighbours only; caseText, when set,
    // takes the place of reading them from the session.
    if (c.options.method == ClassifierMethod::NearestNeighbours)
        c.caseText = caseText
            ? caseText
            : std::function<QString(int)>([this](int caseNumber) { return CaseDescription(session_, caseNumber); });
    c.stopRequested = [this] { return session_.progress().StopRequested; };
    return c;
}

// While an experiment runs, its own window shows the progress. Otherwise a percentage near 0 is
// passed with an empty text, the same form the other methods use to end a progress display.
void ClassificationWindow::showClassificationProgress(const QString& text, double percent)
{
    if (ExperimentWindow* e = experiments_->openedWindow(); e && experiments_->experimentRunning()) {
        e->setMeter(percent);
        return;
    }
    ShowProgress(percent <= 0.001 ? QString() : text, false, percent);
}

void ClassificationWindow::LearnBtnClick()
{
    if (!state_.prepared)
        return;
    const ValidationMethod validation = ValidationMethod(CrossvalidationMethod->currentIndex());
    ResultsNotebook->setCurrentIndex(0);
    // A validation with folds learns again each time, even when no setting has changed, so that it
    // gets a new random division.
    if (FoldCount(validation) > 0)
        state_.relearn = true;
    // A stop left from earlier work would end this learning at its first check.
    session_.progress().StopRequested = false;
    try {
        if (state_.relearn) {
            // The seed is kept because the test has to start from the same one. It is renewed only
            // with a new learning, so testing the same model again repeats the same random
            // numbers.
            session_.formulaRandom().reseed();
            rememberedSeed_ = session_.formulaRandom().seed;
            LearnProcess(false);
        }
        // Learning has used up random numbers. Going back to its seed makes the test start from
        // the same sequence, also when the model was learned in an earlier call; otherwise the two
        // could divide the cases into different folds.
        session_.formulaRandom().seed = rememberedSeed_;
        if (!session_.progress().StopRequested)
            TestModel();
        // The table of errors is left out during an experiment, whose validations follow each
        // other without anyone reading it.
        if (!session_.progress().StopRequested && !experiments_->experimentRunning())
            ShowPredictionErrors();
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowProgramMessage(tr("Error during the validation"));
    }
    Notebook->setTabEnabled(ApplyPage, true);
    // A stopped or failed learning leaves relearn set, and then there is nothing to export.
    ExportBtn->setEnabled(!state_.relearn);
    session_.progress().StopRequested = false;
    ShowProgress(QString(), false, 0);
}

// Learns from the current settings and keeps a record of them. With withoutFolds, all the cases
// are learned from, whatever validation is chosen, as publishing and classifying new texts need
// it.
void ClassificationWindow::LearnProcess(bool withoutFolds)
{
    learnedVariable_ = Criteria->currentText();
    LearningContext c = learningContext();
    // Changed in the context only; the user's choice in the list stays.
    if (withoutFolds)
        c.options.validation = ValidationMethod::LeaveOneOut;
    // Tells PublishModel that the naive Bayes model was made for testing with folds and must be
    // learned again whole before it is written out.
    lastFoldLearning_ = FoldCount(c.options.validation) > 0 && c.options.method == ClassifierMethod::NaiveBayes;
    // The controls may change after the learning, so what reads the model later, such as
    // PublishModel and ClassifyCaseRecords, goes by these and not by the lists.
    learnedOptions_ = c.options;
    learnedWeights_ = c.weights;
    c.progress = [this](double p) { showClassificationProgress(tr("Learning"), p); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowProgress(tr("Learning"), false, 0);
    try {
        LearnCaseRecords(c, bayes_, knn_, session_.formulaRandom());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    // A stopped learning leaves the model incomplete, so it stays marked as stale and is learned
    // again next time.
    if (!session_.progress().StopRequested)
        state_.relearn = false;
}

// Passes the grid's marks to both classifiers, whichever is in use. The feature is found by its
// name because the rows are sorted, and the blank row is passed over.
void ClassificationWindow::applySelectionToClassifiers()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        const int feature = int(state_.run.features.indexOf(FeatureGrid->cell(1, r)));
        if (feature < 0)
            continue;
        const bool on = FeatureGrid->cell(0, r) == QLatin1String("Y");
        bayes_.SetFeatureActive(feature, on);
        knn_.SetFeatureActive(feature, on);
    }
}

// Tests the learned model with the features now marked and shows the results. The tally comes
// first, the confusion counts are made from it and the measures from both, so the order of these
// steps is fixed.
void ClassificationWindow::TestModel()
{
    QElapsedTimer started;
    started.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    applySelectionToClassifiers();
    // Counted together with applying the marks, so the history row states the number that was
    // really tested.
    const int selected = selectedFeatureCount();
    state_.tally.clear();
    LearningContext c = learningContext();
    c.progress = [this](double p) { showClassificationProgress(tr("Testing"), p); };
    ShowProgress(tr("Testing"), false, 0);
    try {
        // An external validation reads its texts from the test table; the other methods test the
        // project's own case records.
        if (c.options.validation == ValidationMethod::External)
            ClassifyCaseRecords();
        else
            TestCaseRecords(c, bayes_, knn_, session_.formulaRandom(), state_.tally);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProgress(QString(), false, 0);
    // A stopped test has only part of the cases in its tally, so no measures are made from it and
    // no history row is added.
    if (!session_.progress().StopRequested) {
        state_.confusion = BuildConfusionCounts(state_.tally);
        state_.measures = ComputeValidationMeasures(state_.tally, state_.confusion);
        ShowValidationResults(started.elapsed(), selected);
        ShowConfusionMatrix();
    }
    QApplication::restoreOverrideCursor();
}

void ClassificationWindow::ShowValidationResults(qint64 elapsedMs, int selectedFeatures)
{
    const LearningOptions o = learningOptions();
    ResultCaption->setText(
        tr("Classification of %1 using %2 (Statistics = %3)")
            .arg(learnedVariable_, ClassificationMethodList->currentText(), LearnUsing->currentText()));
    const auto lines = ResultLines(state_.tally, state_.measures);
    ClassResult->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        ClassResult->setCell(0, i, lines[i].first);
        // The first two lines are counts and are shown as they come; the others are measures and
        // get 4 decimals in the user's locale.
        const bool count = i < 2;
        ClassResult->setCell(1, i, count ? lines[i].second : people(lines[i].second.toDouble(), 4));
    }
    ClassResult->autoSizeColumns(8);

    // The history row: the only empty data row is filled, otherwise one is appended.
    int row = HGrid->rowCount() - 1;
    if (!(HGrid->rowCount() == 2 && HGrid->cell(0, 1).isEmpty())) {
        HGrid->setRowCount(HGrid->rowCount() + 1);
        row = HGrid->rowCount() - 1;
    }
    // Both lists follow the order of their enumerations: index 1 in each gives "Freq x idf". An
    // index beyond the end gives an empty text.
    static const QStringList kUsing { QStringLiteral("Occur"), QStringLiteral("Freq"), QStringLiteral("% Words"),
        QStringLiteral("% Keywords") };
    static const QStringList kWeight { QString(), QStringLiteral(" x idf"), QStringLiteral(" x chi"),
        QStringLiteral(" x max") };
    HGrid->setCell(0, row,
        o.method == ClassifierMethod::NaiveBayes ? QStringLiteral("Naive Bayes")
                                                 : QStringLiteral("kNN-") + QString::number(o.k));
    HGrid->setCell(1, row, kUsing.value(int(o.learnUsing)) + kWeight.value(int(o.weighting)));
    HGrid->setCell(2, row, QString::number(selectedFeatures));
    HGrid->setCell(3, row, state_.selectionDescription + (handEdited_ ? QStringLiteral(" *") : QString()));
    // The table's texts are read back by a double click on the row: they stay in one language.
    HGrid->setCell(4, row, ValidationMethodNames().value(CrossvalidationMethod->currentIndex()));
    // Whole seconds, cut and not rounded: 2900 ms is shown as "2s".
    HGrid->setCell(10, row, QString::number(elapsedMs / 1000) + QLatin1Char('s'));
    HGrid->setCell(11, row, state_.measures.details);
    history_->fillHistoryMeasures(row);
    HGrid->autoSizeColumns(8);
}

// Rows are the actual classes and columns the predicted ones. For n classes, rows 0 and 1 hold the
// headings, rows 2 to n + 1 the classes and row n + 2 the totals; column 0 holds the labels,
// columns 1 to n the classes, then come the total and the precision with the recall. Two classes
// make a grid of 5 by 5.
void ClassificationWindow::ShowConfusionMatrix()
{
    const int n = state_.confusion.n;
    StringGrid& g = *ConfusionMatrix;
    g.beginUpdate();
    g.setColCount(n + 3);
    g.setRowCount(n + 3);
    g.setFixedRows(0);
    for (int c = 0; c < n + 3; ++c)
        for (int r = 0; r < n + 3; ++r)
            g.setCell(c, r, QString());
    g.setCell(0, 0, tr("Actual"));
    g.setCell(1, 0, tr("Predicted"));
    g.setCell(0, 1, tr("Frequency\nRow Pct\nCol Pct\nTot Pct"));
    const auto label = [&](int i) { return state_.classLabel(state_.tally.actualClasses.value(i)); };
    // Kept across the refill, so the user goes on seeing the same class; if it no longer occurs,
    // findText gives -1 and the choice falls back to all classes.
    const QString shownClass = ShowClass->currentText();
    ShowClass->clear();
    ShowClass->addItem(tr("<all classes>"));
    for (int i = 0; i < n; ++i)
        ShowClass->addItem(label(i));
    ShowClass->setCurrentIndex(std::max(0, ShowClass->findText(shownClass)));
    // Index n of the counts holds the sums: at(n, a) for an actual class, at(p, n) for a predicted
    // one and at(n, n) for everything.
    const double total = n > 0 ? state_.confusion.at(n, n) : 0;
    const auto pct = [](double part, double whole) {
        return whole > 0 ? QString(QLatin1Char('\n')) + people(part / whole * 100, 2) : QString();
    };
    for (int i = 0; i < n; ++i) {
        g.setCell(1 + i, 1, label(i));
        g.setCell(0, 2 + i, label(i));
    }
    g.setCell(n + 1, 1, tr("TOTAL"));
    g.setCell(n + 2, 1, tr("PRECISION\nRECALL"));
    g.setCell(0, n + 2, tr("TOTAL"));
    for (int a = 0; a < n; ++a) {
        for (int p = 0; p < n; ++p) {
            // The predicted class is the first index. With 8 cases here, 10 of the actual class,
            // 16 predicted and 40 in all, the cell reads 8, 80.00, 50.00 and 20.00: the count,
            // then the shares of row, column and total.
            const double m = state_.confusion.at(p, a);
            QString text = QString::number(int(m));
            // A class that never occurs, or is never predicted, has no share to compute, so the
            // cell shows the count alone.
            if (state_.confusion.at(n, a) > 0 && state_.confusion.at(p, n) > 0 && total > 0)
                text += pct(m, state_.confusion.at(n, a)) + pct(m, state_.confusion.at(p, n)) + pct(m, total);
            g.setCell(1 + p, 2 + a, text);
        }
        g.setCell(n + 1, 2 + a, QString::number(state_.confusion.at(n, a)) + pct(state_.confusion.at(n, a), total));
        const ClassMeasures& cm = state_.measures.classes[size_t(a)];
        // A class may lack one of the two measures; its cell then stays blank instead of showing a
        // zero.
        if (cm.precision && cm.recall)
            g.setCell(n + 2, 2 + a, people(*cm.precision, 4) + QLatin1Char('\n') + people(*cm.recall, 4));
    }
    for (int p = 0; p < n; ++p)
        g.setCell(1 + p, n + 2, QString::number(state_.confusion.at(p, n)) + pct(state_.confusion.at(p, n), total));
    g.setCell(n + 1, n + 2, QString::number(int(total)));
    g.setCell(n + 2, n + 2,
        people(state_.measures.averagePrecision, 4) + QLatin1Char('\n') + people(state_.measures.averageRecall, 4));
    g.endUpdate();
    for (int r = 0; r < n + 3; ++r)
        g.setRowHeight(r, r >= 1 ? g.defaultRowHeight() * 3 : g.defaultRowHeight());
    g.autoSizeColumns(10);
    // The diagonal, where predicted and actual class agree; the columns start at 1 and the rows at
    // 2, hence the different offsets.
    for (int i = 0; i < n; ++i)
        g.setCellColors(1 + i, 2 + i, QColor(0xDD, 0xEE, 0xDD));

    StringGrid& list = *ConfusionListGrid;
    list.setColCount(4);
    list.setRowCount(int(state_.measures.confusionList.size()) + 1);
    list.setFixedRows(1);
    list.setCell(0, 0, tr("Actual"));
    list.setCell(1, 0, tr("Predicted"));
    list.setCell(2, 0, tr("Frequency"));
    list.setCell(3, 0, QStringLiteral("P"));
    for (size_t i = 0; i < state_.measures.confusionList.size(); ++i) {
        const ConfusionListRow& r = state_.measures.confusionList[i];
        list.setCell(0, int(i) + 1, label(r.actual));
        list.setCell(1, int(i) + 1, label(r.predicted));
        list.setCell(2, int(i) + 1, QString::number(r.count));
        list.setCell(3, int(i) + 1, people(r.share, 4));
    }
    list.autoSizeColumns(10);
}

// Lists the wrongly classified cases with a score for each class. The score columns follow the
// classifier's own order of classes, which is the order of the scores in the error lines.
void ClassificationWindow::ShowPredictionErrors()
{
    const bool bayes = ClassificationMethodList->currentIndex() == int(ClassifierMethod::NaiveBayes);
    QStringList classes;
    const int k = bayes ? bayes_.classCount() : knn_.classCount();
    for (int i = 0; i < k; ++i)
        classes << (bayes ? bayes_.classValue(i) : knn_.classValue(i));
    StringGrid& g = *ErrorGrid;
    g.beginUpdate();
    g.setColCount(3 + k);
    g.setRowCount(int(state_.tally.errorLines.size()) + 1);
    // Without errors no row is fixed, and changeActualValue takes this as the sign that there is
    // no case to change.
    g.setFixedRows(state_.tally.errorLines.isEmpty() ? 0 : 1);
    g.setCell(0, 0, tr("Case #"));
    g.setCell(1, 0, tr("Actual"));
    g.setCell(2, 0, tr("Predicted"));
    for (int i = 0; i < k; ++i)
        g.setCell(3 + i, 0, state_.classLabel(classes[i]));
    for (qsizetype r = 0; r < state_.tally.errorLines.size(); ++r) {
        // A line holds the case, the actual class, the predicted class and the scores. With
        // classes A and B, "17, A, B, 0.2, 0.8" gives a blue score in column 3 for the actual
        // class and a red one in column 4 for the predicted class. A missing score gives an empty
        // cell.
        const QStringList f = state_.tally.errorLines[r].split('\t');
        g.setCell(0, int(r) + 1, f.value(0));
        g.setCell(1, int(r) + 1, state_.classLabel(f.value(1)));
        g.setCell(2, int(r) + 1, state_.classLabel(f.value(2)));
        for (int i = 0; i < k; ++i) {
            const QString score = f.value(3 + i);
            g.setCell(3 + i, int(r) + 1, bayes ? people(score.toDouble(), 4) : score);
            // Every score cell gets its colour again: a cell of an earlier review keeps none.
            if (classes[i] == f.value(2))
                g.setCellColors(3 + i, int(r) + 1, QColor(), Qt::red);
            else if (classes[i] == f.value(1))
                g.setCellColors(3 + i, int(r) + 1, QColor(), Qt::blue);
            else
                g.setCellColors(3 + i, int(r) + 1, QColor(), QColor());
        }
    }
    g.endUpdate();
    g.autoSizeColumns(10);
}

void ClassificationWindow::ErrorGridSelectCell(int row)
{
    // Emptied first, so that the text of another case never stays beside a row that cannot be
    // read.
    Preview->clear();
    if (row < 1 || row >= ErrorGrid->rowCount())
        return;
    try {
        // Here the first column is a record number of the test table, as ClassifyCaseRecords wrote
        // it, and not a case number of the project.
        if (ValidationMethod(CrossvalidationMethod->currentIndex()) == ValidationMethod::External) {
            VfpTable t;
            t.open(splitTable_);
            t.goTo(ErrorGrid->cell(0, row).toLongLong());
            Preview->setPlainText(GetTableFieldPlainText(t, session_.caseReading(), splitText_));
            t.close();
            return;
        }
        const int caseNumber = ErrorGrid->cell(0, row).toInt();
        Preview->setPlainText(documentText ? documentText(caseNumber) : CaseDocumentText(session_, caseNumber));
    } catch (const std::exception&) {
        // The preview stays empty for a case that cannot be read.
    }
}

// Lets the user correct the class value of a misclassified case in the project's data. True means
// that the value was changed; a heading, an empty list or a cancelled edit gives false and leaves
// the grid as it is.
bool ClassificationWindow::changeActualValue(int row)
{
    // An external validation's rows are records of the test table, not cases of the project.
    if (row < 1 || row >= ErrorGrid->rowCount() || ErrorGrid->fixedRows() == 0 || learnedVariable_.isEmpty()
        || ValidationMethod(CrossvalidationMethod->currentIndex()) == ValidationMethod::External)
        return false;
    DataModule& data = session_.data();
    QString chosen;
    try {
        data.DataGoTo(ErrorGrid->cell(0, row).toLongLong());
        if (!EditCaseValue(session_.projectContext(), learnedVariable_, ErrorGrid->cell(1, row), chosen, this))
            return false;
        // Read back from the data instead of taken from the edit, so the cell shows what was
        // really stored, as its label if the run knows the class.
        ErrorGrid->setCell(1, row, state_.classLabel(data.GetStringByName(learnedVariable_).trimmed()));
    } catch (const std::exception& e) {
        ShowErrorMessage(tr("The value of %1 in case %2 could not be changed: %3")
                             .arg(learnedVariable_, ErrorGrid->cell(0, row), QString::fromUtf8(e.what())));
        return false;
    }
    MarkDictionaryChanged();
    return true;
}

// ---------------------------------------------------------------- options

void ClassificationWindow::LoadOptions()
{
    // Set before anything can fail or return: a project without an options file must not be tried
    // again later, when the user has already made choices on the page.
    optionsLoaded_ = true;
    const QString file = session_.project().ProjectOptionsFile;
    if (file.isEmpty() || !QFile::exists(file))
        return;
    const IniFile ini(file);
    options_ = LoadClassificationOptions(ini, BuildFeatureCountSteps(int(state_.run.features.size())));
    const QList<QPair<QComboBox*, int>> combos { { ClassificationMethodList, options_.classifier },
        { BaseStat, options_.base }, { LearnUsing, options_.data }, { CrossvalidationMethod, options_.crossvalidation },
        { isIDF, options_.weighting }, { ClassifyWhat, options_.classify } };
    for (const auto& [c, index] : combos) {
        // Without the block, restoring the values would start the change handlers, and the one for
        // the validation method would ask the user for a test database.
        c->blockSignals(true);
        // A saved index that the list does not have leaves the current choice.
        if (index >= 0 && index < c->count())
            c->setCurrentIndex(index);
        c->blockSignals(false);
    }
    PlotWhat->setCurrentIndex(std::clamp(options_.plotY, 0, PlotWhat->count() - 1));
    // Called between the two restorations, so that the saved choice of PlotWhat2 is set last and
    // remains.
    history_->PlotWhatChange();
    PlotWhat2->setCurrentIndex(std::clamp(options_.plotX, 0, PlotWhat2->count() - 1));
    if (ExperimentWindow* e = experiments_->openedWindow()) {
        e->Statistic->setCurrentIndex(std::clamp(options_.batchSelection, 0, 2));
        if (!options_.batchSamples.isEmpty())
            e->Samples->setText(options_.batchSamples);
        e->Optimization->setChecked(options_.batchOptimize);
    }
    // Has to come before the check below, which looks for the saved fields in the test database.
    splitFile_ = options_.splitFile;
    splitText_ = options_.splitText;
    splitClass_ = options_.splitClass;
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External)) {
        // The test database is unpacked again; without it the validation returns to leave one out.
        TestDatabaseDialog d(session_.project().TextVariables, variable_, this);
        // The dialog is used without being shown: it unpacks the file and lists its fields. Both
        // saved fields must still be there, or the saved choice cannot be used.
        if (!splitFile_.isEmpty() && QFile::exists(splitFile_)
            && d.OpenFile(splitFile_, splitFolder(session_.program())) && d.TextList->findText(splitText_) >= 0
            && d.ClassList->findText(splitClass_) >= 0)
            splitTable_ = d.tablePath();
        else
            CrossvalidationMethod->setCurrentIndex(int(ValidationMethod::LeaveOneOut));
    }
    ShowSplitLabel();
    NbKNN->blockSignals(true);
    // A text that is not a number reads as 0 and so becomes 1, the smallest number of neighbours.
    NbKNN->setValue(std::clamp(options_.nbk.toInt(), 1, 100));
    NbKNN->blockSignals(false);
    const bool knn = ClassificationMethodList->currentIndex() == int(ClassifierMethod::NearestNeighbours);
    // Repeated from ClassificationMethodListChange, which the blocked signals kept from running.
    NbKNN->setVisible(knn);
    KnnLabel->setVisible(knn);
    chkUniform->setVisible(!knn);
    apply_->CheckButtons();
}

void ClassificationWindow::SaveOptions()
{
    const QString file = session_.project().ProjectOptionsFile;
    // Options are written only into an options file that exists already; none is created here.
    if (file.isEmpty() || !QFile::exists(file))
        return;
    IniFile ini(file);
    options_.classifier = ClassificationMethodList->currentIndex();
    options_.base = BaseStat->currentIndex();
    options_.data = LearnUsing->currentIndex();
    options_.crossvalidation = CrossvalidationMethod->currentIndex();
    options_.weighting = isIDF->currentIndex();
    options_.classify = ClassifyWhat->currentIndex();
    options_.nbk = QString::number(NbKNN->value());
    options_.splitFile = splitFile_;
    options_.splitText = splitText_;
    options_.splitClass = splitClass_;
    options_.plotY = PlotWhat->currentIndex();
    options_.plotX = PlotWhat2->currentIndex();
    // While the experiment window or the selection dialog has not been made, options_ keeps what
    // was loaded, so those keys are written back unchanged.
    if (const ExperimentWindow* e = experiments_->openedWindow()) {
        options_.batchSelection = e->Statistic->currentIndex();
        options_.batchSamples = e->Samples->text();
        options_.batchOptimize = e->Optimization->isChecked();
    }
    try {
        if (selectDialog_) {
            const FeatureSelectionCriteria c = selectDialog_->criteria(StatBase(BaseStat->currentIndex()));
            options_.selectType = int(c.type);
            options_.nbFeatures = QString::number(c.count);
            options_.selectionMethod = int(c.statistic);
            options_.optimize = c.optimization;
        }
    } catch (const std::exception&) {
        // The selection dialog's keys are written apart: a failure there leaves the other keys written.
    }
    if (options_.batchSamples.isEmpty())
        options_.batchSamples = BuildFeatureCountSteps(int(state_.run.features.size()));
    SaveClassificationOptions(ini, options_);
    try {
        ini.save();
    } catch (const std::exception&) {
        // Options that cannot be written keep their old values for the next start.
    }
}

// ---------------------------------------------------------------- external test database

void ClassificationWindow::CrossvalidationMethodChange()
{
    markRelearn();
    // Without a complete test database an external validation cannot run, so a cancelled dialog
    // goes back to leave one out. Setting the index may call this method again; that call finds
    // another method chosen and ends.
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External) && !chooseTestDatabase())
        CrossvalidationMethod->setCurrentIndex(int(ValidationMethod::LeaveOneOut));
    ShowSplitLabel();
}

bool ClassificationWindow::chooseTestDatabase()
{
    // Before the first run variable_ is empty, and the variable now chosen in the list takes its
    // place.
    TestDatabaseDialog d(
        session_.project().TextVariables, variable_.isEmpty() ? Criteria->currentText() : variable_, this);
    d.workFolder = splitFolder(session_.program());
    d.openFolder = QFileInfo(session_.project().DataFileName).absolutePath();
    d.chooseOpenFile = chooseOpenFile;
    // Everything is checked before a member is changed, so a cancelled or incomplete choice leaves
    // the former test database in use.
    if (runDialog(d) != QDialog::Accepted || d.tablePath().isEmpty() || d.textField().isEmpty()
        || d.classField().isEmpty())
        return false;
    // Stored with forward slashes, as Qt expects its paths; the dialog shows them in the system's
    // form.
    splitFile_ = QDir::fromNativeSeparators(d.Filename->text());
    splitTable_ = d.tablePath();
    splitText_ = d.textField();
    splitClass_ = d.classField();
    return true;
}

void ClassificationWindow::ShowSplitLabel()
{
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External)) {
        SplitFileLabel->setText(tr("FILE: %1").arg(QFileInfo(splitFile_).fileName().toUpper()));
        SplitVarLabel->setText(tr("VAR: %1 x %2").arg(splitText_, splitClass_));
    } else {
        SplitFileLabel->clear();
        SplitVarLabel->clear();
    }
}

namespace
{

    // A class field's value as the class values are written: whole numbers without decimals.
    QString classText(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return QString();
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // The text has to equal the class value the model learned, or a right prediction would
            // count as an error: 3.0 becomes "3", and 2.5 stays "2.5". Below 1e15 a whole double
            // converts to an integer without loss; larger values and infinities take the general
            // form.
            if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
                return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
        default:
            return v.toString().trimmed();
        }
    }

} // namespace

// Validates the learned model on the test table. Each record's text is analysed, turned into a
// feature vector and classified, and the result goes into the tally that TestModel evaluates.
void ClassificationWindow::ClassifyCaseRecords()
{
    // The handle and the table are declared before the cleanup object and so outlive it: it
    // destroys the clone and closes the table on the normal end and when an exception leaves the
    // method. A handle of 0 means that no clone was made.
    quint32 clone = 0;
    VfpTable t;
    struct Cleanup {
        quint32& clone;
        VfpTable& table;
        ~Cleanup()
        {
            if (clone != 0)
                ContentAnalysis_Destroy(clone);
            try {
                table.close();
            } catch (...) {
                // Closing can only fail on writing the sort index, which is rebuilt when needed; the table was only
                // read.
            }
        }
    } cleanup { clone, t };
    // The engine analyses the texts through a clone with its own setting. With analyzeText set the
    // engine is not needed, and the handle stays 0.
    if (!analyzeText) {
        clone = ContentAnalysis_CreateClone(0);
        ContentAnalysis_SetProcessLeftovers(true, clone);
    }
    t.open(splitTable_);
    // Goes by the options the model was learned with, since the controls may show others by now.
    const bool bayes = learnedOptions_.method == ClassifierMethod::NaiveBayes;
    const qint64 total = t.recordCount();
    qint64 done = 0;
    QElapsedTimer shown;
    shown.start();
    for (t.first(); !t.eof(); t.next(), ++done) {
        // Leaves a partial tally behind, which TestModel then does not evaluate.
        if (session_.progress().StopRequested)
            break;
        if (shown.elapsed() >= 500) {
            showClassificationProgress(tr("Testing"), total > 0 ? double(done) / double(total) * 100 : 0);
            shown.restart();
        }
        const qint64 record = t.recNo();
        const QString text = GetTableFieldPlainText(t, session_.caseReading(), splitText_);
        const QString actual = classText(t.value(splitClass_));
        double tokens = 0;
        const TextItems items = ParseTextItems(apply_->classifyTextItems(text, tokens, clone), tokens);
        // The vector must have the features, the counting and the weights of the learning, in the
        // same order; otherwise its positions would not match the model's.
        const std::vector<double> x = TextFeatureVector(
            items, state_.run.features, learnedOptions_.learnUsing, learnedOptions_.weighting, learnedWeights_);
        const Prediction p = ClassifyVector(learnedOptions_.method, bayes_, knn_, x, NeighbourRule::PlainVote);
        // A false result marks a wrong prediction, which is noted under the record number so that
        // ErrorGridSelectCell can find the text again. The parts follow the order in which
        // ShowPredictionErrors splits them.
        if (!state_.tally.add(actual, p.classValue, true)) {
            QString line = QString::number(record) + QLatin1Char('\t') + actual + QLatin1Char('\t') + p.classValue;
            for (double score : p.scores)
                line += QLatin1Char('\t') + (bayes ? QString::number(score, 'f', 8) : QString::number(score));
            state_.tally.errorLines << line;
        }
    }
}

void registerClassificationWindows()
{
    // Registers how the window is made, not the window itself: the function runs when the window
    // is asked for, with the main window and session of that moment.
    registerWindow(WindowKey::Classification, [](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new ClassificationWindow(session, main.state(), main.analysisRunner(), &main);
        // The crosstab window is looked up when the list is refilled: it may be made after this one.
        w->crossWithText = [] {
            // Without a crosstab window the text is empty, matches no variable, and ResetList goes
            // on to the first one.
            const auto* crosstab = programWindowAs<CrosstabWindow>(WindowKey::Crosstab);
            return crosstab ? crosstab->CrossWith->currentText() : QString();
        };
        // Stays hidden after it is made; classificationPageOpened attaches it to its page later.
        w->hide();
        return w;
    });
}

} // namespace vx

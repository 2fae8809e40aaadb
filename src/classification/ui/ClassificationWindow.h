// The "Automatic Document Classification" window: the variable to predict and RUN, which prepares the
// feature statistics, the class-by-feature matrix and the case records of the last analysis run; the
// feature grid with its class chart and selection; learning and validation with the confusion matrix,
// the confusion list and the review of errors; the history of validations. It docks into the main
// window's "Classification" page.
#pragma once

#include "classification/ClassificationOptions.h"
#include "classification/Experiments.h"
#include "classification/FeatureSelection.h"
#include "classification/FeatureStatistics.h"
#include "classification/Learning.h"
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationLink.h"
#include "classification/ui/ClassificationState.h"
#include "common/ui/DockableWindow.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "numeric/matrix/DoubleMatrix.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace vx
{

class Chart;
class ExperimentWindow;
class Session;
class SelectFeaturesDialog;
class StringGrid;
struct MainState;
class MainWindowPort;
class AnalysisRunner;
class ClassificationApply;
class ClassificationExperiments;
class ClassificationHistory;
class ClassificationPages;
class ClassificationOutput;
class ClassificationPublish;

class ClassificationWindow : public DockableWindow,
                             public ClassificationPort,
                             public ClassificationControls,
                             public ClassificationCommands
{
    Q_OBJECT
public:
    // The window learns from and classifies the session's project and last run; a run it needs goes
    // through the runner, with the main window's state. Made for the main window, "Publish" describes its
    // model's processing.
    ClassificationWindow(Session& session, MainState& main, AnalysisRunner& runner, MainWindowPort* form = nullptr);
    Session& session() const { return session_; }
    ~ClassificationWindow() override;

    void classificationPageOpened(QWidget* page) override;
    void classificationProjectChanged() override;

    void Attach(QWidget* host) override;
    // Refills the list of variables to predict from the independent variables.
    void ResetList();
    // Frees what the last preparation made (after saving the options when asked).
    void ClearData(bool saveOptions);
    void RunBtnClick() override;
    void CriteriaChange() override;
    void BaseStatChange() override;
    void ClassListChange() override;
    void isIDFChange() override;
    void FeatureGridSelectCell(int row) override;
    void SelectBtnClick() override;
    void SelectFeatures(const FeatureSelectionCriteria& criteria) override;
    void selectAllFeatures() override;
    void unselectAllFeatures() override;
    void FeatureGridCheckBoxClick(int row) override;
    void LearnBtnClick() override;
    void ClassificationMethodListChange() override;
    void ErrorGridSelectCell(int row) override;
    // "Change value...": the field editor for the predicted variable of the error row's case, opened with
    // the row's actual value; a stored change replaces the "Actual" cell and makes the results stale.
    // False when nothing changed.
    bool changeActualValue(int row);
    void LoadOptions();
    void SaveOptions();
    // "Validation:" chosen by the user: relearning; "External data" asks for the test database (a cancel
    // returns to "Leave one out").
    void CrossvalidationMethodChange() override;
    void ShowSplitLabel() override;
    // The test database dialog; false when cancelled (the choice made before stays).
    bool chooseTestDatabase();
    // The test database of "External data": the table, its text and class fields.
    QString splitTable() const { return splitTable_; }

    // The "History" page: the class shown, the chart, restoring a row's settings, deleting rows.
    ClassificationHistory& history() override { return *history_; }

    // Save, print, append to the report and copy of the grids and charts (their context menus).
    ClassificationOutput& output() override { return *output_; }

    // Experiments: "Experiment" copies the learning settings into the experiment window and shows it.
    ClassificationExperiments& experiments() override { return *experiments_; }

    // "Publish": the learned classifier and the text-processing setup as ".wclass" and ".wclas".
    ClassificationPublish& publish() override { return *publish_; }

    // The "Apply" page: what to classify, classifying it, and storing the results in a data file.
    ClassificationApply& apply() { return *apply_; }

    // Seams the tests replace: dialogs, the analysis run, the run's data, the engine's case frequencies.
    std::function<int(QDialog&)> execDialog;
    std::function<void()> runAnalysis;
    std::function<ClassificationRun(const QString& variable)> readRun;
    std::function<std::function<std::vector<double>(int)>(const QStringList& features)> frequencySource;
    std::function<QString(int caseNumber)> caseText;
    std::function<QString(int caseNumber)> documentText;
    // The open dialogs of the Apply page (caption, filter; empty when cancelled).
    std::function<QString(const QString& caption, const QString& filter)> chooseOpenFile;
    // The items the engine finds in a text ("item=frequency" lines) and its token count; unset, an
    // engine clone of the last run does it.
    std::function<QString(const QString& text, double& tokens)> analyzeText;
    // The variable the crosstab window crosses with ("With:"), the variable list's choice when the one
    // chosen before is gone; unset or empty, the first variable is chosen.
    std::function<QString()> crossWithText;

    // The data prepared, the features' statistics and the last validation.
    const ClassificationState& state() const { return state_; }
    NaiveBayes& bayes() { return bayes_; }
    NearestNeighbours& knn() { return knn_; }

    // The chart below the grid (true) or right of it; each place keeps the chart's share of the panel in
    // percent as the user last left it.
    void setChartBelow(bool below) override;

private:
    Session& session_;
    MainState& main_;
    MainWindowPort* form_;
    AnalysisRunner& runner_;
    int runDialog(QDialog& dialog);
    void setLaterTabsEnabled(bool selectFeatures, bool learn, bool history, bool apply);
    void PrepareData();
    void buildMatrix();
    void fillFeatureRow(int row, int feature);
    void ReadCaseRecords();
    void ShowSelectionCount();
    void markRelearn() override;
    SelectFeaturesDialog& selectionDialog() override;
    LearningOptions learningOptions() const;
    LearningContext learningContext();
    // Learns the model; withoutFolds learns it whole whatever validation is chosen.
    void LearnProcess(bool withoutFolds);
    void TestModel();
    // Validates the model learned from the project's cases on the records of the test database.
    void ClassifyCaseRecords();
    void applySelectionToClassifiers();
    int selectedFeatureCount() const;
    void ShowValidationResults(qint64 elapsedMs, int selectedFeatures);
    void ShowConfusionMatrix();
    void ShowPredictionErrors();
    void showClassificationProgress(const QString& text, double percent);

    ClassificationState state_;
    bool handEdited_ = false;
    bool optionsLoaded_ = false;
    bool selectionDialogUsed_ = false;
    QString variable_;
    // The feature the class chart shows (its report page is named after it).
    QString classChartFeature_;
    bool chartBelow_ = false;
    int chartShareBelow_ = 40;
    int chartShareRight_ = 40;
    QString learnedVariable_;
    std::function<std::vector<double>(int)> frequencies_;
    std::function<CasePositiveCounts(int)> positiveFrequencies_; // unset with a frequencySource
    double maxGlobalChi2_ = 0;
    double maxMaxChi2_ = 0;
    std::vector<double> idfSnapshot_;
    NaiveBayes bayes_;
    NearestNeighbours knn_;
    quint32 rememberedSeed_ = 0;
    SelectFeaturesDialog* selectDialog_ = nullptr;
    ClassificationOptions options_;
    bool lastFoldLearning_ = false; // the model was learned with fold rows by naive Bayes
    LearningOptions learnedOptions_; // what the model was learned with, for the vectors of new texts
    std::vector<double> learnedWeights_;
    QString splitFile_, splitTable_, splitText_, splitClass_;
    std::unique_ptr<ClassificationApply> apply_;
    std::unique_ptr<ClassificationOutput> output_;
    std::unique_ptr<ClassificationPublish> publish_;
    std::unique_ptr<ClassificationHistory> history_;
    std::unique_ptr<ClassificationExperiments> experiments_;
    // Kept: the pages' connections call through it.
    std::unique_ptr<ClassificationPages> pages_;
};

void registerClassificationWindows();

} // namespace vx

// The "Automatic Document Classification" window: the variable to predict and RUN, which prepares the
// feature statistics, the class-by-feature matrix and the case records of the last analysis run; the
// feature grid with its class chart and selection; learning and validation with the confusion matrix,
// the confusion list and the review of errors; the history of validations. It docks into the main
// window's "Classification" page.
#pragma once

#include "classification/Apply.h"
#include "classification/ClassificationOptions.h"
#include "classification/Experiments.h"
#include "classification/FeatureSelection.h"
#include "classification/FeatureStatistics.h"
#include "classification/Learning.h"
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/StoreResults.h"
#include "classification/ValidationResults.h"
#include "classification/ui/ClassificationLink.h"
#include "numeric/matrix/DoubleMatrix.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "mainwindow/ui/ClassificationPort.h"
#include "mainwindow/ui/DockableWindow.h"

#include <QElapsedTimer>
#include <QHash>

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
class QTabWidget;

namespace vx
{

class Chart;
class ExperimentWindow;
class Session;
class SelectFeaturesDialog;
class StringGrid;
class VfpTable;
struct MainState;
class AnalysisRunner;

class ClassificationWindow : public DockableWindow, public ClassificationPort
{
    Q_OBJECT
public:
    // The window learns from and classifies the session's project and last run; a run it needs goes
    // through the runner, with the main window's state.
    ClassificationWindow(Session& session, MainState& main, AnalysisRunner& runner, QWidget* parent = nullptr);
    Session& session() const { return session_; }
    ~ClassificationWindow() override;

    void classificationPageOpened(QWidget* page) override;
    void classificationProjectChanged() override;

    void Attach(QWidget* host) override;
    // Refills the list of variables to predict from the independent variables.
    void ResetList();
    // Frees what the last preparation made (after saving the options when asked).
    void ClearData(bool saveOptions);
    void RunBtnClick();
    void CriteriaChange();
    void BaseStatChange();
    void ClassListChange();
    void isIDFChange();
    void FeatureGridSelectCell(int row);
    void SelectBtnClick();
    void SelectFeatures(const FeatureSelectionCriteria& criteria);
    void Selectall1Click();
    void Unselectall1Click();
    void FeatureGridCheckBoxClick(int row);
    void LearnBtnClick();
    void ClassificationMethodListChange();
    void ErrorGridSelectCell(int row);
    void LoadOptions();
    void SaveOptions();
    // "Validation:" chosen by the user: relearning; "External data" asks for the test database (a cancel
    // returns to "Leave one out").
    void CrossvalidationMethodChange();
    void ShowSplitLabel();
    // The test database dialog; false when cancelled (the choice made before stays).
    bool chooseTestDatabase();
    // The test database of "External data": the table, its text and class fields.
    QString splitTable() const { return splitTable_; }

    // The "History" page: the class shown, the chart, restoring a row's settings, deleting rows.
    void ShowClassChange();
    void UpdateChart();
    void PlotWhatChange();
    void HGridDblClickCell(int row);
    void DeleteHistoryBtnClick();

    // Save, print, append to the report and copy of the grids and charts (their context menus).
    enum class GridCommand { Save, Print, Append, CopyText, CopyHtml, CopyPicture };
    void GridCommandClick(StringGrid* grid, GridCommand command);
    enum class ChartCommand { Save, Append, CopyBitmap };
    void ChartCommandClick(Chart* chart, ChartCommand command);
    // The save dialog and the opener of saved tables; unset, the program's.
    SaveTableChooser saveTableChooser;
    SaveTableOpener saveTableOpener;

    // Experiments: "Experiment" copies the learning settings into the experiment window and shows it.
    void GetKwicClick();
    ExperimentWindow* experimentWindow();
    bool experimentRunning() const { return experimentRunning_; }
    void setExperimentRunning(bool running) { experimentRunning_ = running; }
    // Stops the current learning after its current case.
    void requestStop();
    // Sets the learning options, the selection criteria and the validation an experiment row names;
    // false when the row names no method or an unknown validation.
    bool ApplyExperimentRow(const ParsedExperimentRow& row);
    // Selects the count of features by the current criteria, learns and validates, and redraws the chart.
    void RunExperimentCount(int count);

    // "Publish": the learned classifier and the text-processing setup as ".wclass" and ".wclas".
    void OldExportBtnClick();
    // Writes both files under the chosen name (its extension replaced); false with *error.
    bool PublishModel(const QString& file, QString* error);

    // The "Apply" page: what to classify, classifying it, and storing the results in a data file.
    enum ClassifyKind { SingleDocument = 0, ListOfDocuments = 1, CurrentDataFile = 2, ExternalDataFile = 3 };
    void ClassifyBtnClick();
    void ClassifyWhatChange();
    void OpenBtnClick();
    void EditBtnClick();
    void CheckButtons();
    void DataExportBtnClick();
    void ClassificationGridSelectCell(int row);
    // The external table's grid: a row chosen moves the table and the result grid to its record.
    void ExternalGridSelectCell(int row);
    // Opens a ".dbf" table or a ".qpj" package as the external data file (the open dialog's second half):
    // the text fields are chosen, the result grid emptied. False when the file is missing or unreadable.
    bool OpenExternalDataFile(const QString& path);
    QStringList fileList() const { return files_; }
    void setFileList(const QStringList& files);
    // The rows of the last Classify: the classified name or record, the prediction and its scores.
    struct ApplyRow {
        QString name;
        qint64 record = 0;
        bool classified = false;
        Prediction prediction;
    };
    const std::vector<ApplyRow>& applyResults() const { return applyRows_; }
    VfpTable* externalTable() const { return table4_.get(); }
    const QStringList& externalTextFields() const { return textFields_; }

    // Seams the tests replace: dialogs, the analysis run, the run's data, the engine's case frequencies.
    std::function<int(QDialog&)> execDialog;
    std::function<void()> runAnalysis;
    std::function<ClassificationRun(const QString& variable)> readRun;
    std::function<std::function<std::vector<double>(int)>(const QStringList& features)> frequencySource;
    std::function<QString(int caseNumber)> caseText;
    std::function<QString(int caseNumber)> documentText;
    // The text summary of the processing that a published model starts with; unset, the main window's.
    std::function<QStringList()> categorizationInfo;
    // The save dialog of "Publish" (caption, filter, folder; empty when cancelled).
    std::function<QString(const QString& caption, const QString& filter, const QString& folder)> chooseSaveFile;
    // The open dialogs of the Apply page (caption, filter; empty when cancelled).
    std::function<QString(const QString& caption, const QString& filter)> chooseOpenFile;
    // The items the engine finds in a text ("item=frequency" lines) and its token count; unset, an
    // engine clone of the last run does it.
    std::function<QString(const QString& text, double& tokens)> analyzeText;

    bool dataPrepared() const { return prepared_; }
    const ClassificationRun& runData() const { return run_; }
    const std::vector<CaseRecord>& caseRecords() const { return records_; }
    const DoubleMatrix& featureClassMatrix() const { return matrix_; }
    const std::vector<FeatureStat>& featureStats() const { return stats_; }
    const ValidationTally& tally() const { return tally_; }
    const ConfusionCounts& confusion() const { return confusion_; }
    const ValidationMeasures& measures() const { return measures_; }
    NaiveBayes& bayes() { return bayes_; }
    NearestNeighbours& knn() { return knn_; }
    const std::vector<double>& weights() const { return weights_; }
    bool relearnNeeded() const { return relearn_; }
    QString selectionDescription() const { return selectionDescription_; }
    SelectFeaturesDialog* selectionDialog() const { return selectDialog_; }
    // The "Selection: %d of %d features" label text.
    QString selectionCountText() const;

    QTabWidget* Notebook;
    QComboBox* Criteria;
    QComboBox* CrossvalidationMethod;
    QLabel* SplitFileLabel;
    QLabel* SplitVarLabel;
    QPushButton* RunBtn;
    QComboBox* BaseStat;
    QComboBox* ClassList;
    QPushButton* SelectBtn;
    QPushButton* SelectAllBtn;
    QPushButton* UnselectAllBtn;
    StringGrid* FeatureGrid;
    QLabel* SelectionLabel;
    Chart* ClassChart;
    QComboBox* ClassificationMethodList;
    QSpinBox* NbKNN;
    QComboBox* LearnUsing;
    QComboBox* isIDF;
    QCheckBox* chkUniform;
    QCheckBox* WeightedOrdinal;
    QPushButton* LearnBtn;
    QPushButton* ExportBtn;
    QLabel* ResultCaption;
    QTabWidget* ResultsNotebook;
    StringGrid* ClassResult;
    StringGrid* ConfusionMatrix;
    StringGrid* ConfusionListGrid;
    StringGrid* ErrorGrid;
    QPlainTextEdit* Preview;
    StringGrid* HGrid;
    QComboBox* ShowClass;
    QComboBox* PlotWhat;
    QComboBox* PlotWhat2;
    Chart* HistoryChart;
    QTabWidget* HistoryNotebook;
    QPushButton* ExperimentBtn;
    QPushButton* DeleteHistoryBtn;
    QComboBox* ClassifyWhat;
    QPushButton* OpenBtn;
    QPushButton* EditBtn;
    QPushButton* ClassifyBtn;
    QPushButton* DataExportBtn;
    QTextEdit* Editor;
    QListWidget* FileListBox;
    QWidget* DataPanel;
    QLabel* ExternalLabel;
    QPlainTextEdit* TheMemo;
    StringGrid* ClassificationGrid;
    StringGrid* ExternalGrid;

private:
    Session& session_;
    MainState& main_;
    AnalysisRunner& runner_;
    enum Page { SettingsPage = 0, FeaturesPage, LearnPage, HistoryPage, ApplyPage };
    void buildSettingsPage();
    void buildFeaturesPage();
    void buildLearnPage();
    void buildHistoryPage();
    void buildApplyPage();
    int runDialog(QDialog& dialog);
    void setLaterTabsEnabled(bool selectFeatures, bool learn, bool history, bool apply);
    void PrepareData();
    void buildMatrix();
    void fillFeatureRow(int row, int feature);
    void ReadCaseRecords();
    void ShowSelectionCount();
    void markRelearn();
    void ensureSelectionDialog();
    struct GridTitles {
        QString save, print, append;
    };
    GridTitles gridTitles(StringGrid* grid) const;
    void addOutputMenus();
    void fillHistoryMeasures(int row);
    LearningOptions learningOptions() const;
    LearningContext learningContext();
    // Learns the model; withoutFolds learns it whole whatever validation is chosen.
    void LearnProcess(bool withoutFolds = false);
    void TestModel();
    // Validates the model learned from the project's cases on the records of the test database.
    void ClassifyCaseRecords();
    void applySelectionToClassifiers();
    int selectedFeatureCount() const;
    void ShowValidationResults(qint64 elapsedMs, int selectedFeatures);
    void ShowConfusionMatrix();
    void ShowPredictionErrors();
    QString classLabel(const QString& value) const;
    void showClassificationProgress(const QString& text, double percent);
    // Apply page.
    QString classifyTextItems(const QString& text, double& tokens, quint32 clone);
    void ClassifyTheText(int row, QString text, bool withPreprocessing, quint32 clone);
    void setResultHeaders(const Prediction& p, int classes);
    void closeExternalTable();
    void fillExternalGrid();
    void showExternalRecord();
    QString externalRecordText();
    void StoreResultsInProject(const QList<StoredVariable>& vars);
    void StoreResultsInExternalTable(const QList<StoredVariable>& vars);
    bool askStoreQuestion(const QList<StoredVariable>& vars, const std::function<bool(const QString&)>& exists);
    QHash<qint64, const Prediction*> storedPredictions() const;
    void writeStoredValues(const QList<StoredVariable>& vars, const Prediction& p,
        const std::function<void(const QString&, const QVariant&)>& set);
    void UpdateProjectPackage(const QString& package);

    QLabel* knnLabel_ = nullptr;
    bool prepared_ = false;
    bool relearn_ = true;
    bool handEdited_ = false;
    bool optionsLoaded_ = false;
    bool selectionDialogUsed_ = false;
    QString variable_;
    QString learnedVariable_;
    QString selectionDescription_ = QStringLiteral("All");
    ClassificationRun run_;
    std::function<std::vector<double>(int)> frequencies_;
    DoubleMatrix matrix_;
    std::vector<FeatureStat> stats_;
    double maxGlobalChi2_ = 0;
    double maxMaxChi2_ = 0;
    std::vector<CaseRecord> records_;
    std::vector<double> idfSnapshot_;
    std::vector<double> weights_;
    NaiveBayes bayes_;
    NearestNeighbours knn_;
    ValidationTally tally_;
    ConfusionCounts confusion_;
    ValidationMeasures measures_;
    quint32 rememberedSeed_ = 0;
    SelectFeaturesDialog* selectDialog_ = nullptr;
    ClassificationOptions options_;
    // Apply page.
    QStringList files_;
    std::vector<ApplyRow> applyRows_;
    std::unique_ptr<VfpTable> table4_;
    QString externalFile_; // as chosen
    QString externalTablePath_; // the table opened (in the work folder for a package)
    QStringList textFields_;
    bool busy_ = false;
    bool classified_ = false; // the grid holds results of Classify
    bool lastFoldLearning_ = false; // the model was learned with fold rows by naive Bayes
    LearningOptions learnedOptions_; // what the model was learned with, for the vectors of new texts
    std::vector<double> learnedWeights_;
    QString publishFolder_;
    ExperimentWindow* experiment_ = nullptr;
    QString splitFile_, splitTable_, splitText_, splitClass_;
    bool experimentRunning_ = false;
};

void registerClassificationWindows();

} // namespace vx

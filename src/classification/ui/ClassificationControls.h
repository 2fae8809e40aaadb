// The classification window's controls, page by page, and the steps its parts ask of it: what the pages,
// the history, the experiments and the Apply page are handed instead of the window.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace vx
{

class Chart;
class ClassificationExperiments;
class ClassificationHistory;
class ClassificationOutput;
class ClassificationPublish;
class SelectFeaturesDialog;
class StringGrid;
struct FeatureSelectionCriteria;

// The controls of the window's pages, made by the pages (the Apply page makes its own) under the names the
// settings and the tests know. The window holds them; the parts read and set them.
struct ClassificationControls {
    enum Page { SettingsPage = 0, FeaturesPage, LearnPage, HistoryPage, ApplyPage };
    // The pages of the history's notebook.
    enum HistoryTab { HistoryTablePage = 0, HistoryGraphPage };
    // The entries of the features' "Show:" list: all rows, the selected rows, then one per class.
    enum ShownFeatures { AllFeaturesShown = 0, SelectedFeaturesShown, FirstClassShown };
    QTabWidget* Notebook = nullptr;

    // "Settings"
    QComboBox* Criteria = nullptr;
    QComboBox* CrossvalidationMethod = nullptr;
    QLabel* SplitFileLabel = nullptr;
    QLabel* SplitVarLabel = nullptr;
    QPushButton* RunBtn = nullptr;

    // "Select Features"
    QComboBox* BaseStat = nullptr;
    QComboBox* ClassList = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* SelectAllBtn = nullptr;
    QPushButton* UnselectAllBtn = nullptr;
    StringGrid* FeatureGrid = nullptr;
    QLabel* SelectionLabel = nullptr;
    Chart* ClassChart = nullptr;
    // The class chart's buttons: its bars in class order while "SortOnValues" is down, sorted on their
    // values otherwise; the chart below the grid or right of it.
    QToolButton* SortOnValues = nullptr;
    QToolButton* ChartBelowBtn = nullptr;
    QToolButton* ChartRightBtn = nullptr;
    QSplitter* FeatureSplit = nullptr;

    // "Learn & Test"
    QComboBox* ClassificationMethodList = nullptr;
    QLabel* KnnLabel = nullptr; // "No.:" before the count of neighbours
    QSpinBox* NbKNN = nullptr;
    QComboBox* LearnUsing = nullptr;
    QComboBox* isIDF = nullptr;
    QCheckBox* chkUniform = nullptr;
    QCheckBox* WeightedOrdinal = nullptr;
    QPushButton* LearnBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QLabel* ResultCaption = nullptr;
    QTabWidget* ResultsNotebook = nullptr;
    StringGrid* ClassResult = nullptr;
    StringGrid* ConfusionMatrix = nullptr;
    StringGrid* ConfusionListGrid = nullptr;
    StringGrid* ErrorGrid = nullptr;
    QPlainTextEdit* Preview = nullptr;

    // "History"
    StringGrid* HGrid = nullptr;
    QComboBox* ShowClass = nullptr;
    QComboBox* PlotWhat = nullptr;
    QComboBox* PlotWhat2 = nullptr;
    Chart* HistoryChart = nullptr;
    QTabWidget* HistoryNotebook = nullptr;
    QPushButton* ExperimentBtn = nullptr;
    QPushButton* DeleteHistoryBtn = nullptr;

    // "Apply"
    QComboBox* ClassifyWhat = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* ClassifyBtn = nullptr;
    QPushButton* DataExportBtn = nullptr;
    QTextEdit* Editor = nullptr;
    QListWidget* FileListBox = nullptr;
    QWidget* DataPanel = nullptr;
    QLabel* ExternalLabel = nullptr;
    QPlainTextEdit* TheMemo = nullptr;
    StringGrid* ClassificationGrid = nullptr;
    StringGrid* ExternalGrid = nullptr;
};

// The learning steps the history and the experiments set off after changing the controls: the feature
// statistics on the chosen base, the feature weights, the method's own controls, the selection and its
// dialog, the model marked stale, learning and validating.
class LearningSteps
{
public:
    virtual void BaseStatChange() = 0;
    virtual void isIDFChange() = 0;
    virtual void ClassificationMethodListChange() = 0;
    virtual void markRelearn() = 0;
    virtual void SelectFeatures(const FeatureSelectionCriteria& criteria) = 0;
    // The selection dialog, made at the first call with the options kept, its maximum the run's features.
    virtual SelectFeaturesDialog& selectionDialog() = 0;
    virtual void LearnBtnClick() = 0;

protected:
    ~LearningSteps() = default;
};

// What the pages' controls call: the window's handlers and the parts that do a page's job.
class ClassificationCommands : public LearningSteps
{
public:
    virtual void CriteriaChange() = 0;
    virtual void RunBtnClick() = 0;
    virtual void CrossvalidationMethodChange() = 0;
    virtual void ShowSplitLabel() = 0;
    virtual void ClassListChange() = 0;
    virtual void SelectBtnClick() = 0;
    virtual void selectAllFeatures() = 0;
    virtual void unselectAllFeatures() = 0;
    virtual void FeatureGridCheckBoxClick(int row) = 0;
    virtual void FeatureGridSelectCell(int row) = 0;
    virtual void setChartBelow(bool below) = 0;
    virtual void ErrorGridSelectCell(int row) = 0;
    virtual ClassificationHistory& history() = 0;
    virtual ClassificationOutput& output() = 0;
    virtual ClassificationExperiments& experiments() = 0;
    virtual ClassificationPublish& publish() = 0;

protected:
    ~ClassificationCommands() = default;
};

} // namespace vx

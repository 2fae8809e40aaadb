// The classification window (see ClassificationWindow.h).
#include "classification/ui/ClassificationWindow.h"

#include "classification/ui/ApplyDialogs.h"
#include "classification/ui/ExperimentWindow.h"
#include "classification/ui/SelectFeaturesDialog.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/ui/Chart.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/VariableDialogs.h"
#include "data/table/VfpTable.h"
#include "data/text/FieldText.h"
#include "data/transform/Formula.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/Session.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ProgramBlock.h"
#include <QDir>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vx
{

namespace
{

    const QString kSeparator = QString(39, QChar(0x2014));
    const QString kSelectVariables = QStringLiteral(" Select variables...");
    const QStringList kMeasures { QStringLiteral("Nominal Accuracy"), QStringLiteral("Ordinal Accuracy"),
        QStringLiteral("Precision"), QStringLiteral("Recall"), QStringLiteral("F1") };

    // The folder of the work folder into which a test database package is unpacked.
    QString splitFolder(const ProgramState& program)
    {
        const QString base = program.WorkTempFolder.isEmpty() ? QDir::tempPath() : program.WorkTempFolder;
        return QDir(base).filePath(QStringLiteral("Split"));
    }

    // A step of a long command failed: "Line #" and the step reached.
    struct StepFailure {
        int step;
    };

    QString people(double value, int decimals)
    {
        return QLocale().toString(value, 'f', decimals);
    }

    double fromPeople(const QString& text)
    {
        bool ok = false;
        const double v = QLocale().toDouble(text.trimmed(), &ok);
        return ok ? v : text.trimmed().toDouble();
    }

    QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        return c;
    }

    StringGrid* grid(QWidget* parent, const char* name)
    {
        auto* g = new StringGrid(parent);
        g->setObjectName(QLatin1String(name));
        return g;
    }

} // namespace

ClassificationWindow::ClassificationWindow(Session& session, MainState& main, AnalysisRunner& runner, QWidget* parent)
    : DockableWindow(QStringLiteral("ClassificationDlg"), QStringLiteral("Automatic Document Classification"), parent)
    , session_(session)
    , main_(main)
    , runner_(runner)
{
    setObjectName(QStringLiteral("ClassificationDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    layout->addWidget(Notebook);
    buildSettingsPage();
    buildFeaturesPage();
    buildLearnPage();
    buildHistoryPage();
    buildApplyPage();
    setLaterTabsEnabled(false, false, false, false);
    addOutputMenus();
    connect(Notebook, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == ApplyPage)
            CheckButtons();
        else if (page == HistoryPage)
            UpdateChart();
    });
    bayes_.Init(1);
    knn_.Init(1);
}

ClassificationWindow::~ClassificationWindow()
{
    try {
        ClearData(false);
    } catch (...) {
        // A destructor must not throw; what is cleared is the window's own results, and its options are not saved here.
    }
}

int ClassificationWindow::runDialog(QDialog& dialog)
{
    return execDialog ? execDialog(dialog) : dialog.exec();
}

void ClassificationWindow::buildSettingsPage()
{
    auto* page = new QWidget(Notebook);
    auto* form = new QFormLayout(page);
    Criteria = combo(page, "Criteria", {});
    Criteria->setMinimumWidth(260);
    form->addRow(QStringLiteral("Variable to predict:"), Criteria);
    CrossvalidationMethod = combo(page, "CrossvalidationMethod",
        { QStringLiteral("Leave one out"), QStringLiteral("20 folds crossvalidation"),
            QStringLiteral("10 folds crossvalidation"), QStringLiteral("5 folds crossvalidation"),
            QStringLiteral("External data") });
    form->addRow(QStringLiteral("Validation:"), CrossvalidationMethod);
    SplitFileLabel = new QLabel(page);
    SplitFileLabel->setObjectName(QStringLiteral("SplitFileLabel"));
    SplitVarLabel = new QLabel(page);
    SplitVarLabel->setObjectName(QStringLiteral("SplitVarLabel"));
    form->addRow(QString(), SplitFileLabel);
    form->addRow(QString(), SplitVarLabel);
    RunBtn = new QPushButton(QStringLiteral("RUN"), page);
    RunBtn->setObjectName(QStringLiteral("RunBtn"));
    RunBtn->setEnabled(false);
    form->addRow(QString(), RunBtn);
    Notebook->addTab(page, QStringLiteral("Settings"));
    connect(Criteria, &QComboBox::activated, this, [this] { CriteriaChange(); });
    connect(CrossvalidationMethod, &QComboBox::currentIndexChanged, this, [this] {
        markRelearn();
        ShowSplitLabel();
    });
    connect(CrossvalidationMethod, &QComboBox::activated, this, [this] { CrossvalidationMethodChange(); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { RunBtnClick(); });
}

void ClassificationWindow::buildFeaturesPage()
{
    auto* page = new QWidget(Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Based on:"), page));
    BaseStat = combo(page, "BaseStat",
        { QStringLiteral("Occurrence"), QStringLiteral("Frequency"), QStringLiteral("Pct of words") });
    bar->addWidget(BaseStat);
    bar->addWidget(new QLabel(QStringLiteral("Show:"), page));
    ClassList = combo(page, "ClassList", {});
    bar->addWidget(ClassList);
    SelectBtn = new QPushButton(QStringLiteral("Select..."), page);
    SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
    SelectAllBtn = new QPushButton(QStringLiteral("Select all"), page);
    UnselectAllBtn = new QPushButton(QStringLiteral("Unselect all"), page);
    bar->addWidget(SelectBtn);
    bar->addWidget(SelectAllBtn);
    bar->addWidget(UnselectAllBtn);
    bar->addStretch();
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Horizontal, page);
    FeatureGrid = grid(split, "FeatureGrid");
    FeatureGrid->setColCount(9);
    FeatureGrid->setRowCount(2);
    FeatureGrid->setFixedRows(1);
    const QStringList headers { QString(), QStringLiteral("Name"), QStringLiteral("Global Chi²"), QStringLiteral("P"),
        QStringLiteral("Max Chi²"), QStringLiteral("P"), QStringLiteral("Biserial"), QStringLiteral("Predict"),
        QString() };
    for (int c = 0; c < headers.size(); ++c)
        FeatureGrid->setCell(c, 0, headers[c]);
    for (int c = 2; c <= 6; ++c) {
        FeatureGrid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        FeatureGrid->gridModel()->setColumnSortKey(c, [](const QString& cell) { return fromPeople(cell); });
    }
    FeatureGrid->setColumnHidden(8, true);
    ClassChart = new Chart(split);
    ClassChart->setObjectName(QStringLiteral("ClassChart"));
    ClassChart->setLegendVisible(false);
    split->addWidget(FeatureGrid);
    split->addWidget(ClassChart);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    layout->addWidget(split, 1);
    SelectionLabel = new QLabel(page);
    SelectionLabel->setObjectName(QStringLiteral("SelectionLabel"));
    layout->addWidget(SelectionLabel);
    Notebook->addTab(page, QStringLiteral("Select Features"));
    connect(BaseStat, &QComboBox::activated, this, [this] { BaseStatChange(); });
    connect(ClassList, &QComboBox::activated, this, [this] { ClassListChange(); });
    connect(SelectBtn, &QPushButton::clicked, this, [this] { SelectBtnClick(); });
    connect(SelectAllBtn, &QPushButton::clicked, this, [this] { Selectall1Click(); });
    connect(UnselectAllBtn, &QPushButton::clicked, this, [this] { Unselectall1Click(); });
    connect(FeatureGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + FeatureGrid->fixedRows();
        if (index.column() == 0)
            FeatureGridCheckBoxClick(row);
        FeatureGridSelectCell(row);
    });
}

void ClassificationWindow::buildLearnPage()
{
    auto* page = new QWidget(Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    ClassificationMethodList = combo(
        page, "ClassificationMethodList", { QStringLiteral("Naive Bayes"), QStringLiteral("K-Nearest Neighbour") });
    options->addWidget(ClassificationMethodList);
    knnLabel_ = new QLabel(QStringLiteral("No.:"), page);
    options->addWidget(knnLabel_);
    NbKNN = new QSpinBox(page);
    NbKNN->setObjectName(QStringLiteral("NbKNN"));
    NbKNN->setRange(1, 100);
    NbKNN->setValue(30);
    options->addWidget(NbKNN);
    options->addWidget(new QLabel(QStringLiteral("Learn using:"), page));
    LearnUsing = combo(page, "LearnUsing",
        { QStringLiteral("Case occurrence"), QStringLiteral("Keyword frequency"), QStringLiteral("Percentage of words"),
            QStringLiteral("Percentage of keywords") });
    options->addWidget(LearnUsing);
    options->addWidget(new QLabel(QStringLiteral("Feature weighting:"), page));
    isIDF = combo(page, "isIDF",
        { QStringLiteral("None"), QStringLiteral("x IDF"), QStringLiteral("Chi-square"), QStringLiteral("Max-chi2") });
    options->addWidget(isIDF);
    chkUniform = new QCheckBox(QStringLiteral("Uniform Prior"), page);
    chkUniform->setObjectName(QStringLiteral("chkUniform"));
    chkUniform->setChecked(true);
    options->addWidget(chkUniform);
    WeightedOrdinal = new QCheckBox(QStringLiteral("Weighted ordinal score"), page);
    WeightedOrdinal->setObjectName(QStringLiteral("WeightedOrdinal"));
    WeightedOrdinal->hide();
    options->addWidget(WeightedOrdinal);
    LearnBtn = new QPushButton(QStringLiteral("&Run"), page);
    LearnBtn->setObjectName(QStringLiteral("LearnBtn"));
    options->addWidget(LearnBtn);
    ExportBtn = new QPushButton(QStringLiteral("Publish"), page);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    ExportBtn->setToolTip(QStringLiteral("Export classsification model to disk"));
    ExportBtn->setEnabled(false);
    options->addWidget(ExportBtn);
    options->addStretch();
    layout->addLayout(options);
    ResultCaption = new QLabel(page);
    ResultCaption->setObjectName(QStringLiteral("ResultCaption"));
    layout->addWidget(ResultCaption);
    ResultsNotebook = new QTabWidget(page);
    ResultsNotebook->setObjectName(QStringLiteral("ResultsNotebook"));
    auto* matrixPage = new QWidget(ResultsNotebook);
    auto* matrixLayout = new QHBoxLayout(matrixPage);
    ClassResult = grid(matrixPage, "ClassResult");
    ClassResult->setColCount(2);
    ClassResult->setRowCount(1);
    ClassResult->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    ClassResult->horizontalHeader()->hide();
    ClassResult->setMaximumWidth(280);
    ConfusionMatrix = grid(matrixPage, "ConfusionMatrix");
    ConfusionMatrix->horizontalHeader()->hide();
    matrixLayout->addWidget(ClassResult);
    matrixLayout->addWidget(ConfusionMatrix, 1);
    ResultsNotebook->addTab(matrixPage, QStringLiteral("Confusion Matrix"));
    ConfusionListGrid = grid(ResultsNotebook, "ConfusionListGrid");
    ResultsNotebook->addTab(ConfusionListGrid, QStringLiteral("Error lists"));
    auto* review = new QSplitter(Qt::Vertical, ResultsNotebook);
    ErrorGrid = grid(review, "ErrorGrid");
    Preview = new QPlainTextEdit(review);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setReadOnly(true);
    review->addWidget(ErrorGrid);
    review->addWidget(Preview);
    ResultsNotebook->addTab(review, QStringLiteral("Review errors"));
    layout->addWidget(ResultsNotebook, 1);
    Notebook->addTab(page, QStringLiteral("Learn && Test"));
    connect(
        ClassificationMethodList, &QComboBox::currentIndexChanged, this, [this] { ClassificationMethodListChange(); });
    connect(LearnUsing, &QComboBox::currentIndexChanged, this, [this] { markRelearn(); });
    connect(isIDF, &QComboBox::currentIndexChanged, this, [this] { isIDFChange(); });
    connect(LearnBtn, &QPushButton::clicked, this, [this] { LearnBtnClick(); });
    connect(ExportBtn, &QPushButton::clicked, this, [this] { OldExportBtnClick(); });
    connect(NbKNN, &QSpinBox::valueChanged, this, [this](int k) { knn_.setK(k); });
    connect(ErrorGrid, &QTableView::clicked, this,
        [this](const QModelIndex& index) { ErrorGridSelectCell(index.row() + ErrorGrid->fixedRows()); });
    ClassificationMethodListChange();
}

void ClassificationWindow::buildHistoryPage()
{
    auto* page = new QWidget(Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("Class:"), page));
    ShowClass = combo(page, "ShowClass", { QStringLiteral("<all classes>") });
    ShowClass->setMinimumWidth(160);
    bar->addWidget(ShowClass);
    ExperimentBtn = new QPushButton(QStringLiteral("Experiment"), page);
    ExperimentBtn->setObjectName(QStringLiteral("GetKwic"));
    bar->addWidget(ExperimentBtn);
    DeleteHistoryBtn = new QPushButton(QStringLiteral("Delete"), page);
    DeleteHistoryBtn->setObjectName(QStringLiteral("DeleteHistoryBtn"));
    bar->addWidget(DeleteHistoryBtn);
    bar->addStretch();
    layout->addLayout(bar);
    HistoryNotebook = new QTabWidget(page);
    HistoryNotebook->setObjectName(QStringLiteral("HistoryNotebook"));
    HGrid = grid(HistoryNotebook, "HGrid");
    const QStringList headers { QStringLiteral("Method"), QStringLiteral("Parameters"),
        QStringLiteral("No. of Features"), QStringLiteral("Selection method"), QStringLiteral("Validation"),
        QStringLiteral("Nominal Accuracy"), QStringLiteral("Ordinal Accuracy"), QStringLiteral("Precision"),
        QStringLiteral("Recall"), QStringLiteral("F1"), QString(), QString() };
    HGrid->setColCount(int(headers.size()));
    HGrid->setRowCount(2);
    HGrid->setFixedRows(1);
    for (int c = 0; c < headers.size(); ++c)
        HGrid->setCell(c, 0, headers[c]);
    HGrid->setColumnHidden(10, true);
    HGrid->setColumnHidden(11, true);
    HistoryNotebook->addTab(HGrid, QStringLiteral("Table"));
    auto* graph = new QWidget(HistoryNotebook);
    auto* graphLayout = new QVBoxLayout(graph);
    auto* plotBar = new QHBoxLayout;
    plotBar->addWidget(new QLabel(QStringLiteral("Plot:"), graph));
    PlotWhat = combo(graph, "PlotWhat", kMeasures);
    plotBar->addWidget(PlotWhat);
    plotBar->addWidget(new QLabel(QStringLiteral("by:"), graph));
    PlotWhat2 = combo(graph, "PlotWhat2", {});
    plotBar->addWidget(PlotWhat2);
    plotBar->addStretch();
    graphLayout->addLayout(plotBar);
    HistoryChart = new Chart(graph);
    HistoryChart->setObjectName(QStringLiteral("HistoryChart"));
    graphLayout->addWidget(HistoryChart, 1);
    HistoryNotebook->addTab(graph, QStringLiteral("Graph"));
    layout->addWidget(HistoryNotebook, 1);
    Notebook->addTab(page, QStringLiteral("History"));
    PlotWhatChange();
    connect(ShowClass, &QComboBox::activated, this, [this] { ShowClassChange(); });
    connect(PlotWhat, &QComboBox::activated, this, [this] { PlotWhatChange(); });
    connect(PlotWhat2, &QComboBox::activated, this, [this] { UpdateChart(); });
    connect(ExperimentBtn, &QPushButton::clicked, this, [this] { GetKwicClick(); });
    connect(DeleteHistoryBtn, &QPushButton::clicked, this, [this] { DeleteHistoryBtnClick(); });
    connect(HGrid, &QTableView::doubleClicked, this,
        [this](const QModelIndex& index) { HGridDblClickCell(index.row() + HGrid->fixedRows()); });
}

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
    Criteria->blockSignals(true);
    Criteria->clear();
    Criteria->addItems(variables);
    Criteria->addItem(kSeparator);
    Criteria->addItem(kSelectVariables);
    int at = variables.indexOf(previous);
    if (at < 0 && !variables.isEmpty())
        at = 0;
    Criteria->setCurrentIndex(at);
    Criteria->blockSignals(false);
    RunBtn->setEnabled(variables.contains(Criteria->currentText()));
}

void ClassificationWindow::CriteriaChange()
{
    if (Criteria->currentText() == kSelectVariables) {
        if (ChooseIndependentVariables(session_, this, execDialog))
            ResetList();
        Criteria->setCurrentIndex(0);
    }
    RunBtn->setEnabled(session_.project().IndependentVariables.contains(Criteria->currentText()));
    setLaterTabsEnabled(false, false, false, false);
}

void ClassificationWindow::ClearData(bool saveOptions)
{
    if (!prepared_)
        return;
    try {
        if (saveOptions)
            SaveOptions();
        matrix_ = DoubleMatrix();
        bayes_.Clear();
        knn_.Clear();
        tally_.clear();
        confusion_ = ConfusionCounts {};
        FeatureGrid->setRowCount(2);
        for (int c = 0; c < FeatureGrid->colCount(); ++c)
            FeatureGrid->setCell(c, 1, QString());
        relearn_ = true;
    } catch (...) {
        ShowProgramMessage(QStringLiteral("Error when clearing data"));
    }
    prepared_ = false;
}

// ---------------------------------------------------------------- RUN

void ClassificationWindow::RunBtnClick()
{
    int step = 0;
    try {
        ShowProgress(QStringLiteral("Initializing"), false, 0);
        step = 1;
        ShowProgress(QStringLiteral("Collecting data"), false, 0);
        if (session_.project().SettingsChanged) {
            if (runAnalysis)
                runAnalysis();
            else
                AnalysisTrigger::run(runner_, session_.project(), main_);
        }
        variable_ = Criteria->currentText();
        step = 2;
        QApplication::setOverrideCursor(Qt::WaitCursor);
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
        setLaterTabsEnabled(true, true, true, false);
        Notebook->setCurrentIndex(FeaturesPage);
        step = 5;
        ReadCaseRecords();
        step = 7;
        HGrid->setRowCount(2);
        for (int c = 0; c < HGrid->colCount(); ++c)
            HGrid->setCell(c, 1, QString());
        if (experiment_ && !experimentRunning_)
            experiment_->ClearTable();
        HistoryChart->clearSeries();
        idfSnapshot_.assign(size_t(run_.features.size()), 0.0);
        for (qsizetype i = 0; i < run_.features.size(); ++i)
            idfSnapshot_[size_t(i)]
                = FeatureWeight(FeatureWeighting::Idf, run_.processedCases, run_.featureCases[size_t(i)], 0, 0, 0, 0);
        isIDFChange();
        ShowProgress(QString(), false, 0);
    } catch (const StepFailure& f) {
        ShowProgress(QString(), false, 0);
        ShowMessageBox(QStringLiteral("Line #") + QString::number(f.step), QString(), false);
    } catch (...) {
        ShowProgress(QString(), false, 0);
        ShowMessageBox(QStringLiteral("Line #") + QString::number(step), QString(), false);
    }
}

void ClassificationWindow::PrepareData()
{
    int step = 100;
    try {
        if (prepared_)
            ClearData(true);
        step = 101;
        run_ = readRun ? readRun(variable_) : ReadClassificationRun(session_, variable_);
        frequencies_ = frequencySource ? frequencySource(run_.features) : EngineCaseFrequencies(run_.features);
        step = 102;
        buildMatrix();
        step = 103;
        const int features = int(run_.features.size());
        FeatureGrid->beginUpdate();
        FeatureGrid->setRowCount(std::max(2, features + 1));
        ClassList->clear();
        ClassList->addItems({ QStringLiteral("<all classes>"), QStringLiteral("<selected>") });
        ClassList->addItems(run_.classLabels);
        ClassList->setCurrentIndex(0);
        step = 104;
        stats_.assign(size_t(features), FeatureStat {});
        maxGlobalChi2_ = maxMaxChi2_ = 0;
        QElapsedTimer shown;
        shown.start();
        for (int i = 0; i < features; ++i) {
            FeatureGrid->setCell(0, i + 1, QStringLiteral("Y"));
            fillFeatureRow(i + 1, i);
            if (shown.elapsed() >= 500) {
                ShowProgress(QStringLiteral("Feature grid"), false, double(i) / features * 100);
                shown.restart();
            }
        }
        FeatureGrid->endUpdate();
        step = 105;
        FeatureGrid->sortByColumn(4, false);
        FeatureGrid->autoSizeColumns(10);
        FeatureGrid->setColumnHidden(8, true);
        step = 106;
        for (int r = 1; r < FeatureGrid->rowCount(); ++r)
            FeatureGrid->setRowHidden(r - 1, false);
        if (features > 0)
            FeatureGridSelectCell(1);
        step = 108;
        bayes_.Init(1);
        knn_.Init(1);
        handEdited_ = false;
        selectionDescription_ = QStringLiteral("All");
        prepared_ = true;
        relearn_ = true;
        ShowSelectionCount();
        ShowProgress(QString(), false, 0);
    } catch (const StepFailure&) {
        throw;
    } catch (...) {
        throw StepFailure { step };
    }
}

void ClassificationWindow::buildMatrix()
{
    int step = 300;
    try {
        std::unordered_map<int, int> classOf;
        for (size_t i = 0; i < run_.caseNumbers.size(); ++i)
            classOf.emplace(run_.caseNumbers[i], i < run_.caseClass.size() ? run_.caseClass[i] + 1 : 0);
        step = 301;
        matrix_ = BuildFeatureClassMatrix(
            int(run_.features.size()), int(run_.classValues.size()), run_.caseNumbers,
            [&](int caseNumber) {
                const auto it = classOf.find(caseNumber);
                return it == classOf.end() ? 0 : it->second;
            },
            frequencies_, StatBase(BaseStat->currentIndex()));
        step = 302;
    } catch (...) {
        throw StepFailure { step };
    }
}

void ClassificationWindow::fillFeatureRow(int row, int feature)
{
    FeatureClassInput in;
    in.total = run_.featureTotals[size_t(feature)];
    in.cases = run_.featureCases[size_t(feature)];
    in.processedCases = run_.processedCases;
    in.totalWords = run_.totalWords;
    in.classCases = run_.classCases;
    in.classWords = run_.classWords;
    for (int w = 1; w <= matrix_.columnCount(); ++w)
        in.cells.push_back(matrix_.Get(feature + 1, w));
    const FeatureStat st = FindStat(
        in, StatBase(BaseStat->currentIndex()), std::vector<QString>(run_.classLabels.begin(), run_.classLabels.end()));
    stats_[size_t(feature)] = st;
    maxGlobalChi2_ = std::max(maxGlobalChi2_, st.globalChi2);
    maxMaxChi2_ = std::max(maxMaxChi2_, st.maxChi2);
    FeatureGrid->setCell(1, row, run_.features[feature]);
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
    records_.clear();
    records_.reserve(run_.caseNumbers.size());
    for (size_t i = 0; i < run_.caseNumbers.size(); ++i) {
        CaseRecord r;
        r.caseNumber = run_.caseNumbers[i];
        const int c = i < run_.caseClass.size() ? run_.caseClass[i] : -1;
        r.classValue = c >= 0 ? run_.classValues[c] : QString();
        r.wordCount = run_.caseWords[i];
        records_.push_back(r);
    }
}

// ---------------------------------------------------------------- feature statistics and selection

void ClassificationWindow::BaseStatChange()
{
    if (!prepared_)
        return;
    try {
        maxGlobalChi2_ = maxMaxChi2_ = 0;
        buildMatrix();
        // Rows keep their features; they are found by name.
        for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
            const int feature = int(run_.features.indexOf(FeatureGrid->cell(1, r)));
            if (feature >= 0)
                fillFeatureRow(r, feature);
        }
        FeatureGrid->sortByColumn(4, false);
        if (selectionDialogUsed_ && selectDialog_)
            SelectFeatures(selectDialog_->criteria(StatBase(BaseStat->currentIndex())));
        isIDFChange();
        FeatureGridSelectCell(std::max(1, FeatureGrid->currentGridRow()));
    } catch (const StepFailure& f) {
        ShowMessageBox(QStringLiteral("Line #") + QString::number(f.step), QString(), false);
    } catch (...) {
        ShowMessageBox(QStringLiteral("Line #") + QString::number(104), QString(), false);
    }
}

void ClassificationWindow::ClassListChange()
{
    const int choice = ClassList->currentIndex();
    const QString label = ClassList->currentText();
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        bool shown = true;
        if (choice == 1) {
            shown = FeatureGrid->cell(0, r) == QLatin1String("Y");
        } else if (choice >= 2) {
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
    weights_.assign(size_t(run_.features.size()), 1.0);
    for (size_t i = 0; i < weights_.size() && i < stats_.size(); ++i)
        weights_[i] = FeatureWeight(w, run_.processedCases, run_.featureCases[i], stats_[i].globalChi2, maxGlobalChi2_,
            stats_[i].maxChi2, maxMaxChi2_);
    markRelearn();
}

void ClassificationWindow::FeatureGridSelectCell(int row)
{
    if (row < 1 || row >= FeatureGrid->rowCount())
        return;
    const int feature = int(run_.features.indexOf(FeatureGrid->cell(1, row)));
    if (feature < 0)
        return;
    FeatureClassInput in;
    in.classCases = run_.classCases;
    in.classWords = run_.classWords;
    for (int w = 1; w <= matrix_.columnCount(); ++w)
        in.cells.push_back(matrix_.Get(feature + 1, w));
    const StatBase base = StatBase(BaseStat->currentIndex());
    const std::vector<double> values = ClassChartValues(in, base);
    const QString& name = run_.features[feature];
    ClassChart->clearSeries();
    ClassChart->setTitleText((base == StatBase::Occurrence ? QStringLiteral("Percentage of cases with %1")
            : base == StatBase::Frequency                  ? QStringLiteral("Average frequency of %1 per case")
                                                           : QStringLiteral("Rate of %1 per 1000 words"))
                                 .arg(name));
    QList<double> bars(values.begin(), values.end());
    ClassChart->addBarSeries(name, run_.classLabels, bars, true, true);
    const QStringList named = FeatureGrid->cell(7, row).split(kNbsp, Qt::SkipEmptyParts);
    for (qsizetype w = 0; w < run_.classLabels.size(); ++w)
        ClassChart->setPointColor(
            0, int(w), named.contains(run_.classLabels[w]) ? QColor(0xCC, 0, 0) : QColor(0x63, 0x83, 0xFA));
}

void ClassificationWindow::ensureSelectionDialog()
{
    if (!selectDialog_) {
        selectDialog_ = new SelectFeaturesDialog(this);
        FeatureSelectionCriteria c;
        c.type = SelectionType(std::clamp(options_.selectType, 1, 3));
        c.count = options_.nbFeatures.toInt();
        c.statistic = SelectionStatistic(std::clamp(options_.selectionMethod, 0, 2));
        c.optimization = options_.optimize;
        selectDialog_->setMaximum(int(run_.features.size()));
        selectDialog_->setCriteria(c);
    }
    selectDialog_->setMaximum(int(run_.features.size()));
}

void ClassificationWindow::SelectBtnClick()
{
    ensureSelectionDialog();
    if (runDialog(*selectDialog_) != QDialog::Accepted)
        return;
    SelectFeatures(selectDialog_->criteria(StatBase(BaseStat->currentIndex())));
    selectionDialogUsed_ = true;
}

void ClassificationWindow::SelectFeatures(const FeatureSelectionCriteria& criteria)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    handEdited_ = false;
    const int statColumn = criteria.statistic == SelectionStatistic::GlobalChi2 ? 2
        : criteria.statistic == SelectionStatistic::MaxChi2                     ? 4
                                                                                : 6;
    std::vector<SelectionRow> rows;
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        SelectionRow s;
        s.value = fromPeople(FeatureGrid->cell(statColumn, r));
        s.predict = FeatureGrid->cell(7, r);
        const int feature = int(run_.features.indexOf(FeatureGrid->cell(1, r)));
        if (feature >= 0) {
            s.bestClass = stats_[size_t(feature)].bestClass;
            for (const QString& v : stats_[size_t(feature)].rateText.split('\t', Qt::SkipEmptyParts))
                s.rates.push_back(v.toDouble());
        }
        rows.push_back(s);
    }
    const std::vector<char> chosen = vx::SelectFeatures(rows, criteria, int(run_.classValues.size()));
    for (size_t i = 0; i < chosen.size(); ++i)
        FeatureGrid->setCell(0, int(i) + 1, chosen[i] ? QStringLiteral("Y") : QStringLiteral("N"));
    selectionDescription_ = SelectionDescription(criteria);
    ShowSelectionCount();
    QApplication::restoreOverrideCursor();
}

void ClassificationWindow::Selectall1Click()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        FeatureGrid->setCell(0, r, QStringLiteral("Y"));
    selectionDescription_ = QStringLiteral("All");
    handEdited_ = false;
    ShowSelectionCount();
}

void ClassificationWindow::Unselectall1Click()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        FeatureGrid->setCell(0, r, QStringLiteral("N"));
    selectionDescription_ = QStringLiteral("None");
    handEdited_ = false;
    ShowSelectionCount();
}

void ClassificationWindow::FeatureGridCheckBoxClick(int row)
{
    if (row < 1 || row >= FeatureGrid->rowCount() || FeatureGrid->cell(1, row).isEmpty())
        return;
    FeatureGrid->setCell(
        0, row, FeatureGrid->cell(0, row) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
    handEdited_ = true;
    ShowSelectionCount();
}

int ClassificationWindow::selectedFeatureCount() const
{
    int count = 0;
    for (int r = 1; r < FeatureGrid->rowCount(); ++r)
        if (FeatureGrid->cell(0, r) == QLatin1String("Y") && !FeatureGrid->cell(1, r).isEmpty())
            ++count;
    return count;
}

QString ClassificationWindow::selectionCountText() const
{
    return QStringLiteral("Selection: %1 of %2 features").arg(selectedFeatureCount()).arg(run_.features.size());
}

void ClassificationWindow::ShowSelectionCount()
{
    SelectionLabel->setText(selectionCountText());
}

// ---------------------------------------------------------------- learning and validation

void ClassificationWindow::markRelearn()
{
    relearn_ = true;
    ExportBtn->setEnabled(false);
}

void ClassificationWindow::ClassificationMethodListChange()
{
    const bool knn = ClassificationMethodList->currentIndex() == 1;
    NbKNN->setVisible(knn);
    knnLabel_->setVisible(knn);
    chkUniform->setVisible(!knn);
    markRelearn();
}

LearningOptions ClassificationWindow::learningOptions() const
{
    LearningOptions o;
    o.method = ClassifierMethod(ClassificationMethodList->currentIndex());
    o.k = NbKNN->value();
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
    c.records = &records_;
    c.featureCount = int(run_.features.size());
    c.options = learningOptions();
    c.weights = weights_;
    c.frequencies = frequencies_;
    if (c.options.method == ClassifierMethod::NearestNeighbours)
        c.caseText = caseText
            ? caseText
            : std::function<QString(int)>([this](int caseNumber) { return CaseDescription(session_, caseNumber); });
    c.stopRequested = [this] { return session_.progress().StopRequested; };
    return c;
}

void ClassificationWindow::showClassificationProgress(const QString& text, double percent)
{
    if (experimentRunning_ && experiment_) {
        experiment_->setMeter(percent);
        return;
    }
    ShowProgress(percent <= 0.001 ? QString() : text, false, percent);
}

void ClassificationWindow::LearnBtnClick()
{
    if (!prepared_)
        return;
    const ValidationMethod validation = ValidationMethod(CrossvalidationMethod->currentIndex());
    ResultsNotebook->setCurrentIndex(0);
    if (FoldCount(validation) > 0)
        relearn_ = true;
    session_.progress().StopRequested = false;
    try {
        if (relearn_) {
            session_.formulaRandom().reseed();
            rememberedSeed_ = session_.formulaRandom().seed;
            LearnProcess();
        }
        session_.formulaRandom().seed = rememberedSeed_;
        if (!session_.progress().StopRequested)
            TestModel();
        if (!session_.progress().StopRequested && !experimentRunning_)
            ShowPredictionErrors();
    } catch (const std::exception& e) {
        ShowProgramMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowProgramMessage(QStringLiteral("Error during the validation"));
    }
    Notebook->setTabEnabled(ApplyPage, true);
    ExportBtn->setEnabled(!relearn_);
    session_.progress().StopRequested = false;
    ShowProgress(QString(), false, 0);
}

void ClassificationWindow::LearnProcess(bool withoutFolds)
{
    learnedVariable_ = Criteria->currentText();
    LearningContext c = learningContext();
    if (withoutFolds)
        c.options.validation = ValidationMethod::LeaveOneOut;
    lastFoldLearning_ = FoldCount(c.options.validation) > 0 && c.options.method == ClassifierMethod::NaiveBayes;
    learnedOptions_ = c.options;
    learnedWeights_ = c.weights;
    c.progress = [this](double p) { showClassificationProgress(QStringLiteral("Learning"), p); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowProgress(QStringLiteral("Learning"), false, 0);
    try {
        LearnCaseRecords(c, bayes_, knn_, session_.formulaRandom());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProgress(QString(), false, 0);
    QApplication::restoreOverrideCursor();
    if (!session_.progress().StopRequested)
        relearn_ = false;
}

void ClassificationWindow::applySelectionToClassifiers()
{
    for (int r = 1; r < FeatureGrid->rowCount(); ++r) {
        const int feature = int(run_.features.indexOf(FeatureGrid->cell(1, r)));
        if (feature < 0)
            continue;
        const bool on = FeatureGrid->cell(0, r) == QLatin1String("Y");
        bayes_.SetFeatureActive(feature, on);
        knn_.SetFeatureActive(feature, on);
    }
}

void ClassificationWindow::TestModel()
{
    QElapsedTimer started;
    started.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    applySelectionToClassifiers();
    const int selected = selectedFeatureCount();
    tally_.clear();
    LearningContext c = learningContext();
    c.progress = [this](double p) { showClassificationProgress(QStringLiteral("Testing"), p); };
    ShowProgress(QStringLiteral("Testing"), false, 0);
    try {
        if (c.options.validation == ValidationMethod::External)
            ClassifyCaseRecords();
        else
            TestCaseRecords(c, bayes_, knn_, session_.formulaRandom(), tally_);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProgress(QString(), false, 0);
    if (!session_.progress().StopRequested) {
        confusion_ = BuildConfusionCounts(tally_);
        measures_ = ComputeValidationMeasures(tally_, confusion_);
        ShowValidationResults(started.elapsed(), selected);
        ShowConfusionMatrix();
    }
    QApplication::restoreOverrideCursor();
}

QString ClassificationWindow::classLabel(const QString& value) const
{
    const qsizetype at = run_.classValues.indexOf(value);
    return at >= 0 ? run_.classLabels[at] : value;
}

void ClassificationWindow::ShowValidationResults(qint64 elapsedMs, int selectedFeatures)
{
    const LearningOptions o = learningOptions();
    ResultCaption->setText(
        QStringLiteral("Classification of %1 using %2 (Statistics = %3)")
            .arg(learnedVariable_, ClassificationMethodList->currentText(), LearnUsing->currentText()));
    const auto lines = ResultLines(tally_, measures_);
    ClassResult->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        ClassResult->setCell(0, i, lines[i].first);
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
    static const QStringList kUsing { QStringLiteral("Occur"), QStringLiteral("Freq"), QStringLiteral("% Words"),
        QStringLiteral("% Keywords") };
    static const QStringList kWeight { QString(), QStringLiteral(" x idf"), QStringLiteral(" x chi"),
        QStringLiteral(" x max") };
    HGrid->setCell(0, row,
        o.method == ClassifierMethod::NaiveBayes ? QStringLiteral("Naive Bayes")
                                                 : QStringLiteral("kNN-") + QString::number(o.k));
    HGrid->setCell(1, row, kUsing.value(int(o.learnUsing)) + kWeight.value(int(o.weighting)));
    HGrid->setCell(2, row, QString::number(selectedFeatures));
    HGrid->setCell(3, row, selectionDescription_ + (handEdited_ ? QStringLiteral(" *") : QString()));
    HGrid->setCell(4, row, CrossvalidationMethod->currentText());
    HGrid->setCell(10, row, QString::number(elapsedMs / 1000) + QLatin1Char('s'));
    HGrid->setCell(11, row, measures_.details);
    fillHistoryMeasures(row);
    HGrid->autoSizeColumns(8);
}

void ClassificationWindow::ShowConfusionMatrix()
{
    const int n = confusion_.n;
    StringGrid& g = *ConfusionMatrix;
    g.beginUpdate();
    g.setColCount(n + 3);
    g.setRowCount(n + 3);
    g.setFixedRows(0);
    for (int c = 0; c < n + 3; ++c)
        for (int r = 0; r < n + 3; ++r)
            g.setCell(c, r, QString());
    g.setCell(0, 0, QStringLiteral("Actual"));
    g.setCell(1, 0, QStringLiteral("Predicted"));
    g.setCell(0, 1, QStringLiteral("Frequency\nRow Pct\nCol Pct\nTot Pct"));
    const auto label = [&](int i) { return classLabel(tally_.actualClasses.value(i)); };
    const QString shownClass = ShowClass->currentText();
    ShowClass->clear();
    ShowClass->addItem(QStringLiteral("<all classes>"));
    for (int i = 0; i < n; ++i)
        ShowClass->addItem(label(i));
    ShowClass->setCurrentIndex(std::max(0, ShowClass->findText(shownClass)));
    const double total = n > 0 ? confusion_.at(n, n) : 0;
    const auto pct = [](double part, double whole) {
        return whole > 0 ? QString(QLatin1Char('\n')) + people(part / whole * 100, 2) : QString();
    };
    for (int i = 0; i < n; ++i) {
        g.setCell(1 + i, 1, label(i));
        g.setCell(0, 2 + i, label(i));
    }
    g.setCell(n + 1, 1, QStringLiteral("TOTAL"));
    g.setCell(n + 2, 1, QStringLiteral("PRECISION\nRECALL"));
    g.setCell(0, n + 2, QStringLiteral("TOTAL"));
    for (int a = 0; a < n; ++a) {
        for (int p = 0; p < n; ++p) {
            const double m = confusion_.at(p, a);
            QString text = QString::number(int(m));
            if (confusion_.at(n, a) > 0 && confusion_.at(p, n) > 0 && total > 0)
                text += pct(m, confusion_.at(n, a)) + pct(m, confusion_.at(p, n)) + pct(m, total);
            g.setCell(1 + p, 2 + a, text);
        }
        g.setCell(n + 1, 2 + a, QString::number(confusion_.at(n, a)) + pct(confusion_.at(n, a), total));
        const ClassMeasures& cm = measures_.classes[size_t(a)];
        if (cm.precision && cm.recall)
            g.setCell(n + 2, 2 + a, people(*cm.precision, 4) + QLatin1Char('\n') + people(*cm.recall, 4));
    }
    for (int p = 0; p < n; ++p)
        g.setCell(1 + p, n + 2, QString::number(confusion_.at(p, n)) + pct(confusion_.at(p, n), total));
    g.setCell(n + 1, n + 2, QString::number(int(total)));
    g.setCell(
        n + 2, n + 2, people(measures_.averagePrecision, 4) + QLatin1Char('\n') + people(measures_.averageRecall, 4));
    g.endUpdate();
    for (int r = 0; r < n + 3; ++r)
        g.setRowHeight(r, r >= 1 ? g.defaultRowHeight() * 3 : g.defaultRowHeight());
    g.autoSizeColumns(10);
    for (int i = 0; i < n; ++i)
        g.setCellColors(1 + i, 2 + i, QColor(0xDD, 0xEE, 0xDD));

    StringGrid& list = *ConfusionListGrid;
    list.setColCount(4);
    list.setRowCount(int(measures_.confusionList.size()) + 1);
    list.setFixedRows(1);
    list.setCell(0, 0, QStringLiteral("Actual"));
    list.setCell(1, 0, QStringLiteral("Predicted"));
    list.setCell(2, 0, QStringLiteral("Frequency"));
    list.setCell(3, 0, QStringLiteral("P"));
    for (size_t i = 0; i < measures_.confusionList.size(); ++i) {
        const ConfusionListRow& r = measures_.confusionList[i];
        list.setCell(0, int(i) + 1, label(r.actual));
        list.setCell(1, int(i) + 1, label(r.predicted));
        list.setCell(2, int(i) + 1, QString::number(r.count));
        list.setCell(3, int(i) + 1, people(r.share, 4));
    }
    list.autoSizeColumns(10);
}

void ClassificationWindow::ShowPredictionErrors()
{
    const bool bayes = ClassificationMethodList->currentIndex() == 0;
    QStringList classes;
    const int k = bayes ? bayes_.classCount() : knn_.classCount();
    for (int i = 0; i < k; ++i)
        classes << (bayes ? bayes_.classValue(i) : knn_.classValue(i));
    StringGrid& g = *ErrorGrid;
    g.beginUpdate();
    g.setColCount(3 + k);
    g.setRowCount(int(tally_.errorLines.size()) + 1);
    g.setFixedRows(tally_.errorLines.isEmpty() ? 0 : 1);
    g.setCell(0, 0, QStringLiteral("Case #"));
    g.setCell(1, 0, QStringLiteral("Actual"));
    g.setCell(2, 0, QStringLiteral("Predicted"));
    for (int i = 0; i < k; ++i)
        g.setCell(3 + i, 0, classLabel(classes[i]));
    for (qsizetype r = 0; r < tally_.errorLines.size(); ++r) {
        const QStringList f = tally_.errorLines[r].split('\t');
        g.setCell(0, int(r) + 1, f.value(0));
        g.setCell(1, int(r) + 1, classLabel(f.value(1)));
        g.setCell(2, int(r) + 1, classLabel(f.value(2)));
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
    Preview->clear();
    if (row < 1 || row >= ErrorGrid->rowCount())
        return;
    try {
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

// ---------------------------------------------------------------- options

void ClassificationWindow::LoadOptions()
{
    optionsLoaded_ = true;
    const QString file = session_.project().ProjectOptionsFile;
    if (file.isEmpty() || !QFile::exists(file))
        return;
    const IniFile ini(file);
    options_ = LoadClassificationOptions(ini, BuildFeatureCountSteps(int(run_.features.size())));
    const QList<QPair<QComboBox*, int>> combos { { ClassificationMethodList, options_.classifier },
        { BaseStat, options_.base }, { LearnUsing, options_.data }, { CrossvalidationMethod, options_.crossvalidation },
        { isIDF, options_.weighting }, { ClassifyWhat, options_.classify } };
    for (const auto& [c, index] : combos) {
        c->blockSignals(true);
        if (index >= 0 && index < c->count())
            c->setCurrentIndex(index);
        c->blockSignals(false);
    }
    PlotWhat->setCurrentIndex(std::clamp(options_.plotY, 0, PlotWhat->count() - 1));
    PlotWhatChange();
    PlotWhat2->setCurrentIndex(std::clamp(options_.plotX, 0, PlotWhat2->count() - 1));
    if (experiment_) {
        experiment_->Statistic->setCurrentIndex(std::clamp(options_.batchSelection, 0, 2));
        if (!options_.batchSamples.isEmpty())
            experiment_->Samples->setText(options_.batchSamples);
        experiment_->Optimization->setChecked(options_.batchOptimize);
    }
    splitFile_ = options_.splitFile;
    splitText_ = options_.splitText;
    splitClass_ = options_.splitClass;
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External)) {
        // The test database is unpacked again; without it the validation returns to leave one out.
        TestDatabaseDialog d(session_.project().TextVariables, variable_, this);
        if (!splitFile_.isEmpty() && QFile::exists(splitFile_)
            && d.OpenFile(splitFile_, splitFolder(session_.program())) && d.TextList->findText(splitText_) >= 0
            && d.ClassList->findText(splitClass_) >= 0)
            splitTable_ = d.tablePath();
        else
            CrossvalidationMethod->setCurrentIndex(0);
    }
    ShowSplitLabel();
    NbKNN->blockSignals(true);
    NbKNN->setValue(std::clamp(options_.nbk.toInt(), 1, 100));
    NbKNN->blockSignals(false);
    const bool knn = ClassificationMethodList->currentIndex() == 1;
    NbKNN->setVisible(knn);
    knnLabel_->setVisible(knn);
    chkUniform->setVisible(!knn);
    CheckButtons();
}

void ClassificationWindow::SaveOptions()
{
    const QString file = session_.project().ProjectOptionsFile;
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
    if (experiment_) {
        options_.batchSelection = experiment_->Statistic->currentIndex();
        options_.batchSamples = experiment_->Samples->text();
        options_.batchOptimize = experiment_->Optimization->isChecked();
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
        options_.batchSamples = BuildFeatureCountSteps(int(run_.features.size()));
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
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External) && !chooseTestDatabase())
        CrossvalidationMethod->setCurrentIndex(int(ValidationMethod::LeaveOneOut));
    ShowSplitLabel();
}

bool ClassificationWindow::chooseTestDatabase()
{
    TestDatabaseDialog d(
        session_.project().TextVariables, variable_.isEmpty() ? Criteria->currentText() : variable_, this);
    d.workFolder = splitFolder(session_.program());
    d.openFolder = QFileInfo(session_.project().DataFileName).absolutePath();
    d.chooseOpenFile = chooseOpenFile;
    if (runDialog(d) != QDialog::Accepted || d.tablePath().isEmpty() || d.textField().isEmpty()
        || d.classField().isEmpty())
        return false;
    splitFile_ = QDir::fromNativeSeparators(d.Filename->text());
    splitTable_ = d.tablePath();
    splitText_ = d.textField();
    splitClass_ = d.classField();
    return true;
}

void ClassificationWindow::ShowSplitLabel()
{
    if (CrossvalidationMethod->currentIndex() == int(ValidationMethod::External)) {
        SplitFileLabel->setText(QStringLiteral("FILE: %1").arg(QFileInfo(splitFile_).fileName().toUpper()));
        SplitVarLabel->setText(QStringLiteral("VAR: %1 x %2").arg(splitText_, splitClass_));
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

void ClassificationWindow::ClassifyCaseRecords()
{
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
    if (!analyzeText) {
        clone = ContentAnalysis_CreateClone(0);
        ContentAnalysis_SetProcessLeftovers(true, clone);
    }
    t.open(splitTable_);
    const bool bayes = learnedOptions_.method == ClassifierMethod::NaiveBayes;
    const qint64 total = t.recordCount();
    qint64 done = 0;
    QElapsedTimer shown;
    shown.start();
    for (t.first(); !t.eof(); t.next(), ++done) {
        if (session_.progress().StopRequested)
            break;
        if (shown.elapsed() >= 500) {
            showClassificationProgress(QStringLiteral("Testing"), total > 0 ? double(done) / double(total) * 100 : 0);
            shown.restart();
        }
        const qint64 record = t.recNo();
        const QString text = GetTableFieldPlainText(t, session_.caseReading(), splitText_);
        const QString actual = classText(t.value(splitClass_));
        double tokens = 0;
        const TextItems items = ParseTextItems(classifyTextItems(text, tokens, clone), tokens);
        const std::vector<double> x = TextFeatureVector(
            items, run_.features, learnedOptions_.learnUsing, learnedOptions_.weighting, learnedWeights_);
        const Prediction p = ClassifyVector(learnedOptions_.method, bayes_, knn_, x, NeighbourRule::PlainVote);
        if (!tally_.add(actual, p.classValue, true)) {
            QString line = QString::number(record) + QLatin1Char('\t') + actual + QLatin1Char('\t') + p.classValue;
            for (double score : p.scores)
                line += QLatin1Char('\t') + (bayes ? QString::number(score, 'f', 8) : QString::number(score));
            tally_.errorLines << line;
        }
    }
}

// ---------------------------------------------------------------- history

void ClassificationWindow::fillHistoryMeasures(int row)
{
    const QStringList details = DetailsColumns(HGrid->cell(11, row), std::max(0, ShowClass->currentIndex()));
    for (int c = 0; c < 5; ++c)
        HGrid->setCell(5 + c, row, details[c].isEmpty() ? QString() : people(details[c].toDouble(), 4));
}

void ClassificationWindow::ShowClassChange()
{
    for (int r = 1; r < HGrid->rowCount(); ++r)
        if (!HGrid->cell(11, r).isEmpty())
            fillHistoryMeasures(r);
    UpdateChart();
}

void ClassificationWindow::PlotWhatChange()
{
    const QString previous = PlotWhat2->currentText();
    PlotWhat2->clear();
    PlotWhat2->addItem(QStringLiteral("Attributes"));
    for (const QString& m : kMeasures)
        if (m != PlotWhat->currentText())
            PlotWhat2->addItem(m);
    PlotWhat2->setCurrentIndex(std::max(0, PlotWhat2->findText(previous)));
    UpdateChart();
}

void ClassificationWindow::UpdateChart()
{
    std::vector<QStringList> rows;
    for (int r = 1; r < HGrid->rowCount(); ++r) {
        if (HGrid->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < HGrid->colCount(); ++c)
            cells << HGrid->cell(c, r);
        rows.push_back(cells);
    }
    HistoryChart->clearSeries();
    if (rows.empty())
        return;
    const bool byFeatures = PlotWhat2->currentIndex() <= 0;
    const int x = byFeatures ? 2 : 5 + int(kMeasures.indexOf(PlotWhat2->currentText()));
    const int y = 5 + std::max(0, PlotWhat->currentIndex());
    double maxX = 1;
    for (const HistoryLine& line : HistoryChartLines(rows, x, y)) {
        if (line.points.isEmpty())
            continue;
        HistoryChart->addLineSeries(line.label, line.points);
        for (const QPointF& p : line.points)
            maxX = std::max(maxX, p.x());
    }
    HistoryChart->setLineMarkersVisible(true);
    HistoryChart->setLegendVisible(true);
    HistoryChart->axes().setTitle(Chart::Axis::Left, PlotWhat->currentText());
    HistoryChart->axes().setRange(Chart::Axis::Left, 0, 1);
    HistoryChart->axes().setIncrement(Chart::Axis::Left, 0.1);
    HistoryChart->axes().setTitle(
        Chart::Axis::Bottom, byFeatures ? QStringLiteral("Number of features") : PlotWhat2->currentText());
    if (byFeatures) {
        HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, maxX * 1.05);
    } else {
        HistoryChart->axes().setRange(Chart::Axis::Bottom, 0, 1);
        HistoryChart->axes().setIncrement(Chart::Axis::Bottom, 0.1);
    }
}

void ClassificationWindow::DeleteHistoryBtnClick()
{
    QList<int> rows = HGrid->selectedRows();
    if (rows.isEmpty() && HGrid->currentGridRow() >= 1)
        rows << HGrid->currentGridRow();
    std::vector<QStringList> kept;
    for (int r = 1; r < HGrid->rowCount(); ++r) {
        if (rows.contains(r))
            continue;
        QStringList cells;
        for (int c = 0; c < HGrid->colCount(); ++c)
            cells << HGrid->cell(c, r);
        kept.push_back(cells);
    }
    HGrid->beginUpdate();
    HGrid->setRowCount(std::max(2, int(kept.size()) + 1));
    for (int r = 1; r < HGrid->rowCount(); ++r)
        for (int c = 0; c < HGrid->colCount(); ++c)
            HGrid->setCell(c, r, size_t(r - 1) < kept.size() ? kept[size_t(r - 1)].value(c) : QString());
    HGrid->endUpdate();
    UpdateChart();
}

void ClassificationWindow::HGridDblClickCell(int row)
{
    if (!prepared_ || row < 1 || row >= HGrid->rowCount() || HGrid->cell(0, row).isEmpty())
        return;
    const QString method = HGrid->cell(0, row);
    const QString parameters = HGrid->cell(1, row);
    const QString selection = HGrid->cell(3, row);
    const QString validation = HGrid->cell(4, row);
    for (QWidget* w : std::initializer_list<QWidget*> { ClassificationMethodList, LearnUsing, isIDF, NbKNN })
        w->blockSignals(true);
    if (method.contains(QLatin1String("Bayes"))) {
        ClassificationMethodList->setCurrentIndex(0);
    } else {
        ClassificationMethodList->setCurrentIndex(1);
        const qsizetype dash = method.indexOf(QLatin1Char('-'));
        bool ok = false;
        const int k = dash >= 0 ? method.mid(dash + 1).trimmed().toInt(&ok) : 0;
        if (ok && k >= 1)
            NbKNN->setValue(std::min(k, 100));
    }
    static const QStringList kUsing { QStringLiteral("Occur"), QStringLiteral("Freq"), QStringLiteral("% Words"),
        QStringLiteral("% Keywords") };
    for (int i = int(kUsing.size()) - 1; i >= 0; --i)
        if (parameters.startsWith(kUsing[i])) {
            LearnUsing->setCurrentIndex(i);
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
    isIDF->setCurrentIndex(weighting);
    for (QWidget* w : std::initializer_list<QWidget*> { ClassificationMethodList, LearnUsing, isIDF, NbKNN })
        w->blockSignals(false);
    knn_.setK(NbKNN->value());
    const bool knn = ClassificationMethodList->currentIndex() == 1;
    NbKNN->setVisible(knn);
    knnLabel_->setVisible(knn);
    chkUniform->setVisible(!knn);

    ensureSelectionDialog();
    FeatureSelectionCriteria c = selectDialog_->criteria(StatBase(BaseStat->currentIndex()));
    if (selection.contains(QLatin1String("All"))) {
        c.type = SelectionType::All;
    } else {
        c.type = SelectionType::Select;
        c.statistic = selection.contains(QLatin1String("Biserial")) ? SelectionStatistic::Biserial
            : !selection.contains(QLatin1String("Max"))              ? SelectionStatistic::GlobalChi2
                                                                     : SelectionStatistic::MaxChi2;
        c.optimization = selection.contains(QLatin1String("opt"));
        c.count = HGrid->cell(2, row).toInt();
    }
    selectDialog_->setCriteria(c);
    const int base = selection.contains(QLatin1String("-O")) ? 0
        : selection.contains(QLatin1String("-F"))           ? 1
        : selection.contains(QLatin1String("-W"))           ? 2
                                                             : BaseStat->currentIndex();
    if (base != BaseStat->currentIndex()) {
        BaseStat->setCurrentIndex(base);
        BaseStatChange();
    }
    static const QStringList kValidations { QStringLiteral("Leave"), QStringLiteral("20 folds"),
        QStringLiteral("10 folds"), QStringLiteral("5 folds"), QStringLiteral("External") };
    for (int i = 0; i < kValidations.size(); ++i)
        if (validation.startsWith(kValidations[i]) && i < CrossvalidationMethod->count()) {
            CrossvalidationMethod->setCurrentIndex(i);
            break;
        }
    SelectFeatures(selectDialog_->criteria(StatBase(BaseStat->currentIndex())));
    markRelearn();
    Notebook->setCurrentIndex(LearnPage);
    isIDFChange();
}

// ---------------------------------------------------------------- experiments

ExperimentWindow* ClassificationWindow::experimentWindow()
{
    if (!experiment_) {
        experiment_ = new ExperimentWindow(*this, this);
        experiment_->Statistic->setCurrentIndex(std::clamp(options_.batchSelection, 0, 2));
        if (!options_.batchSamples.isEmpty())
            experiment_->Samples->setText(options_.batchSamples);
        experiment_->Optimization->setChecked(options_.batchOptimize);
    }
    return experiment_;
}

void ClassificationWindow::GetKwicClick()
{
    ExperimentWindow* e = experimentWindow();
    e->Method->setCurrentIndex(ClassificationMethodList->currentIndex());
    e->LearnUsing->setCurrentIndex(LearnUsing->currentIndex());
    e->BaseStat->setCurrentIndex(BaseStat->currentIndex());
    e->Weighting->setCurrentIndex(isIDF->currentIndex());
    e->NbK->setValue(NbKNN->value());
    e->Validation->clear();
    for (int i = 0; i < CrossvalidationMethod->count(); ++i)
        e->Validation->addItem(CrossvalidationMethod->itemText(i));
    e->Validation->setCurrentIndex(CrossvalidationMethod->currentIndex());
    e->FileLabel->setText(QFileInfo(session_.project().DataFileName).fileName());
    e->VariableLabel->setText(variable_);
    e->CheckButtons();
    runDialog(*e);
}

void ClassificationWindow::requestStop()
{
    session_.progress().StopRequested = true;
}

bool ClassificationWindow::ApplyExperimentRow(const ParsedExperimentRow& row)
{
    if (!prepared_ || !row.method)
        return false;
    const int validation = CrossvalidationMethod->findText(row.validation);
    if (validation < 0)
        return false;
    ClassificationMethodList->setCurrentIndex(int(*row.method));
    if (row.k)
        NbKNN->setValue(*row.k);
    knn_.setK(NbKNN->value());
    isIDF->setCurrentIndex(int(row.weighting));
    isIDFChange();
    LearnUsing->setCurrentIndex(int(row.learnUsing));
    ensureSelectionDialog();
    FeatureSelectionCriteria c = selectDialog_->criteria(StatBase(BaseStat->currentIndex()));
    if (row.statistic)
        c.statistic = *row.statistic;
    c.optimization = row.optimization;
    selectDialog_->setCriteria(c);
    selectDialog_->isCycle = row.cycle;
    selectDialog_->isOptimize = row.hiddenOptimization;
    if (row.base && int(*row.base) != BaseStat->currentIndex()) {
        BaseStat->setCurrentIndex(int(*row.base));
        BaseStatChange();
    }
    CrossvalidationMethod->setCurrentIndex(validation);
    HistoryNotebook->setCurrentIndex(1);
    markRelearn();
    return true;
}

void ClassificationWindow::RunExperimentCount(int count)
{
    if (!prepared_)
        return;
    ensureSelectionDialog();
    FeatureSelectionCriteria c = selectDialog_->criteria(StatBase(BaseStat->currentIndex()));
    c.type = SelectionType::Select;
    c.count = std::clamp(count, 1, std::max(1, int(run_.features.size())));
    selectDialog_->setCriteria(c);
    SelectFeatures(selectDialog_->criteria(StatBase(BaseStat->currentIndex())));
    LearnBtnClick();
    UpdateChart();
}

void registerClassificationWindows()
{
    registerGlobalWindow(QStringLiteral("TClassificationDlg"), [](QWidget* mainWindow, Session& session) -> QObject* {
        auto* form = qobject_cast<MainWindow*>(mainWindow);
        auto* w = new ClassificationWindow(session, form->state(), form->analysisRunner(), mainWindow);
        w->hide();
        return w;
    });
}

} // namespace vx

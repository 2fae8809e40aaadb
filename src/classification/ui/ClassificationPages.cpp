// Makes the classification window's pages (settings, features, learning, history) and connects their
// controls to the window's handlers.
#include "classification/ui/ClassificationPages.h"

#include "classification/ui/ClassificationApply.h"
#include "classification/ui/ClassificationExperiments.h"
#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationOutput.h"
#include "classification/ui/ClassificationPublish.h"
#include "classification/ui/ClassificationWindow.h"
#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{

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

double ClassificationPages::cellNumber(const QString& text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : text.trimmed().toDouble();
}

ClassificationPages::ClassificationPages(ClassificationWindow& window)
    : w_(window)
{
}

void ClassificationPages::buildSettingsPage()
{
    auto* page = new QWidget(w_.Notebook);
    auto* form = new QFormLayout(page);
    w_.Criteria = combo(page, "Criteria", {});
    w_.Criteria->setMinimumWidth(260);
    form->addRow(tr("Variable to predict:"), w_.Criteria);
    w_.CrossvalidationMethod = combo(page, "CrossvalidationMethod",
        { tr("Leave one out"), tr("20 folds crossvalidation"), tr("10 folds crossvalidation"),
            tr("5 folds crossvalidation"), tr("External data") });
    form->addRow(tr("Validation:"), w_.CrossvalidationMethod);
    w_.SplitFileLabel = new QLabel(page);
    w_.SplitFileLabel->setObjectName(QStringLiteral("SplitFileLabel"));
    w_.SplitVarLabel = new QLabel(page);
    w_.SplitVarLabel->setObjectName(QStringLiteral("SplitVarLabel"));
    form->addRow(QString(), w_.SplitFileLabel);
    form->addRow(QString(), w_.SplitVarLabel);
    w_.RunBtn = new QPushButton(tr("RUN"), page);
    w_.RunBtn->setObjectName(QStringLiteral("RunBtn"));
    w_.RunBtn->setEnabled(false);
    form->addRow(QString(), w_.RunBtn);
    w_.Notebook->addTab(page, tr("Settings"));
    QObject::connect(w_.Criteria, &QComboBox::activated, &w_, [this] { w_.CriteriaChange(); });
    QObject::connect(w_.CrossvalidationMethod, &QComboBox::currentIndexChanged, &w_, [this] {
        w_.markRelearn();
        w_.ShowSplitLabel();
    });
    QObject::connect(
        w_.CrossvalidationMethod, &QComboBox::activated, &w_, [this] { w_.CrossvalidationMethodChange(); });
    QObject::connect(w_.RunBtn, &QPushButton::clicked, &w_, [this] { w_.RunBtnClick(); });
}

void ClassificationPages::buildFeaturesPage()
{
    auto* page = new QWidget(w_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Based on:"), page));
    w_.BaseStat = combo(page, "BaseStat", { tr("Occurrence"), tr("Frequency"), tr("Pct of words") });
    bar->addWidget(w_.BaseStat);
    bar->addWidget(new QLabel(tr("Show:"), page));
    w_.ClassList = combo(page, "ClassList", {});
    bar->addWidget(w_.ClassList);
    w_.SelectBtn = new QPushButton(tr("Select..."), page);
    w_.SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
    w_.SelectAllBtn = new QPushButton(tr("Select all"), page);
    w_.UnselectAllBtn = new QPushButton(tr("Unselect all"), page);
    bar->addWidget(w_.SelectBtn);
    bar->addWidget(w_.SelectAllBtn);
    bar->addWidget(w_.UnselectAllBtn);
    bar->addStretch();
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Horizontal, page);
    w_.FeatureGrid = grid(split, "FeatureGrid");
    w_.FeatureGrid->setColCount(9);
    w_.FeatureGrid->setRowCount(2);
    w_.FeatureGrid->setFixedRows(1);
    const QStringList headers { QString(), tr("Name"), tr("Global Chi²"), QStringLiteral("P"), tr("Max Chi²"),
        QStringLiteral("P"), tr("Biserial"), tr("Predict"), QString() };
    for (int c = 0; c < headers.size(); ++c)
        w_.FeatureGrid->setCell(c, 0, headers[c]);
    for (int c = 2; c <= 6; ++c) {
        w_.FeatureGrid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        w_.FeatureGrid->gridModel()->setColumnSortKey(c, [](const QString& cell) { return cellNumber(cell); });
    }
    w_.FeatureGrid->setColumnHidden(8, true);
    auto* chartPanel = new QWidget(split);
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    w_.ClassChart = new Chart(chartPanel);
    w_.ClassChart->setObjectName(QStringLiteral("ClassChart"));
    w_.ClassChart->setLegendVisible(false);
    chartLayout->addLayout(buildClassChartBar(chartPanel));
    chartLayout->addWidget(w_.ClassChart, 1);
    split->addWidget(w_.FeatureGrid);
    split->addWidget(chartPanel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    w_.FeatureSplit = split;
    layout->addWidget(split, 1);
    w_.SelectionLabel = new QLabel(page);
    w_.SelectionLabel->setObjectName(QStringLiteral("SelectionLabel"));
    layout->addWidget(w_.SelectionLabel);
    w_.Notebook->addTab(page, tr("Select Features"));
    QObject::connect(w_.BaseStat, &QComboBox::activated, &w_, [this] { w_.BaseStatChange(); });
    QObject::connect(w_.ClassList, &QComboBox::activated, &w_, [this] { w_.ClassListChange(); });
    QObject::connect(w_.SelectBtn, &QPushButton::clicked, &w_, [this] { w_.SelectBtnClick(); });
    QObject::connect(w_.SelectAllBtn, &QPushButton::clicked, &w_, [this] { w_.selectAllFeatures(); });
    QObject::connect(w_.UnselectAllBtn, &QPushButton::clicked, &w_, [this] { w_.unselectAllFeatures(); });
    QObject::connect(w_.FeatureGrid, &QTableView::clicked, &w_, [this](const QModelIndex& index) {
        const int row = index.row() + w_.FeatureGrid->fixedRows();
        if (index.column() == 0)
            w_.FeatureGridCheckBoxClick(row);
        w_.FeatureGridSelectCell(row);
    });
}

// The class chart's tool bar: the order of the bars, the chart's place, and its output commands.
QHBoxLayout* ClassificationPages::buildClassChartBar(QWidget* panel)
{
    auto* bar = new QHBoxLayout;
    const auto tool = [panel, bar](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    w_.SortOnValues
        = tool("SortOnValues", tr("Class order"), tr("Bars in the order of the classes (up: sorted on their values)"));
    w_.SortOnValues->setCheckable(true);
    w_.ChartBelowBtn = tool("ChartBelowBtn", tr("Below"), tr("Chart below the table"));
    w_.ChartRightBtn = tool("ChartRightBtn", tr("Right"), tr("Chart right of the table"));
    w_.ChartBelowBtn->setCheckable(true);
    w_.ChartRightBtn->setCheckable(true);
    w_.ChartRightBtn->setChecked(true);
    bar->addStretch();
    using Command = ClassificationOutput::ChartCommand;
    const auto command = [this](QToolButton* b, Command c) {
        QObject::connect(b, &QToolButton::clicked, &w_, [this, c] { w_.output().ChartCommandClick(w_.ClassChart, c); });
    };
    command(tool("EditClassChart", tr("Edit"), tr("Edit chart")), Command::Edit);
    QToolButton* copy = tool("CopyClassChart", tr("Copy"), tr("Copy to clipboard"));
    command(tool("SaveClassChart", tr("Save"), tr("Save chart")), Command::Save);
    command(
        tool("AppendClassChart", tr("Report"), tr("Append chart to report\nPress SHIFT key to edit/enter description")),
        Command::Append);
    QObject::connect(w_.SortOnValues, &QToolButton::toggled, &w_, [this] {
        // The feature shown is drawn again, wherever the grid's current row is.
        for (int r = 1; r < w_.FeatureGrid->rowCount(); ++r)
            if (w_.FeatureGrid->cell(1, r) == w_.classChartFeature_) {
                w_.FeatureGridSelectCell(r);
                return;
            }
    });
    QObject::connect(w_.ChartBelowBtn, &QToolButton::clicked, &w_, [this] { w_.setChartBelow(true); });
    QObject::connect(w_.ChartRightBtn, &QToolButton::clicked, &w_, [this] { w_.setChartBelow(false); });
    AddChartCopyMenu(*copy, *w_.ClassChart);
    return bar;
}

void ClassificationPages::buildLearnPage()
{
    auto* page = new QWidget(w_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    w_.ClassificationMethodList
        = combo(page, "ClassificationMethodList", { tr("Naive Bayes"), tr("K-Nearest Neighbour") });
    options->addWidget(w_.ClassificationMethodList);
    w_.knnLabel_ = new QLabel(tr("No.:"), page);
    options->addWidget(w_.knnLabel_);
    w_.NbKNN = new QSpinBox(page);
    w_.NbKNN->setObjectName(QStringLiteral("NbKNN"));
    w_.NbKNN->setRange(1, 100);
    w_.NbKNN->setValue(30);
    options->addWidget(w_.NbKNN);
    options->addWidget(new QLabel(tr("Learn using:"), page));
    w_.LearnUsing = combo(page, "LearnUsing",
        { tr("Case occurrence"), tr("Keyword frequency"), tr("Percentage of words"), tr("Percentage of keywords") });
    options->addWidget(w_.LearnUsing);
    options->addWidget(new QLabel(tr("Feature weighting:"), page));
    w_.isIDF = combo(page, "isIDF", { tr("None"), tr("x IDF"), tr("Chi-square"), tr("Max-chi2") });
    options->addWidget(w_.isIDF);
    w_.chkUniform = new QCheckBox(tr("Uniform Prior"), page);
    w_.chkUniform->setObjectName(QStringLiteral("chkUniform"));
    w_.chkUniform->setChecked(true);
    options->addWidget(w_.chkUniform);
    w_.WeightedOrdinal = new QCheckBox(tr("Weighted ordinal score"), page);
    w_.WeightedOrdinal->setObjectName(QStringLiteral("WeightedOrdinal"));
    w_.WeightedOrdinal->hide();
    options->addWidget(w_.WeightedOrdinal);
    w_.LearnBtn = new QPushButton(tr("&Run"), page);
    w_.LearnBtn->setObjectName(QStringLiteral("LearnBtn"));
    options->addWidget(w_.LearnBtn);
    w_.ExportBtn = new QPushButton(tr("Publish"), page);
    w_.ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    w_.ExportBtn->setToolTip(tr("Export classsification model to disk"));
    w_.ExportBtn->setEnabled(false);
    options->addWidget(w_.ExportBtn);
    options->addStretch();
    layout->addLayout(options);
    w_.ResultCaption = new QLabel(page);
    w_.ResultCaption->setObjectName(QStringLiteral("ResultCaption"));
    layout->addWidget(w_.ResultCaption);
    w_.ResultsNotebook = new QTabWidget(page);
    w_.ResultsNotebook->setObjectName(QStringLiteral("ResultsNotebook"));
    auto* matrixPage = new QWidget(w_.ResultsNotebook);
    auto* matrixLayout = new QHBoxLayout(matrixPage);
    w_.ClassResult = grid(matrixPage, "ClassResult");
    w_.ClassResult->setColCount(2);
    w_.ClassResult->setRowCount(1);
    w_.ClassResult->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    w_.ClassResult->horizontalHeader()->hide();
    w_.ClassResult->setMaximumWidth(360);
    w_.ConfusionMatrix = grid(matrixPage, "ConfusionMatrix");
    w_.ConfusionMatrix->horizontalHeader()->hide();
    matrixLayout->addWidget(w_.ClassResult);
    matrixLayout->addWidget(w_.ConfusionMatrix, 1);
    w_.ResultsNotebook->addTab(matrixPage, tr("Confusion Matrix"));
    w_.ConfusionListGrid = grid(w_.ResultsNotebook, "ConfusionListGrid");
    w_.ResultsNotebook->addTab(w_.ConfusionListGrid, tr("Error lists"));
    auto* review = new QSplitter(Qt::Vertical, w_.ResultsNotebook);
    w_.ErrorGrid = grid(review, "ErrorGrid");
    w_.Preview = new QPlainTextEdit(review);
    w_.Preview->setObjectName(QStringLiteral("Preview"));
    w_.Preview->setReadOnly(true);
    review->addWidget(w_.ErrorGrid);
    review->addWidget(w_.Preview);
    w_.ResultsNotebook->addTab(review, tr("Review errors"));
    layout->addWidget(w_.ResultsNotebook, 1);
    w_.Notebook->addTab(page, tr("Learn && Test"));
    QObject::connect(w_.ClassificationMethodList, &QComboBox::currentIndexChanged, &w_,
        [this] { w_.ClassificationMethodListChange(); });
    QObject::connect(w_.LearnUsing, &QComboBox::currentIndexChanged, &w_, [this] { w_.markRelearn(); });
    QObject::connect(w_.isIDF, &QComboBox::currentIndexChanged, &w_, [this] { w_.isIDFChange(); });
    QObject::connect(w_.LearnBtn, &QPushButton::clicked, &w_, [this] { w_.LearnBtnClick(); });
    QObject::connect(w_.ExportBtn, &QPushButton::clicked, &w_, [this] { w_.publish_->OldExportBtnClick(); });
    QObject::connect(w_.NbKNN, &QSpinBox::valueChanged, &w_, [this](int k) { w_.knn_.setK(k); });
    QObject::connect(w_.ErrorGrid, &QTableView::clicked, &w_,
        [this](const QModelIndex& index) { w_.ErrorGridSelectCell(index.row() + w_.ErrorGrid->fixedRows()); });
    w_.ClassificationMethodListChange();
}

void ClassificationPages::buildHistoryPage()
{
    auto* page = new QWidget(w_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Class:"), page));
    w_.ShowClass = combo(page, "ShowClass", { tr("<all classes>") });
    w_.ShowClass->setMinimumWidth(160);
    bar->addWidget(w_.ShowClass);
    w_.ExperimentBtn = new QPushButton(tr("Experiment"), page);
    w_.ExperimentBtn->setObjectName(QStringLiteral("GetKwic"));
    bar->addWidget(w_.ExperimentBtn);
    w_.DeleteHistoryBtn = new QPushButton(tr("Delete"), page);
    w_.DeleteHistoryBtn->setObjectName(QStringLiteral("DeleteHistoryBtn"));
    bar->addWidget(w_.DeleteHistoryBtn);
    bar->addStretch();
    layout->addLayout(bar);
    w_.HistoryNotebook = new QTabWidget(page);
    w_.HistoryNotebook->setObjectName(QStringLiteral("HistoryNotebook"));
    w_.HGrid = grid(w_.HistoryNotebook, "HGrid");
    const QStringList headers { tr("Method"), tr("Parameters"), tr("No. of Features"), tr("Selection method"),
        tr("Validation"), tr("Nominal Accuracy"), tr("Ordinal Accuracy"), tr("Precision"), tr("Recall"), tr("F1"),
        QString(), QString() };
    w_.HGrid->setColCount(int(headers.size()));
    w_.HGrid->setRowCount(2);
    w_.HGrid->setFixedRows(1);
    for (int c = 0; c < headers.size(); ++c)
        w_.HGrid->setCell(c, 0, headers[c]);
    w_.HGrid->setColumnHidden(10, true);
    w_.HGrid->setColumnHidden(11, true);
    w_.HistoryNotebook->addTab(w_.HGrid, tr("Table"));
    auto* graph = new QWidget(w_.HistoryNotebook);
    auto* graphLayout = new QVBoxLayout(graph);
    auto* plotBar = new QHBoxLayout;
    plotBar->addWidget(new QLabel(tr("Plot:"), graph));
    w_.PlotWhat = combo(graph, "PlotWhat", ClassificationHistory::measureNames());
    plotBar->addWidget(w_.PlotWhat);
    plotBar->addWidget(new QLabel(tr("by:"), graph));
    w_.PlotWhat2 = combo(graph, "PlotWhat2", {});
    plotBar->addWidget(w_.PlotWhat2);
    plotBar->addStretch();
    graphLayout->addLayout(plotBar);
    w_.HistoryChart = new Chart(graph);
    w_.HistoryChart->setObjectName(QStringLiteral("HistoryChart"));
    graphLayout->addWidget(w_.HistoryChart, 1);
    w_.HistoryNotebook->addTab(graph, tr("Graph"));
    layout->addWidget(w_.HistoryNotebook, 1);
    w_.Notebook->addTab(page, tr("History"));
    w_.history_->PlotWhatChange();
    QObject::connect(w_.ShowClass, &QComboBox::activated, &w_, [this] { w_.history_->ShowClassChange(); });
    QObject::connect(w_.PlotWhat, &QComboBox::activated, &w_, [this] { w_.history_->PlotWhatChange(); });
    QObject::connect(w_.PlotWhat2, &QComboBox::activated, &w_, [this] { w_.history_->UpdateChart(); });
    QObject::connect(w_.ExperimentBtn, &QPushButton::clicked, &w_, [this] { w_.experiments_->GetKwicClick(); });
    QObject::connect(w_.DeleteHistoryBtn, &QPushButton::clicked, &w_, [this] { w_.history_->DeleteHistoryBtnClick(); });
    QObject::connect(w_.HGrid, &QTableView::doubleClicked, &w_,
        [this](const QModelIndex& index) { w_.history_->HGridDblClickCell(index.row() + w_.HGrid->fixedRows()); });
}

} // namespace vx

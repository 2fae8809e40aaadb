// Makes the classification window's pages (settings, features, learning, history) and connects their
// controls to the window's handlers.
#include "classification/ui/ClassificationPages.h"

#include "classification/NearestNeighbours.h"
#include "classification/ui/ClassificationApply.h"
#include "classification/ui/ClassificationControls.h"
#include "classification/ui/ClassificationExperiments.h"
#include "classification/ui/ClassificationHistory.h"
#include "classification/ui/ClassificationOutput.h"
#include "classification/ui/ClassificationPublish.h"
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

    // Builds the four pages of the classification window and stores each control that other code
    // needs in the shared ClassificationControls. Each build method adds its page as the next tab
    // of the Notebook, which has to exist by then, so the order of the calls is the order of the
    // tabs. Signals are passed on to the window's commands, which are looked up when a signal
    // arrives. Starting values are set before the signals are connected, so they set off no
    // handler; where a page needs one at the start, its build method calls it directly.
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
        // The object name lets the grid be found with findChild or matched by a style sheet,
        // independently of the translated texts.
        g->setObjectName(QLatin1String(name));
        return g;
    }

} // namespace

// Reads a cell first by the user's locale and then in plain notation: "3,84" is 3.84 where the
// comma is the decimal sign. A text both can read takes the locale's meaning, so "1.234" is 1234
// where the point groups thousands. Text that neither can read, an empty cell included, counts as
// 0.
double ClassificationPages::cellNumber(const QString& text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : text.trimmed().toDouble();
}

// Only references are kept and no control is made here, so everything passed in has to outlive the
// pages. The owner is the context of the connections, which end when it is destroyed.
ClassificationPages::ClassificationPages(ClassificationControls& ui, ClassificationCommands& commands,
    NearestNeighbours& knn, const QString& classChartFeature, QWidget& owner)
    : ui_(ui)
    , commands_(commands)
    , knn_(knn)
    , classChartFeature_(classChartFeature)
    , owner_(owner)
{
}

void ClassificationPages::buildSettingsPage()
{
    auto* page = new QWidget(ui_.Notebook);
    auto* form = new QFormLayout(page);
    // Starts without items; this method only lays the box out and connects it.
    ui_.Criteria = combo(page, "Criteria", {});
    ui_.Criteria->setMinimumWidth(260);
    form->addRow(tr("Variable to predict:"), ui_.Criteria);
    // The order of these items fixes the index of each validation method, so a new one in the
    // middle would shift those after it.
    ui_.CrossvalidationMethod = combo(page, "CrossvalidationMethod",
        { tr("Leave one out"), tr("20 folds crossvalidation"), tr("10 folds crossvalidation"),
            tr("5 folds crossvalidation"), tr("External data") });
    form->addRow(tr("Validation:"), ui_.CrossvalidationMethod);
    ui_.SplitFileLabel = new QLabel(page);
    ui_.SplitFileLabel->setObjectName(QStringLiteral("SplitFileLabel"));
    ui_.SplitVarLabel = new QLabel(page);
    ui_.SplitVarLabel->setObjectName(QStringLiteral("SplitVarLabel"));
    // The empty row label puts the text in the form's second column, under the boxes.
    form->addRow(QString(), ui_.SplitFileLabel);
    form->addRow(QString(), ui_.SplitVarLabel);
    ui_.RunBtn = new QPushButton(tr("RUN"), page);
    ui_.RunBtn->setObjectName(QStringLiteral("RunBtn"));
    // Nothing in this method enables the button again; that is left to the window.
    ui_.RunBtn->setEnabled(false);
    form->addRow(QString(), ui_.RunBtn);
    ui_.Notebook->addTab(page, tr("Settings"));
    // activated comes only from the user's choice, so filling the box or setting it from code does
    // not call the handler.
    QObject::connect(ui_.Criteria, &QComboBox::activated, &owner_, [this] { commands_.CriteriaChange(); });
    // currentIndexChanged comes for changes made from code as well, so the need to relearn and the
    // split labels follow the method however it is set.
    QObject::connect(ui_.CrossvalidationMethod, &QComboBox::currentIndexChanged, &owner_, [this] {
        commands_.markRelearn();
        commands_.ShowSplitLabel();
    });
    // When the user picks another method, this handler runs after the one above; picking the same
    // method again reaches only this one.
    QObject::connect(
        ui_.CrossvalidationMethod, &QComboBox::activated, &owner_, [this] { commands_.CrossvalidationMethodChange(); });
    QObject::connect(ui_.RunBtn, &QPushButton::clicked, &owner_, [this] { commands_.RunBtnClick(); });
}

void ClassificationPages::buildFeaturesPage()
{
    auto* page = new QWidget(ui_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Based on:"), page));
    ui_.BaseStat = combo(page, "BaseStat", { tr("Occurrence"), tr("Frequency"), tr("Pct of words") });
    bar->addWidget(ui_.BaseStat);
    bar->addWidget(new QLabel(tr("Show:"), page));
    ui_.ClassList = combo(page, "ClassList", {});
    bar->addWidget(ui_.ClassList);
    ui_.SelectBtn = new QPushButton(tr("Select..."), page);
    ui_.SelectBtn->setObjectName(QStringLiteral("SelectBtn"));
    ui_.SelectAllBtn = new QPushButton(tr("Select all"), page);
    ui_.UnselectAllBtn = new QPushButton(tr("Unselect all"), page);
    bar->addWidget(ui_.SelectBtn);
    bar->addWidget(ui_.SelectAllBtn);
    bar->addWidget(ui_.UnselectAllBtn);
    bar->addStretch();
    layout->addLayout(bar);
    auto* split = new QSplitter(Qt::Horizontal, page);
    ui_.FeatureGrid = grid(split, "FeatureGrid");
    ui_.FeatureGrid->setColCount(9);
    // The heading row and one empty data row, so that a row is left beside the fixed one before
    // any features are listed.
    ui_.FeatureGrid->setRowCount(2);
    ui_.FeatureGrid->setFixedRows(1);
    const QStringList headers { QString(), tr("Name"), tr("Global Chi²"), QStringLiteral("P"), tr("Max Chi²"),
        QStringLiteral("P"), tr("Biserial"), tr("Predict"), QString() };
    for (int c = 0; c < headers.size(); ++c)
        ui_.FeatureGrid->setCell(c, 0, headers[c]);
    // Columns 2 to 6 hold numbers, from the global chi-square to the biserial. They are sorted by
    // value, since as text 10.5 would come before 9.2.
    for (int c = 2; c <= 6; ++c) {
        ui_.FeatureGrid->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        ui_.FeatureGrid->gridModel()->setColumnSortKey(c, [](const QString& cell) { return cellNumber(cell); });
    }
    // The last column has no heading and stays out of sight, but its cells can be read and written
    // like the others.
    ui_.FeatureGrid->setColumnHidden(8, true);
    auto* chartPanel = new QWidget(split);
    auto* chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    // The chart has to exist before the tool bar is built, because the bar's copy menu is attached
    // to it.
    ui_.ClassChart = new Chart(chartPanel);
    ui_.ClassChart->setObjectName(QStringLiteral("ClassChart"));
    ui_.ClassChart->setLegendVisible(false);
    chartLayout->addLayout(buildClassChartBar(chartPanel));
    chartLayout->addWidget(ui_.ClassChart, 1);
    // Adding the grid first makes it pane 0 and the chart pane 1, which the stretch factors below
    // count on; they share extra width 3 to 2.
    split->addWidget(ui_.FeatureGrid);
    split->addWidget(chartPanel);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    ui_.FeatureSplit = split;
    layout->addWidget(split, 1);
    ui_.SelectionLabel = new QLabel(page);
    ui_.SelectionLabel->setObjectName(QStringLiteral("SelectionLabel"));
    layout->addWidget(ui_.SelectionLabel);
    ui_.Notebook->addTab(page, tr("Select Features"));
    QObject::connect(ui_.BaseStat, &QComboBox::activated, &owner_, [this] { commands_.BaseStatChange(); });
    QObject::connect(ui_.ClassList, &QComboBox::activated, &owner_, [this] { commands_.ClassListChange(); });
    QObject::connect(ui_.SelectBtn, &QPushButton::clicked, &owner_, [this] { commands_.SelectBtnClick(); });
    QObject::connect(ui_.SelectAllBtn, &QPushButton::clicked, &owner_, [this] { commands_.selectAllFeatures(); });
    QObject::connect(ui_.UnselectAllBtn, &QPushButton::clicked, &owner_, [this] { commands_.unselectAllFeatures(); });
    // The view's row leaves out the heading, so the fixed row is added: the first feature is view
    // row 0 and grid row 1.
    QObject::connect(ui_.FeatureGrid, &QTableView::clicked, &owner_, [this](const QModelIndex& index) {
        const int row = index.row() + ui_.FeatureGrid->fixedRows();
        // A click in the first column also changes the check box, and does so before the row is
        // selected below.
        if (index.column() == 0)
            commands_.FeatureGridCheckBoxClick(row);
        commands_.FeatureGridSelectCell(row);
    });
}

// The class chart's tool bar: the order of the bars, the chart's place, and its output commands.
QHBoxLayout* ClassificationPages::buildClassChartBar(QWidget* panel)
{
    // Made without a parent; the caller's layout takes it over when it is added there.
    auto* bar = new QHBoxLayout;
    // Each call adds its button to the bar at once, so the order of the calls is the order of the
    // buttons.
    const auto tool = [panel, bar](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        bar->addWidget(b);
        return b;
    };
    ui_.SortOnValues
        = tool("SortOnValues", tr("Class order"), tr("Bars in the order of the classes (up: sorted on their values)"));
    ui_.SortOnValues->setCheckable(true);
    ui_.ChartBelowBtn = tool("ChartBelowBtn", tr("Below"), tr("Chart below the table"));
    ui_.ChartRightBtn = tool("ChartRightBtn", tr("Right"), tr("Chart right of the table"));
    ui_.ChartBelowBtn->setCheckable(true);
    ui_.ChartRightBtn->setCheckable(true);
    // Matches the horizontal splitter that the features page starts with. Setting it from code
    // sends no clicked signal, so the splitter is not touched.
    ui_.ChartRightBtn->setChecked(true);
    // Pushes the output buttons that follow to the right end of the bar.
    bar->addStretch();
    using Command = ClassificationOutput::ChartCommand;
    // The chart and the output object are looked up at the click, so the handler keeps no copy of
    // either pointer.
    const auto command = [this](QToolButton* b, Command c) {
        QObject::connect(
            b, &QToolButton::clicked, &owner_, [this, c] { commands_.output().ChartCommandClick(ui_.ClassChart, c); });
    };
    command(tool("EditClassChart", tr("Edit"), tr("Edit chart")), Command::Edit);
    // Made here to stand between Edit and Save; it is tied to no single command, but gets a menu
    // of copy formats at the end.
    QToolButton* copy = tool("CopyClassChart", tr("Copy"), tr("Copy to clipboard"));
    command(tool("SaveClassChart", tr("Save"), tr("Save chart")), Command::Save);
    command(
        tool("AppendClassChart", tr("Report"), tr("Append chart to report\nPress SHIFT key to edit/enter description")),
        Command::Append);
    // The row is found by the feature's name in column 1, because sorting or a new selection may
    // have moved it. The search starts below the heading, and when no row has the name nothing is
    // redrawn.
    QObject::connect(ui_.SortOnValues, &QToolButton::toggled, &owner_, [this] {
        // The feature shown is drawn again, wherever the grid's current row is.
        for (int r = 1; r < ui_.FeatureGrid->rowCount(); ++r)
            if (ui_.FeatureGrid->cell(1, r) == classChartFeature_) {
                commands_.FeatureGridSelectCell(r);
                return;
            }
    });
    QObject::connect(ui_.ChartBelowBtn, &QToolButton::clicked, &owner_, [this] { commands_.setChartBelow(true); });
    QObject::connect(ui_.ChartRightBtn, &QToolButton::clicked, &owner_, [this] { commands_.setChartBelow(false); });
    AddChartCopyMenu(*copy, *ui_.ClassChart);
    return bar;
}

void ClassificationPages::buildLearnPage()
{
    auto* page = new QWidget(ui_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    ui_.ClassificationMethodList
        = combo(page, "ClassificationMethodList", { tr("Naive Bayes"), tr("K-Nearest Neighbour") });
    options->addWidget(ui_.ClassificationMethodList);
    ui_.KnnLabel = new QLabel(tr("No.:"), page);
    options->addWidget(ui_.KnnLabel);
    ui_.NbKNN = new QSpinBox(page);
    ui_.NbKNN->setObjectName(QStringLiteral("NbKNN"));
    // The range comes before the value because a spin box forces its value into the range it has
    // at that moment.
    ui_.NbKNN->setRange(1, 100);
    // The connection to setK is made further down, so setting this starting value does not call
    // it.
    ui_.NbKNN->setValue(30);
    options->addWidget(ui_.NbKNN);
    options->addWidget(new QLabel(tr("Learn using:"), page));
    ui_.LearnUsing = combo(page, "LearnUsing",
        { tr("Case occurrence"), tr("Keyword frequency"), tr("Percentage of words"), tr("Percentage of keywords") });
    options->addWidget(ui_.LearnUsing);
    options->addWidget(new QLabel(tr("Feature weighting:"), page));
    ui_.isIDF = combo(page, "isIDF", { tr("None"), tr("x IDF"), tr("Chi-square"), tr("Max-chi2") });
    options->addWidget(ui_.isIDF);
    ui_.chkUniform = new QCheckBox(tr("Uniform Prior"), page);
    ui_.chkUniform->setObjectName(QStringLiteral("chkUniform"));
    ui_.chkUniform->setChecked(true);
    options->addWidget(ui_.chkUniform);
    ui_.WeightedOrdinal = new QCheckBox(tr("Weighted ordinal score"), page);
    ui_.WeightedOrdinal->setObjectName(QStringLiteral("WeightedOrdinal"));
    // A hidden widget takes no room in the layout, so the buttons after it close up until it is
    // shown.
    ui_.WeightedOrdinal->hide();
    options->addWidget(ui_.WeightedOrdinal);
    ui_.LearnBtn = new QPushButton(tr("&Run"), page);
    ui_.LearnBtn->setObjectName(QStringLiteral("LearnBtn"));
    options->addWidget(ui_.LearnBtn);
    ui_.ExportBtn = new QPushButton(tr("Publish"), page);
    ui_.ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    ui_.ExportBtn->setToolTip(tr("Export classsification model to disk"));
    ui_.ExportBtn->setEnabled(false);
    options->addWidget(ui_.ExportBtn);
    options->addStretch();
    layout->addLayout(options);
    ui_.ResultCaption = new QLabel(page);
    ui_.ResultCaption->setObjectName(QStringLiteral("ResultCaption"));
    layout->addWidget(ui_.ResultCaption);
    ui_.ResultsNotebook = new QTabWidget(page);
    ui_.ResultsNotebook->setObjectName(QStringLiteral("ResultsNotebook"));
    auto* matrixPage = new QWidget(ui_.ResultsNotebook);
    auto* matrixLayout = new QHBoxLayout(matrixPage);
    ui_.ClassResult = grid(matrixPage, "ClassResult");
    ui_.ClassResult->setColCount(2);
    ui_.ClassResult->setRowCount(1);
    ui_.ClassResult->setColAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    ui_.ClassResult->horizontalHeader()->hide();
    // The measures keep to a narrow strip; the stretch given to the confusion matrix below hands
    // it the remaining width.
    ui_.ClassResult->setMaximumWidth(360);
    ui_.ConfusionMatrix = grid(matrixPage, "ConfusionMatrix");
    ui_.ConfusionMatrix->horizontalHeader()->hide();
    matrixLayout->addWidget(ui_.ClassResult);
    matrixLayout->addWidget(ui_.ConfusionMatrix, 1);
    ui_.ResultsNotebook->addTab(matrixPage, tr("Confusion Matrix"));
    ui_.ConfusionListGrid = grid(ui_.ResultsNotebook, "ConfusionListGrid");
    ui_.ResultsNotebook->addTab(ui_.ConfusionListGrid, tr("Error lists"));
    // The errors are listed above and the text preview stands below, with a border the user can
    // move.
    auto* review = new QSplitter(Qt::Vertical, ui_.ResultsNotebook);
    ui_.ErrorGrid = grid(review, "ErrorGrid");
    ui_.Preview = new QPlainTextEdit(review);
    ui_.Preview->setObjectName(QStringLiteral("Preview"));
    // The preview only shows text; typing in it is not possible, though it can still be selected
    // and copied.
    ui_.Preview->setReadOnly(true);
    review->addWidget(ui_.ErrorGrid);
    review->addWidget(ui_.Preview);
    ui_.ResultsNotebook->addTab(review, tr("Review errors"));
    layout->addWidget(ui_.ResultsNotebook, 1);
    // The doubled sign shows as one "&"; a single one would mark a shortcut letter, as it does in
    // the Run button's text.
    ui_.Notebook->addTab(page, tr("Learn && Test"));
    // currentIndexChanged rather than activated, so the handlers for the method, the learning
    // values and the weighting also run when code sets these boxes, as restoring a history row
    // does.
    QObject::connect(ui_.ClassificationMethodList, &QComboBox::currentIndexChanged, &owner_,
        [this] { commands_.ClassificationMethodListChange(); });
    QObject::connect(ui_.LearnUsing, &QComboBox::currentIndexChanged, &owner_, [this] { commands_.markRelearn(); });
    QObject::connect(ui_.isIDF, &QComboBox::currentIndexChanged, &owner_, [this] { commands_.isIDFChange(); });
    QObject::connect(ui_.LearnBtn, &QPushButton::clicked, &owner_, [this] { commands_.LearnBtnClick(); });
    QObject::connect(
        ui_.ExportBtn, &QPushButton::clicked, &owner_, [this] { commands_.publish().OldExportBtnClick(); });
    // Each change goes to the neighbours' object at once, without waiting for the next run; the
    // spin box keeps the count between 1 and 100.
    QObject::connect(ui_.NbKNN, &QSpinBox::valueChanged, &owner_, [this](int k) { knn_.setK(k); });
    QObject::connect(ui_.ErrorGrid, &QTableView::clicked, &owner_,
        [this](const QModelIndex& index) { commands_.ErrorGridSelectCell(index.row() + ui_.ErrorGrid->fixedRows()); });
    // The first method became current when the items were added, before anything was connected, so
    // no signal announced it. The direct call brings the page in line with it, and comes last so
    // that all the page's controls exist.
    commands_.ClassificationMethodListChange();
}

void ClassificationPages::buildHistoryPage()
{
    auto* page = new QWidget(ui_.Notebook);
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Class:"), page));
    // The entry for all classes is item 0, so classes added after it have an index one higher than
    // their place among the classes.
    ui_.ShowClass = combo(page, "ShowClass", { tr("<all classes>") });
    ui_.ShowClass->setMinimumWidth(160);
    bar->addWidget(ui_.ShowClass);
    ui_.ExperimentBtn = new QPushButton(tr("Experiment"), page);
    // The name follows the handler's, GetKwicClick, and not the text on the button, so a lookup by
    // name has to use this one.
    ui_.ExperimentBtn->setObjectName(QStringLiteral("GetKwic"));
    bar->addWidget(ui_.ExperimentBtn);
    ui_.DeleteHistoryBtn = new QPushButton(tr("Delete"), page);
    ui_.DeleteHistoryBtn->setObjectName(QStringLiteral("DeleteHistoryBtn"));
    bar->addWidget(ui_.DeleteHistoryBtn);
    bar->addStretch();
    layout->addLayout(bar);
    ui_.HistoryNotebook = new QTabWidget(page);
    ui_.HistoryNotebook->setObjectName(QStringLiteral("HistoryNotebook"));
    ui_.HGrid = grid(ui_.HistoryNotebook, "HGrid");
    // The order matters beyond this table: columns 5 to 9 have to match measureNames and the code
    // that fills the measures of a row.
    const QStringList headers { tr("Method"), tr("Parameters"), tr("No. of Features"), tr("Selection method"),
        tr("Validation"), tr("Nominal Accuracy"), tr("Ordinal Accuracy"), tr("Precision"), tr("Recall"), tr("F1"),
        QString(), QString() };
    ui_.HGrid->setColCount(int(headers.size()));
    ui_.HGrid->setRowCount(2);
    ui_.HGrid->setFixedRows(1);
    for (int c = 0; c < headers.size(); ++c)
        ui_.HGrid->setCell(c, 0, headers[c]);
    // Columns 10 and 11 have no headings and are kept from view, but remain part of each row's
    // cells.
    ui_.HGrid->setColumnHidden(10, true);
    ui_.HGrid->setColumnHidden(11, true);
    ui_.HistoryNotebook->addTab(ui_.HGrid, tr("Table"));
    auto* graph = new QWidget(ui_.HistoryNotebook);
    auto* graphLayout = new QVBoxLayout(graph);
    auto* plotBar = new QHBoxLayout;
    plotBar->addWidget(new QLabel(tr("Plot:"), graph));
    // The items stand in the order of the table's columns 5 to 9, so the item with index 2,
    // precision, belongs to column 7.
    ui_.PlotWhat = combo(graph, "PlotWhat", ClassificationHistory::measureNames());
    plotBar->addWidget(ui_.PlotWhat);
    plotBar->addWidget(new QLabel(tr("by:"), graph));
    // Starts empty, as this method gives it no items of its own.
    ui_.PlotWhat2 = combo(graph, "PlotWhat2", {});
    plotBar->addWidget(ui_.PlotWhat2);
    plotBar->addStretch();
    graphLayout->addLayout(plotBar);
    ui_.HistoryChart = new Chart(graph);
    ui_.HistoryChart->setObjectName(QStringLiteral("HistoryChart"));
    graphLayout->addWidget(ui_.HistoryChart, 1);
    ui_.HistoryNotebook->addTab(graph, tr("Graph"));
    layout->addWidget(ui_.HistoryNotebook, 1);
    ui_.Notebook->addTab(page, tr("History"));
    // Called by hand since no signal has been connected yet, and only now because the boxes and
    // the chart it can reach through the shared controls have to exist first.
    commands_.history().PlotWhatChange();
    QObject::connect(ui_.ShowClass, &QComboBox::activated, &owner_, [this] { commands_.history().ShowClassChange(); });
    QObject::connect(ui_.PlotWhat, &QComboBox::activated, &owner_, [this] { commands_.history().PlotWhatChange(); });
    // A choice here only draws the chart again, while a new measure in the first box goes through
    // PlotWhatChange.
    QObject::connect(ui_.PlotWhat2, &QComboBox::activated, &owner_, [this] { commands_.history().UpdateChart(); });
    QObject::connect(
        ui_.ExperimentBtn, &QPushButton::clicked, &owner_, [this] { commands_.experiments().GetKwicClick(); });
    QObject::connect(
        ui_.DeleteHistoryBtn, &QPushButton::clicked, &owner_, [this] { commands_.history().DeleteHistoryBtnClick(); });
    // The heading is not counted in the view's row, so the fixed row is added before the history
    // is asked to restore it: view row 0 is grid row 1.
    QObject::connect(ui_.HGrid, &QTableView::doubleClicked, &owner_, [this](const QModelIndex& index) {
        commands_.history().HGridDblClickCell(index.row() + ui_.HGrid->fixedRows());
    });
}

} // namespace vx

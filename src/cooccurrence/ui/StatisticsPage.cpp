// The statistics grids of the co-occurrence window.
#include "cooccurrence/ui/StatisticsPage.h"

#include "clustering/SimilarityIndex.h"
#include "clustering/WorkFiles.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "cooccurrence/ui/CooccurrenceWindow.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/OutputCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    QTableView* makeGrid(QAbstractItemModel* model, const char* name, QWidget* parent)
    {
        auto* grid = new QTableView(parent);
        grid->setObjectName(QString::fromLatin1(name));
        grid->setModel(model);
        grid->horizontalHeader()->setDefaultSectionSize(60);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        return grid;
    }

} // namespace

StatisticsPage::StatisticsPage(CooccurrenceWindow* window, QWidget* parent)
    : QWidget(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("StatisticsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    FullMatrix = new QCheckBox(QStringLiteral("Full Matrix"), this);
    FullMatrix->setObjectName(QStringLiteral("FullMatrix"));
    BitBtn9 = new QPushButton(QStringLiteral("Save statistics to disk"), this);
    BitBtn9->setObjectName(QStringLiteral("BitBtn9"));
    SaveNetworkBtn = new QPushButton(QStringLiteral("Save network data file"), this);
    SaveNetworkBtn->setObjectName(QStringLiteral("SaveNetworkBtn"));
    bar->addWidget(FullMatrix);
    bar->addWidget(BitBtn9);
    bar->addWidget(SaveNetworkBtn);
    bar->addStretch();
    layout->addLayout(bar);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    CoGrid = makeGrid(&counts_, "CoGrid", PageControl1);
    SGrid = makeGrid(&similarity_, "SGrid", PageControl1);
    NCGrid = makeGrid(&agglomeration_, "NCGrid", PageControl1);
    NCGrid->verticalHeader()->hide();
    NCGrid->horizontalHeader()->setDefaultSectionSize(140);
    auto* wordPage = new QWidget(PageControl1);
    auto* wordLayout = new QVBoxLayout(wordPage);
    auto* wordBar = new QHBoxLayout;
    MinFreq = new QSpinBox(wordPage);
    MinFreq->setObjectName(QStringLiteral("MinFreq"));
    MinFreq->setRange(1, 9999);
    MinFreq->setValue(4);
    FindPhrasesBtn = new QPushButton(QStringLiteral("Search"), wordPage);
    FindPhrasesBtn->setObjectName(QStringLiteral("FindPhrasesBtn"));
    FindPhrasesBtn->setToolTip(QStringLiteral("Create cooccurrence frequency table"));
    SaveWordBtn = new QPushButton(QStringLiteral("Save word count table to disk"), wordPage);
    SaveWordBtn->setObjectName(QStringLiteral("SaveWordBtn"));
    wordBar->addWidget(new QLabel(QStringLiteral("Min Freq:"), wordPage));
    wordBar->addWidget(MinFreq);
    wordBar->addWidget(FindPhrasesBtn);
    wordBar->addWidget(SaveWordBtn);
    wordBar->addStretch();
    wordLayout->addLayout(wordBar);
    WordGrid = new QTableWidget(0, 6, wordPage);
    WordGrid->setObjectName(QStringLiteral("WordGrid"));
    WordGrid->setHorizontalHeaderLabels({ QString(), QString(), QStringLiteral("FREQUENCY"), QStringLiteral("JACCARD"),
        QStringLiteral("NO CASES"), QStringLiteral("% CASES") });
    WordGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    WordGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    wordLayout->addWidget(WordGrid);
    PageControl1->addTab(CoGrid, QStringLiteral("Cooccurrences"));
    PageControl1->addTab(SGrid, QStringLiteral("Similarity"));
    PageControl1->addTab(NCGrid, QStringLiteral("Agglomeration"));
    PageControl1->addTab(wordPage, QStringLiteral("Statistics"));
    layout->addWidget(PageControl1);

    connect(FullMatrix, &QCheckBox::toggled, this, [this](bool full) {
        counts_.setFullMatrix(full);
        similarity_.setFullMatrix(full);
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] {
        static const char* const titles[] = { "Cooccurrence Matrix", "Similarity Matrix", "Clustering Analysis Statistics" };
        const int tab = PageControl1->currentIndex();
        if (tab >= 0 && tab < 3)
            SaveTableToDisk(window_->session().settings(), window_->session().project(), true,
                QString::fromLatin1(titles[tab]), false, [this, tab] { return gridRows(tab); });
    });
    connect(SaveNetworkBtn, &QPushButton::clicked, this, [this] {
        try {
            SaveNetworkBtnClick();
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
    });
    connect(FindPhrasesBtn, &QPushButton::clicked, this, [this] { ShowFrequencies(); });
    connect(MinFreq, &QSpinBox::valueChanged, this, [this] { MinFreqChange(); });
    connect(SaveWordBtn, &QPushButton::clicked, this, [this] {
        SaveTableToDisk(window_->session().settings(), window_->session().project(), true,
            QStringLiteral("Cooccurrence frequencies table"), false, [this] { return gridRows(3); });
    });
    connect(SGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu;
        QMenu* places = menu.addMenu(QStringLiteral("Decimal places"));
        places->addAction(QStringLiteral("Increase"), this, [this] { IncreasePrecisionClick(); })->setEnabled(similarity_.decimals() < 6);
        places->addAction(QStringLiteral("Decrease"), this, [this] { DecreasePrecision(); })->setEnabled(similarity_.decimals() > 1);
        menu.exec(SGrid->viewport()->mapToGlobal(at));
    });
    PageControl1Change();
}

void StatisticsPage::PageControl1Change()
{
    const bool matrix = PageControl1->currentIndex() <= 1;
    FullMatrix->setVisible(matrix);
    SaveNetworkBtn->setVisible(matrix);
}

void StatisticsPage::MatrixTypeChange()
{
    // The co-occurrence counts exist for first-order keyword clustering with an index other than the
    // cosine of frequencies.
    const bool countsShown = window_->ClusterWord->isChecked() && window_->ClusterOrder->currentIndex() == 0
        && window_->SimilarityIndexCode != int(SimilarityIndex::CosineTheta);
    PageControl1->setTabVisible(0, countsShown);
    PageControl1->setCurrentIndex(countsShown ? 0 : 1);
    if (window_->GridsFilled || !window_->ClusterResultsValid)
        return;
    PageControl1->setTabEnabled(1, false);
    PageControl1->setTabEnabled(2, false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto table = std::make_unique<ProximityTable>(ReadProximityTable(window_->session().program().WorkFolder));
        counts_.setTable(nullptr);
        similarity_.setTable(nullptr);
        table_ = std::move(table);
        if (countsShown)
            counts_.setTable(table_.get());
        else
            counts_.setSize(table_->n());
        similarity_.setTable(table_.get());
        SGrid->resizeColumnToContents(0);
        FillAgglomerationGrid(table_->n());
        window_->GridsFilled = true;
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    PageControl1->setTabEnabled(1, true);
    PageControl1->setTabEnabled(2, true);
    QApplication::restoreOverrideCursor();
}

void StatisticsPage::FillAgglomerationGrid(int itemCount)
{
    QStringList labels;
    try {
        labels = ParseItemList(ReadTextLines(WorkFilePath(window_->session().program().WorkFolder, kItemListFile)));
        const QStringList schedule
            = ReadTextLines(WorkFilePath(window_->session().program().WorkFolder, kScheduleFile));
        agglomeration_.fill(schedule, labels.mid(0, std::max(itemCount, 0)));
    } catch (const std::exception&) {
        agglomeration_.fill({}, {});
    }
}

void StatisticsPage::ShowFrequencies()
{
    if (!window_->ClusterResultsValid)
        return;
    MatrixTypeChange();
    if (!table_)
        return;
    pairs_ = PairFrequencies(*table_, MinFreq->value());
    WordGrid->setRowCount(0);
    if (pairs_.empty()) {
        ShowProgramMessage(QStringLiteral("No pair meet frequency criterion"), false);
        return;
    }
    WordGrid->setRowCount(int(pairs_.size()));
    for (int r = 0; r < int(pairs_.size()); ++r) {
        const PairFrequency& p = pairs_[size_t(r)];
        const QString cells[] = { p.first, p.second, QString::number(p.count), p.similarity };
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignCenter);
            WordGrid->setItem(r, c, item);
        }
    }
    WordGrid->resizeColumnsToContents();
}

void StatisticsPage::MinFreqChange()
{
    if (pairs_.empty())
        return;
    DropBelowMinimum(pairs_, MinFreq->value());
    WordGrid->setRowCount(int(pairs_.size()));
}

QString StatisticsPage::SaveNetworkBtnClick(const QString& fileName, int filterIndex)
{
    QString chosen = fileName;
    int filter = filterIndex;
    if (chosen.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Save network data file"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The fourth format is written as ".ntf": the filter says so.
        dialog.setNameFilters({ QStringLiteral("UCINET file (*.dl)"), QStringLiteral("Pajek Network (*.net)"),
            QStringLiteral("NetDraw (*.vna)"), QStringLiteral("NetMiner (*.ntf)") });
        chosen = AskSaveFile(dialog, filter);
        if (chosen.isEmpty())
            return {};
    }
    const NetworkFormat format = NetworkFormat(std::clamp(filter, 1, 4));
    const QString path = NetworkFileName(chosen, format);
    const ProximityGridModel& grid = PageControl1->currentIndex() == 0 ? counts_ : similarity_;
    WriteNetworkFile(path, format, grid, QFileInfo(window_->session().project().DataFileName).completeBaseName());
    return path;
}

void StatisticsPage::IncreasePrecisionClick() { similarity_.setDecimals(similarity_.decimals() + 1); }
void StatisticsPage::DecreasePrecision() { similarity_.setDecimals(similarity_.decimals() - 1); }

double StatisticsPage::similarityOf(int i, int j) const
{
    if (!table_ || i < 1 || j < 1 || i > table_->n() || j > table_->n())
        return 0;
    return double(table_->value(std::min(i, j), std::max(i, j)));
}

QList<QStringList> StatisticsPage::gridRows(int tab) const
{
    QList<QStringList> rows;
    if (tab == 3) {
        rows.append({ QString(), QString(), QStringLiteral("FREQUENCY"), QStringLiteral("JACCARD") });
        for (const PairFrequency& p : pairs_)
            rows.append({ p.first, p.second, QString::number(p.count), p.similarity });
        return rows;
    }
    const QAbstractItemModel* model = tab == 0 ? static_cast<const QAbstractItemModel*>(&counts_)
        : tab == 1                             ? static_cast<const QAbstractItemModel*>(&similarity_)
                                               : static_cast<const QAbstractItemModel*>(&agglomeration_);
    QStringList header;
    if (tab < 2)
        header << QString();
    for (int c = 0; c < model->columnCount(); ++c)
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows.append(header);
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        if (tab < 2)
            row << model->headerData(r, Qt::Vertical, Qt::DisplayRole).toString();
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows.append(row);
    }
    return rows;
}

} // namespace vx

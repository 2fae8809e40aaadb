// Chart panel: the bottom part with the frequency chart window, fed from the main window's word grid.
#include "crosstab/ui/ChartPanel.h"

#include "common/ui/Chart.h"
#include "common/ui/Messages.h"
#include "common/ui/WordCloud.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "crosstab/ui/TagOptionsDialog.h"
#include "crosstab/ui/VariableChartWindow.h"
#include "data/project/DataModule.h"
#include "data/reports/PageContent.h"
#include "data/reports/ReportStores.h"
#include "data/transform/VariableStatisticsDialog.h"
#include "mainwindow/FrequencyOutput.h"
#include "mainwindow/KwicPort.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OutputCommands.h"
#include "mainwindow/ProgramBlock.h"
#include "mainwindow/RetrievalPort.h"
#include "mainwindow/Services.h"
#include "mainwindow/WordGrid.h"
#include "mainwindow/WordGridModel.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx
{

QStringList WordGridRowsText(const WordGrid& grid, const QList<int>& rows)
{
    const int columns = grid.wordModel()->columnCount();
    QStringList out;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << grid.cell(c, row);
        out << cells.join(QLatin1Char('\t'));
    }
    return out;
}

ChartPanel::ChartPanel(QWidget* parent)
    : DockableWindow(QStringLiteral("ChartPanel"), QStringLiteral("Comparisons"), parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bottom_ = new QWidget(this);
    bottom_->setObjectName(QStringLiteral("BottomPanel"));
    bottom_->setAutoFillBackground(true);
    QPalette white = bottom_->palette();
    white.setColor(QPalette::Window, Qt::white);
    bottom_->setPalette(white);
    auto* bottomLayout = new QVBoxLayout(bottom_);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bottom_, 1);
}

void ChartPanel::Attach(QWidget* host)
{
    DockableWindow::Attach(host);
    if (!barChart_)
        return;
    if (barChart_->host() != bottom_)
        barChart_->Attach(bottom_);
    const bool empty = !wordGrid_ || wordGrid_->gridRowCount() < 2 || wordGrid_->cell(0, 1).isEmpty();
    barChart_->chart()->setVisible(!empty);
    barChart_->wordCloud()->setVisible(!empty);
    if (!empty)
        ShowWordFrequencies();
}

void ChartPanel::ShowWordFrequencies()
{
    if (!barChart_ || !wordGrid_)
        return;
    const int n = std::min(50, wordGrid_->gridRowCount() - 1);
    if (n <= 0 || wordGrid_->cell(0, 1).isEmpty())
        return;
    if (n > 15)
        barChart_->kindButton(FrequencyChartKind::WordCloud)->setChecked(true);
    QList<int> rows;
    for (int r = 1; r <= n; ++r)
        rows << r;
    barChart_->chart()->setVisible(true);
    barChart_->wordCloud()->setVisible(true);
    barChart_->GetDataAndChart(ChartSource::WordGrid, WordGridRowsText(*wordGrid_, rows), wordGrid_->wordModel()->columnCount());
}

void ChartSelectedWordRows(ChartPanel& panel, WordGrid& grid, const std::function<void(QWidget&)>& runModal)
{
    FrequencyChartWindow* w = panel.barChart();
    if (!w)
        return;
    const QList<int> rows = grid.selectedGridRows();
    if (rows.isEmpty()) {
        ShowProgramMessage(QStringLiteral("Please select rows to chart"));
        return;
    }
    if (w->leftAxis()->currentIndex() > 2)
        w->leftAxis()->setCurrentIndex(0);
    w->SaveTemp(1);
    w->hide();
    w->Detach();
    w->GetDataAndChart(ChartSource::WordGrid, WordGridRowsText(grid, rows), grid.wordModel()->columnCount());
    if (runModal) {
        runModal(*w);
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (!w->isVisible())
                loop.quit();
        });
        poll.start(100);
        loop.exec();
        w->setWindowModality(Qt::NonModal);
    }
    w->RestoreTemp(1);
    w->Attach(panel.bottomPanel());
}

namespace
{

    class CloudPage : public PageStream
    {
    public:
        explicit CloudPage(const WordCloud& cloud)
            : cloud_(cloud)
        {
        }
        QByteArray saveToStream() const override { return cloud_.SaveToStream(); }

    private:
        const WordCloud& cloud_;
    };

} // namespace

void registerChartWindows()
{
    statisticsChartHooks().frequencyChart = [](const VariableFrequencies& input, FrequencyChartChoices kinds,
                                                QWidget* parent) {
        VariableChartWindow chart(input, parent);
        chart.offerKinds(kinds);
        chart.exec();
    };
    registerGlobalWindow(QStringLiteral("TChartPanel"), [](QWidget* mainWindow) -> QObject* {
        auto* panel = new ChartPanel(mainWindow);
        panel->hide();
        if (auto* main = qobject_cast<MainWindow*>(mainWindow)) {
            panel->setWordGrid(main->wordGrid());
            // A new word list while the pane shows redraws its chart.
            QObject::connect(main->wordGrid()->wordModel(), &QAbstractItemModel::modelReset, panel, [panel] {
                QTimer::singleShot(0, panel, [panel] {
                    if (panel->isVisible())
                        panel->ShowWordFrequencies();
                });
            });
        }
        return panel;
    });
    registerGlobalWindow(QStringLiteral("TTagOptionsDlg"), [](QWidget* mainWindow) -> QObject* {
        auto* dialog = new TagOptionsDialog(mainWindow);
        dialog->hide();
        return dialog;
    });
    registerGlobalWindow(QStringLiteral("TBarChartDlg"), [](QWidget* mainWindow) -> QObject* {
        auto* w = new FrequencyChartWindow(mainWindow);
        w->hide();
        auto* tags = globalWindowAs<TagOptionsDialog>(QStringLiteral("TagOptionsDlg"));
        w->setTagOptions(tags);
        if (tags)
            tags->setCloud(w->wordCloud());
        w->reportStoreOpen = [] { return projectAccess().reportStoreOpen(); };
        w->appendToReport = [](const QString& title, FrequencyChartWindow& window) {
            try {
                if (window.kind() == FrequencyChartKind::WordCloud)
                    DM2().Reports().AddWordCloudPage(title, QString(), CloudPage(*window.wordCloud()));
                else
                    DM2().Reports().AddChartPage(title, QString(), *window.chart());
            } catch (const std::exception& e) {
                ShowErrorMessage(QString::fromUtf8(e.what()));
            }
        };
        w->saveChart = [](FrequencyChartWindow& window) {
            if (window.kind() == FrequencyChartKind::WordCloud)
                SavePicture(window.wordCloud()->picture());
            else
                SaveChartToDisk(window.chart());
        };
        w->printPicture = [](const QImage& picture) { PrintGraphic(picture); };
        // A clicked item to the keyword-in-context window: on the Frequencies page from the list the page
        // shows (included or leftover words), elsewhere as a typed pattern.
        w->keywordInContext = [mainWindow](const QString& item) {
            KwicPort* kwic = kwicPort();
            if (!kwic)
                return;
            auto* main = qobject_cast<MainWindow*>(mainWindow);
            if (main && main->currentPage() == MainPage::PageFrequency && main->listNotebook())
                kwic->showContexts(qBound(0, main->listNotebook()->currentIndex(), 1), item, true);
            else
                kwic->showContexts(2, QString(item).replace(u' ', u'_'), true);
        };
        // A clicked item to keyword retrieval, in the retrieval window's current unit.
        w->keywordRetrieval = [](const QString& item) {
            if (RetrievalPort* retrieval = retrievalPort())
                retrieval->RetrieveCodes(item, -1, QString(), 1, QString(), 1);
        };
        auto* panel = globalWindowAs<ChartPanel>(QStringLiteral("ChartPanel"));
        if (panel)
            panel->setBarChart(w);
        if (auto* main = qobject_cast<MainWindow*>(mainWindow); main && panel) {
            main->frequencyOutput()->chartRows = [panel](WordGrid* grid) { ChartSelectedWordRows(*panel, *grid); };
            main->frequencyOutput()->refreshButtons();
        }
        return w;
    });
}

} // namespace vx

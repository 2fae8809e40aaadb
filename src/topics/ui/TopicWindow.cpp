// The topic window (see TopicWindow.h). Until topic enrichment exists, Run ends after the extraction with
// the frequency columns filled.
#include "topics/ui/TopicWindow.h"

#include "common/ui/FindInLists.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "common/ui/StringGrid.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/AnalysisRun.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "mainwindow/ProgramBlock.h"
#include "topics/EngineTopicSource.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/TopicRunWindow.h"

#include "common/environment/ProgramState.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    constexpr int kTopicFindTag = 11;

    const char* const kHeaders[kTopicColumns] = { "NO", "TOPIC", "KEYWORDS", "ORDER", "COHERENCE", "EIGENVALUE",
        "FREQ", "CASES", "% CASES", "EXCEPTIONS", "SPELLING CORRECTIONS" };
    const int kWidths[kTopicColumns] = { 29, 206, 366, 53, 80, 81, 64, 64, 64, 64, 64 };

    std::vector<std::vector<double>> engineRecordFrequencies()
    {
        ComputeRecordFrequencyTable();
        std::vector<std::vector<double>> records;
        FastStringList& cases = CaseWordCounts();
        for (int i = 0; i < cases.count(); ++i) {
            bool ok = false;
            const int record = cases.at(i).toInt(&ok);
            if (!ok)
                continue;
            EngineDoubles result;
            ContentAnalysis_RecordCategoryFrequencies(record, 0, result);
            records.emplace_back(result.begin(), result.end());
        }
        return records;
    }
} // namespace

TopicWindow::TopicWindow(QWidget* mainWindow)
    : DockableWindow(QStringLiteral("TopicModelingDlg"), QStringLiteral("Topic Modeling"), mainWindow)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("PhraseBar"));
    auto* bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(QStringLiteral("No. topics:"), barWidget));
    nbTopics_ = new QSpinBox(barWidget);
    nbTopics_->setObjectName(QStringLiteral("NbTopics"));
    nbTopics_->setRange(3, 500);
    nbTopics_->setValue(30);
    bar->addWidget(nbTopics_);
    bar->addSpacing(10);
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, barWidget);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    runBtn_ = button("FindTopics", QStringLiteral("Run"), QStringLiteral("Perform topic modeling"));
    saveBtn_ = button("SaveDictBtn", QStringLiteral("Save"), QStringLiteral("Store topics in a dictionary"));
    saveBtn_->setEnabled(false);
    settingsBtn_ = button("SettingsBtn", QStringLiteral("Settings"), QStringLiteral("Adjust extraction settings"));
    optionsBtn_ = button("TopicOptionsBtn", QStringLiteral("Options"), QStringLiteral("Recompute statistics"));
    optionsBtn_->hide();
    correlType_ = new QComboBox(barWidget);
    correlType_->setObjectName(QStringLiteral("CorrelType"));
    correlType_->addItems({ QStringLiteral("First order"), QStringLiteral("Second order"), QStringLiteral("Mixed") });
    correlType_->hide();
    bar->addStretch();
    layout->addWidget(barWidget);

    grid_ = new StringGrid(this);
    grid_->setObjectName(QStringLiteral("TopicGrid"));
    grid_->setColCount(kTopicColumns);
    grid_->setRowCount(2);
    grid_->setFixedRows(1);
    for (int c = 0; c < kTopicColumns; ++c) {
        grid_->setCell(c, 0, QString::fromLatin1(kHeaders[c]));
        grid_->setColWidth(c, kWidths[c]);
        if (c != ColKeywords && c != ColExceptions && c != ColCorrections)
            grid_->setColAlignment(c, Qt::AlignCenter);
    }
    grid_->setWordWrap(true);
    layout->addWidget(grid_, 1);
    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("TopicStatus"));
    layout->addWidget(statusLabel_);

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(find);
    connect(find, &QAction::triggered, this, [this] {
        showFindDialog(this, kTopicFindTag, false, [this](const FindRequest& r) { FindInTableView(*grid_, r, false); });
    });

    runWindow_ = new TopicRunWindow(this);
    connect(runBtn_, &QPushButton::clicked, this, &TopicWindow::FindTopicsClick);
    connect(settingsBtn_, &QPushButton::clicked, this, &TopicWindow::SettingsBtnClick);
    connect(optionsBtn_, &QPushButton::clicked, this, &TopicWindow::TopicOptionsBtnClick);

    sourceFactory = [] { return std::make_unique<EngineTopicSource>(); };
    recordFrequencies = engineRecordFrequencies;
    includedItems = [] { return EngineTopicSource().items(); };
    CheckButtons();
}

TopicWindow::~TopicWindow() = default;

void TopicWindow::closeEvent(QCloseEvent* event)
{
    // Closing the free window docks it again.
    if (!isAttached() && parentWidget() == nullptr) {
        event->ignore();
        return;
    }
    DockableWindow::closeEvent(event);
}

void TopicWindow::setTopicMaximum(int includedCount)
{
    const int maximum = std::max(nbTopics_->minimum(), std::min(300, includedCount / 5));
    nbTopics_->setMaximum(maximum);
}

void TopicWindow::clearRows()
{
    grid_->setRowCount(2);
    for (int c = 0; c < kTopicColumns; ++c)
        grid_->setCell(c, 1, QString());
}

void TopicWindow::SettingsBtnClick()
{
    if (auto* dialog = qobject_cast<ExtractionSettingsDialog*>(globalWindow(QStringLiteral("ExtractionSettings"))))
        dialog->showOnPage(ExtractionSettingsDialog::TopicsPage);
}

void TopicWindow::TopicOptionsBtnClick()
{
    // Made at the first use and kept with the window, so its choices last for the whole process.
    if (!options_)
        options_ = new TopicOptionsDialog(this);
    options_->exec();
}

void TopicWindow::CheckButtons()
{
    const bool rows = grid_->rowCount() > 1 && !grid_->cell(ColKeywords, 1).isEmpty();
    saveBtn_->setEnabled(rows && !topicRunState().TopicRunStopped);
}

void TopicWindow::FindTopicsClick()
{
    TopicRunState& st = topicRunState();
    st.TopicRunNote.clear();
    st.TopicRunStopped = false;
    const QStringList items = includedItems();
    st.CachedUnitCode.clear();
    clearRows();
    ProcessPendingEvents();

    const ExtractionSettings options = currentExtractionSettings();
    st.UseNNMF = options.nnmf;
    grid_->setColWidth(ColEigenvalue, options.nnmf ? 0 : 90);
    if (items.size() < 20) {
        ShowProgramMessage(QStringLiteral("Not enough items for topic extraction (minimum 20)!"));
        return;
    }
    saveBtn_->setEnabled(false);
    setTopicMaximum(int(items.size()));

    TopicRunSettings settings;
    settings.segmentBy = options.segmentBy < 0 ? 1 : options.segmentBy;
    settings.minWeight = options.loading;
    settings.factorAnalysis = !options.nnmf;
    settings.pruning = options.pruning;
    settings.correlType = correlType_->currentIndex();
    settings.randomSeed = options.randomSeed;
    settings.fixedSeed = options.fixedSeed();
    settings.topicCount = nbTopics_->value();
    settings.workFolder = programState().WorkFolder;
    std::unique_ptr<TopicRunSource> source = sourceFactory();
    recordsReady_ = false;
    const TopicRunOutcome outcome = runWindow_->execute(settings, *source);
    if (!outcome.message.isEmpty())
        ShowProgramMessage(outcome.message);
    if (outcome.status != TopicRunOutcome::Done) {
        st.TopicRunStopped = true;
        clearRows();
        CheckButtons();
        return;
    }
    fillRows(outcome);
    status_ = QStringLiteral("Coherence:  R= ") + QString::number(st.CoherenceR, 'f', 3) + QStringLiteral("    Q=")
        + QString::number(st.CoherenceQ, 'f', 3);
    if (st.UseNNMF)
        status_ += QStringLiteral("   Seed=") + QString::number(st.TopicSeed);
    GetTopicModelDescription(settings);
    statusLabel_->setText(status_);
    SetStatusTextNow(status_);
    CheckButtons();
}

void TopicWindow::fillRows(const TopicRunOutcome& outcome)
{
    std::vector<int> kept;
    for (std::size_t t = 0; t < outcome.topics.size(); ++t)
        if (!outcome.topics[t].keywords.isEmpty())
            kept.push_back(int(t));
    grid_->beginUpdate();
    grid_->setRowCount(std::max(2, int(kept.size()) + 1));
    int row = 1;
    for (int t : kept) {
        const ExtractedTopic& topic = outcome.topics[std::size_t(t)];
        grid_->setCell(ColNo, row, QString::number(t + 1));
        grid_->setCell(ColKeywords, row, topic.keywords);
        grid_->setCell(ColCoherence, row, QString::number(topic.coherence, 'f', 3));
        if (topic.hasEigenvalue)
            grid_->setCell(ColEigenvalue, row, QString::number(topic.eigenvalue, 'f', 2));
        ++row;
    }
    grid_->endUpdate();
    for (int r = 1; r <= int(kept.size()); ++r)
        UpdateFrequencies(r);
    // The similarity order is the run's; without clustering the rows go by coherence.
    for (int r = 1; r <= int(kept.size()); ++r)
        grid_->setCell(ColOrder, r, QString::number(r));
    grid_->setColWidth(ColOrder, 0);
    UpdateColumnVisibility();
    if (!currentExtractionSettings().clusterTopics)
        grid_->sortByColumn(ColCoherence, false);
}

void TopicWindow::UpdateColumnVisibility()
{
    for (int c : { int(ColExceptions), int(ColCorrections) }) {
        bool any = false;
        for (int r = 1; r < grid_->rowCount() && !any; ++r)
            any = !grid_->cell(c, r).isEmpty();
        grid_->setColWidth(c, any ? 300 : 0);
    }
}

void TopicWindow::UpdateFrequencies(int row)
{
    if (!recordsReady_) {
        records_ = recordFrequencies();
        recordsReady_ = true;
    }
    const QStringList included = includedItems();
    const QString key = QLatin1Char(' ') + grid_->cell(ColNo, row) + QLatin1Char(' ');
    QStringList items;
    for (QString item : SplitKeywords(grid_->cell(ColKeywords, row))) {
        if (item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')) && item.size() >= 2)
            item = item.mid(1, item.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        item.remove(QLatin1Char(';'));
        item.replace(QLatin1Char(' '), QLatin1Char('_'));
        items << item;
    }
    items.sort();
    std::vector<std::pair<int, double>> weighted;
    for (const QString& item : items) {
        const auto it = std::lower_bound(included.begin(), included.end(), item);
        const int position = it != included.end() && *it == item ? int(it - included.begin()) : -1;
        weighted.emplace_back(position, GetTopicWordLoading(topicRunState().TopicWordTable, item, key));
    }
    const TopicFrequency f = SumTopicFrequencies(weighted, records_);
    grid_->setCell(ColFreq, row, QString::number(f.frequency));
    grid_->setCell(ColCases, row, QString::number(f.cases));
    const int analysed = int(records_.size());
    grid_->setCell(ColPercentCases, row,
        QString::number(analysed > 0 ? 100.0 * f.cases / analysed : 0.0, 'f', 2) + QLatin1Char('%'));
}

void TopicWindow::GetTopicModelDescription(const TopicRunSettings& settings)
{
    const TopicRunState& st = topicRunState();
    static const char* const units[] = { "by Document", "by Paragraph", "by Sentence" };
    title_ = QStringLiteral("Extraction of ") + QString::number(nbTopics_->value()) + QStringLiteral(" topics with ")
        + (st.UseNNMF ? QStringLiteral("NNMF by ") : QStringLiteral("FA by "))
        + QString::fromLatin1(units[std::clamp(settings.segmentBy, 0, 2)]) + QStringLiteral(" (Loading >= ")
        + QString::number(settings.minWeight, 'f', 2) + QLatin1Char(')');
    const QString crlf = QStringLiteral("\r\n");
    auto fixed = [](double v, int d = 3) { return QString::number(v, 'f', d); };
    description_.clear();
    if (st.UseNNMF)
        description_ = QStringLiteral("Seed = ")
            + (settings.randomSeed ? QString::number(st.TopicSeed) : QString::number(settings.fixedSeed)) + crlf;
    description_ += QStringLiteral("Coherence R = ") + fixed(st.CoherenceR) + crlf;
    description_ += QStringLiteral("Coherence Q = ") + fixed(st.CoherenceQ) + crlf;
    description_ += QStringLiteral("Proportion of unique words = ")
        + fixed(st.TopicWordSlots ? double(st.UniqueTopicWords) / st.TopicWordSlots : 0.0, 2) + crlf + crlf;
    description_ += QStringLiteral("Coherence R = ") + fixed(st.CoherenceR) + crlf;
    description_ += QStringLiteral("Coherence Q = ") + fixed(st.CoherenceQ) + crlf;
    description_ += QStringLiteral("Coherence NPMI = ") + fixed(st.CoherenceNpmi) + crlf;
    description_ += QStringLiteral("Ratio within/between R= ") + fixed(st.RatioWithinBetweenR) + crlf;
    description_ += QStringLiteral("Ratio within/between Q = ") + fixed(st.RatioWithinBetweenQ) + crlf;
    description_ += QStringLiteral("Ratio within/between NPMI = ") + fixed(st.RatioWithinBetweenNpmi) + crlf;
}

void registerTopicWindows()
{
    registerGlobalWindow(QStringLiteral("TTopicModelingDlg"), [](QWidget* mainWindow) -> QObject* {
        auto* w = new TopicWindow(mainWindow);
        w->hide();
        return w;
    });
}

} // namespace vx

// The topic window "Topic Modeling": the number of topics, Run, the topic grid (one row per topic: its
// keywords, coherence, eigenvalue and frequencies) and the right panel with its two comparison charts
// and the suggestion page. Docked into the main window's "Topics" page. Its controls, the right panel's
// sizes, the commands on the topics, the suggestion page and the drop of a topic into a dictionary are
// parts of their own; the window keeps the run, the editing of the rows and the glue.
#pragma once

#include "common/ui/DockableWindow.h"
#include "mainwindow/ui/TopicPort.h"
#include "topics/TopicEditing.h"
#include "topics/TopicEnrichment.h"
#include "topics/TopicRun.h"
#include "topics/TopicRunState.h"
#include "topics/ui/TopicWindowControls.h"

#include <functional>
#include <memory>

class QTreeWidgetItem;

namespace vx
{

struct ComparisonSource;
class MainWindowPort;
struct MainState;
class OptionStore;
class ProgramSpellChecker;
class RunWindow;
class Session;
class TopicCommands;
class TopicDictionaryDrop;
class TopicOptionsDialog;
class TopicItemsDialog;
class TopicRightPanel;
class TopicRunWindow;
class TopicSuggestions;

class TopicWindow : public DockableWindow, public TopicPort
{
    Q_OBJECT
public:
    // The window runs on the session's project and last outcome; its panel sizes and chart styles are
    // kept in the settings store; the main window's state says whether the developer features are on. The
    // enrichment's spelling pass asks the program's spell checker. Made for the main window, the window
    // uses its model, word grid, drop panel, pages, mapping and Tableau commands. The analysis runs on the
    // topics refresh the pages of `runs` (the main window's).
    TopicWindow(Session& session, OptionStore& settings, const MainState& main, RunWindow& runs,
        ProgramSpellChecker& spelling, MainWindowPort* form = nullptr);
    ~TopicWindow() override;

    // Docks into the host, shows the first page of the right panel and reads the panel settings.
    void Attach(QWidget* host) override;
    // The refresh of an activation: the command states, and with a real activation the variable lists
    // of both charts.
    void FormActivate(bool realActivation) override;
    void showComparisonsPage() override;
    // The topics belong to the project closed: the grid keeps its header row, the charts hide.
    void projectClosed() override;

    // The window's parts: its controls, the right panel's sizes and settings, the commands on the topics,
    // the suggestion page and the drop of a topic into a dictionary.
    const TopicWindowControls& controls() const { return ui_; }
    QWidget* dropPanelHost() const override { return ui_.dropHost; }
    TopicRightPanel& panels() { return *panels_; }
    TopicCommands& commands() { return *commands_; }
    TopicSuggestions& suggestions() { return *suggestions_; }
    TopicDictionaryDrop& drop() { return *drop_; }
    // The main window the window was made for, or nullptr.
    MainWindowPort* mainWindowPort() const { return form_; }

    // The Run command.
    void FindTopicsClick() override;
    // The NbTopics maximum: the included items / 5, at most 300; a larger value is lowered.
    void setTopicMaximum(int includedCount);
    // On the "Extraction " page: the analysis when the results are stale and the last run found no items,
    // then, with items, the maximum again and the step back to 1.
    void NbTopicsChange();
    void CheckButtons();
    // EXCEPTIONS and SPELLING CORRECTIONS are 300 pixels wide when a row has text in them, else hidden.
    void UpdateColumnVisibility();
    // FREQ, CASES and % CASES of one row from the engine's record frequencies.
    void UpdateFrequencies(int row);
    void SettingsBtnClick();
    void TopicOptionsBtnClick();
    // A row became the grid's row: the comparison charts follow its keywords, or the suggestion tree
    // is filled for it.
    void TopicGridSelectCell(int row);
    // The enrichment after a finished extraction: names, merged keywords, similarity order, spelling
    // corrections and the suggestions.
    void RunEnrichment();
    // "Save": the topics as a new categorization model, one category per topic (the corrections go to
    // the substitution list). Returns the file written, empty when nothing was.
    QString SaveDictBtnClick();
    // Editing: delete the current topic, merge it into another one (the target's merge-list entry),
    // remove items from a cell.
    void DeleteFactorBtnClick();
    bool MergeTopicInto(int sourceRow, const QString& targetEntry);
    void MergeFactorBtnClick();
    // "Edit topic...": the topic items dialog on the current row (modal; its Apply and Remove edit the row).
    void EditTopicClick();
    // "Split topic...": the current topic's items factorised in two by the factoriser program; the row
    // keeps the first half and a new row below it takes the second. Returns the two keyword texts
    // (empty when nothing was split).
    std::vector<QString> splitCurrentTopic();
    // The topic items dialog's Remove (exclude: the items also go to the exclusion list).
    void RemoveTopicItems(int row, const QList<QPair<QString, QString>>& groupAndItems, bool exclude);
    // The right panel opened to its open width, the current row shown in it; a page chosen.
    void OpenRightPanelClick();
    void RightNotebookChange();
    // A Ctrl+click on the tool bar: the enrichment's working window, modal.
    void openEnrichmentWindow();
    // Batch runs ("Run multiple topic modeling"): the dialog, then every topic count of the range with
    // its replications; each finished model adds a line to "statistics.tab" and its grid to the session
    // store. Returns the lines written (the header first).
    struct BatchRequest {
        int least = 5, greatest = 50, step = 1, replications = 1;
    };
    void MultipleTopicsBtnClick();
    QStringList RunTopicBatch(const BatchRequest& request);
    bool batchRunning() const { return batchRunning_; }
    // "Hide menus" (F11): the tool bar, the main window's tabs, status bar and border hidden, or back.
    void toggleMenus();
    bool menusHidden() const { return menusHidden_; }
    void sortRowsBySimilarity();
    void updateGridMenu();
    bool similarityOrder() const { return similarityOrder_; }
    // Every row as high as its TOPIC and KEYWORDS texts need, plus 4 pixels.
    void FitRowHeights();

    TopicRunWindow* runWindow() const { return runWindow_; }
    TopicEnrichment& enrichment() const { return *enrichment_; }
    const QString& chartTopicText() const { return chartTopicText_; }
    // The state of the window's runs: switches, stop flags and the last run's results.
    TopicRunState& runState() { return runState_; }
    const QString& statusText() const { return status_; }
    const QString& modelTitle() const { return title_; }

    // Where the run gets its items and counts (the engine; tests put a corpus in its place).
    std::function<std::unique_ptr<TopicRunSource>()> sourceFactory;
    // The record frequencies of the processed cases, one array per case (the engine's by default).
    std::function<std::vector<std::vector<double>>()> recordFrequencies;
    // The included items, sorted (IncludedList by default).
    std::function<QStringList()> includedItems;
    // Whether the main window shows its "Extraction " page, and the analysis run that refreshes its pages
    // (the main window's by default).
    std::function<bool()> onExtractionPage;
    std::function<void()> runAnalysis;
    // What a comparison chart counts for the topic's words (the engine's hits by default).
    std::function<ComparisonSource(const QStringList& words)> chartSource;
    // What the enrichment reads and the spell checker it asks (the program's by default).
    std::function<std::unique_ptr<EnrichmentSource>()> enrichmentSource;
    std::function<EnrichmentSpeller()> enrichmentSpeller;
    std::function<std::unique_ptr<EnrichmentProgress>()> enrichmentProgress;
    // The file of "Save" (a save dialog by default; empty for Cancel) and the merge target's entry.
    std::function<QString()> chooseModelFile;
    std::function<QString(const QStringList& entries, int preselected)> chooseMergeTarget;
    std::function<bool(BatchRequest& request)> chooseBatch;
    // The topic items dialog is shown modally (tests work it instead).
    std::function<void(TopicItemsDialog&)> showItemsDialog;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The construction's steps: the controls' handlers, and the program's defaults of the hooks.
    void connectControls();
    void installDefaults();
    void drawCharts();
    void clearRows();
    void fillRows(const TopicRunOutcome& outcome);
    void GetTopicModelDescription(const TopicRunSettings& settings);

    Session& session_;
    OptionStore& settings_;
    const MainState& main_;
    RunWindow& runs_;
    ProgramSpellChecker& spelling_;
    MainWindowPort* form_;
    TopicRunState runState_;
    TopicWindowControls ui_;
    std::unique_ptr<TopicRightPanel> panels_;
    std::unique_ptr<TopicCommands> commands_;
    std::unique_ptr<TopicSuggestions> suggestions_;
    std::unique_ptr<TopicDictionaryDrop> drop_;
    TopicRunWindow* runWindow_;
    TopicOptionsDialog* options_ = nullptr;
    QString status_, title_, description_;
    QString chartTopicText_;
    int currentRow_ = -1;
    bool similarityOrder_ = false;
    double topicMinWeight_ = 0.25;
    bool columnSized_ = false;
    bool menusHidden_ = false;
    bool innerTabsShown_ = true, outerTabsShown_ = true;
    std::vector<std::vector<double>> records_;
    bool recordsReady_ = false;
    std::unique_ptr<TopicEnrichment> enrichment_;
    std::unique_ptr<EnrichmentSource> enrichmentSource_;
    std::unique_ptr<EnrichmentProgress> enrichmentProgress_;
    bool enrichmentRunning_ = false;
    bool batchRunning_ = false;
    bool lastRunDone_ = false;
    int batchCount_ = 0;
};

void registerTopicWindows(ProgramSpellChecker& spelling);

} // namespace vx

// The topic window "Topic Modeling": the number of topics, Run, the topic grid (one row per topic: its
// keywords, coherence, eigenvalue and frequencies) and the right panel with its two comparison charts
// and the suggestion page. Docked into the main window's "Topics" page.
#pragma once

#include "mainwindow/ui/DockableWindow.h"
#include "topics/TopicEditing.h"
#include "topics/TopicEnrichment.h"
#include "topics/TopicRun.h"
#include "topics/TopicRunState.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPagedPaintDevice;
class QPushButton;
class QSlider;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class ChartPanel;
class ComparisonChart;
struct ComparisonSource;
class DockableWindow;
class MainWindow;
struct MainState;
class ModelCommands;
class OptionStore;
class ProgramSpellChecker;
class Session;
class StringGrid;
class TopicOptionsDialog;
class TopicItemsDialog;
class TopicRunWindow;

enum TopicColumn {
    ColNo = 0,
    ColTopic,
    ColKeywords,
    ColOrder,
    ColCoherence,
    ColEigenvalue,
    ColFreq,
    ColCases,
    ColPercentCases,
    ColExceptions,
    ColCorrections,
    kTopicColumns
};

class TopicWindow : public DockableWindow
{
    Q_OBJECT
public:
    // The window runs on the session's project and last outcome; its panel sizes and chart styles are
    // kept in the settings store; the main window's state says whether the developer features are on. The
    // enrichment's spelling pass asks the program's spell checker.
    TopicWindow(Session& session, OptionStore& settings, const MainState& main, ProgramSpellChecker& spelling,
        QWidget* mainWindow = nullptr);
    ~TopicWindow() override;

    // Docks into the host, shows the first page of the right panel and reads the panel settings.
    void Attach(QWidget* host) override;
    // The refresh of an activation: the command states, and with a real activation the variable lists
    // of both charts.
    void FormActivate(bool realActivation);
    // The right panel's sizes, statistics and chart styles from section "Topic panels".
    void LoadPanelSettings();

    // The Run command.
    void FindTopicsClick();
    // The NbTopics maximum: the included items / 5, at most 300; a larger value is lowered.
    void setTopicMaximum(int includedCount);
    // On the "Extraction " page after a run with items: the maximum again, the step back to 1.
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
    // take a suggestion of the tree into the current topic, remove items from a cell.
    void DeleteFactorBtnClick();
    bool MergeTopicInto(int sourceRow, const QString& targetEntry);
    void MergeFactorBtnClick();
    void AddSuggestionsToTopic(QTreeWidgetItem* item);
    void AddAllCheckedItems();
    // "Edit topic...": the topic items dialog on the current row (modal; its Apply and Remove edit the row).
    void EditTopicClick();
    // "Split topic...": the current topic's items factorised in two by the factoriser program; the row
    // keeps the first half and a new row below it takes the second. Returns the two keyword texts
    // (empty when nothing was split).
    std::vector<QString> Splittopic1Click();
    // One topic to the drop panel's selected target: "NEW CATEGORY" opens the add dialog with the topic's
    // items and weights (OK adds the category and removes the row), "EXCLUSION LIST" takes its keywords,
    // "SUBSTITUTION" is refused, the top level and existing categories take nothing.
    bool DropTopicIntoDictionary(int row);
    void Savefactorintoacategory1Click();
    // The drop panel beside the grid: opened to its last wide width, or closed to 25 pixels.
    void OpenDropPanelClick();
    void DropPanelResize(int width);
    QWidget* dropPanelHost() const { return dropHost_; }
    // The suggestion tree's menu: its item states, and its commands on the selected item.
    void SuggestPopupPopup();
    void Currentitem1Click();
    void Anexception1Click();
    void Asatopicphrase1Click();
    void KeywordinContext1Click();
    // The suggestion page's contexts of an item (its blanks as "_"): one row per hit in the hit grid,
    // the topic's items on green, the hit on yellow in bold.
    void ShowTopicKwic(const QString& item);
    QMenu* suggestMenu() const { return suggestMenu_; }
    // The topic items dialog's Remove (exclude: the items also go to the exclusion list).
    void RemoveTopicItems(int row, const QList<QPair<QString, QString>>& groupAndItems, bool exclude);
    // The topics as the temporary dictionary of an analysis run on engine session 2 (their corrections
    // as its substitutions); the caller restores the main analysis afterwards.
    void PrepareTempDict();
    std::vector<TopicCells> topicCells() const;
    // The commands on the topics. Retrieval and keyword-in-context take the current row's keywords; the
    // crosstab, the co-occurrence window and the Tableau export run on the topics as a temporary
    // dictionary; the map puts the topics in place of the categorization model while its dialog is open.
    // Each gives the main analysis back afterwards, also after an error.
    void KeywordRetrieval1Click();
    void KeywordinContext2Click();
    void CrossTabBtnClick();
    void Dendro2BtnClick();
    void TableauBtnClick();
    void MappingBtnClick();
    // "Get detailled results": the loadings, summary and scree plot of the last run; "Topic info...": the
    // pair table of the current row's items. Both modal.
    void InfoBtnClick();
    void TopicInfoClick();
    // "Search" of a chart's menu: retrieval of the topic's keywords in the cases of the clicked value.
    void Search2Click(const QString& variable, const QString& label);
    // The unit of retrieval: the co-occurrence window's choice (0 documents, 1 paragraphs, 2 sentences).
    int retrievalUnit(bool keywords) const;
    // A Ctrl+click on the tool bar: the enrichment's working window, modal.
    void Panel1Click();
    // Batch runs ("Run multiple topic modeling"): the dialog, then every topic count of the range with
    // its replications; each finished model adds a line to "statistics.tab" and its grid to the session
    // store. Returns the lines written (the header first).
    struct BatchRequest {
        int least = 5, greatest = 50, step = 1, replications = 1;
    };
    void MultipleTopicsBtnClick();
    QStringList RunTopicBatch(const BatchRequest& request);
    bool batchRunning() const { return batchRunning_; }
    // The suggestion tree of a row at a confidence in per mille.
    void FillSuggestionTree(int row, int perMille);
    // The confidence slider: its level word, and the tree again at round(position x 1.2 + 80).
    void ConfidenceLevelChange();
    // A check mark changed: the topic's list of unchecked suggestions follows.
    void SuggestTreeItemChecked(QTreeWidgetItem* item);
    void RightNotebookChange();
    // The right panel: narrower than 100 pixels it closes to 25 and hides its pager.
    void RightPanelResize(int width);
    void OpenRightPanelClick();
    void CloseRightPanelClick();
    int rightPanelWidth() const;
    // The heights of the two chart panels from the stored weights (a chart on "<none>" keeps its bar).
    void ComparisonPanelResize();
    // "Hide menus" (F11): the tool bar, the main window's tabs, status bar and border hidden, or back.
    void Hidemenus1Click();
    bool menusHidden() const { return menusHidden_; }
    void Sortbysimilarity1Click();
    void PopupMenu1Popup();
    bool similarityOrder() const { return similarityOrder_; }
    // "Save table", "Print table" and "Append table to report".
    void SavePhrasesBtnClick();
    void PrintPhrasesBtnClick(QPagedPaintDevice* device = nullptr);
    void Keep3Click();
    // The copy commands of the grid's menu.
    void CopyTableAsText();
    void CopyTableAsHtml();
    void CopyTableAsBitmap();
    // Every row as high as its TOPIC and KEYWORDS texts need, plus 4 pixels.
    void FitRowHeights();

    StringGrid* grid() const { return grid_; }
    QSpinBox* nbTopics() const { return nbTopics_; }
    QPushButton* runButton() const { return runBtn_; }
    QPushButton* saveButton() const { return saveBtn_; }
    QPushButton* deleteButton() const { return deleteBtn_; }
    QPushButton* editButton() const { return editBtn_; }
    QPushButton* mergeButton() const { return mergeBtn_; }
    TopicRunWindow* runWindow() const { return runWindow_; }
    QPushButton* savePhrasesButton() const { return savePhrasesBtn_; }
    QPushButton* printPhrasesButton() const { return printPhrasesBtn_; }
    QPushButton* keepButton() const { return keep3_; }
    QPushButton* retrievalButton() const { return retrievalBtn_; }
    QPushButton* mappingButton() const { return mappingBtn_; }
    QPushButton* crosstabButton() const { return crossTabBtn_; }
    QPushButton* cooccurrenceButton() const { return dendro2Btn_; }
    QPushButton* tableauButton() const { return tableauBtn_; }
    QPushButton* infoButton() const { return infoBtn_; }
    QWidget* phraseBar() const { return phraseBar_; }
    QWidget* rightPanel() const { return rightPanel_; }
    QTabWidget* rightNotebook() const { return rightNotebook_; }
    QTreeWidget* suggestTree() const { return suggestTree_; }
    QSlider* confidenceLevel() const { return confidence_; }
    QLabel* levelLabel() const { return levelStr_; }
    StringGrid* hitGrid() const { return hitGrid_; }
    TopicEnrichment& enrichment() const { return *enrichment_; }
    QWidget* comparisonsPage() const { return comparisonsPage_; }
    QWidget* suggestionsPage() const { return suggestionsPage_; }
    ComparisonChart* chart(int i) const { return charts_[i]; }
    QMenu* gridMenu() const { return popup_; }
    QAction* hideMenusAction() const { return hideMenus_; }
    QAction* sortBySimilarityAction() const { return sortBySimilarity_; }
    const QString& chartTopicText() const { return chartTopicText_; }
    // The state of the window's runs: switches, stop flags and the last run's results.
    TopicRunState& runState() { return runState_; }
    const QString& statusText() const { return status_; }
    const QString& modelTitle() const { return title_; }
    const QString& modelDescription() const { return description_; }

    // Where the run gets its items and counts (the engine; tests put a corpus in its place).
    std::function<std::unique_ptr<TopicRunSource>()> sourceFactory;
    // The record frequencies of the processed cases, one array per case (the engine's by default).
    std::function<std::vector<std::vector<double>>()> recordFrequencies;
    // The included items, sorted (IncludedList by default).
    std::function<QStringList()> includedItems;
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
    // Where the commands on the topics go (the program's windows by default): keyword retrieval (codes
    // separated by character 31, unit, filter "variable TAB value", the least number of codes to
    // match), keyword-in-context on a pattern, the map dialog (source, items, items ticked), the Tableau
    // export, and the windows shown free-standing until hidden (crosstab, co-occurrence).
    std::function<void(const QString& codes, int unit, const QString& filter, int atLeast)> retrieveCodes;
    std::function<void(const QString& pattern)> showContexts;
    // The hits of a typed pattern as the suggestion page shows them: per hit its left context, keyword
    // and right context (the keyword-in-context engine by default; no "No hit" message).
    std::function<QList<QStringList>(const QString& pattern)> kwicHits;
    // The topic items dialog is shown modally (tests work it instead).
    std::function<void(TopicItemsDialog&)> showItemsDialog;
    std::function<void(int source, const QStringList& items, const QStringList& ticked)> mapItems;
    std::function<void()> exportToTableau;
    std::function<void(QWidget&)> runUntilHidden;
    // The program's chart panel, which the crosstab on the topics shows in its comparison pane when the
    // developer features are on.
    std::function<ChartPanel*()> chartPanel;
    // The model commands whose model the map puts aside (the main window's by default).
    std::function<ModelCommands*()> modelCommands;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& session_;
    OptionStore& settings_;
    const MainState& main_;
    ProgramSpellChecker& spelling_;
    TopicRunState runState_;
    void buildRightPanel(QWidget* parent);
    void buildDropPanel();
    void installSuggestionHandlers();
    // The grid's mouse over the drop panel: the cursor, and a release there drops the current topic.
    bool topicDragEvent(QEvent* event);
    void fitHitRows();
    // The main window given at creation, else the program's.
    MainWindow* mainForm() const;
    void drawCharts();
    void setRightPanelWidth(int width);
    void applyPendingWidth();
    // The seven "Topic panels" values into the option store, which the settings save writes.
    void storePanelSettings();
    int mainWindowWidth() const;
    void clearRows();
    void fillRows(const TopicRunOutcome& outcome);
    void GetTopicModelDescription(const TopicRunSettings& settings);
    // PrepareTempDict, then the command on the topics' session; the main analysis back afterwards.
    void onTopicSession(const std::function<void()>& command);
    // The window free-standing on the topics' session until the user closes it.
    void showFreeOnTopics(DockableWindow* window, const std::function<void()>& open);

    QSpinBox* nbTopics_;
    QComboBox* correlType_;
    QPushButton* runBtn_;
    QPushButton* saveBtn_;
    QPushButton* deleteBtn_;
    QPushButton* editBtn_;
    QPushButton* multipleBtn_;
    QPushButton* mergeBtn_;
    QPushButton* settingsBtn_;
    QPushButton* optionsBtn_;
    QPushButton* savePhrasesBtn_;
    QPushButton* printPhrasesBtn_;
    QPushButton* keep3_;
    QPushButton* retrievalBtn_;
    QPushButton* mappingBtn_;
    QPushButton* crossTabBtn_;
    QPushButton* dendro2Btn_;
    QPushButton* tableauBtn_;
    QPushButton* infoBtn_;
    QSpinBox* noise_;
    QWidget* phraseBar_;
    QSplitter* split_;
    QWidget* mainWindow_ = nullptr;
    QSplitter* dropSplit_ = nullptr;
    QWidget* dropHost_ = nullptr;
    bool topicDragging_ = false;
    QMenu* suggestMenu_ = nullptr;
    QMenu* addCurrentMenu_ = nullptr;
    QAction* addCurrent_ = nullptr;
    QAction* addChecked_ = nullptr;
    QAction* suggestKwic_ = nullptr;
    // The suggestion page's contexts: the item shown last, suppressed while all checked items are added,
    // a display pending until the next mouse or key release in the tree.
    QString lastKwicItem_;
    bool kwicSuppressed_ = false;
    bool kwicPending_ = false;
    StringGrid* grid_ = nullptr;
    QWidget* rightPanel_ = nullptr;
    QWidget* rightStrip_ = nullptr;
    QTabWidget* rightNotebook_ = nullptr;
    QWidget* comparisonsPage_ = nullptr;
    QWidget* suggestionsPage_ = nullptr;
    QSplitter* chartSplit_ = nullptr;
    ComparisonChart* charts_[2] = {};
    QLabel* levelStr_ = nullptr;
    QSlider* confidence_ = nullptr;
    QTreeWidget* suggestTree_ = nullptr;
    StringGrid* hitGrid_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* hideMenus_ = nullptr;
    QAction* sortBySimilarity_ = nullptr;
    QLabel* statusLabel_;
    TopicRunWindow* runWindow_;
    TopicOptionsDialog* options_ = nullptr;
    QString status_, title_, description_;
    QString chartTopicText_;
    int currentRow_ = -1;
    bool similarityOrder_ = false;
    double topicMinWeight_ = 0.25;
    // The chart panels' height weights ("Top", "Middle") and the third weight.
    int panelTop_ = 1, panelMiddle_ = 1, panelThird_ = 0;
    int rightWidth_ = 0;
    bool panelSettingsRead_ = false;
    bool widthPending_ = false;
    bool columnSized_ = false;
    bool menusHidden_ = false;
    bool innerTabsShown_ = true, outerTabsShown_ = true;
    int palettes_[2] = {};
    std::vector<std::vector<double>> records_;
    bool recordsReady_ = false;
    std::unique_ptr<TopicEnrichment> enrichment_;
    std::unique_ptr<EnrichmentSource> enrichmentSource_;
    std::unique_ptr<EnrichmentProgress> enrichmentProgress_;
    bool enrichmentRunning_ = false;
    bool fillingTree_ = false;
    bool batchRunning_ = false;
    bool lastRunDone_ = false;
    int batchCount_ = 0;
};

void registerTopicWindows(ProgramSpellChecker& spelling);

} // namespace vx

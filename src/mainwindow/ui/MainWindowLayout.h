// The main window's widgets: the pager with its pages and corner, the dictionary page with its tree
// panel and list sheets, the Frequencies page with the word grid, its bar, the drop panel and the right
// panel. It makes them once and holds them; the window's parts act on them.
#pragma once

#include "common/text/NeighbourServices.h"
#include "mainwindow/MainPages.h"

#include <functional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QWidget;

namespace vx
{

class CategorizationModel;
class DictionaryTreePanel;
struct DropState;
class ExclusionSheet;
class FeatureCommands;
class FrequencyCommands;
class FrequencyDrop;
class FrequencyOutput;
class MainCommands;
class MainPager;
struct MainState;
class MainStatus;
class NormCommands;
class OptionControls;
class ProjectAccess;
class Session;
class StatusBar;
class SubstitutionSheet;
class SuggestionPage;
class WordGrid;

// The tabs of the Frequencies page's word lists (`MainWindowLayout::listNotebook`).
enum WordListTab { kIncludedWordsTab = 0, kLeftoverWordsTab = 1 };

class MainWindowLayout
{
public:
    // What the widgets work on and the commands they start: the window they are made in, the session
    // with the window's state, the project access, model and drop panel state, the parts that work the
    // pages, and the few commands the window keeps itself.
    struct Parts {
        QMainWindow& window;
        Session& session;
        MainState& state;
        ProjectAccess& project;
        CategorizationModel& model;
        DropState& dropState;
        MainPager& pager;
        FrequencyCommands& frequencies;
        MainStatus& status;
        const FeatureCommands& features;
        // What the shared dictionary routines ask of the engine and of the window.
        NeighbourServices neighbours;
        // The Data page's Analyze: Choose Variables over the open project.
        std::function<void()> analyze;
        // "Leave Verbarix" was confirmed: closing asks no more.
        std::function<void()> confirmClosing;
        // "Find..." of the word grid's menu.
        std::function<void()> findInWordGrid;
    };

    // The parts are kept for the commands the widgets start; they need not be made yet, only before
    // build().
    explicit MainWindowLayout(Parts parts)
        : parts_(std::move(parts))
    {
    }
    const Parts& parts() const { return parts_; }
    MainWindowLayout(const MainWindowLayout&) = delete;
    MainWindowLayout& operator=(const MainWindowLayout&) = delete;

    // Makes the widgets in the window and connects them to its commands.
    void build();
    QWidget* page(MainPage p) const { return pages[int(p)]; }

    // The pager and its corner: Stop, "Switch to Expert Mode" (explorer mode only) and the menu.
    QTabWidget* mainNotebook = nullptr;
    QWidget* pages[kMainPageCount] = {};
    QPushButton* stopButton = nullptr;
    QPushButton* expertBtn = nullptr;
    QMenu* mainPopup = nullptr;
    QAction* explorerAction = nullptr;
    QAction* expertAction = nullptr;
    QMenu* languageMenu = nullptr;
    // The help menu and the commands that leave the pages (settings, start dialog, Leave, Filter Cases...).
    MainCommands* commands = nullptr;
    StatusBar* statusBar = nullptr;
    // The Data page's Analyze (the data window's own once it docks there).
    QPushButton* analyzeBtn = nullptr;
    // The Data page's stand-in bar with its Analyze, until the data window docks there.
    QWidget* analyzeBar = nullptr;
    // The Extraction page's pager: topics, phrases, named entities, misspellings and unknown words.
    QTabWidget* fNotebook = nullptr;

    // The dictionary pages.
    QTabWidget* dictNotebook = nullptr;
    OptionControls* optionControls = nullptr;
    SubstitutionSheet* substitutionSheet = nullptr;
    ExclusionSheet* exclusionSheet = nullptr;
    DictionaryTreePanel* treePanel = nullptr;

    // The Frequencies page: its bar, the drop panel, the Included / Leftover words with the word grid and
    // its menu, the right panel with the comparisons and the suggestions.
    QPushButton* recount = nullptr;
    QToolButton* infoBtn = nullptr;
    QToolButton* fGrid = nullptr;
    QToolButton* saveWordBtn = nullptr;
    QToolButton* treeButton = nullptr;
    QToolButton* scriptBtn = nullptr;
    QToolButton* retrievalButton = nullptr; // "Keyword retrieval"
    QToolButton* autocodeBtn = nullptr;
    QToolButton* crosswordsBtn = nullptr;
    QToolButton* exportMatrixBtn = nullptr;
    QToolButton* exportModelBtn = nullptr;
    QToolButton* exportToTableauBtn = nullptr;
    QToolButton* mappingBtn = nullptr;
    // What the post-processing criteria left out of the included list; hidden when nothing.
    QLabel* leftOutLabel = nullptr;
    QToolButton* saveNormsBtn = nullptr; // "Norms"
    NormCommands* normCommands = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* dropPanel = nullptr;
    QToolButton* openDictionaryPanel = nullptr; // "»": opens the dictionary panel beside the word grid
    FrequencyDrop* frequencyDrop = nullptr;
    QTabWidget* listNotebook = nullptr;
    QWidget* pageIncluded = nullptr;
    QWidget* pageLeftover = nullptr;
    WordGrid* wordGrid = nullptr;
    QMenu* wordGridMenu = nullptr; // the word grid's menu
    QAction* removeTemporarily = nullptr;
    FrequencyOutput* frequencyOutput = nullptr;
    QWidget* rightPanel = nullptr;
    QTabWidget* rightNotebook = nullptr;
    SuggestionPage* suggestionPage = nullptr;

private:
    void buildPages();
    void buildPagerCorner();
    void buildMainPopup();
    QWidget* buildFrequencyPage();
    QWidget* buildFrequencyBar(QWidget* page);
    void buildDropColumn();
    void buildWordLists(QWidget* bar);
    void buildRightPanel();
    QWidget* buildDictionaryPage();
    void buildDropPanel();

    Parts parts_;
};

} // namespace vx

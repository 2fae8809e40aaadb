// The pages of the main window, which of them are visible in each state, and the analysis trigger:
// a visit of a result page runs the analysis while the results are stale.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace vx
{

class AnalysisRunner;
struct MainState;
struct ProjectState;

// In tab order.
enum class MainPage {
    PageData,
    PageDictionaries,
    PageFrequency,
    PageExtraction,
    PageDendro,
    PageCrosstab,
    PageKWIC,
    PageClassification,
    PageExplorePhrases,
    PageExploreTopics,
};
constexpr int kMainPageCount = 10;

QString mainPageName(MainPage page); // "PageData"
QString mainPageCaption(MainPage page); // "Data", "Frequencies "...

// RefreshTabs: the seven analysis tabs are visible exactly when a project is open and text variables
// are chosen. Returns the tabs whose visibility it sets and their state.
struct TabVisibility {
    QSet<MainPage> shown;
    QSet<MainPage> hidden;
};
TabVisibility refreshTabsVisibility(bool projectOpen, bool textVariablesChosen);
// SetExplorerMode: the expert tabs, the explorer tabs, Frequencies always.
TabVisibility explorerModeVisibility(bool explorer);

// The run behind the page change and the "Recompute statistics" button. The run may let pending
// events run; PageChangeAllowed keeps the pager still meanwhile and is restored even when the run
// fails (the error then reaches the caller).
class AnalysisTrigger
{
public:
    // Runs the analysis with the runner given when the project's SettingsChanged is set (or always
    // with force); clears SettingsChanged after a completed run. True when a run was started.
    static bool run(AnalysisRunner& runner, ProjectState& project, MainState& main, bool force = false);
    // The page-change guard (MainNotebookChanging).
    static bool pageChangeAllowed(const MainState& main, bool stopButtonVisible);
};

} // namespace vx

// The main window's pager: the page shown and the analysis its change starts, "Recompute statistics",
// the tabs of each state and mode, and the result windows docked into the pages.
#pragma once

#include "mainwindow/MainPages.h"

#include <QSet>

class QWidget;

namespace vx
{

class AnalysisRunner;
class CategorizationModel;
class DockableWindow;
class FrequencyCommands;
class MainStatus;
class MainWindowLayout;
class ProjectAccess;
struct MainState;
class Session;
enum class WindowKey;

class MainPager
{
public:
    // The pager of the layout's widgets in the window given (the dialogs' parent), over the session and
    // the main state: a page change runs the analysis given (with a project open, as the project access
    // tells) and refills the Frequencies page's grid; the Data page takes the data controls; the status
    // side shows each page's text; the overlaps a run stopped on are reviewed in the model.
    MainPager(QWidget& window, MainWindowLayout& ui, Session& session, MainState& state, AnalysisRunner& runner,
        ProjectAccess& project, CategorizationModel& model, FrequencyCommands& frequencies, MainStatus& status);
    MainPager(const MainPager&) = delete;
    MainPager& operator=(const MainPager&) = delete;

    MainPage currentPage() const;
    // Switches the pager (the change handler runs as for a click on the tab).
    void showPage(MainPage p);
    bool isTabVisible(MainPage p) const;
    // The tab bar's change: refused while a run may not be left, else the page's analysis.
    void onCurrentChanged(int index);
    // A sub-page of the Extraction page was shown (FNotebookChange): the drop panel docks beside the
    // sub-page's grid and the status line is that page's.
    void extractionPageChanged(int index);
    // The drop panel docks into the place the window of the key keeps for it (nothing when the window
    // has none).
    void dockDropPanelInto(WindowKey key);
    void MainNotebookChange(MainPage p);
    void RecountClick();
    // The results are stale (the case filter changed): the page shown prepares its analysis again, but for
    // the Data and Text Processing pages, which show none.
    void analysisAgain();
    // Runs the analysis when the results are stale (or always with force) and refills the grid.
    void runAnalysis(bool force = false);
    // After a run that the overlap warning stopped with "Cancel and review duplicates": the list of overlaps.
    void showOverlapsToReview();
    void RefreshTabs();
    void DatatabOnly();
    void SetExplorerMode(bool explorer);
    void setDataTabVisible(bool visible);
    // Keeps "Switch to Expert Mode" wide enough for its caption as the window changes size.
    void placeExpertButton();
    // The result windows into their pages (at the first activation).
    void dockResultWindows();
    // The number display changed in the program settings: the grid is refilled on the next visit.
    void markNumberDisplayChanged() { numberDisplayChanged_ = true; }

private:
    // The co-occurrence window no longer offers its own page for the topic window once that docks here.
    void topicWindowDocked();

    void setTabsVisible(const QSet<MainPage>& pages, bool visible);
    DockableWindow* docked(WindowKey key) const;

    QWidget& window_;
    MainWindowLayout& ui_;
    Session& session_;
    MainState& state_;
    AnalysisRunner& runner_;
    ProjectAccess& project_;
    CategorizationModel& model_;
    FrequencyCommands& frequencies_;
    MainStatus& status_;
    int lastPageIndex_ = 0;
    bool revertingPage_ = false;
    bool numberDisplayChanged_ = false;
};

} // namespace vx

// What the feature windows ask of the main window: its model and dictionary tree, the word grid with
// its drop panel and outputs, the pages, the recount, and the commands the feature windows install in
// its menus and bars. The main window implements it and hands it to the windows it has made.
#pragma once

#include "common/text/NeighbourServices.h"
#include "mainwindow/MainPages.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace vx
{

class AnalysisRunner;
class CategorizationModel;
class DictionaryTreePanel;
class FrequencyDrop;
struct MainState;
class RunWindow;
class Session;
class SuggestionSources;
class WordGrid;

// The main window's commands that other windows provide; each button or menu item stays disabled until
// its command is installed.
enum class FeatureCommand {
    Crosswords, // the word-by-word crosstab dialog
    ExportMatrix, // "Export data matrix"
    ExportToTableau,
    Mapping, // the map of the selected words
    Geocoding,
};

// The mapping dialog on the items of another window: source 2 the crosstab, 3 the topics, 4 the items
// of the current analysis with blanks made "_" (all ticked); the items ticked and the additional
// variables ticked.
using MapItemsCommand = std::function<void(
    QWidget* parent, int source, const QStringList& items, const QStringList& ticked, const QStringList& variables)>;

class MainWindowPort
{
public:
    virtual ~MainWindowPort();

    // The main window itself: the parent of the windows made for it.
    virtual QWidget* widget() = 0;
    virtual Session& session() const = 0;
    virtual MainState& state() const = 0;
    // The analysis run behind the result pages.
    virtual AnalysisRunner& analysisRunner() const = 0;
    // The pages the analysis runs refresh (word grid, notebook, crosstab buttons), for the windows that
    // run the analysis on a dictionary of their own.
    virtual RunWindow& runObserver() const = 0;

    // The categorization model the dictionary pages edit and the analysis compiles.
    virtual CategorizationModel& model() const = 0;
    // What the shared routines that send words to the dictionaries ask of the engine and of this window.
    virtual NeighbourServices neighbourServices() = 0;
    // The widgets the main window lends the feature windows: the tree panel they refresh and read, the word
    // grid they read the selection of, the drop panel they attach beside their own grids.
    virtual DictionaryTreePanel* dictionaryTreePanel() const = 0;
    virtual WordGrid* wordGrid() const = 0;
    virtual FrequencyDrop* frequencyDrop() const = 0;
    // Brings the dictionary pages' sheet given to the front; nothing when it is not one of them.
    virtual void showDictionarySheet(QWidget* sheet) = 0;
    // The chart of the word grid's selected rows (the Chart button of the Frequencies page), installed by the
    // chart window; the button stays disabled until then.
    virtual void installWordRowsChart(std::function<void(WordGrid* grid)> chart) = 0;
    // The sources of the Suggestions page besides the leftover list (not owned; they outlive the window).
    virtual void useSuggestionSources(SuggestionSources& sources) = 0;

    virtual MainPage currentPage() const = 0;
    // Switches the pager (the change handler runs as for a click on the tab).
    virtual void showPage(MainPage page) = 0;
    // A result window enables its page's tab while it has something to show.
    virtual void setPageEnabled(MainPage page, bool enabled) = 0;
    // The pager's tabs hidden while a result window fills the screen, shown again after.
    virtual void setPageTabsShown(bool shown) = 0;
    // The Frequencies page shows the leftover words (else the included ones).
    virtual bool leftoverWordsShown() const = 0;
    // "Recompute statistics" hidden while a search runs that a recount would disturb.
    virtual void setRecountShown(bool shown) = 0;
    virtual void RecountClick() = 0;
    virtual void enableRecount() = 0;
    virtual void CheckIfButtonsAvailable() = 0;
    virtual void ShowLstChange() = 0;

    virtual void installCommand(FeatureCommand command, std::function<void(QWidget* parent)> run) = 0;
    // Runs an installed command; nothing while it is not installed.
    virtual void runCommand(FeatureCommand command, QWidget* parent) = 0;
    virtual void installMapItems(MapItemsCommand run) = 0;
    // Stores the map viewer's coordinates in the project (asked when the program ends).
    virtual void installSaveGeocodes(std::function<void()> run) = 0;
    // The mapping dialog and "Export to Tableau" for another window; nothing while they are not installed.
    virtual void mapItemsFor(QWidget* parent, int source, const QStringList& items, const QStringList& ticked,
        const QStringList& variables = {})
        = 0;
    virtual void exportToTableauFor(QWidget* parent) = 0;
};

// The main window as the parent of a window made for it; nullptr without one (a window alone in a test).
QWidget* widgetOf(MainWindowPort* main);

} // namespace vx

// The phrase finder (the main window's phrase page): the phrase grid of the last extraction, its
// minimum, the dictionary commands, contexts, the overlap tree and the settings.
#pragma once

#include "common/text/NeighbourServices.h"
#include "common/ui/DockableWindow.h"
#include "extraction/DictionaryPhrases.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseRun.h"
#include "extraction/PhraseWorkFiles.h"
#include "extraction/ui/PhrasePages.h"
#include "extraction/ui/PhraseSessionCommands.h"
#include "mainwindow/ui/PhrasePort.h"

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QMenu;
class QPagedPaintDevice;
class QSplitter;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QPushButton;
class QComboBox;

namespace vx
{

class StringGrid;
class CategorizationModel;
class DropPanel;
class GridDrop;
class MainWindowPort;
class OptionStore;
class PhraseOptionsDialog;
struct PhraseWindowControls;
class ProgramSpellChecker;
class RunWindow;
class Session;
struct StartupHooks;

class PhraseWindow : public DockableWindow, public PhrasePort
{
    Q_OBJECT
public:
    // The window extracts from the session's project with its options; its own keys (the minimum's
    // kind, the percentages' decimals) are in the settings store.
    // Made for the main window, the window uses its model, drop panel, mapping and Tableau commands. The
    // analysis runs it starts refresh the pages of `runs` (the main window's).
    PhraseWindow(Session& session, OptionStore& settings, RunWindow& runs, MainWindowPort* main = nullptr);
    ~PhraseWindow() override;

    // What the words sent to the exclusion list go through: the main window's services (none without a
    // main window, when nothing is sent; tests give theirs).
    std::optional<NeighbourServices> neighbours;

    // Search: asks first when no exclusion list is active, then runs.
    void FindPhrasesBtnClick() override;
    // The extraction run. Every exit gives the bar and the pages back; a failure is reported once.
    void NewFindPhrasesBtnClick();
    void MinFreqPhraseChange();
    // The minimum's kind: false "Min frequency:", true "Min cases:" (which filters at once).
    void setMinimumCountsCases(bool cases);
    bool minimumCountsCases() const { return minCasesTag_ == 1; }
    void addSelectedToExclusion();
    void addSelectedToCategorization();
    void PhraseKwicClick();
    void SettingsBtnClick();
    void SavePhrasesBtnClick();
    void PrintPhrasesBtnClick(QPagedPaintDevice* device = nullptr);
    // "Append table to report".
    void keepInReports();
    void findInGrid();
    // "Filter phrases" (a toggle): down asks for the text and shows only the phrases holding it,
    // longest first; up, or Cancel, shows every row again.
    void FilterPhrasesBtnClick(bool down);
    bool filterActive() const { return filterOn_; }
    // "Rotate column labels".
    void isVertical2Click(bool down);
    // The drop panel beside the grid: opened to its width, or closed to 25 pixels.
    void OpenDropPanelBtnClick();
    void dropPanelResized(int width);
    // A drop of the selected rows on the drop panel's chosen target ("P" undo entry).
    bool dropSelectedRows();
    // The selected phrases as dictionary words (blanks as "_").
    QStringList selectedPhraseWords() const;
    QWidget* dropPanelHost() const override { return dropHost_; }
    // Rows with fewer words than the minimum / more than the maximum leave the grid.
    void removeRowsByLength(int minWords, int maxWords);
    // "% CASES" again from the current case count (the phrase page shown after the cases changed).
    void recomputeCasePercents(qint64 cases);

    bool PhrasesAvailable() const { return phrasesAvailable_; }
    // The phrases found belong to the project closed: the grid keeps its header row only.
    void projectClosed() override;
    StringGrid* grid() const { return grid_; }
    QWidget* phraseBar() const { return phraseBar_; }
    const FoundPhrases& foundPhrases() const { return found_; }
    const PhraseWorkFile& positions() const { return positions_; }
    const PhraseWorkFile& sections() const { return sections_; }
    // GetPhraseRecords: attaches to the phrase's entry the cases "Hits.pos" lists for it.
    void GetPhraseRecords(const QString& phrase);
    // GetPhraseOverlaps: the overlap list of the phrase.
    QStringList GetPhraseOverlaps(const QString& phrase) const;
    QString statusText() const { return statusText_; }
    void phrasePageShown() override;
    // Shows a phrase list as a run would (the grid filled from it); the work files stay as they are.
    void showPhrases(const FoundPhrases& phrases, qint64 processedCases);
    QStringList selectedPhrases() const;
    // The selected data rows the user sees (grid coordinates, in order).
    QList<int> selectedGridRows() const;

    // The dictionaries of the main window (none in tests of the window alone).
    std::function<CategorizationModel*()> model;
    // What the overlap search asks of the dictionaries (the engine's exclusions by default).
    PhraseWordTests wordTests;
    // The modal dialogs ("Options", "Filter phrases") answer through this (exec by default); tests
    // answer from a script. Answers a QDialog::DialogCode.
    std::function<int(QDialog&)> runDialog;
    int dialogResult(QDialog& dialog);
    // The commands on the phrases as a temporary dictionary.
    PhraseSessionCommands& sessionCommands() { return sessionCommands_; }
    // The right pages: the comparison charts and the overlap tree.
    PhrasePages& pages() { return *pages_; }
    // The rows (grid coordinates) leave the grid.
    void deleteRows(QList<int> rows);
    // After rows went to a dictionary: the current row selected, the drop panel's word list refreshed.
    void afterRowsSent();

    // Ctrl+Delete in the grid: the selected rows to the clipboard and the current row deleted.
    void PhraseGridKeyDown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The construction's steps: the grid's menu, the controls' handlers, the
    // controls bound to the settings store, and the program's defaults of the hooks.
    void buildMenu();
    void connectControls(const PhraseWindowControls& controls);
    void bindSettings();
    void installDefaults();
    void copySelectedRows() const;
    void fillGrid(qint64 processedCases);
    // After phrases were sent to a dictionary: the "P" undo entry, the rows gone.
    void phrasesSent(const QStringList& words);
    void attachDropPanel(DropPanel* panel);
    void fitColumns(int phraseWidth);
    // The phrase column as wide as its longest phrase, at most half the grid (once the grid is shown).
    void fitPhraseColumn();
    void gridMenu(const QPoint& at);
    void setBusy(bool busy);
    void applyFilter();
    void rowsChanged();
    DropPanel* dropPanel() const;

    Session& session_;
    OptionStore& settings_;
    RunWindow& runs_;
    MainWindowPort* main_;
    QWidget* phraseBar_;
    QToolButton *minCases_, *addPhraseBtn_;
    QSpinBox* minFreq_;
    QPushButton *findBtn_, *settingsBtn_, *guidelines_, *retrieveBtn_, *saveBtn_, *filterBtn_, *verticalBtn_;
    QWidget* dropHost_;
    QSplitter* split_;
    QString filterText_;
    bool filterWhole_ = false;
    bool filterOn_ = false;
    GridDrop* gridDrop_ = nullptr;
    QComboBox* sortBy_;
    QWidget* commandPanel_;
    StringGrid* grid_;
    QMenu* popup_;
    int minCasesTag_ = 0;
    bool phrasesAvailable_ = false;
    bool running_ = false;
    qint64 processedCases_ = 0;
    // The width the longest phrase needs, and whether the phrase column still waits for the grid to be
    // shown: a grid filled before it has its size is only 100 pixels wide.
    int phraseWidth_ = 0;
    bool phraseFitPending_ = false;
    QString statusText_;
    FoundPhrases found_;
    DictionaryPhrases dictionaryPhrases_;
    PhraseWorkFile positions_, sections_;
    PhraseSessionCommands sessionCommands_;
    std::unique_ptr<PhrasePages> pages_;
};

// Registers the phrase window ("TPhraseDlg") and the extraction settings with the program's windows, the
// spelling and definition sources over the session's options and folders, and the thesaurus with the
// start-up steps of `startup`. The spelling windows check with `spelling`, configured from the session's
// options; it outlives them.
void registerExtractionWindows(Session& session, StartupHooks& startup, ProgramSpellChecker& spelling);

} // namespace vx

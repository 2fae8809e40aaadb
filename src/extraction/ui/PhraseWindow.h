// The phrase finder (the main window's phrase page): the phrase grid of the last extraction, its
// minimum, the dictionary commands, contexts, the overlap tree and the settings.
#pragma once

#include "extraction/DictionaryPhrases.h"
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseRun.h"
#include "extraction/PhraseWorkFiles.h"
#include "mainwindow/ui/DockableWindow.h"

#include <functional>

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
class OptionStore;
class PhraseOptionsDialog;
class ProgramSpellChecker;
class Session;
struct StartupHooks;

class PhraseWindow : public DockableWindow
{
    Q_OBJECT
public:
    // The window extracts from the session's project with its options; its own keys (the minimum's
    // kind, the percentages' decimals) are in the settings store.
    PhraseWindow(Session& session, OptionStore& settings, QWidget* mainWindow = nullptr);

    // Search: asks first when no exclusion list is active, then runs.
    void FindPhrasesBtnClick();
    // The extraction run. Every exit gives the bar and the pages back; a failure is reported once.
    void NewFindPhrasesBtnClick();
    void MinFreqPhraseChange();
    // The minimum's kind: false "Min frequency:", true "Min cases:" (which filters at once).
    void setMinimumCountsCases(bool cases);
    bool minimumCountsCases() const { return minCasesTag_ == 1; }
    void ToExclusion2Click();
    void ToCategorization2Click();
    void PhraseKwicClick();
    void SettingsBtnClick();
    void SavePhrasesBtnClick();
    void PrintPhrasesBtnClick(QPagedPaintDevice* device = nullptr);
    // "Append table to report".
    void Keep3Click();
    void Find3Click();
    // "Filter phrases" (a toggle): down asks for the text and shows only the phrases holding it,
    // longest first; up, or Cancel, shows every row again.
    void FilterPhrasesBtnClick(bool down);
    bool filterActive() const { return filterOn_; }
    // "Rotate column labels".
    void isVertical2Click(bool down);
    // The "Options" dialog, then the analysis on the grid's phrases as a temporary dictionary (engine
    // session 1), and the phrases saved as a model when asked. False when the dialog was cancelled.
    // The caller runs its command on the results, then RestoreMainAnalysis.
    bool PreparePhraseDictionary();
    // Keyword retrieval of the selected phrases: the documents that hold them.
    void KeywordRetrieval1Click();
    // Co-occurrence and crosstab of the phrases (after PreparePhraseDictionary).
    void Dendro2BtnClick();
    void PCO2BtnClick();
    // "Chart selected rows": the frequency chart window on the selected phrases.
    void ChartPhrasesBtnClick();
    // "Map selected items": the selected phrases, analysed alone, in the mapping dialog. "Send to Tableau":
    // the Tableau export on the phrase dictionary.
    void MappingBtn3Click();
    void TableauBtnClick();
    // The drop panel beside the grid: opened to its width, or closed to 25 pixels.
    void OpenDropPanelBtnClick();
    void DropPanel3Resize(int width);
    // A drop of the selected rows on the drop panel's chosen target ("P" undo entry).
    bool dropSelectedRows();
    // The selected phrases as dictionary words (blanks as "_").
    QStringList selectedPhraseWords() const;
    QWidget* dropPanelHost() const { return dropHost_; }
    // The overlap tree of the current row's phrase.
    void fillOverlapTree();
    // Rows with fewer words than the minimum / more than the maximum leave the grid.
    void removeRowsByLength(int minWords, int maxWords);
    // "% CASES" again from the current case count (the phrase page shown after the cases changed).
    void recomputeCasePercents(qint64 cases);

    bool PhrasesAvailable() const { return phrasesAvailable_; }
    StringGrid* grid() const { return grid_; }
    QTreeWidget* overlapTree() const { return overlapTree_; }
    QTabWidget* rightNotebook() const { return rightNotebook_; }
    QWidget* phraseBar() const { return phraseBar_; }
    const FoundPhrases& foundPhrases() const { return found_; }
    const PhraseWorkFile& positions() const { return positions_; }
    const PhraseWorkFile& sections() const { return sections_; }
    // GetPhraseRecords: attaches to the phrase's entry the cases "Hits.pos" lists for it.
    void GetPhraseRecords(const QString& phrase);
    // GetPhraseOverlaps: the overlap list of the phrase.
    QStringList GetPhraseOverlaps(const QString& phrase) const;
    QString statusText() const { return statusText_; }
    // Shows a phrase list as a run would (the grid filled from it); the work files stay as they are.
    void showPhrases(const FoundPhrases& phrases, qint64 processedCases);
    QStringList selectedPhrases() const;
    // The selected data rows the user sees (grid coordinates, in order).
    QList<int> selectedGridRows() const;

    // The dictionaries of the main window (none in tests of the window alone).
    std::function<CategorizationModel*()> model;
    // The mapping dialog on items (source, items, items ticked) and the Tableau export; the main window's,
    // installed when the window is made with it.
    std::function<void(int source, const QStringList& items, const QStringList& ticked)> mapItems;
    std::function<void()> exportToTableau;
    // What the overlap search asks of the dictionaries (the engine's exclusions by default).
    PhraseWordTests wordTests;
    // The modal dialogs ("Options", "Filter phrases") answer through this (exec by default); tests
    // answer from a script. Answers a QDialog::DialogCode.
    std::function<int(QDialog&)> runDialog;
    // A window shown free-standing until the user closes it (the co-occurrence, crosstab and chart
    // windows of the phrase commands); tests close it at once.
    std::function<void(QWidget&)> runUntilHidden;

    // Ctrl+Delete in the grid: the selected rows to the clipboard and the current row deleted.
    void PhraseGridKeyDown();
    // The overlap tree's menu: its states, the checked phrases to the categorization dictionary or out of
    // the grid, the selected one in context.
    void PhraseOverlapPopupPopup();
    void ToCategorizationDictionary1Click();
    void Remove2Click();
    void KeywordinContext3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copySelectedRows() const;
    // The chart panel on the Comparison page (panel 2): docked there, charting the selected phrases.
    void showComparisons();
    void drawComparisons();
    QWidget* comparisonPage_ = nullptr;
    QList<QTreeWidgetItem*> checkedOverlaps() const;
    static QString overlapPhrase(const QTreeWidgetItem& item);
    void fillGrid(qint64 processedCases);
    // After phrases were sent to a dictionary: the "P" undo entry, the rows gone.
    void phrasesSent(const QStringList& words);
    void attachDropPanel(DropPanel* panel);
    void fitColumns(int phraseWidth);
    void gridMenu(const QPoint& at);
    void deleteRows(QList<int> rows);
    void setBusy(bool busy);
    void applyFilter();
    void rowsChanged();
    int dialogResult(QDialog& dialog);
    void showUntilHidden(QWidget& window);
    PhraseOptionsDialog* optionsDialog();
    DropPanel* dropPanel() const;
    void savePhraseModel(const QStringList& lines, const QList<QStringList>& rows, bool keptOnly);
    // After PreparePhraseDictionary: the window free-standing, opened on the phrases, until the user
    // closes it; then docked back and the main analysis given back.
    void showFreeOnPhrases(DockableWindow* window, const std::function<void()>& open);
    // Runs a command on the phrase session's results, then gives the main analysis back.
    void onPhraseSession(const std::function<void()>& command);

    Session& session_;
    OptionStore& settings_;
    QWidget *mainWindow_, *phraseBar_;
    QToolButton *minCases_, *addPhraseBtn_;
    QSpinBox* minFreq_;
    QPushButton *findBtn_, *settingsBtn_, *guidelines_, *retrieveBtn_, *saveBtn_, *filterBtn_, *verticalBtn_;
    QWidget* dropHost_;
    QSplitter* split_;
    QString phraseDictionaryFileName_;
    QString filterText_;
    bool filterWhole_ = false;
    bool filterOn_ = false;
    GridDrop* gridDrop_ = nullptr;
    QComboBox* sortBy_;
    QWidget* panel14_;
    StringGrid* grid_;
    QTabWidget* rightNotebook_;
    QTreeWidget* overlapTree_;
    QMenu* overlapMenu_ = nullptr;
    QMenu* popup_;
    int minCasesTag_ = 0;
    bool phrasesAvailable_ = false;
    bool running_ = false;
    qint64 processedCases_ = 0;
    QString statusText_;
    FoundPhrases found_;
    DictionaryPhrases dictionaryPhrases_;
    PhraseWorkFile positions_, sections_;
};

// Registers the phrase window ("TPhraseDlg") and the extraction settings with the program's windows, the
// spelling and definition sources over the session's options and folders, and the thesaurus with the
// start-up steps of `startup`. The spelling windows check with `spelling`, configured from the session's
// options; it outlives them.
void registerExtractionWindows(Session& session, StartupHooks& startup, ProgramSpellChecker& spelling);

} // namespace vx

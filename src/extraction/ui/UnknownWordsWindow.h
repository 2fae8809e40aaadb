// The "Misspellings && Unknowns" page of the main window: the misspelling search's results (corrections
// that are dictionary items in a tree under their categories, the others in a grid) and the queue of
// actions that Perform actions carries out.
#pragma once

#include "common/ui/DockableWindow.h"
#include "extraction/MisspellingSearch.h"

#include <functional>

class QDialog;
class QListWidget;
class QMenu;
class QPagedPaintDevice;
class QPushButton;
class QSplitter;
class QTabWidget;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class CategorizationModel;
class GridDrop;
class MainWindowPort;
class OptionStore;
class ProgramSpellChecker;
class RunWindow;
class Session;
class SpellChecker;
class StringGrid;
class TextProcessingOptions;

// The program's spell checker configured from the main window's options (the ticked dictionaries of
// the settings store and the two check boxes of the text-processing options); a missing dictionary
// shows the notice naming its Debian package.
SpellChecker& ConfiguredSpellChecker(
    ProgramSpellChecker& spelling, const TextProcessingOptions& options, const OptionStore& settings);
// The window's line after a search: the number of unknown words and what named entities did to it
// (their words are left out once entities have been searched in the session; entitiesGiven tells).
QString UnknownWordsCountNote(const MisspellingResult& result, bool entitiesGiven);
// Gives the checker the main window's dictionaries and options (the program's checker at its first use).
void configureSpellChecker(SpellChecker& checker, const TextProcessingOptions& options, const OptionStore& settings);
// At program start: the program's checker configured at its first use (from these options and settings,
// which outlive it) and its suggestions for the Replace Word dialog.
void registerSpellingServices(
    ProgramSpellChecker& spelling, const TextProcessingOptions& options, const OptionStore& settings);
// The notice text for a missing dictionary file.
QString dictionaryNotFoundText(const QString& name);

class UnknownWordsWindow : public DockableWindow
{
    Q_OBJECT
public:
    // The window searches the last run's leftover words of the session's project, with the extraction
    // settings and spelling dictionaries of the settings store, checked by the program's spell checker. Made
    // for the main window, it uses its model, word grid and drop panel, and keeps it disabled while searching.
    // The analysis run it starts before a search refreshes the pages of `runs`.
    UnknownWordsWindow(Session& session, OptionStore& settings, RunWindow& runs, ProgramSpellChecker& spelling,
        MainWindowPort* main = nullptr);

    // "Search".
    void SuggestBtnClick();
    // The command buttons: they queue actions for the checked tree words or the selected grid rows.
    void ToSpellBtnClick();
    void ReplaceInTextBtnClick();
    void ToSubstitutionBtnClick();
    void CategorizeBtnClick();
    void RemoveActionBtnClick();
    // "Perform actions"; false when the automatic replacement list could not be written.
    bool ApplyChangesBtnClick();
    void showSelectedInContext();
    void SavePhrasesBtnClick();
    void PrintPhrasesBtnClick(QPagedPaintDevice* device = nullptr);
    // "Append table to report".
    void keepInReports();
    void CheckButtons();
    // The Replace Word dialog for a word without a chosen correction: the word and the proposal lower
    // case, the spell checker's suggestions; OK with a replacement queues "REPLACE:" (replace mode) or
    // "SUBSTITUTE:". True when an action was queued.
    bool AskReplacementAction(const QString& word, const QString& proposal, bool replaceMode);

    // The popup menu of the tree and the grid.
    void ExpandPopupPopup();
    void expandTree();
    void collapseTree();
    void CheckAllClick();
    void UncheckAllClick();
    void removeSelected();
    void findInResults();
    QMenu* popupMenu() const { return popup_; }

    // The double click on the top panel: the included words and, for each, the expressions the
    // analysis matched for it, in one window.
    void UnknownPanelDblClick();
    QString diagnosticText() const;

    // The drop panel host on the left: "»" opens it; below 150 pixels it closes to 25.
    void openDropPanel();
    void dropPanelResized(int width);
    QWidget* dropPanelHost() const override { return dropHost_; }
    // The words a drag from the tree (the selected node's unknown words) or the grid (the selected rows)
    // sends, case-folded; and what follows a performed drop.
    QStringList draggedWords() const;
    void wordsDropped(const QStringList& words);

    QTreeWidget* tree() const { return tree_; }
    StringGrid* grid() const { return grid_; }
    QListWidget* actionList() const { return actions_; }
    QTabWidget* notebook() const override { return notebook_; }
    // The command buttons beside the lists, enabled by CheckButtons.
    struct Buttons {
        QPushButton* toSpelling = nullptr; // "Add to Spell Dictionary"
        QPushButton* removeAction = nullptr;
        QPushButton* replaceInText = nullptr;
        QPushButton* toSubstitution = nullptr;
        QPushButton* categorize = nullptr;
        QPushButton* keywordInContext = nullptr;
        QPushButton* apply = nullptr; // "Perform actions"
    };
    const Buttons& buttons() const { return buttons_; }

    // Where the search reads the last run and the dictionary from (the main window's by default).
    std::function<CategorizationModel*()> model;
    std::function<QList<LeftoverWord>()> leftoverWords;
    std::function<bool(const QString&)> isIncluded;
    // The words of the last named-entity extraction, which the search leaves alone (the program's
    // named-entity window by default).
    std::function<QStringList()> namedEntityWords;
    // Brings the last run up to date before a search (by default: runs the analysis when the settings
    // changed or none ran since the project was opened). False when there are still no results to search.
    std::function<bool()> ensureAnalysis;
    // Runs the window's modal dialogs (Replace Word, Add Words); tests answer them here. True on OK.
    std::function<bool(QDialog&)> answerDialog;
    // Whether the Ctrl key is held (-1: read from the keyboard).
    int ctrlHeld = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The one drop panel comes back into this window's open host when the window is shown again.
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    OptionStore& settings_;
    RunWindow& runs_;
    ProgramSpellChecker& spelling_;
    // The construction's steps: the tree's and grid's menu, the buttons' handlers, and the program's
    // defaults of the hooks above.
    void buildMenu();
    void connectCommands(
        QPushButton* findWords, QPushButton* settingsBtn, QPushButton* save, QPushButton* print, QPushButton* keep);
    void installDefaults();
    // Every word of the tree checked or unchecked, then the buttons.
    void setAllChecks(Qt::CheckState state);
    struct ChosenWord {
        QString word;
        QString correction; // empty unless its correction node is checked
        QString categoryPath;
    };
    QList<ChosenWord> chosenTreeWords() const;
    void removeTreeWord(QTreeWidgetItem* wordNode);
    QList<int> chosenGridRows() const;
    void deleteGridRows(QList<int> rows);
    void queue(const QStringList& lines);
    // Replace in text (replace mode) and Add to Substitution.
    void queueCorrected(bool replaceMode);
    bool runDialog(QDialog& dialog);
    void deselectGridRow(int row);
    bool treeShown() const;
    void attachDropPanel();
    void fillResults(const MisspellingResult& result, const QList<LeftoverWord>& leftover, int minFrequency,
        const QStringList& phraseWords);
    double frequencyOf(const QString& word) const;

    MainWindowPort* main_;
    QTreeWidget* tree_;
    StringGrid* grid_;
    QListWidget* actions_;
    QTabWidget* notebook_;
    Buttons buttons_;
    QMenu* popup_ = nullptr;
    // The menu's items shown only over the tree, and those enabled only while the list shown has words.
    QList<QAction*> treeOnlyItems_;
    QList<QAction*> contentItems_;
    QSplitter* split_ = nullptr;
    QWidget* dropHost_ = nullptr;
    GridDrop* gridDrop_ = nullptr;
    GridDrop* treeDrop_ = nullptr;
    bool priorOffered_ = false;
    bool running_ = false;
    QLabel* partialLabel_ = nullptr; // shown after a stopped search
    QLabel* entityLabel_ = nullptr; // the count of unknown words and what named entities took out
};

} // namespace vx

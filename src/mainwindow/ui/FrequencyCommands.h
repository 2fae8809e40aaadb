// The Frequencies page's commands: the Included / Leftover lists refilled into the word grid with the
// word count summary, the grid's menu (remove temporarily, substitute, lemmatize), the bar's buttons
// and the right panel's opening and closing.
#pragma once

#include <QStringList>

class QWidget;

namespace vx
{

class CategorizationModel;
struct DropState;
class FeatureCommands;
class MainStatus;
class MainWindowLayout;
struct MainState;
class Session;
struct SelectionLeftOut;

// The Frequencies page's note of what the post-processing criteria left out of the included list
// ("Post-processing left out 1 category (DEFENSE) and 2,081 words"), empty when nothing; and its
// tooltip, which names every category left out and where the words are.
QString LeftOutNote(const SelectionLeftOut& leftOut);
QString LeftOutDetails(const SelectionLeftOut& leftOut);

class FrequencyCommands
{
public:
    // The commands of the page whose widgets the layout holds, in the window given (the dialogs' parent,
    // its width for the panels), over the session and the main state; the grid's menu sends words to
    // the model and notes them in the drop state; the bar's export buttons follow the installed
    // features; a deletion enables the recount through the status side.
    FrequencyCommands(QWidget& window, MainWindowLayout& ui, Session& session, MainState& state,
        CategorizationModel& model, DropState& dropState, const FeatureCommands& features, MainStatus& status);
    FrequencyCommands(const FrequencyCommands&) = delete;
    FrequencyCommands& operator=(const FrequencyCommands&) = delete;

    // Included (1) or Leftover (2); from the pager the grid is refilled.
    void NotebookChange(bool fromPager);
    // Refills the grid from the list ShowLst chooses, with the summary, the titles and a norm comparison.
    void ShowLstChange();
    // Part of the shared summary routine: the grid's rows and the status line of the word count.
    void ShowWordCountSummary();
    // After a switch of the interface language: the texts built of several translated pieces, built
    // again in the new language: the note of what the run left out, and the word count's status line
    // wherever the status bar keeps the line of the language before.
    void retranslateRunTexts();
    // Shows or hides the page's note of what the last run's criteria left out.
    void showLeftOut();
    // The part of the word count summary that names the model the run applied.
    QString categorizationSummary() const;
    void SetWordColumnTitles();
    QStringList sortWordListItems() const { return sortWordList_; }
    // An option changed: the temporarily removed items come back and the results are stale.
    void SimplyReActivate();
    // The bar's buttons that depend on the commands other windows installed, and the outputs'.
    void CheckIfButtonsAvailable();

    // "Guidelines" of the bar.
    void FGridClick(bool down);
    // "Get detailed information about processing": the collection statistics of the last run.
    void InfoBtnClick();
    // "Display dendrogram of keywords": opens the co-occurrence window on the keywords.
    void TreeButtonClick();
    // Opens the post-processing scripts dialog modally (a developer button).
    void ScriptBtnClick();
    // "Remove temporarily" of the word grid's menu: the selected items leave the included list until an
    // option changes (the main state's TemporarilyRemovedItems).
    void temporarilyRemoveWords();
    // "Substitute with...": each selected word of the grid offered to the substitution list.
    void substituteWords();
    // The selected words of the word grid, each to the lemmatization exceptions ("Lemmatize to...").
    void lemmatizeWords();
    // A row of the included list deleted from the grid (Ctrl+Delete).
    void deleteIncludedRow(int gridRow);

    void OpenRightPanelBtnClick();
    void CloseRightPanelBtnClick();
    void RightPanelResize(int width);
    int rightPanelWidth() const;
    // The drop panel's stored width and the right panel at 40 % of the window (at the first activation).
    void restorePanelWidths();

private:
    // The word count's status line of the last run, as ShowWordCountSummary writes it.
    QString summaryLine() const;

    QWidget& window_;
    MainWindowLayout& ui_;
    Session& session_;
    MainState& state_;
    CategorizationModel& model_;
    DropState& dropState_;
    const FeatureCommands& features_;
    MainStatus& status_;
    QStringList sortWordList_;
    int rightPanelRemembered_ = 450;
};

} // namespace vx

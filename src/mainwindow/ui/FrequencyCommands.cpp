// The Frequencies page's commands: the word lists into the grid, the grid's menu, the bar, the right panel.
#include "mainwindow/ui/FrequencyCommands.h"

#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/ui/FrequencySummary.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/ui/scripts/ScriptListDialog.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/FeatureCommands.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace vx
{

// Shows the included or leftover words of the last run in one shared grid and carries out the
// page's menu, bar and right panel commands on it. NotebookChange sets ShowLst and moves the grid
// to the matching tab, ShowLstChange points the grid at that list, and ShowWordCountSummary loads
// the rows and writes the status line. The session, main state, model and drop state are held by
// reference and must outlive this object. Grid rows count from 1 below the header while data rows
// count from 0, hence the "- 1" where a row is removed.
FrequencyCommands::FrequencyCommands(QWidget& window, MainWindowLayout& ui, Session& session, MainState& state,
    CategorizationModel& model, DropState& dropState, const FeatureCommands& features, MainStatus& status)
    : window_(window)
    , ui_(ui)
    , session_(session)
    , state_(state)
    , model_(model)
    , dropState_(dropState)
    , features_(features)
    , status_(status)
{
}

// Without fromPager only the option, the buttons and the grid's place are updated and the rows
// stay as they are; with it the grid is emptied and filled again from the other list.
void FrequencyCommands::NotebookChange(bool fromPager)
{
    const bool included = ui_.listNotebook->currentIndex() == kIncludedWordsTab;
    session_.options().ShowLst = included ? WordListChoice::Included : WordListChoice::Leftover;
    QWidget* host = included ? ui_.pageIncluded : ui_.pageLeftover;
    // Suggestions come from a thesaurus: none chosen ("<none>", item 0), nothing to suggest.
    const bool thesaurus = session_.options().ThesaurusList > 0;
    // The suggestion page sits inside a wrapper widget, and it is the wrapper that the tab widget
    // knows. -1 means there is no such tab, and the block below is skipped.
    const int suggestions
        = ui_.rightNotebook && ui_.suggestionPage ? ui_.rightNotebook->indexOf(ui_.suggestionPage->parentWidget()) : -1;
    if (suggestions >= 0) {
        // Leaving the tab before it is disabled makes the first page the one shown, rather than
        // leaving the choice to the tab widget.
        if (!thesaurus && ui_.rightNotebook->currentIndex() == suggestions)
            ui_.rightNotebook->setCurrentIndex(0);
        ui_.rightNotebook->setTabEnabled(suggestions, thesaurus);
    }
    // Autocoding codes the included items only, so the Leftover page turns it off; the other
    // conditions are those the run applies.
    const TextProcessingOptions& o = session_.options();
    // The limit is exclusive: 999 included items still allow autocoding, 1000 do not.
    ui_.autocodeBtn->setEnabled(included && o.CategorizationActive && !o.forceIncludeOn()
        && session_.results().IncludedList.count() < 1000 && session_.data().Records().offers().supportsRichText);
    if (ui_.wordGrid->parentWidget() != host) {
        // One grid serves both tabs. Changing a widget's parent hides it in Qt, so without the
        // show() below the page would stay blank.
        ui_.wordGrid->setParent(host);
        host->layout()->addWidget(ui_.wordGrid);
        ui_.wordGrid->show();
    }
    if (fromPager) {
        // The current row has to be read before the model is cleared. It is restored only if the
        // new list reaches that far: row 40 is set again in a list of 100 words, but not in one of
        // 30.
        const int current = ui_.wordGrid->currentGridRow();
        ui_.wordGrid->wordModel()->clear();
        ShowLstChange();
        ui_.wordGrid->clearRowSelection();
        if (current >= 1 && current < ui_.wordGrid->gridRowCount()) {
            ui_.wordGrid->setCurrentGridRow(current);
            ui_.wordGrid->selectGridRow(current);
        }
        ui_.wordGrid->selectionChangedNow(0, 0);
    }
}

void FrequencyCommands::ShowLstChange()
{
    // Before the first activation there is nothing to fill, so the grid and the sort choices are
    // left alone.
    if (state_.FirstActivation)
        return;
    ui_.wordGrid->setCurrentList(session_.options().ShowLst);
    ShowWordCountSummary();
    SetWordColumnTitles();
    // A comparison with a norm or frequency list stays in force over every refill.
    if (ui_.normCommands) {
        // This must follow SetWordColumnTitles, which assigns the sort choices afresh; in the
        // other order the norm's entries would be lost, and without that reset they would pile up
        // with each refill.
        ui_.normCommands->reapply();
        sortWordList_ += ui_.normCommands->extraSortEntries();
    }
    ProcessPendingEvents();
}

void FrequencyCommands::ShowWordCountSummary()
{
    AnalysisResults& r = session_.results();
    // Without a counted run the grid is emptied and the note hidden; the status line is not
    // touched.
    if (state_.FirstActivation || r.wordsProcessed() <= 0) {
        ui_.wordGrid->wordModel()->clear();
        if (ui_.leftOutLabel)
            ui_.leftOutLabel->hide();
        return;
    }
    // Out of range settings are brought to the nearest limit: 0 gives 1 decimal, 12 gives 9.
    const int decimals = std::clamp(session_.optionStore().intValue("PctDecimals"), 1, 9);
    const WordListChoice show = session_.options().ShowLst;
    const FastStringList* list = show == WordListChoice::Leftover ? &r.LeftoverList : &r.IncludedList;
    // With categorization on and nothing included, the grid is filled from the leftover list
    // although ShowLst still says Included. Code that deletes grid rows from the included list
    // must therefore allow for words it does not find there.
    if (show == WordListChoice::Included && r.IncludedList.isEmpty()
        && session_.optionStore().boolValue("CategorizationActive")) {
        // The flag is kept in the session, so further refills do not bring the message up again
        // while it is set.
        if (!session_.progress().FrequencyWarningShown) {
            ShowProgramMessage(QCoreApplication::translate("FrequencyCommands",
                "WARNING! No dictionary item has been found or has met frequency criteria!\n"
                "The included list will be set to all valid words."));
            session_.progress().FrequencyWarningShown = true;
        }
        list = &r.LeftoverList;
    }
    ui_.wordGrid->wordModel()->fill(*list, r, decimals);
    // The word column may take at most half of the grid: in a grid 600 pixels wide, a column of
    // 420 is cut to 300. A half of 0 means the grid has no width yet, and the column is left
    // alone.
    const int half = ui_.wordGrid->width() / 2;
    if (ui_.wordGrid->columnWidth(0) > half && half > 0)
        ui_.wordGrid->setColumnWidth(0, half);
    // Comes after the fill because the line counts the grid's rows. The text is also stored, since
    // retranslateRunTexts needs the exact old line to find it in the status bar.
    session_.progress().WordCountSummary = summaryLine();
    SetStatusTextNow(session_.progress().WordCountSummary);
    showLeftOut();
    CheckIfButtonsAvailable();
}

// Builds the line from the grid's row count and the figures of the last results, so the grid must
// be filled first. The model's name is appended only when there is one.
QString FrequencyCommands::summaryLine() const
{
    const AnalysisResults& r = session_.results();
    const QString line = FormatWordCountSummary(ui_.wordGrid->wordModel()->dataRowCount(), r.Types, r.TotalTokens,
                             r.Seconds, r.ExcludedCases)
        + categorizationSummary();
    // After a stopped run the figures are those of the last complete run: the line says so first.
    const QString stopped = StoppedRunNote(session_.runs().Stopped);
    return stopped.isEmpty() ? line : stopped + QStringLiteral("     ") + line;
}

void FrequencyCommands::retranslateRunTexts()
{
    if (state_.FirstActivation || session_.results().wordsProcessed() <= 0)
        return;
    showLeftOut();
    QString& summary = session_.progress().WordCountSummary;
    if (summary.isEmpty())
        return;
    // The old text is copied before it is overwritten: it is the key by which the status side
    // finds the line to replace. The rows are not refilled, so the counts stay and just the
    // wording changes.
    const QString before = summary;
    summary = summaryLine();
    status_.replaceStatusText(before, summary);
}

// Names the categories only up to three: two categories and one word give "Post-processing left
// out 2 categories (FOOD, DRINK) and 1 word", while five give "5 categories" without names. A part
// that is zero is dropped along with the "and". Numbers from 2 up follow the locale's grouping;
// the singular forms are separate texts so that they can be translated.
QString LeftOutNote(const SelectionLeftOut& leftOut)
{
    if (leftOut.isEmpty())
        return QString();
    const QLocale locale;
    const int n = int(leftOut.categories.size());
    QString categories;
    if (n > 0) {
        categories = n == 1 ? QCoreApplication::translate("Frequencies", "1 category")
                            : QCoreApplication::translate("Frequencies", "%1 categories").arg(locale.toString(n));
        // A few are named at once; the tooltip names them all.
        if (n <= 3)
            categories += QStringLiteral(" (%1)").arg(leftOut.categories.join(QStringLiteral(", ")));
    }
    const QString words = leftOut.words == 1
        ? QCoreApplication::translate("Frequencies", "1 word")
        : QCoreApplication::translate("Frequencies", "%1 words").arg(locale.toString(leftOut.words));
    if (leftOut.words == 0)
        return QCoreApplication::translate("Frequencies", "Post-processing left out %1").arg(categories);
    if (n == 0)
        return QCoreApplication::translate("Frequencies", "Post-processing left out %1").arg(words);
    return QCoreApplication::translate("Frequencies", "Post-processing left out %1 and %2").arg(categories, words);
}

// The first line is present even when nothing was left out; showLeftOut hides the label in that
// case, so the tooltip is not seen.
QString LeftOutDetails(const SelectionLeftOut& leftOut)
{
    QStringList lines { QCoreApplication::translate("Frequencies",
        "The criteria of the Postprocessing page (Text Processing) took these items out of the included list "
        "and the tables built on it.") };
    if (!leftOut.categories.isEmpty())
        lines << QCoreApplication::translate("Frequencies", "Categories: %1")
                     .arg(leftOut.categories.join(QStringLiteral(", ")));
    if (leftOut.words > 0)
        lines << QCoreApplication::translate("Frequencies", "The words are in the Leftover words list.");
    return lines.join(QLatin1Char('\n'));
}

void FrequencyCommands::showLeftOut()
{
    if (!ui_.leftOutLabel)
        return;
    // Read from the outcome of the last run rather than kept here, so calling this again after a
    // language switch rebuilds both texts from the same data.
    const SelectionLeftOut& leftOut = session_.lastOutcome().report.LeftOut;
    ui_.leftOutLabel->setText(LeftOutNote(leftOut));
    ui_.leftOutLabel->setToolTip(LeftOutDetails(leftOut));
    ui_.leftOutLabel->setVisible(!leftOut.isEmpty());
}

// The leading blanks belong to the text, so summaryLine can append it without a test; without a
// model file the result is empty and leaves no trailing gap.
QString FrequencyCommands::categorizationSummary() const
{
    // Which model the run applied, so that a run with categorization off is not taken for one with it.
    const QString model = QFileInfo(state_.CurrentModelFile).fileName();
    if (model.isEmpty())
        return QString();
    return session_.options().CategorizationActive
        ? QCoreApplication::translate("FrequencyCommands", "     Categorization: %1").arg(model)
        : QCoreApplication::translate("FrequencyCommands", "     Categorization: off (%1)").arg(model);
}

// Assigns the whole list of sort choices anew, which also drops the entries a norm comparison had
// added. The order is the same for both lists; the first and fifth entries differ in their
// wording.
void FrequencyCommands::SetWordColumnTitles()
{
    const bool included = session_.options().ShowLst == WordListChoice::Included;
    sortWordList_ = { included ? "Keyword" : "Word", "Frequency", "Case occurrence", "Dictionary Order",
        included ? "Keyword ending" : "Word ending", "TF*IDF" };
}

void FrequencyCommands::SimplyReActivate()
{
    // This only forgets which words were removed. The grid is not refilled here; the recount
    // button is enabled instead.
    state_.TemporarilyRemovedItems.clear();
    ui_.recount->setEnabled(true);
    // The two options are kept opposite: forcing exclusion on turns this one off.
    session_.optionStore().setValue("LeaveZeroEnabled", !session_.optionStore().boolValue("ForceExclude"));
    MarkDictionaryChanged();
    session_.project().SettingsChanged = true;
}

void FrequencyCommands::FGridClick(bool down)
{
    ui_.wordGrid->setGuidelines(down);
    // Not a text-processing option: the results stay current.
    session_.optionStore().setValue("FGrid", down);
}

void FrequencyCommands::temporarilyRemoveWords()
{
    const QList<int> rows = ui_.wordGrid->selectedGridRows();
    if (rows.isEmpty())
        return;
    // Override cursors stack, so this one must be matched by the restore at the end. The return on
    // an empty selection stands before it, and a new early return below would leave the wait
    // cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FastStringList& list = session_.results().IncludedList;
    for (const int row : rows) {
        const QString word = ui_.wordGrid->cell(0, row);
        state_.TemporarilyRemovedItems.append(word);
        // The word is recorded as removed even if the included list lacks it, as can happen when
        // the leftover words are shown in its place; -1 just skips the deletion.
        const int index = list.IndexOf(word);
        if (index >= 0)
            list.Delete(index);
    }
    ui_.wordGrid->clearRowSelection();
    // The included list must be shortened before this refill, because the rows and the count in
    // the status line are taken from it.
    ShowWordCountSummary();
    ContentAnalysis_DeleteRecordCategoryFrequenciesTable(0);
    if (CrosstabPort* crosstab = crosstabPort())
        crosstab->checkCrosstabButtons();
    status_.enableRecount();
    QApplication::restoreOverrideCursor();
}

void FrequencyCommands::TreeButtonClick()
{
    if (CooccurrencePort* cooccurrence = cooccurrencePort())
        cooccurrence->showDendrogramOfKeywords();
}

void FrequencyCommands::ScriptBtnClick()
{
    // The dialog lives for the rest of the program's run.
    static QPointer<ScriptListDialog> dialog;
    // The QPointer turns null if the dialog is deleted, for example along with its parent window,
    // so a later click creates a new one instead of using a dead pointer.
    if (!dialog)
        dialog = new ScriptListDialog(session_, &window_);
    dialog->exec();
}

void FrequencyCommands::substituteWords()
{
    QList<int> rows = ui_.wordGrid->selectedGridRows();
    std::sort(rows.begin(), rows.end());
    int substituted = 0;
    // Goes from the bottom up, because each success removes its row. With rows 3 and 7 selected,
    // removing 3 first would move the second word to row 6 and the loop would then read the wrong
    // one.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const QString word = ui_.wordGrid->cell(0, *it);
        // The model is given the word in the case its options ask for; the drop state below
        // records it as the grid shows it.
        const QString folded = CaseFold(word, model_.options().CaseSensitive ? WordCase::Sensitive : WordCase::Folded);
        // A word that was not substituted keeps its row, and the loop goes on with the next one.
        if (!ReplaceWithSuggestion(model_, &window_, folded))
            continue;
        // Like a drop on the panel: the word counts as sent, and the panel's Undo takes the substitution back.
        dropState_.addSentWords({ word });
        if (ui_.frequencyDrop)
            ui_.frequencyDrop->panel()->AddUndoDropList(QStringLiteral("S"));
        ui_.wordGrid->wordModel()->removeDataRow(*it - 1);
        ++substituted;
    }
    // With no substitution made, neither the sheets nor the changed mark are touched.
    if (substituted == 0)
        return;
    ui_.substitutionSheet->refresh();
    if (ui_.frequencyDrop)
        ui_.frequencyDrop->panel()->ShowWordList();
    MarkDictionaryChanged();
}

// Passes each selected word in upper case to the lemmatization entries. Unlike substituteWords it
// leaves the rows in the grid, and any non-empty selection marks the dictionaries changed.
void FrequencyCommands::lemmatizeWords()
{
    QList<int> rows = ui_.wordGrid->selectedGridRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        LemmatizationTestDialog::AddEntry(session_, ui_.wordGrid->cell(0, *it).toUpper());
    if (ui_.frequencyDrop)
        ui_.frequencyDrop->panel()->ShowWordList();
    MarkDictionaryChanged();
}

void FrequencyCommands::deleteIncludedRow(int gridRow)
{
    const QString word = ui_.wordGrid->cell(0, gridRow);
    FastStringList& list = session_.results().IncludedList;
    // The row is matched to the list by its word, not by its number, so the grid's order need not
    // be that of the list. If the word is not found nothing is removed on either side, which keeps
    // the two in step.
    const int index = list.IndexOf(word);
    if (index < 0)
        return;
    list.Delete(index);
    ui_.wordGrid->wordModel()->removeDataRow(gridRow - 1);
}

int FrequencyCommands::rightPanelWidth() const
{
    return ui_.rightPanel->width();
}

void FrequencyCommands::CloseRightPanelBtnClick()
{
    // Noted before the panel shrinks, as the opening needs it. The space goes to the middle pane
    // and the sum stays the same: {25, 700, 450} becomes {25, 1125, 25}, a strip of 25 pixels
    // staying visible.
    rightPanelRemembered_ = ui_.rightPanel->width();
    ui_.rightNotebook->hide();
    QList<int> sizes = ui_.splitter->sizes();
    sizes[1] += sizes[2] - 25;
    sizes[2] = 25;
    ui_.splitter->setSizes(sizes);
}

void FrequencyCommands::OpenRightPanelBtnClick()
{
    // The minimum matters after a closing by dragging, which remembers the small width the drag
    // had reached: 80 remembered still opens at 450.
    const int width = std::max(rightPanelRemembered_, 450);
    ui_.rightNotebook->show();
    QList<int> sizes = ui_.splitter->sizes();
    // Takes the width back from the middle pane: {25, 1125, 25} with 450 wanted gives {25, 700,
    // 450}. In a narrow window the middle keeps 100, and the splitter scales the sizes to the room
    // it has.
    sizes[1] = std::max(100, sizes[1] + sizes[2] - width);
    sizes[2] = width;
    ui_.splitter->setSizes(sizes);
}

void FrequencyCommands::RightPanelResize(int width)
{
    // Collapsing ends at 25, below this range, so the resize it causes does not start another one.
    // Widths from 100 to 364 change nothing, which leaves a gap between hiding and showing the
    // notebook.
    if (width >= 27 && width <= 99)
        CloseRightPanelBtnClick();
    else if (width > 364)
        ui_.rightNotebook->show();
}

void FrequencyCommands::InfoBtnClick()
{
    // The collection statistics report of the last run.
    if (session_.lastOutcome().report.CollectionStatisticsText.isEmpty())
        ShowProgramMessage(QCoreApplication::translate("FrequencyCommands", "No analysis has been run yet."));
    else
        ShowProgramMessage(session_.lastOutcome().report.CollectionStatisticsText);
}

void FrequencyCommands::CheckIfButtonsAvailable()
{
    // The states are read at the moment of the call, so a command installed later shows on its
    // button only after the next call, such as the one each filled summary makes.
    ui_.exportMatrixBtn->setEnabled(features_.installed(FeatureCommand::ExportMatrix));
    ui_.exportToTableauBtn->setEnabled(features_.installed(FeatureCommand::ExportToTableau));
    ui_.mappingBtn->setEnabled(features_.installed(FeatureCommand::Mapping));
    ui_.frequencyOutput->refreshButtons();
}

void FrequencyCommands::restorePanelWidths()
{
    // The drop panel widths and the right panel at 40 % of the window.
    const bool keep = session_.settings().readBool(QStringLiteral("DROP PANEL"), QStringLiteral("KEEP"), false);
    session_.optionStore().setValue("IsRememberPanelSizes", keep);
    // Without KEEP the read is directed to another section, so the stored drop panel width is
    // ignored and the default of 25, the closed strip, applies unless that section has such an
    // entry.
    const int dropWidth = session_.settings().readInteger(
        keep ? QStringLiteral("DROP PANEL") : QStringLiteral("X"), QStringLiteral("FREQUENCY"), 25);
    const int rightWidth = int(std::lround(0.4 * window_.width()));
    // In a window 1200 wide with a drop width of 25 the right panel gets 480 and the middle 695.
    // The middle never asks for less than 100.
    ui_.splitter->setSizes({ dropWidth, std::max(100, window_.width() - dropWidth - rightWidth), rightWidth });
    rightPanelRemembered_ = std::max(rightWidth, 450);
}

} // namespace vx

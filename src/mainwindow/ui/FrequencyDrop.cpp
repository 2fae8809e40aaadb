// Sending words from the Frequencies page to the dictionaries.
#include "mainwindow/ui/FrequencyDrop.h"

#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/WordCloud.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/MainPages.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

namespace vx
{

// Carries words from a grid into the dictionaries, by dragging them onto a drop panel or by a
// command on the selection. GridDrop filters the mouse events of a grid's viewport, picks the
// target under the pointer and hands the words to MoveToDict, which routes them by target; the
// grid's dropped rule then notes the undo entry. One DropPanel is shared by several hosts and
// attached to the one in use. The words sent and the flag telling whether the panel's content is
// current are kept in the shared drop state.
std::function<bool(AddWordsDialog&)>& FrequencyDrop::newCategoryAnswer()
{
    static std::function<bool(AddWordsDialog&)> answer;
    return answer;
}

// A negative value reads the real keyboard; 0 forces Alt to count as released and a positive value
// as held.
int& FrequencyDrop::altHeld()
{
    static int held = -1; // -1: read the keyboard
    return held;
}

FrequencyDrop::FrequencyDrop(QWidget& window, const MainWindowLayout& ui, Session& session, MainState& state,
    CategorizationModel& model, DropState& dropState, FrequencyCommands& frequencies, QWidget* host)
    : QObject(host)
    , window_(window)
    , ui_(ui)
    , session_(session)
    , state_(state)
    , model_(model)
    , dropState_(dropState)
    , frequencies_(frequencies)
    , host_(host)
{
    panel_ = new DropPanel(model, dropState, ui.treePanel, ui.exclusionSheet, ui.substitutionSheet, host);
    panel_->dictionaryChanged = [this] { dictionariesChanged(); };
    // The tree or exclusion sheet may be nested in a page of the notebook, so the page is looked
    // for by ancestry instead of by a fixed index. Without a notebook nothing happens.
    panel_->showDictionaryPage = [this](bool categorization) {
        QTabWidget* pager = ui_.dictNotebook;
        if (!pager)
            return;
        QWidget* sheet
            = categorization ? static_cast<QWidget*>(ui_.treePanel) : static_cast<QWidget*>(ui_.exclusionSheet);
        for (int i = 0; i < pager->count(); ++i)
            if (pager->widget(i)->isAncestorOf(sheet) || pager->widget(i) == sheet)
                pager->setCurrentIndex(i);
    };
    panel_->setDictionaryUndoButtons = [this](bool enabled) {
        if (ui_.exclusionSheet)
            ui_.exclusionSheet->UndoExclusionBtn->setEnabled(enabled);
        if (ui_.substitutionSheet)
            ui_.substitutionSheet->UndoSubstitution->setEnabled(enabled);
    };
    model_.changes().checkIfCanUndo = [this] { panel_->CheckIfCanUndo(); };
    // A change of the dictionary's structure elsewhere (adding, editing, sorting, merging, opening or
    // undoing) makes the panel's content out of date; the panel shown reloads at once.
    auto stale = [this] {
        dropState_.contentCurrent = false;
        // A hidden panel is not reloaded, only its flag is cleared; attachHome tests that flag and
        // loads the content when the page is shown again.
        if (panel_->isVisible())
            panel_->LoadDropDict();
    };
    session_.options().notify.dropPanelStale = stale;
    if (DictionaryTreePanel* tree = ui_.treePanel) {
        connect(tree, &DictionaryTreePanel::dictionaryChanged, this, stale);
        connect(tree, &DictionaryTreePanel::refreshed, this, stale);
    }
    // The panel stands left of the grid; the targets begin 20 pixels below the grid's top here.
    panel_->Attach(host, 20);
    WordGrid* grid = ui_.wordGrid;
    GridDrop::Rules rules;
    rules.host = host;
    rules.words = [grid] {
        return GetSelectedWords(grid, nullptr, QStringLiteral("\n"), grid->lastClickedRow())
            .split(u'\n', Qt::SkipEmptyParts);
    };
    // A selection holding a category row of the included list is not dropped.
    rules.refused = [this, grid] {
        if (grid->currentList() == WordListChoice::Included)
            for (int row : grid->selectedGridRows())
                if (session_.results().DictionaryCategoryIndex.IndexOf(grid->cell(0, row)) >= 0)
                    return true;
        return false;
    };
    rules.dropped = [this](const QStringList& words) { wordGridDropped(words); };
    // The filter is a child of the grid, so Qt deletes it together with the grid and no pointer is
    // kept here.
    new GridDrop(*this, grid, std::move(rules));
}

GridDrop::GridDrop(FrequencyDrop& drop, QAbstractItemView* grid, Rules rules)
    : QObject(grid)
    , drop_(drop)
    , viewport_(grid->viewport())
    , rules_(std::move(rules))
{
    // Item views receive their mouse events on the viewport, so a filter on the grid itself would
    // miss them.
    viewport_->installEventFilter(this);
    // Without tracking, moves arrive only while a button is down, and the cursor could not be
    // reset on a plain move.
    grid->setMouseTracking(true);
}

// The panel is shared, so it must be attached to this grid's host at the moment, be visible, and
// have a host wider than the closed strip of 25 pixels. Otherwise the mouse events are left to the
// grid.
bool GridDrop::docked() const
{
    DropPanel* panel = drop_.panel();
    return panel->host() == rules_.host && panel->isVisible() && rules_.host->width() > 25;
}

// Returning true keeps an event from the grid, false lets the grid handle it as usual. A drag is
// therefore an ordinary selection until the pointer reaches the panel; from there the moves and
// the drop are taken away from the grid.
bool GridDrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport_)
        return false;
    DropPanel* panel = drop_.panel();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Assigned on each press, so pressing another button ends the drag state and its release
        // drops nothing.
        dragging_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!docked())
            return false;
        const QPoint global = move->globalPosition().toPoint();
        if (!panel->mouseOverGlobal(global)) {
            viewport_->unsetCursor();
            return false;
        }
        if (!(move->buttons() & Qt::LeftButton))
            return false;
        // Over the panel the grid keeps its selection: the pointer picks a target, not rows.
        if (panel->selectItemUnderGlobal(global) && !(rules_.refused && rules_.refused()))
            viewport_->setCursor(rules_.words().size() > 1 ? Qt::DragCopyCursor : Qt::DragMoveCursor);
        else
            viewport_->setCursor(Qt::ForbiddenCursor);
        // The target is picked before the refusal is tested, so the item under the pointer is
        // selected even while the cursor says the drop is forbidden.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = dragging_;
        // Cleared ahead of the returns below, so that no way out leaves a drag pending for the
        // next release.
        dragging_ = false;
        viewport_->unsetCursor();
        if (!wasDragging || !docked())
            return false;
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (!panel->mouseOverGlobal(global) || !panel->selectItemUnderGlobal(global))
            return false;
        // A refused selection still consumes the release: the pointer is over the panel, and the
        // grid should not take it for a click on a row.
        if (rules_.refused && rules_.refused())
            return true;
        const QStringList words = rules_.words();
        if (words.isEmpty())
            return true;
        drop_.dropState().addSentWords(words);
        // The dropped rule runs only when MoveToDict returns true. A substitution or a cancelled
        // new category returns false, so neither gets the undo entry of an ordinary drop; a
        // substitution made by the Frequencies page notes its own.
        if (drop_.MoveToDict(words.join(QStringLiteral("\r\n")), rules_.substitute) && rules_.dropped)
            rules_.dropped(words);
        return true;
    }
    default:
        return false;
    }
}

DropState& FrequencyDrop::dropState() const
{
    return dropState_;
}

CategorizationModel& FrequencyDrop::model() const
{
    return model_;
}

void FrequencyDrop::dictionariesChanged()
{
    if (ui_.treePanel)
        ui_.treePanel->refresh();
    if (ui_.exclusionSheet)
        ui_.exclusionSheet->refresh();
    if (ui_.substitutionSheet)
        ui_.substitutionSheet->refresh();
    MarkDictionaryChanged();
}

// With an answer installed the dialog is never shown: the answer fills in the fields and the
// dialog's own closing routine then decides the result. An answer of false cancels before that
// routine runs.
bool FrequencyDrop::newCategoryDialog(AddWordsDialog& dialog)
{
    if (newCategoryAnswer()) {
        if (!newCategoryAnswer()(dialog))
            return false;
        return dialog.CloseBtnClick();
    }
    return dialog.exec() == QDialog::Accepted;
}

bool FrequencyDrop::dropOnNewCategory(const QString& words)
{
    CategorizationModel& model = model_;
    AddWordsDialog dialog(model, &window_);
    // The category is shared by all uses of the dialog class, so it is set to the top here to drop
    // what an earlier use left.
    AddWordsDialog::ChangeToCategory() = QStringLiteral("\\");
    dialog.setMode(AddWordsDialog::Mode::Words);
    dialog.configure(false, true);
    dialog.FromStr->setPlainText(words);
    dialog.OpNewCat->setChecked(true);
    const bool alt = altHeld() >= 0 ? altHeld() != 0 : (QApplication::keyboardModifiers() & Qt::AltModifier) != 0;
    // Alt proposes the first word as the category's name. The words are joined by "\r\n", so for
    // "tax\r\nduty" the section up to "\n" is "tax\r", and trimming takes the "\r" off.
    if (alt)
        dialog.NewCat->setText(words.section(u'\n', 0, 0).trimmed());
    dialog.ResetButtons();
    if (!newCategoryDialog(dialog))
        return false;
    const QString box = dialog.FromStr->toPlainText();
    // A box emptied in the dialog skips the adding but still counts as accepted.
    if (!box.trimmed().isEmpty()) {
        model.newWordWeight = dialog.ToWeight->value();
        // The category is read only now, after the dialog has closed, since the dialog may have
        // changed it from the top set above.
        model.AddAllInclusionWOrds(box, AddWordsDialog::ChangeToCategory(), QString());
        model.newWordWeight = 1.0;
        ui_.wordGrid->clearRowSelection();
        panel_->LoadDropDict();
    }
    return true;
}

bool FrequencyDrop::MoveToDict(const QString& words, const std::function<void()>& substitute)
{
    const QString target = panel_->selectedTarget();
    if (target.isEmpty())
        return true;
    CategorizationModel& model = model_;
    bool done = true;
    // The fixed targets are told apart from real categories by categorySelected(), so a category
    // whose path happens to equal one of these constants still receives words in the last branch.
    if (target == kSubstitutionTarget && !panel_->categorySelected()) {
        // The grid's own "Substitute with..." on its selected rows.
        if (substitute)
            substitute();
        else if (MainPage(ui_.mainNotebook->currentIndex()) == MainPage::PageFrequency)
            frequencies_.substituteWords();
        // False tells the caller to skip its own handling of a finished drop, as the substitution
        // has already dealt with rows and undo.
        done = false;
    } else if (target == kExclusionTarget && !panel_->categorySelected()) {
        // Phrases keep their "_" in the list; the word cloud loses them with blanks.
        const QStringList lines
            = words.split(u'\n', Qt::SkipEmptyParts).replaceInStrings(QStringLiteral("\r"), QString());
        RemoveFromWordCloud(lines);
        // The "\r" of the line ends was removed when the lines were split; otherwise "TAX\r" would
        // be handed on as the word.
        AddExclusionWords(session_.dictionaryLists(), ui_.parts().neighbours, lines);
    } else if (target == kRootTarget && !panel_->categorySelected()) {
        model.AddAllInclusionWOrds(words, QString(), QString());
    } else if (target == kNewCategoryTarget && !panel_->categorySelected()) {
        done = dropOnNewCategory(words);
    } else {
        model.AddAllInclusionWOrds(words, target, QString());
    }
    dictionariesChanged();
    panel_->ShowWordList();
    return done;
}

void FrequencyDrop::RemoveFromWordCloud(const QStringList& words)
{
    QObject* chart = programWindow(WindowKey::BarChart);
    auto* cloud = chart ? chart->findChild<WordCloud*>() : nullptr;
    if (!cloud)
        return;
    // The cloud writes phrases with blanks, so "NEW_YORK" is looked for as "NEW YORK". The list
    // given keeps its "_", because the replacement works on a copy.
    for (const QString& w : words)
        cloud->RemoveWord(QString(w).replace(u'_', u' ').trimmed());
    // One layout after the loop serves all the removed words.
    cloud->LayoutWords(true);
    cloud->update();
}

void FrequencyDrop::SetFreqDropPanel(bool show)
{
    host_->setVisible(show);
    // A host closed to its strip of 25 pixels becomes visible without the panel being shown in it.
    if (show && host_->width() > 25)
        panel_->show();
}

void FrequencyDrop::DropPanelResize(int width)
{
    hostResized(host_, width);
}

// Below 150 pixels the host snaps shut to a strip of 25; from 150 up it takes the shared panel
// over or shows it again. Until the first activation a hidden panel already attached here stays
// hidden.
void FrequencyDrop::hostResized(QWidget* host, int width)
{
    if (width < 150) {
        if (width > 25)
            if (auto* split = qobject_cast<QSplitter*>(host->parentWidget())) {
                QList<int> sizes = split->sizes();
                const int at = split->indexOf(host);
                // The neighbour on the right gets the space: {120, 880} becomes {25, 975}. The
                // host must not be the last pane of its splitter, since the next index is used. At
                // 25 the outer test fails, so the resize caused here does not repeat the step.
                sizes[at + 1] += sizes[at] - 25;
                sizes[at] = 25;
                split->setSizes(sizes);
            }
        // Another host may be using the panel, and closing this one must not hide it there.
        if (panel_->host() == host)
            panel_->hide();
    } else if (panel_->host() != host || (!panel_->isVisible() && !state_.FirstActivation)) {
        panel_->show();
        panel_->Attach(host, host == host_ ? 20 : 43);
    }
}

void FrequencyDrop::openHost(QWidget* host)
{
    if (auto* split = qobject_cast<QSplitter*>(host->parentWidget())) {
        QList<int> sizes = split->sizes();
        const int at = split->indexOf(host);
        const int wanted = dropState_.lastWideWidth;
        // The neighbour pays for the widening: {25, 975} with 200 wanted becomes {200, 800}. It is
        // never asked to go below 50, and the splitter then fits the sizes to its real width.
        sizes[at + 1] = std::max(50, sizes[at + 1] - (wanted - sizes[at]));
        sizes[at] = wanted;
        split->setSizes(sizes);
    }
    panel_->show();
}

void FrequencyDrop::OpenLeftPanelBtnClick()
{
    openHost(host_);
    panel_->Attach(host_, 20);
}

void FrequencyDrop::attachTo(QWidget* host, bool open)
{
    // With open false a closed host stays closed; the panel is attached to it all the same.
    if (open && host->width() <= 25)
        openHost(host);
    panel_->Attach(host, host == host_ ? 20 : 43);
    panel_->ShowWordList();
}

void FrequencyDrop::attachHome()
{
    if (panel_->host() != host_)
        panel_->Attach(host_, 20);
    // The dictionary changed while the page was not shown (a category merged or renamed on another
    // sheet): the panel shows it as it is now.
    if (!dropState_.contentCurrent)
        panel_->LoadDropDict();
}

void FrequencyDrop::wordGridDropped(const QStringList& words)
{
    WordGrid* grid = ui_.wordGrid;
    // The entry is "F" with the index of the list's tab, a tab character, and the words joined by
    // "|", such as "F0", tab, "TAX|DUTY". The code that undoes a drop depends on this layout.
    panel_->AddUndoDropList(
        QStringLiteral("F") + QString::number(ui_.listNotebook->currentIndex()) + u'\t' + words.join(u'|'));
    grid->clearRowSelection();
    QFont italic = grid->font();
    italic.setItalic(true);
    grid->setFont(italic);
    MarkDictionaryChanged();
    // -1 means no row was clicked, so the next drag does not start from a row of this drop.
    grid->setLastClickedRow(-1);
    if (ui_.suggestionPage) {
        ui_.suggestionPage->clearTree();
        ui_.suggestionPage->clearLastWords();
    }
}

void FrequencyDrop::showKeywordInContext()
{
    // The words go over as one text joined by ";", with 1 for the leftover list and 0 for the
    // included one.
    const QString words = GetSelectedWords(ui_.wordGrid, nullptr, QStringLiteral(";"), -1);
    if (words.isEmpty() || !kwicPort())
        return;
    kwicPort()->showContexts(session_.options().ShowLst == WordListChoice::Leftover ? 1 : 0, words, false);
}

void FrequencyDrop::ToRemoveListClick()
{
    WordGrid* grid = ui_.wordGrid;
    QList<int> rows = grid->selectedGridRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStringList words;
    for (int row : rows)
        words << grid->cell(0, row).trimmed();
    RemoveFromWordCloud(words);
    AddExclusionWords(session_.dictionaryLists(), ui_.parts().neighbours, words);
    dropState_.addSentWords(words);
    // The entry holds the index of the newest change in the list, so it must be made after the
    // words were added: with five changes recorded it is "4", a tab and "D".
    panel_->AddUndoDropList(QString::number(session_.dictionaryLists().ChangeList.size() - 1) + QStringLiteral("\tD"));
    grid->clearRowSelection();
    dictionariesChanged();
    panel_->ShowWordList();
}

// Sends the selection to the categorization dictionary through the word dialog, not to the
// substitution list. If the dialog is cancelled or no word was new, it returns before anything is
// noted as sent or undoable.
void FrequencyDrop::ToSubstitutionListClick()
{
    WordGrid* grid = ui_.wordGrid;
    const QString words = GetSelectedWords(grid, nullptr, QStringLiteral("\n"), -1);
    if (words.isEmpty())
        return;
    if (AddWordsToCategorization(model_, ui_.treePanel, &window_, words) <= 0)
        return;
    const bool caseSensitive = model_.options().CaseSensitive;
    QStringList sent;
    // The words noted as sent are those selected in the grid, brought to dictionary form, whatever
    // was edited in the dialog.
    for (const QString& w : words.split(u'\n', Qt::SkipEmptyParts))
        sent << DictionaryWordForm(w, caseSensitive);
    dropState_.addSentWords(sent);
    panel_->AddUndoDropList(QString::number(session_.dictionaryLists().ChangeList.size() - 1) + QStringLiteral("\tI"));
    grid->clearRowSelection();
    QFont italic = grid->font();
    italic.setItalic(true);
    grid->setFont(italic);
    dictionariesChanged();
    panel_->ShowWordList();
}

} // namespace vx

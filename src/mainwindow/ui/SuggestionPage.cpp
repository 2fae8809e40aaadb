// The Suggestions page of the Frequencies page's right panel.
#include "mainwindow/ui/SuggestionPage.h"

#include "common/environment/ProjectState.h"
#include "common/text/DictionaryLists.h"
#include "common/text/Wildcard.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // The leftover list with its frequencies as they are now, sorted for the suggestions' binary searches.
    // It is read for each question: a run with another weighting keeps the words and changes every count.
    QList<Suggestion> sortedLeftover(const FastStringList& list)
    {
        QList<Suggestion> sorted;
        const int n = list.count();
        sorted.reserve(n);
        for (int i = 0; i < n; ++i)
            sorted.append({ list.at(i), int(std::lround(list.GetStat(i, 1))) });
        // The order is that of QString's operator<, which is case-sensitive, so a search over the
        // list has to compare words the same way.
        std::sort(
            sorted.begin(), sorted.end(), [](const Suggestion& a, const Suggestion& b) { return a.first < b.first; });
        return sorted;
    }

    // Takes the word back out of a label made by fill(): for "tax (12)" the part before the first
    // bracket is "tax ", trimmed to "tax".
    QString childWord(const QTreeWidgetItem* item)
    {
        return item->text(0).section(u'(', 0, 0).trimmed();
    }

} // namespace

// Nothing is read from ui_ here, only the reference is kept: its widgets are made later, so the
// handlers look them up when they run.
SuggestionPage::SuggestionPage(
    Session& session, CategorizationModel& model, DropState& dropState, const MainWindowLayout& ui, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , model_(model)
    , dropState_(dropState)
    , ui_(ui)
{
    setObjectName(QStringLiteral("SuggestionPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    Suggestmenubtn = new QToolButton(this);
    Suggestmenubtn->setObjectName(QStringLiteral("Suggestmenubtn"));
    Suggestmenubtn->setText(QStringLiteral("\u2630"));
    Suggestmenubtn->setAutoRaise(true);
    LessBtn = new QRadioButton(tr("Less"), this);
    LessBtn->setObjectName(QStringLiteral("LessBtn"));
    // Checked before the toggled signals are connected below, so the default choice starts no
    // build.
    LessBtn->setChecked(true);
    MoreBtn = new QRadioButton(tr("More"), this);
    MoreBtn->setObjectName(QStringLiteral("MoreBtn"));
    top->addWidget(Suggestmenubtn);
    top->addStretch(1);
    top->addWidget(LessBtn);
    top->addWidget(MoreBtn);
    layout->addLayout(top);
    SuggestTree = new QTreeWidget(this);
    SuggestTree->setObjectName(QStringLiteral("SuggestTree"));
    SuggestTree->setHeaderHidden(true);
    SuggestTree->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(SuggestTree, 1);

    SuggestPopup = new QMenu(this);
    SuggestPopup->setObjectName(QStringLiteral("SuggestPopup"));
    ToCategorization
        = SuggestPopup->addAction(tr("To categorization dictionary.."), this, &SuggestionPage::ToCategorizationClick);
    ToCategorization->setObjectName(QStringLiteral("ToCategorization"));
    ToExclusion = SuggestPopup->addAction(tr("To exclusion list"), this, &SuggestionPage::ToExclusionClick);
    ToExclusion->setObjectName(QStringLiteral("ToExclusion"));
    KeywordInContext
        = SuggestPopup->addAction(tr("Keyword-In-Context..."), this, &SuggestionPage::KeywordInContextClick);
    KeywordInContext->setObjectName(QStringLiteral("KeywordInContext"));
    QMenu* sort = SuggestPopup->addMenu(tr("Sort suggestions"));
    // An action group is exclusive by default: checking one sort order unchecks the other, and
    // fill() needs to look at Byfrequency1 alone.
    auto* group = new QActionGroup(this);
    Alphabetically1 = sort->addAction(tr("Alphabetically"), this, &SuggestionPage::sortAlphabetically);
    Byfrequency1 = sort->addAction(tr("By Frequency"), this, &SuggestionPage::sortByFrequency);
    for (QAction* a : { Alphabetically1, Byfrequency1 }) {
        a->setCheckable(true);
        group->addAction(a);
    }
    Alphabetically1->setChecked(true);
    // Both the button and the right click open this menu, so the states of its commands are
    // refreshed here for either way in.
    connect(SuggestPopup, &QMenu::aboutToShow, this, &SuggestionPage::SuggestPopupPopup);
    connect(Suggestmenubtn, &QToolButton::clicked, this,
        [this] { SuggestPopup->popup(Suggestmenubtn->mapToGlobal(QPoint(0, Suggestmenubtn->height()))); });
    // The position arrives in the coordinates of the viewport, not of the tree widget, and has to
    // be mapped from there.
    connect(SuggestTree, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { SuggestPopup->popup(SuggestTree->viewport()->mapToGlobal(p)); });
    connect(SuggestTree, &QTreeWidget::itemDoubleClicked, this,
        [this](QTreeWidgetItem* item, int) { SuggestTreeDblClick(item); });
    // More and Less rebuild for the same words.
    for (QRadioButton* b : { LessBtn, MoreBtn })
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // A switch between the two buttons emits toggled twice, once for the button going off;
            // only the one going on may rebuild.
            if (!on)
                return;
            // The words are copied and the member cleared first, because ShowSuggestionsForWords()
            // returns at once when asked for the words it already holds.
            const QString words = lastWords_;
            lastWords_.clear();
            if (!words.isEmpty())
                ShowSuggestionsForWords(words);
        });
}

// The tree on screen stays as it is. Without clearing the last words, selecting the same words
// again would keep showing what the former sources gave.
void SuggestionPage::thesaurusChosen(int item, const QString& name)
{
    sources_->thesaurusChosen(session_.options(), item, name);
    clearLastWords();
}

// Empties the tree only. lastWords_ is kept, so a request for the same words builds nothing unless
// clearLastWords() is called as well.
void SuggestionPage::clearTree()
{
    SuggestTree->clear();
}

void SuggestionPage::showForGridSelection(const QStringList& selected)
{
    const TextProcessingOptions& o = session_.options();
    QStringList words;
    if (!(o.CategorizationActive && session_.options().ShowLst == WordListChoice::Included)) {
        words = selected;
    } else {
        // Categories expand into their items: the compiled items, the matched words of their
        // wildcard items, and while the results are stale the items of the tree.
        if (building_)
            stop_ = true;
        // A compiled entry belongs to the category when its record string equals the category's
        // name. With the items TAX and VOT*, TAX is added directly, while VOT* is kept as a
        // pattern and stands for the matched words it fits, such as VOTER.
        const FastStringList& compiled = session_.dictionaries().CompiledDictionary;
        const CategorizationModel& model = model_;
        for (const QString& name : selected) {
            words << name;
            QStringList patterns;
            for (int i = 0; i < compiled.count(); ++i)
                if (compiled.GetRecordString(i) == name) {
                    if (compiled.at(i).contains(u'*'))
                        patterns << compiled.at(i);
                    else if (!words.contains(compiled.at(i)))
                        words << compiled.at(i);
                }
            const WordList& matched = session_.dictionaryLists().MatchedWords;
            for (int i = 0; i < matched.count(); ++i)
                for (const QString& p : patterns)
                    if (WildcardMatch(p, matched.at(i)) && !words.contains(matched.at(i))) {
                        words << matched.at(i);
                        // One fitting pattern is enough; the remaining ones could only find the
                        // same word again.
                        break;
                    }
            if (session_.project().SettingsChanged)
                for (int i = 0; i < model.tree.count(); ++i)
                    if (model.text(i) == name) {
                        // The subtree runs from the entry after the category up to, but not
                        // including, subtreeEnd(i), so items of nested categories are taken too.
                        // Wildcard items are added here as they are written.
                        for (int j = i + 1; j < model.subtreeEnd(i); ++j)
                            if (model.isItem(j) && !words.contains(CategorizationModel::itemWord(model.text(j))))
                                words << CategorizationModel::itemWord(model.text(j));
                        break;
                    }
        }
    }
    // Character 31 separates the words because phrases may hold spaces. The joined string is also
    // what ShowSuggestionsForWords() compares with the last build, so the same words in another
    // order count as a new question.
    ShowSuggestionsForWords(words.join(QChar(31)));
}

void SuggestionPage::ShowSuggestionsForWords(const QString& words)
{
    if (words == lastWords_)
        return;
    // Stored before any events are handled below, so a repeated request for the same words
    // arriving during the build returns at once.
    lastWords_ = words;
    // An empty string gives an empty list, not a list with one empty word.
    const QStringList list = words.split(QChar(31), Qt::SkipEmptyParts);
    building_ = true;
    stop_ = false;
    // Override cursors are stacked, so this call needs exactly one restoreOverrideCursor() at the
    // end; do not return early in between.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SuggestTree->clear();
    if (list.size() > 1) {
        SuggestTree->addTopLevelItem(new QTreeWidgetItem({ QString() }));
        SuggestTree->addTopLevelItem(new QTreeWidgetItem({ tr("  *** WAIT ***") }));
    }
    ProcessPendingEvents();
    SuggestionRequest request;
    request.words = list;
    // Item 1 of the thesaurus selector is "English", the built-in sources; the others are packages.
    request.english = session_.options().ThesaurusList == 1;
    request.more = MoreBtn->isChecked();
    // Held in a member because the request only points to the list, which has to stay alive while
    // BuildSuggestions() works.
    leftover_ = sortedLeftover(session_.results().LeftoverList);
    request.leftover = &leftover_;
    request.sentWords = &dropState_.SentWordsList;
    // Each time this is asked, pending events are handled first, so clicks and selections can
    // reach the page's own methods in the middle of a build.
    request.stopRequested = [this] {
        ProcessPendingEvents();
        return stop_;
    };
    request.lemmatizationFailed = [](const QString& text) { ShowProgramMessage(text); };
    request.engine = &ui_.parts().neighbours.engine;
    QList<SuggestionGroup> groups;
    // A std::exception ends in a message and an empty tree, and control still reaches the lines
    // below that restore the cursor and reset the flags.
    try {
        groups = BuildSuggestions(request, *sources_);
    } catch (const std::exception& e) {
        groups.clear();
        ShowErrorMessage(tr("The suggestions could not be found: %1").arg(QString::fromUtf8(e.what())));
    }
    // Removes the waiting rows too, so a stopped build leaves the tree empty.
    SuggestTree->clear();
    if (!stop_)
        fill(groups);
    QApplication::restoreOverrideCursor();
    building_ = false;
    stop_ = false;
}

// The groups come by value, so they can be sorted here without touching the caller's list. With
// the alphabetical choice they are shown in the order BuildSuggestions() returned.
void SuggestionPage::fill(QList<SuggestionGroup> groups)
{
    if (Byfrequency1->isChecked())
        SortSuggestions(groups, true);
    for (const SuggestionGroup& g : groups) {
        auto* heading = new QTreeWidgetItem({ g.heading });
        for (const Suggestion& s : g.words) {
            // This label is the only place the word and its frequency are stored: childWord() and
            // sortTree() read them back from it, and checkedWords() looks for the bracket. A
            // change of format has to be made in all of them.
            auto* child = new QTreeWidgetItem({ QStringLiteral("%1 (%2)").arg(s.first).arg(s.second) });
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
            heading->addChild(child);
        }
        SuggestTree->addTopLevelItem(heading);
    }
    SuggestTree->expandAll();
}

void SuggestionPage::sortTree(bool byFrequency)
{
    // Texts move, check marks stay with their positions.
    for (int h = 0; h < SuggestTree->topLevelItemCount(); ++h) {
        QTreeWidgetItem* heading = SuggestTree->topLevelItem(h);
        SuggestionGroup g;
        for (int c = 0; c < heading->childCount(); ++c) {
            const QString text = heading->child(c)->text(0);
            const int open = int(text.lastIndexOf(u'('));
            // The count is read after the last bracket: in "tax cut (12)" that leaves "12)", and
            // without its final character 12. A label without a bracket counts as 0. The whole
            // label serves as the word, so it can be written back unchanged.
            g.words.append({ text, open < 0 ? 0 : text.mid(open + 1).chopped(1).toInt() });
        }
        // SortSuggestions() works on a list of groups, so each heading's children are wrapped as a
        // list of one and sorted apart from the other headings.
        QList<SuggestionGroup> one { g };
        SortSuggestions(one, byFrequency);
        for (int c = 0; c < heading->childCount(); ++c)
            heading->child(c)->setText(0, one.first().words.at(c).first);
    }
}

void SuggestionPage::sortAlphabetically()
{
    // Keeps the menu's mark right when the method is called directly. setChecked() does not emit
    // triggered, so it does not call this slot again.
    Alphabetically1->setChecked(true);
    sortTree(false);
}

void SuggestionPage::sortByFrequency()
{
    Byfrequency1->setChecked(true);
    sortTree(true);
}

// Works on headings only. If every child is checked, all are unchecked; otherwise all become
// checked. With 2 of 3 checked, the first double click gives 3 and the next gives 0.
void SuggestionPage::SuggestTreeDblClick(QTreeWidgetItem* item)
{
    if (!item || item->parent())
        return;
    bool all = item->childCount() > 0;
    for (int c = 0; c < item->childCount(); ++c)
        all = all && item->child(c)->checkState(0) == Qt::Checked;
    for (int c = 0; c < item->childCount(); ++c)
        item->child(c)->setCheckState(0, all ? Qt::Unchecked : Qt::Checked);
}

QStringList SuggestionPage::checkedWords() const
{
    QStringList out;
    QList<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(SuggestTree); *it; ++it)
        items << *it;
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i]->parent() && items[i]->checkState(0) == Qt::Checked && items[i]->text(0).contains(u'('))
            out << childWord(items[i]);
    return out;
}

// Keyword-In-Context depends on the current row, whereas the two sending commands depend on the
// check marks and on the lock of the dictionary they would change.
void SuggestionPage::SuggestPopupPopup()
{
    QTreeWidgetItem* current = SuggestTree->currentItem();
    KeywordInContext->setEnabled(current && current->text(0).contains(u'('));
    const bool checked = !checkedWords().isEmpty();
    const DictionaryLocks& locks = model_.info.locks;
    ToCategorization->setEnabled(checked && !locks.LockInclusion);
    ToExclusion->setEnabled(checked && !locks.LockExclusion);
}

void SuggestionPage::ToExclusionClick()
{
    QStringList words;
    QList<QTreeWidgetItem*> items;
    // The items are collected before any is deleted, so the walk does not run over a tree that is
    // changing.
    for (QTreeWidgetItemIterator it(SuggestTree); *it; ++it)
        items << *it;
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i]->parent() && items[i]->checkState(0) == Qt::Checked && items[i]->text(0).contains(u'(')) {
            // Spaces become underscores, so "tax cut" is sent as "tax_cut". The text has to be
            // read before the item is deleted, which also takes it out of its heading.
            words << childWord(items[i]).replace(u' ', u'_');
            delete items[i];
        }
    if (words.isEmpty())
        return;
    AddExclusionWords(session_.dictionaryLists(), ui_.parts().neighbours, words);
    dropState_.addSentWords(words);
    FrequencyDrop* drop = ui_.frequencyDrop;
    // The undo entry holds the index of the last change, so it is made after AddExclusionWords():
    // with 5 entries in ChangeList it reads "4", a tab and "D".
    drop->panel()->AddUndoDropList(
        QString::number(session_.dictionaryLists().ChangeList.size() - 1) + QStringLiteral("\tD"));
    drop->dictionariesChanged();
    ui_.recount->setEnabled(true);
    drop->panel()->ShowWordList();
}

void SuggestionPage::ToCategorizationClick()
{
    WordGrid* grid = ui_.wordGrid;
    const QString gridSelection = GetSelectedGridWords(grid, QStringLiteral("\n"));
    // Cleared so that the rebuild at the end takes place even when the grid's selection gives the
    // same words as before.
    clearLastWords();
    // The current row of the included list names the category the words are proposed for.
    if (session_.options().ShowLst != WordListChoice::Leftover && session_.options().CategorizationActive
        && grid->currentGridRow() > 0) {
        // Both names are put in upper case, so case does not matter, and the first category that
        // matches is made current in the tree.
        const QString name = grid->cell(0, grid->currentGridRow()).toUpper();
        CategorizationModel& model = model_;
        for (int i = 0; i < model.tree.count(); ++i)
            if (model.isCategory(i) && model.text(i).toUpper() == name) {
                CategoryTreeWidget* tree = ui_.treePanel->tree();
                if (QTreeWidgetItem* item = tree->itemForEntry(i))
                    tree->setCurrentItem(item);
                break;
            }
    }
    const QStringList words = checkedWords();
    QString category;
    // With nothing checked, no words are offered and the count stays 0, which skips all the
    // updates below but not the rebuild.
    const int added
        = words.isEmpty() ? 0 : AddWordsToCategorization(model_, ui_.treePanel, this, words.join(u'\n'), &category);
    if (added > 0) {
        const bool caseSensitive = model_.options().CaseSensitive;
        QStringList sent;
        for (const QString& w : words)
            sent << DictionaryWordForm(w, caseSensitive);
        // Noted before the rebuild at the end, which passes the list of sent words on with its
        // request.
        dropState_.addSentWords(sent);
        FrequencyDrop* drop = ui_.frequencyDrop;
        drop->dictionariesChanged();
        drop->panel()->ShowWordList();
        drop->panel()->AddUndoDropList(
            QString::number(session_.dictionaryLists().ChangeList.size() - 1) + QStringLiteral("\tI"));
    }
    // The suggestions are built again for the grid's selection.
    showForGridSelection(gridSelection.split(u'\n', Qt::SkipEmptyParts));
}

// Uses the current row, not the checked ones. It does nothing on a row without a bracket or when
// there is no window to show the contexts.
void SuggestionPage::KeywordInContextClick()
{
    QTreeWidgetItem* current = SuggestTree->currentItem();
    if (!current || !current->text(0).contains(u'(') || !kwicPort())
        return;
    kwicPort()->showContexts(2, childWord(current).replace(u' ', u'_'), false);
}

} // namespace vx

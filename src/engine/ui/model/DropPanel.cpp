// The drop panel's widgets over the plain rules of DropTargets.
#include "engine/ui/model/DropPanel.h"

#include "common/text/DictionaryLists.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/DropTargets.h"
#include "engine/model/ListEditing.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/ListSheets.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // The position is an index into model_.tree as it stood at the last LoadDropDict, so it can go
    // stale after a change. The path finds the same category again after a reload, when positions
    // may have shifted.
    constexpr int kPositionRole = Qt::UserRole;
    constexpr int kPathRole = Qt::UserRole + 1;

    // Every row of the target trees is one line height high, whatever the style: the hosts find the
    // target under the pointer by arithmetic on that height.
    class FixedRowDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            return { QStyledItemDelegate::sizeHint(option, index).width(), DropPanel::kLineHeight };
        }
    };

    // The fixed targets keep their texts as item texts, since the hosts dispatch on them; the user reads
    // them in the interface's language.
    class FixedTargetDelegate : public FixedRowDelegate
    {
    public:
        using FixedRowDelegate::FixedRowDelegate;
        // Only the painted text is translated. The item's own text stays the constant, so text(0)
        // can still be compared with kExclusionTarget and the others in any interface language.
        // Any other text goes through unchanged.
        QString displayText(const QVariant& value, const QLocale& locale) const override
        {
            const QString text = value.toString();
            if (text == kExclusionTarget)
                return QCoreApplication::translate("DropPanel", "EXCLUSION LIST");
            if (text == kSubstitutionTarget)
                return QCoreApplication::translate("DropPanel", "SUBSTITUTION");
            if (text == kNewCategoryTarget)
                return QCoreApplication::translate("DropPanel", "NEW CATEGORY");
            if (text == kRootTarget)
                return QCoreApplication::translate("DropPanel", "<ROOT>");
            return FixedRowDelegate::displayText(value, locale);
        }
    };

    // Both target trees come from here, so they share the row height that the pointer arithmetic
    // counts on. A view does not own its delegate, so the tree is made the delegate's parent and
    // deletes it.
    QTreeWidget* makeTargetTree(QWidget* parent, const char* name)
    {
        auto* tree = new QTreeWidget(parent);
        tree->setObjectName(QString::fromLatin1(name));
        tree->setHeaderHidden(true);
        tree->setFrameShape(QFrame::NoFrame);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        // Without this policy customContextMenuRequested is not emitted, and the constructor's
        // connections for the menu would never fire.
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        tree->setIndentation(10);
        tree->setItemDelegate(new FixedRowDelegate(tree));
        return tree;
    }

    QTreeWidgetItem* targetItem(const QString& text)
    {
        auto* item = new QTreeWidgetItem({ text });
        item->setSizeHint(0, QSize(-1, DropPanel::kLineHeight));
        return item;
    }

    // The tree's items in the order the rows count them (the tree is fully expanded).
    QList<QTreeWidgetItem*> itemsInOrder(QTreeWidget* tree)
    {
        // The iterator goes depth first, a category before its sub-categories, which is the order
        // in which an expanded tree draws its rows.
        QList<QTreeWidgetItem*> out;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            out << *it;
        return out;
    }

} // namespace

// Builds the widgets and menus but loads no targets: the trees stay empty until Attach or
// LoadDropDict runs. The model and the drop state are held by reference and must outlive the
// panel.
DropPanel::DropPanel(CategorizationModel& model, DropState& drops, DictionaryTreePanel* tree, ExclusionSheet* exclusion,
    SubstitutionSheet* substitution, QWidget* parent)
    : QWidget(parent)
    , model_(model)
    , drops_(drops)
    , treePanel_(tree)
    , exclusion_(exclusion)
    , substitution_(substitution)
{
    setObjectName(QStringLiteral("DropDlg"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(2, 0, 2, 0);
    collapseButton = new QToolButton(TopPanel);
    collapseButton->setObjectName(QStringLiteral("SpeedButton2"));
    collapseButton->setText(QStringLiteral("«"));
    collapseButton->setAutoRaise(true);
    connect(collapseButton, &QToolButton::clicked, this, &DropPanel::collapsePanel);
    UndoBtn = new QToolButton(TopPanel);
    UndoBtn->setObjectName(QStringLiteral("UndoBtn"));
    UndoBtn->setText(tr("Undo"));
    UndoBtn->setToolTip(tr("Undo"));
    UndoBtn->setAutoRaise(true);
    // Disabled until CheckIfCanUndo finds a change that can be undone.
    UndoBtn->setEnabled(false);
    connect(UndoBtn, &QToolButton::clicked, this, &DropPanel::UndoBtnClick);
    top->addWidget(collapseButton);
    top->addStretch(1);
    top->addWidget(UndoBtn);
    layout->addWidget(TopPanel);

    TOPCAT = makeTargetTree(this, "TOPCAT");
    // Replaces the delegate set by makeTargetTree with the translating one, which keeps the same
    // fixed row height.
    TOPCAT->setItemDelegate(new FixedTargetDelegate(TOPCAT));
    // No scroll bar is needed, since LoadDropDict sizes this tree to exactly its number of rows.
    TOPCAT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(TOPCAT);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    AllCat = makeTargetTree(split, "AllCat");
    WordLIst = new QListWidget(split);
    WordLIst->setObjectName(QStringLiteral("WordLIst"));
    WordLIst->setContextMenuPolicy(Qt::CustomContextMenu);
    split->addWidget(AllCat);
    split->addWidget(WordLIst);
    // Index 0 is the category tree and 1 the word list, in the order they were added. Extra height
    // is shared 3 to 1 between them.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    categoryMenu = new QMenu(this);
    categoryMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* edit2 = categoryMenu->addAction(tr("Edit..."), this, &DropPanel::editCategory);
    edit2->setObjectName(QStringLiteral("Edit2"));
    QAction* remove2 = categoryMenu->addAction(tr("Remove..."), this, &DropPanel::removeCategory);
    remove2->setObjectName(QStringLiteral("Remove2"));
    QAction* n1 = categoryMenu->addSeparator();
    categoryMenu->addAction(tr("Expand all"), AllCat, &QTreeWidget::expandAll);
    categoryMenu->addAction(tr("Collapse all"), AllCat, &QTreeWidget::collapseAll);
    // One menu serves both trees, so its entries are set each time it opens, from the selection at
    // that moment.
    connect(categoryMenu, &QMenu::aboutToShow, this, [this, edit2, remove2, n1] {
        // Only a category of the category tree can be edited or removed.
        const bool category = categorySelected();
        edit2->setVisible(category);
        remove2->setVisible(category);
        n1->setVisible(category);
    });
    wordMenu = new QMenu(this);
    wordMenu->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* edit1 = wordMenu->addAction(tr("Edit"), this, &DropPanel::editWord);
    edit1->setObjectName(QStringLiteral("Edit1"));
    QAction* remove1 = wordMenu->addAction(tr("Remove"), this, &DropPanel::removeWords);
    remove1->setObjectName(QStringLiteral("Remove1"));
    QAction* move1 = wordMenu->addAction(tr("Move to..."), this, &DropPanel::moveWords);
    move1->setObjectName(QStringLiteral("Moveto1"));
    // With a category selected, the word commands work through the dictionary tree, so its page is
    // brought up before the menu shows. Moving needs a category as well as a line, so it stays
    // disabled for the fixed targets.
    connect(wordMenu, &QMenu::aboutToShow, this, [this, edit1, remove1, move1] {
        if (categorySelected() && showDictionaryPage)
            showDictionaryPage(true);
        // A list can keep a current line that is no longer selected, so both are checked.
        const bool line = WordLIst->currentItem() && WordLIst->currentItem()->isSelected();
        edit1->setEnabled(line);
        remove1->setEnabled(line);
        move1->setEnabled(line && categorySelected());
    });
    // The position comes in viewport coordinates, so it is the viewport, not the tree, that maps
    // it to the screen.
    for (QTreeWidget* t : { TOPCAT, AllCat })
        connect(t, &QWidget::customContextMenuRequested, this,
            [this, t](const QPoint& p) { categoryMenu->popup(t->viewport()->mapToGlobal(p)); });
    connect(WordLIst, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { wordMenu->popup(WordLIst->viewport()->mapToGlobal(p)); });

    // Selecting in one tree clears the other's selection; a new target refreshes the word list.
    connect(TOPCAT, &QTreeWidget::itemSelectionChanged, this, [this] {
        // LoadDropDict clears and refills the trees with loading_ set. Without this test each of
        // those selection changes would fill the word list from a half-built tree.
        if (loading_)
            return;
        // The test for an empty selection stops the two handlers from clearing each other. When a
        // fixed target is picked while a category is selected, the category tree is cleared, its
        // handler finds nothing selected there and leaves this tree alone.
        if (!TOPCAT->selectedItems().isEmpty())
            AllCat->clearSelection();
        ShowWordList();
    });
    connect(AllCat, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (loading_)
            return;
        if (!AllCat->selectedItems().isEmpty())
            TOPCAT->clearSelection();
        ShowWordList();
    });
    // These callbacks capture the drop state and not the panel, so they do not depend on the
    // panel's lifetime, but the drop state must live as long as the model may call them. A panel
    // constructed later on the same model replaces them.
    model_.changes().forgetDropUndo = [&drops = drops_](qint64 id) { drops.undo.forget(id); };
    model_.changes().forgetAllDropUndo = [&drops = drops_] { drops.undo.clear(); };
}

// Moves the one panel into the given host. topOffset becomes both the height of the caption strip
// and the offset from which SelectItemUnderY counts rows, so the two always agree. Calling it
// again with the same host only updates the offset, the visibility and any stale content.
void DropPanel::Attach(QWidget* host, int topOffset)
{
    topOffset_ = topOffset;
    TopPanel->setFixedHeight(topOffset);
    if (host != host_) {
        // The old host must lose the filter first, or its resizing would go on showing and hiding
        // a panel that now sits elsewhere.
        if (host_)
            host_->removeEventFilter(this);
        host_ = host;
        // Changing the parent hides a widget, which is why setVisible has to follow further down.
        setParent(host);
        if (host->layout())
            host->layout()->addWidget(this);
        host->installEventFilter(this);
    }
    // Shown while the host is open; a host not laid out yet counts as open.
    setVisible(host->width() > 25 || !host->testAttribute(Qt::WA_WState_Visible));
    // The trees are rebuilt only when the content was marked out of date, so switching between
    // hosts stays cheap and keeps the selection.
    if (!drops_.contentCurrent)
        LoadDropDict();
    if (AllCat->topLevelItemCount() > 0)
        CheckIfCanUndo();
}

// Rebuilds both trees from the model and the locks, then fills the word list once at the end.
// Signals are ignored through loading_ in between. If the old target is gone, nothing is selected
// and the word list is empty.
void DropPanel::LoadDropDict()
{
    // The selected target stays selected when it is still there.
    const bool wasCategory = categorySelected();
    // Read before the trees are cleared. It is a path for a category and the item text for a fixed
    // target, and wasCategory tells which of the two to compare later.
    const QString selected = selectedTarget();
    loading_ = true;
    const DictionaryLocks& locks = model_.info.locks;
    TOPCAT->clear();
    for (const QString& t : DropFixedTargets(locks.LockExclusion, locks.LockInclusion))
        TOPCAT->addTopLevelItem(targetItem(t));
    // The number of fixed targets depends on the locks, so the height is set again at each load.
    TOPCAT->setFixedHeight(TOPCAT->topLevelItemCount() * kLineHeight);
    AllCat->clear();
    QList<QTreeWidgetItem*> parents;
    for (const DropCategory& c : DropCategories(model_, locks.LockInclusion)) {
        QTreeWidgetItem* item = targetItem(c.text);
        item->setData(0, kPositionRole, c.position);
        item->setData(0, kPathRole, model_.path(c.position));
        // parents holds the chain of open ancestors and is cut to the item's level before the item
        // is attached. For levels 0, 1, 1, 0 the sizes after cutting are 0, 1, 1, 0: the first and
        // last items become top-level, and the two between them become children of the first.
        parents.resize(std::min<qsizetype>(parents.size(), c.level));
        if (parents.isEmpty())
            AllCat->addTopLevelItem(item);
        else
            parents.last()->addChild(item);
        parents << item;
    }
    // Rows are counted over all categories, so the tree has to be open for a row number to match
    // what is drawn.
    AllCat->expandAll();
    QTreeWidget* tree = wasCategory ? AllCat : TOPCAT;
    for (QTreeWidgetItemIterator it(tree); *it && !selected.isEmpty(); ++it)
        if ((wasCategory ? (*it)->data(0, kPathRole).toString() : (*it)->text(0)) == selected) {
            tree->setCurrentItem(*it);
            (*it)->setSelected(true);
            break;
        }
    loading_ = false;
    WordLIst->clear();
    // Set before ShowWordList, and the only place here that marks the content as current.
    // UndoBtnClick clears it so that the next load is not skipped.
    drops_.contentCurrent = true;
    ShowWordList();
}

// Shows the words of the selected target, a fixed target being looked up by its text and a
// category by its text and position. With no selection the list is left empty. Clearing deletes
// the old line items, so a pointer to one must not be used after this call.
void DropPanel::ShowWordList()
{
    WordLIst->clear();
    const QList<QTreeWidgetItem*> top = TOPCAT->selectedItems();
    const QList<QTreeWidgetItem*> cat = AllCat->selectedItems();
    QStringList lines;
    if (!top.isEmpty()) {
        lines = DropTargetWords(model_, top.first()->text(0));
    } else if (!cat.isEmpty()) {
        const int position = cat.first()->data(0, kPositionRole).toInt();
        lines = DropCategoryWords(model_, cat.first()->text(0), position);
    }
    WordLIst->addItems(lines);
}

bool DropPanel::MouseOverDropPanel(int x, int y) const
{
    // The qualifier is needed because the member function hides the free function of the same
    // name.
    return isVisible() && vx::MouseOverDropPanel(width(), height(), x, y);
}

int DropPanel::rowCount() const
{
    return TOPCAT->topLevelItemCount() + int(itemsInOrder(AllCat).size());
}

// Turns a height in the panel into a row and selects it. The fixed targets come first and the
// categories follow: with three fixed targets, row 4 is the category at index 1, the second one. A
// hidden panel or a row outside the range returns false and leaves the selection as it was.
bool DropPanel::SelectItemUnderY(int y)
{
    if (!isVisible())
        return false;
    const int row = DropRowUnderY(y, topOffset_, kLineHeight);
    if (row < 0 || row >= rowCount())
        return false;
    const int fixed = TOPCAT->topLevelItemCount();
    if (row < fixed) {
        AllCat->clearSelection();
        TOPCAT->setCurrentItem(TOPCAT->topLevelItem(row));
        TOPCAT->topLevelItem(row)->setSelected(true);
    } else {
        TOPCAT->clearSelection();
        QTreeWidgetItem* item = itemsInOrder(AllCat).at(row - fixed);
        AllCat->setCurrentItem(item);
        item->setSelected(true);
    }
    return true;
}

bool DropPanel::mouseOverGlobal(const QPoint& global) const
{
    const QPoint p = mapFromGlobal(global);
    // MouseOverDropPanel is given x measured from the panel's right edge. In a panel 200 pixels
    // wide, a point 30 from the left is passed as -170.
    return MouseOverDropPanel(p.x() - width(), p.y());
}

bool DropPanel::selectItemUnderGlobal(const QPoint& global)
{
    // The categories scroll: a visible category is hit where it is drawn.
    const QPoint inCategories = AllCat->viewport()->mapFromGlobal(global);
    // Once the categories are scrolled, a row number no longer follows from the height alone, so
    // the tree itself is asked. Unscrolled, or outside the category area, the arithmetic of
    // SelectItemUnderY is used.
    if (AllCat->viewport()->rect().contains(inCategories) && AllCat->verticalScrollBar()->value() > 0) {
        QTreeWidgetItem* item = AllCat->itemAt(inCategories);
        if (!item)
            return false;
        TOPCAT->clearSelection();
        AllCat->setCurrentItem(item);
        item->setSelected(true);
        return true;
    }
    return SelectItemUnderY(mapFromGlobal(global).y());
}

// Gives the path of a selected category, or else the constant text of a fixed target, or an empty
// string. A path could read the same as a fixed target's text, so callers that need to tell them
// apart also ask categorySelected().
QString DropPanel::selectedTarget() const
{
    const QList<QTreeWidgetItem*> cat = AllCat->selectedItems();
    if (!cat.isEmpty())
        return cat.first()->data(0, kPathRole).toString();
    const QList<QTreeWidgetItem*> top = TOPCAT->selectedItems();
    return top.isEmpty() ? QString() : top.first()->text(0);
}

bool DropPanel::categorySelected() const
{
    return !AllCat->selectedItems().isEmpty();
}

QStringList DropPanel::wordListLines() const
{
    QStringList out;
    for (int i = 0; i < WordLIst->count(); ++i)
        out << WordLIst->item(i)->text();
    return out;
}

void DropPanel::AddUndoDropList(const QString& operand)
{
    drops_.undo.add(operand, model_.shared().ChangeList);
    CheckIfCanUndo();
}

// Updates this panel's Undo button and the dictionary's own undo buttons, so it has to run after
// anything that changes ChangeList or the drop undo list.
void DropPanel::CheckIfCanUndo()
{
    const StringItemList& changes = model_.shared().ChangeList;
    const bool can = drops_.undo.canUndo(changes);
    UndoBtn->setEnabled(can);
    // The last change is read only when can is true, so canUndo must be false for an empty change
    // list.
    UndoBtn->setToolTip(can ? DropUndoHint(changes.last().text) : tr("Undo"));
    // The dictionary's buttons follow a wider condition than the panel's: they are also enabled
    // when a change file exists on disk for the model, even if ChangeList is empty.
    if (setDictionaryUndoButtons)
        setDictionaryUndoButtons(
            !changes.isEmpty() || QFile::exists(DictionaryChangeLog::changeFileName(model_.changes().modelFile())));
}

void DropPanel::UndoBtnClick()
{
    if (drops_.undo.isEmpty())
        return;
    // The id is taken before the undo runs and forgotten afterwards, so the same step is not
    // offered twice.
    const qint64 id = drops_.undo.lastId();
    model_.changes().PerformUndoFromId(model_, id, true);
    drops_.undo.forget(id);
    // Marked out of date before the callback, so that an Attach reached from it would reload
    // instead of showing the old targets.
    drops_.contentCurrent = false;
    if (dictionaryChanged)
        dictionaryChanged();
    LoadDropDict();
    CheckIfCanUndo();
}

void DropPanel::collapsePanel()
{
    if (host_) {
        // The minimum goes down first, because resize does not make a widget narrower than its
        // minimum width.
        host_->setMinimumWidth(25);
        host_->resize(25, host_->height());
        if (auto* split = qobject_cast<QSplitter*>(host_->parentWidget())) {
            QList<int> sizes = split->sizes();
            const int at = split->indexOf(host_);
            // The width given up goes to the pane after the host. With sizes 200 and 600, 175
            // pixels are freed and the panes become 25 and 775.
            const int freed = sizes[at] - 25;
            sizes[at] = 25;
            if (at + 1 < sizes.size())
                sizes[at + 1] += freed;
            split->setSizes(sizes);
        }
    }
    hide();
}

// The new width is taken from the event. The event is then passed on to the base class, so the
// host still handles its own resize.
bool DropPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The panel shows while its host is wider than 25 pixels (a collapsed host keeps only its caption).
    if (watched == host_ && event->type() == QEvent::Resize)
        setVisible(static_cast<QResizeEvent*>(event)->size().width() > 25);
    return QWidget::eventFilter(watched, event);
}

void DropPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The host's width is what its open button restores.
    const int wide = host_ ? host_->width() : event->size().width();
    // Narrow widths are not remembered. Otherwise collapsing to 25 would overwrite the width to
    // restore.
    if (wide >= 150)
        drops_.lastWideWidth = wide;
}

// Finds the item of a word list line in the dictionary tree and makes it the only selected entry,
// which the tree panel's commands then work on. Returns false when there is no tree panel, no
// category is loaded or no entry matches.
bool DropPanel::SelectDictionaryItem(const QString& word, const QString& category)
{
    if (AllCat->topLevelItemCount() == 0 || !treePanel_)
        return false;
    if (showDictionaryPage)
        showDictionaryPage(true);
    const QList<QTreeWidgetItem*> cat = AllCat->selectedItems();
    // The search starts at the selected category, so a category of the same name earlier in the
    // dictionary is not matched.
    const int from = cat.isEmpty() ? 0 : std::max(0, cat.first()->data(0, kPositionRole).toInt());
    // The opening bracket ends the word, so "tax" matches an entry "tax (1)" but not "taxes (1)".
    const QString prefix = word.trimmed() + QStringLiteral(" (");
    for (int i = from; i < model_.tree.count(); ++i) {
        const int parent = model_.parent(i);
        if (model_.text(i).startsWith(prefix) && parent >= 0 && model_.text(parent) == category) {
            CategoryTreeWidget* tree = treePanel_->tree();
            tree->clearSelection();
            QTreeWidgetItem* item = tree->itemForEntry(i);
            if (!item)
                return false;
            tree->setCurrentItem(item);
            item->setSelected(true);
            return true;
        }
    }
    return false;
}

bool DropPanel::SelectDictionaryCategory()
{
    const QList<QTreeWidgetItem*> cat = AllCat->selectedItems();
    if (cat.isEmpty() || !treePanel_)
        return false;
    const int position = cat.first()->data(0, kPositionRole).toInt();
    QTreeWidgetItem* item = treePanel_->tree()->itemForEntry(position);
    // The stored position may be older than the last change to the dictionary. The entry is
    // accepted only if the position is in range and still carries the category's name, so a
    // command does not hit a different entry.
    if (position < 0 || position >= model_.tree.count() || model_.text(position) != cat.first()->text(0) || !item)
        return false;
    treePanel_->tree()->clearSelection();
    treePanel_->tree()->setCurrentItem(item);
    item->setSelected(true);
    return true;
}

// Takes the change just recorded into the drop undo list, then tells the main window and reloads.
// The change must already be in ChangeList: the operand starts with the index of the last one, so
// five changes give "4" before the tab.
void DropPanel::afterCommand()
{
    drops_.undo.add(
        QString::number(model_.shared().ChangeList.size() - 1) + QStringLiteral("\tD"), model_.shared().ChangeList);
    if (dictionaryChanged)
        dictionaryChanged();
    LoadDropDict();
    CheckIfCanUndo();
}

// Sends the current line to the editor of the list it came from: the substitution dialog, the
// exclusion sheet or the dictionary tree.
void DropPanel::editWord()
{
    QListWidgetItem* line = WordLIst->currentItem();
    if (!line)
        return;
    const QString target = selectedTarget();
    // An edit the user cancelled records no change: the Undo button must not take up an older one.
    const qsizetype before = model_.shared().ChangeList.size();
    if (!categorySelected() && target == kSubstitutionTarget) {
        const auto [word, replacement] = SplitSubstitutionLine(line->text());
        ReplaceWithSuggestion(model_, this, word, replacement);
    } else if (!categorySelected() && target == kExclusionTarget) {
        if (!exclusion_)
            return;
        // The sheet is refreshed before the search, so that its rows match the model and the line
        // can be found.
        exclusion_->refresh();
        const QList<QListWidgetItem*> found = exclusion_->EListBox->findItems(line->text().trimmed(), Qt::MatchExactly);
        if (found.isEmpty())
            return;
        exclusion_->EListBox->clearSelection();
        exclusion_->EListBox->setCurrentItem(found.first());
        found.first()->setSelected(true);
        exclusion_->EditExclusionBtnClick();
    } else if (categorySelected()) {
        // runTreeCommand calls afterCommand itself, so this branch returns at once. Going on to
        // the check below would add a second undo step for the same change.
        runTreeCommand(selectLineItem(), &DictionaryTreePanel::EditButtonClick);
        return;
    } else {
        return;
    }
    if (model_.shared().ChangeList.size() != before)
        afterCommand();
    else
        ShowWordList();
}

// Removes the current line from the list it came from. When no entry was removed it returns before
// afterCommand, which would otherwise take up an older change as this one's undo step.
void DropPanel::removeWords()
{
    QListWidgetItem* line = WordLIst->currentItem();
    if (!line)
        return;
    const QString target = selectedTarget();
    if (!categorySelected() && target == kSubstitutionTarget) {
        // The entry leaves the substitution list the line shows, with its "DS" change.
        const int row = SubstitutionRowOf(model_, SplitSubstitutionLine(line->text()).first);
        if (row < 0 || RemoveSubstitutionRows(model_, { row }) == 0)
            return;
    } else if (!categorySelected() && target == kExclusionTarget) {
        if (RemoveExclusionEntries(model_, { line->text().trimmed() }) == 0)
            return;
    } else if (categorySelected()) {
        runTreeCommand(selectLineItem(), &DictionaryTreePanel::RemoveBtnClick);
        return;
    } else {
        return;
    }
    afterCommand();
}

// The argument found is the result of selecting the entry, which has already happened when this
// runs. It also guards treePanel_, since both selecting methods return false without one. The
// result says that the command ran, not that it changed anything.
bool DropPanel::runTreeCommand(bool found, void (DictionaryTreePanel::*command)())
{
    if (!found) {
        ShowProgramMessage(tr("Not found"));
        return false;
    }
    // A command the user cancelled records no change and leaves no undo step.
    const int before = int(model_.shared().ChangeList.size());
    (treePanel_->*command)();
    if (model_.shared().ChangeList.size() != before)
        afterCommand();
    return true;
}

// Matches by the category's own name, not its path, because SelectDictionaryItem compares it with
// the text of the parent entry.
bool DropPanel::selectLineItem()
{
    QListWidgetItem* line = WordLIst->currentItem();
    return line && categorySelected() && SelectDictionaryItem(line->text(), AllCat->selectedItems().first()->text(0));
}

void DropPanel::moveWords()
{
    // Without a line or a category this does nothing, whereas a line missing from the dictionary
    // tree gives the "Not found" message.
    if (WordLIst->currentItem() && categorySelected())
        runTreeCommand(selectLineItem(), &DictionaryTreePanel::moveEntriesTo);
}

void DropPanel::editCategory()
{
    // The category is selected in the dictionary tree while the argument is evaluated, so the
    // command finds it there when it runs.
    runTreeCommand(SelectDictionaryCategory(), &DictionaryTreePanel::EditButtonClick);
}

void DropPanel::removeCategory()
{
    runTreeCommand(SelectDictionaryCategory(), &DictionaryTreePanel::RemoveBtnClick);
}

} // namespace vx

// The small dialogs of the categorization model.
#include "engine/ui/model/ModelDialogs.h"

#include "common/environment/TraceLog.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/ui/model/CategoryChoiceTree.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{

    // Marks the first row of a new day in the list of changes.
    constexpr int kNewDayRole = Qt::UserRole + 1;

    // Draws a line above the first row of each new day, so that each day's changes stand apart.
    class DaySeparatorDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // The base class paints the cell first, so the line lies on top of the cell's background
        // and any selection colour. The role is read per cell; LoadUndo sets it on the whole row,
        // which makes the short pieces join into one line across the visible columns.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::paint(painter, option, index);
            if (!index.data(kNewDayRole).toBool())
                return;
            painter->save();
            // The line is 2 pixels high and lies inside the cell's own rectangle, so row heights
            // need no change and the neighbouring row is not painted over.
            painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 2), Qt::black);
            painter->restore();
        }
    };

    // The button box belongs to the dialog and ends it through accept() or reject(). A dialog that
    // must store its fields on OK therefore hooks the accepted signal, as DictionaryInfoDialog
    // does, or leaves the reading to its caller.
    QDialogButtonBox* okCancel(QDialog* dialog)
    {
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
        QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
        QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        return box;
    }

} // namespace

// ---- List of Dictionary Changes

UndoDialog::UndoDialog(CategorizationModel& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
{
    setWindowTitle(tr("List of Dictionary Changes"));
    setSizeGripEnabled(true);
    auto* top = new QHBoxLayout;
    auto* undo = new QPushButton(tr("Undo"), this);
    auto* clear = new QPushButton(tr("Clear"), this);
    isHistory = new QCheckBox(tr("View prior changes"), this);
    top->addWidget(undo);
    top->addWidget(clear);
    top->addWidget(isHistory);
    top->addStretch();
    UndoGrid = new QTableWidget(0, 5, this);
    UndoGrid->setHorizontalHeaderLabels({ tr("Date"), tr("Time"), tr("Process"), tr("Operation"), QString() });
    // The hidden fifth column holds the position of the change in the log. UndoBtnClick reads it
    // from there, because the grid row number stops matching that position once rows have been
    // removed.
    UndoGrid->setColumnHidden(4, true);
    UndoGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    UndoGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    UndoGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UndoGrid->verticalHeader()->hide();
    // setItemDelegate does not take ownership, so the grid is given as parent to have the delegate
    // deleted with it.
    UndoGrid->setItemDelegate(new DaySeparatorDelegate(UndoGrid));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(UndoGrid);
    connect(undo, &QPushButton::clicked, this, &UndoDialog::UndoBtnClick);
    connect(clear, &QPushButton::clicked, this, &UndoDialog::ClearBtnClick);
    // Toggling the box reloads the whole grid; LoadUndo reads the new state from the box itself,
    // so the signal's argument is dropped.
    connect(isHistory, &QCheckBox::toggled, this, &UndoDialog::LoadUndo);
    resize(640, 400);
    // Has to come after the grid and the check box exist, since LoadUndo uses both.
    LoadUndo();
}

// Placeholders in the change log are removed when the dialog is destroyed, whichever way it was
// closed, and not after each undo. The model must still exist at that point.
UndoDialog::~UndoDialog()
{
    WriteTraceLog(QStringLiteral("UN Start"));
    model_.changes().removePlaceholders();
}

// Rebuilds the grid from the log. setItem deletes the item it replaces, so calling this again on a
// filled grid leaks nothing.
void UndoDialog::LoadUndo()
{
    const auto rows = model_.changes().rows(isHistory->isChecked());
    UndoGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        // The order of these cells must follow the column headers, with the log index last for
        // UndoBtnClick.
        const QStringList cells
            = { rows[r].date, rows[r].time, rows[r].listName, rows[r].description, QString::number(rows[r].index) };
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c < 2)
                cell->setTextAlignment(Qt::AlignCenter);
            // A row is marked when its day differs from the row above. With the days 1, 1, 2, 2
            // only the third row gets the line; the first row has nothing above it and stays
            // unmarked.
            cell->setData(kNewDayRole, r > 0 && rows[r].day != rows[r - 1].day);
            UndoGrid->setItem(r, c, cell);
        }
    }
    for (int c = 0; c < 4; ++c) {
        UndoGrid->resizeColumnToContents(c);
        // Adds 4 pixels of air and caps the width at 300: a column needing 120 becomes 124, one
        // needing 500 becomes 300. The hidden index column is left out of the loop.
        UndoGrid->setColumnWidth(c, std::min(300, UndoGrid->columnWidth(c) + 4));
    }
}

void UndoDialog::UndoBtnClick()
{
    const int row = UndoGrid->currentRow();
    // currentRow() is -1 when the grid has no current cell, and item() returns null for a cell
    // that was never filled.
    if (row < 0 || !UndoGrid->item(row, 4))
        return;
    // When the undo does not succeed, the row stays in the grid and the dialog stays open.
    if (!model_.changes().PerformUndo(model_, UndoGrid->item(row, 4)->text().toInt(), false))
        return;
    // The grid is not reloaded after an undo, so the indexes stored in the remaining rows must
    // still point at the same log entries. Undoing the last remaining row closes the dialog as
    // accepted.
    if (UndoGrid->rowCount() > 1)
        UndoGrid->removeRow(row);
    else
        accept();
}

void UndoDialog::ClearBtnClick()
{
    if (!AskYesNo(tr("Are you sure you want to remove all log entries?")))
        return;
    // Cuts the grid down to one row and replaces its five cells with blank ones; the log itself is
    // cleared afterwards with the same check box state that LoadUndo passes to rows().
    UndoGrid->setRowCount(1);
    for (int c = 0; c < 5; ++c)
        UndoGrid->setItem(0, c, new QTableWidgetItem());
    model_.changes().clear(isHistory->isChecked());
}

// ---- Information

DictionaryInfoDialog::DictionaryInfoDialog(CategorizationModel& model, QWidget* parent)
    : QDialog(parent)
    , model_(model)
{
    setWindowTitle(tr("Information"));
    auto* tabs = new QTabWidget(this);
    auto* description = new QWidget;
    auto* d = new QVBoxLayout(description);
    DictDescription = new QPlainTextEdit(model.info.description);
    DictDescription->setLineWrapMode(QPlainTextEdit::NoWrap);
    VersionStr = new QLineEdit(model.info.version);
    ShowDescription = new QCheckBox(tr("Show dictionary description upon opening"));
    ShowDescription->setChecked(model.info.showDescription);
    d->addWidget(DictDescription);
    auto* version = new QFormLayout;
    version->addRow(tr("Version:"), VersionStr);
    d->addLayout(version);
    d->addWidget(ShowDescription);
    tabs->addTab(description, tr("Description"));

    auto* lockPage = new QWidget;
    auto* l = new QVBoxLayout(lockPage);
    // Builds one titled box of lock options. Every option is a caption with a pointer to a bool
    // member of DictionaryLocks, so the initial state here and the write-back in apply() go
    // through the same pair. A new lock needs just one more entry in a list below.
    auto group = [&](const QString& title, const QList<QPair<QString, bool DictionaryLocks::*>>& boxes) {
        auto* g = new QGroupBox(title);
        auto* gl = new QVBoxLayout(g);
        for (const auto& b : boxes) {
            auto* box = new QCheckBox(b.first);
            box->setChecked(model.info.locks.*(b.second));
            gl->addWidget(box);
            // Remembers which check box stands for which member; apply() walks this list, so a box
            // left out of it would be shown but not stored.
            locks_ << qMakePair(box, b.second);
        }
        l->addWidget(g);
    };
    group(tr("Changes:"),
        { { tr("Prevent changes to exclusion list"), &DictionaryLocks::LockExclusion },
            { tr("Prevent changes to categorization dictionary (inclusion list)"), &DictionaryLocks::LockInclusion },
            { tr("Prevent changes to the substitution list"), &DictionaryLocks::LockSubstitution } });
    group(tr("Other pages:"),
        { { tr("Exclusion list"), &DictionaryLocks::LockExclusionList },
            { tr("Level of analysis"), &DictionaryLocks::LockIncludeLevel },
            { tr("Overlap"), &DictionaryLocks::LockOverlap },
            { tr("Categories only"), &DictionaryLocks::LockCatOnly } });
    group(tr("Preprocessing options:"),
        { { tr("Exclude words equal to category name"), &DictionaryLocks::LockExcludeWord },
            { tr("Inclusion of numeric characters"), &DictionaryLocks::LockProcessNumeric },
            { tr("Valid characters"), &DictionaryLocks::LockValidChar },
            { tr("Case sensitivity"), &DictionaryLocks::LockCaseSensitive },
            { tr("Stemming / Lemmatization"), &DictionaryLocks::LockStemming } });
    tabs->addTab(lockPage, tr("Lock Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(okCancel(this));
    // The edited fields reach the model through this connection alone, so Cancel leaves the
    // description, version and locks as they were.
    connect(this, &QDialog::accepted, this, &DictionaryInfoDialog::apply);
    // Closing the window offers the model for saving.
    connect(this, &QDialog::finished, this, [this] { model_.markChanged(); });
}

// Copies the widgets into the model's info in one go. Nothing is written while the user is still
// editing.
void DictionaryInfoDialog::apply()
{
    model_.info.description = DictDescription->toPlainText();
    model_.info.version = VersionStr->text();
    model_.info.showDescription = ShowDescription->isChecked();
    for (const auto& l : locks_)
        model_.info.locks.*(l.second) = l.first->isChecked();
}

// ---- Keep items in:

NewProcessDialog::NewProcessDialog(
    int exclusionCount, int itemCount, int categoryCount, int substitutionCount, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("New categorization model"));
    exclusion = new QCheckBox(tr("Exclusion list (%1 stop words)").arg(exclusionCount));
    // The boxes start unchecked, and one with nothing to keep is disabled, so it also reads as
    // unchecked afterwards.
    exclusion->setEnabled(exclusionCount > 0);
    categorization
        = new QCheckBox(tr("Categorization dictionary (%1 items in %2 categories)").arg(itemCount).arg(categoryCount));
    // Categories without items are worth keeping too: 0 items in 3 categories still enables the
    // box, while 0 and 0 disables it.
    categorization->setEnabled(itemCount + categoryCount > 0);
    substitution = new QCheckBox(tr("Substitution list (%1 items)").arg(substitutionCount));
    substitution->setEnabled(substitutionCount > 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Keep items in:")));
    layout->addWidget(exclusion);
    layout->addWidget(categorization);
    layout->addWidget(substitution);
    layout->addWidget(okCancel(this));
}

// ---- Categories to merge

SelectCategoryDialog::SelectCategoryDialog(const CategorizationModel& model, const QString& lastPath, QWidget* parent)
    : QDialog(parent)
    , model_(model)
    , lastPath_(lastPath)
{
    setObjectName(QStringLiteral("SelectCategoryDlg"));
    setWindowTitle(tr("Select category"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Move words to the following category:"), this), 1);
    add_ = new QToolButton(this);
    add_->setObjectName(QStringLiteral("AddCat"));
    add_->setText(QStringLiteral("+"));
    add_->setToolTip(tr("Add word or category"));
    add_->setAutoRaise(true);
    top->addWidget(add_);
    layout->addLayout(top);
    tree_ = new CategoryChoiceTree(this);
    tree_->setObjectName(QStringLiteral("ToStr"));
    tree_->setRootIsDecorated(false);
    // Branches cannot be opened or closed with the mouse or keyboard; the two menu actions still
    // work because they expand and collapse from code.
    tree_->setItemsExpandable(false);
    // With this policy the right-click menu is made of the actions added to the tree itself, so no
    // menu object is needed.
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* expand = new QAction(tr("Expand all"), tree_);
    connect(expand, &QAction::triggered, tree_, &QTreeWidget::expandAll);
    auto* collapse = new QAction(tr("Collapse All"), tree_);
    connect(collapse, &QAction::triggered, tree_, [this] {
        // The root stays open so that the main categories show.
        tree_->collapseAll();
        if (tree_->root())
            tree_->root()->setExpanded(true);
    });
    tree_->addActions({ expand, collapse });
    layout->addWidget(tree_, 1);
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("OkBtn"));
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(
        tree_, &QTreeWidget::currentItemChanged, this, [this] { ok_->setEnabled(tree_->currentItem() != nullptr); });
    connect(add_, &QToolButton::clicked, this, [this] {
        // The "+" button does nothing until the owner of the dialog has set the addCategory
        // callback.
        if (!addCategory)
            return;
        // The choice is saved before the callback runs, because reload() refills the tree and then
        // selects by lastPath_. Without this the selection would fall back to the path the dialog
        // was opened with.
        lastPath_ = chosenPath();
        addCategory();
        reload();
    });
    resize(320, 420);
    reload();
}

// Fills the tree from the model's present state and selects lastPath_ again. An empty path selects
// "\", the root.
void SelectCategoryDialog::reload()
{
    tree_->fill(model_);
    tree_->choosePath(lastPath_.isEmpty() ? QStringLiteral("\\") : lastPath_);
    // Set directly as well as by currentItemChanged: a tree that ends up without a current item
    // may send no signal, and the button would then stay enabled.
    ok_->setEnabled(tree_->currentItem() != nullptr);
}

QString SelectCategoryDialog::chosenPath() const
{
    return tree_->chosenPath();
}

SelectCategoriesDialog::SelectCategoriesDialog(const CategoryTree& tree, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Select categories"));
    setSizeGripEnabled(true);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("ToStr"));
    tree_->setHeaderHidden(true);
    // Entries carry their weight in parentheses: every line holding "(" is left out.
    QList<QTreeWidgetItem*> stack;
    for (int i = 0; i < tree.count(); ++i) {
        const CategoryTreeNode& n = tree.nodes[i];
        if (n.text.contains(u'('))
            continue;
        // The stack holds the latest item of each depth, so stack[depth - 1] is the parent. With
        // two items stacked, a node of level 1 goes below stack[0], the stack is cut to 1 and the
        // node is pushed. A level deeper than the stack is limited to its size, which keeps the
        // index in range.
        const int depth = std::min<int>(n.level, int(stack.size()));
        auto* item = depth > 0 ? new QTreeWidgetItem(stack[depth - 1]) : new QTreeWidgetItem(tree_);
        item->setText(0, n.text);
        // The full path comes from the source tree by its own index i, so skipped entries do not
        // disturb it. chosenPaths() returns this value.
        item->setData(0, Qt::UserRole, tree.fullPath(i));
        item->setCheckState(0, Qt::Unchecked);
        stack.resize(depth);
        stack << item;
    }
    tree_->expandAll();
    // A check given to a category reaches every category below it; its parent stays as it is.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // setCheckState below sends itemChanged again for each child. The flag makes those nested
        // calls return at once, so the walk is done a single time from the item the user clicked.
        if (cascading_)
            return;
        cascading_ = true;
        const Qt::CheckState state = item->checkState(0);
        // Walks the descendants with a list instead of recursion. Taking from the end changes the
        // order of the visits, which does not matter as all get the same state.
        QList<QTreeWidgetItem*> todo;
        for (int c = 0; c < item->childCount(); ++c)
            todo << item->child(c);
        while (!todo.isEmpty()) {
            QTreeWidgetItem* child = todo.takeLast();
            child->setCheckState(0, state);
            for (int c = 0; c < child->childCount(); ++c)
                todo << child->child(c);
        }
        cascading_ = false;
    });
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds an entry to the tree's right-click menu; the entries appear in the order of these
    // calls.
    auto action = [this](const QString& caption, auto fn) {
        auto* a = new QAction(caption, tree_);
        connect(a, &QAction::triggered, this, fn);
        tree_->addAction(a);
        return a;
    };
    action(tr("Expand all"), [this] { tree_->expandAll(); });
    action(tr("Collapse All"), [this] { tree_->collapseAll(); });
    auto* separator = new QAction(tree_);
    separator->setSeparator(true);
    tree_->addAction(separator);
    action(tr("Check all"), [this] { setAllChecked(true); });
    action(tr("Uncheck all"), [this] { setAllChecked(false); });
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Put a check mark beside the categories to import:"), this));
    layout->addWidget(tree_);
    layout->addWidget(buttons);
}

void SelectCategoriesDialog::setAllChecked(bool on)
{
    // Every item is visited by the loop anyway, so the cascade is switched off; otherwise each
    // parent would walk its whole branch again.
    cascading_ = true;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    cascading_ = false;
}

// Lists the checked categories from top to bottom, a parent before its children. Checking a
// category with two children gives three paths, and unchecking one child later leaves the parent
// and the other child. The list is empty when nothing is checked, since OK stays enabled in that
// case.
QStringList SelectCategoriesDialog::chosenPaths() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            out << (*it)->data(0, Qt::UserRole).toString();
    return out;
}

// ---- Category editor

EditCategoryDialog::EditCategoryDialog(const CategorizationModel& model, int index, QWidget* parent)
    : QDialog(parent)
{
    const QString path = model.path(index);
    setWindowTitle(tr("%1 - %2 children").arg(model.text(index)).arg(model.descendantCount(index)));
    name = new QLineEdit(model.text(index));
    name->setObjectName(QStringLiteral("CatName"));
    // "(", ")" and "=" cannot be typed: they would make the name read as an item or a setting.
    const bool upper = !model.options().CaseSensitive;
    // textEdited is sent for typing and pasting but not for setText, so the correction below does
    // not call this handler again.
    connect(name, &QLineEdit::textEdited, name, [this, upper](const QString& t) {
        QString s = t;
        s.remove(u'(').remove(u')').remove(u'=');
        if (upper)
            s = s.toUpper();
        if (s == t)
            return;
        // Moves the cursor back by the number of characters removed, as setText puts it at the
        // end. Typing "(" after "AB" in "ABC" gives "AB(C" with the cursor at 3; one character
        // goes, so it returns to 2, between B and C.
        const int cursor = name->cursorPosition() - int(t.size() - s.size());
        name->setText(s);
        name->setCursorPosition(std::max(0, cursor));
    });
    // The comment and both flags are stored by category path, not by index, so they are looked up
    // with the path the category has before any renaming.
    description = new QPlainTextEdit(model.info.GetCategoryComment(path));
    unbreakable = new QCheckBox(tr("Unbreakable"));
    unbreakable->setChecked(model.info.IsCategoryLocked(path));
    conceal = new QCheckBox(tr("Conceal results"));
    conceal->setChecked(model.info.IsCategoryHidden(path));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Category Name:"), name);
    form->addRow(tr("Description:"), description);
    form->addRow(unbreakable);
    form->addRow(conceal);
    // The model is const here: the dialog just collects the values, and its caller has to read the
    // public fields after OK and store them.
    form->addRow(okCancel(this));
}

} // namespace vx

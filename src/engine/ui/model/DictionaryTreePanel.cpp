// The Categorization sheet: model bar, dictionary tree and its commands.
#include "engine/ui/model/DictionaryTreePanel.h"

#include "common/environment/ProgramState.h"
#include "common/files/DesktopOpen.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/FindInLists.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/CategoryEditing.h"
#include "engine/model/DictionaryTables.h"
#include "engine/model/PublishedModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/dictionary/OverlapWarningDialog.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/CommentDialog.h"
#include "engine/ui/model/ModelDialogs.h"
#include "engine/ui/model/PrintTreeDialog.h"
#include "engine/ui/model/RegexEditorDialog.h"
#include "engine/ui/model/RuleEditorDialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

// Presents a categorization dictionary as a tree with its command buttons, and passes the user's
// edits to the shared model. Commands on the model file go through commands_, which holds a
// reference to this panel and gives back whether anything changed; edits of entries act on model_
// directly. After an edit, a handler usually redraws the tree, recomputes which buttons are
// enabled and emits dictionaryChanged. Entries are addressed by their index in the model, so an
// index read before an insertion or removal may name another entry afterwards. Replaceable
// function members stand in for several of the dialogs.
DictionaryTreePanel::DictionaryTreePanel(Session& session, CategorizationModel& model, QWidget* parent)
    : QWidget(parent)
    , session_(session)
    , model_(model)
    , commands_(model, *this, session.program(), session.settings())
{
    // The order of these calls matters. connectEditing and buildTreeMenu use the buttons and the
    // tree created here, buildTreeMenu also takes over the menu that connectEditing hangs on
    // AddBtn, and the final refresh touches the model list, the Active box, the tree and the
    // buttons, so it needs them all in place.
    QHBoxLayout* bar = buildModelBar();
    QHBoxLayout* body = buildTreeAndButtons();
    QHBoxLayout* sheetRow = buildSheetRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(sheetRow);
    layout->addLayout(body, 1);
    connectEditing();
    buildTreeMenu();
    askForModelFiles();
    refresh();
}

// The model bar: the list of categorization models and the commands on the model file.
QHBoxLayout* DictionaryTreePanel::buildModelBar()
{
    auto button = [this](const QString& caption) { return new QPushButton(caption, this); };
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Categorization Model:")));
    CategorizationList = new QComboBox(this);
    CategorizationList->setMinimumContentsLength(24);
    bar->addWidget(CategorizationList, 1);
    QPushButton* open = button(tr("Open"));
    QPushButton* save = button(tr("Save"));
    QPushButton* saveAs = button(tr("Save as"));
    QPushButton* create = button(tr("New"));
    QPushButton* remove = button(tr("Delete"));
    QPushButton* describe = button(tr("Options"));
    for (QPushButton* b : { open, save, saveAs, create, remove, describe })
        bar->addWidget(b);

    // The signal fires for changes made by code as well as by the user. filling_ is true while the
    // panel itself writes to the list, and without that test a refill would be taken for the
    // choice of another model.
    connect(CategorizationList, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (filling_)
            return;
        commands_.CategorizationListChange(name);
        refresh();
    });
    connect(open, &QPushButton::clicked, this, [this] {
        if (commands_.OpenCategorizationBtnClick())
            refresh();
    });
    // Saving leaves the dictionary as it is and can only affect the list of models, so the list
    // alone is filled again. Opening, creating and deleting replace the content and need the full
    // refresh.
    connect(save, &QPushButton::clicked, this, [this] {
        if (commands_.SaveCategorizationDlgClick())
            fillModelList();
    });
    connect(saveAs, &QPushButton::clicked, this, [this] {
        if (commands_.SaveCategorizationAsBtnClick())
            fillModelList();
    });
    connect(create, &QPushButton::clicked, this, [this] {
        if (commands_.NewCategorizationBtnClick())
            refresh();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (commands_.DeleteCategorizationDlgClick())
            refresh();
    });
    connect(describe, &QPushButton::clicked, this, &DictionaryTreePanel::DescribeBtnClick);
    return bar;
}

// The category tree and the editing buttons beside it.
QHBoxLayout* DictionaryTreePanel::buildTreeAndButtons()
{
    auto button = [this](const QString& caption) { return new QPushButton(caption, this); };
    tree_ = new CategoryTreeWidget(this);
    tree_->setModel(&model_);
    AddBtn = button(tr("Add"));
    RemoveBtn = button(tr("Remove"));
    EditButton = button(tr("Edit"));
    MoveToBtn = button(tr("Move to..."));
    CommentBtn = button(tr("Comment"));
    UndoBtn = button(tr("Undo"));
    MergeBtn = button(tr("Merge"));
    SortBtn = button(tr("Sort"));
    SortBtn->setObjectName(QStringLiteral("SortBtn"));
    MoveUp = button(QStringLiteral("\u2191"));
    MoveDown = button(QStringLiteral("\u2193"));
    MoveLeft = button(QStringLiteral("\u2190"));
    MoveRight = button(QStringLiteral("\u2192"));
    // In a caption a single "&" marks the keyboard mnemonic and "&&" shows one ampersand, so this
    // reads "Drag & drop editing" with D as the mnemonic.
    DragDrop = new QCheckBox(tr("&Drag && drop editing"), this);
    CanSelect = new QCheckBox(tr("Select items"), this);
    // "Suggest" opens its menu ("&Basic..."); the thesaurus subsystem fills in the command.
    SuggestBtn = button(tr("Suggest"));
    SuggestBtn->setObjectName(QStringLiteral("SuggestBtn"));
    SuggestBtn->setToolTip(tr("Edit selected words"));
    SuggestMenu = new QMenu(SuggestBtn);
    SuggestMenu->setObjectName(QStringLiteral("SuggestMenu"));
    Basic1 = SuggestMenu->addAction(tr("&Basic..."));
    Basic1->setObjectName(QStringLiteral("Basic1"));
    Basic1->setEnabled(false);
    SuggestBtn->setMenu(SuggestMenu);
    ViewDef = new QCheckBox(tr("View definition"), this);
    ViewDef->setObjectName(QStringLiteral("ViewDef"));
    // The side panel is a widget of its own so that it sees double clicks (the makers' tools).
    auto* sidePanel = new QWidget(this);
    // eventFilter compares this object name before it acts, so the name has to be the same in both
    // places.
    sidePanel->setObjectName(QStringLiteral("AdvPanel4"));
    sidePanel->installEventFilter(this);
    auto* side = new QVBoxLayout(sidePanel);
    side->setContentsMargins(0, 0, 0, 0);
    // The element type is spelled out because the list mixes push buttons and check boxes, from
    // which the compiler can't deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*> { AddBtn, RemoveBtn, EditButton, MoveToBtn, CommentBtn, UndoBtn,
             MergeBtn, SortBtn, SuggestBtn, DragDrop, CanSelect, ViewDef })
        side->addWidget(w);
    // The arrows form a cross on a grid of three by three, with up and down in the middle column
    // and left and right in the middle row.
    auto* arrows = new QGridLayout;
    arrows->addWidget(MoveUp, 0, 1);
    arrows->addWidget(MoveLeft, 1, 0);
    arrows->addWidget(MoveRight, 1, 2);
    arrows->addWidget(MoveDown, 2, 1);
    side->addLayout(arrows);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(tree_, 1);
    body->addWidget(sidePanel);
    return body;
}

// "Active" with the option bar, and the sheet's export, print and publish buttons.
QHBoxLayout* DictionaryTreePanel::buildSheetRow()
{
    auto button = [this](const QString& caption) { return new QPushButton(caption, this); };
    // "Active": the run counts the categories of this dictionary.
    CategorizationActive = new QCheckBox(tr("Active"), this);
    CategorizationActive->setObjectName(QStringLiteral("CategorizationActive"));
    ExportCatBtn = button(tr("Export"));
    ExportCatBtn->setObjectName(QStringLiteral("ExportCatBtn"));
    ExportCatBtn->setToolTip(tr("Export the dictionary as a table"));
    PrintDictBtn = button(tr("Print"));
    PrintDictBtn->setObjectName(QStringLiteral("PrintDictBtn"));
    PublishBtn = button(tr("Publish"));
    PublishBtn->setObjectName(QStringLiteral("PublishBtn"));
    PublishBtn->setToolTip(tr("Publish categorization model..."));
    // The option bar (Active, then the level controls the main window adds before its closing stretch)
    // and the sheet's buttons on its right.
    sheetBar_ = new QHBoxLayout;
    sheetBar_->addWidget(CategorizationActive);
    sheetBar_->addStretch(1);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addLayout(sheetBar_, 1);
    for (QPushButton* b : { ExportCatBtn, PrintDictBtn, PublishBtn })
        sheetRow->addWidget(b);
    connect(ExportCatBtn, &QPushButton::clicked, this, &DictionaryTreePanel::ExportCatBtnClick);
    connect(PrintDictBtn, &QPushButton::clicked, this, &DictionaryTreePanel::PrintDictBtnClick);
    connect(PublishBtn, &QPushButton::clicked, this, &DictionaryTreePanel::publishModel);
    connect(CategorizationActive, &QCheckBox::toggled, this, &DictionaryTreePanel::CategorizationActiveClick);
    return sheetRow;
}

// The editing buttons' commands: adding (its menu), removing, moving, merging, sorting, undoing.
void DictionaryTreePanel::connectEditing()
{
    connect(MergeBtn, &QPushButton::clicked, this, [this] {
        if (commands_.MergeBtnClick())
            refresh();
    });
    auto* addMenu = new QMenu(AddBtn);
    addMenu->setObjectName(QStringLiteral("AddItemsMenu"));
    addMenu->addAction(tr("Words / Phrases..."), this, &DictionaryTreePanel::addWords);
    addMenu->addAction(tr("Categories..."), this, &DictionaryTreePanel::addCategories);
    addMenu->addAction(tr("Proximity Rule..."), this, &DictionaryTreePanel::RuleEdBtnClick)
        ->setObjectName(QStringLiteral("Rules1"));
    addMenu->addAction(tr("RegEx..."), this, &DictionaryTreePanel::addRegularExpression)
        ->setObjectName(QStringLiteral("RegularExpression1"));
    AddBtn->setMenu(addMenu);
    connect(RemoveBtn, &QPushButton::clicked, this, &DictionaryTreePanel::RemoveBtnClick);
    connect(EditButton, &QPushButton::clicked, this, &DictionaryTreePanel::EditButtonClick);
    connect(MoveToBtn, &QPushButton::clicked, this, &DictionaryTreePanel::moveEntriesTo);
    // The lambda fixes the argument to true. Connected directly, clicked would pass its own
    // checked value, which is false for a plain button, and the question about sorting categories
    // would never be asked.
    connect(SortBtn, &QPushButton::clicked, this, [this] { SortBtnClick(true); });
    connect(CommentBtn, &QPushButton::clicked, this, &DictionaryTreePanel::CommentBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &DictionaryTreePanel::UndoCategorizationBtnClick);
    // One handler serves the four arrows: it receives the model's move as a member function
    // pointer, applies it to the focused entry and hands the index that comes back to the tree's
    // refresh. The old index can't be used there, because the move may have given the entry
    // another place. It is a local, so the connections below each capture a copy.
    auto arrow = [this](int (CategorizationModel::*move)(int)) {
        const int i = tree_->focusedEntry();
        if (i < 0)
            return;
        tree_->refresh((model_.*move)(i));
    };
    connect(MoveUp, &QPushButton::clicked, this, [arrow] { arrow(&CategorizationModel::moveUp); });
    connect(MoveDown, &QPushButton::clicked, this, [arrow] { arrow(&CategorizationModel::moveDown); });
    connect(MoveLeft, &QPushButton::clicked, this, [arrow] { arrow(&CategorizationModel::moveLeft); });
    connect(MoveRight, &QPushButton::clicked, this, [arrow] { arrow(&CategorizationModel::moveRight); });
    connect(DragDrop, &QCheckBox::toggled, tree_, &CategoryTreeWidget::setDragEditing);
    connect(CanSelect, &QCheckBox::toggled, tree_, &CategoryTreeWidget::setCanSelect);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &DictionaryTreePanel::RefreshButtons);
    // Edits made inside the tree widget itself have already reached the model and the view, so the
    // buttons and the listeners are all that is left to update.
    connect(tree_, &CategoryTreeWidget::modelEdited, this, [this] {
        RefreshButtons();
        emit dictionaryChanged();
    });
}

// The tree's menu: expand, collapse and the selected items' keyword-in-context.
void DictionaryTreePanel::buildTreeMenu()
{
    ExpandPopup = new QMenu(tree_);
    ExpandPopup->setObjectName(QStringLiteral("ExpandPopup"));
    addEditingItemsToTreeMenu();
    ExpandPopup->addAction(tr("&Expand all"), tree_, &QTreeWidget::expandAll);
    ExpandPopup->addAction(tr("&Collapse all"), tree_, &QTreeWidget::collapseAll);
    ExpandPopup->addSeparator();
    QAction* kwic = ExpandPopup->addAction(tr("Keyword-In-Context"), this, [this] {
        // Only an item opens the contexts: its words and those of the other selected items.
        const int focus = tree_->focusedEntry();
        if (!keywordInContext || focus < 0 || !model_.isItem(focus))
            return;
        // Categories and rules in the selection are passed over, and the remaining words are
        // joined with semicolons, as in "car;bus". If nothing but rules was selected the list
        // stays empty and no search starts.
        QStringList words;
        for (int i : tree_->selectedEntries())
            if (model_.isItem(i) && !model_.isRule(i))
                words << CategorizationModel::itemWord(model_.text(i)).trimmed();
        if (!words.isEmpty())
            keywordInContext(words.join(u';'));
    });
    kwic->setObjectName(QStringLiteral("Keywordincontext2"));
    QAction* find = ExpandPopup->addAction(tr("Find..."), this, &DictionaryTreePanel::findInTree);
    find->setObjectName(QStringLiteral("Find4"));
    // Shown beside the item; the main window's own Ctrl+F opens the same search.
    find->setShortcut(QKeySequence::Find);
    // The narrow context keeps this action from competing with the main window's Ctrl+F. With two
    // active shortcuts on the same key in one window, Qt reports the key as ambiguous and triggers
    // neither.
    find->setShortcutContext(Qt::WidgetShortcut);
    // Focus and selection change while the menu is closed, so the state is worked out each time it
    // is about to open. The test is stricter than the one in the handler, since a focused rule
    // also disables the command.
    connect(ExpandPopup, &QMenu::aboutToShow, this, [this, kwic] {
        const int focus = tree_->focusedEntry();
        kwic->setEnabled(keywordInContext && focus >= 0 && model_.isItem(focus) && !model_.isRule(focus));
    });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget such as the tree the requested position is in viewport coordinates.
    // Mapping it from the tree itself would shift the menu by the frame and the header.
    connect(tree_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { ExpandPopup->popup(tree_->viewport()->mapToGlobal(at)); });
}

// The dialog does not search by itself: it gets the model's case setting to start with and a
// callback that runs each request on the tree.
void DictionaryTreePanel::findInTree()
{
    constexpr int kDictionaryTreeFindTag = 0;
    showFindDialog(this, kDictionaryTreeFindTag, model_.options().CaseSensitive,
        [this](const FindRequest& r) { FindInTree(*tree_, r); });
}

// The tree's menu items that edit: the sheet's commands on the entry under the pointer, the check marks
// of "Select items", the unbreakable and concealed markers of a category, and the tree's font size.
void DictionaryTreePanel::addEditingItemsToTreeMenu()
{
    // The Add button's own menu is reused as a submenu, so both places offer the same actions and
    // an item added to one appears in the other. The button shows no menu title, but a submenu
    // needs one for its caption.
    QMenu* addMenu = AddBtn->menu();
    addMenu->setTitle(tr("Add"));
    QAction* add = ExpandPopup->addMenu(addMenu);
    add->setObjectName(QStringLiteral("Add1"));
    QAction* edit = ExpandPopup->addAction(tr("Edit..."), this, &DictionaryTreePanel::EditButtonClick);
    edit->setObjectName(QStringLiteral("Edit"));
    QAction* remove = ExpandPopup->addAction(tr("Remove"), this, &DictionaryTreePanel::RemoveBtnClick);
    remove->setObjectName(QStringLiteral("Remove1"));
    // A shortcut works through the widgets its action belongs to. Adding the action to the tree as
    // well makes Ctrl+X work while the tree or a child of it has the focus, without opening the
    // menu, and leaves the key alone in text fields elsewhere.
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    remove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tree_->addAction(remove);
    QAction* moveTo = ExpandPopup->addAction(tr("Move to..."), this, &DictionaryTreePanel::moveEntriesTo);
    moveTo->setObjectName(QStringLiteral("Moveto1"));
    QAction* comment = ExpandPopup->addAction(tr("Comment..."), this, &DictionaryTreePanel::CommentBtnClick);
    comment->setObjectName(QStringLiteral("Comment1"));

    QAction* checkSeparator = ExpandPopup->addSeparator();
    // The check marks are written straight into the model's nodes, which covers collapsed entries
    // too but bypasses the model's editing methods. That is why the redraw, the changed mark and
    // the signal follow by hand.
    auto checkAll = [this](bool on) {
        for (int i = 0; i < model_.tree.count(); ++i)
            model_.tree.nodes[i].checked = on;
        tree_->refresh(tree_->focusedEntry());
        model_.markChanged();
        emit dictionaryChanged();
    };
    QAction* selectAll = ExpandPopup->addAction(tr("&Select all"), this, [checkAll] { checkAll(true); });
    selectAll->setObjectName(QStringLiteral("CheckAll"));
    QAction* unselectAll = ExpandPopup->addAction(tr("&Unselect all"), this, [checkAll] { checkAll(false); });
    unselectAll->setObjectName(QStringLiteral("UncheckAll"));

    // The selection's own "Select all" and "Deselect all", collapsed entries included: offered while the
    // tree is multi-select, that is while drag editing is off. Ctrl+A is "Select all".
    auto selectEvery = [this](bool on) {
        // Each item whose state really changes makes the tree emit itemSelectionChanged, which
        // runs RefreshButtons, so the loop can take noticeable time on a large dictionary. An
        // entry for which the tree returns no item is skipped.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (int i = 0; i < model_.tree.count(); ++i)
            if (QTreeWidgetItem* item = tree_->itemForEntry(i))
                item->setSelected(on);
        QApplication::restoreOverrideCursor();
    };
    QAction* selectSeparator = ExpandPopup->addSeparator();
    QAction* selectEntries = ExpandPopup->addAction(tr("Select all"), this, [selectEvery] { selectEvery(true); });
    selectEntries->setObjectName(QStringLiteral("Selectall1"));
    selectEntries->setShortcut(QKeySequence::SelectAll);
    selectEntries->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tree_->addAction(selectEntries);
    QAction* deselectEntries = ExpandPopup->addAction(tr("Deselect all"), this, [selectEvery] { selectEvery(false); });
    deselectEntries->setObjectName(QStringLiteral("Deselectall1"));
    connect(ExpandPopup, &QMenu::aboutToShow, this, [this, selectSeparator, selectEntries, deselectEntries] {
        for (QAction* a : { selectSeparator, selectEntries, deselectEntries })
            a->setVisible(!tree_->dragEditing());
    });
    // The visibility set above is only brought up to date when the menu opens. Ctrl+A must follow
    // the drag editing box at once, even if the menu was never shown, so the action is also
    // enabled and disabled from the box itself.
    connect(DragDrop, &QCheckBox::toggled, selectEntries,
        [selectEntries](bool dragEditing) { selectEntries->setEnabled(!dragEditing); });

    // "Unbreakable" and "Conceal results": Yes or No for the focused category's marker.
    auto markerMenu = [this](const QString& title, const char* name, void (*set)(CategorizationModel&, int, bool)) {
        auto* menu = ExpandPopup->addMenu(title);
        menu->menuAction()->setObjectName(QLatin1String(name));
        auto* group = new QActionGroup(menu);
        // Yes is created first and so gets index 0 in the menu, with No at index 1. The code that
        // sets the check marks when the menu opens picks the action by these positions.
        for (const bool on : { true, false }) {
            // This runs on triggered, which setChecked does not emit, so setting the marks when
            // the menu opens writes nothing back to the model. The focus is read at the moment of
            // the click, and entries other than categories are left untouched.
            QAction* a = menu->addAction(on ? tr("Yes") : tr("No"), this, [this, set, on] {
                const int focus = tree_->focusedEntry();
                if (focus < 0 || !model_.isCategory(focus))
                    return;
                set(model_, focus, on);
                tree_->refresh(focus);
                emit dictionaryChanged();
            });
            a->setCheckable(true);
            group->addAction(a);
        }
        return menu;
    };
    QMenu* unbreakable = markerMenu(tr("Unbreakable"), "LockOn", &SetEntryLocked);
    QMenu* conceal = markerMenu(tr("Conceal results"), "HideOn", &SetEntryHidden);

    QMenu* font = ExpandPopup->addMenu(tr("Font"));
    font->menuAction()->setObjectName(QStringLiteral("FontMenu"));
    auto* sizes = new QActionGroup(font);
    // QT_TR_NOOP only marks the captions for the translation tools; the translation itself happens
    // in the tr call of the loop, since a table of plain C strings can't hold it.
    const struct {
        const char* caption;
        int points;
    } fontSizes[] = { { QT_TR_NOOP("Smaller"), 7 }, { QT_TR_NOOP("Small"), 8 }, { QT_TR_NOOP("Normal"), 9 },
        { QT_TR_NOOP("Large"), 10 }, { QT_TR_NOOP("Larger"), 12 } };
    for (const auto& f : fontSizes) {
        // The size is captured by value because the table and the loop variable are gone by the
        // time the action is used. The font is copied from the tree first, so that family and
        // style stay as they are.
        QAction* a = font->addAction(tr(f.caption), this, [this, points = f.points] {
            QFont treeFont = tree_->font();
            treeFont.setPointSize(points);
            tree_->setFont(treeFont);
            emit fontSizeChosen(points);
        });
        a->setCheckable(true);
        // This sets the starting check mark on Normal without changing the tree's font, because
        // checking an action from code does not trigger it.
        a->setChecked(f.points == 9);
        sizes->addAction(a);
    }
    ExpandPopup->addSeparator();

    // The items take their state from the sheet's buttons, so the conditions for editing stay in
    // RefreshButtons. Edit, Remove and Move to also ask for a focused entry, and Move to for an
    // item: with a category focused it is disabled here even when its button is enabled.
    connect(ExpandPopup, &QMenu::aboutToShow, this,
        [this, add, edit, remove, moveTo, comment, checkSeparator, selectAll, unselectAll, unbreakable, conceal] {
            const int focus = tree_->focusedEntry();
            add->setEnabled(AddBtn->isEnabled());
            edit->setEnabled(focus >= 0 && EditButton->isEnabled());
            remove->setEnabled(focus >= 0 && RemoveBtn->isEnabled());
            moveTo->setEnabled(focus >= 0 && model_.isItem(focus) && MoveToBtn->isEnabled());
            comment->setEnabled(CommentBtn->isEnabled());
            const bool checks = CanSelect->isChecked();
            for (QAction* a : { checkSeparator, selectAll, unselectAll })
                a->setVisible(checks);
            const bool category = focus >= 0 && model_.isCategory(focus);
            unbreakable->menuAction()->setVisible(category);
            unbreakable->menuAction()->setEnabled(category);
            conceal->menuAction()->setEnabled(category);
            if (category) {
                const QString path = model_.path(focus);
                // A locked category checks action 0, Yes, and any other checks action 1, No. Both
                // markers are looked up by the path of the category, not by its index. The
                // exclusive group clears the other mark.
                unbreakable->actions().at(model_.info.IsCategoryLocked(path) ? 0 : 1)->setChecked(true);
                conceal->actions().at(model_.info.IsCategoryHidden(path) ? 0 : 1)->setChecked(true);
            }
        });
}

// Where the model files are chosen (tests answer in their place).
void DictionaryTreePanel::askForModelFiles()
{
    askModelToOpen = [this](const QString& startFile) {
        return QFileDialog::getOpenFileName(
            this, QString(), startFile, tr("Categorization models (*.wmodel *.WMODEL)"));
    };
    // A dialog object is used instead of the static save function because only the object accepts
    // a default suffix: "survey" typed without an extension comes back as "survey.wmodel".
    // Cancelling gives an empty string, just as in the open dialog.
    askModelToSave = [this](const QString& startFolder) {
        QFileDialog dialog(this, QString(), startFolder, tr("Verbarix categorization process (*.wmodel)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("wmodel"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

// Words come either from askWords, when it is set, or from the dialog. The enabled state of the
// Add button is the rule for whether entries may be added, and it is tested here so that it also
// holds for a call that does not come from the button.
void DictionaryTreePanel::addWords()
{
    if (!AddBtn->isEnabled())
        return;
    if (askWords) {
        QString words;
        if (!askWords(words) || words.trimmed().isEmpty())
            return;
        // A single backslash as target means that there is no category to add to, and the model
        // expects an empty path for that case. Any other target is passed on as it is.
        const QString target = AddWordsCategory(model_, tree_->focusedEntry());
        model_.AddAllInclusionWOrds(words, target == QLatin1String("\\") ? QString() : target, QString());
    } else {
        // ChangeToCategory() is reached through the class and not through this dialog, so its
        // value outlives a single dialog. When no entry is focused it is left alone and the dialog
        // starts with the category set before.
        AddWordsDialog dialog(model_, this);
        // A focused category receives the words even while it is empty; an item's category otherwise.
        if (model_.tree.count() > 0 && tree_->focusedEntry() >= 0)
            AddWordsDialog::ChangeToCategory() = AddWordsCategory(model_, tree_->focusedEntry());
        dialog.setMode(AddWordsDialog::Mode::Words);
        // Each "&Add" shows in the tree behind the dialog at once.
        connect(&dialog, &AddWordsDialog::added, this, &DictionaryTreePanel::afterAdding);
        dialog.ShowForm(true, false);
    }
    afterAdding();
}

void DictionaryTreePanel::addCategories()
{
    if (!AddBtn->isEnabled())
        return;
    // A sub-category goes under the focused category (or the category of the focused item); without a
    // focused entry only a main category can be made.
    const QString target = AddWordsCategory(model_, tree_->focusedEntry());
    // The backslash again stands for the top level. With a category such as "\Transport" focused,
    // sub is true and the new names go under it; with nothing focused, sub is false and they
    // become main categories.
    bool sub = target != QLatin1String("\\");
    if (askCategories) {
        QString names;
        if (!askCategories(names, sub) || names.trimmed().isEmpty())
            return;
        // A negative result means that nothing was added, so the tree is left as it is and no
        // change is announced.
        if (AddCategories(model_, names, sub ? target : QString()) < 0)
            return;
    } else {
        AddWordsDialog dialog(model_, this);
        AddWordsDialog::ChangeToCategory() = target;
        dialog.setMode(sub ? AddWordsDialog::Mode::SubCategory : AddWordsDialog::Mode::MainCategory);
        connect(&dialog, &AddWordsDialog::added, this, &DictionaryTreePanel::afterAdding);
        dialog.ShowForm(true, false);
    }
    afterAdding();
}

// Common ending of the adding commands, also called for each addition while the dialog is still
// open. lastAddedItem is tested against the present size because it may be unset or too large by
// now: with 5 entries, 4 is passed on to the tree, while 5 or a negative value becomes -1, meaning
// no particular entry.
void DictionaryTreePanel::afterAdding()
{
    tree_->refresh(model_.lastAddedItem >= 0 && model_.lastAddedItem < model_.tree.count() ? model_.lastAddedItem : -1);
    RefreshButtons();
    emit dictionaryChanged();
}

// The false argument opens the editor for a new rule, with the focused entry as its context;
// EditButtonClick passes true and loads the existing text. The tree is brought up to date however
// the dialog was closed.
void DictionaryTreePanel::RuleEdBtnClick()
{
    if (!AddBtn->isEnabled())
        return;
    RuleEditorDialog dialog(model_, false, tree_->focusedEntry(), this);
    dialog.exec();
    afterAdding();
}

void DictionaryTreePanel::addRegularExpression()
{
    if (!AddBtn->isEnabled())
        return;
    RegexEditorDialog dialog(model_, this);
    dialog.exec();
    afterAdding();
}

// The box also changes when refresh copies the option into it, and filling_ keeps that from being
// taken as a user's decision. The field is stored before the options' own handler is called, so
// the handler finds the new value.
void DictionaryTreePanel::CategorizationActiveClick(bool on)
{
    if (filling_)
        return;
    TextProcessingOptions& o = model_.options();
    o.CategorizationActive = on;
    o.CategorizationActiveClick();
    emit dictionaryChanged();
}

// Clearing, filling and selecting can each make the list emit currentTextChanged, so filling_
// covers all three steps. It is set to false at the end and not restored, so a caller that needs
// the guard afterwards must set it again.
void DictionaryTreePanel::fillModelList()
{
    filling_ = true;
    CategorizationList->clear();
    CategorizationList->addItems(commands_.modelList);
    CategorizationList->setCurrentIndex(commands_.selectedModel);
    filling_ = false;
}

// Brings the whole sheet in line with the model after its content was replaced. The signal comes
// last, so its listeners find the list, the tree and the buttons already updated.
void DictionaryTreePanel::refresh()
{
    fillModelList();
    // Set a second time because fillModelList has just cleared it. Without it, a changed check
    // mark would run CategorizationActiveClick and announce an edit nobody made.
    filling_ = true;
    CategorizationActive->setChecked(model_.options().CategorizationActive);
    filling_ = false;
    tree_->refresh();
    RefreshButtons();
    emit refreshed();
}

// Derives the state of the buttons from the selection, the focus and the commands' own rules.
// Other methods read the result back from the buttons, so a condition changed here also changes
// what the tree's menu and the adding commands allow.
void DictionaryTreePanel::RefreshButtons()
{
    const QList<int> selected = tree_->selectedEntries();
    const bool focus = tree_->focusedEntry() >= 0;
    const CategorizationButtons b = commands_.RefreshButtons(focus, SelectionEditable(model_, selected));
    AddBtn->setEnabled(b.add);
    RemoveBtn->setEnabled(b.remove);
    EditButton->setEnabled(b.edit);
    MergeBtn->setEnabled(b.merge);
    // Besides the usual rule, a focused entry is enough as long as no model has been chosen from
    // the list, so a dictionary without a model file can be commented too.
    CommentBtn->setEnabled(b.comment || (focus && !commands_.modelChosen()));
    MoveToBtn->setEnabled(b.remove);
    // Sorting needs at least two entries to have an effect, while Suggest already works with one.
    SortBtn->setEnabled(b.add && model_.tree.count() > 1);
    SuggestBtn->setEnabled(b.add && model_.tree.count() > 0);
    for (QPushButton* m : { MoveUp, MoveDown, MoveLeft, MoveRight })
        m->setEnabled(b.add && focus);
    // Disabling a check box does not uncheck it. Unchecking it as well sends toggled, which turns
    // drag editing off in the tree and lets Ctrl+A work again.
    DragDrop->setEnabled(b.dragDrop);
    if (!b.dragDrop)
        DragDrop->setChecked(false);
}

// With ask false no question appears and the items alone are sorted; with ask true the answer
// decides whether categories are sorted too. The short circuit in the condition is what prevents
// the question.
void DictionaryTreePanel::SortBtnClick(bool ask)
{
    const bool sortAll = ask
        && AskYesNo(tr("Do you want to sort both items and content categories?\r\n(select NO to sort items only)"));
    SortCategorizationTree(model_, sortAll);
    tree_->refresh();
    RefreshButtons();
    emit dictionaryChanged();
}

// Chooses the editor by the text of the focused entry, and the order of the tests matters. An
// entry without "(" or with children is a category, which lets a category such as "Cars (old)"
// have parentheses in its name as long as it has children. Of the rest, a leading "~" means a
// regular expression, then come rules, and whatever remains is treated as weighted items. A
// cancelled category dialog still ends in the redraw below, while the other branches return early.
void DictionaryTreePanel::EditButtonClick()
{
    const int focused = tree_->focusedEntry();
    if (focused < 0)
        return;
    const QString text = model_.text(focused);
    if (!text.contains(u'(') || model_.hasChildren(focused)) {
        EditCategoryDialog dialog(model_, focused, this);
        if (dialog.exec() == QDialog::Accepted)
            EditCategory(model_, focused, dialog.name->text(), dialog.unbreakable->isChecked(),
                dialog.conceal->isChecked(), dialog.description->toPlainText());
    } else if (text.startsWith(u'~')) {
        // The expression is the text between "~" and the " (" before the last "(", the weight what
        // the last parentheses hold.
        const int open = int(text.lastIndexOf(u'('));
        // For "~colou?r (2)" the last "(" is at 9 and the " (" before it at 8, so the expression
        // is the 7 characters from 1, "colou?r", and the weight is "2". If no space precedes the
        // parenthesis, cut is -1 and the expression ends at the parenthesis itself.
        const int cut = int(text.lastIndexOf(QStringLiteral(" ("), open));
        const QString expression = text.mid(1, (cut < 0 ? open : cut) - 1);
        const QString weight = text.mid(open + 1, text.lastIndexOf(u')') - open - 1);
        RegexEditorDialog dialog(model_, this);
        RegexEditorDialog::RegexCategoryPath() = model_.containerPath(focused);
        dialog.FormActivate();
        // The expression is edited here, not added, so the user confirms with the dialog's
        // accepting button. The hidden button's command is called by hand further down, once the
        // old entry is out of the model.
        dialog.AddBtn->hide();
        dialog.FromStr->setText(expression);
        dialog.ToWeight->setValue(StrToFloatOtherSep(weight, 1));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Comments are kept by path, so the path has to be read while the index still names this
        // entry. The comment is cleared first, since removing the entry would otherwise leave it
        // stored under a path that no longer belongs to it.
        const QString oldPath = model_.path(focused);
        if (!model_.info.GetCategoryComment(oldPath).isEmpty())
            model_.info.SetCategoryComment(oldPath, QString());
        model_.removeEntry(focused);
        dialog.AddBtnClick();
    } else if (IsRuleEntry(text)) {
        RuleEditorDialog dialog(model_, true, focused, this);
        dialog.NewRuleToForm(text);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // A rule is replaced by removing it and adding the edited text, possibly in another
        // category. Its comment is therefore read first, cleared under the old path and handed
        // over with the new rule.
        const QString oldPath = model_.path(focused);
        const QString comment = model_.info.GetCategoryComment(oldPath);
        if (!comment.isEmpty())
            model_.info.SetCategoryComment(oldPath, QString());
        model_.removeEntry(focused);
        model_.AddInclusionWord(dialog.RuleText, dialog.RuleCategoryPath, comment, true);
    } else {
        // All selected items are edited together as one text, or the focused one when nothing is
        // selected. The category and weight shown in the dialog are those of the focused entry.
        QList<int> selected = tree_->selectedEntries();
        if (selected.isEmpty())
            selected = { focused };
        bool refused = false;
        ProgramReporter reporter(session_.progress());
        const QString words = ItemsEditText(model_, selected, &refused, reporter);
        if (refused)
            return;
        AddWordsDialog dialog(model_, this);
        AddWordsDialog::ChangeToCategory() = model_.containerPath(focused);
        dialog.setMode(AddWordsDialog::Mode::Words);
        dialog.configure(true, true);
        dialog.FromStr->setPlainText(words);
        QString item, weight;
        if (SplitItemWeight(text, item, weight))
            dialog.ToWeight->setValue(StrToFloatOtherSep(weight, 1));
        if (dialog.exec() != QDialog::Accepted || dialog.FromStr->toPlainText().trimmed().isEmpty())
            return;
        // The weight reaches the model through this field and not as an argument, so it must be
        // set before EditItems. It goes back to 1.0 afterwards so that the next words added don't
        // inherit it.
        model_.newWordWeight = dialog.ToWeight->value();
        EditItems(model_, selected, focused, dialog.FromStr->toPlainText());
        model_.newWordWeight = 1.0;
    }
    // The edit may have left fewer entries than before, so the old index is passed on only while
    // it still exists.
    tree_->refresh(focused < model_.tree.count() ? focused : -1);
    RefreshButtons();
    emit dictionaryChanged();
}

// Works on the selection alone, without falling back to the focused entry. When nothing is
// selected or nothing was removed, neither the redraw nor the change signal happens.
void DictionaryTreePanel::RemoveBtnClick()
{
    const QList<int> selected = tree_->selectedEntries();
    ProgramReporter reporter(session_.progress());
    if (selected.isEmpty() || RemoveEntries(model_, selected, reporter) == 0)
        return;
    tree_->refresh();
    RefreshButtons();
    emit dictionaryChanged();
}

// With at most one entry selected the focused entry is moved, so focus wins over a single
// selection; a larger selection is moved as a whole. The target is remembered and offered again
// the next time.
void DictionaryTreePanel::moveEntriesTo()
{
    QList<int> selected = tree_->selectedEntries();
    if (selected.size() <= 1 && tree_->focusedEntry() >= 0)
        selected = { tree_->focusedEntry() };
    if (selected.isEmpty())
        return;
    SelectCategoryDialog dialog(model_, lastMoveTarget_, this);
    // Lets the user create the target category while choosing it. The new entry goes straight into
    // the model, so it stays there even if the move is then cancelled.
    dialog.addCategory = [this] { addCategories(); };
    const int result = execDialog ? execDialog(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return;
    lastMoveTarget_ = dialog.chosenPath();
    // Entries made by "Add word or category" shift the indexes: the selection is read again.
    selected = tree_->selectedEntries();
    if (selected.size() <= 1 && tree_->focusedEntry() >= 0)
        selected = { tree_->focusedEntry() };
    ProgramReporter reporter(session_.progress());
    MoveEntriesTo(model_, selected, lastMoveTarget_, reporter);
    tree_->refresh();
    emit dictionaryChanged();
}

// Whether something is written depends on the stored comment having changed, not on how the dialog
// was closed. The stored form includes the digit of the label, so choosing another colour counts
// as a change even when the text is the same.
void DictionaryTreePanel::CommentBtnClick()
{
    const int focused = tree_->focusedEntry();
    if (focused < 0)
        return;
    const QString old = model_.info.GetCategoryComment(model_.path(focused));
    CommentDialog dialog(session_, this);
    dialog.setComment(old);
    dialog.exec();
    const QString comment = dialog.comment();
    if (comment == old)
        return;
    QList<int> selected = tree_->selectedEntries();
    if (selected.isEmpty())
        selected = { focused };
    // The comment shown was that of the focused entry, but the new one is given to every selected
    // entry and takes the place of their own comments.
    SetEntriesComment(model_, selected, comment);
    tree_->refresh(focused);
}

// The dialog works on the model itself and its result is not examined, so the tree and the buttons
// are brought up to date after any closing.
void DictionaryTreePanel::UndoCategorizationBtnClick()
{
    UndoDialog dialog(model_, this);
    dialog.exec();
    tree_->refresh();
    RefreshButtons();
    emit dictionaryChanged();
}

void DictionaryTreePanel::DescribeBtnClick()
{
    DictionaryInfoDialog dialog(model_, this);
    dialog.exec();
    // The locks may have changed: the option controls and the list sheets follow on refreshed().
    refresh();
}

// An empty string means that no file was chosen, and the same comes back when no function is set
// to ask for one.
QString DictionaryTreePanel::chooseModelToOpen(const QString& startFile)
{
    return askModelToOpen ? askModelToOpen(startFile) : QString();
}

QString DictionaryTreePanel::chooseModelToSave(const QString& startFolder)
{
    return askModelToSave ? askModelToSave(startFolder) : QString();
}

// Tells the caller the chosen file and also which filter was active, since the extension alone
// need not settle how the file is to be read.
QString DictionaryTreePanel::chooseFileToMerge(const QString& startFolder, int& filterIndex)
{
    const QStringList filters
        = { tr("Verbarix Categorization formats (*.wmodel *.cat)"), tr("Verbarix Categorization Model (*.wmodel)"),
              tr("Verbarix Categorization Dictionary (*.cat)"), tr("Marrowby Codebook (*.qpj *.wpj *.MCB *.mcb)"),
              tr("Dictionary tables (*.tab *.tsv *.csv *.xls *.xlsx *.xml *.mdb)") };
    QString selected;
    const QString file
        = QFileDialog::getOpenFileName(this, QString(), startFolder, filters.join(QStringLiteral(";;")), &selected);
    // The filter index counts from 1: choosing the third filter gives 3. If the dialog reports no
    // known filter, indexOf gives -1 and the result is 0.
    filterIndex = int(filters.indexOf(selected)) + 1;
    return file;
}

// The import is done by a function set from outside the panel; without one the answer is false,
// the same as for a failed import.
bool DictionaryTreePanel::importTable(const QString& file, const QString& dictionaryFile)
{
    return importTableFile && importTableFile(file, dictionaryFile);
}

// Starts in the folder of the current model, or in the general model folder if there is none. The
// filter number counts from 1, as in chooseFileToMerge, and serves together with the file name to
// determine the format.
void DictionaryTreePanel::ExportCatBtnClick()
{
    const QString start = commands_.currentModel().isEmpty() ? commands_.modelFolder
                                                             : QFileInfo(commands_.currentModel()).absolutePath();
    int filter = 1;
    QString file;
    if (askExportFile) {
        file = askExportFile(start, filter);
    } else {
        const QStringList filters = { tr("Categorization dictionary file (*.cat)"), tr("Comma Separated Value (*.csv)"),
            tr("Tab Separated Value (*.tab)"), tr("Excel Spreadsheet (*.xls)"), tr("XML files (*.xml)") };
        QFileDialog dialog(this, tr("Save dictionary"), start, filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("cat"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        file = dialog.selectedFiles().first();
        filter = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    }
    if (file.isEmpty())
        return;
    // The format is settled first, because the final file name is then derived from it. The file
    // must be written, and later opened, under that second name and not the one the user typed.
    const DictionaryExportFormat format = DictionaryExportFormatFor(file, filter);
    file = DictionaryExportFileName(file, format);
    QString error;
    if (!ExportDictionaryTree(model_.tree, file, format, &error)) {
        ShowProgramMessage(error);
        return;
    }
    // The offer to open is made for the CSV, Excel and XML formats alone; a tab separated table or
    // a dictionary file is written without a question. The format test comes first, so the
    // question does not appear for those.
    if ((format == DictionaryExportFormat::Csv || format == DictionaryExportFormat::Xls
            || format == DictionaryExportFormat::Xml)
        && AskYesNo(tr("Do you want to open the file?"))) {
        if (openFile)
            openFile(file);
        else if (!OpenWithDesktopProgram(file))
            ShowProgramMessage(NoProgramOpensText(file));
    }
}

// The dialog gets the tree's current font and the state of the "Select items" box, so the printout
// can follow what the sheet shows at this moment.
void DictionaryTreePanel::PrintDictBtnClick()
{
    PrintTreeDialog dialog(session_.settings(), true, model_.tree, model_.exclusion, CanSelect->isChecked(),
        commands_.currentModel(), tree_->font(), this);
    if (runPrintDialog)
        runPrintDialog(dialog);
    else
        dialog.exec();
}

void DictionaryTreePanel::publishModel()
{
    // The Models folder the first time, the folder last chosen afterwards.
    static QString lastFolder;
    const QString start = lastFolder.isEmpty() ? session_.program().ModelsFolder : lastFolder;
    QString file;
    if (askPublishFile) {
        file = askPublishFile(start);
    } else {
        QFileDialog dialog(this, QString(), start, tr("Verbarix categorization model (*.wcat)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("wcat"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().first();
    }
    if (file.isEmpty())
        return;
    // The folder is remembered before publishing starts, so a failed attempt also begins there
    // next time. Being static, it is shared by all panels and lasts until the program ends.
    lastFolder = QFileInfo(file).absolutePath();
    QString error;
    // The lambda lets the publishing code ask about overlaps without knowing any dialog: it
    // receives the message and gets the user's answer back. Errors come through the string and are
    // shown when the result is false.
    ProgramReporter reporter(session_.progress());
    if (!PublishCategorizationModel(
            model_, commands_.currentModel(), file, session_.lastOutcome(), session_.program(), session_.settings(),
            session_.progress(), reporter,
            [this](const QString& message) { return OverlapWarningDialog::ask(session_.theme(), message); }, &error))
        ShowProgramMessage(error);
}

// The choice is filled in on OK only. After a cancel the caller gets false and its KeepChoice is
// unchanged.
bool DictionaryTreePanel::chooseListsToKeep(
    int exclusionCount, int itemCount, int categoryCount, int substitutionCount, KeepChoice& choice)
{
    NewProcessDialog dialog(exclusionCount, itemCount, categoryCount, substitutionCount, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.exclusion = dialog.exclusion->isChecked();
    choice.categorization = dialog.categorization->isChecked();
    choice.substitution = dialog.substitution->isChecked();
    return true;
}

bool DictionaryTreePanel::chooseCategoriesToMerge(const CategoryTree& file, QStringList& chosenPaths)
{
    SelectCategoriesDialog dialog(file, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosenPaths = dialog.chosenPaths();
    return true;
}

// Acts on a double click in the side panel, recognised by its object name. The cast relies on the
// event type tested before it. The event is not consumed: the base implementation returns false
// and the panel goes on to handle the click.
bool DictionaryTreePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("AdvPanel4"))
        treeDoubleClicked(static_cast<QMouseEvent*>(event)->modifiers());
    return QWidget::eventFilter(watched, event);
}

// Does nothing outside developer mode, and nothing without a modifier. Alt is tested first, so
// Ctrl and Alt together cut the dictionary, which changes the model, while Ctrl alone just shows a
// listing.
void DictionaryTreePanel::treeDoubleClicked(Qt::KeyboardModifiers modifiers)
{
    if (!IsDeveloperMode())
        return;
    if (modifiers & Qt::AltModifier) {
        CutDictionaryForTrials(model_);
        model_.markChanged();
        tree_->refresh();
        RefreshButtons();
        emit dictionaryChanged();
        ShowProgramMessage(tr("Finished"));
    } else if (modifiers & Qt::ControlModifier) {
        ShowProgramMessage(CategoryChildrenListing(model_));
    }
}

// Shortens the dictionary to the first "keep" children of each main category and gives the
// remaining items weight 1. The result is the number of entries removed, descendants included, but
// not the number of items reweighted. With keep 2, a category with four childless children loses
// the fourth and then the third and adds 2. The caller has to mark the model as changed.
int CutDictionaryForTrials(CategorizationModel& model, int keep)
{
    int removed = 0;
    // From the last category too: a cut moves the entries after it, so the indexes of the categories
    // after a cut one would name other entries, or none.
    const QList<int> tops = model.children(-1);
    for (qsizetype t = tops.size() - 1; t >= 0; --t) {
        const int top = tops[t];
        if (!model.isCategory(top))
            continue;
        const QList<int> kids = model.children(top);
        // From the last, so that the indexes of the earlier children stay valid.
        for (qsizetype k = kids.size() - 1; k >= keep; --k) {
            // Counted before the removal, while the index is still valid. A child at 7 whose
            // subtree ends at 10 takes up the entries 7 to 9 and counts as 3.
            removed += model.subtreeEnd(kids[k]) - kids[k];
            model.removeEntry(kids[k]);
        }
    }
    for (int i = 0; i < model.tree.count(); ++i)
        if (model.isItem(i)) {
            // The weight is in the last parentheses: a regular expression may hold parentheses of its own.
            const QString text = model.text(i);
            // In "~(a|b) (5)" the last " (" is at 6, so the first 8 characters, "~(a|b) (", are
            // kept and "1)" follows, giving "~(a|b) (1)". This relies on an item's text ending
            // with a space and its weight in parentheses.
            model.renameEntry(i, text.left(text.lastIndexOf(QStringLiteral(" (")) + 2) + QStringLiteral("1)"));
        }
    return removed;
}

// Gives one line for each main category, with its direct children only and without the name of the
// category itself. Items at the top level are left out.
QString CategoryChildrenListing(const CategorizationModel& model)
{
    QStringList lines;
    for (int top : model.children(-1)) {
        if (!model.isCategory(top))
            continue;
        // Each child is followed by a comma, the last one too, so two children read "car,bus,". A
        // category without children still yields an empty line, which keeps the lines in step with
        // the main categories.
        QString line;
        for (int child : model.children(top))
            line += CategorizationModel::itemWord(model.text(child)) + u',';
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace vx

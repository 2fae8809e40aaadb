// The keyword-in-context window.
#include "kwic/ui/KwicWindow.h"

#include "kwic/KwicReport.h"
#include "kwic/ui/ReportWindow.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "data/variables/VariableInfo.h"
#include "engine/dictionary/WordCharacterSets.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "engine/ui/model/CategoryTreeWidget.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/wordlists/WordLists.h"
#include "kwic/KwicDictionary.h"
#include "kwic/KwicReport.h"
#include "kwic/ui/KwicOutlineTree.h"
#include "kwic/ui/KwicWindowDefinition.h"
#include "kwic/ui/ReportWindow.h"
#include "kwic/ui/TargetDialog.h"
#include "mainwindow/ui/DataWindowPort.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{

    const QChar kNbsp(0x00A0);

    // A typed blank becomes "_": a pattern's phrase is one item.
    class PatternEdit : public QLineEdit
    {
    public:
        using QLineEdit::QLineEdit;
        // Decides whether lower-case letters are folded as they are typed. KWICListChange sets it
        // from the session's case option each time it runs, so a change of that option takes
        // effect when the source is next refreshed.
        bool upperCase = true;

    protected:
        // Handles single key presses, so text set by code, such as the keyword showContexts passes
        // in, is taken as it stands. Keys without a printable lower-case letter (arrows,
        // Backspace, Enter) fall through to the base class, which also emits returnPressed, the
        // signal that starts a search.
        void keyPressEvent(QKeyEvent* event) override
        {
            const QString text = event->text();
            if (text == QStringLiteral(" ")) {
                insert(QStringLiteral("_"));
                return;
            }
            if (upperCase && !text.isEmpty() && text.at(0).isLower()) {
                insert(CaseFold(text, WordCase::Folded)); // "ß" stays one letter
                return;
            }
            QLineEdit::keyPressEvent(event);
        }
    };

    // The left context is cut on its left, so that the words next to the keyword stay in sight.
    class LeftContextDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

    protected:
        // The elide mode of a view holds for the whole view, so the cut on the left needs a
        // delegate, which buildViews installs for column 1. The change follows the base call,
        // which fills in the text and style of the item.
        void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
        {
            QStyledItemDelegate::initStyleOption(option, index);
            option->textElideMode = Qt::ElideLeft;
        }
    };

    // The parent owns the button. The object name is set so that the button can be found by name,
    // as the other controls of the bar are.
    QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
    {
        auto* b = new QToolButton(parent);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    }

} // namespace

// ---- KwicGridModel

KwicGridModel::KwicGridModel(const KwicTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , table_(table)
{
}

// Makes view row n stand for table row n. It has to be called again whenever the table's row count
// changes, because the mapping is sized once here. The reset also drops the view's current row, so
// callers that want one set it afterwards.
void KwicGridModel::showAll()
{
    beginResetModel();
    visible_.resize(size_t(table_.rowCount()));
    for (int i = 0; i < table_.rowCount(); ++i)
        visible_[size_t(i)] = i;
    endResetModel();
}

// Takes one flag per table row and keeps the table's order: { false, true, true } gives view row 0
// = table row 1 and view row 1 = table row 2. An empty vector shows no rows, which GetKwicClick
// uses while the table is being refilled.
void KwicGridModel::showOnly(const std::vector<bool>& keep)
{
    beginResetModel();
    visible_.clear();
    for (int i = 0; i < int(keep.size()); ++i)
        if (keep[size_t(i)])
            visible_.push_back(i);
    endResetModel();
}

// A valid parent means a question about the children of a cell; Qt expects 0 there from a flat
// table, and columnCount answers alike.
int KwicGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(visible_.size());
}

int KwicGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant KwicGridModel::data(const QModelIndex& index, int role) const
{
    // The last test covers a table that has shrunk since the mapping was made: a view row may then
    // still point past its end, and the cell is drawn empty instead of being read.
    if (!index.isValid() || index.row() >= int(visible_.size()) || tableRow(index.row()) >= table_.rowCount())
        return {};
    // cell() counts rows from 1, table indexes count from 0, hence the + 1 here and elsewhere.
    // With table rows 4 and 7 visible, view row 1 is table row 7, which is read as cell row 8.
    if (role == Qt::DisplayRole)
        return table_.cell(index.column(), tableRow(index.row()) + 1);
    // The left context is set flush right and the right context flush left, so that both run up
    // against the keyword in column 2 and read as one line.
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == 1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == 3)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    }
    return {};
}

QVariant KwicGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return table_.caption(section);
    if (role == Qt::FontRole) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

// ---- KwicWindow

KwicWindow::KwicWindow(
    Session& session, OptionStore& settings, ProgramSpellChecker& spelling, QWidget* parent, MainWindowPort* form)
    : DockableWindow(QStringLiteral("KwicDlg"), tr("Keyword-In-Context"), parent)
    , session_(session)
    , settings_(settings)
    , spelling_(spelling)
    , form_(form)
{
    // The order of these calls matters. The controls must exist before anything fills them, and
    // target_ before AdjustKwicGridAndList, which prepares it. The settings are bound last, when
    // the choosers already hold the entries that the stored indexes refer to.
    buildControls();
    target_ = new TargetDialog(session_, this);
    // The search engine knows nothing of the controls; it reaches the window through these
    // callbacks. Sorting after the fill also builds the outline, because KWICSortChange ends in
    // ShowOutline.
    engine_.afterFill = [this] { KWICSortChange(); };
    engine_.recountButtons = [this](bool shown) {
        if (shown)
            ShowRecountButtons(session_.progress());
        else
            HideRecountButtons();
    };
    addToCategorization = [](QWidget* parent, const QString& words) { return AddWordsToCategorization(parent, words); };
    // Without a main window there is no exclusion list to add to.
    if (form_)
        addToExclusionList = [this](QWidget* parent, const QString& words) {
            return AddWordsToExclusionList(session_, form_->neighbourServices(), parent, words);
        };
    // editedVariable_ is read when the editor is opened, not when this function is set, so
    // EditRowDocument has to assign it before the call.
    openEditor = [this](QWidget* parent, const QString& word, const QString& context) {
        return openDocumentEditor(session_, spelling_, form_, parent, word, context, nullptr, editedVariable_);
    };
    AdjustKwicGridAndList();
    KWICListChange();
    bindSettings();
}

// The window's keys in the program settings: the controls take the stored values now and after every
// load of the settings, and what the user changes is saved with them.
void KwicWindow::bindSettings()
{
    bindOptionControl(settings_, KWICList, QStringLiteral("KwicDlg.KWICList"));
    bindOptionControl(settings_, KWICSort, QStringLiteral("KwicDlg.KWICSort"));
    bindOptionControl(settings_, ContextDelimitor, QStringLiteral("KwicDlg.ContextDelimitor"));
    bindOptionControl(settings_, KwicUserWord, QStringLiteral("KwicDlg.KwicUserWord"));
    const QString memoKey = QStringLiteral("KwicDlg.KwicMemo");
    // Gives the text view its stored height and the rows the rest, with at least 50 pixels left
    // for the rows in the request. With sizes 400 and 75, a stored 120 gives 355 and 120; a stored
    // 600 raises the total to 650 and gives 50 and 600. A height of zero or less counts as 75.
    const auto showMemoHeight = [this] {
        const int height = settings_.intValue(QStringLiteral("KwicDlg.KwicMemo"));
        const QList<int> sizes = memoSplitter_->sizes();
        const int total = qMax(sizes.value(0) + sizes.value(1), height + 50);
        memoSplitter_->setSizes({ total - (height > 0 ? height : 75), height > 0 ? height : 75 });
    };
    showMemoHeight();
    // Dragging the splitter writes the height to the settings, which notifies this listener in
    // turn; movingMemo_ keeps that echo from resizing the splitter under the user's hand. A new
    // source index arrives here too, and that is what refills the keyword chooser.
    settingsListener_ = settings_.subscribe([this, memoKey, showMemoHeight](const QString& name) {
        if (name == memoKey && !movingMemo_)
            showMemoHeight();
        else if (name == QStringLiteral("KwicDlg.KWICList"))
            KWICListChange();
    });
    connect(memoSplitter_, &QSplitter::splitterMoved, this, [this, memoKey] {
        const ReentryGuard guard(movingMemo_);
        settings_.setValue(memoKey, memoSplitter_->sizes().value(1));
    });
}

KwicWindow::~KwicWindow()
{
    // The listener holds a pointer to this window, so it must be gone before the window is; a
    // later change of a setting would otherwise call into a destroyed object. The settings store
    // therefore has to outlive the window.
    settings_.unsubscribe(settingsListener_);
}

void KwicWindow::buildControls()
{
    // The bar comes first because buildViews places it in the layout. The menus need the grid and
    // the text view, and connectControls needs the lot, including the selection model that the
    // grid gets together with its model.
    buildBar();
    buildViews();
    buildGridMenu();
    buildMemoMenu();
    connectControls();
    ReportBTN2->setEnabled(false);
    updateCommandButtons();
}

// The tool bar: the source, the keyword or pattern, the sort and context choosers and the commands.
void KwicWindow::buildBar()
{
    KwicBar = new QWidget(this);
    KwicBar->setObjectName(QStringLiteral("KwicBar"));
    auto* bar = new QHBoxLayout(KwicBar);
    bar->setContentsMargins(4, 2, 4, 2);
    KWICList = new QComboBox(KwicBar);
    KWICList->setObjectName(QStringLiteral("KWICList"));
    // The position of an entry is its meaning: GetKwicClick casts the index to KwicSource, and
    // other methods compare it with 0 and 2. A new source must be added in step with that
    // enumeration.
    KWICList->addItems({ tr("Included"), tr("Leftover"), tr("User defined") });
    KeywordLabel = new QLabel(tr("Key&word:"), KwicBar);
    KWICWord = new QComboBox(KwicBar);
    KWICWord->setObjectName(QStringLiteral("KWICWord"));
    KWICWord->setMinimumContentsLength(16);
    auto* pattern = new PatternEdit(KwicBar);
    KwicUserWord = pattern;
    KwicUserWord->setObjectName(QStringLiteral("KwicUserWord"));
    KwicUserWord->setMinimumWidth(160);
    KeywordLabel->setBuddy(KWICWord);
    auto* sortLabel = new QLabel(tr("Sort:"), KwicBar);
    KWICSort = new QComboBox(KwicBar);
    KWICSort->setObjectName(QStringLiteral("KWICSort"));
    auto* contextLabel = new QLabel(tr("Context:"), KwicBar);
    ContextDelimitor = new QComboBox(KwicBar);
    ContextDelimitor->setObjectName(QStringLiteral("ContextDelimitor"));
    // These entries follow the order of ContextRule, since contextOptions casts the index to it
    // and ContextDelimitorChange compares the index with ContextRule::Window.
    ContextDelimitor->addItems({ tr("None"), tr("Paragraph"), tr("Sentences"), tr("Window of n words") });
    ContextDelimitor->setCurrentIndex(int(ContextRule::Paragraph));
    GetKwic = toolButton(KwicBar, QStringLiteral("GetKwic"), tr("Search"), tr("Search text for keywords"));
    ReportBTN2
        = toolButton(KwicBar, QStringLiteral("ReportBTN2"), tr("Report"), tr("Create keywords out of context report "));
    TargetBtn = toolButton(KwicBar, QStringLiteral("TargetBtn"), tr("Target"), tr("Select a target value  to predict"));
    // A click toggles the button before TargetBtnClick runs, so its checked state there is already
    // the new one. ShowOutline reads the same state to decide whether a target applies.
    TargetBtn->setCheckable(true);
    PrintKwicBtn = toolButton(KwicBar, QStringLiteral("PrintKwicBtn"), tr("Print"), tr("Print KWIC List"));
    SaveKWICBtn = toolButton(KwicBar, QStringLiteral("SaveKWICBtn"), tr("Save"), tr("Save KWIC list"));
    AttachBtn = toolButton(KwicBar, QStringLiteral("AttachBtn"), tr("Dock"), tr("Dock the window"));
    DetachBtn = toolButton(KwicBar, QStringLiteral("DetachBtn"), tr("Float"), tr("Detach the window"));
    AttachBtn->hide();
    // Both the keyword chooser and the pattern field go into the bar at the same place;
    // KWICListChange shows the one that fits the source and hides the other.
    for (QWidget* w : std::initializer_list<QWidget*> { KWICList, KeywordLabel, KWICWord, KwicUserWord, GetKwic,
             sortLabel, KWICSort, contextLabel, ContextDelimitor, TargetBtn, ReportBTN2, PrintKwicBtn, SaveKWICBtn })
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(AttachBtn);
    bar->addWidget(DetachBtn);
}

// The outline on the left; on the right the rows above the text view, which keeps its height.
void KwicWindow::buildViews()
{
    ETree = new KwicOutlineTree(this);

    model_ = new KwicGridModel(table_, this);
    KwicGrid = new QTableView(this);
    KwicGrid->setObjectName(QStringLiteral("KwicGrid"));
    KwicGrid->setModel(model_);
    KwicGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    KwicGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    KwicGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KwicGrid->setWordWrap(false);
    KwicGrid->verticalHeader()->hide();
    // A fixed row height derived from the font, with word wrap off, gives each hit one line
    // however long its contexts are.
    KwicGrid->verticalHeader()->setDefaultSectionSize(KwicGrid->fontMetrics().height() + 6);
    KwicGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    KwicGrid->setItemDelegateForColumn(1, new LeftContextDelegate(KwicGrid));
    KwicMemo = new QTextEdit(this);
    KwicMemo->setObjectName(QStringLiteral("KwicMemo"));
    KwicMemo->setReadOnly(true);

    auto* right = new QSplitter(Qt::Vertical, this);
    memoSplitter_ = right;
    right->addWidget(KwicGrid);
    right->addWidget(KwicMemo);
    right->setStretchFactor(0, 1);
    right->setSizes({ 400, 75 });
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(ETree);
    splitter_->addWidget(right);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({ 240, 660 });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(KwicBar);
    layout->addWidget(splitter_, 1);
}

// The rows' menu: the row's document, the dictionary entries of its keyword, copies of the table.
void KwicWindow::buildGridMenu()
{
    KwicGridPopup = new QMenu(this);
    QMenu* view = KwicGridPopup->addMenu(tr("View/Edit"));
    DocumentAction = view->addAction(tr("Document"));
    // The two texts are placeholders. prepareEntryCommands rewrites them at each opening of the
    // menu, naming the entry and its category where there is a match.
    RemoveEntryAction = KwicGridPopup->addAction(tr("Remove "), this, [this] { RemoveOrEditEntries(false); });
    EditEntryAction = KwicGridPopup->addAction(tr("Edit"), this, [this] { RemoveOrEditEntries(true); });
    QMenu* copy = KwicGridPopup->addMenu(tr("Copy"));
    copy->addAction(tr("Table as text"), this, [this] { CopyTable(0); });
    copy->addAction(tr("Table as HTML"), this, [this] { CopyTable(1); });
    copy->addAction(tr("Table as bitmap"), this, [this] { CopyTable(2); });
    connect(DocumentAction, &QAction::triggered, this, [this] {
        const QModelIndex i = KwicGrid->currentIndex();
        if (i.isValid())
            EditRowDocument(i.row());
    });
    // What the menu offers depends on the current row, the dictionary and the data, so it is
    // worked out at the moment of opening. The same step stores the entry positions that Remove
    // and Edit act on afterwards.
    connect(KwicGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        DocumentAction->setEnabled(canEditDocuments());
        prepareEntryCommands();
        KwicGridPopup->popup(KwicGrid->viewport()->mapToGlobal(p));
    });
}

// The text view's menu: copy, and the selected words to the dictionaries.
void KwicWindow::buildMemoMenu()
{
    KwicMemoPopup = new QMenu(this);
    KwicMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view shows the stored document and is never edited: "Cut" copies the selection as "Copy" does.
    QAction* cutText = KwicMemoPopup->addAction(tr("Cu&t"), KwicMemo, &QTextEdit::copy);
    // Copy and its twin above act on the text view directly and are switched off without a
    // selection, when the menu opens.
    QAction* copyText = KwicMemoPopup->addAction(tr("&Copy"), KwicMemo, &QTextEdit::copy);
    KwicMemoPopup->addSeparator();
    ToCategorizationAction
        = KwicMemoPopup->addAction(tr("To &Categorization dictionary..."), this, [this] { SendMemoWords(false); });
    ToExclusionAction = KwicMemoPopup->addAction(tr("To &Exclusion list..."), this, [this] { SendMemoWords(true); });
    connect(KwicMemo, &QWidget::customContextMenuRequested, this, [this, cutText, copyText](const QPoint& p) {
        cutText->setEnabled(KwicMemo->textCursor().hasSelection());
        copyText->setEnabled(KwicMemo->textCursor().hasSelection());
        prepareMemoCommands();
        KwicMemoPopup->popup(KwicMemo->viewport()->mapToGlobal(p));
    });
}

void KwicWindow::connectControls()
{
    // The menu's Sort entries are useful with a target, so the state of the target button is
    // passed on at each opening.
    connect(ETree, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { ETree->popupMenu(p, TargetBtn->isChecked()); });
    // A change of the source (by the user, a caller or a load of the settings) refills the chooser: the
    // binding of KWICList to the settings calls KWICListChange (bindSettings).
    connect(KWICWord, &QComboBox::activated, this, [this] { GetKwicClick(); });
    connect(KwicUserWord, &QLineEdit::returnPressed, this, [this] { GetKwicClick(); });
    connect(GetKwic, &QToolButton::clicked, this, [this] { GetKwicClick(); });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the chooser or loading settings does not sort the table by itself.
    connect(KWICSort, &QComboBox::activated, this, [this] { KWICSortChange(); });
    connect(ContextDelimitor, &QComboBox::activated, this, [this] { ContextDelimitorChange(); });
    connect(TargetBtn, &QToolButton::clicked, this, [this] { TargetBtnClick(); });
    connect(PrintKwicBtn, &QToolButton::clicked, this, [this] { PrintKwicList(); });
    // The rows are copied only once a file was chosen.
    connect(SaveKWICBtn, &QToolButton::clicked, this, [this] {
        // The keyword column (2) stays text in an SPSS file, however few keywords it holds.
        SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, tr("Save KWIC list"), true,
            [this] {
                // Saving takes the rows now visible, so an outline item that filters the grid also
                // limits the file. The false asks for the column headers instead of the displayed
                // captions, and the temporary grid is deleted once its cells are copied.
                std::unique_ptr<StringGrid> grid(snapshotGrid(false));
                return gridCells(*grid);
            },
            {}, {}, { 2 });
    });
    connect(AttachBtn, &QToolButton::clicked, this, [this] { Attach(home_); });
    connect(DetachBtn, &QToolButton::clicked, this, [this] { Detach(); });
    connect(
        KwicGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
            // A model reset leaves the view without a current row and may signal an invalid index,
            // which is passed over here.
            if (current.isValid())
                selectRow(current.row());
        });
    connect(KwicGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { EditRowDocument(i.row()); });
    // Any change of the outline's selection, by the user or by GetKwicClick, runs the filter of
    // the rows.
    connect(ETree, &QTreeWidget::itemSelectionChanged, this, [this] { outlineSelectionChanged(); });
    // Ctrl+Alt+P: the caption shows the shares of the values among the rows an outline item keeps.
    auto* statistics = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), this);
    statistics->setObjectName(QStringLiteral("OutlineStatistics"));
    // The shortcut works while the focus is in this window or one of its children, so it holds
    // when the window is docked inside the main window as well.
    statistics->setContext(Qt::WidgetWithChildrenShortcut);
    // Pressing the keys changes nothing visible at once. outlineSelectionChanged reads the flag
    // when the next item is selected and then writes the shares to the caption.
    connect(statistics, &QShortcut::activated, this, [this] { outlineStatistics_ = true; });
    connect(ReportBTN2, &QToolButton::clicked, this, [this] { ReportBTNClick(); });
}

// Collects the context settings afresh for each search, partly from the chooser and partly from
// the option store. A chooser without a selection (index -1) counts as its first entry, no
// delimiter.
ContextOptions KwicWindow::contextOptions() const
{
    ContextOptions o;
    o.rule = ContextRule(qMax(0, ContextDelimitor->currentIndex()));
    o.windowWords = windowWords();
    o.withinSentence = withinSentence();
    o.caseFolds = session_.options().caseInsensitive();
    o.paragraphMarks = settings_.boolValue(QStringLiteral("ParagraphMarks"));
    return o;
}

// Runs a search from the current controls: it prepares the request, hides the rows, lets the
// engine refill table_, then shows rows, outline and first document again. Sorting and the outline
// normally happen inside the retrieval, through afterFill.
void KwicWindow::GetKwicClick()
{
    ReentryGuard guard(searching_);
    model_->showAll();
    // Rebuilt before the retrieval because the sort that follows the fill reads this set through
    // sortContext, and memoWordsToSend uses it later to find the words at a selection.
    BuildWordCharacterSets(session_.options(), charSets_);
    KwicRequest request;
    request.source = KwicSource(qMax(0, KWICList->currentIndex()));
    if (request.source == KwicSource::UserDefined) {
        request.keyword = KwicUserWord->text();
        // The trimmed copy serves the test alone; the pattern is searched as typed. A blank
        // pattern ends the call before table_ is touched, so the hits of the previous search stay,
        // with any outline filter lifted by the showAll above.
        if (request.keyword.trimmed().isEmpty()) {
            ShowProgramMessage(tr("The word pattern to search cannot be blank."));
            return;
        }
    } else {
        // With no entry selected the keyword is empty, which is how showContexts asks for a word
        // the list does not hold.
        request.keyword = KWICWord->currentIndex() >= 0 ? KWICWord->currentText() : QString();
    }
    request.contexts = contextOptions();
    request.resultsStale = session_.project().SettingsChanged;
    Session& session = session_;
    request.includeMissingCases = session.caseText().IncludeMissingCases;
    request.reading = session.caseReading();
    request.requiredVariables = session.project().IndependentVariables;
    // No row is shown while the table fills: the fill lets events run, and a repaint must not read rows
    // that are being replaced.
    model_->showOnly({});
    // The fill lets events run, so the controls are switched off to keep the user from starting a
    // second search or sorting a half-filled table. Both ways out of the retrieval must switch
    // them on again.
    KwicBar->setEnabled(false);
    // An empty tree is also the mark tested after the retrieval to see whether afterFill has
    // already built the outline.
    ETree->clear();
    KwicMemo->clear();
    try {
        ProgramReporter reporter(session.progress());
        engine_.retrieve(
            session.data(), session.options(), request, table_, session.progress(), reporter, session.sampleRandom());
    } catch (...) {
        // The controls are restored before the exception goes on to the caller; otherwise the bar
        // would stay disabled after a failed search. The rows that did reach the table are shown.
        KwicBar->setEnabled(true);
        model_->showAll();
        throw;
    }
    KwicBar->setEnabled(true);
    // While the engine still reports a retrieval, the rows stay hidden and no outline is built
    // from them.
    if (!engine_.retrieving()) {
        model_->showAll();
        if (ETree->topLevelItemCount() == 0 && table_.rowCount() > 0)
            ShowOutline();
    }
    updateCommandButtons();
    KwicGridResize();
    // Selecting "SHOW ALL ITEMS" triggers outlineSelectionChanged, which shows all rows and the
    // first document. The column widths are set before this.
    if (ETree->topLevelItemCount() > 0)
        ETree->setCurrentItem(ETree->topLevelItem(0));
    if (model_->visibleCount() > 0) {
        // Column 2 holds the keyword, so making its cell current keeps the middle of the line in
        // sight. The document is then requested by hand, because setCurrentIndex signals nothing
        // when row 0 is already the current one.
        KwicGrid->setCurrentIndex(model_->index(0, 2));
        selectRow(0);
    }
    KwicGrid->setFocus();
}

// Searches for a keyword on behalf of another window. The keyword is set after the source and
// after a possible Detach, because both refill the chooser and would replace the selection with
// the first entry.
void KwicWindow::showContexts(int source, const QString& keyword, bool floating)
{
    // When the index does not change, no setting changes and nothing refills the chooser, so
    // KWICListChange is called directly below. Detach does its own refill.
    const bool sameSource = KWICList->currentIndex() == qBound(0, source, 2);
    KWICList->setCurrentIndex(qBound(0, source, 2)); // refills the chooser when the source changes
    if (floating && isAttached())
        Detach();
    else if (sameSource)
        KWICListChange();
    if (source == 2) {
        KwicUserWord->setText(keyword);
    } else {
        // findText gives -1 for a word the list lacks. The chooser is then left without a
        // selection, and the search runs with an empty keyword instead of an unrelated one.
        KWICWord->setCurrentIndex(KWICWord->findText(keyword));
    }
    // Docked: the main window shows the KWIC page.
    if (!floating && home_ && isAttached() && form_)
        if (form_->currentPage() != MainPage::PageKWIC)
            form_->showPage(MainPage::PageKWIC);
    GetKwicClick();
}

void KwicWindow::kwicPageShown()
{
    const QString item = KWICWord->currentText();
    // A caller may have asked for an entry the list does not hold (two words selected in a word list):
    // the search then finds nothing, never the contexts of the list's first entry, which the refill
    // selects.
    const bool noneChosen = KWICWord->count() > 0 && KWICWord->currentIndex() < 0;
    // The word lists may have changed since the page was last shown, hence the refill. A word
    // still present is selected again; one that has disappeared leaves the first entry selected.
    KWICListChange();
    const int again = KWICWord->findText(item);
    if (again >= 0 || noneChosen)
        KWICWord->setCurrentIndex(again);
}

// Fits the bar to the chosen source and refills the keyword chooser, whose selection falls back to
// the first entry. Callers that want to keep or set a keyword must do so afterwards.
void KwicWindow::KWICListChange()
{
    const int source = qMax(0, KWICList->currentIndex());
    KeywordLabel->setText(source == 0 ? tr("Key&word:") : tr("&Word:"));
    KWICWord->setVisible(source < 2);
    KwicUserWord->setVisible(source == 2);
    // The cast holds because buildBar creates a PatternEdit behind this QLineEdit pointer.
    static_cast<PatternEdit*>(KwicUserWord)->upperCase = session_.options().caseInsensitive();
    KeywordLabel->setBuddy(source < 2 ? static_cast<QWidget*>(KWICWord) : KwicUserWord);
    // Clearing and refilling would announce a series of index changes that no user made; the
    // chooser stays silent until the end of the method.
    const QSignalBlocker block(KWICWord);
    KWICWord->clear();
    if (source < 2) {
        // The list is fetched from the session's last outcome at each call, so nothing here keeps
        // a pointer to the lists of an earlier analysis.
        const FastStringList& list = source == 0 ? *session_.lastOutcome().included : *session_.lastOutcome().leftover;
        QStringList items;
        items.reserve(list.count());
        for (int i = 0; i < list.count(); ++i)
            items << list.at(i);
        // A copy is sorted, ignoring case, for easy lookup; the session's list keeps its own
        // order.
        items.sort(Qt::CaseInsensitive);
        KWICWord->addItems(items);
        if (!items.isEmpty())
            KWICWord->setCurrentIndex(0);
    }
}

void KwicWindow::AdjustKwicGridAndList()
{
    // The stored choice counts: it may name a variable sort that the earlier variables did not offer.
    const QVariant stored = settings_.value(QStringLiteral("KwicDlg.KWICSort"));
    // An index is stored, not a text, so it is checked against the new number of choices below: a
    // stored 7 with five choices falls back to 1.
    const int sort = stored.isValid() ? stored.toInt() : KWICSort->currentIndex();
    // The sort choices are derived from the table, so the variables go in first. The chooser's
    // entries and sortChoices_ are filled side by side and must keep the same order, since
    // currentSortChoice uses the chooser's index to look up the list.
    table_.setVariables(session_.project().TextVariables, session_.project().IndependentVariables);
    sortChoices_ = KwicSortChoices(table_);
    // Without the block, clearing the chooser would announce index -1 to the settings binding as
    // if the user had chosen it.
    const QSignalBlocker block(KWICSort);
    KWICSort->clear();
    for (const KwicSortChoice& c : sortChoices_)
        KWICSort->addItem(c.text);
    KWICSort->setCurrentIndex(sort >= 0 && sort < KWICSort->count() ? sort : 1);
    model_->showAll();
    // The dialog gets the table after its variables are set, so that the target's position is
    // looked up among the current columns.
    target_->prepare(&table_);
    target_->GetTargetPosition();
}

KwicSortChoice KwicWindow::currentSortChoice() const
{
    const int i = KWICSort->currentIndex();
    // During a refill, or with nothing selected, a default-built choice is returned instead of
    // reading outside the list.
    return i >= 0 && i < sortChoices_.size() ? sortChoices_[i] : KwicSortChoice();
}

KwicSortContext KwicWindow::sortContext() const
{
    KwicSortContext c;
    // This points into the window's own character sets, so the context must not outlive the
    // window. It sees the sets that the last search built.
    c.wordCharacters = &charSets_.WordCharSet;
    const int k = int(table_.independentVariables().size());
    // Columns 0 to 3 are fixed and the independent variables follow from 4. With two variables,
    // column 5 is the second (index 1) and column 6 is outside and counts as text. The lambda
    // keeps the variable count of this moment, so a context should not be kept across a change of
    // variables.
    c.valueKind = [this, k](int column) {
        if (column < 4 || column >= 4 + k)
            return KwicValueKind::Text;
        const VariableInfo* v
            = FindVariableInfo(session_.data().variables(), table_.independentVariables()[column - 4]);
        if (!v)
            return KwicValueKind::Text;
        // The field's type tells the sort how to compare the values. Other types, and a variable
        // the data does not know, are treated as text.
        switch (FieldKind(session_.data().fields().GetFieldTypeByName(v->name))) {
        case FieldKind::Integer:
        case FieldKind::Float:
            return KwicValueKind::Number;
        case FieldKind::Date:
        case FieldKind::DateTime:
            return KwicValueKind::Date;
        default:
            return KwicValueKind::Text;
        }
    };
    return c;
}

// Sorts the table itself, not only the view, and then rebuilds the outline. Row numbers held from
// before the call no longer name the same hits.
void KwicWindow::KWICSortChange()
{
    if (table_.rowCount() > 0) {
        // The outline that follows closes the progress window.
        ShowProgress(tr("Sorting (wait)"), false, 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SortKwicTable(table_, currentSortChoice(), sortContext());
        QApplication::restoreOverrideCursor();
    }
    // The rows have moved, so any mapping made by an outline filter is void. The reset also makes
    // the grid read its cells again.
    model_->showAll();
    try {
        ShowOutline();
    } catch (const std::exception&) {
        // The outline is only a view of the table; the hits are not touched.
        ShowProgress(QString(), false, 0);
    }
}

// Rebuilds the outline for the current sort and target. The table must already be in the order of
// the current sort choice, which KWICSortChange sees to; calls for a changed target alone need no
// new sort.
void KwicWindow::ShowOutline()
{
    model_->showAll();
    // With a target the column is looked up again, because the variables may have changed since it
    // was chosen. Without one it is cleared, and a target column of 0 then means that there is no
    // target.
    if (TargetBtn->isChecked())
        target_->GetTargetPosition();
    else
        target_->clearTarget();
    const int targetColumn = target_->TargetColumn;
    const QString targetValue = target_->TargetValue;
    // A long list shows its progress every half second; the window closes when the tree is built.
    const bool before = currentSortChoice().kind == KwicSortKind::KeywordBefore;
    QElapsedTimer sinceReport;
    sinceReport.start();
    // A row counts towards the target when its cell equals the target value exactly, case
    // included. The builder passes row indexes from 0, cell() counts from 1.
    const KwicOutline outline = BuildKwicOutline(
        table_, currentSortChoice(),
        [&](int row) { return targetColumn > 0 && table_.cell(targetColumn, row + 1) == targetValue; },
        [&](KwicOutlineStep step, double percent) {
            // The builder reports often; at most one report per 500 ms gets through, so a short
            // list never opens the progress window and a long one is not slowed by repainting.
            if (sinceReport.elapsed() < 500)
                return;
            sinceReport.restart();
            ShowProgress(
                step == KwicOutlineStep::CountingRows || before ? tr("Loading tree") : tr("Sorting"), false, percent);
        });
    ShowProgress(QString(), false, 0);
    // A narrow tree keeps the end of an item that grows to the right, the start of one that grows to the left.
    const KwicSortKind kind = currentSortChoice().kind;
    const Qt::TextElideMode elide
        = kind == KwicSortKind::KeywordAfter || kind == KwicSortKind::KeywordValue ? Qt::ElideLeft : Qt::ElideRight;
    // Left empty without a target, which tells the tree to show no proportion column.
    std::function<double(double)> proportion;
    if (targetColumn > 0)
        proportion = [this](double share) { return target_->CorrectProportion(share); };
    ETree->showOutline(outline, elide, target_->TargetVariable, proportion);
}

void KwicWindow::outlineSelectionChanged()
{
    QTreeWidgetItem* item = ETree->currentItem();
    // Changing the current row below would call selectRow through the selection model. filtering_
    // makes selectRow return at once, so the first document is laid out one time, not twice.
    const ReentryGuard guard(filtering_);
    // No current item, as when the tree has just been cleared, is treated like "SHOW ALL ITEMS".
    if (!item || ETree->isShowAll(item)) {
        model_->showAll();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The filter is worked out again from the item's text and the sort choice, not stored with
        // the item. It therefore depends on the chooser still showing the sort that built the
        // outline.
        model_->showOnly(KwicOutlineFilter(table_, currentSortChoice(), item->text(0)));
        QApplication::restoreOverrideCursor();
    }
    if (model_->visibleCount() > 0) {
        KwicGrid->setCurrentIndex(model_->index(0, 2));
        showRowDocument(model_->tableRow(0));
    } else {
        KwicMemo->clear();
    }
    if (outlineStatistics_ && item && !ETree->isShowAll(item))
        setWindowTitle(OutlineStatisticsText());
}

// Gives, for each independent variable, the share of its values among the visible rows, in sorted
// order of the values. Visible values A, A, B give "A = 67%   B = 33%   ". Shares are rounded one
// by one, so three different values show 33% each and add up to 99.
QString KwicWindow::OutlineStatisticsText() const
{
    const int rows = model_->visibleCount();
    QStringList variables;
    const int k = int(table_.independentVariables().size());
    for (int c = 4; c < 4 + k; ++c) {
        QMap<QString, int> counts;
        for (int r = 0; r < rows; ++r)
            ++counts[table_.cell(c, model_->tableRow(r) + 1)];
        QString text;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            text += it.key() + QStringLiteral(" = ") + QString::number(std::lround(100.0 * it.value() / qMax(1, rows)))
                + QStringLiteral("%   ");
        variables << text;
    }
    return variables.join(QString(8, u' '));
}

void KwicWindow::selectRow(int viewRow)
{
    // Skips rows while the table is being filled and while the outline filter is moving the
    // current row; outlineSelectionChanged shows the document itself in that case.
    if (engine_.retrieving() || filtering_ || viewRow < 0 || viewRow >= model_->visibleCount())
        return;
    showRowDocument(model_->tableRow(viewRow));
}

// The document of the row as the analysis read it, every occurrence of the keyword on yellow, the row's own
// hit selected and scrolled into view. The row knows its hit's position, so no search for it is needed.
void KwicWindow::showRowDocument(int tableRow)
{
    KwicMemo->clear();
    if (tableRow < 0 || tableRow >= table_.rowCount())
        return;
    const KwicRow& r = table_.row(tableRow);
    QString text = table_.document(r.record, r.variable);
    // Tabs and other control characters become one blank each, so the length and the stored
    // positions of the hit stay valid.
    for (QChar& c : text)
        if (c.unicode() < 32 && c != u'\r' && c != u'\n')
            c = u' ';
    // One character per line break, so that positions in the view are positions in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" \n"));
    // Lone carriage returns are turned after the pairs; in the other order "\r\n" would end up as
    // two line breaks. "ab\r\ncd" becomes "ab \ncd", still six characters with "c" at position 4.
    text.replace(u'\r', u'\n');
    KwicMemo->setPlainText(text);
    const TextProcessingOptions& o = session_.options();
    QTextCursor cursor(KwicMemo->document());
    // Colours each stretch from an opening to the next closing sign, both included: in "a {b} c"
    // it selects positions 2 to 5. Nesting is not followed, and an opening sign without a closing
    // one ends the search. The format is merged, so other properties of the text remain.
    auto mark = [&](const QString& open, const QString& close, bool italic) {
        QTextCharFormat f;
        f.setForeground(QColor(0, 0, 128));
        f.setFontItalic(italic);
        qsizetype from = 0;
        while ((from = text.indexOf(open, from)) >= 0) {
            const qsizetype to = text.indexOf(close, from + 1);
            if (to < 0)
                break;
            cursor.setPosition(int(from));
            cursor.setPosition(int(to + 1), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(f);
            from = to + 1;
        }
    };
    if (o.InBraces)
        mark(QStringLiteral("{"), QStringLiteral("}"), true);
    // Square brackets are marked at most once: IgnoreBracket takes precedence and gives italics,
    // InBracket alone gives the same colour upright.
    if (o.IgnoreBracket)
        mark(QStringLiteral("["), QStringLiteral("]"), true);
    else if (o.InBracket)
        mark(QStringLiteral("["), QStringLiteral("]"), false);
    // The keyword's occurrences on yellow, drawn over the text without changing it.
    QList<QTextEdit::ExtraSelection> marks;
    const QString keyword = table_.keyword(tableRow);
    // An empty keyword would match at the same position again and again, so it is left out.
    if (!keyword.isEmpty()) {
        const Qt::CaseSensitivity cs = o.CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The search goes on behind each occurrence, so marks never overlap. The limit of 5000
        // marks bounds the work on a very long document with a frequent word.
        for (qsizetype from = text.indexOf(keyword, 0, cs); from >= 0 && marks.size() < 5000;
             from = text.indexOf(keyword, from + keyword.size(), cs)) {
            // Whole words only: "the" is not marked inside "there".
            const qsizetype after = from + keyword.size();
            // Only letters next to the hit rule it out, so a digit does not: "covid" is marked
            // inside "covid19".
            if ((from > 0 && text.at(from - 1).isLetter()) || (after < text.size() && text.at(after).isLetter()))
                continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(KwicMemo->document());
            mark.cursor.setPosition(int(from));
            mark.cursor.setPosition(int(from + keyword.size()), QTextCursor::KeepAnchor);
            mark.format.setBackground(Qt::yellow);
            marks.append(mark);
        }
    }
    KwicMemo->setExtraSelections(marks);
    // The row's start counts from 1 and its end is the last character of the hit. A start of 5 and
    // an end of 9 select from position 4 to 9, five characters. Both are held within the text,
    // since the cursor cannot be placed beyond its end.
    const int start = qBound(0, r.start - 1, int(text.size()));
    const int end = qBound(start, r.end, int(text.size()));
    QTextCursor hit(KwicMemo->document());
    hit.setPosition(start);
    hit.setPosition(end, QTextCursor::KeepAnchor);
    KwicMemo->setTextCursor(hit);
    KwicMemo->ensureCursorVisible();
}

// Changing the delimiter does not search. The rows keep the contexts of the old rule, so the
// report is switched off until the next search enables it again through updateCommandButtons.
// Cancelling the window dialog leaves the earlier word count in place.
void KwicWindow::ContextDelimitorChange()
{
    ReportBTN2->setEnabled(false);
    if (ContextDelimitor->currentIndex() == int(ContextRule::Window)) {
        KwicWindowDefinition dialog(this);
        dialog.setValues(windowWords(), withinSentence());
        if (dialog.exec() == QDialog::Accepted)
            setWindowDefinition(dialog.words(), dialog.withinSentence());
    }
}

int KwicWindow::windowWords() const
{
    const int words = settings_.intValue(QStringLiteral("KwicWindowWords"));
    // A missing, zero or negative setting gives a window of 5 words.
    return words > 0 ? words : 5;
}

bool KwicWindow::withinSentence() const
{
    return settings_.boolValue(QStringLiteral("KwicWithinSentence"));
}

void KwicWindow::setWindowDefinition(int words, bool withinSentence)
{
    OptionStore& store = settings_;
    // The dialog's own keys, saved with the settings, and the values the searches read.
    store.setValue(QStringLiteral("KWICwindow.NbWords"), words);
    store.setValue(QStringLiteral("KWICwindow.WithinSentence"), withinSentence);
    // windowWords and withinSentence read this pair of keys, so writing the dialog's pair alone
    // would leave the searches of this window unchanged.
    store.setValue(QStringLiteral("KwicWindowWords"), words);
    store.setValue(QStringLiteral("KwicWithinSentence"), withinSentence);
}

// The button has already toggled when this runs. Switching it off drops the target and rebuilds
// the outline; switching it on opens the dialog, or with Ctrl held copies the outline and sets no
// target.
void KwicWindow::TargetBtnClick()
{
    if (!TargetBtn->isChecked()) {
        target_->clearTarget();
        ShowOutline();
        return;
    }
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) {
        TargetBtn->setChecked(false);
        QString text;
        const QStringList lines = ETree->visibleOutline();
        // Starts at 1 to leave out "SHOW ALL ITEMS". Trimming removes the two blanks per level
        // that visibleOutline puts in front of deeper items, so the copy is a flat list.
        for (int i = 1; i < lines.size(); ++i)
            text += lines[i].trimmed() + QStringLiteral("\r\n");
        QApplication::clipboard()->setText(text);
        return;
    }
    target_->prepare(&table_);
    if (target_->exec() == QDialog::Accepted) {
        // The button is still checked here, so the ShowOutline at the end of this call picks up
        // the target just chosen. The tree is then ordered by proportion, lowest first, which
        // needs the new third column.
        KWICSortChange();
        ETree->sortOutline(2, false);
    } else {
        // setChecked does not emit clicked, so undoing the toggle does not call this method again.
        TargetBtn->setChecked(false);
        target_->clearTarget();
        ShowOutline();
    }
}

// Fits the keyword and variable columns to their contents, the latter to 200 pixels at most, and
// splits the rest evenly between the two contexts. With a viewport of 900 and columns of 60 and
// 104, 189 are used and each context gets 355. A narrow grid still gives each context 60 and
// scrolls sideways.
void KwicWindow::KwicGridResize()
{
    const int columns = table_.columnCount();
    // The four fixed columns are addressed by number below, so a table without them is left alone.
    if (columns < 4)
        return;
    KwicGrid->resizeColumnToContents(0);
    KwicGrid->resizeColumnToContents(2);
    KwicGrid->setColumnWidth(2, KwicGrid->columnWidth(2) + 4);
    int used = KwicGrid->columnWidth(0) + KwicGrid->columnWidth(2) + 25;
    for (int c = 4; c < columns; ++c) {
        KwicGrid->resizeColumnToContents(c);
        KwicGrid->setColumnWidth(c, qMin(200, KwicGrid->columnWidth(c)));
        used += KwicGrid->columnWidth(c) + 1;
    }
    const int side = qMax(60, (KwicGrid->viewport()->width() - used) / 2);
    KwicGrid->setColumnWidth(1, side);
    KwicGrid->setColumnWidth(3, side);
}

void KwicWindow::resizeEvent(QResizeEvent* event)
{
    DockableWindow::resizeEvent(event);
    // The context columns follow the window's width. Widths the user has dragged are replaced at
    // each resize.
    KwicGridResize();
}

void KwicWindow::updateCommandButtons()
{
    const bool rows = table_.rowCount() > 0;
    PrintKwicBtn->setEnabled(rows);
    SaveKWICBtn->setEnabled(rows);
    ReportBTN2->setEnabled(rows);
    // A target is a value of an independent variable, so rows alone are not enough.
    TargetBtn->setEnabled(rows && !session_.project().IndependentVariables.isEmpty());
}

void KwicWindow::ReportBTNClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportWindow report(session_.data(), session_.settings(), this);
    report.ClearText();
    // The visible rows are turned into table rows in view order, so the report covers what the
    // outline item keeps and not the whole table.
    std::vector<int> rows;
    for (int v = 0; v < model_->visibleCount(); ++v)
        rows.push_back(model_->tableRow(v));
    const QList<KwicReportEntry> entries = BuildKwicReport(table_, rows);
    for (int i = 0; i < entries.size(); ++i) {
        // Progress is taken from the entries already done: four entries report 0, 25, 50 and 75,
        // and the reset to 0 follows the loop.
        SetProgress(session_.progress(), std::round(i * 100.0 / qMax(1, int(entries.size()))));
        const KwicReportEntry& e = entries[i];
        report.AddText(QString(), 100);
        report.AppendText(e.caption, 1);
        report.AddText(QString(), 300);
        report.AddText(QString(), 300);
        if (!e.before.isEmpty())
            report.AppendText(e.before, 0);
        report.AppendText(e.keyword, 3);
        report.AppendText(e.after, 0);
        report.AddText(QString(), 300);
    }
    SetProgress(session_.progress(), 0);
    // The wait cursor is taken back before exec, which does not return until the report is closed.
    QApplication::restoreOverrideCursor();
    report.RtfMemo->moveCursor(QTextCursor::Start);
    report.exec();
}

// Copies the visible rows into a hidden grid for printing, copying and saving. Its callers take
// ownership and delete it after use; otherwise copies would pile up as children of the window. The
// captions flag chooses between displayed captions and column headers.
StringGrid* KwicWindow::snapshotGrid(bool captions)
{
    auto* grid = new StringGrid(this);
    grid->hide();
    const int columns = table_.columnCount();
    grid->setColCount(columns);
    grid->setRowCount(model_->visibleCount() + 1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->beginUpdate();
    for (int c = 0; c < columns; ++c)
        grid->setCell(c, 0, captions ? table_.caption(c) : table_.header(c));
    // Grid row 0 holds the headings, so view row r goes to grid row r + 1.
    for (int r = 0; r < model_->visibleCount(); ++r)
        for (int c = 0; c < columns; ++c)
            grid->setCell(c, r + 1, table_.cell(c, model_->tableRow(r) + 1));
    grid->endUpdate();
    grid->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    // The widths come from the grid on screen, with at least 40 pixels, so that a printout or
    // bitmap has its proportions.
    for (int c = 0; c < columns; ++c)
        grid->setColWidth(c, qMax(40, KwicGrid->columnWidth(c)));
    return grid;
}

void KwicWindow::PrintKwicList()
{
    std::unique_ptr<StringGrid> grid(snapshotGrid(true));
    // The title names the keyword of the last search, since the controls may already show another
    // pattern that was typed but not searched.
    PrintTheGrid(tr("Keyword-in-context of %1").arg(engine_.lastKeyword()), grid.get());
}

// The kind is a number from the Copy menu: 0 for text, 1 for HTML, 2 for a bitmap.
void KwicWindow::CopyTable(int kind)
{
    std::unique_ptr<StringGrid> grid(snapshotGrid(true));
    CopyGridAs(grid.get(), kind);
}

// Editing needs an editor function, a project with a data file, and records that support rich
// text. The row menu uses this to enable its command, and EditRowDocument asks again because a
// double click does not pass through the menu.
bool KwicWindow::canEditDocuments() const
{
    return bool(openEditor) && !session_.project().DataFileName.isEmpty()
        && session_.data().Records().offers().supportsRichText;
}

void KwicWindow::EditRowDocument(int viewRow)
{
    if (engine_.retrieving() || viewRow < 0 || viewRow >= model_->visibleCount() || !canEditDocuments())
        return;
    const int i = model_->tableRow(viewRow);
    // The editor opens on the current case, at the row's hit: the keyword followed by its right context.
    try {
        // The editor works on the current case, so the data is moved to the row's record first. A
        // failure is reported and leaves the editor closed.
        session_.data().DataGoTo(table_.row(i).record);
    } catch (const std::exception& e) {
        ShowErrorMessage(
            tr("Case #%1 cannot be opened: %2").arg(table_.row(i).record).arg(QString::fromUtf8(e.what())));
        return;
    }
    const bool onTop = isWindow() && (windowFlags() & Qt::WindowStaysOnTopHint);
    // A window that stays on top would cover the editor. Qt hides a window whose flags change,
    // hence the show after each change; the flag is put back when the editor call returns.
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    const KwicRow& r = table_.row(i);
    editedVariable_ = table_.variableName(i);
    // The editor finds the place by text: up to 100 characters of the document from the start of
    // the hit, whose position counts from 1.
    openEditor(this, table_.keyword(i), table_.document(r.record, r.variable).mid(qMax(0, r.start - 1), 100));
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
}

// Gives the record of the current row and, if asked, its variable. Without a current row it
// returns 0 and leaves the variable untouched.
int KwicWindow::currentDocument(QString* variable)
{
    const QModelIndex i = KwicGrid->currentIndex();
    if (!i.isValid() || i.row() >= model_->visibleCount())
        return 0;
    const int row = model_->tableRow(i.row());
    if (variable)
        *variable = table_.variableName(row);
    return table_.row(row).record;
}

// Row 0 is the heading and row n is view row n - 1. With table rows 4 and 7 visible, row 2 reads
// table row 7. Rows outside the visible range give an empty string.
QString KwicWindow::kwicCell(int column, int row) const
{
    if (row == 0)
        return table_.header(column);
    if (row < 1 || row > model_->visibleCount())
        return QString();
    return table_.cell(column, model_->tableRow(row - 1) + 1);
}

QString KwicWindow::memoWordsToSend() const
{
    const QTextCursor c = KwicMemo->textCursor();
    // The selection is passed as positions, so the word characters of the last search decide which
    // words it touches. Line breaks and repeated blanks are then reduced to single blanks before
    // the dictionary form is made.
    const QString words
        = KwicWordsAtSelection(KwicMemo->toPlainText(), c.selectionStart(), c.selectionEnd(), charSets_.WordCharSet);
    return DictionaryWordForm(words.simplified(), session_.options().CaseSensitive);
}

void KwicWindow::prepareMemoCommands()
{
    const bool selected = KwicMemo->textCursor().hasSelection();
    const DictionaryTreePanel* panel = dictionaryPanel();
    // Without a dictionary panel or model, default locks are used, and the commands depend on the
    // selection and on whether a function to add words was set.
    const DictionaryLocks locks
        = panel && panel->tree()->model() ? panel->tree()->model()->info.locks : DictionaryLocks();
    ToCategorizationAction->setEnabled(selected && !locks.LockInclusion && addToCategorization);
    ToExclusionAction->setEnabled(selected && !locks.LockExclusion && addToExclusionList);
}

int KwicWindow::SendMemoWords(bool toExclusion)
{
    const auto& add = toExclusion ? addToExclusionList : addToCategorization;
    const QString words = memoWordsToSend();
    // Nothing is opened when no add function is set or the selection holds no word; the return
    // value 0 says that no word was added.
    if (!add || words.isEmpty())
        return 0;
    // The dialogs must not open behind a free window that stays on top.
    const bool onTop = isWindow() && (windowFlags() & Qt::WindowStaysOnTopHint);
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    const int added = add(this, words);
    if (onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
    }
    return added;
}

DictionaryTreePanel* KwicWindow::dictionaryPanel() const
{
    // The hook takes precedence over the main window, so a panel can be supplied where there is
    // none. The result may be null, and callers check for that.
    if (dictionaryPanelHook)
        return dictionaryPanelHook();
    return form_ ? form_->dictionaryTreePanel() : nullptr;
}

// "Remove" and "Edit" of the grid's menu: offered for an included category with entries under it while
// categorization is active; the entries are those whose word matches the current row's keyword.
void KwicWindow::prepareEntryCommands()
{
    // The positions found here are used when the user picks Remove or Edit, so they are valid as
    // long as the dictionary does not change while the menu is open. Clearing first keeps those of
    // an earlier row from being reused.
    entryIndexes_.clear();
    DictionaryTreePanel* panel = dictionaryPanel();
    const QString category = KWICWord->currentText();
    const QModelIndex current = KwicGrid->currentIndex();
    bool offered = panel && KWICList->currentIndex() == 0 && !category.isEmpty()
        && session_.options().CategorizationActive && current.isValid() && current.row() < model_->visibleCount();
    if (offered) {
        const CategorizationModel& model = *panel->tree()->model();
        offered = KwicCategoryHasEntries(model, category, session_.wordCase());
        if (offered)
            entryIndexes_ = KwicDictionaryEntries(
                model, category, table_.keyword(model_->tableRow(current.row())), session_.wordCase());
    }
    RemoveEntryAction->setEnabled(offered);
    EditEntryAction->setEnabled(offered);
    // The commands can be enabled with no matching entry: the category has entries, but none fits
    // the keyword. They then keep their plain texts, and RemoveOrEditEntries answers "Not found!".
    // With several matches the text names the first, while the command acts on the whole list.
    if (offered && !entryIndexes_.isEmpty()) {
        const QString entry = CategorizationModel::itemWord(panel->tree()->model()->text(entryIndexes_.first()));
        RemoveEntryAction->setText(tr("Remove %1 from %2").arg(entry, category));
        EditEntryAction->setText(tr("Edit %1 in %2").arg(entry, category));
    } else {
        RemoveEntryAction->setText(tr("Remove "));
        EditEntryAction->setText(tr("Edit"));
    }
}

// Works through the dictionary panel as a user would: it selects the entries in the tree and then
// calls the panel's own Remove or Edit command, which acts on that selection.
void KwicWindow::RemoveOrEditEntries(bool edit)
{
    DictionaryTreePanel* panel = dictionaryPanel();
    if (!panel)
        return;
    CategoryTreeWidget* tree = panel->tree();
    if (form_)
        form_->showDictionarySheet(panel);
    // Select the entries in the tree, one group of entries with the same parent at a time for Edit.
    auto select = [&](const QList<int>& entries) {
        tree->clearSelection();
        for (int i : entries)
            if (QTreeWidgetItem* item = tree->itemForEntry(i)) {
                // The branches above an entry are opened so that the user sees what is about to be
                // removed or edited.
                for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
                    up->setExpanded(true);
                item->setSelected(true);
            }
        // The first entry becomes the current item with the Select flag, which adds to the
        // selection; a plain setCurrentItem would deselect the other entries.
        if (QTreeWidgetItem* first = tree->itemForEntry(entries.value(0, -1)))
            tree->setCurrentItem(first, 0, QItemSelectionModel::Select);
    };
    select(entryIndexes_);
    if (tree->selectedEntries().isEmpty()) {
        ShowProgramMessage(tr("Not found!"));
        return;
    }
    if (!edit) {
        panel->RemoveBtnClick();
    } else {
        // The map sorts the groups by the position of their parent. Entries 5 and 6 under 4 and
        // entry 12 under 10 give two groups, and the one under 10 is edited first.
        QMap<int, QList<int>> byParent;
        const CategorizationModel& model = *tree->model();
        for (int i : entryIndexes_)
            byParent[model.parent(i)] << i;
        // Editing a group changes the tree: the later groups are edited first, so the earlier positions hold.
        for (auto it = byParent.end(); it != byParent.begin();) {
            --it;
            select(it.value());
            panel->EditButtonClick();
        }
    }
    // The tree may have changed, so the stored positions no longer name the same entries.
    entryIndexes_.clear();
}

void KwicWindow::Attach(QWidget* host)
{
    if (!host)
        return;
    // Remembered so that the Dock button and closeEvent can bring the window back to the same host
    // after it has floated.
    home_ = host;
    DockableWindow::Attach(host);
    AttachBtn->hide();
    DetachBtn->show();
    KWICListChange();
}

void KwicWindow::Detach()
{
    DockableWindow::Detach();
    // The flag is set after the base class has made the window free, and show is needed because
    // changing the flag hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    show();
    AttachBtn->show();
    DetachBtn->hide();
    if (KWICSort->currentIndex() < 0)
        KWICSort->setCurrentIndex(1);
    // This puts the keyword chooser back on its first entry, which is why showContexts sets its
    // keyword after detaching.
    KWICListChange();
}

void KwicWindow::closeEvent(QCloseEvent* event)
{
    // Closing the free window docks it again.
    if (isWindow() && home_) {
        // Refusing the event keeps the window and its hits alive. The stay-on-top flag, which
        // belongs to the floating state, is cleared before docking. A window that never had a host
        // closes normally.
        event->ignore();
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        Attach(home_);
        return;
    }
    DockableWindow::closeEvent(event);
}

void registerKwicWindows(ProgramSpellChecker& spelling)
{
    // The factory keeps a reference to the spell checker, which must outlive the registration and
    // the windows made from it. The main window's widget becomes the parent and owner, and the
    // window starts hidden until it is docked or shown.
    registerWindow(WindowKey::Kwic, [&spelling](MainWindowPort& main, Session& session) -> QObject* {
        auto* w = new KwicWindow(session, session.optionStore(), spelling, main.widget(), &main);
        w->hide();
        return w;
    });
}

} // namespace vx

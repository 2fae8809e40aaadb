// The "Suggested words" dialog (see SuggestedWordsDialog.h).
#include "extraction/ui/SuggestedWordsDialog.h"

#include "common/userio/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{

    // Drives a two-page dialog that offers words found by a search and adds the ticked ones to the
    // category they are listed under. FindSuggestions gathers the search input from the host
    // callbacks, runs the search and hands the result to fill, which builds category rows with
    // word rows beneath. Ticks, the filter box and page changes lead to recount, which sets the
    // Add buttons from rows that are both ticked and visible. filling_ silences the tick handler
    // while the code itself changes rows, and stop_ carries a Stop click into the running search.
    constexpr int kFrequencyRole = Qt::UserRole + 1; // -1: not among the leftover words
    // Kept as a number beside the displayed text, so that sortTree compares 12 and 3 as integers
    // and not as strings.
    constexpr int kScoreRole = Qt::UserRole + 2;

    // The trees have two levels, so having a parent is what tells a word from a category. A null
    // item counts as no word, which lets callers pass currentItem() unchecked.
    bool isWordRow(const QTreeWidgetItem* item)
    {
        return item && item->parent();
    }

} // namespace

// The host is still empty while this runs. The handlers connected here read its callbacks at the
// time of the click, so the owner can fill the host after construction.
SuggestedWordsDialog::SuggestedWordsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SuggestDlg"));
    setWindowTitle(tr("Suggested words"));
    setSizeGripEnabled(true);
    resize(527, 480);
    Notebook = new QTabWidget(this);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    QWidget* synonyms = makePage(Suggestions, { QString(), QStringLiteral("Score"), QStringLiteral("Frequency") },
        AddBtn2, OkBtn2, RefreshBtn2, StopBtn2, QStringLiteral("&Stop"));
    synonyms->setObjectName(QStringLiteral("PageSynonym"));
    QWidget* inflected = makePage(Suggestions2, { QString(), QStringLiteral("Frequency") }, AddBtn, OKBtn, RefreshBtn,
        StopBtn, QStringLiteral("Stop"));
    inflected->setObjectName(QStringLiteral("AdvOfficePage2"));
    Suggestions->setObjectName(QStringLiteral("Suggestions"));
    Suggestions2->setObjectName(QStringLiteral("Suggestions2"));
    // The order of the two tabs matters: activeTree takes index 0 for the synonyms, and showEvent
    // selects or disables pages by index.
    Notebook->addTab(synonyms, tr("Synonyms"));
    Notebook->addTab(inflected, tr("Inflected forms"));
    isWordExists = new QCheckBox(tr(" Show existing words only"), this);
    isWordExists->setObjectName(QStringLiteral("isWordExists"));
    Notebook->setCornerWidget(isWordExists, Qt::TopRightCorner);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    Keywordincontext1 = PopupMenu->addAction(tr("Keyword-In-Context"), this, [this] {
        QTreeWidget* t = activeTree();
        if (host.showContexts && isWordRow(t->currentItem()))
            host.showContexts(t->currentItem()->text(0));
    });
    Keywordincontext1->setObjectName(QStringLiteral("Keywordincontext1"));
    ViewDef = PopupMenu->addAction(tr("View definition"), this, [this] {
        // `ViewDefClick`: toggles the main window's box and looks at the selected row.
        const bool on = !(host.viewDefinition && host.viewDefinition());
        if (host.setViewDefinition)
            host.setViewDefinition(on);
        // Clicking a checkable action has already flipped its mark. Setting it explicitly makes
        // the mark follow the state just given to the host.
        ViewDef->setChecked(on);
        lookAtSelectedRow();
    });
    ViewDef->setObjectName(QStringLiteral("ViewDef"));
    ViewDef->setCheckable(true);
    connect(PopupMenu, &QMenu::aboutToShow, this, &SuggestedWordsDialog::updatePopupMenu);

    for (QTreeWidget* tree : { Suggestions, Suggestions2 }) {
        const bool synonymsPage = tree == Suggestions;
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree](const QPoint& p) { PopupMenu->popup(tree->viewport()->mapToGlobal(p)); });
        connect(tree, &QTreeWidget::itemChanged, this, [this, synonymsPage](QTreeWidgetItem* item, int column) {
            // The handler hears of changes in every column, while the tick box lives in column 0.
            if (column == 0)
                itemChanged(item, synonymsPage);
        });
        connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree] {
            if (tree == activeTree())
                lookAtSelectedRow();
        });
        // A tree's header does not report clicks by default, and without this sectionClicked would
        // not reach sortTree.
        tree->header()->setSectionsClickable(true);
        connect(tree->header(), &QHeaderView::sectionClicked, this, [this, tree](int c) { sortTree(tree, c); });
    }
    for (QPushButton* b : { AddBtn, AddBtn2 })
        connect(b, &QPushButton::clicked, this, &SuggestedWordsDialog::AddBtnClick);
    for (QPushButton* b : { RefreshBtn, RefreshBtn2 })
        connect(b, &QPushButton::clicked, this, &SuggestedWordsDialog::RefreshBtnClick);
    for (QPushButton* b : { StopBtn, StopBtn2 })
        connect(b, &QPushButton::clicked, this, &SuggestedWordsDialog::StopBtnClick);
    for (QPushButton* b : { OKBtn, OkBtn2 })
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    connect(isWordExists, &QCheckBox::toggled, this, &SuggestedWordsDialog::isWordExistsClick);
    // `NotebookChange`: the page that became active is looked at as after a click.
    connect(Notebook, &QTabWidget::currentChanged, this, [this] {
        recount();
        if (host.viewDefinition && host.viewDefinition())
            lookAtSelectedRow();
    });
    setSearching(false);
}

// Builds one page and hands its tree and buttons back through the reference parameters, which are
// the dialog's own pointer members. Add starts disabled because nothing is ticked yet, and Refresh
// stays hidden until AddBtnClick has run.
QWidget* SuggestedWordsDialog::makePage(QTreeWidget*& tree, const QStringList& columns, QPushButton*& add,
    QPushButton*& close, QPushButton*& refresh, QPushButton*& stop, const QString& stopText)
{
    auto* page = new QWidget(this);
    tree = new QTreeWidget(page);
    tree->setColumnCount(int(columns.size()));
    tree->setHeaderLabels(columns);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < columns.size(); ++c)
        tree->header()->resizeSection(c, 70);
    add = new QPushButton(tr("Add"), page);
    close = new QPushButton(tr("Close"), page);
    refresh = new QPushButton(tr("Refresh"), page);
    stop = new QPushButton(stopText, page);
    add->setEnabled(false);
    refresh->hide();
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : { add, close, refresh, stop })
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto* row = new QHBoxLayout(page);
    row->addWidget(tree, 1);
    row->addLayout(buttons);
    return page;
}

QTreeWidget* SuggestedWordsDialog::activeTree() const
{
    return Notebook->currentIndex() == 0 ? Suggestions : Suggestions2;
}

// Swaps the buttons of both pages: Stop while a search runs, Add and Close otherwise. The host is
// told of both changes, so a call with true needs a matching call with false.
void SuggestedWordsDialog::setSearching(bool on)
{
    for (QPushButton* b : { StopBtn, StopBtn2 })
        b->setVisible(on);
    for (QPushButton* b : { AddBtn, AddBtn2, OKBtn, OkBtn2 })
        b->setVisible(!on);
    if (host.searching)
        host.searching(on);
}

// Runs a whole search: checks the thesaurus choice, empties the trees, collects the input, shows
// the dialog, searches and fills. The dialog is shown before the search starts so that its Stop
// button can be clicked.
void SuggestedWordsDialog::FindSuggestions()
{
    const QHash<QString, double> leftover = host.leftover ? host.leftover() : QHash<QString, double>();
    leftoverKnown_ = !leftover.isEmpty();
    const int item = host.thesaurusItem ? host.thesaurusItem() : 0;
    const QString error = suggestionSearchError(item, host.englishThsExists && host.englishThsExists());
    // This check comes before the trees are cleared, so an unusable thesaurus choice leaves the
    // earlier rows and ticks in place.
    if (!error.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    filling_ = true;
    Suggestions->clear();
    Suggestions2->clear();
    synonymTicked_ = inflectedTicked_ = 0;
    filling_ = false;
    SuggestionSearch search;
    if (host.compileDictionary)
        search.dictionaryHolds = host.compileDictionary();
    // With item 0 no thesaurus is opened and search.synonyms stays unset. If opening fails, the
    // trees are already empty, and recount switches the Add buttons off to match.
    if (item >= 1 && host.openThesaurus) {
        std::function<QStringList(const QString&)> synonyms;
        if (!host.openThesaurus(synonyms)) {
            ShowProgramMessage(tr("Could not open thesaurus"));
            recount();
            return;
        }
        search.synonyms = synonyms;
    }
    search.rows = host.dictionaryRows ? host.dictionaryRows() : QList<DictionaryTreeRow>();
    search.prefixWords = host.prefixWords;
    search.caseFold = host.caseFold;
    search.leftover = leftover;
    stop_ = false;
    // The search runs on the interface thread, so a click on Stop is delivered only when pending
    // events are processed here. stop_ is read after that, and it was reset above so that an
    // earlier Stop does not end this run.
    search.stopRequested = [this] {
        ProcessPendingEvents();
        return stop_;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setSearching(true);
    // If the dialog was hidden, this runs showEvent, which enables the filter box from
    // leftoverKnown_. That flag therefore has to be set before this point.
    show();
    raise();
    SuggestionResult result;
    try {
        // The namespace is spelled out because the bare name would find this member function.
        result = vx::FindSuggestions(search);
    } catch (const std::exception&) {
        // The rows found so far stay; a failure on one word is skipped inside the search.
    }
    fill(Suggestions, result.synonyms, true);
    fill(Suggestions2, result.inflected, false);
    setSearching(false);
    QApplication::restoreOverrideCursor();
    // Applies the filter box to the new rows and ends in recount, so the Add buttons fit what is
    // visible.
    isWordExistsClick();
}

// Appends categories with their words to a tree that the caller has cleared. Word rows are
// attached to the tree before their data is set, so filling_ has to be on or itemChanged would
// recount for each of them.
void SuggestedWordsDialog::fill(QTreeWidget* tree, const QList<SuggestedCategory>& categories, bool withScore)
{
    filling_ = true;
    tree->setUpdatesEnabled(false);
    const int frequencyColumn = withScore ? 2 : 1;
    for (const SuggestedCategory& c : categories) {
        if (c.words.isEmpty())
            continue;
        auto* category = new QTreeWidgetItem(tree, { c.path });
        QFont bold = category->font(0);
        bold.setBold(true);
        category->setFont(0, bold);
        for (const SuggestedWord& w : c.words) {
            auto* row = new QTreeWidgetItem(category, { w.word });
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Unchecked);
            // A frequency of -1 is stored here but its cell stays blank. The filter and the sort
            // read the stored number, the popup menu looks at the cell text.
            row->setData(0, kFrequencyRole, w.frequency);
            row->setData(0, kScoreRole, w.score);
            if (withScore)
                row->setText(1, QString::number(w.score));
            if (w.frequency >= 0)
                row->setText(frequencyColumn, QString::number(w.frequency));
        }
    }
    tree->expandAll();
    tree->setUpdatesEnabled(true);
    filling_ = false;
}

void SuggestedWordsDialog::itemChanged(QTreeWidgetItem* item, bool synonymsPage)
{
    if (filling_ || !isWordRow(item))
        return;
    recount();
    (void)synonymsPage;
}

// Counts ticked rows again from scratch on both pages. Hidden rows are left out: with three ticked
// words of which the filter hides one, the count is 2, the same rows that AddBtnClick would take.
void SuggestedWordsDialog::recount()
{
    auto count = [](QTreeWidget* tree) {
        int n = 0;
        for (int c = 0; c < tree->topLevelItemCount(); ++c) {
            QTreeWidgetItem* category = tree->topLevelItem(c);
            for (int w = 0; w < category->childCount(); ++w)
                if (!category->child(w)->isHidden() && category->child(w)->checkState(0) == Qt::Checked)
                    ++n;
        }
        return n;
    };
    synonymTicked_ = count(Suggestions);
    inflectedTicked_ = count(Suggestions2);
    AddBtn2->setEnabled(synonymTicked_ > 0);
    AddBtn->setEnabled(inflectedTicked_ > 0);
}

void SuggestedWordsDialog::isWordExistsClick()
{
    // A box that is ticked but disabled does not filter, because without leftover words each row
    // carries no known frequency and would vanish.
    const bool only = isWordExists->isEnabled() && isWordExists->isChecked();
    for (QTreeWidget* tree : { Suggestions, Suggestions2 })
        for (int c = 0; c < tree->topLevelItemCount(); ++c) {
            QTreeWidgetItem* category = tree->topLevelItem(c);
            int shown = 0;
            for (int w = 0; w < category->childCount(); ++w) {
                QTreeWidgetItem* row = category->child(w);
                row->setHidden(only && row->data(0, kFrequencyRole).toInt() < 0);
                shown += row->isHidden() ? 0 : 1;
            }
            // A category whose words are all hidden would be a bare heading, so it goes too and
            // comes back once one of its words is shown.
            category->setHidden(shown == 0);
        }
    recount();
}

// Takes the ticked, visible words of both pages, whichever page's Add was clicked. A row is
// deleted once the host accepts its word; a refused one stays ticked in the tree.
void SuggestedWordsDialog::AddBtnClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    filling_ = true;
    // The inflected page first, then the synonyms; each row from the last up, deleted once added.
    for (QTreeWidget* tree : { Suggestions2, Suggestions }) {
        const bool synonymsPage = tree == Suggestions;
        for (int c = tree->topLevelItemCount() - 1; c >= 0; --c) {
            QTreeWidgetItem* category = tree->topLevelItem(c);
            // Running downwards keeps the remaining indexes valid when a row is deleted.
            for (int w = category->childCount() - 1; w >= 0; --w) {
                QTreeWidgetItem* row = category->child(w);
                if (row->isHidden() || row->checkState(0) != Qt::Checked)
                    continue;
                QString word = row->text(0);
                if (synonymsPage) {
                    // Cuts a remark in brackets and joins the words of a phrase: "ice cream
                    // (food)" becomes "ice cream" and then "ice_cream".
                    const qsizetype open = word.indexOf(QStringLiteral(" ("));
                    if (open >= 0)
                        word = word.left(open);
                    word.replace(u' ', u'_');
                }
                try {
                    if (host.addWord && host.addWord(word, category->text(0)))
                        delete row;
                } catch (const std::exception&) {
                    // A failure on one row skips that row.
                }
            }
        }
    }
    filling_ = false;
    if (host.afterAdding) {
        try {
            host.afterAdding();
        } catch (const std::exception&) {
            ShowProgramMessage(tr("Error #3"));
        }
    }
    recount();
    // Rows that were refused may still be ticked, and recount would leave Add enabled for them. It
    // goes off here until the next recount.
    AddBtn->setEnabled(false);
    AddBtn2->setEnabled(false);
    QApplication::restoreOverrideCursor();
    RefreshBtn->show();
    RefreshBtn2->show();
}

void SuggestedWordsDialog::RefreshBtnClick()
{
    RefreshBtn->hide();
    RefreshBtn2->hide();
    FindSuggestions();
}

// Sorts the words inside their categories: column 0 alphabetically without regard to case, the
// number columns from high to low. Frequencies -1, 12 and 3 come out as 12, 3, -1, so words
// without one end up last, and equal values keep their order.
void SuggestedWordsDialog::sortTree(QTreeWidget* tree, int column)
{
    const bool synonymsPage = tree == Suggestions;
    const bool frequencyColumn = column == (synonymsPage ? 2 : 1);
    if (frequencyColumn && !isWordExists->isEnabled())
        return; // frequencies are known only after a run
    filling_ = true;
    // Every category's words are sorted under it; the categories keep their order.
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* category = tree->topLevelItem(c);
        // Taking the children out hands their ownership to this list until addChildren gives them
        // back to the category.
        QList<QTreeWidgetItem*> rows = category->takeChildren();
        std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
            if (column == 0)
                return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
            const int role = frequencyColumn ? kFrequencyRole : kScoreRole;
            return a->data(0, role).toInt() > b->data(0, role).toInt();
        });
        category->addChildren(rows);
    }
    tree->expandAll();
    filling_ = false;
}

// Does nothing while "View definition" is off, so selection changes can call it freely. A word row
// asks for its definition, a category row for its description.
void SuggestedWordsDialog::lookAtSelectedRow()
{
    if (!(host.viewDefinition && host.viewDefinition()))
        return;
    QTreeWidgetItem* item = activeTree()->currentItem();
    if (!item)
        return;
    try {
        if (isWordRow(item)) {
            if (host.showDefinition)
                host.showDefinition(item->text(0));
        } else if (host.showCategory) {
            host.showCategory(item->text(0));
        }
    } catch (const std::exception&) {
        // The Definitions window shows nothing for a word it cannot look up.
    }
}

void SuggestedWordsDialog::updatePopupMenu()
{
    QTreeWidgetItem* item = activeTree()->currentItem();
    const int frequencyColumn = activeTree() == Suggestions ? 2 : 1;
    // Contexts need a word that occurs in the texts, which a filled frequency cell shows. When no
    // leftover words are known the cell proves nothing, so the command is then offered for each
    // word. isWordRow comes first because item may be null.
    Keywordincontext1->setEnabled(
        host.showContexts && isWordRow(item) && (!leftoverKnown_ || !item->text(frequencyColumn).isEmpty()));
    ViewDef->setChecked(host.viewDefinition && host.viewDefinition());
}

void SuggestedWordsDialog::showEvent(QShowEvent* event)
{
    // `FormActivate`
    const int item = host.thesaurusItem ? host.thesaurusItem() : 0;
    const bool noThesaurus = host.noThesaurus && host.noThesaurus();
    if (noThesaurus)
        Notebook->setCurrentIndex(1);
    // Without a thesaurus the synonyms page is disabled and the inflected forms are brought to the
    // front. The "Disable Thesaurus" state alone changes the page but leaves the tab usable.
    Notebook->setTabEnabled(0, item > 0);
    if (item <= 0)
        Notebook->setCurrentIndex(1);
    isWordExists->setEnabled(leftoverKnown_);
    isWordExistsClick();
    QDialog::showEvent(event);
}

void SuggestedWordsDialog::closeEvent(QCloseEvent* event)
{
    // `FormCloseQuery`: ticked rows left behind need a Yes.
    recount();
    const int ticked = synonymTicked_ + inflectedTicked_;
    if (ticked > 0
        && !AskYesNo(
            tr("Are you sure you want to quit this dialog box without adding the selected %1 word(s)?").arg(ticked))) {
        event->ignore();
        return;
    }
    filling_ = true;
    Suggestions->clear();
    Suggestions2->clear();
    filling_ = false;
    // Brings the counts to zero and disables Add, so that tickedCount does not report words of the
    // closed session.
    recount();
    QDialog::closeEvent(event);
}

} // namespace vx

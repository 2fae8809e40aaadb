// The named-entity window.
#include "extraction/ui/NamedEntityWindow.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/text/DictionaryLists.h"
#include "common/text/Wildcard.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindInLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "data/window/SpellChecker.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "extraction/ui/DropPanelPlace.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/UnknownWordsWindow.h"
#include "mainwindow/ui/DictionaryAdding.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // Scans the project's texts for named entities, lists them with their counts in a grid and
    // lets the user prune that grid or send entities to the dictionary. A search reads the
    // settings, runs the scanner over the cases, fills the grid and then drops entities the
    // dictionary already has. The grid itself is the only store of the visible results: commands
    // read the selected rows, act on them, and remove rows through one routine that rewrites the
    // grid with those left. The drop panel is tied in later, when it is first opened or the
    // splitter moves.
    constexpr int kEntityFindTag = 8;

    // The dictionary test of "Remove items in categorization dictionary": the item's word (its text
    // before " (") equal, or matched by an item with wildcards; both folded.
    bool isDictionaryItem(const CategorizationModel& model, const QString& folded)
    {
        for (int i = 0; i < model.tree.count(); ++i) {
            const QString text = model.text(i);
            // Word items read like "BANK (1)", so the part before " (" is the word, here "bank"
            // after folding. Entries without that mark, such as categories, are passed over.
            const qsizetype cut = text.indexOf(QStringLiteral(" ("));
            if (cut < 0)
                continue;
            const QString word = text.left(cut).toCaseFolded();
            // Equality is tested first; the wildcard match runs only for items that contain a
            // wildcard. The caller must pass text already folded and with underscores for spaces.
            if (word == folded || (HasWildcard(word) && WildcardMatch(word, folded)))
                return true;
        }
        return false;
    }
} // namespace

// Builds the window's controls and wires them. The main window may be null: the grid and the
// search still work, while the dictionary test and the drop panel are left out.
NamedEntityWindow::NamedEntityWindow(
    Session& session, OptionStore& settings, ProgramSpellChecker& spelling, MainWindowPort* main)
    : DockableWindow(QStringLiteral("NamedEntityDlg"), tr("Named Entities"), widgetOf(main))
    , session_(session)
    , settings_(settings)
    , spelling_(spelling)
    , main_(main)
{
    if (main)
        neighbours.emplace(main->neighbourServices());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* barWidget = new QWidget(this);
    barWidget->setObjectName(QStringLiteral("PhraseBar"));
    auto* bar = new QHBoxLayout(barWidget);
    bar->setContentsMargins(4, 2, 4, 2);
    // Each call appends its button to the bar at once, so the order of the calls, with the stretch
    // between them, is the order on screen.
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, barWidget);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    menuBtn_ = button("MenuBtn", QStringLiteral("+"), tr("Add to / remove from a list"));
    findBtn_ = button("FindNRBtn", tr("Search"), tr("Seach text for phrases"));
    guidelines_ = button("PGrid", tr("Guidelines"), tr("Guidelines"));
    guidelines_->setCheckable(true);
    settingsBtn_ = button("SettingsBtn", tr(" Settings"), tr("Adjust extraction settings"));
    bar->addStretch();
    saveBtn_ = button("SavePhrasesBtn", tr("Save"), tr("Save phrases"));
    layout->addWidget(barWidget);

    grid_ = new StringGrid(this);
    grid_->setObjectName(QStringLiteral("NEGrid"));
    grid_->setColCount(3);
    grid_->setRowCount(2);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    const QStringList header { QStringLiteral("ENTITY"), QStringLiteral("TOTAL"), QStringLiteral("UNIQUE") };
    for (int c = 0; c < 3; ++c)
        grid_->setCell(c, 0, header[c]);
    grid_->setColWidth(0, 200);
    grid_->setColWidth(1, 85);
    grid_->setColWidth(2, 85);
    grid_->setColAlignment(1, Qt::AlignCenter);
    grid_->setColAlignment(2, Qt::AlignCenter);
    grid_->setSortOnHeaderClick(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid must exist by now, because the splitter built here takes it in as its right-hand
    // part.
    layout->addWidget(makeDropSplit(), 1);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // The object name does more than identify the action: preparePopup enables or disables by it,
    // so a new command that needs selected rows must have a name.
    const auto item = [this](const char* name, const QString& text, auto slot) {
        QAction* a = popup_->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    item("Remove1", tr("Remove"), &NamedEntityWindow::removeSelected)
        ->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    QAction* find = item("Find1", tr("Find..."), &NamedEntityWindow::findInGrid);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window as well lets its shortcut work while the popup menu is
    // closed, as long as the focus is inside this window.
    addAction(find);
    QMenu* copy = popup_->addMenu(tr("Copy"));
    // This names the menu, not the action that opens it. That action stays without a name, so
    // copying the table remains possible when no row is selected.
    copy->setObjectName(QStringLiteral("Copy1"));
    copy->addAction(tr("Table as text"), this, [this] { QApplication::clipboard()->setText(grid_->toText()); });
    copy->addAction(tr("Table as HTML"), this, [this] { CopyGridToClipboard(grid_); });
    copy->addAction(tr("Table as bitmap"), this, [this] { CopyGridAsPicture(grid_); });
    popup_->addSeparator();
    item("Addtocategorization1", tr("Add to Categorization..."), &NamedEntityWindow::addSelectedToCategorization);
    item("AddtoexclusionList1", tr("Add to Exclusion List..."), &NamedEntityWindow::addSelectedToExclusion);
    // Enabled like the other row commands; it has no action in this window.
    item("Substitutewith1", tr("Substitute with..."), [] {});
    popup_->addSeparator();
    item("Keywordincontext1", tr("Keyword-In-Context..."), &NamedEntityWindow::showSelectedInContext);

    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The state of the commands is computed each time before the menu opens, here and for the
        // menu button, since the selection changes in between.
        preparePopup();
        popup_->popup(grid_->viewport()->mapToGlobal(at));
    });
    connect(menuBtn_, &QPushButton::clicked, this, [this] {
        preparePopup();
        popup_->popup(menuBtn_->mapToGlobal(QPoint(0, menuBtn_->height())));
    });
    connect(findBtn_, &QPushButton::clicked, this, &NamedEntityWindow::FindNRBtnClick);
    connect(settingsBtn_, &QPushButton::clicked, this, &NamedEntityWindow::SettingsBtnClick);
    connect(saveBtn_, &QPushButton::clicked, this, &NamedEntityWindow::SavePhrasesBtnClick);
    connect(guidelines_, &QPushButton::toggled, this, [this](bool on) {
        grid_->setActiveRowHighlight(on);
        grid_->viewport()->update();
    });
    // Stays empty without a main window, so users of this function test it before calling and then
    // test the pointer it returns.
    if (main)
        model = [main] { return &main->model(); };
}

void NamedEntityWindow::FindNRBtnClick()
{
    // A call that arrives while an earlier search is still running leaves here, before the cursor
    // or the grid is touched.
    ReentryGuard guard(running_);
    if (!guard.entered())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on each way out of the method, including the early return
    // after a failure.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    const ExtractionSettings s = currentExtractionSettings(settings_);
    CategorizationModel* m = model ? model() : nullptr;
    // The dictionary's exclusion list goes to the scanner from the start; without a model the
    // scanner gets an empty list.
    NamedEntityScanner scanner(m ? m->exclusion : QStringList());
    try {
        Session& session = session_;
        ProgramReporter reporter(session.progress());
        scanProjectCases(session.data(), scanner, session.project().TextVariables, session.options().InBraces,
            session.options().IgnoreBracket, session.progress(), reporter, session.caseReading());
    } catch (const std::exception& e) {
        // The grid has not been touched at this point, so after a failed scan the results of the
        // previous search remain.
        ShowErrorMessage(tr("Named-entity extraction failed: %1").arg(QString::fromLocal8Bit(e.what())));
        return;
    }
    // The frequency limit and the common-word test are applied when the scan is closed, as totals
    // are complete only after the last case.
    NamedEntityScanner::Finish finish;
    finish.minimum = s.entityMinFrequency;
    // "Remove known common words": a word the program's spell checker accepts is common.
    if (s.entityRemoveCommon) {
        SpellChecker& checker = ConfiguredSpellChecker(spelling_, session_.options(), settings_);
        finish.isCommonWord = [&checker](const QString& word) { return checker.isAcceptable(word); };
    }
    // The grid must be filled first, because the dictionary step removes rows from it.
    fill(scanner.finish(finish));
    RemoveInCatClick();
}

void NamedEntityWindow::fill(const QList<NamedEntity>& entities)
{
    grid_->beginUpdate();
    // One header row plus the entities, but at least 2 rows: 5 entities give 6 rows, none give the
    // header and a blank row. That blank row is cleared below, so no old entity survives an empty
    // result.
    grid_->setRowCount(std::max<int>(2, int(entities.size()) + 1));
    for (int c = 0; c < 3; ++c)
        grid_->setCell(c, 1, QString());
    for (int r = 0; r < entities.size(); ++r) {
        grid_->setCell(0, r + 1, entities[r].text);
        // Counts are stored as text; removeBelow turns them back into numbers to compare them.
        grid_->setCell(1, r + 1, QString::number(entities[r].total));
        grid_->setCell(2, r + 1, QString::number(entities[r].unique));
    }
    grid_->endUpdate();
    grid_->setColWidth(0, 300);
    // Taken from the full result, before dictionary items are removed. Rows deleted later do not
    // change this set.
    entityWords_ = NamedEntityScanner::entityWords(entities);
}

void NamedEntityWindow::RemoveInCatClick()
{
    CategorizationModel* m = model ? model() : nullptr;
    // The option is read from the settings at each call, so switching it off makes this step do
    // nothing.
    if (!m || !currentExtractionSettings(settings_).entityRemoveInCategorization)
        return;
    QList<int> rows;
    for (int r = 1; r < grid_->rowCount(); ++r) {
        const QString e = grid_->cell(0, r);
        // "New York" is compared as "new_york", the form that dictionary items have after folding.
        if (!e.isEmpty() && isDictionaryItem(*m, e.toCaseFolded().replace(QLatin1Char(' '), QLatin1Char('_'))))
            rows << r;
    }
    // Whatever is selected will be deleted, so a selection left by the user must be cleared before
    // the matching rows are marked.
    grid_->clearSelection();
    for (int r : rows)
        grid_->selectGridRow(r, false);
    deleteSelectedRows();
}

// With a minimum of 3, totals 1 and 2 go and 3 stays. Only rows already in the grid are judged, so
// lowering the minimum brings nothing back until the next search.
void NamedEntityWindow::removeBelow(int minimum)
{
    grid_->clearSelection();
    for (int r = 1; r < grid_->rowCount(); ++r)
        if (!grid_->cell(0, r).isEmpty() && grid_->cell(1, r).toInt() < minimum)
            grid_->selectGridRow(r, false);
    deleteSelectedRows();
}

// The one place where rows leave the grid; the other commands select rows and call it. With
// nothing selected the same rows are written back, and when all are removed one blank row remains
// under the header.
void NamedEntityWindow::deleteSelectedRows()
{
    QList<int> rows = grid_->selectedRows();
    // The binary search below needs ascending order, which a selection does not promise.
    std::sort(rows.begin(), rows.end());
    const QList<QStringList> kept
        = keptGridRows(*grid_, [&](int r) { return !std::binary_search(rows.cbegin(), rows.cend(), r); });
    // Cleared before the rewrite, as the old row numbers would then point at different entities.
    // The rows to keep have already been copied out.
    grid_->clearSelection();
    setGridRows(*grid_, kept);
}

// Gives the entities from the bottom row up, without the header and the blank placeholder row, so
// an empty list means there is nothing to act on.
QStringList NamedEntityWindow::selectedEntities() const
{
    QList<int> rows = grid_->selectedRows();
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStringList out;
    for (int r : rows)
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            out << grid_->cell(0, r);
    return out;
}

void NamedEntityWindow::preparePopup()
{
    const bool selected = !selectedEntities().isEmpty();
    // Separators and the copy submenu have no name and are skipped. Searching is exempt because it
    // works on the whole grid.
    for (QAction* a : popup_->actions())
        if (!a->objectName().isEmpty() && a->objectName() != QLatin1String("Find1"))
            a->setEnabled(selected);
}

void NamedEntityWindow::removeSelected()
{
    deleteSelectedRows();
}

void NamedEntityWindow::addSelectedToExclusion()
{
    QStringList words;
    // The words are collected before any row is deleted, since the deletion clears the selection
    // they come from.
    for (const QString& e : selectedEntities())
        words << DictionaryWordForm(e, session_.options().CaseSensitive);
    if (words.isEmpty())
        return;
    if (neighbours)
        AddExclusionWords(session_.dictionaryLists(), *neighbours, words);
    MarkDictionaryChanged();
    deleteSelectedRows();
}

void NamedEntityWindow::addSelectedToCategorization()
{
    QStringList words;
    for (const QString& e : selectedEntities())
        words << DictionaryWordForm(e, session_.options().CaseSensitive);
    if (words.isEmpty())
        return;
    // The words go over as one text, one per line. Rows leave the grid only when the call reports
    // more than zero, so if nothing was added the entities stay listed.
    if (AddWordsToCategorization(this, words.join(QLatin1Char('\n'))) > 0)
        deleteSelectedRows();
}

// Turns entities into one search pattern, separated by semicolons. Leaving case aside, "Washington
// D.C." and "U.S. Army" become "Washington_D.C.;U.S._Army", then "Washington_D.C;U.S._Army", then
// "Washington_D_C;U_S__Army".
QString NamedEntityWindow::kwicPattern(const QStringList& entities)
{
    QStringList folded;
    for (const QString& e : entities)
        folded << CaseFold(e, WordCase::Folded).replace(QLatin1Char(' '), QLatin1Char('_'));
    QString text = folded.join(QLatin1Char(';'));
    // Must come before the general replacement of periods; otherwise an entity ending in a period
    // would keep a trailing underscore in the middle of the pattern.
    text.replace(QStringLiteral(".;"), QStringLiteral(";"));
    text.replace(QLatin1Char('.'), QLatin1Char('_'));
    // The last entity has no semicolon after it, so its final period has become an underscore by
    // now and is cut here: "Washington_D_C_" ends as "Washington_D_C". A pattern of a single
    // underscore is left alone.
    if (text.size() > 1 && text.endsWith(QLatin1Char('_')))
        text.chop(1);
    return text;
}

void NamedEntityWindow::showSelectedInContext()
{
    const QStringList entities = selectedEntities();
    if (entities.isEmpty())
        return;
    if (KwicPort* k = kwicPort())
        k->showContexts(2, kwicPattern(entities), true);
}

void NamedEntityWindow::SettingsBtnClick()
{
    // Does nothing when no settings dialog is registered among the program's windows.
    if (auto* dialog = programWindowAs<ExtractionSettingsDialog>(WindowKey::ExtractionSettings))
        dialog->showOnPage(ExtractionSettingsDialog::EntitiesPage);
}

void NamedEntityWindow::SavePhrasesBtnClick()
{
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true,
        QStringLiteral("Extracted Named Entities"), false, *grid_);
}

void NamedEntityWindow::findInGrid()
{
    showFindDialog(this, kEntityFindTag, session_.options().CaseSensitive,
        [this](const FindRequest& request) { FindInTableView(*grid_, request, false); });
}

QWidget* NamedEntityWindow::makeDropSplit()
{
    // The shared dictionary drop panel docks on the left of the grid, closed to its open button at first,
    // as on the other extraction pages.
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    const DropPanelPlace place
        = makeDropPanelPlace(split_, QStringLiteral("DropPanel5"), QStringLiteral("SpeedButton5"), tr("Dictionaries"));
    dropHost_ = place.host;
    split_->addWidget(dropHost_);
    split_->addWidget(grid_);
    // The panel side has stretch 0 and the grid 1, so when the window grows the extra width goes
    // to the grid.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    split_->setSizes({ 25, 900 });
    connect(place.open, &QToolButton::clicked, this, &NamedEntityWindow::openDropPanel);
    // Dragging the splitter can be the first use of the panel, so it is attached here too before
    // its host's new width is passed on.
    connect(split_, &QSplitter::splitterMoved, this, [this] {
        if (main_ && main_->frequencyDrop()) {
            attachDropPanel();
            main_->frequencyDrop()->hostResized(dropHost_, dropHost_->width());
        }
    });
    return split_;
}

// Creates the drag link at most once, on first need. Until the main window has its drop panel the
// call has no effect and can be repeated later.
void NamedEntityWindow::attachDropPanel()
{
    if (!main_ || !main_->frequencyDrop() || gridDrop_)
        return;
    // Dragging entities onto the panel sends them like the word grid's rows; the sent rows leave the grid.
    GridDrop::Rules rules;
    rules.host = dropHost_;
    // Evaluated when the words are asked for, not now, so it reflects the selection and the case
    // option of that moment.
    rules.words = [this] {
        QStringList words;
        for (const QString& e : selectedEntities())
            words << DictionaryWordForm(e, session_.options().CaseSensitive);
        return words;
    };
    // The list of dropped words is not used: the rows removed are those selected in the grid, the
    // same selection the words were read from.
    rules.dropped = [this](const QStringList&) {
        MarkDictionaryChanged();
        deleteSelectedRows();
    };
    gridDrop_ = new GridDrop(*main_->frequencyDrop(), grid_, std::move(rules));
}

void NamedEntityWindow::openDropPanel()
{
    if (!main_ || !main_->frequencyDrop())
        return;
    // The drag link is made before the panel moves into this window's host, so entities can be
    // dropped as soon as it shows.
    attachDropPanel();
    main_->frequencyDrop()->attachTo(dropHost_, true);
}

} // namespace vx

// The unknown-words window.
#include "extraction/ui/UnknownWordsWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "data/ui/writers/SaveTableCommand.h"
#include "data/window/SpellChecker.h"
#include "data/window/SpellingDictionaries.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ListEditing.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/model/AddWordsDialog.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/DropPanel.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/wordlists/WordLists.h"
#include "extraction/AutocorrectList.h"
#include "extraction/UnknownWordActions.h"
#include "extraction/WordSimilarity.h"
#include "extraction/ui/DropPanelPlace.h"
#include "extraction/ui/ExtractionSettingsDialog.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/NamedEntityWindow.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <tuple>

namespace vx
{

namespace
{

    // Lists words of the last analysis that the spell checker does not know and turns the user's
    // choices into queued action lines, carried out later together. SuggestBtnClick ensures an
    // analysis, runs the search and passes the result to fillResults, which puts words whose
    // correction is a dictionary item into a tree of categories, corrections and words, and others
    // into a grid. The command buttons take words from the shown page, call queue and remove them
    // there. ApplyChangesBtnClick parses the lines back and changes the model, spell dictionary,
    // correction list and documents; lines that fail stay queued.
    enum NodeKind { CategoryNode = 0, CorrectionNode = 1, WordNode = 2 };
    // Holds the NodeKind in column 0. An item without this data would read as 0, which is
    // CategoryNode, so tree nodes should be made through newNode.
    constexpr int kKindRole = Qt::UserRole;
    // Set on category nodes: the full path, since the visible text shows just the last level in
    // folded case.
    constexpr int kPathRole = Qt::UserRole + 1;

    // Returns a node that belongs to nobody until the caller adds it to the tree or to another
    // node. The check state has to be set as well as the flag, because a tree draws no box for an
    // item without one.
    QTreeWidgetItem* newNode(const QString& text, NodeKind kind)
    {
        auto* item = new QTreeWidgetItem({ text });
        item->setData(0, kKindRole, int(kind));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        return item;
    }

    // A null item gives -1, which equals none of the kinds, so callers can pass a missing current
    // item or parent.
    int kindOf(const QTreeWidgetItem* item)
    {
        return item ? item->data(0, kKindRole).toInt() : -1;
    }

    // The word of a dictionary item ("WORD (1)" gives "WORD").
    QString itemWord(const QString& text)
    {
        const qsizetype cut = text.indexOf(QStringLiteral(" ("));
        return cut < 0 ? text : text.left(cut);
    }

    // A category's levels joined by "\\" (the model writes a leading "\\"); empty for the top.
    QString categoryPathOf(const CategorizationModel& m, int category)
    {
        QString path = category >= 0 ? m.path(category) : QString();
        // The shown paths and the action lines go without the leading backslash.
        // ApplyChangesBtnClick puts it back before it calls the model.
        if (path.startsWith(u'\\'))
            path.remove(0, 1);
        return path;
    }

} // namespace

QString dictionaryNotFoundText(const QString& name)
{
    QString text = name + QStringLiteral(" dictionary file not found!");
    const QString package = spellingDictionaryPackage(name);
    // The install hint is added only for a name that has a known package; otherwise the text ends
    // after the first sentence.
    if (!package.isEmpty())
        text += QStringLiteral("\n\nTo obtain this dictionary, install the Debian package %1.").arg(package);
    return text;
}

namespace
{

    // Counts calls of configureSpellChecker. ConfiguredSpellChecker compares it before and after a
    // call to learn whether the checker was set up in between.
    int configurations = 0;

} // namespace

// Loads the dictionaries named in the settings and passes on the two ignore options. A missing
// dictionary is reported by a beep and a message from the callback, one for each name the setup
// calls it with.
void configureSpellChecker(SpellChecker& checker, const TextProcessingOptions& textOptions, const OptionStore& settings)
{
    ++configurations;
    SpellOptions options;
    options.ignoreUppercase = textOptions.IgnoreUppercase;
    options.ignoreNumbers = textOptions.IgnoreNumbers;
    SetupSpellChecker(
        checker, settings.value(QStringLiteral("DictionaryList")).toStringList(), options, [](const QString& name) {
            QApplication::beep();
            ShowProgramMessage(dictionaryNotFoundText(name));
        });
}

void registerSpellingServices(
    ProgramSpellChecker& spelling, const TextProcessingOptions& options, const OptionStore& settings)
{
    // Both outlive the checker: the program's options and settings store.
    spelling.setup = [o = &options, s = &settings](SpellChecker& checker) { configureSpellChecker(checker, *o, *s); };
    // The installed function fetches the checker at the time of each request, so it works with the
    // current one. It keeps a reference to spelling, which must therefore outlive the last request
    // for suggestions.
    replaceWordSuggestions() = [&spelling](const QString& word) {
        SpellChecker& checker = spelling.checker();
        return OfferedCorrections(
            checker.suggestions(word), [&checker](const QString& w) { return checker.isAcceptable(w); });
    };
}

// Returns the checker with the present options and dictionary list applied. Say the counter is 0:
// if checker() runs the registered setup it becomes 1 and nothing more is done. On a later call it
// stays 1 on both sides, so the checker is configured again and picks up settings changed
// meanwhile.
SpellChecker& ConfiguredSpellChecker(
    ProgramSpellChecker& spelling, const TextProcessingOptions& options, const OptionStore& settings)
{
    // The checker's first use may configure it already: once is enough.
    const int before = configurations;
    SpellChecker& checker = spelling.checker();
    if (configurations == before)
        configureSpellChecker(checker, options, settings);
    return checker;
}

namespace
{

    // The bar over the lists: Search, Settings, the partial-search note, and the table commands.
    struct UnknownCommandBar {
        // Plain pointers for wiring up the window. The widgets themselves belong to their Qt
        // parents, so this struct can be dropped after the constructor.
        QWidget* bar;
        QLabel* partial;
        QLabel* entities;
        QPushButton* findWords;
        QPushButton* settings;
        QPushButton* save;
        QPushButton* print;
        QPushButton* keep;
    };

    // Builds the bar without connecting anything; connectCommands does that once the window's own
    // members are set.
    UnknownCommandBar makeCommandBar(QWidget* parent)
    {
        UnknownCommandBar c {};
        c.bar = new QWidget(parent);
        // eventFilter recognises the bar by this name, so a changed name here would end the
        // double-click that opens the diagnostic box.
        c.bar->setObjectName(QStringLiteral("UnknownPanel"));
        auto* topRow = new QHBoxLayout(c.bar);
        topRow->setContentsMargins(0, 0, 0, 0);
        c.findWords = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "Search"), c.bar);
        c.findWords->setObjectName(QStringLiteral("FindWords"));
        c.findWords->setToolTip(QCoreApplication::translate("UnknownWordsWindow", "Search unknown words"));
        c.settings = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "Settings"), c.bar);
        c.settings->setObjectName(QStringLiteral("SettingsBtn"));
        c.settings->setToolTip(QCoreApplication::translate("UnknownWordsWindow", "Adjust extraction settings"));
        topRow->addWidget(c.findWords);
        topRow->addWidget(c.settings);
        c.partial = new QLabel(c.bar);
        c.partial->setObjectName(QStringLiteral("PartialLabel"));
        c.partial->setStyleSheet(QStringLiteral("color: #b00000"));
        // Both notes start hidden. SuggestBtnClick shows the partial note after a stopped search
        // and the entity note after each search that ran to its end or was stopped.
        c.partial->hide();
        topRow->addWidget(c.partial);
        c.entities = new QLabel(c.bar);
        c.entities->setObjectName(QStringLiteral("EntityWordsLabel"));
        c.entities->setToolTip(QCoreApplication::translate("UnknownWords",
            "The search leaves out the words of the named entities found by the last named-entity search of this "
            "session, so its list changes after such a search."));
        c.entities->hide();
        topRow->addWidget(c.entities);
        topRow->addStretch(1);
        auto* panel14 = new QWidget(c.bar);
        panel14->setObjectName(QStringLiteral("Panel14"));
        auto* panelRow = new QHBoxLayout(panel14);
        panelRow->setContentsMargins(0, 0, 0, 0);
        c.save = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "Save"), panel14);
        c.save->setObjectName(QStringLiteral("SavePhrasesBtn"));
        c.save->setToolTip(QCoreApplication::translate("UnknownWordsWindow", "Save phrases"));
        c.print = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "Print"), panel14);
        c.print->setObjectName(QStringLiteral("PrintPhrasesBtn"));
        c.print->setToolTip(QCoreApplication::translate("UnknownWordsWindow", "Print phrases"));
        c.keep = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "Keep"), panel14);
        c.keep->setObjectName(QStringLiteral("Keep3"));
        c.keep->setToolTip(QCoreApplication::translate(
            "UnknownWordsWindow", "Append table to report\nPress SHIFT key to edit/enter description"));
        panelRow->addWidget(c.save);
        panelRow->addWidget(c.print);
        panelRow->addWidget(c.keep);
        topRow->addWidget(panel14);
        return c;
    }

    // The right part: the pages of the category tree and of the other words, the command buttons, and the
    // list of actions to be performed with its apply button.
    struct UnknownLists {
        QTabWidget* notebook;
        QTreeWidget* tree;
        StringGrid* grid;
        QListWidget* actions;
        UnknownWordsWindow::Buttons buttons;
    };

    // Builds the right side and returns pointers into it. No signals are connected here, so
    // filling the headers and adding the pages does not reach CheckButtons before the window is
    // complete.
    UnknownLists makeLists(QWidget* rightPanel)
    {
        UnknownLists l {};
        auto* body = new QHBoxLayout(rightPanel);
        body->setContentsMargins(0, 0, 0, 0);
        l.notebook = new QTabWidget(rightPanel);
        l.notebook->setObjectName(QStringLiteral("UNotebook"));
        l.tree = new QTreeWidget(l.notebook);
        l.tree->setObjectName(QStringLiteral("UTree"));
        l.tree->setHeaderLabels({ QCoreApplication::translate("UnknownWordsWindow", "CATEGORIES & WORDS"),
            QCoreApplication::translate("UnknownWordsWindow", "FREQ") });
        l.tree->setRootIsDecorated(false);
        l.tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        l.grid = new StringGrid(l.notebook);
        StringGrid* grid = l.grid;
        grid->setObjectName(QStringLiteral("Ogrid"));
        grid->setColCount(3);
        // One header row and one blank data row. The blank row is not taken for a word, because
        // chosenGridRows skips rows whose first cell is empty.
        grid->setRowCount(2);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setCell(0, 0, QStringLiteral("WORD"));
        grid->setCell(1, 0, QStringLiteral("SUGGESTION"));
        grid->setCell(2, 0, QStringLiteral("FREQ."));
        grid->setColAlignment(2, Qt::AlignCenter);
        grid->setColAlignment(3, Qt::AlignCenter);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Several rows can be chosen at once, and the grid commands work on all of them.
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l.notebook->addTab(l.tree, QCoreApplication::translate("UnknownWordsWindow", "Categories"));
        l.notebook->addTab(grid, QCoreApplication::translate("UnknownWordsWindow", "Others"));
        body->addWidget(l.notebook, 3);

        auto* commands = new QVBoxLayout;
        UnknownWordsWindow::Buttons& b = l.buttons;
        // The table points at the button fields of l, and the loop below creates a button into
        // each one. The captions are only marked for translation here and are looked up in the
        // loop, when the button is made.
        const std::tuple<QPushButton**, const char*, const char*> buttons[] = {
            { &b.toSpelling, "ToSpellBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", " Add to Spell Dictionary") },
            { &b.removeAction, "RemoveActionBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", "Remove Action") },
            { &b.replaceInText, "ReplaceInTextBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", "Replace in text") },
            { &b.toSubstitution, "ToSubstitutionBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", "Add to Substitution") },
            { &b.categorize, "CategorizeBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", "Categorize") },
            { &b.keywordInContext, "KWICBtn", QT_TRANSLATE_NOOP("UnknownWordsWindow", "Keyword-In-Context") },
        };
        for (const auto& [button, name, caption] : buttons) {
            *button = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", caption), rightPanel);
            (*button)->setObjectName(QString::fromLatin1(name));
            commands->addWidget(*button);
        }
        commands->addStretch(1);
        body->addLayout(commands);

        auto* right = new QVBoxLayout;
        right->addWidget(
            new QLabel(QCoreApplication::translate("UnknownWordsWindow", "Actions to be performed:"), rightPanel));
        l.actions = new QListWidget(rightPanel);
        l.actions->setObjectName(QStringLiteral("Actionlist"));
        // Extended selection lets RemoveActionBtnClick take back several queued actions in one
        // step.
        l.actions->setSelectionMode(QAbstractItemView::ExtendedSelection);
        right->addWidget(l.actions, 1);
        b.apply = new QPushButton(QCoreApplication::translate("UnknownWordsWindow", "&Perform actions"), rightPanel);
        b.apply->setObjectName(QStringLiteral("ApplyChangesBtn"));
        right->addWidget(b.apply);
        body->addLayout(right, 2);
        return l;
    }

} // namespace

// Builds the widgets first, then menu, connections and default callbacks. The order counts:
// buildMenu and connectCommands use tree_, grid_ and buttons_, which are taken over from makeLists
// just before.
UnknownWordsWindow::UnknownWordsWindow(
    Session& session, OptionStore& settings, RunWindow& runs, ProgramSpellChecker& spelling, MainWindowPort* main)
    : DockableWindow(QStringLiteral("UnknownDlg"), QStringLiteral("Unknown Words"), widgetOf(main))
    , session_(session)
    , settings_(settings)
    , runs_(runs)
    , spelling_(spelling)
    , main_(main)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    const UnknownCommandBar bar = makeCommandBar(this);
    // The bar is a plain widget without a double-click signal, so the window watches its events
    // instead.
    bar.bar->installEventFilter(this);
    partialLabel_ = bar.partial;
    entityLabel_ = bar.entities;
    outer->addWidget(bar.bar);

    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    const DropPanelPlace drop = makeDropPanelPlace(split_, QStringLiteral("DropPanel4"), QStringLiteral("SpeedButton2"),
        QCoreApplication::translate("UnknownWordsWindow", "Dictionaries"));
    dropHost_ = drop.host;
    split_->addWidget(dropHost_);
    auto* rightPanel = new QWidget(split_);
    rightPanel->setObjectName(QStringLiteral("RightPanel"));
    split_->addWidget(rightPanel);
    // Extra width goes to the lists when the window grows; the drop host keeps the width the user
    // gave it.
    split_->setStretchFactor(0, 0);
    split_->setStretchFactor(1, 1);
    // The host begins as a narrow strip. showEvent compares its width with the same 25 to tell
    // whether the user has widened it.
    split_->setSizes({ 25, 900 });
    outer->addWidget(split_, 1);
    const UnknownLists lists = makeLists(rightPanel);
    notebook_ = lists.notebook;
    tree_ = lists.tree;
    grid_ = lists.grid;
    actions_ = lists.actions;
    buttons_ = lists.buttons;

    buildMenu();
    connect(drop.open, &QToolButton::clicked, this, &UnknownWordsWindow::openDropPanel);
    connectCommands(bar.findWords, bar.settings, bar.save, bar.print, bar.keep);
    installDefaults();
    // Comes last because it reads the pages, the action list and the buttons. With empty lists it
    // starts the window with the word commands and the apply button disabled.
    CheckButtons();
}

// Creates the one popup menu shared by the tree and the grid. ExpandPopupPopup adapts it to the
// page before it opens, using the two lists filled here.
void UnknownWordsWindow::buildMenu()
{
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("ExpandPopup"));
    const auto menuItem = [this](const char* name, const QString& text, void (UnknownWordsWindow::*slot)()) {
        QAction* a = popup_->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    QAction* expand = menuItem("Expandall1", tr("&Expand all"), &UnknownWordsWindow::expandTree);
    QAction* collapse = menuItem("Collapseall1", tr("&Collapse all"), &UnknownWordsWindow::collapseTree);
    QAction* n1 = popup_->addSeparator();
    n1->setObjectName(QStringLiteral("N1"));
    QAction* checkAll = menuItem("CheckAll", tr("&Select all"), &UnknownWordsWindow::CheckAllClick);
    QAction* uncheckAll = menuItem("UncheckAll", tr("&Unselect all"), &UnknownWordsWindow::UncheckAllClick);
    QAction* n2 = popup_->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    QAction* remove = menuItem("Remove1", tr("Remove"), &UnknownWordsWindow::removeSelected);
    QAction* find = menuItem("Find4", tr("Find..."), &UnknownWordsWindow::findInResults);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window as well makes its shortcut work while the menu is closed,
    // whenever the focus is in this window or one of its children.
    addAction(find);
    QAction* context
        = menuItem("Keywordincontext2", tr("Keyword-In-Context"), &UnknownWordsWindow::showSelectedInContext);
    // The first list is hidden on the grid page, the second is disabled when there is no content.
    // The two check commands are in both, so each of the two rules applies to them.
    treeOnlyItems_ = { expand, collapse, n1, checkAll, uncheckAll, n2 };
    contentItems_ = { remove, find, checkAll, uncheckAll, context };
    for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(grid_) }) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            ExpandPopupPopup();
            popup_->popup(view->viewport()->mapToGlobal(at));
        });
    }
}

// Joins the widgets to their handlers. The bar's buttons come in as parameters because the window
// does not store them.
void UnknownWordsWindow::connectCommands(
    QPushButton* findWords, QPushButton* settingsBtn, QPushButton* save, QPushButton* print, QPushButton* keep)
{
    connect(split_, &QSplitter::splitterMoved, this, [this] { dropPanelResized(dropHost_->width()); });
    connect(print, &QPushButton::clicked, this, [this] { PrintPhrasesBtnClick(); });
    connect(keep, &QPushButton::clicked, this, &UnknownWordsWindow::keepInReports);
    connect(findWords, &QPushButton::clicked, this, &UnknownWordsWindow::SuggestBtnClick);
    connect(settingsBtn, &QPushButton::clicked, this, [] {
        // The settings window may not exist, in which case the click does nothing.
        if (auto* dialog = programWindowAs<ExtractionSettingsDialog>(WindowKey::ExtractionSettings))
            dialog->showOnPage(ExtractionSettingsDialog::MisspellingsPage);
    });
    connect(save, &QPushButton::clicked, this, &UnknownWordsWindow::SavePhrasesBtnClick);
    connect(buttons_.toSpelling, &QPushButton::clicked, this, &UnknownWordsWindow::ToSpellBtnClick);
    connect(buttons_.removeAction, &QPushButton::clicked, this, &UnknownWordsWindow::RemoveActionBtnClick);
    connect(buttons_.replaceInText, &QPushButton::clicked, this, &UnknownWordsWindow::ReplaceInTextBtnClick);
    connect(buttons_.toSubstitution, &QPushButton::clicked, this, &UnknownWordsWindow::ToSubstitutionBtnClick);
    connect(buttons_.categorize, &QPushButton::clicked, this, &UnknownWordsWindow::CategorizeBtnClick);
    connect(buttons_.keywordInContext, &QPushButton::clicked, this, &UnknownWordsWindow::showSelectedInContext);
    connect(buttons_.apply, &QPushButton::clicked, this, &UnknownWordsWindow::ApplyChangesBtnClick);
    connect(actions_, &QListWidget::itemSelectionChanged, this, &UnknownWordsWindow::CheckButtons);
    connect(notebook_, &QTabWidget::currentChanged, this, &UnknownWordsWindow::CheckButtons);
    // Connected to the selection model the grid has now; if another model were set on the grid,
    // the buttons would no longer follow its selection.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &UnknownWordsWindow::CheckButtons);
    // Checking a node gives its descendants the same state.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column != 0)
            return;
        // Setting a child's box would emit itemChanged again and enter this handler for each
        // descendant. With the signals blocked, the one recursive walk does the work and
        // CheckButtons runs once after it.
        const QSignalBlocker block(tree_);
        std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                // The state travels downwards only. Checking a correction checks the words under
                // it, while unchecking one of those words leaves the correction checked for the
                // rest.
                node->child(i)->setCheckState(0, item->checkState(0));
                down(node->child(i));
            }
        };
        down(item);
        CheckButtons();
    });
}

// Sets the callbacks through which the window reads the program, each of which can be replaced
// afterwards. model stays unset without a main window, so its users test it before calling and
// then handle a null model.
void UnknownWordsWindow::installDefaults()
{
    if (MainWindowPort* main = main_)
        model = [main] { return &main->model(); };
    leftoverWords = [this] {
        QList<LeftoverWord> out;
        const FastStringList& list = *session_.lastOutcome().leftover;
        // A word without a record gets the frequency 0 and is still passed on.
        for (int i = 0; i < list.count(); ++i)
            out.append({ list.at(i), list.record(i) ? list.record(i)->stat(1) : 0.0 });
        return out;
    };
    isIncluded = [this](const QString& w) { return session_.lastOutcome().included->IndexOf(w) >= 0; };
    // Looks the named-entity window up at each search, so a later entity search is taken into
    // account. Without that window the list is empty and no names are left out.
    namedEntityWords = [] {
        auto* entities = programWindowAs<NamedEntityWindow>(WindowKey::NamedEntity);
        return entities ? entities->entityWords() : QStringList();
    };
    // Runs the analysis when settings have changed or no case has been processed, then tests the
    // same two conditions again. A run that did not reach a usable result therefore gives false,
    // and the search does not start.
    ensureAnalysis = [this] {
        if (session_.project().SettingsChanged || session_.lastOutcome().results.ProcessedCaseCount == 0) {
            ProgramReporter reporter(session_.progress());
            RunSessionAnalysis(session_, runs_, reporter);
        }
        return !session_.project().SettingsChanged && session_.lastOutcome().results.ProcessedCaseCount > 0;
    };
}

// Scans the leftover list without regard to case and returns the first match, or 0 for an unknown
// word. The default callback builds that list anew on each call, so looking up many words this way
// is slow; fillResults uses a hash instead.
double UnknownWordsWindow::frequencyOf(const QString& word) const
{
    for (const LeftoverWord& w : leftoverWords ? leftoverWords() : QList<LeftoverWord>())
        if (w.word.compare(word, Qt::CaseInsensitive) == 0)
            return w.frequency;
    return 0;
}

// Words the note under the search. A total of 1 takes the singular text, other totals are written
// with the locale's digit grouping. Without entity words the note says that names are included,
// otherwise it gives how many words were left out for them.
QString UnknownWordsCountNote(const MisspellingResult& result, bool entitiesGiven)
{
    const QLocale locale;
    const QString unknown = result.unknownTotal == 1
        ? QCoreApplication::translate("UnknownWords", "1 unknown word")
        : QCoreApplication::translate("UnknownWords", "%1 unknown words").arg(locale.toString(result.unknownTotal));
    if (!entitiesGiven)
        return QCoreApplication::translate(
            "UnknownWords", "%1, names included: no named entities have been searched in this session.")
            .arg(unknown);
    return QCoreApplication::translate(
        "UnknownWords", "%1; %2 more left out as words of the named entities found in this session.")
        .arg(unknown, locale.toString(result.namedEntityWordsLeftOut));
}

// Runs the search from start to finish: bring the analysis up to date, collect the dictionary
// items, describe the input with callbacks, search, then queue the proposed actions and show the
// result.
void UnknownWordsWindow::SuggestBtnClick()
{
    // Drops a click that arrives while a search is under way. The early exits below have to clear
    // running_ again, or the button would stay dead.
    if (running_)
        return;
    running_ = true;
    // The search reads the leftover words of the last analysis: a project just opened has none until
    // the analysis has run, and a change of settings makes them stale.
    bool analysed = true;
    try {
        analysed = !ensureAnalysis || ensureAnalysis();
    } catch (const std::exception& e) {
        running_ = false;
        ShowErrorMessage(
            tr("The analysis before the misspelling search failed: %1").arg(QString::fromLocal8Bit(e.what())));
        return;
    }
    if (!analysed) {
        running_ = false;
        ShowProgramMessage(tr("No analysis results to search: the analysis of the texts must run to "
                              "completion before misspellings can be identified."));
        return;
    }
    const ExtractionSettings settings = currentExtractionSettings(settings_);
    // The model may be null. The dictionary items then stay empty, and in fillResults each
    // correction goes to the grid.
    CategorizationModel* m = model ? model() : nullptr;

    // The dictionary's items with their plain category names, read from the model itself: the user's
    // "Select items", level and "Categories only" choices stay as they are.
    QStringList items;
    QStringList phraseWords;
    if (m) {
        for (int i = 0; i < m->tree.count(); ++i) {
            if (!m->isItem(i))
                continue;
            const QString word = itemWord(m->text(i));
            items << word;
            // An underscore marks a phrase, and its words are gathered singly: "NEW_YORK (1)" is
            // cut to "NEW_YORK" and adds "new" and "york". They serve the IN PHRASE column.
            if (word.contains(u'_'))
                phraseWords += word.toLower().split(u'_', Qt::SkipEmptyParts);
        }
    }
    phraseWords.sort();
    phraseWords.removeDuplicates();

    // Taken once and used both for the search and for the frequencies shown, so the two agree.
    const QList<LeftoverWord> leftover = leftoverWords ? leftoverWords() : QList<LeftoverWord>();
    // Going through ConfiguredSpellChecker applies dictionary and option changes made since the
    // last search.
    SpellChecker& checker = ConfiguredSpellChecker(spelling_, session_.options(), settings_);
    MisspellingInput in;
    in.leftover = leftover;
    in.isIncluded = isIncluded;
    in.namedEntityWords = namedEntityWords ? namedEntityWords() : QStringList();
    in.accepts = [&checker](const QString& w) { return checker.isAcceptable(w); };
    in.suggestions = [&checker](const QString& w) { return checker.suggestions(w); };
    // The suggestions, which take most of the search, are asked of copies of the checker on every core;
    // the program's checker stays with the windows that check while the search runs.
    in.makeSpeller = [&checker] {
        // The two functions share ownership of the copy, so it lives as long as the speller that
        // uses it. They keep no reference to the program's checker.
        const std::shared_ptr<const SpellChecker> copy = checker.copy();
        return MisspellingSpeller { [copy](const QString& w) { return copy->isAcceptable(w); },
            [copy](const QString& w) { return copy->suggestions(w); } };
    };
    try {
        // An unreadable correction list is reported, but the search goes on without its lines.
        // ApplyChangesBtnClick is stricter, because it writes the list back.
        in.autocorrectLines = loadAutocorrectLines(autocorrectPath(session_.program().MakerDataFolder));
    } catch (const FileError& e) {
        ShowErrorMessage(e.message());
    }
    // Keeps a stored setting within the three levels before the cast: 5 becomes 2 and -1 becomes
    // 0.
    in.level = ConfidenceLevel(std::clamp(settings.unknownConfidence, 0, 2));
    in.matchDictionary = settings.unknownInCategorization;
    in.wordCase = session_.wordCase();
    in.dictionaryItems = items;
    // What was offered before goes in here and comes back in the result, so this state carries
    // over from one search of the window to the next.
    in.priorOffered = priorOffered_;
    in.applyPriorCorrections = [](int count) {
        return AskYesNo(QString::number(count)
            + tr(" prior spelling corrections have been found and may be applied again. Do you want to apply them?"));
    };
    // Returning false asks the search to stop. The Stop request is read after the progress display
    // has been updated.
    in.progress = [this](int percent) {
        ShowProgress(tr("Misspelling Identification: %1%").arg(percent), true, percent);
        return !session_.progress().StopRequested;
    };
    in.collecting = [](int unknownSoFar) {
        SetStatusPanelText(QCoreApplication::translate("UnknownWords", "Misspellings %1").arg(unknownSoFar), 1);
    };
    // The main window is disabled during the search, so that the model and the settings are not
    // edited there meanwhile. It is enabled again once the results are in place.
    if (main_)
        main_->widget()->setEnabled(false);
    // A Stop left from earlier work must not cut this search short.
    session_.progress().StopRequested = false;
    const MisspellingResult result = IdentifyMisspellings(in);
    ShowProgress(QString(), false, 0);
    SetStatusPanelText(QString(), 1);
    priorOffered_ = result.priorOffered;
    // Actions the search itself proposes join those already queued, and queue skips lines that are
    // there already.
    queue(result.actions);
    // An empty word list stands for the switched-off phrase option, and fillResults then leaves
    // the fourth column out.
    fillResults(
        result, leftover, settings.unknownMinFrequency, settings.unknownWordsInPhrases ? phraseWords : QStringList());
    // A stopped search lists the words it went through, each as a whole search would: the list says so.
    partialLabel_->setText(result.stopped
            ? tr("Partial list: the search was stopped after %1 of %2 unknown words (up to \"%3\").")
                  .arg(result.unknownWords.size())
                  .arg(result.unknownTotal)
                  .arg(result.unknownWords.isEmpty() ? QString() : result.unknownWords.last())
            : QString());
    partialLabel_->setVisible(result.stopped);
    // Whether entities count as searched is judged by the words handed to the search, so an entity
    // search that found none gives the "names included" text.
    entityLabel_->setText(UnknownWordsCountNote(result, !in.namedEntityWords.isEmpty()));
    entityLabel_->show();
    if (main_)
        main_->widget()->setEnabled(true);
    session_.progress().StopRequested = false;
    running_ = false;
    CheckButtons();
}

// Divides the unknown words between the pages. A word with a correction that is a dictionary item
// goes into the tree, once under each category holding that item. What is left goes to the grid
// with its last other correction, if it has one. Both pages are rebuilt from nothing.
void UnknownWordsWindow::fillResults(const MisspellingResult& result, const QList<LeftoverWord>& leftover,
    int minFrequency, const QStringList& phraseWords)
{
    CategorizationModel* m = model ? model() : nullptr;
    // Keyed in lower case. The lookups below pass the result's words as they are, so these have to
    // be in lower case to find their number; a word that is not found counts as 0.
    QHash<QString, double> frequency;
    for (const LeftoverWord& w : leftover)
        frequency.insert(w.word.toLower(), w.frequency);

    // Corrections that are dictionary items: (category path, unknown word) -> the most similar correction.
    struct Triple {
        QString category, word, correction;
        int position; // the category's place in the dictionary tree (-1: the top)
    };
    QMap<QPair<QString, QString>, Triple> best;
    QHash<QString, QString> gridCorrection;
    for (const auto& [correction, index] : result.corrections) {
        // A correction refers to its word by index. An index outside the list gives an empty
        // string instead of failing.
        const QString word = result.unknownWords.value(index);
        QList<QPair<QString, int>> categories;
        if (m)
            for (int i = 0; i < m->tree.count(); ++i)
                if (m->isItem(i) && CaseFold(itemWord(m->text(i)), session_.wordCase()) == correction)
                    categories.append({ categoryPathOf(*m, m->parent(i)), m->parent(i) });
        if (categories.isEmpty()) {
            // No category holds this correction, so it becomes the grid's suggestion. If a word
            // has several of this sort, the last one replaces those before it.
            gridCorrection.insert(word, correction);
            continue;
        }
        for (const auto& [category, position] : std::as_const(categories)) {
            const QPair<QString, QString> key { category, word };
            const auto it = best.constFind(key);
            if (it != best.cend()) {
                // A word appears once under a category, so two corrections competing for the same
                // place are compared here by their similarity to the folded word.
                const QString u = CaseFold(word, session_.wordCase());
                const double l1 = LevenshteinSimilarity(u, it->correction), l2 = LevenshteinSimilarity(u, correction);
                const double j1 = JaroWinklerSimilarity(u, it->correction, true),
                             j2 = JaroWinklerSimilarity(u, correction, true);
                // Levenshtein decides first and Jaro-Winkler breaks a tie. With 0.8 against 0.8
                // and 0.90 against 0.85 the stored correction stays; if both measures are equal,
                // the later one takes its place.
                if (l1 > l2 || (l1 == l2 && j1 > j2))
                    continue;
            }
            best.insert(key, { category, word, correction, position });
        }
    }
    // The categories come in the order of the dictionary tree, as the user sees them there.
    QList<Triple> ordered = best.values();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Triple& a, const Triple& b) {
        // The position comes first. Category, correction and word follow so that entries sharing a
        // position have a fixed order, with words of the same correction next to each other.
        return std::tie(a.position, a.category, a.correction, a.word)
            < std::tie(b.position, b.category, b.correction, b.word);
    });

    tree_->clear();
    // Words placed in the tree, which the grid then leaves out.
    QSet<QString> shown;
    {
        // Building the nodes must not set off the handler that passes check states down.
        const QSignalBlocker block(tree_);
        QHash<QString, QTreeWidgetItem*> categoryNodes;
        // Returns the node of a path and creates it with its missing ancestors first. For A\B\C it
        // makes C, then asks for A\B, which in turn asks for A; A has no backslash and becomes a
        // top-level item. The hash gives the existing node for a path met before.
        std::function<QTreeWidgetItem*(const QString&)> categoryNode = [&](const QString& path) -> QTreeWidgetItem* {
            if (auto* node = categoryNodes.value(path))
                return node;
            const qsizetype cut = path.lastIndexOf(u'\\');
            auto* node = newNode(CaseFold(cut < 0 ? path : path.mid(cut + 1), session_.wordCase()), CategoryNode);
            node->setData(0, kPathRole, path);
            if (cut < 0)
                tree_->addTopLevelItem(node);
            else
                categoryNode(path.left(cut))->addChild(node);
            categoryNodes.insert(path, node);
            return node;
        };
        for (const Triple& t : std::as_const(ordered)) {
            // An item at the top of the dictionary has an empty path and is listed under "<ROOT>".
            // That text is also stored as the node's path, and ApplyChangesBtnClick turns it back
            // into the top.
            QTreeWidgetItem* category = categoryNode(t.category.isEmpty() ? QStringLiteral("<ROOT>") : t.category);
            QTreeWidgetItem* correction = nullptr;
            // The kind is tested too, because the children of a category can be both corrections
            // and subcategories, and a subcategory may carry the same text.
            for (int i = 0; i < category->childCount(); ++i)
                if (kindOf(category->child(i)) == CorrectionNode && category->child(i)->text(0) == t.correction)
                    correction = category->child(i);
            if (!correction) {
                correction = newNode(t.correction, CorrectionNode);
                category->addChild(correction);
            }
            auto* word = newNode(t.word, WordNode);
            word->setText(1, QString::number(qRound(frequency.value(t.word))));
            correction->addChild(word);
            shown.insert(t.word);
        }
    }
    tree_->expandAll();

    QList<QStringList> rows;
    for (const QString& word : result.unknownWords) {
        // Also leaves out words that do not begin with a letter, such as "3rd".
        if (shown.contains(word) || word.isEmpty() || !word[0].isLetter())
            continue;
        // The rounded value is compared and shown: with a minimum of 3, a frequency of 2.6 counts
        // as 3 and stays, 2.4 becomes 2 and is dropped. Words already in the tree are not subject
        // to this minimum.
        const int freq = qRound(frequency.value(word));
        if (freq < minFrequency)
            continue;
        const QString correction = gridCorrection.value(word);
        QStringList row { word, correction, QString::number(freq) };
        if (!phraseWords.isEmpty())
            row << (!correction.isEmpty() && phraseWords.contains(correction.toLower()) ? QStringLiteral("Yes")
                                                                                        : QString());
        rows << row;
    }
    // Highest frequency first. The sort is stable, so words with equal frequency keep the order of
    // the search result.
    std::stable_sort(rows.begin(), rows.end(),
        [](const QStringList& a, const QStringList& b) { return a[2].toInt() > b[2].toInt(); });
    // The column count is settled before the rows are written, since a row has four cells when
    // phrase words are given and three otherwise.
    grid_->setColCount(phraseWords.isEmpty() ? 3 : 4);
    if (!phraseWords.isEmpty())
        grid_->setCell(3, 0, QStringLiteral("IN PHRASE"));
    setGridRows(*grid_, rows);
    grid_->autoSizeColumns(4);
    // An empty category page would hide that there are results, so the grid comes to the front.
    // With a filled tree the current page is left as it is.
    if (tree_->topLevelItemCount() == 0)
        notebook_->setCurrentWidget(grid_);
}

// Collects the checked words with their surroundings. The correction is filled in only when its
// own box is checked too, which is how the user accepts it; the category path comes from the node
// above.
QList<UnknownWordsWindow::ChosenWord> UnknownWordsWindow::chosenTreeWords() const
{
    QList<ChosenWord> out;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (kindOf(node) != WordNode || node->checkState(0) != Qt::Checked)
            continue;
        ChosenWord w { node->text(0), {}, {} };
        if (QTreeWidgetItem* correction = node->parent()) {
            if (correction->checkState(0) == Qt::Checked)
                w.correction = correction->text(0);
            if (QTreeWidgetItem* category = correction->parent())
                w.categoryPath = category->data(0, kPathRole).toString();
        }
        out << w;
    }
    return out;
}

// Removes a node with whatever is below it, then climbs while parents become empty. Taking the
// last word of a correction also removes that correction, and its category if nothing else is left
// there.
void UnknownWordsWindow::removeTreeWord(QTreeWidgetItem* node)
{
    // The node goes, and every ancestor left without children.
    while (node) {
        QTreeWidgetItem* parent = node->parent();
        // Deleting an item also takes it out of its parent, so the child count read next is the
        // new one. The parent has to be fetched beforehand.
        delete node;
        if (!parent || parent->childCount() > 0)
            break;
        node = parent;
    }
}

// Returns the grid rows a command works on, in ascending order without repeats. Row 0 is the
// header, and blank rows are passed over.
QList<int> UnknownWordsWindow::chosenGridRows() const
{
    QList<int> rows;
    for (int r : grid_->selectedRows())
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            rows << r;
    // With nothing selected, the row holding the cursor counts as chosen, so a command can work on
    // the current row.
    if (rows.isEmpty()) {
        const int r = grid_->currentGridRow();
        if (r >= 1 && !grid_->cell(0, r).isEmpty())
            rows << r;
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Rebuilds the grid from the rows that stay. The numbers refer to the grid as it is on entry, so
// several rows must be removed in one call, because they shift afterwards.
void UnknownWordsWindow::deleteGridRows(QList<int> rows)
{
    const QSet<int> gone(rows.begin(), rows.end());
    setGridRows(*grid_, keptGridRows(*grid_, [&](int r) { return !gone.contains(r); }));
}

// Adds action lines to the list and skips those that are there already, so choosing the same word
// twice does not carry the action out twice. The buttons are refreshed because the list may now
// have something to perform.
void UnknownWordsWindow::queue(const QStringList& lines)
{
    for (const QString& line : lines)
        if (actions_->findItems(line, Qt::MatchExactly).isEmpty())
            actions_->addItem(line);
    CheckButtons();
}

// Enables the word commands when the shown page offers at least one word: a checked word node in
// the tree, a chosen row in the grid. Removing needs a selected action, performing needs a queued
// one. Methods that change the lists end by calling this.
void UnknownWordsWindow::CheckButtons()
{
    bool offers = false;
    if (notebook_->currentWidget() == tree_) {
        // One checked word is enough, so the walk ends at the first.
        for (QTreeWidgetItemIterator it(tree_); *it && !offers; ++it)
            offers = kindOf(*it) == WordNode && (*it)->checkState(0) == Qt::Checked;
    } else {
        offers = !chosenGridRows().isEmpty();
    }
    for (QPushButton* b : { buttons_.replaceInText, buttons_.toSubstitution, buttons_.categorize,
             buttons_.keywordInContext, buttons_.toSpelling })
        b->setEnabled(offers);
    buttons_.removeAction->setEnabled(!actions_->selectedItems().isEmpty());
    buttons_.apply->setEnabled(actions_->count() > 0);
}

// Queues the chosen words for the user's spell dictionary in lower case and takes them off the
// page. The dictionary itself is changed later, by ApplyChangesBtnClick.
void UnknownWordsWindow::ToSpellBtnClick()
{
    QStringList lines;
    if (notebook_->currentWidget() == tree_) {
        QList<QTreeWidgetItem*> done;
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            if (kindOf(*it) == WordNode && (*it)->checkState(0) == Qt::Checked) {
                lines << QStringLiteral("ADD WORD: %1").arg((*it)->text(0).toLower());
                // Nodes are gathered first and removed after the walk, because deleting one under
                // the iterator would break it. An ancestor goes only when it has no children left,
                // so the other pointers in this list stay valid.
                done << *it;
            }
        queue(lines);
        for (QTreeWidgetItem* node : done)
            removeTreeWord(node);
    } else {
        const QList<int> rows = chosenGridRows();
        for (int r : rows)
            lines << QStringLiteral("ADD WORD: %1").arg(grid_->cell(0, r).toLower());
        // The texts are queued before the rows go, since the row numbers hold only until the grid
        // is rebuilt.
        queue(lines);
        deleteGridRows(rows);
    }
    CheckButtons();
}

bool UnknownWordsWindow::treeShown() const
{
    return notebook_->currentWidget() == tree_;
}

// The one place where this window's own dialogs are run. If answerDialog is set it decides the
// outcome and no modal loop starts.
bool UnknownWordsWindow::runDialog(QDialog& dialog)
{
    return answerDialog ? answerDialog(dialog) : dialog.exec() == QDialog::Accepted;
}

// Takes one row out of the selection. The model does not count the header, so with one fixed row,
// grid row 1 is model row 0. Rows outside the data range are ignored.
void UnknownWordsWindow::deselectGridRow(int row)
{
    if (row >= grid_->fixedRows() && row < grid_->rowCount())
        grid_->selectionModel()->select(grid_->model()->index(row - grid_->fixedRows(), 0),
            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// Asks for a replacement of one word and queues it. The dialog gets the proposal, which may be
// empty, and the spell checker's suggestions that the checker itself accepts. Returns false when
// nothing was queued, so the caller knows to keep the word.
bool UnknownWordsWindow::AskReplacementAction(const QString& word, const QString& proposal, bool replaceMode)
{
    const QString lower = word.toLower();
    ReplaceWordDialog dialog(this);
    SpellChecker& checker = spelling_.checker();
    dialog.prepare(lower, proposal.toLower(),
        OfferedCorrections(
            checker.suggestions(lower), [&checker](const QString& w) { return checker.isAcceptable(w); }));
    // A blank replacement is treated like Cancel, so no action without a target is queued.
    if (!runDialog(dialog) || dialog.replacement().trimmed().isEmpty())
        return false;
    queue({ actionLine(
        { replaceMode ? UnknownActionKind::Replace : UnknownActionKind::Substitute, lower, dialog.replacement() }) });
    return true;
}

// Common to the Replace and Substitution buttons, which differ in the kind of action they queue
// and, on the grid, in the use of Ctrl. Words that were queued leave the page; the others stay but
// lose their mark.
void UnknownWordsWindow::queueCorrected(bool replaceMode)
{
    const UnknownActionKind kind = replaceMode ? UnknownActionKind::Replace : UnknownActionKind::Substitute;
    if (treeShown()) {
        // A word with its correction checked is queued with it; the others go through the Replace Word
        // dialog and, when it is cancelled, stay unchecked.
        QList<QTreeWidgetItem*> words;
        // The words are listed first because the dialog opened below and the removal afterwards
        // must not run in the middle of a tree walk.
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            if (kindOf(*it) == WordNode && (*it)->checkState(0) == Qt::Checked)
                words << *it;
        QList<QTreeWidgetItem*> done;
        for (QTreeWidgetItem* node : std::as_const(words)) {
            QTreeWidgetItem* correction = node->parent();
            bool queued = false;
            // For the checked word "hosue" under the checked correction "HOUSE", the pair hosue
            // and house is queued without a question.
            if (correction && correction->checkState(0) == Qt::Checked) {
                queue({ actionLine({ kind, node->text(0).toLower(), correction->text(0).toLower() }) });
                queued = true;
            } else {
                queued = AskReplacementAction(node->text(0), QString(), replaceMode);
            }
            if (queued) {
                done << node;
            } else {
                // Without the blocker each unchecked word would run the tree's change handler;
                // CheckButtons is called once at the end instead.
                const QSignalBlocker block(tree_);
                node->setCheckState(0, Qt::Unchecked);
            }
        }
        for (QTreeWidgetItem* node : std::as_const(done))
            removeTreeWord(node);
    } else {
        // With Ctrl held, Replace in text takes each row's suggestion without asking; a row without one
        // stays. Otherwise every row goes through the dialog with its suggestion proposed.
        const bool ctrl
            = ctrlHeld >= 0 ? ctrlHeld != 0 : (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
        QList<int> done;
        QList<int> kept;
        for (int r : chosenGridRows()) {
            const QString word = grid_->cell(0, r).toLower();
            const QString suggestion = grid_->cell(1, r).toLower();
            bool queued = false;
            if (replaceMode && ctrl) {
                if (!suggestion.isEmpty()) {
                    queue({ actionLine({ kind, word, suggestion }) });
                    queued = true;
                }
            } else {
                queued = AskReplacementAction(word, suggestion, replaceMode);
            }
            (queued ? done : kept) << r;
        }
        // Must come before the deletion: the row numbers in kept belong to the grid as it was
        // before rows were taken out.
        for (int r : std::as_const(kept))
            deselectGridRow(r);
        deleteGridRows(done);
    }
    CheckButtons();
}

void UnknownWordsWindow::ReplaceInTextBtnClick()
{
    queueCorrected(true);
}

void UnknownWordsWindow::ToSubstitutionBtnClick()
{
    queueCorrected(false);
}

namespace
{

    // A category chosen in the Add Words dialog as the actions write it: its levels joined by "\\", "<ROOT>"
    // for the top.
    QString actionCategory(const QString& chosenPath)
    {
        QString path = chosenPath;
        while (path.startsWith(u'\\'))
            path.remove(0, 1);
        return path.isEmpty() ? QStringLiteral("<ROOT>") : path;
    }

} // namespace

// Queues a category for the chosen words. In the tree a word whose correction is checked goes to
// the category it stands under, and the others are asked about one by one. In the grid all chosen
// rows share one dialog and get the same category.
void UnknownWordsWindow::CategorizeBtnClick()
{
    CategorizationModel* m = model ? model() : nullptr;
    // The Add Words dialog in its word mode, with OK and Cancel: the words it holds after OK go to the
    // category chosen there.
    const auto ask = [this, m](const QString& words, QStringList& lines) {
        // Without a model there is no category to choose, which counts as a cancelled dialog.
        if (!m)
            return false;
        AddWordsDialog dialog(*m, this);
        dialog.setMode(AddWordsDialog::Mode::Words);
        dialog.configure(false, true);
        dialog.FromStr->setPlainText(words);
        dialog.ResetButtons();
        if (!runDialog(dialog))
            return false;
        // Read right after OK, since the choice is kept by the dialog class and not by this dialog
        // object, and a later dialog may change it.
        const QString category = actionCategory(AddWordsDialog::ChangeToCategory());
        // The lines are made from the text as it stands after OK, one word to a line, so changes
        // made there are followed and blank lines are dropped.
        for (const QString& line : dialog.FromStr->toPlainText().split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << QStringLiteral("CATEGORIZE: %1 -> %2").arg(line.trimmed(), category);
        return true;
    };
    if (treeShown()) {
        QList<QTreeWidgetItem*> words;
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            if (kindOf(*it) == WordNode && (*it)->checkState(0) == Qt::Checked)
                words << *it;
        QList<QTreeWidgetItem*> done;
        for (QTreeWidgetItem* node : std::as_const(words)) {
            QTreeWidgetItem* correction = node->parent();
            QTreeWidgetItem* category = correction ? correction->parent() : nullptr;
            QStringList lines;
            // This branch needs no model and no dialog, because the stored path already names the
            // category.
            if (correction && category && correction->checkState(0) == Qt::Checked)
                lines << QStringLiteral("CATEGORIZE: %1 -> %2")
                             .arg(node->text(0), category->data(0, kPathRole).toString());
            else if (!ask(node->text(0), lines)) {
                const QSignalBlocker block(tree_);
                node->setCheckState(0, Qt::Unchecked);
                continue;
            }
            queue(lines);
            done << node;
        }
        for (QTreeWidgetItem* node : std::as_const(done))
            removeTreeWord(node);
    } else {
        const QList<int> rows = chosenGridRows();
        QStringList words;
        for (int r : rows)
            words << grid_->cell(0, r);
        QStringList lines;
        // A cancelled dialog leaves the rows as they are. After OK, all the chosen rows are
        // removed together.
        if (!words.isEmpty() && ask(words.join(u'\n'), lines)) {
            queue(lines);
            deleteGridRows(rows);
        }
    }
    CheckButtons();
}

// Takes queued actions back and returns their words to the grid, including words that came from
// the tree. The suggestion is not part of what is restored, so that cell stays empty; the
// frequency is looked up again.
void UnknownWordsWindow::RemoveActionBtnClick()
{
    // Copies the present rows so that the returned words can be added behind them and the grid
    // written once.
    QList<QStringList> rows = keptGridRows(*grid_, [](int) { return true; });
    const QList<QListWidgetItem*> selected = actions_->selectedItems();
    for (QListWidgetItem* item : selected) {
        // Action lines may hold the word in lower case, so it is folded back to the session's case
        // to look like the other grid words.
        const QString word = CaseFold(parseActionLine(item->text()).word, session_.wordCase());
        rows << QStringList { word, QString(), QString::number(qRound(frequencyOf(word))) };
        delete item;
    }
    setGridRows(*grid_, rows);
    CheckButtons();
}

// Carries out the queued actions. The return value tells only whether the correction list could be
// read and written; single actions that failed are named in a message and stay in the list.
bool UnknownWordsWindow::ApplyChangesBtnClick()
{
    QStringList autocorrect;
    try {
        autocorrect = loadAutocorrectLines(autocorrectPath(session_.program().MakerDataFolder));
    } catch (const FileError& e) {
        // An unreadable list is not overwritten: nothing is carried out.
        ShowErrorMessage(e.message());
        return false;
    }
    CategorizationModel* m = model ? model() : nullptr;
    QList<WordReplacement> pairs;
    QStringList failed;
    int substitutions = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // From the last line up, so that taking an item out does not shift those still to come. The
    // pairs and the failed lines are therefore gathered in reverse order of the list.
    for (int i = actions_->count() - 1; i >= 0; --i) {
        const QString line = actions_->item(i)->text();
        // The list's text is the only record of an action, so each line has to be in a form that
        // parseActionLine can read back.
        const UnknownAction a = parseActionLine(line);
        bool done = false;
        try {
            switch (a.kind) {
            case UnknownActionKind::Substitute:
                // Without a model, substitutions and categorizing cannot be done: done stays false
                // and the line is kept.
                if (m) {
                    AddSubstitution(*m, a.word, a.target, true, true);
                    ++substitutions;
                    done = true;
                }
                break;
            case UnknownActionKind::Categorize:
                if (m) {
                    // A line ending in "-> <ROOT>" puts the word at the top with an empty path.
                    // For the target A\B the leading backslash is added again, giving \A\B.
                    const bool root = a.target.isEmpty() || a.target == QLatin1String("<ROOT>");
                    done = m->AddInclusionWord(
                        CaseFold(a.word, session_.wordCase()), root ? QString() : u'\\' + a.target, QString(), true);
                }
                break;
            case UnknownActionKind::AddWord:
                spelling_.checker().addUserWord(a.word);
                done = true;
                break;
            case UnknownActionKind::Replace:
                // Replacements are only gathered here and run over the documents together after
                // the loop. The pair is also set in the correction list, which a later search
                // reads for prior corrections. Problems with the documents go into the report and
                // do not keep this line queued.
                pairs.append({ a.word, a.target });
                setCorrection(autocorrect, a.word, a.target);
                done = true;
                break;
            }
        } catch (const std::exception&) {
            // The action stays in the list and is named in the report below.
            done = false;
        }
        if (done)
            delete actions_->takeItem(i);
        else
            failed << line;
    }
    ReplaceReport report;
    // Without text variables there is nothing to replace in, and the pairs then go only into the
    // correction list.
    if (!pairs.isEmpty() && !session_.project().TextVariables.isEmpty()) {
        // A Stop left from earlier work must not end the replacing at the first case.
        session_.progress().StopRequested = false;
        try {
            report = ReplaceInTexts(session_.data(), session_.project().TextVariables, pairs, [this](int percent) {
                SetProgress(session_.progress(), percent);
                // Lets a click on Stop get through during the replacing; the line after it turns
                // that into the false that ends the run.
                ProcessPendingEvents();
                return !session_.progress().StopRequested;
            });
            // A source that keeps its edits waiting (a Stata file) writes them now.
            QString why;
            // A refusal to save is reported with the other document failures through the text in
            // why.
            if (!session_.data().SaveChanges(&why))
                report.failures << why;
        } catch (const std::exception& e) {
            report.failures << QString::fromUtf8(e.what());
        }
        session_.progress().StopRequested = false;
        // The meter comes down and the status bar shows the case count again.
        SetProgress(session_.progress(), 0);
        UpdateMainCaption(session_.progress());
    }
    // A counted substitution proves that m is not null, since the count rises only inside the
    // check for the model. The option is switched on so that the new pairs take effect.
    if (substitutions > 0) {
        session_.options().SubstitutionActive = true;
        // The new pairs were appended; the grid shows the list in word order again.
        sortSubstitutionRows(m->substitution);
    }
    bool saved = true;
    try {
        // Written even if no replacement was queued. A failure here is what makes the method
        // return false.
        saveAutocorrectLines(autocorrectPath(session_.program().MakerDataFolder), autocorrect);
    } catch (const FileError& e) {
        report.failures << e.message();
        saved = false;
    }
    // The words and lists behind the last analysis may have changed, so ensureAnalysis will run it
    // again before the next search.
    session_.project().SettingsChanged = true;
    // The dictionary tree and, through its refresh, the substitution and exclusion sheets show the
    // words just added.
    if (main_ && m == &main_->model() && main_->dictionaryTreePanel())
        main_->dictionaryTreePanel()->refresh();
    // The waiting cursor is taken away before the messages below ask for the user's attention.
    QApplication::restoreOverrideCursor();
    if (!failed.isEmpty() || !report.failures.isEmpty()) {
        QStringList text;
        if (!failed.isEmpty())
            text << tr("These actions could not be carried out and stay in the list:") << failed;
        if (!report.failures.isEmpty())
            text << tr("Replacing in the documents failed for:") << report.failures;
        ShowProgramMessage(text.join(u'\n'));
    }
    if (report.stopped)
        ShowProgramMessage(tr("Replacing in the documents was stopped after %1 cases: the cases after it keep "
                              "their words.")
                               .arg(report.cases));
    CheckButtons();
    return saved;
}

namespace
{

    // The unknown words at or under a node.
    QStringList wordsUnder(QTreeWidgetItem* node)
    {
        // Walks the subtree of a correction or a category and keeps repeats, so a word listed
        // under two subcategories comes twice. A null node gives an empty list.
        QStringList words;
        if (!node)
            return words;
        if (kindOf(node) == WordNode)
            return { node->text(0) };
        for (int i = 0; i < node->childCount(); ++i)
            words << wordsUnder(node->child(i));
        return words;
    }

} // namespace

// Sends words to the keyword-in-context view. In the tree the current node counts with all words
// under it, whether checked or not; the checked words are used only when there is no current node.
// The grid uses its chosen rows.
void UnknownWordsWindow::showSelectedInContext()
{
    QStringList words;
    if (treeShown()) {
        QTreeWidgetItem* node = tree_->currentItem();
        if (!node) {
            // Nothing selected: the checked words.
            for (const ChosenWord& w : chosenTreeWords())
                words << w.word;
        }
        words << wordsUnder(node);
    } else {
        for (int r : chosenGridRows())
            words << CaseFold(grid_->cell(0, r), session_.wordCase());
    }
    if (words.isEmpty())
        return;
    // The words travel as one text separated by semicolons. Without a context view the command
    // does nothing.
    if (KwicPort* k = kwicPort())
        k->showContexts(2, words.join(u';'), true);
}

void UnknownWordsWindow::SavePhrasesBtnClick()
{
    if (treeShown()) {
        ShowProgramMessage(tr("Not available yet"));
        return;
    }
    SaveTableToDisk(session_.settings(), session_.project(), session_.progress(), true, QStringLiteral("Unknown words"),
        false, *grid_);
}

void UnknownWordsWindow::PrintPhrasesBtnClick(QPagedPaintDevice* device)
{
    if (treeShown()) {
        ShowProgramMessage(tr("Not available yet"));
        return;
    }
    PrintTheGrid(QStringLiteral("Unknown words"), grid_, device);
}

void UnknownWordsWindow::keepInReports()
{
    if (treeShown()) {
        ShowProgramMessage(tr("Not available yet"));
        return;
    }
    try {
        session_.data().Reports().AddGridPage(tr("Frequency table"), QString(), false, *grid_);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

// Runs just before the menu opens, because what it offers depends on the page shown and on whether
// that page has content.
void UnknownWordsWindow::ExpandPopupPopup()
{
    const bool tree = treeShown();
    for (QAction* a : treeOnlyItems_)
        a->setVisible(tree);
    // The grid always keeps one data row: it has content from the second on.
    const bool content = tree ? tree_->topLevelItemCount() > 0 : grid_->rowCount() > 2;
    for (QAction* a : contentItems_)
        a->setEnabled(content);
}

void UnknownWordsWindow::expandTree()
{
    if (treeShown())
        tree_->expandAll();
}

void UnknownWordsWindow::collapseTree()
{
    if (treeShown())
        tree_->collapseAll();
}

void UnknownWordsWindow::CheckAllClick()
{
    setAllChecks(Qt::Checked);
}

void UnknownWordsWindow::UncheckAllClick()
{
    setAllChecks(Qt::Unchecked);
}

// Sets the same state on each node of the tree, categories and corrections included. Checking
// everything thus also accepts the corrections, and the commands will not ask about them. On the
// grid page nothing happens.
void UnknownWordsWindow::setAllChecks(Qt::CheckState state)
{
    if (!treeShown())
        return;
    {
        // With the signals blocked the walk does not pass states down again from each parent, and
        // the buttons are refreshed once.
        const QSignalBlocker block(tree_);
        for (QTreeWidgetItemIterator it(tree_); *it; ++it)
            (*it)->setCheckState(0, state);
    }
    CheckButtons();
}

// Takes words off the list without queuing an action. In the tree this is the current node with
// its subtree, not the checked ones.
void UnknownWordsWindow::removeSelected()
{
    if (treeShown()) {
        if (QTreeWidgetItem* node = tree_->currentItem())
            removeTreeWord(node);
    } else {
        QList<int> rows;
        // Uses the real selection only, unlike chosenGridRows, which falls back on the current
        // row. Nothing is removed from the grid just because the cursor stands there.
        for (int r : grid_->selectedRows())
            if (r >= grid_->fixedRows())
                rows << r;
        deleteGridRows(rows);
    }
    CheckButtons();
}

// The page shown now decides what is searched; the function given to the dialog stays tied to that
// view.
void UnknownWordsWindow::findInResults()
{
    if (treeShown())
        showFindDialog(this, 6, session_.options().CaseSensitive,
            [this](const FindRequest& request) { FindInTree(*tree_, request); });
    else
        showFindDialog(this, 7, session_.options().CaseSensitive,
            [this](const FindRequest& request) { FindInTableView(*grid_, request, false); });
}

// Lists the included words first and then, for each of them, the expressions matched. The engine
// returns those as one text with CR LF between them, which is split and indented here.
QString UnknownWordsWindow::diagnosticText() const
{
    const FastStringList& included = *session_.lastOutcome().included;
    QStringList lines;
    lines << QStringLiteral("Included words:");
    for (int i = 0; i < included.count(); ++i)
        lines << included.at(i);
    for (int i = 0; i < included.count(); ++i) {
        QString expressions;
        ContentAnalysis_CategoryListOfExpressions(included.at(i), 0, expressions);
        lines << QString() << QStringLiteral("Expressions matched for %1:").arg(included.at(i));
        for (const QString& e : expressions.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << QStringLiteral("  ") + e;
    }
    return lines.join(u'\n');
}

void UnknownWordsWindow::UnknownPanelDblClick()
{
    // One window for everything, not one box per item.
    QDialog box(this);
    box.setObjectName(QStringLiteral("UnknownDiagnostics"));
    box.setWindowTitle(tr("Included words and their expressions"));
    auto* layout = new QVBoxLayout(&box);
    auto* text = new QPlainTextEdit(&box);
    text->setReadOnly(true);
    text->setPlainText(diagnosticText());
    layout->addWidget(text, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.resize(520, 480);
    // Goes through runDialog like the other dialogs, so answerDialog can stand in for the user
    // here too.
    runDialog(box);
}

// Opens the diagnostic box on a double-click on the command bar and swallows the event. Everything
// else goes to the base class.
bool UnknownWordsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("UnknownPanel")) {
        UnknownPanelDblClick();
        return true;
    }
    return DockableWindow::eventFilter(watched, event);
}

// The words a drag carries, folded to the session's case: those at or under the current tree node,
// or the chosen grid rows. wordsDropped removes the same items, so the two have to pick them by
// the same rule.
QStringList UnknownWordsWindow::draggedWords() const
{
    QStringList words;
    if (treeShown()) {
        for (const QString& w : wordsUnder(tree_->currentItem()))
            words << CaseFold(w, session_.wordCase());
    } else {
        for (int r : chosenGridRows())
            words << CaseFold(grid_->cell(0, r), session_.wordCase());
    }
    return words;
}

// Clears up after words were dropped on the dictionary panel: they leave this window and the
// dictionary is marked as changed. The panel may be missing, in which case its part is skipped.
void UnknownWordsWindow::wordsDropped(const QStringList& words)
{
    MainWindowPort* main = main_;
    DropPanel* panel = main && main->frequencyDrop() ? main->frequencyDrop()->panel() : nullptr;
    if (treeShown()) {
        // Removes the whole current node, which fits draggedWords taking the words of its subtree.
        if (QTreeWidgetItem* node = tree_->currentItem())
            removeTreeWord(node);
        MarkDictionaryChanged();
        if (panel)
            panel->ShowWordList();
    } else {
        // The undo entry, with its words joined by "|", is recorded before the rows are deleted
        // from the grid.
        if (panel)
            panel->AddUndoDropList(QStringLiteral("F2\t") + words.join(u'|'));
        deleteGridRows(chosenGridRows());
        // The word grid's counts are stale now.
        if (main && main->wordGrid()) {
            QFont italic = main->wordGrid()->font();
            italic.setItalic(true);
            main->wordGrid()->setFont(italic);
        }
        MarkDictionaryChanged();
    }
    CheckButtons();
}

// Sets up dragging from both views when it is first needed, since the panel's owner may not be
// available while this window is built. Callers can repeat the call: the second finds gridDrop_
// set and returns.
void UnknownWordsWindow::attachDropPanel()
{
    MainWindowPort* main = main_;
    if (!main || !main->frequencyDrop())
        return;
    // The loop below creates both handlers in one go, so this one pointer stands for the pair.
    if (gridDrop_)
        return;
    // Dragging from the tree or the grid onto the panel: the word grid's pointer handling, with this
    // window's words and removal.
    for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(tree_), static_cast<QAbstractItemView*>(grid_) }) {
        GridDrop::Rules rules;
        rules.host = dropHost_;
        rules.words = [this] { return draggedWords(); };
        rules.dropped = [this](const QStringList& words) { wordsDropped(words); };
        auto* drop = new GridDrop(*main->frequencyDrop(), view, std::move(rules));
        (view == grid_ ? gridDrop_ : treeDrop_) = drop;
    }
}

// Brings the dictionary panel into this window. Dragging is attached first, so that words can be
// dropped as soon as the panel appears.
void UnknownWordsWindow::openDropPanel()
{
    MainWindowPort* main = main_;
    if (!main || !main->frequencyDrop())
        return;
    attachDropPanel();
    main->frequencyDrop()->attachTo(dropHost_, true);
}

// Fetches the panel back when the window is shown with a drop host wider than its starting strip.
// If the host is still narrow or already holds the panel, nothing is moved.
void UnknownWordsWindow::showEvent(QShowEvent* event)
{
    DockableWindow::showEvent(event);
    MainWindowPort* main = main_;
    if (!main || !main->frequencyDrop() || dropHost_->width() <= 25
        || main->frequencyDrop()->panel()->host() == dropHost_)
        return;
    attachDropPanel();
    main->frequencyDrop()->attachTo(dropHost_, false);
}

// Called while the splitter is moved. The user may widen the strip by dragging without ever using
// the button, so the drag handlers are attached here as well before the panel's owner hears of the
// new width.
void UnknownWordsWindow::dropPanelResized(int width)
{
    MainWindowPort* main = main_;
    if (!main || !main->frequencyDrop())
        return;
    attachDropPanel();
    main->frequencyDrop()->hostResized(dropHost_, width);
}

} // namespace vx

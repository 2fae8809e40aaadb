// The main window's layout: the pager and its pages, the dictionary page with its tree panel, and the
// Frequencies page with the word grid, its bar and the right panel.
#include "mainwindow/ui/MainWindowLayout.h"
#include "mainwindow/ui/FeatureCommands.h"
#include "mainwindow/ui/FrequencyCommands.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/MainPager.h"
#include "mainwindow/ui/MainStatus.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/program/MainCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/DockableWindow.h"
#include "common/ui/FrequencySummary.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StatusBar.h"
#include "common/ui/UprightCaption.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WrappingBarLayout.h"
#include "common/userio/Messages.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/RunWindow.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "engine/ui/model/ListSheets.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/Localizer.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/open/ProjectOpening.h"
#include "mainwindow/ui/KwicPort.h"
#include "mainwindow/ui/MainWindowLinks.h"
#include "mainwindow/ui/OptionControls.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"
#include <QCheckBox>
#include <QCoreApplication>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

namespace
{
    // A page that stands where a later window or editor will go.
    QWidget* placeholderPage(const QString& name)
    {
        // The page is made without a parent. The tab widget it is added to becomes its parent and
        // owner, so a page that is never added to one would not be freed.
        auto* w = new QWidget;
        w->setObjectName(name);
        // Callers fill the page through w->layout(), and buildFrequencyPage() casts that layout to
        // QVBoxLayout to pass a stretch. Another layout type here would break that cast without a
        // compile error.
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        return w;
    }

    // Makes a flat, text-only button. It places and connects nothing: the caller adds it to a
    // layout, gives it an object name and wires its click.
    QToolButton* toolButton(const QString& text, QWidget* parent)
    {
        auto* b = new QToolButton(parent);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    }
} // namespace

// Makes the widgets in the order they depend on each other: the notebook, its pages, the corner,
// the status bar and last the drop panel, which links widgets from several pages. Handlers
// connected on the way may name members that are made later, because they read them when they run
// and not when they are connected.
void MainWindowLayout::build()
{
    auto* central = new QWidget(&parts_.window);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    mainNotebook = new QTabWidget(central);
    mainNotebook->setObjectName(QStringLiteral("MainNotebook"));
    mainNotebook->setDocumentMode(true);
    layout->addWidget(mainNotebook);
    // The main window takes ownership of the central widget, and with it of the notebook and its
    // pages.
    parts_.window.setCentralWidget(central);
    buildPages();
    buildPagerCorner();
    statusBar = new StatusBar(3, &parts_.window);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    parts_.window.setStatusBar(statusBar);
    // Must stay behind buildPages(): it uses the word grid and its menu, the splitter, the right
    // notebook, the tree panel and the substitution sheet.
    buildDropPanel();
}

// Adds one tab for each MainPage value, in the order of the values, so a tab's index equals
// int(MainPage). The tab hiding below relies on this, and so does the entry in pages, so no page
// may be skipped or inserted out of turn.
void MainWindowLayout::buildPages()
{
    for (int i = 0; i < kMainPageCount; ++i) {
        const MainPage p = MainPage(i);
        QWidget* w = nullptr;
        if (p == MainPage::PageFrequency)
            w = buildFrequencyPage();
        else if (p == MainPage::PageDictionaries)
            w = buildDictionaryPage();
        else if (p == MainPage::PageData) {
            w = placeholderPage(mainPageName(p));
            analyzeBar = new QWidget(w);
            QWidget* bar = analyzeBar;
            bar->setObjectName(QStringLiteral("StandInBar"));
            auto* barLayout = new QHBoxLayout(bar);
            barLayout->setContentsMargins(4, 2, 4, 2);
            analyzeBtn = new QPushButton(QCoreApplication::translate("MainWindow", "Analyze"), bar);
            analyzeBtn->setObjectName(QStringLiteral("AnalyzeBtn"));
            // The window binds parts_.analyze to its AnalyzeClick(), which opens Choose Variables
            // over the project.
            QObject::connect(analyzeBtn, &QPushButton::clicked, &parts_.window, [this] { parts_.analyze(); });
            barLayout->addWidget(analyzeBtn);
            barLayout->addStretch(1);
            w->layout()->addWidget(bar);
            // Without the alignment the layout would give the bar the full height of the otherwise
            // empty page and centre the button in it.
            w->layout()->setAlignment(bar, Qt::AlignTop);
        } else if (p == MainPage::PageExtraction) {
            w = placeholderPage(mainPageName(p));
            fNotebook = new QTabWidget(w);
            fNotebook->setObjectName(QStringLiteral("FNotebook"));
            // QT_TRANSLATE_NOOP marks the captions for the translation tools, which cannot read
            // them from the translate() call in the loop because it gets a variable. The texts
            // themselves are looked up there, in the same "MainWindow" context. In the last
            // caption "&&" shows as one ampersand, since a single one would mark a shortcut
            // letter.
            const struct {
                const char* name;
                const char* caption;
            } subPages[] = { { "TopicsPage", QT_TRANSLATE_NOOP("MainWindow", "Topics") },
                { "PagePhrase", QT_TRANSLATE_NOOP("MainWindow", "Phrases") },
                { "PageNER", QT_TRANSLATE_NOOP("MainWindow", "Named Entities") },
                { "PageMisspellings", QT_TRANSLATE_NOOP("MainWindow", "Misspellings && Unknowns") } };
            for (const auto& sub : subPages) {
                QWidget* page = placeholderPage(QLatin1String(sub.name));
                fNotebook->addTab(page, QCoreApplication::translate("MainWindow", sub.caption));
            }
            w->layout()->addWidget(fNotebook);
            // Connected after the tabs are in: adding the first tab to an empty QTabWidget already
            // emits currentChanged(0), which would call the pager while the window is still being
            // built.
            QObject::connect(fNotebook, &QTabWidget::currentChanged, &parts_.window,
                [this](int index) { parts_.pager.extractionPageChanged(index); });
        } else {
            w = placeholderPage(mainPageName(p));
        }
        // Replaces the name set by the page's builder, so the name of a main page comes from
        // mainPageName() in every branch.
        w->setObjectName(mainPageName(p));
        pages[i] = w;
        QString caption = mainPageCaption(p);
        // A tab caption treats "&" as the mark of a shortcut letter. A caption such as "A & B" is
        // passed as "A && B" and shown as "A & B". The replacement changes the local copy.
        mainNotebook->addTab(w, caption.replace('&', QStringLiteral("&&")));
    }
    // Hidden tabs keep their place in the notebook, so the indexes of the pages behind them still
    // match their MainPage values. Removing the tabs instead would shift those indexes.
    mainNotebook->setTabVisible(int(MainPage::PageExplorePhrases), false);
    mainNotebook->setTabVisible(int(MainPage::PageExploreTopics), false);
    // Connected last, so that neither the first addTab() nor the hiding of tabs reaches the pager
    // during the build.
    QObject::connect(mainNotebook, &QTabWidget::currentChanged, &parts_.window,
        [this](int index) { parts_.pager.onCurrentChanged(index); });
}

// Corner of the pager: Stop (hidden), "Switch to Expert Mode" (explorer mode only), the menu.
void MainWindowLayout::buildPagerCorner()
{
    auto* corner = new QWidget(mainNotebook);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 4, 0);
    stopButton = new QPushButton(QCoreApplication::translate("MainWindow", "Stop"), corner);
    stopButton->setObjectName(QStringLiteral("StopButton"));
    // An explicit hide() holds when the corner itself is shown later; the button appears after a
    // call that shows it.
    stopButton->hide();
    expertBtn = new QPushButton(QCoreApplication::translate("MainWindow", "Switch to Expert Mode"), corner);
    expertBtn->setObjectName(QStringLiteral("ExpertBtn"));
    // Hidden at first to match the menu, where buildMainPopup() checks Expert as the starting
    // mode.
    expertBtn->hide();
    QObject::connect(expertBtn, &QPushButton::clicked, &parts_.window, [this] { parts_.pager.SetExplorerMode(false); });
    auto* menuButton = new QToolButton(corner);
    menuButton->setObjectName(QStringLiteral("Image1"));
    menuButton->setText(QStringLiteral("\u2630"));
    menuButton->setAutoRaise(true);
    buildMainPopup();
    // Opens the menu with its top left corner at the button's bottom left one. For a button 24
    // pixels high the local point (0, 24) is mapped to the screen. mainPopup is read at the click,
    // so the handler follows the member.
    QObject::connect(menuButton, &QToolButton::clicked, &parts_.window,
        [this, menuButton] { mainPopup->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    cornerLayout->addWidget(stopButton);
    cornerLayout->addWidget(expertBtn);
    cornerLayout->addWidget(menuButton);
    mainNotebook->setCornerWidget(corner, Qt::TopRightCorner);
}

// The menu of the pager's corner: the mode, the interface language, the program's commands, export and
// geocoding, leaving the program.
void MainWindowLayout::buildMainPopup()
{
    mainPopup = new QMenu(&parts_.window);
    mainPopup->setObjectName(QStringLiteral("MainPopup"));
    QMenu* mode = mainPopup->addMenu(QCoreApplication::translate("MainWindow", "Mode"));
    // An action group is exclusive by default: checking one mode unchecks the other, so the two
    // items cannot both be ticked.
    auto* modeGroup = new QActionGroup(&parts_.window);
    explorerAction = mode->addAction(QCoreApplication::translate("MainWindow", "Explorer"));
    expertAction = mode->addAction(QCoreApplication::translate("MainWindow", "Expert"));
    for (QAction* a : { explorerAction, expertAction }) {
        a->setCheckable(true);
        modeGroup->addAction(a);
    }
    // Checking an action from code emits toggled but not triggered. The ticks can therefore be set
    // here, or later to follow a mode change, without running the handlers below and calling
    // SetExplorerMode() again.
    expertAction->setChecked(true);
    QObject::connect(
        explorerAction, &QAction::triggered, &parts_.window, [this] { parts_.pager.SetExplorerMode(true); });
    QObject::connect(
        expertAction, &QAction::triggered, &parts_.window, [this] { parts_.pager.SetExplorerMode(false); });
    languageMenu = mainPopup->addMenu(QCoreApplication::translate("MainWindow", "Language"));
    languageMenu->setObjectName(QStringLiteral("LanguageMnu"));
    mainPopup->addSeparator();
    // The dictionary page is built before this object, and its language page already has a handler
    // that uses it. That handler tests the pointer for this reason.
    commands = new MainCommands(parts_.session, parts_.state, parts_.project, &parts_.window);
    commands->analysisAgain = [this] { parts_.pager.analysisAgain(); };
    commands->FillDictionaryList();
    // QMenu appends, so the place of this call sets the order of the menu: the mode and language
    // menus and a separator stand before it, the export and geocoding items after it.
    commands->addToMainPopup(mainPopup);
    // The export and mapping items, enabled once the export windows installed their commands.
    QAction* exportData = mainPopup->addAction(QCoreApplication::translate("MainWindow", "Export data matrix..."),
        &parts_.window, [this] { parts_.features.run(FeatureCommand::ExportMatrix, &parts_.window); });
    exportData->setObjectName(QStringLiteral("Exportdata1"));
    // Geocoding counts among the commands that reach the Internet: with Internet access disabled it is
    // refused, as the settings say, whatever the gazetteer in use.
    QAction* geocoding
        = mainPopup->addAction(QCoreApplication::translate("MainWindow", "Geocoding..."), &parts_.window, [this] {
              // Asked again at the click although the item is greyed when Internet access is
              // disabled, so the command does not rest on the state of the menu item alone.
              if (commands->internetAllowed())
                  parts_.features.run(FeatureCommand::Geocoding, &parts_.window);
          });
    geocoding->setObjectName(QStringLiteral("Geocoding1"));
    // The two items are set each time the menu is about to open, so nothing has to update them
    // when a project is opened or closed or a command is installed. With a project open, both
    // commands installed and InternetDisabled set, the export item is enabled and Geocoding is
    // greyed.
    QObject::connect(mainPopup, &QMenu::aboutToShow, &parts_.window, [this, exportData, geocoding] {
        const bool open = parts_.project.isOpen();
        exportData->setEnabled(open && parts_.features.installed(FeatureCommand::ExportMatrix));
        geocoding->setEnabled(
            open && !parts_.state.InternetDisabled && parts_.features.installed(FeatureCommand::Geocoding));
    });
    mainPopup->addSeparator();
    mainPopup
        ->addAction(QCoreApplication::translate("MainWindow", "Leave Verbarix"), &parts_.window,
            [this] {
                // Answering no leaves everything as it was. After a yes, confirmClosing, which the
                // window binds to its lifecycle part, runs before CloseBtnClick(); keep that
                // order.
                if (AskYesNo(QCoreApplication::translate("MainWindow", "Do you want to quit Verbarix?"))) {
                    parts_.confirmClosing();
                    commands->CloseBtnClick();
                }
            })
        ->setObjectName(QStringLiteral("Quit1"));
}

// The drop panel needs the dictionary sheets, which are built after the Frequencies page.
void MainWindowLayout::buildDropPanel()
{
    // Its parent is dropPanel, which buildDropColumn() has already given the open button and the
    // caption. The object also receives the menu commands below, so those connections end with it.
    frequencyDrop = new FrequencyDrop(parts_.window, *this, parts_.session, parts_.state, parts_.model,
        parts_.dropState, parts_.frequencies, dropPanel);
    QObject::connect(openDictionaryPanel, &QToolButton::clicked, frequencyDrop, &FrequencyDrop::OpenLeftPanelBtnClick);
    // The menu was made and partly filled by buildWordLists(). The items added from here on stand
    // below the ones it put there.
    wordGridMenu->addSeparator();
    wordGridMenu
        ->addAction(QCoreApplication::translate("MainWindow", "To exclusion list"), frequencyDrop,
            &FrequencyDrop::ToRemoveListClick)
        ->setObjectName(QStringLiteral("ToRemoveList"));
    wordGridMenu
        ->addAction(QCoreApplication::translate("MainWindow", "To categorization dictionary..."), frequencyDrop,
            &FrequencyDrop::ToSubstitutionListClick)
        ->setObjectName(QStringLiteral("ToSubstitutionList"));
    wordGridMenu
        ->addAction(QCoreApplication::translate("MainWindow", "Keyword-In-Context"), frequencyDrop,
            &FrequencyDrop::showKeywordInContext)
        ->setObjectName(QStringLiteral("KeyWordInContext1"));
    QAction* panel = wordGridMenu->addAction(QCoreApplication::translate("MainWindow", "Dictionary panel"));
    panel->setObjectName(QStringLiteral("Dictionarypanel1"));
    panel->setCheckable(true);
    // Ticked before the connection below is made, so that the starting state does not call
    // SetFreqDropPanel() during the build.
    panel->setChecked(true);
    QObject::connect(panel, &QAction::toggled, frequencyDrop, &FrequencyDrop::SetFreqDropPanel);
    // The signal comes from either handle of the splitter, so this also runs when the right panel
    // is dragged. It passes the panel's current width and not the handle position the signal
    // carries.
    QObject::connect(splitter, &QSplitter::splitterMoved, frequencyDrop,
        [this] { frequencyDrop->DropPanelResize(dropPanel->width()); });
    // While the Suggestions page is shown, a new selection of the grid rebuilds the suggestions.
    auto shownSuggestions = [this] {
        // The page is recognised by the object name buildRightPanel() gives it, so the two must be
        // changed together. The first test covers a notebook without a current page.
        return rightNotebook->currentWidget() && rightNotebook->currentWidget()->objectName() == "PageSuggestions";
    };
    // Chains to the handler that was set before. The capture copies the old function before the
    // assignment replaces it; reading wordGrid->selectionHandler inside the lambda would make it
    // call itself without end. The copy may be empty, and calling an empty std::function throws,
    // hence the test. A later plain assignment to selectionHandler would drop both steps.
    wordGrid->selectionHandler
        = [this, shownSuggestions, before = wordGrid->selectionHandler](const QStringList& words) {
              if (before)
                  before(words);
              if (shownSuggestions())
                  suggestionPage->showForGridSelection(words);
          };
    // Catches up with selections made while another page was in front, which the handler above
    // passes over. Without it the page would show suggestions for an older selection until the
    // next click in the grid.
    QObject::connect(rightNotebook, &QTabWidget::currentChanged, suggestionPage, [this, shownSuggestions] {
        if (!shownSuggestions())
            return;
        QStringList words;
        // cell() takes the column first: column 0 holds the word. With no row selected the list
        // stays empty and is still passed on, so the page learns that nothing is selected.
        for (int row : wordGrid->selectedGridRows())
            words << wordGrid->cell(0, row).trimmed();
        suggestionPage->showForGridSelection(words);
    });
    // "Keyword-In-Context" of the dictionary tree and the substitution grid: the words as a typed
    // ("User defined") keyword.
    auto userDefinedContexts = [](const QString& words) {
        // The port is looked up at each use because it may not be there; the command then does
        // nothing.
        if (KwicPort* kwic = kwicPort())
            kwic->showContexts(2, words, false);
    };
    treePanel->keywordInContext = userDefinedContexts;
    substitutionSheet->keywordInContext = userDefinedContexts;
}

// Builds the five dictionary tabs. The substitution sheet, the exclusion sheet and the tree panel
// all work on parts_.model, so the connections made here mostly carry a change in one of them over
// to the others and to the option controls.
QWidget* MainWindowLayout::buildDictionaryPage()
{
    QWidget* w = placeholderPage(QStringLiteral("PageDictionaries"));
    dictNotebook = new QTabWidget(w);
    dictNotebook->setObjectName(QStringLiteral("DictNotebook"));
    auto* preprocessing = placeholderPage(QStringLiteral("PagePreprocessing"));
    auto* optionNotebook = new QTabWidget(preprocessing);
    optionNotebook->setObjectName(QStringLiteral("OptionNotebook"));
    // One OptionControls object fills the Options, Languages and Postprocessing pages and the
    // level controls on the tree panel's bar. Its widgets are therefore spread over several tabs
    // and are made step by step, up to the refresh() near the end of this method.
    optionControls = new OptionControls(parts_.session, parts_.model.info.locks, &parts_.window);
    // The suggestion page belongs to the Frequencies page and is made by another method, so it is
    // tested when a thesaurus is chosen.
    optionControls->thesaurusChosen = [this](int item, const QString& name) {
        if (suggestionPage)
            suggestionPage->thesaurusChosen(item, name);
    };
    optionControls->editLemmatization = [this] {
        QString transformations;
        // The text is fetched each time the command runs, so the dialog starts from the
        // transformations in force at that moment. exec() holds this method until the dialog is
        // closed, which lets the dialog live on the stack.
        ContentAnalysis_TokenTransformations(0, transformations);
        LemmatizationTestDialog dialog(parts_.session, parts_.model, transformations, &parts_.window);
        dialog.exec();
    };
    QWidget* options = placeholderPage(QStringLiteral("PageOptions"));
    optionControls->buildPreprocessingPage(options);
    optionNotebook->addTab(options, QCoreApplication::translate("MainWindow", "Options"));
    QWidget* languages = placeholderPage(QStringLiteral("PageLanguages"));
    // The commands object is made later, with the corner menu, so the handler looks for it at the
    // click.
    optionControls->buildLanguagesPage(languages, [this] {
        if (commands)
            commands->AddRemoveLanguages();
    });
    optionNotebook->addTab(languages, QCoreApplication::translate("MainWindow", "Languages"));
    preprocessing->layout()->addWidget(optionNotebook);
    dictNotebook->addTab(preprocessing, QCoreApplication::translate("MainWindow", "Preprocessing"));
    QWidget* substitution = placeholderPage(QStringLiteral("PageSubstitution"));
    substitutionSheet = new SubstitutionSheet(parts_.session, parts_.model, substitution);
    // Read when the sheet asks, so it follows a change of the current model. completeBaseName()
    // cuts the folder and the last suffix: "lists/sport.v2.abc" gives "sport.v2". The exclusion
    // sheet below gets the whole path instead.
    substitutionSheet->modelName = [this] { return QFileInfo(parts_.state.CurrentModelFile).completeBaseName(); };
    substitution->layout()->addWidget(substitutionSheet);
    dictNotebook->addTab(substitution, QCoreApplication::translate("MainWindow", "Substitution"));
    QWidget* exclusion = placeholderPage(QStringLiteral("PageExclusion"));
    exclusionSheet = new ExclusionSheet(parts_.session, parts_.model, exclusion);
    exclusionSheet->modelFile = [this] { return parts_.state.CurrentModelFile; };
    exclusion->layout()->addWidget(exclusionSheet);
    dictNotebook->addTab(exclusion, QCoreApplication::translate("MainWindow", "Exclusion"));
    // A change of either list makes the results stale.
    QObject::connect(substitutionSheet, &SubstitutionSheet::changed, &parts_.window, [] { MarkDictionaryChanged(); });
    QObject::connect(exclusionSheet, &ExclusionSheet::changed, &parts_.window, [] { MarkDictionaryChanged(); });
    // Both sheets are reloaded on a change to any tab, so the page shown reflects changes made
    // elsewhere to the shared model. The connection has to wait until both sheets exist, since the
    // handler does not test them.
    QObject::connect(dictNotebook, &QTabWidget::currentChanged, &parts_.window, [this] {
        substitutionSheet->refresh();
        exclusionSheet->refresh();
    });
    QWidget* categorization = placeholderPage(QStringLiteral("PageCategorization"));
    treePanel = new DictionaryTreePanel(parts_.session, parts_.model, categorization);
    // When the tree panel refreshes, the two lists follow, so they do not go on showing the
    // entries of an earlier state of the model.
    QObject::connect(treePanel, &DictionaryTreePanel::refreshed, &parts_.window, [this] {
        substitutionSheet->refresh();
        exclusionSheet->refresh();
    });
    treePanel->setObjectName(QStringLiteral("DictionaryTreePanel"));
    QObject::connect(treePanel, &DictionaryTreePanel::fontSizeChosen, exclusionSheet, [this](int points) {
        // Starts from the list's present font and changes the size alone, so family and style stay
        // as they are.
        QFont listFont = exclusionSheet->EListBox->font();
        listFont.setPointSize(points);
        exclusionSheet->EListBox->setFont(listFont);
    });
    // The model the panel shows is the one the project's options name when they are saved.
    treePanel->commands().currentModelChanged = [this](const QString& file) { parts_.state.CurrentModelFile = file; };
    categorization->layout()->addWidget(treePanel);
    // The controls sit on the tree panel's own bar, so the panel must exist first. The function
    // tells them whether the dictionary is empty, asked anew at each call because the tree
    // changes.
    optionControls->buildLevelControls(treePanel->optionBar(), [this] { return parts_.model.tree.count() == 0; });
    QObject::connect(treePanel->categorizationActiveBox(), &QCheckBox::toggled, optionControls,
        &OptionControls::refreshLevelControls);
    // After each change of the tree the level's maximum follows its depth.
    auto levelLimit = [this] {
        // The option's range is adjusted before the controls are refreshed, so that they show the
        // adjusted value. If deleting categories takes the tree from four levels to two,
        // deepestLevel() yields 2 and the range is fitted to it.
        parts_.model.options().AdjustIncludeLevelRange(parts_.model.deepestLevel());
        optionControls->refreshLevelControls();
    };
    // Both signals are needed: one reports edits of the dictionary, the other a refresh of the
    // panel, and the depth of the tree may differ after either.
    QObject::connect(treePanel, &DictionaryTreePanel::dictionaryChanged, optionControls, levelLimit);
    QObject::connect(treePanel, &DictionaryTreePanel::refreshed, optionControls, levelLimit);
    dictNotebook->addTab(categorization, QCoreApplication::translate("MainWindow", "Categorization"));
    QWidget* postprocessing = placeholderPage(QStringLiteral("NewPageOptions"));
    optionControls->buildPostprocessingPage(postprocessing);
    dictNotebook->addTab(postprocessing, QCoreApplication::translate("MainWindow", "Postprocessing"));
    // Comes after the last of the option widgets is made, so one call covers the controls of all
    // the pages.
    optionControls->refresh();
    w->layout()->addWidget(dictNotebook);
    return w;
}

// The order counts here. The splitter is the parent of the three columns, the word lists need the
// bar and its Save button, and the norm commands need the word grid and the Norms button.
QWidget* MainWindowLayout::buildFrequencyPage()
{
    QWidget* page = placeholderPage(QStringLiteral("PageFrequency"));
    QWidget* bar = buildFrequencyBar(page);
    page->layout()->addWidget(bar);
    splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("WordListPanel"));
    buildDropColumn();
    buildWordLists(bar);
    // The norms' menu works on the word grid.
    normCommands = new NormCommands(
        parts_.session, parts_.state, parts_.model, parts_.neighbours.engine, *wordGrid, &parts_.window, saveNormsBtn);
    buildRightPanel();
    // These calls fix the indexes from left to right: drop panel 0, lists 1, right panel 2. The
    // stretch factor below addresses the lists by index 1, so that extra width goes to them and
    // not to the side panels.
    splitter->addWidget(dropPanel);
    splitter->addWidget(listNotebook);
    splitter->addWidget(rightPanel);
    splitter->setStretchFactor(1, 1);
    // Runs for a move of either handle, as the drop panel's own connection does, and passes the
    // right panel's width at that moment.
    QObject::connect(splitter, &QSplitter::splitterMoved, &parts_.window,
        [this] { parts_.frequencies.RightPanelResize(rightPanel->width()); });
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // QLayout::addWidget() takes no stretch, hence the cast, which holds because placeholderPage()
    // makes a QVBoxLayout. The stretch gives the splitter the height left over by the bar.
    static_cast<QVBoxLayout*>(page->layout())->addWidget(splitter, 1);
    return page;
}

// The Frequencies bar: recount, information, guidelines, dendrogram, scripts, norms, retrieval, autocoding,
// the export and mapping commands, the word-by-word crosstab and the save button.
QWidget* MainWindowLayout::buildFrequencyBar(QWidget* page)
{
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("FrequencyBar"));
    // The bar goes on in a second row where the window is too narrow for its captions.
    auto* barLayout = new WrappingBarLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    recount = new QPushButton(QCoreApplication::translate("MainWindow", "Recompute statistics"), bar);
    recount->setObjectName(QStringLiteral("Recount"));
    QObject::connect(recount, &QPushButton::clicked, &parts_.window, [this] { parts_.pager.RecountClick(); });
    infoBtn = toolButton(QCoreApplication::translate("MainWindow", "Info"), bar);
    infoBtn->setObjectName(QStringLiteral("InfoBtn"));
    infoBtn->setToolTip(QCoreApplication::translate("MainWindow", "Get detailed information about processing"));
    QObject::connect(infoBtn, &QToolButton::clicked, &parts_.window, [this] { parts_.frequencies.InfoBtnClick(); });
    fGrid = toolButton(QCoreApplication::translate("MainWindow", "Guidelines"), bar);
    fGrid->setObjectName(QStringLiteral("FGrid"));
    fGrid->setCheckable(true);
    // Connected to toggled and not clicked, so a change of the button's state from code reaches
    // FGridClick() as well.
    QObject::connect(
        fGrid, &QToolButton::toggled, &parts_.window, [this](bool down) { parts_.frequencies.FGridClick(down); });
    // Its click is not wired here: buildWordLists() hands the button to the frequency output. It
    // has to exist before that method runs.
    saveWordBtn = toolButton(QCoreApplication::translate("MainWindow", "Save"), bar);
    saveWordBtn->setObjectName(QStringLiteral("SaveWordBtn"));
    treeButton = toolButton(QCoreApplication::translate("MainWindow", "Dendrogram"), bar);
    treeButton->setObjectName(QStringLiteral("TreeButton"));
    treeButton->setToolTip(QCoreApplication::translate("MainWindow", "Display dendrogram of keywords"));
    // Starts disabled, as Autocode does below; code outside this layout has to enable them.
    treeButton->setEnabled(false);
    QObject::connect(
        treeButton, &QToolButton::clicked, &parts_.window, [this] { parts_.frequencies.TreeButtonClick(); });
    saveWordBtn->setToolTip(QCoreApplication::translate("MainWindow", "Save word count table to disk"));
    scriptBtn = toolButton(QCoreApplication::translate("MainWindow", "Scripts"), bar);
    scriptBtn->setObjectName(QStringLiteral("ScriptBtn"));
    scriptBtn->setToolTip(QCoreApplication::translate("MainWindow", "Postprocessing scripts"));
    scriptBtn->setVisible(false); // shown with the developer features
    QObject::connect(scriptBtn, &QToolButton::clicked, &parts_.window, [this] { parts_.frequencies.ScriptBtnClick(); });
    // Keyword retrieval and autocoding live in the retrieval window (RetrievalPort).
    retrievalButton = toolButton(QCoreApplication::translate("MainWindow", "Retrieval"), bar);
    retrievalButton->setObjectName(QStringLiteral("SpeedButton3"));
    retrievalButton->setToolTip(QCoreApplication::translate("MainWindow", "Keyword retrieval"));
    // The retrieval window is reached through a port that can be null. It is asked for at the
    // click, so the button works as soon as a port is there and does nothing before.
    QObject::connect(retrievalButton, &QToolButton::clicked, &parts_.window, [] {
        if (RetrievalPort* r = retrievalPort())
            r->showRetrieval();
    });
    // The word-by-word crosstab, a developer's tool: shown only in developer mode.
    crosswordsBtn = toolButton(QCoreApplication::translate("MainWindow", "Word x word"), bar);
    crosswordsBtn->setObjectName(QStringLiteral("CrosswordsBtn"));
    crosswordsBtn->setToolTip(QCoreApplication::translate("MainWindow", "Word-by-word crosstab"));
    crosswordsBtn->setVisible(false);
    QObject::connect(crosswordsBtn, &QToolButton::clicked, &parts_.window,
        [this] { parts_.features.run(FeatureCommand::Crosswords, &parts_.window); });
    autocodeBtn = toolButton(QCoreApplication::translate("MainWindow", "Autocode"), bar);
    autocodeBtn->setObjectName(QStringLiteral("AutocodeBtn"));
    autocodeBtn->setToolTip(QCoreApplication::translate(
        "MainWindow", "Apply Marrowby codes to text segments using all content categories"));
    autocodeBtn->setEnabled(false);
    QObject::connect(autocodeBtn, &QToolButton::clicked, &parts_.window, [] {
        if (RetrievalPort* r = retrievalPort())
            r->showAutocoding();
    });
    // The order of the addWidget() calls decides the order on the bar, not the order in which the
    // buttons were made: the crosstab button is made before Autocode but stands behind Model.
    barLayout->addWidget(recount);
    barLayout->addWidget(infoBtn);
    barLayout->addWidget(fGrid);
    barLayout->addWidget(treeButton);
    barLayout->addWidget(scriptBtn);
    saveNormsBtn = toolButton(QCoreApplication::translate("MainWindow", "Norms"), bar);
    saveNormsBtn->setObjectName(QStringLiteral("SaveNormsBtn"));
    saveNormsBtn->setToolTip(QCoreApplication::translate("MainWindow", "Norm creation or comparison"));
    barLayout->addWidget(saveNormsBtn);
    barLayout->addWidget(retrievalButton);
    barLayout->addWidget(autocodeBtn);
    // Export and mapping: the commands the export windows install.
    auto exportButton = [this, bar, barLayout](QToolButton*& b, const char* name, const QString& caption,
                            const QString& hint, FeatureCommand command) {
        // The parameter is a reference to the pointer, so the new button is stored in the layout's
        // own member, such as mappingBtn, and not in a local copy.
        b = toolButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // The command is captured by value because the handler outlives this call. Which function
        // runs is decided by FeatureCommands at the click, so a command may be installed after the
        // button is made.
        QObject::connect(b, &QToolButton::clicked, &parts_.window,
            [this, command] { parts_.features.run(command, &parts_.window); });
        barLayout->addWidget(b);
    };
    exportButton(mappingBtn, "MappingBtn2", QCoreApplication::translate("MainWindow", "Map"),
        QCoreApplication::translate("MainWindow", "Map selected items"), FeatureCommand::Mapping);
    exportButton(exportToTableauBtn, "ExportToTableauBtn", QCoreApplication::translate("MainWindow", "Tableau"),
        QCoreApplication::translate("MainWindow", "Export to Tableau"), FeatureCommand::ExportToTableau);
    exportButton(exportMatrixBtn, "ExportMatrixBtn", QCoreApplication::translate("MainWindow", "Export"),
        QCoreApplication::translate("MainWindow", "Export data matrix"), FeatureCommand::ExportMatrix);
    // The categorization model published as the model bar's Publish does.
    exportModelBtn = toolButton(QCoreApplication::translate("MainWindow", "Model"), bar);
    exportModelBtn->setObjectName(QStringLiteral("ExportModelBtn"));
    exportModelBtn->setToolTip(QCoreApplication::translate("MainWindow", "Export categorization model to disk"));
    // The tree panel belongs to the dictionary page, which is built after this bar, so it is
    // looked up at the click.
    QObject::connect(exportModelBtn, &QToolButton::clicked, &parts_.window, [this] {
        if (treePanel)
            treePanel->publishModel();
    });
    barLayout->addWidget(exportModelBtn);
    barLayout->addWidget(crosswordsBtn);
    leftOutLabel = new QLabel(bar);
    leftOutLabel->setObjectName(QStringLiteral("LeftOutLabel"));
    leftOutLabel->setVisible(false);
    barLayout->addSpacing(8);
    barLayout->addWidget(leftOutLabel);
    barLayout->addStretch(1);
    // Added last, behind the stretch, which sets Save apart from the other commands.
    barLayout->addWidget(saveWordBtn);
    return bar;
}

// The left column of the drop panel: the open button and the caption stay when the panel is collapsed
// to 25 pixels.
void MainWindowLayout::buildDropColumn()
{
    dropPanel = new QWidget(splitter);
    dropPanel->setObjectName(QStringLiteral("DropPanel"));
    auto* dropLayout = new QHBoxLayout(dropPanel);
    dropLayout->setContentsMargins(0, 0, 0, 0);
    auto* dropColumn = new QWidget(dropPanel);
    auto* columnLayout = new QVBoxLayout(dropColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    openDictionaryPanel = toolButton(QStringLiteral("»"), dropColumn);
    openDictionaryPanel->setObjectName(QStringLiteral("OpenLeftPanelBtn"));
    openDictionaryPanel->setToolTip(QCoreApplication::translate("MainWindow", "Open the dictionary panel"));
    columnLayout->addWidget(openDictionaryPanel);
    auto* dropCaption = new UprightCaption(QCoreApplication::translate("MainWindow", "Dictionaries"), dropColumn);
    // The same 25 pixels as the panel's minimum width below, so a collapsed panel shows exactly
    // this column. Change the two together.
    dropCaption->setFixedWidth(25);
    columnLayout->addWidget(dropCaption, 1);
    dropLayout->addWidget(dropColumn);
    dropLayout->setSpacing(0);
    // An explicit minimum replaces the one the panel's layout would ask for. Without it the wider
    // contents that join this column would keep the splitter from narrowing the panel to 25
    // pixels.
    dropPanel->setMinimumWidth(25);
}

// The Included and Leftover lists with the word grid, its menu and the outputs of the word-count table.
void MainWindowLayout::buildWordLists(QWidget* bar)
{
    listNotebook = new QTabWidget(splitter);
    listNotebook->setObjectName(QStringLiteral("Notebook"));
    pageIncluded = placeholderPage(QStringLiteral("PageIncluded"));
    pageLeftover = placeholderPage(QStringLiteral("PageLeftover"));
    listNotebook->addTab(pageIncluded, QCoreApplication::translate("MainWindow", "Included"));
    listNotebook->addTab(pageLeftover, QCoreApplication::translate("MainWindow", "Leftover words"));
    // One grid serves both lists and starts on the Included page; the Leftover page is left empty
    // here.
    wordGrid = new WordGrid(parts_.state, pageIncluded);
    pageIncluded->layout()->addWidget(wordGrid);
    // The grid gets the address of the session's own index and not a copy. The menu below asks the
    // same index whether a word is a category.
    wordGrid->setCategoryIndex(&parts_.session.results().DictionaryCategoryIndex);
    wordGrid->deleteHandler = [this](int row) { parts_.frequencies.deleteIncludedRow(row); };
    wordGrid->captionHandler = [this](const QString& caption) { parts_.status.setMainCaption(caption); };
    wordGridMenu = new QMenu(wordGrid);
    wordGridMenu->setObjectName(QStringLiteral("PopupMenu1"));
    wordGrid->contextMenu = wordGridMenu;
    QMenu* special = wordGridMenu->addMenu(QCoreApplication::translate("MainWindow", "Special sort"));
    special->addAction(
        QCoreApplication::translate("MainWindow", "Dictionary order"), wordGrid, &WordGrid::sortDictionaryOrder);
    special->addAction(QCoreApplication::translate("MainWindow", "Word ending"), wordGrid, &WordGrid::sortWordEnding);
    removeTemporarily = wordGridMenu->addAction(QCoreApplication::translate("MainWindow", "Remove temporarily"),
        &parts_.window, [this] { parts_.frequencies.temporarilyRemoveWords(); });
    removeTemporarily->setObjectName(QStringLiteral("Temporarilyremove1"));
    QAction* substitute = wordGridMenu->addAction(QCoreApplication::translate("MainWindow", "Substitute with..."),
        &parts_.window, [this] { parts_.frequencies.substituteWords(); });
    substitute->setObjectName(QStringLiteral("Substitutewith1"));
    QAction* lemmatize = wordGridMenu->addAction(QCoreApplication::translate("MainWindow", "Lemmatize to..."),
        &parts_.window, [this] { parts_.frequencies.lemmatizeWords(); });
    lemmatize->setObjectName(QStringLiteral("Lemmatizeto1"));
    QAction* retrieval = wordGridMenu->addAction(
        QCoreApplication::translate("MainWindow", "Keyword Retrieval..."), &parts_.window, [this] {
            // The selected rows' words, each followed by character 31 after a leading one.
            QString words(QChar(31));
            // With the rows "cat" and "dog" selected, the string is 31 cat 31 dog 31, written
            // without the spaces, so a separator stands on both sides of each word. The cells are
            // not trimmed here. With no row selected the string is the single leading character.
            for (int row : wordGrid->selectedGridRows())
                words += wordGrid->cell(0, row) + QChar(31);
            if (RetrievalPort* r = retrievalPort())
                r->RetrieveCodes(words, -1, QString(), 1, QString(), 1);
        });
    retrieval->setObjectName(QStringLiteral("Coderetrieval1"));
    QAction* find
        = wordGridMenu->addAction(QObject::tr("Find..."), &parts_.window, [this] { parts_.findInWordGrid(); });
    find->setObjectName(QStringLiteral("Find1"));
    // Shown beside the item; the main window's own Ctrl+F opens the same search.
    find->setShortcut(QKeySequence::Find);
    // Ties the shortcut to the menu itself, so Ctrl+F elsewhere in the window is left to the
    // window's own search, which picks the list by the page shown.
    find->setShortcutContext(Qt::WidgetShortcut);
    // The items depend on the selection, the list shown and the options, which change between two
    // openings, so they are worked out each time the menu opens.
    QObject::connect(wordGridMenu, &QMenu::aboutToShow, &parts_.window, [this, substitute, lemmatize] {
        removeTemporarily->setEnabled(
            parts_.session.options().ShowLst == WordListChoice::Included && !wordGrid->selectedGridRows().isEmpty());
        // Not while a selected row of the included list is a category of the dictionary.
        bool category = false;
        // On the Leftover list the check is skipped and the flag stays false. On the Included list
        // one category is enough: with "ANIMALS", found in the index, and "cat" selected, both
        // Substitute and Lemmatize are disabled. Once the flag is true the remaining rows are not
        // looked up.
        if (parts_.session.options().ShowLst == WordListChoice::Included)
            for (int row : wordGrid->selectedGridRows())
                category
                    = category || parts_.session.results().DictionaryCategoryIndex.IndexOf(wordGrid->cell(0, row)) >= 0;
        substitute->setEnabled(!category && !wordGrid->selectedGridRows().isEmpty());
        // The same conditions as for Substitute, and lemmatization must also be switched on in the
        // model's options.
        lemmatize->setEnabled(
            parts_.model.options().LemmatizationActive && !category && !wordGrid->selectedGridRows().isEmpty());
    });
    // Takes the grid, the bar and the menu, so it is made after all three. Whether a project is
    // open is passed as a function and not as a value, because the answer changes while the window
    // lives.
    frequencyOutput = new FrequencyOutput(
        parts_.session, wordGrid, bar, wordGridMenu, [&project = parts_.project] { return project.reportStoreOpen(); });
    frequencyOutput->setSaveButton(saveWordBtn);
    wordGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling widget the position arrives in the coordinates of its viewport, so it is
    // mapped from there. Mapping it from the grid would shift the menu by whatever margin lies
    // around the viewport.
    QObject::connect(wordGrid, &QWidget::customContextMenuRequested, &parts_.window,
        [this](const QPoint& pos) { wordGridMenu->popup(wordGrid->viewport()->mapToGlobal(pos)); });
    QObject::connect(listNotebook, &QTabWidget::currentChanged, &parts_.window, [this](int) {
        // While ListChangeLocked is set, a change of the tab is not taken as a choice of list.
        // Code that switches the tab itself can set the flag to keep NotebookChange() from
        // running.
        if (parts_.state.ListChangeLocked)
            return;
        parts_.frequencies.NotebookChange(true);
    });
}

// The panel right of the lists: the comparisons (the chart panel docks there) and the suggestions.
void MainWindowLayout::buildRightPanel()
{
    rightPanel = new QWidget(splitter);
    rightPanel->setObjectName(QStringLiteral("RightPanel"));
    auto* rightLayout = new QHBoxLayout(rightPanel);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* rightCaption
        = new UprightCaption(QCoreApplication::translate("MainWindow", "Comparisons / Suggestions"), rightPanel);
    // The same width as the caption of the drop panel on the left. It stands outside the notebook,
    // so it remains in place whichever page is shown.
    rightCaption->setFixedWidth(25);
    rightLayout->addWidget(rightCaption);
    rightNotebook = new QTabWidget(rightPanel);
    rightNotebook->setObjectName(QStringLiteral("RightNotebook"));
    QWidget* pageComparisons = placeholderPage(QStringLiteral("PageComparisons"));
    rightNotebook->addTab(pageComparisons, QCoreApplication::translate("MainWindow", "Comparisons"));
    // This object name is more than a label: buildDropPanel() compares it to tell whether the
    // suggestions are in front.
    QWidget* pageSuggestions = placeholderPage(QStringLiteral("PageSuggestions"));
    // Made during the build of the Frequencies page, while the handlers that feed it with the
    // grid's selection are connected later, in buildDropPanel(). Until then it gets no words from
    // the grid.
    suggestionPage = new SuggestionPage(parts_.session, parts_.model, parts_.dropState, *this, pageSuggestions);
    pageSuggestions->layout()->addWidget(suggestionPage);
    rightNotebook->addTab(pageSuggestions, QCoreApplication::translate("MainWindow", "Suggestions"));
    rightLayout->addWidget(rightNotebook);
}

// ---------------------------------------------------------------- life cycle

} // namespace vx

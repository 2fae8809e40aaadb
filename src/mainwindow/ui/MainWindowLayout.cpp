// The main window's layout: the pager and its pages, the dictionary page with its tree panel, and the
// Frequencies page with the word grid, its bar and the right panel.
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/FrequencyDrop.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/FrequencyOutput.h"
#include "mainwindow/ui/NormCommands.h"
#include "mainwindow/ui/SuggestionPage.h"
#include "mainwindow/ui/program/MainCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/environment/TraceLog.h"
#include "common/files/FileUtils.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/FrequencySummary.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "common/ui/StatusBar.h"
#include "common/ui/WindowPlacement.h"
#include "engine/model/CategorizationModel.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/ui/model/ListSheets.h"
#include "mainwindow/ui/KwicPort.h"
#include <QCheckBox>
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/ui/DockableWindow.h"
#include "mainwindow/Localizer.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/MainWindowLinks.h"
#include "mainwindow/ui/OptionControls.h"
#include "engine/ui/model/LemmatizationTestDialog.h"
#include "engine/ZV_Common_Interface.h"
#include "mainwindow/ui/ProgramBlock.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/Services.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/ui/WordGrid.h"
#include "mainwindow/choosevars/ChooseVariables.h"
#include "mainwindow/ui/choosevars/ChooseVariablesDialog.h"
#include "mainwindow/ui/choosevars/ConfigurationWizardDialog.h"
#include "mainwindow/open/ProjectOpening.h"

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
#include <QMenu>
#include <QPushButton>
#include <QPainter>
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
        auto* w = new QWidget;
        w->setObjectName(name);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        return w;
    }

    // A narrow panel with an upright caption ("Dictionaries", "Comparisons / Suggestions").
    class RotatedCaption : public QWidget
    {
    public:
        RotatedCaption(const QString& text, QWidget* parent)
            : QWidget(parent)
            , text_(text)
        {
            setFixedWidth(25);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Window).darker(104));
            p.translate(0, height());
            p.rotate(-90);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text_);
        }

    private:
        QString text_;
    };

    QToolButton* toolButton(const QString& text, QWidget* parent)
    {
        auto* b = new QToolButton(parent);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    }
} // namespace

void MainWindow::buildLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    mainNotebook_ = new QTabWidget(central);
    mainNotebook_->setObjectName(QStringLiteral("MainNotebook"));
    mainNotebook_->setDocumentMode(true);
    layout->addWidget(mainNotebook_);
    setCentralWidget(central);

    for (int i = 0; i < kMainPageCount; ++i) {
        const MainPage p = MainPage(i);
        QWidget* w = nullptr;
        if (p == MainPage::PageFrequency)
            w = buildFrequencyPage();
        else if (p == MainPage::PageDictionaries)
            w = buildDictionaryPage();
        else if (p == MainPage::PageData) {
            w = placeholderPage(mainPageName(p));
            auto* bar = new QWidget(w);
            bar->setObjectName(QStringLiteral("StandInBar"));
            auto* barLayout = new QHBoxLayout(bar);
            barLayout->setContentsMargins(4, 2, 4, 2);
            analyzeBtn_ = new QPushButton(QStringLiteral("Analyze"), bar);
            analyzeBtn_->setObjectName(QStringLiteral("AnalyzeBtn"));
            connect(analyzeBtn_, &QPushButton::clicked, this, &MainWindow::AnalyzeClick);
            barLayout->addWidget(analyzeBtn_);
            barLayout->addStretch(1);
            w->layout()->addWidget(bar);
            w->layout()->setAlignment(bar, Qt::AlignTop);
        } else if (p == MainPage::PageExtraction) {
            w = placeholderPage(mainPageName(p));
            fNotebook_ = new QTabWidget(w);
            fNotebook_->setObjectName(QStringLiteral("FNotebook"));
            fNotebook_->addTab(placeholderPage("TopicsPage"), QStringLiteral("Topics"));
            fNotebook_->addTab(placeholderPage("PagePhrase"), QStringLiteral("Phrases"));
            fNotebook_->addTab(placeholderPage("PageNER"), QStringLiteral("Named Entities"));
            fNotebook_->addTab(placeholderPage("PageMisspellings"), QStringLiteral("Misspellings && Unknowns"));
            w->layout()->addWidget(fNotebook_);
        } else {
            w = placeholderPage(mainPageName(p));
        }
        w->setObjectName(mainPageName(p));
        pages_[i] = w;
        QString caption = mainPageCaption(p);
        mainNotebook_->addTab(w, caption.replace('&', QStringLiteral("&&")));
    }
    mainNotebook_->setTabVisible(int(MainPage::PageExplorePhrases), false);
    mainNotebook_->setTabVisible(int(MainPage::PageExploreTopics), false);
    connect(mainNotebook_, &QTabWidget::currentChanged, this, &MainWindow::onMainNotebookCurrentChanged);

    // Corner of the pager: Stop (hidden), "Switch to Expert Mode" (explorer mode only), the menu.
    auto* corner = new QWidget(mainNotebook_);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 0, 4, 0);
    stopButton_ = new QPushButton(QStringLiteral("Stop"), corner);
    stopButton_->setObjectName(QStringLiteral("StopButton"));
    stopButton_->hide();
    expertBtn_ = new QPushButton(QStringLiteral("Switch to Expert Mode"), corner);
    expertBtn_->setObjectName(QStringLiteral("ExpertBtn"));
    expertBtn_->hide();
    connect(expertBtn_, &QPushButton::clicked, this, [this] { SetExplorerMode(false); });
    auto* menuButton = new QToolButton(corner);
    menuButton->setObjectName(QStringLiteral("Image1"));
    menuButton->setText(QStringLiteral("\u2630"));
    menuButton->setAutoRaise(true);
    mainPopup_ = new QMenu(this);
    mainPopup_->setObjectName(QStringLiteral("MainPopup"));
    QMenu* mode = mainPopup_->addMenu(QStringLiteral("Mode"));
    auto* modeGroup = new QActionGroup(this);
    explorerAction_ = mode->addAction(QStringLiteral("Explorer"));
    expertAction_ = mode->addAction(QStringLiteral("Expert"));
    for (QAction* a : { explorerAction_, expertAction_ }) {
        a->setCheckable(true);
        modeGroup->addAction(a);
    }
    expertAction_->setChecked(true);
    connect(explorerAction_, &QAction::triggered, this, [this] { SetExplorerMode(true); });
    connect(expertAction_, &QAction::triggered, this, [this] { SetExplorerMode(false); });
    languageMenu_ = mainPopup_->addMenu(QStringLiteral("Language"));
    languageMenu_->setObjectName(QStringLiteral("LanguageMnu"));
    mainPopup_->addSeparator();
    commands_ = new MainCommands(session_, state_, this);
    commands_->FillDictionaryList();
    commands_->addToMainPopup(mainPopup_);
    // The export and mapping items, enabled once the export windows installed their commands.
    QAction* exportData = mainPopup_->addAction(QStringLiteral("Export data matrix..."), this,
        [this] { features_.run(FeatureCommand::ExportMatrix, this); });
    exportData->setObjectName(QStringLiteral("Exportdata1"));
    QAction* geocoding = mainPopup_->addAction(
        QStringLiteral("Geocoding..."), this, [this] { features_.run(FeatureCommand::Geocoding, this); });
    geocoding->setObjectName(QStringLiteral("Geocoding1"));
    connect(mainPopup_, &QMenu::aboutToShow, this, [this, exportData, geocoding] {
        const bool open = projectAccess().isOpen();
        exportData->setEnabled(open && features_.installed(FeatureCommand::ExportMatrix));
        geocoding->setEnabled(open && features_.installed(FeatureCommand::Geocoding));
    });
    mainPopup_->addSeparator();
    mainPopup_->addAction(QStringLiteral("Leave Verbarix"), this, [this] {
        if (AskYesNo(QStringLiteral("Do you want to quit Verbarix?"))) {
            closeRules_.confirm();
            commands_->CloseBtnClick();
        }
    })->setObjectName(QStringLiteral("Quit1"));
    connect(menuButton, &QToolButton::clicked, this,
        [this, menuButton] { mainPopup_->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    cornerLayout->addWidget(stopButton_);
    cornerLayout->addWidget(expertBtn_);
    cornerLayout->addWidget(menuButton);
    mainNotebook_->setCornerWidget(corner, Qt::TopRightCorner);

    statusBar_ = new StatusBar(3, this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    setStatusBar(statusBar_);
    buildDropPanel();
}

// The drop panel needs the dictionary sheets, which are built after the Frequencies page.
void MainWindow::buildDropPanel()
{
    frequencyDrop_ = new FrequencyDrop(*this, dropPanel_);
    auto* open = dropPanel_->findChild<QToolButton*>(QStringLiteral("OpenLeftPanelBtn"));
    connect(open, &QToolButton::clicked, frequencyDrop_, &FrequencyDrop::OpenLeftPanelBtnClick);
    popupMenu1_->addSeparator();
    popupMenu1_->addAction(QStringLiteral("To exclusion list"), frequencyDrop_, &FrequencyDrop::ToRemoveListClick)
        ->setObjectName(QStringLiteral("ToRemoveList"));
    popupMenu1_
        ->addAction(
            QStringLiteral("To categorization dictionary..."), frequencyDrop_, &FrequencyDrop::ToSubstitutionListClick)
        ->setObjectName(QStringLiteral("ToSubstitutionList"));
    popupMenu1_->addAction(QStringLiteral("Key-Word-In-Context"), frequencyDrop_, &FrequencyDrop::KeyWordInContext1Click)
        ->setObjectName(QStringLiteral("KeyWordInContext1"));
    QAction* panel = popupMenu1_->addAction(QStringLiteral("Dictionary panel"));
    panel->setObjectName(QStringLiteral("Dictionarypanel1"));
    panel->setCheckable(true);
    panel->setChecked(true);
    connect(panel, &QAction::toggled, frequencyDrop_, &FrequencyDrop::SetFreqDropPanel);
    connect(splitter_, &QSplitter::splitterMoved, frequencyDrop_,
        [this] { frequencyDrop_->DropPanelResize(dropPanel_->width()); });
    // While the Suggestions page is shown, a new selection of the grid rebuilds the suggestions.
    auto shownSuggestions = [this] {
        return rightNotebook_->currentWidget() && rightNotebook_->currentWidget()->objectName() == "PageSuggestions";
    };
    wordGrid_->selectionHandler = [this, shownSuggestions, before = wordGrid_->selectionHandler](const QStringList& words) {
        if (before)
            before(words);
        if (shownSuggestions())
            suggestionPage_->showForGridSelection(words);
    };
    connect(rightNotebook_, &QTabWidget::currentChanged, suggestionPage_, [this, shownSuggestions] {
        if (!shownSuggestions())
            return;
        QStringList words;
        for (int row : wordGrid_->selectedGridRows())
            words << wordGrid_->cell(0, row).trimmed();
        suggestionPage_->showForGridSelection(words);
    });
    // "Keyword-in-context" of the dictionary tree and the substitution grid: the words as a typed
    // ("User defined") keyword.
    auto userDefinedContexts = [](const QString& words) {
        if (KwicPort* kwic = kwicPort())
            kwic->showContexts(2, words, false);
    };
    treePanel_->keywordInContext = userDefinedContexts;
    substitutionSheet_->keywordInContext = userDefinedContexts;
}

QWidget* MainWindow::buildDictionaryPage()
{
    QWidget* w = placeholderPage(QStringLiteral("PageDictionaries"));
    dictNotebook_ = new QTabWidget(w);
    dictNotebook_->setObjectName(QStringLiteral("DictNotebook"));
    auto* preprocessing = placeholderPage(QStringLiteral("PagePreprocessing"));
    auto* optionNotebook = new QTabWidget(preprocessing);
    optionNotebook->setObjectName(QStringLiteral("OptionNotebook"));
    optionControls_ = new OptionControls(session_, this);
    optionControls_->editLemmatization = [this] {
        QString transformations;
        ContentAnalysis_TokenTransformations(0, transformations);
        LemmatizationTestDialog dialog(session(), *model_, transformations, this);
        dialog.exec();
    };
    QWidget* options = placeholderPage(QStringLiteral("PageOptions"));
    optionControls_->buildPreprocessingPage(options);
    optionNotebook->addTab(options, QStringLiteral("Options"));
    QWidget* languages = placeholderPage(QStringLiteral("PageLanguages"));
    optionControls_->buildLanguagesPage(languages, [this] {
        if (commands_)
            commands_->AddRemoveLanguages();
    });
    optionNotebook->addTab(languages, QStringLiteral("Languages"));
    preprocessing->layout()->addWidget(optionNotebook);
    dictNotebook_->addTab(preprocessing, QStringLiteral("Preprocessing"));
    QWidget* substitution = placeholderPage(QStringLiteral("PageSubstitution"));
    substitutionSheet_ = new SubstitutionSheet(session(), *model_, substitution);
    substitutionSheet_->modelName = [this] { return QFileInfo(state_.CurrentModelFile).completeBaseName(); };
    substitution->layout()->addWidget(substitutionSheet_);
    dictNotebook_->addTab(substitution, QStringLiteral("Substitution"));
    QWidget* exclusion = placeholderPage(QStringLiteral("PageExclusion"));
    exclusionSheet_ = new ExclusionSheet(session(), *model_, exclusion);
    exclusionSheet_->modelFile = [this] { return state_.CurrentModelFile; };
    exclusion->layout()->addWidget(exclusionSheet_);
    dictNotebook_->addTab(exclusion, QStringLiteral("Exclusion"));
    // A change of either list makes the results stale.
    connect(substitutionSheet_, &SubstitutionSheet::changed, this, [] { MarkDictionaryChanged(); });
    connect(exclusionSheet_, &ExclusionSheet::changed, this, [] { MarkDictionaryChanged(); });
    connect(dictNotebook_, &QTabWidget::currentChanged, this, [this] {
        substitutionSheet_->refresh();
        exclusionSheet_->refresh();
    });
    QWidget* categorization = placeholderPage(QStringLiteral("PageCategorization"));
    treePanel_ = new DictionaryTreePanel(session(), *model_, categorization);
    connect(treePanel_, &DictionaryTreePanel::refreshed, this, [this] {
        substitutionSheet_->refresh();
        exclusionSheet_->refresh();
    });
    treePanel_->setObjectName(QStringLiteral("DictionaryTreePanel"));
    // The model the panel shows is the one the project's options name when they are saved.
    treePanel_->commands().currentModelChanged = [this](const QString& file) { state_.CurrentModelFile = file; };
    categorization->layout()->addWidget(treePanel_);
    optionControls_->buildLevelControls(treePanel_->optionBar(), [this] { return model_->tree.count() == 0; });
    connect(treePanel_->categorizationActiveBox(), &QCheckBox::toggled, optionControls_,
        &OptionControls::refreshLevelControls);
    // After each change of the tree the level's maximum follows its depth.
    auto levelLimit = [this] {
        model_->options().AdjustIncludeLevelRange(model_->deepestLevel());
        optionControls_->refreshLevelControls();
    };
    connect(treePanel_, &DictionaryTreePanel::dictionaryChanged, optionControls_, levelLimit);
    connect(treePanel_, &DictionaryTreePanel::refreshed, optionControls_, levelLimit);
    dictNotebook_->addTab(categorization, QStringLiteral("Categorization"));
    QWidget* postprocessing = placeholderPage(QStringLiteral("NewPageOptions"));
    optionControls_->buildPostprocessingPage(postprocessing);
    dictNotebook_->addTab(postprocessing, QStringLiteral("Postprocessing"));
    optionControls_->refresh();
    w->layout()->addWidget(dictNotebook_);
    return w;
}

QWidget* MainWindow::buildFrequencyPage()
{
    QWidget* page = placeholderPage(QStringLiteral("PageFrequency"));
    QWidget* bar = buildFrequencyBar(page);
    page->layout()->addWidget(bar);
    splitter_ = new QSplitter(Qt::Horizontal, page);
    splitter_->setObjectName(QStringLiteral("WordListPanel"));
    buildDropColumn();
    buildWordLists(bar);
    buildRightPanel();
    splitter_->addWidget(dropPanel_);
    splitter_->addWidget(notebook_);
    splitter_->addWidget(rightPanel_);
    splitter_->setStretchFactor(1, 1);
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { RightPanelResize(rightPanel_->width()); });
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(splitter_, 1);
    return page;
}

// The Frequencies bar: recount, information, guidelines, dendrogram, scripts, norms, retrieval, autocoding,
// the export and mapping commands, the word-by-word crosstab and the save button.
QWidget* MainWindow::buildFrequencyBar(QWidget* page)
{
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("FrequencyBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    recount_ = new QPushButton(QStringLiteral("Recompute statistics"), bar);
    recount_->setObjectName(QStringLiteral("Recount"));
    connect(recount_, &QPushButton::clicked, this, &MainWindow::RecountClick);
    infoBtn_ = toolButton(QStringLiteral("Info"), bar);
    infoBtn_->setObjectName(QStringLiteral("InfoBtn"));
    infoBtn_->setToolTip(QStringLiteral("Get detailed information about processing"));
    connect(infoBtn_, &QToolButton::clicked, this, &MainWindow::InfoBtnClick);
    fGrid_ = toolButton(QStringLiteral("Guidelines"), bar);
    fGrid_->setObjectName(QStringLiteral("FGrid"));
    fGrid_->setCheckable(true);
    connect(fGrid_, &QToolButton::toggled, this, &MainWindow::FGridClick);
    saveWordBtn_ = toolButton(QStringLiteral("Save"), bar);
    saveWordBtn_->setObjectName(QStringLiteral("SaveWordBtn"));
    treeButton_ = toolButton(QStringLiteral("Dendrogram"), bar);
    treeButton_->setObjectName(QStringLiteral("TreeButton"));
    treeButton_->setToolTip(QStringLiteral("Display dendrogram of keywords"));
    treeButton_->setEnabled(false);
    connect(treeButton_, &QToolButton::clicked, this, &MainWindow::TreeButtonClick);
    saveWordBtn_->setToolTip(QStringLiteral("Save word count table to disk"));
    scriptBtn_ = toolButton(QStringLiteral("Scripts"), bar);
    scriptBtn_->setObjectName(QStringLiteral("ScriptBtn"));
    scriptBtn_->setToolTip(QStringLiteral("Postprocessing scripts"));
    scriptBtn_->setVisible(false); // shown with the developer features
    connect(scriptBtn_, &QToolButton::clicked, this, &MainWindow::ScriptBtnClick);
    // Keyword retrieval and autocoding live in the retrieval window (RetrievalPort).
    speedButton3_ = toolButton(QStringLiteral("Retrieval"), bar);
    speedButton3_->setObjectName(QStringLiteral("SpeedButton3"));
    speedButton3_->setToolTip(QStringLiteral("Keyword retrieval"));
    connect(speedButton3_, &QToolButton::clicked, this, [] {
        if (RetrievalPort* r = retrievalPort())
            r->showRetrieval();
    });
    // The word-by-word crosstab, a developer's tool: shown only in developer mode.
    crosswordsBtn_ = toolButton(QStringLiteral("Word x word"), bar);
    crosswordsBtn_->setObjectName(QStringLiteral("CrosswordsBtn"));
    crosswordsBtn_->setToolTip(QStringLiteral("Word-by-word crosstab"));
    crosswordsBtn_->setVisible(false);
    connect(crosswordsBtn_, &QToolButton::clicked, this, [this] { features_.run(FeatureCommand::Crosswords, this); });
    autocodeBtn_ = toolButton(QStringLiteral("Autocode"), bar);
    autocodeBtn_->setObjectName(QStringLiteral("AutocodeBtn"));
    autocodeBtn_->setToolTip(QStringLiteral("Apply Marrowby codes to text segments using all content categories"));
    autocodeBtn_->setEnabled(false);
    connect(autocodeBtn_, &QToolButton::clicked, this, [] {
        if (RetrievalPort* r = retrievalPort())
            r->showAutocoding();
    });
    barLayout->addWidget(recount_);
    barLayout->addWidget(infoBtn_);
    barLayout->addWidget(fGrid_);
    barLayout->addWidget(treeButton_);
    barLayout->addWidget(scriptBtn_);
    auto* saveNormsBtn = toolButton(QStringLiteral("Norms"), bar);
    saveNormsBtn->setObjectName(QStringLiteral("SaveNormsBtn"));
    saveNormsBtn->setToolTip(QStringLiteral("Norm creation or comparison"));
    normCommands_ = new NormCommands(*this, saveNormsBtn);
    barLayout->addWidget(saveNormsBtn);
    barLayout->addWidget(speedButton3_);
    barLayout->addWidget(autocodeBtn_);
    // Export and mapping: the commands the export windows install.
    auto exportButton = [this, bar, barLayout](QToolButton*& b, const char* name, const QString& caption,
                            const QString& hint, FeatureCommand command) {
        b = toolButton(caption, bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, [this, command] { features_.run(command, this); });
        barLayout->addWidget(b);
    };
    exportButton(mappingBtn2_, "MappingBtn2", QStringLiteral("Map"), QStringLiteral("Map selected items"),
        FeatureCommand::Mapping);
    exportButton(exportToTableauBtn_, "ExportToTableauBtn", QStringLiteral("Tableau"),
        QStringLiteral("Export to Tableau"), FeatureCommand::ExportToTableau);
    exportButton(exportMatrixBtn_, "ExportMatrixBtn", QStringLiteral("Export"), QStringLiteral("Export data matrix"),
        FeatureCommand::ExportMatrix);
    barLayout->addWidget(crosswordsBtn_);
    barLayout->addStretch(1);
    barLayout->addWidget(saveWordBtn_);
    return bar;
}

// The left column of the drop panel: the open button and the caption stay when the panel is collapsed
// to 25 pixels.
void MainWindow::buildDropColumn()
{
    dropPanel_ = new QWidget(splitter_);
    dropPanel_->setObjectName(QStringLiteral("DropPanel"));
    auto* dropLayout = new QHBoxLayout(dropPanel_);
    dropLayout->setContentsMargins(0, 0, 0, 0);
    auto* dropColumn = new QWidget(dropPanel_);
    auto* columnLayout = new QVBoxLayout(dropColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    QToolButton* openLeft = toolButton(QStringLiteral("»"), dropColumn);
    openLeft->setObjectName(QStringLiteral("OpenLeftPanelBtn"));
    openLeft->setToolTip(QStringLiteral("Open the dictionary panel"));
    columnLayout->addWidget(openLeft);
    columnLayout->addWidget(new RotatedCaption(QStringLiteral("Dictionaries"), dropColumn), 1);
    dropLayout->addWidget(dropColumn);
    dropLayout->setSpacing(0);
    dropPanel_->setMinimumWidth(25);
}

// The Included and Leftover lists with the word grid, its menu and the outputs of the word-count table.
void MainWindow::buildWordLists(QWidget* bar)
{
    notebook_ = new QTabWidget(splitter_);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    pageIncluded_ = placeholderPage(QStringLiteral("PageIncluded"));
    pageLeftover_ = placeholderPage(QStringLiteral("PageLeftover"));
    notebook_->addTab(pageIncluded_, QStringLiteral("Included"));
    notebook_->addTab(pageLeftover_, QStringLiteral("Leftover words"));
    wordGrid_ = new WordGrid(state_, pageIncluded_);
    pageIncluded_->layout()->addWidget(wordGrid_);
    wordGrid_->setCategoryIndex(&session_.results().DictionaryCategoryIndex);
    wordGrid_->deleteHandler = [this](int row) { deleteIncludedRow(row); };
    popupMenu1_ = new QMenu(wordGrid_);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* special = popupMenu1_->addMenu(QStringLiteral("Special sort"));
    special->addAction(QStringLiteral("Dictionary order"), wordGrid_, &WordGrid::sortDictionaryOrder);
    special->addAction(QStringLiteral("Word ending"), wordGrid_, &WordGrid::sortWordEnding);
    removeTemporarily_
        = popupMenu1_->addAction(QStringLiteral("Remove temporarily"), this, &MainWindow::Temporarilyremove1Click);
    removeTemporarily_->setObjectName(QStringLiteral("Temporarilyremove1"));
    QAction* substitute
        = popupMenu1_->addAction(QStringLiteral("Substitute with..."), this, &MainWindow::Substitutewith1Click);
    substitute->setObjectName(QStringLiteral("Substitutewith1"));
    QAction* lemmatize
        = popupMenu1_->addAction(QStringLiteral("Lemmatize to..."), this, &MainWindow::Lemmatizeto1Click);
    lemmatize->setObjectName(QStringLiteral("Lemmatizeto1"));
    QAction* retrieval = popupMenu1_->addAction(QStringLiteral("Keyword Retrieval..."), this, [this] {
        // The selected rows' words, each followed by character 31 after a leading one.
        QString words(QChar(31));
        for (int row : wordGrid_->selectedGridRows())
            words += wordGrid_->cell(0, row) + QChar(31);
        if (RetrievalPort* r = retrievalPort())
            r->RetrieveCodes(words, -1, QString(), 1, QString(), 1);
    });
    retrieval->setObjectName(QStringLiteral("Coderetrieval1"));
    connect(popupMenu1_, &QMenu::aboutToShow, this, [this] {
        removeTemporarily_->setEnabled(
            session_.optionStore().intValue("ShowLst") == 1 && !wordGrid_->selectedGridRows().isEmpty());
        // Not while a selected row of the included list is a category of the dictionary.
        bool category = false;
        if (session_.optionStore().intValue("ShowLst") == 1)
            for (int row : wordGrid_->selectedGridRows())
                category = category || session_.results().DictionaryCategoryIndex.IndexOf(wordGrid_->cell(0, row)) >= 0;
        popupMenu1_->findChild<QAction*>(QStringLiteral("Substitutewith1"))
            ->setEnabled(!category && !wordGrid_->selectedGridRows().isEmpty());
        popupMenu1_->findChild<QAction*>(QStringLiteral("Lemmatizeto1"))
            ->setEnabled(model_->options().LemmatizationActive && !category && !wordGrid_->selectedGridRows().isEmpty());
    });
    frequencyOutput_ = new FrequencyOutput(session_, wordGrid_, bar, popupMenu1_);
    frequencyOutput_->setSaveButton(saveWordBtn_);
    wordGrid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(wordGrid_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { popupMenu1_->popup(wordGrid_->viewport()->mapToGlobal(pos)); });
    connect(notebook_, &QTabWidget::currentChanged, this, [this](int) {
        if (state_.ListChangeLocked)
            return;
        NotebookChange(true);
    });
}

// The panel right of the lists: the comparisons (the chart panel docks there) and the suggestions.
void MainWindow::buildRightPanel()
{
    rightPanel_ = new QWidget(splitter_);
    rightPanel_->setObjectName(QStringLiteral("RightPanel"));
    auto* rightLayout = new QHBoxLayout(rightPanel_);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new RotatedCaption(QStringLiteral("Comparisons / Suggestions"), rightPanel_));
    rightNotebook_ = new QTabWidget(rightPanel_);
    rightNotebook_->setObjectName(QStringLiteral("RightNotebook"));
    rightNotebook_->addTab(placeholderPage(QStringLiteral("PageComparisons")), QStringLiteral("Comparisons"));
    QWidget* pageSuggestions = placeholderPage(QStringLiteral("PageSuggestions"));
    suggestionPage_ = new SuggestionPage(*this, pageSuggestions);
    pageSuggestions->layout()->addWidget(suggestionPage_);
    rightNotebook_->addTab(pageSuggestions, QStringLiteral("Suggestions"));
    rightLayout->addWidget(rightNotebook_);
}

// ---------------------------------------------------------------- life cycle

} // namespace vx

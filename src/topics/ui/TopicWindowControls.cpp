// The topic window's controls (see TopicWindowControls.h).
#include "topics/ui/TopicWindowControls.h"

#include "common/ui/Chart.h"
#include "common/ui/StringGrid.h"
#include "common/ui/UprightCaption.h"
#include "common/ui/WrappingBarLayout.h"
#include "crosstab/ui/ComparisonChart.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // The headings are only shown: the code finds the columns by place (TopicColumn).
    const char* const kHeaders[kTopicColumns] = { QT_TRANSLATE_NOOP("TopicWindowControls", "NO"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "TOPIC"), QT_TRANSLATE_NOOP("TopicWindowControls", "KEYWORDS"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "ORDER"), QT_TRANSLATE_NOOP("TopicWindowControls", "COHERENCE"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "EIGENVALUE"), QT_TRANSLATE_NOOP("TopicWindowControls", "FREQ"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "CASES"), QT_TRANSLATE_NOOP("TopicWindowControls", "% CASES"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "EXCEPTIONS"),
        QT_TRANSLATE_NOOP("TopicWindowControls", "SPELLING CORRECTIONS") };
    // Starting widths in pixels, in the column order of kHeaders; makeGrid reads both arrays with
    // the same index, so a column added or moved has to change in both. Each width is a lower
    // bound, not a fixed size.
    const int kWidths[kTopicColumns] = { 29, 206, 366, 53, 80, 81, 64, 64, 64, 64, 64 };

} // namespace

// Shared by the buttons of the bar: the parent widget owns the button, while the layout only
// places it. Buttons therefore stand in the order of the calls.
QPushButton* addBarButton(QWidget* parent, QLayout* bar, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    // The name is an untranslated identifier, unlike the caption and the hint, so a lookup by
    // object name works in any interface language.
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    bar->addWidget(b);
    return b;
}

// Builds from the outside in, because each helper takes the parent it needs from a member set just
// before: makeDropHost needs dropSplit, makeGrid and makeRightPanel need split, and
// makeSuggestMenu needs the suggestTree made within makeRightPanel. Moving a call up would hand an
// unset pointer to a constructor. The session is only passed through to the comparison charts.
TopicWindowControls::TopicWindowControls(QWidget* window, Session& session)
{
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    makeBar(window);
    layout->addWidget(phraseBar);

    dropSplit = new QSplitter(Qt::Horizontal, window);
    dropSplit->setObjectName(QStringLiteral("DropSplitter"));
    // Without this a drag of the handle could shrink a pane to nothing; now it stops at the pane's
    // minimum width, which leaves the closed strip with its open button in reach.
    dropSplit->setChildrenCollapsible(false);
    // Puts the drop host into dropSplit as pane 0. It has to come before split joins as pane 1,
    // since the stretch factors and sizes below go by these positions.
    makeDropHost();
    split = new QSplitter(Qt::Horizontal, dropSplit);
    split->setObjectName(QStringLiteral("TopicSplitter"));
    split->setChildrenCollapsible(false);
    makeGrid();
    split->addWidget(grid);
    makeRightPanel(session);
    split->addWidget(rightPanel);
    // When the window is resized the grid takes the change in width and the right panel keeps its
    // own.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    dropSplit->addWidget(split);
    dropSplit->setStretchFactor(0, 0);
    dropSplit->setStretchFactor(1, 1);
    // QSplitter treats these as weights when their sum differs from the real width: 25 of 1025 is
    // about one part in 41 for the drop host. Its minimum width still holds when that share would
    // be smaller.
    dropSplit->setSizes({ 25, 1000 });
    // The stretch of 1 gives all spare height to the splitter; the bar above and the status line
    // below keep the height they ask for.
    layout->addWidget(dropSplit, 1);
    statusLabel = new QLabel(window);
    statusLabel->setObjectName(QStringLiteral("TopicStatus"));
    layout->addWidget(statusLabel);
    makeGridMenu(window);
    // Has to follow makeRightPanel, as it sets the context menu policy of the suggestion tree
    // created there.
    makeSuggestMenu(window);
}

// Fills the bar from left to right in the order of creation, including a few controls that are
// created hidden. Handlers are not connected here, so setting the start values triggers nothing.
void TopicWindowControls::makeBar(QWidget* window)
{
    phraseBar = new QWidget(window);
    phraseBar->setObjectName(QStringLiteral("PhraseBar"));
    // The bar goes on in a second row where the window is too narrow for its captions.
    auto* bar = new WrappingBarLayout(phraseBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(QCoreApplication::translate("TopicWindowControls", "No. topics:"), phraseBar));
    nbTopics = new QSpinBox(phraseBar);
    nbTopics->setObjectName(QStringLiteral("NbTopics"));
    // The range is set before the value because QSpinBox clamps a value to the range in force. The
    // upper bound is only a start: TopicWindow::setTopicMaximum is there to lower it to suit the
    // included items.
    nbTopics->setRange(3, 500);
    nbTopics->setValue(30);
    nbTopics->setToolTip(QCoreApplication::translate("TopicWindow", "How many topics the next run extracts"));
    bar->addWidget(nbTopics);
    bar->addSpacing(10);
    // Binds the bar and its layout so that each call below gives only name, caption and hint. It
    // captures by reference and must not outlive this function.
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        return addBarButton(phraseBar, bar, name, text, hint);
    };
    runBtn = button("FindTopics", QCoreApplication::translate("TopicWindowControls", "Run"),
        QCoreApplication::translate("TopicWindowControls", "Perform topic modeling"));
    multipleBtn = button("MultipleTopicsBtn", QCoreApplication::translate("TopicWindowControls", "Multiple"),
        QCoreApplication::translate("TopicWindowControls", "Run multiple topic modeling"));
    editBtn = button("EditTopicBtn", QCoreApplication::translate("TopicWindowControls", "Edit"),
        QCoreApplication::translate("TopicWindowControls", "Edit the selected topic"));
    deleteBtn = button("DeleteFactorBtn", QCoreApplication::translate("TopicWindowControls", "Delete"),
        QCoreApplication::translate("TopicWindowControls", "Remove selected topic"));
    mergeBtn = button("MergeFactorBtn", QCoreApplication::translate("TopicWindowControls", "Merge"),
        QCoreApplication::translate("TopicWindowControls", "Merge this topic into another one"));
    bar->addSpacing(20);
    retrievalBtn = button("KeywordRetrievalBtn", QCoreApplication::translate("TopicWindowControls", "Retrieval"),
        QCoreApplication::translate("TopicWindowControls", "Keyword retrieval"));
    infoBtn = button("InfoBtn", QCoreApplication::translate("TopicWindowControls", "Info"),
        QCoreApplication::translate("TopicWindowControls", "Get detailled results"));
    // Created disabled: clicks have no effect until setEnabled(true) is called on it.
    infoBtn->setEnabled(false);
    mappingBtn = button("MappingBtn", QCoreApplication::translate("TopicWindowControls", "Map"),
        QCoreApplication::translate("TopicWindowControls", "Map selected items"));
    bar->addSpacing(20);
    saveBtn = button("SaveDictBtn", QCoreApplication::translate("TopicWindowControls", "Save"),
        QCoreApplication::translate("TopicWindowControls", "Store topics in a dictionary"));
    // Disabled from the start like the Info button; it has to be enabled once there is something
    // to store.
    saveBtn->setEnabled(false);
    settingsBtn = button("SettingsBtn", QCoreApplication::translate("TopicWindowControls", "Settings"),
        QCoreApplication::translate("TopicWindowControls", "Adjust extraction settings"));
    optionsBtn = button("TopicOptionsBtn", QCoreApplication::translate("TopicWindowControls", "Options"),
        QCoreApplication::translate("TopicWindowControls", "Recompute statistics"));
    // An explicit hide() outlasts the showing of the parent, so the button stays out of sight when
    // the window opens and needs its own show().
    optionsBtn->hide();
    correlType = new QComboBox(phraseBar);
    correlType->setObjectName(QStringLiteral("CorrelType"));
    // The entries are translated, so code has to go by the index: 0 for first order, 1 for second
    // order, 2 for mixed. A new entry belongs at the end to keep these numbers.
    correlType->addItems({ QCoreApplication::translate("TopicWindowControls", "First order"),
        QCoreApplication::translate("TopicWindowControls", "Second order"),
        QCoreApplication::translate("TopicWindowControls", "Mixed") });
    correlType->hide();
    noise = new QSpinBox(phraseBar);
    noise->setObjectName(QStringLiteral("Noise"));
    noise->setRange(0, 300);
    // The step applies to the arrows and the wheel; a typed value between two steps, such as 7, is
    // accepted as well.
    noise->setSingleStep(5);
    noise->hide();
    // The stretch takes up the free width, so a button added below it lands in the right-hand
    // group and one added above it in the left-hand group.
    bar->addStretch();
    // The table commands, right-aligned.
    savePhrasesBtn = button("SavePhrasesBtn", QCoreApplication::translate("TopicWindowControls", "Save table"),
        QCoreApplication::translate("TopicWindowControls", "Save table"));
    printPhrasesBtn = button("PrintPhrasesBtn", QCoreApplication::translate("TopicWindowControls", "Print"),
        QCoreApplication::translate("TopicWindowControls", "Print table"));
    keep3 = button("Keep3", QCoreApplication::translate("TopicWindowControls", "Keep"),
        QCoreApplication::translate(
            "TopicWindowControls", "Append table to report\nPress SHIFT key to edit/enter description"));
    crossTabBtn = button("CrossTabBtn", QCoreApplication::translate("TopicWindowControls", "Crosstab"),
        QCoreApplication::translate("TopicWindowControls", "Perform crosstab on extracted topics"));
    dendro2Btn = button("Dendro2Btn", QCoreApplication::translate("TopicWindowControls", "Cooccurrences"),
        QCoreApplication::translate("TopicWindowControls", "Perform cooccurrence analysis on topics"));
    tableauBtn = button("TableauBtn", QCoreApplication::translate("TopicWindowControls", "Tableau"),
        QCoreApplication::translate("TopicWindowControls", "Run Tableau on selected data..."));
    // A narrow window cuts the bar's right end rather than growing wider than its place.
    phraseBar->setMinimumWidth(1);
}

// Needs dropSplit. Button and caption are placed by hand and the layout is left empty, so that a
// panel docked later can take the whole host without sharing the space with them.
void TopicWindowControls::makeDropHost()
{
    // The host of the shared dictionary drop panel: closed to its open button over the upright caption.
    dropHost = new QWidget(dropSplit);
    dropHost->setObjectName(QStringLiteral("DropPanel"));
    dropHost->setMinimumWidth(kTopicClosedWidth);
    openDropBtn = new QToolButton(dropHost);
    openDropBtn->setObjectName(QStringLiteral("OpenDropPanelBtn"));
    openDropBtn->setText(QCoreApplication::translate("TopicWindowControls", "\u00BB"));
    openDropBtn->setToolTip(QCoreApplication::translate("TopicWindowControls", "Dictionaries"));
    // Leaves a border of one pixel on each side: if the closed width were 25, the button would be
    // 23 by 23 at position 1, 1.
    openDropBtn->setGeometry(1, 1, kTopicClosedWidth - 2, kTopicClosedWidth - 2);
    auto* caption = new UprightCaption(QCoreApplication::translate("TopicWindowControls", "Dictionaries"), dropHost,
        UprightCaption::Look::FromTheBottom);
    // The caption starts two pixels below the button, which ends at the closed width minus 1. It
    // is at least 120 pixels high and grows for a longer translation; being outside the layout, it
    // does not follow the height of the host.
    caption->setGeometry(1, kTopicClosedWidth + 1, kTopicClosedWidth - 2, std::max(120, caption->sizeHint().height()));
    // The panel, once docked, fills the host over the button and the caption.
    auto* fill = new QVBoxLayout(dropHost);
    fill->setContentsMargins(0, 0, 0, 0);
    dropSplit->addWidget(dropHost);
}

// Needs split as the parent; the constructor then adds the grid as its first pane. Headings,
// widths, alignment and sort keys are all set by column position, so they depend on the order of
// TopicColumn.
void TopicWindowControls::makeGrid()
{
    grid = new StringGrid(split);
    grid->setObjectName(QStringLiteral("TopicGrid"));
    grid->setColCount(kTopicColumns);
    // Row 0 holds the headings and row 1 is an empty body row until topics are filled in.
    grid->setRowCount(2);
    grid->setFixedRows(1);
    for (int c = 0; c < kTopicColumns; ++c) {
        // QT_TRANSLATE_NOOP only marks the texts for the translation tools; the lookup happens
        // here, with the same context. It runs once, so a translator installed later does not
        // change the headings.
        const QString heading = QCoreApplication::translate("TopicWindowControls", kHeaders[c]);
        // The column comes first and the row second in setCell.
        grid->setCell(c, 0, heading);
        // A longer heading in another language widens its column.
        grid->setColWidth(c, std::max(kWidths[c], grid->textWidth(heading) + 8));
        // Short values are centred. KEYWORDS gets its own alignment below, while EXCEPTIONS and
        // SPELLING CORRECTIONS keep the grid's default.
        if (c != ColKeywords && c != ColExceptions && c != ColCorrections)
            grid->setColAlignment(c, Qt::AlignCenter);
    }
    grid->setColAlignment(ColKeywords, Qt::AlignLeft | Qt::AlignVCenter);
    // Wrapped keywords need more than one line, so the row heights have to be fitted after the
    // texts change; TopicWindow::FitRowHeights is meant for that.
    grid->setWordWrap(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // After a sort the order of the rows need not be the order in which the topics were extracted,
    // so code should not derive one from the other.
    grid->setSortOnHeaderClick(true);
    // The columns after KEYWORDS sort as numbers, a trailing "%" removed.
    for (int c = ColOrder; c < kTopicColumns; ++c)
        grid->gridModel()->setColumnSortKey(c, [](const QString& cell) {
            // Trimming comes first so that the percent sign is found at the very end: " 12.5% "
            // becomes "12.5%", then "12.5", and sorts as 12.5.
            QString t = cell.trimmed();
            if (t.endsWith(QLatin1Char('%')))
                t.chop(1);
            return t.toDouble();
        });
    // With this policy the grid only emits customContextMenuRequested; the menu built in
    // makeGridMenu appears when a handler of that signal opens it.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Puts two alternatives into one row: the narrow strip for the closed state and the notebook for
// the open one. Whoever opens or closes the panel has to show one and hide the other, as nothing
// here ties them together.
void TopicWindowControls::makeRightPanel(Session& session)
{
    rightPanel = new QWidget(split);
    rightPanel->setObjectName(QStringLiteral("RightPanel"));
    rightPanel->setMinimumWidth(kTopicClosedWidth);
    auto* row = new QHBoxLayout(rightPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // Closed: the "«" button over the upright caption.
    rightStrip = new QWidget(rightPanel);
    rightStrip->setObjectName(QStringLiteral("RightStrip"));
    auto* strip = new QVBoxLayout(rightStrip);
    strip->setContentsMargins(1, 1, 1, 1);
    strip->setSpacing(2);
    openRightBtn = new QToolButton(rightStrip);
    openRightBtn->setObjectName(QStringLiteral("OpenRightPanelBtn"));
    openRightBtn->setText(QCoreApplication::translate("TopicWindowControls", "\u00AB"));
    openRightBtn->setToolTip(QCoreApplication::translate("TopicWindowControls", "Comparisons / Suggestions"));
    // With the strip's margins of 1 the sum is 1 + (closed width - 2) + 1, exactly the minimum
    // width of the panel, so the closed strip fits without being cut.
    openRightBtn->setFixedSize(kTopicClosedWidth - 2, kTopicClosedWidth - 2);
    strip->addWidget(openRightBtn);
    auto* stripCaption
        = new UprightCaption(QCoreApplication::translate("TopicWindowControls", "Comparisons / Suggestions"),
            rightStrip, UprightCaption::Look::FromTheBottom);
    stripCaption->setFixedWidth(kTopicClosedWidth - 2);
    strip->addWidget(stripCaption, 1);
    row->addWidget(rightStrip);

    rightNotebook = new QTabWidget(rightPanel);
    rightNotebook->setObjectName(QStringLiteral("RightNotebook"));
    closeRightBtn = new QToolButton(rightNotebook);
    closeRightBtn->setObjectName(QStringLiteral("CloseRightPanelBtn"));
    closeRightBtn->setText(QCoreApplication::translate("TopicWindowControls", "\u00BB"));
    closeRightBtn->setToolTip(QCoreApplication::translate("TopicWindowControls", "Close the panel"));
    // As the corner widget of the notebook, the close button sits beside the tabs and disappears
    // together with the notebook.
    rightNotebook->setCornerWidget(closeRightBtn, Qt::TopRightCorner);

    comparisonsPage = new QWidget(rightNotebook);
    comparisonsPage->setObjectName(QStringLiteral("PageComparisons"));
    auto* compare = new QVBoxLayout(comparisonsPage);
    compare->setContentsMargins(0, 0, 0, 0);
    chartSplit = new QSplitter(Qt::Vertical, comparisonsPage);
    chartSplit->setObjectName(QStringLiteral("ChartSplitter"));
    chartSplit->setChildrenCollapsible(false);
    for (int i = 0; i < 2; ++i) {
        // The chart is told its number counted from 1, while the array counts from 0: charts[0] is
        // chart 1 and charts[1] is chart 2.
        charts[i] = new ComparisonChart(session, i + 1, chartSplit);
        charts[i]->setObjectName(i == 0 ? QStringLiteral("TopRightPanel") : QStringLiteral("MiddleRightPanel"));
        // Together with the non-collapsible splitter this is the least height a drag can leave to
        // a chart.
        charts[i]->setMinimumHeight(kTopicChartBarHeight);
        chartSplit->addWidget(charts[i]);
    }
    compare->addWidget(chartSplit);
    // Comparisons becomes tab 0 and Suggestions tab 1; code that picks a page by index relies on
    // this order.
    rightNotebook->addTab(comparisonsPage, QCoreApplication::translate("TopicWindowControls", "Comparisons"));
    // Sets suggestionsPage, which the addTab call below reads, so the two cannot be swapped.
    makeSuggestionsPage();
    rightNotebook->addTab(suggestionsPage, QCoreApplication::translate("TopicWindowControls", "Suggestions"));
    row->addWidget(rightNotebook, 1);
    // The panel starts closed, with only the strip visible.
    rightNotebook->hide();
}

// Called from makeRightPanel once the notebook exists. It also sets suggestTree, which
// makeSuggestMenu needs later.
void TopicWindowControls::makeSuggestionsPage()
{
    suggestionsPage = new QWidget(rightNotebook);
    suggestionsPage->setObjectName(QStringLiteral("PageSuggestions"));
    auto* suggest = new QVBoxLayout(suggestionsPage);
    suggest->setContentsMargins(2, 2, 2, 2);
    // Created without a parent; addLayout below hands it to the page's layout, which then owns it.
    // Its widgets name the page as their parent themselves.
    auto* level = new QHBoxLayout;
    level->addWidget(new QLabel(QCoreApplication::translate("TopicWindowControls", "Confidence:"), suggestionsPage));
    // The text is fixed at the start and not derived from the slider, so the handler of the slider
    // has to keep the two in step.
    levelStr = new QLabel(QCoreApplication::translate("TopicWindowControls", "Lower"), suggestionsPage);
    levelStr->setObjectName(QStringLiteral("LevelStr"));
    level->addWidget(levelStr);
    confidence = new QSlider(Qt::Horizontal, suggestionsPage);
    confidence->setObjectName(QStringLiteral("ConfidenceLevel"));
    confidence->setRange(0, 100);
    // Nothing is connected to the new slider yet, so this start value reaches no handler; code
    // that needs it has to read it from the slider.
    confidence->setValue(20);
    level->addWidget(confidence, 1);
    suggest->addLayout(level);
    auto* lists = new QSplitter(Qt::Vertical, suggestionsPage);
    suggestTree = new QTreeWidget(lists);
    suggestTree->setObjectName(QStringLiteral("SuggestTree"));
    suggestTree->setHeaderHidden(true);
    hitGrid = new StringGrid(lists);
    hitGrid->setObjectName(QStringLiteral("HitGrid"));
    hitGrid->setColCount(1);
    hitGrid->setRowCount(1);
    // No heading row here, unlike the topic grid: row 0 is already data.
    hitGrid->setFixedRows(0);
    hitGrid->setWordWrap(true);
    lists->addWidget(suggestTree);
    lists->addWidget(hitGrid);
    suggest->addWidget(lists, 1);
}

// Creates the entries and keeps a pointer to each, without connecting any of them. The window owns
// the menu, and the menu owns its actions and the Copy submenu.
void TopicWindowControls::makeGridMenu(QWidget* window)
{
    popup = new QMenu(window);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Returns the action it was given, so that creating, naming and storing fit in one statement.
    // A lookup by object name needs the exact text, so the names have to stay as they are spelled.
    const auto named = [](QAction* action, const char* name) {
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QMenu* copy = popup->addMenu(QCoreApplication::translate("TopicWindowControls", "Copy"));
    copyText
        = named(copy->addAction(QCoreApplication::translate("TopicWindowControls", "Table as text")), "Copytable1");
    copyHtml
        = named(copy->addAction(QCoreApplication::translate("TopicWindowControls", "Table as HTML")), "ableasHTML1");
    copyBitmap
        = named(copy->addAction(QCoreApplication::translate("TopicWindowControls", "Table as bitmap")), "asbitmap2");
    editTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Edit topic...")), "Edittopic1");
    deleteTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Delete Topic")), "DeleteTopic1");
    mergeTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Merge Topic...")), "MergeTopic1");
    splitTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Split topic...")), "Splittopic1");
    // The action exists but takes no place in the menu until setVisible(true); its pointer can be
    // used either way.
    splitTopic->setVisible(false);
    kwicOfTopic = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Keyword-In-Context...")),
        "KeywordinContext2");
    retrievalOfTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Keyword Retrieval...")),
            "KeywordRetrieval1");
    saveTopic
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Save topic to a category...")),
            "Savefactorintoacategory1");
    sortBySimilarity = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Sort by similarity")),
        "Sortbysimilarity1");
    sortBySimilarity->setVisible(false);
    popup->addSeparator();
    hideMenus = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Hide menus")), "Hidemenus1");
    // A click on the entry flips its check mark before the handler runs. When the menus are
    // toggled by another route, the mark has to be set separately to stay true.
    hideMenus->setCheckable(true);
    topicInfo
        = named(popup->addAction(QCoreApplication::translate("TopicWindowControls", "Topic info...")), "TopicInfo");
    topicInfo->setVisible(false);
}

// Needs suggestTree, so it runs after the right panel is built. The tree only reports the request
// for a context menu; a handler has to open this one.
void TopicWindowControls::makeSuggestMenu(QWidget* window)
{
    suggestTree->setContextMenuPolicy(Qt::CustomContextMenu);
    suggestMenu = new QMenu(window);
    suggestMenu->setObjectName(QStringLiteral("SuggestPopup"));
    addCurrentMenu = suggestMenu->addMenu(QCoreApplication::translate("TopicWindowControls", "Add current item"));
    // The name goes to the entry that opens the submenu, not to the submenu itself; showing,
    // hiding or disabling that entry affects the submenu as a whole.
    addCurrentMenu->menuAction()->setObjectName(QStringLiteral("Addcurrentitem1"));
    addAsException = addCurrentMenu->addAction(QCoreApplication::translate("TopicWindowControls", "as an exception"));
    addAsException->setObjectName(QStringLiteral("Anexception1"));
    addAsPhrase = addCurrentMenu->addAction(QCoreApplication::translate("TopicWindowControls", "as a topic phrase"));
    addAsPhrase->setObjectName(QStringLiteral("Asatopicphrase1"));
    // Has the same caption as the submenu above, so the two must be told apart by pointer or
    // object name, not by text.
    addCurrent = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Add current item"));
    addCurrent->setObjectName(QStringLiteral("Currentitem1"));
    addChecked = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Add all checked items"));
    addChecked->setObjectName(QStringLiteral("Checkeditems1"));
    suggestKwic = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Keyword-In-Context..."));
    suggestKwic->setObjectName(QStringLiteral("KeywordinContext1"));
    saveSuggestedTopic
        = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Save topic to a category..."));
    saveSuggestedTopic->setObjectName(QStringLiteral("Savefactorintoacategory2"));
    // Left out of the menu until it is made visible, like the hidden entries of the grid's menu.
    saveSuggestedTopic->setVisible(false);
    suggestMenu->addSeparator();
    // This entry and the next get no object name and are reached through their members.
    checkAll = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Check all"));
    uncheckAll = suggestMenu->addAction(QCoreApplication::translate("TopicWindowControls", "Uncheck all"));
}

} // namespace vx

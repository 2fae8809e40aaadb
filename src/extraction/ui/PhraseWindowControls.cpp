// The phrase window's controls (see PhraseWindowControls.h).
#include "extraction/ui/PhraseWindowControls.h"

#include "common/ui/StringGrid.h"
#include "common/ui/WrappingBarLayout.h"
#include "extraction/FoundPhrases.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

// Builds the phrase window's widgets as one column: a bar of commands and, beneath it, a splitter
// with three panes. The constructor runs makeBar() and then makeSplit(), and each fills in the
// public pointers through which the window reaches its controls. The pointers have no initial
// values, so a widget can join the layout only after the step that makes it. Qt parents own the
// widgets, so the pointers are good only as long as those widgets live. No signals are connected
// here.
PhraseWindowControls::PhraseWindowControls(QWidget* window)
{
    // The layout installs itself on window, which must not have one already: Qt does not replace
    // an existing layout.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    makeBar(window);
    layout->addWidget(phraseBar);
    makeSplit(window);
    // With stretch 1 against the bar's 0, the splitter takes the extra height when the window
    // grows.
    layout->addWidget(split, 1);
}

// Fills the bar from left to right in the order of the addWidget() calls, so moving a block moves
// its control. Object names stay untranslated because they are identifiers, unlike the captions
// and hints.
void PhraseWindowControls::makeBar(QWidget* window)
{
    phraseBar = new QWidget(window);
    phraseBar->setObjectName(QStringLiteral("PhraseBar"));
    // The bar goes on in a second row where the window is too narrow for its captions.
    auto* bar = new WrappingBarLayout(phraseBar);
    bar->setContentsMargins(4, 2, 4, 2);
    // Makes a push button, places it in the bar at once and returns it for its member. The tool
    // buttons and the spin box are other types, so they are made and placed by hand.
    const auto button = [this, bar](const char* name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, phraseBar);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        bar->addWidget(b);
        return b;
    };
    addPhraseBtn = new QToolButton(phraseBar);
    addPhraseBtn->setObjectName(QStringLiteral("AddPhraseToListBtn"));
    addPhraseBtn->setText(QStringLiteral("+"));
    addPhraseBtn->setToolTip(
        QCoreApplication::translate("PhraseWindowControls", "Add selected phrases to dictionaries"));
    bar->addWidget(addPhraseBtn);
    settingsBtn = button("SettingsBtn", QCoreApplication::translate("PhraseWindowControls", "Settings"),
        QCoreApplication::translate("PhraseWindowControls", "Adjust extraction settings"));
    minCases = new QToolButton(phraseBar);
    minCases->setObjectName(QStringLiteral("MinCases"));
    minCases->setAutoRaise(true);
    minCases->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
    // The menu gets no entries and minCases no caption here; both must be filled in by the user of
    // these controls.
    minimumKinds = new QMenu(minCases);
    minimumKinds->setObjectName(QStringLiteral("PopupMenu3"));
    minCases->setMenu(minimumKinds);
    // InstantPopup opens the menu on press without triggering the button's own action, so a choice
    // has to be picked up from the menu.
    minCases->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(minCases);
    minFreq = new QSpinBox(phraseBar);
    minFreq->setObjectName(QStringLiteral("MinFreqPhrase"));
    // The range comes before the value because setValue() clamps to the range in force. A spin box
    // starts with 0 to 99, so a starting value of 150 set first would become 99.
    minFreq->setRange(2, 9999);
    minFreq->setValue(3);
    minFreq->setToolTip(QCoreApplication::translate(
        "PhraseWindow", "Phrases found fewer times (or in fewer cases) than this are not listed"));
    bar->addWidget(minFreq);
    findBtn = button("FindPhrasesBtn", QCoreApplication::translate("PhraseWindowControls", "Search"),
        QCoreApplication::translate("PhraseWindowControls", "Extract phrases"));
    guidelines = button("PGrid", QCoreApplication::translate("PhraseWindowControls", "Guidelines"),
        QCoreApplication::translate("PhraseWindowControls", "Guidelines"));
    guidelines->setCheckable(true);
    retrieveBtn = button("RetrievePhrasesBtn", QCoreApplication::translate("PhraseWindowControls", "Keyword retrieval"),
        QCoreApplication::translate("PhraseWindowControls", "Keyword retrieval"));
    // Starts disabled, and nothing in this struct enables it.
    retrieveBtn->setEnabled(false);
    filterBtn = button("FilterPhrasesBtn", QCoreApplication::translate("PhraseWindowControls", "Filter"),
        QCoreApplication::translate("PhraseWindowControls", "Filter phrases"));
    filterBtn->setCheckable(true);
    verticalBtn = button("isVertical2", QCoreApplication::translate("PhraseWindowControls", "Rotate"),
        QCoreApplication::translate("PhraseWindowControls", "Rotate column labels"));
    verticalBtn->setCheckable(true);
    chartBtn = button("ChartPhrasesBtn", QCoreApplication::translate("PhraseWindowControls", "Chart"),
        QCoreApplication::translate("PhraseWindowControls", "Chart selected rows"));
    mapBtn = button("MappingBtn3", QCoreApplication::translate("PhraseWindowControls", "Map"),
        QCoreApplication::translate("PhraseWindowControls", "Map selected items"));
    dendroBtn = button("Dendro2Btn", QCoreApplication::translate("PhraseWindowControls", "Co-occurrences"),
        QCoreApplication::translate("PhraseWindowControls", "Perform cooccurrence analysis on phrases"));
    crossBtn = button("PCO2Btn", QCoreApplication::translate("PhraseWindowControls", "Crosstab"),
        QCoreApplication::translate("PhraseWindowControls", "Perform crosstab on phrases"));
    tableauBtn = button("TableauBtn", QCoreApplication::translate("PhraseWindowControls", "Tableau"),
        QCoreApplication::translate("PhraseWindowControls", "Send to Tableau"));
    sortBy = new QComboBox(phraseBar);
    sortBy->setObjectName(QStringLiteral("SortPhraseBy"));
    // The position in this list is the combo box's index: "Phrases" is 0 and "TF x IDF" is 4.
    // Reordering the items changes what a given index means.
    sortBy->addItems({ QCoreApplication::translate("PhraseWindowControls", "Phrases"),
        QCoreApplication::translate("PhraseWindowControls", "Frequency"),
        QCoreApplication::translate("PhraseWindowControls", "Case occurrence"),
        QCoreApplication::translate("PhraseWindowControls", "Phrase length"),
        QCoreApplication::translate("PhraseWindowControls", "TF x IDF") });
    // The box is never added to the bar's layout. Without hide() it would appear with its parent,
    // unplaced, in the bar's corner.
    sortBy->hide();
    bar->addStretch();
    // The three table commands share one container, so the bar lays them out as a single item and
    // they stay together when it wraps.
    panel14 = new QWidget(phraseBar);
    panel14->setObjectName(QStringLiteral("Panel14"));
    auto* panel = new QHBoxLayout(panel14);
    panel->setContentsMargins(0, 0, 0, 0);
    keep = new QPushButton(QCoreApplication::translate("PhraseWindowControls", "Keep"), panel14);
    keep->setObjectName(QStringLiteral("Keep3"));
    keep->setToolTip(QCoreApplication::translate("PhraseWindowControls", "Append table to report"));
    panel->addWidget(keep);
    saveBtn = new QPushButton(QCoreApplication::translate("PhraseWindowControls", "Save"), panel14);
    saveBtn->setObjectName(QStringLiteral("SavePhrasesBtn"));
    saveBtn->setToolTip(QCoreApplication::translate("PhraseWindowControls", "Save phrases"));
    panel->addWidget(saveBtn);
    print = new QPushButton(QCoreApplication::translate("PhraseWindowControls", "Print"), panel14);
    print->setObjectName(QStringLiteral("PrintPhrasesBtn"));
    print->setToolTip(QCoreApplication::translate("PhraseWindowControls", "Print phrases"));
    panel->addWidget(print);
    bar->addWidget(panel14);
}

// Adds the panes in the order drop host, grid, notebook. The stretch factors and sizes at the end
// address them by that order, as 0, 1 and 2.
void PhraseWindowControls::makeSplit(QWidget* window)
{
    split = new QSplitter(Qt::Horizontal, window);
    // A pane cannot be dragged shut, so the narrow strip with the open button stays within reach.
    split->setChildrenCollapsible(false);
    // The host of the shared dictionary drop panel, closed to its open button at first.
    dropHost = new QWidget(split);
    dropHost->setObjectName(QStringLiteral("DropPanel3"));
    // The width just fits the button below: 1 pixel of offset, 23 of button and 1 left over.
    // Change the two together.
    dropHost->setMinimumWidth(25);
    openDrop = new QToolButton(dropHost);
    openDrop->setObjectName(QStringLiteral("OpenDropPanelBtn"));
    openDrop->setText(QCoreApplication::translate("PhraseWindowControls", "\u00BB"));
    openDrop->setToolTip(QCoreApplication::translate("PhraseWindowControls", "Dictionaries"));
    // dropHost has no layout, so the button is placed by coordinates and does not move when the
    // host is resized.
    openDrop->setGeometry(1, 1, 23, 23);
    split->addWidget(dropHost);
    grid = new StringGrid(split);
    grid->setObjectName(QStringLiteral("PhraseGrid"));
    // The column count is fixed here, apart from the length of phraseGridHeader(), so a change to
    // that header has to be matched here.
    grid->setColCount(6);
    grid->setRowCount(2);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    const QStringList header = phraseGridHeader();
    for (int c = 0; c < header.size(); ++c) {
        grid->setCell(c, 0, header[c]);
        // The first column keeps its default alignment; the later ones are centred.
        if (c > 0)
            grid->setColAlignment(c, Qt::AlignCenter);
    }
    grid->setSortOnHeaderClick(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy the grid only emits customContextMenuRequested; no menu appears until
    // something connected to that signal shows one.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    split->addWidget(grid);
    rightNotebook = new QTabWidget(split);
    rightNotebook->setObjectName(QStringLiteral("RightNotebook"));
    comparisonPage = new QWidget(rightNotebook);
    comparisonPage->setObjectName(QStringLiteral("PageComparison"));
    rightNotebook->addTab(comparisonPage, QCoreApplication::translate("PhraseWindowControls", "Comparison"));
    overlapTree = new QTreeWidget(rightNotebook);
    overlapTree->setObjectName(QStringLiteral("OverlapTree"));
    overlapTree->setHeaderHidden(true);
    rightNotebook->addTab(overlapTree, QCoreApplication::translate("PhraseWindowControls", "Overlaps"));
    overlapTree->setContextMenuPolicy(Qt::CustomContextMenu);
    split->addWidget(rightNotebook);
    // Factor 0 keeps the drop host's width steady when the window is resized, while the grid takes
    // a larger share of the change than the notebook.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 1);
    // Qt treats these as relative weights if they do not add up to the splitter's real width, so
    // they set the starting proportions, not exact pixels.
    split->setSizes({ 25, 600, 300 });
}

} // namespace vx

// Makes and lays out the crosstab window's controls.
#include "crosstab/ui/CrosstabControls.h"

#include "common/ui/StringGrid.h"
#include "crosstab/table/CrosstabChoices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vx
{

namespace
{
    // A list that tells its owner before it opens (the older lists' drop-down event).
    class DropDownCombo : public QComboBox
    {
    public:
        using QComboBox::QComboBox;
        std::function<void()> aboutToDrop;
        void showPopup() override
        {
            if (aboutToDrop)
                aboutToDrop();
            // The list opens as wide as its longest entry, whatever the language made of the captions
            // since the list was laid out.
            int widest = 0;
            for (int i = 0; i < count(); ++i)
                widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
            view()->setMinimumWidth(widest + 32);
            QComboBox::showPopup();
        }
    };

    QToolButton* crosstabToolButton(QWidget* parent, const char* name, const char* text, const char* hint)
    {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        // The texts come marked for translation at the call.
        b->setText(QCoreApplication::translate("CrosstabControls", text));
        b->setToolTip(QCoreApplication::translate("CrosstabControls", hint));
        b->setAutoRaise(true);
        return b;
    }

    QLabel* buddyLabel(QWidget* parent, const char* text, QWidget* buddy)
    {
        auto* l = new QLabel(QCoreApplication::translate("CrosstabControls", text), parent);
        l->setBuddy(buddy);
        return l;
    }
} // namespace

int SetComboItems(QComboBox* box, const QStringList& keys, int keep, const QStringList& captions)
{
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < keys.size(); ++i)
        box->addItem(i < captions.size() ? captions[i] : ChoiceCaption(keys[i]), keys[i]);
    const int index = keep >= 0 && keep < keys.size() ? keep : 0;
    box->setCurrentIndex(keys.isEmpty() ? -1 : index);
    return index;
}

QString ComboKey(const QComboBox* box, int index)
{
    return box->itemData(index < 0 ? box->currentIndex() : index).toString();
}

QStringList ComboKeys(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(ComboKey(box, i));
    return out;
}

void CrosstabControls::buildControls(QWidget& owner)
{
    auto* layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CrosstabBar = new QWidget(&owner);
    CrosstabBar->setObjectName(QStringLiteral("CrosstabBar"));
    CrosstabBar->setMinimumHeight(85);
    auto* bar = new QGridLayout(CrosstabBar);
    bar->setContentsMargins(6, 4, 6, 4);
    buildChoiceControls();
    placeChoiceControls(*bar);
    buildToolButtons(*bar);
    bar->setColumnStretch(7, 1);
    layout->addWidget(CrosstabBar);

    paneSplitter = new QSplitter(Qt::Horizontal, &owner);
    buildDropPanel();
    buildGrid();
    buildComparisonPane();
    paneSplitter->setStretchFactor(1, 1);
    paneSplitter->setSizes({ 25, 800, 0 });
    layout->addWidget(paneSplitter, 1);
}

void CrosstabControls::setDropDownHandlers(std::function<void()> display, std::function<void()> sort)
{
    static_cast<DropDownCombo*>(DisplayStat)->aboutToDrop = std::move(display);
    static_cast<DropDownCombo*>(SortTableList)->aboutToDrop = std::move(sort);
}

// The choices of the bar: what is tabulated with what, what the cells display, the order, the statistic
// with its tails and frequency kind, and the buttons that recompute and run a deferred table.
void CrosstabControls::buildChoiceControls()
{
    CrossWhat = new QComboBox(CrosstabBar);
    CrossWhat->setObjectName(QStringLiteral("CrossWhat"));
    CrossWhat->addItems({ QCoreApplication::translate("CrosstabControls", "Total Frequency"),
        QCoreApplication::translate("CrosstabControls", "Case Occurrence") });
    DisplayStat = new DropDownCombo(CrosstabBar);
    DisplayStat->setObjectName(QStringLiteral("DisplayStat"));
    SetComboItems(DisplayStat, DisplayEntries(false, false), 0);
    // Wide enough for their longest entries (the residuals come and go with the choices), with room for
    // the theme's drop-down button, which the lists' own size leaves out.
    CrossWhat->setMinimumWidth(CrossWhat->fontMetrics().horizontalAdvance(CrossWhat->itemText(1)) + 48);
    DisplayStat->setMinimumWidth(
        DisplayStat->fontMetrics().horizontalAdvance(ChoiceCaption(QStringLiteral("Standardized Residual"))) + 48);
    CrossWith = new QComboBox(CrosstabBar);
    CrossWith->setObjectName(QStringLiteral("CrossWith"));
    CrossWith->setMaxVisibleItems(20);
    // As wide as a long variable name, not as the separator line: the command buttons below keep their
    // room (the list itself opens as wide as its entries).
    CrossWith->setMinimumContentsLength(24);
    CrossWith->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    SortTableList = new DropDownCombo(CrosstabBar);
    SortTableList->setObjectName(QStringLiteral("SortTableList"));
    SetComboItems(SortTableList, SortEntries(false), 0);
    SortTableList->setCurrentIndex(int(SortOrder::KeywordFrequency));
    StatType = new DropDownCombo(CrosstabBar);
    StatType->setObjectName(QStringLiteral("StatType"));
    StatType->setMaxVisibleItems(15);
    StatLabel = buddyLabel(CrosstabBar, QT_TRANSLATE_NOOP("CrosstabControls", "&Statistic:"), StatType);
    ProbabilityLabel = new QLabel(QCoreApplication::translate("CrosstabControls", "Probability:"), CrosstabBar);
    OneTail = new QRadioButton(QCoreApplication::translate("CrosstabControls", "&1 tail"), CrosstabBar);
    OneTail->setObjectName(QStringLiteral("OneTail"));
    OneTail->setChecked(true);
    TwoTails = new QRadioButton(QCoreApplication::translate("CrosstabControls", "&2 tails"), CrosstabBar);
    TwoTails->setObjectName(QStringLiteral("TwoTails"));
    FreqPanel = new QWidget(CrosstabBar);
    FreqPanel->setObjectName(QStringLiteral("FreqPanel"));
    auto* freq = new QHBoxLayout(FreqPanel);
    freq->setContentsMargins(0, 0, 0, 0);
    freq->addWidget(new QLabel(QCoreApplication::translate("CrosstabControls", "Frequency:"), FreqPanel));
    AbsFreq = new QRadioButton(QCoreApplication::translate("CrosstabControls", "Absolute"), FreqPanel);
    AbsFreq->setObjectName(QStringLiteral("AbsFreq"));
    RelFreq = new QRadioButton(QCoreApplication::translate("CrosstabControls", "Relative"), FreqPanel);
    RelFreq->setObjectName(QStringLiteral("RelFreq"));
    RelFreq->setChecked(true);
    freq->addWidget(AbsFreq);
    freq->addWidget(RelFreq);
    Recount2 = new QPushButton(QCoreApplication::translate("CrosstabControls", "Recompute statistics"), CrosstabBar);
    Recount2->setObjectName(QStringLiteral("Recount2"));
    Recount2->setEnabled(false);
    RunCrosstab = new QPushButton(QCoreApplication::translate("CrosstabControls", "Run"), CrosstabBar);
    RunCrosstab->setObjectName(QStringLiteral("RunCrosstab"));
    RunCrosstab->setVisible(false);
    const std::pair<QWidget*, const char*> hints[] = {
        { CrossWhat,
            QT_TRANSLATE_NOOP("CrosstabWindow", "Count every occurrence of an item, or each case holding it once") },
        { DisplayStat, QT_TRANSLATE_NOOP("CrosstabWindow", "The figure each cell of the table shows") },
        { CrossWith, QT_TRANSLATE_NOOP("CrosstabWindow", "The variable whose values make the table's columns") },
        { SortTableList, QT_TRANSLATE_NOOP("CrosstabWindow", "The order of the table's rows") },
        { StatType, QT_TRANSLATE_NOOP("CrosstabWindow", "The association statistic computed for each row") },
        { OneTail, QT_TRANSLATE_NOOP("CrosstabWindow", "Probabilities of a directional hypothesis") },
        { TwoTails, QT_TRANSLATE_NOOP("CrosstabWindow", "Probabilities of a non-directional hypothesis") },
        { AbsFreq, QT_TRANSLATE_NOOP("CrosstabWindow", "The statistic compares each case's count of the item") },
        { RelFreq,
            QT_TRANSLATE_NOOP("CrosstabWindow", "The statistic compares the item's share of each case's words") },
        { Recount2,
            QT_TRANSLATE_NOOP("CrosstabWindow", "Run the analysis again with the changed options and dictionaries") },
        { RunCrosstab, QT_TRANSLATE_NOOP("CrosstabWindow", "Compute the large table now") },
    };
    for (const auto& [control, hint] : hints)
        control->setToolTip(QCoreApplication::translate("CrosstabWindow", hint));
}

void CrosstabControls::placeChoiceControls(QGridLayout& bar)
{
    bar.addWidget(buddyLabel(CrosstabBar, QT_TRANSLATE_NOOP("CrosstabControls", "&Tabulate:"), CrossWhat), 0, 0);
    bar.addWidget(CrossWhat, 0, 1);
    bar.addWidget(buddyLabel(CrosstabBar, QT_TRANSLATE_NOOP("CrosstabControls", "Displ&ay:"), DisplayStat), 1, 0);
    bar.addWidget(DisplayStat, 1, 1);
    bar.addWidget(buddyLabel(CrosstabBar, QT_TRANSLATE_NOOP("CrosstabControls", "W&ith:"), CrossWith), 0, 2);
    bar.addWidget(CrossWith, 0, 3);
    bar.addWidget(buddyLabel(CrosstabBar, QT_TRANSLATE_NOOP("CrosstabControls", "Sort &by:"), SortTableList), 1, 2);
    bar.addWidget(SortTableList, 1, 3);
    bar.addWidget(StatLabel, 0, 4);
    bar.addWidget(StatType, 0, 5);
    auto* tails = new QHBoxLayout;
    tails->addWidget(ProbabilityLabel);
    tails->addWidget(OneTail);
    tails->addWidget(TwoTails);
    bar.addLayout(tails, 1, 5);
    bar.addWidget(FreqPanel, 2, 5);
    bar.addWidget(Recount2, 0, 6);
    bar.addWidget(RunCrosstab, 1, 6);
}

// The row of tool buttons under the choices: the analyses of the table, the lists, the grid's look and
// its output.
void CrosstabControls::buildToolButtons(QGridLayout& bar)
{
    auto* buttons = new QHBoxLayout;
    ChartRow = crosstabToolButton(CrosstabBar, "ChartRow", QT_TRANSLATE_NOOP("CrosstabControls", "Chart"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Chart selected rows"));
    PCOChart = crosstabToolButton(CrosstabBar, "PCOChart", QT_TRANSLATE_NOOP("CrosstabControls", "Corresp."),
        QT_TRANSLATE_NOOP("CrosstabControls", "Correspondence plot"));
    HeatBtn = crosstabToolButton(CrosstabBar, "HeatBtn", QT_TRANSLATE_NOOP("CrosstabControls", "Heatmap"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Clustering and heatmap"));
    BubbleBtn = crosstabToolButton(CrosstabBar, "BubbleBtn", QT_TRANSLATE_NOOP("CrosstabControls", "Bubbles"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Bubble plot"));
    TopWordsBtn = crosstabToolButton(CrosstabBar, "TopWordsBtn", QT_TRANSLATE_NOOP("CrosstabControls", "Deviation"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Deviation Table"));
    MappingBtn2 = crosstabToolButton(CrosstabBar, "MappingBtn2", QT_TRANSLATE_NOOP("CrosstabControls", "Map"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Map selected items"));
    CrossMenu = crosstabToolButton(CrosstabBar, "CrossMenu", QT_TRANSLATE_NOOP("CrosstabControls", "List"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Add to / remove from a list"));
    CGrid = crosstabToolButton(CrosstabBar, "CGrid", QT_TRANSLATE_NOOP("CrosstabControls", "Guidelines"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Guidelines"));
    CGrid->setCheckable(true);
    isVertical = crosstabToolButton(CrosstabBar, "isVertical", QT_TRANSLATE_NOOP("CrosstabControls", "Vertical"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Vertical labels"));
    isVertical->setCheckable(true);
    SaveCrossBtn = crosstabToolButton(CrosstabBar, "SaveCrossBtn", QT_TRANSLATE_NOOP("CrosstabControls", "Save"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Save crosstab"));
    PrintCrossBtn = crosstabToolButton(CrosstabBar, "PrintCrossBtn", QT_TRANSLATE_NOOP("CrosstabControls", "Print"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Print crosstab"));
    Keep2 = crosstabToolButton(CrosstabBar, "Keep2", QT_TRANSLATE_NOOP("CrosstabControls", "Keep"),
        QT_TRANSLATE_NOOP("CrosstabControls", "Append table to report"));
    Keep2->setVisible(false);
    for (QToolButton* b : { ChartRow, PCOChart, HeatBtn, BubbleBtn, TopWordsBtn, MappingBtn2, CrossMenu, CGrid,
             isVertical, SaveCrossBtn, PrintCrossBtn, Keep2 })
        buttons->addWidget(b);
    buttons->addStretch(1);
    bar.addLayout(buttons, 2, 0, 1, 5);
}

// The open button stays when the panel is collapsed to 25 pixels; the shared drop panel docks beside
// it.
void CrosstabControls::buildDropPanel()
{
    DropPanel2 = new QWidget(paneSplitter);
    DropPanel2->setObjectName(QStringLiteral("DropPanel2"));
    DropPanel2->setMinimumWidth(25);
    auto* drop = new QHBoxLayout(DropPanel2);
    drop->setContentsMargins(0, 0, 0, 0);
    drop->setSpacing(0);
    auto* dropColumn = new QVBoxLayout;
    OpenDropPanelBtn = new QToolButton(DropPanel2);
    OpenDropPanelBtn->setObjectName(QStringLiteral("OpenDropPanelBtn"));
    OpenDropPanelBtn->setText(QCoreApplication::translate("CrosstabControls", "\u00bb"));
    OpenDropPanelBtn->setToolTip(QCoreApplication::translate("CrosstabControls", "Dictionaries"));
    OpenDropPanelBtn->setFixedWidth(25);
    dropColumn->addWidget(OpenDropPanelBtn);
    dropColumn->addStretch(1);
    drop->addLayout(dropColumn);
}

void CrosstabControls::buildGrid()
{
    CrossGrid = new StringGrid(paneSplitter);
    CrossGrid->setObjectName(QStringLiteral("CrossGrid"));
    CrossGrid->setFixedRows(1);
    CrossGrid->setFixedCols(1);
    CrossGrid->setColCount(2);
    CrossGrid->setRowCount(2);
    CrossGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CrossGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CrossGrid->setSortOnHeaderClick(true);
}

// The comparison pane: "«" while it is closed; open, its filter list over the chart panel.
void CrosstabControls::buildComparisonPane()
{
    RightPanel = new QWidget(paneSplitter);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    RightPanel->setMinimumWidth(25);
    auto* right = new QHBoxLayout(RightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto* openColumn = new QVBoxLayout;
    OpenRightPanelBtn = new QToolButton(RightPanel);
    OpenRightPanelBtn->setObjectName(QStringLiteral("OpenRightPanelBtn"));
    OpenRightPanelBtn->setText(QStringLiteral("«"));
    OpenRightPanelBtn->setToolTip(QCoreApplication::translate("CrosstabControls", "Comparisons"));
    OpenRightPanelBtn->setFixedWidth(25);
    openColumn->addWidget(OpenRightPanelBtn);
    openColumn->addStretch(1);
    right->addLayout(openColumn);
    CrossComparison = new QWidget(RightPanel);
    CrossComparison->setObjectName(QStringLiteral("CrossComparison"));
    auto* comparison = new QVBoxLayout(CrossComparison);
    comparison->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    CloseRightPanelBtn = new QToolButton(CrossComparison);
    CloseRightPanelBtn->setObjectName(QStringLiteral("CloseRightPanelBtn"));
    CloseRightPanelBtn->setText(QStringLiteral("»"));
    top->addWidget(CloseRightPanelBtn);
    top->addWidget(new QLabel(QCoreApplication::translate("CrosstabControls", "Filter:"), CrossComparison));
    ValueList = new QComboBox(CrossComparison);
    ValueList->setObjectName(QStringLiteral("ValueList"));
    top->addWidget(ValueList, 1);
    comparison->addLayout(top);
    ComparisonHost = new QWidget(CrossComparison);
    ComparisonHost->setObjectName(QStringLiteral("ComparisonHost"));
    comparison->addWidget(ComparisonHost, 1);
    right->addWidget(CrossComparison, 1);
    OpenRightPanelBtn->hide();
    RightPanel->setVisible(false);
}

} // namespace vx

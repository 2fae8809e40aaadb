// The link diagram's selection dialog.
#include "cooccurrence/ui/DiagramSelectionDialog.h"

#include "cooccurrence/ui/LinkDiagramWindow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace vx
{

// Drives the choice of target items and of the two similarity thresholds from which the diagram is
// rebuilt. Items move between the two lists, and each such change, like a change of level or
// threshold, recounts nodes and links on a scratch network. A typed count goes the other way: it
// is turned into a threshold, which is put back into the box and its track bar. The flag updating_
// keeps these writes from setting each other off. The constructor leaves both lists empty, so
// fill() has to run before the dialog shows the diagram's state; OKBtnClick() hands the choice to
// the diagram window.
DiagramSelectionDialog::DiagramSelectionDialog(LinkDiagramWindow* diagram, QWidget* parent)
    : QDialog(parent)
    , diagram_(diagram)
{
    setObjectName(QStringLiteral("DualListDlg"));
    setWindowTitle(tr("Selection dialog"));
    // No fixed width: the captions are longer in some languages.
    setMinimumSize(500, 466);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("Source List:"), this), 0, 0);
    lists->addWidget(new QLabel(tr("Destination List:"), this), 0, 2);
    SrcList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The source list keeps itself sorted, also for items moved back; the destination list keeps
    // the order in which items were added.
    SrcList->setSortingEnabled(true);
    DstList = new QListWidget(this);
    DstList->setObjectName(QStringLiteral("DstList"));
    DstList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->addWidget(SrcList, 1, 0);
    lists->addWidget(DstList, 1, 2);
    auto* moves = new QVBoxLayout;
    IncludeBtn = new QPushButton(QStringLiteral(">"), this);
    IncludeBtn->setObjectName(QStringLiteral("IncludeBtn"));
    ExcludeBtn = new QPushButton(QStringLiteral("<"), this);
    ExcludeBtn->setObjectName(QStringLiteral("ExcludeBtn"));
    moves->addStretch(1);
    moves->addWidget(IncludeBtn);
    moves->addWidget(ExcludeBtn);
    moves->addStretch(1);
    lists->addLayout(moves, 1, 1);
    MemoSearch = new QLineEdit(this);
    MemoSearch->setObjectName(QStringLiteral("MemoSearch"));
    MemoSearch->setPlaceholderText(tr("Search"));
    lists->addWidget(MemoSearch, 2, 0);
    CheckBoxTarget = new QCheckBox(tr("Short Target Items Only"), this);
    CheckBoxTarget->setObjectName(QStringLiteral("CheckBoxTarget"));
    CheckBoxTarget->setChecked(true);
    lists->addWidget(CheckBoxTarget, 2, 2);
    layout->addLayout(lists, 1);

    auto* levels = new QHBoxLayout;
    NoLink = new QRadioButton(tr("Target Only"), this);
    NoLink->setObjectName(QStringLiteral("NoLink"));
    Level1Links = new QRadioButton(tr("Primary Links"), this);
    Level1Links->setObjectName(QStringLiteral("Level1Links"));
    Level1Links->setChecked(true);
    Level2Links = new QRadioButton(tr("Secondary Links"), this);
    Level2Links->setObjectName(QStringLiteral("Level2Links"));
    chkBoxDirectLinks = new QCheckBox(tr("Direct Links Only"), this);
    chkBoxDirectLinks->setObjectName(QStringLiteral("chkBoxDirectLinks"));
    // The element type is spelled out because radio buttons and a check box have no common pointer
    // type the compiler could deduce.
    for (QWidget* w : std::initializer_list<QWidget*> { NoLink, Level1Links, Level2Links, chkBoxDirectLinks })
        levels->addWidget(w);
    layout->addLayout(levels);

    auto* numbers = new QGridLayout;
    const auto similarityBox = [this](const char* name) {
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, 1);
        box->setDecimals(3);
        box->setSingleStep(0.001);
        return box;
    };
    const auto bar = [this](const char* name) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QString::fromLatin1(name));
        // The range comes before the value: a new slider ends at 99 and would cut 100 down. One
        // step is 0.001, so 100 stands for 0.1.
        s->setRange(0, 1000);
        s->setValue(100);
        return s;
    };
    NbBlocks = new QSpinBox(this);
    NbBlocks->setObjectName(QStringLiteral("NbBlocks"));
    NbBlocks->setRange(1, 100000);
    NbBlocks->setValue(5);
    SimValue = similarityBox("SimValue");
    SimTrackbar = bar("SimTrackbar");
    NbLinks = new QSpinBox(this);
    NbLinks->setObjectName(QStringLiteral("NbLinks"));
    NbLinks->setRange(0, 1000000);
    NbLinks->setValue(5);
    SimValue2 = similarityBox("SimValue2");
    SimTrackBar2 = bar("SimTrackBar2");
    // Set before the signals are connected, so these start values run neither the coupling nor a
    // count on the diagram.
    SimValue->setValue(0.1);
    SimValue2->setValue(0.1);
    numbers->addWidget(new QLabel(tr("Number of Nodes:"), this), 0, 0);
    numbers->addWidget(NbBlocks, 0, 1);
    numbers->addWidget(new QLabel(tr("Similarity:"), this), 0, 2);
    numbers->addWidget(SimValue, 0, 3);
    numbers->addWidget(SimTrackbar, 0, 4);
    numbers->addWidget(new QLabel(tr("Number of Links:"), this), 1, 0);
    numbers->addWidget(NbLinks, 1, 1);
    numbers->addWidget(new QLabel(tr("Similarity:"), this), 1, 2);
    numbers->addWidget(SimValue2, 1, 3);
    numbers->addWidget(SimTrackBar2, 1, 4);
    layout->addLayout(numbers);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKBtn = new QPushButton(tr("Apply"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    // Disabled until RefreshButtons() finds enough items in the destination list.
    OKBtn->setEnabled(false);
    CancelBtn = new QPushButton(tr("&Close"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);

    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(OKBtn, &QPushButton::clicked, this, &DiagramSelectionDialog::OKBtnClick);
    connect(IncludeBtn, &QPushButton::clicked, this, &DiagramSelectionDialog::IncludeClick);
    connect(ExcludeBtn, &QPushButton::clicked, this, &DiagramSelectionDialog::ExcludeClick);
    connect(MemoSearch, &QLineEdit::returnPressed, this, &DiagramSelectionDialog::SearchEntered);
    // textEdited comes from typing and not from setText(), so writing the upper-case text back
    // does not call this again.
    connect(MemoSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            MemoSearch->setText(text.toUpper());
    });
    // The toggle reloads both lists and the thresholds from the diagram, so items moved by hand
    // and not yet applied go back to where they were.
    connect(CheckBoxTarget, &QCheckBox::toggled, this, [this] { fill(); });
    for (QRadioButton* r : { NoLink, Level1Links, Level2Links })
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of level toggles two radio buttons, one off and one on; reacting to the one
            // switched on does the work once.
            if (on) {
                RefreshButtons();
                UpdateCounts();
            }
        });
    connect(chkBoxDirectLinks, &QCheckBox::toggled, this, [this] { UpdateCounts(); });
    connect(SrcList, &QListWidget::itemSelectionChanged, this, &DiagramSelectionDialog::RefreshButtons);
    connect(DstList, &QListWidget::itemSelectionChanged, this, &DiagramSelectionDialog::RefreshButtons);
    // Box and track bar coupled: position = Round(value x 1000); the link similarity never above the node one.
    connect(SimValue, &QDoubleSpinBox::valueChanged, this, [this](double v) { setNodeSimilarity(v); });
    // Divided by 1000.0, since an integer division would turn each position below 1000 into 0.
    connect(SimTrackbar, &QSlider::valueChanged, this, [this](int p) { setNodeSimilarity(p / 1000.0); });
    connect(SimValue2, &QDoubleSpinBox::valueChanged, this, [this](double v) { setLinkSimilarity(v); });
    connect(SimTrackBar2, &QSlider::valueChanged, this, [this](int p) { setLinkSimilarity(p / 1000.0); });
    // editingFinished comes when the entry is complete, so the search for a threshold does not run
    // at each keystroke, nor when UpdateCounts() writes the boxes.
    connect(NbBlocks, &QSpinBox::editingFinished, this, &DiagramSelectionDialog::NbBlocksEdited);
    connect(NbLinks, &QSpinBox::editingFinished, this, &DiagramSelectionDialog::NbLinksEdited);
}

int DiagramSelectionDialog::level() const
{
    // The three radio buttons share a parent and exclude each other, so neither of the first two
    // being checked means level 2.
    return NoLink->isChecked() ? 0 : Level1Links->isChecked() ? 1 : 2;
}

QStringList DiagramSelectionDialog::destinationItems() const
{
    QStringList out;
    for (int i = 0; i < DstList->count(); ++i)
        out << DstList->item(i)->text();
    return out;
}

void DiagramSelectionDialog::fill()
{
    const LinkDiagram& d = diagram_->diagram;
    // The check box decides which of the diagram's lists counts as the destination; each remaining
    // label goes to the source list, so no label stands in both.
    const LabelList& destination = CheckBoxTarget->isChecked() ? d.TargetItems : d.NodeItems;
    DstList->clear();
    SrcList->clear();
    for (int i = 0; i < destination.count(); ++i)
        DstList->addItem(destination.label(i));
    for (const QString& item : d.ItemLabels)
        if (!destination.contains(item))
            SrcList->addItem(item);
    {
        // With signals blocked the four controls can be set one after the other. Otherwise the
        // first would start the coupling against the old value of the other pair and could change
        // it.
        const QSignalBlocker a(SimValue), b(SimTrackbar), c(SimValue2), e(SimTrackBar2);
        SimValue->setValue(d.NeighbourThreshold);
        // Rounded like the box, which shows three decimals: 0.1236 gives position 124 and the text
        // 0.124.
        SimTrackbar->setValue(int(std::lround(d.NeighbourThreshold * 1000)));
        SimValue2->setValue(d.LinkThreshold);
        SimTrackBar2->setValue(int(std::lround(d.LinkThreshold * 1000)));
    }
    RefreshButtons();
    UpdateCounts();
}

void DiagramSelectionDialog::setNodeSimilarity(double value)
{
    // The setValue() calls below emit valueChanged and come back here or to setLinkSimilarity();
    // the flag ends those nested calls at once.
    if (updating_)
        return;
    updating_ = true;
    SimValue->setValue(value);
    SimTrackbar->setValue(int(std::lround(value * 1000)));
    // The link threshold is pulled down with the node threshold. With the link at 0.100, lowering
    // the node to 0.050 gives positions 100 and 50, so the link bar goes to 50 and its box to
    // 0.050. The bars are compared because their whole numbers carry no rounding noise.
    if (SimTrackBar2->value() > SimTrackbar->value()) {
        SimTrackBar2->setValue(SimTrackbar->value());
        SimValue2->setValue(SimTrackbar->value() / 1000.0);
    }
    // Cleared before the count, because UpdateCounts() returns at once while the flag is set.
    updating_ = false;
    UpdateCounts();
}

void DiagramSelectionDialog::setLinkSimilarity(double value)
{
    if (updating_)
        return;
    updating_ = true;
    SimValue2->setValue(value);
    SimTrackBar2->setValue(int(std::lround(value * 1000)));
    // The mirror case: raising the link threshold above the node threshold takes the node
    // threshold up with it. With the node at 0.100, a link value of 0.300 sets both to 0.300.
    if (SimTrackbar->value() < SimTrackBar2->value()) {
        SimTrackbar->setValue(SimTrackBar2->value());
        SimValue->setValue(SimTrackBar2->value() / 1000.0);
    }
    updating_ = false;
    UpdateCounts();
}

namespace
{
    // A scratch network over the diagram's matrix and labels, for the counts.
    LinkDiagram scratchOf(const LinkDiagram& d)
    {
        // Labels and matrix are what gets copied; the rest starts at its defaults. Selecting on
        // this copy leaves the lists of the diagram on screen alone.
        LinkDiagram s;
        s.ItemLabels = d.ItemLabels;
        s.SimilarityMatrix = d.SimilarityMatrix;
        return s;
    }
} // namespace

void DiagramSelectionDialog::UpdateCounts()
{
    if (updating_)
        return;
    updating_ = true;
    LinkDiagram s = scratchOf(diagram_->diagram);
    const QStringList items = destinationItems();
    // The node box starts at 1, so a result of 0 is shown as 1.
    NbBlocks->setValue(std::max(1, s.SelectBlocks(items, level(), SimValue->value())));
    // At level 0 the direct links box is disabled but may still be ticked, so its state is left
    // out of the count there.
    NbLinks->setValue(s.SelectLinks(
        items, level(), chkBoxDirectLinks->isChecked() && level() != 0, SimValue->value(), SimValue2->value()));
    updating_ = false;
}

void DiagramSelectionDialog::NbBlocksEdited()
{
    if (updating_)
        return;
    LinkDiagram s = scratchOf(diagram_->diagram);
    const QStringList items = destinationItems();
    // Finds the node threshold for the typed number. That number is not written back, so it stays
    // as typed even where the threshold found selects a different number of nodes.
    const double t = s.GetSimBlockValues(NbBlocks->value(), items, level());
    updating_ = true;
    NbLinks->setValue(s.SelectLinks(items, level(), chkBoxDirectLinks->isChecked(), t, SimValue2->value()));
    SimValue->setValue(t);
    SimTrackbar->setValue(int(std::lround(t * 1000)));
    // Keeps the link threshold from lying above the new node threshold: with t = 0.2 and a link
    // value of 0.35, both end at 0.2 and position 200.
    if (SimValue2->value() > t) {
        SimValue2->setValue(t);
        SimTrackBar2->setValue(int(std::lround(t * 1000)));
    }
    updating_ = false;
}

void DiagramSelectionDialog::NbLinksEdited()
{
    if (updating_)
        return;
    LinkDiagram s = scratchOf(diagram_->diagram);
    const QStringList items = destinationItems();
    // Works under the current node threshold, which stays as it is; the link threshold is the
    // value that is looked for.
    const double u = s.GetSimLinkValues(NbLinks->value(), items, level(), SimValue->value());
    updating_ = true;
    SimValue2->setValue(u);
    SimTrackBar2->setValue(int(std::lround(u * 1000)));
    NbBlocks->setValue(std::max(1, s.SelectBlocks(items, level(), SimValue->value())));
    updating_ = false;
}

void DiagramSelectionDialog::RefreshButtons()
{
    // The level goes into the diagram as soon as the buttons are refreshed, without waiting for
    // "Apply".
    diagram_->diagram.SelectionMode = level();
    const int count = DstList->count();
    // Without neighbours a single target would have nothing to be linked to, so level 0 needs two
    // items; at the other levels one is enough.
    OKBtn->setEnabled(level() == 0 ? count > 1 : count >= 1);
    NbBlocks->setEnabled(level() != 0);
    SimValue->setEnabled(level() != 0);
    SimTrackbar->setEnabled(level() != 0);
    chkBoxDirectLinks->setEnabled(level() != 0);
    IncludeBtn->setEnabled(!SrcList->selectedItems().isEmpty());
    ExcludeBtn->setEnabled(!DstList->selectedItems().isEmpty());
}

namespace
{
    void moveSelected(QListWidget* from, QListWidget* to)
    {
        int first = -1;
        // Runs from the bottom up, because taking an item out shifts the rows below it and the
        // rows still to be visited keep their numbers. In an unsorted target list the lowest
        // selected item is therefore added first.
        for (int i = from->count() - 1; i >= 0; --i) {
            if (!from->item(i)->isSelected())
                continue;
            to->addItem(from->takeItem(i)->text());
            first = i;
        }
        // first is now the topmost row taken. With rows 1 and 3 of five moved, three remain and
        // row 1, formerly row 2, becomes current; when the end of the list was taken, the last
        // remaining row does. An emptied list is left alone.
        if (first >= 0 && from->count() > 0)
            from->setCurrentRow(std::min(first, from->count() - 1));
    }
} // namespace

void DiagramSelectionDialog::IncludeClick()
{
    // The move comes first, since both the button states and the counts are read from the lists as
    // they then stand.
    moveSelected(SrcList, DstList);
    RefreshButtons();
    UpdateCounts();
}

void DiagramSelectionDialog::ExcludeClick()
{
    moveSelected(DstList, SrcList);
    RefreshButtons();
    UpdateCounts();
}

void DiagramSelectionDialog::SearchEntered()
{
    // Both sides are compared in upper case and as whole items, so part of a word finds nothing.
    const QString text = MemoSearch->text().trimmed().toUpper();
    SrcList->clearSelection();
    DstList->clearSelection();
    for (int i = 0; i < SrcList->count(); ++i)
        if (SrcList->item(i)->text().toUpper() == text) {
            SrcList->item(i)->setSelected(true);
            SrcList->scrollToItem(SrcList->item(i));
            // One match is enough in the source list, while in the destination list each match is
            // selected.
            break;
        }
    for (int i = 0; i < DstList->count(); ++i)
        if (DstList->item(i)->text().toUpper() == text)
            DstList->item(i)->setSelected(true);
    MemoSearch->clear();
}

void DiagramSelectionDialog::OKBtnClick()
{
    // The direct links mode is 0 with the box clear, 2 with it ticked at level 2, and 1 with it
    // ticked at another level.
    const int direct = chkBoxDirectLinks->isChecked() ? (level() == 2 ? 2 : 1) : 0;
    diagram_->SelectNewWords(destinationItems(), level(), direct, SimValue->value(), SimValue2->value());
}

} // namespace vx

// "Selection dialog": the target items of the link diagram (a source and a destination list), the level of
// neighbours, the node and link similarity thresholds with their track bars, and the numbers of nodes and
// links those give, found the other way round by bisection when a number is typed. "Apply" rebuilds the
// diagram; the dialog stays open. The counts work on a scratch copy of the network, so the diagram shown
// keeps its lists.
#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

namespace vx
{

class LinkDiagramWindow;

class DiagramSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DiagramSelectionDialog(LinkDiagramWindow* diagram, QWidget* parent = nullptr);

    QListWidget* SrcList = nullptr;
    QListWidget* DstList = nullptr;
    QPushButton* IncludeBtn = nullptr;
    QPushButton* ExcludeBtn = nullptr;
    QCheckBox* CheckBoxTarget = nullptr;
    QLineEdit* MemoSearch = nullptr;
    QSpinBox* NbBlocks = nullptr;
    QDoubleSpinBox* SimValue = nullptr;
    QSlider* SimTrackbar = nullptr;
    QDoubleSpinBox* SimValue2 = nullptr;
    QSlider* SimTrackBar2 = nullptr;
    QSpinBox* NbLinks = nullptr;
    QRadioButton* NoLink = nullptr;
    QRadioButton* Level1Links = nullptr;
    QRadioButton* Level2Links = nullptr;
    QCheckBox* chkBoxDirectLinks = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The lists from the diagram: targets (or nodes) in the destination, the other items in the source;
    // the two boxes from the diagram's thresholds.
    void fill();
    int level() const;
    QStringList destinationItems() const;
    // "Apply" enabled: "Target Only" with more than one item, another level with at least one.
    void RefreshButtons();
    void OKBtnClick();
    // The counts for the thresholds shown (the number boxes), and the bisections behind them.
    void UpdateCounts();
    void NbBlocksEdited();
    void NbLinksEdited();
    void IncludeClick();
    void ExcludeClick();
    void SearchEntered();

private:
    void setNodeSimilarity(double value);
    void setLinkSimilarity(double value);
    LinkDiagramWindow* diagram_;
    bool updating_ = false;
};

} // namespace vx

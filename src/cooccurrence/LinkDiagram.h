// The link-analysis diagram as data: the target items and their first- and second-level neighbours in the
// similarity matrix of the co-occurrence window, the nodes and links drawn for them with their level
// styles, the node distance matrix the layouts use, connected components, the link-strength slider,
// "Add more links" and "Update display", and the thresholds and counts of the selection dialog. The window
// draws what this class holds; nothing here needs a window.
#pragma once

#include "clustering/NumericArrays.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vx
{

// A list of unique labels sorted without regard to case, each with an attached integer; a second label
// equal to one present (without regard to case) is ignored.
class LabelList
{
public:
    int count() const { return int(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    const QString& label(int i) const { return items_[size_t(i)].first; }
    int value(int i) const { return items_[size_t(i)].second; }
    int indexOf(const QString& label) const;
    bool contains(const QString& label) const { return indexOf(label) >= 0; }
    // False when an equal label is present (it keeps its value).
    bool add(const QString& label, int value = 0);
    bool remove(const QString& label);
    void clear() { items_.clear(); }
    QStringList labels() const;

private:
    std::vector<std::pair<QString, int>> items_;
};

// Colours are kept as the settings store them: 0x00BBGGRR.
using StoredColor = quint32;
inline constexpr StoredColor kLinkGray = 8421504;
inline constexpr StoredColor kLinkSilver = 12632256;
inline constexpr StoredColor kNodePen = 12632256;
inline constexpr StoredColor kBridgeColor = 15793151;

// The style of one level of nodes ("TargetBlocks", "Level1Blocks", "Level2Blocks").
struct LevelStyle {
    int size = 30;
    int shapeIndex = 1; // 0 "Square", 1 "Circle", 2 "Diamond", 3 "Round Square"
    QString fontName = QStringLiteral("Tahoma");
    int fontStyle = 0; // bold 1, italic 2, underline 4, strike-out 8
    int fontSize = 8;
    StoredColor fontColor = 0;
    StoredColor color = 255;
};

// "LinksOptions".
struct LinkStyle {
    QString fontName = QStringLiteral("Tahoma");
    int fontStyle = 0;
    int fontSize = 6;
    StoredColor fontColor = 0;
    int penStyle = 0; // "Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"
};

struct DiagramStyles {
    LevelStyle target { 30, 1, QStringLiteral("Tahoma"), 0, 8, 0, 255 };
    LevelStyle level1 { 30, 1, QStringLiteral("Tahoma"), 0, 8, 0, 14325852 };
    LevelStyle level2 { 30, 1, QStringLiteral("Tahoma"), 0, 8, 0, 12639424 };
    LinkStyle links;
};

// The sizes of the size dialog ("Link" section), read by new diagrams.
struct DiagramSizes {
    int nodeSize = 30;
    int nodeTextSize = 8;
    int linkTextSize = 5;
    double edgeFactor = 1.0;
};

// The diagram's block shape codes for the shape indices 0..3.
int ShapeCode(int shapeIndex);
// The shape index of a block shape code (1 or less: 0, 2: 1, 3 or 4: 2, 5: 3).
int ShapeIndex(int shapeCode);

enum class NodeLevel { None, Target, FirstLevel, SecondLevel };

struct DiagramNode {
    QString name;
    QString label;
    int left = 0;
    int top = 0;
    int width = 50;
    int height = 50;
    int tag = 0; // component number during layouts
    NodeLevel level = NodeLevel::None;
    StoredColor gradientColor = 0xFFFFFF;
    int shape = 1;
    QString fontName = QStringLiteral("Tahoma");
    int fontStyle = 0;
    int fontSize = 8;
    StoredColor fontColor = 0;
    bool selected = false;
    double centreX() const { return left + width / 2.0; }
    double centreY() const { return top + height / 2.0; }
};

struct DiagramLink {
    QString name;
    int source = 0; // node indices
    int target = 0;
    double value = 0;
    QString text; // the value with three decimals
    int number = 0; // the link's number (its entry in LinkValues)
    bool visible = true;
    bool bridge = false;
    int penWidth = 1;
    StoredColor penColor = kLinkGray;
    int penStyle = 0;
    int fontSize = 5;
    bool selected = false;
};

// One entry of LinkValues: a link's similarity and number.
struct LinkValue {
    double value = 0;
    int number = 0;
};

// "L" and ten characters of the fixed 62-character alphabet (which holds "Q" twice and no "W").
QString NewControlName(QRandomGenerator& random);
// The similarity with three decimals, without the locale.
QString LinkText(double value);

class LinkDiagram
{
public:
    // ---- The network
    QStringList ItemLabels; // matrix order: position p is matrix index p + 1
    const Matrix2d* SimilarityMatrix = nullptr; // borrowed from the co-occurrence window
    LabelList TargetItems;
    LabelList FirstLevelItems;
    LabelList SecondLevelItems;
    // Every node label with its similarity-matrix index; its order is the order of the nodes, of the
    // distance-matrix rows and of the blocks (the node order).
    LabelList NodeItems;
    Matrix2d NodeDistanceMatrix;
    std::vector<LinkValue> LinkValues; // ascending by value, equal values in the order they came
    std::vector<int> ComponentSizes;
    double NeighbourThreshold = 0.07;
    double LinkThreshold = 0.07;
    int SelectionMode = 0; // 0 targets only, 1 first level, 2 second level
    int LayoutKind = 1; // 1 MDS, 2 force, 3 circle

    // ---- What is drawn
    std::vector<DiagramNode> nodes;
    std::vector<DiagramLink> links;
    DiagramStyles styles;
    DiagramSizes sizes;
    // The link-strength slider: 1..sliderMaximum, the links of the first (maximum - position) entries of
    // LinkValues hidden.
    int sliderMaximum = 1;
    int sliderPosition = 1;
    QRandomGenerator random { 1u };

    // The diagram of the co-occurrence window's items: targets, their neighbours by the mode (0 targets
    // only, which becomes 1 for fewer than 2 targets), nodes and links, then selectGraph() lays them out
    // and, in mode 0 unless stop() says so, links are added until one component is left. A failure while
    // the node lists are built is reported through message("Error create link") and the build goes on.
    void CreateDiagram(const Matrix2d* matrix, const QStringList& labels, int mode, const QStringList& targets,
        const std::function<void()>& selectGraph = {}, const std::function<bool()>& stop = {},
        const std::function<void(const QString&)>& message = {});
    // Builds the node lists from the items: mode 0 the items alone, 1 with their neighbours, 2 with the
    // neighbours' neighbours; `limit` caps the neighbours (20 in mode 1, 50 in mode 2); `reset` starts
    // from empty lists, otherwise the new nodes join the present ones. Then the node distance matrix.
    void CreateLinks(const QStringList& items, int mode, bool limit, bool reset);
    // The node distance matrix: 1 - similarity of every two nodes in node order.
    void CreateBMatrix();
    // Clears the drawing and makes the nodes (level styles, random places in 0..499) and the links:
    // direct 0 links every pair at least LinkThreshold; 1 or 2 only the direct links (targets among
    // themselves, first-level items to what is not first-level). Resets the slider.
    void GenerateDiagram(int direct);
    // A link between nodes r and s (from 1) when the value reaches LinkThreshold; false otherwise.
    bool AddLink(int r, int s, double value);
    // The pen width of a link of this value (0: the link is drawn silver with width 1).
    int GetEdgeSize(double value) const;

    // Numbers the connected components: every node's tag, ComponentSizes[k - 1] the size of component k;
    // components in the order of their first link, then every node without links on its own.
    void AddBlockTag2();
    // Links every node pair whose similarity v satisfies low <= v < high; the count added.
    int AddNewLinks(double low, double high);
    // "Add more links": the pairs of the next lower similarity; LinkThreshold drops to it. The count added.
    int AddMoreLinks();
    // Adds links until one component is left, or a pass adds none, or stop() says so.
    void AddLinksUntilOneCluster(const std::function<bool()>& stop = {});
    // The slider moved: the weakest (maximum - position) links hidden, LinkThreshold := the value of the
    // last one hidden.
    void SetSliderPosition(int position);
    void ResetSlider();
    // "Update display": hidden links deleted, then every node left without a link; the matrix rebuilt.
    void UpdateDisplay();

    // The thresholds.
    double GetMinimumTargetSimilarity();
    double GetPctTargetSimilarity(double percent, int level);
    double GetDefaultTargetSimilarity(double percent);
    // Counts of the selection dialog over its destination items (the node lists are rebuilt).
    int SelectBlocks(const QStringList& items, int level, double threshold);
    int SelectLinks(const QStringList& items, int level, bool directOnly, double nodeThreshold, double linkThreshold);
    // The threshold (in thousandths, by bisection) that gives the wanted count of nodes or of links.
    double GetSimBlockValues(int wanted, const QStringList& items, int level);
    double GetSimLinkValues(int wanted, const QStringList& items, int level, double nodeThreshold);

    // Re-centres the network on the labels (the new targets) with their neighbours of the level; both
    // thresholds from the strongest 2 % of the targets' similarities. A double click on a node does this
    // with that node alone.
    void ReplaceTargets(const QStringList& labels, int level);
    // Grows the network from the labels (they also become targets): their neighbours of the level join the
    // present nodes.
    void AddFromNodes(const QStringList& labels, int level);
    // The node and every node linked to it, and the links between them (its neighbours), selected.
    void SelectNeighbours(int node);

    // Removes a node and every link touching it (their LinkValues entries stay); its label leaves
    // every list.
    void DeleteNode(int node);
    // The node whose label is the text; -1 when none.
    int nodeOf(const QString& label) const;
    double similarity(int matrixA, int matrixB) const;
    // Forgets the network (a new clustering).
    void clear();

private:
    void FindNeighbours(const QStringList& list, int level, int cap, LabelList& nodeList,
        std::vector<std::pair<QString, float>>& valueList);
    DiagramLink makeLink(int sourceNode, int targetNode, double value, int number);
    void applyLevelStyle(DiagramNode& node) const;
};

// Two doubles equal within Max(1e-12, 1e-12 x the smaller magnitude).
bool SameValue(double a, double b);

} // namespace vx

// The link diagram's network: node lists by level, the node distance matrix, nodes and links with their
// styles, components, the slider and the threshold searches.
#include "cooccurrence/LinkDiagram.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vx
{

namespace
{
    // The 62 characters of control names; "Q" twice and no "W", as the names have always been made.
    constexpr char kNameAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVQXYZabcdefghijklmnopqrstuvwxyz";

    // The order that LabelList keeps. Its searches and its test for equality both ignore case; if
    // they differed, the binary search could miss a label that is present.
    bool lessLabel(const QString& a, const QString& b)
    {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }

    // Not below the threshold: at least it, or equal within the tolerance.
    bool reaches(double value, double threshold)
    {
        // Link values are computed as 1 - (1 - similarity), which can shift the last digits, so a
        // similarity equal to the threshold might fall just below it without the tolerance.
        return value >= threshold || SameValue(value, threshold);
    }
} // namespace

bool SameValue(double a, double b)
{
    // Relative to the smaller magnitude, but not below 1e-12: two values near 1000 may differ by
    // about 1e-9, two values near 0.07 by 1e-12.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

// Binary search over the sorted items. The index holds until the next add or remove, which shift
// the items behind it.
int LabelList::indexOf(const QString& label) const
{
    const auto it = std::lower_bound(items_.begin(), items_.end(), label,
        [](const std::pair<QString, int>& item, const QString& l) { return lessLabel(item.first, l); });
    if (it == items_.end() || QString::compare(it->first, label, Qt::CaseInsensitive) != 0)
        return -1;
    return int(it - items_.begin());
}

// Inserting at the lower bound keeps the items sorted, as indexOf needs. A label already present,
// even in other case, keeps its first value and the answer is false.
bool LabelList::add(const QString& label, int value)
{
    const auto it = std::lower_bound(items_.begin(), items_.end(), label,
        [](const std::pair<QString, int>& item, const QString& l) { return lessLabel(item.first, l); });
    if (it != items_.end() && QString::compare(it->first, label, Qt::CaseInsensitive) == 0)
        return false;
    items_.insert(it, { label, value });
    return true;
}

bool LabelList::remove(const QString& label)
{
    const int i = indexOf(label);
    if (i < 0)
        return false;
    items_.erase(items_.begin() + i);
    return true;
}

QStringList LabelList::labels() const
{
    QStringList out;
    out.reserve(qsizetype(items_.size()));
    for (const auto& item : items_)
        out << item.first;
    return out;
}

int ShapeCode(int shapeIndex)
{
    // Code 3 has no index of its own, so index 2 gives code 4. ShapeIndex turns these four codes
    // back into 0 to 3, and takes a 3 as index 2.
    static constexpr int codes[] = { 1, 2, 4, 5 };
    return codes[std::clamp(shapeIndex, 0, 3)];
}

int ShapeIndex(int shapeCode)
{
    if (shapeCode <= 1)
        return 0;
    if (shapeCode == 2)
        return 1;
    if (shapeCode <= 4)
        return 2;
    return 3;
}

// Names are random and not checked for repeats; the code here finds nodes by label or index and
// links by number.
QString NewControlName(QRandomGenerator& random)
{
    QString name(QLatin1Char('L'));
    for (int i = 0; i < 10; ++i)
        name += QLatin1Char(kNameAlphabet[random.bounded(62)]);
    return name;
}

// The C locale and three decimals matter beyond display: SetSliderPosition reads the text back as
// the link threshold, so 0.0714 becomes 0.071 there.
QString LinkText(double value)
{
    return QLocale::c().toString(value, 'f', 3);
}

double LinkDiagram::similarity(int a, int b) const
{
    // Indices start at 1. A label that is not in ItemLabels has index 0 and so gets similarity 0,
    // which is distance 1, to everything.
    if (!SimilarityMatrix || a < 1 || b < 1 || a > SimilarityMatrix->rows() || b > SimilarityMatrix->columns())
        return 0;
    return SimilarityMatrix->Get(a, b);
}

// This comparison respects case, unlike the searches in LabelList; labels should therefore be
// passed as the nodes hold them.
int LinkDiagram::nodeOf(const QString& label) const
{
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].label == label)
            return int(i);
    return -1;
}

// Empties the network but leaves the matrix pointer, ItemLabels, the thresholds and the styles as
// they are.
void LinkDiagram::clear()
{
    TargetItems.clear();
    FirstLevelItems.clear();
    SecondLevelItems.clear();
    NodeItems.clear();
    NodeDistanceMatrix = Matrix2d();
    LinkValues.clear();
    ComponentSizes.assign(1, 0);
    nodes.clear();
    links.clear();
    sliderMaximum = sliderPosition = 1;
}

// ---- Building

void LinkDiagram::CreateDiagram(const Matrix2d* matrix, const QStringList& labels, int mode, const QStringList& targets,
    const std::function<void()>& selectGraph, const std::function<bool()>& stop,
    const std::function<void(const QString&)>& message)
{
    SelectionMode = mode;
    // Mode 0 links the targets among themselves, which takes two of them; with fewer, their
    // neighbours are brought in instead.
    if (mode == 0 && targets.size() < 2)
        SelectionMode = 1;
    TargetItems.clear();
    for (const QString& target : targets)
        TargetItems.add(target);
    ItemLabels = labels;
    // The pointer is stored, not the matrix, so the caller's matrix has to live as long as the
    // diagram looks up similarities.
    SimilarityMatrix = matrix;
    if (SelectionMode == 0) {
        LinkThreshold = GetDefaultTargetSimilarity(20);
        // At a threshold of 0 AddLink would accept pairs without any similarity and join
        // everything with everything.
        if (LinkThreshold == 0)
            LinkThreshold = 0.001;
    }
    try {
        CreateLinks(TargetItems.labels(), SelectionMode, true, true);
    } catch (const std::exception&) {
        if (message)
            message(QCoreApplication::translate("LinkDiagram", "Error create link"));
        // GenerateDiagram draws links only when the matrix has one row per node, so a matrix left
        // behind by the failed attempt is rebuilt for the nodes collected so far.
        if (NodeDistanceMatrix.rows() != NodeItems.count())
            CreateBMatrix();
    }
    GenerateDiagram(0);
    // The default search above leaves its own trial value in NeighbourThreshold; this replaces it
    // with the threshold in use.
    NeighbourThreshold = LinkThreshold;
    if (selectGraph)
        selectGraph();
    // The loop tests ComponentSizes, which GenerateDiagram has just reset to one entry. It
    // therefore adds links only if the components have been counted since, for which selectGraph
    // gives the occasion.
    if (!(stop && stop()) && SelectionMode == 0)
        AddLinksUntilOneCluster(stop);
}

// ---- Node lists

void LinkDiagram::FindNeighbours(
    const QStringList& list, int level, int cap, LabelList& nodeList, std::vector<std::pair<QString, float>>& valueList)
{
    // Keys are case-folded to match labels as LabelList does. At level 2 the list already holds
    // the values of level 1, which have to be indexed first to stay in force.
    QHash<QString, size_t> valueIndex;
    for (size_t i = 0; i < valueList.size(); ++i)
        valueIndex.insert(valueList[i].first.toCaseFolded(), i);
    const auto addValue = [&](const QString& label, float value) {
        const QString key = label.toCaseFolded();
        if (valueIndex.contains(key))
            return; // a label already present keeps its first value
        valueIndex.insert(key, valueList.size());
        valueList.push_back({ label, value });
    };

    std::vector<int> indices;
    for (const QString& item : list) {
        // Position in the matrix, from 1. An unknown label gets 0: it still becomes a node, but
        // the search below passes over it.
        const int m = int(ItemLabels.indexOf(item)) + 1;
        indices.push_back(m);
        nodeList.add(item, m);
        if (m >= 1 && SimilarityMatrix && m <= SimilarityMatrix->rows())
            addValue(item, float(SimilarityMatrix->Get(m, m)));
    }
    const int size = SimilarityMatrix ? std::min(SimilarityMatrix->columns(), int(ItemLabels.size())) : 0;
    // The search starts from the items passed in and not from the neighbours it finds; CreateLinks
    // makes a second call to go one level further.
    for (size_t k = 0; k < indices.size(); ++k) {
        const int m = indices[k];
        if (m < 1 || !SimilarityMatrix || m > SimilarityMatrix->rows())
            continue;
        for (int j = 1; j <= size; ++j) {
            const double v = SimilarityMatrix->Get(m, j);
            // A similarity of 1 or more is left out, such as an item's full similarity to itself.
            // The negated test also drops a value that is not a number. The comparison is exact:
            // at 0.07, 0.07 counts and 0.0699 does not.
            if (v >= 1.0 || !(v >= NeighbourThreshold))
                continue;
            const QString& label = ItemLabels.at(j - 1);
            nodeList.add(label, j);
            addValue(label, float(v));
            // A label goes to the nearest level that holds it: targets come before the first
            // level, and the first level before the second.
            if (level == 1) {
                if (!TargetItems.contains(label))
                    FirstLevelItems.add(label);
            } else if (!TargetItems.contains(label) && !FirstLevelItems.contains(label)) {
                SecondLevelItems.add(label);
            }
        }
    }
    // Strongest first; equal values by label, by character codes.
    std::stable_sort(valueList.begin(), valueList.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second)
            return a.second > b.second;
        return a.first < b.first;
    });
    if (cap <= 0 || int(valueList.size()) <= cap)
        return;
    LabelList& levelList = level == 1 ? FirstLevelItems : SecondLevelItems;
    // The cap counts the whole value list, targets included: 3 targets and 30 neighbours with a
    // cap of 20 leave 17 neighbours if the targets rank among the first 20. Going from the weakest
    // entry upwards, an erase does not move entries still to be visited. Protected entries past
    // the cap can leave the list longer than the cap.
    for (int i = int(valueList.size()) - 1; i >= cap; --i) {
        const QString label = valueList[size_t(i)].first;
        if (!levelList.contains(label))
            continue; // targets, and first-level items at level 2, stay
        levelList.remove(label);
        nodeList.remove(label);
        valueList.erase(valueList.begin() + i);
    }
}

// Collects the nodes for the items and then builds their distance matrix. Without reset the
// present nodes and levels stay and the new ones join them; without limit the cap is 0, which
// FindNeighbours takes as no cap.
void LinkDiagram::CreateLinks(const QStringList& items, int mode, bool limit, bool reset)
{
    if (reset) {
        NodeItems.clear();
        FirstLevelItems.clear();
        SecondLevelItems.clear();
    }
    LabelList nodeList;
    std::vector<std::pair<QString, float>> valueList;
    const int cap = !limit ? 0 : (mode == 2 ? 50 : 20);
    if (mode == 0) {
        for (const QString& item : items)
            nodeList.add(item, int(ItemLabels.indexOf(item)) + 1);
    } else {
        FindNeighbours(items, 1, cap, nodeList, valueList);
        // The second search starts from targets and first-level nodes alike. labels() returns a
        // separate list, so nodes added during the search do not extend it.
        if (mode == 2)
            FindNeighbours(nodeList.labels(), 2, cap, nodeList, valueList);
    }
    // Labels already among the nodes are ignored here, so the result stays free of duplicates when
    // nothing was reset.
    for (int i = 0; i < nodeList.count(); ++i)
        NodeItems.add(nodeList.label(i), nodeList.value(i));
    CreateBMatrix();
}

// Row and column k + 1 belong to NodeItems entry k. A change to NodeItems shifts these positions,
// so the matrix has to be rebuilt before it is read by node again.
void LinkDiagram::CreateBMatrix()
{
    const int n = NodeItems.count();
    NodeDistanceMatrix = Matrix2d(n, n);
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b)
            NodeDistanceMatrix.Set(a, b, 1.0 - similarity(NodeItems.value(a - 1), NodeItems.value(b - 1)));
}

// ---- Drawing

void LinkDiagram::applyLevelStyle(DiagramNode& node) const
{
    const auto apply = [&](const LevelStyle& style, StoredColor color) {
        node.gradientColor = color;
        node.fontName = style.fontName;
        node.fontStyle = style.fontStyle;
        node.fontColor = style.fontColor;
        node.shape = ShapeCode(style.shapeIndex);
    };
    // The three tests run from the weakest level to the strongest, so a label found in several
    // lists ends with the style of the last: target over first level over second.
    bool styled = false;
    if (SecondLevelItems.contains(node.label)) {
        apply(styles.level2, styles.level2.color);
        node.level = NodeLevel::SecondLevel;
        styled = true;
    }
    if (FirstLevelItems.contains(node.label)) {
        apply(styles.level1, styles.level1.color);
        node.level = NodeLevel::FirstLevel;
        styled = true;
    }
    if (TargetItems.contains(node.label)) {
        // Without first-level nodes, as in mode 0, the targets take the first level's colour but
        // keep their own font and shape.
        apply(styles.target, FirstLevelItems.isEmpty() ? styles.level1.color : styles.target.color);
        node.level = NodeLevel::Target;
        styled = true;
    }
    // A node in none of the lists keeps its default shape and size, with the text size
    // GenerateDiagram gave it.
    if (styled) {
        node.fontSize = sizes.nodeTextSize;
        node.width = node.height = sizes.nodeSize;
    }
}

int LinkDiagram::GetEdgeSize(double value) const
{
    // With threshold 0.07 and an edge factor of 1, a value of 0.5 gives 0.4 x 0.5 x 10 x 0.93 =
    // 1.86, so width 2; a value of 0.1 gives 0.372, so 0, which makeLink handles.
    return int(std::nearbyint(0.4 * value * 10 * (1 - LinkThreshold) * sizes.edgeFactor));
}

DiagramLink LinkDiagram::makeLink(int sourceNode, int targetNode, double value, int number)
{
    DiagramLink link;
    link.name = NewControlName(random);
    link.source = sourceNode;
    link.target = targetNode;
    link.value = value;
    link.text = LinkText(value);
    link.number = number;
    link.penWidth = GetEdgeSize(value);
    link.penColor = kLinkGray;
    // A link too weak for a width of its own is still drawn, one wide and in silver instead of
    // gray.
    if (link.penWidth <= 0) {
        link.penWidth = 1;
        link.penColor = kLinkSilver;
    }
    link.penStyle = styles.links.penStyle;
    link.fontSize = sizes.linkTextSize;
    return link;
}

// Here r and s count from 1 as in the matrix, while links store node indices from 0. This holds
// while the nodes stand in the order of NodeItems, as GenerateDiagram creates them.
bool LinkDiagram::AddLink(int r, int s, double value)
{
    if (!reaches(value, LinkThreshold))
        return false;
    // Numbers stay unique within a diagram, so that the slider never hides a link for another's entry.
    int number = 0;
    // Both lists are searched for the highest number because they can differ: DeleteNode removes
    // links but leaves their entries in LinkValues.
    for (const DiagramLink& l : links)
        number = std::max(number, l.number + 1);
    for (const LinkValue& v : LinkValues)
        number = std::max(number, v.number + 1);
    // Keeps LinkValues ascending, the order in which the slider hides links. An equal value goes
    // behind those already there.
    const auto at = std::upper_bound(
        LinkValues.begin(), LinkValues.end(), value, [](double v, const LinkValue& entry) { return v < entry.value; });
    LinkValues.insert(at, { value, number });
    links.push_back(makeLink(r - 1, s - 1, value, number));
    return true;
}

// Rebuilds nodes and links from NodeItems and the distance matrix, so CreateLinks or CreateBMatrix
// has to run first. Earlier positions and selections are lost, as the nodes are new and placed at
// random from 0 to 499.
void LinkDiagram::GenerateDiagram(int direct)
{
    ComponentSizes.assign(1, 0);
    random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    nodes.clear();
    links.clear();
    LinkValues.clear();
    const int n = NodeItems.count();
    for (int r = 0; r < n; ++r) {
        DiagramNode node;
        node.name = NewControlName(random);
        node.label = NodeItems.label(r);
        node.fontSize = sizes.nodeTextSize;
        applyLevelStyle(node);
        node.left = int(random.bounded(500));
        node.top = int(random.bounded(500));
        nodes.push_back(node);
    }
    // With a matrix of another size the rows would not belong to these nodes; the nodes are then
    // shown without links.
    if (NodeDistanceMatrix.rows() == n) {
        const auto value = [this](int r, int s) { return 1.0 - NodeDistanceMatrix.Get(r, s); };
        if (direct == 0) {
            // s starts behind r, so a pair is offered once and a node is not linked to itself.
            for (int r = 1; r <= n; ++r)
                for (int s = r + 1; s <= n; ++s)
                    AddLink(r, s, value(r, s));
        } else {
            // The restricted form links targets with targets, and first-level nodes with nodes
            // outside the first level. A second-level row adds nothing itself; its links come from
            // the first-level rows.
            for (int r = 1; r <= n; ++r) {
                const QString& label = NodeItems.label(r - 1);
                const bool target = TargetItems.contains(label);
                if (!target && FirstLevelItems.contains(label)) {
                    // This runs over the nodes before r as well, because the pair is not offered
                    // again from the other side.
                    for (int s = 1; s <= n; ++s)
                        if (s != r && !FirstLevelItems.contains(NodeItems.label(s - 1)))
                            AddLink(r, s, value(r, s));
                } else if (target) {
                    // Both ends are targets here, so starting behind r keeps the pair from being
                    // added twice.
                    for (int s = r + 1; s <= n; ++s)
                        if (TargetItems.contains(NodeItems.label(s - 1)))
                            AddLink(r, s, value(r, s));
                }
            }
        }
    }
    ResetSlider();
}

// ---- Components and more links

void LinkDiagram::AddBlockTag2()
{
    // Every count starts afresh: a tag left from an earlier count would hide a node without links.
    for (DiagramNode& node : nodes)
        node.tag = 0;
    // Tags are numbers from 1 into ComponentSizes. Five nodes with the links 3-4 and 0-1 give
    // component 1 to nodes 3 and 4, component 2 to nodes 0 and 1 and component 3 to node 2, with
    // sizes 2, 2, 1.
    ComponentSizes.clear();
    const int n = int(nodes.size());
    std::vector<int> parent = std::vector<int>(size_t(n));
    std::iota(parent.begin(), parent.end(), 0);
    // Follows the parents to the root of a component and shortens the path on the way, which keeps
    // later lookups quick.
    const auto find = [&parent](int x) {
        while (parent[size_t(x)] != x)
            x = parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
        return x;
    };
    for (const DiagramLink& link : links)
        parent[size_t(find(link.source))] = find(link.target);
    // Components in the order of their first link.
    QHash<int, int> numberOfRoot;
    for (const DiagramLink& link : links) {
        const int root = find(link.source);
        if (!numberOfRoot.contains(root)) {
            ComponentSizes.push_back(0);
            numberOfRoot.insert(root, int(ComponentSizes.size()));
        }
    }
    std::vector<bool> linked(size_t(n), false);
    for (const DiagramLink& link : links)
        linked[size_t(link.source)] = linked[size_t(link.target)] = true;
    for (int i = 0; i < n; ++i) {
        if (!linked[size_t(i)])
            continue;
        const int k = numberOfRoot.value(find(i));
        nodes[size_t(i)].tag = k;
        ++ComponentSizes[size_t(k - 1)];
    }
    // What still has tag 0 has no link and becomes a component of its own, so
    // AddLinksUntilOneCluster goes on trying to join it.
    for (int i = 0; i < n; ++i) {
        if (nodes[size_t(i)].tag != 0)
            continue;
        ComponentSizes.push_back(1);
        nodes[size_t(i)].tag = int(ComponentSizes.size());
    }
}

// Links the pairs from low up to but not including high. It does not go through AddLink, which
// would refuse them: they lie below LinkThreshold, and AddMoreLinks lowers that only afterwards.
int LinkDiagram::AddNewLinks(double low, double high)
{
    const int n = NodeItems.count();
    int added = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = i + 1; j <= n; ++j) {
            const double v = 1.0 - NodeDistanceMatrix.Get(i, j);
            if (!(v >= low && v < high))
                continue;
            // Nodes are looked up by label, and a pair is skipped when one of them is not in the
            // diagram.
            const int a = nodeOf(NodeItems.label(i - 1));
            const int b = nodeOf(NodeItems.label(j - 1));
            if (a < 0 || b < 0)
                continue;
            int number = 0;
            for (const DiagramLink& l : links)
                number = std::max(number, l.number + 1);
            for (const LinkValue& e : LinkValues)
                number = std::max(number, e.number + 1);
            const auto at = std::upper_bound(LinkValues.begin(), LinkValues.end(), v,
                [](double x, const LinkValue& entry) { return x < entry.value; });
            LinkValues.insert(at, { v, number });
            links.push_back(makeLink(a, b, v, number));
            ++added;
        }
    }
    return added;
}

int LinkDiagram::AddMoreLinks()
{
    const int n = NodeDistanceMatrix.rows();
    double a = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double v = 1.0 - NodeDistanceMatrix.Get(i, j);
            if (v < LinkThreshold && v > a)
                a = v;
        }
    // The links come before the new threshold: LinkThreshold is the upper end of the range, and
    // lowering it first would leave the range empty.
    const int added = AddNewLinks(a, LinkThreshold);
    LinkThreshold = a;
    return added;
}

void LinkDiagram::AddLinksUntilOneCluster(const std::function<bool()>& stop)
{
    while (ComponentSizes.size() > 1) {
        // Asked before a pass, so a stop keeps the links added so far.
        if (stop && stop())
            return;
        // A pass that adds no link ends the loop: what is left cannot be joined (every remaining pair
        // has a similarity of 0 or below).
        if (AddMoreLinks() == 0)
            return;
        // The loop condition reads ComponentSizes, which adding links does not change; without
        // this count the loop could not see that the parts have joined.
        AddBlockTag2();
    }
}

// ---- Slider and update display

void LinkDiagram::ResetSlider()
{
    sliderMaximum = int(links.size());
    sliderPosition = sliderMaximum;
}

void LinkDiagram::SetSliderPosition(int position)
{
    sliderPosition = position;
    // Showing the links again first lets the slider move back up as well as down.
    for (DiagramLink& link : links)
        link.visible = true;
    // With a maximum of 10, position 7 hides the 3 weakest links. The limits cover positions
    // outside the range: above the maximum nothing is hidden, and a negative one cannot run past
    // the list.
    const int hide = std::min(int(LinkValues.size()), std::max(0, sliderMaximum - position));
    for (int e = 0; e < hide; ++e) {
        for (DiagramLink& link : links) {
            if (link.number != LinkValues[size_t(e)].number)
                continue;
            link.visible = false;
            // The entries ascend, so the threshold ends at the strongest hidden link's value as
            // shown in its text; with nothing hidden it stays as it was.
            LinkThreshold = QLocale::c().toDouble(link.text);
            break;
        }
    }
}

void LinkDiagram::ReplaceTargets(const QStringList& labels, int level)
{
    TargetItems.clear();
    for (const QString& label : labels)
        TargetItems.add(label);
    // The search uses the new targets, so they are set before it. It also overwrites
    // NeighbourThreshold and the node lists, which is why both thresholds are set and CreateLinks
    // runs afterwards.
    const double threshold = GetPctTargetSimilarity(2, level);
    NeighbourThreshold = threshold;
    LinkThreshold = threshold;
    CreateLinks(TargetItems.labels(), level, true, true);
    GenerateDiagram(0);
}

void LinkDiagram::AddFromNodes(const QStringList& labels, int level)
{
    for (const QString& label : labels)
        TargetItems.add(label);
    for (DiagramNode& n : nodes)
        n.selected = false;
    // Without reset the present nodes stay, and only the labels passed in are searched for
    // neighbours, at the thresholds in force.
    CreateLinks(labels, level, true, false);
    GenerateDiagram(0);
}

void LinkDiagram::SelectNeighbours(int node)
{
    if (node < 0 || node >= int(nodes.size()))
        return;
    // Adds to the selection without clearing it. Hidden links count too, and a link from the node
    // to itself selects the node.
    for (DiagramLink& l : links) {
        if (l.source != node && l.target != node)
            continue;
        l.selected = true;
        nodes[size_t(l.source == node ? l.target : l.source)].selected = true;
    }
}

void LinkDiagram::DeleteNode(int node)
{
    if (node < 0 || node >= int(nodes.size()))
        return;
    // Backwards, so that an erase does not shift links still to be checked.
    for (int l = int(links.size()) - 1; l >= 0; --l)
        if (links[size_t(l)].source == node || links[size_t(l)].target == node)
            links.erase(links.begin() + l);
    // Links refer to nodes by index, and the nodes behind the erased one move up: after deleting
    // node 2, a link 4-1 has to read 3-1. The node's own links are gone by now, so no index equals
    // it.
    for (DiagramLink& link : links) {
        if (link.source > node)
            --link.source;
        if (link.target > node)
            --link.target;
    }
    const QString label = nodes[size_t(node)].label;
    TargetItems.remove(label);
    FirstLevelItems.remove(label);
    SecondLevelItems.remove(label);
    NodeItems.remove(label);
    nodes.erase(nodes.begin() + node);
}

// Makes the slider's choice permanent: hidden links are erased, then the nodes left without a link
// to another node, and the matrix is rebuilt for the rest.
void LinkDiagram::UpdateDisplay()
{
    for (int l = int(links.size()) - 1; l >= 0; --l) {
        if (links[size_t(l)].visible)
            continue;
        links.erase(links.begin() + l);
        // The slider hides links from the front of LinkValues, so the front entries are the ones
        // that go with the hidden links.
        if (!LinkValues.empty())
            LinkValues.erase(LinkValues.begin());
    }
    ResetSlider();
    std::vector<bool> linked(nodes.size(), false);
    for (const DiagramLink& link : links)
        if (link.source != link.target)
            linked[size_t(link.source)] = linked[size_t(link.target)] = true;
    // From the last node down, because linked was filled with the old indices and an erase leaves
    // the lower ones valid. Targets without links are removed too.
    for (int i = int(nodes.size()) - 1; i >= 0; --i) {
        if (linked[size_t(i)])
            continue;
        const QString label = nodes[size_t(i)].label;
        NodeItems.remove(label);
        if (!TargetItems.remove(label) && !FirstLevelItems.remove(label))
            SecondLevelItems.remove(label);
        for (DiagramLink& link : links) {
            if (link.source > i)
                --link.source;
            if (link.target > i)
                --link.target;
        }
        nodes.erase(nodes.begin() + i);
    }
    // NodeItems has shrunk, and AddNewLinks and GenerateDiagram read the matrix by position in
    // NodeItems.
    CreateBMatrix();
}

// ---- Thresholds

double LinkDiagram::GetMinimumTargetSimilarity()
{
    NeighbourThreshold = 0.001;
    CreateLinks(TargetItems.labels(), 0, false, true);
    const int n = NodeDistanceMatrix.rows();
    double result = 1.0;
    // The weakest of the targets' best similarities is the highest threshold at which no target is
    // left without a link. With AB 0.6, AC 0.2 and BC 0.3 the bests are 0.6, 0.6 and 0.3, so the
    // answer is 0.3. A single target gives 0, none gives 1.
    for (int i = 1; i <= n; ++i) {
        double best = 0;
        for (int j = 1; j <= n; ++j)
            if (j != i)
                best = std::max(best, 1.0 - NodeDistanceMatrix.Get(i, j));
        result = std::min(result, best);
    }
    return result;
}

double LinkDiagram::GetPctTargetSimilarity(double percent, int level)
{
    if (percent <= 0)
        return 1.0;
    // Neighbours are gathered without cap and from similarity 0 up, so that the percentage refers
    // to the full set. The node lists, matrix and NeighbourThreshold of this search remain
    // afterwards.
    NeighbourThreshold = 0;
    CreateLinks(TargetItems.labels(), level, false, true);
    std::vector<double> values;
    const int n = NodeDistanceMatrix.rows();
    if (level == 0) {
        for (int h = 1; h <= n; ++h)
            for (int i = h + 1; i <= n; ++i)
                values.push_back(1.0 - NodeDistanceMatrix.Get(h, i));
    } else {
        // Each target's similarities to the nodes (not to the first items of the label list).
        for (int t = 0; t < TargetItems.count(); ++t) {
            const int g = int(ItemLabels.indexOf(TargetItems.label(t))) + 1;
            for (int i = 0; i < NodeItems.count(); ++i) {
                const int m = NodeItems.value(i);
                if (m != g)
                    values.push_back(similarity(g, m));
            }
        }
    }
    std::sort(values.begin(), values.end());
    const int c = int(values.size());
    // The place in ascending order above which about the given percentage lies: 50 values at 20
    // percent give 40 - 1 = 39, with 10 values behind it. An empty list gives -1 and so the answer
    // 1.
    const int position = int(std::nearbyint(c / 100.0 * (100 - percent))) - 1;
    if (position < 0 || position >= c)
        return 1.0;
    return values[size_t(position)];
}

double LinkDiagram::GetDefaultTargetSimilarity(double percent)
{
    const double minimum = GetMinimumTargetSimilarity();
    // The percentage alone could cut off a target: if it gives 0.45 but one target's best
    // similarity is 0.3, the threshold becomes 0.3.
    return std::min(minimum, GetPctTargetSimilarity(percent, 0));
}

int LinkDiagram::SelectBlocks(const QStringList& items, int level, double threshold)
{
    NeighbourThreshold = threshold;
    // FindNeighbours sorts labels into levels by TargetItems, so the trial items stand in for the
    // targets and the real ones return afterwards. The node lists, matrix and NeighbourThreshold
    // keep the trial's state, while nodes and links are untouched.
    const LabelList targets = TargetItems;
    TargetItems.clear();
    for (const QString& item : items)
        TargetItems.add(item);
    CreateLinks(items, level, false, true);
    TargetItems = targets;
    return NodeItems.count();
}

int LinkDiagram::SelectLinks(const QStringList& items, int level, bool directOnly, double t, double u)
{
    NeighbourThreshold = t;
    const LabelList targets = TargetItems;
    TargetItems.clear();
    for (const QString& item : items)
        TargetItems.add(item);
    // Counts in whatever matrix the last CreateLinks built, so it has to be called before the next
    // one replaces it.
    const auto pairsAbove = [this, u]() {
        int count = 0;
        const int n = NodeDistanceMatrix.rows();
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (reaches(1.0 - NodeDistanceMatrix.Get(i, j), u))
                    ++count;
        return count;
    };
    int count = 0;
    if (!directOnly) {
        CreateLinks(items, level, false, true);
        count = pairsAbove();
    } else if (level != 0) {
        // Counted in two parts, like the restricted form of GenerateDiagram: first the pairs among
        // the items themselves, then the pairs of first-level nodes with nodes outside that level.
        CreateLinks(items, 0, false, true);
        count = pairsAbove();
        CreateLinks(items, level, false, true);
        const int n = NodeDistanceMatrix.rows();
        for (int i = 1; i <= n; ++i) {
            if (!FirstLevelItems.contains(NodeItems.label(i - 1)))
                continue;
            for (int j = 1; j <= n; ++j)
                if (j != i && !FirstLevelItems.contains(NodeItems.label(j - 1))
                    && reaches(1.0 - NodeDistanceMatrix.Get(i, j), u))
                    ++count;
        }
    }
    TargetItems = targets;
    return count;
}

namespace
{
    // Searches thresholds in thousandths for the wanted count, relying on the count not rising
    // with the threshold. If 0.5 gives too many, 0.75 is next; if that gives too few, 0.625.
    double bisect(int wanted, const std::function<int(double)>& countAt)
    {
        int lower = 0;
        int upper = 1000;
        int a = 500;
        for (;;) {
            if (a <= 0)
                return 0;
            // Meeting a bound means the two are adjacent and no threshold gives the exact count.
            // With 624 giving too many and 625 too few, the answer is one of these two, whichever
            // the last step reached.
            if (a == lower || a == upper)
                return a / 1000.0;
            const int count = countAt(a / 1000.0);
            if (count == wanted)
                return a / 1000.0;
            if (count > wanted) {
                lower = a;
                // Rounded up, so that the step upwards moves by at least one; rounded down, it
                // would stay in place when the bounds are adjacent.
                a = a + int(std::ceil((upper - a) / 2.0));
            } else {
                upper = a;
                a = lower + (a - lower) / 2;
            }
        }
    }
} // namespace

double LinkDiagram::GetSimBlockValues(int wanted, const QStringList& items, int level)
{
    // The trials leave the node lists of the last one behind, so CreateLinks has to run with the
    // chosen threshold before the diagram is generated.
    return bisect(wanted, [&](double t) { return SelectBlocks(items, level, t); });
}

double LinkDiagram::GetSimLinkValues(int wanted, const QStringList& items, int level, double nodeThreshold)
{
    // Here the node threshold stays fixed and the link threshold varies, so the trials count links
    // among the same nodes.
    return bisect(wanted, [&](double u) { return SelectLinks(items, level, false, nodeThreshold, u); });
}

} // namespace vx

// The link diagram's bytes, its undo ring, and its styles and sizes in the settings file.
#include "cooccurrence/DiagramStore.h"

#include "common/settings/IniFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vx
{

namespace
{
    // Keeps the list order but stores the labels only; NodeItems, whose values matter too, is
    // written as pairs in SaveDiagram instead.
    QJsonArray labelsOf(const LabelList& list)
    {
        QJsonArray a;
        for (int i = 0; i < list.count(); ++i)
            a.append(list.label(i));
        return a;
    }

    // Replaces what the list held. An element that is not a string is added as an empty label, so
    // the positions of the others do not shift.
    void readLabels(const QJsonArray& a, LabelList& list)
    {
        list.clear();
        for (const QJsonValue& v : a)
            list.add(v.toString());
    }
} // namespace

// Writes the diagram as compact JSON. The keys are the contract with LoadDiagram, which quietly
// falls back to a default for many missing ones, so a key renamed on one side only would lose its
// value without an error.
QByteArray SaveDiagram(const LinkDiagram& d)
{
    QJsonObject o;
    o["format"] = QStringLiteral("vx-link-diagram");
    o["version"] = 1;
    o["neighbourThreshold"] = d.NeighbourThreshold;
    o["linkThreshold"] = d.LinkThreshold;
    o["selectionMode"] = d.SelectionMode;
    o["layoutKind"] = d.LayoutKind;
    o["targets"] = labelsOf(d.TargetItems);
    o["firstLevel"] = labelsOf(d.FirstLevelItems);
    o["secondLevel"] = labelsOf(d.SecondLevelItems);
    QJsonArray nodeItems;
    for (int i = 0; i < d.NodeItems.count(); ++i)
        nodeItems.append(QJsonArray { d.NodeItems.label(i), d.NodeItems.value(i) });
    o["nodeItems"] = nodeItems;
    QJsonArray distances;
    // The matrix counts rows and columns from 1 while the JSON arrays count from 0; LoadDiagram
    // adds the 1 back.
    for (int r = 1; r <= d.NodeDistanceMatrix.rows(); ++r) {
        QJsonArray row;
        for (int c = 1; c <= d.NodeDistanceMatrix.columns(); ++c)
            row.append(d.NodeDistanceMatrix.Get(r, c));
        distances.append(row);
    }
    o["distances"] = distances;
    QJsonArray values;
    for (const LinkValue& v : d.LinkValues)
        values.append(QJsonArray { v.value, v.number });
    o["linkValues"] = values;
    o["slider"] = QJsonArray { d.sliderMaximum, d.sliderPosition };
    QJsonArray nodes;
    for (const DiagramNode& n : d.nodes)
        nodes.append(
            QJsonObject { { "name", n.name }, { "label", n.label }, { "left", n.left }, // untranslated: file keys
                { "top", n.top }, { "width", n.width }, { "height", n.height }, { "level", int(n.level) },
                { "color", qint64(n.gradientColor) }, { "shape", n.shape }, { "fontName", n.fontName },
                { "fontStyle", n.fontStyle }, { "fontSize", n.fontSize }, { "fontColor", qint64(n.fontColor) } });
    o["nodes"] = nodes;
    QJsonArray links;
    // source and target are stored as positions in the nodes array, so the order in which the
    // nodes are written must match d.nodes.
    for (const DiagramLink& l : d.links)
        links.append(QJsonObject { { "name", l.name }, { "source", l.source }, // untranslated: file keys
            { "target", l.target }, { "value", l.value }, { "text", l.text }, { "number", l.number },
            { "visible", l.visible }, { "bridge", l.bridge }, { "penWidth", l.penWidth },
            { "penColor", qint64(l.penColor) }, { "penStyle", l.penStyle }, { "fontSize", l.fontSize } });
    o["links"] = links;
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Builds everything in a local diagram and touches d only after the last check, so a false return
// leaves the caller's diagram as it was.
bool LoadDiagram(const QByteArray& bytes, LinkDiagram& d)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // Exactly version 1 is accepted. Raising the number in SaveDiagram means extending this test
    // as well, or newly saved diagrams would be refused.
    if (o["format"].toString() != QStringLiteral("vx-link-diagram") || o["version"].toInt() != 1)
        return false;
    const QJsonArray nodeArray = o["nodes"].toArray();
    const QJsonArray distances = o["distances"].toArray();
    const int n = int(nodeArray.size());
    // Nodes, node items and distance rows describe the same items by position, so their counts
    // must agree before any of them is used.
    if (o["nodeItems"].toArray().size() != n || distances.size() != n)
        return false;
    LinkDiagram out;
    // Fields missing from a node take fallback values: 30 for width and height, 1 for the shape
    // and 8 for the font size; names become empty and positions 0.
    for (const QJsonValue& v : nodeArray) {
        const QJsonObject j = v.toObject();
        DiagramNode node;
        node.name = j["name"].toString();
        node.label = j["label"].toString();
        node.left = j["left"].toInt();
        node.top = j["top"].toInt();
        node.width = j["width"].toInt(30);
        node.height = j["height"].toInt(30);
        // Limits the number to 0..3 before the cast, so a stored 7 becomes level 3 and a negative
        // number level 0.
        node.level = NodeLevel(std::clamp(j["level"].toInt(), 0, 3));
        node.gradientColor = StoredColor(j["color"].toInteger());
        node.shape = j["shape"].toInt(1);
        node.fontName = j["fontName"].toString();
        node.fontStyle = j["fontStyle"].toInt();
        node.fontSize = j["fontSize"].toInt(8);
        node.fontColor = StoredColor(j["fontColor"].toInteger());
        out.nodes.push_back(node);
    }
    for (const QJsonValue& v : o["links"].toArray()) {
        const QJsonObject j = v.toObject();
        DiagramLink link;
        link.name = j["name"].toString();
        // The fallback -1 makes a missing end fail the range test below. One bad link refuses the
        // whole diagram, so every link that is kept points at an existing node.
        link.source = j["source"].toInt(-1);
        link.target = j["target"].toInt(-1);
        if (link.source < 0 || link.source >= n || link.target < 0 || link.target >= n)
            return false;
        link.value = j["value"].toDouble();
        link.text = j["text"].toString();
        link.number = j["number"].toInt();
        link.visible = j["visible"].toBool(true);
        link.bridge = j["bridge"].toBool(false);
        link.penWidth = j["penWidth"].toInt(1);
        link.penColor = StoredColor(j["penColor"].toInteger(kLinkGray));
        link.penStyle = j["penStyle"].toInt();
        link.fontSize = j["fontSize"].toInt(5);
        out.links.push_back(link);
    }
    for (const QJsonValue& v : o["nodeItems"].toArray()) {
        // A pair that is too short does no harm to the loop: QJsonArray::at gives an undefined
        // value beyond the end, which reads as an empty label or 0.
        const QJsonArray pair = v.toArray();
        out.NodeItems.add(pair.at(0).toString(), pair.at(1).toInt());
    }
    out.NodeDistanceMatrix = Matrix2d(n, n);
    for (int r = 0; r < n; ++r) {
        // Each row must hold n values, which together with the earlier row count makes the matrix
        // square.
        const QJsonArray row = distances.at(r).toArray();
        if (row.size() != n)
            return false;
        for (int c = 0; c < n; ++c)
            out.NodeDistanceMatrix.Set(r + 1, c + 1, row.at(c).toDouble());
    }
    for (const QJsonValue& v : o["linkValues"].toArray())
        out.LinkValues.push_back({ v.toArray().at(0).toDouble(), v.toArray().at(1).toInt() });
    readLabels(o["targets"].toArray(), out.TargetItems);
    readLabels(o["firstLevel"].toArray(), out.FirstLevelItems);
    readLabels(o["secondLevel"].toArray(), out.SecondLevelItems);
    // A missing slider gives an empty array here, and both of its values then take the fallbacks
    // used below.
    const QJsonArray slider = o["slider"].toArray();
    // What the diagram keeps across loads: its matrix, labels, styles, sizes and generator.
    d.TargetItems = out.TargetItems;
    d.FirstLevelItems = out.FirstLevelItems;
    d.SecondLevelItems = out.SecondLevelItems;
    d.NodeItems = out.NodeItems;
    d.NodeDistanceMatrix = std::move(out.NodeDistanceMatrix);
    d.LinkValues = std::move(out.LinkValues);
    d.nodes = std::move(out.nodes);
    d.links = std::move(out.links);
    // The current value of d is the fallback for these four settings, so a key absent from the
    // bytes leaves the setting alone.
    d.NeighbourThreshold = o["neighbourThreshold"].toDouble(d.NeighbourThreshold);
    d.LinkThreshold = o["linkThreshold"].toDouble(d.LinkThreshold);
    d.SelectionMode = o["selectionMode"].toInt(d.SelectionMode);
    d.LayoutKind = o["layoutKind"].toInt(d.LayoutKind);
    // Has to come after the links are moved into d, because the fallback is the number of loaded
    // links. The position in turn falls back to the maximum set here.
    d.sliderMaximum = slider.at(0).toInt(int(d.links.size()));
    d.sliderPosition = slider.at(1).toInt(d.sliderMaximum);
    // Leaves a single zero entry, dropping the component sizes that belonged to the previous
    // diagram.
    d.ComponentSizes.assign(1, 0);
    return true;
}

// ---- Undo ring

void DiagramUndoRing::SaveToBuffer(const QByteArray& diagram)
{
    // w_ is the slot the next save goes to. keepPresent can push it to kSize when it fills the
    // last slot, so it is wrapped before use.
    w_ %= kSize;
    // An existing slot is overwritten, which in a full ring drops the oldest diagram; otherwise
    // the list grows until it has slot w_.
    if (w_ < int(streams_.size()))
        streams_[size_t(w_)] = diagram;
    else
        streams_.resize(size_t(w_) + 1, diagram);
    w_ = (w_ + 1) % kSize;
    // c_ is the slot of the diagram on screen. After a save it equals w_: the present diagram has
    // no copy of its own yet and stands just after the saved one.
    c_ = w_;
}

// Stores the diagram on screen in its slot before a step away from it, so that a later step can
// return to it with its latest changes. If the slot does not exist yet it is appended and w_ moves
// past it, which keeps the next save from overwriting it.
void DiagramUndoRing::keepPresent(const QByteArray& present)
{
    if (c_ >= int(streams_.size())) {
        streams_.resize(size_t(c_) + 1);
        ++w_;
    }
    streams_[size_t(c_)] = present;
}

// Example with room left in the ring: after three saves w_ and c_ are 3. The present diagram goes
// to slot 3, w_ becomes 4, c_ becomes 2 and the third saved diagram is returned. From slot 0 the
// step wraps to the last slot; on an empty ring the present diagram itself comes back.
QByteArray DiagramUndoRing::Previous(const QByteArray& present)
{
    keepPresent(present);
    c_ = c_ == 0 ? int(streams_.size()) - 1 : c_ - 1;
    return streams_[size_t(c_)];
}

// Mirrors Previous, wrapping from the last slot to 0. Neither method checks whether the step makes
// sense; previousEnabled and nextEnabled answer that.
QByteArray DiagramUndoRing::Next(const QByteArray& present)
{
    keepPresent(present);
    c_ = c_ + 1 >= int(streams_.size()) ? 0 : c_ + 1;
    return streams_[size_t(c_)];
}

bool DiagramUndoRing::previousEnabled() const
{
    // Once the ring has wrapped, the step back must not reach slot w_, the end of the history:
    // with w_ = 3 it is refused at c_ = 4. Before that, slot 0 is simply the oldest.
    if (int(streams_.size()) >= kSize)
        return (c_ - 1) % kSize != w_; // the remainder keeps the sign: -1 for c = 0
    return c_ > 0;
}

bool DiagramUndoRing::nextEnabled() const
{
    if (int(streams_.size()) >= kSize)
        return c_ != w_;
    // While the ring is filling, w_ - 1 is the last stored slot. Right after a save c_ equals w_,
    // so there is nothing to step forward to; after one Previous, c_ is w_ - 2 and the step is
    // allowed.
    return c_ < w_ - 1;
}

void DiagramUndoRing::ClearBuffer()
{
    streams_.clear();
    // Both indexes must return to 0 with the list, since an index left over would make the next
    // save or step create slots in front of it.
    w_ = c_ = 0;
}

// ---- Settings

namespace
{
    // Each key falls back on its own to the level's default, so a section with only some of its
    // keys gives a mix of stored and default values.
    LevelStyle readLevel(const IniFile& ini, const QString& section, const LevelStyle& defaults)
    {
        LevelStyle s;
        s.size = ini.readInteger(section, QStringLiteral("Size"), defaults.size);
        s.shapeIndex = ini.readInteger(section, QStringLiteral("Shape"), defaults.shapeIndex);
        s.fontName = ini.readString(section, QStringLiteral("FontName"), defaults.fontName);
        s.fontStyle = ini.readInteger(section, QStringLiteral("FontStyle"), defaults.fontStyle);
        s.fontSize = ini.readInteger(section, QStringLiteral("FontSize"), defaults.fontSize);
        s.fontColor = StoredColor(ini.readInteger(section, QStringLiteral("FontColor"), int(defaults.fontColor)));
        s.color = StoredColor(ini.readInteger(section, QStringLiteral("Color"), int(defaults.color)));
        return s;
    }

    // Uses the same keys as readLevel and stores colours as plain integers, the form readLevel
    // converts back; a key changed in one must be changed in the other.
    void writeLevel(IniFile& ini, const QString& section, const LevelStyle& s)
    {
        ini.writeInteger(section, QStringLiteral("Size"), s.size);
        ini.writeInteger(section, QStringLiteral("Shape"), s.shapeIndex);
        ini.writeString(section, QStringLiteral("FontName"), s.fontName);
        ini.writeInteger(section, QStringLiteral("FontStyle"), s.fontStyle);
        ini.writeInteger(section, QStringLiteral("FontSize"), s.fontSize);
        ini.writeInteger(section, QStringLiteral("FontColor"), int(s.fontColor));
        ini.writeInteger(section, QStringLiteral("Color"), int(s.color));
    }
} // namespace

DiagramStyles ReadDiagramStyles(const IniFile& ini)
{
    // A default-constructed DiagramStyles supplies every fallback, so the built-in look is defined
    // in that type and not repeated here.
    const DiagramStyles defaults;
    DiagramStyles s;
    s.target = readLevel(ini, QStringLiteral("TargetBlocks"), defaults.target);
    s.level1 = readLevel(ini, QStringLiteral("Level1Blocks"), defaults.level1);
    s.level2 = readLevel(ini, QStringLiteral("Level2Blocks"), defaults.level2);
    const QString links = QStringLiteral("LinksOptions");
    s.links.fontName = ini.readString(links, QStringLiteral("FontName"), defaults.links.fontName);
    s.links.fontStyle = ini.readInteger(links, QStringLiteral("FontStyle"), defaults.links.fontStyle);
    s.links.fontSize = ini.readInteger(links, QStringLiteral("FontSize"), defaults.links.fontSize);
    s.links.fontColor = StoredColor(ini.readInteger(links, QStringLiteral("FontColor"), int(defaults.links.fontColor)));
    s.links.penStyle = ini.readInteger(links, QStringLiteral("Style"), defaults.links.penStyle);
    return s;
}

// Section and key names must match ReadDiagramStyles. Links have their own shorter set of keys,
// with the pen style stored under "Style", so they do not go through writeLevel.
void WriteDiagramStyles(IniFile& ini, const DiagramStyles& s)
{
    writeLevel(ini, QStringLiteral("TargetBlocks"), s.target);
    writeLevel(ini, QStringLiteral("Level1Blocks"), s.level1);
    writeLevel(ini, QStringLiteral("Level2Blocks"), s.level2);
    const QString links = QStringLiteral("LinksOptions");
    ini.writeString(links, QStringLiteral("FontName"), s.links.fontName);
    ini.writeInteger(links, QStringLiteral("FontStyle"), s.links.fontStyle);
    ini.writeInteger(links, QStringLiteral("FontSize"), s.links.fontSize);
    ini.writeInteger(links, QStringLiteral("FontColor"), int(s.links.fontColor));
    ini.writeInteger(links, QStringLiteral("Style"), s.links.penStyle);
}

// The fallbacks 30, 8 and 5 equal those LoadDiagram uses for node size, node font and link font,
// so keep the two places in step.
DiagramSizes ReadDiagramSizes(const IniFile& ini)
{
    DiagramSizes s;
    const QString section = QStringLiteral("Link");
    s.nodeSize = ini.readInteger(section, QStringLiteral("Node size"), 30);
    s.nodeTextSize = ini.readInteger(section, QStringLiteral("Node text size"), 8);
    s.linkTextSize = ini.readInteger(section, QStringLiteral("Link text size"), 5);
    return s;
}

// The key names, spaces included, must stay identical to those in ReadDiagramSizes, or the stored
// sizes would be passed over for the fallbacks.
void WriteDiagramSizes(IniFile& ini, const DiagramSizes& s)
{
    const QString section = QStringLiteral("Link");
    ini.writeInteger(section, QStringLiteral("Node size"), s.nodeSize);
    ini.writeInteger(section, QStringLiteral("Node text size"), s.nodeTextSize);
    ini.writeInteger(section, QStringLiteral("Link text size"), s.linkTextSize);
}

} // namespace vx

// The link diagram's bytes (saved and loaded back the same), the ring of ten diagrams, and its styles and
// sizes in the settings file.
#include "cooccurrence/DiagramStore.h"

#include "common/settings/IniFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A five-item similarity matrix feeds one LinkDiagram, and the round-trip and styles tests share
// it; the ring test needs no diagram, as the ring takes plain byte arrays. The matrix is a member
// declared before the diagram because CreateDiagram takes its address: members are destroyed in
// reverse order, so the matrix outlives the diagram. The settings test goes from an absent file,
// through text parsed in memory, to a saved file read by a second IniFile.
struct SmallDiagram {
    Matrix2d matrix { 5, 5 };
    LinkDiagram diagram;
    explicit SmallDiagram(const DiagramStyles& styles = {})
    {
        const QStringList labels { "APPLE", "PEAR", "FIG \"SWEET\"", "KIWI", "LIME" };
        // APPLE's neighbours PEAR and FIG; theirs KIWI and LIME (second level).
        const double pairs[][3] = { { 1, 2, 0.5 }, { 1, 3, 0.4 }, { 2, 4, 0.3 }, { 3, 5, 0.3 }, { 4, 5, 0.2 } };
        for (const auto& p : pairs) {
            // Matrix indices count from 1 and labels from 0: { 2, 4, 0.3 } joins PEAR (labels[1])
            // and KIWI (labels[3]). Both directions are set to keep the matrix symmetric.
            matrix.Set(int(p[0]), int(p[1]), p[2]);
            matrix.Set(int(p[1]), int(p[0]), p[2]);
        }
        // Set before CreateDiagram, so that the nodes are built with these styles; the settings
        // test reads them back from the nodes.
        diagram.styles = styles;
        diagram.CreateDiagram(&matrix, labels, 2, { "APPLE" });
    }
};

} // namespace

TEST(DiagramStore, SavedDiagramLoadsBackTheSame)
{
    SmallDiagram a;
    LinkDiagram& d = a.diagram;
    ASSERT_GT(d.nodes.size(), size_t(2));
    d.SetSliderPosition(d.sliderMaximum - 1);
    const QByteArray bytes = SaveDiagram(d);
    LinkDiagram loaded;
    ASSERT_TRUE(LoadDiagram(bytes, loaded));
    // Comparing the bytes of a second save covers every saved value without naming it, but a value
    // that SaveDiagram leaves out would go unnoticed.
    EXPECT_EQ(SaveDiagram(loaded), bytes);
    EXPECT_EQ(loaded.nodes.size(), d.nodes.size());
    EXPECT_EQ(loaded.NodeItems.labels(), d.NodeItems.labels());
    EXPECT_EQ(loaded.TargetItems.labels(), QStringList { "APPLE" });
    // Damaged or foreign bytes leave the diagram as it was.
    for (const QByteArray& bad : { QByteArray("{\"format\":\"vx-chart\",\"version\":1}"), QByteArray("not json"),
             QByteArray(bytes).replace("\"source\":0", "\"source\":99") }) {
        // If the pattern for the link source does not occur, replace changes nothing and the bytes
        // are still good, so they must not be expected to fail.
        if (bad == bytes)
            continue;
        LinkDiagram untouched;
        untouched.LinkThreshold = 0.5;
        EXPECT_FALSE(LoadDiagram(bad, untouched));
        EXPECT_DOUBLE_EQ(untouched.LinkThreshold, 0.5);
    }
}

TEST(DiagramStore, UndoRingOfTen)
{
    DiagramUndoRing ring;
    // Saves 0 to 9 fill the ten slots; the eleventh wraps round to slot 0, which leaves the write
    // index at 1 and the count at 10.
    for (int i = 0; i < 11; ++i)
        ring.SaveToBuffer(QByteArray::number(i));
    EXPECT_EQ(ring.count(), 10);
    EXPECT_EQ(ring.writeIndex(), 1);
    EXPECT_EQ(ring.currentIndex(), 1);

    // Previous right after a save keeps the present diagram, so Next returns to it.
    DiagramUndoRing r;
    r.SaveToBuffer("first");
    r.SaveToBuffer("second");
    EXPECT_TRUE(r.previousEnabled());
    EXPECT_FALSE(r.nextEnabled());
    EXPECT_EQ(r.Previous("present"), QByteArray("second"));
    // The two saved diagrams and "present", which Previous stored before stepping back.
    EXPECT_EQ(r.count(), 3);
    EXPECT_TRUE(r.nextEnabled());
    EXPECT_EQ(r.Next("second"), QByteArray("present"));
    EXPECT_EQ(r.Previous("present"), QByteArray("second"));
    EXPECT_EQ(r.Previous("second"), QByteArray("first"));
    EXPECT_FALSE(r.previousEnabled());
    r.ClearBuffer();
    EXPECT_EQ(r.count(), 0);
    EXPECT_EQ(r.writeIndex(), 0);
}

TEST(DiagramStore, StylesAndSizesInTheSettingsFile)
{
    QTemporaryDir dir;
    IniFile empty(dir.filePath("verbarix.ini"));
    const DiagramStyles defaults = ReadDiagramStyles(empty);
    struct Case {
        const LevelStyle* style;
        StoredColor color;
    };
    for (const Case& c : { Case { &defaults.target, 255u }, Case { &defaults.level1, 14325852u },
             Case { &defaults.level2, 12639424u } }) {
        EXPECT_EQ(c.style->size, 30);
        EXPECT_EQ(c.style->shapeIndex, 1);
        EXPECT_EQ(c.style->fontName, QStringLiteral("Tahoma"));
        EXPECT_EQ(c.style->fontStyle, 0);
        EXPECT_EQ(c.style->fontSize, 8);
        EXPECT_EQ(c.style->color, c.color);
    }
    EXPECT_EQ(defaults.links.fontSize, 6);
    EXPECT_EQ(defaults.links.penStyle, 0);
    const DiagramSizes sizes = ReadDiagramSizes(empty);
    EXPECT_EQ(sizes.nodeSize, 30);
    EXPECT_EQ(sizes.nodeTextSize, 8);
    // The link text has two separate defaults: 5 among the sizes here, 6 among the link styles
    // above.
    EXPECT_EQ(sizes.linkTextSize, 5);

    // Only "Level2Blocks" "FontStyle" = 1: bold second-level nodes, plain first-level ones.
    IniFile ini(dir.filePath("verbarix.ini"));
    ini.parse(QStringLiteral("[Level2Blocks]\r\nFontStyle=1\r\n"));
    SmallDiagram a(ReadDiagramStyles(ini));
    int second = 0;
    for (const DiagramNode& n : a.diagram.nodes) {
        if (n.level == NodeLevel::SecondLevel) {
            ++second;
            EXPECT_EQ(n.fontStyle & 1, 1) << n.label.toStdString();
        } else {
            EXPECT_EQ(n.fontStyle & 1, 0) << n.label.toStdString();
        }
    }
    // Without a second-level node the bold check in the loop would pass without testing anything.
    EXPECT_GT(second, 0);

    // Written and read back.
    DiagramStyles changed = defaults;
    changed.level1.shapeIndex = 3;
    changed.links.penStyle = 2;
    WriteDiagramStyles(ini, changed);
    DiagramSizes bigger { 40, 9, 6, 2.0 };
    WriteDiagramSizes(ini, bigger);
    ini.save();
    // A second object reads from the disk, so values that stayed only in the first one's memory
    // would be missed.
    const IniFile again(dir.filePath("verbarix.ini"));
    EXPECT_EQ(ReadDiagramStyles(again).level1.shapeIndex, 3);
    EXPECT_EQ(ReadDiagramStyles(again).links.penStyle, 2);
    EXPECT_EQ(ReadDiagramSizes(again).nodeSize, 40);
    // 2.0 was written, so a factor that large does not survive the round trip.
    EXPECT_DOUBLE_EQ(ReadDiagramSizes(again).edgeFactor, 1.0);
}

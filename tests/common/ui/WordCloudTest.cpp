// The word cloud: layout invariants on random weights, coverage and weight rules, colours, the rescale
// on resize, clicks, and the XML read back by Python's own XML parser.
#include "common/look/ChartPalettes.h"
#include "common/ui/WordCloud.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The same seed gives the same weights, so a failing layout can be repeated. bounded(400) yields 0
// to 399, and the added 1 keeps weights off 0, which AddWord refuses.
void fillRandom(WordCloud& cloud, int count, quint32 seed)
{
    QRandomGenerator rng(seed);
    for (int i = 0; i < count; ++i)
        cloud.AddWord(QStringLiteral("word%1").arg(i), 1 + int(rng.bounded(400)));
}

// Checks that the placed words lie inside the cloud and that no two of them overlap; words that
// found no room are passed over. An ASSERT failing in here leaves this helper only, and the
// calling test goes on.
void expectSoundLayout(const WordCloud& cloud)
{
    std::vector<const WordCloud::Word*> placed;
    for (const auto& w : cloud.words())
        if (w->placed)
            placed.push_back(w.get());
    ASSERT_EQ(int(placed.size()), cloud.placedCount());
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(cloud.insideCloud(placed[i]->box)) << placed[i]->text.toStdString();
        // Starting at i + 1 compares a pair once and keeps a word from being held against itself.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i]->box.overlaps(placed[j]->box))
                << placed[i]->text.toStdString() << " / " << placed[j]->text.toStdString();
    }
}

} // namespace

TEST(WordCloud, HalvingAndRoundingRules)
{
    struct {
        int v, half;
    } const halves[] = { { 0, 0 }, { 5, 3 }, { 4, 2 }, { -1, 1 }, { -3, 0 }, { -4, -2 } };
    // Even numbers are halved exactly. Odd ones are divided towards zero and then raised by 1: 5
    // gives 2 + 1 = 3, -1 gives 0 + 1 = 1, -3 gives -1 + 1 = 0.
    for (const auto& c : halves)
        EXPECT_EQ(CloudHalf(c.v), c.half) << c.v;
    EXPECT_EQ(RoundHalfUp(2.5), 3);
    EXPECT_EQ(RoundHalfUp(2.49), 2);
    // Up means towards the larger number, so -2.5 gives -2, where std::lround would give -3.
    EXPECT_EQ(RoundHalfUp(-2.5), -2);
}

TEST(WordCloud, RandomWeightsNeverOverlapAndStayInside)
{
    for (const auto shape : { WordCloud::Shape::Rectangle, WordCloud::Shape::Ellipse }) {
        for (const bool center : { true, false }) {
            for (quint32 seed : { 1u, 7u, 42u }) {
                WordCloud cloud;
                cloud.resize(800, 600);
                cloud.setSeed(seed);
                cloud.cloudShape = shape;
                cloud.placeWordAtCenter = center;
                cloud.setCoverage(90);
                fillRandom(cloud, 50, seed);
                cloud.LayoutWords(true);
                // How many words fit depends on shape and seed, so just one is demanded; the real
                // check is the soundness of what was placed.
                EXPECT_GT(cloud.placedCount(), 0);
                expectSoundLayout(cloud);
            }
        }
    }
}

TEST(WordCloud, NothingToLayOut)
{
    WordCloud empty;
    empty.resize(400, 300);
    EXPECT_FALSE(empty.LayoutWords(true));

    WordCloud squeezed;
    // The margin is 10 on each side, so 15 - 20 leaves less than nothing to lay out in.
    squeezed.resize(15, 15);
    squeezed.AddWord(QStringLiteral("a"), 3);
    EXPECT_FALSE(squeezed.LayoutWords(true)) << "margins larger than the control leave no layout area";
    // A refused word is reported by -1 instead of an index: here for an empty text, below for a
    // weight of 0.
    EXPECT_EQ(squeezed.AddWord(QString(), 3), -1);
    EXPECT_EQ(squeezed.AddWord(QStringLiteral("b"), 0), -1);

    // Laid out before its panel gave it room (a chart filled while its panel was still at a new
    // control's size, or had none): the words are laid out once it gets room, not left blank.
    for (const QSize early : { QSize(0, 0), QSize(30, 20) }) {
        WordCloud waiting;
        waiting.resize(early);
        fillRandom(waiting, 20, 3);
        // A false here must not be final: the cloud has to remember that its words still wait for
        // a layout.
        EXPECT_FALSE(waiting.LayoutWords(true));
        EXPECT_EQ(waiting.placedCount(), 0);
        waiting.resize(800, 600);
        waiting.show();
        // Resizing and showing leave work in the event queue, and no event loop runs in a test, so
        // it is delivered by hand before the words are counted.
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(waiting.placedCount(), 0) << early.width() << " x " << early.height();
        expectSoundLayout(waiting);
    }
}

// A cloud laid out off screen (its page hidden, its panel not laid out yet) is laid out again once it is
// on screen at its size: a rescale of a picture made for another size would leave most of it blank.
TEST(WordCloud, LaidOutOffScreenIsLaidOutAgainAtItsSizeOnScreen)
{
    struct {
        const char* what;
        QSize before; // the size given while hidden; empty: never given one (a new control's 100 x 30)
    } const cases[] = { { "never sized", QSize() }, { "sized while hidden", QSize(300, 120) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget page;
        // The page owns the cloud and deletes it, so there is no delete here.
        auto* cloud = new WordCloud(&page);
        // A default QSize is invalid, so the "never sized" case skips this and keeps a new
        // control's size.
        if (c.before.isValid())
            cloud->resize(c.before);
        cloud->setSeed(5);
        fillRandom(*cloud, 40, 5);
        cloud->LayoutWords(true);
        const int offScreen = cloud->layoutCount();
        // The page shows, and its layout gives the cloud its room afterwards.
        page.resize(820, 620);
        page.show();
        // The size comes after show() on purpose: being shown must not use up the pending layout
        // while the cloud still has its old size.
        cloud->setGeometry(0, 0, 800, 600);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_GT(cloud->layoutCount(), offScreen);
        // The first is the area the last layout was made for, the second the area of the present
        // size. After a mere rescale they would differ.
        EXPECT_EQ(cloud->startingBounds(), cloud->layoutRect()) << "laid out for the size it shows at";
        EXPECT_GT(cloud->placedCount(), 30);
        expectSoundLayout(*cloud);
        // Laid out on screen, a resize rescales as before.
        const int onScreen = cloud->layoutCount();
        cloud->resize(400, 300);
        QCoreApplication::processEvents();
        // The count rises with a full layout but not with a rescale, which is how the two are told
        // apart.
        EXPECT_EQ(cloud->layoutCount(), onScreen);
    }
}

TEST(WordCloud, CoverageBounds)
{
    struct {
        int set, read;
    } const cases[] = { { 0, 1 }, { 150, 100 }, { 60, 60 }, { 1, 1 }, { 100, 100 } };
    for (const auto& c : cases) {
        WordCloud cloud;
        // Starting at 50 shows that a value out of range is moved to the nearest limit: if 0 or
        // 150 were simply ignored, 50 would be read back.
        cloud.setCoverage(50);
        cloud.setCoverage(c.set);
        EXPECT_EQ(cloud.Coverage(), c.read) << c.set;
        EXPECT_DOUBLE_EQ(cloud.workingCoverage(), cloud.coverageFraction());
    }
}

TEST(WordCloud, TopWeightAbove1024ScalesTheWeights)
{
    // The larger top is halved to reach 1024, and the lower weight follows: 100 * 1024 / 2048 =
    // 50. A top of exactly 1024 is at the limit and leaves 100 alone.
    for (const int top : { 2048, 1024 }) {
        WordCloud cloud;
        cloud.resize(800, 600);
        cloud.setSeed(3);
        cloud.AddWord(QStringLiteral("top"), top);
        cloud.AddWord(QStringLiteral("low"), 100);
        cloud.LayoutWords(true);
        EXPECT_EQ(cloud.largestWeight(), top == 2048 ? 1024 : 1024);
        EXPECT_EQ(cloud.smallestWeight(), top == 2048 ? 50 : 100);
    }
}

TEST(WordCloud, Colours)
{
    WordCloud cloud;
    cloud.resize(800, 600);
    cloud.setSeed(5);
    for (int i = 0; i < 5; ++i)
        cloud.AddWord(QStringLiteral("same%1").arg(i), 10);
    // Equal weights leave no span between smallest and largest to divide by, so this case needs
    // its own rule. Start and end differ here so that the choice of the end colour can be seen.
    cloud.gradient = { winColor(128, 128, 128), WordCloud::kNoColor, winColor(200, 0, 0) };
    cloud.LayoutWords(true);
    cloud.SetColors();
    for (const auto& w : cloud.words())
        EXPECT_EQ(w->textColor, winColor(200, 0, 0)) << "equal weights take the end colour";

    // Entry 50 of a three-colour gradient is the middle colour; Blend rounds each channel.
    cloud.gradient = { winColor(0, 0, 0), winColor(100, 100, 100), winColor(255, 255, 255) };
    EXPECT_EQ(cloud.gradientEntry(50), winColor(100, 100, 100));
    // The entries count from 1 to 100; a 0 is taken as the first one.
    EXPECT_EQ(cloud.gradientEntry(0), cloud.gradientEntry(1));
    EXPECT_EQ(cloud.gradientEntry(100), winColor(255, 255, 255));

    WordCloud many;
    many.resize(800, 600);
    many.setSeed(5);
    // The weights fall from 100 to 89, so the order by weight is also the order of adding, and an
    // index names the same word either way.
    for (int i = 0; i < 12; ++i)
        many.AddWord(QStringLiteral("w%1").arg(i), 100 - i);
    many.usePalette = true;
    many.palette = 3; // "Solid", 8 colours
    many.LayoutWords(true);
    many.SetColors();
    // The cloud counts palettes from 0 and this function from 1, so 3 there and 4 here mean the
    // same palette.
    const QList<WinColor> solid = ChartPaletteColors(4);
    ASSERT_EQ(solid.size(), 8);
    // Colours are dealt out by position and start over after the eighth, so word 8 has the colour
    // of word 0.
    EXPECT_EQ(many.words()[8]->textColor, many.words()[0]->textColor);
    EXPECT_EQ(many.words()[0]->textColor, solid[0]);
    EXPECT_EQ(many.words()[3]->textColor, solid[3]);
}

TEST(WordCloud, ShrinkingRescalesWithoutNewLayout)
{
    WordCloud cloud;
    cloud.resize(800, 600);
    cloud.show();
    cloud.setSeed(11);
    fillRandom(cloud, 30, 11);
    cloud.LayoutWords(true);
    const int layouts = cloud.layoutCount();
    std::vector<CloudBox> before;
    // Copies are needed, since the resize changes the boxes in the words themselves.
    for (const auto& w : cloud.words())
        before.push_back(w->box);
    const CloudBox area = cloud.startingBounds();

    cloud.resize(400 + 10, 300 + 10); // layout area 390 x 290: the old 780 x 580 at half size
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cloud.layoutCount(), layouts);
    for (size_t i = 0; i < before.size(); ++i) {
        if (!cloud.words()[i]->placed)
            continue;
        const CloudBox& b = cloud.words()[i]->box;
        // The distance from the old area's edge is halved, then the margin of 10, which does not
        // shrink, is added: a left edge 100 into the area ends up at 10 + 50 = 60.
        const double expectLeft = 10 + (before[i].left - area.left) / 2.0;
        const double expectTop = 10 + (before[i].top - area.top) / 2.0;
        // Boxes have whole-number edges, so rounding may move one by a pixel.
        EXPECT_NEAR(b.left, expectLeft, 1.01);
        EXPECT_NEAR(b.top, expectTop, 1.01);
        EXPECT_NEAR(b.width(), before[i].width() / 2.0, 1.01);
        EXPECT_NEAR(b.height(), before[i].height() / 2.0, 1.01);
    }
    // Back to the first size: every word where the layout put it.
    cloud.resize(800, 600);
    QCoreApplication::sendPostedEvents();
    for (size_t i = 0; i < before.size(); ++i) {
        if (cloud.words()[i]->placed)
            EXPECT_EQ(cloud.words()[i]->box, before[i]);
    }
}

TEST(WordCloud, ClicksHighlightAndRemovingTheLastWordClears)
{
    WordCloud cloud;
    cloud.resize(600, 400);
    cloud.setSeed(2);
    cloud.AddWord(QStringLiteral("alpha"), 20);
    cloud.AddWord(QStringLiteral("beta"), 10);
    ASSERT_TRUE(cloud.LayoutWords(true));
    const CloudBox b = cloud.words()[0]->box;
    // One pixel in from the corner is surely inside the box. The word returned still belongs to
    // the cloud.
    WordCloud::Word* hit = cloud.clickAt(QPoint(b.left + 1, b.top + 1));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text, QStringLiteral("alpha"));
    EXPECT_TRUE(hit->highlighted);
    // This point lies in the margin, where no word is placed. A click on nothing returns null and
    // also takes the highlight off the word hit before.
    EXPECT_EQ(cloud.clickAt(QPoint(2, 2)), nullptr);
    EXPECT_FALSE(cloud.words()[0]->highlighted);

    cloud.RemoveWord(QStringLiteral("alpha"));
    cloud.RemoveWord(QStringLiteral("beta"));
    EXPECT_TRUE(cloud.words().empty());
    EXPECT_EQ(cloud.largestWeight(), 0);
    const QImage shot = cloud.picture();
    // The middle of the picture must be plain background, so the removed words are gone from the
    // drawing and not just from the list.
    EXPECT_EQ(shot.pixelColor(300, 200), QColor(Qt::white));
}

TEST(WordCloud, XmlParsesInPythonWithItsElementOrder)
{
    WordCloud cloud;
    cloud.resize(600, 400);
    cloud.setSeed(9);
    // "&" and "<" have to be escaped or the parser rejects the whole file; the Greek and Japanese
    // words check that the bytes really are the UTF-8 the header declares.
    cloud.AddWord(QStringLiteral("R&D"), 30);
    cloud.AddWord(QStringLiteral("a<b"), 20);
    cloud.AddWord(QStringLiteral("Ελληνικά"), 15);
    cloud.AddWord(QStringLiteral("日本語"), 10);
    cloud.LayoutWords(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.xml"));
    ASSERT_TRUE(vxtest::writeFile(path, cloud.SaveToStream()));
    const QString script = QStringLiteral(R"(
import sys, xml.etree.ElementTree as ET
raw = open(sys.argv[1], 'rb').read()
assert raw.startswith(b'<?xml version="1.0" encoding="UTF-8"?>'), raw[:60]
root = ET.fromstring(raw)
assert root.tag == 'WordCloud' and root.get('version') == '1.0'
print(','.join(c.tag for c in root))
print(','.join(c.tag for c in root.find('Gradient')))
for w in root.find('Words'):
    print('|'.join([w.find('Text').text] + [c.tag for c in w]))
print(root.find('Coverage').text, root.find('Shadow').text)
)");
    const vxtest::ProcessResult r = vxtest::runPython(script, { path });
    // A failed assert in the script or XML that cannot be parsed ends Python with another code,
    // and its error text then explains the failure.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split(QLatin1Char('\n'));
    // Two lines of element order, four words, and one with coverage and shadow. Trimming drops the
    // last line break, which would count as an eighth, empty line.
    ASSERT_EQ(lines.size(), 7) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("BackgroundColor,Coverage,Shadow,Gradient,Font,StartingBounds,Words"));
    EXPECT_EQ(lines[1], QStringLiteral("StartColor,MiddleColor,EndColor"));
    const QString fields = QStringLiteral("|Text,TextColor,Weight,FontSize,StartingBounds").replace(',', '|');
    EXPECT_EQ(lines[2], QStringLiteral("R&D") + fields);
    EXPECT_EQ(lines[3], QStringLiteral("a<b") + fields);
    EXPECT_EQ(lines[4], QStringLiteral("Ελληνικά") + fields);
    EXPECT_EQ(lines[5], QStringLiteral("日本語") + fields);
    // Neither value was set here, so these are a new cloud's own: coverage is written as a
    // fraction, not in percent.
    EXPECT_EQ(lines[6], QStringLiteral("0.6 true"));
}

TEST(WordCloud, FiftyWordsLayOutQuickly)
{
    // Bound for a loaded machine, on this thread's processor time: a blowup, not slowness (the benchmark
    // measures the real figure).
    WordCloud cloud;
    cloud.resize(800, 600);
    cloud.setSeed(4);
    cloud.setCoverage(90);
    fillRandom(cloud, 50, 4);
    vxtest::ProcessorClock t;
    // The clock starts after the words are added, so the layout alone is measured.
    t.start();
    cloud.LayoutWords(true);
    EXPECT_LT(t.elapsed(), 5000);
    // Speed counts for nothing if it comes from skipping the overlap rules, so the result is
    // checked as well.
    expectSoundLayout(cloud);
}

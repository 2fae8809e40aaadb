// The topic window driven through its widgets on the planted corpus: the minimum of 20 items, the topic
// maximum, a run that fills the grid with FREQ, CASES and % CASES equal to a numpy recomputation, Stop,
// and the options dialog's enabled controls.
#include "topics/TopicRunState.h"
#include "topics/ui/TopicOptionsDialog.h"
#include "topics/ui/TopicRunWindow.h"
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProgramState.h"
#include "common/ui/ScriptedDialogs.h"
#include "common/ui/StringGrid.h"
#include "common/ui/UserDialogs.h"
#include "mainwindow/ProgramSettings.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

struct Corpus {
    QStringList items;
    std::vector<QStringList> documents; // words in order
    std::vector<QSet<QString>> paragraphs;
};

Corpus readCorpus()
{
    Corpus c;
    QFile f(vxtest::fixture(QStringLiteral("topics/planted.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> words;
    QStringList document;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!document.isEmpty())
                c.documents.push_back(document);
            document.clear();
            continue;
        }
        const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        document += tokens;
        c.paragraphs.push_back(QSet<QString>(tokens.begin(), tokens.end()));
        words.unite(c.paragraphs.back());
    }
    c.items = QStringList(words.begin(), words.end());
    c.items.sort();
    return c;
}

class ParagraphSource : public TopicRunSource
{
public:
    explicit ParagraphSource(const Corpus& c)
        : corpus(c)
    {
    }
    QStringList items() override { return corpus.items; }
    qint64 segmentTotal(const QString&) override { return qint64(corpus.paragraphs.size()); }
    bool cooccurrence(const QStringList& items, const QString&, CountMatrix& counts,
        const std::function<void(int)>& progress) override
    {
        counts.resize(int(items.size()), 0);
        for (const QSet<QString>& p : corpus.paragraphs)
            for (int i = 0; i < items.size(); ++i)
                if (p.contains(items[i]))
                    for (int j = 0; j < items.size(); ++j)
                        if (p.contains(items[j]))
                            ++counts(i, j);
        if (progress)
            progress(50);
        return true;
    }
    const Corpus& corpus;
};

class TopicWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setUserDialogs(&dialogs);
        topicRunState() = TopicRunState {};
        programState().WorkFolder = work.path() + QLatin1Char('/');
        mainOptions().setValue(QStringLiteral("ExtractionSettings.isRandomSeed"), false);
        mainOptions().setValue(QStringLiteral("ExtractionSettings.SeedValue"), QStringLiteral("7"));
        mainOptions().setValue(QStringLiteral("ExtractionSettings.SegmentBy"), 1);
        corpus = readCorpus();
        window.includedItems = [this] { return corpus.items; };
        window.sourceFactory = [this] { return std::make_unique<ParagraphSource>(corpus); };
        window.recordFrequencies = [this] {
            std::vector<std::vector<double>> records;
            for (const QStringList& d : corpus.documents) {
                std::vector<double> counts(std::size_t(corpus.items.size()), 0.0);
                for (const QString& w : d)
                    counts[std::size_t(corpus.items.indexOf(w))] += 1;
                records.push_back(counts);
            }
            return records;
        };
        window.nbTopics()->setValue(5);
    }
    void TearDown() override
    {
        setUserDialogs(nullptr);
        mainOptions().reset();
        programState() = ProgramState {};
    }
    ScriptedDialogs dialogs;
    QTemporaryDir work;
    Corpus corpus;
    TopicWindow window;
};

} // namespace

TEST_F(TopicWindowTest, TooFewItemsAndTheTopicMaximum)
{
    corpus.items = corpus.items.mid(0, 19);
    window.runButton()->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList({ "Not enough items for topic extraction (minimum 20)!" }));
    EXPECT_TRUE(window.grid()->cell(ColKeywords, 1).isEmpty());
    EXPECT_FALSE(QFile::exists(work.filePath("NMF.OUT")));

    const struct {
        int items, maximum;
    } cases[] = { { 600, 120 }, { 2000, 300 }, { 5000, 300 }, { 20, 4 } };
    for (const auto& c : cases) {
        window.nbTopics()->setMaximum(500);
        window.nbTopics()->setValue(500);
        window.setTopicMaximum(c.items);
        EXPECT_EQ(window.nbTopics()->maximum(), std::max(3, c.maximum)) << c.items;
        EXPECT_EQ(window.nbTopics()->value(), std::max(3, c.maximum)) << c.items; // a larger value is lowered
    }
}

TEST_F(TopicWindowTest, RunFillsTheGridAndFrequenciesMatchNumpy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed";
    window.runButton()->click();
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('|').toStdString();
    StringGrid* g = window.grid();
    ASSERT_EQ(g->rowCount(), 6);
    EXPECT_EQ(g->cell(ColKeywords, 0), QStringLiteral("KEYWORDS"));
    QJsonArray rows;
    double previous = 2;
    for (int r = 1; r < g->rowCount(); ++r) {
        EXPECT_FALSE(g->cell(ColKeywords, r).isEmpty());
        const double coherence = g->cell(ColCoherence, r).toDouble();
        EXPECT_LE(coherence, previous) << "rows by coherence, highest first";
        previous = coherence;
        const int cases = g->cell(ColCases, r).toInt();
        EXPECT_EQ(g->cell(ColPercentCases, r), QString::number(100.0 * cases / 60, 'f', 2) + "%");
        rows.append(QJsonArray { g->cell(ColNo, r).toInt(), g->cell(ColFreq, r).toInt(), cases });
    }
    EXPECT_TRUE(window.saveButton()->isEnabled());
    EXPECT_TRUE(window.statusText().startsWith("Coherence:  R= ")) << window.statusText().toStdString();
    EXPECT_TRUE(window.statusText().endsWith("   Seed=7"));
    EXPECT_TRUE(window.modelTitle().startsWith("Extraction of 5 topics with NNMF by by Paragraph (Loading >= 0.30)"))
        << window.modelTitle().toStdString();
    const vxtest::ProcessResult py = vxtest::runPython(
        QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/topics/topic_frequency_check.py")))),
        { vxtest::fixture(QStringLiteral("topics/planted.txt")), work.path(), "0.3",
            QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)) });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
}

TEST_F(TopicWindowTest, StopLeavesTheGridEmpty)
{
    // Stop as soon as the run window shows: the run ends at its next check.
    QTimer::singleShot(0, window.runWindow(), [this] { window.runWindow()->stopButton()->click(); });
    window.runButton()->click();
    EXPECT_TRUE(window.grid()->cell(ColKeywords, 1).isEmpty());
    EXPECT_FALSE(window.saveButton()->isEnabled());
    EXPECT_TRUE(topicRunState().TopicRunStopped);
}

TEST(TopicOptionsDialog, PrincipalAxisEnablesTheCommunalityChoices)
{
    TopicOptionsDialog d;
    EXPECT_EQ(d.typeOfAnalysis()->currentText(), QStringLiteral("Principal Component"));
    EXPECT_FALSE(d.typeOfAnalysis()->isEnabled());
    for (int i = 0; i < 3; ++i) {
        d.typeOfAnalysis()->setCurrentIndex(i);
        EXPECT_EQ(d.commEstimate()->isEnabled(), i == 2);
        EXPECT_EQ(d.heywood()->isEnabled(), i == 2);
        EXPECT_EQ(d.communalityLabel()->isEnabled(), i == 2);
    }
}

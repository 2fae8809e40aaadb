// The topic extraction run on a corpus with five planted topics (tests/fixtures/topics, with its script):
// the work files and measures checked against numpy on the corpus itself, NNMF with a fixed seed and the
// factor analysis recovering the groups, the cached matrices, Stop, and too few topics.
#include "topics/TopicRun.h"
#include "topics/TopicRunState.h"

#include "TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Paragraphs are lines; documents are runs of lines ended by an empty line.
class CorpusSource : public TopicRunSource
{
public:
    // Keeps each paragraph and document as a set of its words and fills the item list from all of
    // them. A document is stored only when an empty line follows it. A text ending in a line break
    // splits into a last empty piece, and that piece closes the final document.
    explicit CorpusSource(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QSet<QString> words;
        QSet<QString> document;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty()) {
                // Several empty lines in a row must not add empty documents, which would raise the
                // total for "R".
                if (!document.isEmpty())
                    documents.push_back(document);
                document.clear();
                continue;
            }
            const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // As a set, a word repeated within a paragraph counts once, so the counts below are
            // numbers of segments, not of occurrences.
            const QSet<QString> paragraph(tokens.begin(), tokens.end());
            paragraphs.push_back(paragraph);
            document.unite(paragraph);
            words.unite(paragraph);
        }
        list = QStringList(words.begin(), words.end());
        // The iteration order of a QSet can change from one process to the next. Sorting gives
        // each item the same matrix index every time, without which a fixed seed would not make
        // runs comparable.
        list.sort();
    }
    QStringList items() override { return list; }
    qint64 segmentTotal(const QString& unit) override
    {
        return unit == QLatin1String("R") ? qint64(documents.size()) : qint64(paragraphs.size());
    }
    // Cell (i, j) is the number of segments holding both items, and the diagonal is the number
    // holding the item itself. A segment with just items 0 and 2 adds one to (0,0), (0,2), (2,0)
    // and (2,2), so the matrix is symmetric.
    bool cooccurrence(const QStringList& items, const QString& unit, CountMatrix& counts,
        const std::function<bool(int)>& progress) override
    {
        // Logged on every call, so a test can tell matrices counted here from matrices taken from
        // the cache.
        units << unit;
        const auto& segments = unit == QLatin1String("R") ? documents : paragraphs;
        counts.resize(int(items.size()), 0);
        for (const QSet<QString>& s : segments)
            for (int i = 0; i < items.size(); ++i)
                if (s.contains(items[i]))
                    for (int j = 0; j < items.size(); ++j)
                        if (s.contains(items[j]))
                            ++counts(i, j);
        // The answer of the callback is ignored: this source never breaks off a count, and a stop
        // comes through the view.
        if (progress)
            progress(100);
        return true;
    }

    QStringList list;
    std::vector<QSet<QString>> paragraphs, documents;
    QStringList units; // the units counted, in order
};

class StopView : public TopicRunView
{
public:
    // Negative means the view never stops the run; 0 stops it at the first processEvents call.
    int stopAfter = -1;
    int events = 0;
    // The run's state, whose stop flag the view sets.
    TopicRunState* state = nullptr;
    QStringList stages;
    void setStage(const QString& text) override { stages << text; }
    void processEvents() override
    {
        // With stopAfter 1 the first call makes events 1, which is not above 1, and the second
        // makes it 2 and sets the flag.
        if (stopAfter >= 0 && ++events > stopAfter && state)
            state->TopicRunStopped = true;
    }
};

QString corpus()
{
    return vxtest::fixture(QStringLiteral("topics/planted.txt"));
}

QString measuresJson(const CoherenceMetrics& m)
{
    QJsonObject o;
    o["coherenceR"] = m.coherenceR;
    o["coherenceQ"] = m.coherenceQ;
    o["coherenceNpmi"] = m.coherenceNpmi;
    o["ratioR"] = m.ratioR;
    o["ratioQ"] = m.ratioQ;
    o["ratioNpmi"] = m.ratioNpmi;
    o["relativeR"] = m.relativeR;
    o["relativeQ"] = m.relativeQ;
    o["relativeNpmi"] = m.relativeNpmi;
    o["uniqueWords"] = m.uniqueWords;
    o["slots"] = m.slotCount;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The settings the tests share. With randomSeed off and the seed at 7 a run can be repeated; each
// test then changes only what it is about.
TopicRunSettings settingsIn(const QString& folder)
{
    TopicRunSettings s;
    s.workFolder = folder;
    s.topicCount = 5;
    s.minWeight = 0.3;
    s.randomSeed = false;
    s.fixedSeed = 7;
    return s;
}

} // namespace

TEST(TopicRun, WorkFilesAndMeasuresMatchNumpy)
{
    if (!vxtest::pythonHasModule(QStringLiteral("numpy")))
        GTEST_SKIP() << "python3-numpy is not installed";
    const struct {
        int segmentBy;
        int correlType;
        const char* unit;
    } cases[] = { { 1, 0, "P" }, { 0, 1, "R" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        // State and folder are new for each case, so nothing cached for "P" can serve the "R" run.
        vx::TopicRunState state;
        QTemporaryDir dir;
        CorpusSource source(corpus());
        // An unreadable corpus fails only an EXPECT in the constructor; this ASSERT ends the test
        // before a run on an empty list.
        ASSERT_EQ(source.list.size(), 55);
        StopView view;
        TopicRunSettings s = settingsIn(dir.path());
        s.segmentBy = c.segmentBy;
        s.correlType = c.correlType;
        const TopicRunOutcome out = RunTopicExtraction(s, source, view, state);
        ASSERT_EQ(out.status, TopicRunOutcome::Done) << out.message.toStdString();
        ASSERT_EQ(out.topics.size(), 5u);
        // Coherence is measured on paragraphs whatever the run's unit.
        EXPECT_EQ(source.units.last(), QStringLiteral("P"));
        // The number of paragraphs, also in the "R" case, where the run itself is asked to count
        // documents.
        EXPECT_EQ(state.SegmentTotal, 240);
        // The script reads the work files, so it has to finish before dir goes out of scope and
        // deletes them.
        const vxtest::ProcessResult py = vxtest::runPython(
            QString::fromUtf8(vxtest::readFile(vxtest::sourcePath(QStringLiteral("tests/topics/topic_run_check.py")))),
            { corpus(), dir.path(), QString::fromLatin1(c.unit), c.correlType ? "1" : "0", measuresJson(out.metrics) },
            300000);
        ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
        EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
    }
}

TEST(TopicRun, FactorAnalysisRecoversThePlantedGroups)
{
    vx::TopicRunState state;
    QTemporaryDir dir;
    CorpusSource source(corpus());
    StopView view;
    TopicRunSettings s = settingsIn(dir.path());
    s.factorAnalysis = true;
    s.pruning = true;
    const TopicRunOutcome out = RunTopicExtraction(s, source, view, state);
    ASSERT_EQ(out.status, TopicRunOutcome::Done) << out.message.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("FACTORS.OUT")));
    // Up to ten leading words of each topic with their loadings, printed only when a group is not
    // found.
    QString shown;
    for (const ExtractedTopic& t : out.topics) {
        for (std::size_t i = 0; i < t.full.size() && i < 10; ++i)
            shown += t.full[i].name + ":" + QString::number(t.full[i].loading) + " ";
        shown += QString::number(t.eigenvalue) + "\n";
    }
    const QStringList groups[] = {
        { "apple", "pear", "plum", "cherry", "peach", "grape", "melon", "berry" },
        { "ship", "sail", "harbour", "anchor", "captain", "crew", "deck", "mast" },
        { "court", "judge", "lawyer", "trial", "verdict", "witness", "jury", "appeal" },
        { "planet", "orbit", "comet", "galaxy", "telescope", "asteroid", "nebula", "star" },
        { "violin", "piano", "cello", "concert", "orchestra", "melody", "chord", "sonata" },
    };
    // Topics may come in any order, so each group is looked for in all of them. One topic cannot
    // pass for two groups: they share no word, and two times 7 hits would need 14 of the 8 places.
    for (const QStringList& group : groups) {
        bool found = false;
        for (const ExtractedTopic& t : out.topics) {
            int hits = 0;
            for (std::size_t i = 0; i < t.full.size() && i < 8; ++i)
                hits += group.contains(t.full[i].name) ? 1 : 0;
            found = found || hits >= 7;
            EXPECT_TRUE(t.hasEigenvalue);
        }
        EXPECT_TRUE(found) << group.join(' ').toStdString() << "\n" << shown.toStdString();
        for (const QString& word : group)
            EXPECT_FALSE(state.PrunedWords.contains(word)) << word.toStdString();
    }
}

TEST(TopicRun, CachedMatricesStopAndTooFewTopics)
{
    // One state and one folder serve all the runs below, since the cache under test lives in both.
    vx::TopicRunState state;
    QTemporaryDir dir;
    CorpusSource source(corpus());
    StopView view;
    TopicRunSettings s = settingsIn(dir.path());
    s.factorAnalysis = true;
    ASSERT_EQ(RunTopicExtraction(s, source, view, state).status, TopicRunOutcome::Done);
    // One count is enough here, because the run and its coherence both use paragraphs.
    EXPECT_EQ(source.units, QStringList({ "P" }));
    // Same unit, cache kept (a batch run): the matrices come from the work files.
    ASSERT_EQ(RunTopicExtraction(s, source, view, state).status, TopicRunOutcome::Done);
    EXPECT_EQ(source.units, QStringList({ "P" }));

    // Nothing reaches the minimum weight: too few table entries.
    state.CachedUnitCode.clear();
    s.minWeight = 0.99;
    s.pruning = false;
    const TopicRunOutcome none = RunTopicExtraction(s, source, view, state);
    EXPECT_EQ(none.status, TopicRunOutcome::TooFewTopics);
    EXPECT_EQ(none.message, QStringLiteral("No topic have been extracted! Coherence too low!"));
    // This outcome leaves the stop flag set as well, so it is cleared before the next run.
    EXPECT_TRUE(state.TopicRunStopped);

    // Stop while the similarities are computed.
    state.TopicRunStopped = false;
    state.CachedUnitCode.clear();
    // Back to a weight that yields topics, so the run cannot end as TooFewTopics instead.
    s.minWeight = 0.3;
    StopView stopping;
    stopping.stopAfter = 1;
    // Without the state the view would count its calls but have no flag to set.
    stopping.state = &state;
    EXPECT_EQ(RunTopicExtraction(s, source, stopping, state).status, TopicRunOutcome::Stopped);
}

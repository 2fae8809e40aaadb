// The topic extraction run (see TopicRun.h).
#include "topics/TopicRun.h"
#include "common/files/AtomicFile.h"
#include "topics/TopicViews.h"

#include "engine/ZV_Common_Interface.h"
#include "topics/FactorAnalysis.h"
#include "topics/TopicRunState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <chrono>
#include <future>
#include <map>

namespace vx
{

// Turns the items of a source into topics with coherence figures, one step after another. The
// items' similarity is computed or read back from the work files, optionally replaced by or mixed
// with its second order, then factored by factor analysis or by NNMF. Either method leaves a
// result file, from which the topics are read and measured. The steps share one context and a
// longer-lived state that holds the stop flag, the cached unit and the figures. A step that
// returns false has already set the outcome's status and message, so the caller just returns.
TopicRunSource::~TopicRunSource() = default;
TopicRunView::~TopicRunView() = default;

QString segmentUnitCode(int segmentBy)
{
    // 0 gives "R" and 2 gives "S"; 1 and every other value fall to "P".
    return segmentBy == 0 ? QStringLiteral("R") : segmentBy == 2 ? QStringLiteral("S") : QStringLiteral("P");
}

namespace
{

    std::vector<std::vector<double>> engineNnmf(const RealMatrix& s, int topics, qint32 seed, const QString& folder)
    {
        EngineDoubleMatrix v, w;
        // The engine works on its own matrix type, so the n x n similarities are copied cell by
        // cell before the call, and the weights are copied back afterwards.
        v.resize(s.n, s.n);
        for (int i = 0; i < s.n; ++i)
            for (int j = 0; j < s.n; ++j)
                v.set(i, j, s(i, j));
        Math_NNMF(v, topics, 2000, 6, seed, folder, w);
        std::vector<std::vector<double>> out;
        // Each row of the engine's result becomes one vector; runNnmf counts these rows against
        // the topics asked for.
        for (int t = 0; t < w.rowCount(); ++t) {
            std::vector<double> row;
            for (int i = 0; i < w.columnCount(t); ++i)
                row.push_back(w.at(t, i));
            out.push_back(std::move(row));
        }
        return out;
    }

    // Waits for a job on a worker thread while the window keeps painting; dots show it is alive.
    template <class T> T awaitWorker(std::future<T> job, TopicRunView& view, const QString& note)
    {
        QElapsedTimer dots;
        dots.start();
        QString detail = note;
        // The wait ends only when the job is done. A stop requested meanwhile is seen by the
        // caller afterwards, which also keeps alive the variables that the job holds by reference.
        while (job.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            view.processEvents();
            // The job is polled every 50 ms so that the window keeps responding, but a dot is
            // added only after at least 500 ms, so after two seconds the note has about four.
            if (dots.elapsed() >= 500) {
                detail += QLatin1Char('.');
                view.setDetail(detail);
                dots.restart();
            }
        }
        // Hands over the result, or throws again on this thread what the job threw.
        return job.get();
    }

    class Throttle
    {
    public:
        explicit Throttle(int ms)
            : ms_(ms)
        {
            // The clock starts with the object, so the first due() is true only once the interval
            // has passed, not at once.
            clock_.start();
        }
        bool due()
        {
            if (clock_.elapsed() < ms_)
                return false;
            // Restarting here measures the next interval from this positive answer, so calls that
            // come late do not add up to a burst.
            clock_.restart();
            return true;
        }

    private:
        int ms_;
        QElapsedTimer clock_;
    };

    QString percent(const QString& stage, double p)
    {
        // The percent is rounded to a whole number: 41.6 shows as "42%".
        return stage + QStringLiteral(" - ") + QString::number(qRound(p)) + QLatin1Char('%');
    }

} // namespace

namespace
{

    // What every step of a run reads: its request, the items, the segmentation and the work files.
    struct RunContext {
        // Settings, source, view and state are held by reference and must outlive the context. The
        // items, unit, segment total and file paths are filled in by RunTopicExtraction before the
        // first step reads them.
        RunContext(const TopicRunSettings& settings, TopicRunSource& source, TopicRunView& view, TopicRunState& st)
            : settings(settings)
            , source(source)
            , view(view)
            , st(st)
            , folder(settings.workFolder)
        {
        }
        const TopicRunSettings& settings;
        TopicRunSource& source;
        TopicRunView& view;
        TopicRunState& st;
        QDir folder;
        QStringList items;
        int n = 0;
        QString unit;
        qint64 segments = 0;
        QString coocFile;
        QString corrFile;
    };

    // Sets the outcome's status and message; false, so that a step can return it.
    bool failed(TopicRunOutcome& out, TopicRunOutcome::Status status, const QString& message)
    {
        out.status = status;
        out.message = message;
        return false;
    }

    // The co-occurrences were not had: stopped by the user, or the engine gave none.
    bool failedCounts(TopicRunOutcome& out, const TopicRunState& st)
    {
        // The counting callback answers false after a stop, so a failed count has two possible
        // causes; the flag tells them apart, and a stop carries no message.
        if (st.TopicRunStopped)
            return failed(out, TopicRunOutcome::Stopped, QString());
        return failed(out, TopicRunOutcome::Failed,
            QCoreApplication::translate("TopicRun", "The co-occurrences of the items could not be computed."));
    }

    bool stopped(RunContext& c)
    {
        // Waiting events are handled first, so that a stop among them already counts in the
        // answer.
        c.view.processEvents();
        return c.st.TopicRunStopped;
    }

    // The items' similarity: computed from their co-occurrences and kept in the work files, or read
    // back from them when the segmentation is the one computed last.
    bool similarityOfItems(RunContext& c, RealMatrix& similarity, TopicRunOutcome& out)
    {
        TopicRunView& view = c.view;
        TopicRunState& st = c.st;
        QString error;
        // The work files are reused only while the state names the same unit code as this run;
        // otherwise counts and similarity are computed afresh.
        if (st.CachedUnitCode != c.unit) {
            view.setStage(QCoreApplication::translate("TopicRun", "Computing Cooccurrences"));
            view.processEvents();
            CountMatrix counts;
            if (!c.source.cooccurrence(c.items, c.unit, counts, [&](int p) {
                    view.setStage(percent(QCoreApplication::translate("TopicRun", "Computing Cooccurrences"), p));
                    view.processEvents();
                    // This callback answers true to go on, while the one given to
                    // ComputeSimilarity below answers the stop flag itself. Exchanging the two
                    // would reverse their meaning.
                    return !st.TopicRunStopped;
                }))
                return failedCounts(out, st);
            view.setStage(QCoreApplication::translate("TopicRun", "Computing similarity"));
            Throttle throttle(200);
            const int n = c.n;
            similarity = ComputeSimilarity(counts, double(c.segments), [&](int row) {
                // The text and the events are handled at most every 200 ms, so that a run over
                // many rows is not slowed by repainting.
                if (throttle.due()) {
                    view.setStage(QCoreApplication::translate("TopicRun", "Computing similarity ")
                        + QString::number(qRound(100.0 * row / n)) + QLatin1Char('%'));
                    view.processEvents();
                }
                return st.TopicRunStopped;
            });
            // Checked before saving, so that a matrix cut short by a stop never reaches the work
            // files.
            if (st.TopicRunStopped)
                return failed(out, TopicRunOutcome::Stopped, QString());
            if (!SaveIntMatrix(counts, c.coocFile, &error) || !SaveFloatMatrix(similarity, c.corrFile, &error))
                return failed(out, TopicRunOutcome::Failed, error);
            // Recorded only after both files are written, as this code is what lets a later run
            // read them instead of computing.
            st.CachedUnitCode = c.unit;
        } else {
            // The counts are not used in this step; loading them makes an unreadable file end the
            // run here, before the long computations.
            CountMatrix counts;
            if (!LoadIntMatrix(counts, c.coocFile, &error) || !LoadFloatMatrix(similarity, c.corrFile, &error))
                return failed(out, TopicRunOutcome::Failed, error);
            // Later steps address the matrix by item position up to n - 1, so a file of 480 items
            // cannot serve a list of 500.
            if (similarity.n != c.n)
                return failed(out, TopicRunOutcome::Failed,
                    QStringLiteral("\"%1\" holds %2 items, not %3.").arg(c.corrFile).arg(similarity.n).arg(c.n));
        }
        return true;
    }

    // The second-order similarity in place of the first (or mixed with it), on a worker thread.
    bool applyCorrelationType(RunContext& c, RealMatrix& similarity, TopicRunOutcome& out)
    {
        // Any type other than 1 and 2 leaves the first-order similarity as it is.
        if (c.settings.correlType != 1 && c.settings.correlType != 2)
            return true;
        c.view.setStage(QCoreApplication::translate("TopicRun", "Computing Correlations Matrix"));
        c.view.processEvents();
        // The worker reads the similarity by reference. It must stay unchanged until awaitWorker
        // returns, which is why it is replaced or mixed only below.
        RealMatrix second = awaitWorker(
            std::async(std::launch::async, [&] { return SecondOrder(similarity); }), c.view, c.st.TopicRunNote);
        if (stopped(c))
            return failed(out, TopicRunOutcome::Stopped, QString());
        // Type 1 puts the second order in place of the first; type 2 hands both to MixMatrices,
        // which works on the first.
        if (c.settings.correlType == 1)
            similarity = std::move(second);
        else
            MixMatrices(similarity, second);
        return true;
    }

    // The positions of the items the analysis keeps: all of them, or those left by the pruning of a
    // factor analysis.
    std::vector<int> keptItems(RunContext& c, const RealMatrix& similarity)
    {
        // Starts with every position, for four items 0, 1, 2, 3, which is the result when nothing
        // is pruned.
        std::vector<int> kept(static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i)
            kept[std::size_t(i)] = i;
        // Emptied on every run, so that words pruned by an earlier run do not remain when this one
        // does not prune.
        c.st.PrunedWords.clear();
        // NNMF does not prune, whatever the pruning setting, so it works on all items.
        if (c.settings.factorAnalysis && c.settings.pruning) {
            const PruningResult pruning = PruneItems(similarity, c.items, c.settings.minWeight, c.settings.topicCount);
            kept = pruning.kept;
            c.st.PrunedWords = pruning.pruned;
            c.st.PruningThreshold = pruning.threshold;
            // Replaces the full item count set by RunTopicExtraction; ExtractTopics later receives
            // this number.
            c.st.TopicWordCount = int(kept.size());
        }
        return kept;
    }

    // The matrix factored, for the pair table of a topic's items: "EFA.COR" and the variable names.
    bool writeFactoredMatrix(
        RunContext& c, const RealMatrix& similarity, const std::vector<int>& kept, TopicRunOutcome& out)
    {
        const int m = int(kept.size());
        QStringList names;
        // Rows follow the kept list, not the item list: with positions 0, 2 and 5 kept, row 1
        // belongs to item 2. The names must use the same order as the matrix lines.
        for (int a = 0; a < m; ++a)
            names << c.items[kept[std::size_t(a)]];
        // Factor analysis is given 1.0 on the diagonal in runFactorAnalysis, so the file shows the
        // same; for NNMF the diagonal comes from the similarity matrix.
        const bool unitDiagonal = c.settings.factorAnalysis;
        const QStringList lines = EfaCorrelationLines(m, [&](int a, int b) {
            return a == b && unitDiagonal ? 1.0 : similarity(kept[std::size_t(a)], kept[std::size_t(b)]);
        });
        QString error;
        // The join puts line ends only between the lines, so the last one is added separately.
        if (!WriteFileAtomically(c.folder.filePath(QStringLiteral("EFA.COR")),
                (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &error))
            return failed(out, TopicRunOutcome::Failed, error);
        c.st.EfaVariableNames = EfaVariableNamesText(names);
        return true;
    }

    // The factor analysis of the kept items, its loadings written to "FACTORS.OUT".
    bool runFactorAnalysis(RunContext& c, const RealMatrix& similarity, const std::vector<int>& kept,
        QString& resultFile, TopicRunOutcome& out)
    {
        const int m = int(kept.size());
        // At least two items are needed, and no more topics than items: five topics from four kept
        // items end as unsuccessful before any matrix is filled.
        if (m < 2 || c.settings.topicCount > m)
            return failed(
                out, TopicRunOutcome::Unsuccessful, QCoreApplication::translate("TopicRun", "Analysis unsuccessful"));
        FactorAnalysis fa(m, c.st);
        // The analysis counts its variables from 1 and the kept list from 0, hence a + 1 and b + 1
        // on the left side only.
        for (int a = 0; a < m; ++a) {
            fa.names[a + 1] = c.items[kept[std::size_t(a)]];
            for (int b = 0; b < m; ++b)
                fa.correlation(a + 1, b + 1) = a == b ? 1.0 : similarity(kept[std::size_t(a)], kept[std::size_t(b)]);
        }
        TopicRunView& view = c.view;
        // The status callback also handles the window's events. The extraction runs on this
        // thread, so this is where the window can respond while it works.
        fa.onStatus = [&](const QString& text) {
            view.setStage(text);
            view.processEvents();
        };
        view.setStage(QCoreApplication::translate("TopicRun", "Running topic extraction routine"));
        const FactorAnalysis::Outcome o = fa.extract(c.settings.topicCount, true);
        // Both the returned outcome and the state's cancel flag are looked at, and either one
        // counts as a stop, ahead of any convergence result.
        if (o == FactorAnalysis::Outcome::Cancelled || c.st.FactorCancel)
            return failed(out, TopicRunOutcome::Stopped, QString());
        resultFile = c.folder.filePath(QStringLiteral("FACTORS.OUT"));
        // Loadings of an earlier run are removed before the outcome is judged, so an analysis that
        // did not converge does not leave them behind as its result.
        QFile::remove(resultFile);
        if (o == FactorAnalysis::Outcome::NotConverged)
            return failed(
                out, TopicRunOutcome::Unsuccessful, QCoreApplication::translate("TopicRun", "Analysis unsuccessful"));
        if (!fa.saveToFile(resultFile))
            return failed(out, TopicRunOutcome::Failed,
                QCoreApplication::translate("TopicRun", "Cannot write \"%1\".").arg(resultFile));
        return true;
    }

    // The engine's NNMF on a worker thread, its weights written to "NMF.OUT".
    bool runNnmf(RunContext& c, const RealMatrix& similarity, QString& resultFile, TopicRunOutcome& out)
    {
        TopicRunView& view = c.view;
        TopicRunState& st = c.st;
        QString error;
        view.setStage(QCoreApplication::translate("TopicRun", "Output data"));
        if (!SaveLabelledMatrix(c.items, similarity, c.folder.filePath(QStringLiteral("NMF.COR")), &error))
            return failed(out, TopicRunOutcome::Failed, error);
        // The last look at the stop flag before the engine starts; the next comes after it has
        // finished.
        if (stopped(c))
            return failed(out, TopicRunOutcome::Stopped, QString());
        view.setStage(QCoreApplication::translate("TopicRun", "Running NNMF"));
        view.setDetail(st.TopicRunNote);
        // The seed used is kept in the state, also when drawn at random. The drawn number is
        // unsigned and becomes signed here, so it may be negative: 4294967295 turns into -1.
        st.TopicSeed = c.settings.randomSeed ? qint32(QRandomGenerator::global()->generate()) : c.settings.fixedSeed;
        const NnmfFunction nnmf = engineNnmf;
        const int topics = c.settings.topicCount;
        const qint32 seed = st.TopicSeed;
        const QString work = c.settings.workFolder;
        // The matrix and the values beside it are captured by reference; they stay valid because
        // this function does not go on until the worker is done.
        std::vector<std::vector<double>> w
            = awaitWorker(std::async(std::launch::async, [&] { return nnmf(similarity, topics, seed, work); }), view,
                st.TopicRunNote);
        resultFile = c.folder.filePath(QStringLiteral("NMF.OUT"));
        QFile::remove(resultFile);
        // A stop during the factoring is honoured here, after the old result file is gone and
        // before a new one is written.
        if (st.TopicRunStopped)
            return failed(out, TopicRunOutcome::Stopped, QString());
        view.setStage(QCoreApplication::translate("TopicRun", "Saving data"));
        // One row of weights per topic is required; with 9 rows for 10 topics the run ends as
        // unsuccessful and nothing is saved.
        if (int(w.size()) < topics)
            return failed(
                out, TopicRunOutcome::Unsuccessful, QCoreApplication::translate("TopicRun", "Analysis unsuccessful"));
        if (!SaveNMFToDisk(c.items, w, resultFile, &error))
            return failed(out, TopicRunOutcome::Failed, error);
        return true;
    }

    // The co-occurrences coherence is measured on: those of the coherence unit, or the run's own.
    bool coherenceCounts(RunContext& c, CountMatrix& counts, qint64& total, TopicRunOutcome& out)
    {
        TopicRunState& st = c.st;
        QString error;
        // The total must count segments of the same unit as the co-occurrences; the run's own
        // total holds unless the branch below replaces both.
        total = c.segments;
        if (c.unit != st.CoherenceUnitCode) {
            c.view.setStage(QCoreApplication::translate("TopicRun", "Computing Cooccurrences"));
            // The percent is ignored here; the callback just keeps the window responding and
            // passes on a stop.
            if (!c.source.cooccurrence(c.items, st.CoherenceUnitCode, counts, [&](int) {
                    c.view.processEvents();
                    return !st.TopicRunStopped;
                }))
                return failedCounts(out, st);
            total = c.source.segmentTotal(st.CoherenceUnitCode);
            // From here on the state's total is that of the coherence unit, no longer that of the
            // run's segmentation.
            st.SegmentTotal = total;
        } else if (!LoadIntMatrix(counts, c.coocFile, &error)) {
            return failed(out, TopicRunOutcome::Failed, error);
        }
        return true;
    }

    // Per topic, the positions among the items of its first ten items that are items.
    std::vector<std::vector<int>> topTenPositions(const QStringList& items, const std::vector<ExtractedTopic>& topics)
    {
        // Positions refer to the full item list, pruned items included, because the coherence
        // counts are made for that list. If a name occurred twice, its last position would stand.
        std::map<QString, int> position;
        for (int i = 0; i < int(items.size()); ++i)
            position[items[i]] = i;
        std::vector<std::vector<int>> topTen;
        for (const ExtractedTopic& topic : topics) {
            std::vector<int> top;
            // Names that are not items are passed over without using up one of the ten places: if
            // the second of twelve entries is unknown, entries 0 and 2 to 10 are taken. A short
            // topic gives fewer than ten.
            for (std::size_t i = 0; i < topic.full.size() && top.size() < 10; ++i) {
                const auto it = position.find(topic.full[i].name);
                if (it != position.end())
                    top.push_back(it->second);
            }
            // Added even when empty, so that list t still belongs to topic t.
            topTen.push_back(std::move(top));
        }
        return topTen;
    }

    // Copies the figures into the state, where they remain after the outcome of this run is gone.
    void keepMetrics(const CoherenceMetrics& metrics, TopicRunState& st)
    {
        st.CoherenceR = metrics.coherenceR;
        st.CoherenceQ = metrics.coherenceQ;
        st.CoherenceNpmi = metrics.coherenceNpmi;
        st.RatioWithinBetweenR = metrics.ratioR;
        st.RatioWithinBetweenQ = metrics.ratioQ;
        st.RatioWithinBetweenNpmi = metrics.ratioNpmi;
        st.RelativeCoherenceR = metrics.relativeR;
        st.RelativeCoherenceQ = metrics.relativeQ;
        st.RelativeCoherenceNpmi = metrics.relativeNpmi;
        st.UniqueTopicWords = metrics.uniqueWords;
        st.TopicWordSlots = metrics.slotCount;
    }

    // The topics from the result file and their coherence on the coherence unit's co-occurrences.
    bool topicsWithCoherence(RunContext& c, const QString& resultFile, TopicRunOutcome& out)
    {
        const TopicRunSettings& settings = c.settings;
        TopicRunState& st = c.st;
        QString error;
        FactorTable table;
        // Both methods meet here: the factors are taken from the file just written, not from
        // memory, so the rest of the run is the same for either.
        if (!LoadFactorTable(table, resultFile, &error))
            return failed(
                out, TopicRunOutcome::Unsuccessful, QCoreApplication::translate("TopicRun", "Analysis unsuccessful"));
        // Fills the outcome's topics and the state's word table together; the size of that table
        // later decides whether the run counts as successful.
        if (!ExtractTopics(table, settings.topicCount, st.TopicWordCount, settings.minWeight, settings.factorAnalysis,
                out.topics, st.TopicWordTable, &error))
            return failed(out, TopicRunOutcome::Failed, error);
        CountMatrix counts;
        qint64 total = 0;
        if (!coherenceCounts(c, counts, total, out))
            return false;
        out.metrics = ComputeMetrics(counts, double(total), topTenPositions(c.items, out.topics), st.UseSignedSqrt);
        // The within-topic figures are in the order of the topics, because topTenPositions gives
        // one list per topic. Without developer features the topics keep the coherence they came
        // with.
        if (settings.developerFeatures)
            for (std::size_t t = 0; t < out.topics.size(); ++t)
                out.topics[t].coherence = out.metrics.withinQ[t];
        keepMetrics(out.metrics, st);
        return true;
    }

} // namespace

// Runs the steps in a fixed order, each relying on what the ones before left in the context, the
// state and the work folder. The first step that fails or is stopped ends the run, and its outcome
// is returned as it stands.
TopicRunOutcome RunTopicExtraction(
    const TopicRunSettings& settings, TopicRunSource& source, TopicRunView& view, TopicRunState& st)
{
    TopicRunOutcome out;
    out.factorAnalysis = settings.factorAnalysis;
    st.UseNNMF = !settings.factorAnalysis;
    RunContext c(settings, source, view, st);

    view.setDetail(st.TopicRunNote);
    view.setStage(QCoreApplication::translate("TopicRun", "Preparing data"));
    // A stop already requested ends the run before the source is asked for its items.
    if (stopped(c)) {
        failed(out, TopicRunOutcome::Stopped, QString());
        return out;
    }
    c.items = source.items();
    c.n = int(c.items.size());
    c.unit = segmentUnitCode(settings.segmentBy);
    st.SegmentUnitCode = c.unit;
    c.segments = source.segmentTotal(c.unit);
    c.coocFile = c.folder.filePath(QStringLiteral("Cooccurence.dat"));
    c.corrFile = c.folder.filePath(QStringLiteral("Correlation.dat"));

    RealMatrix similarity;
    if (!similarityOfItems(c, similarity, out))
        return out;
    // Set to all items before keptItems, which lowers it after pruning; set later, it would undo
    // the pruned count.
    st.TopicWordCount = c.n;
    st.SegmentTotal = c.segments;
    if (!applyCorrelationType(c, similarity, out))
        return out;
    const std::vector<int> kept = keptItems(c, similarity);
    if (stopped(c)) {
        failed(out, TopicRunOutcome::Stopped, QString());
        return out;
    }
    view.setStage(QCoreApplication::translate("TopicRun", "Output data"));
    st.TopicCount = settings.topicCount;
    // Written for both methods and before the factoring, so the matrix and its variable names are
    // there even when the factoring then fails.
    if (!writeFactoredMatrix(c, similarity, kept, out))
        return out;

    QString resultFile;
    // NNMF takes the whole matrix without the kept list, which in its case holds every position
    // anyway.
    const bool factored = settings.factorAnalysis ? runFactorAnalysis(c, similarity, kept, resultFile, out)
                                                  : runNnmf(c, similarity, resultFile, out);
    // The topics are read only if the factoring succeeded, as otherwise there may be no result
    // file.
    if (!factored || !topicsWithCoherence(c, resultFile, out))
        return out;

    // Entries of the word table are counted here, not topics: four end the run as too few, five
    // pass. The stop flag is set as well, so code that looks only at the flag also sees a run
    // without a result.
    if (st.TopicWordTable.size() < 5) {
        st.TopicRunStopped = true;
        failed(out, TopicRunOutcome::TooFewTopics,
            QCoreApplication::translate("TopicRun", "No topic have been extracted! Coherence too low!"));
        return out;
    }
    // Reached only when every step has succeeded and the word table is large enough.
    out.status = TopicRunOutcome::Done;
    return out;
}

} // namespace vx

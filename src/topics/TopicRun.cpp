// The topic extraction run (see TopicRun.h).
#include "topics/TopicRun.h"
#include "topics/TopicViews.h"
#include "common/files/AtomicFile.h"

#include "engine/ZV_Common_Interface.h"
#include "topics/FactorAnalysis.h"
#include "topics/TopicRunState.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <chrono>
#include <future>

namespace vx
{

TopicRunSource::~TopicRunSource() = default;
TopicRunView::~TopicRunView() = default;

QString segmentUnitCode(int segmentBy)
{
    return segmentBy == 0 ? QStringLiteral("R") : segmentBy == 2 ? QStringLiteral("S") : QStringLiteral("P");
}

namespace
{

    std::vector<std::vector<double>> engineNnmf(const RealMatrix& s, int topics, qint32 seed, const QString& folder)
    {
        EngineDoubleMatrix v, w;
        v.resize(s.n, s.n);
        for (int i = 0; i < s.n; ++i)
            for (int j = 0; j < s.n; ++j)
                v.set(i, j, s(i, j));
        Math_NNMF(v, topics, 2000, 6, seed, folder, w);
        std::vector<std::vector<double>> out;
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
        while (job.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
            view.processEvents();
            if (dots.elapsed() >= 500) {
                detail += QLatin1Char('.');
                view.setDetail(detail);
                dots.restart();
            }
        }
        return job.get();
    }

    class Throttle
    {
    public:
        explicit Throttle(int ms)
            : ms_(ms)
        {
            clock_.start();
        }
        bool due()
        {
            if (clock_.elapsed() < ms_)
                return false;
            clock_.restart();
            return true;
        }

    private:
        int ms_;
        QElapsedTimer clock_;
    };

    QString percent(const QString& stage, double p)
    {
        return stage + QStringLiteral(" - ") + QString::number(qRound(p)) + QLatin1Char('%');
    }

} // namespace

TopicRunOutcome RunTopicExtraction(
    const TopicRunSettings& settings, TopicRunSource& source, TopicRunView& view, TopicRunState& st)
{
    TopicRunOutcome out;
    out.factorAnalysis = settings.factorAnalysis;
    st.UseNNMF = !settings.factorAnalysis;
    const QDir folder(settings.workFolder);
    auto fail = [&](TopicRunOutcome::Status status, const QString& message) {
        out.status = status;
        out.message = message;
        return out;
    };
    auto stopped = [&] {
        view.processEvents();
        return st.TopicRunStopped;
    };

    view.setDetail(st.TopicRunNote);
    view.setStage(QStringLiteral("Preparing data"));
    if (stopped())
        return fail(TopicRunOutcome::Stopped, QString());
    const QStringList items = source.items();
    const int n = int(items.size());
    const QString unit = segmentUnitCode(settings.segmentBy);
    st.SegmentUnitCode = unit;
    const qint64 segments = source.segmentTotal(unit);
    const QString coocFile = folder.filePath(QStringLiteral("Cooccurence.dat"));
    const QString corrFile = folder.filePath(QStringLiteral("Correlation.dat"));
    QString error;

    RealMatrix similarity;
    if (st.CachedUnitCode != unit) {
        view.setStage(QStringLiteral("Computing Cooccurrences"));
        view.processEvents();
        CountMatrix counts;
        if (!source.cooccurrence(items, unit, counts, [&](int p) {
                view.setStage(percent(QStringLiteral("Computing Cooccurrences"), p));
                view.processEvents();
            }))
            return fail(TopicRunOutcome::Failed, QStringLiteral("The co-occurrences of the items could not be computed."));
        view.setStage(QStringLiteral("Computing similarity"));
        Throttle throttle(200);
        similarity = ComputeSimilarity(counts, double(segments), [&](int row) {
            if (throttle.due()) {
                view.setStage(QStringLiteral("Computing similarity ") + QString::number(qRound(100.0 * row / n))
                    + QLatin1Char('%'));
                view.processEvents();
            }
            return st.TopicRunStopped;
        });
        if (st.TopicRunStopped)
            return fail(TopicRunOutcome::Stopped, QString());
        if (!SaveIntMatrix(counts, coocFile, &error) || !SaveFloatMatrix(similarity, corrFile, &error))
            return fail(TopicRunOutcome::Failed, error);
        st.CachedUnitCode = unit;
    } else {
        CountMatrix counts;
        if (!LoadIntMatrix(counts, coocFile, &error) || !LoadFloatMatrix(similarity, corrFile, &error))
            return fail(TopicRunOutcome::Failed, error);
        if (similarity.n != n)
            return fail(TopicRunOutcome::Failed,
                QStringLiteral("\"%1\" holds %2 items, not %3.").arg(corrFile).arg(similarity.n).arg(n));
    }
    st.TopicWordCount = n;
    st.SegmentTotal = segments;

    if (settings.correlType == 1 || settings.correlType == 2) {
        view.setStage(QStringLiteral("Computing Correlations Matrix"));
        view.processEvents();
        RealMatrix second = awaitWorker(std::async(std::launch::async, [&] { return SecondOrder(similarity); }), view,
            st.TopicRunNote);
        if (stopped())
            return fail(TopicRunOutcome::Stopped, QString());
        if (settings.correlType == 1)
            similarity = std::move(second);
        else
            MixMatrices(similarity, second);
    }

    std::vector<int> kept(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        kept[std::size_t(i)] = i;
    st.PrunedWords.clear();
    if (settings.factorAnalysis && settings.pruning) {
        const PruningResult pruning = PruneItems(similarity, items, settings.minWeight, settings.topicCount);
        kept = pruning.kept;
        st.PrunedWords = pruning.pruned;
        st.PruningThreshold = pruning.threshold;
        st.TopicWordCount = int(kept.size());
    }
    if (stopped())
        return fail(TopicRunOutcome::Stopped, QString());
    view.setStage(QStringLiteral("Output data"));
    st.TopicCount = settings.topicCount;

    // The matrix factored, for the pair table of a topic's items.
    {
        const int m = int(kept.size());
        QStringList names;
        for (int a = 0; a < m; ++a)
            names << items[kept[std::size_t(a)]];
        const bool unitDiagonal = settings.factorAnalysis;
        const QStringList lines = EfaCorrelationLines(m, [&](int a, int b) {
            return a == b && unitDiagonal ? 1.0 : similarity(kept[std::size_t(a)], kept[std::size_t(b)]);
        });
        if (!WriteFileAtomically(folder.filePath(QStringLiteral("EFA.COR")), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &error))
            return fail(TopicRunOutcome::Failed, error);
        st.EfaVariableNames = EfaVariableNamesText(names);
    }

    QString resultFile;
    if (settings.factorAnalysis) {
        const int m = int(kept.size());
        if (m < 2 || settings.topicCount > m)
            return fail(TopicRunOutcome::Unsuccessful, QStringLiteral("Analysis unsuccessful"));
        FactorAnalysis fa(m, st);
        for (int a = 0; a < m; ++a) {
            fa.names[a + 1] = items[kept[std::size_t(a)]];
            for (int b = 0; b < m; ++b)
                fa.correlation(a + 1, b + 1) = a == b ? 1.0 : similarity(kept[std::size_t(a)], kept[std::size_t(b)]);
        }
        fa.onStatus = [&](const QString& text) {
            view.setStage(text);
            view.processEvents();
        };
        view.setStage(QStringLiteral("Running topic extraction routine"));
        const FactorAnalysis::Outcome o = fa.extract(settings.topicCount, true);
        if (o == FactorAnalysis::Outcome::Cancelled || st.FactorCancel)
            return fail(TopicRunOutcome::Stopped, QString());
        resultFile = folder.filePath(QStringLiteral("FACTORS.OUT"));
        QFile::remove(resultFile);
        if (o == FactorAnalysis::Outcome::NotConverged)
            return fail(TopicRunOutcome::Unsuccessful, QStringLiteral("Analysis unsuccessful"));
        if (!fa.saveToFile(resultFile))
            return fail(TopicRunOutcome::Failed, QStringLiteral("Cannot write \"%1\".").arg(resultFile));
    } else {
        view.setStage(QStringLiteral("Output data"));
        if (!SaveLabelledMatrix(items, similarity, folder.filePath(QStringLiteral("NMF.COR")), &error))
            return fail(TopicRunOutcome::Failed, error);
        if (stopped())
            return fail(TopicRunOutcome::Stopped, QString());
        view.setStage(QStringLiteral("Running NNMF"));
        view.setDetail(st.TopicRunNote);
        st.TopicSeed = settings.randomSeed ? qint32(QRandomGenerator::global()->generate()) : settings.fixedSeed;
        const NnmfFunction nnmf = engineNnmf;
        const int topics = settings.topicCount;
        const qint32 seed = st.TopicSeed;
        const QString work = settings.workFolder;
        std::vector<std::vector<double>> w = awaitWorker(
            std::async(std::launch::async, [&] { return nnmf(similarity, topics, seed, work); }), view, st.TopicRunNote);
        resultFile = folder.filePath(QStringLiteral("NMF.OUT"));
        QFile::remove(resultFile);
        if (st.TopicRunStopped)
            return fail(TopicRunOutcome::Stopped, QString());
        view.setStage(QStringLiteral("Saving data"));
        if (int(w.size()) < topics)
            return fail(TopicRunOutcome::Unsuccessful, QStringLiteral("Analysis unsuccessful"));
        if (!SaveNMFToDisk(items, w, resultFile, &error))
            return fail(TopicRunOutcome::Failed, error);
    }

    // The topics from the result file.
    FactorTable table;
    if (!LoadFactorTable(table, resultFile, &error))
        return fail(TopicRunOutcome::Unsuccessful, QStringLiteral("Analysis unsuccessful"));
    if (!ExtractTopics(table, settings.topicCount, st.TopicWordCount, settings.minWeight, settings.factorAnalysis,
            out.topics, st.TopicWordTable, &error))
        return fail(TopicRunOutcome::Failed, error);

    // Coherence on the coherence unit's co-occurrences.
    CountMatrix counts;
    qint64 total = segments;
    if (unit != st.CoherenceUnitCode) {
        view.setStage(QStringLiteral("Computing Cooccurrences"));
        if (!source.cooccurrence(items, st.CoherenceUnitCode, counts, [&](int) { view.processEvents(); }))
            return fail(TopicRunOutcome::Failed, QStringLiteral("The co-occurrences of the items could not be computed."));
        total = source.segmentTotal(st.CoherenceUnitCode);
        st.SegmentTotal = total;
    } else if (!LoadIntMatrix(counts, coocFile, &error)) {
        return fail(TopicRunOutcome::Failed, error);
    }
    std::map<QString, int> position;
    for (int i = 0; i < n; ++i)
        position[items[i]] = i;
    std::vector<std::vector<int>> topTen;
    for (const ExtractedTopic& topic : out.topics) {
        std::vector<int> top;
        for (std::size_t i = 0; i < topic.full.size() && top.size() < 10; ++i) {
            const auto it = position.find(topic.full[i].name);
            if (it != position.end())
                top.push_back(it->second);
        }
        topTen.push_back(std::move(top));
    }
    out.metrics = ComputeMetrics(counts, double(total), topTen, st.UseSignedSqrt);
    if (settings.developerFeatures)
        for (std::size_t t = 0; t < out.topics.size(); ++t)
            out.topics[t].coherence = out.metrics.withinQ[t];
    st.CoherenceR = out.metrics.coherenceR;
    st.CoherenceQ = out.metrics.coherenceQ;
    st.CoherenceNpmi = out.metrics.coherenceNpmi;
    st.RatioWithinBetweenR = out.metrics.ratioR;
    st.RatioWithinBetweenQ = out.metrics.ratioQ;
    st.RatioWithinBetweenNpmi = out.metrics.ratioNpmi;
    st.RelativeCoherenceR = out.metrics.relativeR;
    st.RelativeCoherenceQ = out.metrics.relativeQ;
    st.RelativeCoherenceNpmi = out.metrics.relativeNpmi;
    st.UniqueTopicWords = out.metrics.uniqueWords;
    st.TopicWordSlots = out.metrics.slotCount;

    if (st.TopicWordTable.size() < 5) {
        st.TopicRunStopped = true;
        return fail(TopicRunOutcome::TooFewTopics, QStringLiteral("No topic have been extracted! Coherence too low!"));
    }
    out.status = TopicRunOutcome::Done;
    return out;
}

} // namespace vx

// The topic extraction run without a window: co-occurrence counts of the included items per segment,
// phi similarities, optional second order, pruning, the factorisation (NNMF in the engine on a worker
// thread, or the factor analysis), the topics read back from the result file, and their coherence. The
// work files stay in the work folder for later runs and the split command.
#pragma once

#include "topics/TopicComputation.h"
#include "topics/TopicWorkFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

struct TopicRunState;

struct TopicRunSettings {
    int segmentBy = 1; // 0 documents ("R"), 1 paragraphs ("P"), 2 sentences ("S")
    double minWeight = 0.3;
    bool factorAnalysis = false;
    bool pruning = true;
    int correlType = 0; // 0 first order, 1 second order, 2 mixed
    bool randomSeed = true;
    qint32 fixedSeed = 0;
    int topicCount = 30;
    bool developerFeatures = false; // coherence column shows the within-topic Q
    QString workFolder;
};

// Where the run gets its items and counts: the engine after an analysis run, or a test's corpus.
class TopicRunSource
{
public:
    virtual ~TopicRunSource();
    // The included items, sorted.
    virtual QStringList items() = 0;
    // The number of segments of a unit ("R", "P", "S").
    virtual qint64 segmentTotal(const QString& unit) = 0;
    // Segments holding each item (diagonal) and each pair; progress gets a percent and answers whether
    // to go on. False when the counts could not be made, or were stopped by progress.
    virtual bool cooccurrence(
        const QStringList& items, const QString& unit, CountMatrix& counts, const std::function<bool(int)>& progress)
        = 0;
};

// The run window's two status lines and the pause that lets Stop be pressed.
class TopicRunView
{
public:
    virtual ~TopicRunView();
    virtual void setStage(const QString& text) { }
    virtual void setDetail(const QString& text) { }
    virtual void processEvents() { }
};

struct TopicRunOutcome {
    enum Status { Done, Stopped, Unsuccessful, TooFewTopics, Failed };
    Status status = Failed;
    QString message; // what the run window reports (empty for Done and Stopped)
    std::vector<ExtractedTopic> topics; // one per factor; rows with no kept item included
    CoherenceMetrics metrics;
    bool factorAnalysis = false;
};

// Units by the extraction settings' "SegmentBy".
QString segmentUnitCode(int segmentBy);

// The run. Reads and sets the run's shared state (stop flags, cached unit, TopicWordTable, measures).
TopicRunOutcome RunTopicExtraction(
    const TopicRunSettings& settings, TopicRunSource& source, TopicRunView& view, TopicRunState& state);

// The NNMF of the engine: topics x n weights; empty when the engine gave none.
using NnmfFunction = std::function<std::vector<std::vector<double>>(const RealMatrix&, int topics, qint32 seed,
    const QString& folder)>;

} // namespace vx

// The topic run's items and counts from the text engine after an analysis run: the included items, the
// numbers of segments, and the engine's co-occurrence matrix (its progress shown every 250 ms, when a stop
// is also asked for).
#pragma once

#include "topics/TopicRun.h"

namespace vx
{

class FastStringList;

// Reads the last analysis run: its included items (sorted in place) and the number of cases it processed.
class EngineTopicSource : public TopicRunSource
{
public:
    EngineTopicSource(FastStringList& included, qint64 processedCases)
        : included_(included)
        , processedCases_(processedCases)
    {
    }
    QStringList items() override;
    qint64 segmentTotal(const QString& unit) override;
    bool cooccurrence(const QStringList& items, const QString& unit, CountMatrix& counts,
        const std::function<bool(int)>& progress) override;

private:
    FastStringList& included_;
    qint64 processedCases_;
};

} // namespace vx

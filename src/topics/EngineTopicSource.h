// The topic run's items and counts from the text engine after an analysis run: the included items, the
// numbers of segments, and the engine's co-occurrence matrix (polled every 250 ms).
#pragma once

#include "topics/TopicRun.h"

namespace vx
{

class EngineTopicSource : public TopicRunSource
{
public:
    QStringList items() override;
    qint64 segmentTotal(const QString& unit) override;
    bool cooccurrence(const QStringList& items, const QString& unit, CountMatrix& counts,
        const std::function<void(int)>& progress) override;
};

} // namespace vx

// The topic run's engine source (see EngineTopicSource.h).
#include "topics/EngineTopicSource.h"

#include "engine/ZV_Common_Interface.h"
#include "engine/lists/FastStringList.h"
#include "engine/run/EngineSession.h"

namespace vx
{

QStringList EngineTopicSource::items()
{
    FastStringList& included = included_;
    included.setSorted(true);
    QStringList out;
    for (int i = 0; i < included.count(); ++i)
        out << included.at(i);
    return out;
}

qint64 EngineTopicSource::segmentTotal(const QString& unit)
{
    if (unit == QLatin1String("R"))
        return processedCases_;
    if (unit == QLatin1String("S"))
        return ContentAnalysis_NumberOfSentences(0);
    return ContentAnalysis_NumberOfParagraphsNotEmpty(0);
}

bool EngineTopicSource::cooccurrence(
    const QStringList& items, const QString& unit, CountMatrix& counts, const std::function<bool(int)>& progress)
{
    QString text;
    for (const QString& item : items)
        text += item + QLatin1Char('\n');
    EngineUIntMatrix matrix;
    ContentAnalysis_CreateOccurrenceMatrix(text, matrix, unit, 0, 0);
    // A stopped job leaves no counts: the run ends there.
    const EngineJobEnd end = WaitForEngineJob(
        EngineMatrixJob::Occurrence,
        [&progress] { return progress && !progress(ContentAnalysis_OccurrenceMatrixProgress(0)); }, 250);
    if (end == EngineJobEnd::Stopped)
        return false;
    const int n = int(items.size());
    if (matrix.rowCount() < n)
        return false;
    counts.resize(n, 0);
    // The engine fills the upper triangle and the diagonal; the matrix is made whole.
    for (int i = 0; i < n; ++i) {
        const int columns = std::min(n, matrix.columnCount(i));
        for (int j = i; j < columns; ++j)
            counts(i, j) = counts(j, i) = matrix.at(i, j);
    }
    return true;
}

} // namespace vx

// The shared state of a topic extraction run: the factorisation switches, the stop flags the Stop button
// sets, and the results the topic window and later runs read. The topic window owns one and hands it to
// its runs.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace vx
{

struct TopicRunState {
    bool UseNNMF = true; // factorise by NNMF, else by factor analysis
    bool UseSignedSqrt = true; // pair metrics through SignedSqrt, averages squared
    bool RunOnActivate = true;
    bool TopicRunStopped = false; // the user stopped, or the run ended without topics
    bool FactorCancel = false; // the factor analysis must end at once
    QString TopicRunNote;
    int TopicCount = 0;
    int TopicWordCount = 0;
    QString SegmentUnitCode; // "R" documents, "P" paragraphs, "S" sentences
    QString CachedUnitCode; // unit of the matrices kept in the work files
    qint64 SegmentTotal = 0;
    QString CoherenceUnitCode = QStringLiteral("P");
    QStringList PrunedWords; // sorted
    double PruningThreshold = 0;
    qint32 TopicSeed = 0;
    // key: the item, a TAB and the topic number (from 1); value: the loading x 10000, rounded.
    std::map<QString, int> TopicWordTable;
    double CoherenceR = 0, CoherenceQ = 0, CoherenceNpmi = 0;
    double RatioWithinBetweenR = 0, RatioWithinBetweenQ = 0, RatioWithinBetweenNpmi = 0;
    double RelativeCoherenceR = 0, RelativeCoherenceQ = 0, RelativeCoherenceNpmi = 0;
    int UniqueTopicWords = 0;
    int TopicWordSlots = 0;
    // The least loading of a topic's word in the last run.
    double TopicMinWeight = 0.25;
    // The variables of "EFA.COR", the matrix the last run factored: a first name, then the items
    // separated by ",".
    QString EfaVariableNames;
};

} // namespace vx

// The computing steps of a topic extraction run, without a window: similarities from co-occurrence
// counts, second-order correlations, pruning, reading a factorisation's result into topics, and the
// coherence measures.
#pragma once

#include "topics/TopicWorkFiles.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace vx
{

// Phi similarities of every pair from the co-occurrence counts (diagonal: segments holding the item)
// in `segments` segments; diagonal 1; 0 for an item that occurs nowhere. `progress` gets the row and
// may answer true to stop (the matrix is then incomplete).
RealMatrix ComputeSimilarity(const CountMatrix& counts, double segments,
    const std::function<bool(int)>& progress = {});

// Pearson correlations of the similarity matrix's columns (CorrelXY of every pair), diagonal 1, as one
// matrix product.
RealMatrix SecondOrder(const RealMatrix& similarity);
// "Mixed": every cell the mean of the two.
void MixMatrices(RealMatrix& similarity, const RealMatrix& secondOrder);

// Slot 1, 2 or 3 of the lowest of the three kept similarities: slot 1 when strictly below both others,
// else slot 3 when slot 2 is not below slot 3, else slot 2.
int LowestMax(const double slotValues[3]);

struct PruningResult {
    double threshold = 0;
    std::vector<int> kept; // item indices in list order
    QStringList pruned; // sorted
};
// Items whose three highest similarities sum to at most 3 x the threshold are pruned; of the rest at most
// `cap` remain, the lowest sums going first.
PruningResult PruneItems(const RealMatrix& similarity, const QStringList& names, double minWeight, int topics,
    int cap = 2000);

// Keyword text: items joined by "; "; an item holding a blank, a control character, a double quote or
// ";" is put in double quotes, inner quotes doubled.
QString JoinKeywords(const QStringList& items);

struct TopicItem {
    QString name;
    int loading = 0; // x 10000, rounded
};
struct ExtractedTopic {
    std::vector<TopicItem> kept; // loading at least the minimum weight, by loading descending, then name
    std::vector<TopicItem> full; // every item, same order
    QString keywords; // the kept items joined
    double coherence = 0; // mean of the (up to) ten top loadings
    double eigenvalue = 0;
    bool hasEigenvalue = false;
};
// Reads the factor table (NMF.OUT or FACTORS.OUT) into topicCount topics of wordCount items each;
// `table` gets every kept item under "item TAB topic" with its loading x 10000. False with a message
// for a table with too few lines or fields, or a cell that is no number (one report, the reading stops).
bool ExtractTopics(const FactorTable& factors, int topicCount, int wordCount, double minWeight, bool factorAnalysis,
    std::vector<ExtractedTopic>& topics, std::map<QString, int>& table, QString* error);

struct CoherenceMetrics {
    double allR = 0, allQ = 0, allNpmi = 0;
    std::vector<double> withinR, withinQ, withinNpmi; // per topic
    double coherenceR = 0, coherenceQ = 0, coherenceNpmi = 0;
    double ratioR = 0, ratioQ = 0, ratioNpmi = 0;
    double relativeR = 0, relativeQ = 0, relativeNpmi = 0;
    int uniqueWords = 0;
    int slotCount = 0;
};
// The measures over the co-occurrence counts of the items in `segments` segments; topTen holds each
// topic's top items as indices into the counts (up to ten; fewer are measured as they are).
CoherenceMetrics ComputeMetrics(const CountMatrix& counts, double segments,
    const std::vector<std::vector<int>>& topTen, bool signedSqrt);

} // namespace vx

namespace vx
{

// The loading of an item in a topic from the topic word table: 1 for a phrase (an item with a blank);
// the exact entry "item TAB number" x 0.0001; else, for a merged topic ("3 5"), the largest loading of
// the item in any of its numbers; 0 when the item has none.
double GetTopicWordLoading(const std::map<QString, int>& table, const QString& item, const QString& topicNumbers);

// A row's keyword text taken apart: "; " and line breaks separate items, each trimmed; empty items
// skipped.
QStringList SplitKeywords(const QString& keywords);

struct TopicFrequency {
    qint64 frequency = 0; // the records' weighted sums, each truncated
    int cases = 0; // records whose sum is at least 1
};
// weighted: (position among the record's frequencies, loading) of each item; records: each processed
// record's frequencies (empty for a record without any).
TopicFrequency SumTopicFrequencies(
    const std::vector<std::pair<int, double>>& weighted, const std::vector<std::vector<double>>& records);

} // namespace vx

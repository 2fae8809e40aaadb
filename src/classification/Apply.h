// Classifying new texts with the learned classifier: the items the engine finds in a text, the text's
// vector over the learned features (transformed exactly as the case records are), and the prediction
// with its per-class scores.
#pragma once

#include "classification/Learning.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

// What the engine found in one text: each item with its frequency, their total and the text's tokens.
struct TextItems {
    QHash<QString, double> frequency;
    double frequencyTotal = 0;
    double tokenCount = 0;
};

// The engine's "item=frequency" lines (CR LF, CR or LF between them) of a text with its token count. A
// frequency that is not a number counts 0; an item named twice adds up.
TextItems ParseTextItems(const QString& lines, double tokenCount);

// The text's vector over the features: each feature's frequency in the text, then the transformation of
// the case records, with the text's token count as its total of words and its items' total frequency as
// its keywords.
std::vector<double> TextFeatureVector(
    const TextItems& items, const QStringList& features, LearnUsing using_, FeatureWeighting weighting,
    const std::vector<double>& weights);

// A prediction with one score per class of the classifier (classes in its sorted order): naive Bayes
// probabilities, or the nearest neighbours' votes. The prediction is empty when nothing could be chosen.
struct Prediction {
    QString classValue;
    QStringList classes;
    std::vector<double> scores;
};

// How nearest neighbours decide a new text. Classifying texts in the apply page takes the validation's
// rule: no example left out, then the ordinal rule (the class nearest the vote-weighted mean in ordinal
// mode, or when no example shares a feature). Validation on a test database takes the plain vote: the
// majority class, and no class at all when no example shares a feature with the record.
enum class NeighbourRule { WithOrdinalRule, PlainVote };

// Classifies a vector with the learned model: naive Bayes with every example, nearest neighbours by the
// rule given.
Prediction ClassifyVector(ClassifierMethod method, NaiveBayes& bayes, NearestNeighbours& knn,
    const std::vector<double>& values, NeighbourRule rule);

} // namespace vx

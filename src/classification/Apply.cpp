// Classifying new texts (see Apply.h).
#include "classification/Apply.h"

namespace vx
{

// Reads the engine's lines into a frequency table, lays that table out as a vector in the order of
// the learned features, and has one of two classifiers decide on it. Nothing is kept between the
// calls: TextItems and then the plain vector carry all that passes from one step to the next.
// Place s of the vector belongs to features[s], so the feature list must have the order the
// classifier learned.
TextItems ParseTextItems(const QString& lines, double tokenCount)
{
    TextItems t;
    t.tokenCount = tokenCount;
    qsizetype i = 0;
    const qsizetype n = lines.size();
    while (i < n) {
        qsizetype j = i;
        while (j < n && lines[j] != u'\r' && lines[j] != u'\n')
            ++j;
        const QStringView line = QStringView(lines).mid(i, j - i);
        // For CR LF, j steps onto the LF so that the pair ends one line. At the end of the text i
        // becomes n + 1, which also stops the loop.
        if (j < n && lines[j] == u'\r' && j + 1 < n && lines[j + 1] == u'\n')
            ++j;
        i = j + 1;
        if (line.isEmpty())
            continue;
        // The item may hold "=" itself: the frequency follows the last one.
        const qsizetype eq = line.lastIndexOf(u'=');
        const QString item = (eq < 0 ? line : line.left(eq)).toString();
        bool ok = false;
        double f = eq < 0 ? 0.0 : line.mid(eq + 1).trimmed().toDouble(&ok);
        if (!ok)
            f = 0;
        t.frequency[item] += f;
        t.frequencyTotal += f;
    }
    return t;
}

std::vector<double> TextFeatureVector(const TextItems& items, const QStringList& features, LearnUsing using_,
    FeatureWeighting weighting, const std::vector<double>& weights)
{
    std::vector<double> x(size_t(features.size()), 0.0);
    // A feature the text lacks gets 0. Items outside the feature list get no place but still count
    // in frequencyTotal.
    for (qsizetype s = 0; s < features.size(); ++s)
        x[size_t(s)] = items.frequency.value(features[s], 0.0);
    TransformVector(x, using_, weighting, weights, items.tokenCount, items.frequencyTotal);
    return x;
}

Prediction ClassifyVector(ClassifierMethod method, NaiveBayes& bayes, NearestNeighbours& knn,
    const std::vector<double>& values, NeighbourRule rule)
{
    Prediction p;
    if (method == ClassifierMethod::NaiveBayes) {
        // classProbability takes only a class number, so the values must go in through Classify
        // first.
        p.classValue = bayes.Classify(values);
        for (int i = 0; i < bayes.classCount(); ++i) {
            p.classes << bayes.classValue(i);
            p.scores.push_back(double(bayes.classProbability(i)));
        }
    } else {
        p.classValue = rule == NeighbourRule::PlainVote ? knn.Classify(values) : knn.ClassifyHoldOut(values, 0);
        for (int i = 0; i < knn.classCount(); ++i) {
            p.classes << knn.classValue(i);
            p.scores.push_back(knn.GetVotes(i));
        }
    }
    return p;
}

} // namespace vx

// The classifier part of a published classification model (see ModelExport.h).
#include "classification/ModelExport.h"

#include <charconv>

namespace vx
{

// Writes a learned classifier as the text lines of a model: settings, class labels, active
// features with their weights, and the classifier's own saved lines. ClassifierModelLines gathers
// these and orders the sections by method, using ModelWeightText for the weights. It changes bayes
// by setting its class labels before saving.
QString ModelWeightText(double value)
{
    char buffer[64];
    // Gives the shortest text that reads back as the same double, with a point whatever the
    // locale; 64 characters are ample for that.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

QStringList ClassifierModelLines(const ModelExportInput& in, NaiveBayes& bayes, const NearestNeighbours& knn)
{
    const bool naive = in.method == ClassifierMethod::NaiveBayes;
    QStringList lines;
    lines << QStringLiteral("[Classifier settings]")
          << QStringLiteral("Method\t") + (naive ? QStringLiteral("Naive Bayes") : QStringLiteral("K-Nearest Neighbour"))
          << QStringLiteral("Data\t") + QString::number(in.learnUsing)
          << QStringLiteral("Weight\t") + QString::number(in.weighting) << QStringLiteral("NbKN\t") + QString::number(in.k)
          << QStringLiteral("Uniform\t") + (in.uniformPrior ? QStringLiteral("T") : QStringLiteral("F"));
    QStringList labels;
    // A class without an entry in classLabels is written with its value as label.
    for (qsizetype i = 0; i < in.classValues.size(); ++i)
        labels << in.classValues[i] + QLatin1Char('\t') + in.classLabels.value(i, in.classValues[i]);
    QStringList attributes { QStringLiteral("[Attributes]") };
    for (qsizetype s = 0; s < in.features.size(); ++s) {
        const bool active = naive ? bayes.IsFeatureActive(int(s)) : knn.IsFeatureActive(int(s));
        if (active)
            attributes << in.features[s] + QLatin1Char('\t')
                    + ModelWeightText(size_t(s) < in.weights.size() ? in.weights[size_t(s)] : 1.0);
    }
    if (naive) {
        lines << QStringLiteral("[Labels]") << labels << attributes;
        for (int c = 0; c < bayes.classCount(); ++c) {
            // Looked up by value because the classifier may hold its classes in another order;
            // this must precede SaveToStrings for the labels to be set when it runs.
            const qsizetype at = in.classValues.indexOf(bayes.classValue(c));
            bayes.setClassLabel(c, at >= 0 ? in.classLabels.value(at) : bayes.classValue(c));
        }
        lines << bayes.SaveToStrings();
    } else {
        lines << attributes << QStringLiteral("[Database]") << in.dataFile << in.textVariables.join(QLatin1Char('\t'))
              << in.variable << QStringLiteral("[Labels]") << labels << knn.SaveToStrings();
    }
    return lines;
}

} // namespace vx

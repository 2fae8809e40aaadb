// The classifier part of a published classification model: the settings it was learned with, the active
// features with their weights, the labels of the classes and the model text of the classifier.
#pragma once

#include "classification/Learning.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

struct ModelExportInput {
    ClassifierMethod method = ClassifierMethod::NaiveBayes;
    int learnUsing = 0;
    int weighting = 0;
    int k = 30;
    bool uniformPrior = true;
    QStringList features;
    std::vector<double> weights; // per feature, the weighting the model was learned with (1 without)
    QStringList classValues; // the values of the variable to predict and their labels
    QStringList classLabels;
    // Nearest neighbours: where the examples come from.
    QString dataFile;
    QStringList textVariables;
    QString variable;
};

// A number in its shortest general decimal form that reads back to the same double.
QString ModelWeightText(double value);

// "[Classifier settings]" with its five lines, then for naive Bayes "[Labels]", "[Attributes]" and the
// model text (each class labelled), for the nearest neighbours "[Attributes]", "[Database]" with the data
// file, document variables and variable to predict, "[Labels]" and the model text. Only the features
// active in the classifier are listed.
QStringList ClassifierModelLines(const ModelExportInput& in, NaiveBayes& bayes, const NearestNeighbours& knn);

} // namespace vx

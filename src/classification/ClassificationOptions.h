// The classification window's options kept in the project options file (section "Verbarix"), read and
// written by the INI file itself.
#pragma once

#include <QString>

namespace vx
{

class IniFile;

struct ClassificationOptions {
    int classifier = 0; // "Classifier": 0 naive Bayes, 1 nearest neighbours
    int base = 0; // "Classifier base": 0 Occurrence, 1 Frequency, 2 Pct of words
    int data = 0; // "Classifier data": learn using
    int crossvalidation = 0; // "Crossvalidation"
    int weighting = 0; // "Feature Weighting"
    QString nbk = QStringLiteral("30"); // "NBK"
    int plotX = 0; // "Plot X"
    int plotY = 0; // "Plot Y"
    int classify = 0; // "Classify"
    int selectType = 3; // "Select type": 1 All, 2 None, 3 Select
    QString nbFeatures = QStringLiteral("100"); // "Nb features"
    int selectionMethod = 1; // "Selection method"
    bool optimize = true; // "Optimize"
    QString batchSamples; // "Batch samples" (default: the feature count steps)
    int batchSelection = 1; // "Batch selection"
    bool batchOptimize = true; // "Batch Optimize"
    QString splitFile; // "Split file"
    QString splitText; // "Split text"
    QString splitClass; // "Split class"
};

// Reads the keys; a missing key keeps its default (batchDefault for "Batch samples").
ClassificationOptions LoadClassificationOptions(const IniFile& ini, const QString& batchDefault);
// Writes every key into the INI (the caller saves it).
void SaveClassificationOptions(IniFile& ini, const ClassificationOptions& options);

} // namespace vx

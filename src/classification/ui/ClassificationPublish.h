// The classification window's "Publish": the learned classifier with the text-processing setup it reads
// texts with, written as plain text (".wclass") and as the protected archive of published models
// (".wclas").
#pragma once

#include <QCoreApplication>

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace vx
{

class MainWindowPort;
class NaiveBayes;
class NearestNeighbours;
class Session;
struct ClassificationState;
struct LearningOptions;

// The learned classifier as the classification window keeps it, and how to learn it again on all the
// cases: what "Publish" writes.
struct LearnedClassifierView {
    const ClassificationState& state; // the run's features and classes; whether the model is stale
    const LearningOptions& options; // what the model was learned with
    const std::vector<double>& weights; // the feature weights it was learned with
    const QString& variable; // the variable it predicts
    const bool& learnedOnFolds; // learned with fold rows by naive Bayes
    NaiveBayes& bayes; // given its class labels as it is written out
    NearestNeighbours& knn; // classifies the texts of the Apply page
    // Learns the model again on all the cases.
    std::function<void()> learnWhole;
};

class ClassificationPublish
{
    Q_DECLARE_TR_FUNCTIONS(ClassificationPublish)

public:
    // Publishes the session's learned classifier; main (none in tests) gives the text-processing setup,
    // parent the save dialog's owner.
    ClassificationPublish(Session& session, MainWindowPort* main, LearnedClassifierView learned, QWidget& parent);

    void OldExportBtnClick();
    // Writes both files under the chosen name (its extension replaced); false with *error.
    bool PublishModel(const QString& file, QString* error);

    // The text summary of the processing that a published model starts with; unset, the main window's.
    std::function<QStringList()> categorizationInfo;
    // The save dialog of "Publish" (caption, filter, folder; empty when cancelled).
    std::function<QString(const QString& caption, const QString& filter, const QString& folder)> chooseSaveFile;

private:
    Session& session_;
    MainWindowPort* main_;
    LearnedClassifierView learned_;
    QWidget& parent_;
    QString publishFolder_;
};

} // namespace vx

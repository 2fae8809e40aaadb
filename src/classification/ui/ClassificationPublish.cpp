// The classification window's "Publish": the learned classifier with the text-processing setup it reads
// texts with, written as plain text (".wclass") and as the protected archive of published models
// (".wclas").
#include "classification/ModelExport.h"
#include "classification/ui/ClassificationWindow.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/userio/Messages.h"
#include "common/userio/ProgramWindows.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/ui/dictionary/OverlapWarningDialog.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/PublishedModel.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSpinBox>

#include <stdexcept>

namespace vx
{

namespace
{

    // The text summary of the main window's processing and its model's version.
    QStringList mainCategorizationInfo(const RunOutcome& lastRun, ProgressState& progress, QString& version)
    {
        auto* main = qobject_cast<MainWindow*>(programWindows().mainWindow());
        if (!main)
            throw std::runtime_error("The text-processing setup is not available.");
        CategorizationModel& model = main->model();
        const DictionarySources sources = model.dictionarySources();
        CompiledDictionaries compiled;
        const UiTheme& theme = main->session().theme();
        if (PrepareAnalysisDictionaries(model.options(), sources, compiled, progress, [&theme](const QString& message) {
                return OverlapWarningDialog::ask(theme, message);
            }).stopped)
            throw std::runtime_error("The dictionaries could not be compiled.");
        const QString modelFile
            = main->dictionaryTreePanel() ? main->dictionaryTreePanel()->commands().currentModel() : QString();
        version = model.info.version;
        return GetCategorizationInfo(model.options(), sources, compiled, modelFile, version, lastRun);
    }

    QString withExtension(const QString& file, const QString& extension)
    {
        const QFileInfo info(file);
        const QString suffix = info.suffix();
        const QString base = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
        return base + extension;
    }

} // namespace

bool ClassificationWindow::PublishModel(const QString& file, QString* error)
{
    QString version;
    QStringList lines = categorizationInfo
        ? categorizationInfo()
        : mainCategorizationInfo(session_.lastOutcome(), session_.progress(), version);
    // A naive Bayes model learned with fold rows is learned again whole.
    if (lastFoldLearning_ && learnedOptions_.method == ClassifierMethod::NaiveBayes) {
        LearnProcess(true);
        applySelectionToClassifiers();
    }
    ModelExportInput in;
    in.method = learnedOptions_.method;
    in.learnUsing = int(learnedOptions_.learnUsing);
    in.weighting = int(learnedOptions_.weighting);
    in.k = learnedOptions_.k;
    in.uniformPrior = learnedOptions_.uniformPrior;
    in.features = run_.features;
    // The weights the model was learned with (1 without a weighting), as new texts are weighted.
    in.weights.assign(size_t(run_.features.size()), 1.0);
    if (learnedOptions_.weighting != FeatureWeighting::None)
        for (size_t s = 0; s < in.weights.size() && s < learnedWeights_.size(); ++s)
            in.weights[s] = learnedWeights_[s];
    in.classValues = run_.classValues;
    in.classLabels = run_.classLabels;
    in.dataFile = session_.project().DataFileName;
    in.textVariables = session_.project().TextVariables;
    in.variable = learnedVariable_;
    lines += ClassifierModelLines(in, bayes_, knn_);

    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    if (!WriteFileAtomically(withExtension(file, QStringLiteral(".wclass")), text, error))
        return false;
    return ZipStringList(lines, withExtension(file, QStringLiteral(".wclas")), QString(),
        PublishedModelComment(version), ModelArchivePassword(session_.settings()), error);
}

void ClassificationWindow::OldExportBtnClick()
{
    if (relearn_)
        return;
    if (publishFolder_.isEmpty())
        publishFolder_ = session_.program().ModelsFolder;
    const QString caption = QStringLiteral("Export classsification model to disk");
    const QString filter = QStringLiteral("Classification model (*.wclas)");
    const QString file = chooseSaveFile ? chooseSaveFile(caption, filter, publishFolder_)
                                        : QFileDialog::getSaveFileName(this, caption, publishFolder_, filter);
    if (file.isEmpty())
        return;
    publishFolder_ = QFileInfo(file).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool done = false;
    try {
        done = PublishModel(file, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (!done)
        ShowProgramMessage(error.isEmpty() ? QStringLiteral("The model could not be written.") : error);
}

} // namespace vx

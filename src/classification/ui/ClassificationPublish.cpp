// The classification window's "Publish": the learned classifier with the text-processing setup it reads
// texts with, written as plain text (".wclass") and as the protected archive of published models
// (".wclas").
#include "classification/ui/ClassificationPublish.h"

#include "classification/ModelExport.h"
#include "classification/NaiveBayes.h"
#include "classification/NearestNeighbours.h"
#include "classification/ui/ClassificationState.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/AtomicFile.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "common/userio/WorkReporter.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/PublishedModel.h"
#include "engine/run/Session.h"
#include "engine/ui/dictionary/OverlapWarningDialog.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "mainwindow/ui/MainWindowPort.h"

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
    QStringList mainCategorizationInfo(
        MainWindowPort* main, const RunOutcome& lastRun, ProgressState& progress, QString& version)
    {
        // Tests pass no main window; they have to set categorizationInfo instead, or publishing
        // ends here. OldExportBtnClick catches the exception and shows its text.
        if (!main)
            throw std::runtime_error(
                QCoreApplication::translate("ClassificationPublish", "The text-processing setup is not available.")
                    .toStdString());
        CategorizationModel& model = main->model();
        // The same sources go to the compilation and to the summary, so the published setup
        // describes the dictionaries that were just compiled.
        const DictionarySources sources = model.dictionarySources();
        CompiledDictionaries compiled;
        const UiTheme& theme = main->session().theme();
        ProgramReporter reporter(progress);
        // A stopped compilation leaves no complete setup to describe. Throwing here, before
        // PublishModel has written anything, keeps both files of an earlier publication as they
        // were.
        if (PrepareAnalysisDictionaries(model.options(), sources, compiled, progress, reporter,
                [&theme](const QString& message) { return OverlapWarningDialog::ask(theme, message); })
                .stopped)
            throw std::runtime_error("The dictionaries could not be compiled.");
        const QString modelFile
            = main->dictionaryTreePanel() ? main->dictionaryTreePanel()->commands().currentModel() : QString();
        version = model.info.version;
        return GetCategorizationInfo(model.options(), sources, compiled, modelFile, version, lastRun);
    }

    // Replaces the last suffix only and appends one when there is none: "a.b.wclas" with ".wclass"
    // loses its six last characters and becomes "a.b.wclass", while "news" becomes "news.wclass".
    QString withExtension(const QString& file, const QString& extension)
    {
        const QFileInfo info(file);
        const QString suffix = info.suffix();
        const QString base = suffix.isEmpty() ? file : file.left(file.size() - suffix.size() - 1);
        return base + extension;
    }

} // namespace

// The view holds references to the window's own members, so this object sees each later learning,
// and the window has to outlive it.
ClassificationPublish::ClassificationPublish(
    Session& session, MainWindowPort* main, LearnedClassifierView learned, QWidget& parent)
    : session_(session)
    , main_(main)
    , learned_(std::move(learned))
    , parent_(parent)
{
}

// Builds one list of lines, the processing setup followed by the classifier, and writes that list
// twice. The setup comes first because a failure there must happen before any file is touched.
bool ClassificationPublish::PublishModel(const QString& file, QString* error)
{
    // Filled only by the main window's summary; with categorizationInfo set it stays empty and
    // goes so into the archive's comment.
    QString version;
    QStringList lines = categorizationInfo
        ? categorizationInfo()
        : mainCategorizationInfo(main_, session_.lastOutcome(), session_.progress(), version);
    // A reference, not a copy: learnWhole below rewrites the window's learned options, and the
    // input filled afterwards must carry the new ones.
    const LearningOptions& options = learned_.options;
    // A naive Bayes model learned with fold rows is learned again whole.
    if (learned_.learnedOnFolds && options.method == ClassifierMethod::NaiveBayes)
        learned_.learnWhole();
    const ClassificationRun& run = learned_.state.run;
    ModelExportInput in;
    in.method = options.method;
    in.learnUsing = int(options.learnUsing);
    in.weighting = int(options.weighting);
    in.k = options.k;
    in.uniformPrior = options.uniformPrior;
    in.features = run.features;
    // The weights the model was learned with (1 without a weighting), as new texts are weighted.
    in.weights.assign(size_t(run.features.size()), 1.0);
    // Bounded by the shorter of the two lists: a feature without a learned weight keeps 1.
    if (options.weighting != FeatureWeighting::None)
        for (size_t s = 0; s < in.weights.size() && s < learned_.weights.size(); ++s)
            in.weights[s] = learned_.weights[s];
    in.classValues = run.classValues;
    in.classLabels = run.classLabels;
    in.dataFile = session_.project().DataFileName;
    in.textVariables = session_.project().TextVariables;
    in.variable = learned_.variable;
    lines += ClassifierModelLines(in, learned_.bayes, learned_.knn);

    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + "\r\n";
    // The plain text is written first, so its failure leaves the archive untouched; a failure of
    // the archive leaves the new plain text in place.
    if (!WriteFileAtomically(withExtension(file, QStringLiteral(".wclass")), text, error))
        return false;
    return ZipStringList(lines, withExtension(file, QStringLiteral(".wclas")), QString(),
        PublishedModelComment(version), ModelArchivePassword(session_.settings()), error);
}

void ClassificationPublish::OldExportBtnClick()
{
    // A stale model must not be published; markRelearn disables the button too, and this covers a
    // call made by another way.
    if (learned_.state.relearn)
        return;
    if (publishFolder_.isEmpty())
        publishFolder_ = session_.program().ModelsFolder;
    const QString caption = tr("Export classsification model to disk");
    const QString filter = tr("Classification model (*.wclas)");
    const QString file = chooseSaveFile ? chooseSaveFile(caption, filter, publishFolder_)
                                        : QFileDialog::getSaveFileName(&parent_, caption, publishFolder_, filter);
    if (file.isEmpty())
        return;
    // Remembered before writing, so the next dialog opens in this folder even when the publication
    // fails.
    publishFolder_ = QFileInfo(file).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    bool done = false;
    // PublishModel reports a failed write through error but throws when the setup cannot be made;
    // both ways end in the one message below, after the wait cursor is taken off.
    try {
        done = PublishModel(file, &error);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    QApplication::restoreOverrideCursor();
    if (!done)
        ShowProgramMessage(error.isEmpty() ? tr("The model could not be written.") : error);
}

} // namespace vx

// The "Norm creation or comparison" menu of the Frequencies bar.
#include "mainwindow/ui/NormCommands.h"

#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "common/text/NeighbourServices.h"
#include "common/userio/Messages.h"
#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/model/CategorizationModel.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/EngineSession.h"
#include "engine/run/Session.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/WordNorms.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/WordGrid.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace vx
{

NormCommands::FileAsk& NormCommands::fileAnswer()
{
    // One function for the whole program, shared by every instance and handed out by reference, so
    // an assignment to the result installs it. Left empty, askFile() opens the real dialogs.
    static FileAsk ask;
    return ask;
}

NormCommands::NormCommands(Session& session, MainState& state, const CategorizationModel& model,
    TextEngineServices& engine, WordGrid& grid, QWidget* dialogParent, QToolButton* button)
    : QObject(button)
    , session_(session)
    , state_(state)
    , model_(model)
    , engine_(engine)
    , grid_(grid)
    , dialogParent_(dialogParent)
    , button_(button)
{
    // The menu and this object both have the button as parent, so they are destroyed with it, and
    // the slots below need no disconnecting.
    NormPopupMenu = new QMenu(button);
    NormPopupMenu->setObjectName(QStringLiteral("NormPopupMenu"));
    SaveNorm = NormPopupMenu->addAction(tr("Save as a norm file..."), this, &NormCommands::SaveNormClick);
    SaveNorm->setObjectName(QStringLiteral("SaveNorm"));
    SaveFrequencies
        = NormPopupMenu->addAction(tr("Save as word frequencies..."), this, &NormCommands::SaveFrequenciesClick);
    SaveFrequencies->setObjectName(QStringLiteral("SaveFrequencies"));
    CompareNorm = NormPopupMenu->addAction(tr("Compare to norm file..."), this, &NormCommands::CompareNormClick);
    CompareNorm->setObjectName(QStringLiteral("CompareNorm"));
    CompareFrequencies
        = NormPopupMenu->addAction(tr("Compare to word frequencies..."), this, &NormCommands::CompareFrequenciesClick);
    CompareFrequencies->setObjectName(QStringLiteral("CompareFrequencies"));
    separator_ = NormPopupMenu->addSeparator();
    Removenorms = NormPopupMenu->addAction(tr("Remove norm statistics"), this, &NormCommands::RemovenormsClick);
    Removenorms->setObjectName(QStringLiteral("Removenorms"));
    // The enabled and visible states are worked out when the menu is about to open, so changes to
    // the options or the grid need not notify this class.
    connect(NormPopupMenu, &QMenu::aboutToShow, this, &NormCommands::NormPopupMenuPopup);
    // The point (0, height) is the button's lower left corner, so the menu drops down below it.
    // popup() returns at once; the actions come in later through their own slots.
    connect(button, &QToolButton::clicked, this,
        [this] { NormPopupMenu->popup(button_->mapToGlobal(QPoint(0, button_->height()))); });
}

void NormCommands::NormPopupMenuPopup()
{
    // With categorization on, the norm commands are enabled and saving frequencies is not; with it
    // off, the reverse. "Compare to word frequencies..." is not touched here.
    const bool categorization = session_.options().CategorizationActive;
    SaveFrequencies->setEnabled(!categorization);
    SaveNorm->setEnabled(categorization);
    CompareNorm->setEnabled(categorization);
    const bool shown = grid_.wordModel()->hasComparison();
    Removenorms->setVisible(shown);
    separator_->setVisible(shown);
}

QString NormCommands::modelsFolder() const
{
    return session_.program().ModelsFolder;
}

// Returns the chosen path, or an empty string when nothing was chosen. The four commands that call
// it test for that before they remember the path or touch a file. The suffix matters for saving
// alone.
QString NormCommands::askFile(
    bool save, const QString& caption, const QString& filter, const QString& start, const QString& suffix)
{
    QString chosen;
    if (fileAnswer()) {
        chosen = fileAnswer()(caption, filter, start);
    } else if (save) {
        // A dialog object is used here because the default suffix must be set on it: a typed
        // "survey" comes back as "survey.wnorm" when the suffix is "wnorm".
        QFileDialog d(dialogParent_, caption, start, filter);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(suffix);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            chosen = d.selectedFiles().first();
    } else {
        chosen = QFileDialog::getOpenFileName(dialogParent_, caption, start, filter);
    }
    return chosen;
}

void NormCommands::saveList(bool norm, const QString& fileName)
{
    // The list comes from the session's results, not from the grid, so what the grid happens to
    // show has no influence on the file. The settings string goes into the file with the items.
    const AnalysisResults& r = session_.results();
    const QString settings
        = session_.options().GetSettingString(double(r.TotalTokens), state_.CurrentModelFile, model_.info.version);
    try {
        WriteNormFile(NormFileLines(r.IncludedList, settings, norm), fileName);
    } catch (const FileError& e) {
        ShowProgramMessage(QString::fromUtf8(e.what()));
        return;
    }
    // A failed write has returned by now with its own message. A norm file is saved without
    // confirmation; a frequency list is confirmed.
    if (!norm)
        ShowProgramMessage(tr("File %1 saved!").arg(fileName));
}

void NormCommands::SaveNormClick()
{
    if (lastNormSave_.isEmpty()) {
        // The first proposal lies beside the model file: "/work/news.v2.cat" gives
        // "/work/news.v2.wnorm", since completeBaseName() drops the last extension alone.
        // Afterwards the last path saved to is proposed.
        const QFileInfo model(state_.CurrentModelFile);
        lastNormSave_ = model.absolutePath() + u'/' + model.completeBaseName() + QStringLiteral(".wnorm");
    }
    const QString file = askFile(true, tr("Save as a norm file"), tr("Word norms (*.wnorm)"), lastNormSave_, "wnorm");
    if (file.isEmpty())
        return;
    lastNormSave_ = file;
    saveList(true, file);
}

void NormCommands::SaveFrequenciesClick()
{
    // Folder and name are joined as they are, so ModelsFolder has to end in a separator. Unlike
    // the norm proposal, this one lies in the models folder and not beside the model file.
    if (lastFrequencySave_.isEmpty())
        lastFrequencySave_
            = modelsFolder() + QFileInfo(state_.CurrentModelFile).completeBaseName() + QStringLiteral(".wfreq");
    const QString file
        = askFile(true, tr("Save as word frequencies"), tr("Frequency List (*.wfreq)"), lastFrequencySave_, "wfreq");
    if (file.isEmpty())
        return;
    lastFrequencySave_ = file;
    saveList(false, file);
}

void NormCommands::CompareNormClick()
{
    const QString file = askFile(false, tr("Compare to norm file"), tr("Word norms (*.wnorm)"),
        normFile_.isEmpty() ? modelsFolder() : normFile_, QString());
    if (file.isEmpty())
        return;
    normFile_ = file;
    // At most one of the two reference paths is set. reapply() looks at the norm path first and
    // relies on this to tell which comparison is in force.
    frequencyFile_.clear();
    ApplyNorms(true);
}

void NormCommands::CompareFrequenciesClick()
{
    const QString file = askFile(false, tr("Compare to word frequencies"), tr("Frequency list (*.wfreq *.wfl)"),
        frequencyFile_.isEmpty() ? modelsFolder() : frequencyFile_, QString());
    if (file.isEmpty())
        return;
    frequencyFile_ = file;
    normFile_.clear();
    ApplyFrequencies(true);
}

void NormCommands::RemovenormsClick()
{
    grid_.wordModel()->removeComparison();
}

QStringList NormCommands::extraSortEntries() const
{
    if (!grid_.wordModel()->hasComparison())
        return {};
    // Same order as the cells cellLists() puts in each row: expected, deviation, z, p. A change in
    // one needs the same change in the other.
    return { tr("Expected frequency"), tr("Deviation"), tr("Z value"), tr("P value") };
}

void NormCommands::reapply()
{
    // With neither path set nothing happens. The false keeps an unreadable file or differing
    // settings from raising a message at each refill.
    if (!normFile_.isEmpty())
        ApplyNorms(false);
    else if (!frequencyFile_.isEmpty())
        ApplyFrequencies(false);
}

namespace
{

    QList<GridRow> gridRows(const WordGrid* grid)
    {
        // Data rows count from 1 up to and including dataRowCount(), so grid row 1 lands at index
        // 0 of the list. Column 0 gives the text, column 1 the number.
        QList<GridRow> rows;
        const WordGridModel* m = grid->wordModel();
        for (int row = 1; row <= m->dataRowCount(); ++row)
            rows.append({ m->cell(0, row), m->cell(1, row).toDouble() });
        return rows;
    }

    QList<QStringList> cellLists(const QList<ComparisonCells>& cells)
    {
        QList<QStringList> out;
        out.reserve(cells.size());
        for (const ComparisonCells& c : cells)
            out << QStringList { c.expected, c.deviation, c.z, c.p };
        return out;
    }

} // namespace

bool NormCommands::loadReference(
    const QString& fileName, bool normFile, bool warn, ReferenceFile& reference, SettingsCheck& check)
{
    try {
        reference = ReadReferenceFile(fileName, normFile);
    } catch (const FileError& e) {
        if (warn)
            ShowProgramMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The check is filled whether or not warnings are wanted, because ApplyNorms() needs its
    // levelMatches. Differing settings lead to a message at most; the result stays true and the
    // comparison goes on.
    check = CompareReferenceSettings(reference, session_.options(), { state_.CurrentModelFile });
    const QString warning = SettingsWarning(check, reference);
    if (warn && !warning.isEmpty())
        ShowProgramMessage(warning);
    return true;
}

void NormCommands::ApplyNorms(bool warn)
{
    WordGridModel* model = grid_.wordModel();
    // Norms are compared with the included list alone. For another list, or with no norm file, the
    // old columns are taken away, while the path is kept for a later reapply().
    if (normFile_.isEmpty() || session_.options().ShowLst != WordListChoice::Included) {
        model->removeComparison();
        return;
    }
    ReferenceFile reference;
    SettingsCheck check;
    if (!loadReference(normFile_, true, warn, reference, check))
        return;
    const CompiledCategories compiled(session_.dictionaries().CompiledDictionary);
    // The vx:: is needed: inside this class the plain name finds the member ApplyNorms(bool) and
    // hides the free function that does the computing.
    model->setComparison(cellLists(vx::ApplyNorms(
        gridRows(&grid_), reference, check.levelMatches, compiled.items(), double(session_.results().TotalTokens))));
}

void NormCommands::ApplyFrequencies(bool warn)
{
    // The progress callback below processes pending events, so a refill or command can arrive here
    // again before the first run has ended. computing_ turns such a nested call away.
    if (frequencyFile_.isEmpty() || computing_)
        return;
    ReferenceFile reference;
    SettingsCheck check; // only the warning matters for word frequencies
    if (!loadReference(frequencyFile_, false, warn, reference, check))
        return;
    const TextProcessingOptions& o = session_.options();
    // No other comparison or save starts meanwhile; the bar comes back on every path.
    QWidget* bar = button_->parentWidget();
    // Set after the early returns above, so those paths have nothing to undo.
    computing_ = true;
    bar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor undoes all three changes when the method is left, by an exception too. The
    // flag member is a reference, so it clears computing_ itself and not a copy.
    struct Restore {
        QWidget* bar;
        bool& flag;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            bar->setEnabled(true);
            flag = false;
        }
    } restore { bar, computing_ };
    const CompiledCategories compiled(session_.dictionaries().CompiledDictionary);
    ReferenceMapping mapping;
    // Either option alone is enough to install the function. An empty lemma means that the engine
    // has none, and the word then stands for itself instead of being counted under an empty
    // string.
    if (o.LemmatizationActive || o.SubstitutionActive)
        mapping.lemmatize = [this](const QString& word) {
            const QString lemma = engine_.lemmatize(word);
            return lemma.isEmpty() ? word : lemma;
        };
    if (o.ExclusionActive)
        mapping.excluded = [this](const QString& form) { return engine_.isExpressionExcluded(form, 0) != 0; };
    // Holds compiled by reference, which works because both are locals and compiled is declared
    // first, so it outlives the mapping.
    mapping.dictionaryCategory = [&compiled](const QString& form) { return compiled.category(form); };
    mapping.progress = [](int) { ProcessPendingEvents(); };
    mapping.wordCase = session_.wordCase();
    // The rows are read once and serve both the aggregation and the final computation. Events are
    // processed in between, so a second reading could find other rows than those counted.
    const QList<GridRow> rows = gridRows(&grid_);
    QStringList texts;
    for (const GridRow& r : rows)
        texts << r.text;
    const QHash<QString, double> counts = AggregateReference(reference, texts, compiled.categories(), mapping);
    grid_.wordModel()->setComparison(cellLists(vx::ApplyFrequencies(rows, counts, reference.total,
        double(session_.results().TotalTokens), session_.optionStore().boolValue("NormEmpty2"))));
}

} // namespace vx

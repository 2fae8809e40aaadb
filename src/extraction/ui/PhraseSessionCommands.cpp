// The phrase window's commands on its phrases as a temporary dictionary (see PhraseSessionCommands.h).
#include "extraction/ui/PhraseSessionCommands.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/ui/InputLineDialog.h"
#include "common/ui/ProgramReporter.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "engine/lists/FastStringList.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "engine/ui/model/DictionaryTreePanel.h"
#include "extraction/PhraseDictionary.h"
#include "extraction/ui/GridRows.h"
#include "extraction/ui/PhraseOptionsDialog.h"
#include "mainwindow/ui/CooccurrencePort.h"
#include "mainwindow/ui/CrosstabPort.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <exception>
#include <utility>

namespace vx
{

// Runs commands on the phrases as if they were a dictionary: the phrases become dictionary lines,
// an analysis of them replaces the main one, a command uses its results, and the main analysis is
// given back. Commands on the whole grid go through PreparePhraseDictionary, which asks for
// options first; retrieval and mapping take the selected phrases alone, without minimums. In both
// cases onPhraseSession wraps the command and does the restoring. The chart command needs no
// analysis of its own and only borrows the chart window for a while.
PhraseSessionCommands::PhraseSessionCommands(
    PhraseView view, Session& session, OptionStore& settings, RunWindow& runs, MainWindowPort* main)
    : view_(std::move(view))
    , session_(session)
    , settings_(settings)
    , runs_(runs)
    , main_(main)
{
}

void PhraseSessionCommands::showUntilHidden(QWidget& window)
{
    ShowUntilHidden(window, runUntilHidden);
}

// The program's shared dialog is preferred, so choices made there apply here as well. The fallback
// is a child of the window, which deletes it; the QPointer turns null if that happens, and the
// next call makes a new one.
PhraseOptionsDialog* PhraseSessionCommands::optionsDialog()
{
    auto* dialog = programWindowAs<PhraseOptionsDialog>(WindowKey::ClusterPhrases);
    if (dialog)
        return dialog;
    if (!ownOptions_)
        ownOptions_ = new PhraseOptionsDialog(session_.project(), settings_, &view_.widget);
    return ownOptions_;
}

// On true the phrase results are still in place, so the caller must go on to onPhraseSession,
// which brings the main analysis back. On false there is nothing left to restore.
bool PhraseSessionCommands::PreparePhraseDictionary()
{
    PhraseOptionsDialog* options = optionsDialog();
    // The criteria are switched on each time the dialog opens, whatever was chosen before; the
    // user can still switch them off there.
    options->ForceExclude->setChecked(true);
    if (view_.runDialog(*options) != QDialog::Accepted)
        return false;
    int minFrequency = 0;
    int minCases = 0;
    // At most one minimum is set and the other stays 0. With a value of 5, the frequency choice
    // gives minFrequency 5 and minCases 0, the other choice gives the reverse, and with the
    // criteria off both are 0.
    if (options->ForceExclude->isChecked())
        (options->MinStatF2->isChecked() ? minFrequency : minCases) = options->MinStat2->value();
    const QList<QStringList> rows = keptGridRows(*view_.grid(), [](int) { return true; });
    const QStringList lines = PhraseDictionaryLines(rows, minFrequency, minCases);
    ProgramReporter reporter(session_.progress());
    try {
        RunPhraseSession(session_, runs_, reporter, lines);
    } catch (const std::exception& e) {
        // The caller stops on false and never reaches onPhraseSession, so the main analysis has to
        // be restored here, before the message is shown.
        RestoreMainAnalysis(session_, runs_, reporter);
        ShowErrorMessage(QCoreApplication::translate("PhraseSessionCommands", "The analysis of the phrases failed: %1")
                             .arg(QString::fromUtf8(e.what())));
        return false;
    }
    // Saving is a side step: if it is given up or fails with a message, the method still returns
    // true and the command goes on.
    if (options->SaveDict->isChecked())
        savePhraseModel(lines, rows, options->SaveType2->isChecked());
    return true;
}

void PhraseSessionCommands::savePhraseModel(const QStringList& lines, const QList<QStringList>& rows, bool keptOnly)
{
    QString name = phraseDictionaryFileName_;
    if (!ShowMyQuery(QCoreApplication::translate("PhraseSessionCommands", "Phrase list"),
            QCoreApplication::translate("PhraseSessionCommands", "File name"), name))
        return;
    // The name is kept before it is checked, so the next query offers it again, even when it was
    // refused.
    phraseDictionaryFileName_ = name;
    QString error;
    const QString file = PhraseModelFile(session_.program().ModelsFolder, name, error);
    if (file.isEmpty()) {
        ShowErrorMessage(error);
        return;
    }
    // Without a model there is nothing to copy from, and the overwrite question is not asked.
    CategorizationModel* m = view_.model();
    if (!m || !ConfirmOverwrite(file))
        return;
    QStringList phrases;
    // The phrase is the first tab-separated field of a dictionary line. The lines were made with
    // the minimums, the rows without them, hence the two sources.
    if (keptOnly)
        for (const QString& line : lines)
            phrases << line.section(u'\t', 0, 0);
    else
        for (const QStringList& row : rows)
            phrases << row.value(0);
    // The phrases go out as a model of their own: the current model's dictionaries and options with
    // the phrases as its tree; the current model itself is not touched.
    CategorizationModel phraseModel = *m;
    // The copy took over the current model's change callback; clearing it keeps changes to the
    // copy's tree from being reported as changes to the current model.
    phraseModel.onChanged = nullptr;
    phraseModel.temporaryModelInPlace = true;
    phraseModel.tree.clear();
    for (const QString& item : PhraseModelItems(phrases))
        phraseModel.tree.add(item, 0);
    // An empty result means that no file was written, so the list of models needs no refresh.
    if (SaveCategorizationModel(phraseModel, file, true).isEmpty())
        return;
    if (main_)
        if (DictionaryTreePanel* panel = main_->dictionaryTreePanel())
            panel->commands().FillCategorizationList(panel->commands().currentModel());
}

void PhraseSessionCommands::onPhraseSession(const std::function<void()>& command)
{
    ProgramReporter reporter(session_.progress());
    RunThenRestoreMainAnalysis(session_, runs_, reporter, command);
}

void PhraseSessionCommands::retrieveKeywords()
{
    QList<QStringList> rows;
    // Each phrase becomes a row of one cell, the form in which PhraseDictionaryLines takes its
    // input.
    for (const QString& p : view_.selectedPhrases())
        rows << QStringList { p };
    if (rows.isEmpty())
        return;
    // The retrieval takes every phrase: the Options' criteria are off for this run only.
    PhraseOptionsDialog* options = optionsDialog();
    const PhraseOptionsDialog::Choices choices = options->clearChoices();
    // The destructor puts the choices back on every way out, exceptions included. It holds choices
    // by reference, which works because choices is declared first and so is destroyed last.
    struct Back {
        PhraseOptionsDialog* options;
        const PhraseOptionsDialog::Choices& choices;
        ~Back() { options->restoreChoices(choices); }
    } back { options, choices };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor must be taken off exactly once. The command does it before the retrieval
    // starts; the test at the end covers a command that did not get that far.
    bool waiting = true;
    onPhraseSession([&] {
        ProgramReporter reporter(session_.progress());
        RunPhraseSession(session_, runs_, reporter, PhraseDictionaryLines(rows, 0, 0));
        runs_.showWordCountSummary();
        // Character 31 stands before, between and after the codes, so two codes A and B give
        // separator, A, separator, B, separator.
        QString codes(QChar(31));
        const FastStringList& included = *session_.lastOutcome().included;
        for (int i = 0; i < included.count(); ++i)
            codes += included.at(i) + QChar(31);
        QApplication::restoreOverrideCursor();
        waiting = false;
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(codes, -1, QString(), 1, QString(), 1);
    });
    if (waiting)
        QApplication::restoreOverrideCursor();
}

void PhraseSessionCommands::showFreeOnPhrases(DockableWindow* window, const std::function<void()>& open)
{
    if (!PreparePhraseDictionary())
        return;
    // Runs even when window is null: PreparePhraseDictionary has replaced the main analysis, and
    // onPhraseSession gives it back.
    onPhraseSession([&] {
        if (window)
            ShowDetachedUntilHidden(*window, open, runUntilHidden);
    });
}

void PhraseSessionCommands::Dendro2BtnClick()
{
    CooccurrencePort* port = cooccurrencePort();
    // A null port makes the cast null as well. The function that uses port is then not called,
    // because showFreeOnPhrases opens only a window it was given.
    showFreeOnPhrases(dynamic_cast<DockableWindow*>(port), [port] { port->showDendrogramOfKeywords(); });
}

void PhraseSessionCommands::PCO2BtnClick()
{
    CrosstabPort* port = crosstabPort();
    showFreeOnPhrases(dynamic_cast<DockableWindow*>(port), [port] {
        port->resetCrosstabComputed();
        port->crosstabPageShown();
    });
}

void PhraseSessionCommands::mapPhrases()
{
    QList<QStringList> rows;
    for (const QString& p : view_.selectedPhrases())
        rows << QStringList { p };
    // Both tests come before the analysis, so a missing selection or a missing map dialog costs no
    // run.
    if (rows.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("PhraseSessionCommands", "Please select rows to chart"));
        return;
    }
    if (!mapItems)
        return;
    // The selected phrases alone are the analysis while the map dialog is open; every one is mapped.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool waiting = true;
    onPhraseSession([&] {
        ProgramReporter reporter(session_.progress());
        RunPhraseSession(session_, runs_, reporter, PhraseDictionaryLines(rows, 0, 0));
        QStringList items;
        const FastStringList& included = *session_.lastOutcome().included;
        for (int i = 0; i < included.count(); ++i)
            items << included.at(i);
        QApplication::restoreOverrideCursor();
        waiting = false;
        // The same list is passed twice, as the items and as the ticked ones, so the dialog starts
        // with every item ticked.
        mapItems(4, items, items);
    });
    if (waiting)
        QApplication::restoreOverrideCursor();
}

void PhraseSessionCommands::TableauBtnClick()
{
    // The export function is tested first, so the options dialog does not appear when there is
    // nothing to export with.
    if (!exportToTableau || !PreparePhraseDictionary())
        return;
    onPhraseSession([this] { exportToTableau(); });
}

void PhraseSessionCommands::ChartPhrasesBtnClick()
{
    StringGrid* grid = view_.grid();
    auto* panel = programWindowAs<ChartPanel>(WindowKey::ChartPanel);
    FrequencyChartWindow* chart = panel ? panel->barChart() : nullptr;
    QStringList rows;
    QList<int> selected = view_.selectedGridRows();
    // The selection can come in any order; sorting makes the chart follow the order of the grid.
    std::sort(selected.begin(), selected.end());
    for (int r : selected) {
        if (r < 1 || grid->cell(0, r).isEmpty())
            continue;
        QStringList cells;
        for (int c = 0; c < grid->colCount(); ++c)
            cells << grid->cell(c, r);
        rows << cells.join(u'\t');
    }
    if (rows.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("PhraseSessionCommands", "Please select rows to chart"));
        return;
    }
    if (!chart)
        return;
    // State saved in slot 2 is restored from the same slot below. The calls between the two must
    // stay in this order: the chart is hidden and detached before it gets the phrase rows.
    chart->SaveTemp(2);
    chart->hide();
    chart->Detach();
    chart->GetDataAndChart(ChartSource::PhraseGrid, rows, grid->colCount());
    // While it charts phrases, a clicked phrase is retrieved by this window: the grid selects exactly the
    // rows holding it and the phrase retrieval runs.
    const auto ownRetrieval = chart->keywordRetrieval;
    // The comparison ignores case, so a chart item can select several rows. The handler is in
    // place only while the chart shows phrases.
    chart->keywordRetrieval = [this, grid](const QString& item) {
        grid->clearSelection();
        for (int r = 1; r < grid->rowCount(); ++r)
            if (grid->cell(0, r).compare(item, Qt::CaseInsensitive) == 0)
                grid->selectGridRow(r, false);
        retrieveKeywords();
    };
    // The lines below run once the chart is closed. They give back its own retrieval handler
    // first, then its saved state, then its place in the panel.
    showUntilHidden(*chart);
    chart->keywordRetrieval = ownRetrieval;
    chart->RestoreTemp(2);
    chart->Attach(panel->bottomPanel());
}

} // namespace vx

// The topic window's work on one topic's items: the items dialog, the removal of items, and the split.
#include "topics/ui/TopicWindow.h"

#include "common/environment/ProgramState.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "engine/run/Session.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "topics/ExternalFactoriser.h"
#include "topics/TopicComputation.h"
#include "topics/TopicEditing.h"
#include "topics/TopicRunState.h"
#include "topics/TopicWorkFiles.h"
#include "topics/ui/TopicItemsDialog.h"

#include <QApplication>

namespace vx
{

namespace
{
    // Moves the rows from `row` down by one, leaving `row` empty.
    void insertGridRow(StringGrid& g, int row)
    {
        g.setRowCount(g.rowCount() + 1);
        // Copying runs from the bottom up, so each row is read before it is overwritten. With 5
        // rows and row 2, the grid grows to 6, then 4 goes to 5, 3 to 4 and 2 to 3.
        for (int r = g.rowCount() - 1; r > row; --r) {
            for (int c = 0; c < g.colCount(); ++c)
                g.setCell(c, r, g.cell(c, r - 1));
            g.setRowHeight(r, g.rowHeight(r - 1));
        }
        // The old text is still here as well as one row below, so it is cleared; the row's height
        // stays.
        for (int c = 0; c < g.colCount(); ++c)
            g.setCell(c, row, QString());
    }
} // namespace

// ---- The items dialog

void TopicWindow::EditTopicClick()
{
    const int row = ui_.grid->currentGridRow();
    if (row < 1 || row >= ui_.grid->rowCount() || ui_.grid->cell(ColKeywords, row).isEmpty())
        return;
    TopicItemsDialog dialog(this);
    dialog.fill(ui_.grid->cell(ColTopic, row),
        TopicItemGroups(
            ui_.grid->cell(ColKeywords, row), ui_.grid->cell(ColExceptions, row), ui_.grid->cell(ColCorrections, row)));
    // Both callbacks hold the row number the dialog was opened on, so they don't depend on the
    // grid's selection at the time they run.
    dialog.apply = [this, row](const QString& name) {
        ui_.grid->setCell(ColTopic, row, name);
        FitRowHeights();
    };
    dialog.remove = [this, row](const QList<QPair<QString, QString>>& items, bool exclude) {
        RemoveTopicItems(row, items, exclude);
    };
    // The dialog lives on this stack frame, so a showItemsDialog hook must be done with it before
    // it returns.
    if (showItemsDialog)
        showItemsDialog(dialog);
    else
        dialog.exec();
}

void TopicWindow::RemoveTopicItems(int row, const QList<QPair<QString, QString>>& groupAndItems, bool exclude)
{
    if (row < 1 || row >= ui_.grid->rowCount())
        return;
    // Collected over the loop and added in one call. A removed correction "TEH=THE" gives THE, and
    // a phrase "NEW YORK" gives NEW_YORK.
    QStringList excluded;
    for (const auto& [group, item] : groupAndItems) {
        // The group texts are compared literally, and any other group counts as keywords.
        const int column = group == QLatin1String("SPELLING CORRECTIONS") ? ColCorrections
            : group == QLatin1String("EXCEPTIONS")                        ? ColExceptions
                                                                          : ColKeywords;
        QString cell = ui_.grid->cell(column, row);
        if (!RemoveTopicItem(cell, item))
            continue;
        // Written back at once, because the next item of the same column starts from the cell's
        // text.
        ui_.grid->setCell(column, row, cell);
        // A correction excludes the corrected word, not the misspelling.
        if (exclude)
            excluded << (column == ColCorrections ? item.mid(item.indexOf(QLatin1Char('=')) + 1).trimmed()
                                                  : QString(item).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
    // Without a main window there is no exclusion list to add to.
    if (!excluded.isEmpty() && form_)
        AddExclusionWords(session_.dictionaryLists(), form_->neighbourServices(), excluded);
    UpdateFrequencies(row);
    // The row number is unchanged but its content is not, so the remembered row is cleared before
    // the row is selected again.
    currentRow_ = -1;
    TopicGridSelectCell(row);
}

// ---- The split

std::vector<QString> TopicWindow::splitCurrentTopic()
{
    // The split cuts the topic's own part out of the similarity matrix, has the external
    // factoriser work on it, and turns the resulting table into two keyword texts.
    const int row = ui_.grid->currentGridRow();
    const QString work = session_.program().WorkFolder;
    if (row < 1 || row >= ui_.grid->rowCount() || work.isEmpty())
        return {};
    const QStringList items = SplitKeywords(ui_.grid->cell(ColKeywords, row));
    QStringList names;
    RealMatrix similarity;
    QString error;
    if (!LoadLabelledMatrix(names, similarity, work + QStringLiteral("NMF.COR"), &error)) {
        ShowErrorMessage(error);
        return {};
    }
    // The topic's items among the matrix's names (an enrichment phrase has no row there and is left out).
    std::vector<int> at;
    // Runs parallel to the indices in at: kept[i] labels row i of the reduced matrix, in the
    // matrix's spelling.
    QStringList kept;
    for (const QString& item : items) {
        int found = -1;
        for (int i = 0; i < names.size() && found < 0; ++i)
            if (names[i].compare(item.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        // An item listed twice, even in different case, gets a single row.
        if (found >= 0 && std::find(at.begin(), at.end(), found) == at.end()) {
            at.push_back(found);
            kept << names[found];
        }
    }
    if (at.size() < 2) {
        ShowProgramMessage(tr("This topic has too few items to be split."));
        return {};
    }
    RealMatrix part;
    part.resize(int(at.size()));
    // If at holds 4 and 1, part(0, 1) is similarity(4, 1).
    for (int i = 0; i < part.n; ++i)
        for (int j = 0; j < part.n; ++j)
            part(i, j) = similarity(at[std::size_t(i)], at[std::size_t(j)]);
    if (!SaveLabelledMatrix(kept, part, work + QStringLiteral("Temp.cor"), &error)) {
        ShowErrorMessage(error);
        return {};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FactoriserRun run;
    run.programFolder = session_.program().ProgramFolder;
    run.workFolder = work;
    run.arguments = splitArguments(work);
    // A stop request left from earlier work would otherwise end this run at its first check.
    session_.progress().StopRequested = false;
    // Handling events here lets a stop request arrive while RunExternalNMF has control.
    run.shouldStop = [this] {
        QApplication::processEvents();
        return session_.progress().StopRequested;
    };
    const FactoriserOutcome outcome = RunExternalNMF(run, &error);
    // Restored before the outcome is examined, so no return or message below leaves the wait
    // cursor on.
    QApplication::restoreOverrideCursor();
    FactorTable table;
    // The table is read only after a finished run, so a temp.out left from an earlier split is not
    // taken for this one's result.
    if (outcome != FactoriserOutcome::Finished || !LoadFactorTable(table, work + QStringLiteral("temp.out"), &error)) {
        // A stop is the user's own choice and gets no message.
        if (outcome != FactoriserOutcome::Stopped)
            ShowErrorMessage(error.isEmpty() ? tr("The topic could not be split.") : error);
        return {};
    }
    std::vector<QString> halves = SplitKeywordTexts(table, topicMinWeight_);
    // The grid is untouched up to here, so a split without two filled halves leaves the topic as
    // it was.
    if (halves.size() < 2 || halves[0].isEmpty() || halves[1].isEmpty()) {
        ShowProgramMessage(tr("The topic could not be split."));
        return halves;
    }
    // The row keeps the first half; the second becomes a topic of its own below it (same number, so
    // the items keep their loadings).
    ui_.grid->beginUpdate();
    // The topic's name, exceptions and corrections stay with this row; the new one receives only
    // the number and its keywords.
    ui_.grid->setCell(ColKeywords, row, halves[0]);
    insertGridRow(*ui_.grid, row + 1);
    ui_.grid->setCell(ColNo, row + 1, ui_.grid->cell(ColNo, row));
    ui_.grid->setCell(ColKeywords, row + 1, halves[1]);
    ui_.grid->endUpdate();
    UpdateFrequencies(row);
    UpdateFrequencies(row + 1);
    FitRowHeights();
    currentRow_ = -1;
    TopicGridSelectCell(row);
    CheckButtons();
    return halves;
}

} // namespace vx

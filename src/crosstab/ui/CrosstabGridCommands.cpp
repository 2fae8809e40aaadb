// The commands of the crosstab grid's menu and of the tool bar's output buttons.
#include "crosstab/ui/CrosstabGridCommands.h"

#include "common/text/DictionaryLists.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindDialog.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "crosstab/CrosstabCommands.h"
#include "crosstab/table/CrosstabState.h"
#include "crosstab/ui/CrosstabControls.h"
#include "crosstab/ui/CrosstabLink.h"
#include "data/project/DataModule.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/Services.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace vx
{

void RemoveGridRows(StringGrid* grid, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    StringGridModel* m = grid->gridModel();
    const int count = grid->rowCount();
    QVector<QStringList> kept;
    for (int r = grid->fixedRows(); r < count; ++r)
        if (!rows.contains(r))
            kept.append(m->rowTexts(r));
    grid->beginUpdate();
    grid->setRowCount(grid->fixedRows() + std::max<int>(1, int(kept.size())));
    for (int i = 0; i < kept.size(); ++i)
        m->setRowTexts(grid->fixedRows() + i, kept[i]);
    // The one row left when every row went is emptied (an empty list would leave its texts).
    if (kept.isEmpty())
        m->setRowTexts(grid->fixedRows(), QStringList(grid->colCount(), QString()));
    grid->endUpdate();
}

CrosstabGridCommands::CrosstabGridCommands(CrosstabGridLinks links)
    : links_(std::move(links))
{
}

void CrosstabGridCommands::buildMenu()
{
    links_.controls.gridMenu = new QMenu(&links_.window);
    links_.controls.gridMenu->setObjectName(QStringLiteral("PopupMenu2"));
    toExclusion_
        = links_.controls.gridMenu->addAction(QCoreApplication::translate("CrosstabGridCommands", "To exclusion list"),
            &links_.window, [this] { ToExclusionListClick(); });
    toCategorization_ = links_.controls.gridMenu->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "To categorization dictionary..."), &links_.window, [this] {
            const QList<int> rows = links_.selectedRows();
            QList<int> added;
            for (int i = int(rows.size()) - 1; i >= 0; --i)
                if (links_.commands.addWords && links_.commands.addWords(links_.controls.CrossGrid->cell(0, rows[i])))
                    added.append(rows[i]);
            if (!added.isEmpty()) {
                RemoveGridRows(links_.controls.CrossGrid, added);
                MarkDictionaryChanged();
            }
        });
    links_.controls.gridMenu->addAction(QCoreApplication::translate("CrosstabGridCommands", "Drag and drop editor..."))
        ->setVisible(false);
    links_.controls.gridMenu
        ->addAction(QCoreApplication::translate("CrosstabGridCommands", "Remove from categorization list"))
        ->setVisible(false);
    kwicAction_
        = links_.controls.gridMenu->addAction(QCoreApplication::translate("CrosstabGridCommands", "Keyword-In-Context"),
            &links_.window, [this] { KeywordInContextClick(); });
    retrievalAction_ = links_.controls.gridMenu->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Keyword retrieval..."), &links_.window,
        [this] { KeywordRetrievalClick(); });
    chartAction_ = links_.controls.gridMenu->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Chart selected rows..."), &links_.window,
        [this] { ChartRowClick(); });
    removeAction_
        = links_.controls.gridMenu->addAction(QCoreApplication::translate("CrosstabGridCommands", "Remove temporarily"),
            &links_.window, [this] { RemoveTemporarilyClick(); });
    QMenu* copy
        = links_.controls.gridMenu->addMenu(QCoreApplication::translate("CrosstabGridCommands", "Copy to clipboard"));
    copy->addAction(QCoreApplication::translate("CrosstabGridCommands", "Table as text"), &links_.window,
        [this] { CopyTableAsText(); });
    copy->addAction(QCoreApplication::translate("CrosstabGridCommands", "Table as HTML"), &links_.window,
        [this] { CopyTableAsHtml(); });
    copy->addAction(QCoreApplication::translate("CrosstabGridCommands", "Table as bitmap"), &links_.window,
        [this] { CopyTableAsBitmap(); });
    selectedRowsAction_ = copy->addAction(QCoreApplication::translate("CrosstabGridCommands", "Selected rows"),
        &links_.window, [this] { CopySelectedRows(); });
    QAction* find = links_.controls.gridMenu->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Find..."), &links_.window, [this] { FindClick(); });
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QMenu* decimals
        = links_.controls.gridMenu->addMenu(QCoreApplication::translate("CrosstabGridCommands", "Number of decimals"));
    decimals_ = new QActionGroup(&links_.window);
    for (int d = 0; d <= 3; ++d) {
        QAction* a = decimals->addAction(QString::number(d), &links_.window, [this, d] { SetDecimals(d); });
        a->setCheckable(true);
        a->setData(d);
        decimals_->addAction(a);
    }
    QAction* panel
        = links_.controls.gridMenu->addAction(QCoreApplication::translate("CrosstabGridCommands", "Dictionary panel"));
    panel->setCheckable(true);
    panel->setChecked(true);
    panel->setVisible(false);
    QObject::connect(links_.controls.gridMenu, &QMenu::aboutToShow, &links_.window, [this] { refreshPopup(); });
}

void CrosstabGridCommands::refreshPopup()
{
    const bool any = !links_.selectedRows().isEmpty();
    bool dictionaryWord = false;
    for (const QString& item : links_.selectedItems())
        dictionaryWord = dictionaryWord || links_.session.results().DictionaryCategoryIndex.IndexOf(item) >= 0;
    toExclusion_->setEnabled(any && !dictionaryWord);
    toCategorization_->setEnabled(any && !dictionaryWord && bool(links_.commands.addWords));
    kwicAction_->setEnabled(any && bool(links_.commands.keywordInContext));
    retrievalAction_->setEnabled(any && bool(links_.commands.keywordRetrieval));
    chartAction_->setEnabled(any && bool(links_.commands.chartRows));
    removeAction_->setEnabled(any);
    selectedRowsAction_->setEnabled(any);
    const int d = links_.session.optionStore().intValue(QStringLiteral("PctDecimals"));
    for (QAction* a : decimals_->actions())
        a->setChecked(a->data().toInt() == d);
}

void CrosstabGridCommands::ToExclusionListClick()
{
    const QList<int> rows = links_.selectedRows();
    if (rows.isEmpty())
        return;
    QStringList words;
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        words.append(links_.controls.CrossGrid->cell(0, rows[i]).trimmed());
    links_.addToExclusionList(words);
    RemoveGridRows(links_.controls.CrossGrid, rows);
    MarkDictionaryChanged();
    links_.enableRecountEverywhere();
    if (links_.commands.dropPanel)
        links_.commands.dropPanel(links_.controls.DropPanel2, links_.controls.DropPanel2->width() > 25);
}

void CrosstabGridCommands::DeleteSelectedItems()
{
    if (links_.session.options().ShowLst != WordListChoice::Included)
        return;
    QStringList items = links_.selectedItems();
    const int current = links_.controls.CrossGrid->currentGridRow();
    if (items.isEmpty() && current >= 1)
        items.append(links_.controls.CrossGrid->cell(0, current).trimmed());
    FastStringList& included = *links_.session.lastOutcome().included;
    for (const QString& item : items) {
        const int i = included.IndexOf(item);
        if (i >= 0)
            included.Delete(i);
    }
    links_.sortTable();
}

void CrosstabGridCommands::RemoveTemporarilyClick()
{
    const QStringList items = links_.selectedItems();
    if (items.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FastStringList& included = *links_.session.lastOutcome().included;
    for (const QString& item : items) {
        const int i = included.IndexOf(item);
        if (i >= 0)
            included.Delete(i);
    }
    links_.controls.CrossGrid->clearSelection();
    ForgetRecordFrequencyTable();
    links_.runs.showWordCountSummary();
    QApplication::restoreOverrideCursor();
    links_.state.statisticsComputed = false;
    links_.sortTable();
    links_.enableRecount();
    links_.refreshButtons();
}

void CrosstabGridCommands::KeywordInContextClick()
{
    const int current = links_.controls.CrossGrid->currentGridRow();
    const int row = current >= 1 ? current : (links_.selectedRows().isEmpty() ? -1 : links_.selectedRows().first());
    if (row >= 1 && links_.commands.keywordInContext)
        links_.commands.keywordInContext(links_.controls.CrossGrid->cell(0, row).trimmed());
}

void CrosstabGridCommands::KeywordRetrievalClick()
{
    QString codes;
    for (const QString& item : links_.selectedItems())
        codes += QChar(31) + item;
    if (!codes.isEmpty() && links_.commands.keywordRetrieval)
        links_.commands.keywordRetrieval(codes + QChar(31));
}

void CrosstabGridCommands::ChartRowClick()
{
    const QList<int> rows = links_.selectedRows();
    if (rows.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("CrosstabGridCommands", "Please select rows to chart"));
        return;
    }
    if (links_.state.ready && !links_.state.busy && links_.commands.chartRows)
        links_.commands.chartRows(*links_.controls.CrossGrid, rows);
}

void CrosstabGridCommands::CopyTableAsText()
{
    QApplication::clipboard()->setText(links_.controls.CrossGrid->toText());
}

void CrosstabGridCommands::CopyTableAsHtml()
{
    CopyGridToClipboard(links_.controls.CrossGrid);
}

void CrosstabGridCommands::CopyTableAsBitmap()
{
    CopyGridAsPicture(links_.controls.CrossGrid);
}

void CrosstabGridCommands::CopySelectedRows()
{
    QString text = links_.controls.CrossGrid->gridModel()->rowTexts(0).join(QLatin1Char('\t'));
    for (int r : links_.selectedRows())
        text += QLatin1Char('\n') + links_.controls.CrossGrid->gridModel()->rowTexts(r).join(QLatin1Char('\t'));
    QApplication::clipboard()->setText(text);
}

void CrosstabGridCommands::FindClick()
{
    FindDialog dialog(&links_.window);
    dialog.Tag = 2;
    dialog.mainCaseSensitive = links_.session.options().CaseSensitive;
    // The same matching and order as every other list's Find: blanks and "_" alike, whole words by their
    // neighbours, from the row after the current one round to it.
    QObject::connect(&dialog, &FindDialog::findRequested, &links_.window,
        [this, &dialog] { FindInTableView(*links_.controls.CrossGrid, findRequest(dialog), false); });
    links_.exec(dialog);
}

void CrosstabGridCommands::SetDecimals(int decimals)
{
    links_.session.optionStore().setValue(QStringLiteral("PctDecimals"), std::clamp(decimals, 0, 3));
    links_.buildTable();
}

QString CrosstabGridCommands::printTitle() const
{
    const QString heading = links_.sortedColumnHeading();
    const QString sorted = !heading.isNull() ? heading : links_.controls.SortTableList->currentText().toLower();
    return QCoreApplication::translate("CrosstabGridCommands", "%1 of %2 by %3 (sorted by %4)")
        .arg(links_.controls.DisplayStat->currentText(), links_.controls.CrossWhat->currentText().toLower(),
            links_.controls.CrossWith->currentText(), sorted);
}

void CrosstabGridCommands::PrintCrossClick()
{
    PrintTheGrid(printTitle(), links_.controls.CrossGrid);
}

void CrosstabGridCommands::SaveCrossClick()
{
    if (links_.commands.saveTable)
        links_.commands.saveTable(*links_.controls.CrossGrid,
            QCoreApplication::translate("CrosstabGridCommands", "Save Crosstabulation table"));
}

void CrosstabGridCommands::appendToReport()
{
    try {
        links_.session.data().Reports().AddGridPage(QCoreApplication::translate("CrosstabGridCommands", "Crosstab"),
            printTitle(), false, *links_.controls.CrossGrid);
    } catch (...) {
        // Nothing is appended then; the command has no message of its own for a report that cannot take
        // the page.
    }
}

} // namespace vx

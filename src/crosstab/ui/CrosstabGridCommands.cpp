// The commands of the crosstab grid's menu and of the tool bar's output buttons.
#include "crosstab/ui/CrosstabGridCommands.h"

#include "common/text/DictionaryLists.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/FindDialog.h"
#include "common/ui/FindInLists.h"
#include "common/ui/GridPrinting.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabWindow.h"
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

CrosstabGridCommands::CrosstabGridCommands(CrosstabWindow& window)
    : w_(window)
{
}

void CrosstabGridCommands::buildMenu()
{
    w_.PopupMenu2 = new QMenu(&w_);
    w_.PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    toExclusion_ = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "To exclusion list"),
        &w_, [this] { ToExclusionListClick(); });
    toCategorization_ = w_.PopupMenu2->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "To categorization dictionary..."), &w_, [this] {
            const QList<int> rows = w_.selectedRows();
            QList<int> added;
            for (int i = int(rows.size()) - 1; i >= 0; --i)
                if (w_.commands_.addWords && w_.commands_.addWords(w_.CrossGrid->cell(0, rows[i])))
                    added.append(rows[i]);
            if (!added.isEmpty()) {
                RemoveGridRows(w_.CrossGrid, added);
                MarkDictionaryChanged();
            }
        });
    w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Drag and drop editor..."))
        ->setVisible(false);
    w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Remove from categorization list"))
        ->setVisible(false);
    kwicAction_ = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Keyword-In-Context"),
        &w_, [this] { KeywordInContextClick(); });
    retrievalAction_
        = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Keyword retrieval..."), &w_,
            [this] { KeywordRetrievalClick(); });
    chartAction_
        = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Chart selected rows..."), &w_,
            [this] { ChartRowClick(); });
    removeAction_ = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Remove temporarily"),
        &w_, [this] { RemoveTemporarilyClick(); });
    QMenu* copy = w_.PopupMenu2->addMenu(QCoreApplication::translate("CrosstabGridCommands", "Copy to clipboard"));
    copy->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Table as text"), &w_, [this] { CopyTableAsText(); });
    copy->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Table as HTML"), &w_, [this] { CopyTableAsHtml(); });
    copy->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Table as bitmap"), &w_, [this] { CopyTableAsBitmap(); });
    selectedRowsAction_ = copy->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Selected rows"), &w_, [this] { CopySelectedRows(); });
    QAction* find = w_.PopupMenu2->addAction(
        QCoreApplication::translate("CrosstabGridCommands", "Find..."), &w_, [this] { FindClick(); });
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QMenu* decimals = w_.PopupMenu2->addMenu(QCoreApplication::translate("CrosstabGridCommands", "Number of decimals"));
    decimals_ = new QActionGroup(&w_);
    for (int d = 0; d <= 3; ++d) {
        QAction* a = decimals->addAction(QString::number(d), &w_, [this, d] { SetDecimals(d); });
        a->setCheckable(true);
        a->setData(d);
        decimals_->addAction(a);
    }
    QAction* panel = w_.PopupMenu2->addAction(QCoreApplication::translate("CrosstabGridCommands", "Dictionary panel"));
    panel->setCheckable(true);
    panel->setChecked(true);
    panel->setVisible(false);
    QObject::connect(w_.PopupMenu2, &QMenu::aboutToShow, &w_, [this] { refreshPopup(); });
}

void CrosstabGridCommands::refreshPopup()
{
    const bool any = !w_.selectedRows().isEmpty();
    bool dictionaryWord = false;
    for (const QString& item : w_.selectedItems())
        dictionaryWord = dictionaryWord || w_.session_.results().DictionaryCategoryIndex.IndexOf(item) >= 0;
    toExclusion_->setEnabled(any && !dictionaryWord);
    toCategorization_->setEnabled(any && !dictionaryWord && bool(w_.commands_.addWords));
    kwicAction_->setEnabled(any && bool(w_.commands_.keywordInContext));
    retrievalAction_->setEnabled(any && bool(w_.commands_.keywordRetrieval));
    chartAction_->setEnabled(any && bool(w_.commands_.chartRows));
    removeAction_->setEnabled(any);
    selectedRowsAction_->setEnabled(any);
    const int d = w_.session_.optionStore().intValue(QStringLiteral("PctDecimals"));
    for (QAction* a : decimals_->actions())
        a->setChecked(a->data().toInt() == d);
}

void CrosstabGridCommands::ToExclusionListClick()
{
    const QList<int> rows = w_.selectedRows();
    if (rows.isEmpty())
        return;
    QStringList words;
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        words.append(w_.CrossGrid->cell(0, rows[i]).trimmed());
    AddExclusionWords(w_.session_.dictionaryLists(), words);
    RemoveGridRows(w_.CrossGrid, rows);
    MarkDictionaryChanged();
    w_.enableRecountEverywhere();
    if (w_.commands_.dropPanel)
        w_.commands_.dropPanel(w_.DropPanel2, w_.DropPanel2->width() > 25);
}

void CrosstabGridCommands::DeleteSelectedItems()
{
    if (w_.session_.optionStore().intValue(QStringLiteral("ShowLst")) != 1)
        return;
    QStringList items = w_.selectedItems();
    const int current = w_.CrossGrid->currentGridRow();
    if (items.isEmpty() && current >= 1)
        items.append(w_.CrossGrid->cell(0, current).trimmed());
    FastStringList& included = *w_.session_.lastOutcome().included;
    for (const QString& item : items) {
        const int i = included.IndexOf(item);
        if (i >= 0)
            included.Delete(i);
    }
    w_.SortTableListChange();
}

void CrosstabGridCommands::RemoveTemporarilyClick()
{
    const QStringList items = w_.selectedItems();
    if (items.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FastStringList& included = *w_.session_.lastOutcome().included;
    for (const QString& item : items) {
        const int i = included.IndexOf(item);
        if (i >= 0)
            included.Delete(i);
    }
    w_.CrossGrid->clearSelection();
    ForgetRecordFrequencyTable();
    runWindow().showWordCountSummary();
    QApplication::restoreOverrideCursor();
    w_.state_.statisticsComputed = false;
    w_.SortTableListChange();
    w_.enableRecount();
    w_.RefreshCrossTabButtons();
}

void CrosstabGridCommands::KeywordInContextClick()
{
    const int current = w_.CrossGrid->currentGridRow();
    const int row = current >= 1 ? current : (w_.selectedRows().isEmpty() ? -1 : w_.selectedRows().first());
    if (row >= 1 && w_.commands_.keywordInContext)
        w_.commands_.keywordInContext(w_.CrossGrid->cell(0, row).trimmed());
}

void CrosstabGridCommands::KeywordRetrievalClick()
{
    QString codes;
    for (const QString& item : w_.selectedItems())
        codes += QChar(31) + item;
    if (!codes.isEmpty() && w_.commands_.keywordRetrieval)
        w_.commands_.keywordRetrieval(codes + QChar(31));
}

void CrosstabGridCommands::ChartRowClick()
{
    const QList<int> rows = w_.selectedRows();
    if (rows.isEmpty()) {
        ShowProgramMessage(QCoreApplication::translate("CrosstabGridCommands", "Please select rows to chart"));
        return;
    }
    if (w_.state_.ready && !w_.state_.busy && w_.commands_.chartRows)
        w_.commands_.chartRows(*w_.CrossGrid, rows);
}

void CrosstabGridCommands::CopyTableAsText()
{
    QApplication::clipboard()->setText(w_.CrossGrid->toText());
}

void CrosstabGridCommands::CopyTableAsHtml()
{
    CopyGridToClipboard(w_.CrossGrid);
}

void CrosstabGridCommands::CopyTableAsBitmap()
{
    CopyGridAsPicture(w_.CrossGrid);
}

void CrosstabGridCommands::CopySelectedRows()
{
    QString text = w_.CrossGrid->gridModel()->rowTexts(0).join(QLatin1Char('\t'));
    for (int r : w_.selectedRows())
        text += QLatin1Char('\n') + w_.CrossGrid->gridModel()->rowTexts(r).join(QLatin1Char('\t'));
    QApplication::clipboard()->setText(text);
}

void CrosstabGridCommands::FindClick()
{
    FindDialog dialog(&w_);
    dialog.Tag = 2;
    dialog.mainCaseSensitive = w_.session_.options().CaseSensitive;
    // The same matching and order as every other list's Find: blanks and "_" alike, whole words by their
    // neighbours, from the row after the current one round to it.
    QObject::connect(&dialog, &FindDialog::findRequested, &w_,
        [this, &dialog] { FindInTableView(*w_.CrossGrid, findRequest(dialog), false); });
    w_.exec(dialog);
}

void CrosstabGridCommands::SetDecimals(int decimals)
{
    w_.session_.optionStore().setValue(QStringLiteral("PctDecimals"), std::clamp(decimals, 0, 3));
    w_.BuildCrosstabTable();
}

QString CrosstabGridCommands::printTitle() const
{
    const QString sorted = w_.gridSortColumn_ >= 0 ? w_.gridView_.columnHeading(w_.gridSortColumn_)
                                                   : w_.SortTableList->currentText().toLower();
    return QCoreApplication::translate("CrosstabGridCommands", "%1 of %2 by %3 (sorted by %4)")
        .arg(w_.DisplayStat->currentText(), w_.CrossWhat->currentText().toLower(), w_.CrossWith->currentText(), sorted);
}

void CrosstabGridCommands::PrintCrossClick()
{
    PrintTheGrid(printTitle(), w_.CrossGrid);
}

void CrosstabGridCommands::SaveCrossClick()
{
    if (w_.commands_.saveTable)
        w_.commands_.saveTable(
            *w_.CrossGrid, QCoreApplication::translate("CrosstabGridCommands", "Save Crosstabulation table"));
}

void CrosstabGridCommands::Keep2Click()
{
    try {
        w_.session_.data().Reports().AddGridPage(
            QCoreApplication::translate("CrosstabGridCommands", "Crosstab"), printTitle(), false, *w_.CrossGrid);
    } catch (...) {
        // Nothing is appended then; the command has no message of its own for a report that cannot take
        // the page.
    }
}

} // namespace vx

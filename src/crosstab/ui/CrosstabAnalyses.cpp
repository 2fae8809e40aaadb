// Opens the correspondence-analysis window on the crosstab window's table.
#include "crosstab/ui/CrosstabAnalyses.h"

#include "clustering/ui/CorrespondenceWindow.h"
#include "clustering/ui/HeatMapWindow.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "engine/run/Session.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/MainWindowPort.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"

#include <QComboBox>
#include <QCoreApplication>

namespace vx
{

// Copies the crosstab window's table into the input of the correspondence and heat map windows and
// runs those windows modally over it. The grid supplies the names and the matrix the counts; both
// are read from index 1 and must agree in row order, since grid row 0 and column 0 hold the
// headings. Hooks lead back from the windows to the crosstab, for retrieval, row charts and
// exclusions. Cells picked in the heat map pass through RetrieveCrosstabSelection, which has them
// grouped by column heading and starts one retrieval per group.
CorrespondenceSource CorrespondenceSourceOf(const CrosstabWindow& crosstab)
{
    CorrespondenceSource source;
    const DoubleMatrix& m = crosstab.state().table.counts();
    const StringGrid& grid = *crosstab.CrossGrid;
    for (int c = 1; c <= m.columnCount(); ++c)
        source.groups << grid.cell(c, 0).trimmed();
    // The shorter of matrix and grid ends the loop, so items and values stay in step. The grid's
    // row count includes the heading row: 11 grid rows give at most 10 items.
    for (int r = 1; r <= m.rowCount() && r < grid.rowCount(); ++r) {
        source.items << grid.cell(0, r).trimmed();
        std::vector<double> row;
        for (int c = 1; c <= m.columnCount(); ++c)
            row.push_back(m.Get(r, c));
        source.values.push_back(std::move(row));
    }
    return source;
}

// Does nothing until the table is ready, or while the window is busy. The hooks hold the crosstab
// by reference, which is sound because the plot is a local window that closes before this function
// returns.
void ShowCorrespondencePlot(CrosstabWindow& crosstab)
{
    if (!crosstab.state().ready || crosstab.state().busy)
        return;
    CorrespondenceHooks hooks;
    hooks.keywordInContext = crosstab.commands().keywordInContext;
    // The hook is set just when the command exists, so the plot window can tell that there is
    // none. The item goes out between two separators (character 31), the list form that
    // CrosstabSelectionRetrievals builds too.
    if (crosstab.commands().keywordRetrieval)
        hooks.keywordRetrieval
            = [&crosstab](const QString& item) { crosstab.commands().keywordRetrieval(QChar(31) + item + QChar(31)); };
    // Finds the rows by trimmed name, the form CorrespondenceSourceOf handed out. The flag is true
    // for the first match and false for later ones of the same name.
    hooks.plot = [&crosstab](const QString& item) {
        StringGrid& grid = *crosstab.CrossGrid;
        bool first = true;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (grid.cell(0, r).trimmed() == item) {
                grid.selectGridRow(r, first);
                first = false;
            }
        crosstab.gridCommands().ChartRowClick();
    };
    hooks.toExclusionList = [&crosstab](const QString& item) {
        if (MainWindowPort* main = crosstab.mainWindowPort())
            AddExclusionWord(crosstab.session().dictionaryLists(), main->neighbourServices(), item);
        MarkDictionaryChanged();
        // The counts on show still include the excluded word, so a recount is offered.
        crosstab.enableRecountEverywhere();
    };
    hooks.isCategory = [&crosstab](const QString& item) {
        return crosstab.session().results().DictionaryCategoryIndex.IndexOf(item) >= 0;
    };
    CorrespondenceWindow window(
        crosstab.session().projectContext(), CorrespondenceSourceOf(crosstab), std::move(hooks), &crosstab);
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

// Collects counts, column percentages, totals and sort keys for the heat map. The matrix and the
// grid count from 1, the heat tables and vectors from 0, hence the r - 1 and c - 1 throughout.
HeatMapInput HeatMapInputOf(const CrosstabWindow& crosstab)
{
    HeatMapInput in;
    const CrosstabTable& table = crosstab.state().table;
    const DoubleMatrix& m = table.counts();
    const StringGrid& grid = *crosstab.CrossGrid;
    // One grid row is the heading, so the rows used are those that both the matrix and the grid
    // have.
    const int rows = std::min(m.rowCount(), grid.rowCount() - 1), cols = m.columnCount();
    for (int c = 1; c <= cols; ++c)
        in.headings << grid.cell(c, 0).trimmed();
    in.counts = HeatTable { rows, cols, std::vector<double>(size_t(rows) * size_t(cols), 0.0) };
    // The copy gives the percentages the same shape; the loop below overwrites its zeros.
    in.percents = in.counts;
    for (int c = 1; c <= cols; ++c) {
        // The group's total: its cases, the column's sum over the document variables, else its words.
        double t = 0;
        // Case occurrence is tested first, so it uses the cases for document variables as well.
        // Otherwise a document variable's column with 2, 3 and 5 totals 10, and its cells become
        // 20, 30 and 50 percent.
        if (table.what() == CrossWhat::CaseOccurrence)
            t = table.columns()[size_t(c - 1)].cases;
        else if (table.kind() == CrossKind::DocumentVariables)
            for (int r = 1; r <= m.rowCount(); ++r)
                t += m.Get(r, c);
        else
            t = table.columns()[size_t(c - 1)].tokens;
        in.totals.push_back(t);
    }
    const std::vector<CrosstabItem>& items = crosstab.state().run.items;
    for (int r = 1; r <= rows; ++r) {
        in.rowLabels << grid.cell(0, r).trimmed();
        for (int c = 1; c <= cols; ++c) {
            const double v = m.Get(r, c);
            in.counts.at(r - 1, c - 1) = v;
            const double t = in.totals[size_t(c - 1)];
            // A count of 3 in a group of 60 gives 5 percent; a group with total 0 gives 0 instead
            // of a division by zero.
            in.percents.at(r - 1, c - 1) = t != 0 ? 100 * v / t : 0;
            in.hi = std::max(in.hi, in.percents.at(r - 1, c - 1));
        }
        const int i = r - 1;
        // The run's items are taken by position, so they must stand in the table's row order. Rows
        // beyond their end get 0, which keeps the vectors as long as the row labels.
        in.frequency.push_back(i < int(items.size()) ? items[size_t(i)].frequency : 0);
        in.cases.push_back(i < int(items.size()) ? items[size_t(i)].cases : 0);
        // The crosstab's own "Dictionary order": the categories' places in the dictionary tree.
        in.dictionaryOrder.push_back(
            double(DictionaryRank(in.rowLabels.last(), &crosstab.session().results().DictionaryCategoryIndex)));
    }
    // Above 5 the top of the scale is rounded up to a whole percent: 12.3 becomes 13, while 4.2
    // stays as it is.
    if (in.hi > 5 && in.hi != std::floor(in.hi))
        in.hi = std::ceil(in.hi);
    in.caption = table.what() == CrossWhat::CaseOccurrence
        ? QCoreApplication::translate("CrosstabAnalyses", "Heatmap on case occurrence")
        : QCoreApplication::translate("CrosstabAnalyses", "Heatmap on keyword frequency");
    return in;
}

// Follows the same conditions as the correspondence plot. The clusters, legend and grid size are
// worked out before the window is shown.
void ShowHeatMap(CrosstabWindow& crosstab)
{
    if (!crosstab.state().ready || crosstab.state().busy)
        return;
    HeatMapHooks hooks;
    hooks.retrieveCells = [&crosstab](const QList<QPair<QString, QString>>& cells, int unit) {
        RetrieveCrosstabSelection(crosstab, cells, unit);
    };
    // The port is looked up at each call, so a retrieval window that is not there makes the
    // request do nothing.
    hooks.retrieveCodes = [](const QString& codes) {
        if (RetrievalPort* retrieval = retrievalPort())
            retrieval->RetrieveCodes(codes, 0, QString(), 2, QString(), 1);
    };
    hooks.flatTables
        = [&crosstab] { return crosstab.session().optionStore().boolValue(QStringLiteral("MirrorFlatGrid")); };
    HeatMapWindow window(crosstab.session().projectContext(), HeatMapInputOf(crosstab), std::move(hooks), &crosstab);
    window.RunClusterClick();
    window.Initialize();
    window.UpdateLegend();
    window.ResizeGrid();
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

// Makes one retrieval per distinct heading, in the order the headings first appear. With variable
// REGION, the cells tax/North, vote/North and tax/South give two: tax and vote filtered by
// "REGION", a tab and "North", then tax filtered by "South". Kinds other than Variable and
// Combination leave the filter as constructed.
QList<CrosstabRetrieval> CrosstabSelectionRetrievals(CrossKind kind, const QString& variable, const QString& combinedA,
    const QString& combinedB, const QList<QPair<QString, QString>>& cells, const QStringList& labelsA,
    const QStringList& labelsB)
{
    QList<CrosstabRetrieval> out;
    QStringList groups;
    for (const auto& [item, heading] : cells) {
        int g = int(groups.indexOf(heading));
        if (g < 0) {
            groups << heading;
            CrosstabRetrieval r;
            // The leading separator lets each item be added with just a trailing one and still be
            // enclosed on both sides.
            r.words = QChar(31);
            if (kind == CrossKind::Variable)
                r.filter = variable + u'\t' + heading;
            else if (kind == CrossKind::Combination)
                r.filter = CombinedValueFilter(combinedA, combinedB, heading, labelsA, labelsB);
            out << r;
            g = int(groups.size()) - 1;
        }
        // The reference is taken after the append above, which may move the list's elements. The
        // search includes the separators, so "tax" is not taken for present because "taxes" is.
        CrosstabRetrieval& r = out[g];
        if (!r.words.contains(QChar(31) + item + QChar(31)))
            r.words += item + QChar(31);
    }
    return out;
}

// Starts the retrievals one after the other, all with the same unit. Without a port or cells it
// does nothing.
void RetrieveCrosstabSelection(const CrosstabWindow& crosstab, const QList<QPair<QString, QString>>& cells, int unit)
{
    RetrievalPort* retrieval = retrievalPort();
    if (!retrieval || cells.isEmpty())
        return;
    // Without the CrossWith control the variable stays empty.
    const QString variable = crosstab.CrossWith ? crosstab.crossWithKey() : QString();
    const CrosstabState& state = crosstab.state();
    for (const CrosstabRetrieval& r : CrosstabSelectionRetrievals(crosstab.crossKind(), variable, state.combinedA,
             state.combinedB, cells, state.combinedLabelsA, state.combinedLabelsB))
        retrieval->RetrieveCodes(r.words, unit, QString(), 1, r.filter, 1);
}

} // namespace vx

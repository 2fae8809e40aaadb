// Opens the correspondence-analysis window on the crosstab window's table.
#include "crosstab/ui/CrosstabAnalyses.h"

#include "clustering/ui/CorrespondenceWindow.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/Progress.h"
#include "common/ui/StringGrid.h"
#include "crosstab/ui/CrosstabWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProgramBlock.h"
#include "mainwindow/Services.h"

#include <QComboBox>

namespace vx
{

CorrespondenceSource CorrespondenceSourceOf(const CrosstabWindow& crosstab)
{
    CorrespondenceSource source;
    const DoubleMatrix& m = crosstab.table().counts();
    const StringGrid& grid = *crosstab.CrossGrid;
    for (int c = 1; c <= m.columnCount(); ++c)
        source.groups << grid.cell(c, 0).trimmed();
    for (int r = 1; r <= m.rowCount() && r < grid.rowCount(); ++r) {
        source.items << grid.cell(0, r).trimmed();
        std::vector<double> row;
        for (int c = 1; c <= m.columnCount(); ++c)
            row.push_back(m.Get(r, c));
        source.values.push_back(std::move(row));
    }
    return source;
}

void ShowCorrespondencePlot(CrosstabWindow& crosstab)
{
    if (!crosstab.crosstabReady() || crosstab.crosstabBusy())
        return;
    CorrespondenceHooks hooks;
    hooks.keywordInContext = crosstab.commands().keywordInContext;
    if (crosstab.commands().keywordRetrieval)
        hooks.keywordRetrieval
            = [&crosstab](const QString& item) { crosstab.commands().keywordRetrieval(QChar(31) + item + QChar(31)); };
    hooks.plot = [&crosstab](const QString& item) {
        StringGrid& grid = *crosstab.CrossGrid;
        bool first = true;
        for (int r = 1; r < grid.rowCount(); ++r)
            if (grid.cell(0, r).trimmed() == item) {
                grid.selectGridRow(r, first);
                first = false;
            }
        crosstab.ChartRowClick();
    };
    hooks.toExclusionList = [&crosstab](const QString& item) {
        AddExclusionWord(item);
        MarkDictionaryChanged();
        crosstab.enableRecount();
        if (auto* form = globalWindowAs<MainWindow>(QStringLiteral("Form1")))
            form->enableRecount();
    };
    hooks.isCategory = [](const QString& item) { return analysisResults().DictionaryCategoryIndex.IndexOf(item) >= 0; };
    CorrespondenceWindow window(CorrespondenceSourceOf(crosstab), std::move(hooks), &crosstab);
    if (crosstab.execDialog)
        crosstab.execDialog(window);
    else
        window.exec();
}

} // namespace vx

// The state of the crosstab a window shows: the run it was built from, the table and its row
// statistics, whether they are ready, and the choices the analyses of the table read (the variables
// combined, the target column of the specificity).
#pragma once

#include "crosstab/table/CrosstabData.h"
#include "crosstab/table/CrosstabStatistics.h"
#include "crosstab/table/CrosstabTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace vx
{

struct CrosstabState {
    CrosstabRun run;
    CrosstabTable table;
    // The statistic of each row by item text, computed for resultsKind.
    QHash<QString, RowStatistic> results;
    StatisticKind resultsKind = StatisticKind::None;
    bool statisticsComputed = false;
    // How many times statistics were computed (not redisplayed) since the window was made.
    int statisticPasses = 0;
    // The position chosen in "With:" (0 and 1 cross other keywords).
    int crossWithIndex = 2;
    bool ready = false; // the table is built
    bool busy = false; // the table or its statistics are being built
    int targetColumn = -1; // the column of the target value (from 0), -1 when none is chosen
    QString targetHeading;
    QString combinedA, combinedB; // the two variables of a combination
    // The labels of the combined variables' values in the table's columns, each once: a column's heading
    // joins two of them with " & ", which a label may hold as well.
    QStringList combinedLabelsA, combinedLabelsB;
};

} // namespace vx

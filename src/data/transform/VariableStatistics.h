// The frequency table of one variable and the crosstab of two: counts over the cases the data module
// visits, categories ordered (periods by their keys, numbers as numbers, other texts alphabetically
// without regard to case), labels shown for labelled values, percentages with one decimal.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// A value text that counts as missing: empty, or the integer or floating missing marker.
bool IsMissingStatisticText(const QString& text);

struct FrequencyTable {
    QString variable;
    bool isDate = false;
    int periodKind = -1;
    QStringList values; // distinct value texts (period keys for dates), ordered
    QHash<QString, int> counts;
    int valid = 0;
    int missing = 0;
};
// periodKind >= 0 groups a date variable's values by that period.
FrequencyTable ComputeFrequencies(const QString& variable, int periodKind = -1);
// The grid's rows: VALUE (label or period label), FREQUENCY, TOTAL PERCENT, VALID PERCENT.
QList<QStringList> FrequencyRows(const FrequencyTable& table);
// The "TOTAL" row of rows shown: the sums of the three number columns, no decimals, "%" after the two
// percentages.
QStringList FrequencyTotalRow(const QList<QStringList>& rows);

enum class CrosstabDisplay { Count = 0, RowPercent, ColumnPercent, TotalPercent };

struct Crosstab {
    QString rowVariable, columnVariable;
    int rowPeriodKind = -1, columnPeriodKind = -1; // for date variables
    QStringList rows, columns; // category texts, ordered
    QHash<QString, int> counts; // row TAB column -> count
    QHash<QString, int> rowTotals, columnTotals;
    int total = 0;
};
// Missing texts become "(missing)" with showMissing, else the case is left out.
Crosstab ComputeCrosstab(const QString& rowVariable, const QString& columnVariable, bool showMissing,
    int rowPeriodKind = -1, int columnPeriodKind = -1);
// The grid: first row the headers ("" then the column labels), then one row per row category (its label
// then the cells; pairs without cases empty).
QList<QStringList> CrosstabCells(const Crosstab& table, CrosstabDisplay display);
// Totals: a "TOTAL" column after the cells and a "TOTAL" row, the sums without decimals ("%" kept when the
// summed cells carry it; cells that are no number count as nothing).
QList<QStringList> WithCrosstabTotals(const QList<QStringList>& cells);

} // namespace vx

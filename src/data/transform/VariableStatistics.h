// The frequency table of one variable and the crosstab of two: counts over the cases the data module
// visits, categories ordered (periods by their keys, numbers as numbers, other texts alphabetically
// without regard to case), labels shown for labelled values, percentages with one decimal.
#pragma once

#include "data/table/XbaseValue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace vx
{

class DataModule;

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
    bool numeric = false; // an integer or floating-point variable
    bool labelled = false; // with value labels (its own or linked)
    // The value labels of the values as they were when counted (a value without one is shown as it is).
    QHash<QString, QString> labels;
    // The date format the date values and period keys are written in (the data module's).
    TableDateFormat dates;
};
// The frequencies of the variable over the cases the data module visits; periodKind >= 0 groups a date
// variable's values by that period.
FrequencyTable ComputeFrequencies(DataModule& data, const QString& variable, int periodKind = -1);
// The grid's rows: VALUE (label or period label), FREQUENCY, TOTAL PERCENT, VALID PERCENT.
QList<QStringList> FrequencyRows(const FrequencyTable& table);
// The "TOTAL" row of rows shown: the sums of the three number columns, no decimals, "%" after the two
// percentages.
QStringList FrequencyTotalRow(const QList<QStringList>& rows);

// What the variable frequency chart draws of a frequency table.
struct VariableFrequencies {
    QString name;
    // Data rows of the statistics grid: value (or label) and count; the footer row is not included.
    QList<std::pair<QString, double>> rows;
    // Distinct values as numbers with their counts: numbers, or for a date variable its period keys as
    // date-times (days since 30 December 1899) or as the key's number; values that read as neither are
    // left out.
    std::vector<std::pair<double, double>> values;
    double nonMissing = 0;
    bool isDate = false;
    // The values are days (date labels on the histogram); false for numbers and for period keys that
    // are numbers (months, years...).
    bool valuesAreDays = false;
};
// The chart input of a table whose grid shows gridRows (value text, count text; footer left out).
VariableFrequencies FrequencyChartInput(const FrequencyTable& table, const QList<QStringList>& gridRows);

// Which kinds the frequency chart offers: bars, pie and donut for at most 100 distinct values; histogram
// and box plot for numbers without value labels and for dates.
struct FrequencyChartChoices {
    bool bars = false;
    bool distribution = false;
    bool any() const { return bars || distribution; }
};
FrequencyChartChoices FrequencyChartKinds(const FrequencyTable& table);

enum class CrosstabDisplay { Count = 0, RowPercent, ColumnPercent, TotalPercent };

struct Crosstab {
    QString rowVariable, columnVariable;
    int rowPeriodKind = -1, columnPeriodKind = -1; // for date variables
    QStringList rows, columns; // category texts, ordered
    QHash<QString, int> counts; // row TAB column -> count
    QHash<QString, int> rowTotals, columnTotals;
    int total = 0;
    // The value labels of the row and column categories as they were when counted.
    QHash<QString, QString> rowLabels, columnLabels;
};
// Missing texts become "(missing)" with showMissing, else the case is left out.
Crosstab ComputeCrosstab(DataModule& data, const QString& rowVariable, const QString& columnVariable, bool showMissing,
    int rowPeriodKind = -1, int columnPeriodKind = -1);
// The grid: first row the headers ("" then the column labels), then one row per row category (its label
// then the cells; pairs without cases empty).
QList<QStringList> CrosstabCells(const Crosstab& table, CrosstabDisplay display);
// Totals: a "TOTAL" column after the cells and a "TOTAL" row, the sums without decimals ("%" kept when the
// summed cells carry it; cells that are no number count as nothing).
QList<QStringList> WithCrosstabTotals(const QList<QStringList>& cells);

// What the crosstab chart draws: vertical bars, one series per data row of the grid as shown, titled
// with its row header, its values the row's cells ("%" removed, an empty cell or a text 0) over the
// column headers. The left axis (titled with the display choice) runs from 0 to 1.1 x the largest value
// with the increment 0.1 below 2, 0.5 from 2 to 5, else 1.1 x the largest value / 10 rounded; percent
// displays put "%" behind its labels. The bottom axis is titled with the column variable, the right one
// "Categories".
struct CrosstabChartInput {
    QStringList labels; // the column headers
    QStringList titles; // a series' title: its row header
    QList<QList<double>> values; // per series, one value per label
    QString leftTitle;
    QString bottomTitle;
    QString rightTitle;
    double maximum = 0;
    double increment = 0;
    bool percent = false;
};
// The chart of the grid (row 0 the headers, column 0 the row headers); the totals' row at its end and
// the "TOTAL" column at its right are left out when withTotalsRow.
CrosstabChartInput CrosstabChart(const QList<QStringList>& grid, bool withTotalsRow, const QString& display,
    const QString& columnVariable, bool percent);

} // namespace vx

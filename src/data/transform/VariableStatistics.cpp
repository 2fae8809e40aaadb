// Frequencies and crosstabs of project variables.
#include "data/transform/VariableStatistics.h"

#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vx
{

namespace
{
    // Counts the values of one variable, or of a pair, and turns the counts into text grids and
    // chart input. ComputeFrequencies and ComputeCrosstab walk the cases through visit, count raw
    // value texts or period keys, then order the categories and attach labels. FrequencyRows and
    // CrosstabCells format those tables as texts, and the totals and the crosstab chart are
    // computed from the formatted cells, not from the counts. Rounding and the percent sign in a
    // cell therefore affect what the later steps read.
    const QString kMissingCategory = QStringLiteral("(missing)");

    bool isDateType(int type)
    {
        return type == int(FieldKind::Date) || type == int(FieldKind::DateTime);
    }

    bool variableStatisticsIsNumericType(int type)
    {
        return type == int(FieldKind::Integer) || type == int(FieldKind::Float);
    }

    // No number gives nullopt rather than 0, so callers can tell a real zero from text. A decimal
    // comma is accepted.
    std::optional<double> number(const QString& t)
    {
        QString s = t.trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = QLocale::c().toDouble(s, &ok);
        return ok ? std::optional(v) : std::nullopt;
    }

    // Orders category texts: period keys by their order, numbers as numbers (texts that are no number
    // first), other texts alphabetically without regard to case.
    void orderCategories(QStringList& list, int type, int periodKind, const TableDateFormat& dateFormat)
    {
        const bool dates = isDateType(type) && periodKind >= 0;
        const bool numeric = variableStatisticsIsNumericType(type);
        // Gives the sort position of a category, or nothing when it has none; a negative period
        // kind leaves dates without a key.
        auto key = [&](const QString& t) -> std::optional<double> {
            if (dates)
                return PeriodKeyOrder(t, periodKind, dateFormat);
            if (numeric)
                return number(t);
            return std::nullopt;
        };
        if (dates || numeric) {
            std::stable_sort(list.begin(), list.end(), [&](const QString& a, const QString& b) {
                const std::optional<double> x = key(a), y = key(b);
                // A text without a key comes before one with a key, and two texts without keys
                // count as equal and keep their order. This keeps the ordering consistent, as the
                // sort requires: "10", "(missing)", "9" becomes "(missing)", "9", "10".
                if (!x || !y)
                    return !x && y.has_value();
                return *x < *y;
            });
        } else {
            std::stable_sort(list.begin(), list.end(),
                [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        }
    }

    QString percent(double x)
    {
        // The C locale fixes the decimal point whatever the user's settings, so that number and
        // CrosstabChart can read the cell back.
        return QLocale::c().toString(x, 'f', 1) + QLatin1Char('%');
    }

    // The text of a category as the grid shows it.
    QString shown(const QHash<QString, QString>& labels, const QString& value, bool isDate, int periodKind)
    {
        // Tested first because the missing category is not a period key and must not be converted
        // as one.
        if (value == kMissingCategory)
            return value;
        if (isDate && periodKind >= 0)
            return PeriodKeyToLabel(value, periodKind);
        return labels.value(value, value);
    }

    // The value labels of the categories that are values (not periods, not the missing category).
    QHash<QString, QString> categoryLabels(
        const ProjectVariables& variables, const QString& variable, const QStringList& categories, bool isPeriod)
    {
        QHash<QString, QString> labels;
        if (isPeriod)
            return labels;
        for (const QString& value : categories)
            if (value != kMissingCategory)
                labels.insert(value, GetValueLabel(variables, value, variable, false));
        return labels;
    }

    // Calls perCase on every case the data module visits, with the progress "Computing".
    template <typename F> void visit(DataModule& dm, F&& perCase)
    {
        const qint64 here = dm.DataRecNo();
        // At least 1, so that the percentage below does not divide by zero.
        const qint64 total = std::max<qint64>(1, dm.filter().FilteredRecordCount());
        dm.controls().DisableDataControls();
        QElapsedTimer shown;
        shown.start();
        qint64 n = 0;
        try {
            for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
                perCase();
                if (shown.elapsed() >= 250) {
                    dm.reporter().progress(QCoreApplication::translate("vx::VariableStatistics", "Computing"), false,
                        100.0 * double(++n) / double(total));
                    shown.restart();
                }
            }
        } catch (...) {
            dm.controls().EnableDataControls();
            dm.reporter().progress(QString(), false, 0);
            throw;
        }
        if (here > 0)
            dm.DataGoTo(here);
        dm.controls().EnableDataControls();
        dm.reporter().progress(QString(), false, 0);
    }

    QString valueText(DataModule& dm, const QString& variable, bool isDate, int periodKind)
    {
        // An empty result is the sign for a missing value on which both counting functions rely.
        // Dates become period keys only when a period kind is chosen; otherwise the text itself is
        // the category.
        const QString text = dm.GetStringByName(variable).trimmed();
        if (IsMissingStatisticText(text))
            return QString();
        return isDate && periodKind >= 0 ? DateToPeriodKey(text, periodKind, dm.dateSettings().TableDates) : text;
    }

    // Reads a formatted cell back as a number: "12.5%" gives 12.5, and a blank or unreadable cell
    // gives 0. The flag is only ever set, not cleared, so one flag can collect over many cells and
    // has to start as false.
    double sumOf(const QString& cell, bool* hasPercent)
    {
        QString t = cell.trimmed();
        if (t.endsWith(QLatin1Char('%'))) {
            *hasPercent = true;
            t.chop(1);
        }
        return number(t).value_or(0);
    }
} // namespace

bool IsMissingStatisticText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("-214748364") || t == QLatin1String("-1.66E308");
}

FrequencyTable ComputeFrequencies(DataModule& data, const QString& variable, int periodKind)
{
    FrequencyTable f;
    f.variable = variable;
    f.dates = data.dateSettings().TableDates;
    const int type = data.fields().GetFieldTypeByName(variable);
    f.isDate = isDateType(type);
    // The period kind is dropped for variables that are not dates, so later code can test it alone
    // to know whether the values are period keys.
    f.periodKind = f.isDate ? periodKind : -1;
    f.numeric = variableStatisticsIsNumericType(type);
    const int index = FindVariableIndex(data.variables(), variable);
    f.labelled = index >= 0 && HasValueLabelsAt(data.variables(), index);
    visit(data, [&] {
        const QString v = valueText(data, variable, f.isDate, f.periodKind);
        if (v.isEmpty()) {
            ++f.missing;
            return;
        }
        ++f.valid;
        // The hash has no useful order, so values keeps each text once, in order of first
        // appearance, until it is sorted below.
        auto it = f.counts.find(v);
        if (it == f.counts.end()) {
            f.counts.insert(v, 1);
            f.values << v;
        } else {
            ++*it;
        }
    });
    // Sorting works on the raw values and not on their labels, so labelled codes stay in the order
    // of their numbers.
    orderCategories(f.values, type, f.periodKind, f.dates);
    f.labels = categoryLabels(data.variables(), variable, f.values, f.periodKind >= 0);
    return f;
}

// Builds two views of one table: rows repeats the grid as the user sees it, with label and count,
// while values pairs each category's numeric position with its count for charts on a number axis.
VariableFrequencies FrequencyChartInput(const FrequencyTable& table, const QList<QStringList>& gridRows)
{
    VariableFrequencies input;
    input.name = table.variable;
    input.nonMissing = table.valid;
    input.isDate = table.isDate;
    const auto kind = PeriodKind(table.periodKind);
    // The negative kind is tested first because it stands for plain dates and matches no period,
    // so the converted value of kind has no meaning there.
    input.valuesAreDays = table.isDate
        && (table.periodKind < 0 || kind == PeriodKind::Days || kind == PeriodKind::Weeks
            || kind == PeriodKind::DateAndTime);
    for (const QStringList& row : gridRows)
        if (row.size() >= 2)
            input.rows.append({ row[0], number(row[1]).value_or(0) });
    for (const QString& v : table.values) {
        // The position is the number itself, the period's order or the date, depending on the
        // variable. A value that cannot be read as one is left out of values but still counts in
        // nonMissing.
        const std::optional<double> x = !table.isDate ? number(v)
            : table.periodKind >= 0                   ? PeriodKeyOrder(v, table.periodKind, table.dates)
                                                      : ReadDateValue(v, table.dates);
        if (x)
            input.values.emplace_back(*x, table.counts.value(v));
    }
    return input;
}

FrequencyChartChoices FrequencyChartKinds(const FrequencyTable& table)
{
    FrequencyChartChoices c;
    // Without valid cases there is nothing to draw, so the default choices are returned as they
    // are.
    if (table.valid == 0)
        return c;
    // More than 100 different values rule out the bars. A labelled numeric variable gets no
    // distribution because its numbers are treated as category codes.
    c.bars = table.values.size() <= 100;
    c.distribution = (table.numeric && !table.labelled) || table.isDate;
    return c;
}

QList<QStringList> FrequencyRows(const FrequencyTable& table)
{
    QList<QStringList> rows;
    // The first percentage is based on all cases and the second on the valid ones. With 6 valid
    // and 4 missing cases, a value counted 3 times shows 30.0% and 50.0%. Missing cases have no
    // row of their own, so the first column adds up to 60% here.
    const double all = std::max(1, table.valid + table.missing);
    const double valid = std::max(1, table.valid);
    for (const QString& v : table.values) {
        const int n = table.counts.value(v);
        rows << QStringList { shown(table.labels, v, table.isDate, table.periodKind), QString::number(n),
            percent(100.0 * n / all), percent(100.0 * n / valid) };
    }
    return rows;
}

QStringList FrequencyTotalRow(const QList<QStringList>& rows)
{
    double sums[3] = { 0, 0, 0 };
    bool pct = false;
    // Adds the texts of the three columns after the label, so the sums carry the rounding of the
    // cells: three times 33.3% gives 99.9, which is shown as 100%.
    for (const QStringList& r : rows)
        for (int c = 0; c < 3 && c + 1 < r.size(); ++c)
            sums[c] += sumOf(r[c + 1], &pct);
    auto whole = [](double x) { return QString::number(std::llround(x)); };
    return { QStringLiteral("TOTAL"), whole(sums[0]), whole(sums[1]) + QLatin1Char('%'),
        whole(sums[2]) + QLatin1Char('%') };
}

Crosstab ComputeCrosstab(DataModule& data, const QString& rowVariable, const QString& columnVariable, bool showMissing,
    int rowPeriodKind, int columnPeriodKind)
{
    Crosstab c;
    c.rowVariable = rowVariable;
    c.columnVariable = columnVariable;
    const int rowType = data.fields().GetFieldTypeByName(rowVariable);
    const int columnType = data.fields().GetFieldTypeByName(columnVariable);
    const bool rowDate = isDateType(rowType), columnDate = isDateType(columnType);
    visit(data, [&] {
        QString r = valueText(data, rowVariable, rowDate, rowPeriodKind);
        QString k = valueText(data, columnVariable, columnDate, columnPeriodKind);
        // With showMissing off, a case lacking either value is dropped entirely and does not enter
        // the totals, so percentages rest on complete pairs. With it on, the empty side is counted
        // under the missing category.
        if (r.isEmpty() || k.isEmpty()) {
            if (!showMissing)
                return;
            if (r.isEmpty())
                r = kMissingCategory;
            if (k.isEmpty())
                k = kMissingCategory;
        }
        // The test has to come before the totals are raised, because raising a total creates its
        // key and the category would then not be listed.
        if (!c.rowTotals.contains(r))
            c.rows << r;
        if (!c.columnTotals.contains(k))
            c.columns << k;
        // The tab joins the row and column texts into one key; CrosstabCells has to build its keys
        // in exactly the same way.
        ++c.counts[r + QLatin1Char('\t') + k];
        ++c.rowTotals[r];
        ++c.columnTotals[k];
        ++c.total;
    });
    // The kind is passed as -1 for a variable that is not a date, the same value that is stored in
    // the table below for CrosstabCells.
    orderCategories(c.rows, rowType, rowDate ? rowPeriodKind : -1, data.dateSettings().TableDates);
    orderCategories(c.columns, columnType, columnDate ? columnPeriodKind : -1, data.dateSettings().TableDates);
    c.rowPeriodKind = rowDate ? rowPeriodKind : -1;
    c.columnPeriodKind = columnDate ? columnPeriodKind : -1;
    c.rowLabels = categoryLabels(data.variables(), rowVariable, c.rows, c.rowPeriodKind >= 0);
    c.columnLabels = categoryLabels(data.variables(), columnVariable, c.columns, c.columnPeriodKind >= 0);
    return c;
}

QList<QStringList> CrosstabCells(const Crosstab& table, CrosstabDisplay display)
{
    const int rowKind = table.rowPeriodKind;
    const int columnKind = table.columnPeriodKind;
    QList<QStringList> out;
    // The first cell is blank because the first column holds the row names; the functions below
    // rely on this layout of one heading row and one name column.
    QStringList header { QString() };
    for (const QString& k : table.columns)
        header << shown(table.columnLabels, k, columnKind >= 0, columnKind);
    out << header;
    for (const QString& r : table.rows) {
        QStringList line { shown(table.rowLabels, r, rowKind >= 0, rowKind) };
        for (const QString& k : table.columns) {
            const int n = table.counts.value(r + QLatin1Char('\t') + k);
            // Empty combinations stay blank instead of showing 0; the totals and the chart read a
            // blank as 0 again.
            if (n == 0) {
                line << QString();
                continue;
            }
            // For a count of 2 in a row of 8, a column of 5 and a table of 20, the four displays
            // give 2, 25.0%, 40.0% and 10.0%. Since n is above 0 here, the row and column totals
            // cannot be 0.
            switch (display) {
            case CrosstabDisplay::Count:
                line << QString::number(n);
                break;
            case CrosstabDisplay::RowPercent:
                line << percent(100.0 * n / table.rowTotals.value(r));
                break;
            case CrosstabDisplay::ColumnPercent:
                line << percent(100.0 * n / table.columnTotals.value(k));
                break;
            case CrosstabDisplay::TotalPercent:
                line << percent(100.0 * n / std::max(1, table.total));
                break;
            }
        }
        out << line;
    }
    return out;
}

CrosstabChartInput CrosstabChart(const QList<QStringList>& grid, bool withTotalsRow, const QString& display,
    const QString& columnVariable, bool percent)
{
    CrosstabChartInput out;
    out.leftTitle = display;
    out.bottomTitle = columnVariable;
    out.rightTitle = QStringLiteral("Categories");
    out.percent = percent;
    // An empty grid gives an empty heading, so the result has no labels or series, a maximum of 0
    // and an increment of 0.1.
    const QStringList header = grid.value(0);
    // The totals' column is no category of the column variable: it is left out with the totals' row.
    const qsizetype columns
        = header.size() - (withTotalsRow && header.size() > 1 && header.last() == QLatin1String("TOTAL") ? 1 : 0);
    for (qsizetype c = 1; c < columns; ++c)
        out.labels << header.at(c).trimmed();
    // The last row is left out when the grid carries totals, since its sums would dwarf the
    // categories and raise the axis.
    const qsizetype last = grid.size() - (withTotalsRow && grid.size() > 1 ? 1 : 0);
    double largest = 0;
    for (qsizetype r = 1; r < last; ++r) {
        out.titles << grid.at(r).value(0);
        QList<double> values;
        // Runs over the labels and not over the row's own cells, so each series has one value per
        // label; a missing, unreadable or infinite cell becomes 0.
        for (qsizetype c = 1; c <= out.labels.size(); ++c) {
            QString text = grid.at(r).value(c).trimmed();
            text.remove(QLatin1Char('%'));
            // The cells are written for machines; a number in the user's form reads too.
            bool ok = false;
            double v = QLocale::c().toDouble(text.trimmed(), &ok);
            if (!ok)
                v = QLocale().toDouble(text.trimmed(), &ok);
            values << (ok && std::isfinite(v) ? v : 0.0);
            largest = std::max(largest, values.last());
        }
        out.values << values;
    }
    // The axis ends a tenth above the largest value. A largest value of 1 gives steps of 0.1, 4
    // gives 0.5, and 40 gives a maximum of 44 with steps of 4. Above 5 the rounded step is at
    // least 1.
    out.maximum = 1.1 * largest;
    out.increment = largest < 2 ? 0.1 : largest <= 5 ? 0.5 : std::round(1.1 * largest / 10);
    return out;
}

QList<QStringList> WithCrosstabTotals(const QList<QStringList>& cells)
{
    if (cells.isEmpty())
        return cells;
    QList<QStringList> out = cells;
    // The width is taken from the grid as it came in, so the TOTAL column added below is not
    // summed itself.
    const int columns = int(cells.front().size());
    bool pct = false;
    QList<double> columnSums(columns, 0.0);
    double grand = 0;
    out[0] << QStringLiteral("TOTAL");
    for (int r = 1; r < out.size(); ++r) {
        double rowSum = 0;
        // A row shorter than the heading adds only the cells it has.
        for (int c = 1; c < columns && c < out[r].size(); ++c) {
            const double v = sumOf(out[r][c], &pct);
            rowSum += v;
            columnSums[c] += v;
        }
        // The grand total collects unrounded sums, so it can differ from the sum of the totals
        // shown: three rows of 33.3 show 33 each but 100 at the bottom.
        grand += rowSum;
        out[r] << QString();
        out[r].last() = QString::number(std::llround(rowSum));
    }
    // Whether the grid holds percentages is known only after all cells are read, so the sign is
    // added to the row totals in a second loop.
    const QString mark = pct ? QStringLiteral("%") : QString();
    for (int r = 1; r < out.size(); ++r)
        out[r].last() += mark;
    // The footer comes last, after the loops over out, so that it gets neither a row sum nor a
    // second sign.
    QStringList footer { QStringLiteral("TOTAL") };
    for (int c = 1; c < columns; ++c)
        footer << QString::number(std::llround(columnSums[c])) + mark;
    footer << QString::number(std::llround(grand)) + mark;
    out << footer;
    return out;
}

} // namespace vx

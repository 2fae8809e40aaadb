// The analysed table of the correspondence-analysis window, its removal cascade, group scale and text.
#include "clustering/CorrespondenceTable.h"

#include "numeric/stats/StatFormat.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace vx
{

// Keeps a crosstab unchanged and records removals as sets of labels, from which each analysis
// builds a compact table of what remains. Removing a group or item starts a cascade in which the
// two drop methods call each other until a sweep finds nothing more to drop. The computation maps
// the remaining rows and columns to the library's numbering from 1, runs the analysis, then
// derives the group scales and the statistics text from its scores. Failures come back as an error
// text in the run.
CorrespondenceTable::CorrespondenceTable(CorrespondenceSource source)
    : source_(std::move(source))
{
}

// The sweep starts with the items, because taking out a group lowers only item totals. The label
// given here does not enter leftOut_, which collects just what the cascade drops.
void CorrespondenceTable::removeGroup(const QString& label)
{
    removedGroups_.insert(label);
    QStringList dropped;
    dropEmptyItems(dropped);
    leftOut_ += dropped;
}

// Mirror of removeGroup: losing an item lowers only group totals, so the groups are swept first.
void CorrespondenceTable::removeItem(const QString& label)
{
    removedItems_.insert(label);
    QStringList dropped;
    dropEmptyGroups(dropped);
    leftOut_ += dropped;
}

QStringList CorrespondenceTable::dropEmpty()
{
    QStringList dropped;
    dropEmptyGroups(dropped);
    // Needed even after the group sweep, which goes on to the items only when it dropped a group.
    dropEmptyItems(dropped);
    leftOut_ += dropped;
    return dropped;
}

// One sweep is enough for the groups themselves, since dropping one leaves the other groups'
// totals as they are; only item totals change. The recursion ends because each further call
// follows at least one new removal.
bool CorrespondenceTable::dropEmptyGroups(QStringList& dropped)
{
    bool any = false;
    for (int g = 0; g < source_.groups.size(); ++g) {
        if (removedGroups_.contains(source_.groups[g]))
            continue;
        double sum = 0;
        for (int i = 0; i < source_.items.size(); ++i)
            if (!removedItems_.contains(source_.items[i]))
                sum += source_.values[size_t(i)][size_t(g)];
        // Totals below 0.1 count as empty, so the cascade can matter for fractions: a group with
        // 0.12, half of it from an item whose own total is 0.06, falls to 0.06 once that item
        // goes, and is dropped too.
        if (sum < 0.1) {
            // Labels are the keys, so columns that share a label leave together.
            removedGroups_.insert(source_.groups[g]);
            dropped << source_.groups[g];
            any = true;
        }
    }
    if (any)
        dropEmptyItems(dropped);
    return any;
}

// Works as dropEmptyGroups does with the roles exchanged, adding up each remaining item over the
// remaining groups.
bool CorrespondenceTable::dropEmptyItems(QStringList& dropped)
{
    bool any = false;
    for (int i = 0; i < source_.items.size(); ++i) {
        if (removedItems_.contains(source_.items[i]))
            continue;
        double sum = 0;
        for (int g = 0; g < source_.groups.size(); ++g)
            if (!removedGroups_.contains(source_.groups[g]))
                sum += source_.values[size_t(i)][size_t(g)];
        if (sum < 0.1) {
            removedItems_.insert(source_.items[i]);
            dropped << source_.items[i];
            any = true;
        }
    }
    if (any)
        dropEmptyGroups(dropped);
    return any;
}

namespace
{

    // byRow selects the index order: group scores are stored as (group, axis), item scores as
    // (axis, item). Each score takes at least eight characters, matching the column width of the
    // headings.
    QString scoreLine(const QString& label, const ca::CaMatrix& m, int index, int axes, bool byRow, bool indentTwo)
    {
        QString line = (indentTwo ? QStringLiteral("  ") : QStringLiteral("   ")) + PadToWidth(label, 34);
        for (int k = 1; k <= axes; ++k)
            line += QString::asprintf(" %7.3f", byRow ? m(index, k) : m(k, index));
        return line;
    }

} // namespace

CorrespondenceRun CorrespondenceTable::compute(const ca::CaOptions& options) const
{
    CorrespondenceRun run;
    // These keep the source index of each remaining column and row, so that position g in the
    // compact table can be traced back to the crosstab.
    std::vector<int> groupColumns, itemRows;
    for (int g = 0; g < source_.groups.size(); ++g)
        if (!removedGroups_.contains(source_.groups[g])) {
            groupColumns.push_back(g);
            run.groupsInUse << source_.groups[g];
        }
    for (int i = 0; i < source_.items.size(); ++i)
        if (!removedItems_.contains(source_.items[i])) {
            itemRows.push_back(i);
            run.itemsInUse << source_.items[i];
        }
    const int C = int(groupColumns.size()), R = int(itemRows.size());
    // One less than the smaller side, at most 3: five groups by three items give 2 axes. An empty
    // side gives -1, which the check below catches before a table is made.
    int axes = C - 1;
    if (R < C)
        axes = R - 1;
    axes = std::min(axes, 3);
    if (axes < 1) {
        run.error = QCoreApplication::translate(
            "CorrespondenceTable", "At least two groups and two items are needed for a correspondence analysis.");
        return run;
    }
    ca::CaMatrix table(C, R);
    // The table is turned here: values holds items as rows, while the analysis gets groups as
    // rows, numbered from 1.
    for (int g = 0; g < C; ++g)
        for (int i = 0; i < R; ++i)
            table(g + 1, i + 1) = source_.values[size_t(itemRows[size_t(i)])][size_t(groupColumns[size_t(g)])];
    try {
        ca::ComputeCorrespondenceAnalysis(table, axes, run.results, options);
    } catch (const ca::CaError& e) {
        // The library counts variables (groups) and cases (items) from 1: name them by label.
        QString message = QString::fromStdString(e.what());
        // Only messages beginning this way are reworded; others pass through as they are. The
        // captured number counts within the compact table, so it must be looked up in the lists of
        // the run, not in the source.
        static const QRegularExpression number(
            QStringLiteral("^(A negative data value was found in variable|Variable|Case) (\\d+)"));
        const QRegularExpressionMatch m = number.match(message);
        if (m.hasMatch()) {
            const int n = m.captured(2).toInt();
            const bool isCase = m.captured(1) == QLatin1String("Case");
            const QStringList& names = isCase ? run.itemsInUse : run.groupsInUse;
            // A number outside the list stays in the message as a bare number instead of a quoted
            // label.
            const QString name
                = n >= 1 && n <= names.size() ? QLatin1Char('"') + names[n - 1] + QLatin1Char('"') : m.captured(2);
            // The library speaks English (its text is read here); the user reads the message translated.
            if (isCase)
                message = QCoreApplication::translate(
                    "CorrespondenceTable", "Case %1 has a total of 0; this analysis cannot be computed.")
                              .arg(name);
            else if (m.captured(1) == QLatin1String("Variable"))
                message = QCoreApplication::translate(
                    "CorrespondenceTable", "Variable %1 has a total of 0; this analysis cannot be computed.")
                              .arg(name);
            else
                message = QCoreApplication::translate("CorrespondenceTable",
                    "A negative data value was found in variable %1; this analysis cannot be used with negative data.")
                              .arg(name);
        }
        // The error text makes ok() false, which is how callers tell that the results are not to
        // be used.
        run.error = message;
        run.axes = 0;
        return run;
    }
    // Must be set before the scales are computed, as ComputeGroupScale stops at run.axes.
    run.axes = axes;
    // axes was at least 1 before the analysis, so it is below 1 here only if the analysis lowered
    // it.
    if (axes < 1) {
        run.error = QCoreApplication::translate(
            "CorrespondenceTable", "The table has no axis to show: its groups do not differ.");
        return run;
    }
    run.groupScale2d = ComputeGroupScale(run, std::min(axes, 2));
    // With fewer than three axes the 3-D scale simply repeats the 2-D one.
    run.groupScale3d = axes == 3 ? ComputeGroupScale(run, 3) : run.groupScale2d;

    QStringList& t = run.statistics;
    const QString heading = QStringLiteral("   Eigenvalues     Percentages    Cumul. Percent");
    t << QString() << QCoreApplication::translate("CorrespondenceTable", "EIGENVALUES") << QString() << heading
      << UnderlineHeader(heading);
    for (int k = 1; k <= axes; ++k)
        t << QString::asprintf("%12.3f %15.3f %16.3f", run.results.axisSummary(1, k), run.results.axisSummary(2, k),
            run.results.axisSummary(3, k));
    const QString head1 = QStringLiteral("                  Item.                Axis 1  Axis 2  Axis 3");
    const QString head2 = QStringLiteral("   ----------------------------------  ------  ------  ------");
    t << QString() << QCoreApplication::translate("CorrespondenceTable", "VARIABLES COORDINATES") << QString() << head1
      << head2;
    for (int g = 0; g < C; ++g) {
        const int column = groupColumns[size_t(g)];
        // Looked up by source column, not by g, because removed groups shift the compact
        // numbering. groupLines may be shorter than the group list; the plain label then stands
        // in.
        const QString line = column < source_.groupLines.size() ? source_.groupLines[column] : QString();
        t << scoreLine(
            line.isEmpty() ? run.groupsInUse[g] : line, run.results.variableScores, g + 1, axes, true, !line.isEmpty());
    }
    t << QString() << QCoreApplication::translate("CorrespondenceTable", "WORDS/CATEGORIES COORDINATES") << QString()
      << head1 << head2;
    for (int i = 0; i < R; ++i)
        t << scoreLine(run.itemsInUse[i], run.results.caseScores, i + 1, axes, false, false);
    // Lists what the cascades have dropped since the table was made; labels removed on request are
    // not among them.
    if (!leftOut_.isEmpty()) {
        t << QString() << QCoreApplication::translate("CorrespondenceTable", "LEFT OUT (NO COUNT LEFT)") << QString();
        for (const QString& label : leftOut_)
            t << QStringLiteral("   ") + label;
    }
    return run;
}

double ComputeGroupScale(const CorrespondenceRun& run, int n)
{
    // The ranges pool all the axes used, so one factor serves every axis and the group points keep
    // their proportions.
    double itemLo = 1000, itemHi = -1000, groupLo = 1000, groupHi = -1000;
    const ca::CaResults& r = run.results;
    for (int k = 1; k <= n && k <= run.axes; ++k) {
        for (int i = 1; i <= run.itemsInUse.size(); ++i) {
            itemLo = std::min(itemLo, r.caseScores(k, i));
            itemHi = std::max(itemHi, r.caseScores(k, i));
        }
        for (int g = 1; g <= run.groupsInUse.size(); ++g) {
            groupLo = std::min(groupLo, r.variableScores(g, k));
            groupHi = std::max(groupHi, r.variableScores(g, k));
        }
    }
    if (groupHi <= 0)
        return 1;
    // A low end of 0 would make the ratio 0 and could pull all groups onto the origin; for groups
    // it would divide by zero.
    if (itemLo == 0)
        itemLo = -0.01;
    if (groupLo == 0)
        groupLo = -0.01;
    // The tighter side decides. Items from -0.5 to 0.8 and groups from -0.25 to 0.2 give ratios 2
    // and 4, so 2 x 0.96 = 1.92. Items from -0.5 to 0.6 and groups from -1 to 1 give 0.5 x 1.05 =
    // 0.525.
    const double s = std::min(itemLo / groupLo, itemHi / groupHi);
    return s > 1 ? s * 0.96 : s * 1.05;
}

QString UnderlineHeader(const QString& text)
{
    QString out = text + QLatin1Char(' ');
    // Past the end counts as non-blank, so a single blank closing the text is underlined as well.
    const auto blank = [&](int i) { return i >= text.size() ? false : text[i] == QLatin1Char(' '); };
    for (int i = 1; i < text.size(); ++i) {
        // Single blanks join words under one line while wider gaps separate columns: "  A B  C"
        // becomes "  ---  - ".
        if (!blank(i) || (!blank(i - 1) && !blank(i + 1)))
            out[i] = QLatin1Char('-');
    }
    return out;
}

} // namespace vx

// The proximity plot's table without a window: for the checked target items, every item that co-occurs
// with one of them, read from the work files "CROSSDAT.1" (labels) and "CROSSDAT.2" (counts and
// similarities), with the status sentence of a row, the automatic choice of the items to plot and their
// order in the plot.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

struct ProximityRow {
    QString target;
    QString keyword;
    qint32 cooccurs = 0; // "CO-OCCURS"
    qint32 doNot = 0; // "DO NOT": the keyword's own count less the co-occurrences
    qint32 isAbsent = 0; // "IS ABSENT": the target's own count less the co-occurrences
    double similarity = 0;
};

struct ProximityPlotTable {
    QStringList labels; // the items of "CROSSDAT.1"
    std::vector<ProximityRow> rows; // by similarity, strongest first
    QString error; // why the work files could not be read (the rows are then empty)
};

// The rows of the targets: one per target and item with a similarity above 0, items that are targets
// themselves left out; sorted by similarity descending (equal ones in item order). Missing or damaged
// work files leave the rows empty and say why in `error`.
ProximityPlotTable ReadProximityPlotTable(const QString& workFolder, const QStringList& targets);

// Round(s x 50) bullets (U+2022), the "STRENGTH" column.
QString StrengthBullets(double similarity);
// The coefficient's column header: "Cosine" for case clustering, the second order or the cosine of
// frequencies; otherwise the coefficient's text up to its first blank, then up to its first apostrophe.
QString CoefficientName(bool casesClustered, bool secondOrder, bool cosineFrequency, const QString& coefficientText);
// "%d time" below 2, otherwise "%d times".
QString TimesText(qint64 count);
// The status sentence of a row, after a non-breaking space.
QString ProximityStatus(const ProximityRow& row);
// The range increment of the plot's value axis for a range (or the largest similarity).
double RangeIncrement(double range);

// The automatic choice: the candidates (every row, strongest first, equal scores by keyword) are walked,
// each counting for its target; a keyword not yet chosen and not a target is chosen while its target's
// count is at most `highest`; "across all targets" stops at `highest` keywords, "for each target" once every
// target has counted `highest`.
QStringList SelectBestKeywords(
    const std::vector<ProximityRow>& rows, const QStringList& targets, int highest, bool acrossAllTargets);

// The plotted keywords: every checked keyword that is not a target and has a row, with its score (the
// largest Round(similarity x 1000) of its rows), alphabetical or by score descending (equal by label).
struct PlotKeyword {
    QString label;
    int score = 0;
};
std::vector<PlotKeyword> PlotKeywords(const std::vector<ProximityRow>& rows, const QStringList& checkedKeywords,
    const QStringList& targets, bool alphabetical, double* largestSimilarity = nullptr);
// The similarity of the pair in the table; 0 when it has no row.
double RowSimilarity(const std::vector<ProximityRow>& rows, const QString& target, const QString& keyword);

} // namespace vx

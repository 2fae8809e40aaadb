// What the correspondence-analysis window computes without a window: the analysed table from the
// crosstab less the removed groups and items (with the cascade that drops what is left empty), the
// analysis with messages that name groups and items by label, the group scale of the maps and the
// statistics text.
#pragma once

#include "clustering/CorrespondenceAnalysis.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

// The crosstab as the window reads it: one row per item (word or category), one column per group.
struct CorrespondenceSource {
    QStringList items; // the crosstab's row items in table order
    QStringList groups; // the group labels, one per column
    QStringList groupLines; // the label a group has in the statistics text (empty: its label)
    std::vector<std::vector<double>> values; // values[item][group]
};

struct CorrespondenceRun {
    QStringList groupsInUse; // rows of the analysed table, in table order
    QStringList itemsInUse; // its columns
    int axes = 0;
    ca::CaResults results;
    double groupScale2d = 1;
    double groupScale3d = 1;
    QStringList statistics; // the statistics text, one line per entry
    QString error; // the analysis's message (groups and items named by label); empty on success
    bool ok() const { return error.isEmpty(); }
};

class CorrespondenceTable
{
public:
    explicit CorrespondenceTable(CorrespondenceSource source);

    const CorrespondenceSource& source() const { return source_; }
    const QSet<QString>& removedGroups() const { return removedGroups_; }
    const QSet<QString>& removedItems() const { return removedItems_; }
    // What the cascade dropped on its own (not what the user removed), in the order dropped.
    const QStringList& leftOut() const { return leftOut_; }

    // Removes a group (then the items left without counts, and so on) or an item (then the groups).
    void removeGroup(const QString& label);
    void removeItem(const QString& label);
    // Drops every group, then every item, whose total over what remains is below 0.1, until nothing
    // more goes; answers the labels it dropped (groups first). Run before the first computation, so
    // that a group or item with no count never reaches the analysis.
    QStringList dropEmpty();

    // Builds the table of what remains and analyses it with the options (groups as rows, items as
    // columns), as many axes as the table allows (at most 3).
    CorrespondenceRun compute(const ca::CaOptions& options) const;

private:
    bool dropEmptyGroups(QStringList& dropped);
    bool dropEmptyItems(QStringList& dropped);

    CorrespondenceSource source_;
    QSet<QString> removedGroups_;
    QSet<QString> removedItems_;
    QStringList leftOut_;
};

// The scale that brings the group points among the item points over the first n axes (1 to 3); 1 when
// the largest group score is not above 0.
double ComputeGroupScale(const CorrespondenceRun& run, int n);

// The heading with its non-blank characters (and blanks between two non-blanks), from the second on,
// turned into "-", and one blank added.
QString UnderlineHeader(const QString& text);

} // namespace vx

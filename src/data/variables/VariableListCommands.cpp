// Deleting and ordering the project's variables.
#include "data/variables/VariableListCommands.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/TableStructure.h"
#include "data/variables/ConversionDestination.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vx
{

namespace
{
    // The match ignores letter case, so a table that spells the column "r3c_n0" still has it left
    // out of the orderable variables.
    bool isCaseId(const QString& name)
    {
        return name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0;
    }

    // Names missing from the list are ignored and the entries that stay keep their order.
    void removeNames(QStringList& list, const QStringList& names)
    {
        list.removeIf([&](const QString& n) { return names.contains(n, Qt::CaseInsensitive); });
    }
} // namespace

QStringList OrderableVariables(DataModule& dm)
{
    QStringList names;
    dm.fields().GetFieldNames(names);
    names.removeIf(isCaseId);
    return names;
}

// The first reason found is returned: an empty remainder is tested before the filter, and an empty
// string means the deletion may go on.
QString RefuseDeletingVariables(DataModule& dm, const ProjectState& project, const QStringList& names)
{
    // The case identifier is not counted here, so deleting A and B from a table of "R3C_N0", A and
    // B is refused although a column would remain.
    QStringList remaining = OrderableVariables(dm);
    removeNames(remaining, names);
    if (remaining.isEmpty())
        return QCoreApplication::translate("vx::VariableListCommands", "Cannot delete all variables!");
    for (const QString& n : names)
        if (IsFieldInCaseFilter(project, n))
            return QCoreApplication::translate(
                "vx::VariableListCommands", "Cannot delete a variable used for filtering");
    return QString();
}

bool DeleteVariables(DataModule& dm, ProjectState& project, const QStringList& names)
{
    if (names.isEmpty())
        return false;
    const QString refusal = RefuseDeletingVariables(dm, project, names);
    if (!refusal.isEmpty()) {
        dm.reporter().message(refusal);
        return false;
    }
    if (!dm.reporter().askYesNo(
            QCoreApplication::translate("vx::VariableListCommands", "Are you sure you want to delete %1 variables?")
                .arg(names.size())))
        return false;
    for (const QString& name : names)
        DropKeptFilterNaming(dm, project, name);
    // Links are positions in the variable list, so they are noted while the old list still stands.
    // With A, B, C and C linked to position 1, deleting A moves B to position 0 and the stored 1
    // would point at C itself.
    const auto links = NoteLabelLinks(dm.variables());
    dm.controls().DisableDataControls();
    dm.CloseTable();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor runs on a normal return and on an exception alike, so the cursor, the
    // progress display and the data controls come back either way, after the table has been
    // reopened.
    struct Restore {
        DataModule& dm;
        ~Restore()
        {
            QGuiApplication::restoreOverrideCursor();
            dm.reporter().progress(QString(), false, 0);
            dm.controls().EnableDataControls();
        }
    } restore { dm };
    try {
        dm.RestructureTable(QString(), names.join(QLatin1Char(';')), QString());
    } catch (...) {
        // The table was closed above, so it is reopened before the error travels on; otherwise the
        // caller would be left with a project whose table is shut.
        ReopenDatafile(dm, project);
        throw;
    }
    ReopenDatafile(dm, project);
    removeNames(project.TextVariables, names);
    removeNames(project.IndependentVariables, names);
    // This has to follow the reopening, because the noted links are turned into positions of the
    // new list.
    RestoreLabelLinks(dm.variables(), project, links);
    project.ProjectModified = true;
    return true;
}

void OrderVariables(DataModule& dm, ProjectState& project, const QStringList& order)
{
    // Links and the record number are both taken before the table is rearranged, since both refer
    // to its present state.
    const auto links = NoteLabelLinks(dm.variables());
    const qint64 record = dm.DataRecNo();
    dm.controls().DisableDataControls();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        DataModule& dm;
        ~Restore()
        {
            QGuiApplication::restoreOverrideCursor();
            dm.controls().EnableDataControls();
        }
    } restore { dm };
    try {
        ApplyVariableOrder(dm, order);
    } catch (...) {
        ReopenDatafile(dm, project);
        throw;
    }
    ReopenDatafile(dm, project);
    RestoreLabelLinks(dm.variables(), project, links);
    project.ProjectModified = true;
    try {
        dm.DataGoTo(record);
    } catch (const std::exception&) {
        // The order is applied and saved; only the return to the case shown before failed.
    }
}

} // namespace vx

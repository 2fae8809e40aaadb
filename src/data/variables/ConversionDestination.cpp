// The destination rules and the working frame of the conversions.
#include "data/variables/ConversionDestination.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace vx
{

// Checks where a conversion may store its result, and changes the project's table for it while
// keeping the label links between variables. Links are held as positions in the variable list,
// which a restructuring can shift, so they are noted by name before the table closes and set again
// after it reopens. The three commands at the end differ only in the add, drop and change texts
// they hand to restructure. ConversionWork frames such work: its constructor switches off
// controls, filter and sort order, and its destructor brings them back even when the work throws.
DestinationCheck CheckDestinationName(DataModule& dm, const ProjectState& project, const QString& typed, bool* exists)
{
    // Only the verdict of MakeVariableName is used; the name that is looked up is formed from
    // typed below.
    QString made = typed;
    if (!MakeVariableName(made)) {
        dm.reporter().message(QCoreApplication::translate("vx::ConversionDestination", "Invalid variable name"));
        return DestinationCheck::Refused;
    }
    const QString name = typed.trimmed().toUpper();
    // exists is filled only from here on, so after an invalid name the caller's variable keeps the
    // value it had.
    const bool taken = dm.fields().FieldExists(name);
    if (exists)
        *exists = taken;
    if (!taken)
        return DestinationCheck::Accepted;
    // Tested before the question, so the user is not asked about overwriting a variable that would
    // be refused anyway.
    if (CheckFilterVariable(project, name, dm.reporter()))
        return DestinationCheck::Refused;
    return dm.reporter().askYesNo(
               QCoreApplication::translate("vx::ConversionDestination", "Do you want to overwrite %1?").arg(name))
        ? DestinationCheck::Accepted
        : DestinationCheck::Declined;
}

bool RefuseFilteredVariable(const ProjectState& project, const QString& name, WorkReporter& reporter)
{
    // A filter that names the variable but is not active does not stop the work.
    if (!CaseFilterIsActive(project) || !IsFieldInCaseFilter(project, name))
        return false;
    reporter.message(QCoreApplication::translate(
        "vx::ConversionDestination", "Cannot perform transformation on a variable used for filtering."));
    return true;
}

// "2nd score-total" becomes "2NDSCORETOTAL", then "NDSCORETOTAL", and is cut to "NDSCORETOT".
// Accented letters are dropped, and a text of digits alone gives an empty name.
QString CleanNewVariableName(const QString& typed)
{
    QString out;
    for (QChar c : typed.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            out += c;
    while (!out.isEmpty() && out.at(0).isDigit())
        out = out.mid(1).trimmed();
    // Cut last, so the leading digits that were removed do not use up any of the ten places.
    return out.left(10);
}

ConversionWork::ConversionWork(DataModule& dm, const ProjectState& project)
    : dm_(dm)
    , project_(project)
{
    // Noted first, while the filter and sort order the user sees are still in force.
    record_ = dm.DataRecNo();
    dm.controls().DisableDataControls();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    filtered_ = dm.filter().IsFiltered();
    bool off = false;
    dm.filter().SetFiltered(off);
    CloseSortIndex(dm, project);
}

ConversionWork::~ConversionWork()
{
    DataModule& dm = dm_;
    try {
        // Work that failed halfway may have left the table closed; the sort index, filter and
        // record below all need it open.
        if (!openProjectTable(dm))
            ReopenDatafile(dm, project_);
        ReopenSortIndex(dm, project_);
        // Turned on again only when it was on before, so a filter the user had switched off stays
        // off.
        if (filtered_) {
            bool on = true;
            dm.filter().SetFiltered(on);
        }
        // Comes last, after the sort order and filter are back; a record number of 0 means there
        // is no case to return to.
        if (record_ > 0)
            dm.DataGoTo(record_);
    } catch (const std::exception& e) {
        // A destructor must not throw: the user is told that the project's table is not back as it was.
        dm.reporter().error(QCoreApplication::translate(
            "vx::ConversionWork", "After the conversion the table %1 could not be opened again: %2")
                                .arg(project_.DataFileName, QString::fromUtf8(e.what())));
    }
    // These steps stand outside the try block so that they also run when the table could not be
    // reopened. Each pairs with one call in the constructor; override cursors are stacked, so a
    // missing restore would leave the hourglass showing.
    dm.controls().EnableDataControls();
    QGuiApplication::restoreOverrideCursor();
    dm.reporter().progress(QString(), false, 0);
}

QList<QPair<QString, QString>> NoteLabelLinks(const ProjectVariables& variables)
{
    QList<QPair<QString, QString>> links;
    // A negative linkTo means no link, and one past the end of the list is skipped. With A, B, C
    // and C linked to position 0, the result is the pair (C, A).
    for (const VariableInfo& v : variables.VariableList)
        if (v.linkTo >= 0 && v.linkTo < variables.VariableList.size())
            links.append({ v.name, variables.VariableList.at(v.linkTo).name });
    return links;
}

void RestoreLabelLinks(ProjectVariables& variables, ProjectState& project, const QList<QPair<QString, QString>>& links)
{
    // Every link is reset first because the old positions may now point at other variables. If a
    // new column moved A from 0 to 1, the pair (C, A) sets C's link to 1; a pair whose first
    // variable is gone is skipped.
    for (VariableInfo& v : variables.VariableList)
        v.linkTo = -1;
    for (const auto& link : links)
        if (VariableInfo* v = FindVariableInfo(variables, link.first))
            v->linkTo = FindVariableIndex(variables, link.second);
    SaveVariableStructure(variables, project);
    SaveValueLabelsFile(variables, project);
}

namespace
{
    // One restructuring with the table closed and reopened, links kept by name; the records of the
    // fresh variables cleared.
    void restructure(DataModule& dm, ProjectState& project, const QString& add, const QString& drop,
        const QString& change, const QString& fresh)
    {
        // Must be taken before the table closes, since reopening reloads the variable list. Links
        // from or to the fresh variable are dropped, as they belonged to an earlier variable of
        // that name.
        auto links = NoteLabelLinks(dm.variables());
        if (!fresh.isEmpty())
            links.removeIf([&](const auto& l) { return l.first == fresh || l.second == fresh; });
        dm.CloseTable();
        try {
            dm.RestructureTable(add, drop, change);
        } catch (...) {
            // The caller gets the error with the table open again; the project is not marked as
            // modified.
            ReopenDatafile(dm, project);
            throw;
        }
        ReopenDatafile(dm, project);
        // The reloaded record may still carry details of an earlier variable of this name, so
        // everything but name and type goes back to the defaults, with flagA set to 1.
        if (VariableInfo* v = fresh.isEmpty() ? nullptr : FindVariableInfo(dm.variables(), fresh)) {
            const QString name = v->name;
            const int type = v->fieldType;
            *v = VariableInfo {};
            v->name = name;
            v->fieldType = type;
            v->flagA = 1;
        }
        // Comes after the record was cleared, because it also writes the side files and so saves
        // the cleared record.
        RestoreLabelLinks(dm.variables(), project, links);
        project.ProjectModified = true;
    }
} // namespace

void AddDestinationVariable(
    DataModule& dm, ProjectState& project, const QString& name, const QString& definition, bool atItsPlace)
{
    // The index counts from 0 and the position in the text from 1: a column found at index 4 is
    // added with ",(5)". A negative index means the name is new, so nothing is dropped and no
    // position is given.
    const int at = dm.fields().GetFieldIndex(name);
    QString add = name + QLatin1Char(',') + definition;
    if (at >= 0 && atItsPlace)
        add += QStringLiteral(",(%1)").arg(at + 1);
    restructure(dm, project, add, at >= 0 ? name : QString(), QString(), name);
}

void ChangeVariableType(DataModule& dm, ProjectState& project, const QString& name, const QString& definition)
{
    // The empty last argument says that no variable is fresh, so its record and links are kept.
    restructure(
        dm, project, QString(), QString(), name + QLatin1Char(',') + name + QLatin1Char(',') + definition, QString());
}

void RedefineVariableInPlace(DataModule& dm, ProjectState& project, const QString& name, const QString& definition)
{
    // The column must exist already, because the index goes into the position text unchecked.
    const int at = dm.fields().GetFieldIndex(name);
    restructure(dm, project, name + QLatin1Char(',') + definition + QStringLiteral(",(%1)").arg(at + 1), name,
        QString(), QString());
}

} // namespace vx

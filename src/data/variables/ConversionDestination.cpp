// The destination rules and the working frame of the conversions.
#include "data/variables/ConversionDestination.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/ui/Messages.h"
#include "common/ui/Progress.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/variables/VariableInfo.h"

#include <QCursor>
#include <QGuiApplication>

namespace vx
{

DestinationCheck CheckDestinationName(const QString& typed, bool* exists)
{
    QString made = typed;
    if (!MakeVariableName(made)) {
        ShowProgramMessage(QStringLiteral("Invalid variable name"));
        return DestinationCheck::Refused;
    }
    const QString name = typed.trimmed().toUpper();
    const bool taken = DM2().FieldExists(name);
    if (exists)
        *exists = taken;
    if (!taken)
        return DestinationCheck::Accepted;
    if (CheckFilterVariable(name))
        return DestinationCheck::Refused;
    return AskYesNo(QStringLiteral("Do you want to overwrite %1?").arg(name)) ? DestinationCheck::Accepted
                                                                              : DestinationCheck::Declined;
}

bool RefuseFilteredVariable(const QString& name)
{
    if (!CaseFilterIsActive() || !IsFieldInCaseFilter(name))
        return false;
    ShowProgramMessage(QStringLiteral("Cannot perform transformation on a variable used for filtering."));
    return true;
}

QString CleanNewVariableName(const QString& typed)
{
    QString out;
    for (QChar c : typed.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            out += c;
    while (!out.isEmpty() && out.at(0).isDigit())
        out = out.mid(1).trimmed();
    return out.left(10);
}

ConversionWork::ConversionWork()
{
    DataModule& dm = DM2();
    record_ = dm.DataRecNo();
    dm.DisableDataControls();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    filtered_ = dm.IsFiltered();
    bool off = false;
    dm.SetFiltered(off);
    CloseSortIndex();
}

ConversionWork::~ConversionWork()
{
    DataModule& dm = DM2();
    try {
        if (!dm.Table1().isOpen())
            ReopenDatafile();
        ReopenSortIndex();
        if (filtered_) {
            bool on = true;
            dm.SetFiltered(on);
        }
        if (record_ > 0)
            dm.DataGoTo(record_);
    } catch (const std::exception& e) {
        // A destructor must not throw: the user is told that the project's table is not back as it was.
        ShowErrorMessage(QStringLiteral("After the conversion the table %1 could not be opened again: %2")
                             .arg(projectState().DataFileName, QString::fromUtf8(e.what())));
    }
    dm.EnableDataControls();
    QGuiApplication::restoreOverrideCursor();
    ShowProgress(QString(), false, 0);
}

QList<QPair<QString, QString>> NoteLabelLinks()
{
    QList<QPair<QString, QString>> links;
    for (const VariableInfo& v : projectVariables().VariableList)
        if (v.linkTo >= 0 && v.linkTo < projectVariables().VariableList.size())
            links.append({ v.name, projectVariables().VariableList.at(v.linkTo).name });
    return links;
}

void RestoreLabelLinks(const QList<QPair<QString, QString>>& links)
{
    for (VariableInfo& v : projectVariables().VariableList)
        v.linkTo = -1;
    for (const auto& link : links)
        if (VariableInfo* v = FindVariableInfo(link.first))
            v->linkTo = FindVariableIndex(link.second);
    SaveVariableStructure();
    SaveValueLabelsFile();
}

namespace
{
    // One restructuring with the table closed and reopened, links kept by name; the records of the
    // fresh variables cleared.
    void restructure(const QString& add, const QString& drop, const QString& change, const QString& fresh)
    {
        DataModule& dm = DM2();
        auto links = NoteLabelLinks();
        if (!fresh.isEmpty())
            links.removeIf([&](const auto& l) { return l.first == fresh || l.second == fresh; });
        dm.CloseTable();
        try {
            dm.RestructureTable(add, drop, change);
        } catch (...) {
            ReopenDatafile();
            throw;
        }
        ReopenDatafile();
        if (VariableInfo* v = fresh.isEmpty() ? nullptr : FindVariableInfo(fresh)) {
            const QString name = v->name;
            const int type = v->fieldType;
            *v = VariableInfo {};
            v->name = name;
            v->fieldType = type;
            v->flagA = 1;
        }
        RestoreLabelLinks(links);
        projectState().ProjectModified = true;
    }
} // namespace

void AddDestinationVariable(const QString& name, const QString& definition, bool atItsPlace)
{
    DataModule& dm = DM2();
    const int at = dm.GetFieldIndex(name);
    QString add = name + QLatin1Char(',') + definition;
    if (at >= 0 && atItsPlace)
        add += QStringLiteral(",(%1)").arg(at + 1);
    restructure(add, at >= 0 ? name : QString(), QString(), name);
}

void ChangeVariableType(const QString& name, const QString& definition)
{
    restructure(QString(), QString(), name + QLatin1Char(',') + name + QLatin1Char(',') + definition, QString());
}

void RedefineVariableInPlace(const QString& name, const QString& definition)
{
    const int at = DM2().GetFieldIndex(name);
    restructure(name + QLatin1Char(',') + definition + QStringLiteral(",(%1)").arg(at + 1), name, QString(), QString());
}

} // namespace vx

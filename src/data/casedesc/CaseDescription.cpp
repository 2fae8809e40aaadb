// Case descriptions from the project's template.
#include "data/casedesc/CaseDescription.h"

#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"

namespace vx
{

namespace
{
    // Turns the project's template into a line of text for one case by filling the fields in
    // braces. The template and the list of variables it names live together in the project state,
    // and activating a template rebuilds that list. Building a description then looks up just the
    // listed names, reading values from the data module's current case.
    const QString kDefaultTemplate = QStringLiteral("Case #{CASENUM}");
}

QString ExpandCaseDescription(const QString& templateText, int caseNumber, const QStringList& variables,
    const std::function<QString(const QString&)>& valueOf)
{
    QString text = templateText;
    if (text.contains(QLatin1String("{CASENUM}")))
        text.replace(QLatin1String("{CASENUM}"), QString::number(caseNumber));
    // The value is fetched after the field is found in the text, so names the template does not
    // use cost no read.
    for (const QString& name : variables) {
        const QString field = QLatin1Char('{') + name + QLatin1Char('}');
        if (!text.contains(field))
            continue;
        text.replace(field, valueOf(name));
    }
    return text;
}

QString GetDesc(DataModule& dm, ProjectState& project, int caseNumber, bool moveFirst)
{
    if (moveFirst)
        dm.DataGoTo(caseNumber);
    // A template read from the project's options file names variables that were never listed (the
    // list is built when the template is activated): list them now, else "{NAME}" stays in the text.
    if (project.CaseDescVariables.isEmpty()
        && QString(project.CaseDescriptionTemplate).remove(QStringLiteral("{CASENUM}")).contains(QLatin1Char('{')))
        ActivateDesc(dm, project, project.CaseDescriptionTemplate);
    return ExpandCaseDescription(
        project.CaseDescriptionTemplate, caseNumber, project.CaseDescVariables, [&](const QString& name) {
            // The stored value is read first, then handed to the label lookup together with the
            // variable's name.
            const QString value = dm.GetStringByName(name);
            return GetValueLabel(dm.variables(), value, name, false);
        });
}

QString GetDescNo(DataModule& dm, ProjectState& project)
{
    QString text = GetDesc(dm, project, dm.DataRecNo(), true);
    text.replace(QLatin1Char(';'), QLatin1Char(' '));
    return text;
}

void ActivateDesc(DataModule& dm, ProjectState& project, const QString& templateText)
{
    // The argument may be the project's own template, as in the call from GetDesc, so the template
    // must not be cleared before this assignment.
    project.CaseDescriptionTemplate = templateText;
    // Emptied before the try: after a failure no names of the former template remain, and GetDesc
    // tries again at the next description.
    project.CaseDescVariables.clear();
    try {
        QStringList names;
        dm.fields().GetFieldNames(names);
        for (const QString& name : names)
            if (templateText.contains(QLatin1Char('{') + name + QLatin1Char('}')))
                project.CaseDescVariables << name;
    } catch (const std::exception&) {
        // Without an open table no variable of the template is known yet; the template itself is kept.
    }
}

QString ReadStoredCaseDescription(const ProjectState& project)
{
    if (project.ProjectOptionsFile.isEmpty())
        return kDefaultTemplate;
    return IniFile(project.ProjectOptionsFile)
        .readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), kDefaultTemplate);
}

QStringList CaseDescriptionFields(DataModule& dm)
{
    // "CASENUM" is no table column; it is offered first because the expansion handles it apart
    // from the variables.
    QStringList fields { QStringLiteral("CASENUM") };
    QStringList names;
    dm.fields().GetFieldNames(names);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        const FieldKind kind = FieldKind(dm.fields().GetFieldTypeByName(name));
        if (kind == FieldKind::Blob || kind == FieldKind::Memo)
            continue;
        fields << name;
    }
    return fields;
}

} // namespace vx

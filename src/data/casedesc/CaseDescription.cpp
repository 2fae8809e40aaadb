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
    const QString kDefaultTemplate = QStringLiteral("Case #{CASENUM}");
}

QString ExpandCaseDescription(const QString& templateText, int caseNumber, const QStringList& variables,
    const std::function<QString(const QString&)>& valueOf)
{
    QString text = templateText;
    if (text.contains(QLatin1String("{CASENUM}")))
        text.replace(QLatin1String("{CASENUM}"), QString::number(caseNumber));
    for (const QString& name : variables) {
        const QString field = QLatin1Char('{') + name + QLatin1Char('}');
        if (!text.contains(field))
            continue;
        text.replace(field, valueOf(name));
    }
    return text;
}

QString GetDesc(int caseNumber, bool moveFirst)
{
    DataModule& dm = DM2();
    if (moveFirst)
        dm.DataGoTo(caseNumber);
    // A template read from the project's options file names variables that were never listed (the
    // list is built when the template is activated): list them now, else "{NAME}" stays in the text.
    if (projectState().CaseDescVariables.isEmpty()
        && QString(projectState().CaseDescriptionTemplate)
               .remove(QStringLiteral("{CASENUM}"))
               .contains(QLatin1Char('{')))
        ActivateDesc(projectState().CaseDescriptionTemplate);
    return ExpandCaseDescription(
        projectState().CaseDescriptionTemplate, caseNumber, projectState().CaseDescVariables, [&](const QString& name) {
            const QString value = dm.GetStringByName(name);
            return GetValueLabel(value, name, false);
        });
}

QString GetDescNo()
{
    QString text = GetDesc(DM2().DataRecNo(), true);
    text.replace(QLatin1Char(';'), QLatin1Char(' '));
    return text;
}

void ActivateDesc(const QString& templateText)
{
    projectState().CaseDescriptionTemplate = templateText;
    projectState().CaseDescVariables.clear();
    try {
        QStringList names;
        DM2().GetFieldNames(names);
        for (const QString& name : names)
            if (templateText.contains(QLatin1Char('{') + name + QLatin1Char('}')))
                projectState().CaseDescVariables << name;
    } catch (const std::exception&) {
        // Without an open table no variable of the template is known yet; the template itself is kept.
    }
}

QString ReadStoredCaseDescription()
{
    if (projectState().ProjectOptionsFile.isEmpty())
        return kDefaultTemplate;
    return IniFile(projectState().ProjectOptionsFile)
        .readString(QStringLiteral("OPTIONS"), QStringLiteral("Description"), kDefaultTemplate);
}

QStringList CaseDescriptionFields()
{
    QStringList fields { QStringLiteral("CASENUM") };
    DataModule& dm = DM2();
    QStringList names;
    dm.GetFieldNames(names);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
            continue;
        const FieldKind kind = FieldKind(dm.GetFieldTypeByName(name));
        if (kind == FieldKind::Blob || kind == FieldKind::Memo)
            continue;
        fields << name;
    }
    return fields;
}

} // namespace vx

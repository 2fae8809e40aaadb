// New variables of the open project.
#include "data/variables/VariableDefinition.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/TableStructure.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>

namespace vx
{

namespace
{
    // Only A to Z pass. QChar's own upper-case test would also let through letters such as "Ä",
    // which the name rules below refuse.
    bool isCapital(QChar c)
    {
        return c >= u'A' && c <= u'Z';
    }
} // namespace

// Float and String take their number from the parameter through toInt, which gives 0 for a text
// that is no number, so an empty parameter shows as "Float (0)".
QString NewVariableTypeText(NewVariableKind kind, const QString& parameter)
{
    switch (kind) {
    case NewVariableKind::Nominal:
        return QStringLiteral("Nominal/Ordinal");
    case NewVariableKind::Integer:
        return QStringLiteral("Integer");
    case NewVariableKind::Float:
        return QStringLiteral("Float (%1)").arg(parameter.toInt());
    case NewVariableKind::Date:
        return QStringLiteral("Date");
    case NewVariableKind::DateTime:
        return QStringLiteral("Date & Time");
    case NewVariableKind::Boolean:
        return QStringLiteral("Boolean");
    case NewVariableKind::String:
        return QStringLiteral("String (%1)").arg(parameter.toInt());
    case NewVariableKind::Document:
        return QStringLiteral("Document");
    }
    // Reached only by a value outside the enumeration, since every kind returns from the switch.
    return QString();
}

// Decimals are set to 0 first, so only Float has to write them. Nominal and Integer share one kind
// of column: a nominal variable stores whole-number codes, and its labels are kept in the variable
// list alone.
void NewVariableField(const PendingVariable& v, QString& letter, int& length, int& decimals)
{
    decimals = 0;
    switch (v.kind) {
    case NewVariableKind::Nominal:
    case NewVariableKind::Integer:
        letter = QStringLiteral("I");
        length = 4;
        return;
    case NewVariableKind::Float:
        letter = QStringLiteral("B");
        length = 10;
        decimals = v.parameter.toInt();
        return;
    case NewVariableKind::Date:
        letter = QStringLiteral("D");
        length = 10;
        return;
    case NewVariableKind::DateTime:
        letter = QStringLiteral("Z");
        length = 10;
        return;
    case NewVariableKind::Boolean:
        letter = QStringLiteral("L");
        length = 1;
        return;
    case NewVariableKind::String:
        letter = QStringLiteral("C");
        // The width is forced into 1 to 254: an empty or non-numeric parameter reads as 0 and
        // becomes 1, while 300 becomes 254.
        length = std::clamp(v.parameter.toInt(), 1, 254);
        return;
    case NewVariableKind::Document:
        letter = QStringLiteral("T");
        length = 10;
        return;
    }
}

// The set is built once, on the first call. Its words must stay in capitals because the name is
// upper-cased before the lookup, so "Order" is found as "ORDER".
bool IsReservedVariableName(const QString& name)
{
    static const QSet<QString> words { "YEAR", "DATE", "NUM", "RECNO", "ADD", "INTO", "ALL", "IS", "ALTER", "JOIN",
        "AND", "LEFT", "ANY", "LIKE", "AS", "MAX", "ASC", "MIN", "AVG", "NOT", "BETWEEN", "NULL", "BY", "ON", "COLUMN",
        "OR", "CONSTRAINT", "ORDER", "COUNT", "OUTPUT", "CREATE", "OUTER", "DEFAULT", "PROCEDURE", "DELETE", "SELECT",
        "DESC", "SET", "DISTINCT", "SQL", "DROP", "SUM", "EXECUTE", "TABLE", "EXISTS", "TRUE", "FALSE", "UNION", "FROM",
        "UNIQUE", "GROUP", "UPDATE", "HAVING", "USER", "IN", "VALUES", "INDEX", "VIEW", "INNER", "WHERE", "INSERT" };
    return words.contains(name.toUpper());
}

// Checks run in a fixed order and the first failure gives the message: duplicates, then
// characters, then reserved words. Pending names are compared exactly, table fields without regard
// to letter case, so "age" against a field AGE is reported as existing rather than as illegal.
QString RefuseNewVariableName(
    const QString& name, const QList<PendingVariable>& pending, const QStringList& tableFields)
{
    for (const PendingVariable& p : pending)
        if (p.name == name)
            return QCoreApplication::translate("vx::VariableDefinition", "Variable name already exists");
    for (const QString& f : tableFields)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("vx::VariableDefinition", "Variable name already exists");
    // The empty test must come first, since at(0) may not be called on an empty string.
    if (name.isEmpty() || !isCapital(name.at(0)))
        return QCoreApplication::translate("vx::VariableDefinition", "Variable name contains illegal characters");
    for (QChar c : name)
        if (!isCapital(c) && !(c >= u'0' && c <= u'9') && c != u'_')
            return QCoreApplication::translate("vx::VariableDefinition", "Variable name contains illegal characters");
    if (IsReservedVariableName(name))
        return name + QStringLiteral(" is a reserved word. Please use another name!");
    return QString();
}

// Small letters are let through here although RefuseNewVariableName accepts capitals only, so the
// typed text has to be upper-cased before it is checked there.
bool AcceptNameCharacter(QChar c, int position)
{
    const bool letter = c.isLetter() && c.toUpper() >= u'A' && c.toUpper() <= u'Z';
    if (position == 0)
        return letter || c == u'_';
    return letter || (c >= u'0' && c <= u'9') || c == u'_';
}

// "Yes", " yes ", "" and "No" on four lines give "Yes" and "No". Trimming also removes the
// carriage return that splitting CR LF text at the line feed leaves behind, and case folding is
// used for the comparison only, so the kept line retains its spelling.
QStringList CleanValueLines(const QString& text)
{
    QStringList out;
    QSet<QString> seen;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || seen.contains(line.toCaseFolded()))
            continue;
        seen.insert(line.toCaseFolded());
        out << line;
    }
    return out;
}

// The table is restructured first and the variable records are filled afterwards, because the new
// variables can be looked up in the list only once the table has them. An exception from the
// restructuring therefore leaves descriptions, labels and side files untouched.
void CreatePendingVariables(DataModule& dm, ProjectState& project, const QList<PendingVariable>& pending)
{
    if (pending.isEmpty())
        return;
    // Definitions remain in the project when an earlier call threw, so they are cleared here;
    // otherwise those fields would be added again.
    ClearFieldDefinitions(project.PendingFieldDefinitions);
    for (int i = 0; i < pending.size(); ++i) {
        dm.reporter().progress(QString::number(i + 1), false, 0);
        QString letter;
        int length = 0;
        int decimals = 0;
        NewVariableField(pending[i], letter, length, decimals);
        AddFieldDefinition(project.PendingFieldDefinitions, pending[i].name, letter, length, decimals);
    }
    const QString definitions = project.PendingFieldDefinitions;
    dm.controls().DisableDataControls();
    dm.CloseTable();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        dm.RestructureTable(definitions, QString(), QString());
    } catch (...) {
        // Undoes the wait cursor, the closed table, the disabled controls and the progress text
        // before the exception goes on to the caller, so the project stays usable after a failure.
        QGuiApplication::restoreOverrideCursor();
        ReopenDatafile(dm, project);
        dm.controls().EnableDataControls();
        dm.reporter().progress(QString(), false, 0);
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    ReopenDatafile(dm, project);
    dm.reporter().progress(QString(), false, 0);
    // No value rather than zero or blanks in every case.
    ClearVariablesFromList(dm, definitions);
    ClearFieldDefinitions(project.PendingFieldDefinitions);
    for (const PendingVariable& p : pending) {
        // A variable that the list does not hold under its sanitized name is skipped, and the
        // others still get their records.
        VariableInfo* info = FindVariableInfo(dm.variables(), SanitizeVarName(p.name));
        if (!info)
            continue;
        info->shortDescription = p.description;
        if (p.kind == NewVariableKind::Float)
            info->decimals = p.parameter.toInt();
        if (p.kind != NewVariableKind::Nominal)
            continue;
        if (p.parameter.startsWith(kLabelLinkMarker)) {
            // A link to a variable created in the same list names it as typed.
            const QString target = p.parameter.mid(1).trimmed().left(10);
            // The name as typed is tried first, then its sanitized form. All pending variables
            // exist by now, so a link may point to one that stands later in the list. If neither
            // form is found the index is negative, which means no link.
            int index = FindVariableIndex(dm.variables(), target);
            if (index < 0)
                index = FindVariableIndex(dm.variables(), SanitizeVarName(target));
            info->linkTo = index;
        } else {
            // Codes follow the order of the lines: "Low" and "High" become "1 = 'Low'" and "2 =
            // 'High'", the form that splitEntry in the Variable Editor's code takes apart.
            info->valueLabels.clear();
            int code = 0;
            for (const QString& line : p.parameter.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                info->valueLabels << QStringLiteral("%1 = '%2'").arg(++code).arg(line);
        }
    }
    SaveVariableStructure(dm.variables(), project);
    SaveValueLabelsFile(dm.variables(), project);
    dm.controls().EnableDataControls();
}

} // namespace vx

// Per-case results stored as variables of the open project.
#include "export/PerCaseAppend.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTableScopes.h"
#include "data/project/TableStructure.h"
#include "data/table/DbfLayout.h"
#include "data/variables/VariableInfo.h"
#include "engine/scripts/ScriptExchange.h"
#include <QCoreApplication>

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <exception>

namespace vx
{

namespace
{
    // The widest text column of the project table.
    constexpr int kMaxCharWidth = 254;
    // More variables than this and the table would pass the table engine's limit once restructured.
    constexpr int kMaxVariables = 2020;

    bool isResultColumn(const TableColumn& c, const PerCaseSettings& s)
    {
        return c.name != QLatin1String("CASENO") && !s.addVariables.contains(c.name);
    }
} // namespace

QString ProjectResultName(const QString& item, const QString& prefix, int number, const QStringList& taken)
{
    QString name = item.mid(item.lastIndexOf(QLatin1Char('\\')) + 1);
    if (name.startsWith(QLatin1Char('@')))
        name.remove(0, 1);
    name = name.left(10);
    if (!MakeVariableName(name) || taken.contains(name, Qt::CaseInsensitive))
        name = prefix + QString::number(number);
    return name;
}

QList<AppendVariable> PlanAppend(const PerCaseTable& table, const PerCaseSettings& s, const QStringList& items,
    const std::function<int(const QString&)>& fieldKind, const std::function<int(const QString&)>& fieldWidth)
{
    const bool perItem = s.measure != PerCaseMeasure::Occurrence || s.form == OccurrenceForm::Dichotomous;
    int longestItem = 2;
    for (const QString& i : items)
        longestItem = std::max(longestItem, int(i.size()));
    QList<AppendVariable> plan;
    QStringList taken;
    int number = 0;
    for (int c = 0; c < table.columns.size(); ++c) {
        const TableColumn& column = table.columns[c];
        if (!isResultColumn(column, s))
            continue;
        AppendVariable v;
        v.column = c;
        v.label = column.label;
        if (column.name == QLatin1String("TOTWORDS") && s.saveTotal && c == table.columns.size() - 1) {
            v.name = column.name;
        } else {
            ++number;
            if (perItem && s.useWord) {
                const QString item = number <= items.size() ? items[number - 1]
                                                            : s.emptyCategories.value(number - 1 - int(items.size()));
                v.name = ProjectResultName(item, s.prefix, number, taken);
            } else {
                v.name = SanitizeVarName(column.name);
            }
        }
        taken << v.name;
        // The type the values need: a double for frequencies, rates and TF*IDF, an integer for the
        // occurrences and the word count, a text as wide as the longest item (the compound: all of them).
        QString type;
        int kind = int(FieldKind::Float);
        int width = 0;
        if (column.kind == CellKind::Integer) {
            type = QStringLiteral("INTEGER,4,NULL");
            kind = int(FieldKind::Integer);
        } else if (column.kind == CellKind::Text) {
            width = s.form == OccurrenceForm::Compound ? std::min(s.nbVar * longestItem, 1000) : longestItem;
            for (const TableRow& r : table.rows)
                width = std::max(width, int(r.value(c).toString().size()));
            width = std::min(width, kMaxCharWidth);
            type = QStringLiteral("CHAR,") + QString::number(width);
            kind = int(FieldKind::String);
        } else {
            type = QStringLiteral("DOUBLE,8,2,NULL");
        }
        const int existing = fieldKind(v.name);
        v.exists = existing != 0;
        if (!v.exists)
            v.addDefinition = v.name + QLatin1Char(',') + type;
        else if (existing != kind || (kind == int(FieldKind::String) && fieldWidth(v.name) < width))
            v.changeDefinition = v.name + QLatin1Char(',') + v.name + QLatin1Char(',') + type;
        plan << v;
    }
    return plan;
}

namespace
{
    // The definitions that add new variables and change existing ones; the result counts the new and the
    // replaced variables.
    struct PlanDefinitions {
        QStringList adds;
        QStringList changes;
    };

    PlanDefinitions collectDefinitions(const QList<AppendVariable>& plan, AppendResult& result)
    {
        PlanDefinitions d;
        for (const AppendVariable& v : plan) {
            if (v.exists)
                ++result.replaced;
            else
                ++result.added;
            if (!v.addDefinition.isEmpty())
                d.adds << v.addDefinition;
            if (!v.changeDefinition.isEmpty())
                d.changes << v.changeDefinition;
        }
        return d;
    }

    // The data file's variables are declared anew: the new ones and those whose type (or, for a text,
    // width: the file does not tell it) does not hold the results. A declared variable starts empty, as a
    // new one does; `redeclared` gets the existing ones. False when the data file refused them.
    bool declareStataVariables(DataModule& dm, ProjectState& project, const PerCaseTable& table,
        const QList<AppendVariable>& plan, QStringList& redeclared)
    {
        // The data file's form of the pending definitions: one line per variable, name, type letter,
        // width (none for a double) and label separated by TABs.
        ClearFieldDefinitions(project.PendingFieldDefinitions);
        QString lines;
        for (const AppendVariable& v : plan)
            if (!v.exists || !v.changeDefinition.isEmpty()) {
                const CellKind k = table.columns[v.column].kind;
                const QString definition = v.exists ? v.changeDefinition : v.addDefinition;
                const int at = definition.indexOf(QLatin1String(",CHAR,"));
                const QString type = k == CellKind::Integer ? QStringLiteral("I\t4")
                    : k == CellKind::Text
                    ? QStringLiteral("C\t") + definition.mid(at + 6).section(QLatin1Char(','), 0, 0)
                    : QStringLiteral("B\t");
                lines += v.name + QLatin1Char('\t') + type + QLatin1Char('\t') + v.label + QStringLiteral("\r\n");
                if (v.exists)
                    redeclared << v.name;
            }
        project.PendingFieldDefinitions = lines;
        return dm.AddStataVariables(QString(), false, {});
    }

    void report(const AppendStepReporter& steps, AppendStep step, double share)
    {
        if (steps)
            steps(step, share);
    }

    // The variable list: the results' labels, and for the positions of polynomial occurrence the items as
    // value labels; an earlier variable's labels are dropped.
    void labelResultVariables(DataModule& dm, ProjectState& project, const QList<AppendVariable>& plan,
        const QStringList& items, bool polynomial)
    {
        LoadMainTableVariableInfo(dm, project);
        for (const AppendVariable& v : plan)
            if (VariableInfo* info = FindVariableInfo(dm.variables(), v.name)) {
                info->shortDescription = v.label;
                info->linkTo = -1;
                info->valueLabels.clear();
                if (polynomial && v.name != QLatin1String("TOTWORDS"))
                    for (int i = 0; i < items.size(); ++i)
                        info->valueLabels
                            << QString::number(i + 1) + QStringLiteral(" = '") + items[i] + QLatin1Char('\'');
            }
        if (dm.Records().offers().keepsStructureFile) {
            SaveVariableStructure(dm.variables(), project);
            SaveValueLabelsFile(dm.variables(), project);
        }
    }

    // Sets the current record's result fields: from the table's row, or, for a case without one (row
    // null), 0 in the numeric variables that are new or declared anew and nothing in a text.
    void setRecordValues(DataModule& dm, const PerCaseTable& table, const QList<AppendVariable>& plan,
        const QList<int>& fieldIndex, const TableRow* row, const QStringList& redeclared)
    {
        for (int p = 0; p < plan.size(); ++p) {
            const AppendVariable& v = plan[p];
            const int f = fieldIndex[p];
            if (f < 0)
                continue;
            const CellKind k = table.columns[v.column].kind;
            if (!row) {
                if (v.exists && !redeclared.contains(v.name))
                    continue;
                if (k == CellKind::Text)
                    dm.ClearValue(f);
                else if (k == CellKind::Integer)
                    dm.SetInteger(f, 0);
                else
                    dm.SetFloat(f, 0.0);
                continue;
            }
            const QVariant value = row->value(v.column);
            if (!value.isValid() || (k == CellKind::Text && value.toString().isEmpty()))
                dm.ClearValue(f);
            else if (k == CellKind::Text)
                dm.SetString(f, value.toString());
            else if (k == CellKind::Integer)
                dm.SetInteger(f, value.toLongLong());
            else
                dm.SetFloat(f, value.toDouble());
        }
    }

    // Every case of the project, the filter set aside: an analysed case takes its row, any other case 0 in
    // the new numeric variables. A case whose values cannot be posted is counted and left as it was.
    void writeCaseValues(DataModule& dm, ProjectState& project, const PerCaseTable& table,
        const QList<AppendVariable>& plan, const QStringList& redeclared, const AppendStepReporter& steps,
        AppendResult& result)
    {
        QHash<qint64, int> rowOfCase;
        for (int r = 0; r < table.rows.size(); ++r)
            rowOfCase.insert(table.rows[r].value(0).toLongLong(), r);
        QList<int> fieldIndex;
        for (const AppendVariable& v : plan)
            fieldIndex << dm.fields().GetFieldIndex(v.name);
        const AllCasesScope allCases(dm, project, AllCasesScope::SortIndex::SetAside);
        const qint64 total = std::max<qint64>(1, dm.DataRecordCount());
        qint64 done = 0;
        QElapsedTimer clock;
        clock.start();
        report(steps, AppendStep::EnteringValues, 0.0);
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++done) {
            if (clock.elapsed() > 200) {
                clock.restart();
                report(steps, AppendStep::EnteringValues, double(done) / double(total));
            }
            const auto it = rowOfCase.constFind(dm.DataRecNo());
            const bool analysed = it != rowOfCase.constEnd();
            if (!analysed && result.added == 0 && redeclared.isEmpty())
                continue;
            try {
                dm.DataEdit();
                setRecordValues(dm, table, plan, fieldIndex, analysed ? &table.rows[it.value()] : nullptr, redeclared);
                dm.DataPost();
                if (analysed)
                    ++result.cases;
            } catch (const std::exception&) {
                ++result.failedPosts;
                try {
                    dm.DataCancel();
                } catch (const std::exception&) {
                    // No record was left in edit: there is nothing to drop.
                }
            }
        }
    }
} // namespace

AppendResult AppendPerCaseResults(DataModule& dm, ProjectState& project, ScriptRunData& data,
    const PerCaseSettings& settings, const std::function<bool(int, int)>& confirm, const AppendStepReporter& steps)
{
    AppendResult result;
    // A file whose columns cannot be changed in place (a Stata file) takes new variables whole.
    const bool stata = !dm.Records().offers().canRestructure;
    PerCaseSettings s = settings;
    s.addVariables.clear(); // a new file's extra columns: the project has them already
    s.forStata = stata;
    const QStringList items = data.items();
    report(steps, AppendStep::InitializingValues, 0.0);
    std::function<bool(double)> preparing;
    if (steps)
        preparing = [&steps](double share) { return steps(AppendStep::InitializingValues, share); };
    const PerCaseTable table = BuildPerCaseTable(data, s, -1, preparing);
    if (table.stopped) {
        result.outcome = AppendOutcome::Declined;
        return result;
    }
    const QList<AppendVariable> plan = PlanAppend(
        table, s, items,
        [&dm](const QString& n) { return dm.fields().FieldExists(n) ? dm.fields().GetFieldTypeByName(n) : 0; },
        [&dm](const QString& n) {
            const int i = dm.fields().GetFieldIndex(n);
            return i < 0 ? 0 : dm.Records().fieldLength(i);
        });
    const PlanDefinitions definitions = collectDefinitions(plan, result);
    if (result.added + dm.fields().DataFieldCount() > kMaxVariables) {
        result.message = QCoreApplication::translate("PerCaseAppend", "Too many variables");
        return result;
    }
    if (!confirm(result.added, result.replaced)) {
        result.outcome = AppendOutcome::Declined;
        return result;
    }

    try {
        QStringList redeclared;
        if (!definitions.adds.isEmpty() || !definitions.changes.isEmpty()) {
            if (stata) {
                if (!declareStataVariables(dm, project, table, plan, redeclared)) {
                    result.message = QCoreApplication::translate(
                        "PerCaseAppend", "The new variables could not be added to the data file.");
                    return result;
                }
            } else {
                report(steps, AppendStep::Restructuring, 0.0);
                report(steps, AppendStep::CreatingVariables, 0.0);
                RestructureProjectTable(dm, project, definitions.adds, definitions.changes);
            }
        }
        labelResultVariables(
            dm, project, plan, items, s.measure == PerCaseMeasure::Occurrence && s.form == OccurrenceForm::Polynomial);
        writeCaseValues(dm, project, table, plan, redeclared, steps, result);
        if (!dm.SaveChanges()) {
            result.message
                = QCoreApplication::translate("PerCaseAppend", "The values could not be saved in the data file.");
            return result;
        }
        report(steps, AppendStep::DataSaved, 1.0);
    } catch (const std::exception& e) {
        result.message = QString::fromUtf8(e.what());
        return result;
    }
    project.ProjectModified = true;
    project.ProjectFilesChanged = true;
    if (result.failedPosts > 0)
        result.message = QCoreApplication::translate("vx::PerCaseAppend", "The values of %1 cases could not be saved.")
                             .arg(result.failedPosts);
    result.outcome = AppendOutcome::Done;
    return result;
}

} // namespace vx

// The Variable Editor's work on one variable.
#include "data/variables/VariableEditing.h"

#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/strings/StringUtils.h"
#include "common/userio/WorkReporter.h"
#include "data/casedesc/CaseDescription.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/project/TableStructure.h"
#include "data/variables/ConversionDestination.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>

namespace vx
{

namespace
{
    // One label line taken apart. Codes are compared as text throughout, so both sides of a
    // comparison must have gone through the same number formatting.
    struct LabelEntry {
        QString code; // normalised ("2", "10")
        QString label;
    };

    // "12 = 'Label'" split; the code normalised as the cases' numbers are written.
    LabelEntry splitEntry(const QString& line)
    {
        // The first " = '" is the separator, so a label may contain the same characters itself. A
        // line without it is returned whole as the code, with an empty label.
        const int eq = line.indexOf(QLatin1String(" = '"));
        if (eq < 0)
            return { line.trimmed(), QString() };
        QString code = line.left(eq).trimmed();
        try {
            code = FloatToText(StrToFloatAnySep(code));
        } catch (const std::exception&) {
            // A code that is not a number is kept as written.
        }
        // The separator is four characters long: in "12 = 'Label'" it starts at 2 and the label at
        // 6. Just one closing quote is removed, so a label that ends in a quote of its own keeps
        // it.
        QString label = line.mid(eq + 4);
        if (label.endsWith(QLatin1Char('\'')))
            label.chop(1);
        return { code, label };
    }

    // A leading "*" marks a label as hidden, as SaveVariableEdits writes it. The holder must be a
    // valid index, because it is not checked here.
    QList<LabelEntry> visibleEntries(const ProjectVariables& variables, int holder)
    {
        QList<LabelEntry> entries;
        for (const QString& line : variables.VariableList.at(holder).valueLabels) {
            const LabelEntry e = splitEntry(line);
            if (!e.label.startsWith(QLatin1Char('*')))
                entries << e;
        }
        return entries;
    }

    // A stored number as the label lines write codes; empty for null.
    QString variableEditingValueText(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return QString();
        // Whole numbers are written directly. Other numbers go through FloatToText as the codes in
        // splitEntry do, so a stored 2.0 matches the code "2".
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return QString::number(v.toLongLong());
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? FloatToText(d) : v.toString().trimmed();
    }

    bool validIndex(const ProjectVariables& variables, int index)
    {
        return index >= 0 && index < variables.VariableList.size();
    }

    // One switch serves both the fixed and the translated texts: the caller passes the function
    // that turns a source literal into a QString. QT_TRANSLATE_NOOP only marks the literals for
    // translation and leaves them unchanged.
    template <typename Text> QString variableTypeText(DataModule& dm, const QString& name, Text text)
    {
        const int i = dm.fields().GetFieldIndex(name);
        if (i < 0)
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Unknown"));
        switch (dm.fields().GetFieldType(i)) {
        case 1: {
            const int width = dm.Records().fieldLength(i);
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "String (%1)")).arg(width);
        }
        // The column itself does not tell an integer from a nominal variable; having value labels
        // makes the difference.
        case 2:
        case 3:
            return HasValueLabelsAt(dm.variables(), FindVariableIndex(dm.variables(), name))
                ? text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Nominal/Ordinal"))
                : text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Integer"));
        case 6:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Floating point"));
        case 5:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Boolean"));
        case 9:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Date"));
        case 11:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Date && Time"));
        case 15:
            return dm.Records().isImageVariable(name) ? text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Image"))
                                                      : text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Document"));
        case 16:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Plain text"));
        default:
            return text(QT_TRANSLATE_NOOP("vx::VariableTypes", "Unknown"));
        }
    }

} // namespace

// Gives the untranslated text, which code may compare, as AcceptMissingKey does with "Integer" and
// "Floating point". The translated caption would not match there in another language.
QString VariableTypeText(DataModule& dm, const QString& name)
{
    return variableTypeText(dm, name, [](const char* source) { return QString::fromLatin1(source); });
}

QString VariableTypeCaption(DataModule& dm, const QString& name)
{
    return variableTypeText(
        dm, name, [](const char* source) { return QCoreApplication::translate("vx::VariableTypes", source); });
}

// Follows a link one step only and returns -1 for an invalid index. A link outside the list counts
// as none, so the variable then holds its own labels.
int LabelHolderIndex(const ProjectVariables& variables, int index)
{
    if (!validIndex(variables, index))
        return -1;
    const int link = variables.VariableList.at(index).linkTo;
    return validIndex(variables, link) ? link : index;
}

QStringList VisibleLabels(const ProjectVariables& variables, int index)
{
    QStringList labels;
    const int holder = LabelHolderIndex(variables, index);
    if (holder < 0)
        return labels;
    for (const LabelEntry& e : visibleEntries(variables, holder))
        labels << e.label.left(255);
    return labels;
}

QStringList LinkChoices(const ProjectVariables& variables, int index)
{
    QStringList names { QStringLiteral("<none>") };
    for (int i = 0; i < variables.VariableList.size(); ++i)
        if (i != index && !variables.VariableList.at(i).valueLabels.isEmpty())
            names << variables.VariableList.at(i).name;
    return names;
}

// Moves filled entries forward so that no gap precedes them. With "", "5", "9" the first step does
// nothing, the second moves "5" to the front, and the third moves "9" into the place this leaves
// empty.
void FixMissing(QString& missing1, QString& missing2, QString& missing3)
{
    if (missing2.trimmed().isEmpty() && !missing3.trimmed().isEmpty()) {
        missing2 = missing3;
        missing3.clear();
    }
    if (missing1.trimmed().isEmpty() && !missing2.trimmed().isEmpty()) {
        missing1 = missing2;
        missing2.clear();
    }
    // A second round: "", "", "9" needs both steps twice.
    if (missing2.trimmed().isEmpty() && !missing3.trimmed().isEmpty()) {
        missing2 = missing3;
        missing3.clear();
    }
}

// Judges a single character, and restricts it only for the two numeric types. A minus sign is
// taken at the start alone; for floating point both the dot and the decimal sign of the current
// locale are accepted.
bool AcceptMissingKey(QChar c, int position, const QString& typeText)
{
    const bool integer = typeText == QLatin1String("Integer");
    if (!integer && typeText != QLatin1String("Floating point"))
        return true;
    if (c.isDigit())
        return true;
    if (c == u'-')
        return position == 0;
    if (c == u'.' || QString(c) == QLocale().decimalPoint())
        return !integer;
    return false;
}

// Descriptions and the read-only mark are always taken over, labels and missing values only when
// their flag is set. Both side files are written in either case.
void SaveVariableEdits(ProjectVariables& variables, ProjectState& project, int index, const VariableEdits& edits)
{
    if (!validIndex(variables, index))
        return;
    VariableInfo& v = variables.VariableList[index];
    v.shortDescription = edits.shortDescription;
    v.longDescription = edits.longDescription;
    v.readOnly = edits.readOnly ? 1 : 0;
    if (edits.labelsChanged) {
        v.linkTo = edits.linkTo == QLatin1String("<none>") ? -1 : FindVariableIndex(variables, edits.linkTo);
        if (v.linkTo == index)
            v.linkTo = -1;
        if (v.linkTo < 0) {
            // Labels no longer listed are hidden: "*" after the opening quote, the code stays taken.
            for (QString& line : v.valueLabels) {
                const LabelEntry e = splitEntry(line);
                const int q = line.indexOf(QLatin1String(" = '"));
                // Example: with "2 = 'No'" and no "No" among the edited labels, the line becomes
                // "2 = '*No'". Cases holding 2 keep a code that is still listed, and a label
                // already hidden gets no second star.
                if (q >= 0 && !e.label.startsWith(QLatin1Char('*')) && !edits.labels.contains(e.label))
                    line.insert(q + 4, QLatin1Char('*'));
            }
            for (const QString& label : edits.labels)
                if (GetValueForLabelAt(variables, label, index) == label)
                    GetOrAddValueLabel(variables, index, label);
        }
    }
    if (edits.missingChanged) {
        // FixMissing changes its arguments and the edits are constant, so it works on copies.
        QString m[3] = { edits.missing[0], edits.missing[1], edits.missing[2] };
        FixMissing(m[0], m[1], m[2]);
        v.missing1 = m[0].trimmed();
        v.missing2 = m[1].trimmed();
        v.missing3 = m[2].trimmed();
    }
    SaveVariableStructure(variables, project);
    SaveValueLabelsFile(variables, project);
    project.ProjectModified = true;
}

// Works on the lines of the label holder, so the new text applies to all variables linked to it.
// The part up to the opening quote is kept, which leaves the code as written. Only the list in
// memory changes here, with the project marked as modified.
void ReplaceLabel(
    ProjectVariables& variables, ProjectState& project, int index, const QString& oldLabel, const QString& newLabel)
{
    const int holder = LabelHolderIndex(variables, index);
    if (holder < 0)
        return;
    for (QString& line : variables.VariableList[holder].valueLabels) {
        const int q = line.indexOf(QLatin1String(" = '"));
        if (q >= 0 && splitEntry(line).label == oldLabel)
            line = line.left(q + 4) + newLabel.trimmed() + QLatin1Char('\'');
    }
    project.ProjectModified = true;
}

// Returns false when nothing was renamed, be it an unchanged name, an invalid or existing one, or
// a filtered variable. All these checks come before the first change.
bool RenameVariable(DataModule& dm, ProjectState& project, const QString& oldName, const QString& typed)
{
    const QString newName = typed.trimmed().toUpper();
    if (newName == oldName.toUpper())
        return false;
    QString made = newName;
    // MakeVariableName may alter its argument. A name it had to adjust is refused, so the user
    // never gets a different name from the one typed.
    if (newName.isEmpty() || !MakeVariableName(made) || made != newName) {
        dm.reporter().message(QCoreApplication::translate("vx::VariableEditing", "Invalid variable name"));
        return false;
    }
    if (RefuseFilteredVariable(project, oldName, dm.reporter()))
        return false;
    if (dm.fields().FieldExists(newName)) {
        dm.reporter().error(QCoreApplication::translate("vx::VariableEditing", "Variable name already exists!"));
        return false;
    }
    const int index = FindVariableIndex(dm.variables(), oldName);
    // Links are noted as pairs of names, and either end may be the renamed variable. Both are
    // changed now, since the old name can no longer be found when the links are restored after the
    // reopening.
    auto links = NoteLabelLinks(dm.variables());
    for (auto& link : links) {
        if (link.first == oldName)
            link.first = newName;
        if (link.second == oldName)
            link.second = newName;
    }
    const QString definition = GetFieldDefinition(dm, oldName);
    DropKeptFilterNaming(dm, project, oldName);
    {
        ConversionWork work(dm, project);
        dm.CloseTable();
        try {
            RenameVariableInFiles(dm, dm.tablePath(), oldName, newName, definition);
        } catch (...) {
            // The variable list has not been touched at this point, so it still carries the old
            // name when the table is reopened after a failure.
            ReopenDatafile(dm, project);
            throw;
        }
        // The list and both side files take the new name before the table is reopened, so that
        // they agree with the renamed field by then. The label links are restored last, on the
        // list as it stands after the reopening.
        if (index >= 0)
            dm.variables().VariableList[index].name = newName;
        SaveVariableStructure(dm.variables(), project);
        SaveValueLabelsFile(dm.variables(), project);
        ReopenDatafile(dm, project);
        RestoreLabelLinks(dm.variables(), project, links);
    }
    for (QStringList* list : { &project.TextVariables, &project.IndependentVariables })
        for (QString& n : *list)
            if (n.compare(oldName, Qt::CaseInsensitive) == 0)
                n = newName;
    // Stored with the old name as the key and the new name as its value.
    WriteProjectOption(project, QStringLiteral("OPERATIONS"), oldName, newName);
    QString templ = project.CaseDescriptionTemplate;
    const QString before = templ;
    // The braces are part of the search text, so renaming AGE changes "{AGE}" or "{age}" but not
    // "{AGE2}". The template is written and activated again only if something was replaced.
    templ.replace(QLatin1Char('{') + oldName + QLatin1Char('}'), QLatin1Char('{') + newName + QLatin1Char('}'),
        Qt::CaseInsensitive);
    if (templ != before) {
        WriteProjectOption(project, QStringLiteral("OPTIONS"), QStringLiteral("Description"), templ);
        ActivateDesc(dm, project, templ);
    }
    project.ProjectModified = true;
    return true;
}

// Walks the whole table and leaves its position at the end. An unknown field gives 0.
qint64 CountLongerTexts(DataModule& dm, const QString& name, int width)
{
    VfpTable& t = projectTable(dm);
    const int f = t.fieldIndex(name);
    if (f < 0)
        return 0;
    const bool utf8 = t.layout().codePage == kCodePageUtf8;
    qint64 longer = 0;
    for (t.first(); !t.eof(); t.next()) {
        const QString text = t.text(f);
        // In a UTF-8 table the width counts bytes, not characters: "Zoë" takes 4 and is too long
        // for a width of 3. With other code pages each character counts once.
        if ((utf8 ? text.toUtf8().size() : text.size()) > width)
            ++longer;
    }
    return longer;
}

// Returns true only when the column was changed; an equal width, a refused width or a "no" to the
// question gives false.
bool ResizeStringVariable(DataModule& dm, ProjectState& project, const QString& name, int width)
{
    if (RefuseFilteredVariable(project, name, dm.reporter()))
        return false;
    VfpTable& t = projectTable(dm);
    const int f = t.fieldIndex(name);
    if (f < 0 || t.field(f).type != 'C')
        return false;
    if (width == t.field(f).length)
        return false;
    if (width < 1 || width > kMaxStringWidth) {
        dm.reporter().message(
            QCoreApplication::translate("vx::VariableEditing", "A string variable holds 1 to %1 characters.")
                .arg(kMaxStringWidth));
        return false;
    }
    // Read before the restructuring and passed on as ",NULL", as in "CHAR,20,NULL", so that a
    // column which accepts null keeps doing so.
    const bool nullable = t.field(f).nullBit >= 0;
    {
        ConversionWork work(dm, project);
        const qint64 longer = CountLongerTexts(dm, name, width);
        // The question is asked only if texts would be cut, and before the column is changed, so a
        // "no" leaves the data as it was.
        if (longer > 0
            && !dm.reporter().askYesNo(QCoreApplication::translate("vx::VariableEditing",
                "%1 value(s) of %2 are longer than %3 characters and will be cut.\r\n"
                "Do you want to resize the variable?")
                                           .arg(longer)
                                           .arg(name)
                                           .arg(width)))
            return false;
        ChangeVariableType(dm, project, name,
            QStringLiteral("CHAR,%1%2").arg(width).arg(nullable ? QStringLiteral(",NULL") : QString()));
        if (VariableInfo* v = FindVariableInfo(dm.variables(), name))
            v->width = width;
        SaveVariableStructure(dm.variables(), project);
    }
    project.ProjectModified = true;
    return true;
}

// The holder comes first, followed by the variables that link to it. For a variable without links
// in either direction the list has one name, its own.
QStringList RelatedVariables(const ProjectVariables& variables, int index)
{
    QStringList names;
    const int holder = LabelHolderIndex(variables, index);
    if (holder < 0)
        return names;
    names << variables.VariableList.at(holder).name;
    for (int i = 0; i < variables.VariableList.size(); ++i)
        if (i != holder && variables.VariableList.at(i).linkTo == holder)
            names << variables.VariableList.at(i).name;
    return names;
}

// Gives the labels a new order and rewrites the stored values to match, in the holder and all
// variables linked to it, so that each case keeps its label. Codes become 1 to n where possible;
// otherwise the existing codes are dealt out again in the new order.
bool ReorderValueLabels(DataModule& dm, ProjectState& project, int index, const QStringList& newOrder)
{
    if (!validIndex(dm.variables(), index))
        return false;
    const QString name = dm.variables().VariableList.at(index).name;
    if (RefuseFilteredVariable(project, name, dm.reporter()))
        return false;
    const int holder = LabelHolderIndex(dm.variables(), index);
    const QList<LabelEntry> entries = visibleEntries(dm.variables(), holder);
    const int n = int(entries.size());
    // The new order must be a rearrangement of the visible labels: a different count is refused
    // here, an unknown text in the matching below.
    if (n != newOrder.size() || n < 2)
        return false;
    // p(i): the new position of the i-th label (labels equal in text are matched in turn).
    QList<int> p(n, -1);
    QList<bool> used(n, false);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            if (!used[j] && newOrder.at(j) == entries.at(i).label) {
                p[i] = j;
                used[j] = true;
                break;
            }
        if (p[i] < 0)
            return false;
    }
    const QStringList related = RelatedVariables(dm.variables(), index);
    if (related.size() > 1
        && !dm.reporter().askYesNo(QCoreApplication::translate(
            "vx::VariableEditing", "Are you sure you want to reorder values of %1  and %2 related variable(s)?")
                                       .arg(name)
                                       .arg(related.size() - 1)))
        return false;
    // Example: A, B, C have codes 1, 2, 5 and the new order is C, A, B, so p is 1, 2, 0. With
    // renumber, 1 becomes 2, 2 becomes 3 and 5 becomes 1. With keep, 1 becomes 2, 2 becomes 5 and
    // 5 becomes 1, so the set of codes stays the same.
    QHash<QString, QString> renumber, keep;
    for (int i = 0; i < n; ++i) {
        renumber.insert(entries.at(i).code, QString::number(p[i] + 1));
        keep.insert(entries.at(i).code, entries.at(p[i]).code);
    }
    bool keepCodes = false;
    {
        ConversionWork work(dm, project);
        VfpTable& t = projectTable(dm);
        QList<int> fields;
        for (const QString& r : related)
            if (t.fieldIndex(r) >= 0)
                fields << t.fieldIndex(r);
        const QString missingDouble = FloatToText(SystemMissing);
        const QString missingInteger = QString::number(IntegerMissing);
        // A full pass comes before any writing, because one value without a visible label decides
        // the map for the whole table. Numbering from 1 to n could give such a value the code of
        // some label. The two missing-value numbers do not count as unlabelled.
        for (t.first(); !t.eof() && !keepCodes; t.next())
            for (int f : fields) {
                const QString v = variableEditingValueText(t.value(f));
                if (!renumber.contains(v) && v != missingDouble && v != missingInteger) {
                    keepCodes = true;
                    break;
                }
            }
        const QHash<QString, QString>& map = keepCodes ? keep : renumber;
        qint64 count = 0;
        for (t.first(); !t.eof(); t.next()) {
            bool editing = false;
            for (int f : fields) {
                // Each value is looked up once by its old code and replaced, so codes that change
                // places do not overwrite each other. A record is put into edit mode only when one
                // of its fields has a new code.
                const auto it = map.constFind(variableEditingValueText(t.value(f)));
                if (it == map.constEnd())
                    continue;
                if (!editing)
                    t.edit(), editing = true;
                t.setValue(f, it.value().toDouble());
            }
            if (editing)
                t.post();
            if (++count % 10 == 0)
                QCoreApplication::processEvents();
        }
    }
    VariableInfo& h = dm.variables().VariableList[holder];
    // Missing codes move with their labels through the same map. When renumbering, one without a
    // visible label is cleared, because the number may now belong to a label: with nine labels
    // coded 1 to 8 and 10, a missing code 9 would otherwise hit the ninth.
    for (QString* m : { &h.missing1, &h.missing2, &h.missing3 }) {
        QString code = m->trimmed();
        try {
            code = FloatToText(StrToFloatAnySep(code));
        } catch (const std::exception&) {
            // A code that is not a number is kept as written.
        }
        const QHash<QString, QString>& map = keepCodes ? keep : renumber;
        if (map.contains(code))
            *m = map.value(code);
        else if (!keepCodes)
            m->clear();
    }
    QStringList labels;
    // Position k gets the k-th text of the new order, with either its old code at that place or k
    // + 1. In the example above this gives codes 1, 2, 5 or 1, 2, 3 for C, A, B, in agreement with
    // the values written to the table.
    for (int k = 0; k < n; ++k)
        labels << (keepCodes ? entries.at(k).code : QString::number(k + 1)) + QLatin1String(" = '") + newOrder.at(k)
                + QLatin1Char('\'');
    h.valueLabels = labels;
    SaveVariableStructure(dm.variables(), project);
    SaveValueLabelsFile(dm.variables(), project);
    project.ProjectModified = true;
    return true;
}

} // namespace vx

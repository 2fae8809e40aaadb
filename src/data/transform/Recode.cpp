// Recoding values.
#include "data/transform/Recode.h"

#include "common/environment/ProjectState.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/DbfLayout.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace vx
{

namespace
{
    // Recodes one variable by "old -> new" rules, either into numbered categories with labels or
    // value by value. ReadRecodeSource describes the variable, RecodeValueList offers its values,
    // and ParseRecodeRule and IsNominalRecode turn the chosen rules into the arguments of
    // ApplyRecode. The walks over the table go through pass, which switches the sort index, the
    // filter and the data controls and puts them back. Texts are compared in lower case when rules
    // are applied, so lookup keys have to be lowered in the same way when they are stored.
    const QString kIntegerMissingText = QStringLiteral("-214748364");
    const QString kFloatMissingText = QStringLiteral("-1.66E308");

    bool isMissingText(const QString& t)
    {
        return t.isEmpty() || t == kIntegerMissingText || t == kFloatMissingText;
    }

    // Reads a number with either a decimal comma or a point, so "2,5" and "2.5" both give 2.5; the
    // fallback is returned for any text that is no number.
    double numberOr(const QString& t, double fallback)
    {
        QString s = t.trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = QLocale::c().toDouble(s, &ok);
        return ok ? v : fallback;
    }

    bool isNumber(const QString& t)
    {
        QString s = t.trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        QLocale::c().toDouble(s, &ok);
        return ok;
    }

    // "12 = 'Label'" -> (12, Label).
    QPair<QString, QString> recodeSplitLabelLine(const QString& line)
    {
        // The first " = " divides the line, so a label may itself contain one. Doubled quotes
        // inside a quoted label become single: "3 = 'It''s'" gives 3 and It's. A line without the
        // separator is all value and has no label.
        const qsizetype eq = line.indexOf(QStringLiteral(" = "));
        if (eq < 0)
            return { line.trimmed(), QString() };
        QString label = line.mid(eq + 3).trimmed();
        if (label.size() >= 2 && label.startsWith(QLatin1Char('\'')) && label.endsWith(QLatin1Char('\'')))
            label = label.mid(1, label.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        return { line.left(eq).trimmed(), label };
    }

    // A pass over the table with the progress window; the filter as asked, the sort index off.
    template <typename F>
    void pass(DataModule& dm, const ProjectState& project, bool withFilter, WorkReporter& reporter, F&& perCase)
    {
        // The walk runs without the sort index, so that a value written to an indexed field cannot
        // shift the record's place while the loop is moving through the table.
        VfpTable& t = projectTable(dm);
        CloseSortIndex(dm, project);
        // The filter state is remembered here because restore sets it back even when the pass did
        // not change it.
        const bool filtered = t.isFiltered();
        if (!withFilter)
            t.setFiltered(false);
        dm.controls().DisableDataControls();
        const qint64 total = std::max<qint64>(1, t.recordCount());
        QElapsedTimer shown;
        shown.start();
        // Both the normal end and the exception path call this, so the two cannot drift apart. A
        // new setting changed for the walk has to be put back here.
        auto restore = [&] {
            t.setFiltered(filtered);
            ReopenSortIndex(dm, project);
            dm.controls().EnableDataControls();
            reporter.progress(QString(), false, 0);
        };
        try {
            qint64 n = 0;
            for (t.first(); !t.eof(); t.next()) {
                perCase(t);
                if (shown.elapsed() >= 250) {
                    reporter.progress(QCoreApplication::translate("vx::Recode", "Recoding"), false,
                        100.0 * double(++n) / double(total));
                    shown.restart();
                }
            }
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
} // namespace

RecodeRule ParseRecodeRule(const QString& line)
{
    // "1 -> 2" has its arrow at position 1 and the arrow is four characters long, so the new text
    // starts at position 5. Neither side is trimmed. A line without an arrow becomes a rule with
    // an empty new text, which ApplyRecode treats as making the value missing.
    const qsizetype at = line.indexOf(kRecodeArrow);
    if (at < 0)
        return { line, QString() };
    return { line.left(at), line.mid(at + kRecodeArrow.size()) };
}

RecodeSource ReadRecodeSource(DataModule& dm, const QString& name)
{
    RecodeSource s;
    s.name = name;
    const int type = dm.fields().GetFieldTypeByName(name);
    const int index = FindVariableIndex(dm.variables(), name);
    if (index >= 0) {
        const VariableInfo& v = dm.variables().VariableList.at(index);
        // A variable linked to another takes its labels from that one; a link outside the list
        // falls back to the variable's own labels.
        const VariableInfo& set = v.linkTo >= 0 && v.linkTo < dm.variables().VariableList.size()
            ? dm.variables().VariableList.at(v.linkTo)
            : v;
        for (const QString& line : set.valueLabels)
            s.labels << recodeSplitLabelLine(line);
    }
    // Labels count only on integer fields, and a labelled source is deliberately not numeric: its
    // rules speak of label texts, not of codes.
    s.labelled = type == int(FieldKind::Integer) && !s.labels.isEmpty();
    s.floating = type == int(FieldKind::Float);
    s.numeric = !s.labelled && (type == int(FieldKind::Integer) || s.floating);
    // A name without a field in the table keeps the default size.
    if (const int f = dm.fields().GetFieldIndex(name); f >= 0)
        s.fieldSize = dm.Records().fieldLength(f);
    return s;
}

QStringList RecodeValueList(
    DataModule& dm, const ProjectState& project, const RecodeSource& source, WorkReporter& reporter)
{
    QStringList values;
    if (source.labelled) {
        for (const auto& l : source.labels)
            if (!l.second.startsWith(QLatin1Char('*')))
                values << l.second;
        if (source.name == QLatin1String("FILE"))
            values.sort(Qt::CaseInsensitive);
    } else {
        QSet<QString> seen;
        const int index = projectTable(dm).fieldIndex(source.name);
        // The filter is off here, so values that occur only in filtered-out cases are offered as
        // well.
        pass(dm, project, false, reporter, [&](VfpTable& table) {
            const QString text = table.text(index).trimmed();
            if (!isMissingText(text) && !seen.contains(text)) {
                seen.insert(text);
                values << text;
            }
        });
        if (source.numeric)
            std::stable_sort(values.begin(), values.end(),
                [](const QString& a, const QString& b) { return numberOr(a, -1.66e308) < numberOr(b, -1.66e308); });
        else
            values.sort();
    }
    // The missing entry is added after sorting so that it stays at the end.
    values << kRecodeMissing;
    return values;
}

bool IsNominalRecode(const RecodeSource& source, const QList<RecodeRule>& rules)
{
    if (source.labelled)
        return true;
    if (!source.numeric)
        return false;
    // One new value that is a word is enough to make the whole recode nominal, since a number
    // field could not hold it.
    for (const RecodeRule& r : rules)
        if (r.to != kRecodeMissing && !isNumber(r.to))
            return true;
    return false;
}

NominalRecode BuildNominalRecode(
    const QStringList& remaining, const QStringList& newValues, const QList<RecodeRule>& rules)
{
    NominalRecode out;
    // Categories differing only in letter case are merged and the first spelling is kept as the
    // label, because the codes below are looked up in lower case.
    for (const QString& v : remaining)
        if (v != kRecodeMissing && !out.categories.contains(v, Qt::CaseInsensitive))
            out.categories << v;
    for (const QString& v : newValues)
        if (v != kRecodeMissing && !out.categories.contains(v, Qt::CaseInsensitive))
            out.categories << v;
    // With a and b remaining and x as a new value, the codes are a=1, b=2 and x=3; the rule "c ->
    // x" then adds c=3 in the loop below. Code 0 is kept free to mean missing.
    for (int k = 0; k < out.categories.size(); ++k)
        out.codes.insert(out.categories[k].toLower(), k + 1);
    for (const RecodeRule& r : rules) {
        // A new text that is not among the categories also gives 0, so callers have to list each
        // new value in newValues.
        const int code = r.to == kRecodeMissing ? 0 : out.codes.value(r.to.toLower(), 0);
        if (r.from == kRecodeMissing) {
            for (const QString& m : { QString(), kIntegerMissingText, kFloatMissingText })
                out.codes.insert(m, code);
        } else {
            out.codes.insert(r.from.toLower(), code);
        }
    }
    return out;
}

int ApplyRecode(DataModule& dm, ProjectState& project, const RecodeSource& source, const QString& target,
    const QList<RecodeRule>& rules, const QStringList& remaining, const QStringList& newValues, bool nominal,
    WorkReporter& reporter)
{
    VfpTable& table = projectTable(dm);
    const int from = table.fieldIndex(source.name);
    const int to = table.fieldIndex(target);
    int changed = 0;
    if (nominal) {
        const NominalRecode map = BuildNominalRecode(remaining, newValues, rules);
        // Rules for a labelled source are written with labels while the cells hold codes, so each
        // cell goes from code to label before the lookup.
        QHash<QString, QString> labelOf;
        for (const auto& l : source.labels)
            labelOf.insert(l.first, l.second);
        pass(dm, project, false, reporter, [&](VfpTable& t) {
            const QString value = t.text(from).trimmed();
            // A code without a label is looked up by its own text. The old text is read before the
            // edit, which matters when source and target are the same field.
            const QString text = source.labelled ? labelOf.value(value, value) : value;
            const auto it = map.codes.constFind(text.toLower());
            t.edit();
            // A text that is neither a category nor an old value of a rule empties the target
            // cell, just as code 0 does.
            if (it == map.codes.constEnd() || *it == 0)
                t.clearValue(to);
            else
                t.setValue(to, *it);
            t.post();
            ++changed;
        });
        if (VariableInfo* v = FindVariableInfo(dm.variables(), target)) {
            // The link is cut so that the target uses the new labels below and not those of the
            // variable it was linked to.
            v->linkTo = -1;
            v->valueLabels.clear();
            for (int k = 0; k < map.categories.size(); ++k)
                v->valueLabels << QStringLiteral("%1 = '%2'").arg(k + 1).arg(map.categories[k]);
        }
        SaveValueLabelsFile(dm.variables(), project);
        SaveVariableStructure(dm.variables(), project);
    } else {
        // Old texts, letter case ignored; "<missing>" stands for an empty value and the missing codes.
        QHash<QString, QString> newOf;
        // Records which old texts lead to an empty cell, so that clearValue is called for them
        // instead of storing an empty text.
        QHash<QString, bool> clears;
        for (const RecodeRule& r : rules) {
            const QString value = r.to == kRecodeMissing ? QString() : r.to;
            const QStringList olds = r.from == kRecodeMissing
                ? QStringList { QString(), kIntegerMissingText, kFloatMissingText }
                : QStringList { r.from.toLower() };
            for (const QString& o : olds) {
                newOf.insert(o, value);
                clears.insert(o, value.isEmpty());
            }
        }
        const bool inPlace = from == to;
        pass(dm, project, true, reporter, [&](VfpTable& t) {
            QString value = t.text(from).trimmed();
            // Line breaks inside a cell are taken out before the comparison, so a text of several
            // lines can match a rule written on one line.
            value.remove(QLatin1Char('\r'));
            value.remove(QLatin1Char('\n'));
            const auto it = newOf.constFind(value.toLower());
            if (it != newOf.constEnd()) {
                // A cell that already holds the new text is neither written nor counted. The
                // comparison respects letter case, so a rule from "yes" to "Yes" still changes the
                // cell.
                if (inPlace && *it == value)
                    return;
                t.edit();
                if (clears.value(value.toLower()))
                    t.clearValue(to);
                else
                    t.setValue(to, *it);
                t.post();
                ++changed;
            } else if (!inPlace) {
                t.edit();
                if (t.isNull(from))
                    t.clearValue(to);
                else
                    t.setValue(to, t.value(from));
                t.post();
            }
        });
    }
    project.ProjectModified = true;
    project.SettingsChanged = true;
    return changed;
}

} // namespace vx

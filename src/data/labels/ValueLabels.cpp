// Value labels, missing values and display texts over the program-wide variable list.
#include "data/labels/ValueLabels.h"
#include "data/labels/RequiredValues.h"

#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <exception>
#include <set>

namespace vx
{

namespace
{

    // A label line "value = 'label'": the value before the first " = ", the label after it (at most
    // 255 characters) without one leading and one trailing single quote.
    struct LabelLine {
        // Kept exactly as written in the line, blanks included; code that needs a clean value
        // trims it or reads it as a number.
        QString value;
        QString label;
    };

    // A line without the separator comes back as a value with an empty label, so callers need no
    // separate check for malformed lines. "1 = 'Male'" gives the value "1" and the label "Male".
    LabelLine splitLabelLine(const QString& line)
    {
        LabelLine out;
        // The first separator decides, so a label may hold " = " itself: "2 = 'a = b'" gives "2"
        // and "a = b".
        const qsizetype eq = line.indexOf(QLatin1String(" = "));
        if (eq < 0) {
            out.value = line;
            return out;
        }
        out.value = line.left(eq);
        // The three skipped characters are the separator. The 255 limit is applied before the
        // quotes come off, so the opening quote counts towards it.
        QString label = line.mid(eq + 3, 255);
        if (label.startsWith(QLatin1Char('\'')))
            label.remove(0, 1);
        if (label.endsWith(QLatin1Char('\'')))
            label.chop(1);
        out.label = label;
        return out;
    }

    // Values in label lines and cells are machine numbers; a line typed with the other decimal mark
    // still reads.
    bool readNumber(const QString& text, double* out)
    {
        // The machine form is tried first, so stored values read the same under every locale; the
        // locale is consulted only when that fails.
        if (ParseMachineNumber(text, out))
            return true;
        // StrToFloatAnySep without raising (the run asks this of every case): the first mark that is
        // not the locale's becomes the locale's.
        const QChar dec = QLocale().decimalPoint().at(0);
        // Under a comma locale "1.5" becomes "1,5" here, and under a point locale "1,5" becomes
        // "1.5".
        QString t = text.trimmed();
        const qsizetype p = t.indexOf(dec == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.'));
        if (p >= 0)
            t[p] = dec;
        bool ok = false;
        const double v = LocaleToDouble(t, &ok);
        if (ok)
            *out = v;
        return ok;
    }

    // The checked way into the list: a -1 from a failed name lookup raises instead of reading
    // outside the list. The reference points into the list, so it must not be kept across a change
    // to it.
    const VariableInfo& variableAt(const ProjectVariables& variables, int index)
    {
        if (index < 0 || index >= variables.VariableList.size())
            throw VariableNotFound(QStringLiteral("#%1").arg(index));
        return variables.VariableList.at(index);
    }

    // These types hold IntegerMissing as their missing code; GetValueForLabelAt gives
    // SystemMissing for the others.
    bool isIntegerType(int fieldType)
    {
        return fieldType == 2 || fieldType == 3 || fieldType == 4;
    }

    // Small integer, integer, word and float fields.
    bool isNumericType(int fieldType)
    {
        return isIntegerType(fieldType) || fieldType == 6;
    }

} // namespace

// GetValueLabel compares stored text with this function's result for SystemMissing, so a change to
// the form produced here also changes which texts are recognised as missing.
QString FloatToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString text = FormatMachineNumber(value, 15, true);
    // "1.66E+308" -> "1.66E308", "1E-05" -> "1E-5".
    const qsizetype e = text.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        QString mantissa = text.left(e);
        QString exponent = text.mid(e + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        // The sign is taken off first because the padding zeros stand behind it; only a minus is
        // put back.
        if (exponent.startsWith(QLatin1Char('+')) || negative)
            exponent.remove(0, 1);
        // The last digit is kept even when it is a zero, so the exponent never ends up empty.
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return text;
}

// A link counts by itself; whether the linked variable has labels is not looked at.
bool HasValueLabelsAt(const ProjectVariables& variables, int index)
{
    const VariableInfo& v = variableAt(variables, index);
    return v.linkTo != -1 || !v.valueLabels.isEmpty();
}

bool HasValueLabels(const ProjectVariables& variables, const QString& name)
{
    // The name is resolved here so that the exception carries it, rather than the "#-1" that
    // variableAt would report.
    const int i = FindVariableIndex(variables, name);
    if (i < 0)
        throw VariableNotFound(name);
    return HasValueLabelsAt(variables, i);
}

// Links are ignored: a variable that only borrows labels answers false here but true in
// HasValueLabels.
bool HasOwnValueLabels(const ProjectVariables& variables, const QString& name)
{
    const VariableInfo* v = FindVariableInfo(variables, name);
    return v && !v->valueLabels.isEmpty();
}

QString GetValueLabel(const ProjectVariables& variables, const QString& value, const QString& name, bool quoted)
{
    if (value.isEmpty())
        return QString();
    try {
        const int i = FindVariableIndex(variables, name);
        // An unknown name returns before the missing codes are tested, so even those come back as
        // stored.
        if (i < 0)
            return value;
        const VariableInfo& v = variables.VariableList.at(i);
        double x = 0;
        // Values are matched as numbers, so a cell "1.0" finds the line "1 = 'Male'". With
        // duplicate values the first line wins.
        if (!v.valueLabels.isEmpty() && readNumber(value, &x)) {
            for (const QString& line : v.valueLabels) {
                const LabelLine l = splitLabelLine(line);
                double y = 0;
                if (readNumber(l.value, &y) && y == x)
                    return quoted ? QLatin1Char('"') + l.label + QLatin1Char('"') : l.label;
            }
        }
        // Tested after the labels, so a label the user gave to a missing code wins over "Missing".
        // The numeric test catches other spellings of the codes, such as "-214748364.0".
        if (value == QString::number(IntegerMissing) || value == FloatToText(SystemMissing)
            || (readNumber(value, &x) && (x == SystemMissing || x == IntegerMissing)))
            return QStringLiteral("Missing");
    } catch (const std::exception&) {
        // A variable that is not (or no longer) in the list shows its value as stored.
    }
    return value;
}

QString GetValueLabelForNumber(const ProjectVariables& variables, int index, double x)
{
    const VariableInfo* v = &variableAt(variables, index);
    // One step only: a link held by the linked variable is not followed. From here on the labels
    // and the field type are both those of the linked variable.
    if (v->linkTo != -1)
        v = &variableAt(variables, v->linkTo);
    for (const QString& line : v->valueLabels) {
        const LabelLine l = splitLabelLine(line);
        double y = 0;
        if (readNumber(l.value, &y) && y == x)
            return l.label;
    }
    const QLocale locale;
    // Dates and times are days since 30 December 1899 with the time of day as the fraction.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    switch (v->fieldType) {
    case 5:
        // Any number other than 1 shows as False, the missing codes included, so callers must sort
        // those out beforehand.
        return x == 1 ? QStringLiteral("True") : QStringLiteral("False");
    case 9:
        // 2.75 gives 1 January 1900, two days after the base. Rounding down keeps days before the
        // base right too: -1.5 belongs to 28 December 1899.
        return locale.toString(base.addDays(qint64(std::floor(x))).date(), QLocale::ShortFormat);
    case 10: {
        // 0.75 becomes 64800000 milliseconds, which is 18:00. The remainder turns a fraction that
        // rounds up to a whole day into midnight.
        const double fraction = x - std::floor(x);
        return locale.toString(
            QTime(0, 0).addMSecs(int(std::llround(fraction * 86400000.0)) % 86400000), QLocale::LongFormat);
    }
    default:
        return QString();
    }
}

// The label must match exactly, letter case included, and links are not followed. The value found
// is returned in FloatToText form, so a line value "2,50" gives "2.5".
QString GetValueForLabelAt(const ProjectVariables& variables, const QString& label, int index)
{
    const VariableInfo& v = variableAt(variables, index);
    QString result = label;
    // Only a default: the loop below still runs, so a label line that itself reads "Missing" takes
    // precedence.
    if (label == QLatin1String("Missing"))
        result = isIntegerType(v.fieldType) ? QString::number(IntegerMissing) : FloatToText(SystemMissing);
    for (const QString& line : v.valueLabels) {
        const LabelLine l = splitLabelLine(line);
        if (l.label == label)
            return FloatToText(StrToFloatAnySep(l.value.trimmed()));
    }
    return result;
}

QString GetValueForLabel(const ProjectVariables& variables, const QString& label, const QString& name)
{
    const int i = FindVariableIndex(variables, name);
    if (i < 0)
        throw VariableNotFound(name);
    return GetValueForLabelAt(variables, label, i);
}

// GetValueForLabelAt hands back its input when no label matches, which is the sign here that a new
// one is needed. "Missing" yields the missing code and so is not added as a label. That call also
// checks the index, which the direct list access below relies on.
QString GetOrAddValueLabel(ProjectVariables& variables, int index, const QString& label)
{
    const QString trimmed = label.trimmed();
    const QString found = GetValueForLabelAt(variables, trimmed, index);
    if (found != trimmed)
        return found;
    VariableInfo& v = variables.VariableList[index];
    QStringList values;
    for (const QString& line : v.valueLabels)
        values << splitLabelLine(line).value.trimmed();
    // Up to 50 labels the search for a free code starts at 1; with more it starts at their number, so
    // a long list of consecutive codes is not walked from the start.
    const int start = values.size() < 50 ? 1 : int(values.size());
    // With the codes 1, 2 and 4 taken the new label gets 3. With 60 labels coded 1 to 60 the
    // search starts at 60 and gives 61.
    const std::set<QString> taken(values.cbegin(), values.cend());
    int code = start;
    while (taken.count(QString::number(code)))
        ++code;
    // Written in the form splitLabelLine reads, so the next call with this label finds it.
    v.valueLabels << QString::number(code) + QLatin1String(" = '") + trimmed + QLatin1Char('\'');
    return QString::number(code);
}

void GetValueLabelList(const ProjectVariables& variables, const QString& name, QStringList& list, bool labelsOnly)
{
    const VariableInfo* v = FindVariableInfo(variables, name);
    if (!v)
        return;
    // Cleared only once the variable is known, so a failed lookup keeps the caller's entries.
    list.clear();
    for (const QString& line : v->valueLabels) {
        const LabelLine l = splitLabelLine(line);
        list << (labelsOnly ? l.label : l.value + QLatin1Char('\t') + l.label);
    }
}

// The label file is read as blocks: a header line holding the field name and a tab, then that
// field's label lines up to the next line with a tab. Fields that are neither integer nor float
// return the default without the file being opened.
QString FindValueForLabel(
    const VfpTable& table, const QString& fieldName, const QString& label, const QString& defaultValue)
{
    QString result = defaultValue;
    try {
        const int f = table.fieldIndex(fieldName);
        if (f < 0)
            return result;
        const FieldKind kind = table.field(f).kind();
        if (kind != FieldKind::Integer && kind != FieldKind::Float)
            return result;
        const QString vlb = SideFilePath(table.path(), QStringLiteral(".VLB"));
        if (!QFileInfo::exists(vlb))
            return result;
        QStringList lines;
        LoadUnicodeStrings(lines, vlb);
        const QString header = fieldName + QLatin1Char('\t');
        qsizetype i = 0;
        while (i < lines.size() && !lines.at(i).contains(header))
            ++i;
        // The quotes are part of the search text, so "Male" does not match inside 'Female'.
        const QString quoted = QLatin1Char('\'') + label + QLatin1Char('\'');
        // Starts after the header. When no header was found the index is already past the end and
        // the loop does not run.
        for (++i; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            // The next field's block begins here; going on could return another field's value for
            // the same label.
            if (line.contains(QLatin1Char('\t')))
                break;
            if (line.contains(quoted)) {
                // "1 = 'Male'" gives "1".
                const qsizetype eq = line.indexOf(QLatin1String(" ="));
                return eq < 0 ? line : line.left(eq);
            }
        }
    } catch (const std::exception&) {
        // Without a readable label file the default answers, as for a label that is not there.
    }
    return result;
}

QString ValueToDisplayText(DataModule& dm, const QString& fieldName, const QString& value)
{
    try {
        const int type = dm.fields().GetFieldTypeByName(fieldName);
        if (!isNumericType(type))
            return value;
        double x = 0;
        // Text in a numeric field that does not read as a number is treated like a missing value
        // and so shows as empty.
        if (!readNumber(value, &x))
            x = SystemMissing;
        if (x == SystemMissing || x == double(IntegerMissing))
            x = kNoValueMarker;
        const ProjectVariables& variables = dm.variables();
        const int i = FindVariableIndex(variables, fieldName);
        // Decided before the label lookup, so a label attached to a system missing code is not
        // shown by this routine, unlike in GetValueLabel.
        if (x == kNoValueMarker || i < 0)
            return QString();
        const QString label = GetValueLabelForNumber(variables, i, x);
        if (!label.isEmpty())
            return label;
        // Fixed notation with the decimals held between 0 and 15: 2.5 with two decimals shows as
        // "2.50".
        return QString::number(x, 'f', qBound(0, variables.VariableList.at(i).decimals, 15));
    } catch (const std::exception&) {
        // A field that is not in the table shows its value as stored.
        return value;
    }
}

// The system codes answer before the index is checked, so an index outside the list raises only
// for other numbers.
bool IsMissingValue(const ProjectVariables& variables, int index, double x)
{
    if (x == SystemMissing || x == double(IntegerMissing))
        return true;
    const VariableInfo& v = variableAt(variables, index);
    for (const QString* m : { &v.missing1, &v.missing2, &v.missing3 })
        if (!m->trimmed().isEmpty() && StrToFloatAnySep(m->trimmed()) == x)
            return true;
    return false;
}

// A comparison of exact text, without trimming or reading numbers: "9" does not match a missing
// value "9.0", whereas IsMissingValue and RequiredValues treat them as equal.
bool IsMissingCode(const ProjectVariables& variables, const QString& name, const QString& text)
{
    if (text.isEmpty())
        return true;
    const VariableInfo* v = FindVariableInfo(variables, name);
    if (!v)
        return false;
    for (const QString* m : { &v->missing1, &v->missing2, &v->missing3 })
        if (!m->isEmpty() && *m == text)
            return true;
    return false;
}

// Looks the variables up afresh on each call; a loop over cases should make one RequiredValues and
// ask that instead.
bool CaseHasAllValues(DataModule& dm, const QStringList& variables)
{
    return RequiredValues(dm, variables).caseHasAll();
}

// Keeps a reference to the data module, which must outlive this object. Field positions and
// missing values are those of this moment, so a change to the table's fields or to the variable
// list calls for a new object.
RequiredValues::RequiredValues(DataModule& dm, const QStringList& variables)
    : m_dm(dm)
{
    m_variables.reserve(size_t(variables.size()));
    for (const QString& name : variables) {
        Variable v;
        v.name = name;
        v.field = dm.fields().GetFieldIndex(name);
        v.numeric = v.field >= 0 && isNumericType(dm.fields().GetFieldType(v.field));
        // A variable outside the list gets no codes; its cells are then tested only for being
        // empty and, in numeric fields, for the system codes.
        if (const VariableInfo* info = FindVariableInfo(dm.variables(), name)) {
            for (const QString* m : { &info->missing1, &info->missing2, &info->missing3 }) {
                const QString code = m->trimmed();
                if (code.isEmpty())
                    continue;
                double c = 0;
                const bool isNumber = readNumber(code, &c);
                // The three lists grow together and share one index. A code that is not a number
                // still stores a placeholder number to keep them aligned, and its flag prevents
                // that number from being compared.
                v.codes << code;
                v.codeNumbers.push_back(c);
                v.codeIsNumber.push_back(isNumber ? 1 : 0);
            }
        }
        m_variables.push_back(std::move(v));
    }
}

QString RequiredValues::valueOf(const Variable& v) const
{
    DataModule& dm = m_dm;
    return v.field >= 0 ? dm.GetString(v.field) : dm.GetStringByName(v.name);
}

// Exceptions pass through to the caller here, whereas caseHasAll turns them into a false answer.
QStringList RequiredValues::values() const
{
    QStringList out;
    out.reserve(qsizetype(m_variables.size()));
    for (const Variable& v : m_variables)
        out << valueOf(v);
    return out;
}

// Stops at the first variable without a value. The texts are gathered in a local list and handed
// over only at the end, so a false answer leaves the caller's list as it was. With no variables
// the answer is true.
bool RequiredValues::caseHasAll(QStringList* values) const
{
    QStringList read;
    if (values)
        read.reserve(qsizetype(m_variables.size()));
    for (const Variable& v : m_variables) {
        try {
            QString value = valueOf(v);
            // The trimmed copy must be made before the next step moves the original text away.
            const QString text = value.trimmed();
            if (values)
                read << std::move(value);
            if (text.isEmpty())
                return false;
            // Text of 30 characters or more counts as a value without being compared with the
            // missing codes.
            if (text.size() >= 30)
                continue;
            // A missing value matches as a number when both read as numbers (so "9" matches "9.0"),
            // else as trimmed text.
            double x = 0;
            // Reading a number is skipped for non-numeric variables without missing codes, where
            // the result would not be used.
            const bool isNumber = (v.numeric || !v.codes.isEmpty()) && readNumber(text, &x);
            // A numeric cell holding the system's missing codes (written by recodes, conversions and
            // imports) has no value, as IsMissingValue says.
            if (v.numeric && isNumber && (x == SystemMissing || x == double(IntegerMissing)))
                return false;
            for (qsizetype k = 0; k < v.codes.size(); ++k) {
                // If only one side reads as a number, the texts are compared.
                const bool match
                    = isNumber && v.codeIsNumber[size_t(k)] ? v.codeNumbers[size_t(k)] == x : v.codes.at(k) == text;
                if (match)
                    return false;
            }
        } catch (const std::exception&) {
            // A value that cannot be read counts as missing, as an empty one does.
            return false;
        }
    }
    if (values)
        *values = std::move(read);
    return true;
}

// A filter that is kept but switched off does not count. Under an active filter "AGE2 > 5" the
// name "age2" is found but "AGE" is not, because a digit follows it.
bool IsFieldInCaseFilter(const ProjectState& project, const QString& name)
{
    if (!CaseFilterIsActive(project))
        return false;
    return FilterNamesVariable(project.FilterExpression, name, Qt::CaseInsensitive);
}

} // namespace vx

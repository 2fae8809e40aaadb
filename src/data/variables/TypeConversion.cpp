// The conversions of "Variable Transformation".
#include "data/variables/TypeConversion.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Progress.h"
#include "common/userio/WorkReporter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/variables/ConversionDestination.h"
#include "data/variables/DateParser.h"
#include "data/variables/VariableEditing.h"
#include "data/variables/VariableInfo.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    // Converts one variable to another type, in its own column or in a destination column.
    // ConvertVariable gathers what it needs in a ConversionPlan, lets newValues compute the result
    // of each case through convertedValue, redefines or creates the column, and then has
    // storeNewValues write the results by record number. The new values must be complete before
    // the column changes, because the old ones are lost in place. The target's description and
    // labels are set and saved next, and the counts of refused and cut values, carried in one
    // ConversionOutcome, are reported last.
    enum class Kind { String, Integer, Float, Date, DateTime, Memo, Other };

    // Only Integer, Float, Date and DateTime are told apart later on; String, Memo and Other share
    // the default branches.
    Kind kindOf(int fieldType)
    {
        switch (fieldType) {
        case 1:
            return Kind::String;
        case 2:
        case 3:
            return Kind::Integer;
        case 6:
            return Kind::Float;
        case 9:
            return Kind::Date;
        case 11:
            return Kind::DateTime;
        case 16:
            return Kind::Memo;
        default:
            return Kind::Other;
        }
    }

    Kind kindOfVariable(DataModule& dm, const QString& name)
    {
        const int i = dm.fields().GetFieldIndex(name);
        // An unknown name gives Other, so the type is never asked for with a negative index.
        return i < 0 ? Kind::Other : kindOf(dm.fields().GetFieldType(i));
    }

    bool isMissingNumber(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return true;
        // Integers have a missing marker of their own and are compared as integers; the other
        // numbers are tested against SystemMissing below. What does not convert to a number, such
        // as the text "abc", counts as missing too.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return v.toLongLong() == IntegerMissing;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return !ok || d == SystemMissing || !std::isfinite(d);
    }

    // The value of a date or date-and-time cell on the date scale.
    double dateValue(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QDate)
            return DateToScale(v.toDate());
        return DateTimeToScale(v.toDateTime());
    }

    // The text a value stands for when it becomes a nominal code; empty for a missing value.
    QString nominalText(const QVariant& v, Kind kind)
    {
        switch (kind) {
        case Kind::Integer:
        case Kind::Float:
            // Both kinds pass through a double, so an integer 3 and a float 3 give the same text.
            return isMissingNumber(v) ? QString() : FloatToText(v.toDouble());
        case Kind::Date:
            // An invalid date gives an empty text and so counts as missing.
            return v.isValid() ? v.toDate().toString(Qt::ISODate) : QString();
        case Kind::DateTime:
            // Gives texts such as "2008-03-05 10:30:00". Milliseconds are not written, so two
            // times within the same second share one text and hence one code.
            return v.isValid() ? v.toDateTime().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '))
                               : QString();
        default:
            // Trimming makes " A" and "A" the same code and a cell of blanks a missing value.
            return v.isValid() ? v.toString().trimmed() : QString();
        }
    }

    // Cuts a text to the bytes of a character column (UTF-8), at a character boundary.
    QString fitWidth(const QString& text, int width, bool* cut)
    {
        *cut = false;
        if (text.toUtf8().size() <= width)
            return text;
        *cut = true;
        QString out = text;
        // At width 4, "naïve" (6 bytes) loses the "e" and then the "v", leaving "naï" with 4
        // bytes. Surrogate pairs are taken off whole.
        while (!out.isEmpty() && out.toUtf8().size() > width)
            out.chop(out.size() >= 2 && out.at(out.size() - 1).isLowSurrogate() ? 2 : 1);
        return out;
    }

    // Label entries of the source's label-holding variable: code text -> label.
    QHash<QString, QString> labelMap(const ProjectVariables& variables, const QString& source, int* longestEntry)
    {
        QHash<QString, QString> map;
        *longestEntry = 0;
        const int holder = LabelHolderIndex(variables, FindVariableIndex(variables, source));
        // Without a holder of labels the map is empty and the longest entry 0.
        if (holder < 0)
            return map;
        for (const QString& line : variables.VariableList.at(holder).valueLabels) {
            *longestEntry = std::max(*longestEntry, int(line.size()));
            // The split is at the first " = ", so a label may itself contain one. The length was
            // taken before this test, over the whole entry with its code and quotes, as labelWidth
            // expects.
            const int eq = line.indexOf(QLatin1String(" = "));
            if (eq < 0)
                continue;
            QString code = line.left(eq).trimmed();
            try {
                // The code is rewritten with FloatToText, the way convertedValue writes the number
                // it looks up; otherwise the same value written differently would not be found.
                code = FloatToText(StrToFloatAnySep(code));
            } catch (const std::exception&) {
                // A code that is not a number is kept as written.
            }
            QString label = line.mid(eq + 3);
            // One quote at most is taken from each end, so quotes inside the label stay.
            if (label.startsWith(QLatin1Char('\'')))
                label.remove(0, 1);
            if (label.endsWith(QLatin1Char('\'')))
                label.chop(1);
            // When a code is listed twice, the later entry wins.
            map.insert(code, label);
        }
        return map;
    }

    bool labelledInteger(DataModule& dm, const QString& source)
    {
        const int i = FindVariableIndex(dm.variables(), source);
        // The index is tested before the labels are asked for, as a column may have no
        // description.
        return kindOfVariable(dm, source) == Kind::Integer && i >= 0 && HasValueLabelsAt(dm.variables(), i);
    }

    // The width of a string made from a labelled integer: the longest label entry less 4, 4 at least,
    // the column's 254 at most.
    int labelWidth(const ProjectVariables& variables, const QString& source)
    {
        int longest = 0;
        labelMap(variables, source, &longest);
        // The entry "1 = 'Yes'" has 9 characters and gives a width of 5. Code, equals sign, blanks
        // and quotes take at least 6 of an entry's characters, so taking off 4 leaves some room
        // beyond the label.
        return std::clamp(longest - 4, 4, kMaxStringWidth);
    }

    // Halves go to the even neighbour (the default rounding mode).
    double roundHalfEven(double x)
    {
        // 2.5 gives 2 and 3.5 gives 4.
        return std::nearbyint(x);
    }

    QString floatText(double x, int decimals)
    {
        QLocale locale;
        // The text has the locale's decimal mark but no marks between thousands.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // From 1e10 on, on either side of zero, the number is written with an exponent and at
        // least one decimal: 12500000000 with 2 decimals becomes 1.25E+10 in an English locale.
        if (std::fabs(x) >= 1e10)
            return locale.toString(x, 'E', std::max(decimals, 1));
        return locale.toString(x, 'f', decimals);
    }
} // namespace

QString ConversionTargetTitle(int code)
{
    switch (code) {
    case 1:
        return QCoreApplication::translate("vx::TypeConversion", "Integer");
    case 2:
        return QCoreApplication::translate("vx::TypeConversion", "Float");
    case 3:
        return QCoreApplication::translate("vx::TypeConversion", "Nominal/Ordinal");
    // These four codes all make a string and differ in convertedValue: 4 writes the label where
    // there is one, 7 the plain number, 6 the number in the locale's form with the source's
    // decimals, and 8 the cell's text as the table gives it.
    case 4:
    case 6:
    case 7:
    case 8:
        return QCoreApplication::translate("vx::TypeConversion", "String");
    case 5:
        return QCoreApplication::translate("vx::TypeConversion", "Document");
    case 10:
    case 11:
        return QCoreApplication::translate("vx::TypeConversion", "Date");
    case 12:
        // In a Qt caption a single ampersand marks the shortcut letter; doubled, it shows as one.
        return QCoreApplication::translate("vx::TypeConversion", "Date && Time");
    default:
        return QString();
    }
}

// ConvertVariable ignores an in-place request for codes 6, 7 and 8, so these need a destination
// name in any case.
bool ConversionInPlaceAllowed(int code)
{
    return code != 6 && code != 7 && code != 8;
}

// Reads the source's type and labels, so it must be called before the source is redefined.
// ConvertVariable takes the width back out of the second comma-separated part of a CHAR
// definition; a change of that layout must be made there too.
QString ConversionTargetDefinition(DataModule& dm, const QString& source, int code)
{
    switch (code) {
    case 1:
    case 3:
        return QStringLiteral("INTEGER,4,NULL");
    case 2:
        return QStringLiteral("DOUBLE,8,2,NULL");
    case 4:
    case 6:
    case 7:
    case 8:
        return labelledInteger(dm, source) ? QStringLiteral("CHAR,%1,NULL").arg(labelWidth(dm.variables(), source))
                                           : QStringLiteral("CHAR,22,NULL");
    case 5:
        return QStringLiteral("BINARY,10,NULL");
    case 10:
    case 11:
        return QStringLiteral("DATE,8,NULL");
    case 12:
        return QStringLiteral("TIMESTAMP,8,NULL");
    default:
        return QString();
    }
}

QStringList NominalTexts(DataModule& dm, const QString& source)
{
    const Kind kind = kindOfVariable(dm, source);
    VfpTable& t = projectTable(dm);
    const int f = t.fieldIndex(source);
    QStringList texts;
    QHash<QString, double> dateKeys;
    QSet<QString> seen;
    // Leaves before the filter and the current record are touched.
    if (f < 0)
        return texts;
    const bool filtered = t.isFiltered();
    const qint64 record = t.recNo();
    // Cases hidden by the filter count as well, so each of their texts gets a number. The filter
    // and the current record are put back after the loop.
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        const QVariant v = t.value(f);
        const QString text = nominalText(v, kind);
        // Case is ignored and the first spelling met is kept: "Yes" followed by "YES" gives the
        // single entry "Yes". The plan's positions are keyed in lower case to match.
        if (text.isEmpty() || seen.contains(text.toLower()))
            continue;
        seen.insert(text.toLower());
        texts << text;
        if (kind == Kind::Date || kind == Kind::DateTime)
            dateKeys.insert(text, dateValue(v));
    }
    t.setFiltered(filtered);
    // Without a current record beforehand there is none to return to.
    if (record > 0)
        t.goTo(record);
    if (kind == Kind::Integer || kind == Kind::Float) {
        // Sorted by value, 2 comes before 10, which an order by letters would reverse.
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            double x = 0, y = 0;
            const bool nx = ParseMachineNumber(a, &x), ny = ParseMachineNumber(b, &y);
            if (nx != ny)
                return !nx; // texts that are no number come first
            return nx ? x < y : a.compare(b, Qt::CaseInsensitive) < 0;
        });
    } else if (kind == Kind::Date || kind == Kind::DateTime) {
        // The order comes from the date scale values noted while reading, not from the texts.
        std::stable_sort(texts.begin(), texts.end(),
            [&](const QString& a, const QString& b) { return dateKeys.value(a) < dateKeys.value(b); });
    } else {
        std::stable_sort(texts.begin(), texts.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    return texts;
}

namespace
{
    // What a conversion needs to compute the new value of one case.
    struct ConversionPlan {
        // Picks the branch of convertedValue; a code without a branch leaves every case empty.
        int code = 0;
        Kind kind = Kind::Other;
        // Matters for code 1 only.
        bool truncate = false;
        // Whether the source column is really reused, not merely whether it was asked for; it
        // changes the values of codes 10 and 11 only.
        bool inPlace = false;
        QHash<QString, QString> labels; // value text -> label of the source's value labels
        int width = 0; // the target's width when it is a text column, else 0
        int decimals = 2; // the source's decimals
        QHash<QString, int> position; // nominal text in lower case -> its number (code 3)
    };

    // The new value of one case whose source value is v (column f of the current record of t); invalid
    // when the case is left empty.
    QVariant convertedValue(const ConversionPlan& plan, const VfpTable& t, int f, const QVariant& v)
    {
        switch (plan.code) {
        case 1:
            // Truncating drops the fraction towards zero, so -2.7 gives -2, where rounding gives
            // -3.
            if (!isMissingNumber(v))
                return plan.truncate ? std::trunc(v.toDouble()) : roundHalfEven(v.toDouble());
            break;
        case 2:
        // A date with time stays a number on the date scale here; storeNewValues makes the date of
        // it, so 39512.4375 ends up as 5 March 2008, 10:30.
        case 12:
            if (!isMissingNumber(v))
                return v.toDouble();
            break;
        case 3: {
            const QString text = nominalText(v, plan.kind);
            // A text absent from the order the caller supplied has no number, and its case is left
            // empty.
            if (!text.isEmpty() && plan.position.contains(text.toLower()))
                return qint64(plan.position.value(text.toLower()));
            break;
        }
        case 4:
        case 7:
            if (!isMissingNumber(v)) {
                const QString number = FloatToText(v.toDouble());
                // Under code 4 a value without a label is written as its number.
                return plan.code == 4 && plan.labels.contains(number) ? plan.labels.value(number) : number;
            }
            break;
        case 5:
            if (v.isValid() && !v.toString().isEmpty())
                return v.toString().toUtf8();
            break;
        case 6:
            if (!isMissingNumber(v))
                return floatText(v.toDouble(), plan.decimals);
            break;
        case 8:
            // Reads the table's current record and not v, so the caller must still be on the
            // record v came from.
            if (v.isValid())
                return t.text(f);
            break;
        // 39512.75 gives 39512 in place and 39513 in a new variable. Truncating also suits days
        // before day 0, where the whole part is the day: -1.25 is still day -1.
        case 10:
        case 11:
            // The column turned into dates keeps the day a number falls on; a new date variable takes
            // the nearest day.
            if (!isMissingNumber(v))
                return plan.inPlace ? std::trunc(v.toDouble()) : roundHalfEven(v.toDouble());
            break;
        default:
            break;
        }
        // Reached by missing values and by codes without a branch; storeNewValues skips the
        // invalid result.
        return QVariant();
    }

    // The new value of every case, noted by record number before the table changes; texts cut to the
    // target's width are counted in outcome.cut.
    QList<QPair<qint64, QVariant>> newValues(
        DataModule& dm, const QString& source, const ConversionPlan& plan, ConversionOutcome& outcome)
    {
        QList<QPair<qint64, QVariant>> values;
        VfpTable& t = projectTable(dm);
        const int f = t.fieldIndex(source);
        const qint64 total = std::max<qint64>(1, t.recordCount());
        ProgressThrottle throttle(250);
        for (t.first(); !t.eof(); t.next()) {
            if (throttle.due())
                dm.reporter().progress(QCoreApplication::translate("vx::TypeConversion", "Variable Transformation"),
                    false, 100.0 * double(t.recNo()) / double(total));
            QVariant out = convertedValue(plan, t, f, t.value(f));
            // A width of 0 marks a target that is not text, whose values pass through unchanged.
            if (plan.width > 0 && out.isValid()) {
                bool cut = false;
                out = fitWidth(out.toString(), plan.width, &cut);
                outcome.cut += cut ? 1 : 0;
            }
            // Empty results are noted too, so the list has one entry for each record visited.
            values.append({ t.recNo(), out });
        }
        return values;
    }

    // Stores the new values in column target; a value the column refuses leaves its case empty and is
    // counted in outcome.refused.
    void storeNewValues(DataModule& dm, const QString& target, int code, const QList<QPair<qint64, QVariant>>& values,
        ConversionOutcome& outcome)
    {
        VfpTable& t = projectTable(dm);
        // Looked up by name only now, as the target column did not exist in this form while the
        // values were computed.
        const int f = t.fieldIndex(target);
        const bool toDate = code >= 10 && code <= 12;
        for (const auto& [rec, out] : values) {
            if (!out.isValid())
                continue;
            t.goTo(rec);
            t.edit();
            try {
                if (toDate) {
                    const QDateTime when = ScaleToDateTime(out.toDouble());
                    // The error thrown here is caught just below, so a date outside the years 1 to
                    // 9999 is counted like a value the column itself refuses.
                    if (!when.isValid() || when.date().year() < 1 || when.date().year() > 9999)
                        throw TableError(
                            kBadValue, QCoreApplication::translate("vx::TypeConversion", "date out of range"));
                    if (code == 12)
                        t.setValue(f, when);
                    else
                        t.setValue(f, when.date());
                } else {
                    t.setValue(f, out);
                }
                t.post();
                // Counted only once the record is posted, so a value is either converted or
                // refused, never both.
                ++outcome.converted;
            } catch (const TableError&) {
                // Counted and reported with the others refused once the conversion ends.
                t.cancel();
                ++outcome.refused;
            }
        }
    }

    // The target's description: nominal numbers get the texts as value labels, a labelled number turned
    // into text in place loses its labels, and text targets take their width.
    void describeTarget(
        DataModule& dm, const QString& target, int code, bool inPlace, const QStringList& order, int width)
    {
        VariableInfo* v = FindVariableInfo(dm.variables(), target);
        if (!v)
            return;
        // The labels take the form labelMap reads: the order "No", "Yes" gives "1 = 'No'" and "2 =
        // 'Yes'". Numbering from 1 must agree with the positions in the plan, or the labels would
        // name the wrong codes.
        if (code == 3) {
            v->linkTo = -1;
            v->valueLabels.clear();
            for (int i = 0; i < order.size(); ++i)
                v->valueLabels << QString::number(i + 1) + QLatin1String(" = '") + order.at(i) + QLatin1Char('\'');
        } else if (inPlace && code == 4) {
            v->linkTo = -1;
            v->valueLabels.clear();
        }
        if (code == 6 || code == 4 || code == 7 || code == 8)
            v->width = width;
    }

    void reportConversion(const ConversionOutcome& outcome, const QString& target, int width, WorkReporter& reporter)
    {
        QStringList notes;
        if (outcome.refused > 0)
            notes << QStringLiteral("%1 value(s) could not be stored in %2 and were left empty.")
                         .arg(outcome.refused)
                         .arg(target);
        if (outcome.cut > 0)
            notes << QStringLiteral("%1 text(s) were cut to %2 characters.").arg(outcome.cut).arg(width);
        // The progress display is cleared even when there is nothing to tell. Refused and cut
        // values are told in one message.
        reporter.progress(QString(), false, 0);
        if (!notes.isEmpty())
            reporter.message(notes.join(QLatin1Char('\n')));
    }
} // namespace

ConversionOutcome ConvertVariable(DataModule& dm, ProjectState& project, const ConversionRequest& request)
{
    ConversionOutcome outcome;
    const QString source = request.source;
    const int code = request.code;
    const bool inPlace = request.inPlace && ConversionInPlaceAllowed(code);
    // The destination name is trimmed and put in upper case once, and this form serves for
    // creating, filling and describing the column.
    const QString target = inPlace ? source : request.destination.trimmed().toUpper();
    // Worked out while the source still has its old type and labels, on which the width of a
    // string depends.
    const QString definition = ConversionTargetDefinition(dm, source, code);

    ConversionPlan plan;
    plan.code = code;
    plan.kind = kindOfVariable(dm, source);
    plan.truncate = request.truncate;
    plan.inPlace = inPlace;
    int longest = 0;
    plan.labels = labelMap(dm.variables(), source, &longest);
    // "CHAR,22,NULL" gives 22; any other definition gives 0, which turns the cutting off.
    plan.width = definition.startsWith(QLatin1String("CHAR,")) ? definition.section(QLatin1Char(','), 1, 1).toInt() : 0;
    if (const VariableInfo* v = FindVariableInfo(dm.variables(), source))
        plan.decimals = v->decimals;

    ConversionWork work(dm, project);
    QStringList order;
    // An order given by the caller is used as it is, without sorting and without reading the
    // table.
    if (code == 3 && !request.nominalOrder.isEmpty()) {
        order = request.nominalOrder;
    } else if (code == 3) {
        order = NominalTexts(dm, source);
        // A new variable numbers the texts in alphabetical order whatever the source; only the column
        // converted in place orders numbers and dates by value.
        if (!inPlace)
            std::stable_sort(order.begin(), order.end(),
                [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    // For the values 2 and 10, a column converted in place numbers 2 as 1 and 10 as 2, while a new
    // variable has them the other way round, as "10" sorts before "2". If a supplied order repeats
    // a text in another case, the later position counts.
    for (int i = 0; i < order.size(); ++i)
        plan.position.insert(order.at(i).toLower(), i + 1);

    // Last use of the old values; the column may be emptied by the next step.
    const QList<QPair<qint64, QVariant>> values = newValues(dm, source, plan, outcome);
    if (inPlace)
        RedefineVariableInPlace(dm, project, source, definition);
    else
        AddDestinationVariable(dm, project, target, definition, false);
    storeNewValues(dm, target, code, values, outcome);

    // The description can be filled only now that the target exists, and must be complete before
    // the two saves below.
    describeTarget(dm, target, code, inPlace, order, plan.width);
    SaveVariableStructure(dm.variables(), project);
    SaveValueLabelsFile(dm.variables(), project);
    project.ProjectModified = true;
    // The message comes last, when the result is already stored and saved.
    reportConversion(outcome, target, plan.width, dm.reporter());
    return outcome;
}

} // namespace vx

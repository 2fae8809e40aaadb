// The conversions of "Variable Transformation".
#include "data/variables/TypeConversion.h"

#include "common/environment/ProjectState.h"
#include "common/strings/StringUtils.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/TableError.h"
#include "data/variables/ConversionDestination.h"
#include "data/variables/DateParser.h"
#include "data/variables/VariableEditing.h"
#include "data/variables/VariableInfo.h"

#include <QHash>
#include <QSet>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace vx
{

namespace
{
    enum class Kind { String, Integer, Float, Date, DateTime, Memo, Other };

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
        return i < 0 ? Kind::Other : kindOf(dm.fields().GetFieldType(i));
    }

    bool isMissingNumber(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return true;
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
            return isMissingNumber(v) ? QString() : FloatToText(v.toDouble());
        case Kind::Date:
            return v.isValid() ? v.toDate().toString(Qt::ISODate) : QString();
        case Kind::DateTime:
            return v.isValid() ? v.toDateTime().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' ')) : QString();
        default:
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
        if (holder < 0)
            return map;
        for (const QString& line : variables.VariableList.at(holder).valueLabels) {
            *longestEntry = std::max(*longestEntry, int(line.size()));
            const int eq = line.indexOf(QLatin1String(" = "));
            if (eq < 0)
                continue;
            QString code = line.left(eq).trimmed();
            try {
                code = FloatToText(StrToFloatAnySep(code));
            } catch (const std::exception&) {
                // A code that is not a number is kept as written.
            }
            QString label = line.mid(eq + 3);
            if (label.startsWith(QLatin1Char('\'')))
                label.remove(0, 1);
            if (label.endsWith(QLatin1Char('\'')))
                label.chop(1);
            map.insert(code, label);
        }
        return map;
    }

    bool labelledInteger(DataModule& dm, const QString& source)
    {
        const int i = FindVariableIndex(dm.variables(), source);
        return kindOfVariable(dm, source) == Kind::Integer && i >= 0 && HasValueLabelsAt(dm.variables(), i);
    }

    // The width of a string made from a labelled integer: the longest label entry less 4, 4 at least,
    // the column's 254 at most.
    int labelWidth(const ProjectVariables& variables, const QString& source)
    {
        int longest = 0;
        labelMap(variables, source, &longest);
        return std::clamp(longest - 4, 4, kMaxStringWidth);
    }

    // Halves go to the even neighbour (the default rounding mode).
    double roundHalfEven(double x) { return std::nearbyint(x); }

    QString floatText(double x, int decimals)
    {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        if (std::fabs(x) >= 1e10)
            return locale.toString(x, 'E', std::max(decimals, 1));
        return locale.toString(x, 'f', decimals);
    }
} // namespace

QString ConversionTargetTitle(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Integer");
    case 2:
        return QStringLiteral("Float");
    case 3:
        return QStringLiteral("Nominal/Ordinal");
    case 4:
    case 6:
    case 7:
    case 8:
        return QStringLiteral("String");
    case 5:
        return QStringLiteral("Document");
    case 10:
    case 11:
        return QStringLiteral("Date");
    case 12:
        return QStringLiteral("Date && Time");
    default:
        return QString();
    }
}

bool ConversionInPlaceAllowed(int code)
{
    return code != 6 && code != 7 && code != 8;
}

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
    if (f < 0)
        return texts;
    const bool filtered = t.isFiltered();
    const qint64 record = t.recNo();
    t.setFiltered(false);
    for (t.first(); !t.eof(); t.next()) {
        const QVariant v = t.value(f);
        const QString text = nominalText(v, kind);
        if (text.isEmpty() || seen.contains(text.toLower()))
            continue;
        seen.insert(text.toLower());
        texts << text;
        if (kind == Kind::Date || kind == Kind::DateTime)
            dateKeys.insert(text, dateValue(v));
    }
    t.setFiltered(filtered);
    if (record > 0)
        t.goTo(record);
    if (kind == Kind::Integer || kind == Kind::Float) {
        std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
            double x = 0, y = 0;
            const bool nx = ParseMachineNumber(a, &x), ny = ParseMachineNumber(b, &y);
            if (nx != ny)
                return !nx; // texts that are no number come first
            return nx ? x < y : a.compare(b, Qt::CaseInsensitive) < 0;
        });
    } else if (kind == Kind::Date || kind == Kind::DateTime) {
        std::stable_sort(texts.begin(), texts.end(),
            [&](const QString& a, const QString& b) { return dateKeys.value(a) < dateKeys.value(b); });
    } else {
        std::stable_sort(
            texts.begin(), texts.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    }
    return texts;
}

ConversionOutcome ConvertVariable(DataModule& dm, ProjectState& project, const ConversionRequest& request)
{
    ConversionOutcome outcome;
    const QString source = request.source;
    const int code = request.code;
    const Kind kind = kindOfVariable(dm, source);
    const bool inPlace = request.inPlace && ConversionInPlaceAllowed(code);
    const QString target = inPlace ? source : request.destination.trimmed().toUpper();
    const QString definition = ConversionTargetDefinition(dm, source, code);
    int longest = 0;
    const QHash<QString, QString> labels = labelMap(dm.variables(), source, &longest);
    const int width = definition.startsWith(QLatin1String("CHAR,")) ? definition.section(QLatin1Char(','), 1, 1).toInt() : 0;
    const int decimals = [&] {
        const VariableInfo* v = FindVariableInfo(dm.variables(), source);
        return v ? v->decimals : 2;
    }();

    ConversionWork work(dm, project);
    QStringList order;
    if (code == 3)
        order = request.nominalOrder.isEmpty() ? NominalTexts(dm, source) : request.nominalOrder;
    QHash<QString, int> position;
    for (int i = 0; i < order.size(); ++i)
        position.insert(order.at(i).toLower(), i + 1);

    // The new value of every case, noted by record number before the table changes.
    QList<QPair<qint64, QVariant>> values;
    {
        VfpTable& t = projectTable(dm);
        const int f = t.fieldIndex(source);
        const qint64 total = std::max<qint64>(1, t.recordCount());
        ProgressThrottle throttle(250);
        for (t.first(); !t.eof(); t.next()) {
            if (throttle.due())
                ShowProgress(QStringLiteral("Variable Transformation"), false, 100.0 * double(t.recNo()) / double(total));
            const QVariant v = t.value(f);
            QVariant out;
            switch (code) {
            case 1:
                if (!isMissingNumber(v))
                    out = request.truncate ? std::trunc(v.toDouble()) : roundHalfEven(v.toDouble());
                break;
            case 2:
                if (!isMissingNumber(v))
                    out = v.toDouble();
                break;
            case 3: {
                const QString text = nominalText(v, kind);
                if (!text.isEmpty() && position.contains(text.toLower()))
                    out = qint64(position.value(text.toLower()));
                break;
            }
            case 4:
            case 7:
                if (!isMissingNumber(v)) {
                    const QString number = FloatToText(v.toDouble());
                    out = code == 4 && labels.contains(number) ? labels.value(number) : number;
                }
                break;
            case 5:
                if (v.isValid() && !v.toString().isEmpty())
                    out = v.toString().toUtf8();
                break;
            case 6:
                if (!isMissingNumber(v))
                    out = floatText(v.toDouble(), decimals);
                break;
            case 8:
                if (v.isValid())
                    out = t.text(f);
                break;
            case 10:
            case 11:
                if (!isMissingNumber(v))
                    out = std::trunc(v.toDouble());
                break;
            case 12:
                if (!isMissingNumber(v))
                    out = v.toDouble();
                break;
            default:
                break;
            }
            if (width > 0 && out.isValid()) {
                bool cut = false;
                out = fitWidth(out.toString(), width, &cut);
                outcome.cut += cut ? 1 : 0;
            }
            values.append({ t.recNo(), out });
        }
    }

    if (inPlace)
        RedefineVariableInPlace(dm, project, source, definition);
    else
        AddDestinationVariable(dm, project, target, definition, false);

    {
        VfpTable& t = projectTable(dm);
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
                    if (!when.isValid() || when.date().year() < 1 || when.date().year() > 9999)
                        throw TableError(kBadValue, QStringLiteral("date out of range"));
                    if (code == 12)
                        t.setValue(f, when);
                    else
                        t.setValue(f, when.date());
                } else {
                    t.setValue(f, out);
                }
                t.post();
                ++outcome.converted;
            } catch (const TableError&) {
                t.cancel();
                ++outcome.refused;
            }
        }
    }

    if (VariableInfo* v = FindVariableInfo(dm.variables(), target)) {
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
    SaveVariableStructure(dm.variables(), project);
    SaveValueLabelsFile(dm.variables(), project);
    project.ProjectModified = true;

    QStringList notes;
    if (outcome.refused > 0)
        notes << QStringLiteral("%1 value(s) could not be stored in %2 and were left empty.").arg(outcome.refused).arg(target);
    if (outcome.cut > 0)
        notes << QStringLiteral("%1 text(s) were cut to %2 characters.").arg(outcome.cut).arg(width);
    ShowProgress(QString(), false, 0);
    if (!notes.isEmpty())
        ShowProgramMessage(notes.join(QLatin1Char('\n')));
    return outcome;
}

} // namespace vx

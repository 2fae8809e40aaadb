// A Stata data file as the import table of a new project.
#include "import/StataImport.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/project/TableStructure.h"
#include "data/stata/StataFile.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"

#include <QCoreApplication>
#include <QDate>

#include <cmath>

namespace vx
{

namespace
{
    // Copies a Stata data file into an import table, one field per variable and one row per
    // observation. StataFile decodes the file; ImportStataFile takes the variables from its
    // layout, builds field definitions and variable infos, then steps through the observations and
    // converts each value by its variable's kind. definitionOf fixes the field type, so the switch
    // in the row loop has to store values that match it. Variable i is field i + 1, because field
    // 0 holds the case id. A failure at any stage ends in fail, which removes the table.
    constexpr int kLongestStataText = 254;

    bool isLongText(const StataVariable& v)
    {
        // Must draw the same line as definitionOf: a fixed string of 254 bytes is a text field,
        // one of 255 a document. The row loop relies on it to choose between text and bytes.
        return v.kind == kStataLongString || (v.kind == kStataFixedString && int(v.width) > kLongestStataText);
    }

    // Definitions by kind of variable. Long texts are documents; fixed strings wider than a text field
    // (Stata allows 2045 bytes) become documents too rather than being cut.
    QString definitionOf(const QString& field, const StataVariable& v)
    {
        switch (v.kind) {
        case kStataFixedString:
            // A declared width of 0 still gives a field of one character.
            if (int(v.width) <= kLongestStataText)
                return field + QStringLiteral(",CHAR,%1").arg(std::max(1, int(v.width)));
            return field + QStringLiteral(",BINARY,10,NULL");
        case kStataLongString:
            return field + QStringLiteral(",BINARY,10,NULL");
        case kStataByte:
        case kStataLong:
        case kStataInt:
            return field + QStringLiteral(",INTEGER,4,NULL");
        case kStataDate:
        case kStataDateTime:
            return field + QStringLiteral(",DATE,8,NULL");
        default:
            return field + QStringLiteral(",DOUBLE,8,NULL");
        }
    }

    // A date or date-time value as a day: days since 1960 for "%td", milliseconds for "%tc"/"%tC".
    QDate stataDay(const StataVariable& v, double x)
    {
        // The format is looked at as well as the kind, so a value with a "%tc" format counts as
        // milliseconds whatever its kind.
        const bool ms = v.kind == kStataDateTime || v.format.contains(QLatin1String("%tc"))
            || v.format.contains(QLatin1String("%tC"));
        // A day has 86,400,000 milliseconds. 31,622,400,000 are 366 days and give 1 January 1961,
        // as 1960 was a leap year; rounding down puts -1 on 31 December 1959.
        const double days = std::floor(ms ? x / 86400000.0 : x);
        // Roughly 8,200 years either way, which keeps the cast and addDays in range. The invalid
        // date makes the caller leave the field empty.
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return QDate();
        return QDate(1960, 1, 1).addDays(qint64(days));
    }
} // namespace

bool ImportStataFile(const QString& path, const QString& tableBase, QString* error, QString* warning)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    StataFile stata;
    QString message;
    // Set before OpenFile so that its messages are caught; a later message replaces an earlier
    // one.
    stata.setMessageHandler([&](const QString& m) { message = m; });
    // The reason given is the handler's message, else the file's error text, else a general
    // sentence.
    if (!stata.OpenFile(path))
        return fail(message.isEmpty() ? (stata.ErrorString().isEmpty()
                            ? QCoreApplication::translate("vx::StataImport", "Invalid file or version.")
                            : stata.ErrorString())
                                      : message);
    // After a successful opening the message is only a warning. Without one the caller's text is
    // emptied.
    if (warning)
        *warning = message;
    // A reference into stata's layout, so it is good only as long as stata lives and keeps that
    // layout.
    const std::vector<StataVariable>& vars = stata.Layout().vars;
    if (int(vars.size()) + 1 > kMaxTableVariables)
        return fail(QCoreApplication::translate("vx::StataImport", "Too many variables - maximum 2030"));

    QSet<QString> given { QStringLiteral("R3C_N0") };
    QStringList defs { QStringLiteral("R3C_N0,CHAR,12") };
    QList<VariableInfo> list;
    VariableInfo id;
    id.name = QStringLiteral("R3C_N0");
    list.append(id);
    for (size_t i = 0; i < vars.size(); ++i) {
        const StataVariable& v = vars[i];
        VariableInfo info;
        info.name = MakeImportFieldName(v.name, int(i + 1), given);
        info.shortDescription = !v.label.isEmpty() ? v.label : (info.name != v.name.toUpper() ? v.name : QString());
        // A variable may name a label set that the file does not hold; it then gets no labels. A
        // label reads like "1 = 'Yes'".
        const auto set = stata.Layout().labelSets.find(v.labelSet);
        if (!v.labelSet.isEmpty() && set != stata.Layout().labelSets.end())
            for (const StataLabel& l : set->second)
                info.valueLabels << QStringLiteral("%1 = '%2'").arg(l.value).arg(l.label);
        if (isLongText(v))
            info.decimals = 1; // a document, not a picture
        defs << definitionOf(info.name, v);
        list.append(info);
    }

    const QString table = tableBase + QStringLiteral(".dbf");
    RemoveImportTable(tableBase);
    try {
        VfpTableFiles::create(table, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(table);
        stata.First();
        // Two bounds: the loop ends at the stated number of observations or at the end of the
        // data, whichever comes first. First() has to come before it.
        for (qint64 n = 0; n < stata.ObsCount() && !stata.Eof(); ++n, stata.Next()) {
            t.append();
            t.setValue(0, MakeRandomId());
            for (size_t i = 0; i < vars.size(); ++i) {
                const StataVariable& v = vars[i];
                const int field = int(i + 1);
                switch (v.kind) {
                case kStataFixedString:
                case kStataLongString: {
                    const QString s = stata.GetString(int(i), false);
                    // A document takes UTF-8 bytes and a text field the string itself; an empty
                    // string leaves either one unset.
                    if (!s.isEmpty())
                        t.setValue(field, isLongText(v) ? QVariant(s.toUtf8()) : QVariant(s));
                    break;
                }
                case kStataByte:
                case kStataLong:
                case kStataInt: {
                    const qint32 x = stata.GetInteger(int(i), false);
                    // StataFile reports a missing value as this special number; storing it would
                    // turn a gap into data.
                    if (x != StataFile::MissingInteger)
                        t.setValue(field, x);
                    break;
                }
                case kStataDate:
                case kStataDateTime: {
                    const double x = stata.GetFloat(int(i), false);
                    // The missing mark is tested before the conversion, because stataDay would
                    // treat it as an ordinary number. Missing and out-of-range dates both end as
                    // an invalid day and an empty field.
                    const QDate d = x == StataFile::MissingNumber ? QDate() : stataDay(v, x);
                    if (d.isValid())
                        t.setValue(field, d);
                    break;
                }
                default: {
                    const double x = stata.GetFloat(int(i), false);
                    if (x != StataFile::MissingNumber)
                        t.setValue(field, x);
                    break;
                }
                }
            }
            t.post();
        }
        // Closing belongs in the try block, so that an error while closing also leads to the
        // clean-up in fail.
        t.close();
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::StataImport", "The import table %1 cannot be written: %2")
                        .arg(table, QString::fromUtf8(e.what())));
    }

    // Every variable keeps its own labels: the link column stays -1.
    if (const QString why = WriteImportSideFiles(tableBase, list); !why.isEmpty())
        return fail(why);
    return true;
}

} // namespace vx

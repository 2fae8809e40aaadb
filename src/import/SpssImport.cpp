// An SPSS data file as the import table of a new project, read with libreadstat.
#include "import/SpssImport.h"

#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

#include <readstat.h>

#include <cmath>
#include <limits>

namespace vx
{

namespace
{
    // Reads an SPSS file through libreadstat's callbacks into an SpssData and writes that as an
    // import table. During ReadSpssData, onVariable builds the columns, onValue fills the cells
    // and onValueLabel collects the labels; they reach the result through one ParseState.
    // ImportSpssFile then goes over the columns twice, first to choose each field kind from format
    // and values, then to build the definitions and variable infos, and writes the rows last.
    // Variable c is field c + 1 throughout, because field 0 holds the case id, and kinds and
    // widths run parallel to the variables.
    constexpr int kLongestTextField = 254;
    // No file of the program's size limits has more cells than this; a damaged header that claims
    // more stops the reading instead of filling memory.
    constexpr qint64 kMostCells = qint64(1) << 31;

    // Shared by the handlers during one parse. data belongs to the caller of ReadSpssData, error
    // explains why a handler aborted, and cells counts the values of the whole file, not of one
    // case.
    struct ParseState {
        SpssData* data = nullptr;
        QString error;
        qint64 cells = 0;
    };

    // ---- readstat's input through a QIODevice (a file for imports, a buffer for the fuzzer)

    int deviceOpen(const char*, void*)
    {
        // The device arrives open and stays the caller's, so opening and closing have nothing to
        // do but report success.
        return 0;
    }
    int deviceClose(void*)
    {
        return 0;
    }
    readstat_off_t deviceSeek(readstat_off_t offset, readstat_io_flags_t whence, void* io)
    {
        auto* d = static_cast<QIODevice*>(io);
        qint64 target = offset;
        if (whence == READSTAT_SEEK_CUR)
            target += d->pos();
        else if (whence == READSTAT_SEEK_END)
            target += d->size();
        // The target is absolute by now. In a device of 1000 bytes, -10 from the end gives 990;
        // 1000 itself is allowed as the end position, 1001 is refused.
        if (target < 0 || target > d->size() || !d->seek(target))
            return -1;
        return readstat_off_t(target);
    }
    ssize_t deviceRead(void* buffer, size_t bytes, void* io)
    {
        // QIODevice's results fit as they are: the number of bytes read, which may be fewer than
        // asked for, or -1 for an error.
        return ssize_t(static_cast<QIODevice*>(io)->read(static_cast<char*>(buffer), qint64(bytes)));
    }
    readstat_error_t deviceUpdate(long, readstat_progress_handler, void*, void*)
    {
        return READSTAT_OK;
    }

    QString utf8(const char* text)
    {
        return text ? QString::fromUtf8(text) : QString();
    }

    // String values are padded with blanks to their variable's width.
    QString withoutTrailingBlanks(QString text)
    {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    }

    int onVariable(int index, readstat_variable_t* variable, const char* labelSet, void* context)
    {
        auto* state = static_cast<ParseState*>(context);
        SpssVariable v;
        v.name = utf8(readstat_variable_get_name(variable));
        v.label = utf8(readstat_variable_get_label(variable));
        v.format = utf8(readstat_variable_get_format(variable));
        v.labelSet = utf8(labelSet);
        v.isString = readstat_variable_get_type_class(variable) == READSTAT_TYPE_CLASS_STRING;
        // The width is the file's claim; it is capped at 1,048,576 before the cast so that it fits
        // an int.
        v.width = int(std::min<size_t>(readstat_variable_get_storage_width(variable), 1u << 20));
        const int ranges = readstat_variable_get_missing_ranges_count(variable);
        for (int i = 0; i < ranges; ++i) {
            const readstat_value_t lo = readstat_variable_get_missing_range_lo(variable, i);
            const readstat_value_t hi = readstat_variable_get_missing_range_hi(variable, i);
            if (v.isString) {
                if (readstat_value_type_class(lo) != READSTAT_TYPE_CLASS_STRING)
                    continue;
                const QString a = withoutTrailingBlanks(utf8(readstat_string_value(lo)));
                const QString b = withoutTrailingBlanks(utf8(readstat_string_value(hi)));
                // A single missing value arrives as a range with equal ends. Trailing blanks are
                // gone from both, so "NA" and "NA  " agree. Text ranges with different ends and
                // blank values are dropped.
                if (a == b && !a.isEmpty() && v.missingValues.size() < 3)
                    v.missingValues << a;
                continue;
            }
            const double a = readstat_double_value(lo), b = readstat_double_value(hi);
            // Equal ends make a discrete value, written with up to 15 digits: 9.0 becomes "9" and
            // 99.5 stays "99.5". Rising ends make a range. NaN fails both comparisons and is left
            // out.
            if (a == b && std::isfinite(a)) {
                if (v.missingValues.size() < 3)
                    v.missingValues << QString::number(a, 'g', 15);
            } else if (a < b) {
                v.missingRanges.append({ a, b });
            }
        }
        // onValue uses readstat's index to address this list, so a variable must land exactly at
        // its own index.
        if (index != state->data->variables.size()) {
            state->error = QCoreApplication::translate("vx::SpssImport", "variable %1 is out of order").arg(index + 1);
            return READSTAT_HANDLER_ABORT;
        }
        state->data->variables.append(v);
        return READSTAT_HANDLER_OK;
    }

    int onValue(int obsIndex, readstat_variable_t* variable, readstat_value_t value, void* context)
    {
        auto* state = static_cast<ParseState*>(context);
        SpssData& data = *state->data;
        const int column = readstat_variable_get_index(variable);
        // obsIndex may equal the number of cases, which starts the next one, but may not skip any.
        // The cell count comes last in the chain, so it grows only for values that fit.
        if (column < 0 || column >= data.variables.size() || obsIndex < 0 || obsIndex > data.cases.size()
            || ++state->cells > kMostCells) {
            state->error
                = QCoreApplication::translate("vx::SpssImport", "case %1 does not fit the variables").arg(obsIndex + 1);
            return READSTAT_HANDLER_ABORT;
        }
        // A new case starts with nulls in each column, so a value that is never set reads as
        // system-missing.
        if (obsIndex == data.cases.size())
            data.cases.append(QVariantList(data.variables.size()));
        QVariantList& row = data.cases[obsIndex];
        if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_STRING) {
            const QString s = utf8(readstat_string_value(value));
            if (!s.isEmpty())
                row[column] = s;
        } else if (!readstat_value_is_system_missing(value)) {
            const double x = readstat_double_value(value);
            if (std::isfinite(x))
                row[column] = x;
        }
        return READSTAT_HANDLER_OK;
    }

    int onValueLabel(const char* set, readstat_value_t value, const char* label, void* context)
    {
        auto* state = static_cast<ParseState*>(context);
        if (readstat_value_type_class(value) == READSTAT_TYPE_CLASS_STRING) {
            // The key is trimmed just as onVariable trims missing texts, so the same value is
            // spelled alike in both places.
            state->data->labelSets[utf8(set)].append(
                { withoutTrailingBlanks(utf8(readstat_string_value(value))), utf8(label) });
            return READSTAT_HANDLER_OK;
        }
        // A label for system-missing has no value it could be written with. It is passed over with
        // OK, because any other result would stop the parse.
        if (readstat_value_is_system_missing(value))
            return READSTAT_HANDLER_OK;
        const double x = readstat_double_value(value);
        if (std::isfinite(x))
            state->data->labelSets[utf8(set)].append({ QString::number(x, 'g', 15), utf8(label) });
        return READSTAT_HANDLER_OK;
    }

    bool isWholeNumber(double x)
    {
        // The lower bound is strict: -2147483648 is refused while 2147483647 passes. NaN fails the
        // first comparison, infinities one of the bounds.
        return std::floor(x) == x && x > double(std::numeric_limits<qint32>::min())
            && x <= double(std::numeric_limits<qint32>::max());
    }

    // ImportSpssFile switches over these twice, for the field definition and for storing the
    // value; a new kind needs a case in both.
    enum class SpssFieldKind { Text, Document, Integer, Double, Date };

    // A day from SPSS's date value: seconds since 14 October 1582.
    QDate spssDay(double seconds)
    {
        // Rounding down drops the time of day, also for values before the start: 129600 seconds
        // are 1.5 days and give 15 October 1582, while -1 gives 13 October.
        const double days = std::floor(seconds / 86400.0);
        // About 10,950 years either way. The bound keeps the cast to qint64 and the calendar
        // arithmetic in range; beyond it the invalid date leaves the field empty.
        if (!std::isfinite(days) || std::fabs(days) > 4.0e6)
            return QDate();
        return QDate(1582, 10, 14).addDays(qint64(days));
    }
} // namespace

bool IsSpssDateFormat(const QString& format)
{
    static const QStringList dates { "DATE", "ADATE", "EDATE", "JDATE", "SDATE", "QYR", "MOYR", "WKYR", "DATETIME",
        "YMDHMS" };
    static const QRegularExpression head(QStringLiteral("^([A-Z]+)"));
    // The leading letters are compared as a whole word: "DATE11" gives "DATE" and is a date,
    // "TIME8" gives "TIME" and stays a number. A format without leading letters gives an empty
    // text, which is not in the list.
    return dates.contains(head.match(format.toUpper()).captured(1));
}

int SpssFormatDecimals(const QString& format)
{
    const qsizetype dot = format.indexOf(QLatin1Char('.'));
    // "F8.2" gives 2 and "F8" gives 0. Digits that do not read as a number count as 0, and
    // "F40.20" is cut to 16.
    return dot < 0 ? 0 : std::clamp(format.mid(dot + 1).toInt(), 0, 16);
}

bool ReadSpssData(QIODevice& device, SpssData& data, QString* error)
{
    // The handlers append to data, so remains of an earlier read would shift the columns.
    data = SpssData();
    ParseState state;
    state.data = &data;
    readstat_parser_t* parser = readstat_parser_init();
    if (!parser) {
        if (error)
            *error = QCoreApplication::translate("vx::SpssImport", "out of memory");
        return false;
    }
    readstat_set_open_handler(parser, &deviceOpen);
    readstat_set_close_handler(parser, &deviceClose);
    readstat_set_seek_handler(parser, &deviceSeek);
    readstat_set_read_handler(parser, &deviceRead);
    readstat_set_update_handler(parser, &deviceUpdate);
    // readstat keeps two contexts apart: the device goes to the seek and read handlers, the
    // ParseState given to readstat_parse_sav goes to the variable, value and label handlers.
    readstat_set_io_ctx(parser, &device);
    readstat_set_variable_handler(parser, &onVariable);
    readstat_set_value_handler(parser, &onValue);
    readstat_set_value_label_handler(parser, &onValueLabel);
    // Names, labels and values are asked for in UTF-8, whatever the file's encoding, because
    // utf8() decodes them as such.
    readstat_set_handler_character_encoding(parser, "UTF-8");
    device.seek(0);
    const readstat_error_t result = readstat_parse_sav(parser, "", &state);
    readstat_parser_free(parser);
    if (result != READSTAT_OK) {
        // A handler's own message is preferred, since readstat would only say that a callback
        // aborted the parse.
        if (error)
            *error = !state.error.isEmpty() ? state.error : QString::fromUtf8(readstat_error_message(result));
        data = SpssData();
        return false;
    }
    return true;
}

bool ImportSpssFile(const QString& path, const QString& tableBase, QString* error)
{
    const QString file = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    SpssData data;
    {
        // The surrounding block closes the file before the table is written; only data lives on.
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return fail(
                QCoreApplication::translate("vx::SpssImport", "%1 cannot be read: %2").arg(path, f.errorString()));
        QString why;
        if (!ReadSpssData(f, data, &why))
            return fail(
                QCoreApplication::translate("vx::SpssImport", "%1 is not an SPSS data file that can be read: %2")
                    .arg(file, why));
    }
    // The extra one is the id field. The message spells out its maximum, so it has to follow
    // kMaxTableVariables.
    if (data.variables.size() + 1 > kMaxTableVariables)
        return fail(QCoreApplication::translate("vx::SpssImport", "Too many variables - maximum 2030"));

    // Each variable's field kind; numbers look at their values.
    QList<SpssFieldKind> kinds;
    QList<int> widths;
    for (int c = 0; c < data.variables.size(); ++c) {
        const SpssVariable& v = data.variables.at(c);
        if (v.isString) {
            // The width in the file counts bytes in the file's encoding, and UTF-8 may need more:
            // a "ü" takes one byte in Latin-1 and two here. The longest value therefore widens the
            // field, and an empty variable still gets one byte.
            int width = std::max(1, v.width);
            for (const QVariantList& row : data.cases)
                width = std::max(width, int(row.at(c).toString().toUtf8().size()));
            kinds << (width > kLongestTextField ? SpssFieldKind::Document : SpssFieldKind::Text);
            widths << width;
            continue;
        }
        // A placeholder that keeps widths aligned with the columns.
        widths << 0;
        if (IsSpssDateFormat(v.format)) {
            kinds << SpssFieldKind::Date;
            continue;
        }
        // The format only makes a whole-number column possible; the loop drops the idea at the
        // first value that does not fit. An F8.0 column with 1, 2 and a null is Integer; a single
        // 2.5 or 3000000000 makes it Double.
        bool whole = SpssFormatDecimals(v.format) == 0;
        for (int r = 0; whole && r < data.cases.size(); ++r) {
            const QVariant& x = data.cases.at(r).at(c);
            whole = x.isNull() || isWholeNumber(x.toDouble());
        }
        // A missing value such as 99.5 could not be matched in an integer field, so it makes the
        // column Double as well.
        for (const QString& m : v.missingValues)
            whole = whole && isWholeNumber(m.toDouble());
        kinds << (whole ? SpssFieldKind::Integer : SpssFieldKind::Double);
    }

    // The id comes first in given, defs and list, which keeps the later entries at position c + 1
    // and makes its name known as taken to MakeImportFieldName.
    QSet<QString> given { QStringLiteral("R3C_N0") };
    QStringList defs { QStringLiteral("R3C_N0,CHAR,12") };
    QList<VariableInfo> list;
    VariableInfo id;
    id.name = QStringLiteral("R3C_N0");
    list.append(id);
    for (int c = 0; c < data.variables.size(); ++c) {
        const SpssVariable& v = data.variables.at(c);
        VariableInfo info;
        info.name = MakeImportFieldName(v.name, c + 1, given);
        // Without a label, the original name is kept as the description when the field name
        // differs by more than case: "income" as INCOME needs none.
        info.shortDescription = !v.label.isEmpty() ? v.label : (info.name != v.name.toUpper() ? v.name : QString());
        QStringList missing = v.missingValues;
        if (kinds.at(c) == SpssFieldKind::Integer)
            for (const auto& [lo, hi] : v.missingRanges) {
                // A range of whole numbers fits the three missing values when it holds few enough of them.
                const double first = std::ceil(lo), last = std::floor(hi);
                // 7 THRU 9 holds 9 - 7 + 1 = 3 values and fits; with 99 already listed it would be
                // 4, and the whole range is left out instead of a part of it. Ranges with an
                // infinite end are skipped here too.
                if (!std::isfinite(first) || !std::isfinite(last) || last < first
                    || last - first + 1 + missing.size() > 3)
                    continue;
                for (double x = first; x <= last; ++x)
                    if (!missing.contains(QString::number(x, 'g', 15)))
                        missing << QString::number(x, 'g', 15);
            }
        // value() gives an empty text past the end, so fewer than three missing values need no
        // check.
        info.missing1 = missing.value(0);
        info.missing2 = missing.value(1);
        info.missing3 = missing.value(2);
        if (!v.labelSet.isEmpty())
            for (const auto& [value, text] : data.labelSets.value(v.labelSet))
                info.valueLabels << QStringLiteral("%1 = '%2'").arg(value, text);
        switch (kinds.at(c)) {
        case SpssFieldKind::Text:
            defs << info.name + QStringLiteral(",CHAR,%1").arg(widths.at(c));
            break;
        case SpssFieldKind::Document:
            defs << info.name + QStringLiteral(",BINARY,10,NULL");
            info.decimals = 1; // a document, not a picture
            break;
        case SpssFieldKind::Integer:
            defs << info.name + QStringLiteral(",INTEGER,4,NULL");
            break;
        case SpssFieldKind::Double:
            defs << info.name + QStringLiteral(",DOUBLE,8,NULL");
            info.decimals = SpssFormatDecimals(v.format);
            break;
        case SpssFieldKind::Date:
            defs << info.name + QStringLiteral(",DATE,8,NULL");
            break;
        }
        list.append(info);
    }

    const QString table = tableBase + QStringLiteral(".dbf");
    // Files already under this base name are removed first, so that none of them is mixed with the
    // new table.
    RemoveImportTable(tableBase);
    try {
        VfpTableFiles::create(table, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(table);
        for (const QVariantList& row : data.cases) {
            t.append();
            t.setValue(0, MakeRandomId());
            for (int c = 0; c < data.variables.size(); ++c) {
                const QVariant& x = row.at(c);
                if (x.isNull())
                    continue;
                switch (kinds.at(c)) {
                case SpssFieldKind::Text:
                    t.setValue(c + 1, x.toString());
                    break;
                case SpssFieldKind::Document:
                    // The field is binary, so it gets the UTF-8 bytes and not a string.
                    t.setValue(c + 1, QVariant(x.toString().toUtf8()));
                    break;
                case SpssFieldKind::Integer:
                    // The cast loses nothing: a column is Integer only after each of its values
                    // passed isWholeNumber.
                    t.setValue(c + 1, qint32(x.toDouble()));
                    break;
                case SpssFieldKind::Double:
                    t.setValue(c + 1, x.toDouble());
                    break;
                case SpssFieldKind::Date: {
                    const QDate d = spssDay(x.toDouble());
                    if (d.isValid())
                        t.setValue(c + 1, d);
                    break;
                }
                }
            }
            t.post();
        }
        // Closed inside the try block, so an exception thrown on closing is reported too. On any
        // exception t is destroyed before fail removes the files.
        t.close();
    } catch (const std::exception& e) {
        return fail(QCoreApplication::translate("vx::SpssImport", "The import table %1 cannot be written: %2")
                        .arg(table, QString::fromUtf8(e.what())));
    }

    // Every variable keeps its own labels: the link column stays -1.
    if (const QString why = WriteImportSideFiles(tableBase, list); !why.isEmpty())
        return fail(why);
    return true;
}

} // namespace vx

// The table writers: the family's common part, delimited text, the xBase table and Stata.
#include "data/writers/TableWriter.h"

#include "common/files/AtomicFile.h"
#include "data/stata/StataFile.h"
#include "data/stata/StataFormat.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/writers/TableWriterFormats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTime>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vx
{

// ---------------------------------------------------------------- values

QString shortestNumberText(double x)
{
    // std::to_chars gives the shortest digits that read back as the same double, so 0.1 stays
    // "0.1". That form takes at most 24 characters, which is why the 64-byte buffer needs no
    // overflow check. Infinities and NaN become an empty text.
    if (!std::isfinite(x))
        return QString();
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

double daySerial(const QVariant& cell)
{
    static const QDate epoch(1899, 12, 30);
    if (cell.typeId() == QMetaType::QDate)
        return double(epoch.daysTo(cell.toDate()));
    if (cell.typeId() == QMetaType::QDateTime) {
        const QDateTime t = cell.toDateTime();
        return double(epoch.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
    }
    if (cell.typeId() == QMetaType::QTime)
        return cell.toTime().msecsSinceStartOfDay() / 86400000.0;
    return cell.toDouble();
}

namespace
{
    // What counts as no value: invalid, null, or a double that is not finite or equals Stata's
    // missing number. The xBase and Stata writers skip such cells and cellText gives an empty text
    // for them.
    bool isEmptyCell(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return true;
        if (v.typeId() == QMetaType::Double
            && (!std::isfinite(v.toDouble()) || v.toDouble() == StataFile::MissingNumber))
            return true;
        return false;
    }
} // namespace

QString cellText(const QVariant& cell, const TableColumn& column, bool fullPrecision)
{
    if (isEmptyCell(cell))
        return QString();
    switch (cell.typeId()) {
    case QMetaType::Double: {
        const double x = cell.toDouble();
        // Fixed decimals apply only when the column declares them and full precision is not asked
        // for: with decimals 2, 1.5 becomes "1.50", otherwise "1.5". More than 15 decimals are not
        // printed this way.
        if (!fullPrecision && column.decimals >= 0)
            return QString::number(x, 'f', std::min(column.decimals, 15));
        return shortestNumberText(x);
    }
    case QMetaType::Float:
        return shortestNumberText(double(cell.toFloat()));
    case QMetaType::Bool:
        return cell.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return cell.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QTime:
        return cell.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return cell.toString();
    }
}

TableLimits tableLimits(TableFormat format)
{
    switch (format) {
    case TableFormat::Xls:
        return { 256, 65536 };
    case TableFormat::Xlsx:
        return { 16384, 1048576 };
    case TableFormat::Ods:
        return { 1024, 1048576 };
    case TableFormat::Dbf:
        // A Visual FoxPro table takes 255 fields, one fewer once a field may be null, and
        // beginTable makes every field nullable.
        return { 254, -1 };
    case TableFormat::Stata8:
        return { 2047, -1 };
    case TableFormat::Stata13:
    case TableFormat::Stata14:
        return { 32767, -1 };
    default:
        return {};
    }
}

int stataReleaseGroup(TableFormat format)
{
    switch (format) {
    case TableFormat::Stata8:
        return kStata8;
    case TableFormat::Stata13:
        return kStata13;
    case TableFormat::Stata14:
        return kStata14;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- the family

TableWriter::~TableWriter() = default;

// Keeps the first message and ignores later ones, since a follow-up failure would hide the cause.
// It answers false so that callers can return it directly.
bool TableWriter::fail(const QString& message)
{
    if (!m_failed)
        m_error = message;
    m_failed = true;
    return false;
}

// Keeps one tally per limit, in the order the limits first occur; notes turns each into one
// sentence. A cell is counted once however much it lost.
void TableWriter::countCut(int limit)
{
    for (auto& c : m_cuts)
        if (c.first == limit) {
            ++c.second;
            return;
        }
    m_cuts.append({ limit, 1 });
}

QStringList TableWriter::notes() const
{
    QStringList out;
    for (const auto& c : m_cuts)
        out << (c.second == 1
                ? QCoreApplication::translate("vx::TableWriter", "One text was cut to %1 characters.").arg(c.first)
                : QStringLiteral("%1 texts were cut to %2 characters.").arg(c.second).arg(c.first));
    return out;
}

bool TableWriter::begin(const QList<TableColumn>& columns)
{
    m_columns = columns;
    m_begun = true;
    if (m_columns.isEmpty())
        return fail(QCoreApplication::translate("vx::TableWriter", "There is no column to write."));
    try {
        // A doBegin that answers false may have set m_error or not; the general sentence covers
        // the second case. If fail already ran inside it, the message recorded there stays.
        return doBegin()
            || fail(m_error.isEmpty() ? QCoreApplication::translate("vx::TableWriter", "Cannot create %1").arg(m_path)
                                      : m_error);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

// Rows are taken only between a successful begin and finish or discard; after a first failure each
// further call answers false without reaching the format. m_rows counts the rows that doWriteRow
// accepted.
bool TableWriter::writeRow(const TableRow& row)
{
    if (m_failed || !m_begun || m_finished)
        return false;
    try {
        if (!doWriteRow(row))
            return fail(m_error);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    ++m_rows;
    return true;
}

bool TableWriter::finish()
{
    if (m_finished)
        return !m_failed;
    if (m_failed || !m_begun) {
        discard();
        return false;
    }
    // Marked before the format's own work, so a second call cannot run doFinish again. When
    // doFinish fails or throws, the error is recorded first and doDiscard then clears up.
    m_finished = true;
    try {
        if (doFinish())
            return true;
        fail(m_error);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    doDiscard();
    return false;
}

// May follow a finish that failed and has already discarded, as in writeTable, so each doDiscard
// has to bear being called twice.
void TableWriter::discard()
{
    m_finished = true;
    doDiscard();
}

namespace tablewriters
{

    // Builds a hidden name in the target's own folder, where a rename does not have to cross file
    // systems. Eight random letters keep two writes to the same target apart: report.sav gives
    // something like .report.sav.kqzhwtab.part.sav.
    QString partialPath(const QString& target, const QString& suffix)
    {
        const QFileInfo fi(target);
        QString letters;
        for (int i = 0; i < 8; ++i)
            letters += QLatin1Char(char('a' + QRandomGenerator::global()->bounded(26)));
        return fi.absoluteDir().filePath(QStringLiteral(".%1.%2.part%3").arg(fi.fileName(), letters, suffix));
    }

    // On a failed rename the file at from is deleted, so callers have nothing to clean up. Once
    // the rename has worked the new file bears the target's name, and the result is that of
    // SyncFolder.
    bool renameIntoPlace(const QString& from, const QString& target, QString* error)
    {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(target).constData()) != 0) {
            if (error)
                *error = QCoreApplication::translate("vx::TableWriter", "Cannot write %1: %2")
                             .arg(target, SystemErrorText(errno));
            QFile::remove(from);
            return false;
        }
        return SyncFolder(QFileInfo(target).absolutePath(), error);
    }

} // namespace tablewriters

namespace
{

    // ------------------------------------------------------------ delimited text

    class DelimitedWriter : public TableWriter
    {
    public:
        DelimitedWriter(const QString& path, const TableWriteOptions& options, QChar separator)
            : TableWriter(path, options)
            , m_separator(separator)
            , m_file(path)
        {
        }

    protected:
        bool doBegin() override
        {
            if (!m_file.open(QIODevice::WriteOnly)) {
                m_error = QCoreApplication::translate("vx::TableWriter", "Cannot create %1: %2")
                              .arg(m_path, m_file.cause());
                return false;
            }
            QStringList names;
            for (const TableColumn& c : m_columns)
                names << field(c.name, false);
            return writeLine(names);
        }

        bool doWriteRow(const TableRow& row) override
        {
            QStringList fields;
            fields.reserve(m_columns.size());
            for (qsizetype i = 0; i < m_columns.size(); ++i) {
                const TableColumn& c = m_columns[i];
                // A row shorter than the column list yields invalid values, which become empty
                // fields, so each line has as many fields as the title line.
                const QVariant v = row.value(i);
                const bool text = c.kind == CellKind::Text || c.kind == CellKind::LongText;
                fields << field(cellText(v, c, m_options.fullPrecision), text && m_options.quoteAllTexts);
            }
            return writeLine(fields);
        }

        bool doFinish() override
        {
            if (!m_file.commit()) {
                m_error = m_file.errorString();
                return false;
            }
            return true;
        }

        void doDiscard() override { m_file.discard(); }

    private:
        QString field(QString value, bool quote) const
        {
            if (m_separator == QLatin1Char('\t')) {
                // A TAB or a line break inside a value would start a new field or row.
                for (QChar& ch : value)
                    if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                        ch = QLatin1Char(' ');
                return value; // tab mode quotes nothing
            } else if (!quote
                && !(value.contains(m_separator) || value.contains(QLatin1Char('"'))
                    || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))))
                return value;
            // Reached when quotes are forced or when the value holds the separator, a quote or a
            // line break. Inner quotes are doubled: 5" pipe, steel is written as "5"" pipe,
            // steel".
            value.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + value + QLatin1Char('"');
        }

        bool writeLine(const QStringList& fields)
        {
            QByteArray line = fields.join(m_separator).toUtf8();
            line += m_options.crlf ? "\r\n" : "\n";
            // A line goes out in one write and its byte count is compared, so a partly written
            // line counts as a failure.
            if (m_file.write(line) != line.size()) {
                m_error
                    = QCoreApplication::translate("vx::TableWriter", "Cannot write %1: %2").arg(m_path, m_file.cause());
                return false;
            }
            return true;
        }

        QChar m_separator;
        AtomicFile m_file;
    };

    // ------------------------------------------------------------ xBase table

    // Field names of a table: upper case, letters, digits and "_", a letter first, at most 10 characters,
    // each once.
    QStringList tableFieldNames(const QList<TableColumn>& columns)
    {
        QStringList out;
        QSet<QString> used;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            QString n;
            // A run of other characters leaves a single "_", so "Net (%)" becomes NET_. Accented
            // letters fall under this too, as only A-Z, digits and "_" are kept.
            for (QChar ch : columns[i].name.trimmed().toUpper()) {
                if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
                    || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'))
                    n += ch;
                else if (!n.endsWith(QLatin1Char('_')))
                    n += QLatin1Char('_');
            }
            // The F goes in before the cut to 10: "2019 sales" becomes 2019_SALES, then
            // F2019_SALES and finally F2019_SALE.
            if (n.isEmpty() || !(n[0] >= QLatin1Char('A') && n[0] <= QLatin1Char('Z')))
                n.prepend(QLatin1Char('F'));
            n.truncate(10);
            if (n.compare(QLatin1String("_NULLFLAGS"), Qt::CaseInsensitive) == 0)
                n = QStringLiteral("NULLFLAGS");
            QString candidate = n;
            // The counter takes its room from the end of the name: a second F2019_SALE becomes
            // F2019_SA_1, and from 10 on 7 characters are kept, so the length stays within 10.
            for (int k = 1; used.contains(candidate); ++k) {
                const QString digits = QString::number(k);
                candidate = n.left(10 - int(digits.size()) - 1) + QLatin1Char('_') + digits;
            }
            used.insert(candidate);
            out << candidate;
        }
        return out;
    }

    class DbfWriter : public TableWriter
    {
    public:
        using TableWriter::TableWriter;
        // Removes the unfinished table when the writer goes away without finish. It has to happen
        // here, as the base destructor can no longer reach this class's doDiscard.
        ~DbfWriter() override { doDiscard(); }

    protected:
        // The table engine's failures name the files it writes, the hidden new ones beside the target;
        // the user is told of the files they chose.
        bool doBegin() override
        {
            return named([this] { return beginTable(); });
        }
        bool doWriteRow(const TableRow& row) override
        {
            return named([this, &row] { return writeTableRow(row); });
        }
        bool doFinish() override
        {
            return named([this] { return finishTable(); });
        }

    private:
        QString finalMemoPath() const
        {
            // The memo file follows the table's spelling: DATA.DBF gets DATA.FPT, while a.b.dbf
            // gets a.b.fpt since only the last extension is dropped.
            return QFileInfo(m_path).absoluteDir().filePath(
                QFileInfo(m_path).completeBaseName() + (m_path.endsWith(QLatin1String(".DBF")) ? ".FPT" : ".fpt"));
        }
        // Runs a step and turns an exception into fail with the message's paths exchanged. It
        // catches here, before the base class does, because only this class knows which names the
        // user should read.
        template <typename Step> bool named(Step step)
        {
            try {
                return step();
            } catch (const std::exception& e) {
                const QString partial = m_partial;
                QString message = QString::fromUtf8(e.what());
                if (!partial.isEmpty()) {
                    const QList<QPair<QString, QString>> names { { VfpTableFiles::memoPathFor(partial),
                                                                     finalMemoPath() },
                        { partial, m_path }, { m_path, m_path } };
                    // For each name the longer suffixes are replaced first and the bare name last;
                    // the other way round ".vxnew" would remain behind the chosen name.
                    for (const auto& [written, chosen] : names)
                        for (const QLatin1String suffix :
                            { QLatin1String(".vxnew"), QLatin1String(".vxjournal"), QLatin1String("") })
                            message.replace(written + suffix, chosen);
                }
                return fail(message);
            }
        }

        bool beginTable()
        {
            const QStringList names = tableFieldNames(m_columns);
            QList<FieldDefinition> defs;
            for (qsizetype i = 0; i < m_columns.size(); ++i) {
                const TableColumn& c = m_columns[i];
                FieldDefinition d;
                d.name = names[i];
                d.nullable = true;
                switch (c.kind) {
                case CellKind::Text:
                    d.type = 'C';
                    // A character field holds at most 254 bytes; an undeclared width gets all of
                    // them.
                    d.length = c.width > 0 ? std::min(c.width, 254) : 254;
                    break;
                case CellKind::LongText:
                    d.type = 'M';
                    d.length = 4;
                    break;
                case CellKind::Integer:
                    d.type = 'I';
                    d.length = 4;
                    break;
                case CellKind::Float:
                    d.type = 'B';
                    d.length = 8;
                    d.decimals = std::clamp(c.decimals < 0 ? 4 : c.decimals, 0, 18);
                    break;
                case CellKind::Boolean:
                    d.type = 'L';
                    d.length = 1;
                    break;
                case CellKind::Date:
                    d.type = 'D';
                    d.length = 8;
                    break;
                case CellKind::DateTime:
                    d.type = 'T';
                    d.length = 8;
                    break;
                // Kept as text, since xBase has no type for a time alone; "hh:mm:ss" from cellText
                // is exactly 8 characters.
                case CellKind::Time:
                    d.type = 'C';
                    d.length = 8;
                    break;
                }
                defs << d;
                m_lengths << (d.type == 'C' ? d.length : 0);
            }
            // m_partial is set before create runs, so that doDiscard finds what a creation that
            // throws leaves behind.
            m_partial = tablewriters::partialPath(m_path, QStringLiteral(".dbf"));
            VfpTableFiles::create(m_partial, defs);
            m_table.open(m_partial);
            return true;
        }

        bool writeTableRow(const TableRow& row)
        {
            m_table.append();
            for (qsizetype i = 0; i < m_columns.size(); ++i) {
                const QVariant v = row.value(i);
                if (isEmptyCell(v))
                    continue;
                const TableColumn& c = m_columns[i];
                switch (c.kind) {
                case CellKind::Text: {
                    QString t = cellText(v, c, true);
                    // The column holds bytes of UTF-8: cut whole characters until it fits.
                    if (t.toUtf8().size() > m_lengths[i]) {
                        // chop works on UTF-16 units, so a surrogate pair goes as a whole. With a
                        // limit of 5, "abcdé" has 6 bytes and loses its é, leaving 4.
                        while (!t.isEmpty() && t.toUtf8().size() > m_lengths[i])
                            t.chop(t.size() >= 2 && t[t.size() - 1].isLowSurrogate() ? 2 : 1);
                        countCut(m_lengths[i]);
                    }
                    m_table.setValue(int(i), t);
                    break;
                }
                case CellKind::LongText:
                case CellKind::Time:
                    m_table.setValue(int(i), cellText(v, c, true));
                    break;
                case CellKind::Integer:
                    // A double is rounded to the nearest whole number; under the default rounding
                    // mode halves go to the even one, 2.5 to 2 and 3.5 to 4.
                    if (v.typeId() == QMetaType::Double)
                        m_table.setValue(int(i), qint64(std::nearbyint(v.toDouble())));
                    else
                        m_table.setValue(int(i), v.toLongLong());
                    break;
                case CellKind::Float:
                    m_table.setValue(int(i), v.toDouble());
                    break;
                default:
                    m_table.setValue(int(i), v);
                    break;
                }
            }
            m_table.post();
            return true;
        }

        bool finishTable()
        {
            m_table.close();
            // The table and its memo file move into place as a pair (a memo file of an older table would
            // not belong to this one); the switch takes the new files over, whatever happens.
            const QString built = m_partial;
            // With the name cleared, a later doDiscard, also the one from the destructor, deletes
            // nothing of the finished table.
            m_partial.clear();
            VfpTableFiles::replace(built, m_path);
            return true;
        }

    protected:
        void doDiscard() override
        {
            // The table is closed before its files are removed, and clearing m_partial at the end
            // makes a second call do nothing.
            if (m_table.isOpen())
                m_table.close();
            if (!m_partial.isEmpty()) {
                try {
                    // What a failed creation of the new table left beside it.
                    VfpTableFiles::recover(m_partial);
                } catch (const std::exception&) {
                    // The files below are removed all the same; the user's table was never touched.
                }
                QFile::remove(VfpTableFiles::memoPathFor(m_partial));
                QFile::remove(m_partial);
                m_partial.clear();
            }
        }

    private:
        VfpTable m_table;
        QString m_partial;
        QList<int> m_lengths;
    };

    // ------------------------------------------------------------ Stata

    class StataWriter : public TableWriter
    {
    public:
        StataWriter(const QString& path, const TableWriteOptions& options, int group)
            : TableWriter(path, options)
            , m_group(group)
            , m_file(QFileInfo(path).absolutePath())
        {
            m_file.setLocale(QLocale::c());
            // The handler only collects; checkMessages later decides which messages end the write.
            // It holds this, so the writer must stay at its address.
            m_file.setMessageHandler([this](const QString& text) { m_messages << text; });
        }

    protected:
        // The order matters: the file is created, the variables are declared, names are made
        // unique, value labels are attached under those final names, and only then is the header
        // written.
        bool doBegin() override
        {
            if (!m_file.CreateFile(m_path, m_group)) {
                m_error = m_file.ErrorString();
                return false;
            }
            // The longest fixed string is 244 bytes in the old format and 2045 from Stata 13 on,
            // which also brought long strings.
            const int fixedLimit = m_group == kStata8 ? 244 : 2045;
            for (const TableColumn& c : m_columns) {
                StataVariable v;
                int limit = 0;
                switch (c.kind) {
                case CellKind::Text:
                case CellKind::LongText:
                case CellKind::Time: {
                    // A width of 0 means that no usable width is known: long texts are sent that
                    // way on purpose, to reach the long-string branch, or the 244-byte one in the
                    // old format.
                    int width = c.kind == CellKind::Time ? 8 : c.kind == CellKind::Text ? c.width : 0;
                    if (width > 0 && width <= fixedLimit) {
                        // The declared width counts characters; release 118 stores UTF-8 bytes.
                        const int bytes = m_group == kStata14 ? std::min(width * 4, fixedLimit) : width;
                        // For kStata14, ten declared characters get 40 bytes, while 600 would need
                        // 2400 and get 2045.
                        m_file.Declarations().AddVariableWithSize(c.name, c.label, bytes, kStataFixedString);
                        limit = bytes;
                    } else if (m_group == kStata8) {
                        m_file.Declarations().AddVariableWithSize(c.name, c.label, 244, kStataFixedString);
                        limit = 244;
                    } else {
                        m_file.Declarations().AddVariable(c.name, c.label, kStataLongString);
                    }
                    // The strings are declared already, so continue passes over the numeric
                    // declaration below. Each branch adds one entry to m_limits, which doWriteRow
                    // reads by column.
                    m_limits << limit;
                    continue;
                }
                case CellKind::Integer:
                    v = stata::numericVar(kStataLong);
                    break;
                case CellKind::Boolean:
                    v = stata::numericVar(kStataByte);
                    break;
                case CellKind::Float:
                    v = stata::numericVar(kStataDouble);
                    // QString::arg replaces the lowest-numbered marker, here %1, and leaves %10
                    // alone as Stata's display width: 2 decimals give "%10.2f".
                    v.format = c.decimals >= 0 ? QStringLiteral("%10.%1f").arg(std::min(c.decimals, 20))
                                               : QStringLiteral("%10.0g");
                    break;
                case CellKind::Date:
                    v = stata::numericVar(kStataDate);
                    break;
                case CellKind::DateTime:
                    // Stata reads a double of milliseconds with the format %tc in every release we write.
                    v = stata::numericVar(kStataDateTime);
                    break;
                }
                v.name = c.name;
                v.label = c.label;
                m_file.Declarations().AddVariableLike(v);
                m_limits << 0;
            }
            // Has to come before the loop, which looks up each variable's final name to build and
            // attach its label set.
            m_file.Declarations().MakeUniqueNames();
            for (int i = 0; i < m_columns.size(); ++i) {
                const TableColumn& c = m_columns[i];
                if (c.valueLabels.isEmpty() || c.kind != CellKind::Integer)
                    continue;
                const QString var = m_file.Layout().vars[size_t(i)].name;
                // 26 characters and the 6 of "_Label" make 32, the longest name Stata allows.
                const QString set = var.left(26) + QStringLiteral("_Label");
                for (const auto& [code, label] : c.valueLabels)
                    m_file.Declarations().SetValueLabel(set, code, label);
                m_file.Declarations().AttachValueLabels(var, set);
            }
            m_file.WriteHeader(0);
            return checkMessages();
        }

        bool doWriteRow(const TableRow& row) override
        {
            m_file.Append();
            for (int i = 0; i < m_columns.size(); ++i) {
                const QVariant v = row.value(i);
                if (isEmptyCell(v))
                    continue;
                const TableColumn& c = m_columns[i];
                switch (c.kind) {
                case CellKind::Text:
                case CellKind::LongText:
                case CellKind::Time: {
                    QString t = cellText(v, c, true);
                    if (const int limit = m_limits[i]; limit > 0) {
                        // The limit is bytes of UTF-8 for kStata14 and characters otherwise, so
                        // the length is measured the same way.
                        const bool tooLong = m_group == kStata14 ? t.toUtf8().size() > limit : t.size() > limit;
                        if (tooLong) {
                            if (m_group == kStata14)
                                while (!t.isEmpty() && t.toUtf8().size() > limit)
                                    t.chop(t.size() >= 2 && t[t.size() - 1].isLowSurrogate() ? 2 : 1);
                            else
                                t.truncate(limit);
                            countCut(limit);
                        }
                    }
                    m_file.SetString(i, t);
                    break;
                }
                case CellKind::Integer:
                    m_file.SetFloat(i, v.typeId() == QMetaType::Double ? v.toDouble() : double(v.toLongLong()));
                    break;
                case CellKind::Boolean:
                    m_file.SetFloat(i, v.toBool() ? 1.0 : 0.0);
                    break;
                case CellKind::Float:
                    m_file.SetFloat(i, v.toDouble());
                    break;
                case CellKind::Date:
                case CellKind::DateTime:
                    m_file.SetDate(i, daySerial(v));
                    break;
                }
            }
            const bool posted = m_file.Post(true);
            // Messages are looked at before the result of Post, so a refusal ends the write even
            // when Post answered true, and its wording is the one reported.
            if (!checkMessages())
                return false;
            if (!posted)
                m_error = m_file.ErrorString().isEmpty()
                    ? QCoreApplication::translate("vx::TableWriter", "Cannot write %1").arg(m_path)
                    : m_file.ErrorString();
            return posted;
        }

        bool doFinish() override
        {
            if (!m_file.WriteTrailer(true)) {
                // The first source that has something to say wins: the file's own error, then all
                // collected messages, then a general sentence.
                m_error = !m_file.ErrorString().isEmpty() ? m_file.ErrorString()
                    : !m_messages.isEmpty()
                    ? m_messages.join(QLatin1Char(' '))
                    : QCoreApplication::translate("vx::TableWriter", "Cannot write %1").arg(m_path);
                return false;
            }
            return true;
        }

        void doDiscard() override { m_file.Close(); }

    private:
        // The Stata writer reports refusals (a text a release cannot hold) as messages: they end the write.
        bool checkMessages()
        {
            // A message counts as a refusal when it contains "release" or "Cannot" in any case;
            // others are kept and the write goes on. Messages reworded or translated without these
            // words would no longer stop it.
            for (const QString& m : std::as_const(m_messages))
                if (m.contains(QLatin1String("release"), Qt::CaseInsensitive)
                    || m.contains(QLatin1String("Cannot"), Qt::CaseInsensitive)) {
                    m_error = m;
                    return false;
                }
            return true;
        }

        int m_group;
        StataFile m_file;
        QStringList m_messages;
        QList<int> m_limits; // texts: the most a cell may hold (0: no limit)
    };

} // namespace

std::unique_ptr<TableWriter> makeTableWriter(TableFormat format, const QString& path, const TableWriteOptions& options)
{
    // The switch has no default, so a compiler can warn about a format that is not handled; the
    // nullptr below remains for a value without a case.
    switch (format) {
    case TableFormat::CommaText:
        return std::make_unique<DelimitedWriter>(path, options, QLatin1Char(','));
    case TableFormat::TabText:
        return std::make_unique<DelimitedWriter>(path, options, QLatin1Char('\t'));
    case TableFormat::Xlsx:
        return tablewriters::makeXlsxWriter(path, options);
    case TableFormat::Xls:
        return tablewriters::makeXlsWriter(path, options);
    case TableFormat::Ods:
        return tablewriters::makeOdsWriter(path, options);
    case TableFormat::Dbf:
        return std::make_unique<DbfWriter>(path, options);
    case TableFormat::Stata8:
    case TableFormat::Stata13:
    case TableFormat::Stata14:
        return std::make_unique<StataWriter>(path, options, stataReleaseGroup(format));
    }
    return nullptr;
}

bool writeTable(TableFormat format, const QString& path, const QList<TableColumn>& columns, const QList<TableRow>& rows,
    QString* error, const TableWriteOptions& options, QStringList* notes, const TableWriteProgress& progress)
{
    // The zipped formats spend about as long compressing at the end as writing the rows.
    const bool zipped = format == TableFormat::Xlsx || format == TableFormat::Ods;
    // Rows fill the first half for zipped formats: row 256 of 1024 reports 12.5 there and 25
    // elsewhere.
    const double rowsShare = zipped ? 50 : 100;
    auto w = makeTableWriter(format, path, options);
    bool ok = w->begin(columns);
    bool stopped = false;
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        // Asked before the first row too, so a caller can stop before any row is written.
        if (progress && i % 256 == 0 && !progress(rowsShare * double(i) / double(rows.size()))) {
            stopped = true;
            break;
        }
        ok = w->writeRow(rows[i]);
    }
    // The last chance to stop, after the rows and before finish. With no rows the loop above is
    // skipped and this is the first call.
    if (!stopped && ok && progress && !progress(rowsShare))
        stopped = true;
    if (!stopped && ok && progress && zipped)
        progress(-1);
    // finish is not called after a failure or a stop; discard then clears up instead. A stop gives
    // false with an empty *error, which is how callers tell it from a failure.
    ok = ok && !stopped && w->finish();
    if (!ok)
        w->discard();
    if (error)
        *error = ok || stopped ? QString() : w->errorString();
    if (notes)
        *notes = w->notes();
    return ok;
}

} // namespace vx

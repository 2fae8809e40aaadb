// The .xlsx writer, on libxlsxwriter: rows are streamed (constant memory), the workbook is written
// beside the target and renamed into place when libxlsxwriter has closed it without error.
#include "data/writers/TableWriterFormats.h"

#include "common/files/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <dirent.h>
#include <limits.h>
#include <locale.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace vx::tablewriters
{

namespace
{

    // libxlsxwriter prints numbers with the C library's formatting, which follows the program's locale:
    // under a comma-decimal locale 1.5 became "1,5" in the sheet's XML. While it runs, this thread
    // formats numbers the C way.
    class CNumericLocale
    {
    public:
        // The new locale is a copy of the program's global one with only the numeric category
        // replaced, so dates, messages and character types keep their behaviour. uselocale changes
        // this thread alone. If newlocale fails, c_ is null and the thread stays as it was.
        CNumericLocale()
            : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
            , previous_(c_ ? uselocale(c_) : nullptr)
        {
        }
        // The previous locale goes back into use before c_ is freed, because freeing a locale that
        // a thread still uses is undefined.
        ~CNumericLocale()
        {
            if (c_) {
                uselocale(previous_);
                freelocale(c_);
            }
        }
        // A copy would free the same locale_t twice and restore the thread's locale at the wrong
        // moment.
        CNumericLocale(const CNumericLocale&) = delete;
        CNumericLocale& operator=(const CNumericLocale&) = delete;

    private:
        // Declared before previous_, because members are initialised in declaration order and
        // previous_ is computed from c_.
        locale_t c_;
        locale_t previous_;
    };

    // The file descriptors open in this process, in order.
    std::vector<int> openDescriptors()
    {
        // Stays empty when /proc/self/fd cannot be opened.
        std::vector<int> out;
        if (DIR* d = opendir("/proc/self/fd")) {
            // Reading the folder itself takes a descriptor, which appears in the listing; it is
            // left out because closedir ends it before the list is used.
            const int own = dirfd(d);
            while (const dirent* e = readdir(d)) {
                char* end = nullptr;
                // The entries "." and ".." hold no digits, so strtol leaves end at the start of
                // the name and they are skipped.
                const long fd = std::strtol(e->d_name, &end, 10);
                if (end != e->d_name && *end == 0 && fd != own)
                    out.push_back(int(fd));
            }
            closedir(d);
        }
        // readdir gives no particular order, and closeLeftTemporaryFiles searches the list with
        // binary_search.
        std::sort(out.begin(), out.end());
        return out;
    }

    // libxlsxwriter (1.1) closes a worksheet's temporary file (made in tmpdir and unlinked at once) only
    // when it writes the sheet into the package: a close that fails before (a full disk) leaves it open,
    // and the disk space it holds taken, until the program ends, so that every later save to that disk
    // fails too. The deleted files in tmpdir opened since the workbook began are closed here.
    void closeLeftTemporaryFiles(const std::vector<int>& before, const QByteArray& folder)
    {
        // The slash at the end keeps a folder such as /data/out from matching a file in
        // /data/output.
        const std::string prefix = folder.toStdString() + '/';
        constexpr std::string_view deleted = " (deleted)";
        for (const int fd : openDescriptors()) {
            // What was open before the workbook began belongs to other parts of the program and
            // must stay open.
            if (std::binary_search(before.begin(), before.end(), fd))
                continue;
            char target[PATH_MAX];
            const std::string link = "/proc/self/fd/" + std::to_string(fd);
            const ssize_t n = readlink(link.c_str(), target, sizeof target);
            // readlink writes no terminating zero and cuts silently at the buffer's size, so a
            // result that fills the buffer may be incomplete and is passed over.
            if (n <= 0 || size_t(n) >= sizeof target)
                continue;
            const std::string_view t(target, size_t(n));
            // For an unlinked file the system adds " (deleted)" to the link's target, as in
            // "/data/out/tmpX (deleted)". Both the folder and this ending must match before the
            // descriptor is closed.
            if (t.substr(0, prefix.size()) == prefix && t.size() > deleted.size()
                && t.substr(t.size() - deleted.size()) == deleted)
                ::close(fd);
        }
    }

    class XlsxWriter : public TableWriter
    {
    public:
        using TableWriter::TableWriter;
        // The base class destructor could no longer reach this override, so the discard is called
        // here. After doFinish it finds m_book null and m_partial empty and does nothing.
        ~XlsxWriter() override { doDiscard(); }

    protected:
        // Creates the workbook, its one sheet, the formats and the header row. On a failure after
        // the workbook exists, m_book and m_partial stay set, so that doDiscard closes the one and
        // removes the other.
        bool doBegin() override
        {
            const CNumericLocale cNumbers;
            const TableLimits lim = tableLimits(TableFormat::Xlsx);
            if (m_columns.size() > lim.columns) {
                m_error
                    = QCoreApplication::translate("vx::XlsxTableWriter", "Table too big for the selected file format!");
                return false;
            }
            m_partial = partialPath(m_path, QStringLiteral(".xlsx"));
            m_partialName = QFile::encodeName(m_partial);
            // The temporary files go on the same disk as the target. The path is absolute because
            // closeLeftTemporaryFiles compares it with the absolute targets under /proc/self/fd.
            m_tmpdir = QFile::encodeName(QFileInfo(m_path).absolutePath());
            lxw_workbook_options opts {};
            // In this mode the library keeps only the current row, so rows must be written from
            // top to bottom and a finished row cannot be changed.
            opts.constant_memory = LXW_TRUE;
            opts.tmpdir = m_tmpdir.data();
            // Zip64 lets the package and its parts pass the 4 GB limit of the plain zip format.
            opts.use_zip64 = LXW_TRUE;
            // Taken before the library opens anything, so that its temporary files count as new
            // when they are looked for after a failed close.
            m_descriptorsBefore = openDescriptors();
            m_book = workbook_new_opt(m_partialName.constData(), &opts);
            if (!m_book) {
                m_error = QCoreApplication::translate("vx::XlsxTableWriter", "Cannot create %1").arg(m_path);
                return false;
            }
            // Spreadsheet programs accept at most 31 characters in a sheet name, and the library
            // refuses a longer one.
            QString sheetName = m_options.sheetName.left(31);
            const QByteArray sn = sheetName.toUtf8();
            // A null name makes the library choose its default one, such as Sheet1.
            m_sheet = workbook_add_worksheet(m_book, sn.isEmpty() ? nullptr : sn.constData());
            if (!m_sheet) {
                m_error = QCoreApplication::translate("vx::XlsxTableWriter", "Cannot create %1").arg(m_path);
                return false;
            }
            // The formats belong to the workbook: workbook_close frees them, and nothing here may.
            m_header = workbook_add_format(m_book);
            format_set_bold(m_header);
            m_date = workbook_add_format(m_book);
            format_set_num_format(m_date, "dd/mm/yyyy");
            m_dateTime = workbook_add_format(m_book);
            format_set_num_format(m_dateTime, "dd/mm/yyyy hh:mm:ss");
            m_time = workbook_add_format(m_book);
            format_set_num_format(m_time, "hh:mm:ss");
            for (const TableColumn& c : m_columns) {
                lxw_format* f = nullptr;
                if (c.kind == CellKind::Float && (c.decimals >= 0 || c.percent)) {
                    // A percent column may come with negative decimals, which become 0 here.
                    const int d = std::clamp(c.decimals, 0, 15);
                    // Decimals end at 15, so adding 100 for percent keeps the two groups apart: 2
                    // decimals give key 2, and 2 decimals with percent give 102.
                    const int key = d + (c.percent ? 100 : 0);
                    f = m_decimals.value(key);
                    if (!f) {
                        f = workbook_add_format(m_book);
                        // With d = 2 this gives "0.00", and "0.00%" for percent, under which the
                        // sheet shows 0.25 as 25.00%.
                        QByteArray fmt = d == 0 ? QByteArray("0") : "0." + QByteArray(d, '0');
                        if (c.percent)
                            fmt += '%';
                        format_set_num_format(f, fmt.constData());
                        m_decimals.insert(key, f);
                    }
                }
                // A column without a format of its own adds a null, so that the index in this list
                // stays the column's index.
                m_columnFormats << f;
            }
            for (int c = 0; c < m_columns.size(); ++c)
                if (!check(worksheet_write_string(
                        m_sheet, 0, lxw_col_t(c), m_columns[c].name.toUtf8().constData(), m_header)))
                    return false;
            m_row = 1;
            return true;
        }

        bool doWriteRow(const TableRow& row) override
        {
            const CNumericLocale cNumbers;
            // m_row counts the header too: with a limit of 1000 rows, the header and 999 data rows
            // fit.
            if (m_row >= quint32(tableLimits(TableFormat::Xlsx).rows)) {
                m_error
                    = QCoreApplication::translate("vx::XlsxTableWriter", "Table too big for the selected file format!");
                return false;
            }
            for (int c = 0; c < m_columns.size(); ++c) {
                const QVariant v = row.value(c);
                // The cell is left out of the sheet, which shows it empty.
                if (!v.isValid() || v.isNull())
                    continue;
                const TableColumn& col = m_columns[c];
                const lxw_col_t cc = lxw_col_t(c);
                lxw_error e = LXW_NO_ERROR;
                switch (v.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float: {
                    const double x = v.toDouble();
                    // The sheet's number cells cannot hold NaN or infinity; these, and exactly
                    // -1.66e308, leave the cell empty. The continue goes on with the next column.
                    if (!std::isfinite(x) || x == -1.66e308)
                        continue;
                    e = worksheet_write_number(m_sheet, m_row, cc, x, m_columnFormats[c]);
                    break;
                }
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    // Column formats are made for Float columns only, so whole numbers are written
                    // with the default format.
                    e = worksheet_write_number(m_sheet, m_row, cc, v.toDouble(), nullptr);
                    break;
                case QMetaType::Bool:
                    e = worksheet_write_boolean(m_sheet, m_row, cc, v.toBool() ? 1 : 0, nullptr);
                    break;
                case QMetaType::QDate:
                    // The sheet stores dates and times as plain numbers; only the format passed
                    // along makes them appear as a date or a time.
                    e = worksheet_write_number(m_sheet, m_row, cc, daySerial(v), m_date);
                    break;
                case QMetaType::QDateTime:
                    e = worksheet_write_number(m_sheet, m_row, cc, daySerial(v), m_dateTime);
                    break;
                case QMetaType::QTime:
                    e = worksheet_write_number(m_sheet, m_row, cc, daySerial(v), m_time);
                    break;
                default: {
                    QString t = cellText(v, col, true);
                    if (t.isEmpty())
                        continue;
                    // Control characters other than TAB and line breaks are not allowed in the sheet's XML.
                    for (QChar& ch : t)
                        if (ch.unicode() < 32 && ch != QLatin1Char('\t') && ch != QLatin1Char('\n')
                            && ch != QLatin1Char('\r'))
                            ch = QLatin1Char(' ');
                    if (t.size() > kSpreadsheetTextLimit) {
                        t.truncate(kSpreadsheetTextLimit);
                        // The limit counts UTF-16 units, so the cut can fall inside a surrogate
                        // pair. The half left at the end is dropped, because alone it is no valid
                        // character.
                        if (t.back().isHighSurrogate())
                            t.chop(1);
                        countCut(kSpreadsheetTextLimit);
                    }
                    e = worksheet_write_string(m_sheet, m_row, cc, t.toUtf8().constData(), nullptr);
                    break;
                }
                }
                // The first failing cell ends the row, and m_row does not advance.
                if (!check(e))
                    return false;
            }
            ++m_row;
            return true;
        }

        bool doFinish() override
        {
            const CNumericLocale cNumbers;
            lxw_workbook* book = m_book;
            // workbook_close frees the workbook even when it fails, so the pointer is cleared
            // first and doDiscard cannot close it again.
            m_book = nullptr;
            // Cleared so that an error left by an earlier call is not reported as the reason; it
            // is read right after the close, before another call can change it.
            errno = 0;
            const lxw_error e = workbook_close(book);
            const int systemError = errno;
            if (e != LXW_NO_ERROR) {
                closeLeftTemporaryFiles(m_descriptorsBefore, m_tmpdir);
                // The library names its own step ("Zip generic error ZIP_ERRNO"); the system's reason (a
                // full disk) says what the user can do.
                const QString why = QString::fromUtf8(lxw_strerror(e))
                    + (systemError != 0 ? QStringLiteral(" (%1)").arg(SystemErrorText(systemError)) : QString());
                m_error = QCoreApplication::translate("vx::XlsxTableWriter", "Cannot write %1: %2").arg(m_path, why);
                QFile::remove(m_partial);
                m_partial.clear();
                return false;
            }
            const bool ok = renameIntoPlace(m_partial, m_path, &m_error);
            // Cleared whether or not the rename succeeded, so a later doDiscard leaves the path
            // alone.
            m_partial.clear();
            return ok;
        }

        // Can be called repeatedly and at any stage: each step runs only if its member is still
        // set, and clears it.
        void doDiscard() override
        {
            const CNumericLocale cNumbers;
            if (m_book) {
                // libxlsxwriter has no way to drop a workbook: let it write, then remove the file.
                if (workbook_close(m_book) != LXW_NO_ERROR)
                    closeLeftTemporaryFiles(m_descriptorsBefore, m_tmpdir);
                m_book = nullptr;
            }
            if (!m_partial.isEmpty()) {
                QFile::remove(m_partial);
                m_partial.clear();
            }
        }

    private:
        // Turns a library error into m_error and false, so that callers can return at once.
        bool check(lxw_error e)
        {
            if (e == LXW_NO_ERROR)
                return true;
            m_error = QCoreApplication::translate("vx::XlsxTableWriter", "Cannot write %1: %2")
                          .arg(m_path, QString::fromUtf8(lxw_strerror(e)));
            return false;
        }

        // Set from doBegin until the workbook is closed; null means there is nothing to close.
        lxw_workbook* m_book = nullptr;
        lxw_worksheet* m_sheet = nullptr;
        lxw_format* m_header = nullptr;
        lxw_format* m_date = nullptr;
        lxw_format* m_dateTime = nullptr;
        lxw_format* m_time = nullptr;
        // One format for each pair of decimals and percent, shared by the columns that need it.
        QHash<int, lxw_format*> m_decimals;
        QList<lxw_format*> m_columnFormats;
        // Not empty while a partial file may have to be removed.
        QString m_partial;
        QByteArray m_partialName;
        QByteArray m_tmpdir;
        std::vector<int> m_descriptorsBefore;
        // The next row to write; 0 is the header's, so data begins at 1.
        lxw_row_t m_row = 0;
    };

} // namespace

std::unique_ptr<TableWriter> makeXlsxWriter(const QString& path, const TableWriteOptions& options)
{
    return std::make_unique<XlsxWriter>(path, options);
}

} // namespace vx::tablewriters

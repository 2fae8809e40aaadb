// The table writers, each read back by an independent reader: pandas (delimited text and Stata),
// openpyxl (.xlsx), xlrd (.xls) and dbfread (.dbf).
#include "TestSupport.h"

#include "common/files/AtomicFile.h"
#include "data/writers/TableWriter.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Reads a written table and prints its header and rows as JSON; every cell normalised to text:
// None for empty or missing, numbers in %.15g, Booleans True/False, dates yyyy-mm-dd (the columns
// named in argv[3]), date-times yyyy-mm-dd hh:mm:ss.
const char* const kReader = R"PY(
import sys, json, math, datetime
fmt, path, datecols = sys.argv[1], sys.argv[2], sys.argv[3].split(',')
def norm(v, col):
    if v is None: return None
    if isinstance(v, bool): return 'True' if v else 'False'
    if isinstance(v, (datetime.datetime,)) or type(v).__name__ == 'Timestamp':
        if v != v: return None
        if col in datecols: return v.strftime('%Y-%m-%d')
        return v.strftime('%Y-%m-%d %H:%M:%S')
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, (int, float)) or type(v).__module__ == 'numpy':
        f = float(v)
        if math.isnan(f): return None
        return format(f, '.15g')
    s = str(v)
    return None if s == '' else s
header, rows = [], []
if fmt in ('csv', 'tab'):
    import pandas as pd
    df = pd.read_csv(path, sep=',' if fmt == 'csv' else '\t', dtype=str, keep_default_na=False, quoting=0 if fmt == 'csv' else 3)
    header = list(df.columns)
    rows = [[norm(v, c) for v, c in zip(r, header)] for r in df.itertuples(index=False)]
elif fmt == 'xlsx':
    import openpyxl
    ws = openpyxl.load_workbook(path).active
    allrows = list(ws.iter_rows(values_only=True))
    header = list(allrows[0])
    rows = [[norm(v, c) for v, c in zip(r, header)] for r in allrows[1:]]
elif fmt == 'xls':
    import xlrd
    book = xlrd.open_workbook(path)
    sh = book.sheet_by_index(0)
    header = [sh.cell_value(0, c) for c in range(sh.ncols)]
    for r in range(1, sh.nrows):
        out = []
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_DATE:
                v = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode)
            elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                v = bool(cell.value)
            elif cell.ctype == xlrd.XL_CELL_EMPTY:
                v = None
            else:
                v = cell.value
            out.append(norm(v, header[c]))
        rows.append(out)
elif fmt == 'dbf':
    import dbfread
    t = dbfread.DBF(path, load=True, encoding='utf-8')
    bits, n = {}, 0
    for f in t.fields:
        if f.name != '_NullFlags' and (f.reserved1 & 2):
            bits[f.name] = n; n += 1
    header = [f.name for f in t.fields if f.name != '_NullFlags']
    for r in t.records:
        flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
        rows.append([None if (k in bits and flags >> bits[k] & 1) else norm(r[k], k) for k in header])
elif fmt == 'ods':
    from odf.opendocument import load
    from odf.table import Table, TableRow, TableCell
    from odf.text import P
    from odf import teletype
    doc = load(path)
    allrows = []
    for tr in doc.spreadsheet.getElementsByType(Table)[0].getElementsByType(TableRow):
        out = []
        for cell in tr.getElementsByType(TableCell):
            t = cell.getAttribute('valuetype')
            if t in ('float', 'percentage'): v = float(cell.getAttribute('value'))
            elif t == 'boolean': v = cell.getAttribute('booleanvalue') == 'true'
            elif t == 'date':
                d = cell.getAttribute('datevalue')
                v = datetime.datetime.fromisoformat(d) if 'T' in d else datetime.date.fromisoformat(d)
            elif t == 'string': v = '\n'.join(teletype.extractText(p) for p in cell.getElementsByType(P))
            else: v = None
            out.append(v)
        allrows.append(out)
    header = list(allrows[0])
    rows = [[norm(v, c) for v, c in zip(r, header)] for r in allrows[1:]]
elif fmt == 'dta':
    import pandas as pd
    with pd.io.stata.StataReader(path) as rd:
        df = rd.read(convert_categoricals=False)
        labels = rd.value_labels()
        varlabels = rd.variable_labels()
    header = list(df.columns)
    rows = [[norm(v, c) for v, c in zip(r, header)] for r in df.itertuples(index=False)]
    print(json.dumps({'header': header, 'rows': rows,
        'labels': {k: {str(a): b for a, b in v.items()} for k, v in labels.items()}, 'varlabels': varlabels}))
    sys.exit(0)
print(json.dumps({'header': header, 'rows': rows}))
)PY";

// Runs kReader with the format, the file and the date column as its arguments, then parses the one
// JSON object it prints. The exit code is checked with EXPECT because an ASSERT cannot be used in
// a function that returns a value. If the script fails before printing, the result is an empty
// object and the caller's header check fails too.
QJsonObject readBack(const QString& fmt, const QString& path)
{
    // Column D is named as the date column because some readers return a date as a date-time at
    // midnight. Without the name, norm would give "2020-02-29 00:00:00" where "2020-02-29" is
    // expected.
    const auto r = vxtest::runPython(QLatin1String(kReader), { fmt, path, QStringLiteral("D") });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

// One column for each cell kind under test. The order is shared: the cells of sampleRows and
// expectedRows and the header list in the test follow it by position, so a column added or moved
// here must change in all of them.
QList<TableColumn> sampleColumns()
{
    TableColumn name { QStringLiteral("NAME"), QStringLiteral("Name of the person"), CellKind::Text, 40 };
    TableColumn note { QStringLiteral("NOTE"), QString(), CellKind::LongText };
    TableColumn n { QStringLiteral("N"), QString(), CellKind::Integer };
    // The fourth sample row holds 7, which has no label, so a code outside the labelled set must
    // still come back as its number.
    n.valueLabels = { { 1, QStringLiteral("Male") }, { 2, QStringLiteral("Female") } };
    TableColumn x { QStringLiteral("X"), QString(), CellKind::Float };
    // The decimals show in the delimited formats, where 2.5 is read back as "2.50"; the other
    // formats are expected to return the plain number.
    x.decimals = 2;
    return { name, note, n, x, { QStringLiteral("OK"), QString(), CellKind::Boolean },
        { QStringLiteral("D"), QString(), CellKind::Date }, { QStringLiteral("DT"), QString(), CellKind::DateTime } };
}

// Each row carries values that are easy to lose: a comma, quotes, a line break and a tab; a leap
// day; accented letters; a text of 300 characters; a negative number; a row of nulls; and an empty
// string beside real values. Stata counts time from 1 January 1960, so that midnight is stored as
// zero and must not be taken for missing, while the 1950 date is negative.
QList<TableRow> sampleRows()
{
    return {
        { QStringLiteral("Smith, \"Jr\""), QStringLiteral("line1\nline2\tTab"), qint64(1), 2.5, true, QDate(2020, 2, 29),
            QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)) },
        { QStringLiteral("Émile ü"), QString(300, QLatin1Char('x')), qint64(2), -0.25, false, QDate(1950, 6, 15),
            QDateTime(QDate(1960, 1, 1), QTime(0, 0)) },
        { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() },
        { QStringLiteral("O'Brien"), QString(), qint64(7), 1e10, true, QDate(1999, 12, 31),
            QDateTime(QDate(2000, 1, 1), QTime(12, 0)) },
    };
}

// What a typed reader gives back; the formats' differences are applied by the test.
QList<QStringList> expectedRows()
{
    // The texts are in the form that norm prints, so 1e10 appears as "10000000000". An empty
    // string here stands for None, whether the sample cell was a null or an empty text.
    return {
        { "Smith, \"Jr\"", "line1\nline2\tTab", "1", "2.5", "True", "2020-02-29", "2021-03-04 05:06:07" },
        { "Émile ü", QString(300, QLatin1Char('x')), "2", "-0.25", "False", "1950-06-15", "1960-01-01 00:00:00" },
        { "", "", "", "", "", "", "" },
        { "O'Brien", "", "7", "10000000000", "True", "1999-12-31", "2000-01-01 12:00:00" },
    };
}

// One run of the parameterised test. The reader is the branch of kReader to take, the extension
// names the output file, and the module is the Python import without which the run is skipped. The
// Stata releases share one reader and one extension and differ in the format alone.
struct FormatCase {
    TableFormat format;
    const char* reader;
    const char* extension;
    const char* module;
};

} // namespace

class TableWriters : public ::testing::TestWithParam<FormatCase>
{
protected:
    // Googletest builds a new fixture for each parameter, so each format writes into its own
    // folder, which is removed with the fixture. The final check for leftover ".part" files
    // therefore sees just this run's files.
    QTemporaryDir dir;
};

// Writes the sample table in one format, reads it back through Python, adjusts the common
// expectation to what that format can hold, and compares cell by cell.
TEST_P(TableWriters, AnIndependentReaderReadsBackEveryValue)
{
    const FormatCase fc = GetParam();
    if (!vxtest::pythonHasModule(QLatin1String(fc.module)))
        GTEST_SKIP() << fc.module << " is not installed";
    const QString path = dir.filePath(QStringLiteral("out.") + QLatin1String(fc.extension));
    QString error;
    QStringList notes;
    ASSERT_TRUE(writeTable(fc.format, path, sampleColumns(), sampleRows(), &error, {}, &notes)) << error.toStdString();
    const QJsonObject got = readBack(QLatin1String(fc.reader), path);

    QStringList header;
    for (const auto& h : got[QStringLiteral("header")].toArray())
        header << h.toString();
    EXPECT_EQ(header, (QStringList { "NAME", "NOTE", "N", "X", "OK", "D", "DT" }));

    QList<QStringList> expected = expectedRows();
    // Delimited files are read with dtype=str, so the digits as written are compared and not a
    // parsed number: "-0.25" stays as it is and "10000000000" becomes "10000000000.00".
    const bool delimited = fc.format == TableFormat::CommaText || fc.format == TableFormat::TabText;
    const bool stata = stataReleaseGroup(fc.format) != 0;
    for (QStringList& row : expected) {
        if (delimited && !row[3].isEmpty())
            row[3] = QString::number(row[3].toDouble(), 'f', 2); // the column's decimals
        // Stata has no Boolean type, so the values come back as 1 and 0. The empty cell is left
        // out, or the row of nulls would be expected to hold "0" instead of a missing value.
        if (stata && !row[4].isEmpty())
            row[4] = row[4] == QLatin1String("True") ? QStringLiteral("1") : QStringLiteral("0");
    }
    // The tab reader runs with quoting off, so a line break or tab inside a cell would split the
    // row. Each is expected as one space, while the quotes in the first column must stay as they
    // are.
    if (fc.format == TableFormat::TabText)
        expected[0][1] = QStringLiteral("line1 line2 Tab");
    // The 300-character note of the second row is the one text over this format's limit, hence the
    // singular in the message. In the other formats it must come back whole and without a note.
    if (fc.format == TableFormat::Stata8) {
        expected[1][1].truncate(244);
        EXPECT_EQ(notes, QStringList { QStringLiteral("One text was cut to 244 characters.") });
    } else {
        EXPECT_TRUE(notes.isEmpty()) << notes.join(QLatin1Char(' ')).toStdString();
    }

    const QJsonArray rows = got[QStringLiteral("rows")].toArray();
    // The sizes are asserted, here and for each row, because the loops index by the expected
    // counts; a short result should stop the test and not produce a run of misleading cell
    // failures.
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype r = 0; r < expected.size(); ++r) {
        const QJsonArray row = rows[r].toArray();
        ASSERT_EQ(row.size(), header.size()) << "row " << r;
        for (qsizetype c = 0; c < header.size(); ++c) {
            const QString want = expected[r][c];
            // An empty cell has to be JSON null. Comparing toString() would prove less, since it
            // gives an empty string for a value that is not a string.
            if (want.isEmpty())
                EXPECT_TRUE(row[c].isNull()) << header[c].toStdString() << " row " << r << ": " << row[c].toString().toStdString();
            else
                EXPECT_EQ(row[c].toString(), want) << header[c].toStdString() << " row " << r;
        }
    }
    // Value labels are stored under a set named after the column, "N_Label" for N. The reader
    // turns the numeric codes into text because JSON keys are strings, so 1 is looked up as "1".
    if (stata) {
        const QJsonObject labels = got[QStringLiteral("labels")].toObject()[QStringLiteral("N_Label")].toObject();
        EXPECT_EQ(labels[QStringLiteral("1")].toString(), QStringLiteral("Male"));
        EXPECT_EQ(labels[QStringLiteral("2")].toString(), QStringLiteral("Female"));
        EXPECT_EQ(got[QStringLiteral("varlabels")].toObject()[QStringLiteral("NAME")].toString(),
            QStringLiteral("Name of the person"));
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());
}

// The reader modules are checked one by one, so a machine lacking one of them skips the formats
// that need it and still tests the rest.
INSTANTIATE_TEST_SUITE_P(EveryFormat, TableWriters,
    ::testing::Values(FormatCase { TableFormat::CommaText, "csv", "csv", "pandas" },
        FormatCase { TableFormat::TabText, "tab", "tab", "pandas" }, FormatCase { TableFormat::Xlsx, "xlsx", "xlsx", "openpyxl" },
        FormatCase { TableFormat::Ods, "ods", "ods", "odf" },
        FormatCase { TableFormat::Xls, "xls", "xls", "xlrd" }, FormatCase { TableFormat::Dbf, "dbf", "dbf", "dbfread" },
        FormatCase { TableFormat::Stata8, "dta", "dta", "pandas" }, FormatCase { TableFormat::Stata13, "dta", "dta", "pandas" },
        FormatCase { TableFormat::Stata14, "dta", "dta", "pandas" }));

// A large .xls: the shared strings run over many CONTINUE records (a string split between two of them)
// and the compound document needs more than one sector of its allocation table.
TEST(TableWriterXls, ManyLongStringsSplitAcrossRecordsReadBackWhole)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xls"));
    // This test drives the writer row by row: begin with the columns, writeRow for each row, then
    // finish, whose result is checked before the file is read.
    auto w = makeTableWriter(TableFormat::Xls, path);
    ASSERT_TRUE(w->begin({ { QStringLiteral("T"), QString(), CellKind::Text }, { QStringLiteral("V"), QString(), CellKind::Integer } }));
    // The number in front makes each text distinct, so none can be shared with another. Lengths
    // run from 1 to 700 letters and the letter cycles through 20 from U+03B1: row 723 is "723:"
    // and 24 times U+03B4. Together that is about a million letters outside Latin-1.
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(w->writeRow({ QStringLiteral("%1:").arg(i) + QString(1 + i % 700, QChar(char16_t(0x3B1 + i % 20))), qint64(i) }));
    ASSERT_TRUE(w->finish()) << w->errorString().toStdString();
    // The script builds the same texts from the same formula and counts the rows that differ, so
    // the two formulas must be changed together. Data row i is sheet row i + 1, below the header.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, xlrd
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
bad = 0
for i in range(3000):
    want = '%d:' % i + chr(0x3B1 + i % 20) * (1 + i % 700)
    if sh.cell_value(i + 1, 0) != want or sh.cell_value(i + 1, 1) != i: bad += 1
print(sh.nrows, bad)
)PY"),
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // 3000 data rows and the header make 3001, with no row differing.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("3001 0"));
}

// An .xlsx whose package cannot be written (its folder gone before the close, as a full disk fails it)
// is reported, and the writer's temporary files are not left open: they kept the disk's space taken
// until the program ended, so that every later save to that disk failed.
TEST(TableWriterXlsx, AFailedCloseLeavesNoTemporaryFileOpen)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Counts this process's open descriptors whose target lies in the folder, whether or not the
    // file has been deleted. Linux shows a deleted file's link as its old path with " (deleted)"
    // added, which leads nowhere; QDir::System is needed because QDir leaves such broken links out
    // otherwise.
    const auto deletedInFolder = [&] {
        int n = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files)) {
            const QString target = fd.symLinkTarget();
            if (target.startsWith(folder + u'/') || target.startsWith(folder + QStringLiteral(" (deleted)/")))
                ++n;
        }
        return n;
    };
    auto w = makeTableWriter(TableFormat::Xlsx, folder + QStringLiteral("/t.xlsx"));
    ASSERT_TRUE(w->begin({ { QStringLiteral("T"), QString(), CellKind::Text } }));
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(w->writeRow({ QStringLiteral("row %1").arg(i) }));
    // Shows that the count does find the writer's file. Without this, the zero at the end could
    // pass merely because nothing was ever seen.
    EXPECT_GT(deletedInFolder(), 0) << "the sheet's rows wait in a temporary file of the folder";
    // The folder goes after the rows are written and before finish, so it is the closing step that
    // meets the missing path.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_FALSE(w->finish());
    // The system's reason beside the library's step.
    EXPECT_TRUE(w->errorString().contains(SystemErrorText(ENOENT))) << w->errorString().toStdString();
    // The writer is still alive here, so the files must have been closed by the failed finish
    // itself and not by the destructor.
    EXPECT_EQ(deletedInFolder(), 0);
}

// An .xls sheet holds 256 columns, so 257 is the first count that must be refused. The refusal has
// to come without touching the file already at that path, which still reads "old" afterwards.
TEST(TableWriterLimits, TooManyColumnsAreRefusedAndTheOldFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.xls"));
    ASSERT_TRUE(vxtest::writeFile(path, "old"));
    QList<TableColumn> cols;
    for (int i = 0; i < 257; ++i)
        cols << TableColumn { QStringLiteral("C%1").arg(i), QString(), CellKind::Integer };
    QString error;
    EXPECT_FALSE(writeTable(TableFormat::Xls, path, cols, { { qint64(1) } }, &error));
    EXPECT_EQ(error, QStringLiteral("Table too big for the selected file format!"));
    EXPECT_EQ(vxtest::readFile(path), QByteArray("old"));
    // The same columns fit in .xlsx, which shows that the limit belongs to the format. The row has
    // one cell for 257 columns, so a row shorter than the column list is accepted.
    EXPECT_TRUE(writeTable(TableFormat::Xlsx, dir.filePath(QStringLiteral("wide.xlsx")), cols, { { qint64(1) } }, &error)) << error.toStdString();
}

// Greek letters are refused for this format, although the accented Latin letters of the sample
// table pass in it. The message is only required not to be empty.
TEST(TableWriterStata, TextsARelease113CannotHoldAreRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("greek.dta"));
    QString error;
    EXPECT_FALSE(writeTable(TableFormat::Stata8, path, { { QStringLiteral("T"), QString(), CellKind::Text, 10 } },
        { { QStringLiteral("αβγ") } }, &error));
    EXPECT_FALSE(error.isEmpty());
    // This has to be checked before the next write, which uses the same path and creates the file.
    // That write succeeds with the same text, so the refusal comes from the older format and not
    // from the table.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(writeTable(TableFormat::Stata14, path, { { QStringLiteral("T"), QString(), CellKind::Text, 10 } },
        { { QStringLiteral("αβγ") } }, &error)) << error.toStdString();
}

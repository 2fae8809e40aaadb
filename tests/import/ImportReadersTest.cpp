// The readers of outside data files: delimited text, the own .xlsx reader against openpyxl, the .xls
// workbook against xlrd, Stata files against pandas, field names, the import table's typing and the
// choice of reader.
#include "common/files/ReadLimits.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "data/writers/TableWriter.h"
#include "engine/run/ProgramSession.h"
#include "import/DelimitedText.h"
#include "import/ImportDispatch.h"
#include "import/ImportTable.h"
#include "import/ImportText.h"
#include "import/StataImport.h"
#include "import/XlsWorkbook.h"
#include "import/XlsxReader.h"

#include "RecordingReporter.h"
#include "TestSupport.h"
#include "TestText.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Checks both directions of the column letters and the parsing of ranges, on which the sheet
// readers' ranges rest.
TEST(ImportNames, ColumnLettersAndRanges)
{
    // The letters count in base 26 with no zero digit: AA is 26 + 1 = 27, AAA is 676 + 26 + 1 =
    // 703, and XFD is 24 * 676 + 6 * 26 + 4 = 16384. The result 0 means "no column" and is given
    // for an empty text, four letters, lower case and a text with a digit.
    const QList<QPair<QString, int>> letters { { "A", 1 }, { "Z", 26 }, { "AA", 27 }, { "AZ", 52 }, { "AAA", 703 },
        { "AAB", 704 }, { "XFD", 16384 }, { "", 0 }, { "AAAA", 0 }, { "a", 0 }, { "A1", 0 } };
    for (const auto& [text, number] : letters) {
        EXPECT_EQ(ColumnLettersToNumber(text), number) << text;
        // Only valid letters have a way back; 0 is the mark of a refused text and not a column
        // number.
        if (number > 0) {
            EXPECT_EQ(ColumnNumberToLetters(number), text);
        }
    }
    // The numbers of a CellRange stand in the order first row, last row, first column, last
    // column, all counted from 1: B2:D3 is { 2, 3, 2, 4 }.
    struct RangeCase {
        const char* text;
        bool ok;
        CellRange range;
    };
    // Ranges are more lenient than bare column letters: lower case is accepted, corners in the
    // wrong order are sorted (D3:B2 equals B2:D3), and a single cell such as C5 is a range of one
    // row and one column. An open end, a third corner, four letters or row 0 make the text
    // invalid.
    const RangeCase ranges[]
        = { { "B2:D3", true, { 2, 3, 2, 4 } }, { "b2:d3", true, { 2, 3, 2, 4 } }, { "A1:C400", true, { 1, 400, 1, 3 } },
              { "C5", true, { 5, 5, 3, 3 } }, { "D3:B2", true, { 2, 3, 2, 4 } }, { "B2:", false, {} },
              { "2B", false, {} }, { "A1:B2:C3", false, {} }, { "AAAA1", false, {} }, { "A0", false, {} } };
    for (const RangeCase& c : ranges) {
        CellRange r;
        ASSERT_EQ(ParseCellRange(QString::fromLatin1(c.text), r), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(r.firstRow, c.range.firstRow) << c.text;
            EXPECT_EQ(r.lastRow, c.range.lastRow) << c.text;
            EXPECT_EQ(r.firstCol, c.range.firstCol) << c.text;
            EXPECT_EQ(r.lastCol, c.range.lastCol) << c.text;
        }
    }
}

// The rows show the rules at work. Names are put in upper case, other characters become
// underscores and ten characters are kept: household_size gives HOUSEHOLD_. A name that starts
// with a digit or underscore gets V_ in front, and an empty one becomes VAR with its position. A
// name already taken is cut to eight characters and gets a number, again and again from the last
// try: INCOME, INCOME2, then INCOME2 with a 3 behind it, INCOME23.
TEST(ImportNames, FieldNamesFromSourceNames)
{
    // Each row: the names of one file in order, and the fields they become.
    const QList<QPair<QStringList, QStringList>> cases {
        { { "Income", "income", "INCOME" }, { "INCOME", "INCOME2", "INCOME23" } },
        { { "_merge", "café", "household_size", "", "2nd" }, { "V__MERGE", "CAF_", "HOUSEHOLD_", "VAR4", "V_2ND" } },
        { { "abcdefghijkl", "abcdefghijXX", "abcdefghijYY" }, { "ABCDEFGHIJ", "ABCDEFGH2", "ABCDEFGH3" } },
        { { "abc", "ABC2", "abc" }, { "ABC", "ABC2", "ABC23" } },
    };
    for (const auto& [names, fields] : cases) {
        // The set collects the names handed out so far and is what keeps them distinct, so it has
        // to be shared by all columns of one file and started anew for the next.
        QSet<QString> given;
        QStringList made;
        // The position counts from 1; the empty fourth name becomes VAR4.
        for (int i = 0; i < names.size(); ++i)
            made << MakeImportFieldName(names.at(i), i + 1, given);
        EXPECT_EQ(made, fields);
    }
}

TEST(ImportText, DelimitedTextAndEncodings)
{
    // CR LF, a lone LF and a lone CR all end a row, and a line end at the end of the text opens no
    // further row. Inside quotes the separator and line ends are plain text and a doubled quote is
    // one quote. Empty cells at the end are kept: "a,b,," has four cells. An empty text has no
    // rows at all.
    const QList<std::tuple<QString, QChar, QList<QStringList>>> cases {
        { "a,b\r\n1,2\r\n", QLatin1Char(','), { { "a", "b" }, { "1", "2" } } },
        { "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n", QLatin1Char(','), { { "a", "b" }, { "x, y", "say \"hi\"" } } },
        { "t\n\"line 1\r\nline 2\"\n", QLatin1Char(','), { { "t" }, { "line 1\r\nline 2" } } },
        { "a\tb\r3\t\r", QLatin1Char('\t'), { { "a", "b" }, { "3", "" } } },
        { "a,b,,\n", QLatin1Char(','), { { "a", "b", "", "" } } },
        { "", QLatin1Char(','), {} },
    };
    for (const auto& [text, sep, rows] : cases)
        EXPECT_EQ(ParseDelimitedText(text, sep), rows) << text;

    // A quoted cell is held to its limit (here 5 characters) before its text is taken; the line where
    // it starts is told (a quoted line end counts, CR LF is one).
    const QList<std::tuple<QString, qsizetype>> bounded {
        { "a\n\"12345\"\n", 0 },
        { "a\n\"12\"\"45\"\n", 0 },
        { "a\n\"123456\"\n", 2 },
        { "a\r\n\"1\n2\"\r\nb,\"123\"\"45\n", 4 },
        { "a\r\rb,\"12345678", 3 },
    };
    for (const auto& [text, line] : bounded) {
        QList<QStringList> rows;
        // Starts at a value that is no line number, so a refusal that forgot to report its line
        // would fail the comparison below.
        qsizetype at = -1;
        EXPECT_EQ(ParseDelimitedText(text, QLatin1Char(','), 5, rows, &at), line == 0) << text;
        // A limit that is not reached must not change the result: the rows equal those of the
        // parser without a limit.
        if (line == 0)
            EXPECT_EQ(rows, ParseDelimitedText(text, QLatin1Char(','))) << text;
        else
            EXPECT_EQ(at, line) << text;
    }

    const QString accents = QStringLiteral("Zoë 李 😀");
    // The two buffers begin with the byte order marks of UTF-16, little and big endian. Their
    // length is given because QByteArray is built here from raw bytes, not from a text.
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    // Goes through UTF-16 units, not characters: the emoji lies outside the basic plane and is
    // written as its two surrogates. Each unit is split into low and high byte, in opposite order
    // for the two buffers.
    for (QChar c : accents) {
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(DecodeTextFile(le), accents);
    EXPECT_EQ(DecodeTextFile(be), accents);
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" + accents.toUtf8()), accents);
    // Without a mark, bytes that are valid UTF-8 are read as UTF-8.
    EXPECT_EQ(DecodeTextFile(accents.toUtf8()), accents);
    // 0xE9 followed by a blank cannot be UTF-8, so the bytes are read in the Western Windows code
    // page, where 0xE9 is é and 0x80 is the euro sign.
    EXPECT_EQ(DecodeTextFile("caf\xE9 \x80"), QStringLiteral("café €"));

    // CR LF counts as one line break, so each of the three kinds of line end gives a single //p//;
    // a tab gives //t//, and another control character becomes a blank.
    EXPECT_EQ(EscapeCellText(QStringLiteral("a\r\nb\nc\rd\te\x01")), QStringLiteral("a//p//b//p//c//p//d//t//e "));
    // The way back does not restore the kind of line end: every //p// becomes CR LF, even where
    // the cell had a lone LF.
    EXPECT_EQ(UnescapeCellText(QStringLiteral("a//p//b//t//c")), QStringLiteral("a\r\nb\tc"));
}

TEST(ImportDispatch, ReaderByExtension)
{
    // Each entry is a path, the kind found for an XML file, the flag for tab-delimited text, and
    // the reader expected. The extension is taken from the file name in either letter case. The
    // flag decides for .txt, which has no reader without it, and the kind decides for .xml.
    const QList<std::tuple<QString, int, bool, ImportReader>> cases {
        { "/d/data.csv", 0, false, ImportReader::Delimited },
        { "/d/data.TSV", 0, false, ImportReader::Delimited },
        { "/d/data.txt", 0, true, ImportReader::Delimited },
        { "/d/data.txt", 0, false, ImportReader::UnknownExtension },
        // Folder names never steer the choice.
        { "/d/X.MDB/data.csv", 0, false, ImportReader::Delimited },
        { "/d/SLIDES.PPT.OLD/book.xlsx", 0, false, ImportReader::Xlsx },
        { "/d/lib.enlx", 0, false, ImportReader::EndNote },
        { "/d/s.dta", 0, false, ImportReader::Stata },
        { "/d/b.xls", 0, false, ImportReader::Xls },
        { "/d/b.ods", 0, false, ImportReader::NoReader },
        { "/d/t.trs", 0, false, ImportReader::NoReader },
        { "/d/x.xml", 0, false, ImportReader::XmlUnknown },
        { "/d/x.xml", 2, false, ImportReader::TripleS },
        { "/d/x.xml", 4, false, ImportReader::NoReader },
        { "/d/s.sav", 0, false, ImportReader::Spss },
        { "/d/m.mbox", 0, false, ImportReader::Mbox },
        { "/d/noext", 0, false, ImportReader::UnknownExtension },
    };
    // The enum values are compared as int so that a failing check prints numbers.
    for (const auto& [path, xmlKind, tab, reader] : cases)
        EXPECT_EQ(int(ChooseImportReader(path, xmlKind, tab)), int(reader)) << path;

    // The numbers returned are the XML kinds of the table above: 2 leads to the TripleS reader and
    // 4 to none. The file's content comes first; where it tells nothing, the kind the user picked
    // is looked at, so "<other/>" gives 4 with ImportKind::Xml and 0 with 7.
    EXPECT_EQ(DetectXmlFileKind("<sss version=\"1.2\">", 7), 2);
    EXPECT_EQ(DetectXmlFileKind("<x>S\xC3\xA9mato</x>", 0), 4);
    EXPECT_EQ(DetectXmlFileKind("<other/>", 7), 0);
    EXPECT_EQ(DetectXmlFileKind("<other/>", ImportKind::Xml), 4);
}

// The workbook read by openpyxl (values as the sheet keeps them) and by our reader agree cell by cell.
TEST(XlsxReader, ReadsWhatOpenpyxlReads)
{
    if (!vxtest::pythonHasModule(QStringLiteral("openpyxl")))
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const QString book = vxtest::fixture(QStringLiteral("import/book.xlsx"));
    // The script's text() brings openpyxl's values into the form our reader gives: an empty text
    // for no value, 1 and 0 for booleans, the bare date for a date-time, whole numbers without
    // ".0", and line breaks and tabs as their marks. Rows with no content are left out, as our
    // reader leaves them out.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], data_only=True)
out = {"sheets": wb.sheetnames, "rows": []}
def text(v):
    if v is None: return ""
    if isinstance(v, bool): return "1" if v else "0"
    if isinstance(v, datetime.datetime): return v.date().isoformat()
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    s = str(v)
    return s.replace("\r\n", "//p//").replace("\n", "//p//").replace("\t", "//t//")
for row in wb["People"].iter_rows(values_only=True):
    cells = [text(v) for v in row]
    if any(cells): out["rows"].append(cells)
print(json.dumps(out))
)PY"),
        { book });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();

    XlsxWorkbook wb;
    ASSERT_TRUE(wb.openFile(book)) << wb.errorString();
    // The tab order, although the parts are numbered the other way round.
    EXPECT_EQ(wb.sheetNames(), QStringList({ "People", "Grid" }));
    EXPECT_EQ(QJsonArray::fromStringList(wb.sheetNames()), expected.value("sheets").toArray());
    QList<QStringList> rows;
    // A null range asks for the whole sheet.
    ASSERT_TRUE(wb.readSheet(0, nullptr, rows)) << wb.errorString();
    const QJsonArray want = expected.value("rows").toArray();
    // This is an ASSERT because the loop below takes the same index in both lists; with unequal
    // sizes it would run past the end of one.
    ASSERT_EQ(rows.size(), want.size());
    for (int i = 0; i < rows.size(); ++i) {
        QStringList w;
        for (const QJsonValue& v : want.at(i).toArray())
            w << v.toString();
        EXPECT_EQ(rows.at(i), w) << "row " << i;
    }
    // The cases that matter, spelled out: runs joined, date style 14, column AAB, the empty row gone,
    // a formula string, line breaks and tabs escaped.
    ASSERT_EQ(rows.size(), 5);
    // Column AAB is number 704 and therefore index 703, where "far" is found below. The columns
    // between are present as empty cells, so an index into a row is the column number less one.
    EXPECT_EQ(rows.at(0).size(), 704);
    EXPECT_EQ(rows.at(1).at(2), QStringLiteral("2020-01-01"));
    EXPECT_EQ(rows.at(1).at(3), QStringLiteral("first line//p//second line"));
    EXPECT_EQ(rows.at(2).at(0), QStringLiteral("李小龍"));
    EXPECT_EQ(rows.at(2).at(3), QStringLiteral("emoji 😀 tab//t//here"));
    EXPECT_EQ(rows.at(3).at(0), QStringLiteral("Hello"));
    EXPECT_EQ(rows.at(3).at(703), QStringLiteral("far"));
    EXPECT_EQ(rows.at(4).at(1), QStringLiteral("inline & more"));

    CellRange range;
    // On the Grid sheet a cell's text is its own address, so a range that is shifted by a row or
    // column shows at once.
    ASSERT_TRUE(ParseCellRange(QStringLiteral("B2:D3"), range));
    ASSERT_TRUE(wb.readSheet(1, &range, rows));
    EXPECT_EQ(rows, QList<QStringList>({ { "B2", "C2", "D2" }, { "B3", "C3", "D3" } }));
}

// Dates written by pandas, and numbers in custom formats of every letter case, come in as pandas reads
// them back: a date wherever pandas gives a date-time, the number everywhere else.
TEST(XlsxReader, DatesAsPandasReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")) || !vxtest::pythonHasModule(QStringLiteral("openpyxl")))
        GTEST_SKIP() << "python3-pandas or python3-openpyxl is not installed";
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("dates.xlsx"));
    // The fourth row has the same number, 43861, six times under different formats; as a date it
    // is 31 January 2020. The first three codes are date patterns in upper case, one with a colour
    // in front. The last three are number formats, two of which hold date letters only inside
    // quotes, so these cells must stay 43861.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, datetime, pandas as pd, openpyxl
frame = pd.DataFrame({"DAY": [datetime.date(2020, 1, 31), datetime.date(1999, 12, 31)],
                      "STAMP": [datetime.datetime(2021, 6, 1, 13, 45), datetime.datetime(1900, 3, 1, 0, 0)],
                      "N": [43861, 2.5]})
frame.to_excel(sys.argv[1], index=False, engine="openpyxl")
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
codes = ["YYYY-MM-DD", "DD.MM.YY", "[Blue]D MMM YYYY", "0.00\" mm\"", "#,##0", "\"Day \"0"]
for i, code in enumerate(codes):
    cell = ws.cell(row=4, column=i + 1, value=43861)
    cell.number_format = code
wb.save(sys.argv[1])
back = pd.read_excel(sys.argv[1], header=None, dtype=object)
rows = []
for _, row in back.iterrows():
    cells = []
    for v in row:
        if v is None or (isinstance(v, float) and v != v): cells.append("")
        elif isinstance(v, datetime.datetime): cells.append(v.date().isoformat())
        elif isinstance(v, float) and v.is_integer(): cells.append(str(int(v)))
        else: cells.append(str(v))
    while cells and cells[-1] == "": cells.pop()
    rows.append(cells)
print(json.dumps(rows))
)PY"),
        { book });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(r.out.toUtf8()).array();
    XlsxWorkbook wb;
    ASSERT_TRUE(wb.openFile(book)) << wb.errorString();
    QList<QStringList> rows;
    ASSERT_TRUE(wb.readSheet(0, nullptr, rows)) << wb.errorString();
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        QStringList want;
        for (const QJsonValue& v : expected.at(i).toArray())
            want << v.toString();
        // Empty cells at a row's end are dropped, as the script does on its side: the rows differ
        // in how many cells they use, and the padding is not what is compared.
        QStringList got = rows.at(i);
        while (!got.isEmpty() && got.last().isEmpty())
            got.removeLast();
        EXPECT_EQ(got, want) << "row " << i;
    }
    // The cases spelled out: pandas' own date and date-time formats, and the upper-case custom ones.
    EXPECT_EQ(rows.value(1).value(0), QStringLiteral("2020-01-31"));
    // The cell holds 13:45 on that day; only the date is kept.
    EXPECT_EQ(rows.value(1).value(1), QStringLiteral("2021-06-01"));
    // Index 3 is the sheet's fourth row: the frame's header and two records come before it.
    EXPECT_EQ(
        rows.value(3).mid(0, 6), QStringList({ "2020-01-31", "2020-01-31", "2020-01-31", "43861", "43861", "43861" }));
}

// Date serials near the start of each date system come in as the days openpyxl reads: the 1900 system
// counts a 29 February 1900 that never was (serial 60, read as 28 February as openpyxl does), so the
// serials before 1 March 1900 are one day later than a plain count from 30 December 1899; a workbook
// of the 1904 system counts from 1 January 1904.
TEST(XlsxReader, EarlyDatesAndThe1904SystemAsOpenpyxlReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("openpyxl")))
        GTEST_SKIP() << "python3-openpyxl is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Saves each list of serials under a date format and lets openpyxl read its own file back. The
    // 1900 list goes up to and over the gap, with 59, 59.5, 60 and 61; 59.5 is noon of its day and
    // must give the same date as 59. The second workbook is set to the 1904 system before it is
    // filled.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, datetime, openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904
out = {}
for name, serials, epoch in ((sys.argv[1], [1, 15, 59, 59.5, 60, 61, 25569, 2958465], None),
                             (sys.argv[2], [1, 15, 59, 60, 61, 1461, 25569], CALENDAR_MAC_1904)):
    wb = openpyxl.Workbook()
    if epoch:
        wb.epoch = epoch
    ws = wb.active
    ws.append(["WHEN"])
    for s in serials:
        ws.append([s])
        ws.cell(row=ws.max_row, column=1).number_format = "yyyy-mm-dd"
    wb.save(name)
    back = openpyxl.load_workbook(name).active
    out[name] = [c.value.date().isoformat() for (c,) in back.iter_rows(min_row=2)]
print(json.dumps(out))
)PY"),
        { dir.filePath(QStringLiteral("1900.xlsx")), dir.filePath(QStringLiteral("1904.xlsx")) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const struct {
        const char* book;
        // In the 1904 system serial 0 is 1 January 1904, so 1 is 2 January. That year really had a
        // 29 February, so 59 is that day and 60 is 1 March, with no correction needed. 1461 days,
        // four years with one leap day, lead to 1 January 1908.
        QStringList dates; // spelled out; openpyxl must read the same
    } cases[] = {
        { "1900.xlsx",
            { "1900-01-01", "1900-01-15", "1900-02-28", "1900-02-28", "1900-02-28", "1900-03-01", "1970-01-01",
                "9999-12-31" } },
        { "1904.xlsx",
            { "1904-01-02", "1904-01-16", "1904-02-29", "1904-03-01", "1904-03-02", "1908-01-01", "1974-01-02" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.book);
        // The script uses the paths it was given as keys, so the full path is needed to find a
        // book's dates.
        const QString book = dir.filePath(QLatin1String(c.book));
        QStringList openpyxl;
        for (const QJsonValue& v : read.value(book).toArray())
            openpyxl << v.toString();
        // First openpyxl is held against the dates written out here, then our reader against the
        // same list. If a check fails, it is clear which of the two reads differently.
        EXPECT_EQ(openpyxl, c.dates);
        XlsxWorkbook wb;
        ASSERT_TRUE(wb.openFile(book)) << wb.errorString();
        QList<QStringList> rows;
        ASSERT_TRUE(wb.readSheet(0, nullptr, rows)) << wb.errorString();
        QStringList dates;
        // The first row is the header WHEN.
        for (const QStringList& row : rows.mid(1))
            dates << row.value(0);
        EXPECT_EQ(dates, c.dates);
    }
}

// A workbook whose sheet and shared strings are far larger than one read block (the parts are read as
// streams): every row as openpyxl reads it, and a range that ends the reading early.
TEST(XlsxReader, LargePartsReadAsOpenpyxlReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("openpyxl")))
        GTEST_SKIP() << "python3-openpyxl is not installed";
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("large.xlsx"));
    // The parts are written by hand to control their shape. Row r takes shared string (r * 7) %
    // 3000, so neighbouring rows refer to strings that lie apart in the table. Column C is never
    // written, and D is missing in every third row, so gaps must come out as empty cells. The
    // strings hold accents, an emoji and escaped characters, which need several bytes each and may
    // fall across the end of a read block.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, zipfile, openpyxl
from xml.sax.saxutils import escape
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
strings = ['word %d é 李 😀 <&> %s' % (i, 'x' * (i % 50)) for i in range(3000)]
rows = []
for r in range(1, 4001):
    cells = '<c r="A%d" t="s"><v>%d</v></c><c r="B%d"><v>%d.5</v></c>' % (r, (r * 7) % 3000, r, r)
    if r % 3:
        cells += '<c r="D%d" t="inlineStr"><is><t>in %d</t></is></c>' % (r, r)
    rows.append('<row r="%d">%s</row>' % (r, cells))
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
        '</Types>')
    z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
        '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (rel, rel))
    z.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook xmlns="%s" xmlns:r="%s"><sheets>'
        '<sheet name="Big" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel))
    z.writestr('xl/sharedStrings.xml', '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>'
        % (main, len(strings), len(strings), ''.join('<si><t>%s</t></si>' % escape(s) for s in strings)))
    z.writestr('xl/worksheets/sheet1.xml', '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="%s"><sheetData>%s</sheetData></worksheet>'
        % (main, ''.join(rows)))
wb = openpyxl.load_workbook(sys.argv[1])
def text(v):
    return '' if v is None else str(v)
print(json.dumps([[text(v) for v in row] for row in wb['Big'].iter_rows(values_only=True)]))
)PY"),
        { book });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray want = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(want.size(), 4000);

    XlsxWorkbook wb;
    ASSERT_TRUE(wb.openFile(book)) << wb.errorString();
    QList<QStringList> rows;
    ASSERT_TRUE(wb.readSheet(0, nullptr, rows)) << wb.errorString();
    ASSERT_EQ(rows.size(), want.size());
    int differing = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList w;
        for (const QJsonValue& v : want.at(i).toArray())
            w << v.toString();
        // The count goes up only when a row differs, and only the first three differences are
        // printed; otherwise one shifted row could fill the log with thousands of lines. The check
        // after the loop still sees them all.
        if (rows.at(i) != w && ++differing < 4)
            ADD_FAILURE() << "row " << i << ": " << rows.at(i).join(QLatin1Char('|')).toStdString() << " against "
                          << w.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(differing, 0);

    CellRange range;
    ASSERT_TRUE(ParseCellRange(QStringLiteral("A3000:B3001"), range));
    // The list still holds the 4000 rows of the reading before; the size of 2 shows that readSheet
    // replaces the content and does not add to it.
    ASSERT_TRUE(wb.readSheet(0, &range, rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).at(1), QStringLiteral("3001.5"));
}

// A workbook of one sheet (the name given) whose XML part is the bytes given, written by Python's zipfile.
QString writeOneSheetBook(const QString& book, const QString& sheetName, const QByteArray& sheetXml)
{
    // The sheet's bytes go to the script through a file beside the book, because its arguments are
    // texts and the XML may be cut or empty on purpose.
    const QString part = book + QStringLiteral(".sheet.xml");
    // EXPECT is used here and below because ASSERT returns without a value, which a function that
    // returns a QString cannot do.
    EXPECT_TRUE(vxtest::writeFile(part, sheetXml));
    // The script copies the sheet part as it is, without parsing it, so damaged XML reaches our
    // reader unchanged inside a sound package.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/></Types>')
    z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel)
    z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/></Relationships>' % rel)
    z.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook xmlns="%s" xmlns:r="%s"><sheets>'
        '<sheet name="%s" sheetId="1" r:id="rId1"/></sheets></workbook>' % (main, rel, sys.argv[2]))
    z.writestr('xl/worksheets/sheet1.xml', open(sys.argv[3], 'rb').read())
)PY"),
        { book, sheetName, part });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return book;
}

// A sheet's XML around its rows.
QByteArray sheetXml(const QByteArray& rows)
{
    return "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>"
        + rows + "</sheetData></worksheet>";
}

TEST(XlsxReader, WideSparseSheets)
{
    // Rows with one cell in the last column (XFD) and one in A: each row is kept as its two cells while
    // the sheet is read; a sheet whose rows times columns pass the largest sheet is refused with a
    // message naming it (20,000 such rows once took 2.8 GB).
    QTemporaryDir dir;
    const auto write = [&](int rows) {
        QByteArray xml;
        // arg() replaces every %1 in the text, so the row number goes into the row, both cell
        // addresses and both values at once.
        for (int r = 1; r <= rows; ++r)
            xml += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c><c r=\"XFD%1\" t=\"inlineStr\"><is><t>far "
                                  "%1</t></is></c></row>")
                       .arg(r)
                       .toUtf8();
        return writeOneSheetBook(
            dir.filePath(QStringLiteral("wide%1.xlsx").arg(rows)), QStringLiteral("Wide"), sheetXml(xml));
    };
    struct Case {
        int rows;
        qint64 largestSheet; // 0: the default
        const char* error; // empty: read
    };
    // The limit is on rows times columns, whatever the number of filled cells. With 16384 columns
    // the default of 20,000,000 is passed at row 1221: 1220 rows make 19,988,480 cells and 1221
    // make 20,004,864. With a limit of 100,000 six rows make 98,304 and the seventh 114,688. Ten
    // rows, 163,840 cells, are within the default.
    const Case cases[] = {
        { 20000, 0,
            "The sheet Wide of %1 is not read: by row 1221 its rows of 16384 columns pass the 20000000 cells of the "
            "setting \"Largest sheet\"." },
        { 10, 0, "" },
        { 10, 100000,
            "The sheet Wide of %1 is not read: by row 7 its rows of 16384 columns pass the 100000 cells of the "
            "setting \"Largest sheet\"." },
    };
    for (const Case& c : cases) {
        XlsxWorkbook wb;
        if (c.largestSheet)
            wb.setLargestSheet(c.largestSheet);
        const QString file = write(c.rows);
        ASSERT_TRUE(wb.openFile(file)) << wb.errorString().toStdString();
        QList<QStringList> rows;
        const bool ok = wb.readSheet(0, nullptr, rows);
        // An empty error text stands for a sheet that must be read; the comparison looks at its
        // first character.
        EXPECT_EQ(ok, *c.error == 0) << c.rows;
        // The %1 of the expected message is filled with the book's path. After a good read the
        // error must be empty.
        EXPECT_EQ(wb.errorString(), *c.error ? QString::fromLatin1(c.error).arg(file) : QString()) << c.rows;
        if (!ok)
            continue;
        ASSERT_EQ(rows.size(), c.rows);
        for (int r = 0; r < c.rows; ++r) {
            // Whatever was kept while reading, the caller gets rows of full width, with "far" at
            // the last index, 16383.
            ASSERT_EQ(rows.at(r).size(), 16384);
            EXPECT_EQ(rows.at(r).first(), QString::number(r + 1));
            EXPECT_EQ(rows.at(r).last(), QStringLiteral("far %1").arg(r + 1));
        }
    }
}

// A sheet cut short inside its rows (a damaged file, which openpyxl refuses) is refused with the reader's
// message; it gave the rows before the cut as if they were the sheet. An empty sheet part stays an
// empty sheet.
TEST(XlsxReader, ASheetCutShortIsRefused)
{
    QTemporaryDir dir;
    QByteArray rows;
    for (int r = 1; r <= 5; ++r)
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1</v></c></row>").arg(r).toUtf8();
    // The base of all three cases: five complete rows inside a well-formed sheet.
    const QByteArray whole = sheetXml(rows);
    const auto write = [&](const QString& name, const QString& cut) {
        // The start tag of row 4 is 11 characters long, so 20 characters end right after the
        // address of cell A4, in the middle of its tag. Rows 1 to 3 are complete before the cut.
        // The "empty" case is a part with no bytes at all.
        const QByteArray xml = cut == QLatin1String("row4") ? whole.left(whole.indexOf("<row r=\"4\">") + 20)
            : cut == QLatin1String("empty")                 ? QByteArray()
                                                            : whole;
        return writeOneSheetBook(dir.filePath(name), QStringLiteral("Cut"), xml);
    };
    struct Case {
        const char* cut;
        bool read;
        int rows;
    } cases[] = { { "whole", true, 5 }, { "row4", false, 0 }, { "empty", true, 0 } };
    for (const Case& c : cases) {
        XlsxWorkbook wb;
        ASSERT_TRUE(wb.openFile(write(QStringLiteral("%1.xlsx").arg(QLatin1String(c.cut)), QLatin1String(c.cut))))
            << wb.errorString().toStdString();
        QList<QStringList> rows;
        EXPECT_EQ(wb.readSheet(0, nullptr, rows), c.read) << c.cut;
        // For the cut sheet this must be 0: the three complete rows may not be handed out beside a
        // refusal, where a caller could take them for the sheet.
        EXPECT_EQ(rows.size(), c.rows) << c.cut;
        if (!c.read)
            EXPECT_TRUE(wb.errorString().startsWith(QStringLiteral("Cannot read this XLSX file! (sheet Cut")))
                << wb.errorString().toStdString();
    }
}

TEST(XlsxReader, RefusesWhatIsNoWorkbook)
{
    // One object is used for both files, so the second error text must also replace the first.
    XlsxWorkbook wb;
    EXPECT_FALSE(wb.openData("not a zip at all"));
    EXPECT_TRUE(wb.errorString().startsWith(QStringLiteral("Cannot read this XLSX file!"))) << wb.errorString();

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nosheet.xlsx"));
    // This file is a readable zip with a well-formed workbook part, but its list of sheets is
    // empty. It has to be told apart from bytes that are no zip, and gets a message of its own.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("xl/workbook.xml", '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>')
    z.writestr("../evil.xml", "<x/>")
)PY"),
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(wb.openFile(path));
    EXPECT_EQ(wb.errorString(), QStringLiteral("This XLSX file is not fully Excel compatible!"));
}

// A workbook of three sheets written by xlwt; every sheet, whole and by range, read as xlrd reads it.
TEST(XlsWorkbook, EverySheetAndRangeAsXlrdReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlwt")) || !vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlwt or python3-xlrd is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.xls"));
    // People has an empty third row and rows of mixed types, Grid holds each cell's own address,
    // and the third sheet has a name outside Latin-1. The script then reads the file back with
    // xlrd and prints all three sheets, with whole numbers written without ".0".
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, xlwt, xlrd
book = xlwt.Workbook(encoding="utf-8")
people = book.add_sheet("People")
for c, v in enumerate(["name", "age", "note"]): people.write(0, c, v)
people.write(1, 0, "Zoë"); people.write(1, 1, 34); people.write(1, 2, "two\nlines")
# row 3 left empty
people.write(3, 0, "李小龍"); people.write(3, 1, 3.5); people.write(3, 2, "#REF!")
grid = book.add_sheet("Grid")
for r in range(5):
    for c in range(5): grid.write(r, c, "ABCDE"[c] + str(r + 1))
book.add_sheet("Ünïcode ✓").write(0, 0, "alone")
book.save(sys.argv[1])
rb = xlrd.open_workbook(sys.argv[1])
def text(v):
    if isinstance(v, float) and v.is_integer(): return str(int(v))
    return str(v)
out = {"sheets": rb.sheet_names(), "rows": [[[text(x.value) for x in s.row(r)] for r in range(s.nrows)] for s in rb.sheets()]}
print(json.dumps(out))
)PY"),
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();

    XlsWorkbook wb;
    ASSERT_TRUE(wb.openFile(path)) << wb.errorString();
    EXPECT_EQ(QJsonArray::fromStringList(wb.sheetNames()), expected.value("sheets").toArray());
    ASSERT_EQ(wb.sheetNames().size(), 3);
    // Each sheet whole, in any order, the error value emptied.
    for (int sheet : { 2, 0, 1 }) {
        QList<QStringList> rows;
        // The sheets are read in the order 2, 0, 1 from one open workbook, so a reading that
        // depended on the one before it would show up.
        ASSERT_TRUE(wb.readSheet(sheet, nullptr, rows)) << wb.errorString();
        const QJsonArray want = expected.value("rows").toArray().at(sheet).toArray();
        ASSERT_EQ(rows.size(), want.size()) << "sheet " << sheet;
        for (int i = 0; i < rows.size(); ++i) {
            QStringList w;
            for (const QJsonValue& v : want.at(i).toArray()) {
                const QString t = v.toString();
                // The one planned difference from xlrd: an error value has no meaning as data and
                // is expected as an empty cell.
                w << (t == QLatin1String("#REF!") ? QString() : t);
            }
            EXPECT_EQ(rows.at(i), w) << "sheet " << sheet << " row " << i;
        }
    }
    QList<QStringList> rows;
    ASSERT_TRUE(wb.readSheet(0, nullptr, rows));
    // Four rows, the empty one included. The .xlsx reader drops an empty row, so row numbers of
    // the two readers cannot be compared directly.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(1), QStringList({ "Zoë", "34", "two\nlines" }));
    EXPECT_EQ(rows.at(2), QStringList({ "", "", "" })); // the empty row stays
    EXPECT_EQ(rows.at(3), QStringList({ "李小龍", "3.5", "" }));

    // Ranges: every line holds exactly the range's columns, past the sheet's last column too; rows past
    // the sheet's last are not made up.
    const struct {
        const char* range;
        QList<QStringList> rows;
    } ranges[] = {
        { "B2:D3", { { "B2", "C2", "D2" }, { "B3", "C3", "D3" } } },
        { "D4:G9", { { "D4", "E4", "", "" }, { "D5", "E5", "", "" } } },
        { "E5", { { "E5" } } },
        { "C7:D9", {} },
        { "A1:A400", { { "A1" }, { "A2" }, { "A3" }, { "A4" }, { "A5" } } },
    };
    // The Grid sheet ends at E5. D4:G9 therefore gives rows 4 and 5 only, each with two empty
    // cells for the missing columns F and G. C7:D9 lies wholly below the sheet: the read succeeds
    // and has no rows. A1:A400 stops after five.
    for (const auto& c : ranges) {
        CellRange range;
        ASSERT_TRUE(ParseCellRange(QString::fromLatin1(c.range), range)) << c.range;
        ASSERT_TRUE(wb.readSheet(1, &range, rows)) << wb.errorString();
        EXPECT_EQ(rows, c.rows) << c.range;
    }

    // A read larger than the largest sheet is refused, with the setting named; one within it is not.
    wb.setLargestSheet(24);
    // The sheet has 5 rows of 5 columns, 25 cells: a limit of 24 refuses it and 25 lets it
    // through, so the limit itself is still allowed.
    EXPECT_FALSE(wb.readSheet(1, nullptr, rows));
    // rows held five lines from the range before, so this shows that a refused read empties the
    // caller's list.
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_TRUE(wb.errorString().contains(QLatin1String(kLargestSheetSetting))) << wb.errorString();
    wb.setLargestSheet(25);
    EXPECT_TRUE(wb.readSheet(1, nullptr, rows)) << wb.errorString();
    // The workbook has sheets 0 to 2; an index past them gives an error text and no rows.
    EXPECT_FALSE(wb.readSheet(3, nullptr, rows));
    EXPECT_FALSE(wb.errorString().isEmpty());

    // A workbook that could not be opened names the file in its message and offers no sheets.
    XlsWorkbook none;
    EXPECT_FALSE(none.openFile(dir.filePath(QStringLiteral("missing.xls"))));
    EXPECT_TRUE(none.errorString().contains(QLatin1String("missing.xls"))) << none.errorString();
    EXPECT_TRUE(none.sheetNames().isEmpty());
}

TEST(ImportTable, ColumnsTypedByTheirValues)
{
    QTemporaryDir dir;
    ImportedTable t;
    // The ninth column has neither name nor value and is left out.
    t.names = QStringList { "count", "price", "day", "name", "zip", "story", "", "mixed", "" };
    // 300 characters are more than a character field of a FoxPro table can hold (254), so this
    // column must become a document.
    const QString longText = QString(300, QLatin1Char('w'));
    // The rows are uneven on purpose: nine, eight and ten cells. Missing cells count as empty, and
    // the empty tenth cell makes no column.
    t.rows = {
        { "1", "2.5", "2020-01-31", "Zoë", "01234", longText, "", "1", "" },
        { "-7", "3", "", "李", "99999", "short", "v", "x" },
        { "", "1e3", "1999-12-31", "", "00001", "", "", "2", "", "" },
    };
    // Empty cells do not decide a type: count stays an integer and day a date although each has a
    // gap. 1e3 is accepted as a number with decimals. zip is text because 01234 would lose its
    // leading zero, and mixed is text because of a single x among numbers.
    const QList<ImportColumn> cols = InferImportColumns(t);
    ASSERT_EQ(cols.size(), 8);
    const QList<ImportColumnType> types { ImportColumnType::Integer, ImportColumnType::Double, ImportColumnType::Date,
        ImportColumnType::Text, ImportColumnType::Text, ImportColumnType::Document, ImportColumnType::Text,
        ImportColumnType::Text };
    for (int i = 0; i < cols.size(); ++i)
        EXPECT_EQ(int(cols.at(i).type), int(types.at(i))) << cols.at(i).field.toStdString();
    EXPECT_EQ(cols.at(3).width, 4); // bytes of UTF-8: "Zoë" has four
    // The seventh column has a value but no name, so it is kept and named after its position.
    EXPECT_EQ(cols.at(6).field, QStringLiteral("VAR7"));

    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QString error;
    ASSERT_TRUE(WriteImportTable(t, base, &error)) << error;
    VfpTable table;
    table.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(table.recordCount(), 3);
    table.first();
    EXPECT_EQ(table.value("R3C_N0").toString().size(), 12);
    EXPECT_EQ(table.value("COUNT").toInt(), 1);
    EXPECT_DOUBLE_EQ(table.value("PRICE").toDouble(), 2.5);
    EXPECT_EQ(table.value("DAY").toDate(), QDate(2020, 1, 31));
    EXPECT_EQ(table.value("NAME").toString(), QStringLiteral("Zoë"));
    EXPECT_EQ(table.value("ZIP").toString(), QStringLiteral("01234"));
    // A document field comes back as bytes, which hold the text as UTF-8.
    EXPECT_EQ(QString::fromUtf8(table.value("STORY").toByteArray()), longText);
    table.next();
    table.next();
    // This is the third record. An empty cell of a number column is stored as null and is not
    // turned into 0.
    EXPECT_TRUE(table.value("COUNT").isNull());
    EXPECT_DOUBLE_EQ(table.value("PRICE").toDouble(), 1000.0);
    table.close();
    // Documents are marked as such; a source name that differs from its field is the description.
    const QStringList str = readLines(base + ".STR");
    QList<VariableInfo> list;
    for (const QString& line : str) {
        if (line.isEmpty())
            continue;
        // The name is the first of the line's tab-separated columns; ApplyStrLine fills in the
        // other properties.
        VariableInfo v;
        v.name = line.section(QLatin1Char('\t'), 0, 0);
        ApplyStrLine(line, v);
        list << v;
    }
    // Nine lines: R3C_N0 and the eight columns kept. A column's line therefore has the index of
    // the column counted from 1, which makes STORY number 6.
    ASSERT_EQ(list.size(), 9);
    EXPECT_EQ(list.at(6).name, QStringLiteral("STORY"));
    // A value of 1 here is what marks a field as a document.
    EXPECT_EQ(list.at(6).decimals, 1);
    // count and COUNT differ in letter case only, which is no reason for a description.
    EXPECT_TRUE(list.at(1).shortDescription.isEmpty());
    EXPECT_EQ(list.at(7).name, QStringLiteral("VAR7"));

    // 2030 names and no rows: the width alone leads to the refusal. The import adds R3C_N0 to the
    // source's columns, so 2030 of them would make 2031 fields.
    ImportedTable wide;
    for (int i = 0; i < 2030; ++i)
        wide.names << QStringLiteral("v%1").arg(i);
    EXPECT_FALSE(WriteImportTable(wide, base, &error));
    EXPECT_EQ(error, QStringLiteral("Too many variables - maximum 2030"));
    // The table written earlier under the same base name must be gone too, so that nobody opens an
    // old table as the result of a refused import.
    EXPECT_FALSE(QFile::exists(base + ".dbf"));
}

// An .xls written by the table writers imports as xlrd reads it.
TEST(ImportTable, XlsImportsAsXlrdReadsIt)
{
    vx::ProgramSession session;
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    QTemporaryDir dir;
    const QString xls = dir.filePath(QStringLiteral("book.xls"));
    QString error;
    QList<TableColumn> columns;
    // One column for each of three cell kinds. The second record has no value in the integer
    // column, to see whether the gap survives both the writing and the import.
    for (const auto& [name, kind] : { std::pair { "name", CellKind::Text }, std::pair { "n", CellKind::Integer },
             std::pair { "x", CellKind::Float } }) {
        TableColumn c;
        c.name = QLatin1String(name);
        c.kind = kind;
        columns << c;
    }
    ASSERT_TRUE(writeTable(TableFormat::Xls, xls, columns,
        { { QStringLiteral("Zoë 中文"), qint64(3), 2.5 }, { QStringLiteral("two\nlines"), QVariant(), -1.25 } },
        &error))
        << error;
    // xlrd is asked first, so a fault of the writer is told apart from one of our reader. Line
    // feeds inside cells are printed as //p//, because the output is split into records at line
    // ends.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, xlrd
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
for i in range(sh.nrows):
    print("\t".join(repr(v) if isinstance(v, float) else str(v) for v in sh.row_values(i)).replace("\n", "//p//"))
)PY"),
        { xls });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // xlrd gives every number as a float, hence 3.0. The two tabs in a row in the last line are
    // the cell without a value.
    EXPECT_EQ(r.out.trimmed().split(QLatin1Char('\n')),
        QStringList({ "name\tn\tx", "Zoë 中文\t3.0\t2.5", "two//p//lines\t\t-1.25" }));

    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    vxtest::RecordingReporter reporter;
    ASSERT_TRUE(RunImportReader(
        ImportReader::Xls, ImportReaders(), xls, false, base, {}, ReadLimitsFromSettings(session.settings()), reporter))
        << reporter.messages.join(" / ").toStdString();
    VfpTable t;
    t.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.value("NAME").toString(), QStringLiteral("Zoë 中文"));
    EXPECT_EQ(t.value("N").toInt(), 3);
    EXPECT_DOUBLE_EQ(t.value("X").toDouble(), 2.5);
    t.next();
    EXPECT_EQ(t.value("NAME").toString(), QStringLiteral("two\nlines"));
    // The empty cell arrives as null and not as 0.
    EXPECT_TRUE(t.value("N").isNull());
    EXPECT_DOUBLE_EQ(t.value("X").toDouble(), -1.25);
}

// A delimited file whose quoted cell passes the cell limit (a quote never closed) is refused with the
// file, the line where the cell starts and the likely cause; a long cell within the limit is imported.
TEST(ImportTable, AQuotedCellBeyondTheLimitIsRefused)
{
    QTemporaryDir dir;
    ReadLimits limits;
    // The cell limit is half the file limit in characters: 2,097,152 bytes allow cells of
    // 1,048,576. The two cells lie on either side of it, with 921,600 and 1,126,400 characters.
    limits.fileBytes = 2 << 20; // cells of up to 1 Mi characters
    const QByteArray within(900 * 1024, 'w'), beyond(1100 * 1024, 'z');
    const QString larger = QStringLiteral("is larger than 2 MB; a closing quote may be missing.");
    const QList<std::tuple<QByteArray, QString, QString>> cases {
        { "a,b\r\n1,\"x\ny\"\r\n2,\"" + beyond, "line 4", larger },
        { "a,b\n1,\"" + beyond + "\"\n", "line 2", larger },
        { "a,b\n1,\"" + within + "\"\n", QString(), QString() },
        // A quote never closed within the limit took the rest of the file as one cell, without a word.
        { "a,b\n1,x\n2,\"open\n3,y\n4,z\n", "line 3", QStringLiteral("has no closing quote.") },
    };
    for (const auto& [bytes, line, why] : cases) {
        const QString csv = dir.filePath(QStringLiteral("long.csv"));
        ASSERT_TRUE(vxtest::writeFile(csv, bytes));
        const QString base = dir.filePath(QStringLiteral("MRWProj"));
        vxtest::RecordingReporter reporter;
        const bool read
            = RunImportReader(ImportReader::Delimited, ImportReaders(), csv, false, base, {}, limits, reporter);
        EXPECT_EQ(read, line.isEmpty()) << line;
        if (line.isEmpty()) {
            VfpTable t;
            t.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
            ASSERT_EQ(t.recordCount(), 1);
            t.first();
            // The whole cell must arrive: a length below 921,600 would mean that it was cut
            // without notice.
            EXPECT_EQ(t.value("B").toString().size(), within.size());
        } else {
            // The list is compared as a whole, so exactly one message may come. It names the file
            // without its folder.
            EXPECT_EQ(reporter.messages,
                QStringList {
                    QStringLiteral("long.csv is not read: the quoted cell that starts on %1 %2").arg(line, why) });
        }
    }
}

// Formula cells of an .xls (formulas.xls, LibreOffice) read with the results the workbook keeps, as xlrd
// reads them: numbers, true and false as 1 and 0, texts (a STRING record after the formula), an error
// and an empty text as empty cells; on a second sheet with a name outside Latin-1 too.
TEST(XlsWorkbook, FormulaCellsGiveTheirResultsAsXlrdReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    const QString xls = vxtest::fixture(QStringLiteral("import/formulas.xls"));
    // The script writes numbers with 15 significant digits and whole ones without decimals, the
    // form our reader is expected to give; booleans become 1 and 0 and errors an empty text.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1])
def text(c):
    if c.ctype == xlrd.XL_CELL_NUMBER:
        return str(int(c.value)) if c.value.is_integer() else "%.15g" % c.value
    if c.ctype == xlrd.XL_CELL_BOOLEAN:
        return str(int(c.value))
    if c.ctype == xlrd.XL_CELL_ERROR:
        return ""
    return c.value
print(json.dumps({"sheets": book.sheet_names(),
                  "rows": [[[text(c) for c in s.row(r)] for r in range(s.nrows)] for s in book.sheets()]}))
)PY"),
        { xls });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();

    XlsWorkbook wb;
    ASSERT_TRUE(wb.openFile(xls)) << wb.errorString();
    EXPECT_EQ(QJsonArray::fromStringList(wb.sheetNames()), expected.value("sheets").toArray());
    for (int sheet = 0; sheet < wb.sheetNames().size(); ++sheet) {
        QList<QStringList> rows;
        ASSERT_TRUE(wb.readSheet(sheet, nullptr, rows)) << wb.errorString();
        QList<QStringList> want;
        // Each JSON row becomes a list of texts, so a whole sheet can be compared at once, its
        // number of rows included.
        for (const QJsonValue& row : expected.value("rows").toArray().at(sheet).toArray())
            want << row.toVariant().toStringList();
        EXPECT_EQ(rows, want) << "sheet " << sheet;
    }
    QList<QStringList> rows;
    ASSERT_TRUE(wb.readSheet(0, nullptr, rows));
    ASSERT_EQ(rows.size(), 3);
    // These rows are written out so that the test does not rest on the comparison alone: 5 / 3
    // appears as 1.66666666666667, with 15 digits, and the error or empty text in the last column
    // as an empty cell.
    EXPECT_EQ(rows.at(1), QStringList({ "5", "10", "1", "case 5", "1.66666666666667", "" }));
    EXPECT_EQ(rows.at(2), QStringList({ "7", "14", "0", "Zoë üüü", "2.33333333333333", "" }));
}

// The .xls LibreOffice wrote (tests/fixtures/import/make_old_documents.sh: accents, CJK, an emoji, numbers,
// dates, an empty cell, a cell of two lines) imports as xlrd reads it.
TEST(ImportTable, LibreOfficeWorkbookImportsAsXlrdReadsIt)
{
    vx::ProgramSession session;
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    const QString xls = vxtest::fixture(QStringLiteral("import/sample.xls"));
    // The script gives each cell a letter for its kind: d for a date, n for a number, e for empty
    // and t for text. The loop below picks its comparison by this letter, because the imported
    // field has a type of its own and no common text form.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1])
sh = book.sheet_by_index(0)
def cell(c):
    if c.ctype == xlrd.XL_CELL_DATE:
        return ["d", xlrd.xldate_as_datetime(c.value, book.datemode).date().isoformat()]
    if c.ctype == xlrd.XL_CELL_NUMBER:
        return ["n", c.value]
    if c.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ["e", ""]
    return ["t", c.value]
print(json.dumps({"names": sh.row_values(0), "rows": [[cell(c) for c in sh.row(i)] for i in range(1, sh.nrows)]}))
)PY"),
        { xls });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray names = expected.value("names").toArray();
    const QJsonArray rows = expected.value("rows").toArray();
    // Makes sure that xlrd found the five columns and three cases expected, so the loops below
    // cannot pass by comparing nothing.
    ASSERT_EQ(names.size(), 5);
    ASSERT_EQ(rows.size(), 3);

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    vxtest::RecordingReporter reporter;
    ASSERT_TRUE(RunImportReader(
        ImportReader::Xls, ImportReaders(), xls, false, base, {}, ReadLimitsFromSettings(session.settings()), reporter))
        << reporter.messages.join(" / ").toStdString();
    VfpTable t;
    t.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    ASSERT_EQ(t.recordCount(), rows.size());
    t.first();
    for (const QJsonValue& row : rows) {
        for (int c = 0; c < names.size(); ++c) {
            const QString field = names.at(c).toString();
            const QJsonArray cell = row.toArray().at(c).toArray();
            const QString kind = cell.at(0).toString();
            const QVariant got = t.value(field);
            // Names the field and the record in each failure message; the record number is taken
            // from the table, not counted here.
            const std::string where = field.toStdString() + " of case " + std::to_string(t.recNo());
            // An empty cell may come back as null or as an empty text, so both are accepted.
            if (kind == QLatin1String("e"))
                EXPECT_TRUE(got.isNull() || got.toString().isEmpty()) << where;
            else if (kind == QLatin1String("n"))
                EXPECT_DOUBLE_EQ(got.toDouble(), cell.at(1).toDouble()) << where;
            else if (kind == QLatin1String("d"))
                EXPECT_EQ(got.toDate().toString(Qt::ISODate), cell.at(1).toString()) << where;
            else
                EXPECT_EQ(got.toString(), cell.at(1).toString()) << where;
        }
        // Moves the table on together with the xlrd rows; the equal counts checked before keep the
        // two in step.
        t.next();
    }
}

// A release-114 file cut inside its value labels is read with the labels before the cut, and the reader's
// word about the missing labels reaches the caller (it was kept only when the file could not be read).
TEST(StataImport, ValueLabelsCutShortAreToldOf)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.dta"));
    const QString cut = dir.filePath(QStringLiteral("cut.dta"));
    // In a release-114 file the value labels come last, so taking 20 bytes off the end harms them
    // and leaves the data complete.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
df = pd.DataFrame({'party': pd.Categorical(['Whig', 'Federalist', 'Whig', 'Republican'])})
df.to_stata(sys.argv[1], version=114, write_index=False)
data = open(sys.argv[1], 'rb').read()
open(sys.argv[2], 'wb').write(data[:-20])
)PY"),
        { whole, cut });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The whole file is the control: it must be imported without the warning, the cut one with it.
    for (const auto& [file, told] : { std::pair { whole, false }, std::pair { cut, true } }) {
        QString error, warning;
        // Both files must be read successfully, so the warning has to come through its own
        // argument and not through the error. Each import writes under a base name of its own.
        ASSERT_TRUE(
            ImportStataFile(file, dir.filePath(QFileInfo(file).baseName() + QStringLiteral("Proj")), &error, &warning))
            << error.toStdString();
        EXPECT_EQ(warning.contains(QStringLiteral("ends inside its value labels")), told) << warning.toStdString();
    }
}

// The Stata file of pandas' to_stata, imported: fields, values, missing values, value labels and
// descriptions as pandas' read_stata sees the file.
TEST(StataImport, AgreesWithReadStata)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const QString file = vxtest::fixture(QStringLiteral("import/survey.dta"));
    // The categories are left as their codes, because our import keeps codes in the table and
    // labels in a file beside it. Missing values become empty texts and date-times their dates.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, pandas as pd
from pandas.io.stata import StataReader
with StataReader(sys.argv[1]) as rd:
    df = rd.read(convert_categoricals=False)
    labels = rd.value_labels()
    varlabels = rd.variable_labels()
rows = []
for _, row in df.iterrows():
    cells = []
    for v in row:
        if pd.isna(v): cells.append("")
        elif hasattr(v, "date"): cells.append(v.date().isoformat())
        else: cells.append(str(v))
    rows.append(cells)
print(json.dumps({"columns": list(df.columns), "rows": rows,
                  "labels": {k: {str(a): b for a, b in v.items()} for k, v in labels.items()},
                  "varlabels": varlabels}))
)PY"),
        { file });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();

    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    QString error;
    ASSERT_TRUE(ImportStataFile(file, base, &error)) << error;
    VfpTable table;
    table.open(base + ".dbf", VfpTable::OpenMode::ReadOnly);
    QStringList fields;
    for (int i = 0; i < table.fieldCount(); ++i)
        fields << table.field(i).name;
    // The file has both Income and income, which a table without letter case cannot hold side by
    // side; the second becomes INCOME2.
    EXPECT_EQ(
        fields, QStringList({ "R3C_N0", "INCOME", "INCOME2", "V__MERGE", "CAF_", "HOUSEHOLD_", "LONGTEXT", "WHEN" }));
    EXPECT_EQ(table.field(6).type, 'C');
    EXPECT_EQ(table.field(6).length, 244);
    const QJsonArray rows = expected.value("rows").toArray();
    ASSERT_EQ(table.recordCount(), rows.size());
    int n = 0;
    for (table.first(); !table.eof(); table.next(), ++n) {
        const QJsonArray want = rows.at(n).toArray();
        for (int c = 0; c < want.size(); ++c) {
            // Field 0 is R3C_N0, which pandas does not know, so its column c is the table's field
            // c + 1.
            const QVariant v = table.value(c + 1);
            // Brings each field type into one text form: null as an empty text, a date in ISO
            // form, a double with 15 digits, and the rest trimmed.
            QString got;
            if (v.isNull() || !v.isValid())
                got = QString();
            else if (v.typeId() == QMetaType::QDate)
                got = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::Double)
                got = QString::number(v.toDouble(), 'g', 15);
            else
                got = v.toString().trimmed();
            // pandas prints a whole float as 3.0 where the table gives 3. A text that reads as a
            // number is therefore written again with the same 15 digits before it is compared.
            QString w = want.at(c).toString();
            bool isNumber = false;
            const double x = w.toDouble(&isNumber);
            if (isNumber && !w.isEmpty())
                w = QString::number(x, 'g', 15);
            EXPECT_EQ(got, w) << "record " << n << " field " << fields.at(c + 1).toStdString();
        }
    }
    table.close();

    const QStringList vlb = readLines(base + ".VLB");
    // A set of labels starts with a line of the field name, a tab and the number of labels; one
    // line for each value follows, with the label in single quotes.
    EXPECT_EQ(vlb.mid(0, 4), QStringList({ "INCOME2\t3", "1 = 'low'", "2 = 'middle'", "3 = 'high'" }));
    // 18 columns each, the link column -1; a description is the variable's label, or the original name
    // where the name had to change.
    QHash<QString, QString> descriptions;
    // Column 0 is the field's name and column 13 its description, collected by name so that the
    // checks below do not depend on the order of the lines.
    for (const QString& line : readLines(base + ".STR")) {
        if (line.isEmpty())
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        EXPECT_EQ(cols.size(), 18) << line;
        EXPECT_EQ(cols.value(10), QStringLiteral("-1")) << line;
        descriptions.insert(cols.at(0), cols.value(13));
    }
    EXPECT_EQ(descriptions.value("INCOME"), QStringLiteral("Yearly income"));
    // INCOME2 has its source name as description, since the field's name no longer tells it.
    // HOUSEHOLD_ shows that a label of the variable goes before the original name.
    EXPECT_EQ(descriptions.value("INCOME2"), QStringLiteral("income"));
    EXPECT_EQ(descriptions.value("CAF_"), QStringLiteral("café"));
    EXPECT_EQ(descriptions.value("HOUSEHOLD_"), QStringLiteral("Persons"));
    EXPECT_EQ(descriptions.value("V__MERGE"), QStringLiteral("_merge"));
    // Confirms with pandas that the label really stands in the file, on the variable spelled
    // Income.
    EXPECT_EQ(expected.value("varlabels").toObject().value("Income").toString(), QStringLiteral("Yearly income"));

    // A workbook is no Stata file, so the import must fail with an error text. It is given the
    // base name of the good import above, and the last check shows that the earlier table does not
    // stay behind.
    EXPECT_FALSE(ImportStataFile(vxtest::fixture(QStringLiteral("import/book.xlsx")), base, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(base + ".dbf"));
}

} // namespace

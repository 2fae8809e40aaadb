// The ".xls" reader against xlrd, an independent reader: workbooks written by xlwt (BIFF8) and one of
// BIFF5 records put together here, every cell as xlrd reads it; date serials at their edges; damaged
// and refused workbooks.
#include "data/spreadsheet/XlsReader.h"
#include "data/spreadsheet/NumberFormatCode.h"

#include "TestSupport.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Writes each sheet of the workbook at argv[1] as xlrd reads it: {"sheets": names, "rows": per sheet the
// rows of cells, each [kind, value, format]}: "n" a number written as the reader writes numbers, "b" a
// Boolean, "e" an error or empty cell, "t" a text, "d" a date as [y, m, d, h, mi, s] with its format code.
const char* const kXlrdDump = R"PY(
def dump(path):
    import json, xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    def cell(s, r, c):
        x = s.cell(r, c)
        if x.ctype == xlrd.XL_CELL_NUMBER:
            v = x.value
            return ["n", str(int(v)) if v.is_integer() and abs(v) < 1e15 else "%.15g" % v, ""]
        if x.ctype == xlrd.XL_CELL_DATE:
            fmt = book.format_map[book.xf_list[s.cell_xf_index(r, c)].format_key].format_str
            return ["d", list(xlrd.xldate_as_tuple(x.value, book.datemode)), fmt]
        if x.ctype == xlrd.XL_CELL_BOOLEAN:
            return ["b", str(int(x.value)), ""]
        if x.ctype == xlrd.XL_CELL_TEXT:
            return ["t", x.value, ""]
        return ["e", "", ""]
    print(json.dumps({"sheets": book.sheet_names(),
                      "rows": [[[cell(s, r, c) for c in range(s.ncols)] for r in range(s.nrows)]
                               for s in book.sheets()]}))
)PY";

// Python that writes a compound file of one stream (at least 4,096 bytes, so not in the mini stream), and
// `rec(type, data)`, a BIFF record.
const char* const kContainerWriter = R"PY(
# The container: sector 0 the FAT, 1 the directory, then the stream's sectors in a row.
def write_container(path, name, stream):
    import struct
    stream += b"\0" * (max(4096, -(-len(stream) // 512) * 512) - len(stream))
    n = len(stream) // 512
    fat = [0xFFFFFFFD, 0xFFFFFFFE] + [3 + i for i in range(n - 1)] + [0xFFFFFFFE]
    fat += [0xFFFFFFFF] * (128 - len(fat))
    header = bytes.fromhex("D0CF11E0A1B11AE1") + bytes(16) + struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6)
    header += bytes(6) + struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    header += struct.pack("<I", 0) + b"\xff" * (4 * 108)
    def entry(name, kind, child, start, size):
        u = (name + "\0").encode("utf-16-le") if name else b""
        return (u.ljust(64, b"\0") + struct.pack("<HBB", len(u), kind, 1)
                + struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + bytes(36) + struct.pack("<III", start, size, 0))
    directory = entry("Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(name, 2, 0xFFFFFFFF, 2, len(stream))
    directory += entry("", 0, 0xFFFFFFFF, 0, 0) * 2
    with open(path, "wb") as f:
        f.write(header + struct.pack("<128I", *fat) + directory + stream)
def rec(t, data):
    import struct
    return struct.pack("<HH", t, len(data)) + data
)PY";

// The text the reader gives for a cell xlrd read: dates by the parts their format shows.
QString expectedText(const QJsonArray& cell)
{
    const QString kind = cell.at(0).toString();
    if (kind != QLatin1String("d"))
        return cell.at(1).toString();
    const QJsonArray t = cell.at(1).toArray();
    const QString date = QDate(t[0].toInt(), t[1].toInt(), t[2].toInt()).toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = QTime(t[3].toInt(), t[4].toInt(), t[5].toInt()).toString(QStringLiteral("hh:mm:ss"));
    switch (DateFormatCodeKind(cell.at(2).toString())) {
    case DateFormatKind::Date:
        return date;
    case DateFormatKind::Time:
        return time;
    case DateFormatKind::DateTime:
        return date + QLatin1Char(' ') + time;
    case DateFormatKind::None:
        break;
    }
    return QStringLiteral("(not a date format: %1)").arg(cell.at(2).toString());
}

// Every sheet of `path`, its names, size and cells, as xlrd reads them.
void expectAsXlrdReadsIt(const QString& path, const QString& makeScript)
{
    const auto r = vxtest::runPython(
        makeScript + QString::fromUtf8(kXlrdDump) + QStringLiteral("\ndump(sys.argv[1])\n"), { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(r.out.toUtf8()).object();
    XlsBook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    ASSERT_EQ(QJsonArray::fromStringList(book.sheetNames()), expected.value("sheets").toArray());
    for (int s = 0; s < book.sheetNames().size(); ++s) {
        const QJsonArray want = expected.value("rows").toArray().at(s).toArray();
        int rows = 0;
        int columns = 0;
        ASSERT_TRUE(book.sheetSize(s, rows, columns, &error)) << error.toStdString();
        EXPECT_EQ(rows, want.size()) << "sheet " << s;
        EXPECT_EQ(columns, want.isEmpty() ? 0 : want.at(0).toArray().size()) << "sheet " << s;
        QList<QStringList> got;
        ASSERT_TRUE(book.readRows(s, 0, rows - 1, 0, columns - 1, got, &error)) << error.toStdString();
        for (int i = 0; i < std::min<qsizetype>(got.size(), want.size()); ++i)
            for (int c = 0; c < std::min<qsizetype>(got[i].size(), want[i].toArray().size()); ++c)
                EXPECT_EQ(got[i][c], expectedText(want[i].toArray().at(c).toArray()))
                    << "sheet " << s << " row " << i << " column " << c << " (" << got[i][c].left(40).toStdString()
                    << ")";
    }
}

} // namespace

// Numbers of every kind the writer stores (RK integers and hundredths, full doubles), Booleans, texts in
// several scripts, strings long enough to go on in CONTINUE records (changing between 8 and 16 bits a
// character there), a cell in the last column, an empty row, dates and times in built-in and custom
// formats, in both date systems.
TEST(XlsReader, XlwtWorkbooksAsXlrdReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlwt")) || !vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlwt or python3-xlrd is not installed";
    QTemporaryDir dir;
    for (const bool date1904 : { false, true }) {
        const QString path = dir.filePath(date1904 ? QStringLiteral("1904.xls") : QStringLiteral("1900.xls"));
        expectAsXlrdReadsIt(path,
            QStringLiteral(R"PY(
import sys, datetime, xlwt
book = xlwt.Workbook(encoding="utf-8")
book.dates_1904 = %1
values = book.add_sheet("Values")
numbers = [0, 1, -1, 34, 3.5, -2.25, 12.34, 1e20, 1.5e-7, 123456789, 2**31, -2**29, 1/3, 1e15, 999999999999999]
for i, v in enumerate(numbers):
    values.write(i, 0, v)
values.write(0, 1, True); values.write(1, 1, False)
values.write(0, 2, "Zoë, 李小龍, Ελληνικά, 😀, two\nlines")
values.write(1, 2, "a" * 9000)
values.write(2, 2, "ü" * 3000 + "李" * 4000 + "x" * 5000)
values.write(3, 2, "z" * 32767)
values.write(4, 2, "李" * 20000)
values.write(20, 255, "last column")
dates = book.add_sheet("Dätes ✓")
formats = ["YYYY-MM-DD", "D-MMM-YY", "M/D/YY", "YYYY-MM-DD HH:MM:SS", "HH:MM:SS", "h:mm AM/PM", "[h]:mm:ss",
           "mm:ss", "dd/mm/yyyy hh:mm", "0.00", "General", "yyyy\\-mm"]
moments = [datetime.datetime(2024, 2, 29, 13, 45, 30), datetime.date(1999, 12, 31), datetime.date(2100, 3, 1),
           datetime.datetime(1970, 1, 1, 6, 30, 15), 45000.75]
for c, f in enumerate(formats):
    style = xlwt.easyxf(num_format_str=f)
    dates.write(0, c, f)
    for r, m in enumerate(moments):
        dates.write(r + 1, c, m, style)
book.save(sys.argv[1])
)PY")
                .arg(date1904 ? QStringLiteral("True") : QStringLiteral("False")));
    }
}

// A BIFF5 workbook (the "Book" stream, 8-bit texts in the code page of its CODEPAGE record, here
// Windows-1251) in a compound file put together here, read as xlrd reads it.
TEST(XlsReader, Biff5WorkbookAsXlrdReadsIt)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    QTemporaryDir dir;
    expectAsXlrdReadsIt(
        dir.filePath(QStringLiteral("biff5.xls")), QString::fromUtf8(kContainerWriter) + QStringLiteral(R"PY(
import sys, struct
def bof(kind): return rec(0x0809, struct.pack("<HHHH", 0x0500, kind, 0x0DBB, 0x07CC))
def xf(fmt): return rec(0x00E0, struct.pack("<HHHHHHHH", 0, fmt, 0xFFF5 if fmt == 0 else 1, 0x20, 0, 0, 0, 0))
def sheet_name(name):
    b = name.encode("cp1251")
    return bytes([len(b)]) + b
cp = "Привет, мир"
glob = bof(5) + rec(0x0042, struct.pack("<H", 1251))
fmt = "dd.mm.yyyy".encode("cp1251")
glob += rec(0x041E, struct.pack("<HB", 164, len(fmt)) + fmt)
glob += b"".join(xf(0) for _ in range(16)) + xf(164) + xf(14) + xf(0)
names = ["Лист один", "Другой"]
bounds_len = sum(4 + 6 + len(sheet_name(n)) for n in names)
eof = rec(0x000A, b"")
sheets = []
cells = rec(0x0204, struct.pack("<HHHH", 0, 0, 18, len(cp.encode("cp1251"))) + cp.encode("cp1251"))
cells += rec(0x0203, struct.pack("<HHHd", 0, 1, 18, 2.5))
cells += rec(0x027E, struct.pack("<HHHI", 1, 0, 18, (1234 << 2) | 2))
cells += rec(0x027E, struct.pack("<HHHI", 1, 1, 18, (1234 << 2) | 3))
cells += rec(0x0205, struct.pack("<HHHBB", 1, 2, 18, 1, 0))
cells += rec(0x0205, struct.pack("<HHHBB", 2, 2, 18, 0x07, 1))
cells += rec(0x0203, struct.pack("<HHHd", 3, 0, 16, 36525.0))
cells += rec(0x0203, struct.pack("<HHHd", 3, 1, 17, 45351.5))
sheets.append(bof(0x10) + cells + eof)
sheets.append(bof(0x10) + rec(0x0204, struct.pack("<HHHH", 2, 3, 18, 3) + b"\xe0\xe1\xe2") + eof)
offset = len(glob) + bounds_len + len(eof)
for n, s in zip(names, sheets):
    glob += rec(0x0085, struct.pack("<IBB", offset, 0, 0) + sheet_name(n))
    offset += len(s)
stream = glob + eof + b"".join(sheets)
write_container(sys.argv[1], "Book", stream)
)PY"));
}

// A BIFF8 workbook put together here with what the writers used above never write: shared strings split
// across CONTINUE records that change between 8 and 16 bits a character at the join, rich-text runs and
// extended data (also split across a join), a formula's text result going on in a CONTINUE record,
// formula results that are dates, Booleans and errors, and MULRK runs; read as xlrd reads it.
TEST(XlsReader, Biff8RecordsSplitAcrossContinueAsXlrdReadsThem)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlrd")))
        GTEST_SKIP() << "python3-xlrd is not installed";
    QTemporaryDir dir;
    expectAsXlrdReadsIt(
        dir.filePath(QStringLiteral("biff8.xls")), QString::fromUtf8(kContainerWriter) + QStringLiteral(R"PY(
import sys, struct
def bof(kind): return rec(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 0x06))
def xf(fmt): return rec(0x00E0, struct.pack("<HHHBBBBIIH", 0, fmt, 0xFFF5 if fmt == 0 else 1, 0x20, 0, 0, 0, 0, 0, 0x20C0))
def u16(text): return text.encode("utf-16-le")
eof = rec(0x000A, b"")
glob = bof(5) + rec(0x0042, struct.pack("<H", 1200))
code = "yyyy-mm-dd hh:mm"
glob += rec(0x041E, struct.pack("<HHB", 170, len(code), 0) + code.encode("latin-1"))
glob += b"".join(xf(0) for _ in range(16)) + xf(170) + xf(14) + xf(0)   # 16: date-time, 17: date, 18: general
# Shared strings: plain; rich text (2 runs); extended data (5 bytes); a long one whose characters go on in a
# CONTINUE record as 16-bit characters, its runs split by a second CONTINUE; and one after that.
sst = struct.pack("<II", 5, 5)
sst += struct.pack("<HB", 5, 0) + b"plain"
sst += struct.pack("<HBH", 4, 0x08, 2) + b"rich" + struct.pack("<HHHH", 0, 1, 2, 0)
sst += struct.pack("<HBI", 3, 0x04, 5) + b"ext" + b"\x01\x02\x03\x04\x05"
first, rest = "a" * 100, "李" * 50 + "é"
sst += struct.pack("<HBH", len(first) + len(rest), 0x08, 3) + first.encode("latin-1")
cont1 = b"\x01" + u16(rest) + struct.pack("<HH", 0, 1)
cont2 = struct.pack("<HHHH", 3, 2, 7, 3) + struct.pack("<HB", 4, 0) + b"last"
strings = rec(0x00FC, sst) + rec(0x003C, cont1) + rec(0x003C, cont2)
name = "Zoë ✓"
bound_len = 4 + 8 + 2 * len(name)
cells = b""
for i in range(5):
    cells += rec(0x00FD, struct.pack("<HHHI", i, 0, 18, i))
def formula(row, col, xfi, result): return rec(0x0006, struct.pack("<HHH", row, col, xfi) + result + struct.pack("<HIH", 0, 0, 0))
text = "Formel " * 3 + "ü"
cells += formula(0, 1, 18, struct.pack("<BBHHH", 0, 0, 0, 0, 0xFFFF))
cells += rec(0x0207, struct.pack("<HB", len(text), 0) + text[:10].encode("latin-1")) + rec(0x003C, b"\x01" + u16(text[10:]))
cells += formula(1, 1, 16, struct.pack("<d", 45351.75))
cells += formula(2, 1, 17, struct.pack("<d", 36525.0))
cells += formula(3, 1, 18, struct.pack("<BBBBHH", 1, 0, 1, 0, 0, 0xFFFF))
cells += formula(4, 1, 18, struct.pack("<BBBBHH", 2, 0, 7, 0, 0, 0xFFFF))
cells += formula(5, 1, 18, struct.pack("<d", 2.5))
cells += rec(0x00BD, struct.pack("<HH", 6, 0) + struct.pack("<HI", 18, (7 << 2) | 2) + struct.pack("<HI", 17, (36526 << 2) | 2)
             + struct.pack("<HI", 18, (314 << 2) | 3) + struct.pack("<H", 2))
sheet = bof(0x10) + cells + eof
offset = len(glob) + len(strings) + bound_len + len(eof)
glob += strings + rec(0x0085, struct.pack("<IBBBB", offset, 0, 0, len(name), 1) + u16(name))
write_container(sys.argv[1], "Workbook", glob + eof + sheet)
)PY"));
}

// Date serials at the edges of the date systems, written as the spreadsheet program shows them: the
// 29 February 1900 it counts, day 0, a time rounded up to midnight, and numbers out of range kept as
// numbers.
TEST(XlsReader, DateSerialsAtTheirEdges)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlwt")))
        GTEST_SKIP() << "python3-xlwt is not installed";
    const struct {
        double value;
        const char* format;
        bool date1904;
        const char* text;
    } cases[] = {
        { 0.5, "yyyy-mm-dd hh:mm:ss", false, "1900-01-01 12:00:00" },
        { 1, "yyyy-mm-dd", false, "1900-01-01" },
        { 59, "yyyy-mm-dd", false, "1900-02-28" },
        { 60, "yyyy-mm-dd", false, "1900-02-29" },
        { 61, "yyyy-mm-dd", false, "1900-03-01" },
        { 59.9999999, "yyyy-mm-dd hh:mm:ss", false, "1900-02-29 00:00:00" },
        { 45351.573263888889, "hh:mm:ss", false, "13:45:30" },
        { 2958465.5, "yyyy-mm-dd hh:mm", false, "9999-12-31 12:00:00" },
        { 2958466, "yyyy-mm-dd", false, "2958466" },
        { -1, "yyyy-mm-dd", false, "-1" },
        { 45000.75, "0.00", false, "45000.75" },
        { 45000.75, "[h]:mm:ss", false, "18:00:00" },
        { 0, "yyyy-mm-dd", true, "1904-01-01" },
        { 1000.5, "yyyy-mm-dd hh:mm:ss", true, "1906-09-27 12:00:00" },
        { 2957003, "yyyy-mm-dd", true, "9999-12-31" },
        { 2957004, "yyyy-mm-dd", true, "2957004" },
    };
    QTemporaryDir dir;
    for (const bool date1904 : { false, true }) {
        QJsonArray rows;
        for (const auto& c : cases)
            if (c.date1904 == date1904)
                rows.append(QJsonArray { c.value, QString::fromUtf8(c.format) });
        const QString path = dir.filePath(QStringLiteral("edges.xls"));
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, xlwt
book = xlwt.Workbook()
book.dates_1904 = sys.argv[3] == "1"
sheet = book.add_sheet("Edges")
for i, (v, f) in enumerate(json.loads(sys.argv[2])):
    sheet.write(i, 0, v, xlwt.easyxf(num_format_str=f))
book.save(sys.argv[1])
)PY"),
            { path, QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                date1904 ? QStringLiteral("1") : QStringLiteral("0") });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QList<QStringList> got;
        QString error;
        ASSERT_TRUE(ReadXlsRows(path, got, &error)) << error.toStdString();
        int i = 0;
        for (const auto& c : cases) {
            if (c.date1904 != date1904)
                continue;
            ASSERT_LT(i, got.size());
            EXPECT_EQ(got[i].value(0), QString::fromUtf8(c.text)) << c.value << " " << c.format;
            ++i;
        }
    }
}

// Damaged and refused workbooks: each gives false with a message naming the file and the reason, or
// the cells that could be read, never a crash or a hang. The damage is done to an xlwt workbook.
TEST(XlsReader, DamagedAndRefusedWorkbooks)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlwt")))
        GTEST_SKIP() << "python3-xlwt is not installed";
    const struct {
        const char* name;
        // Python over `b` (the file's bytes), `at(t)` (the first record of type t), `directory` and `fat`
        // (the first sectors of the directory and of the sector table)
        const char* damage;
        const char* error; // empty: opens, with `cell` in A1 of the first sheet
        const char* cell;
    } cases[] = {
        { "intact", "", "", "kept" },
        { "not a container", "b[0] = 0", "it is not an Excel 97-2003 workbook.", "" },
        { "no workbook stream", "i = b.find('Workbook'.encode('utf-16-le')); b[i:i+2] = b'X\\0'",
            "it is not an Excel 97-2003 workbook.", "" },
        { "encrypted", "i = at(0x0042); b[i:i+2] = b'\\x2f\\x00'", "it is protected by a password", "" },
        { "only a chart sheet", "i = at(0x0085); b[i + 9] = 2", "it holds no worksheet.", "" },
        { "cell past the last column", "i = at(0x00FD); b[i+6:i+8] = b'\\x2c\\x01'", "", "" },
        { "sheet offset past the end", "i = at(0x0085); b[i+4:i+8] = b'\\xff\\xff\\xff\\x7f'", "", "" },
        { "shared string count too large", "i = at(0x00FC); b[i+8:i+12] = b'\\xff\\xff\\xff\\xff'", "", "kept" },
        { "shared string longer than its records", "i = at(0x00FC); b[i+12:i+14] = b'\\xff\\xff'", "", "kept" },
        { "directory chain looping", "struct.pack_into('<I', b, 512 + fat * 512 + 4 * directory, directory)", "",
            "kept" },
        { "directory name length out of range", "b[512 + directory * 512 + 0x40] = 200",
            "it is not an Excel 97-2003 workbook.", "" },
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("damaged.xls"));
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import struct, sys, xlwt
book = xlwt.Workbook()
book.add_sheet("One").write(0, 0, "kept")
book.save(sys.argv[1])
b = bytearray(open(sys.argv[1], "rb").read())
directory, fat = struct.unpack_from("<I", b, 0x30)[0], struct.unpack_from("<I", b, 0x4C)[0]
stream = b.find(bytes([0x09, 0x08, 0x10, 0x00, 0x00, 0x06, 0x05, 0x00]))
def at(t):
    i = stream
    while b[i] | b[i + 1] << 8 != t:
        i += 4 + (b[i + 2] | b[i + 3] << 8)
    return i
exec(sys.argv[2])
open(sys.argv[1], "wb").write(b)
)PY"),
            { path, QString::fromUtf8(c.damage) });
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        XlsBook book;
        QString error;
        const bool opened = book.open(path, &error);
        if (*c.error) {
            EXPECT_FALSE(opened) << c.name;
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.name << ": " << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String("damaged.xls"))) << c.name;
            EXPECT_TRUE(book.sheetNames().isEmpty()) << c.name;
            continue;
        }
        ASSERT_TRUE(opened) << c.name << ": " << error.toStdString();
        QList<QStringList> rows;
        ASSERT_TRUE(book.readRows(0, 0, 0, 0, 0, rows, &error)) << c.name;
        EXPECT_EQ(rows.value(0).value(0), QString::fromUtf8(c.cell)) << c.name;
    }
}

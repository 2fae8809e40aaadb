// Saving a result grid in the save-table formats, each read back by an independent reader.
#include "TestSupport.h"

#include "data/writers/GridSave.h"
#include "data/writers/SpssGridSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Saves small grids with SaveGrid and reads the files back with Python modules, R and pspp, so
// that a mistake in a writer is not hidden by a matching one in its reader. For the Python
// formats, readBack runs the kReader script and turns its JSON into rows of texts, which lets one
// set of expectations serve many formats. Other tests cover file names, size limits, SPSS variable
// names, the translated format list and plain-text layout. Row 0 of a grid holds the headings.
// Tests that change the default locale or translator restore it before any fatal check.
const QList<QStringList> kGrid = {
    { "Word", "# of words", "2010", "", "% of cases", "Ratio" },
    { "alpha, \"a\"", "12", "3", "x", "45%", "0.1234567" },
    { "beta\tb", "7", "", "y", "5.5%", "2" },
    { "Gamma ü", "0", "1", "", "100%", "-1.5" },
};

// Prints the grid a reader finds as JSON: a list of rows of texts (None for empty), numbers in %.15g.
const char* const kReader = R"PY(
import sys, json, math
fmt, path = sys.argv[1], sys.argv[2]
def n(v):
    if v is None: return None
    if isinstance(v, bool): return str(v)
    if isinstance(v, (int, float)) or type(v).__module__ == 'numpy':
        f = float(v)
        return None if math.isnan(f) else format(f, '.15g')
    s = str(v)
    return None if s == '' else s
rows = []
if fmt in ('csv', 'tab'):
    import csv
    with open(path, newline='', encoding='utf-8') as f:
        rows = [[n(c) for c in r] for r in csv.reader(f, delimiter=',' if fmt == 'csv' else '\t')]
elif fmt == 'xlsx':
    import openpyxl
    rows = [[n(c) for c in r] for r in openpyxl.load_workbook(path).active.iter_rows(values_only=True)]
elif fmt == 'xls':
    import xlrd
    sh = xlrd.open_workbook(path).sheet_by_index(0)
    rows = [[n(sh.cell_value(r, c)) for c in range(sh.ncols)] for r in range(sh.nrows)]
elif fmt == 'dbf':
    import dbfread
    t = dbfread.DBF(path, load=True, encoding='utf-8', ignore_missing_memofile=True)
    names = [f.name for f in t.fields if f.name != '_NullFlags']
    bits = {f.name: i for i, f in enumerate([f for f in t.fields if f.name != '_NullFlags' and f.reserved1 & 2])}
    def cell(r, k):
        if k in bits and int.from_bytes(r.get('_NullFlags') or b'', 'little') >> bits[k] & 1: return None
        return n(r[k].rstrip() if isinstance(r[k], str) else r[k])
    rows = [names] + [[cell(r, k) for k in names] for r in t.records]
elif fmt == 'ods':
    import pandas as pd
    df = pd.read_excel(path, engine='odf', header=None)
    rows = [[n(v) for v in r] for r in df.itertuples(index=False)]
elif fmt == 'dta':
    import pandas as pd
    df = pd.read_stata(path, convert_categoricals=True)
    rows = [list(df.columns)] + [[n(v) for v in r] for r in df.itertuples(index=False)]
elif fmt == 'json':
    data = json.load(open(path, encoding='utf-8'))
    rows = [list(data[0].keys())] + [[n(v) for v in r.values()] for r in data]
elif fmt == 'xml':
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    rows = [[root.tag]] + [[c.tag + '=' + (c.text or '') for c in row] for row in root]
elif fmt == 'htm':
    from html.parser import HTMLParser
    class P(HTMLParser):
        def __init__(s): super().__init__(); s.rows = []; s.cell = None
        def handle_starttag(s, tag, a):
            if tag == 'tr': s.rows.append([])
            if tag in ('td', 'th'): s.cell = ''
        def handle_endtag(s, tag):
            if tag in ('td', 'th'): s.rows[-1].append(n(s.cell)); s.cell = None
        def handle_data(s, d):
            if s.cell is not None: s.cell += d
    p = P(); p.feed(open(path, encoding='utf-8').read()); rows = p.rows
print(json.dumps(rows))
)PY";

// Runs kReader on one file, where fmt names the branch of the script to use. If the script fails,
// its output does not parse and the result is an empty list, which the callers' size checks catch.
QList<QStringList> readBack(const QString& fmt, const QString& path)
{
    const auto r = vxtest::runPython(QLatin1String(kReader), { fmt, path });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QList<QStringList> out;
    for (const auto& row : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
        QStringList cells;
        for (const auto& c : row.toArray())
            cells << (c.isNull() ? QStringLiteral("<none>") : c.toString());
        out << cells;
    }
    return out;
}

} // namespace

TEST(GridSave, TheExtensionOverridesTheChosenTypeAndATypedNameStaysAndLimitsAreTestedFirst)
{
    struct Case {
        const char* name;
        // The number of the type picked in the dialog, which counts only when the name's extension
        // does not settle the format.
        int chosen;
        // The format gridFormatForName must return. "/r/t.dta" keeps a chosen 15, since that type
        // also writes .dta, but turns a chosen 9 into 13.
        int format;
        // The name gridFileName must make for that format. "/r/results.2024" with format 3 gains
        // ".csv" after the whole name, while the bare dot of "/r/results." is dropped first.
        const char* file;
    } cases[] = {
        { "/r/results.csv", 9, 3, "/r/results.csv" }, // a typed ".csv" wins over the chosen .xlsx
        { "/r/results", 9, 9, "/r/results.xlsx" },
        { "/r/t.dta", 15, 15, "/r/t.dta" },
        { "/r/t.dta", 9, 13, "/r/t.dta" }, // any other type: Stata 8 to 12
        { "/r/page.HTML", 1, 5, "/r/page.HTML" }, // an extension of the format stays as typed
        { "/r/words.html", 9, 5, "/r/words.html" },
        { "/r/words.htm", 9, 5, "/r/words.htm" },
        { "/r/a.b.txt", 2, 1, "/r/a.b.txt" },
        { "/r/results.2024", 3, 3, "/r/results.2024.csv" }, // no "results.csv" the user did not name
        { "/r/results.2024", 9, 9, "/r/results.2024.xlsx" },
        { "/r/results.", 3, 3, "/r/results.csv" },
        { "/r/v1.0/results", 3, 3, "/r/v1.0/results.csv" }, // a dot in a folder is no extension
        { "/r/.csv", 2, 3, "/r/.csv" },
        { "/r/list.tsv", 2, 2, "/r/list.tsv.tab" }, // only the extensions the type lists
        { "/r/Shot.PNG", 9, 17, "/r/Shot.PNG" },
        { "/r/t13.dta", 14, 14, "/r/t13.dta" },
        { "words.html", 5, 5, "words.html" },
    };
    for (const Case& c : cases) {
        // The format found here, not the chosen one, goes on to gridFileName, in the order a save
        // needs: first the format from the name, then the name from the format.
        const int f = gridFormatForName(QLatin1String(c.name), c.chosen);
        EXPECT_EQ(f, c.format) << c.name;
        EXPECT_EQ(gridFileName(QLatin1String(c.name), f), QLatin1String(c.file)) << c.name;
    }
    // The arguments are format, columns and rows. An .xls sheet holds 256 columns and 65,536 rows,
    // so 257 and 65,537 are each one too many, while .xlsx takes the 257 columns.
    EXPECT_FALSE(gridFits(8, 257, 10));
    EXPECT_TRUE(gridFits(9, 257, 10));
    EXPECT_FALSE(gridFits(8, 10, 65537));
    // Headings become XML element names, which may not contain blanks or signs such as # and %,
    // nor begin with a digit. Hence "no" and "PCT" for the signs, a "D" before 2010, and COL with
    // the column number for an empty heading.
    EXPECT_EQ(MakeXmlColumnName(1, QStringLiteral("# of words")), QStringLiteral("no_of_words"));
    EXPECT_EQ(MakeXmlColumnName(2, QStringLiteral("2010")), QStringLiteral("D2010"));
    EXPECT_EQ(MakeXmlColumnName(3, QString()), QStringLiteral("COL3"));
    EXPECT_EQ(MakeXmlColumnName(4, QStringLiteral("% of cases")), QStringLiteral("PCT_of_cases"));
}

TEST(GridSave, EveryFormatReadsBackByAnIndependentReader)
{
    // All the modules are needed before the first format is tried, because one loop runs through
    // every format.
    for (const char* m : { "pandas", "openpyxl", "xlrd", "dbfread", "odf" })
        if (!vxtest::pythonHasModule(QLatin1String(m)))
            GTEST_SKIP() << m << " is not installed";
    QTemporaryDir dir;
    struct Case {
        int format;
        const char* reader;
        const char* name;
    } cases[] = { { 2, "tab", "g.tab" }, { 3, "csv", "g.csv" }, { 5, "htm", "g.htm" }, { 6, "xml", "g.xml" },
        { 7, "json", "g.json" }, { 8, "xls", "g.xls" }, { 9, "xlsx", "g.xlsx" }, { 10, "ods", "g.ods" },
        { 11, "dbf", "g.dbf" }, { 15, "dta", "g.dta" } };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        QString error;
        // A fatal check ends the whole test, so the formats after a failing one are not tried.
        ASSERT_TRUE(SaveGrid(kGrid, path, c.format, &error)) << c.name << " " << error.toStdString();
        const QList<QStringList> got = readBack(QLatin1String(c.reader), path);
        ASSERT_FALSE(got.isEmpty()) << c.name;
        SCOPED_TRACE(c.name);
        const QString fmt = QLatin1String(c.reader);
        if (fmt == QLatin1String("csv") || fmt == QLatin1String("tab") || fmt == QLatin1String("htm")) {
            // One heading row and three data rows.
            ASSERT_EQ(got.size(), 4);
            EXPECT_EQ(got[0][1], QStringLiteral("# of words"));
            EXPECT_EQ(got[1][0], QStringLiteral("alpha, \"a\""));
            // A tab inside a cell would start a new column in tab-separated text, so that format
            // writes a blank for it. The other two keep the tab.
            EXPECT_EQ(got[2][0], fmt == QLatin1String("tab") ? QStringLiteral("beta b") : QStringLiteral("beta\tb"));
            EXPECT_EQ(got[1][4], QStringLiteral("45%"));
        } else if (fmt == QLatin1String("xml")) {
            ASSERT_EQ(got.size(), 4);
            // For XML the script puts the root's tag in row 0, so the data rows keep the same
            // indexes as in kGrid.
            EXPECT_EQ(got[0][0], QStringLiteral("Table"));
            // Each cell reads as element name, equals sign and text. The fourth heading is empty,
            // so its element is named COL4.
            EXPECT_EQ(got[1],
                (QStringList { "Word=alpha, \"a\"", "no_of_words=12", "D2010=3", "COL4=x", "PCT_of_cases=45%",
                    "Ratio=0.1234567" }));
            // The "beta" row has no value under "2010", and its element must be missing rather
            // than present and empty.
            EXPECT_FALSE(got[2].join(QLatin1Char(' ')).contains(QStringLiteral("D2010")))
                << "empty cells have no element";
        } else {
            // Typed formats: numbers are numbers, "45%" is 0.45, seven decimals are kept.
            ASSERT_EQ(got.size(), 4);
            EXPECT_EQ(got[1][0], QStringLiteral("alpha, \"a\""));
            // The script prints numbers with up to 15 significant digits, so a stored 12.0 reads
            // as "12" and a text "12" would look the same here. The percentages below are what
            // show a real conversion.
            EXPECT_EQ(got[1][1], QStringLiteral("12"));
            EXPECT_EQ(got[3][0], QStringLiteral("Gamma ü"));
            // For .dta only the row count, the texts and the whole number are checked.
            if (fmt != QLatin1String("dta")) {
                EXPECT_EQ(got[1][4], QStringLiteral("0.45"));
                // "5.5%" is divided by 100 on saving. Fifteen digits are few enough to hide binary
                // rounding, so the text is exactly "0.055".
                EXPECT_EQ(got[2][4], QStringLiteral("0.055"));
                EXPECT_EQ(got[1][5], QStringLiteral("0.1234567"));
                // The empty cell under "2010" must come back as no value, not as 0, although the
                // column holds numbers.
                EXPECT_EQ(got[2][2], QStringLiteral("<none>"));
            }
        }
    }
}

TEST(GridSave, ATooWideGridIsRefusedAsXlsAndSavedAsXlsx)
{
    if (!vxtest::pythonHasModule(QStringLiteral("openpyxl")))
        GTEST_SKIP() << "python3-openpyxl is not installed";
    // One heading row and two rows of numbers, filled column by column. The 257 columns are one
    // more than an .xls sheet holds.
    QList<QStringList> grid(3);
    for (int c = 0; c < 257; ++c) {
        grid[0] << QStringLiteral("C%1").arg(c);
        grid[1] << QString::number(c);
        grid[2] << QString::number(c * 2);
    }
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SaveGrid(grid, dir.filePath(QStringLiteral("w.xls")), 8, &error));
    EXPECT_EQ(error, QStringLiteral("Table too big for the selected file format!"));
    // A refused save must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("w.xls"))));
    ASSERT_TRUE(SaveGrid(grid, dir.filePath(QStringLiteral("w.xlsx")), 9, &error)) << error.toStdString();
    const QList<QStringList> got = readBack(QStringLiteral("xlsx"), dir.filePath(QStringLiteral("w.xlsx")));
    ASSERT_EQ(got.size(), 3);
    // The last column is the one a cut at 256 would lose: index 256, doubled in this row, gives
    // 512.
    EXPECT_EQ(got[2][256], QStringLiteral("512"));
}

TEST(GridSaveSpss, VariableNamesAreCleanedCutAndMadeUnique)
{
    struct Case {
        const char* header;
        const char* name;
        const char* label;
    } cases[] = {
        { "Word", "WORD", "Word" }, // the title as it stood becomes the label
        { "WORD", "WORD_1", "" }, // taken: cut to 5 and a counter
        { "# of words", "OF_WORDS", "# of words" }, // leading non-letters dropped, cut to 8
        { "% of cases", "OF_CASES", "% of cases" },
        { "2010", "VAR5", "2010" }, // nothing left: VAR and the column
        { "  a__b--c  ", "A_B_C", "  a__b--c  " },
        { "WORD", "WORD_2", "" },
    };
    // The set is carried through all the cases, so their order matters: "WORD" becomes WORD_1 only
    // because "Word" took WORD before it, and the last case then gets WORD_2.
    QSet<QString> used;
    int column = 0;
    for (const Case& c : cases) {
        QString label;
        // The column counts from one, which is why the fifth case, "2010", is named VAR5. The call
        // also adds each name it gives to the set, or the later cases would not find theirs taken.
        EXPECT_EQ(MakeSpssVarName(++column, QLatin1String(c.header), &used, &label), QLatin1String(c.name)) << c.header;
        // The label keeps a title that cleaning altered. "WORD" is already clean, so its label
        // stays empty even though its name gains a counter.
        EXPECT_EQ(label, QLatin1String(c.label)) << c.header;
    }
    // After 99 the name is cut to 4 characters, after 999 to 3.
    QSet<QString> many { QStringLiteral("ABCDEFGH") };
    // With ABCDEFGH and ABCDE_1 to ABCDE_99 taken, the next counter has three digits. Four
    // letters, the underscore and "100" fill the eight characters again, giving ABCD_100.
    for (int k = 1; k <= 99; ++k)
        many.insert(QStringLiteral("ABCDE_%1").arg(k));
    // The label may be left out by passing null.
    EXPECT_EQ(MakeSpssVarName(1, QStringLiteral("abcdefgh"), &many, nullptr), QStringLiteral("ABCD_100"));
}

TEST(GridSaveSpss, RFindsNamesLabelsRecodedTextsAndNumbers)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Rscript")).isEmpty())
        GTEST_SKIP() << "Rscript is not installed";
    QTemporaryDir dir;
    // The columns test, in order, markup in a text, decimals, percentages, a few repeated texts to
    // recode, and a repeated heading whose texts must not be recoded.
    QList<QStringList> grid { { "Word", "# of words", "% of cases", "Party", "Word" } };
    const char* parties[] = { "Left", "right", "Left", "Right" }; // "right" and "Right" are one text
    for (int i = 0; i < 12; ++i)
        grid << QStringList { QStringLiteral("w%1 <B>bold</B>").arg(i), QString::number(i * 1.25),
            QStringLiteral("%1%").arg(i * 10), QLatin1String(parties[i % 4]),
            i == 3 ? QString() : QStringLiteral("k%1").arg(i % 2) };
    const QString path = dir.filePath(QStringLiteral("g.sav"));
    // The 5 in the call below counts columns from one and names the second "Word" column. Its two
    // different texts would otherwise be recoded as Party's are.
    QString error;
    // The last column (keyword texts) stays text although it has only two of them.
    ASSERT_TRUE(SaveGrid(grid, path, 12, &error, nullptr, { 5 })) << error.toStdString();
    // Hidden files are listed too, so a temporary file left by the writer would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("g.sav") });

    QProcess r;
    // R is told not to replace codes by their labels, so that PARTY prints the stored numbers.
    // Each cat ends its line, which gives eight lines in a fixed order for the checks below.
    r.start(QStringLiteral("Rscript"),
        { QStringLiteral("-e"), QStringLiteral(R"R(
suppressMessages(library(foreign))
d <- read.spss(commandArgs(TRUE)[1], to.data.frame = FALSE, use.value.labels = FALSE)
cat(names(d), sep = "|"); cat("\n")
cat(attr(d, "variable.labels"), sep = "|"); cat("\n")
v <- attr(d$PARTY, "value.labels"); cat(paste(v, names(v), sep = "="), sep = "|"); cat("\n")
cat(d$PARTY, sep = "|"); cat("\n")
cat(sprintf("%.2f", d$OF_WORDS), sep = "|"); cat("\n")
cat(d$OF_CASES, sep = "|"); cat("\n")
cat(trimws(d$WORD), sep = "|"); cat("\n")
cat(trimws(d$WORD_1), sep = "|"); cat("\n")
)R"),
            path });
    ASSERT_TRUE(r.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(r.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_EQ(r.exitCode(), 0) << r.readAllStandardError().toStdString();
    ASSERT_GE(lines.size(), 8);
    // The second "Word" column had to become WORD_1, while its label on the next line is still the
    // plain title.
    EXPECT_EQ(lines[0], QStringLiteral("WORD|OF_WORDS|OF_CASES|PARTY|WORD_1"));
    EXPECT_EQ(lines[1], QStringLiteral("Word|# of words|% of cases|Party|Word"));
    const QStringList labels = lines[2].split(QLatin1Char('|'));
    // Compared as a set, so the order in which R lists the labels does not matter. Codes follow
    // first appearance, and "right" came before "Right", so its spelling is the one kept.
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()), (QSet<QString> { "1=Left", "2=right" }));
    // The parties run Left, right, Left, Right, three times over, and both spellings of "right"
    // share code 2.
    EXPECT_EQ(lines[3], QStringLiteral("1|2|1|2|1|2|1|2|1|2|1|2"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("0.00|1.25|2.50"))) << lines[4].toStdString();
    // In an SPSS file "10%" is stored as 10, unlike the typed formats read back above, where "45%"
    // becomes 0.45.
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("0|10|20|30"))) << lines[5].toStdString();
    // The <B> tags are gone from the saved text. The script trims the texts because SPSS strings
    // are padded to a fixed width.
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("w0 bold|w1 bold|"))) << lines[6].toStdString();
    // The fourth row was left empty, so nothing stands between its two separators.
    EXPECT_EQ(lines[7], QStringLiteral("k0|k1|k0||k0|k1|k0|k1|k0|k1|k0|k1"));

    // pspp reads the same file.
    if (!QStandardPaths::findExecutable(QStringLiteral("pspp-convert")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pspp-convert"), { path, dir.filePath(QStringLiteral("g.csv")) });
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QStringList csv
            = QString::fromUtf8(vxtest::readFile(dir.filePath(QStringLiteral("g.csv")))).split(QLatin1Char('\n'));
        ASSERT_GE(csv.size(), 3);
        EXPECT_EQ(csv[0].trimmed(), QStringLiteral("WORD,OF_WORDS,OF_CASES,PARTY,WORD_1"));
        EXPECT_TRUE(csv[2].startsWith(QStringLiteral("w1 bold,1.25,10"))) << csv[2].toStdString();
    }

    // pspp's dictionary: the numbers are measured on a scale, the texts and the recoded texts are nominal.
    if (!QStandardPaths::findExecutable(QStringLiteral("pspp")).isEmpty()) {
        const QString syntax = dir.filePath(QStringLiteral("d.sps"));
        const QString out = dir.filePath(QStringLiteral("d.csv"));
        // Each command of the syntax ends with a full stop, and the second prints the dictionary
        // of the file the first one opened.
        vxtest::writeFile(syntax, "GET FILE='" + path.toUtf8() + "'.\nDISPLAY DICTIONARY.\n");
        QProcess p;
        p.start(QStringLiteral("pspp"),
            { QStringLiteral("-O"), QStringLiteral("format=csv"), QStringLiteral("-o"), out, syntax });
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QMap<QString, QString> measures; // name -> measurement level
        for (const QString& line : QString::fromUtf8(vxtest::readFile(out)).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char(','));
            // Only rows describing a variable have a position number in the second field. For
            // headings and other texts toInt gives 0, so they are passed over.
            if (f.size() > 3 && f[1].toInt() > 0)
                measures.insert(f[0], f[3]);
        }
        // The whole map is compared, so a missing or an extra variable fails as well.
        EXPECT_EQ(measures,
            (QMap<QString, QString> { { "WORD", "Nominal" }, { "OF_WORDS", "Scale" }, { "OF_CASES", "Scale" },
                { "PARTY", "Nominal" }, { "WORD_1", "Nominal" } }));
    }
}

TEST(GridSaveSpss, AFailedWriteLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    // The folder "missing" is never made, so the file cannot be created.
    const QString path = dir.filePath(QStringLiteral("missing/g.sav"));
    QString error;
    EXPECT_FALSE(SaveGrid(kGrid, path, 12, &error));
    // Only the opening is compared, so the message may go on to give a reason.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error exporting file!"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    // A text too long for a value label or a variable name made of nothing but signs still writes.
    const QList<QStringList> odd { { "%%%", "x" }, { QString(400, QLatin1Char('a')), "1" } };
    EXPECT_TRUE(SaveGrid(odd, dir.filePath(QStringLiteral("odd.sav")), 12, &error)) << error.toStdString();
}

// A window that shows its figures in the user's locale (the crosstab under a decimal comma: "52,503",
// "45,5%") saves numbers all the same: numbers in the typed formats, a decimal point in the separated
// texts, read back by Python; a table with both forms in one column is a number column too.
TEST(GridSave, FiguresShownWithADecimalCommaAreSavedAsNumbers)
{
    for (const char* m : { "pandas", "openpyxl" })
        if (!vxtest::pythonHasModule(QLatin1String(m)))
            GTEST_SKIP() << m << " is not installed";
    // A default-constructed QLocale is a copy of the current default, kept here so that it can be
    // put back.
    const QLocale before;
    // The default locale belongs to the whole process, so the tests that run after this one would
    // see German figures if it stayed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // "52,503" is a decimal under German rules, not fifty-two thousand, and "0.250" below it has a
    // decimal point. The column must still count as numbers.
    const QList<QStringList> grid = {
        { "Word", "Count", "Chi2", "% of cases" },
        { "UPON", "1672", "52,503", "45,5%" },
        { "WAR", "12", "0.250", "5%" },
    };
    QTemporaryDir dir;
    QString error;
    const QString csv = dir.filePath(QStringLiteral("g.csv"));
    const QString xlsx = dir.filePath(QStringLiteral("g.xlsx"));
    // The results are only stored for now. A fatal check here would leave the test before the
    // locale is put back.
    const bool savedCsv = SaveGrid(grid, csv, 3, &error);
    const bool savedXlsx = SaveGrid(grid, xlsx, 9, &error);
    QLocale::setDefault(before);
    ASSERT_TRUE(savedCsv && savedXlsx) << error.toStdString();
    const QList<QStringList> text = readBack(QStringLiteral("csv"), csv);
    ASSERT_EQ(text.size(), 3);
    // Separated text keeps the figure as written apart from the comma: "45,5%" becomes "45.5%"
    // with its sign, and "0.250" in the next row keeps its last zero.
    EXPECT_EQ(text[1], (QStringList { "UPON", "1672", "52.503", "45.5%" }));
    EXPECT_EQ(text[2], (QStringList { "WAR", "12", "0.250", "5%" }));
    const QList<QStringList> typed = readBack(QStringLiteral("xlsx"), xlsx);
    ASSERT_EQ(typed.size(), 3);
    // The spreadsheet stores values, so "45,5%" becomes 45.5 / 100 = 0.455, and in the next row
    // "0.250" reads as 0.25.
    EXPECT_EQ(typed[1], (QStringList { "UPON", "1672", "52.503", "0.455" }));
    EXPECT_EQ(typed[2], (QStringList { "WAR", "12", "0.25", "0.05" }));
}

// The save dialog's list of formats is in the user's language (it was English in French and Spanish), each
// format in its place with the patterns the dialog filters the files by.
TEST(GridSave, TheFormatListIsTranslatedWithItsPatterns)
{
    // Taken before a translator is installed, as the list to compare with.
    const QStringList english = gridFilterTexts(true);
    // Cuts a filter text from its last opening bracket on, because the description before it may
    // contain brackets of its own. What remains is the patterns, which must not change with the
    // language.
    const auto patterns = [](const QString& filter) { return filter.mid(filter.lastIndexOf(u'(')); };
    for (const char* lang : { "fr", "es" }) {
        const QString qm = vxtest::binaryPath(QStringLiteral("src/app/translations/verbarix_%1.qm").arg(lang));
        if (!QFileInfo::exists(qm))
            GTEST_SKIP() << "the translations are not built";
        QTranslator translator;
        ASSERT_TRUE(translator.load(qm));
        // Texts are looked up when gridFilterTexts is called, so the call has to fall between
        // installing and removing the translator.
        QCoreApplication::installTranslator(&translator);
        const QStringList shown = gridFilterTexts(true);
        // Removed before the checks, so that a failure does not leave the other language on for
        // later tests.
        QCoreApplication::removeTranslator(&translator);
        ASSERT_EQ(shown.size(), english.size());
        // One entry stands for the list in showing that it was translated. The loop below compares
        // the patterns of each entry by its place.
        EXPECT_NE(shown.at(2), english.at(2)) << lang << ": " << shown.at(2).toStdString();
        for (qsizetype i = 0; i < shown.size(); ++i)
            EXPECT_EQ(patterns(shown.at(i)), patterns(english.at(i))) << lang << ": " << shown.at(i).toStdString();
    }
}

// The plain-text (.txt) table: every heading starts where its column's data start, also under an empty
// top-left cell (a crosstab's corner; its padding was cut off and each heading stood over the column to
// its left); blanks at the end of a line and lines of blanks only are left out.
TEST(GridSave, PlainTextHeadingsStandOverTheirColumns)
{
    struct Case {
        const char* name;
        QList<QStringList> grid;
    } cases[] = {
        { "empty corner",
            { { "", "No party", "Federalist", "Whig & Democratic" }, { "PRESENTED", "1.39%", "0.00%", "12.5%" },
                { "UPON", "38", "6", "198" } } },
        { "named corner", { { "Word", "2010", "2011" }, { "alpha", "12", "3" }, { "a much longer word", "7", "" } } },
        { "empty corner and empty headings", { { "", "", "B" }, { "x", "1", "22" } } },
        { "empty cells and a blank row", { { "", "A", "B", "" }, { "", "", "", "" }, { "y", "", "5", "" } } },
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write to the same name, so each save also has to replace the file of the one
        // before.
        const QString path = dir.filePath(QStringLiteral("t.txt"));
        QString error;
        ASSERT_TRUE(SaveGrid(c.grid, path, int(GridFormat::Txt), &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // The final line end is cut off first, or the split would give an extra empty line and
        // upset the count.
        const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
        // Where each column starts: the widest cell of every column before it, and two blanks between.
        QList<int> starts;
        // In the "named corner" case the widest first cell has 18 characters, so the second column
        // starts at 18 + 2 = 20. "2010" is 4 wide, so the third starts at 20 + 4 + 2 = 26.
        int at = 0;
        for (qsizetype k = 0; k < c.grid[0].size(); ++k) {
            starts << at;
            int width = 0;
            // The widths include the heading row, and each row must have as many cells as that
            // one, since row[k] is read for all of them.
            for (const QStringList& row : c.grid)
                width = std::max(width, int(row[k].size()));
            at += width + 2;
        }
        // Rows with no text at all are left out of the file, so they are dropped here too.
        // Otherwise the rows below a blank one would be compared with the wrong lines.
        QList<QStringList> rows;
        for (const QStringList& row : c.grid)
            if (!row.join(QString()).isEmpty())
                rows << row;
        ASSERT_EQ(lines.size(), rows.size()) << text.toStdString();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            EXPECT_FALSE(lines[r].endsWith(u' ')) << lines[r].toStdString();
            // Empty cells are passed over, as trailing blanks are cut and a line may end before
            // such a column starts. With the empty corner and headings, "B" must stand at position
            // 6, above "22".
            for (qsizetype k = 0; k < rows[r].size(); ++k)
                if (!rows[r][k].isEmpty())
                    EXPECT_EQ(lines[r].mid(starts[k], rows[r][k].size()), rows[r][k])
                        << "row " << r << " column " << k << ": " << lines[r].toStdString();
        }
    }
}

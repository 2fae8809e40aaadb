// Dictionaries brought in from tables and written out as tables: the lines of "Temp.cat" for sources
// written by independent programs (xlwt, openpyxl, hand-made text and XML, an Access stand-in), the
// column choice of the dialog, the export read back by pandas, xlrd and xmllint, and the round trip.
#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/model/DictionaryTables.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/ProgramSession.h"
#include "import/DictionarySource.h"
#include "import/ui/ImportDictionaryDialog.h"
#include "import/ui/NewProjectDialog.h"

#include "TestSupport.h"
#include "TestText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The no-break space that the expected rule lines carry on both sides of an operator.
const QChar nb(0x00A0);

// Splits each line into cells and keeps empty ones. There is no quoting, so a cell cannot contain
// the separator; cases that need many levels pass a tab.
QList<QStringList> table(const QStringList& lines, QChar sep = u',')
{
    QList<QStringList> rows;
    for (const QString& l : lines)
        rows << l.split(sep);
    return rows;
}

class DictionaryTableTest : public ::testing::Test
{
protected:
    // The test's own program objects, as main makes them.
    vx::ProgramSession session;
    void SetUp() override
    {
        session.program().WorkFolder = dir.path() + QStringLiteral("/");
        // Answers the sheet question without a window: the first sheet, with no cell range, and
        // true for accepted.
        chooseSheet = [](SpreadsheetBook&, int& sheet, std::optional<CellRange>& range) {
            sheet = 0;
            range.reset();
            return true;
        };
        // Set explicitly because the expected lines below are in upper case, which a
        // case-sensitive analysis would not give.
        session.options().CaseSensitive = false;
    }
    // The hook is static and would otherwise answer for dialogs of later tests.
    void TearDown() override { ImportDictionaryDialog::answer() = nullptr; }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Imports the file through the dialog with its preselected columns and the sparse choice.
    QStringList importFile(
        const QString& file, bool sparse, const std::function<void(ImportDictionaryDialog&)>& choose = {})
    {
        // Captured by value, since the stored function outlives this call. The extra step runs
        // last, so it sees the preselected columns and can change them.
        ImportDictionaryDialog::answer() = [sparse, choose](ImportDictionaryDialog& d) {
            d.isSparse->setChecked(sparse);
            if (choose)
                choose(d);
            return true;
        };
        const QString temp = path(QStringLiteral("Temp.cat"));
        // Without this, an import that wrote nothing could be taken for a success by reading the
        // file of the previous one.
        QFile::remove(temp);
        // A refused import returns one line that matches none of the expected lists, so the
        // comparison fails with a readable text.
        if (!ImportDictionaryDialog::ImportFromFile(
                file, temp, session.options(), session.settings(), tools, chooseSheet))
            return { QStringLiteral("<not imported>") };
        const QByteArray bytes = vxtest::readFile(temp);
        // Checked on the raw bytes, because the lines loaded below do not show the byte order
        // mark.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file;
        QStringList lines;
        LoadUnicodeStrings(lines, temp);
        return lines;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    // Declared after dialogs because it refers to it: members are built in this order and
    // destroyed in reverse.
    ScopedUserDialogs guard { dialogs };
    // The mdbtools and the sheet choice the imports are given.
    MdbTools tools;
    SheetChooser chooseSheet;
};

// The source of the import cases: a category only on its first row (sparse entry), parentheses in
// a category, a phrase, weights with either decimal mark and one that is no number, rules.
const QStringList kSource = {
    QStringLiteral("CATEGORY,ITEM,WEIGHT"),
    QStringLiteral("sports (us),football,1"),
    QStringLiteral(",new york,"),
    QStringLiteral("news,paper,2;5"),
    QStringLiteral(",radio,0.5"),
    QStringLiteral("sports (us),golf,x"),
    QStringLiteral("rules,@RULE [A AND B],"),
    QStringLiteral("rules,@RULE [A and B],"),
    QStringLiteral("rules,@RULE [A NOT NEAR B],"),
};

// An empty category takes the one from the row before, so "new york" lands under SPORTS [US], and
// "golf" joins the same category although NEWS came in between. An empty weight and the weight "x"
// both become 1. Spaces in items become underscores, but rules keep theirs, and the lower-case
// "and" is not treated as an operator.
const QStringList kSparseLines = { "SPORTS [US]", "\tFOOTBALL (1)", "\tNEW_YORK (1)", "\tGOLF (1)", "NEWS",
    "\tPAPER (2.5)", "\tRADIO (0.5)", "RULES", QStringLiteral("\t@RULE [A%1AND%1B] (1)").arg(nb),
    "\t@RULE [A and B] (1)", QStringLiteral("\t@RULE [A%1NOT NEAR%1B] (1)").arg(nb) };
// Without sparse entry the rows without category become top-level items; rows of one category key
// still come together.
const QStringList kDenseLines = { "SPORTS [US]", "\tFOOTBALL (1)", "NEW_YORK (1)", "SPORTS [US]", "\tGOLF (1)", "NEWS",
    "\tPAPER (2.5)", "RADIO (0.5)", "RULES", QStringLiteral("\t@RULE [A%1AND%1B] (1)").arg(nb), "\t@RULE [A and B] (1)",
    QStringLiteral("\t@RULE [A%1NOT NEAR%1B] (1)").arg(nb) };

// One table goes through six file formats, each imported with and without sparse entry, and must
// give the same lines whatever the format.
TEST_F(DictionaryTableTest, SourcesOfEveryKindGiveTheExpectedLines)
{
    // The same table written by independent writers: xlwt (.xls), openpyxl (.xlsx), by hand (.csv,
    // .tab, .xml) and an Access stand-in that prints what mdb-export prints.
    QList<QStringList> rows;
    // "2,5" as a comma-decimal spreadsheet user types it; the CSV quotes it.
    for (const QString& line : kSource) {
        // The semicolon in the source stands for a decimal comma and is replaced after the split.
        // Done earlier, "2;5" would break into two cells.
        QStringList cells = line.split(u',');
        for (QString& c : cells)
            c.replace(u';', u',');
        rows << cells;
    }
    QJsonArray json;
    for (const QStringList& r : rows)
        json.append(QJsonArray::fromStringList(r));
    ASSERT_TRUE(vxtest::pythonHasModule(QStringLiteral("xlwt"))) << "python3-xlwt is not installed";
    // Empty cells are skipped for .xls and written as None for .xlsx, so the readers meet missing
    // cells rather than empty texts. Weights are written as text, so "2,5" and "x" arrive
    // unchanged.
    const auto made = vxtest::runPython(QStringLiteral(R"PY(
import json, sys, xlwt, openpyxl
rows = json.loads(sys.argv[1])
book = xlwt.Workbook(); sheet = book.add_sheet('Dictionary')
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v: sheet.write(r, c, v)
book.save(sys.argv[2] + '.xls')
wb = openpyxl.Workbook(); ws = wb.active
for row in rows: ws.append([v if v else None for v in row])
wb.save(sys.argv[2] + '.xlsx')
)PY"),
        { QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)), path(QStringLiteral("source")) });
    ASSERT_EQ(made.exitCode, 0) << made.err;

    QString csv, tab, xml = QStringLiteral("<?xml version=\"1.0\"?>\n<Table>\n");
    // Row 0 holds the headers. It is a normal line in the two text formats but supplies the
    // element names in the XML, where rows start at 1.
    for (int r = 0; r < rows.size(); ++r) {
        QStringList quoted;
        // Quotes are added just where a comma demands them: the weight becomes "2,5" in quotes,
        // while the other cells stay bare, so both forms are read.
        for (const QString& v : rows[r])
            quoted << (v.contains(u',') ? u'"' + v + u'"' : v);
        csv += quoted.join(u',') + QStringLiteral("\r\n");
        tab += rows[r].join(u'\t') + u'\n';
        if (r > 0) {
            xml += QStringLiteral("  <Row>");
            for (int c = 0; c < 3; ++c)
                xml += QStringLiteral("<%1>%2</%1>").arg(rows[0][c], rows[r][c].toHtmlEscaped());
            xml += QStringLiteral("</Row>\n");
        }
    }
    xml += QStringLiteral("</Table>\n");
    // Of the three text files this one starts with a byte order mark, which must not become part
    // of the first header, or CATEGORY would not be recognised.
    vxtest::writeFile(path(QStringLiteral("source.csv")), "\xEF\xBB\xBF" + csv.toUtf8());
    vxtest::writeFile(path(QStringLiteral("source.tab")), tab.toUtf8());
    vxtest::writeFile(path(QStringLiteral("source.xml")), xml.toUtf8());
    // The stand-in lists two tables; the chosen one is exported. Each argument arrives whole.
    vxtest::writeFile(path(QStringLiteral("mdb-tables")), "#!/bin/sh\nprintf 'Other\\nMy Dictionary\\n'\n");
    // The table name is the second argument. Passed through a shell unquoted it would arrive as
    // "My" and the script would exit with 3. The output is the CSV file made above, found beside
    // the script.
    vxtest::writeFile(path(QStringLiteral("mdb-export")),
        "#!/bin/sh\n[ \"$2\" = \"My Dictionary\" ] || exit 3\ncat \"$(dirname \"$0\")/source.csv\"\n");
    QFile::setPermissions(path(QStringLiteral("mdb-tables")), QFile::ExeOwner | QFile::ReadOwner);
    QFile::setPermissions(path(QStringLiteral("mdb-export")), QFile::ExeOwner | QFile::ReadOwner);
    tools.tablesProgram = path(QStringLiteral("mdb-tables"));
    tools.exportProgram = path(QStringLiteral("mdb-export"));
    vxtest::writeFile(path(QStringLiteral("source.mdb")), "not read by us");
    QStringList offered;
    ImportDictionaryDialog::chooseTable() = [&](const QStringList& tables) {
        offered = tables;
        return tables.value(1);
    };

    for (const char* ext : { "xls", "xlsx", "csv", "tab", "xml", "mdb" }) {
        const QString file = path(QStringLiteral("source.") + QLatin1String(ext));
        EXPECT_EQ(importFile(file, true), kSparseLines) << file;
        EXPECT_EQ(importFile(file, false), kDenseLines) << file;
    }
    EXPECT_EQ(offered, (QStringList { "Other", "My Dictionary" }));
    // The weight that is no number is replaced silently: no message may appear in any of the
    // twelve imports.
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(u'|');
}

TEST_F(DictionaryTableTest, LevelsAndBackslashesNestAsTheTree)
{
    // The backslash is doubled for C++, so the cell is d\e and stands for two levels. An item with
    // blank lower columns belongs to the last level that is filled, as z does under b.
    const QList<QStringList> rows = table({ "CATEGORY\tSUBCATEGORY 2\tSUBCATEGORY 3\tSUBCATEGORY 4\tITEM",
                                              "a\tb\tc\td\\e\tx", "a\tb\tc\td\ty", "a\tb\t\t\tz", "a\tb2\tc\t\tw" },
        u'\t');
    // The columns are found from the header row. The second table below has the same headers, so
    // it reuses them.
    const DictionaryColumns cols = PreselectDictionaryColumns(rows[0]);
    // Rows that share a path are gathered: y goes under D, after D's child E. The C under B2 is a
    // node of its own, apart from the C under B, because the whole path identifies a category.
    EXPECT_EQ(ImportedDictionaryLines(rows, cols, false, false),
        (QStringList { "A", "\tB", "\t\tC", "\t\t\tD", "\t\t\t\tE", "\t\t\t\t\tX (1)", "\t\t\t\tY (1)", "\t\tZ (1)",
            "\tB2", "\t\tC", "\t\t\tW (1)" }));
    // Doubled and trailing backslashes name no empty category.
    EXPECT_EQ(
        ImportedDictionaryLines(
            table({ "CATEGORY\tSUBCATEGORY 2\tSUBCATEGORY 3\tSUBCATEGORY 4\tITEM", "a\tb\tc\td\\\\e\\\tx" }, u'\t'),
            cols, false, false),
        (QStringList { "A", "\tB", "\t\tC", "\t\t\tD", "\t\t\t\tE", "\t\t\t\t\tX (1)" }));
    // Case-sensitive analyses keep the letters as typed.
    EXPECT_EQ(ImportedDictionaryLines(table({ "CATEGORY,ITEM", "Mixed,New York" }),
                  PreselectDictionaryColumns({ "CATEGORY", "ITEM" }), false, true),
        (QStringList { "Mixed", "\tNew_York (1)" }));
}

// Drives the dialog's lists directly, without showing it, and follows which lists and buttons each
// choice enables.
TEST_F(DictionaryTableTest, DialogPreselectsUpperCaseHeadersAndRefusesAColumnTwice)
{
    // A header row alone is enough for the column choice. List texts count columns from 1, so the
    // fourth one reads "4 - CATEGORY".
    ImportDictionaryDialog exact(table({ "Category,ITEM,WEIGHT,CATEGORY,SUBCATEGORY 2" }), session.options());
    EXPECT_EQ(exact.CatList->currentText(), "4 - CATEGORY"); // "Category" is not the key
    EXPECT_EQ(exact.ItemList->currentText(), "2 - ITEM");
    EXPECT_EQ(exact.SubCatList->currentText(), "5 - SUBCATEGORY 2");
    EXPECT_EQ(exact.Sub3CatList->currentText(), "<none>");
    EXPECT_TRUE(exact.OkBtn->isEnabled());
    // Each subcategory list opens once the level above it has a column: level 2 is chosen here, so
    // level 3 is open, and level 4 waits for level 3.
    EXPECT_TRUE(exact.Sub3CatList->isEnabled());
    EXPECT_FALSE(exact.Sub4CatList->isEnabled());

    ImportDictionaryDialog d(table({ "Category,Word" }), session.options());
    EXPECT_EQ(d.CatList->count(), 3);
    EXPECT_FALSE(d.OkBtn->isEnabled());
    EXPECT_FALSE(d.SubCatList->isEnabled());
    d.CatList->setCurrentIndex(1);
    EXPECT_TRUE(d.SubCatList->isEnabled());
    // Column 1 is already the category. The choice is refused with a message and falls back to
    // index 0, so the OK button stays disabled until a free column is chosen.
    d.ItemList->setCurrentIndex(1);
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "Column already used!" });
    EXPECT_EQ(d.ItemList->currentIndex(), 0);
    EXPECT_FALSE(d.OkBtn->isEnabled());
    d.ItemList->setCurrentIndex(2);
    EXPECT_TRUE(d.OkBtn->isEnabled());
}

TEST_F(DictionaryTableTest, RuleOperatorsAndElementNames)
{
    // Operators count in capitals and as whole words, so ANDY and NEARBY stay as they are. A
    // two-word operator keeps the plain space inside it, and a side that already has a no-break
    // space does not get a second one.
    const QList<QPair<QString, QString>> rules = {
        { "@R [A AND B]", QStringLiteral("@R [A%1AND%1B]").arg(nb) },
        { "@R [A NOT BEFORE B]", QStringLiteral("@R [A%1NOT BEFORE%1B]").arg(nb) },
        { QStringLiteral("@R [A AFTER%1B]").arg(nb), QStringLiteral("@R [A%1AFTER%1B]").arg(nb) },
        { "@R [A and B]", "@R [A and B]" },
        { "@R [ANDY NEARBY]", "@R [ANDY NEARBY]" },
    };
    for (const auto& [in, out] : rules)
        EXPECT_EQ(ParseDictionaryRule(in), out) << in;
    // The number 3 is used just for the empty header, which becomes COL3. A leading digit gets a D
    // in front, a run of spaces gives one underscore, and # and % are spelled out.
    const QList<QPair<QString, QString>> names = { { "SUBCATEGORY 2", "SUBCATEGORY_2" }, { "WEIGHT", "WEIGHT" },
        { "# of %", "no_of_PCT" }, { "", "COL3" }, { "2nd", "D2nd" }, { "a  b", "a_b" } };
    for (const auto& [in, out] : names)
        EXPECT_EQ(XmlElementName(in, 3), out) << in;
}

// The tree holds what a table cannot express directly: a category without items, a weight that is
// no number, and a path of five categories where a table has four category columns.
CategoryTree exportTree()
{
    return CategoryTree::fromLines({ "EMOTIONS", "\tHAPPY (2)", "\tPOSITIVE", "\t\tGLAD (1)", "\t\tJOY (1.5)", "EMPTY",
        "NEWS", "\tPAPER (abc)", "\tL2", "\t\tL3", "\t\t\tL4", "\t\t\t\tL5", "\t\t\t\t\tDEEP (1)" });
}

TEST_F(DictionaryTableTest, ExportsAreReadByIndependentReadersAndImportBack)
{
    const CategoryTree tree = exportTree();
    QStringList files;
    // The path has no extension, so the number decides the format: 1 to 5 give category file, CSV,
    // tab-separated, Excel and XML. The file name's own extension is then replaced, dict.cat
    // becoming dict.csv for the second. The indexes into files below depend on this order.
    for (int f = 1; f <= 5; ++f) {
        const auto format = DictionaryExportFormatFor(path(QStringLiteral("dict")), f);
        const QString file = DictionaryExportFileName(path(QStringLiteral("dict.cat")), format);
        QString error;
        ASSERT_TRUE(ExportDictionaryTree(tree, file, format, &error)) << error;
        files << file;
    }
    EXPECT_EQ(files[1], path(QStringLiteral("dict.csv")));
    // Reading as text with keep_default_na off keeps "2" from becoming a number and blanks from
    // becoming missing values. check=True makes malformed XML end the script with an error.
    const auto read = vxtest::runPython(QStringLiteral(R"PY(
import json, sys, subprocess, pandas, xlrd
out = {}
out['csv'] = pandas.read_csv(sys.argv[1], dtype=str, keep_default_na=False).values.tolist()
out['csvcols'] = list(pandas.read_csv(sys.argv[1], dtype=str).columns)
out['tab'] = pandas.read_csv(sys.argv[2], sep='\t', dtype=str, keep_default_na=False).values.tolist()
sheet = xlrd.open_workbook(sys.argv[3]).sheet_by_index(0)
out['xls'] = [[str(c.value) for c in sheet.row(r)] for r in range(sheet.nrows)]
subprocess.run(['xmllint', '--noout', sys.argv[4]], check=True)
out['xml'] = subprocess.run(['xmllint', '--xpath', 'string(/Table/Row[5]/SUBCATEGORY_4)', sys.argv[4]],
                            check=True, capture_output=True, text=True).stdout
out['xmlrows'] = subprocess.run(['xmllint', '--xpath', 'count(/Table/Row)', sys.argv[4]],
                            check=True, capture_output=True, text=True).stdout
print(json.dumps(out))
)PY"),
        { files[1], files[2], files[3], files[4] });
    ASSERT_EQ(read.exitCode, 0) << read.err;
    const QJsonObject o = QJsonDocument::fromJson(read.out.toUtf8()).object();
    // The fifth category has no column, so it joins the fourth as L4\L5; the doubled backslash is
    // JSON's escape. The weight "abc" comes out as 1, and EMPTY has no row because rows are made
    // from items.
    const QJsonArray expected = QJsonDocument::fromJson(R"([["EMOTIONS","","","","HAPPY","2"],
        ["EMOTIONS","POSITIVE","","","GLAD","1"],["EMOTIONS","POSITIVE","","","JOY","1.5"],
        ["NEWS","","","","PAPER","1"],["NEWS","L2","L3","L4\\L5","DEEP","1"]])")
                                    .array();
    EXPECT_EQ(o["csv"].toArray(), expected);
    EXPECT_EQ(o["tab"].toArray(), expected);
    QJsonArray xlsHeader = o["xls"].toArray().first().toArray();
    EXPECT_EQ(xlsHeader, QJsonArray::fromStringList(DictionaryTableHeaders()));
    EXPECT_EQ(o["csvcols"].toArray(), QJsonArray::fromStringList(DictionaryTableHeaders()));
    // The header and five items. The XML count below is 5, as its headers are element names.
    EXPECT_EQ(o["xls"].toArray().size(), 6);
    EXPECT_EQ(o["xml"].toString().trimmed(), "L4\\L5");
    EXPECT_EQ(o["xmlrows"].toString().trimmed(), "5");

    // Importing each table export gives the tree back, less the category without items.
    const QStringList back = { "EMOTIONS", "\tHAPPY (2)", "\tPOSITIVE", "\t\tGLAD (1)", "\t\tJOY (1.5)", "NEWS",
        "\tPAPER (1)", "\tL2", "\t\tL3", "\t\t\tL4", "\t\t\t\tL5", "\t\t\t\t\tDEEP (1)" };
    for (int f = 1; f < 4; ++f)
        EXPECT_EQ(importFile(files[f], false), back) << files[f];
    // XML element names are not the headers: the user maps the subcategory columns.
    EXPECT_EQ(importFile(files[4], false,
                  [](ImportDictionaryDialog& d) {
                      EXPECT_EQ(d.SubCatList->itemText(2), "2 - SUBCATEGORY_2");
                      d.SubCatList->setCurrentIndex(2);
                      d.Sub3CatList->setCurrentIndex(3);
                      d.Sub4CatList->setCurrentIndex(4);
                  }),
        back);
    // The category file is compared with the tree's own lines, not with the table result, since it
    // does not pass through rows.
    QStringList cat;
    LoadUnicodeStrings(cat, files[0]);
    EXPECT_EQ(cat, tree.toLines());

    // Weights all 1 and no subcategories: two columns.
    const CategoryTree flat = CategoryTree::fromLines({ "A", "\tX (1)", "\tY (1,0)", "B" });
    EXPECT_EQ(DictionaryTableRows(flat), table({ "CATEGORY,ITEM", "A,X", "A,Y" }));
    // An .XML extension, in whatever case, wins over the number 2. The .cat extension does not:
    // there the number 3 still selects the tab-separated format.
    EXPECT_EQ(DictionaryExportFormatFor(path("x.XML"), 2), DictionaryExportFormat::Xml);
    EXPECT_EQ(DictionaryExportFormatFor(path("x.cat"), 3), DictionaryExportFormat::Tab);
}

TEST(DictionaryXmlTable, NestedElements)
{
    // Elements inside a field give their text; nesting past any table's depth is refused with its line,
    // without a stack as deep as the text (100,000 nested rows once overflowed it).
    const auto nested = [](const char* open, const char* close, int depth, const char* inner) {
        // Puts depth opening tags before the inner text and as many closing tags after it, so the
        // result is well formed and a refusal can come from the depth alone.
        QByteArray b;
        for (int i = 0; i < depth; ++i)
            b += open;
        b += inner;
        for (int i = 0; i < depth; ++i)
            b += close;
        return b;
    };
    struct Case {
        const char* name;
        QByteArray xml;
        QList<QStringList> rows; // empty: refused
    };
    // Text around and inside inner elements is joined in reading order: x, y, z and ! give "xyz!".
    // A row without A gets an empty cell there. Sixty levels inside Table, Row and A make 63, just
    // within the limit of 64.
    const Case cases[] = {
        { "fields with inner elements",
            "<Table><Row><A>x<b>y<i>z</i></b>!</A><B>2</B></Row><Row><B>3</B></Row></Table>",
            { { "A", "B" }, { "xyz!", "2" }, { "", "3" } } },
        { "a field 60 levels deep", "<Table><Row><A>" + nested("<b>", "</b>", 60, "deep") + "</A></Row></Table>",
            { { "A" }, { "deep" } } },
        { "100,000 nested rows", nested("<row>", "</row>", 100000, "x"), {} },
        { "a field 100,000 levels deep",
            "<Table><Row><A>" + nested("<b>", "</b>", 100000, "deep") + "</A></Row></Table>", {} },
    };
    for (const Case& c : cases) {
        QList<QStringList> rows;
        QString error;
        const bool ok = ReadXmlTable(c.xml, rows, &error);
        // An empty list of expected rows marks a refusal, and the rows must then be empty too,
        // with no partial table left over.
        EXPECT_EQ(ok, !c.rows.isEmpty()) << c.name;
        EXPECT_EQ(rows, c.rows) << c.name;
        if (!ok) {
            // The texts contain no line breaks, so the reported line is 1.
            EXPECT_TRUE(error.contains(QStringLiteral("nested deeper than 64 levels (line 1)")))
                << c.name << " " << error.toStdString();
        }
    }
}

TEST_F(DictionaryTableTest, BadSourcesAreRefusedWithAMessage)
{
    QList<QStringList> rows;
    QString error;
    // The outer element is never closed, so the text ends before the table does.
    EXPECT_FALSE(ReadXmlTable("<Table><Row><A>1</A></Row>", rows, &error));
    EXPECT_FALSE(error.isEmpty());
    vxtest::writeFile(path(QStringLiteral("x.doc")), "x");
    EXPECT_FALSE(ReadDictionarySource(path(QStringLiteral("x.doc")), rows, &error, tools));
    EXPECT_FALSE(error.isEmpty());
    // A tool that hangs is stopped at the time limit.
    vxtest::writeFile(path(QStringLiteral("slow")), "#!/bin/sh\nsleep 30\n");
    QFile::setPermissions(path(QStringLiteral("slow")), QFile::ExeOwner | QFile::ReadOwner);
    tools.tablesProgram = path(QStringLiteral("slow"));
    // Far below the 30 seconds the script sleeps, so the result can come just from the time limit.
    // The database file need not exist, because the script ignores its arguments.
    tools.timeoutMs = 300;
    QStringList tables;
    EXPECT_FALSE(ListMdbTables(tools, path(QStringLiteral("x.mdb")), tables, &error));
    // The error variable still holds text from the checks above, so the wording is tested and not
    // merely that it is filled.
    EXPECT_TRUE(error.contains(QStringLiteral("in time"))) << error;
}

} // namespace

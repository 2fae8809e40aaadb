// Export of the project table: each format read back by an independent reader holds exactly the cases
// the filter passes, compared with dbfread's reading of the project table itself.
#include "../CaseTableEnv.h"
#include "RecordingReporter.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/DesktopOpen.h"
#include "common/userio/Progress.h"
#include "data/exchange/ProjectExport.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectPackage.h"
#include "data/project/ProjectTable.h"

#include <QDir>
#include <QJsonObject>
#include <QStandardPaths>

using namespace vx;

namespace
{

// argv: format, exported file, the project table. Compares the exported cases with the project's cases
// whose SEX is 2 (the filter of the test) and prints {"rows": n, "header": [...], "bad": [...], ...}.
const char* const kCompare = R"PY(
import sys, json, math, datetime, zipfile, tempfile, os
fmt, path, table = sys.argv[1], sys.argv[2], sys.argv[3]
import dbfread
def dbf_rows(p):
    t = dbfread.DBF(p, load=True, encoding='utf-8')
    bits, n = {}, 0
    for f in t.fields:
        if f.name != '_NullFlags' and (f.reserved1 & 2):
            bits[f.name] = n; n += 1
    out = []
    for r in t.records:
        flags = int.from_bytes(r.get('_NullFlags') or b'', 'little')
        out.append({k: (None if k in bits and flags >> bits[k] & 1 else v) for k, v in r.items() if k != '_NullFlags'})
    return [f.name for f in t.fields if f.name != '_NullFlags'], out
def norm(v, col):
    if v is None: return None
    if isinstance(v, bytes): return None
    if isinstance(v, bool): return 1.0 if v else 0.0
    if isinstance(v, datetime.datetime) or type(v).__name__ == 'Timestamp':
        if v != v: return None
        return v.strftime('%Y-%m-%d')
    if isinstance(v, datetime.date): return v.isoformat()
    if isinstance(v, (int, float)) or type(v).__module__ == 'numpy':
        f = float(v)
        return None if math.isnan(f) else f
    s = str(v).rstrip()
    if s == '': return None
    if col in ('SEX', 'AGE', 'AGE2', 'SCORE'):
        return float(s)
    if col == 'MARRIED':
        return 1.0 if s in ('True', 'T', '1') else 0.0
    return s
_, src = dbf_rows(table)
want = [r for r in src if r['SEX'] == 2]
extra = {}
if fmt in ('csv', 'tab'):
    import pandas as pd
    df = pd.read_csv(path, sep=',' if fmt == 'csv' else '\t', dtype=str, keep_default_na=False, quoting=0 if fmt == 'csv' else 3)
    header = list(df.columns)
    got = [dict(zip(header, r)) for r in df.itertuples(index=False)]
    extra['raw'] = open(path, encoding='utf-8').read()
elif fmt == 'xlsx':
    import openpyxl
    rows = list(openpyxl.load_workbook(path).active.iter_rows(values_only=True))
    header = list(rows[0]); got = [dict(zip(header, r)) for r in rows[1:]]
elif fmt == 'xls':
    import xlrd
    book = xlrd.open_workbook(path); sh = book.sheet_by_index(0)
    header = [sh.cell_value(0, c) for c in range(sh.ncols)]
    got = []
    for r in range(1, sh.nrows):
        d = {}
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            v = cell.value
            if cell.ctype == xlrd.XL_CELL_DATE: v = xlrd.xldate.xldate_as_datetime(v, book.datemode)
            elif cell.ctype == xlrd.XL_CELL_EMPTY: v = None
            d[header[c]] = v
        got.append(d)
elif fmt == 'dbf':
    header, got = dbf_rows(path)
elif fmt == 'qpj':
    folder = tempfile.mkdtemp()
    zipfile.ZipFile(path).extractall(folder)
    name = [n for n in os.listdir(folder) if n.upper() == 'MRWPROJ.DBF'][0]
    header, got = dbf_rows(os.path.join(folder, name))
    extra['members'] = sorted(os.listdir(folder))
elif fmt == 'dta':
    import pandas as pd
    with pd.io.stata.StataReader(path) as rd:
        df = rd.read(convert_categoricals=False)
        extra['labels'] = {k: {str(a): b for a, b in v.items()} for k, v in rd.value_labels().items()}
        extra['formats'] = dict(zip(list(df.columns), rd.fmtlist)) if hasattr(rd, 'fmtlist') else {}
    header = list(df.columns)
    got = [dict(zip(header, r)) for r in df.itertuples(index=False)]
cols = ['NAME', 'SEX', 'AGE', 'AGE2', 'SCORE', 'MARRIED', 'BORN', 'LONGTEXT'] + ([] if fmt == 'dta' else ['R3C_N0'])
bad = []
if len(got) != len(want):
    bad.append('rows %d != %d' % (len(got), len(want)))
for i, (g, w) in enumerate(zip(got, want)):
    for c in cols:
        if norm(g.get(c), c) != norm(w.get(c), c):
            bad.append('%d %s: %r != %r' % (i, c, g.get(c), w.get(c)))
docs = [g.get('DOC') for g in got]
print(json.dumps({'rows': len(got), 'header': header, 'bad': bad[:10], 'docs': [d if isinstance(d, str) else None for d in docs],
                  'extra': extra}))
)PY";

// One row of the parameter table. The filter index goes to exportTarget with a name that has no
// extension, so the filter supplies it. The reader must be one of the fmt values kCompare branches
// on, otherwise the script never sets its rows and fails.
struct ExportCase {
    int filterIndex;
    const char* name;
    const char* reader;
};

} // namespace

// Prepares a project with a filter already applied, so a test body only has to export and then
// hand the file to compare().
class ProjectExport : public CaseTableEnv, public ::testing::WithParamInterface<ExportCase>
{
protected:
    // What the export tells and asks the user.
    vxtest::RecordingReporter reporter;
    void SetUp() override
    {
        CaseTableEnv::SetUp();
        session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
        // The pointer is used unchecked, so SCORE must exist in the table. Two decimals matter
        // because kCompare compares numbers exactly: a score of 1.25 written as 1.3 would be
        // listed as bad.
        FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"))->decimals
            = 2; // delimited text shows the display decimals
        // The same condition is written into kCompare as SEX == 2, so the two must change
        // together. A fatal failure here keeps the test body from running on unfiltered data.
        ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX = 2")));
    }

    // Runs kCompare on the exported file and returns its JSON. A failing script leaves no usable
    // JSON, so the result is an empty object and the row count reads as 0. The exit code is
    // checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QJsonObject compare(const QString& reader, const QString& path)
    {
        // The script opens the project table itself, so the session lets go of it first. It is not
        // opened again here, which means that anything needing the session's table has to come
        // before this call.
        session.data().CloseTable();
        const auto r = vxtest::runPython(QLatin1String(kCompare), { reader, path, tablePath });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
};

TEST_P(ProjectExport, EveryFormatHoldsExactlyTheFilteredCasesAsDbfreadReadsTheProject)
{
    const ExportCase ec = GetParam();
    // The script imports dbfread for every format and the other modules only in their own
    // branches. All four are still required up front, so a machine lacking one of them skips every
    // format. GTEST_SKIP returns from the test body, not just from the loop.
    for (const char* m : { "pandas", "openpyxl", "xlrd", "dbfread" })
        if (!vxtest::pythonHasModule(QLatin1String(m)))
            GTEST_SKIP() << m << " is not installed";
    // From here on target.path is the file to use, since the bare name lacks the extension:
    // "cases" with filter 5 ends in cases.csv.
    const ExportTarget target = exportTarget(dir.filePath(QLatin1String(ec.name)), ec.filterIndex);
    ASSERT_TRUE(target.error.isEmpty());
    QString error;
    QStringList notes;
    // A package is written from the whole project and takes no notes argument, so notes stays
    // empty on that path and is checked only for the table formats.
    const bool ok = target.package
        ? ExportProjectPackage(session.data(), session.project(), session.program(), target.path, reporter, &error)
        : ExportProjectTable(session.data(), target, reporter, &error, &notes);
    ASSERT_TRUE(ok) << error.toStdString();
    const QJsonObject got = compare(QLatin1String(ec.reader), target.path);
    // The table has 40 cases, numbered from 0, with SEX = 1 + i % 3. SEX is 2 for cases 1, 4, 7
    // and so on up to 37, which makes 13. The fixed number also catches a filter that matches
    // nothing, where the script would compare two empty lists and find no difference.
    EXPECT_EQ(got[QStringLiteral("rows")].toInt(), 13);
    // The script reports at most ten differences, each with row, column and both values, and they
    // are printed when the check fails.
    EXPECT_TRUE(got[QStringLiteral("bad")].toArray().isEmpty())
        << QJsonDocument(got[QStringLiteral("bad")].toArray()).toJson().toStdString();
    const QJsonArray header = got[QStringLiteral("header")].toArray();
    // The format says nothing about a package, so the package flag has to be tested along with it.
    const bool stata = stataReleaseGroup(target.format) != 0 && !target.package;
    if (stata) {
        EXPECT_FALSE(header.contains(QStringLiteral("R3C_N0")));
        // Looking up a missing key in a QJsonObject gives an empty value, so a missing SEX_Label
        // set shows up as a failed "Female" check. That check must stay next to the one for code
        // 9, which an empty set would pass.
        const QJsonObject sex = got[QStringLiteral("extra")].toObject()[QStringLiteral("labels")].toObject()[QStringLiteral("SEX_Label")].toObject();
        EXPECT_EQ(sex[QStringLiteral("2")].toString(), QStringLiteral("Female"));
        EXPECT_FALSE(sex.contains(QStringLiteral("9"))) << "a hidden label stays hidden";
    } else {
        // The case identifier leads the columns in every format but Stata, which leaves it out;
        // kCompare drops it from its column list for dta in the same way.
        EXPECT_EQ(header.first().toString(), QStringLiteral("R3C_N0"));
    }
    // Documents: plain text (a memo's package copy keeps the rich text itself).
    if (!target.package) {
        // The first exported row is case 1, because case 0 has SEX 1 and is filtered out. Line
        // breaks are ruled out only for the formats other than Stata.
        const QJsonArray docs = got[QStringLiteral("docs")].toArray();
        EXPECT_TRUE(docs[0].toString().startsWith(QStringLiteral("Case 1 caf"))) << docs[0].toString().toStdString();
        for (const auto& d : docs)
            if (!stata)
                EXPECT_FALSE(d.toString().contains(QLatin1Char('\n')));
        EXPECT_TRUE(notes.isEmpty());
    }
    // This needs the raw file text: pandas removes the quoting while parsing, so the compared
    // values cannot show how a field was quoted.
    if (!target.package && target.format == TableFormat::CommaText) {
        // A name holding quotes is quoted with its quotes doubled.
        EXPECT_TRUE(got[QStringLiteral("extra")].toObject()[QStringLiteral("raw")].toString().contains(
            QStringLiteral("\"x' $ NAME) OR (1=1\"")));
    }
}

// The three Stata rows share one reader, as pandas detects the release from the file itself; only
// the filter index, 7, 8 or 9, selects which release is written.
INSTANTIATE_TEST_SUITE_P(NineFormats, ProjectExport,
    ::testing::Values(ExportCase { 1, "copy", "qpj" }, ExportCase { 2, "table", "dbf" }, ExportCase { 3, "sheet", "xls" },
        ExportCase { 4, "sheet", "xlsx" }, ExportCase { 5, "cases", "csv" }, ExportCase { 6, "cases", "tab" },
        ExportCase { 7, "s8", "dta" }, ExportCase { 8, "s13", "dta" }, ExportCase { 9, "s14", "dta" }));

// Checks exportTarget on names alone, without writing a file. An extension already present is kept
// as typed, as with .TAB, and for .dta the filter still matters because it selects the Stata
// release.
TEST(ExportTargets, TheExtensionDecidesAndANameWithoutOneTakesTheFilters)
{
    struct Case {
        const char* name;
        int filter;
        const char* path;
        TableFormat format;
        bool package;
        bool error;
    } cases[] = {
        { "/p/a", 5, "/p/a.csv", TableFormat::CommaText, false, false },
        { "/p/a.tsv", 4, "/p/a.tsv", TableFormat::TabText, false, false }, // the extension wins over the filter
        { "/p/a.TAB", 5, "/p/a.TAB", TableFormat::TabText, false, false },
        { "/p/a.dta", 5, "/p/a.dta", TableFormat::Stata14, false, false }, // Stata with another filter: 14 & 15
        { "/p/a.dta", 7, "/p/a.dta", TableFormat::Stata8, false, false },
        { "/p/a.dta", 8, "/p/a.dta", TableFormat::Stata13, false, false },
        { "/p/a", 1, "/p/a.qpj", TableFormat::CommaText, true, false },
        { "/p/a", 3, "/p/a.xls", TableFormat::Xls, false, false },
        { "/p/a.txt", 5, "/p/a.txt", TableFormat::CommaText, false, true },
        { "/p/a.db", 2, "/p/a.db", TableFormat::CommaText, false, true },
    };
    // The path is compared for refused names too: a.txt must come back unchanged along with its
    // error. Package and format are compared only for accepted names, so the values in the refused
    // rows are mere fillers.
    for (const Case& c : cases) {
        const ExportTarget t = exportTarget(QLatin1String(c.name), c.filter);
        EXPECT_EQ(t.path, QLatin1String(c.path)) << c.name;
        EXPECT_EQ(!t.error.isEmpty(), c.error) << c.name;
        if (!c.error) {
            EXPECT_EQ(t.package, c.package) << c.name;
            // The CommaText in the package row is a filler as well, because a package has no table
            // format to compare.
            if (!c.package)
                EXPECT_EQ(int(t.format), int(c.format)) << c.name << " " << c.filter;
        }
    }
}

// Unlike ProjectExport, this fixture applies no filter and sets no project file name; each test
// sets up what it needs.
class ProjectExportCases : public CaseTableEnv
{
protected:
    // What the export tells and asks the user.
    vxtest::RecordingReporter reporter;
};

TEST_F(ProjectExportCases, Release113CutsDocumentsAt244AndSaysHowMany)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    VfpTable& t = projectTable(session.data());
    // Record numbers start at 1 while pandas rows start at 0, so records 1 and 5 are rows 0 and 4
    // in the script below.
    for (int r : { 1, 5 }) {
        t.goTo(r);
        t.edit();
        // The document is stored as rich text and exported as plain text. The 300 letters must
        // come out as exactly 244; a cut made on the markup would leave fewer.
        t.setValue(QStringLiteral("DOC"), QByteArray("{\\rtf1\\ansi ") + QByteArray(300, 'w') + QByteArray("}"));
        t.post();
    }
    QString error;
    QStringList notes;
    ASSERT_TRUE(ExportProjectTable(
        session.data(), exportTarget(dir.filePath(QStringLiteral("s8.dta")), 7), reporter, &error, &notes))
        << error.toStdString();
    EXPECT_EQ(notes, QStringList { QStringLiteral("2 texts were cut to 244 characters.") });
    // Row 1 is an untouched neighbour and shows that short texts survive whole, accent included.
    // Its whitespace is collapsed before printing, so line breaks in the document do not affect
    // the comparison. The count of 40 shows that every case is exported when no filter is set.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
df = pd.read_stata(sys.argv[1], convert_categoricals=False)
print(len(df), len(df['DOC'][0]), len(df['DOC'][4]), ' '.join(df['DOC'][1].split()))
)PY"),
        { dir.filePath(QStringLiteral("s8.dta")) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("40 244 244 Case 1 café done"));
}

TEST_F(ProjectExportCases, AFilterPassingNoCaseWritesTheStructureAlone)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX = 7")));
    QString error;
    const QString csv = dir.filePath(QStringLiteral("none.csv"));
    ASSERT_TRUE(ExportProjectTable(session.data(), exportTarget(csv, 5), reporter, &error)) << error.toStdString();
    // Each line ends in CR LF, so the number of these pairs is the number of lines.
    EXPECT_EQ(vxtest::readFile(csv).count("\r\n"), 1) << "the header line alone";
    const QString package = dir.filePath(QStringLiteral("none.qpj"));
    ASSERT_TRUE(ExportProjectPackage(session.data(), session.project(), session.program(), package, reporter, &error))
        << error.toStdString();
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, zipfile, tempfile, os, dbfread
d = tempfile.mkdtemp(); zipfile.ZipFile(sys.argv[1]).extractall(d)
name = [n for n in os.listdir(d) if n.upper() == 'MRWPROJ.DBF'][0]
t = dbfread.DBF(os.path.join(d, name), load=True, encoding='utf-8')
print(len(t.records), len([f for f in t.fields if f.name != '_NullFlags']))
)PY"),
        { package });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // No records, but all 12 fields. _NullFlags is left out of the count because it is the hidden
    // column that holds the null bits, not a variable of the project.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("0 12"));
}

// Runs ExportCommand twice with scripted callbacks: the first supplies the chosen file and filter,
// the second stands in for opening the file. Both runs add to the same opened list, so the final
// comparison also proves that the failed run opened nothing.
TEST_F(ProjectExportCases, TheOpenQuestionComesOnlyAfterASuccessfulWrite)
{
    session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
    QStringList opened;
    // A folder that does not exist: the write fails, no question follows.
    ExportCommand(
        session.data(), session.project(), session.program(), reporter,
        [&] {
            return ExportChoice { dir.filePath(QStringLiteral("missing/a.dta")), 5 };
        },
        [&](const QString& f) { opened << f; });
    ASSERT_EQ(reporter.errors.size(), 1);
    EXPECT_TRUE(reporter.questions.isEmpty());
    // A ".dta" name with the comma filter is written as Stata 14 & 15, then the question.
    reporter.answers = { true };
    ExportCommand(
        session.data(), session.project(), session.program(), reporter,
        [&] {
            return ExportChoice { dir.filePath(QStringLiteral("a.dta")), 5 };
        },
        [&](const QString& f) { opened << f; });
    // The whole list is compared, so this also shows that no question about filtered cases was
    // asked, as no filter is on.
    EXPECT_EQ(reporter.questions, QStringList { QStringLiteral("Do you want to open the file?") });
    EXPECT_EQ(opened, QStringList { dir.filePath(QStringLiteral("a.dta")) });
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.dta"))));
}

// The question about filtered cases comes while the filter is on, not for a filter kept with the project
// but switched off (as after a reopening): the export then holds every case, as it says nothing.
TEST_F(ProjectExportCases, TheFilterQuestionComesOnlyWhileTheFilterIsOn)
{
    session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("SEX = 2")));
    const QString question
        = QStringLiteral("The exported data will only contain currently filtered cases. Do you wish to proceed?");
    // Two answers cover the two possible questions: yes to exporting filtered cases, no to opening
    // the file. With the filter off only the opening question remains, and the empty opener means
    // that a yes starts no program. The answers are set afresh on each call, so none are left over
    // from the previous export.
    const auto exportTo = [&](const char* name) {
        const QString file = dir.filePath(QLatin1String(name));
        reporter.answers = { true, false };
        ExportCommand(
            session.data(), session.project(), session.program(), reporter,
            [&] {
                return ExportChoice { file, 5 };
            },
            [](const QString&) {});
        return file;
    };
    exportTo("on.csv");
    EXPECT_EQ(reporter.questions.count(question), 1);
    reporter.questions.clear();
    // The project's flag and the filter on the data are separate state, so both are switched off.
    // The expression stays in the project, which is the situation this test is about.
    session.project().FilterOn = false; // the expression kept, the filter off
    session.data().filter().ApplyFilterText(QString());
    const QString all = exportTo("off.csv");
    EXPECT_EQ(reporter.questions.count(question), 0) << reporter.questions.join('|').toStdString();
    // One header line plus one line for each record. This works only because the exported texts
    // contain no CR LF of their own.
    EXPECT_EQ(vxtest::readFile(all).count("\r\n"), 1 + projectTable(session.data()).recordCount());
}

// Without an opener of its own the command opens the file with the desktop's program for its kind; where
// the desktop has none (here: no desktop entries at all), Yes says so and names the saved file instead
// of doing nothing.
TEST_F(ProjectExportCases, YesWithoutAProgramForTheKindSaysSo)
{
    // The skip has to come before the environment is changed, since it leaves the test without
    // reaching the restoring loop at the end.
    if (!QStandardPaths::findExecutable(QStringLiteral("x-www-browser")).isEmpty())
        GTEST_SKIP() << "a web browser takes every kind the desktop has no program for";
    session.project().ProjectFileName = dir.filePath(QStringLiteral("project.qpj"));
    const QString desktop = dir.filePath(QStringLiteral("desktop"));
    QDir().mkpath(desktop);
    // These variables tell the desktop lookup where to find its settings and program entries.
    // Pointing all four at one empty folder hides whatever is installed on the machine.
    const char* const variables[] = { "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS" };
    QList<QByteArray> kept;
    for (const char* v : variables) {
        // qgetenv returns a null array for an unset variable and an empty one for a variable set
        // to nothing; the restoring loop relies on that difference.
        kept << qgetenv(v);
        qputenv(v, desktop.toUtf8());
    }
    for (const char* name : { "a.xlsx", "a.dta" }) {
        const QString file = dir.filePath(QLatin1String(name));
        reporter.answers = { true };
        // The null opener is what makes the command turn to the desktop. The single yes answers
        // the question about opening, as no filter is on to raise another one.
        ExportCommand(
            session.data(), session.project(), session.program(), reporter,
            [&] {
                return ExportChoice { file, 5 };
            },
            nullptr);
        EXPECT_TRUE(QFile::exists(file)) << name;
        EXPECT_TRUE(reporter.messages.contains(NoProgramOpensText(file))) << reporter.messages.join('|').toStdString();
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // empty folder. The loop above uses only EXPECT, so a failed check there still reaches this
    // point. Values are matched by index, so kept must stay in the order of variables.
    for (qsizetype i = 0; i < kept.size(); ++i)
        kept[i].isNull() ? qunsetenv(variables[i]) : qputenv(variables[i], kept[i]);
}

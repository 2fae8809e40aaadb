// Post-processing scripts run for real: the exchange tables checked against scikit-learn's
// CountVectorizer, scripts in /usr/bin/python3 and Rscript receiving their parameters and leaving
// tables and pictures that become session-store pages, failures, Stop and the private folder.
#include "../run/RunTestEnv.h"
#include "common/userio/Progress.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "data/ui/reports/ReportStores.h"
#include "engine/scripts/ScriptExchange.h"
#include "engine/scripts/ScriptRun.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

using namespace vx;

namespace
{

// Cases of one document each (weight 1); case 4 has no words, and there are more than nine cases so
// that sorting by text would put case 10 before case 2.
QList<vxtest::FixtureCase> scriptCases()
{
    QList<vxtest::FixtureCase> cases;
    // The texts cover awkward input for a tab-separated table: case 1 has two paragraphs joined by
    // CRLF, case 5 holds a comma and double quotes, and words such as CAT recur across cases so
    // that document frequencies differ. The number of texts matters too, since the Python and R
    // scripts below check for eleven rows.
    const char* docs[] = { "The cat sat on the mat.\r\nThe dog barked.", "A dog and a cat.", "Birds fly over the mat.",
        "", "Cat cat cat, said the \"cat\".", "Dogs and birds.", "The mat.", "Sing, birds, sing!", "A cat.",
        "The dog, the dog and the cat.", "Mat mat." };
    // Each case gets "A" as its group, the value the Sources test expects in the GROUP column.
    for (const char* d : docs)
        cases.append({ QString::fromUtf8(d), QString(), QStringLiteral("A"), 1, 1.0 });
    return cases;
}

// Gives each test a finished analysis of the cases above. A test builds a job, runs it against
// data with a callback that looks at the script's folder, then checks the outcome, the reporter's
// messages and that no folder remains.
class ScriptRun : public vxtest::RunTestEnv
{
protected:
    void SetUp() override
    {
        // The base class prepares the session first. The text variable is set between opening the
        // project and running the analysis, and job() later copies it from the same project.
        vxtest::RunTestEnv::SetUp();
        openProject(scriptCases());
        session.project().TextVariables = { QStringLiteral("DOC") };
        runAnalysis();
        // An analysis that kept hardly any words would make the table checks meaningless, and the
        // Python script below sums three word columns. A fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_GT(session.lastOutcome().included->count(), 5);
    }

    // Builds a job that asks for everything: in TTTTTT1 the first four letters request the
    // measures, the fifth the sources, the sixth the tokens, and the digit 1 makes the token unit
    // paragraphs. The separate measure argument picks the one that goes into Input.tab.
    PostprocessingJob job(const QString& language, const QString& script, int measure = 1)
    {
        PostprocessingJob j;
        j.name = QStringLiteral("Test script");
        j.script.language = language;
        j.script.dataRequest = QStringLiteral("TTTTTT1");
        // The script is held as lines. A raw string that opens with a line break therefore starts
        // with an empty line, which neither Python nor R minds.
        j.script.script = script.split(QLatin1Char('\n'));
        j.measure = measure;
        // Must be the folder that leftFolders() searches, or the checks for leftover exchange
        // folders would pass without looking in the right place.
        j.workFolder = session.program().WorkFolder;
        j.textVariables = session.project().TextVariables;
        return j;
    }

    // Exchange folders left in the work folder.
    QStringList leftFolders() const
    {
        return QDir(session.program().WorkFolder).entryList({ QStringLiteral("VXScript_*") }, QDir::Dirs);
    }

    // Initialized when the fixture is constructed, before SetUp opens the project and runs the
    // analysis. The tests use it afterwards and expect to find the finished run in it.
    LastRunScriptData data { session.data(), session.lastOutcome(), session.caseReading() };
};

// Python recomputes each measure from the raw texts, so the expected numbers do not come from the
// engine's own counting. CAT shows the four: case 5 has it 4 times among 6 words, and 5 of the 11
// cases contain it, which gives 4, 1, 4 / 6 * 10000 = 6666.67 and 4 * log10(11 / 5) = 1.37.
TEST_F(ScriptRun, InputTableEqualsCountVectorizerInEveryMeasure)
{
    if (!vxtest::pythonHasModule(QStringLiteral("sklearn")))
        GTEST_SKIP() << "python3-sklearn is not installed";
    QJsonArray texts;
    for (const vxtest::FixtureCase& c : scriptCases())
        texts.append(c.doc);
    for (int measure = 1; measure <= 4; ++measure) {
        // A new folder for each measure, so a table written for the previous one can never be read
        // by mistake.
        QTemporaryDir out;
        ExchangeRequest request;
        request.measure = measure;
        QString error;
        // The return value is the number of rows written. It must equal the number of cases, so
        // the case without words has to be counted as well.
        ASSERT_EQ(WriteExchangeTables(out.path(), request, data, {}, &error), scriptCases().size())
            << error.toStdString();
        // The token pattern keeps one-letter words such as A, which the default pattern of
        // CountVectorizer drops. Columns are matched by name because their order may differ, while
        // rows must run from 1 to n. Case 4 has zero words, so its rate is set to 0 instead of
        // dividing. With atol=0 a zero must be exactly zero and other values need nearly full
        // double precision in the file. A failed assert raises before "ok" is printed.
        const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import csv, json, sys
import numpy as np
from sklearn.feature_extraction.text import CountVectorizer
texts = json.loads(sys.argv[1]); measure = int(sys.argv[2])
cv = CountVectorizer(lowercase=False, preprocessor=str.upper, token_pattern=r"(?u)[^\W\d_]+")
counts = cv.fit_transform(texts).toarray().astype(float)
vocab = cv.get_feature_names_out()
words = counts.sum(axis=1)
df = (counts > 0).sum(axis=0)
n = len(texts)
with np.errstate(divide="ignore", invalid="ignore"):
    expected = {1: counts, 2: (counts > 0).astype(float),
                3: np.where(words[:, None] > 0, counts / words[:, None] * 10000, 0.0),
                4: counts * np.log10(n / df)}[measure]
with open(sys.argv[3], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f, delimiter="\t"))
header, body = rows[0], rows[1:]
assert header[0] == "RECNO", header
assert [int(r[0]) for r in body] == list(range(1, n + 1)), [r[0] for r in body]
assert sorted(header[1:]) == sorted(vocab), (header[1:], list(vocab))
ours = np.array([[float(x) for x in r[1:]] for r in body])
order = [list(vocab).index(h) for h in header[1:]]
assert np.allclose(ours, expected[:, order], rtol=1e-12, atol=0), (ours, expected[:, order])
print("ok")
)PY"),
            { QString::fromUtf8(QJsonDocument(texts).toJson()), QString::number(measure),
                out.filePath(QStringLiteral("Input.tab")) });
        // The traceback of a failed Python assert arrives on the error stream, so it is shown with
        // the measure.
        EXPECT_EQ(r.out.trimmed(), QStringLiteral("ok")) << "measure " << measure << ": " << r.err.toStdString();
    }
}

// The files are read back by Python's csv module, so quoting is judged by an independent reader:
// the quotes of case 5 and the line break inside case 1 must come back as one cell each.
TEST_F(ScriptRun, SourcesAndTokensHoldEveryCaseAsPythonReadsThem)
{
    QTemporaryDir out;
    ExchangeRequest request;
    request.sources = true;
    request.tokens = true;
    request.tokenUnit = u'P';
    request.textVariables = { QStringLiteral("DOC") };
    request.projectVariables = { QStringLiteral("GROUP") };
    QString error;
    ASSERT_EQ(WriteExchangeTables(out.path(), request, data, {}, &error), scriptCases().size()) << error.toStdString();
    // The request names sources and tokens but no measure, so no frequency table may appear.
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("Input.tab"))));
    // newline="" stops Python from translating line ends, so the comparison below sees the line
    // breaks that were really written inside the cells.
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"PY(
import csv, json, sys
out = {}
for name in ("Sources.tab", "Tokens.tab"):
    with open(sys.argv[1] + "/" + name, newline="", encoding="utf-8") as f:
        out[name] = list(csv.reader(f, delimiter="\t"))
print(json.dumps(out))
)PY"),
        { out.path() });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject tables = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray sources = tables.value(QStringLiteral("Sources.tab")).toArray();
    const QJsonArray tokens = tables.value(QStringLiteral("Tokens.tab")).toArray();
    // One more than the cases, for the header row. These are fatal checks because the loop below
    // indexes the rows.
    ASSERT_EQ(sources.size(), scriptCases().size() + 1);
    ASSERT_EQ(tokens.size(), scriptCases().size() + 1);
    // Project variables come before text variables, and the token table replaces the text columns
    // with one TOKENS column.
    EXPECT_EQ(sources[0].toArray(), QJsonArray({ "RECNO", "GROUP", "DOC" }));
    EXPECT_EQ(tokens[0].toArray(), QJsonArray({ "RECNO", "GROUP", "TOKENS" }));
    for (int i = 0; i < scriptCases().size(); ++i) {
        QString text = scriptCases()[i].doc;
        // A CRLF inside a document is written as a plain LF, so the expected text of case 1 is
        // converted before it is compared.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(sources[i + 1].toArray(), QJsonArray({ QString::number(i + 1), "A", text }));
        EXPECT_EQ(tokens[i + 1].toArray()[0].toString(), QString::number(i + 1));
    }
    // Paragraphs are lines of the cell, in lower case; a case without words keeps its row.
    EXPECT_EQ(tokens[1].toArray()[2].toString(), QStringLiteral("the cat sat on the mat\nthe dog barked"));
    // Row 0 is the header, so index 4 is case 4, the empty text.
    EXPECT_EQ(tokens[4].toArray()[2].toString(), QString());
}

TEST_F(ScriptRun, PythonScriptGetsItsValuesAndItsOutputsBecomeSessionPages)
{
    session.project().ProjectOptionsFile = dir.filePath(QStringLiteral("proj.wpj"));
    // The script checks what it is given and leaves one output of each kind. repr() records the
    // type as well as the value of each parameter, and the PNG, 4 by 3 red pixels, is assembled by
    // hand so that no imaging package is needed. A failed assert ends the script with an error and
    // the status below is then not Succeeded.
    PostprocessingJob j = job(QStringLiteral("Python"), QStringLiteral(R"PY(
import csv, os, stat, struct, zlib
assert data_rows == 11, data_rows
with open("params.txt", "w", encoding="utf-8") as f:
    f.write(repr((label, count, ratio, flag, group)))
with open("Input.tab", encoding="utf-8") as f:
    rows = list(csv.reader(f, delimiter="\t"))
assert rows[0][:2] == ["RECNO", "GROUP"], rows[0]
mode = stat.S_IMODE(os.stat(".").st_mode)
with open("summary.csv", "w", encoding="utf-8") as f:
    f.write("item,total\n")
    for i, h in enumerate(rows[0][2:5]):
        f.write("%s,%g\n" % (h, sum(float(r[i + 2]) for r in rows[1:])))
with open("mode.txt", "w") as f:
    f.write(oct(mode))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
raw = b"".join(b"\x00" + b"\xff\x00\x00" * 4 for _ in range(3))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 3, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
with open("picture.png", "wb") as f:
    f.write(png)
)PY"));
    // Holds both kinds of quote, a backslash and a real line break, the characters that a Python
    // string literal has to escape.
    const QString tricky = QStringLiteral("it's a \"test\" \\ with\na break");
    // The Section entry is a heading with no name or value and must not become an assignment. The
    // "Project variable" entry is also what puts the GROUP column into Input.tab, which the script
    // checks for.
    j.script.parameters = {
        { QStringLiteral("label"), QStringLiteral("String"), QStringLiteral("Label"), QString(), tricky },
        { QString(), QStringLiteral("Section"), QStringLiteral("Numbers"), QString(), QString() },
        { QStringLiteral("count"), QStringLiteral("Integer"), QStringLiteral("Count"), QString(), QStringLiteral("7") },
        { QStringLiteral("ratio"), QStringLiteral("Floating point"), QStringLiteral("Ratio"), QString(),
            QStringLiteral("0.25") },
        { QStringLiteral("flag"), QStringLiteral("Boolean"), QStringLiteral("Flag"), QString(),
            QStringLiteral("True") },
        { QStringLiteral("group"), QStringLiteral("Project variable"), QStringLiteral("Group"), QString(),
            QStringLiteral("GROUP") },
    };
    QString params, mode;
    QStringList files;
    // The callback is the one moment when the folder can be inspected: the script has ended, and
    // the folder is gone by the time the call returns. What the test needs is therefore copied
    // into params, mode and files.
    const ScriptRunOutcome o = RunPostprocessingScript(
        j, data,
        [&](const QString& folder, const QString& name) {
            EXPECT_EQ(name, QStringLiteral("Test script"));
            QFile p(folder + QStringLiteral("/params.txt"));
            EXPECT_TRUE(p.open(QIODevice::ReadOnly));
            params = QString::fromUtf8(p.readAll());
            QFile m(folder + QStringLiteral("/mode.txt"));
            EXPECT_TRUE(m.open(QIODevice::ReadOnly));
            mode = QString::fromUtf8(m.readAll());
            // Listed before the import, so the names are those the importer is about to see.
            files = QDir(folder).entryList(QDir::Files, QDir::Name);
            return session.data().Reports().ImportScriptOutputs(folder, name, true);
        },
        reporter);
    ASSERT_EQ(o.status, ScriptRunStatus::Succeeded)
        << o.error.toStdString() << reporter.messages.join('|').toStdString();
    // repr() picks single quotes when a string has both kinds and escapes the single one. The
    // unquoted 7, 0.25 and True show real numbers and a boolean, and a project variable arrives as
    // its name, not as the value "A".
    EXPECT_EQ(params, QStringLiteral("('it\\'s a \"test\" \\\\ with\\na break', 7, 0.25, True, 'GROUP')"));
    // Owner access only, since the folder holds the texts of the project.
    EXPECT_EQ(mode, QStringLiteral("0o700"));
    // The inputs were renamed and are not taken; the two outputs are.
    EXPECT_EQ(files,
        QStringList({ "Input.dat", "Sources.dat", "Tokens.dat", "mode.txt", "params.txt", "picture.png", "script.scr",
            "summary.csv" }));
    EXPECT_TRUE(leftFolders().isEmpty());

    // The session store as sqlite3 reads it: the table and the picture among the pages.
    const QString sessionFile = session.data().Reports().state().SessionFile;
    session.data().Reports().CloseSessionStore();
    QProcess sqlite;
    sqlite.start(
        QStringLiteral("sqlite3"), { sessionFile, QStringLiteral("SELECT PageInfo FROM OUTPUT ORDER BY PageId;") });
    // This needs the sqlite3 command line tool; if it cannot start, waitForFinished returns false
    // and the test fails here.
    ASSERT_TRUE(sqlite.waitForFinished(60000));
    const QString pages = QString::fromUtf8(sqlite.readAllStandardOutput());
    ASSERT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("summary"))) << pages.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("picture"))) << pages.toStdString();
    EXPECT_FALSE(pages.contains(QStringLiteral("Input"))) << pages.toStdString();
    EXPECT_EQ(o.pages, 4) << "the table, the picture and the two text files: " << pages.toStdString();
}

TEST_F(ScriptRun, RScriptGetsItsValuesInRLiterals)
{
    if (FindScriptInterpreter(ScriptLanguage::R).isEmpty())
        GTEST_SKIP() << "Rscript is not installed";
    // check.names = FALSE keeps R from rewriting the headers, and identical(d$RECNO, 1:11) demands
    // whole numbers in case order. A false condition in stopifnot stops the script with an error.
    // The label is written to a file because its quotes and backslash are compared outside R.
    PostprocessingJob j = job(QStringLiteral("R"), QStringLiteral(R"R(
d <- read.delim("Input.tab", check.names = FALSE)
stopifnot(nrow(d) == 11, identical(d$RECNO, 1:11), isTRUE(flag), count == 7L)
writeLines(c(label, as.character(ncol(d))), "got.txt", useBytes = TRUE)
)R"));
    j.script.parameters = {
        { QStringLiteral("label"), QStringLiteral("String"), QStringLiteral("Label"), QString(),
            QStringLiteral("it's \"R\" \\ here") },
        { QStringLiteral("count"), QStringLiteral("Integer"), QStringLiteral("Count"), QString(), QStringLiteral("7") },
        { QStringLiteral("flag"), QStringLiteral("Boolean"), QStringLiteral("Flag"), QString(),
            QStringLiteral("True") },
    };
    QString got;
    const ScriptRunOutcome o = RunPostprocessingScript(
        j, data,
        [&](const QString& folder, const QString&) {
            QFile f(folder + QStringLiteral("/got.txt"));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            got = QString::fromUtf8(f.readAll());
            // Stands in for the importer: one page is reported and nothing reaches the session
            // store.
            return 1;
        },
        reporter);
    ASSERT_EQ(o.status, ScriptRunStatus::Succeeded) << o.error.toStdString();
    // The table has one column more than there are included words, RECNO. There is no GROUP column
    // here because no parameter of this job names a project variable.
    EXPECT_EQ(got, QStringLiteral("it's \"R\" \\ here\n%1\n").arg(session.lastOutcome().included->count() + 1));
    EXPECT_TRUE(leftFolders().isEmpty());
}

// A failing script shows its error and its outputs are not taken, in both languages; the folder goes.
TEST_F(ScriptRun, FailingScriptsShowTheirErrorAndLeaveNothing)
{
    struct Case {
        const char* language;
        const char* script;
        const char* error;
    };
    // Both scripts write partial.csv before they fail, so there is an output that could wrongly be
    // taken. The doubled backslash in the Python text leaves \n for Python to interpret, while the
    // single one separates the two script lines.
    const Case cases[] = {
        { "Python", "open('partial.csv', 'w').write('a,b\\n')\n1 / 0", "ZeroDivisionError" },
        { "R", "writeLines('a,b', 'partial.csv')\nstop('the model did not converge')", "the model did not converge" },
    };
    for (const Case& c : cases) {
        // A language without an interpreter is passed over, so the other one is still tested.
        if (FindScriptInterpreter(ScriptLanguageOf(QString::fromLatin1(c.language))).isEmpty())
            continue;
        // The reporter is shared by the runs, and exactly one message is expected from each.
        reporter.messages.clear();
        bool taken = false;
        const ScriptRunOutcome o = RunPostprocessingScript(
            job(QString::fromLatin1(c.language), QString::fromLatin1(c.script)), data,
            [&](const QString&, const QString&) {
                taken = true;
                return 1;
            },
            reporter);
        EXPECT_EQ(o.status, ScriptRunStatus::Failed) << c.language;
        EXPECT_FALSE(taken) << c.language;
        // Fatal because the next line reads the first message.
        ASSERT_EQ(reporter.messages.size(), 1) << c.language;
        EXPECT_TRUE(reporter.messages[0].contains(QLatin1String(c.error))) << reporter.messages[0].toStdString();
        EXPECT_TRUE(leftFolders().isEmpty()) << c.language;
    }

    // A value that does not fit its type stops the run before anything is written.
    reporter.messages.clear();
    // The value starts with a digit but is not a whole number, and pasted unchanged after "n = "
    // it would add a second statement to the script. The run must refuse it with a message that
    // names the parameter.
    PostprocessingJob j = job(QStringLiteral("Python"), QStringLiteral("pass"));
    j.script.parameters = { { QStringLiteral("n"), QStringLiteral("Integer"), QStringLiteral("N"), QString(),
        QStringLiteral("1; import os") } };
    // No callback is given in this and the following runs, as none of them gets as far as outputs.
    EXPECT_EQ(RunPostprocessingScript(j, data, {}, reporter).status, ScriptRunStatus::Failed);
    EXPECT_EQ(reporter.messages, QStringList { QStringLiteral("Value of n is not a whole number") });

    // No interpreter: nothing is run.
    reporter.messages.clear();
    j = job(QStringLiteral("Python"), QStringLiteral("pass"));
    // A path that does not exist stands for an interpreter that is not installed. The status is
    // NotRun rather than Failed, which tells the caller that no script was at fault.
    j.interpreter = dir.filePath(QStringLiteral("no-python"));
    EXPECT_EQ(RunPostprocessingScript(j, data, {}, reporter).status, ScriptRunStatus::NotRun);
    EXPECT_EQ(reporter.messages, QStringList { QStringLiteral("Python 64-bit not installed!") });
    EXPECT_EQ(RunPostprocessingScript(job(QStringLiteral("Stata"), QStringLiteral("x")), data, {}, reporter).status,
        ScriptRunStatus::NotRun);
}

// The endless loop can end only by being killed, so this covers polling of the stop flag while the
// process runs, the end of the process and the removal of its folder.
TEST_F(ScriptRun, StopEndsAScriptThatNeverFinishes)
{
    // Stop is pressed at the second "Excecuting script" call, one second after the first.
    struct StopAtSecond : vxtest::RecordingReporter {
        // Runs parallel to progressTexts, and the final loop reads both by the same index. Empty
        // texts are left out here to keep the two lists in step.
        QList<bool> withStop;
        int executing = 0;
        void progress(const QString& text, bool stopShown, double percent) override
        {
            RecordingReporter::progress(text, stopShown, percent);
            if (!text.isEmpty())
                withStop << stopShown;
            // The first matching call raises the count to 1 and the second to 2, which sets stop.
            // After that the left side is true, so the count no longer moves and stop stays set.
            // The prefix has to match the reported text letter for letter.
            if (text.startsWith(QLatin1String("Excecuting script")))
                stop = stop || ++executing >= 2;
        }
    } stopping;
    QElapsedTimer t;
    t.start();
    bool taken = false;
    const ScriptRunOutcome o = RunPostprocessingScript(
        job(QStringLiteral("Python"), QStringLiteral("while True:\n    pass")), data,
        [&](const QString&, const QString&) {
            taken = true;
            return 0;
        },
        stopping);
    EXPECT_EQ(o.status, ScriptRunStatus::Stopped);
    EXPECT_FALSE(taken);
    // A wide limit for slow machines: it tells a script that was stopped from one that was merely
    // waited for, without measuring speed.
    EXPECT_LT(t.elapsed(), 60000);
    EXPECT_TRUE(leftFolders().isEmpty());
    // At least one progress call made while the script was executing must have offered Stop, or a
    // user could not have pressed it.
    bool sawStop = false;
    for (int i = 0; i < stopping.progressTexts.size(); ++i)
        sawStop = sawStop
            || (stopping.progressTexts[i].startsWith(QLatin1String("Excecuting script")) && stopping.withStop[i]);
    EXPECT_TRUE(sawStop);
}

// Each parameter's line goes above those already there, so b comes before a. Only Python gets the
// data_rows line: the R text does not show the 5 passed as row count.
TEST(ScriptText, ParametersComeLastFirstAfterTheRowCount)
{
    ScriptFile f;
    f.script = { QStringLiteral("print(a, b)") };
    f.parameters
        = { { QStringLiteral("a"), QStringLiteral("Integer"), QStringLiteral("A"), QString(), QStringLiteral("1") },
              { QStringLiteral("b"), QStringLiteral("String"), QStringLiteral("B"), QString(), QStringLiteral("x") } };
    QString text;
    // A row count of 0 is still written, so a script can read data_rows even when there is no
    // data.
    ASSERT_TRUE(BuildScriptText(f, ScriptLanguage::Python, 0, &text, nullptr, nullptr));
    EXPECT_EQ(text, QStringLiteral("data_rows = 0\nb = 'x'\na = 1\n\nprint(a, b)\n"));
    ASSERT_TRUE(BuildScriptText(f, ScriptLanguage::R, 5, &text, nullptr, nullptr));
    EXPECT_EQ(text, QStringLiteral("b <- 'x'\na <- 1\n\nprint(a, b)\n"));
}

// Six letters and a digit: positions 1 to 4 request measures 1 to 4, position 5 the sources,
// position 6 the tokens. TFFFTT2 thus gives measure 1, both text tables and unit S.
TEST(ScriptDataRequestText, PositionsAndUnits)
{
    struct Case {
        const char* text;
        QList<int> measures;
        bool sources, tokens;
        QChar unit;
    };
    const Case cases[] = {
        { "TTTTFF1", { 1, 2, 3, 4 }, false, false, u'P' }, { "TFFFTT2", { 1 }, true, true, u'S' },
        { "FFFFFT0", {}, false, true, u'D' },
        { "FFFFFT3", {}, false, true, u'D' }, // digit 3 is unit 4, which uses documents
        { "TF", { 1 }, false, false, u'D' }, // short: the rest not requested
    };
    for (const Case& c : cases) {
        const ScriptDataRequest r = ScriptDataRequest::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(r.requestedMeasures(), c.measures) << c.text;
        EXPECT_EQ(r.sources, c.sources) << c.text;
        EXPECT_EQ(r.tokens, c.tokens) << c.text;
        EXPECT_EQ(r.tokenUnit(), c.unit) << c.text;
    }
    // Writing a parsed request gives the same seven characters back, so nothing is lost between
    // reading and saving.
    EXPECT_EQ(ScriptDataRequest::parse(QStringLiteral("TFTFTF2")).toString(), QStringLiteral("TFTFTF2"));
}

} // namespace

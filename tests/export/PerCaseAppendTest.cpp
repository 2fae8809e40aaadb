// Per-case results appended to the open project: new variables added, an existing one of another type
// redefined ("Add 0 and replace 1"), the values read back by dbfread; and the "Export to data file" dialog
// over the same project, a new file and an append.
#include "ProjectFixture.h"
#include "TestSupport.h"

#include "ProgramProject.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/ui/DataServices.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "engine/scripts/ScriptExchange.h"
#include "export/PerCaseAppend.h"
#include "export/ui/ExportDataDialog.h"
#include "export/ui/TableauExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace vx;

namespace
{

// Cases 1 to 3 analysed, case 4 of the project not; five items.
class FakeRun : public ScriptRunData
{
public:
    // The session is held by reference, so it must outlive the run. Each test makes its run as a
    // local of the test body, which ends before the fixture does.
    explicit FakeRun(vx::Session& session)
        : session(session)
    {
    }
    // The project the run read.
    vx::Session& session;
    // The order here is the key to the frequencies: position i of a case's vector below belongs to
    // item i, so JOBS, the fourth item, has 0.5 in case 1. A test that replaces this list replaces
    // the frequencies with it.
    QStringList itemList { "ECONOMY", "TAX", "HEALTH", "JOBS", "CRIME" };
    QMap<int, std::vector<double>> freq { { 1, { 4, 2, 0, 0.5, 0 } }, { 2, { 0, 0, 0, 0, 0 } },
        { 3, { 1, 3, 1, 1, 3 } } };
    // Case 4 has no entry here or in the frequencies, so a lookup for it gives 0 or an empty
    // vector rather than a failure.
    QMap<int, double> words { { 1, 100 }, { 2, 0 }, { 3, 50 } };
    // Out of order on purpose of the checks: results written by place in this list instead of by
    // case number would land in the wrong records, for example the values of case 3 in record 1.
    QList<int> cases() override { return { 3, 1, 2 }; }
    QStringList items() override { return itemList; }
    // Counts, per item, the cases with a frequency above 0, so JOBS at 0.5 counts as present. The
    // data above gives 2, 2, 1, 2, 1. The second bound in the loop ignores frequencies beyond the
    // end of a shortened item list.
    std::vector<double> itemCaseCounts() override
    {
        std::vector<double> n(size_t(itemList.size()), 0);
        for (const auto& f : freq)
            for (size_t i = 0; i < f.size() && i < n.size(); ++i)
                n[i] += f[i] > 0 ? 1 : 0;
        return n;
    }
    // The N of TF*IDF: three analysed cases, not the four records of the project. An item found in
    // two of them weighs log10(3 / 2).
    int processedCaseCount() override { return 3; }
    // Moves the project's own data module, taking the case number as the record number. The
    // position stays moved afterwards.
    bool goToCase(int c) override
    {
        session.data().DataGoTo(c);
        return true;
    }
    double caseWordCount(int c) override { return words.value(c); }
    void itemFrequencies(int c, std::vector<double>& out) override { out = freq.value(c); }
    // Reads whatever record is current, so goToCase has to come first. Trimming removes the
    // padding of a fixed-width text field such as PARTY.
    QString variableValue(const QString& v) override { return session.data().GetStringByName(v).trimmed(); }
    QString documentText(const QString&) override { return QString(); }
    QString tokens(int, QChar) override { return QString(); }
};

// Gives each test a fresh four-record table opened as the project. Results are checked in two
// ways: through the session's data module and variable list, and through readBack, which has
// Python read the file from disk, so a value left only in memory does not pass.
class PerCaseAppendTest : public vxtest::ProjectFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below rely on its directory and session.
        ProjectFixture::SetUp();
        table = dir.filePath(QStringLiteral("proj.dbf"));
        // ECONOMY exists as an integer: TF*IDF by keyword redefines it as a double.
        VfpTableFiles::create(
            table, QStringLiteral("R3C_N0,C,12;DOC,MEMO,4,NULL;PARTY,CHAR,10;ECONOMY,INTEGER,4,NULL"));
        {
            // The inner block destroys this table object before the project opens the same file
            // below.
            VfpTable t;
            t.open(table);
            // Odd records are Red and even ones Blue. ECONOMY holds 77 throughout, a number none
            // of the expected results equals, so a value left alone can be told from one written.
            for (int i = 1; i <= 4; ++i) {
                t.append();
                t.setValue(QStringLiteral("DOC"), QStringLiteral("text %1").arg(i));
                t.setValue(QStringLiteral("PARTY"), i % 2 ? QStringLiteral("Red") : QStringLiteral("Blue"));
                t.setValue(QStringLiteral("ECONOMY"), 77);
                t.post();
            }
        }
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without an
        // open project.
        ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    }
    // The project table as dbfread reads it: {field: [values by record]} and the field types.
    QJsonObject readBack()
    {
        // The types cover all the fields, while the value lists leave out DOC and R3C_N0. Values
        // that JSON cannot hold are turned into text by default=str.
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, dbfread
t = dbfread.DBF(sys.argv[1], load=True)
out = {'types': {f.name: f.type for f in t.fields}}
for f in t.field_names:
    if f not in ('DOC', 'R3C_N0'):
        out[f] = [r[f] for r in t.records]
print(json.dumps(out, default=str))
)PY"),
            { table });
        // A non-fatal check, since the ASSERT macros need a function returning void. If the script
        // fails, its output does not parse, an empty object comes back and the callers'
        // comparisons fail too.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    QString table;
};

// Turns a column into one compact text, so that all its records are compared at once. Whole
// numbers print without decimals, 4 and not 4.0, and a field that is missing gives "[]".
QString json(const QJsonValue& v)
{
    return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
}

} // namespace

// Feeds the names made so far back in, so each name depends on those before it. The expected
// values also show that the part after a backslash is used and that a name is cut to ten
// characters, the limit of a dbf field name.
TEST(PerCaseAppendNames, ProjectNamesOfItems)
{
    struct Case {
        const char* item;
        const char* expected;
    } cases[] = {
        { "ECONOMY", "ECONOMY" },
        { "POLITICS\\ELECTIONS", "ELECTIONS" },
        { "@ECONOMY", "ECONOMY" }, // a leading at sign dropped; already taken here: the prefix
        { "INTERNATIONAL TRADE", "INTERNATIO" },
        { "2010", "VAR5" }, // no letter first: the prefix and the number
        { "über", "VAR6" },
    };
    QStringList taken;
    int number = 0;
    for (const Case& c : cases) {
        // The number goes up for each item, whether or not its name ends up using it. That is why
        // "2010", the fifth item, becomes VAR5 and not VAR1.
        const QString name = ProjectResultName(QString::fromUtf8(c.item), QStringLiteral("VAR"), ++number, taken);
        // The third item would be ECONOMY once its at sign is gone, but the first item holds that
        // name, so the prefix with the item's number is expected instead.
        if (number == 3)
            EXPECT_EQ(name, QStringLiteral("VAR3")) << c.item;
        else
            EXPECT_EQ(name, QLatin1String(c.expected)) << c.item;
        taken << name;
    }
}

// Appends plain frequencies under prefixed names, which collide with nothing in the table, and
// follows the whole course: the question, the steps reported, the stored values and types, and the
// labels.
TEST_F(PerCaseAppendTest, NewVariablesTakeTheValuesAndTheOtherCasesZero)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FakeRun run { session };
    PerCaseSettings s;
    s.prefix = QStringLiteral("F");
    s.saveTotal = true;
    // Starting at -1 tells a question that was never asked from one that reported 0 variables.
    int asked = -1, askedReplaced = -1;
    // Each step the reporter hears, once, in the order heard; the shares stay within 0 to 1.
    QList<AppendStep> steps;
    bool sharesInRange = true;
    const AppendResult r = AppendPerCaseResults(
        session.data(), session.project(), run, s,
        [&](int a, int b) {
            asked = a;
            askedReplaced = b;
            return true;
        },
        [&](AppendStep step, double share) {
            // A step may be reported many times as its share grows; only a change of step is
            // recorded, so the list can be compared with the expected order.
            if (steps.isEmpty() || steps.last() != step)
                steps << step;
            sharesInRange = sharesInRange && share >= 0.0 && share <= 1.0;
            return true;
        });
    ASSERT_EQ(r.outcome, AppendOutcome::Done) << r.message.toStdString();
    const QList<AppendStep> expectedSteps { AppendStep::InitializingValues, AppendStep::Restructuring,
        AppendStep::CreatingVariables, AppendStep::EnteringValues, AppendStep::DataSaved };
    EXPECT_EQ(steps, expectedSteps);
    EXPECT_TRUE(sharesInRange);
    // Five items and the total number of words make six new variables.
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(askedReplaced, 0);
    EXPECT_EQ(r.cases, 3);
    const QJsonObject o = readBack();
    // Read by record: 4, 0 and 1 are the ECONOMY frequencies of cases 1, 2 and 3, and the last 0
    // belongs to case 4, which was not analysed.
    EXPECT_EQ(json(o[QStringLiteral("F1")]), QStringLiteral("[4,0,1,0]"));
    EXPECT_EQ(json(o[QStringLiteral("F4")]), QStringLiteral("[0.5,0,1,0]"));
    EXPECT_EQ(json(o[QStringLiteral("TOTWORDS")]), QStringLiteral("[100,0,50,0]"));
    EXPECT_EQ(json(o[QStringLiteral("ECONOMY")]), QStringLiteral("[77,77,77,77]")) << "untouched";
    EXPECT_EQ(o[QStringLiteral("types")].toObject()[QStringLiteral("F1")].toString(), QStringLiteral("B"));
    EXPECT_EQ(o[QStringLiteral("types")].toObject()[QStringLiteral("TOTWORDS")].toString(), QStringLiteral("I"));
    // The variable list keeps the labels.
    ASSERT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("F2")), nullptr);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("F2"))->shortDescription,
        QStringLiteral("Frequency of TAX"));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("TOTWORDS"))->shortDescription,
        QStringLiteral("Total number of words"));
    // The variable list belongs to the project, so adding to it has to leave the project marked as
    // changed.
    EXPECT_TRUE(session.project().ProjectModified);
}

// With useWord the result takes the item's own name, ECONOMY, which the table already has as an
// integer. TF*IDF gives fractions, so the field must become a double. The append is first refused,
// then accepted.
TEST_F(PerCaseAppendTest, AnIntegerVariableIsRedefinedForTfIdf)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FakeRun run { session };
    run.itemList = { "ECONOMY" };
    run.freq = { { 1, { 4 } }, { 2, { 0 } }, { 3, { 1 } } };
    PerCaseSettings s;
    s.measure = PerCaseMeasure::TfIdf;
    s.useWord = true;
    // No: nothing changes.
    const QByteArray before = vxtest::readFile(table);
    // The question comes before any writing, and answering false ends the append with Declined.
    // The progress callback may be left out, as here.
    AppendResult r = AppendPerCaseResults(session.data(), session.project(), run, s, [](int, int) { return false; });
    EXPECT_EQ(r.outcome, AppendOutcome::Declined);
    EXPECT_EQ(vxtest::readFile(table), before);
    QString question;
    r = AppendPerCaseResults(session.data(), session.project(), run, s, [&](int a, int b) {
        question = QStringLiteral("Add %1 and replace %2 variables?").arg(a).arg(b);
        return true;
    });
    ASSERT_EQ(r.outcome, AppendOutcome::Done) << r.message.toStdString();
    EXPECT_EQ(question, QStringLiteral("Add 0 and replace 1 variables?"));
    const QJsonObject o = readBack();
    EXPECT_EQ(o[QStringLiteral("types")].toObject()[QStringLiteral("ECONOMY")].toString(), QStringLiteral("B"));
    const QJsonArray v = o[QStringLiteral("ECONOMY")].toArray();
    // Fatal, because the lines below index all four values.
    ASSERT_EQ(v.size(), 4);
    // log10(3 / 2) per occurrence; the case not analysed keeps what it held.
    EXPECT_NEAR(v[0].toDouble(), 4 * std::log10(1.5), 1e-9);
    // Compared exactly: a frequency of 0 times any finite weight is 0, with no rounding. Cases 1
    // and 3 need a tolerance, at about 0.7044 and 0.1761.
    EXPECT_EQ(v[1].toDouble(), 0.0);
    EXPECT_NEAR(v[2].toDouble(), std::log10(1.5), 1e-9);
    EXPECT_EQ(v[3].toDouble(), 77.0);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("ECONOMY"))->shortDescription,
        QStringLiteral("TF*IDF of ECONOMY"));
}

// A Stata file held in memory: a new variable is added, an existing integer is declared anew as a
// double for TF*IDF, and pandas reads the values back.
TEST_F(PerCaseAppendTest, AStataFileGetsNewAndRedeclaredVariables)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const QString path = dir.filePath(QStringLiteral("proj.dta"));
    // The explicit int32 makes ECONOMY start as an integer in the Stata file, without which there
    // would be no change of type to test.
    const auto w = vxtest::runPython(QStringLiteral(R"PY(
import sys
import pandas as pd
pd.DataFrame({"DOC": ["a", "b", "c", "d"], "PARTY": ["Red", "Blue", "Red", "Blue"],
              "ECONOMY": pd.Series([77, 77, 77, 77], dtype="int32")}).to_stata(sys.argv[1], write_index=False, version=118)
)PY"),
        { path });
    ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
    // Static, so the folder lasts until the program ends. The environment variable set below
    // applies to the whole process and would otherwise name a deleted folder in the tests that
    // follow.
    static QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    registerDataServices(vxtest::programProject(session));
    // Cleared before the close, so that the project has no pending change when its file is closed.
    session.project().ProjectModified = false;
    // The dbf project is closed while the module is still in table mode; the mode changes only
    // after that, and the Stata file is opened last.
    CloseThefile(vxtest::programProject(session));
    session.data().setDataMode(DataMode::Stata);
    // Puts the session back into table mode when the test ends. As a destructor it also runs when
    // a failed ASSERT returns early. The Stata file is closed before the mode is switched, the
    // reverse of the way in.
    struct Back {
        vx::Session& session;
        ~Back()
        {
            CloseThefile(vxtest::programProject(session));
            session.data().setDataMode(DataMode::Table);
            session.project().StataDataChanged = false;
        }
    } back { session };
    session.data().OpenDataFile(path);
    ASSERT_EQ(session.data().DataRecordCount(), 4);

    FakeRun run { session };
    // One item the file already has and one it lacks, which gives the "Add 1 and replace 1" asked
    // for below.
    run.itemList = { "ECONOMY", "TAX" };
    run.freq = { { 1, { 4, 1 } }, { 2, { 0, 0 } }, { 3, { 1, 0 } } };
    PerCaseSettings s;
    s.measure = PerCaseMeasure::TfIdf;
    s.useWord = true;
    QString question;
    const AppendResult r = AppendPerCaseResults(session.data(), session.project(), run, s, [&](int a, int b) {
        question = QStringLiteral("Add %1 and replace %2 variables?").arg(a).arg(b);
        return true;
    });
    ASSERT_EQ(r.outcome, AppendOutcome::Done) << r.message.toStdString();
    EXPECT_EQ(question, QStringLiteral("Add 1 and replace 1 variables?"));

    // The labels need a StataReader, since read_stata returns the data alone. Missing values
    // become None, because NaN is not valid JSON and would make the whole output unreadable to Qt.
    const auto read = vxtest::runPython(QStringLiteral(R"PY(
import sys, json
import pandas as pd
d = pd.read_stata(sys.argv[1])
with pd.io.stata.StataReader(sys.argv[1]) as r:
    labels = r.variable_labels()
print(json.dumps({"labels": labels, "dtypes": {c: str(d[c].dtype) for c in d.columns},
                  "ECONOMY": [None if pd.isna(v) else float(v) for v in d["ECONOMY"]],
                  "TAX": [None if pd.isna(v) else float(v) for v in d["TAX"]],
                  "PARTY": list(d["PARTY"])}))
)PY"),
        { path });
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(read.out.toUtf8()).object();
    EXPECT_EQ(o["dtypes"].toObject()["ECONOMY"].toString(), QStringLiteral("float64")) << read.out.toStdString();
    const QJsonArray economy = o["ECONOMY"].toArray(), tax = o["TAX"].toArray();
    ASSERT_EQ(economy.size(), 4);
    ASSERT_EQ(tax.size(), 4);
    // ECONOMY is in two of three analysed cases, TAX in one.
    EXPECT_NEAR(economy[0].toDouble(), 4 * std::log10(1.5), 1e-6);
    EXPECT_EQ(economy[1].toDouble(), 0.0);
    EXPECT_NEAR(economy[2].toDouble(), std::log10(1.5), 1e-6);
    // Unlike the dbf table, where record 4 keeps its 77 through the change of type, the Stata
    // variable is created again and the case not analysed gets 0.
    EXPECT_EQ(economy[3].toDouble(), 0.0) << "a variable declared anew starts as a new one does";
    // TAX occurs once, in one of the three analysed cases: 1 * log10(3 / 1), about 0.4771.
    EXPECT_NEAR(tax[0].toDouble(), std::log10(3.0), 1e-6);
    EXPECT_EQ(tax[3].toDouble(), 0.0);
    EXPECT_EQ(json(o["PARTY"]), QStringLiteral(R"(["Red","Blue","Red","Blue"])")) << "the other variables are kept";
    EXPECT_EQ(o["labels"].toObject()["TAX"].toString(), QStringLiteral("TF*IDF of TAX"));
}

// Makes two appends to one table, first all items of a case in a single text, then one numbered
// variable for each position. It also pins down how an analysed case without items differs from a
// case that was not analysed.
TEST_F(PerCaseAppendTest, CompoundAndPolynomialOccurrence)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    FakeRun run { session };
    PerCaseSettings s;
    s.measure = PerCaseMeasure::Occurrence;
    s.form = OccurrenceForm::Compound;
    s.includeFreq = true;
    s.prefix = QStringLiteral("ALL");
    ASSERT_EQ(AppendPerCaseResults(session.data(), session.project(), run, s, [](int, int) { return true; }).outcome,
        AppendOutcome::Done);
    // The same settings object is used again: only the form and the prefix change, and the
    // different prefix keeps the second set of names apart from ALL.
    s.form = OccurrenceForm::Polynomial;
    s.prefix = QStringLiteral("CODE");
    ASSERT_EQ(AppendPerCaseResults(session.data(), session.project(), run, s, [](int, int) { return true; }).outcome,
        AppendOutcome::Done);
    const QJsonObject o = readBack();
    EXPECT_EQ(o[QStringLiteral("types")].toObject()[QStringLiteral("ALL")].toString(), QStringLiteral("C"));
    // Case 3 has all five items, yet the text stops after three, taken in list order. JOBS is
    // missing from case 1, where its frequency is only 0.5.
    EXPECT_EQ(json(o[QStringLiteral("ALL")]),
        QStringLiteral("[\"ECONOMY (4); TAX (2)\",\"\",\"ECONOMY (1); TAX (3); HEALTH (1)\",\"\"]"));
    // dbfread reads an empty (null) integer as 0: the data module tells them apart.
    EXPECT_EQ(json(o[QStringLiteral("CODE1")]), QStringLiteral("[1,0,1,0]"));
    // The values are item numbers counted from 1. The third item of case 3 is HEALTH, number 3,
    // while case 1 has just two items and so nothing in this position.
    EXPECT_EQ(json(o[QStringLiteral("CODE3")]), QStringLiteral("[0,0,3,0]"));
    DataModule& dm = session.data();
    dm.DataGoTo(2);
    EXPECT_TRUE(dm.GetStringByName(QStringLiteral("CODE1")).trimmed().isEmpty())
        << "an analysed case without items: empty";
    dm.DataGoTo(4);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("CODE1")).trimmed(), QStringLiteral("0")) << "a case not analysed: 0";
    // The positions carry the items as value labels.
    ASSERT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("CODE2")), nullptr);
    // The label list counts from 0 and the codes from 1, so entry 4 describes code 5. CODE2
    // carries the full list even though no case here has CRIME in that position.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("CODE2"))->valueLabels.value(4),
        QStringLiteral("5 = 'CRIME'"));
}

// Drives the same dialog twice: first to write a new file with occurrences, then to append
// frequencies to the project. The second showing keeps the prefix typed in the first.
TEST_F(PerCaseAppendTest, TheDialogWritesANewFileAndAppends)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    FakeRun run { session };
    session.project().IndependentVariables = { QStringLiteral("PARTY") };
    ExportDataDialog dialog(session);
    QString chosenTitle;
    // Stands in for the file dialog and records the title it was given. The chosen type wins over
    // the typed extension, so the result is read from speech.tab further down.
    dialog.fileChooser = [&](const QString& title, const QStringList&, int) {
        chosenTitle = title;
        return SaveTableChoice { dir.filePath(QStringLiteral("speech.csv")), 1 }; // tab chosen, typed .csv
    };
    // The form: a prefix is needed for OK; PARTY ticked as an independent variable; the preview.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.VarPrefix->clear();
        EXPECT_FALSE(dialog.OkBtn->isEnabled());
        // Typed key by key as a user would, which lets the field turn "wc" into "WC".
        vxtest::typeText(dialog.VarPrefix, QStringLiteral("wc"));
        EXPECT_EQ(dialog.VarPrefix->text(), QStringLiteral("WC"));
        EXPECT_TRUE(dialog.OkBtn->isEnabled());
        EXPECT_FALSE(dialog.AppendTo->isChecked());
        dialog.TypeOfData->setCurrentIndex(1);
        dialog.RoundingMethod->setCurrentIndex(1);
        dialog.PreviewBtn->click();
        // Cells are addressed by column, then row, with the names in row 0. The case number is in
        // column 0 and PARTY in column 1, so WC1 to WC5 begin at column 2 and column 5 is WC4, the
        // variable of JOBS.
        EXPECT_EQ(dialog.PreviewGrid->cell(1, 0), QStringLiteral("PARTY"));
        EXPECT_EQ(dialog.PreviewGrid->cell(5, 0), QStringLiteral("WC4"));
        EXPECT_EQ(dialog.PreviewGrid->cell(5, 1), QStringLiteral("1")) << "0.5 occurs at >= 0.5 in the preview too";
        dialog.OkBtn->click();
    });
    dialog.SaveFile(run);
    EXPECT_EQ(chosenTitle, QStringLiteral("Save Word Frequency List As"));
    // Closing cleared the preview: the next showing starts without it.
    EXPECT_TRUE(dialog.PreviewGrid->isHidden());
    // The preview had at least six columns, since column 5 was read above, so a count of 5 shows
    // that it was emptied and not merely hidden.
    EXPECT_EQ(dialog.PreviewGrid->colCount(), 5);
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas as pd
df = pd.read_csv(sys.argv[1], sep='\t')
print(list(df.columns), list(df['PARTY']), list(df['WC4']))
)PY"),
        { dir.filePath(QStringLiteral("speech.tab")) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Rows follow the case number: Red, Blue, Red. The run's own order of 3, 1, 2 would have given
    // Red, Red, Blue. Case 4 has no row in a new file.
    EXPECT_EQ(r.out.trimmed(),
        QStringLiteral("['CASENO', 'PARTY', 'WC1', 'WC2', 'WC3', 'WC4', 'WC5'] ['Red', 'Blue', 'Red'] [1, 0, 1]"));

    // Appending asks its question through the shared dialogs.
    dialogs.answer(mrYes);
    QTimer::singleShot(0, &dialog, [&] {
        dialog.AppendTo->setChecked(true);
        EXPECT_FALSE(dialog.AddVarList->isEnabled());
        dialog.TypeOfData->setCurrentIndex(0);
        dialog.OkBtn->click();
    });
    dialog.SaveFile(run);
    EXPECT_TRUE(dialog.appended());
    // WC1 to WC5 exist so far only in the exported file, not in the project, so all five are added
    // and none replaced.
    EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Add 5 and replace 0 variables?")))
        << dialogs.shownTexts().join('|').toStdString();
    EXPECT_TRUE(session.data().fields().FieldExists(QStringLiteral("WC5")));
}

// The dialog's choices are settings: a dialog made later (in this run, or after the settings file
// brought them back) shows them again, the single compound string among the occurrence kinds too.
TEST_F(PerCaseAppendTest, TheDialogShowsTheChoicesMadeBefore)
{
    // Clears what earlier tests may have stored, so that the first dialog shows the defaults.
    session.optionStore().reset();
    {
        // The block destroys this dialog before the next is made, so the second can learn the
        // choices only from the stored settings. No button is pressed: changing the controls is
        // enough.
        ExportDataDialog first(session);
        EXPECT_EQ(first.VarPrefix->text(), QStringLiteral("WORD")) << "the default prefix";
        first.TypeOfData->setCurrentIndex(1);
        first.Occ3->setChecked(true);
        first.NbVar->setValue(7);
        first.OrderByFreq->setChecked(false);
        first.VarPrefix->clear();
        vxtest::typeText(first.VarPrefix, QStringLiteral("topic"));
        first.AppendTo->setChecked(true);
    }
    {
        ExportDataDialog second(session);
        EXPECT_EQ(second.TypeOfData->currentIndex(), 1);
        EXPECT_TRUE(second.Occ3->isChecked());
        EXPECT_EQ(second.NbVar->value(), 7);
        EXPECT_FALSE(second.OrderByFreq->isChecked());
        EXPECT_EQ(second.VarPrefix->text(), QStringLiteral("TOPIC"));
        EXPECT_TRUE(second.AppendTo->isChecked());
        second.OCC4->setChecked(true);
    }
    // The fourth occurrence kind is stored as 0, while the second is stored as 2 below. A dialog
    // must therefore read 0 as a real choice and not as a setting left unset.
    EXPECT_EQ(session.optionStore().intValue(QStringLiteral("SaveInfoDlg.DichotomyType")), 0);
    ExportDataDialog third(session);
    EXPECT_TRUE(third.OCC4->isChecked());
    // The program makes its dialog before the settings are read: what they bring reaches it.
    session.optionStore().setValue(QStringLiteral("SaveInfoDlg.DichotomyType"), 2);
    session.optionStore().setValue(QStringLiteral("SaveInfoDlg.VarPrefix"), QStringLiteral("KW"));
    EXPECT_TRUE(third.Occ2->isChecked());
    EXPECT_EQ(third.VarPrefix->text(), QStringLiteral("KW"));
}

// Covers the two ways out of the dialog: saving a package under a chosen name, and running one
// from the work folder. The dialog is never shown; its controls are set and SaveBtnClick is called
// directly.
TEST_F(PerCaseAppendTest, TheTableauDialogSavesAPackageAndRunsOne)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    FakeRun run { session };
    session.project().IndependentVariables = { QStringLiteral("PARTY") };
    // Shared by both packages. It prints the files inside, the columns declared in the connection
    // file and the last data column, which is CRIME for the first package and CODES2 for the
    // second.
    static const char* check = R"PY(
import sys, zipfile, io, xml.etree.ElementTree as ET, pandas as pd
z = zipfile.ZipFile(sys.argv[1])
tds = [n for n in z.namelist() if n.endswith('.tds')][0]
root = ET.fromstring(z.read(tds))
cols = [(c.get('name'), c.get('datatype')) for c in root.iter('column')]
data = [n for n in z.namelist() if n.startswith('Data/') and not n.endswith('/')][0]
df = pd.read_csv(io.BytesIO(z.read(data)), sep='\t')
print(sorted(n for n in z.namelist() if not n.endswith('/')), cols, df.iloc[:, -1].tolist())
)PY";
    {
        TableauExportDialog dialog(session, nullptr, &run);
        EXPECT_EQ(dialog.AddVarList->checkedItems(), QStringList { QStringLiteral("PARTY") });
        dialog.TypeOfData->setCurrentIndex(2); // percent of all words
        // The typed name ends in .tds, but the file saved is a .tdsx package, as the returned path
        // shows.
        dialog.fileChooser = [&](const QString&, const QStringList& filters, int) {
            EXPECT_EQ(filters, QStringList { QStringLiteral("Tableau connection file (*.tdsx)") });
            return SaveTableChoice { dir.filePath(QStringLiteral("survey.tds")), 1 };
        };
        // Answering no keeps the test from opening the saved file in another program.
        dialogs.answer(mrNo); // "Do you want to open the file?"
        EXPECT_EQ(dialog.SaveBtnClick(false), dir.filePath(QStringLiteral("survey.tdsx")));
        EXPECT_TRUE(dialogs.shownTexts().contains(QStringLiteral("Do you want to open the file?")));
    }
    auto r = vxtest::runPython(QString::fromLatin1(check), { dir.filePath(QStringLiteral("survey.tdsx")) });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // CRIME occurs 3 times in the 50 words of case 3, which is 6 per cent; case 2 has no words and
    // gives 0 instead of a division by zero. JOBS is declared real because of its 0.5, the other
    // items integer because their percentages are whole.
    EXPECT_EQ(r.out.trimmed(),
        QStringLiteral(
            "['Data/survey.tab', 'survey.tds'] [('PARTY', 'string'), ('ECONOMY', 'integer'), ('TAX', 'integer'), "
            "('HEALTH', 'integer'), ('JOBS', 'real'), ('CRIME', 'integer')] [0, 0, 6]"))
        << "per cent of all words: JOBS 0.5 in 100 words is 0.5";

    // Run: multinomial occurrence into the work folder, opened at once.
    QString opened;
    {
        TableauExportDialog dialog(session, nullptr, &run);
        dialog.TypeOfData->setCurrentIndex(1);
        dialog.isMultinomial->setChecked(true);
        dialog.Prefix->clear();
        EXPECT_FALSE(dialog.RunBtn->isEnabled());
        dialog.Prefix->setText(QStringLiteral("CODES"));
        dialog.NbVar->setValue(2);
        // Takes the place of the program that would open the package and keeps the path for the
        // checks.
        dialog.fileOpener = [&](const QString& f) { opened = f; };
        dialog.SaveBtnClick(true);
    }
    EXPECT_EQ(opened, QDir(session.program().WorkFolder).filePath(QStringLiteral("temp.tdsx")));
    r = vxtest::runPython(QString::fromLatin1(check), { opened });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Two positions were asked for, and the last column is the second. Case 1 has ECONOMY (4)
    // before TAX (2), case 2 has no items and reads as nan, and case 3 puts CRIME before TAX.
    EXPECT_EQ(r.out.trimmed(),
        QStringLiteral(
            "['Data/temp.tab', 'temp.tds'] [('PARTY', 'string'), ('CODES1', 'string'), ('CODES2', 'string')] "
            "['TAX', nan, 'TAX']"))
        << "case 3: CRIME and TAX (3) by text";
}

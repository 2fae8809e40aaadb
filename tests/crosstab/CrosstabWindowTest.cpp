// The crosstab window over the real pieces: the small generated project (tests/fixtures/crosstab)
// opened by the project files and analysed by the engine's run. Its counts by value, month,
// combination, document variable and case, displayed values and statistics equal what pandas, numpy,
// scipy and statsmodels compute from the project's own table; the window defers big tables, redisplays
// tails without recomputing, sorts by statistic and probability, keeps its settings, docks and detaches,
// and draws its table (offscreen, and under Xvfb when it is installed).
#include "crosstab/ui/CrosstabWindow.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/Chart.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/FindDialog.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "crosstab/ui/BubblePlotWindow.h"
#include "crosstab/ui/ChartDialogs.h"
#include "crosstab/ui/ChartPanel.h"
#include "crosstab/ui/ComparisonChart.h"
#include "crosstab/ui/CrosstabAnalyses.h"
#include "crosstab/ui/CrosstabGridCommands.h"
#include "crosstab/ui/CrosstabLink.h"
#include "crosstab/ui/CrosstabPanes.h"
#include "crosstab/ui/DeviationTableWindow.h"
#include "crosstab/ui/FrequencyChartWindow.h"
#include "crosstab/ui/SeriesChartWindow.h"
#include "crosstab/ui/VariableDialogs.h"
#include "crosstab/ui/WordByWordWindow.h"
#include "data/labels/ValueLabels.h"
#include "data/periods/DatePeriods.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/periods/DateTransformDialog.h"
#include "data/ui/project/ProjectReports.h"
#include "data/ui/reports/ReportStores.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/RetrievalPort.h"
#include "mainwindow/ui/WindowRegistry.h"
#include "numeric/stats/StatFormat.h"

#include "CrosstabCheck.h"
#include "ProgramFixture.h"
#include "ProgramProject.h"
#include "TestSupport.h"
#include "engine/run/Session.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vx;

namespace
{

// Variables analyse() makes independent, in this order. ComparisonPaneChartsTheChosenValue expects
// the two charts of the panel to start on PARTY and REGION, the first two names, so putting
// another name in front changes what that test sees. WEIGHT is left out because it is chosen as
// the weight and not crossed.
const QStringList kIndependent { "PARTY", "REGION", "YEAR", "DAY", "STAMP" };

// Drives a CrosstabWindow the way a user would, without showing its dialogs. analyse() opens the
// copied project, runs the engine and builds the window; crossWith() and chooseStatistic() set a
// list and then call its handler; tableJson() and header() turn the window's state into the JSON
// that the Python checker compares with its own figures. Dialogs arrive at answer() through
// execDialog, so a test that puts its own function there usually gives answer() back afterwards.
class CrosstabWindowTest : public vxtest::ProgramFixture
{
    // Being a member, it is in place before SetUp() runs and goes after TearDown(), so it outlives
    // the window that TearDown() destroys.
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    // Works on a copy of the project, so a test may create variables in it or put another project
    // at the same path, as SampleProjectEqualsPandasAndScipy does.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // -1 means that no period is chosen yet. The tests that cross with DAY rely on it: with a
        // kind already set the period dialog would not come up, and periodKind would have no
        // effect.
        session.project().DatePeriods.PeriodKind = -1;
        package = copyProject(vxtest::fixture("crosstab/crosstab.qpj"), "crosstab.qpj");
    }
    void TearDown() override
    {
        // The window was built over the session and the main state, so it has to go while the base
        // fixture still keeps them in order.
        window.reset();
        ProgramFixture::TearDown();
        session.project().DatePeriods.PeriodKind = -1;
    }

    // The project opened, both documents and every other variable chosen, every word of at least one
    // occurrence included, and the analysis run.
    void analyse(bool weighted, bool includeMissing)
    {
        analyseWith({ "SPEECH", "NOTES" }, kIndependent, weighted, includeMissing, 0);
    }
    // As above with the documents and variables given; maxItems > 0 keeps that many most frequent words.
    void analyseWith(
        const QStringList& documents, const QStringList& independent, bool weighted, bool includeMissing, int maxItems)
    {
        // The ASSERT_ macros return from the function they stand in, so a failure here ends this
        // helper and not the test that called it.
        ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
            << dialogs.shownTexts().join(" / ").toStdString();
        // The variables and all options below have to be in place before runAnalysis(); the window
        // is made after the run, from the outcome it left in the session.
        session.project().TextVariables = documents;
        session.project().IndependentVariables = independent;
        OptionStore& o = session.optionStore();
        o.setValue("CategorizationActive", false);
        o.setValue("ExclusionActive", false);
        o.setValue("ForceInclude", true);
        // Together these set the floor on how often a word must occur. With 1 every counted word
        // passes; ARunWithoutItemsKeepsNoRowOfTheTableBefore raises MinStat to 100000000 to have
        // no word included.
        o.setValue("MinStatF", true);
        o.setValue("MinStat", 1);
        // MaxItems is the switch and NMaxItem the number. With maxItems 0 the switch is off and
        // NMaxItem keeps whatever it held, which then has no effect on the run.
        o.setValue("MaxItems", maxItems > 0);
        if (maxItems > 0)
            o.setValue("NMaxItem", maxItems);
        // Decides whether cases with a missing code are analysed. The project has 200 cases, eight
        // of them with code 9 in PARTY: true gives 200 processed cases, false gives 192.
        o.setValue("NewIncludeMissing", includeMissing);
        TextProcessingOptions& options = session.options();
        // WeightVarList is a position in WeightVarItems. Position 0 holds an empty name and stands
        // for no weighting, so WEIGHT has to be at position 1 for the line below to choose it.
        options.WeightVarItems = QStringList { QString(), "WEIGHT" };
        options.WeightVarList = weighted ? 1 : 0;
        runAnalysis();
        ASSERT_FALSE(session.lastOutcome().included->isEmpty());
        window = std::make_unique<CrosstabWindow>(session, mainState, runner(), runObserver());
        window->resize(1200, 700);
        // Dialogs the window would run modally are handed to answer(), so no test waits for a
        // user. It is set before the lists are used, since choosing an entry may already open a
        // dialog.
        window->execDialog = [this](QDialog& d) { return answer(d); };
        // crossWith() looks its entry up in the CrossWith list, so the lists are brought in line
        // with the variables chosen above before a test touches them.
        window->ResetIndepLists();
    }

    // The window's dialogs answered: the period dialog with periodKind, the target dialog with the
    // first column.
    int answer(QDialog& d)
    {
        // Counts every dialog that reaches this function, cancelled ones included. Tests compare
        // the count before and after a step to show that a choice is asked for once and then kept.
        ++dialogsShown;
        if (auto* period = qobject_cast<DateTransformDialog*>(&d)) {
            period->choose(periodKind);
            // The dialog is not executed, so returning Accepted would not run what hangs on its OK
            // button. Clicking the button does, and only then does the result say accepted.
            period->OkBtn->click();
            return QDialog::Accepted;
        }
        if (auto* target = qobject_cast<TargetValueDialog*>(&d)) {
            // Records how the variable list looked.
            // StatisticsShownSortedAndRedisplayedWithoutRecomputing expects the name of the
            // crossing variable here, so a list that could be changed yields the text "(enabled)"
            // and fails that comparison.
            targetVariable
                = target->VarList->isEnabled() ? QStringLiteral("(enabled)") : target->VarList->currentText();
            // The first value is the first column of the table. With PARTY that is Left, which is
            // where the heading "Target = Left" comes from.
            target->ValueList->setCurrentRow(0);
            return QDialog::Accepted;
        }
        // Any other dialog is cancelled. A test that needs one answered, such as the one that
        // combines variables, has to install its own function first.
        return QDialog::Rejected;
    }

    // Chooses what is counted (0 frequency, 1 case occurrence) and the entry to cross with, then
    // runs the handler. CrossWhat is set first so that the table built by CrossWithChange() takes
    // both choices. The entry is found by the text shown, so a leading space as in " Select
    // variables..." matters, and under a translated interface the entries that are not variable
    // names have to be found by their data instead.
    void crossWith(const QString& entry, int what = 0)
    {
        window->CrossWhat->setCurrentIndex(what);
        const int i = window->CrossWith->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        window->CrossWith->setCurrentIndex(i);
        window->CrossWithChange();
    }

    // " Combine variables..." chosen: its dialog answered with PARTY and REGION.
    void combinePartyAndRegion()
    {
        // The caller must already have put CrossWith on " Combine variables..."; this only answers
        // the dialog that CrossWithChange() then opens. The usual answer() would cancel it. The
        // answering function is needed for that one call, so answer() is put back directly after
        // it.
        window->execDialog = [](QDialog& d) {
            auto* combine = qobject_cast<CombineVariablesDialog*>(&d);
            if (!combine)
                return int(QDialog::Rejected);
            combine->VarList1->setCurrentIndex(combine->VarList1->findText("PARTY"));
            combine->VarList2->setCurrentIndex(combine->VarList2->findText("REGION"));
            return int(QDialog::Accepted);
        };
        window->CrossWithChange();
        window->execDialog = [this](QDialog& d) { return answer(d); };
    }

    // The number of the enumerator is used as the row in the list, so StatType must offer its
    // entries in the order of StatisticKind.
    void chooseStatistic(StatisticKind s)
    {
        window->StatType->setCurrentIndex(int(s));
        window->StatTypeChange(true);
    }

    // Writes the table shown as the checker wants it: the columns with their keys and totals, the
    // counts, the displayed values and two table statistics. The kind decides what goes in: "case"
    // leaves out the displays, and the statistics go in for "variable" and "combination" alone.
    // Callers add the field names and the period, which the table does not tell.
    QJsonObject tableJson(const QString& name, const QString& kind)
    {
        const CrosstabTable& t = window->state().table;
        const CrosstabRun& run = window->state().run;
        QJsonObject o;
        o["name"] = name;
        o["kind"] = kind;
        o["what"] = int(t.what());
        QJsonArray columns, counts;
        for (const CrosstabColumn& c : t.columns())
            columns.append(QJsonObject { { "key", c.key }, { "cases", c.cases }, { "tokens", c.tokens } });
        // The matrices count rows and columns from 1, while TableStatistic() further down takes
        // the row from 0. Item 0 of the run is therefore row 1 here and in the grid.
        for (int r = 1; r <= t.counts().rowCount(); ++r) {
            QJsonArray row;
            for (int c = 1; c <= t.counts().columnCount(); ++c)
                row.append(t.counts().Get(r, c));
            counts.append(row);
        }
        o["columns"] = columns;
        o["counts"] = counts;
        QJsonObject displays;
        // Each display is filed under the number of its enumerator, written as text, so
        // renumbering DisplayKind changes the keys the checker reads. Count is not in the list
        // because the raw counts are already written above.
        for (DisplayKind d : { DisplayKind::RowPercent, DisplayKind::ColumnPercent, DisplayKind::TotalPercent,
                 DisplayKind::PercentOfCasesOrRate, DisplayKind::CategoryPercent, DisplayKind::StandardizedResidual,
                 DisplayKind::AdjustedResidual }) {
            const DoubleMatrix m = ComputeDisplayedValues(d, t, run);
            QJsonArray rows;
            for (int r = 1; r <= m.rowCount(); ++r) {
                QJsonArray row;
                // JSON has no way to write an infinite or undefined number, so such a cell goes
                // out as null and keeps its place in the row.
                for (int c = 1; c <= m.columnCount(); ++c)
                    row.append(std::isfinite(m.Get(r, c)) ? QJsonValue(m.Get(r, c)) : QJsonValue(QJsonValue::Null));
                rows.append(row);
            }
            displays[QString::number(int(d))] = rows;
        }
        if (kind != "case")
            o["displays"] = displays;
        QJsonObject statistics;
        for (StatisticKind s : { StatisticKind::ChiSquare, StatisticKind::LikelihoodRatio }) {
            QJsonArray rows;
            for (int i = 0; i < t.rowCount(); ++i) {
                const RowStatistic r = TableStatistic(s, t, run, i);
                // The value and its probability become null independently of each other, so a
                // statistic that has a value but no probability still reaches the checker with the
                // value.
                rows.append(QJsonArray { r.defined() ? QJsonValue(r.value) : QJsonValue(),
                    isSystemMissing(r.probability) ? QJsonValue() : QJsonValue(r.probability) });
            }
            statistics[QString::number(int(s))] = rows;
        }
        if (kind == "variable" || kind == "combination")
            o["stats"] = statistics;
        return o;
    }

    // Gathers what the tables of one run share: the items with their totals, the records of the
    // analysed cases, the total of tokens and where the project's own table is. It reads the
    // window's run, so a table has to be built first. The fields and documents must match those
    // given to the analysis; the defaults fit analyse(), and the sample project passes its own.
    QJsonObject header(bool weighted, const QStringList& fields = { "PARTY", "REGION", "YEAR", "DAY", "WEIGHT" },
        const QStringList& documents = { "SPEECH", "NOTES" })
    {
        const CrosstabRun& run = window->state().run;
        QJsonObject input;
        QJsonArray items, records, frequency, cases;
        // Items, frequencies and cases are appended in one pass, so the same position in the three
        // arrays speaks of the same item.
        for (const CrosstabItem& i : run.items) {
            items.append(i.text);
            frequency.append(i.frequency);
            cases.append(i.cases);
        }
        for (const CaseWords& c : run.cases)
            records.append(c.record);
        input["items"] = items;
        input["records"] = records;
        input["rowTotals"] = QJsonObject { { "frequency", frequency }, { "cases", cases } };
        input["totalTokens"] = run.totalTokens;
        // The local object hides the fixture's member of the same name, even within its own
        // initializer, so the path of the project has to be reached through this->.
        QJsonObject package { { "path", this->package }, { "fields", QJsonArray::fromStringList(fields) },
            { "documents", QJsonArray::fromStringList(documents) } };
        // The key is present for a weighted run alone; without it the checker has no weight
        // variable to apply.
        if (weighted)
            package["weight"] = "WEIGHT";
        input["package"] = package;
        return input;
    }

    // Finds the grid row with exactly this text in the item column, or -1. The search starts at 1
    // because row 0 holds the headings, so the row found minus 1 is the item's index in the run
    // and in the table.
    int gridRowOf(const QString& item) const
    {
        for (int r = 1; r < window->CrossGrid->rowCount(); ++r)
            if (window->CrossGrid->cell(0, r) == item)
                return r;
        return -1;
    }

    // Path of this test's copy of the project, set in SetUp(). header() passes it on, so the
    // checker reads the same file the engine analysed.
    QString package;
    std::unique_ptr<CrosstabWindow> window;
    // Period that answer() chooses when the window asks for one. Set it before crossing with a
    // date variable; a later change does not touch a table already built.
    int periodKind = int(PeriodKind::Months);
    int dialogsShown = 0;
    QString targetVariable; // the target dialog's variable as shown, "(enabled)" when it could be changed
};

} // namespace

// Builds ten tables for each weighting (five crossings, counted two ways) and hands them to the
// checker in one call with the case-level statistics. The expected figures come from Python
// reading the project's table, so this side has to say precisely which field, period and weight
// each table stands for.
TEST_F(CrosstabWindowTest, TablesOfTheProjectEqualPandasAndScipy)
{
    if (!vxtest::crosstabCheckersPresent(true))
        GTEST_SKIP() << "python3-scipy, -pandas, -statsmodels or -dbf is not installed";
    for (bool weighted : { false, true }) {
        // Names the weighting in the message of any check that fails further down, which could
        // otherwise not be told from the other round.
        SCOPED_TRACE(weighted ? "weighted" : "unweighted");
        analyse(weighted, true);
        ASSERT_EQ(session.lastOutcome().results.ProcessedCaseCount, 200)
            << "with missing values included every case is analysed";
        QJsonArray tables;
        for (int what : { 0, 1 }) {
            const QString tag = what == 0 ? " by frequency" : " by occurrence";
            crossWith("PARTY", what);
            // Column 0 holds the items, so the column numbered columnCount() is the last value
            // column and not a statistic. With missing values included, the cases without an
            // answer come last.
            EXPECT_EQ(window->CrossGrid->cell(window->state().table.columnCount(), 0), "*No answer");
            QJsonObject party = tableJson("PARTY" + tag, "variable");
            party["field"] = "PARTY";
            tables.append(party);

            // The two counts use different calendars: months pooled over the years for frequency,
            // months kept apart by year for occurrence. The kind has to be set before crossWith(),
            // since answer() reads it when the dialog comes up, and the "period" written below
            // must name the same one.
            periodKind = int(what == 0 ? PeriodKind::Months : PeriodKind::MonthsAndYears);
            crossWith("DAY", what);
            QJsonObject day = tableJson("DAY" + tag, "variable");
            day["field"] = "DAY";
            day["period"] = what == 0 ? "month" : "monthyear";
            tables.append(day);

            // The lists are set directly and not through crossWith(), which would call the handler
            // while answer() is installed and so cancel the dialog. combinePartyAndRegion() calls
            // the handler itself, with the right answer in place.
            window->CrossWith->setCurrentIndex(window->CrossWith->findText(" Combine variables..."));
            window->CrossWhat->setCurrentIndex(what);
            combinePartyAndRegion();
            ASSERT_EQ(window->crossKind(), CrossKind::Combination);
            EXPECT_TRUE(window->CrossGrid->cell(1, 0).contains(" & "));
            QJsonObject combination = tableJson("PARTY & REGION" + tag, "combination");
            combination["fields"] = QJsonArray { "PARTY", "REGION" };
            tables.append(combination);

            crossWith("Variables", what);
            EXPECT_EQ(window->CrossGrid->cell(1, 0), "SPEECH");
            EXPECT_EQ(window->CrossGrid->cell(2, 0), "NOTES");
            tables.append(tableJson("documents" + tag, "documents"));

            crossWith("<case number>", what);
            ASSERT_FALSE(window->RunCrosstab->isVisible()) << "200 cases are built at once";
            tables.append(tableJson("cases" + tag, "case"));
        }
        QJsonObject input = header(weighted);
        input["tables"] = tables;

        // Case-level statistics against PARTY, its missing code 9 left out.
        const CrosstabRun& run = window->state().run;
        // The hits of each item by case are read once and used for all three ways of counting. x
        // holds a value per case, or none where PARTY has its missing code, which is how 200 cases
        // become 200 - 8 = 192 used.
        EngineCrosstabSource source(run);
        const ItemCaseHits hits = ReadItemCaseHits(run, source);
        const std::vector<std::optional<double>> x = ReadCrossedValues(session.data(), run, "PARTY");
        QJsonArray caseLevel;
        // Three ways to measure an item in a case: its frequency, its frequency relative to the
        // words of the case, and whether it occurs. Relative counting goes with frequency alone.
        for (auto [what, relative] : { std::pair { CrossWhat::TotalFrequency, false },
                 std::pair { CrossWhat::TotalFrequency, true }, std::pair { CrossWhat::CaseOccurrence, false } }) {
            CaseLevelStatistics statistics(run, x, what, relative);
            EXPECT_EQ(statistics.casesUsed(), 192) << "eight cases answer 9, the missing code";
            QJsonObject results;
            // Runs over the numbers between FTest and R, so these kinds have to stay next to each
            // other in StatisticKind. A kind put between them is computed here and sent to the
            // checker too.
            for (int k = int(StatisticKind::FTest); k <= int(StatisticKind::R); ++k) {
                QJsonArray rows;
                for (size_t i = 0; i < run.items.size(); ++i) {
                    const RowStatistic r = statistics.compute(StatisticKind(k), hits[i]);
                    rows.append(QJsonArray { r.defined() ? QJsonValue(r.value) : QJsonValue(),
                        isSystemMissing(r.probability) ? QJsonValue() : QJsonValue(r.probability) });
                }
                results[QString::number(k)] = rows;
            }
            caseLevel.append(QJsonObject { { "field", "PARTY" }, { "missing", 9 }, { "what", int(what) },
                { "relative", relative }, { "casesUsed", statistics.casesUsed() }, { "stats", results } });
        }
        // The statistics are computed and their case count is checked in both rounds, but they are
        // compared with Python for the unweighted run alone.
        if (!weighted)
            input["caseLevel"] = caseLevel;
        vxtest::expectCrosstabChecked(input);
        // The window is dropped before the project it reads is closed. The next round opens the
        // same copy again and analyses it with the weight.
        window.reset();
        CloseThefile(vxtest::programProject(session));
    }
}

// The sample project (the State of the Union addresses, built by scripts/make_sample.sh): its 120 most
// frequent words by PARTY and by DECADE, counted both ways, with their displays, chi-square and G2,
// equal what the checker computes from the project's own table.
TEST_F(CrosstabWindowTest, SampleProjectEqualsPandasAndScipy)
{
    const QString sample = vxtest::binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    if (!vxtest::crosstabCheckersPresent(true))
        GTEST_SKIP() << "python3-scipy, -pandas, -statsmodels or -dbf is not installed";
    // QFile::copy() does not overwrite an existing file, so the fixture's project has to go first.
    // Putting the sample at the same path lets analyseWith() and header() work on it unchanged.
    ASSERT_TRUE(QFile::remove(package));
    ASSERT_TRUE(QFile::copy(sample, package));
    analyseWith({ "SPEECH" }, { "PARTY", "DECADE" }, false, false, 120);
    ASSERT_EQ(session.lastOutcome().included->count(), 120);
    QJsonArray tables;
    for (int what : { 0, 1 })
        for (const QString field : { "PARTY", "DECADE" }) {
            crossWith(field, what);
            QJsonObject table = tableJson(field + (what == 0 ? " by frequency" : " by occurrence"), "variable");
            table["field"] = field;
            tables.append(table);
        }
    // The defaults of header() name variables this project is not analysed by, so both lists are
    // given to match the analyseWith() call above.
    QJsonObject input = header(false, { "PARTY", "DECADE" }, { "SPEECH" });
    input["tables"] = tables;
    // The words as the run counted them: splitting the speeches at letters is not the engine's word rule.
    const CrosstabRun& run = window->state().run;
    EngineCrosstabSource source(run);
    const ItemCaseHits hits = ReadItemCaseHits(run, source);
    QJsonArray runHits, caseWords;
    // One triple for each item and case that has hits: position of the case, index of the item,
    // count. The index refers to the order of "items" in the header. For example, [4, 0, 3] says
    // that the first item occurs three times in the fifth case.
    for (size_t i = 0; i < hits.size(); ++i)
        for (const auto& [position, count] : hits[i])
            runHits.append(QJsonArray { position, int(i), count });
    // Words of each case in the order of the run's cases, so that the case positions in the
    // triples above index this array as well.
    for (const CaseWords& c : run.cases)
        caseWords.append(c.words);
    input["runHits"] = runHits;
    input["caseWords"] = caseWords;
    vxtest::expectCrosstabChecked(input);
}

// The chart panel's comparison charts count what the crosstab counts (itself checked against pandas): a
// word's frequency and case occurrence by party equal the crosstab's cells of its row; the rate per 10,000
// words divides by the party's words.
TEST_F(CrosstabWindowTest, ComparisonChartsCountAsTheCrosstab)
{
    // Given before analyse() opens the project, since the last part of the test needs the report
    // store open to keep a chart in it.
    session.data().projectFiles().setReportStore(std::make_unique<ProjectReportStoreLink>(session.data()));
    analyse(false, true);
    const QString word = session.lastOutcome().included->at(0);
    ChartPanel panel(session);
    panel.resize(600, 800);
    panel.SetIndepLists();
    ComparisonChart& chart = *panel.chart1();
    chart.indepList()->setCurrentText("PARTY");
    for (int what : { 0, 1 }) {
        SCOPED_TRACE(what == 0 ? "frequency" : "occurrence");
        crossWith("PARTY", what);
        int row = -1;
        for (int r = 1; r < window->CrossGrid->rowCount(); ++r)
            if (window->CrossGrid->cell(0, r) == word)
                row = r;
        ASSERT_GT(row, 0);
        // The list positions are the numbers of ComparisonStatistic, so the enumerator can be used
        // as the row. The chart has to use the same count as the crosstab of this round, or the
        // two sets of cells could not be equal.
        chart.statList()->setCurrentIndex(
            what == 0 ? int(ComparisonStatistic::WordFrequency) : int(ComparisonStatistic::CaseOccurrence));
        panel.ShowBarCharts(1, { word });
        const QStringList labels = chart.labels();
        ASSERT_FALSE(labels.isEmpty());
        for (int c = 1; c <= window->state().table.columnCount(); ++c) {
            // Columns are matched by their heading and not by position, because the chart may have
            // fewer values than the grid has columns. Trimming takes off spaces the grid puts
            // around the text.
            const QString heading = window->CrossGrid->cell(c, 0).trimmed();
            const qsizetype at = labels.indexOf(heading);
            if (at < 0)
                continue; // a column the chart has no value for (no answer)
            EXPECT_DOUBLE_EQ(chart.values()[at], window->CrossGrid->cell(c, row).toDouble()) << heading.toStdString();
        }
    }
    chart.statList()->setCurrentIndex(int(ComparisonStatistic::RatePer10000));
    panel.ShowBarCharts(1, { word });
    // Points and values run in parallel. The expected rate divides by the rounded number of words:
    // 3 hits in 1,500 words give 3 / 1500 * 10000 = 20. A value whose words round to 0 gets the
    // rate 0 and no division.
    for (size_t i = 0; i < chart.points().size(); ++i) {
        const ComparisonPoint& p = chart.points()[i];
        EXPECT_DOUBLE_EQ(
            chart.values()[qsizetype(i)], std::round(p.words) < 1 ? 0 : p.hits / std::round(p.words) * 10000);
    }

    // A chart kept in the report says which item it charts (pages of several words were told apart by nothing).
    ASSERT_TRUE(session.data().projectFiles().reportStore().isOpen());
    QAction* keep = nullptr;
    // The menu item is found by its caption, as it has no name to ask for here. If it is not
    // found, the assertion below stops the test before the pointer is used.
    for (QAction* a : chart.findChild<QMenu*>(QStringLiteral("Chartmenu"))->actions())
        if (a->text() == QLatin1String("Save to Report Manager"))
            keep = a;
    ASSERT_NE(keep, nullptr);
    keep->trigger();
    const QList<ReportPage> pages = session.data().Reports().readPages(false);
    ASSERT_FALSE(pages.isEmpty());
    // A new page is added at the end, so the last one is the chart just kept. Its comment has to
    // be the word charted.
    EXPECT_EQ(pages.constLast().comment, word) << pages.constLast().info.toStdString();
}

// The comparison charts' counts by value: the items' hits, the cases holding them, the words and the
// cases of each value or period, and the four statistics of the chart panel, against pandas over each
// case's hits of the same items read from the project's table (a labelled variable, and a date variable
// by month and by year), in display order.
TEST_F(CrosstabWindowTest, CountsByValueAndTheChartStatisticsEqualPandas)
{
    // Checks two routes to the same figures: TabulateItemsByValue() called directly, and the
    // values of the chart panel under its four statistics. Both go to the checker for each
    // variable and period.
    if (!vxtest::crosstabCheckersPresent(true))
        GTEST_SKIP() << "python3-scipy, -pandas, -statsmodels or -dbf is not installed";
    analyse(false, true);
    // header() takes the items and cases from the window's run, so a table has to be built
    // although this test does not look at its cells.
    crossWith("PARTY");
    const QStringList items { session.lastOutcome().included->at(0), session.lastOutcome().included->at(1) };
    ChartPanel panel(session);
    panel.resize(600, 800);
    panel.SetIndepLists();
    ComparisonChart& chart = *panel.chart1();
    QJsonArray comparisons;
    const auto pointsJson = [](const std::vector<ComparisonPoint>& points) {
        QJsonArray out;
        for (const ComparisonPoint& p : points)
            out.append(QJsonObject { { "key", p.key }, { "hits", p.hits }, { "hitCases", p.hitCases },
                { "words", p.words }, { "cases", p.cases } });
        return out;
    };
    // The variables to compare by. A kind of -1 with no period name marks a variable that is not a
    // date; for DAY the name tells the checker which period the kind groups by, so the two must
    // agree.
    const struct {
        const char* field;
        const char* period;
        int kind;
    } variables[] = { { "PARTY", nullptr, -1 }, { "DAY", "month", int(PeriodKind::Months) },
        { "DAY", "year", int(PeriodKind::Years) } };
    for (const auto& v : variables) {
        const QString field = QString::fromLatin1(v.field);
        QJsonObject one { { "field", field }, { "items", QJsonArray::fromStringList(items) },
            { "tabulated", pointsJson(TabulateItemsByValue(session, items, field, v.kind)) } };
        if (v.period)
            one["period"] = v.period;
        // The panel's chart of the same items, under each statistic.
        session.project().DatePeriods.PeriodKind = v.kind;
        chart.indepList()->setCurrentText(field);
        QJsonArray statistics;
        // Walks the first four rows of the chart's statistic list. The checker receives them as an
        // array in that order, so reordering the list would compare the wrong figures.
        for (int statistic = 0; statistic < 4; ++statistic) {
            chart.statList()->setCurrentIndex(statistic);
            panel.ShowBarCharts(1, items);
            QJsonArray keys, values;
            for (const ComparisonPoint& p : chart.points())
                keys.append(p.key);
            for (double value : chart.values())
                values.append(value);
            statistics.append(QJsonObject { { "keys", keys }, { "values", values } });
        }
        EXPECT_EQ(dialogsShown, 0) << "the period kind was chosen";
        one["panel"] = statistics;
        comparisons.append(one);
    }
    // SPEECH is a document variable of this analysis, so there are no values to tabulate by and
    // the result is empty.
    EXPECT_TRUE(TabulateItemsByValue(session, items, "SPEECH", -1).empty()) << "not an independent variable";
    QJsonObject input = header(false);
    input["comparisons"] = comparisons;
    vxtest::expectCrosstabChecked(input);
}

// The comparison pane: with developer features it opens beside the grid and the chart panel docks in it.
// A value chosen in the filter list restricts both charts to that value's cases, and the frequency chart
// below lists the items by their frequency there: the crosstab's own column for that value.
TEST_F(CrosstabWindowTest, ComparisonPaneChartsTheChosenValue)
{
    // Follows one word from the grid to the three charts that depend on it. A row selected in the
    // grid draws the two comparison charts, a value chosen in the filter list restricts them, and
    // the frequency chart below lists the items for that value. The grid's own cells supply the
    // expected numbers throughout.
    analyse(false, true);
    // Has to be set before the window is shown and its buttons are refreshed, because those calls
    // decide whether the comparison pane appears.
    mainState.DeveloperFeatures = true;
    ChartPanel panel(session);
    FrequencyChartWindow bottom(session);
    panel.setBarChart(&bottom);
    ConnectCrosstabPane(*window, [&panel] { return &panel; });
    crossWith("PARTY");
    window->show();
    window->RefreshCrossTabButtons();
    window->crosstabPageShown();
    QApplication::processEvents();
    ASSERT_EQ(panel.host(), window->ComparisonHost);
    EXPECT_TRUE(window->CrossComparison->isVisible());
    EXPECT_GE(window->RightPanel->width(), 400) << "the pane opens the first time it shows";
    EXPECT_EQ(bottom.host(), panel.bottomPanel());
    ComparisonChart& byParty = *panel.chart1();
    ComparisonChart& byRegion = *panel.chart2();
    ASSERT_EQ(byParty.indepList()->currentText(), "PARTY");
    ASSERT_EQ(byRegion.indepList()->currentText(), "REGION");
    // Both charts are put on plain word frequency, so that their values can be compared with the
    // frequency cells of the grid without any conversion.
    for (ComparisonChart* c : { &byParty, &byRegion })
        c->statList()->setCurrentIndex(int(ComparisonStatistic::WordFrequency));

    StringGrid& grid = *window->CrossGrid;
    const int row = 1;
    const QString word = grid.cell(0, row);
    // Selecting the row anew makes the selection change, and the events processed next let the
    // charts react. Nothing in the test calls the charts directly.
    grid.clearSelection();
    grid.selectGridRow(row);
    QApplication::processEvents();
    ASSERT_FALSE(byParty.values().isEmpty()) << "a selection draws the charts";
    EXPECT_TRUE(byParty.chart()->isVisibleTo(&panel));

    // Choose the first party in the filter list.
    const int column = 1;
    // Entry 0 of the filter list is "All", so the entry for a value has the same number as its
    // grid column. The assertion confirms this for column 1 before the entry is chosen.
    const QString party = grid.cell(column, 0).trimmed();
    ASSERT_EQ(window->ValueList->itemText(1).trimmed(), party);
    window->ValueList->setCurrentIndex(1);
    window->panes().ValueListChange();
    const double inParty = grid.cell(column, row).toDouble();
    ASSERT_GT(inParty, 0);
    // The chart by party keeps a label for the other parties too, but with the filter on they
    // count nothing: the chosen one shows the grid's cell and the rest show 0.
    for (qsizetype i = 0; i < byParty.labels().size(); ++i)
        EXPECT_DOUBLE_EQ(byParty.values()[i], byParty.labels()[i] == party ? inParty : 0)
            << byParty.labels()[i].toStdString();
    // The filter is on PARTY while this chart splits by REGION, so the party's frequency is spread
    // over the regions. If the cell were 12, regions of 5, 4, 2 and 1 would have to add up to it.
    double regions = 0;
    for (double v : byRegion.values())
        regions += v;
    EXPECT_DOUBLE_EQ(regions, inParty) << "the regions of the party's cases share the word's frequency in it";

    // The frequency chart below: every item's frequency in the party's column, highest first.
    const QList<ChartPoint>& points = bottom.points();
    ASSERT_FALSE(points.isEmpty());
    EXPECT_LE(points.size(), 50);
    // Looks each charted item up in the grid by its text, because the chart is ordered by
    // frequency and the grid by its own sort. The chart shows whole numbers, so the cell is
    // rounded before comparing. Equal neighbours are allowed in the falling order.
    for (qsizetype i = 0; i < points.size(); ++i) {
        int r = 1;
        while (r < grid.rowCount() && grid.cell(0, r) != points[i].label)
            ++r;
        ASSERT_LT(r, grid.rowCount()) << points[i].label.toStdString();
        EXPECT_DOUBLE_EQ(points[i].value, std::round(grid.cell(column, r).toDouble())) << points[i].label.toStdString();
        if (i > 0) {
            EXPECT_GE(points[i - 1].value, points[i].value);
        }
    }

    // "All" again: the charts count every case, the frequency chart the items' own frequencies.
    window->ValueList->setCurrentIndex(0);
    window->panes().ValueListChange();
    double total = 0;
    for (double v : byParty.values())
        total += v;
    // Without a filter the chart's bars add up to the word's whole row. The sum covers the value
    // columns of the table and leaves out anything to the right of them.
    double rowTotal = 0;
    for (int c = 1; c <= window->state().table.columnCount(); ++c)
        rowTotal += grid.cell(c, row).toDouble();
    EXPECT_DOUBLE_EQ(total, rowTotal);
    double top = 0;
    for (const CrosstabItem& item : window->state().run.items)
        top = std::max(top, std::round(item.frequency));
    ASSERT_FALSE(bottom.points().isEmpty());
    EXPECT_DOUBLE_EQ(bottom.points().first().value, top);
    // The row was addressed by number throughout, so this confirms that choosing values did not
    // reorder the grid under it.
    EXPECT_EQ(word, grid.cell(0, row));

    // "»" closes the pane to its button, "«" opens it again.
    window->CloseRightPanelBtn->click();
    EXPECT_FALSE(window->CrossComparison->isVisible());
    EXPECT_TRUE(window->OpenRightPanelBtn->isVisible());
    window->OpenRightPanelBtn->click();
    EXPECT_TRUE(window->CrossComparison->isVisible());
}

// A clicked bar turns black and gets its colour back when another bar or the chart's background is
// pressed; the press on the background also puts "Search" back to its plain, disabled caption. The line
// chart stands over the values' labels with a tenth of room above its highest point.
TEST_F(CrosstabWindowTest, ComparisonChartHighlightsTheClickedBar)
{
    analyse(false, true);
    ChartPanel panel(session);
    panel.resize(600, 800);
    panel.SetIndepLists();
    ComparisonChart& chart = *panel.chart1();
    // A search that does nothing: the chart has something to call for "Search", and no retrieval
    // window is needed.
    chart.search = [](const QString&, const QString&) {};
    chart.styleButton(0)->click();
    panel.ShowBarCharts(1, { session.lastOutcome().included->at(0) });
    panel.show();
    QApplication::processEvents();
    Chart& bars = *chart.chart();
    ASSERT_GE(chart.labels().size(), 2);
    // The colours are remembered before anything is clicked, because the test is about getting
    // exactly these back. The first must not be black already, or the highlight could not be told
    // from it.
    const QColor first = bars.pointColor(0, 0), second = bars.pointColor(0, 1);
    ASSERT_NE(first, QColor(Qt::black));
    auto* search = chart.findChild<QAction*>(QStringLiteral("Search2"));
    ASSERT_NE(search, nullptr);

    // The signal is emitted directly with series 0 and point 0, so the test does not depend on
    // where the bar is drawn. The click on the second bar further down has to restore the first
    // and blacken the second in one step.
    emit bars.pointClicked(0, 0, Qt::LeftButton, QPoint());
    EXPECT_EQ(bars.pointColor(0, 0), QColor(Qt::black));
    EXPECT_TRUE(search->isEnabled());
    emit bars.pointClicked(0, 1, Qt::LeftButton, QPoint());
    EXPECT_EQ(bars.pointColor(0, 0), first);
    EXPECT_EQ(bars.pointColor(0, 1), QColor(Qt::black));
    // Pressing the background has no such signal here, so a real mouse event is sent to the
    // viewport. Its point (1, 1) is in the corner, away from the bars.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), bars.viewport()->mapToGlobal(QPointF(1, 1)),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bars.viewport(), &press);
    EXPECT_EQ(bars.pointColor(0, 1), second);
    EXPECT_FALSE(search->isEnabled());
    EXPECT_EQ(search->text(), QStringLiteral("Keyword Retrieval..."));

    chart.styleButton(2)->click();
    auto* bottom = qobject_cast<QBarCategoryAxis*>(bars.axes().axis(Chart::Axis::Bottom));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->categories(), chart.labels());
    auto* left = qobject_cast<QValueAxis*>(bars.axes().axis(Chart::Axis::Left));
    ASSERT_NE(left, nullptr);
    // The axis ends a tenth above the highest value: a highest point of 50 gives an axis up to 55.
    EXPECT_DOUBLE_EQ(left->max(), 1.1 * *std::max_element(chart.values().cbegin(), chart.values().cend()));
}

// "Edit Chart..." of a comparison chart opens the chart options; a 3-D view chosen there is drawn.
TEST_F(CrosstabWindowTest, ComparisonChartEditsItsLook)
{
    analyse(false, true);
    ChartPanel panel(session);
    panel.resize(600, 800);
    panel.SetIndepLists();
    ComparisonChart& chart = *panel.chart1();
    chart.styleButton(0)->click();
    panel.ShowBarCharts(1, { session.lastOutcome().included->at(0) });
    bool shown = false;
    // Changes two settings in the dialog and accepts it. The flag tells whether the dialog was the
    // expected one, since another dialog would be accepted without any change.
    chart.execDialog = [&shown](QDialog& d) {
        auto* options = qobject_cast<ChartOptionsDialog*>(&d);
        shown = options != nullptr;
        if (options) {
            options->enabled3D()->setChecked(true);
            options->styleList()->setCurrentIndex(1);
        }
        return int(QDialog::Accepted);
    };
    chart.EditChart();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(chart.settings().view3D);
    EXPECT_EQ(chart.settings().style, 1);
    EXPECT_TRUE(chart.chart()->layers().barLook().view3D);
    // Drawn again for another selection, the chart keeps its look.
    panel.ShowBarCharts(1, { session.lastOutcome().included->at(1) });
    EXPECT_EQ(chart.chart()->layers().barLook().style, 1);
    EXPECT_FALSE(chart.chart()->layers().depthOffset().isNull());
}

// Two selected rows become two series of the chart, with one point for each value column. The
// columns of the statistic stand in the same grid but are no counts, so they must not be charted.
TEST_F(CrosstabWindowTest, ChartOfSelectedRowsTakesTheValueColumns)
{
    analyse(false, true);
    crossWith("PARTY");
    chooseStatistic(StatisticKind(1));
    StringGrid& grid = *window->CrossGrid;
    ASSERT_GT(grid.rowCount(), 3);
    // A statistic takes two columns, its value and its probability. PARTY with four values gives 1
    // + 4 + 2 = 7 grid columns, of which 7 - 1 - 2 = 4 are charted.
    const int statistics = window->statistic() != StatisticKind::None ? 2 : 0;
    ASSERT_EQ(statistics, 2);
    const int values = grid.colCount() - 1 - statistics;
    SeriesChartWindow* shown = nullptr;
    // The chart is examined here, while its dialog exists. After the call the pointer is compared
    // with null and not followed.
    window->execDialog = [&](QDialog& d) {
        shown = qobject_cast<SeriesChartWindow*>(&d);
        if (shown) {
            const SeriesData& data = shown->data();
            EXPECT_EQ(data.series.size(), 2);
            EXPECT_EQ(data.pointCount(), values);
            for (int s = 0; s < 2; ++s) {
                EXPECT_EQ(data.series[s].title, grid.cell(0, s + 1));
                for (int c = 1; c <= values; ++c)
                    EXPECT_DOUBLE_EQ(data.series[s].values[c - 1], QLocale().toDouble(grid.cell(c, s + 1))) << c;
            }
            EXPECT_EQ(data.labels.first(), grid.cell(1, 0).trimmed());
            EXPECT_EQ(data.bottomTitle, "PARTY");
            EXPECT_EQ(data.title, " frequency by PARTY");
            EXPECT_EQ(shown->chart()->seriesCount(), 2);
        }
        return int(QDialog::Rejected);
    };
    // The window leaves the drawing to a command that has to be supplied from outside; here it
    // leads to the function that builds the chart from the rows given.
    window->commands().chartRows
        = [this](StringGrid&, const QList<int>& rows) { ShowCrosstabRowsChart(*window, rows); };
    grid.clearSelection();
    grid.selectGridRow(1);
    // The second argument false adds this row to the selection. Without it the first row would be
    // given up and the chart would have one series.
    grid.selectGridRow(2, false);
    window->gridCommands().ChartRowClick();
    EXPECT_NE(shown, nullptr) << "the chart window was shown";
    window->execDialog = [this](QDialog& d) { return answer(d); };
}

// The word-by-word cells are the engine's sentence co-occurrences: numpy counts the sentences both
// items' word locations fall in.
TEST_F(CrosstabWindowTest, WordByWordCellsCountTheSentencesBothItemsShare)
{
    analyse(false, true);
    WordByWordWindow w(session);
    w.show();
    // The first two items are ticked and become the columns, the others become the rows; at least
    // four items leave two rows to compare.
    const int n = std::min(6, w.KeywordList->itemCount());
    ASSERT_GE(n, 4);
    w.KeywordList->setItemChecked(0, true);
    w.KeywordList->setItemChecked(1, true);
    w.RetrieveBtnClick();
    const WordByWordWindow::Source source = WordByWordWindow::programSource(session);
    QStringList lines;
    for (int i = 0; i < w.KeywordList->itemCount(); ++i) {
        QStringList keys;
        for (const SentenceKey& k : source.locations(w.KeywordList->items()[i]))
            keys
                << QStringLiteral("%1:%2:%3:%4").arg(k.record).arg(k.documentVariable).arg(k.paragraph).arg(k.sentence);
        lines << keys.join(u' ');
    }
    QTemporaryDir keysDir;
    const QString keysFile = keysDir.filePath(QStringLiteral("keys.txt"));
    ASSERT_TRUE(vxtest::writeFile(keysFile, lines.join(u'\n').toUtf8()));
    // Builds a matrix of items by sentences holding 0 or 1 and multiplies it by its transpose,
    // which counts the sentences two items share. With sentences {a, b} for one item and {b, c}
    // for another the product is 1. Each line is read as a set, so two occurrences in one sentence
    // count once.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, numpy as np
rows = [set(l.split()) for l in open(sys.argv[1]).read().split('\n')]
keys = sorted(set().union(*rows))
index = {k: i for i, k in enumerate(keys)}
m = np.zeros((len(rows), len(keys)), dtype=int)
for i, r in enumerate(rows):
    for k in r:
        m[i, index[k]] = 1
both = m @ m.T
print(' '.join(str(both[c, r]) for c in (0, 1) for r in range(2, len(rows))))
)PY"),
        { keysFile });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList shown;
    // Reads the grid column by column, the order in which the script prints its numbers. Both are
    // joined by spaces and compared as one text.
    for (int c = 1; c <= 2; ++c)
        for (int row = 1; row < w.CGrid->rowCount(); ++row)
            shown << w.CGrid->cell(c, row);
    EXPECT_EQ(shown.join(u' '), r.out.trimmed());
    EXPECT_EQ(w.CGrid->cell(1, 0), w.KeywordList->items()[0]);
}

// Goes through the life of a statistic in one window: computed and shown, redisplayed for the
// other tail, used as sort order, taken away, asked for a target, and stopped halfway. Each step
// starts from the state the one before left, so their order cannot be changed freely.
TEST_F(CrosstabWindowTest, StatisticsShownSortedAndRedisplayedWithoutRecomputing)
{
    analyse(false, false);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 192) << "cases with the missing code are not analysed";
    crossWith("PARTY", 0);
    // k is the number of value columns, so the statistic is in column k + 1 and its probability in
    // k + 2. With the item column that makes k + 3 columns, here 6.
    const int k = window->state().table.columnCount();
    ASSERT_EQ(k, 3) << "Left, Centre, Right";
    EXPECT_EQ(window->CrossGrid->cell(1, 0), "Left");

    // Chi-square: its columns, its headings, and the values of the table statistic.
    chooseStatistic(StatisticKind::ChiSquare);
    ASSERT_EQ(window->CrossGrid->colCount(), k + 3);
    EXPECT_EQ(window->CrossGrid->cell(k + 1, 0), "Chi2");
    EXPECT_EQ(window->CrossGrid->cell(k + 2, 0), "P (2-tails)");
    // The grid row is one more than the item's index in the table, hence the - 1 in the call
    // below.
    const int union_ = gridRowOf("UNION");
    ASSERT_GT(union_, 0);
    const RowStatistic chi
        = TableStatistic(StatisticKind::ChiSquare, window->state().table, window->state().run, union_ - 1);
    EXPECT_EQ(window->CrossGrid->cell(k + 1, union_), FormatStatValue(9, 3, chi.value).trimmed());
    EXPECT_LT(chi.probability, 0.001) << "UNION leans on the left";

    // Tau-b: one tail, then two tails shown doubled without computing again.
    chooseStatistic(StatisticKind::TauB);
    // isHidden() asks whether the button itself was hidden. isVisible() would be false in any case
    // here, as the window has not been shown.
    ASSERT_FALSE(window->OneTail->isHidden());
    EXPECT_EQ(window->CrossGrid->cell(k + 2, 0), "P (1-tail)");
    // The counter of statistic passes shows whether anything was computed again; the texts of the
    // cells alone could not tell a redisplay from a new calculation.
    const int passes = window->state().statisticPasses;
    QStringList oneTail;
    for (int r = 1; r < window->CrossGrid->rowCount(); ++r)
        oneTail.append(window->CrossGrid->cell(k + 2, r));
    window->TwoTails->setChecked(true);
    window->OneTailClick();
    EXPECT_EQ(window->state().statisticPasses, passes) << "tails only redisplay";
    EXPECT_EQ(window->CrossGrid->cell(k + 2, 0), "P (2-tails)");
    for (int r = 1; r < window->CrossGrid->rowCount(); ++r) {
        if (oneTail[r - 1].isEmpty())
            continue;
        // Both texts are rounded, so doubling one may miss the other by one step of the last
        // place. With three decimals, p = 0.0126 shows as 0.013, doubled 0.026, while 2p = 0.0252
        // shows as 0.025: a difference of 0.001, within the tolerance.
        EXPECT_NEAR(window->CrossGrid->cell(k + 2, r).toDouble(), 2 * oneTail[r - 1].toDouble(), 0.0011) << r;
    }
    EXPECT_TRUE(window->state().statisticsComputed);

    // Sorting by the statistic, then by the probability: the grid's columns ascend.
    window->SortTableListDropDown();
    ASSERT_EQ(window->SortTableList->count(), 6);
    for (int order : { int(SortOrder::Statistics), int(SortOrder::Probability) }) {
        window->SortTableList->setCurrentIndex(order);
        window->SortTableListChange();
        const int column = order == int(SortOrder::Statistics) ? k + 1 : k + 2;
        // Starts below any possible value, so the first row passes. Empty cells are skipped
        // without moving this mark, and the count of filled cells makes sure the loop really
        // compared something. The slack allows for the rounding of the texts.
        double previous = -1e300;
        int shown = 0;
        for (int r = 1; r < window->CrossGrid->rowCount(); ++r) {
            const QString text = window->CrossGrid->cell(column, r);
            if (text.isEmpty())
                continue;
            ++shown;
            EXPECT_GE(text.toDouble(), previous - 0.0011) << "row " << r;
            previous = text.toDouble();
        }
        EXPECT_GT(shown, 5);
    }
    // The statistic back to None: the next drop-down of the sort list falls back to Keyword.
    chooseStatistic(StatisticKind::None);
    window->SortTableListDropDown();
    EXPECT_EQ(window->SortTableList->count(), 4);
    EXPECT_EQ(window->SortTableList->currentIndex(), int(SortOrder::Keyword));

    // Target specificity asks for its column once, and the probability column has no width.
    const int asked = dialogsShown;
    chooseStatistic(StatisticKind::TargetSpecificity);
    EXPECT_EQ(dialogsShown, asked + 1);
    EXPECT_EQ(targetVariable, window->CrossWith->currentText()) << "the crossing variable, shown disabled";
    EXPECT_EQ(window->CrossGrid->cell(k + 1, 0), "Target = Left");

    // Rows that a stop did not reach stay empty, store no value of another statistic, and the
    // statistics count as not computed.
    window->StatType->setCurrentIndex(int(StatisticKind::Gamma));
    dialogs.pressStopAfter(0, session.progress());
    window->ComputeCrosstabStatistics();
    EXPECT_FALSE(window->state().statisticsComputed);
    int filled = 0;
    for (int r = 1; r < window->CrossGrid->rowCount(); ++r)
        filled += !window->CrossGrid->cell(k + 1, r).isEmpty();
    EXPECT_LE(filled, 1) << "only the row before the stop";
    const FastStringList& included = (*session.lastOutcome().included);
    // The probability is stored as a whole number with seven decimals, so 1 becomes 1 * 10000000.
    // The last item is the one furthest from the stop, and its slot must not keep a probability of
    // the statistic shown before.
    EXPECT_EQ(included.GetStat(included.count() - 1, 4), 10000000.0) << "an unreached row reads as probability 1";
}

// Sorted by the statistic or its probability, the rows follow the table shown: after another Tabulate or
// With they followed the statistics of the table before.
TEST_F(CrosstabWindowTest, RowsFollowTheNewStatisticAfterTabulateOrWithChanges)
{
    analyse(false, false);
    crossWith("PARTY", 0);
    chooseStatistic(StatisticKind::ChiSquare);
    window->SortTableListDropDown();
    ASSERT_EQ(window->SortTableList->count(), 6);
    // Each step changes either what is counted or the crossing variable, with the sort order in
    // force at that moment. The values describe the state after the step: a "what" step names the
    // variable that is already chosen, which the loop asserts.
    struct Step {
        const char* change; // "what" changes Tabulate, "with" the crossing variable
        int what;
        const char* with;
        SortOrder order;
    } steps[] = {
        { "with", 0, "PARTY", SortOrder::Statistics },
        { "what", 1, "PARTY", SortOrder::Statistics },
        { "with", 1, "REGION", SortOrder::Statistics },
        { "what", 0, "REGION", SortOrder::Probability },
        { "with", 0, "PARTY", SortOrder::Probability },
        { "with", 1, "REGION", SortOrder::Probability },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.change) + " " + std::to_string(s.what) + " " + s.with);
        // Only the position is set here, without SortTableListChange(). The change of table that
        // follows has to apply the order by itself, which is what the test is about.
        window->SortTableList->setCurrentIndex(int(s.order));
        if (QLatin1String(s.change) == QLatin1String("what")) {
            ASSERT_EQ(window->CrossWith->currentText(), s.with);
            window->CrossWhat->setCurrentIndex(s.what);
            window->CrossWhatChange();
        } else {
            crossWith(s.with, s.what);
        }
        const int k = window->state().table.columnCount();
        ASSERT_EQ(window->CrossGrid->colCount(), k + 3) << "the statistic is shown";
        EXPECT_TRUE(window->state().statisticsComputed);
        // The rows in the order of the values this table computes, read from the table itself (the
        // sort keeps four decimals of the statistic, seven of the probability).
        const int rows = window->CrossGrid->rowCount() - 1;
        ASSERT_GT(rows, 5);
        std::vector<double> values;
        for (int r = 1; r <= rows; ++r) {
            // Sorting moves the run's items along with the grid rows, so row r has to show item r
            // - 1. If the two came apart, the statistic computed below would belong to another
            // word.
            ASSERT_EQ(window->state().run.items[size_t(r - 1)].text, window->CrossGrid->cell(0, r));
            const RowStatistic st
                = TableStatistic(StatisticKind::ChiSquare, window->state().table, window->state().run, r - 1);
            if (!st.defined())
                continue;
            EXPECT_EQ(window->CrossGrid->cell(k + 1, r), FormatStatValue(9, 3, st.value).trimmed()) << "row " << r;
            values.push_back(s.order == SortOrder::Statistics ? st.value : st.probability);
        }
        ASSERT_GT(values.size(), 5u);
        int outOfOrder = 0;
        // Counts the places where a value falls below the one before it by more than the precision
        // the sort keeps. 5.12343 followed by 5.12341 is not counted, since the two are equal to
        // four decimals.
        for (size_t i = 1; i < values.size(); ++i)
            outOfOrder += values[i] < values[i - 1] - (s.order == SortOrder::Statistics ? 1e-4 : 1e-7);
        EXPECT_EQ(outOfOrder, 0) << "of " << values.size() << " rows";
    }
}

namespace
{
// The keyword retrieval window as the crosstab's commands reach it: what each retrieval asked for.
class RecordedRetrieval : public QObject, public RetrievalPort
{
public:
    // Registers itself as the keyword retrieval window for its lifetime. The destructor takes the
    // registration back, so no command can reach the object after the test that declared it has
    // ended.
    RecordedRetrieval() { setProgramWindow(WindowKey::KeywordRetrieval, this); }
    ~RecordedRetrieval() override { setProgramWindow(WindowKey::KeywordRetrieval, nullptr); }
    // Notes the words and the filter of each request and retrieves nothing. this-> is needed
    // because the parameter has the name of the list. The two lists grow together; a test that
    // looks at one request clears the filters first.
    void RetrieveCodes(const QString& words, int, const QString&, int, const QString& filter, int) override
    {
        this->words << words;
        filters << filter;
    }
    void setSourceVariable(bool) override { }
    void showRetrieval() override { }
    void showAutocoding() override { }
    QString combinedFilter() override { return QString(); }
    QList<QStringList> hitCells() const override { return {}; }
    QStringList words, filters;
};
} // namespace

// The documents of a column of "Combine variables..." are those of both its values, whichever command
// asks: selected cells (and the heat map's hits), the row chart's "Search X in A & B..." and the deviation
// table's Search. A label holding " & " made the cells search the wrong party; the chart and the deviation
// table searched with no condition at all.
TEST_F(CrosstabWindowTest, RetrievalsFromACombinationKeepBothValues)
{
    // The new labels contain " & ", the same text that joins the two values in a heading. "Left &
    // Centre & North" can be cut in two places, so a command that splits the heading may search
    // for the wrong party. Each way of asking for a retrieval is compared with conditions worked
    // out from the column's key.
    analyse(false, true);
    ProjectVariables& variables = session.data().variables();
    const struct {
        const char* variable;
        QStringList labels;
    } relabelled[] = {
        { "PARTY", { "1 = 'Left'", "2 = 'Left & Centre'", "3 = 'Right'", "9 = '*No answer'" } },
        { "REGION", { "1 = 'North'", "2 = 'South'", "3 = 'East & Isles'", "4 = 'West'" } },
    };
    for (const auto& r : relabelled) {
        const auto it = std::find_if(variables.VariableList.begin(), variables.VariableList.end(),
            [&](const VariableInfo& v) { return v.name == QLatin1String(r.variable); });
        ASSERT_NE(it, variables.VariableList.end()) << r.variable;
        // The labels are changed in the opened project before the table is built, because the
        // headings take them over at that time. Codes stay as they are, so the cases are grouped
        // as before.
        it->valueLabels = r.labels;
    }
    // Set directly and not through crossWith(), for the same reason as in the first test: the
    // dialog has to be answered by combinePartyAndRegion().
    window->CrossWith->setCurrentIndex(window->CrossWith->findText(" Combine variables..."));
    window->CrossWhat->setCurrentIndex(0);
    combinePartyAndRegion();
    ASSERT_EQ(window->crossKind(), CrossKind::Combination);

    // The bubble plot's title names the combined variables (it read " Combine variables...").
    QString bubbleTitle;
    window->execDialog = [&bubbleTitle](QDialog& d) {
        if (auto* bubbles = qobject_cast<BubblePlotWindow*>(&d))
            bubbleTitle = bubbles->TitleBox->toPlainText();
        return int(QDialog::Accepted);
    };
    ShowBubblePlot(*window);
    window->execDialog = nullptr;
    EXPECT_TRUE(bubbleTitle.endsWith(QStringLiteral(" for PARTY & REGION"))) << bubbleTitle.toStdString();

    // Each column's conditions, from the values of its key.
    QHash<QString, QString> expected;
    int ambiguous = 0;
    for (int c = 0; c < window->state().table.columnCount(); ++c) {
        // A column's key holds the two codes with a tab between them, which no label can confuse.
        // The key of codes 2 and 1 gives "Left & Centre" and "North", the heading "Left & Centre &
        // North" and the filter PARTY, Left & Centre, REGION, North, joined by tabs.
        const QStringList key = window->state().table.columns()[size_t(c)].key.split(u'\t');
        ASSERT_GE(key.size(), 2);
        const QString party = GetValueLabel(variables, key[0], "PARTY", false);
        const QString region = GetValueLabel(variables, key[1], "REGION", false);
        const QString heading = window->CrossGrid->cell(c + 1, 0).trimmed();
        ASSERT_EQ(heading, party + " & " + region);
        expected.insert(heading, "PARTY\t" + party + "\tREGION\t" + region);
        // More than one " & " means that a label brought its own. The assertion below makes sure
        // such headings are present, or the test would prove nothing.
        ambiguous += heading.count(" & ") > 1;
    }
    ASSERT_GE(ambiguous, 4) << "headings with a label holding \" & \"";

    RecordedRetrieval retrieval;
    const QString item = window->CrossGrid->cell(0, 1);
    for (const QString& heading : expected.keys()) {
        retrieval.filters.clear();
        RetrieveCrosstabSelection(*window, { { item, heading } }, 0);
        ASSERT_EQ(retrieval.filters.size(), 1);
        EXPECT_EQ(retrieval.filters[0], expected[heading]) << "selected cells under " << heading.toStdString();
    }

    int searched = 0;
    // One function serves both windows opened below, telling them apart by their type. The
    // searches run in here, while the dialog exists. The checks are EXPECT_ because ASSERT_ cannot
    // be used in a function that returns a value, and value(0) gives an empty text when no request
    // was recorded.
    window->execDialog = [&](QDialog& d) {
        if (auto* chart = qobject_cast<SeriesChartWindow*>(&d)) {
            for (int p = 0; p < chart->data().pointCount(); ++p) {
                retrieval.filters.clear();
                chart->Search(0, p);
                const QString label = chart->data().labels[p];
                EXPECT_EQ(retrieval.filters.size(), 1) << label.toStdString();
                EXPECT_EQ(retrieval.filters.value(0), expected.value(label)) << "chart point " << label.toStdString();
                ++searched;
            }
        } else if (auto* deviation = qobject_cast<DeviationTableWindow*>(&d)) {
            StringGrid* g = deviation->WGrid;
            for (int col = 0; col < g->colCount(); ++col)
                for (int row = g->fixedRows(); row < g->rowCount(); ++row) {
                    const QString value = deviation->valueAt(col, row);
                    if (g->cell(col, row).isEmpty() || value.isEmpty())
                        continue;
                    retrieval.filters.clear();
                    // Grid rows count the heading rows, while the model behind the view starts
                    // after them, so fixedRows() is taken off. With one heading row, grid row 3 is
                    // model row 2. The search button acts on the current cell, which is why the
                    // cell is made current first.
                    g->setCurrentIndex(g->model()->index(row - g->fixedRows(), col));
                    deviation->SearchBtn->click();
                    EXPECT_EQ(retrieval.filters.size(), 1) << value.toStdString();
                    EXPECT_EQ(retrieval.filters.value(0), expected.value(value))
                        << "deviation cell " << value.toStdString();
                    ++searched;
                }
        }
        return int(QDialog::Rejected);
    };
    ShowCrosstabRowsChart(*window, { 1 });
    // A single row gives one series, with a point for each column. The headings are the keys of
    // the hash, so its size is the number of columns as long as no two headings are equal.
    EXPECT_EQ(searched, int(expected.size())) << "every point of the chart searched";
    searched = 0;
    ShowDeviationTable(*window);
    EXPECT_GT(searched, 0) << "a cell of the deviation table searched";
    window->execDialog = [this](QDialog& d) { return answer(d); };
}

// Covers how a date variable gets its period and how the list of displays follows the table: the
// residuals appear on request, and crossing with the case number takes the later entries away and
// falls back to counts.
TEST_F(CrosstabWindowTest, DisplayedValuesAndPeriods)
{
    analyse(false, true);
    // A date variable asks for its period once; months of three years give twelve columns.
    periodKind = int(PeriodKind::Months);
    const int before = dialogsShown;
    crossWith("DAY", 1);
    EXPECT_EQ(dialogsShown, before + 1);
    EXPECT_EQ(window->state().table.columnCount(), 12);
    EXPECT_EQ(window->CrossGrid->cell(1, 0), "January");
    window->DisplayStatChange();
    EXPECT_EQ(dialogsShown, before + 1) << "the period stays chosen for rebuilds";

    // Percent of cases with case occurrence, residuals with Ctrl held.
    window->DisplayStatDropDown(true);
    QStringList entries;
    for (int i = 0; i < window->DisplayStat->count(); ++i)
        entries.append(window->DisplayStat->itemText(i));
    EXPECT_EQ(entries,
        (QStringList { "Count", "Row percent", "Column percent", "Total percent", "Percent of cases",
            "Category percent", "Standardized Residual", "Adjusted Residual" }));
    window->DisplayStat->setCurrentIndex(2);
    window->DisplayStatChange();
    EXPECT_TRUE(window->CrossGrid->cell(1, 1).endsWith('%'));
    double column = 0;
    // The last character, the percent sign, is cut off before the number is read. Column percents
    // add up to 100, but every cell is rounded on its own, so the tolerance grows with the number
    // of rows.
    for (int r = 1; r < window->CrossGrid->rowCount(); ++r)
        column += window->CrossGrid->cell(1, r).chopped(1).toDouble();
    EXPECT_NEAR(column, 100, 0.05 * window->CrossGrid->rowCount());
    window->DisplayStat->setCurrentIndex(7);
    window->DisplayStatChange();
    EXPECT_EQ(window->display(), DisplayKind::AdjustedResidual);
    EXPECT_FALSE(window->CrossGrid->cell(1, 1).endsWith('%'));

    // Case number drops the displays beyond "Total percent".
    crossWith("<case number>", 1);
    EXPECT_EQ(window->DisplayStat->count(), 4);
    EXPECT_EQ(window->display(), DisplayKind::Count);
}

// Each display keeps every cell readable: a column is as wide as its widest value, so "12.50%" is not cut
// to "1..." after the counts it replaced; the statistic columns as well, upright or rotated headings.
TEST_F(CrosstabWindowTest, EveryDisplayedValueFitsItsColumn)
{
    analyse(false, true);
    crossWith("PARTY", 0);
    chooseStatistic(StatisticKind::ChiSquare);
    window->DisplayStatDropDown(true);
    const int displays = window->DisplayStat->count();
    ASSERT_GE(displays, 7) << "the counts, the percentages and the residuals";
    // Turned headings need less width than upright ones, so in this second round the cells
    // themselves have to keep the columns wide enough.
    for (const bool vertical : { false, true }) {
        window->isVertical->setChecked(vertical);
        window->isVerticalClick();
        for (int d = 0; d < displays; ++d) {
            window->DisplayStat->setCurrentIndex(d);
            window->DisplayStatChange();
            StringGrid* grid = window->CrossGrid;
            ASSERT_GT(grid->colCount(), window->state().table.columnCount() + 1) << "the statistic columns are shown";
            int checked = 0;
            for (int c = 1; c < grid->colCount(); ++c)
                for (int r = 1; r < grid->rowCount(); ++r) {
                    const QString text = grid->cell(c, r);
                    if (text.isEmpty())
                        continue;
                    ++checked;
                    // Strictly less, so that some room is left beside the text. The loop includes
                    // the statistic columns, which stay the same whichever display is chosen but
                    // share the grid.
                    EXPECT_LT(grid->textWidth(text), grid->colWidth(c))
                        << window->DisplayStat->currentText().toStdString() << (vertical ? ", vertical" : "")
                        << ": cell (" << c << ", " << r << ") \"" << text.toStdString() << "\"";
                }
            EXPECT_GT(checked, 0) << window->DisplayStat->currentText().toStdString();
        }
    }
}

// Rows the window selects or reads are the rows the user sees: the first item after a build, the row
// Find finds (and the next one on the next Find), the current row for keyword-in-context and Ctrl+Delete.
TEST_F(CrosstabWindowTest, CommandsActOnTheRowTheUserSees)
{
    analyse(false, true);
    crossWith("PARTY");
    StringGrid& grid = *window->CrossGrid;
    ASSERT_GT(grid.rowCount(), 4);
    EXPECT_EQ(window->selectedItems(), QStringList { grid.cell(0, 1) }) << "the first item is selected";
    EXPECT_EQ(grid.currentGridRow(), 1);

    QString shown;
    window->commands().keywordInContext = [&shown](const QString& item) { shown = item; };
    window->gridCommands().KeywordInContextClick();
    EXPECT_EQ(shown, grid.cell(0, 1));

    // Find the third item by its whole text, then a text that the second and fourth items start with; the
    // grid menu's Find is what the main window's Ctrl+F on the Crosstab page asks of the window.
    const QString third = grid.cell(0, 3);
    // Answers the Find dialog: sets the text and the whole-word box, then presses Find the given
    // number of times. The search goes through CrosstabPort, the interface the main window uses.
    // The captured arguments are used while findInTable() runs, so the function left in execDialog
    // must not be called later; the test replaces it once the searches are done.
    auto find = [this](const QString& text, bool wholeWord, int times) {
        window->execDialog = [&](QDialog& d) {
            auto* f = qobject_cast<FindDialog*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            EXPECT_EQ(f->Tag, 2);
            f->FindText->setText(text);
            f->isWholeWord->setChecked(wholeWord);
            for (int i = 0; i < times; ++i)
                emit f->findRequested();
            return int(QDialog::Accepted);
        };
        static_cast<CrosstabPort&>(*window).findInTable();
    };
    find(third, true, 1);
    EXPECT_EQ(window->selectedItems(), QStringList { third });
    EXPECT_EQ(grid.currentGridRow(), 3);
    // These texts are written into the grid and not into the items. They give two rows with a
    // common beginning, with a row between them that does not match. From row 1 the finds go to
    // row 2, then 4, then round to 2.
    grid.setCell(0, 2, "ZZFIND-A");
    grid.setCell(0, 4, "ZZFIND-B");
    grid.selectGridRow(1);
    find("ZZFIND", false, 1);
    EXPECT_EQ(grid.currentGridRow(), 2);
    find("ZZFIND", false, 1);
    EXPECT_EQ(grid.currentGridRow(), 4) << "the next Find goes on after the row found";
    find("ZZFIND", false, 1);
    EXPECT_EQ(grid.currentGridRow(), 2) << "and comes round to the top";
    window->execDialog = [this](QDialog& d) { return answer(d); };

    // Ctrl+Delete without a selection removes the current row's item, and only it.
    window->SortTableListChange();
    session.options().ShowLst = WordListChoice::Included;
    const QString current = grid.cell(0, 3), next = grid.cell(0, 4);
    grid.selectGridRow(3);
    // Clearing the selection leaves the current row where it is. The command then has no selected
    // item and has to fall back to row 3.
    grid.clearSelection();
    ASSERT_EQ(grid.currentGridRow(), 3);
    window->gridCommands().DeleteSelectedItems();
    EXPECT_EQ(session.lastOutcome().included->IndexOf(current), -1);
    EXPECT_GE(session.lastOutcome().included->IndexOf(next), 0);
}

// The limit lies between 200 and 201 items: with 201 the table waits for its button, with 200 it
// is built at once. The test pads the included words to 201 and later deletes one to stand on each
// side of the limit.
TEST_F(CrosstabWindowTest, BigTablesWaitForTheirButton)
{
    analyse(false, true);
    // 201 items: the table of other keywords waits.
    FastStringList& included = (*session.lastOutcome().included);
    for (int i = included.count(); i < 201; ++i) {
        const int index = included.add(QStringLiteral("EXTRA%1").arg(i));
        // Gives each added word one occurrence and one case. The second number is the case count
        // that the last check of this test reads back for UNION.
        included.SetIntPair(index, 1, 1.0);
        included.SetIntPair(index, 2, 1.0);
    }
    ASSERT_EQ(included.count(), 201);
    // A table is built first so that something is there to be left over; the empty cells checked
    // below would otherwise prove nothing.
    crossWith("PARTY");
    crossWith("<other keywords>");
    EXPECT_FALSE(window->RunCrosstab->isHidden());
    EXPECT_EQ(window->RunCrosstab->text(), "Compute 201 x 201 table");
    EXPECT_EQ(window->CrossGrid->rowCount(), 5);
    EXPECT_EQ(window->CrossGrid->colCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(window->CrossGrid->gridModel()->rowTexts(r).join(QString()), QString())
            << "the previous table is not left under the button, row " << r;
    EXPECT_FALSE(window->StatType->isEnabled());
    EXPECT_FALSE(window->PrintCrossBtn->isEnabled()) << "an empty grid is not printed";
    window->DisplayStatChange();
    EXPECT_EQ(window->CrossGrid->rowCount(), 5) << "other choices wait too";
    window->RunCrosstabClick();
    EXPECT_TRUE(window->RunCrosstab->isHidden());
    // 201 items and the heading row, and likewise for the columns with the item column.
    EXPECT_EQ(window->CrossGrid->rowCount(), 202);
    EXPECT_EQ(window->CrossGrid->colCount(), 202);
    // Co-occurrences by case: an item's own cell counts its cases (case occurrence).
    crossWith("PARTY", 1);
    // The window is moved to PARTY before the word is deleted, so that choosing the other keywords
    // again builds the table afresh from 200 items.
    included.Delete(included.IndexOf(QStringLiteral("EXTRA200")));
    crossWith("<other keywords>", 1);
    EXPECT_TRUE(window->RunCrosstab->isHidden()) << "200 items are built at once";
    const int union_ = gridRowOf("UNION");
    ASSERT_GT(union_, 0);
    // On the diagonal an item is crossed with itself, so the cell counts the cases that hold it,
    // the same number the list of included words keeps.
    EXPECT_EQ(window->CrossGrid->cell(union_, union_).toDouble(),
        included.GetStat(included.IndexOf(QStringLiteral("UNION")), 2));
}

// Follows the choices all the way round: from the window's controls into the option store, from
// there to the settings file, and after the store is emptied back from the file into a new window.
// mainWindowActivated() is the call that makes a new window take over the stored choices.
TEST_F(CrosstabWindowTest, SettingsSurviveARestart)
{
    analyse(false, true);
    crossWith("PARTY");
    window->CrossWhat->setCurrentIndex(1);
    // Fills the display list without the residuals; position 5, the category percents, exists in
    // this shorter list as well.
    window->DisplayStatDropDown(false);
    window->DisplayStat->setCurrentIndex(5);
    window->SortTableList->setCurrentIndex(2);
    window->TwoTails->setChecked(true);
    window->AbsFreq->setChecked(true);
    window->CGrid->setChecked(true);
    window->choiceSettings().store();
    SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
    const QByteArray ini = vxtest::readFile(session.program().ProgramSettingsFile);
    // Most choices are stored as list positions. Two are not: two tails are written as 2, with 1
    // for one tail, and the absolute frequencies are written the other way round, as
    // RelativeFreq=0.
    for (const char* line :
        { "Tabulate=1", "Display=5", "Sort by=2", "Probability=2", "RelativeFreq=0", "CGridlines=1", "Drop 2=" })
        EXPECT_TRUE(ini.contains(line)) << line << "\n" << ini.toStdString();

    // Puts the defaults back, so that what the next window shows can only have come from the file.
    // The check on the tails, back at 1, confirms that the store was really emptied.
    session.optionStore().reset();
    EXPECT_EQ(session.optionStore().intValue("CrossProbability"), 1);
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    CrosstabWindow restarted(session, mainState, runner(), runObserver());
    restarted.mainWindowActivated();
    EXPECT_EQ(restarted.CrossWhat->currentIndex(), 1);
    EXPECT_EQ(restarted.DisplayStat->currentIndex(), 5);
    EXPECT_EQ(restarted.SortTableList->currentIndex(), 2);
    EXPECT_TRUE(restarted.TwoTails->isChecked());
    EXPECT_TRUE(restarted.AbsFreq->isChecked());
    EXPECT_TRUE(restarted.CGrid->isChecked());

    // A sort by the statistic stored: the statistic is not kept, so the table comes back sorted by keyword
    // (it read "Statistics" over rows in keyword order).
    IniFile stored(session.program().ProgramSettingsFile);
    stored.writeInteger("Verbarix", "Sort by", int(SortOrder::Statistics));
    stored.save();
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    CrosstabWindow again(session, mainState, runner(), runObserver());
    again.mainWindowActivated();
    EXPECT_EQ(again.SortTableList->currentText(), "Keyword");

    // A position stored as -1 reads as the first entry.
    IniFile file(session.program().ProgramSettingsFile);
    file.writeInteger("Verbarix", "Tabulate", -1);
    file.save();
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    EXPECT_EQ(session.optionStore().intValue("CrossWhat"), 0);
}

namespace
{

// An interface language that renames the entries of the window's lists.
class FrenchChoices : public QTranslator
{
public:
    // A null text means "no translation", and Qt then shows the source text. That is returned for
    // other contexts and also for entries the table does not hold, so the remaining list entries
    // stay in English. The keys must match the source exactly, including a leading space.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QLatin1String(context) != QLatin1String("CrosstabChoices"))
            return {};
        static const QHash<QString, QString> french { { "<other keywords>", "<autres mots-clés>" },
            { "<case number>", "<numéro de cas>" }, { " Select variables...", " Sélectionner des variables..." },
            { " Combine variables...", " Combiner des variables..." }, { "Count", "Effectif" },
            { "Standardized Residual", "Résidu standardisé" }, { "Adjusted Residual", "Résidu ajusté" },
            { "Keyword", "Mot-clé" }, { "Chi-square", "Khi-deux" }, { "P (2-tails)", "P (bilatéral)" } };
        return french.value(QString::fromUtf8(source));
    }
};

} // namespace

// The lists show their entries in the interface language while the window acts on the entries
// themselves: the residuals, the combination and the case number are found in French as in English, and
// the stored choices are byte for byte the same whichever language showed them.
TEST_F(CrosstabWindowTest, ChoicesActAndAreStoredTheSameInEveryLanguage)
{
    analyse(false, true);
    // Makes the same choices in a fresh window and returns the settings file they lead to. The
    // window has to be new each time because its lists take their texts when they are filled. The
    // two files are compared at the end, so both walks must do exactly the same.
    const auto walk = [this](bool french) -> QByteArray {
        window = std::make_unique<CrosstabWindow>(session, mainState, runner(), runObserver());
        window->resize(1200, 700);
        window->execDialog = [this](QDialog& d) { return answer(d); };
        window->ResetIndepLists();
        const auto shown = [french](const char* english, const char* inFrench) {
            return QString::fromUtf8(french ? inFrench : english);
        };
        EXPECT_EQ(window->CrossWith->itemText(1), shown("<case number>", "<numéro de cas>"));
        EXPECT_EQ(window->SortTableList->itemText(0), shown("Keyword", "Mot-clé"));

        crossWith("PARTY", 1);
        window->DisplayStatDropDown(true);
        // Looks the entry up by its data, which is the same in every language; only the text
        // beside it is translated.
        const int adjusted = window->DisplayStat->findData(QStringLiteral("Adjusted Residual"));
        EXPECT_EQ(adjusted, 7);
        EXPECT_EQ(window->DisplayStat->itemText(adjusted), shown("Adjusted Residual", "Résidu ajusté"));
        window->DisplayStat->setCurrentIndex(adjusted);
        window->DisplayStatChange();
        EXPECT_EQ(window->display(), DisplayKind::AdjustedResidual);
        // Opening the list again keeps the residuals offered and chosen.
        window->DisplayStatDropDown(false);
        EXPECT_EQ(window->DisplayStat->count(), 8);
        EXPECT_EQ(window->DisplayStat->currentIndex(), adjusted);
        EXPECT_EQ(window->display(), DisplayKind::AdjustedResidual);

        chooseStatistic(StatisticKind::ChiSquare);
        EXPECT_EQ(window->StatType->currentText(), shown("Chi-square", "Khi-deux"));
        const int k = window->state().table.columnCount();
        EXPECT_EQ(window->CrossGrid->cell(k + 2, 0), shown("P (2-tails)", "P (bilatéral)"));
        window->SortTableListDropDown();
        window->SortTableList->setCurrentIndex(int(SortOrder::CaseOccurrence));

        window->CrossWith->setCurrentIndex(window->CrossWith->findData(QStringLiteral(" Combine variables...")));
        EXPECT_EQ(window->CrossWith->currentText(), shown(" Combine variables...", " Combiner des variables..."));
        combinePartyAndRegion();
        EXPECT_EQ(window->crossKind(), CrossKind::Combination);

        // Stored before the step to the case number below, which would change the display: the
        // adjusted residual is not offered there, and the file would no longer say Display=7.
        window->choiceSettings().store();
        SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
        const QByteArray ini = vxtest::readFile(session.program().ProgramSettingsFile);

        window->CrossWith->setCurrentIndex(window->CrossWith->findData(QStringLiteral("<case number>")));
        window->CrossWithChange();
        EXPECT_EQ(window->crossKind(), CrossKind::CaseNumber);
        return ini;
    };
    const QByteArray english = walk(false);
    FrenchChoices french;
    // Installed for the second walk alone and removed before the files are compared, so other
    // tests run without it.
    QCoreApplication::installTranslator(&french);
    const QByteArray inFrench = walk(true);
    QCoreApplication::removeTranslator(&french);
    EXPECT_TRUE(english.contains("Display=7")) << english.toStdString();
    EXPECT_TRUE(english.contains("Sort by=2")) << english.toStdString();
    EXPECT_EQ(inFrench, english);
}

// " Select variables..." offers the project's variables as they are when it is chosen: a variable made
// after an earlier showing is among them, ticked as the chosen variables say.
TEST_F(CrosstabWindowTest, SelectVariablesOffersAVariableMadeSinceTheLastShowing)
{
    analyseWith({ "SPEECH" }, { "PARTY" }, false, false, 0);
    QStringList offered;
    QStringList ticked;
    // Notes what the dialog offers and what is ticked, then cancels. Cancelling matters: the last
    // check wants the project's choice untouched by the two showings.
    window->execDialog = [&](QDialog& d) {
        if (auto* choice = qobject_cast<IndependentVariablesDialog*>(&d)) {
            offered.clear();
            for (int i = 0; i < choice->IndepListBox->count(); ++i)
                offered << choice->IndepListBox->item(i)->text();
            ticked = choice->checkedNames();
        }
        return int(QDialog::Rejected);
    };
    crossWith(" Select variables...");
    EXPECT_TRUE(offered.contains("REGION")) << offered.join(",").toStdString();
    EXPECT_FALSE(offered.contains("LATER"));
    EXPECT_EQ(ticked, QStringList { "PARTY" });

    // 0 reports success. The new variable belongs to the project but is not among the chosen ones,
    // so it has to be offered without a tick.
    ASSERT_EQ(session.data().CreateVariable(session.project(), QString(), "LATER", "Double,8,2,NULL"), 0);
    // Emptied so that names left from the first showing cannot pass for the second if the dialog
    // does not come up.
    offered.clear();
    crossWith(" Select variables...");
    EXPECT_TRUE(offered.contains("LATER")) << offered.join(",").toStdString();
    EXPECT_TRUE(offered.contains("REGION"));
    EXPECT_EQ(ticked, QStringList { "PARTY" });
    EXPECT_EQ(session.project().IndependentVariables, QStringList { "PARTY" }) << "Cancel keeps the choice";
}

// Moves the window into a page and out again, then draws the docked window with turned headings
// and looks for dark pixels where the items and the counts should be. The window stays hidden
// until the page is shown, so the headings are turned and measured after that.
TEST_F(CrosstabWindowTest, DocksDetachesAndDrawsItsTable)
{
    analyse(false, true);
    QWidget page;
    page.resize(1200, 700);
    window->Attach(&page);
    EXPECT_TRUE(window->docked());
    EXPECT_EQ(window->parentWidget(), &page);
    window->Detach();
    EXPECT_FALSE(window->docked());
    EXPECT_TRUE(window->isWindow());
    window->Attach(&page);
    page.show();
    crossWith("PARTY");
    window->isVertical->setChecked(true);
    window->isVerticalClick();
    EXPECT_EQ(window->CrossGrid->tag(), -9);
    EXPECT_TRUE(window->CrossGrid->look().rotated);
    EXPECT_GT(window->CrossGrid->rowHeight(0), window->CrossGrid->rowHeight(1))
        << "the heading row fits the turned texts";
    // Lets the pending layout and paint events run, so that the picture shows the final sizes.
    QApplication::processEvents();
    const QImage shot = page.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(QStringLiteral("crosstab-window.png")));
    StringGrid* grid = window->CrossGrid;
    // Looks at one column over a height of five ordinary rows. The picture is of the page and not
    // of the grid, so the page is passed along to place the column in it.
    auto darkPixelsIn
        = [&](int col) { return vxtest::darkPixelsInColumn(shot, page, *grid, col, 5 * grid->rowHeight(1)); };
    EXPECT_GT(darkPixelsIn(0), 20) << "items drawn";
    EXPECT_GT(darkPixelsIn(1), 10) << "counts drawn";
    // A widget deletes its children, and the page goes at the end of this function while the
    // fixture still owns the window. Detaching it first leaves the window with one owner.
    window->Detach();
}

// "Keep" shows while the project's report store is open (as the program gives the project one) and hides
// once it is closed.
TEST_F(CrosstabWindowTest, KeepFollowsTheProjectsReportStore)
{
    session.data().projectFiles().setReportStore(std::make_unique<ProjectReportStoreLink>(session.data()));
    analyse(false, true);
    // Open comes first because the loop closes the store in its second round and does not open it
    // again. The button is refreshed by CheckCrosstabButtons() after each change.
    for (const bool open : { true, false }) {
        if (!open)
            session.data().projectFiles().reportStore().close();
        ASSERT_EQ(session.data().projectFiles().reportStore().isOpen(), open);
        window->CheckCrosstabButtons();
        EXPECT_EQ(window->Keep2->isHidden(), !open) << (open ? "with" : "without") << " the store";
    }
}

// Runs when the platform is xcb, which CrosstabXvfb below arranges by starting this test again
// under Xvfb. In an ordinary offscreen run it is skipped.
TEST_F(CrosstabWindowTest, ScreenshotUnderX11)
{
    if (qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "runs only on X11 (started under Xvfb by CrosstabXvfb)";
    analyse(false, true);
    window->show();
    crossWith("PARTY");
    chooseStatistic(StatisticKind::ChiSquare);
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    shot.save(vxtest::binaryPath(QStringLiteral("crosstab-window-xvfb.png")));
    int dark = 0;
    // Looks at every second pixel in both directions, about a quarter of the picture, which is
    // enough to tell a drawn window from an empty one.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200) << "the tool bar and the table are drawn";
    window->Detach();
    EXPECT_TRUE(window->isWindow());
}

// Starts ScreenshotUnderX11 in another process under Xvfb and judges it by its result. It does not
// use the fixture, since the window lives in the other process.
TEST(CrosstabXvfb, WindowUnderXvfb)
{
    const vxtest::ProcessResult r = vxtest::rerunUnderXvfb("CrosstabWindowTest.ScreenshotUnderX11", 180000);
    if (!r.err.isEmpty())
        GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    // The exit code is not enough: a run whose test was skipped also ends with 0. The summary line
    // counts one passed test only when the screenshot test really ran.
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test")) << r.out.toStdString();
}

// A run that includes no word (each word too rare for the minimum asked) shows an empty table: the first
// row of the table before stayed, and Save wrote it.
TEST_F(CrosstabWindowTest, ARunWithoutItemsKeepsNoRowOfTheTableBefore)
{
    // The first table has to hold counts, or there would be nothing that could be left behind. The
    // second run uses the same window and project, so the empty table takes the place of a full
    // one.
    analyse(false, false);
    crossWith("PARTY", 0);
    ASSERT_FALSE(window->CrossGrid->cell(1, 1).isEmpty());
    // No word of the project occurs this often, so the run includes none. The option is changed in
    // the store and takes effect with runAnalysis().
    session.optionStore().setValue("MinStat", 100000000);
    runAnalysis();
    ASSERT_TRUE(session.lastOutcome().included->isEmpty());
    crossWith("PARTY", 0);
    // The grid keeps one row under its heading even without items, which makes two rows. That row
    // is where old texts could remain, so each of its cells is checked, the item column included.
    ASSERT_EQ(window->CrossGrid->rowCount(), 2);
    for (int c = 0; c < window->CrossGrid->colCount(); ++c)
        EXPECT_TRUE(window->CrossGrid->cell(c, 1).isEmpty()) << c << " " << window->CrossGrid->cell(c, 1).toStdString();
}

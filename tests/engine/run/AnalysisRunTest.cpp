// The analysis run over a small project: word lists, case counts, TF-IDF and the collection statistics
// checked against an independent count, weighting and missing values, duplicates, sampling, the cut
// to the first words, Stop and re-entry.
#include "RunTestEnv.h"

#include "ProgramProject.h"
#include "common/ui/ProgramProgress.h"
#include "engine/model/LemmaExceptions.h"
#include "engine/preprocess/PreprocessingRoutine.h"
#include "engine/preprocess/PythonRoutine.h"
#include "engine/run/CaseSource.h"
#include "engine/run/EngineSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cmath>

using namespace vx;
using namespace vxtest;

namespace
{

// [case number, weight, text of both document variables] for the independent count.
QJsonArray countInput(const QList<FixtureCase>& cases, const QList<int>& numbers, bool weighted)
{
    QJsonArray out;
    for (int n : numbers) {
        const FixtureCase& c = cases[n - 1];
        out.append(QJsonArray { n, weighted ? c.weight : 1.0, c.doc + QStringLiteral("\n") + c.note });
    }
    return out;
}

using AnalysisRun = RunTestEnv;

TEST_F(AnalysisRun, WordListsCountsAndStatisticsMatchAnIndependentCount)
{
    const QList<FixtureCase> cases = fixtureCases();
    openProject(cases);
    runAnalysis();

    const QJsonObject counts = pythonCounts(countInput(cases, { 1, 2, 3, 4, 5, 6 }, false));
    expectIncludedMatches(counts);
    EXPECT_EQ(session.lastOutcome().leftover->count(), 0) << "every added word left the leftover list";
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    EXPECT_EQ(session.lastOutcome().results.SkippedCaseCount, 0);
    EXPECT_EQ(session.lastOutcome().results.NonEmptyCaseCount, 5);
    EXPECT_FALSE(session.project().SettingsChanged);
    EXPECT_FALSE(session.runs().RunInProgress);
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, counts.value(QStringLiteral("tokens")).toDouble());

    // "THE" occurs in cases 1, 3 and 5.
    const int the = session.lastOutcome().included->IndexOf(u"THE");
    ASSERT_GE(the, 0);
    EXPECT_EQ(session.lastOutcome().included->GetStat(the, 2), 3.0);
    EXPECT_EQ(session.lastOutcome().included->GetStat(the, 1), 8.0);
    EXPECT_NEAR(session.lastOutcome().included->GetStat(the, 5), 8 * std::log10(2.0), 1e-12);

    // Per case word counts (case number -> tokens) and per variable token totals.
    const QList<int> expectedWords = { 12, 5, 11, 0, 11, 3 };
    ASSERT_EQ((*session.lastOutcome().results.CaseWordCounts).count(), 6);
    for (int n = 1; n <= 6; ++n) {
        const int i = (*session.lastOutcome().results.CaseWordCounts).IndexOf(QString::number(n));
        ASSERT_GE(i, 0);
        EXPECT_EQ((*session.lastOutcome().results.CaseWordCounts).object(i), expectedWords[n - 1]) << "case " << n;
    }
    ASSERT_EQ(session.lastOutcome().results.VariableTokenTotals.size(), 3);
    EXPECT_EQ(session.lastOutcome().results.VariableTokenTotals[0], 34.0);
    EXPECT_EQ(session.lastOutcome().results.VariableTokenTotals[1], 8.0);

    // The independent variable's values: summed word counts, number of cases, case numbers.
    ASSERT_EQ(session.lastOutcome().results.IndependentValueLists.size(), size_t(1));
    const FastStringList& groups = *session.lastOutcome().results.IndependentValueLists[0];
    struct Row {
        const char* value;
        double words, cases;
        QList<qint32> numbers;
    } rows[] = { { "", 11, 1, { 5 } }, { "A", 23, 2, { 1, 3 } }, { "B", 5, 2, { 2, 4 } }, { "C", 3, 1, { 6 } } };
    ASSERT_EQ(groups.count(), 4);
    for (const Row& r : rows) {
        const int i = groups.IndexOf(QString::fromUtf8(r.value));
        ASSERT_GE(i, 0) << r.value;
        EXPECT_EQ(groups.GetStat(i, 1), r.words) << r.value;
        EXPECT_EQ(groups.GetStat(i, 2), r.cases) << r.value;
        EXPECT_EQ(groups.record(i)->caseNumbers, r.numbers) << r.value;
    }

    // The report, categorization off: ends with the word coverage. Its numbers are for a person to
    // read: in the user's locale.
    const QString& report = session.lastOutcome().report.CollectionStatisticsText;
    const QLocale locale;
    EXPECT_TRUE(report.startsWith(QStringLiteral("COLLECTION STATISTICS\r\n"
                                                 "     Total number of cases: 6\r\n"
                                                 "     Total number of non-empty cases: 5\r\n"
                                                 "     Total number of paragraphs: 11\r\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("     Total number of words (token): 42\r\n")));
    const int types = counts.value(QStringLiteral("words")).toObject().size();
    EXPECT_TRUE(report.contains(QStringLiteral("     Total number of word forms (type): %1\r\n").arg(types)));
    EXPECT_TRUE(
        report.contains(QStringLiteral("     Type/Token Ratio: %1\r\n").arg(locale.toString(types / 42.0, 'f', 3))));
    EXPECT_TRUE(report.contains(QStringLiteral("     Words per non-empty case: 8\r\n")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\nPERFORMANCE\r\n     Processing time: ")));
    EXPECT_TRUE(report.contains(QStringLiteral("\r\n\r\nWORD COVERAGE\r\n")));
    EXPECT_TRUE(report.endsWith(
        QStringLiteral("     Percentage of words not excluded: %1%").arg(locale.toString(0.0, 'f', 1))));

    EXPECT_TRUE(window.m_pages.cooccurrenceTab);
    EXPECT_TRUE(window.m_pages.classificationTab);
    EXPECT_TRUE(QFileInfo::exists(WorkDatabaseName(session.program().WorkFolder, 0)));
}

// Documents stored as document values (read where they are converted, after the cursor has moved on)
// give the run that the same texts in a text column give: the same words, counts and cases.
TEST_F(AnalysisRun, DocumentValuesGiveTheRunOfTheSameTexts)
{
    // Enough cases for the read-ahead to convert them in groups on other threads.
    QList<FixtureCase> cases;
    for (int round = 0; round < 60; ++round)
        for (FixtureCase c : fixtureCases()) {
            c.doc += QStringLiteral(" round%1").arg(QChar(u'a' + round % 26));
            cases << c;
        }
    struct Snapshot {
        QStringList included;
        QList<qintptr> caseWords;
        QVector<double> variableTotals;
        double tokens = 0;
    };
    auto snapshot = [this] {
        Snapshot s;
        for (int i = 0; i < session.lastOutcome().included->count(); ++i)
            s.included << QStringLiteral("%1 %2 %3")
                              .arg(session.lastOutcome().included->at(i))
                              .arg(session.lastOutcome().included->GetStat(i, 1))
                              .arg(session.lastOutcome().included->GetStat(i, 2));
        for (int i = 0; i < (*session.lastOutcome().results.CaseWordCounts).count(); ++i)
            s.caseWords << (*session.lastOutcome().results.CaseWordCounts).object(i);
        s.variableTotals = session.lastOutcome().results.VariableTokenTotals;
        s.tokens = session.lastOutcome().report.RunTotals.TotalTokens;
        return s;
    };
    openProject(cases);
    runAnalysis();
    const Snapshot text = snapshot();
    ASSERT_GT(text.tokens, 0);
    vx::CloseThefile(vxtest::programProject(session));
    openProject(cases, true);
    runAnalysis();
    const Snapshot documents = snapshot();
    EXPECT_EQ(documents.included, text.included);
    EXPECT_EQ(documents.caseWords, text.caseWords);
    EXPECT_EQ(documents.variableTotals, text.variableTotals);
    EXPECT_EQ(documents.tokens, text.tokens);
}

TEST_F(AnalysisRun, WeightsAndMissingValues)
{
    const QList<FixtureCase> cases = fixtureCases();
    openProject(cases);
    // SCORE 9 is a declared missing value; case 3 has no score, case 5 no group.
    session.project().IndependentVariables = { QStringLiteral("GROUP"), QStringLiteral("SCORE") };
    ASSERT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("SCORE")), nullptr);
    FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"))->missing1 = QStringLiteral("9");
    TextProcessingOptions& o = session.options();
    o.NewIncludeMissing = false;
    o.WeightVarItems = { QStringLiteral("None"), QStringLiteral("W") };
    o.WeightVarList = 1;
    runAnalysis();

    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 3);
    EXPECT_EQ(session.lastOutcome().results.SkippedCaseCount, 3);
    expectIncludedMatches(pythonCounts(countInput(cases, { 1, 2, 4 }, true)));
    // Word count of a case = its tokens x its weight.
    const int i = (*session.lastOutcome().results.CaseWordCounts).IndexOf(u"2");
    ASSERT_GE(i, 0);
    EXPECT_EQ((*session.lastOutcome().results.CaseWordCounts).object(i), 10);
    EXPECT_EQ((*session.lastOutcome().results.CaseWordCounts).count(), 3);
    const FastStringList& scores = *session.lastOutcome().results.IndependentValueLists[1];
    EXPECT_EQ(scores.count(), 3);
    EXPECT_EQ(scores.IndexOf(u"9"), -1) << "a case with a missing value adds nothing";
    EXPECT_TRUE(session.lastOutcome().report.CollectionStatisticsText.contains(
        QStringLiteral("     Total number of cases: 3\r\n")));
}

TEST_F(AnalysisRun, DuplicateDocumentsAndParagraphs)
{
    openProject(fixtureCases());
    TextProcessingOptions& o = session.options();
    o.RemoveDuplicates = true;
    o.isDuplicateDocuments = true;
    runAnalysis();
    // Case 3's document repeats case 1's: it is dropped, the case stays non-empty through its note.
    EXPECT_EQ(session.lastOutcome().results.DuplicateCount, 1);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    EXPECT_EQ(session.lastOutcome().results.NonEmptyCaseCount, 5);
    EXPECT_EQ(session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"SAT"), 1), 1.0);
    EXPECT_TRUE(session.lastOutcome().report.CollectionStatisticsText.contains(
        QStringLiteral("     Duplicate documents: 1\r\n")));

    o.isDuplicateDocuments = false;
    runAnalysis();
    // Paragraphs: both lines of case 3 and "The dog barked." of case 5 are masked.
    EXPECT_EQ(session.lastOutcome().results.DuplicateCount, 3);
    EXPECT_EQ(session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"BARKED"), 1), 1.0);
    EXPECT_EQ(session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"MAT"), 1), 2.0);
    EXPECT_TRUE(session.lastOutcome().report.CollectionStatisticsText.contains(
        QStringLiteral("     Duplicate paragraphs: 3\r\n")));
    EXPECT_FALSE(session.lastOutcome().report.CollectionStatisticsText.contains(QStringLiteral("Duplicate documents")));
}

TEST_F(AnalysisRun, FirstWordsCut)
{
    openProject({ { "one two three four five six seven eight nine ten eleven twelve\r\nnext line", "", "A", 1, 1 } });
    TextProcessingOptions& o = session.options();
    o.isStripping = true;
    o.StripNbWords = 10;
    o.StripToParagraph = false;
    runAnalysis();
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, 10.0);
    o.StripToParagraph = true;
    runAnalysis();
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, 12.0) << "the cut reaches the end of the line";
}

TEST_F(AnalysisRun, StoppedRunLeavesThePreviousResults)
{
    openProject(fixtureCases());
    runAnalysis();
    const QStringList words = session.lastOutcome().included->strings();
    const QString report = session.lastOutcome().report.CollectionStatisticsText;
    const double tokens = session.lastOutcome().report.RunTotals.TotalTokens;
    const double catFrequency
        = session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"CAT"), 1);

    // A second run with other options; Stop is pressed while case 2 is read (as the progress window
    // lets a click through), so the loop ends after case 2.
    session.options().ForceExclude = true;
    session.options().MinStat2 = 3;
    int texts = 0;
    TappedReader reader(session);
    reader.tap = [this, &texts](const QString&) {
        if (++texts == 3)
            PressProgressStop(session.progress());
    };
    EXPECT_FALSE(runAnalysis(reader));
    EXPECT_EQ(texts, 4);

    EXPECT_TRUE(session.project().SettingsChanged) << "the results are marked stale";
    EXPECT_FALSE(session.runs().RunInProgress);
    EXPECT_EQ(session.lastOutcome().included->strings(), words);
    EXPECT_EQ(
        session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"CAT"), 1), catFrequency);
    EXPECT_EQ(session.lastOutcome().report.CollectionStatisticsText, report);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    EXPECT_EQ((*session.lastOutcome().results.CaseWordCounts).count(), 6);
    EXPECT_EQ(session.lastOutcome().results.IndependentValueLists.size(), size_t(1));
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, tokens);
    // The engine still answers for the previous run.
    EXPECT_EQ(double(ContentAnalysis_NumberOfTokens(0)), tokens);

    // Run again to the end: the new options apply.
    EXPECT_TRUE(runAnalysis());
    EXPECT_FALSE(session.project().SettingsChanged);
    EXPECT_LT(session.lastOutcome().included->count(), words.size());
    EXPECT_EQ(double(ContentAnalysis_NumberOfTokens(0)), tokens);
}

// A stopped run says so on the status line, with the cases and words it had read, and what the lists hold
// meanwhile; the note stays until a run completes. Stop is pressed while case 2 is read.
TEST_F(AnalysisRun, StoppedRunSaysWhatItCountedUntilAFullRun)
{
    openProject(fixtureCases());
    session.progress().FilteredCaseCount = 0;
    session.lastOutcome().results = RunResults {};
    session.runs().Stopped = {};
    const struct {
        const char* name;
        bool completedBefore;
        const char* meanwhile;
    } cases[] = {
        { "first run stopped", false, " No results until a full run." },
        { "stopped after a completed run", true, " The lists are those of the last complete run until a full run." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int texts = 0;
        TappedReader reader(session);
        reader.tap = [this, &texts](const QString&) {
            if (++texts == 3)
                PressProgressStop(session.progress());
        };
        runAnalysis(reader);
        const StoppedRun& stopped = session.runs().Stopped;
        EXPECT_TRUE(stopped.stopped);
        EXPECT_EQ(stopped.casesRead, 2);
        EXPECT_EQ(stopped.caseTotal, 6);
        // Cases 1 and 2 hold 12 and 5 words (the independent count of the first test).
        EXPECT_EQ(stopped.words, 17.0);
        EXPECT_EQ(stopped.previousResults, c.completedBefore);
        const QString note = QStringLiteral("Stopped after 2 of 6 cases, 17 words counted.") + QLatin1String(c.meanwhile);
        EXPECT_EQ(StoppedRunNote(stopped), note);
        ASSERT_FALSE(reporter.statusTexts.isEmpty());
        EXPECT_EQ(reporter.statusTexts.last(), note);

        // A full run ends the note.
        runAnalysis();
        EXPECT_FALSE(session.runs().Stopped.stopped);
        EXPECT_EQ(StoppedRunNote(session.runs().Stopped), QString());
        EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    }
}

// Stop pressed while a Python routine works ends the run and the routine's process; the next run of the
// same session starts the routine afresh and completes with the routine's texts. (The routine's start
// honours the stop flag, which the stopped run left set.)
TEST_F(AnalysisRun, ARunStoppedInItsPythonRoutineRunsAgainInTheSameSession)
{
    const QString proof = dir.filePath(QStringLiteral("proof")) + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(proof));
    QFile::setPermissions(proof, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    session.program().SpellingFolder = proof;
    {
        QFile f(proof + QStringLiteral("Marked.exp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PYTHON]\ndef preprocessText(text):\n    return 'marker ' + text\n");
    }
    struct RoutineOff {
        Session& session;
        ~RoutineOff()
        {
            session.options().PreprocessingActive = false;
            session.preprocessing().reset();
        }
    } routineOff { session };
    session.preprocessing().reset();
    installPythonRoutineHooks(session.preprocessing(), (*session.python()), reporter);
    session.options().PreprocessingActive = true;
    session.options().PreprocessingList = QStringLiteral("Marked");
    openProject(fixtureCases());

    int texts = 0;
    TappedReader reader(session);
    reader.tap = [this, &texts](const QString&) {
        if (++texts == 3)
            PressProgressStop(session.progress());
    };
    EXPECT_FALSE(runAnalysis(reader));
    EXPECT_TRUE(session.runs().Stopped.stopped);
    EXPECT_EQ(session.runs().Stopped.casesRead, 2);

    ASSERT_TRUE(runAnalysis()) << dialogs.shownTexts().join('|').toStdString();
    EXPECT_FALSE(session.runs().Stopped.stopped);
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    // Every one of the twelve texts (two variables of six cases) went through the routine: the 42 words
    // of the fixture and one marker each.
    ASSERT_GE(session.lastOutcome().included->IndexOf(u"MARKER"), 0);
    EXPECT_EQ(session.lastOutcome().included->GetStat(session.lastOutcome().included->IndexOf(u"MARKER"), 1), 12.0);
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, 54.0);
    EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join('|').toStdString();
    EXPECT_TRUE(reporter.messages.isEmpty()) << reporter.messages.join('|').toStdString();
}

TEST_F(AnalysisRun, StopClickedBetweenProgressDisplaysIsHonouredAtOnce)
{
    // Dialogs that let pending events run, as the real progress window does.
    struct LiveDialogs : ScriptedDialogs {
        void processEvents() override { QCoreApplication::processEvents(); }
    } live;
    ScopedUserDialogs scopedLive(live);
    openProject(fixtureCases());
    // Each text takes 40 ms: the twelve texts of the run fit inside one progress interval, so only the
    // event processing between the displays can let the click through.
    session.runs().RunProgressIntervalMs = 500;
    QElapsedTimer sinceClick;
    qint64 lastTextAfterClick = -1;
    int texts = 0;
    TappedReader reader(session);
    reader.tap = [&](const QString&) {
        ++texts;
        if (sinceClick.isValid())
            lastTextAfterClick = sinceClick.elapsed();
        QThread::msleep(40);
    };
    QTimer::singleShot(100, [&] {
        sinceClick.start();
        PressProgressStop(session.progress());
    });
    runAnalysis(reader);
    ASSERT_TRUE(sinceClick.isValid()) << "the click was never let through";
    EXPECT_LT(texts, 12) << "the run stopped before its end";
    EXPECT_LT(lastTextAfterClick, 200) << "the last text was read within 0.2 s of the click";
    EXPECT_TRUE(session.project().SettingsChanged);
}

TEST_F(AnalysisRun, ARunRequestedDuringARunIsIgnored)
{
    openProject(fixtureCases());
    int nested = 0;
    TappedReader reader(session);
    reader.tap = [&](const QString&) {
        if (nested++ == 0) {
            EXPECT_TRUE(session.runs().RunInProgress);
            // As a click on "Recompute statistics" while the progress window lets events run.
            EXPECT_FALSE(runAnalysis());
        }
    };
    EXPECT_TRUE(runAnalysis(reader));
    EXPECT_EQ(nested, 12) << "one text per variable and case, none from a second run";
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 6);
    EXPECT_EQ(session.lastOutcome().report.RunTotals.TotalTokens, 42.0);
}

TEST_F(AnalysisRun, RandomSampleSkipsZeroToTwiceNMinusOneCases)
{
    QList<FixtureCase> many;
    for (int i = 0; i < 200; ++i)
        many.append({ QStringLiteral("word%1 text").arg(i), "", "A", 1, 1 });
    openProject(many);
    session.options().SampleOnly = true;
    session.options().SkipSize = 5;
    session.sampleRandom().seed(7);
    runAnalysis();
    QList<int> numbers;
    for (int i = 0; i < (*session.lastOutcome().results.CaseWordCounts).count(); ++i)
        numbers << (*session.lastOutcome().results.CaseWordCounts).at(i).toInt();
    std::sort(numbers.begin(), numbers.end());
    ASSERT_GT(numbers.size(), 10);
    EXPECT_LT(numbers.size(), 100);
    EXPECT_LE(numbers.first(), 10);
    for (int i = 1; i < numbers.size(); ++i) {
        EXPECT_GE(numbers[i] - numbers[i - 1], 1);
        EXPECT_LE(numbers[i] - numbers[i - 1], 10);
    }
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, numbers.size());
}

TEST_F(AnalysisRun, CategoriesFromTheDictionary)
{
    openProject(fixtureCases());
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    o.ExclusionActive = true;
    window.m_sources.exclusionItems = { QStringLiteral("the"), QStringLiteral("  "), QStringLiteral("a") };
    window.m_sources.tree.add(QStringLiteral("ANIMALS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("DOG* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("BIRDS"), 0);
    window.m_sources.tree.add(QStringLiteral("BIRD* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("FISH"), 0);
    window.m_sources.tree.add(QStringLiteral("SALMON* (1)"), 1);
    runAnalysis();

    EXPECT_EQ(session.lastOutcome().emptyCategories, QStringList({ "FISH" })) << "the category no text met";
    EXPECT_EQ(window.m_sources.exclusionItems, QStringList({ "the", "a" })) << "blank items leave the list";
    ASSERT_EQ(session.lastOutcome().included->strings(), QStringList({ "ANIMALS", "BIRDS" }));
    const FastStringList& inc = (*session.lastOutcome().included);
    EXPECT_EQ(inc.GetStat(0, 1), 12.0); // CAT x7 (CATS included), DOG x5 (DOGS included)
    EXPECT_EQ(inc.GetStat(0, 2), 5.0);
    EXPECT_EQ(inc.GetStat(0, 3), 0.0) << "a category of the engine";
    EXPECT_NEAR(inc.GetStat(0, 5), 12.0 * std::log10(6.0 / 5.0), 1e-12);
    EXPECT_EQ(inc.GetStat(1, 1), 3.0);
    EXPECT_EQ(session.lastOutcome().leftover->IndexOf(u"THE"), -1) << "excluded";
    EXPECT_GE(session.lastOutcome().leftover->IndexOf(u"MAT"), 0);
    EXPECT_TRUE(QFileInfo::exists(session.program().WorkFolder + QStringLiteral("dict.txt")));
    EXPECT_TRUE(session.lastOutcome().report.CollectionStatisticsText.contains(
        QStringLiteral("\r\n\r\nDICTIONARY COVERAGE\r\n")));
    EXPECT_TRUE(window.m_pages.autocodeButton);

    // Categorization off: no dictionary reaches the engine and "dict.txt" goes.
    o.CategorizationActive = false;
    o.MinStat = 1;
    runAnalysis();
    EXPECT_FALSE(QFileInfo::exists(session.program().WorkFolder + QStringLiteral("dict.txt")));
    EXPECT_EQ(session.lastOutcome().included->IndexOf(u"ANIMALS"), -1);
    EXPECT_GE(session.lastOutcome().included->IndexOf(u"CAT"), 0);
    EXPECT_TRUE(session.lastOutcome().emptyCategories.isEmpty());
}

// The overlap question of a run goes to its observer: its answer decides whether the run goes on; the
// run's compilation reports it, and nothing is asked once overlaps are allowed.
TEST_F(AnalysisRun, TheObserverAnswersTheOverlapQuestion)
{
    openProject(fixtureCases());
    TextProcessingOptions& o = session.options();
    o.CategorizationActive = true;
    o.ForceInclude = CheckState::Unchecked;
    window.m_sources.tree.add(QStringLiteral("PETS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    window.m_sources.tree.add(QStringLiteral("ANIMALS"), 0);
    window.m_sources.tree.add(QStringLiteral("CAT* (1)"), 1);
    struct Case {
        const char* name;
        bool viaQuestion; // the observer's overlapQuestion answers, else its m_overlapAnswer
        OverlapAnswer answer;
        bool completed;
    };
    const Case cases[] = {
        { "unanswered: cancelled", false, OverlapAnswer::CancelAnalysis, false },
        { "review", true, OverlapAnswer::ReviewDuplicates, false },
        { "enable overlap", true, OverlapAnswer::EnableOverlap, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o.Overlap = false;
        QStringList asked;
        window.overlapQuestion = nullptr;
        window.m_overlapAnswer = c.answer;
        if (c.viaQuestion) {
            window.m_overlapAnswer = OverlapAnswer::CancelAnalysis;
            window.overlapQuestion = [&asked, &c](const QString& message) {
                asked << message;
                return int(c.answer);
            };
        }
        session.progress().StopRequested = false;
        EXPECT_EQ(runAnalysis(), c.completed);
        if (c.viaQuestion)
            EXPECT_EQ(asked, QStringList { QStringLiteral("1 overlap(s) in dictionary.") });
        EXPECT_EQ(session.runs().LastCompileOutcome.overlapAnswer, c.answer);
        EXPECT_EQ(session.runs().LastCompileOutcome.overlapCount, 1);
        EXPECT_EQ(session.lastOutcome().included->IndexOf(u"PETS") >= 0, c.completed);
    }
    // Overlaps allowed: the run asks nothing.
    o.Overlap = true;
    int questions = 0;
    window.overlapQuestion = [&questions](const QString&) { return ++questions, int(OverlapAnswer::CancelAnalysis); };
    session.progress().StopRequested = false;
    EXPECT_TRUE(runAnalysis());
    EXPECT_EQ(questions, 0);
    window.overlapQuestion = nullptr;
}

TEST_F(AnalysisRun, SecondarySessionAndRestoringTheMainOne)
{
    openProject(fixtureCases());
    runAnalysis();
    const QStringList mainWords = session.lastOutcome().included->strings();

    // A window's own session: its instance, its dictionary, its work database, no criteria.
    session.runs().EngineInstanceNumber = EngineInstance::Topics;
    session.runs().SecondaryDictionaryLines = { QStringLiteral("BIRDS\tBIRD*\t1") };
    session.runs().SecondaryEngineHandle = ContentAnalysis_Create();
    ContentAnalysis_SetDefaultInstanceId(session.runs().SecondaryEngineHandle);
    runAnalysis();
    EXPECT_EQ(session.lastOutcome().included->strings(), QStringList({ "BIRDS" }));
    EXPECT_EQ(session.lastOutcome().included->GetStat(0, 1), 3.0);
    EXPECT_TRUE(QFileInfo::exists(WorkDatabaseName(session.program().WorkFolder, 2)));

    RestoreMainAnalysis(session, window, reporter);
    EXPECT_EQ(session.runs().EngineInstanceNumber, EngineInstance::Main);
    EXPECT_EQ(session.runs().SecondaryEngineHandle, 0u);
    EXPECT_EQ(session.lastOutcome().included->strings(), mainWords) << "the lists describe the main session again";
    session.runs().SecondaryDictionaryLines.clear();
}

// Cases held in memory, for the run as a call without a project: each case's number, group, weight
// and texts, and what the run asked of the source.
class MemoryCases : public CaseSource
{
public:
    struct Case {
        int number;
        QString group;
        double weight;
        QStringList texts;
    };
    QList<Case> cases;
    std::function<void(int number)> onRead;
    int detached = 0; // the controls detached and not yet attached again
    bool everDetached = false;

    qint64 caseCount() override { return cases.size(); }
    void first() override { m_at = 0; }
    bool atEnd() override { return m_at >= cases.size(); }
    void skip(int n) override { m_at += n; }
    void read(CaseRead& out, DocumentReader&) override
    {
        const Case& c = cases[m_at++];
        if (onRead)
            onRead(c.number);
        out.caseNumber = c.number;
        out.weight = c.weight;
        out.independentValues = { c.group };
        for (const QString& text : c.texts)
            out.texts.push_back(DocumentReader::ready(text));
    }
    void setControlsDetached(bool on) override
    {
        detached += on ? 1 : -1;
        everDetached = everDetached || on;
    }

private:
    qsizetype m_at = 0;
};

// A run window that notes what the run told it.
struct NotingObserver : RunWindow {
    int greyed = 0;
    bool waitCursor = false;
    void setWordGridGreyed(bool on) override { greyed += on ? 1 : 0; }
    void setWaitCursor(bool on) override { waitCursor = on; }
};

// The run is a call: the request, the cases of the source and the observer go in, one outcome comes out
// (lists, counts, report), and nothing of it lands anywhere else. A Stop during the run gives an outcome
// that did not complete, with what it had read; the source's controls are attached again either way.
TEST_F(AnalysisRun, ARunOfCasesHeldInMemoryGivesItsOutcomeAndAStopGivesAnIncompleteOne)
{
    MemoryCases source;
    source.cases = {
        { 3, QStringLiteral("A"), 1.0, { QStringLiteral("The cat sat."), QStringLiteral("Cat!") } },
        { 5, QStringLiteral("B"), 2.0, { QStringLiteral("A dog and a cat."), QString() } },
        { 8, QStringLiteral("A"), 1.0, { QString(), QString() } },
        { 9, QStringLiteral("B"), 0.5, { QStringLiteral("Dog dog."), QStringLiteral("Birds sing.") } },
    };
    session.options().WeightVarItems = QStringList { QString(), QStringLiteral("W") };
    session.options().WeightVarList = 1;
    const RunRequest request = MakeRunRequest({ QStringLiteral("DOC"), QStringLiteral("NOTE") },
        { QStringLiteral("GROUP") }, session.options(), 0, session.program().WorkFolder, true);
    TappedReader reader(session); // each case read when the run takes it
    NotingObserver observer;

    RunEnvironment environment = session.runEnvironment();
    const RunOutcome outcome = RunAnalysis(request, source, reader, observer, reporter, environment);
    ASSERT_TRUE(outcome.completed);
    EXPECT_FALSE(outcome.stopped.stopped);
    // The run's steps reach the reporter it was given, in order.
    EXPECT_EQ(
        reporter.progressTexts.mid(0, 3), QStringList({ "Loading resources", "Initializing", "Reading dictionary" }));
    EXPECT_TRUE(reporter.progressTexts.contains(QStringLiteral("Finalizing")));
    EXPECT_EQ(outcome.results.ProcessedCaseCount, 4);
    EXPECT_EQ(outcome.results.NonEmptyCaseCount, 3);
    EXPECT_EQ(outcome.results.VariableTokenTotals, QVector<double>({ 10.0, 3.0, 0.0 }));
    const FastStringList& words = *outcome.included;
    // CAT: twice in case 3 (weight 1), once in case 5 (weight 2); DOG: once in 5, twice in 9 (0.5).
    EXPECT_EQ(words.GetStat(words.IndexOf(u"CAT"), 1), 4.0);
    EXPECT_EQ(words.GetStat(words.IndexOf(u"CAT"), 2), 2.0);
    EXPECT_EQ(words.GetStat(words.IndexOf(u"DOG"), 1), 3.0);
    ASSERT_EQ(outcome.results.IndependentValueLists.size(), size_t(1));
    const FastStringList& groups = *outcome.results.IndependentValueLists[0];
    EXPECT_EQ(groups.strings(), QStringList({ "A", "B" }));
    EXPECT_EQ(groups.GetStat(groups.IndexOf(u"B"), 2), 2.0) << "two cases of group B";
    EXPECT_TRUE(outcome.report.CollectionStatisticsText.contains(QStringLiteral("     Total number of cases: 4\r\n")));
    EXPECT_EQ(observer.greyed, 1);
    EXPECT_TRUE(source.everDetached);
    EXPECT_EQ(source.detached, 0);
    EXPECT_FALSE(observer.waitCursor);
    EXPECT_FALSE(session.runs().RunInProgress);
    // The outcome is the caller's: the session's last outcome is as it was.
    EXPECT_TRUE(session.lastOutcome().included->isEmpty());
    EXPECT_EQ(session.lastOutcome().results.ProcessedCaseCount, 0);

    // Stop pressed while the third case is read: the loop ends after it.
    source.onRead = [this](int number) {
        if (number == 8)
            PressProgressStop(session.progress());
    };
    const RunOutcome stopped = RunAnalysis(request, source, reader, observer, reporter, environment);
    EXPECT_FALSE(stopped.completed);
    EXPECT_TRUE(stopped.stopped.stopped);
    EXPECT_EQ(stopped.stopped.casesRead, 3);
    EXPECT_EQ(stopped.stopped.caseTotal, 4);
    EXPECT_EQ(stopped.stopped.words, 9.0) << "the words of the first three cases";
    EXPECT_TRUE(stopped.included->isEmpty()) << "no lists from a run that did not complete";
    EXPECT_EQ(source.detached, 0);
    EXPECT_FALSE(session.runs().RunInProgress);
    // The engine still answers for the completed run.
    EXPECT_EQ(double(ContentAnalysis_NumberOfTokens(0)), outcome.report.RunTotals.TotalTokens);
}

// The run's compilation records how it folded words; the session answers it to the windows, and its
// word scanner folds the same way.
TEST_F(AnalysisRun, TheSessionFoldsWordsAsTheLastRunCompiled)
{
    openProject(fixtureCases());
    struct Case {
        bool caseSensitive;
        WordCase wordCase;
        const char* word; // in the included list
    } const cases[] = {
        { false, WordCase::Folded, "THE" },
        { true, WordCase::Sensitive, "The" },
        { false, WordCase::Folded, "THE" },
    };
    for (const Case& c : cases) {
        session.options().CaseSensitive = c.caseSensitive;
        ASSERT_TRUE(runAnalysis()) << c.caseSensitive;
        EXPECT_EQ(session.wordCase(), c.wordCase) << c.caseSensitive;
        EXPECT_EQ(session.wordScanner().wordCase(), c.wordCase) << c.caseSensitive;
        EXPECT_GE(session.lastOutcome().included->IndexOf(QString::fromUtf8(c.word)), 0) << c.word;
    }
}

TEST_F(AnalysisRun, NoWordMatchingTheCriteriaShowsTheLeftovers)
{
    openProject(fixtureCases());
    session.options().MinStat = 1000;
    runAnalysis();
    EXPECT_TRUE(session.lastOutcome().included->isEmpty());
    EXPECT_GT(session.lastOutcome().leftover->count(), 0);
    EXPECT_EQ(reporter.messages, QStringList { QStringLiteral("No word match all selection criteria") });
    EXPECT_EQ(session.options().ShowLst, WordListChoice::Leftover);
}

} // namespace

namespace
{

// The user's lemmatization exceptions reach the next run: GOES is lemmatized as GO although the list
// says WENT, and removing the exception gives the list's lemma back.
TEST_F(AnalysisRun, LemmatizationExceptionsReachTheNextRun)
{
    openProject({ { "She goes home. He goes out.", "", "A", 1, 1.0 } });
    const QString list = dir.filePath(QStringLiteral("Tiny.lem"));
    ASSERT_TRUE(writeFile(list, "goes=went\nhome=house\n"));
    session.program().DictionariesFolder = dir.path() + u'/';
    TextProcessingOptions& o = session.options();
    o.LemmatizationActive = true;
    o.LemmatizationList = list;
    const QString lex = LemmaExceptionFile(session.program().DictionariesFolder, o.LemmatizationList);
    EXPECT_EQ(lex, dir.filePath(QStringLiteral("Tiny.lex")));
    ASSERT_TRUE(AddLemmaException(QStringLiteral("GOES"), QStringLiteral("GO"), lex, reporter));
    runAnalysis();
    EXPECT_GE(session.lastOutcome().included->IndexOf(u"GO"), 0);
    EXPECT_EQ(session.lastOutcome().included->IndexOf(u"WENT"), -1);
    EXPECT_GE(session.lastOutcome().included->IndexOf(u"HOUSE"), 0);

    ASSERT_TRUE(RemoveLemmaException(QStringLiteral("GOES"), lex, reporter));
    DeleteLemmatizerTemp(session.program().WorkFolder);
    runAnalysis();
    EXPECT_GE(session.lastOutcome().included->IndexOf(u"WENT"), 0);
    EXPECT_EQ(session.lastOutcome().included->IndexOf(u"GO"), -1);
}

#ifdef VX_PROGRAM_PROOF_DIR
// The shipped English list (from WordNet) lemmatizes irregular and regular forms in a run, and every entry
// agrees with nltk's morphy on the same WordNet files but for the differences the check script lists.
TEST_F(AnalysisRun, ShippedEnglishListLemmatizes)
{
    const QString list = QStringLiteral(VX_PROGRAM_PROOF_DIR "/English.lem");
    ASSERT_TRUE(QFileInfo::exists(list));
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(VX_LEMMA_CHECK), list });
    ASSERT_TRUE(check.waitForFinished(300000));
    const QString out = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    if (out.contains(QLatin1String("No module named 'nltk'")))
        ADD_FAILURE() << "python3-nltk is not installed";
    else
        EXPECT_TRUE(check.exitCode() == 0 && out.startsWith(QLatin1String("ok"))) << out.toStdString();

    openProject({ { "The children went home, the mice were walked and the taxes grew.", "", "A", 1, 1.0 } });
    session.options().LemmatizationActive = true;
    session.options().LemmatizationList = list;
    runAnalysis();
    for (const char16_t* word : { u"CHILD", u"GO", u"MOUSE", u"BE", u"TAX", u"GROW", u"WALK" })
        EXPECT_GE(session.lastOutcome().included->IndexOf(word), 0) << QString::fromUtf16(word).toStdString();
    for (const char16_t* word : { u"CHILDREN", u"WENT", u"MICE", u"WERE", u"TAXES", u"GREW", u"WALKED" })
        EXPECT_EQ(session.lastOutcome().included->IndexOf(word), -1) << QString::fromUtf16(word).toStdString();
}
#endif

} // namespace

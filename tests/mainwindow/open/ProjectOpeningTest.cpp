// Opening the project of the command line: the grammar of the arguments, the hand-over of a data file
// with its variables, the explorer hand-over, the single package, the index and user filter of a
// handed-over table, and the public name of a handed-over Stata file.
#include "../SmallProjectEnv.h"

#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/strings/StringUtils.h"
#include "common/ui/ProgramWindows.h"
#include "data/project/ProjectFiles.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/Session.h"
#include "mainwindow/open/CommandLineProject.h"
#include "mainwindow/open/ProjectOpening.h"

#include "RecordingReporter.h"
#include <QFile>
#include <QFileInfo>

using vx::CommandLineProject;

namespace
{

TEST(CommandLineProjectTest, ArgumentsGiveTheProjectAndTheVariables)
{
    using Kind = CommandLineProject::Kind;
    struct Case {
        QStringList commandLine;
        QStringList argumentList; // empty: the program followed by the command line
        Kind kind;
        QStringList text;
        QStringList independent;
        bool explorer;
    };
    // A slash separates the two lists when a variable stands before it, and the last slash
    // decides: A / B / C gives the text variables A, / and B and the independent variable C.
    // Directly after the data file it is taken as a name, and at the end it leaves the second list
    // empty. A name repeated within its list is kept once. The package extension and the vxproj
    // file name match in either case.
    const Case cases[] = {
        { {}, {}, Kind::None, {}, {}, false },
        { { "/home/a b/My Project.qpj" }, { "prog" }, Kind::Package, {}, {}, false },
        { { "survey.QPJ" }, { "prog" }, Kind::Package, {}, {}, false },
        { { "data.dbf" }, { "prog" }, Kind::None, {}, {}, false }, // one argument of another kind
        { { "data.dbf", "TEXT1", "TEXT2", "/", "AGE", "SEX" }, {}, Kind::Handover, { "TEXT1", "TEXT2" },
            { "AGE", "SEX" }, false },
        { { "data.dbf", "TEXT1", "TEXT1" }, {}, Kind::Handover, { "TEXT1" }, {}, false },
        { { "data.dbf", "/", "TEXT1" }, {}, Kind::Handover, { "/", "TEXT1" }, {}, false },
        { { "data.dbf", "A", "/", "B", "/", "C" }, {}, Kind::Handover, { "A", "/", "B" }, { "C" }, false },
        { { "data.dbf", "A", "/", "B", "B" }, {}, Kind::Handover, { "A" }, { "B" }, false },
        { { "data.dbf", "TEXT", "/" }, {}, Kind::Handover, { "TEXT" }, {}, false },
        { { "/x/VXPROJ.DBF", "TEXT" }, {}, Kind::Handover, { "TEXT" }, {}, true },
        // "stata.cfg": no command line, the argument list read from the file.
        { {}, { "prog", "/x/auto.dta", "make", "price" }, Kind::StataConfig, {}, {}, false },
    };
    for (const Case& c : cases) {
        // The package rows give the program name alone, so there the path must come from the
        // command line. The Stata row is the reverse: its command line is empty and the arguments
        // carry the file.
        const QStringList args = c.argumentList.isEmpty() ? QStringList { "prog" } + c.commandLine : c.argumentList;
        SCOPED_TRACE(args.join(' ').toStdString());
        const CommandLineProject p = vx::ParseCommandLineProject(c.commandLine, args);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.textVariables, c.text);
        EXPECT_EQ(p.independentVariables, c.independent);
        EXPECT_EQ(p.explorer, c.explorer);
        // The guard also keeps first() away from an empty command line.
        if (c.kind == Kind::Package) {
            EXPECT_EQ(p.package, c.commandLine.first());
        }
    }
}

TEST(CommandLineProjectTest, UserFilterFromIndexCondition)
{
    struct Case {
        const char* condition;
        const char* filter;
        bool on;
    };
    // An enclosing "(... AND !DELETED() )" is taken off and the rest kept as written: "(AGE > 30
    // AND !DELETED() )" gives "AGE > 30", and an AND inside the user's own part stays. A condition
    // without that frame counts from 15 characters on, the length of "REGIONCODE = 12".
    const Case cases[] = {
        { "!DELETED()", "", false },
        { "  !DELETED()  ", "", false },
        { "", "", false },
        { "AGE > 3", "", false }, // 14 characters or fewer
        { "(AGE > 30 AND !DELETED() )", "AGE > 30", true },
        { "(SEX = 1 AND NAME = 'A b' AND !DELETED() )", "SEX = 1 AND NAME = 'A b'", true },
        { "REGIONCODE = 12", "REGIONCODE = 12", true },
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a call that left the flag untouched
        // would fail.
        bool on = !c.on;
        EXPECT_EQ(vx::ProjectOpening::UserFilterFromCondition(QLatin1String(c.condition), &on), QLatin1String(c.filter))
            << c.condition;
        EXPECT_EQ(on, c.on) << c.condition;
    }
}

// Records what opening asks of the main window.
class RecordingWindow : public vx::ProjectOpeningWindow
{
public:
    // One list for the different calls, so comparing it checks their order across methods. Flags
    // are written as 0 or 1.
    QStringList calls;
    void markStartDialogShown() override { calls << "startDialogShown"; }
    void refreshDataButtons() override { calls << "refreshDataButtons"; }
    void resetDictionaryPage() override { calls << "resetDictionaryPage"; }
    void loadProjectSettings(bool geometry) override
    {
        calls << QStringLiteral("loadProjectSettings %1").arg(geometry);
    }
    void appendToCaption(const QString& name) override { calls << "caption " + name; }
    void addCrossWithVariable(const QString& name) override { calls << "crossWith " + name; }
    void FillIndepList() override { calls << "FillIndepList"; }
    void setDataTabVisible(bool v) override { calls << QStringLiteral("dataTab %1").arg(v); }
    void showTextProcessingPage() override { calls << "textProcessing"; }
    void SetExplorerMode(bool e) override { calls << QStringLiteral("explorer %1").arg(e); }
    void exploreButtonClick() override { calls << "explore"; }
    void clearExclusionList() override { calls << "clearExclusion"; }
    void clearSubstitutionRows() override { calls << "clearSubstitution"; }
    void clearCategorizationTree() override { calls << "clearTree"; }
    // Kept out of calls: the tests can check which file was opened, but not at what point among
    // the other steps.
    void openReportStore(const QString& file) override { reportStore = file; }
    QString reportStore;
};

// Opening takes two steps that share one ProjectOpening: OpenAtCreation opens the handed-over
// table, then OpenCommandLineProject applies the variables and drives the window. The opening is
// built together with the fixture, before SetUp runs, on the session that the base class already
// holds.
class ProjectOpeningTest : public SmallProjectEnv
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    RecordingWindow window;
    vx::ProjectOpening opening { session };
    vxtest::RecordingReporter reporter;
};

TEST_F(ProjectOpeningTest, HandoverOpensTheTableAndChoosesTheVariables)
{
    const QString table = makeTable(QStringLiteral("sibling"), { "one", "two", "three" });
    const QStringList commandLine = { table, "SPEECH", "/", "PARTY", "YEAR" };
    // The full argument list has the program name in front; the command line starts with the
    // table.
    const QStringList args = QStringList { "prog" } + commandLine;
    ASSERT_TRUE(opening.OpenAtCreation(args, reporter));
    EXPECT_NE(session.data().Records().tableEngine(), nullptr) << "the project table is the record source";
    EXPECT_EQ(session.project().DataFileName, table);
    // The files beside the table take its base name: data.dbf leads to data.wpj here, and to
    // data.IDX and data.sup below.
    EXPECT_EQ(session.project().ProjectOptionsFile, QFileInfo(table).path() + "/data.wpj");
    EXPECT_EQ(opening.caseCount(), 3);
    EXPECT_EQ(opening.publicDataFile(), table);
    // No index was there: one on the record order is built beside the table, without a user filter.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(table).path() + "/data.IDX"));
    EXPECT_EQ(vx::projectTable(session.data()).index().order(), "MAIN");
    EXPECT_FALSE(opening.userFilterOn());

    // Switched off between the two steps, so that finding it on afterwards shows the second step's
    // reset.
    session.options().ExclusionActive = false;
    const vx::CommandLineOutcome out = opening.OpenCommandLineProject(window, commandLine, args);
    // The result has three states: false for a handed-over table, true for a package, and no value
    // when the command line opens nothing.
    EXPECT_EQ(out.standaloneProject, std::optional<bool>(false));
    EXPECT_FALSE(out.explorerMode);
    EXPECT_EQ(out.textVariableCount, 1);
    EXPECT_EQ(out.crosstabVariablesAdded, 2);
    EXPECT_EQ(session.project().TextVariables, QStringList { "SPEECH" });
    EXPECT_EQ(session.project().IndependentVariables, QStringList({ "PARTY", "YEAR" }));
    EXPECT_TRUE(session.options().ExclusionActive); // the dictionary page was reset
    // The window is reset and its settings are loaded before the variables are added, and the list
    // of independent variables is filled after both of them are in.
    EXPECT_EQ(window.calls,
        QStringList({ "resetDictionaryPage", "loadProjectSettings 0", "caption data.dbf", "crossWith PARTY",
            "crossWith YEAR", "FillIndepList", "dataTab 0", "textProcessing" }));
    // The results go to the report store beside the project's options file.
    EXPECT_EQ(window.reportStore, QFileInfo(table).path() + "/data.sup");
    // The variable definitions of the table were read.
    ASSERT_NE(vx::FindVariableInfo(session.data().variables(), QStringLiteral("PARTY")), nullptr);
    // The entry is dereferenced here, which is why the check before it ends the test when PARTY
    // was not found.
    EXPECT_FALSE(vx::FindVariableInfo(session.data().variables(), QStringLiteral("PARTY"))->valueLabels.isEmpty());
}

TEST_F(ProjectOpeningTest, ExplorerHandoverClearsTheDictionariesAndExplores)
{
    // The base name vxproj is what turns this hand-over into an exploring one; the arguments are
    // otherwise of the ordinary form.
    const QString handover = makeTable(QStringLiteral("explore"), { "one", "two" }, QStringLiteral("vxproj"));
    const QStringList commandLine = { handover, "SPEECH" };
    const QStringList args = QStringList { "prog" } + commandLine;
    ASSERT_TRUE(opening.OpenAtCreation(args, reporter));
    // Set after the table is open, so the second step has something to switch off.
    session.options().StemmingActive = true;
    session.options().CategorizationActive = true;
    const vx::CommandLineOutcome out = opening.OpenCommandLineProject(window, commandLine, args);
    EXPECT_TRUE(out.explorerMode);
    EXPECT_FALSE(session.options().StemmingActive);
    EXPECT_FALSE(session.options().CategorizationActive);
    // Unlike the ordinary hand-over, no project settings are loaded and the three dictionaries are
    // cleared instead. The data tab is hidden first and shown again once explorer mode is on, and
    // exploring starts last.
    EXPECT_EQ(window.calls,
        QStringList({ "resetDictionaryPage", "clearExclusion", "clearSubstitution", "clearTree", "caption vxproj.dbf",
            "FillIndepList", "dataTab 0", "explorer 1", "dataTab 1", "explore" }));
}

TEST_F(ProjectOpeningTest, SinglePackageArgumentOpensThePackage)
{
    const QString package = makePackage(QStringLiteral("My Project.qpj"), { "alpha", "beta" });
    // A package needs no OpenAtCreation before it: this one call opens the project. The blank in
    // its name must not split the path.
    const vx::CommandLineOutcome out = opening.OpenCommandLineProject(window, { package }, { "prog" });
    EXPECT_EQ(out.standaloneProject, std::optional<bool>(true));
    EXPECT_FALSE(out.variablesApplied);
    EXPECT_EQ(window.calls, QStringList({ "startDialogShown", "refreshDataButtons" }));
    EXPECT_EQ(session.project().ProjectFileName, package);
    EXPECT_EQ(session.data().DataRecordCount(), 2);

    // Any other single argument, and none, change nothing.
    window.calls.clear();
    // The package stays open during these calls, so an argument wrongly accepted would show in the
    // recorded calls or as a dialog.
    for (const QStringList& commandLine : { QStringList { "notes.txt" }, QStringList {} }) {
        const vx::CommandLineOutcome none = opening.OpenCommandLineProject(window, commandLine, { "prog" });
        EXPECT_FALSE(none.standaloneProject.has_value());
    }
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ProjectOpeningTest, IndexOfTheSiblingGivesTheUserFilter)
{
    const QString table = makeTable(QStringLiteral("filtered"), { "one", "two", "three", "four" });
    const QString folder = QFileInfo(table).path() + QLatin1Char('/');
    {
        vx::VfpTable t;
        t.open(table);
        // The arguments are the file, the order's name, its key, descending, and the condition.
        // The condition has the frame from which the user filter is cut out.
        t.index().create(folder + "survey.idx", "BYYEAR", "YEAR", true, "(YEAR > 1791 AND !DELETED() )");
        // Closed here, and the table goes at the end of the block, so that opening meets finished
        // files that nobody else holds.
        t.index().close();
    }
    // The sibling names its index in its settings; only the name counts, not a folder it may give.
    vx::IniFile ferro(session.program().MakerDataFolder + "Ferro32.ini");
    // The extension does not count either: the entry says survey.cdx, and survey.idx beside the
    // table is the one opened. The settings must be saved before opening reads them.
    ferro.writeString("Verbarix", "IndexName", "/elsewhere/survey.cdx");
    ferro.save();
    ASSERT_TRUE(opening.OpenAtCreation({ "prog", table, "SPEECH" }, reporter));
    EXPECT_EQ(QFileInfo(opening.indexFile()).fileName(), "survey.idx");
    EXPECT_TRUE(opening.userFilterOn());
    EXPECT_EQ(opening.userFilter(), "YEAR > 1791");
    vx::VfpTable& t = vx::projectTable(session.data());
    EXPECT_EQ(t.index().order(), "BYYEAR");
    QList<qint64> years;
    // Walks the table in index order. Four records were made and three come out, as the condition
    // leaves out the one whose year is not after 1791.
    for (t.first(); !t.eof(); t.next())
        years << t.value("YEAR").toLongLong();
    EXPECT_EQ(years, (QList<qint64> { 1802, 1798, 1794 })); // descending, the condition applied
}

TEST_F(ProjectOpeningTest, UnreadableIndexIsLeftAloneAndRebuiltInTheWorkFolder)
{
    const QString table = makeTable(QStringLiteral("foreign"), { "one", "two" });
    // This is the name opening looks for when the settings name no index, so the file is found and
    // tried before it is turned down.
    const QString idx = QFileInfo(table).path() + "/data.idx";
    {
        QFile f(idx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an index of ours");
    }
    ASSERT_TRUE(opening.OpenAtCreation({ "prog", table, "SPEECH" }, reporter));
    // With the name beside the table taken by a file that must be kept, the new index on the
    // record order goes to the work folder.
    EXPECT_EQ(opening.indexFile(), session.program().WorkFolder + "handover.idx");
    EXPECT_EQ(vx::projectTable(session.data()).index().order(), "MAIN");
    QFile f(idx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared byte for byte: finding the file still there would not show that it was left
    // unwritten.
    EXPECT_EQ(f.readAll(), QByteArray("not an index of ours"));
}

TEST_F(ProjectOpeningTest, MissingDataFileIsReportedAndNothingOpens)
{
    EXPECT_FALSE(opening.OpenAtCreation({ "prog", dir.filePath("absent.dbf"), "TEXT" }, reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    // The message names the file without its folder. Just the beginning is compared, because the
    // reason after the colon may differ between systems.
    EXPECT_TRUE(reporter.messages[0].startsWith("absent.dbf cannot be opened: ")) << reporter.messages[0].toStdString();
    // A failed opening must not leave the session pointing at a table that is not there.
    EXPECT_TRUE(session.project().DataFileName.isEmpty());
}

TEST_F(ProjectOpeningTest, StataDescriptionNamesThePublicFile)
{
    struct Case {
        QStringList lines; // empty: no ".inf" file
        QString result; // "" for the data file itself
        QStringList after; // the file's lines afterwards
    };
    const QString dta = dir.filePath("handed.dta");
    // Lines naming TempFile.dta, in either case, are passed over and the last remaining line is
    // the public name; the description is then cut down to that line. With first, second and
    // TempFile the answer is second. If nothing but temporary names is listed, the first line is
    // returned and the file stays as it was. The last row takes accented letters through reading
    // and writing.
    const Case cases[] = {
        { {}, "", {} },
        { { "/data/auto.dta" }, "/data/auto.dta", { "/data/auto.dta" } },
        { { "/data/first.dta", "/data/second.dta", "/tmp/TempFile.dta" }, "/data/second.dta", { "/data/second.dta" } },
        { { "/tmp/TempFile.dta", "/w/tempfile.DTA" }, "/tmp/TempFile.dta", { "/tmp/TempFile.dta", "/w/tempfile.DTA" } },
        { { "/données/été.dta" }, "/données/été.dta", { "/données/été.dta" } },
    };
    // The description has the base name of the data file: handed.dta leads to handed.inf. The data
    // file itself is not created, as its path is all these cases need.
    const QString inf = dir.filePath("handed.inf");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join('|').toStdString());
        // Removes what the row before wrote, so that a row without lines really runs without a
        // description.
        QFile::remove(inf);
        if (!c.lines.isEmpty())
            vx::SaveUnicodeStrings(c.lines, inf, QString());
        EXPECT_EQ(vx::ProjectOpening::ReadStataDescription(dta), c.result.isEmpty() ? dta : c.result);
        if (!c.lines.isEmpty()) {
            QStringList after;
            vx::LoadUnicodeStrings(after, inf);
            // An empty line at the end of the file is no entry, so it is dropped before comparing.
            // The test for an empty list has to come first, since last() needs an element.
            while (!after.isEmpty() && after.last().isEmpty())
                after.removeLast();
            EXPECT_EQ(after, c.after);
        }
    }
}

} // namespace

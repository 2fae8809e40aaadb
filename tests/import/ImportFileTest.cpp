// ImportFile: a new project from a data file (package, monitoring keys), the given-file mode of the
// append commands, refusals, and a failed import that leaves an existing package as it was.
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "data/exchange/TableAppend.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/ImportDispatch.h"
#include "import/ui/NewProjectDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include "ImportProjectTest.h"
#include "TestText.h"

#include "common/ui/ProgramReporter.h"
#include "common/userio/Progress.h"

#include <QDate>
#include <QFileInfo>
#include <QTimer>

using namespace vx;

namespace
{

// Runs ImportFile with no window open: SetUp replaces the three file-dialog callbacks by lambdas
// that answer from the fields below. A test sets source and project, calls ImportFile, and then
// looks at the session, the files in dir and the messages kept in dialogs. The lambdas hold this
// and read the fields at the moment of the call, so a test may change them between two imports or
// put a callback of its own in place.
class ImportFileTest : public ImportProjectTest
{
protected:
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        // Both arguments are dropped and source is read when the import asks. An empty source
        // plays the part of a cancelled file choice.
        forms.fileDialogs.chooseSource = [this](const QString&, const QString&) { return source; };
        // The proposed name is kept before the answer is given, so a test can check the proposal
        // apart from the path that was really used.
        forms.fileDialogs.chooseProject = [this](const QString& proposed) {
            proposedProject = proposed;
            return project;
        };
        // Answers with the first sheet (indexes count from 0) and with no range, which means the
        // whole sheet. A test about another sheet or a range replaces this callback.
        forms.fileDialogs.chooseSheet = [](SpreadsheetBook&, int& sheet, std::optional<CellRange>& range) {
            sheet = 0;
            range.reset();
            return true;
        };
    }
    void TearDown() override { ImportProjectTest::TearDown(); }
    // Puts a file into the test's own folder and returns its full path, the form in which source
    // and the messages name it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        vxtest::writeFile(path, bytes);
        return path;
    }

    // The import's dialogs, answered by the test, and its new-project choices.
    ImportForms forms;
    QString source;
    // The answer of chooseProject; left empty it stands for a cancelled save dialog.
    QString project;
    QString proposedProject;
};

// Follows one CSV all the way: file choice, proposed name, saved project, fields, records, and
// then the settings that monitoring reads later.
TEST_F(ImportFileTest, CsvBecomesAnOpenProjectWithItsMonitoringKeys)
{
    // The first case has a CR LF inside its quotes, so the file has four physical lines but a
    // header and two cases. The record count of 2 below fails if the quoted line end splits the
    // row.
    source = write(QStringLiteral("people.csv"), "name,age,text\r\nZoë,34,\"two\r\nlines\"\r\n李,5,x\r\n");
    project = dir.filePath(QStringLiteral("people.qpj"));
    ASSERT_TRUE(ImportFile(session, forms, QString(), false)) << dialogs.shownTexts().join(" | ");
    // The proposal is the source's own path with its extension exchanged: people.csv gives
    // people.qpj in the same folder.
    EXPECT_EQ(proposedProject, dir.filePath(QStringLiteral("people.qpj")));
    EXPECT_TRUE(QFileInfo::exists(project));
    EXPECT_EQ(session.project().ProjectFileName, project);
    QStringList names;
    session.data().fields().GetFieldNames(names);
    // R3C_N0 has no column in the CSV; the import puts it before the file's own fields, whose
    // header names come in upper case.
    EXPECT_EQ(names, QStringList({ "R3C_N0", "NAME", "AGE", "TEXT" }));
    EXPECT_EQ(projectTable(session.data()).recordCount(), 2);
    // From here on this local hides the fixture's field of the same name, which is why the checks
    // below write this->source when they mean the path. The option is one text of four parts with
    // tabs between them: the kind, the path, a day number and the size in bytes.
    const QStringList source = session.settings().readProjectOption("MONITOR", "Source").split(QLatin1Char('\t'));
    ASSERT_EQ(source.size(), 4);
    EXPECT_EQ(source.at(0), QStringLiteral("File"));
    // The file as named: monitoring looks it up on a file system that tells cases apart.
    EXPECT_EQ(source.at(1), this->source);
    EXPECT_TRUE(QFileInfo::exists(source.at(1)));
    // The day is stored as a count from 30 December 1899, the base of spreadsheet serials: 2
    // January 1900 would be 3.
    EXPECT_EQ(source.at(2).toLongLong(), QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_EQ(source.at(3).toLongLong(), QFileInfo(this->source).size());
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Monitor file"), this->source);
    // Each field ends with a TAB; the settings file keeps no blank at a value's end.
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Fields").split(QLatin1Char('\t'), Qt::SkipEmptyParts),
        QStringList({ "NAME", "AGE", "TEXT" }));
    EXPECT_EQ(session.settings().readProjectOption("OPTIONS", "SUP Modified"), QStringLiteral("F"));
}

// The .xlsx reader hands a line break on as the mark //p//. This test makes sure the mark is
// turned back on the way into the project's table, as CR LF.
TEST_F(ImportFileTest, SpreadsheetCellsGetTheirLineBreaksBack)
{
    source = vxtest::fixture(QStringLiteral("import/book.xlsx"));
    project = dir.filePath(QStringLiteral("book.qpj"));
    ASSERT_TRUE(ImportFile(session, forms, QString(), false)) << dialogs.shownTexts().join(" | ");
    VfpTable& t = projectTable(session.data());
    // value() reads the current record, so the table has to be placed on a record before the
    // fields are compared.
    t.first();
    EXPECT_EQ(t.value("NAME").toString(), QStringLiteral("Zoë"));
    EXPECT_EQ(t.value("JOINED").toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(t.value("NOTE").toString(), QStringLiteral("first line\r\nsecond line"));
}

TEST_F(ImportFileTest, XlsSheetAndRangeChosenByTheUserBecomeTheProject)
{
    if (!vxtest::pythonHasModule(QStringLiteral("xlwt")))
        GTEST_SKIP() << "python3-xlwt is not installed";
    source = dir.filePath(QStringLiteral("two.xls"));
    // The Data sheet has text on every side of the block B2:C5: a row above, a column to the left
    // and right, and a row below. An edge taken one off brings in "skip", "x", "y" or "past the
    // range". The Cover sheet makes index 0 the wrong answer.
    const auto made = vxtest::runPython(QStringLiteral(R"PY(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
book.add_sheet("Cover").write(0, 0, "not this one")
data = book.add_sheet("Data")
rows = [["skip", "skip", "skip", "skip"], ["x", "name", "age", "y"], ["x", "Zoë", 34, "y"],
        ["x", "two\nlines", 5, "y"], ["x", "#DIV/0!", 7, "y"], ["x", "past the range", 9, "y"]]
for r, row in enumerate(rows):
    for c, v in enumerate(row): data.write(r, c, v)
book.save(sys.argv[1])
)PY"),
        { source });
    ASSERT_EQ(made.exitCode, 0) << made.err;
    project = dir.filePath(QStringLiteral("two.qpj"));
    QStringList offered;
    // Stands in for the sheet dialog and notes which names it was offered. It holds offered by
    // reference, so that list has to live as long as the callback can be called. Index 1 is Data;
    // B2:C5 gives row 2 for the names and rows 3 to 5 for the three cases.
    forms.fileDialogs.chooseSheet = [&offered](SpreadsheetBook& book, int& sheet, std::optional<CellRange>& range) {
        offered = book.sheetNames();
        sheet = 1;
        CellRange r;
        if (!ParseCellRange(QStringLiteral("B2:C5"), r))
            return false;
        range = r;
        return true;
    };
    ASSERT_TRUE(ImportFile(session, forms, QString(), false)) << dialogs.shownTexts().join(" | ");
    EXPECT_EQ(offered, QStringList({ "Cover", "Data" }));
    QStringList names;
    session.data().fields().GetFieldNames(names);
    EXPECT_EQ(names, QStringList({ "R3C_N0", "NAME", "AGE" }));
    VfpTable& t = projectTable(session.data());
    ASSERT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.value("NAME").toString().trimmed(), QStringLiteral("Zoë"));
    EXPECT_EQ(t.value("AGE").toInt(), 34);
    t.next();
    // A cell of an .xls keeps its bare line feed, whereas the .xlsx test above gets CR LF back.
    EXPECT_EQ(t.value("NAME").toString().trimmed(), QStringLiteral("two\nlines"));
    t.next();
    EXPECT_EQ(t.value("NAME").toString().trimmed(), QString()); // an error value stands for no value
    EXPECT_EQ(t.value("AGE").toInt(), 7);
}

TEST_F(ImportFileTest, SpssFileBecomesAnOpenProject)
{
    source = vxtest::fixture(QStringLiteral("import/survey.sav"));
    project = dir.filePath(QStringLiteral("survey.qpj"));
    ASSERT_TRUE(ImportFile(session, forms, QString(), false)) << dialogs.shownTexts().join(" | ");
    QStringList names;
    session.data().fields().GetFieldNames(names);
    EXPECT_EQ(names, QStringList({ "R3C_N0", "INCOME", "SCORE", "CAF_", "ESSAY", "WHEN", "HOUSEHOLD_" }));
    VfpTable& t = projectTable(session.data());
    EXPECT_EQ(t.recordCount(), 3);
    t.first();
    EXPECT_EQ(t.value("CAF_").toString().trimmed(), QStringLiteral("Zoë"));
    EXPECT_EQ(t.value("WHEN").toDate(), QDate(2020, 1, 1));
    // The monitored fields are the table's fields in the same order, without the R3C_N0 that the
    // import added itself.
    EXPECT_EQ(session.settings().readProjectOption("MONITOR", "Fields").split(QLatin1Char('\t'), Qt::SkipEmptyParts),
        QStringList({ "INCOME", "SCORE", "CAF_", "ESSAY", "WHEN", "HOUSEHOLD_" }));
}

TEST_F(ImportFileTest, FailedImportLeavesTheProjectOfThatNameAsItWas)
{
    project = dir.filePath(QStringLiteral("keep.qpj"));
    // The earlier file is compared byte by byte and need not be a real project, so even a partial
    // rewrite of it would be noticed.
    const QByteArray old("the user's earlier project");
    vxtest::writeFile(project, old);
    // Each failure: a broken workbook, a kind without reader, an unknown extension, a Stata file that is none.
    const QList<QPair<QString, QString>> failures {
        { QStringLiteral("broken.xlsx"), QStringLiteral("Cannot read this XLSX file!") },
        { QStringLiteral("sheet.ods"), QStringLiteral("no reader for this kind of file") },
        { QStringLiteral("notes.doc"), QStringLiteral("Unknown file extension") },
        { QStringLiteral("bad.dta"), QString() },
        { QStringLiteral("survey.sav"), QStringLiteral("survey.sav is not an SPSS data file that can be read") },
    };
    // All the sources hold the same text, which fits none of their names, so every kind of file
    // fails in its own way. The messages are cleared each round; otherwise one from the round
    // before could satisfy the check.
    for (const auto& [name, message] : failures) {
        dialogs.clear();
        source = write(name, "not what the name says");
        EXPECT_FALSE(ImportFile(session, forms, QString(), false)) << name;
        EXPECT_EQ(vxtest::readFile(project), old) << name;
        // A backup belongs to a success only: an import that moved the old project away before it
        // had read the source would leave one here.
        EXPECT_FALSE(QFileInfo::exists(project + ".bak")) << name;
        EXPECT_FALSE(dialogs.shown().isEmpty()) << name;
        if (!message.isEmpty()) {
            EXPECT_TRUE(messageShown(message)) << name << ": " << dialogs.shownTexts().join(" | ");
        }
    }
    // A success replaces it and keeps the old one as ".bak".
    source = write(QStringLiteral("ok.csv"), "a\n1\n");
    ASSERT_TRUE(ImportFile(session, forms, QString(), false));
    EXPECT_EQ(vxtest::readFile(project + ".bak"), old);
    EXPECT_NE(vxtest::readFile(project), old);
}

// Small files past a reader's bounds: a workbook whose cell value (or shared string) nests a million
// elements (13 KB packed) ended the program; a text file of 100,000 columns took minutes before it was
// refused. Each is refused at once (within a bound on the process's processor time, which a busy machine
// does not stretch) with a message that names the file and the limit it passed.
TEST_F(ImportFileTest, FilesPastTheReadersBoundsAreRefusedWithTheLimit)
{
    // The end tags match the start tags, so the XML is well formed and its depth is the only
    // reason left to refuse it.
    const QByteArray deep = QByteArray("<x>").repeated(1000000) + "deep" + QByteArray("</x>").repeated(1000000);
    // Packs the few parts a workbook needs: one sheet with the header "name" in A1 and the given
    // text in A2. Shared strings are added only when given. A2 keeps its text in the cell itself,
    // so in the second case no cell refers to the deep shared string, and the file must be refused
    // all the same.
    const auto workbook = [](const QByteArray& cell, const QByteArray& shared) {
        QList<QPair<QString, QByteArray>> members {
            { QStringLiteral("xl/workbook.xml"),
                "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Deep\" sheetId=\"1\" "
                "r:id=\"rId1\"/></sheets></workbook>" },
            { QStringLiteral("xl/_rels/workbook.xml.rels"),
                "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                "</Relationships>" },
            { QStringLiteral("xl/worksheets/sheet1.xml"),
                "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>name</v></c></row><row r=\"2\">"
                "<c r=\"A2\" t=\"str\"><v>"
                    + cell + "</v></c></row></sheetData></worksheet>" },
        };
        if (!shared.isEmpty())
            members.append({ QStringLiteral("xl/sharedStrings.xml"), "<sst><si><t>" + shared + "</t></si></sst>" });
        return vxtest::zipOf(members);
    };
    QByteArray wide;
    // Builds the header c0,c1,... up to c99999; the line after it has 99,999 times "1," and a last
    // 1, so both lines have 100,000 cells.
    for (int i = 0; i < 100000; ++i)
        wide += (i ? ",c" : "c") + QByteArray::number(i);
    wide += "\n" + QByteArray("1,").repeated(99999) + "1\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* limit;
    } cases[] = {
        { "deep-cell.xlsx", workbook(deep, QByteArray()), "elements nested deeper than 64 levels" },
        { "deep-string.xlsx", workbook("x", deep), "elements nested deeper than 64 levels" },
        { "wide.csv", wide, "Too many variables - maximum 2030" },
    };
    for (const auto& c : cases) {
        dialogs.clear();
        source = write(QLatin1String(c.name), c.bytes);
        project = dir.filePath(QStringLiteral("bounds.qpj"));
        vxtest::ProcessorClock clock(vxtest::ProcessorClock::Scope::Process);
        clock.start();
        EXPECT_FALSE(ImportFile(session, forms, QString(), false)) << c.name;
        EXPECT_LT(clock.elapsed(), 20000) << c.name;
        // A refusal comes before anything is saved, so no project may appear under the chosen
        // name.
        EXPECT_FALSE(QFileInfo::exists(project)) << c.name;
        const QString shown = dialogs.shownTexts().join(" | ");
        EXPECT_TRUE(shown.contains(source)) << c.name << ": " << shown;
        EXPECT_TRUE(shown.contains(QLatin1String(c.limit))) << c.name << ": " << shown;
    }
}

TEST_F(ImportFileTest, GivenFileModeWritesTheImportTableOnly)
{
    const QString csv = write(QStringLiteral("more.csv"), "name,age\nAda,36\n");
    // In this mode the name of a project must not be asked for; a call of this callback fails the
    // test by itself.
    forms.fileDialogs.chooseProject = [](const QString&) -> QString {
        ADD_FAILURE() << "no project dialog in the given-file mode";
        return {};
    };
    // The result is false although the import worked, as the table found below shows. A caller in
    // this mode has to go by the table, not by the return value.
    EXPECT_FALSE(ImportFile(session, forms, csv, false));
    const QString table = FindFileNoCase(session.program().WorkTempFolder, QStringLiteral("MRWProj.DBF"));
    ASSERT_FALSE(table.isEmpty());
    VfpTable t;
    t.open(table, VfpTable::OpenMode::ReadOnly);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_TRUE(session.project().ProjectFileName.isEmpty());
}

// "From a data file..." appends the cases of a spreadsheet or a delimited file through the import.
TEST_F(ImportFileTest, AppendCommandsReadImportedFiles)
{
    source = write(QStringLiteral("people.csv"), "name,age\nZoë,34\n");
    project = dir.filePath(QStringLiteral("people.qpj"));
    ASSERT_TRUE(ImportFile(session, forms, QString(), false));
    const QString more = write(QStringLiteral("more.csv"), "name,age\nAda,36\nLi,7\n");
    ProgramReporter reporter(session.progress());
    // The first lambda accepts the proposed append choice as it is. The second runs ImportFile in
    // the given-file mode, whose false result does not count as a refusal: refused stays false and
    // the two cases join the one already there, which makes three.
    const CaseAppendResult r = AppendCasesFromFile(
        session.data(), session.project(), session.program(), session.progress(), reporter, more,
        [](CaseAppendChoice&) { return true; },
        [this](const QString& file) { return ImportFile(session, forms, file, false); });
    EXPECT_FALSE(r.refused) << dialogs.shownTexts().join(" | ");
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(projectTable(session.data()).recordCount(), 3);
}

TEST_F(ImportFileTest, CancelledDialogsChangeNothing)
{
    // Cancels at each of the two questions in turn: first no source, then a source but no project
    // name. Neither may show a message or leave an import table in the work folder.
    source.clear();
    EXPECT_FALSE(ImportFile(session, forms, QString(), false));
    source = write(QStringLiteral("x.csv"), "a\n1\n");
    project.clear();
    EXPECT_FALSE(ImportFile(session, forms, QString(), false));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(FindFileNoCase(session.program().WorkTempFolder, QStringLiteral("MRWProj.DBF")).isEmpty());
}

} // namespace

// A source tried without making a project brings the new-project dialog back: its modal run, ended when it
// hid itself for the import, is started again; closing it then ends it for good.
TEST_F(ImportFileTest, TheNewProjectDialogComesBackAfterASourceGaveNoProject)
{
    source.clear(); // the file choice is cancelled
    ProjectOpeningWindow opening; // the dictionaries the dialog clears: none here
    NewProjectDialog dialog(session, forms, mainState, opening);
    bool tried = false;
    // A timer of 0 fires once exec() has its event loop running, so the click reaches the dialog
    // while it is modal. With the file choice cancelled, importKindClicked returns false, and
    // tried turns true.
    QTimer::singleShot(0, &dialog, [&] { tried = !dialog.importKindClicked(ImportKind::CommaSeparated); });
    dialog.exec();
    EXPECT_TRUE(tried);
    EXPECT_TRUE(dialog.isVisible());
    // Asking also uses the answer up: the first call gives true, the second false. Code that
    // repeats exec() while this is true therefore needs one call per round, no more.
    EXPECT_TRUE(dialog.runsAgain());
    EXPECT_FALSE(dialog.runsAgain()) << "once";
    // The second run is ended by the user's own closing, after which no further run may be asked
    // for.
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
    EXPECT_FALSE(dialog.runsAgain());
}

// The report store travels with the project: opened with the package, closed before it is packed, found
// again whatever the letter case of its member name, and read back by Python's sqlite3; case-level
// results of a script reach the project table through the data module.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "common/files/FileUtils.h"
#include "common/ui/StringGrid.h"
#include "data/ui/DataServices.h"
#include "data/project/ProjectTable.h"
#include "data/ui/reports/ReportStores.h"
#include "data/variables/VariableInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace vx;

namespace
{

// Runs a real session against a package built by Python: report pages are added through the
// session's report stores, the project is saved and closed, and the package on disk is then read
// by zipfile and sqlite3, so the program's reader is checked by an independent one. A package has
// to be open before pages are added or read, because the pages live in the store that opens and
// closes with it. The last test takes the other way into the project, importing a grid of results
// into the table and reading the values back case by case.
class ProjectReports : public ProjectTestEnv
{
protected:
    // GTEST_SKIP returns from this method, so without the Python module nothing below runs and the
    // test body is left out. TearDown still runs, which is why the base set-up comes first.
    void SetUp() override
    {
        ProjectTestEnv::SetUp();
        if (!vxtest::pythonHasModule(QStringLiteral("dbf")))
            GTEST_SKIP() << "python3-dbf is not installed";
        // Static because the environment variable is process-wide and is not put back: a folder
        // made for each test would be deleted while the variable still named it.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        registerDataServices(vxtest::programProject(session));
        ReportStores& stores = session.data().Reports();
        // With fixed callbacks, one answering false and the other doing nothing, the outcome
        // cannot depend on the keyboard or the screen.
        stores.shiftDown = [] { return false; };
        stores.flash = [](const QString&, int) {};
    }

    // The word goes into the only row under the header, so a test can look for it later in the
    // content of the stored page. The grid itself ends with this call.
    void addGridPage(const QString& title, const QString& word)
    {
        StringGrid grid;
        grid.setColCount(2);
        grid.setRowCount(2);
        grid.gridModel()->setRowTexts(0, { QStringLiteral("Word"), QStringLiteral("Freq") });
        grid.gridModel()->setRowTexts(1, { word, QStringLiteral("12") });
        session.data().Reports().AddGridPage(title, QString(), false, grid);
    }

    QStringList pageTitles()
    {
        // The title is everything after the second tab: "a\tb\tSecond" gives "Second", and a text
        // with fewer than two tabs gives an empty title. The Python reader takes just the third
        // field, so the two agree as long as a title holds no tab.
        QStringList titles;
        for (const ReportPage& p : session.data().Reports().readPages(false))
            titles << p.info.section(QLatin1Char('\t'), 2);
        return titles;
    }

    // The package's members and the titles of its report pages, as zipfile and sqlite3 read them.
    static QJsonObject readPackage(const QString& package, const QString& renameStoreTo = QString())
    {
        // The names are listed before any renaming, so the result describes the package as it was
        // found. The rewritten zip goes to a ".tmp" file first and then replaces the package in
        // one step.
        const auto r = vxtest::runPython(QStringLiteral(R"PY(
import json, os, shutil, sqlite3, sys, tempfile, zipfile
package, rename = sys.argv[1], sys.argv[2]
out = tempfile.mkdtemp()
with zipfile.ZipFile(package) as z:
    names = z.namelist()
    z.extractall(out)
store = [n for n in names if n.lower() == 'mrwproj.sup']
pages = []
if store:
    db = sqlite3.connect(os.path.join(out, store[0]))
    pages = [row[0].split('\t')[2] for row in db.execute('SELECT PageInfo FROM OUTPUT ORDER BY PageId')]
    db.close()
if rename:
    # The same package with the store under another spelling of its name.
    with zipfile.ZipFile(package + '.tmp', 'w', zipfile.ZIP_DEFLATED) as z:
        for n in names:
            z.write(os.path.join(out, n), rename if n in store else n)
    os.replace(package + '.tmp', package)
shutil.rmtree(out)
print(json.dumps({'members': names, 'pages': pages}))
)PY"),
            { package, renameStoreTo });
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. Output that
        // is not JSON gives an empty object, and the callers' checks then fail on empty lists.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    // A missing key counts as an empty array and so gives an empty list.
    static QStringList strings(const QJsonValue& v)
    {
        QStringList out;
        for (const auto& x : v.toArray())
            out << x.toString();
        return out;
    }
};

// Two rounds of open, add, save and close: the first creates the store, the second starts from a
// store whose member name has been changed to lower case.
TEST_F(ProjectReports, PagesAreSavedWithThePackageAndReadBack)
{
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    ASSERT_TRUE(session.data().projectFiles().reportStore().isOpen())
        << "a package without a report store gets a new one";
    addGridPage(QStringLiteral("Frequencies"), QStringLiteral("apple"));
    EXPECT_TRUE(session.project().ReportChanged);
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    EXPECT_TRUE(session.data().projectFiles().reportStore().isOpen()) << "the store opens again after the save";

    // This call also renames the member on disk, yet it still reports the old name, which is why
    // the next check expects the usual spelling.
    QJsonObject saved = readPackage(package, QStringLiteral("mrwproj.sup"));
    EXPECT_TRUE(strings(saved.value("members")).contains(QStringLiteral("MRWProj.SUP")));
    EXPECT_TRUE(strings(saved.value("pages")).contains(QStringLiteral("Frequencies")));

    // Closing closes the store before the working files go.
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    EXPECT_FALSE(session.data().projectFiles().reportStore().isOpen());
    // An empty answer shows that no working copy is left, so the pages read after the next opening
    // must come from the package.
    EXPECT_TRUE(FindFileNoCase(session.program().WorkFolder, QStringLiteral("MRWProj.sup")).isEmpty());

    // The store is now the member "mrwproj.sup": it is found, and packed back under its usual name.
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    ASSERT_TRUE(session.data().projectFiles().reportStore().isOpen());
    EXPECT_TRUE(pageTitles().contains(QStringLiteral("Frequencies")));
    addGridPage(QStringLiteral("Second"), QStringLiteral("pear"));
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));

    saved = readPackage(package);
    const QStringList members = strings(saved.value("members"));
    // Comparing the whole filtered list proves there is one store only: a lower-case member left
    // beside the new one would make two entries.
    EXPECT_EQ(
        members.filter(QStringLiteral("mrwproj.sup"), Qt::CaseInsensitive), QStringList(QStringLiteral("MRWProj.SUP")));
    const QStringList pages = strings(saved.value("pages"));
    EXPECT_TRUE(pages.contains(QStringLiteral("Frequencies")));
    EXPECT_TRUE(pages.contains(QStringLiteral("Second")));

    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QList<ReportPage> read = session.data().Reports().readPages(false);
    // The loop checks nothing if no page matches, so the flag makes a missing page a failure. The
    // tab in the suffix ties the match to the start of the title.
    bool found = false;
    for (const ReportPage& p : read)
        if (p.info.endsWith(QLatin1String("\tSecond"))) {
            found = true;
            EXPECT_TRUE(p.content.contains("pear"));
        }
    EXPECT_TRUE(found);
}

// RECNO ties each row to a case by its number, not by its position: the second row goes to case 3,
// and case 2 gets nothing.
TEST_F(ProjectReports, CaseLevelResultsBecomeVariablesOfTheProjectTable)
{
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    StringGrid grid;
    grid.setColCount(4);
    grid.setRowCount(3);
    grid.gridModel()->setRowTexts(
        0, { QStringLiteral("RECNO"), QStringLiteral("Age"), QStringLiteral("Topic score"), QStringLiteral("Label") });
    grid.gridModel()->setRowTexts(
        1, { QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("0.25"), QStringLiteral("first") });
    grid.gridModel()->setRowTexts(2, { QStringLiteral("3"), QStringLiteral("."), QString(), QStringLiteral("third") });
    session.data().Reports().state().ImportedFileName = QStringLiteral("results.tsv");
    // The answer has to be waiting before the import starts, because the import asks its question
    // while it runs.
    dialogs.answer(mrYes);
    ASSERT_TRUE(session.data().Reports().ImportGridRecords(grid));
    // Of the four columns RECNO is just the key, Age is already in the table and counts as
    // replaced, and the other two are new.
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("append 2 new variables and replace 1")));

    DataModule& dm = session.data();
    EXPECT_FALSE(dm.controls().controlsDisabled());
    // "Topic score" becomes upper case with an underscore for the space, and TOPIC_SCORE, at 11
    // characters, is cut to 10.
    ASSERT_TRUE(dm.fields().FieldExists(QStringLiteral("TOPIC_SCOR")));
    ASSERT_TRUE(dm.fields().FieldExists(QStringLiteral("LABEL")));
    EXPECT_NE(FindVariableInfo(session.data().variables(), QStringLiteral("LABEL")), nullptr)
        << "the variable list follows the table";
    // Looked up after the import, since adding fields changes the structure of the table.
    const int score = dm.fields().GetFieldIndex(QStringLiteral("TOPIC_SCOR"));
    const int age = dm.fields().GetFieldIndex(QStringLiteral("AGE"));
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetFloat(score), 0.25);
    EXPECT_EQ(dm.GetInteger(age), 40);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("LABEL")).trimmed(), QStringLiteral("first"));
    dm.DataGoTo(2);
    EXPECT_TRUE(dm.GetStringByName(QStringLiteral("LABEL")).trimmed().isEmpty()) << "case 2 has no row";
    dm.DataGoTo(3);
    // Read as a raw value, because an invalid QVariant tells a missing value apart from a real
    // number such as zero.
    EXPECT_FALSE(projectTable(dm).value(age).isValid()) << "\".\" in an integer column is missing";
    EXPECT_FALSE(projectTable(dm).value(score).isValid()) << "an empty cell of a number column is missing";
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("LABEL")).trimmed(), QStringLiteral("third"));
    EXPECT_TRUE(session.project().ProjectModified);
}

} // namespace

// A project built by other tools (python3-dbf, zipfile) is opened, changed through the data module,
// saved and read back by dbfread; failed saves and closes keep everything; hostile packages are refused.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "data/casedesc/CaseDescription.h"
#include "data/project/TableStructure.h"
#include "data/variables/VariableInfo.h"
#include "data/window/DataCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace vx;

namespace
{

// Both modules are needed: dbf writes the table of the test package, and dbfread reads the saved
// one back independently of the program.
bool havePythonTools()
{
    return vxtest::pythonHasModule(QStringLiteral("dbf")) && vxtest::pythonHasModule(QStringLiteral("dbfread"));
}

// What the variable list says of each variable, in one comparable text per variable.
std::vector<std::string> describeVariables(vx::Session& session)
{
    // Plain strings let a failed comparison print the variable that differs. A link is written as
    // the index of its target, so a changed order of the variables shows up too.
    std::vector<std::string> out;
    for (const VariableInfo& v : session.data().variables().VariableList)
        out.push_back(QStringList { v.name, QString::number(v.fieldType), QString::number(v.flagA),
            QString::number(v.readOnly), QString::number(v.decimals), v.missing1, v.missing2, v.missing3,
            QString::number(v.linkTo), QString::number(v.reservedNumber), v.reservedText, v.shortDescription, v.formula,
            v.longDescription, v.valueLabels.join(QLatin1Char('|')) }
                          .join(QLatin1Char(';'))
                          .toStdString());
    return out;
}

// The rows of the saved package's table as dbfread reads them.
QJsonArray readSavedTable(const QString& package)
{
    // The whole package is unpacked because the memo file has to lie beside the table when dbfread
    // loads it. Dates are turned into ISO text, which JSON can carry, and the _NullFlags column is
    // left out.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import dbfread, json, os, sys, tempfile, zipfile
out = tempfile.mkdtemp()
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    z.extractall(out)
t = dbfread.DBF(os.path.join(out, 'MRWProj.DBF'), load=True)
rows = [{k: (v if not hasattr(v, 'isoformat') else v.isoformat()) for k, v in r.items() if k != '_NullFlags'}
        for r in t.records]
print(json.dumps({'members': names, 'rows': rows}))
)PY"),
        { package });
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Element 0 is the list of package members, element 1 the rows. After a failed script both are
    // without content, so callers can still index the result and fail on their own checks.
    return QJsonArray { o[QStringLiteral("members")], o[QStringLiteral("rows")] };
}

// Makes a folder unwritable for this process until destroyed: by its permission bits, and for root by the
// file system's immutable flag where it has one. written() tells whether a file can still be made there.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString& path)
        : m_path(path)
    {
        // Read and search permission stay, so the package in the folder can still be opened and
        // hashed; what goes is the right to make, rename or remove files there.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        // Root passes over permission bits, hence the immutable flag. When chattr is missing or
        // refuses, the result is not 0 and the destructor leaves the flag alone.
        m_immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), m_path }) == 0;
    }
    ~UnwritableFolder()
    {
        // The flag has to go first, since the permissions of an immutable folder cannot be
        // changed, not even by root.
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_path });
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A copy would make the folder writable again when it was destroyed, while the first object
    // still counted on it being closed.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    bool writable() const
    {
        // Making a file is the real test, as the permission bits say nothing about what root may
        // do. The probe is removed again, so it is not taken for something a save left behind.
        QFile probe(m_path + QStringLiteral("/.probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.remove();
        return true;
    }

private:
    QString m_path;
    bool m_immutable = false;
};

} // namespace

using ProjectLifecycle = ProjectTestEnv;

// A save that cannot write where its package goes says why, and leaves the old package, the working
// files, the change marks and the project's name as they were; the next save that can write keeps the edit.
TEST_F(ProjectLifecycle, ASaveThatCannotWriteItsFolderKeepsEverythingAndSaysWhy)
{
    if (!havePythonTools())
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    const QString package = makePythonPackage();
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    // The hash taken before any edit stands for the old package in each check that a failed save
    // left it alone.
    const QByteArray original = fileHash(package);
    DataModule& dm = session.data();
    dm.DataGoTo(1);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("NAME"), QStringLiteral("Kept"));
    dm.DataPost();
    // A path below this plain file can never be created, by root either, so that case fails
    // whether or not the folder could be closed.
    ASSERT_TRUE(vxtest::writeFile(dir.filePath(QStringLiteral("plain.txt")), "not a folder"));

    struct Case {
        const char* what;
        QString target;
        bool saveAs;
        QString shownName;
    };
    const Case cases[] = {
        { "in place, the folder read-only", package, false, QStringLiteral("survey.qpj") },
        { "save as, into a read-only folder", dir.filePath(QStringLiteral("copy.qpj")), true,
            QStringLiteral("copy.qpj") },
        { "save as, into a file taken for a folder", dir.filePath(QStringLiteral("plain.txt/other.qpj")), true,
            QStringLiteral("other.qpj") },
    };
    for (const Case& c : cases) {
        // Declared outside the block, so the outcome outlives the folder guard. The folder is
        // writable again by the time the checks run, and the next case starts from a normal one.
        SaveOutcome outcome;
        {
            const UnwritableFolder readOnly(dir.path());
            // Where the folder stays writable the save would succeed and prove nothing, so the
            // case is reported as a failure and passed over. The plain.txt case goes on, as it
            // does not depend on the folder.
            if (readOnly.writable() && !c.target.contains(QLatin1String("plain.txt"))) {
                ADD_FAILURE() << c.what << ": the folder cannot be made read-only here (no chattr)";
                continue;
            }
            outcome = c.saveAs ? SaveProjectAs(vxtest::programProject(session), c.target)
                               : SaveOpenProject(vxtest::programProject(session), c.target);
        }
        EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed) << c.what;
        const QString head
            = QStringLiteral("File saving failed for ") + c.shownName + QStringLiteral("\r\nPlease try again!");
        EXPECT_TRUE(outcome.message.startsWith(head)) << c.what << ": " << outcome.message.toStdString();
        // The four extra characters keep one or two bare line breaks after the fixed text from
        // counting as a cause.
        EXPECT_GT(outcome.message.size(), head.size() + 4) << c.what << ": the cause is said";
        EXPECT_EQ(fileHash(package), original) << c.what;
        // In the first case the target is the package itself, which must of course exist; for the
        // other two nothing may have appeared under the new name.
        EXPECT_FALSE(QFileInfo::exists(c.target) && c.target != package) << c.what;
        EXPECT_EQ(session.project().ProjectFileName, package) << c.what << ": the project keeps its name";
        EXPECT_TRUE(session.project().ProjectModified) << c.what;
        // Going to the record again reads the value from the working table, which the failed save
        // must have left open and holding the edit.
        dm.DataGoTo(1);
        EXPECT_EQ(dm.GetStringByName(QStringLiteral("NAME")).trimmed(), QStringLiteral("Kept")) << c.what;
    }

    // The project's own file name is used here, which also shows that a failed save under another
    // name did not redirect later saves.
    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    EXPECT_NE(fileHash(package), original);
    // Element 1 holds the rows, and they count from 0, so row 0 is the record that DataGoTo(1)
    // edited.
    EXPECT_EQ(readSavedTable(package).at(1).toArray().at(0)[QStringLiteral("NAME")].toString().trimmed(),
        QStringLiteral("Kept"));
}

// Follows one package through a full round: open, check each side file's content, restructure and
// edit, save, read back with dbfread, close and reopen. Later steps build on the state left by
// earlier ones.
TEST_F(ProjectLifecycle, PackageFromOtherToolsOpensChangesSavesAndReopens)
{
    if (!havePythonTools())
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    const QString package = makePythonPackage();
    ASSERT_FALSE(package.isEmpty());

    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package))
        << (dialogs.shown().isEmpty() ? "" : dialogs.shown().last().text.toStdString());
    EXPECT_EQ(session.project().ProjectFileName, package);
    EXPECT_NE(session.data().Records().tableEngine(), nullptr) << "the project table is the record source";
    EXPECT_EQ(session.project().CaseDescriptionTemplate, QStringLiteral("Case #{CASENUM} {NAME}"));
    // The template is in force at once: every list of cases names them by it.
    EXPECT_EQ(session.project().CaseDescVariables, QStringList { QStringLiteral("NAME") });
    // The text for case 1 must hold no brace, which means that each {...} part of the template was
    // replaced.
    EXPECT_FALSE(GetDesc(session.data(), session.project(), 1, true).contains(QLatin1Char('{')));
    EXPECT_TRUE(session.project().FilterExpression.isEmpty()) << "( ??? ) means no filter";
    EXPECT_TRUE(session.project().FilterCondition.isEmpty());
    EXPECT_EQ(session.program().RecentProjects.value(0), package);

    // The case identifier was added in front; the structure file kept every description and the link
    // of GENDER2 follows GENDER to its new position.
    const QStringList expectedNames = { QStringLiteral("R3C_N0"), QStringLiteral("AGE"), QStringLiteral("SCORE"),
        QStringLiteral("NAME"), QStringLiteral("GENDER"), QStringLiteral("GENDER2"), QStringLiteral("DOC") };
    // Stops the test on a wrong count, since the loop below would otherwise index past the end of
    // the list.
    ASSERT_EQ(session.data().variables().VariableList.size(), expectedNames.size());
    for (int i = 0; i < expectedNames.size(); ++i)
        EXPECT_EQ(session.data().variables().VariableList.at(i).name, expectedNames.at(i));
    const VariableInfo* age = FindVariableInfo(session.data().variables(), QStringLiteral("AGE"));
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->fieldType, 3);
    EXPECT_EQ(age->shortDescription, QString::fromUtf8("Âge du répondant"));
    // The line break and the tab inside the description must come through the structure file
    // unchanged.
    EXPECT_EQ(age->longDescription, QStringLiteral("Age at the interview\r\nin years\tcompleted"));
    EXPECT_EQ(age->missing1, QStringLiteral("99"));
    EXPECT_EQ(age->missing2, QStringLiteral("98"));
    EXPECT_EQ(age->reservedNumber, 7);
    EXPECT_EQ(age->reservedText, QStringLiteral("keep me"));
    const VariableInfo* score = FindVariableInfo(session.data().variables(), QStringLiteral("SCORE"));
    EXPECT_EQ(score->fieldType, 6);
    EXPECT_EQ(score->readOnly, 1);
    EXPECT_EQ(score->decimals, 2);
    EXPECT_EQ(score->formula, QStringLiteral("AGE/10")) << "an older file's formula kept as description";
    const VariableInfo* gender = FindVariableInfo(session.data().variables(), QStringLiteral("GENDER"));
    EXPECT_EQ(gender->valueLabels,
        QStringList(
            { QStringLiteral("1 = 'Female'"), QStringLiteral("2 = 'Male'"), QStringLiteral("9 = '*No answer'") }));
    const VariableInfo* gender2 = FindVariableInfo(session.data().variables(), QStringLiteral("GENDER2"));
    // A link is stored as the index of its target, so the expected value is looked up by name.
    // With R3C_N0 in front, GENDER stands at index 4.
    EXPECT_EQ(gender2->linkTo, FindVariableIndex(session.data().variables(), QStringLiteral("GENDER")));
    EXPECT_TRUE(gender2->valueLabels.isEmpty()) << "a linked variable takes no labels of its own";
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("NAME"))->fieldType, 1);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("DOC"))->fieldType, 16);

    // Cases through the facade.
    DataModule& dm = session.data();
    EXPECT_EQ(dm.DataRecordCount(), 3);
    EXPECT_EQ(session.progress().TotalCaseCount, 3);
    QStringList names;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext()) {
        names << dm.GetStringByName(QStringLiteral("NAME")).trimmed();
        // The package came without this column, so each record must have been given its 12
        // characters at the open.
        EXPECT_EQ(dm.GetStringByName(QStringLiteral("R3C_N0")).size(), 12);
    }
    EXPECT_EQ(names, QStringList({ QString::fromUtf8("Zoé"), QStringLiteral("Marc"), QStringLiteral("Ana") }));
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetInteger(dm.fields().GetFieldIndex(QStringLiteral("AGE"))), 34);
    EXPECT_DOUBLE_EQ(dm.GetFloatByName(QStringLiteral("SCORE")), 2.5);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("DOC")), QStringLiteral("First document.\r\nSecond line."));
    // Opening, moving through the cases and reading values must not count as a change, even though
    // the case identifier was added.
    EXPECT_FALSE(session.project().ProjectModified);

    // A variable added by restructure, values edited, side files rewritten.
    EXPECT_EQ(dm.CreateVariable(session.project(), QString(), QStringLiteral("CITY"), QStringLiteral("CHAR,20")), 0);
    // The seven variables fill indexes 0 to 6, so the new one is appended at 7. The missing value
    // of AGE is checked next because the restructure must not lose what is known of the others.
    ASSERT_EQ(FindVariableIndex(session.data().variables(), QStringLiteral("CITY")), 7);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("CITY"))->fieldType, 1);
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AGE"))->missing1, QStringLiteral("99"));
    dm.DataGoTo(2);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("CITY"), QString::fromUtf8("Besançon"));
    // The index is looked up by name at each use, as columns can move when the table is
    // restructured.
    dm.SetInteger(dm.fields().GetFieldIndex(QStringLiteral("AGE")), 52);
    dm.DataPost();
    EXPECT_TRUE(session.project().ProjectModified);
    EXPECT_TRUE(session.project().SettingsChanged);
    FindVariableInfo(session.data().variables(), QStringLiteral("CITY"))->shortDescription
        = QStringLiteral("City of residence");
    // Untidy on purpose: with a tab and outer blanks, the entry comes back from the file as Paris
    // = 'Capital'.
    FindVariableInfo(session.data().variables(), QStringLiteral("CITY"))->valueLabels
        = { QStringLiteral("Paris\t Capital ") };
    SaveVariableStructure(session.data().variables(), session.project());
    SaveValueLabelsFile(session.data().variables(), session.project());
    EXPECT_TRUE(session.project().ProjectFilesChanged);
    // Loading again replaces the list in memory with what the side files hold, so the checks below
    // test the files and not the values just assigned.
    LoadMainTableVariableInfo(session.data(), session.project());
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("CITY"))->valueLabels,
        QStringList(QStringLiteral("Paris = 'Capital'")));
    // Taken after the reload, because the label typed above changes its form on the way through
    // the file and would not match the list found after reopening.
    const std::vector<std::string> before = describeVariables(session);

    ASSERT_TRUE(SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName).saved());
    EXPECT_FALSE(session.project().ProjectModified);
    EXPECT_FALSE(session.project().ProjectFilesChanged);
    // The save keeps the package it replaced under the added ending .bak.
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral(".bak")));
    EXPECT_EQ(dm.DataRecordCount(), 3) << "the table stays open through the save";

    // dbfread reads the saved table with the changes.
    const QJsonArray saved = readSavedTable(package);
    const QJsonArray members = saved.at(0).toArray();
    // The names are compared letter by letter, so the mixed upper and lower case, as in
    // MRWproj.VLB, is part of what is checked.
    for (const char* m : { "MRWProj.DBF", "MRWProj.FPT", "MRWProj.STR", "MRWproj.VLB", "MRWProj.WPJ", "MRWProj.OPT" })
        EXPECT_TRUE(members.contains(QLatin1String(m))) << m;
    for (const char* m : { "MRWProj.wpj.bak", "MRWProj.vlb.bak", "MRWProj.str.bak" })
        EXPECT_FALSE(members.contains(QLatin1String(m))) << m << ": the package holds the project's files only";
    const QJsonArray rows = saved.at(1).toArray();
    ASSERT_EQ(rows.size(), 3);
    // The edited record is number 2 in the data module, which counts from 1, and row 1 here. Row 0
    // shows that its neighbour kept its values.
    EXPECT_EQ(rows.at(1)[QStringLiteral("CITY")].toString().trimmed(), QString::fromUtf8("Besançon"));
    EXPECT_EQ(rows.at(1)[QStringLiteral("AGE")].toInt(), 52);
    EXPECT_EQ(rows.at(0)[QStringLiteral("AGE")].toInt(), 34);
    EXPECT_EQ(rows.at(0)[QStringLiteral("NAME")].toString().trimmed(), QString::fromUtf8("Zoé"));
    EXPECT_EQ(rows.at(0)[QStringLiteral("R3C_N0")].toString().size(), 12);

    // Reopening gives the same project.
    ASSERT_TRUE(CloseThefile(vxtest::programProject(session)));
    EXPECT_TRUE(session.data().variables().VariableList.isEmpty());
    EXPECT_TRUE(QDir(session.program().WorkFolder).entryList(QDir::Files).isEmpty())
        << "closing removes the working files";
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    // Compares each variable with its whole description and its position, so anything lost in the
    // package shows up here.
    EXPECT_EQ(describeVariables(session), before);
    dm.DataGoTo(2);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("CITY")).trimmed(), QString::fromUtf8("Besançon"));
    EXPECT_EQ(dm.GetInteger(dm.fields().GetFieldIndex(QStringLiteral("AGE"))), 52);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown().value(0).text.toStdString();
}

// Makes the package write fail on each way that leads to a save: the save itself, the question
// about changes, the close, and a sibling's request to end. Only then is a save let through, to
// show that the edit survived them all.
TEST_F(ProjectLifecycle, FailedSaveKeepsPackageWorkingFilesAndMarks)
{
    if (!havePythonTools())
        GTEST_SKIP() << "python3-dbf or python3-dbfread is not installed";
    const QString package = makePythonPackage();
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    const QByteArray original = fileHash(package);
    DataModule& dm = session.data();
    dm.DataGoTo(1);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("NAME"), QStringLiteral("Changed"));
    dm.DataPost();

    // The save breaks half-way through writing the new package.
    session.data().projectFiles().failNextPackageWriteAfter = 2;
    const SaveOutcome failed = SaveOpenProject(vxtest::programProject(session), session.project().ProjectFileName);
    EXPECT_EQ(failed.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(fileHash(package), original) << "the previous package is untouched";
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral(".bak"))) << "no backup of a save that did not happen";
    EXPECT_TRUE(session.project().ProjectModified) << "the change mark stays";
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("File saving failed for survey.qpj\r\nPlease try again!")))
        << failed.message.toStdString();
    // Hidden files are listed too, since a half-written package could lie under such a name. With
    // the package and its lock file taken out, no name containing survey.qpj may be left.
    QStringList leftovers = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    leftovers.removeAll(QStringLiteral("survey.qpj"));
    leftovers.removeAll(QFileInfo(PackageLockPath(package)).fileName()); // held while the project is open
    EXPECT_TRUE(leftovers.filter(QStringLiteral("survey.qpj")).isEmpty()) << leftovers.join(' ').toStdString();
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("NAME")).trimmed(), QStringLiteral("Changed"));

    // Closing asks, the save fails again: the project stays open with its working files.
    dialogs.clear();
    dialogs.answer(mrYes);
    session.data().projectFiles().failNextPackageWriteAfter = 0;
    EXPECT_EQ(AskSaveChanges(vxtest::programProject(session)), SaveAnswer::SaveFailed);
    dialogs.answer(mrYes);
    session.data().projectFiles().failNextPackageWriteAfter = 0;
    // A false answer means that the close was given up: the working table's name, its file and the
    // change mark are all still there.
    EXPECT_FALSE(CloseThefile(vxtest::programProject(session)));
    EXPECT_FALSE(session.project().DataFileName.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(session.project().DataFileName));
    EXPECT_TRUE(session.project().ProjectModified);

    // A sibling's request to end is turned down while the save fails, and goes through once it works.
    bool terminate = true;
    dialogs.answer(mrYes);
    session.data().projectFiles().failNextPackageWriteAfter = 0;
    HandlePeerTerminate(vxtest::programProject(session), terminate);
    EXPECT_FALSE(terminate);
    EXPECT_TRUE(QFileInfo::exists(session.project().DataFileName));
    dialogs.answer(mrYes);
    // Set back to true after the refusal. No failure is arranged this time, so the save succeeds,
    // the flag stays true and the project is closed.
    terminate = true;
    HandlePeerTerminate(vxtest::programProject(session), terminate);
    EXPECT_TRUE(terminate);
    EXPECT_TRUE(session.project().DataFileName.isEmpty());
    int questions = 0;
    for (const auto& shown : dialogs.shown())
        if (shown.kind == ScriptedDialogs::Kind::Question) {
            ++questions;
            EXPECT_EQ(shown.text, QStringLiteral("Do you want to save changes to your project file survey.qpj?"));
        }
    EXPECT_EQ(questions, 4);

    // The change made before the failures reached the package.
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package));
    dm.DataGoTo(1);
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("NAME")).trimmed(), QStringLiteral("Changed"));
    // The backup that was missing after the failed save exists now, made by the one save that went
    // through.
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral(".bak")));
}

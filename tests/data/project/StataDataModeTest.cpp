// The data module in its Stata mode over real .dta files written by pandas: cases and values through the
// facade (missing values as the program's own), edits, the case filter, messages, and variables added
// by rewriting the file, checked by pandas reading the result.
#include "ProgramProject.h"
#include "ProjectTestEnv.h"

#include "../stata/StataTestUtil.h"

#include "common/environment/Startup.h"
#include "data/ui/DataServices.h"
#include "data/project/ProjectSave.h"
#include "data/project/StataRecordSource.h"
#include "data/project/TableStructure.h"
#include "data/table/TableError.h"

using namespace vx;

namespace
{

// Opens writable copies of Stata files in the data module's Stata mode and compares what it reads
// and writes with what pandas finds in the same file. Posted edits wait in the record source and
// reach the file when it is opened again or the project is saved, with StataDataChanged recording
// that the data differ. Adding variables rewrites the file from the project's pending definitions,
// and the tests then check the order of columns, the old values and the labels. Expected values
// come from pandas at run time, so they follow the fixtures.
class StataDataMode : public ProjectTestEnv
{
protected:
    void SetUp() override
    {
        ProjectTestEnv::SetUp();
        // Checked before the services are registered; a skip ends the set-up here, and TearDown
        // still runs.
        if (!vxtest::havePandas())
            GTEST_SKIP() << "python3-pandas is not installed";
        // The data module's messenger starts with the services; it meets nobody in a folder of its own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        // One work folder for the whole run, as in the program: the record source keeps it.
        static QTemporaryDir work;
        session.program().WorkFolder = work.path() + QLatin1Char('/');
        registerDataServices(vxtest::programProject(session));
        session.data().setDataMode(DataMode::Stata);
    }
    // All this is undone before the base class closes the project, so that the closing meets
    // neither changed Stata data nor waiting definitions.
    void TearDown() override
    {
        session.data().setDataMode(DataMode::Table);
        session.project().StataDataChanged = false;
        session.project().PendingFieldDefinitions.clear();
        ProjectTestEnv::TearDown();
    }

    // A copy of a fixture opened through the data module.
    QString open(const QString& fixture)
    {
        const QString path = dir.filePath(fixture);
        // QFile::copy refuses to overwrite, so a copy left by an earlier call in the same test has
        // to go first. On the first call there is nothing to remove and the result is ignored.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(vxtest::fixture(QStringLiteral("data/stata/") + fixture), path));
        // The copy takes over the permissions of the fixture, and one from a read-only source tree
        // could not be edited.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        session.data().OpenDataFile(path);
        return path;
    }

    // Goes beneath the facade to the file object that the comparison with pandas needs. The object
    // stays with the record source; the caller only borrows it.
    StataFile& stataObject()
    {
        auto* source = dynamic_cast<StataRecordSource*>(session.data().stataData());
        EXPECT_NE(source, nullptr) << "the registered record source is the Stata reader";
        return source->data();
    }
};

// A file added here has to hold five cases and a variable "answer" labelled yes and no, because
// the test below expects both of every entry.
const char* const kReleases[] = { "pandas_114.dta", "pandas_117.dta", "pandas_118.dta", "pandas_118_msf.dta" };

TEST_F(StataDataMode, CasesAndValuesAreThoseThatPandasReads)
{
    for (const char* name : kReleases) {
        const QString path = open(QLatin1String(name));
        const QJsonObject p = vxtest::pandasRead(path);
        const QJsonArray columns = p.value("columns").toArray();
        DataModule& dm = session.data();
        ASSERT_EQ(dm.DataRecordCount(), 5) << name;
        ASSERT_EQ(dm.fields().DataFieldCount(), columns.size()) << name;
        // Counts from 0 to index the rows of pandas, while DataRecNo counts from 1.
        int row = 0;
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++row) {
            EXPECT_EQ(dm.DataRecNo(), row + 1);
            const QJsonArray want = p.value("rows").toArray().at(row).toArray();
            for (int i = 0; i < dm.fields().DataFieldCount(); ++i) {
                // Names file, case and variable in a failure message, since the same checks run
                // for every cell of every file.
                const std::string cell = std::string(name) + " case " + std::to_string(row + 1) + " "
                    + dm.fields().GetFieldName(i).toStdString();
                EXPECT_EQ(dm.fields().GetFieldName(i), columns.at(i).toString()) << cell;
                const int type = dm.fields().GetFieldType(i);
                // The type code decides the comparison: 1 and 16 as text, 3 and 6 as numbers. For
                // the remaining types only the missing values are compared.
                if (type == 1 || type == 16) {
                    EXPECT_EQ(dm.GetString(i), want.at(i).toString()) << cell;
                } else if (type == 3 || type == 6) {
                    // Missing numbers are the program's own missing value, never the code in the file.
                    const double x = dm.GetFloat(i);
                    // A null from pandas stands for the program's missing value. The exact
                    // comparison works because that value is a fixed constant and not the result
                    // of a calculation.
                    EXPECT_EQ(x, want.at(i).isNull() ? -1.66e308 : want.at(i).toDouble()) << cell;
                    EXPECT_EQ(dm.GetFloatByName(dm.fields().GetFieldName(i)), x) << cell;
                    if (type == 3) {
                        EXPECT_EQ(dm.GetInteger(i), qint64(x)) << cell;
                    }
                } else if (want.at(i).isNull()) {
                    // A missing date has two faces: the missing number when read as a float, and
                    // an empty string when read as text.
                    EXPECT_EQ(dm.GetFloat(i), -1.66e308) << cell << " (missing date)";
                    EXPECT_EQ(dm.GetString(i), QString()) << cell;
                }
            }
        }
        // Guards against a cursor that ends early and leaves cases unchecked.
        EXPECT_EQ(row, 5) << name;
        // Value labels reach the variable list through the record source.
        EXPECT_EQ(dm.stataData()->valueLabelEntries(dm.fields().GetFieldIndex(QStringLiteral("answer"))),
            QStringList({ QStringLiteral("1 = 'yes'"), QStringLiteral("2 = 'no'") }))
            << name;
    }
}

TEST_F(StataDataMode, FilterSkipsCasesAndABadExpressionSwitchesItOff)
{
    open(QStringLiteral("pandas_118.dta"));
    DataModule& dm = session.data();
    dm.filter().SetFilterText(QStringLiteral("id > 1"));
    // SetFiltered takes its argument by reference and writes back whether the filter is really on,
    // so a variable is needed and is read again after the call.
    bool on = true;
    dm.filter().SetFiltered(on);
    ASSERT_TRUE(on);
    EXPECT_TRUE(dm.filter().IsFiltered());
    QList<qint64> ids;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
        ids << dm.GetInteger(dm.fields().GetFieldIndex(QStringLiteral("id")));
    EXPECT_EQ(ids, QList<qint64>({ 2, 100 }));

    // The text alone raises nothing; the expression is judged when the filter is switched on,
    // which then answers false and leaves all five cases in view.
    dm.filter().SetFilterText(QStringLiteral("id >"));
    on = true;
    dm.filter().SetFiltered(on);
    EXPECT_FALSE(on);
    EXPECT_FALSE(dm.filter().IsFiltered());
    EXPECT_TRUE(messageShown(QStringLiteral("Invalid Expression"))) << "the Stata object's messages reach the user";
    int cases = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
        ++cases;
    EXPECT_EQ(cases, 5);
}

// No save is called here. Opening the same path again brings the posted edits into the file and
// clears the changed flag.
TEST_F(StataDataMode, EditsAreWrittenIntoTheFile)
{
    const QString path = open(QStringLiteral("pandas_117.dta"));
    DataModule& dm = session.data();
    EXPECT_FALSE(session.project().StataDataChanged);
    // Case 3 is row 2 in the array from pandas, where big, score and name are columns 2, 4 and 5.
    dm.DataGoTo(3);
    dm.DataEdit();
    dm.SetFloatByName(QStringLiteral("score"), 2.5);
    dm.SetIntegerByName(QStringLiteral("big"), 77);
    dm.SetStringByName(QStringLiteral("name"), QStringLiteral("chg"));
    dm.DataPost();
    EXPECT_TRUE(session.project().StataDataChanged);
    dm.DataPost(); // nothing pending: nothing happens

    dm.OpenDataFile(path);
    EXPECT_FALSE(session.project().StataDataChanged);
    dm.DataGoTo(3);
    EXPECT_EQ(dm.GetFloatByName(QStringLiteral("score")), 2.5);
    const QJsonArray row = vxtest::pandasRead(path).value("rows").toArray().at(2).toArray();
    EXPECT_EQ(row.at(4).toDouble(), 2.5);
    EXPECT_EQ(row.at(2).toDouble(), 77);
    EXPECT_EQ(row.at(5).toString(), QStringLiteral("chg"));
}

// Here the file is never opened again between the edit and the check, so the writing can only come
// from the save.
TEST_F(StataDataMode, SavingTheProjectWritesTheWaitingEditsIntoTheFileItself)
{
    const QString path = open(QStringLiteral("pandas_117.dta"));
    session.project().DataFileName = path;
    // With no project name and the Stata file itself as the path of the request, the save goes
    // into that file and makes no package.
    session.project().ProjectFileName.clear();
    DataModule& dm = session.data();
    dm.DataGoTo(3);
    dm.DataEdit();
    dm.SetFloatByName(QStringLiteral("score"), 4.25);
    dm.DataPost();
    // Shows that the file does not hold the new score yet; otherwise the check after the save
    // would prove nothing.
    ASSERT_NE(vxtest::pandasRead(path).value("rows").toArray().at(2).toArray().at(4).toDouble(), 4.25)
        << "the edit waits";

    ReportStoreLink store;
    SaveRequest request;
    request.path = path;
    const SaveOutcome outcome = SaveProject(request, dm, session.project(), store);
    EXPECT_TRUE(outcome.saved()) << outcome.message.toStdString();
    EXPECT_EQ(outcome.file, path);
    EXPECT_EQ(vxtest::pandasRead(path).value("rows").toArray().at(2).toArray().at(4).toDouble(), 4.25)
        << "the save itself wrote the edit, without opening the file again";
    EXPECT_TRUE(QDir(dir.path()).entryList({ QStringLiteral("*.qpj") }, QDir::Files).isEmpty()) << "no package";
    EXPECT_TRUE(session.project().ProjectFileName.isEmpty());
    // Unlike opening the file again, which clears this flag, a save leaves it set.
    EXPECT_TRUE(session.project().StataDataChanged)
        << "the data still differ from the file the program was given: quitting offers a new Stata file";
    dm.DataGoTo(3);
    EXPECT_EQ(dm.GetFloatByName(QStringLiteral("score")), 4.25) << "the file stays open at its cases";
}

// The header alone is enough, since the release in it is refused before any case is read. The
// caller gets an exception and the user a message, and both are checked.
TEST_F(StataDataMode, AFileOfAnotherFormatIsReported)
{
    const QString path = dir.filePath(QStringLiteral("odd.dta"));
    ASSERT_TRUE(vxtest::writeFile(path, "<stata_dta><header><release>119</release></header>"));
    EXPECT_THROW(session.data().OpenDataFile(path), TableError);
    EXPECT_TRUE(messageShown(QStringLiteral("Invalid file or version.")));
}

TEST_F(StataDataMode, AddedVariablesKeepEveryCaseAndValue)
{
    // Three ways to name the label set: an empty name gives the default VarLabel_lbl, a name
    // already in the file gets a number, so "answer" becomes "answer1", and a free name is used as
    // it is.
    struct Case {
        const char* fixture;
        QString labelSet; // given
        QString expectedSet;
    };
    const Case cases[] = {
        { "pandas_118.dta", QString(), QStringLiteral("VarLabel_lbl") },
        { "pandas_117.dta", QStringLiteral("answer"), QStringLiteral("answer1") }, // taken in the file
        { "pandas_114.dta", QStringLiteral("my_set"), QStringLiteral("my_set") },
    };
    for (const Case& c : cases) {
        const QString path = open(QLatin1String(c.fixture));
        const QJsonObject before = vxtest::pandasRead(path);
        DataModule& dm = session.data();
        // The filter is on while the variables are added: hidden cases are copied too.
        dm.filter().SetFilterText(QStringLiteral("id > 1"));
        bool on = true;
        dm.filter().SetFiltered(on);
        // Cleared so that the check after the call shows that adding variables sets it.
        session.project().StataDataChanged = false;
        // One definition a line, with name, type, length and label between tabs; the blank line
        // adds nothing. I, C and B make an integer, a text and a double. The last line names a
        // variable the file already has, so the old score is dropped and a new one takes its place
        // at the end.
        session.project().PendingFieldDefinitions
            = QStringLiteral("newi\tI\t\tNew integer\r\nnewc\tC\t12\tNew text\r\n\r\n"
                             "newb\tB\t\tNew double\r\nscore\tB\t\tReplaced");
        ASSERT_TRUE(dm.AddStataVariables(c.labelSet, true, { QStringLiteral("low"), QStringLiteral("high") }))
            << c.fixture << " "
            << (dialogs.shown().isEmpty() ? std::string() : dialogs.shown().last().text.toStdString());
        EXPECT_TRUE(session.project().StataDataChanged);
        EXPECT_TRUE(dm.filter().IsFiltered()) << "the filter applies again to the new file";
        // The rewriting goes through a file in the work folder, which must not be left there.
        EXPECT_FALSE(QFile::exists(session.program().WorkFolder + QStringLiteral("new.dta")));

        const QJsonObject after = vxtest::pandasRead(path);
        QStringList columns;
        for (const auto& v : after.value("columns").toArray())
            columns << v.toString();
        // The old columns keep their order without score, and the four definitions follow in the
        // order they were given.
        QStringList expected;
        for (const auto& v : before.value("columns").toArray())
            if (v.toString() != QLatin1String("score"))
                expected << v.toString();
        expected << QStringLiteral("newi") << QStringLiteral("newc") << QStringLiteral("newb")
                 << QStringLiteral("score");
        EXPECT_EQ(columns, expected) << c.fixture;
        const QJsonArray rowsBefore = before.value("rows").toArray();
        const QJsonArray rowsAfter = after.value("rows").toArray();
        ASSERT_EQ(rowsAfter.size(), 5) << c.fixture;
        for (int r = 0; r < 5; ++r) {
            const QJsonArray a = rowsBefore.at(r).toArray();
            const QJsonArray b = rowsAfter.at(r).toArray();
            // The index i runs over the old columns and j over the new ones. Skipping score moves
            // i alone, so in pandas_117.dta, where score is column 4, the old column 5 is compared
            // with the new column 4.
            for (int i = 0, j = 0; i < a.size(); ++i) {
                if (before.value("columns").toArray().at(i).toString() == QLatin1String("score"))
                    continue;
                EXPECT_EQ(a.at(i), b.at(j)) << c.fixture << " case " << r + 1 << " " << expected.at(j).toStdString();
                ++j;
            }
            for (int j = int(expected.size()) - 4; j < expected.size(); ++j)
                EXPECT_TRUE(b.at(j).isNull() || b.at(j).toString().isEmpty()) << c.fixture;
        }
        // The labels are numbered from 1 in the order of the list, so "low" belongs to 1 and
        // "high" to 2, under the set name that was really used.
        const QJsonObject labels = after.value("labels").toObject().value(c.expectedSet).toObject();
        EXPECT_EQ(labels.value("1").toString(), QStringLiteral("low")) << c.fixture;
        EXPECT_EQ(labels.value("2").toString(), QStringLiteral("high")) << c.fixture;
        EXPECT_EQ(after.value("var_labels").toObject().value("newc").toString(), QStringLiteral("New text"));

        // The data module reads the new file: new integers are the program's integer missing value.
        bool off = false;
        // With the filter still on, DataFirst would stop at the first case that passes and not at
        // case 1.
        dm.filter().SetFiltered(off);
        dm.DataFirst();
        // Integers have a missing value of their own, different from the -1.66e308 used for
        // doubles.
        EXPECT_EQ(dm.GetInteger(dm.fields().GetFieldIndex(QStringLiteral("newi"))), -214748364) << c.fixture;
        EXPECT_EQ(dm.fields().GetFieldType(dm.fields().GetFieldIndex(QStringLiteral("newc"))), 1);
        EXPECT_EQ(dm.stataData()->valueLabelEntries(dm.fields().GetFieldIndex(QStringLiteral("newi"))).value(0),
            QStringLiteral("1 = 'low'"));
        // Last, the file object is compared as a whole with the reading of pandas, which covers
        // more than the values picked out above.
        vxtest::expectSameAsPandas(stataObject(), after, QLatin1String(c.fixture));
    }
}

// The table's form of the pending definitions, as the geocoding and the cluster commands fill it: every
// variable of the list is added, none takes its decimals as label.
TEST_F(StataDataMode, TheTablesFormOfDefinitionsAddsEveryVariable)
{
    const QString path = open(QStringLiteral("pandas_118.dta"));
    // Here semicolons end the entries and commas part name, type, width and decimals. The fourth
    // part is a label in the tabbed form but a number of decimals here, so the 6 of LATITUDE must
    // not turn up as its label. The semicolon at the end adds no further variable.
    session.project().PendingFieldDefinitions
        = QStringLiteral("LATITUDE,DOUBLE,8,6,NULL;LONGITUDE,DOUBLE,8,6,NULL;CLUSTER,INTEGER,4,0,NULL;");
    ASSERT_TRUE(session.data().AddStataVariables(QString(), false, {}));
    const QJsonObject after = vxtest::pandasRead(path);
    QStringList columns;
    for (const auto& v : after.value("columns").toArray())
        columns << v.toString();
    // Stops the test before the position for mid could become negative.
    ASSERT_GE(columns.size(), 3);
    EXPECT_EQ(columns.mid(columns.size() - 3), (QStringList { "LATITUDE", "LONGITUDE", "CLUSTER" }));
    EXPECT_TRUE(after.value("var_labels").toObject().value("LATITUDE").toString().isEmpty());
}

} // namespace

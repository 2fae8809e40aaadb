// The data module over both record sources: one table of cases run on the project table and on a Stata
// file holding the same cases, through the facade. What only the Stata file does is in DataModuleTest.
#include "ProgramProject.h"
#include "ProjectTestEnv.h"

#include "data/filter/CaseFilter.h"
#include "data/project/StataRecordSource.h"
#include "data/stata/StataFile.h"
#include "data/table/VfpTableFiles.h"
#include "data/ui/DataServices.h"

using namespace vx;

namespace
{

// Writes the same five cases once as a project table and once as a Stata file, then runs each test
// on both through the data module, so a difference in behaviour between the two record sources
// shows up as a failure of one parameter. The fixture sets the mode before it opens the file and
// undoes both in reverse order afterwards. Both builders declare the fields in the same order, so
// indexes 0, 1 and 2 mean name, age and score in either source. The tests move one shared cursor,
// so each positions it before reading.
struct Case {
    const char* name;
    int age;
    double score;
};
// The scores are exact in binary and need at most two decimals, so they can be compared with
// EXPECT_EQ after a round trip through either format. The filter tests depend on these very
// values.
const Case kCases[] = { { "Ann", 34, 1.5 }, { "Bob", 19, 2.25 }, { "Cleo", 52, 3.0 }, { "Dan", 41, 0.5 },
    { "Eve", 27, 4.75 } };
constexpr int kCaseCount = int(std::size(kCases));

QString makeTable(const QString& folder)
{
    const QString path = folder + QStringLiteral("/cases.dbf");
    // A DOUBLE carries a width and a number of decimals, the other types a width alone. The 20 of
    // NAME is the field length that the last test expects from the table.
    VfpTableFiles::create(path, QStringLiteral("NAME,CHAR,20,NULL;AGE,INTEGER,4,NULL;SCORE,DOUBLE,8,2,NULL"));
    VfpTable t;
    t.open(path);
    for (const Case& c : kCases) {
        // Each case is appended, filled and posted in turn; the values belong to the new record
        // until the post.
        t.append();
        t.setValue(QStringLiteral("NAME"), QString::fromLatin1(c.name));
        t.setValue(QStringLiteral("AGE"), c.age);
        t.setValue(QStringLiteral("SCORE"), c.score);
        t.post();
    }
    return path;
}

// The order is fixed by the format: variables are declared before the header that describes them,
// the cases follow, and the trailer closes the file.
QString makeStata(const QString& folder)
{
    const QString path = folder + QStringLiteral("/cases.dta");
    StataFile s(folder);
    EXPECT_TRUE(s.CreateFile(path, kStata14));
    s.Declarations().AddVariableWithSize(QStringLiteral("NAME"), QString(), 20, kStataFixedString);
    s.Declarations().AddVariable(QStringLiteral("AGE"), QString(), kStataLong);
    s.Declarations().AddVariable(QStringLiteral("SCORE"), QString(), kStataDouble);
    s.WriteHeader(0);
    for (const Case& c : kCases) {
        s.Append();
        s.SetString(0, QString::fromLatin1(c.name));
        s.SetInteger(1, c.age);
        s.SetFloat(2, c.score);
        // EXPECT and not ASSERT, because this function returns a value.
        EXPECT_TRUE(s.Post(true));
    }
    EXPECT_TRUE(s.WriteTrailer(true)) << s.ErrorString().toStdString();
    return path;
}

// The mode and the builder have to belong together, since the file made by one is opened in the
// other. The label ends up in the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Source {
    const char* label;
    DataMode mode;
    QString (*make)(const QString& folder);
};

const Source kSources[] = { { "ProjectTable", DataMode::Table, makeTable }, { "StataFile", DataMode::Stata, makeStata } };

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the one from ProjectTestEnv.
class BothRecordSources : public ProjectTestEnv, public ::testing::WithParamInterface<Source>
{
protected:
    void SetUp() override
    {
        ProjectTestEnv::SetUp();
        // The data module's messenger starts with the services; it meets nobody in a folder of its own.
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        static QTemporaryDir work;
        // Set after the base set-up, which replaces the whole program state. The slash is needed
        // because file names are appended to the folder as they are.
        session.program().WorkFolder = work.path() + QLatin1Char('/');
        registerDataServices(vxtest::programProject(session));
        path = GetParam().make(dir.path());
        // The mode comes first, so that the opening goes to the record source that can read this
        // file.
        session.data().setDataMode(GetParam().mode);
        session.data().OpenDataFile(path);
    }
    // The filter goes while its source is still open, then the table, then the mode.
    // StataDataChanged is cleared here because the base class resets the other change flags before
    // closing but not this one.
    void TearDown() override
    {
        RemoveCaseFilter(session.data(), session.project());
        session.data().CloseTable();
        session.data().setDataMode(DataMode::Table);
        session.project().StataDataChanged = false;
        ProjectTestEnv::TearDown();
    }

    // The names of the cases the cursor visits from the first to the end.
    QStringList walk()
    {
        // Leaves the cursor at the end, so a caller that reads a case afterwards has to move
        // first. Names are trimmed because a fixed-width field can come back padded.
        DataModule& dm = session.data();
        QStringList names;
        for (dm.DataFirst(); !dm.DataEof(); dm.DataNext())
            names << dm.GetStringByName(QStringLiteral("NAME")).trimmed();
        return names;
    }

    QString path;
};

TEST_P(BothRecordSources, NavigationCountsAndStructure)
{
    DataModule& dm = session.data();
    EXPECT_EQ(dm.DataRecordCount(), kCaseCount);
    EXPECT_EQ(dm.filter().FilteredRecordCount(), kCaseCount);
    EXPECT_EQ(walk(), QStringList({ "Ann", "Bob", "Cleo", "Dan", "Eve" }));
    EXPECT_TRUE(dm.DataEof());

    // Record numbers start at 1, so 3 is Cleo, a move by 2 reaches 5, and one step back gives 4.
    dm.DataGoTo(3);
    EXPECT_EQ(dm.DataRecNo(), 3);
    EXPECT_EQ(dm.GetString(0).trimmed(), QStringLiteral("Cleo"));
    dm.DataMoveBy(0);
    EXPECT_EQ(dm.DataRecNo(), 3) << "a move by nothing stays";
    dm.DataMoveBy(2);
    EXPECT_EQ(dm.DataRecNo(), 5);
    dm.DataPrior();
    EXPECT_EQ(dm.DataRecNo(), 4);
    dm.DataFirst();
    EXPECT_EQ(dm.DataRecNo(), 1);
    EXPECT_FALSE(dm.DataEof());

    struct Field {
        const char* name;
        int index;
        int type;
    };
    // Both sources have to report the same type codes, 1 for text, 3 for the integer and 6 for the
    // double. The last row sets the answer for an unknown name: index -1, type 0 and no exception.
    const Field fields[] = { { "NAME", 0, 1 }, { "AGE", 1, 3 }, { "SCORE", 2, 6 }, { "NOPE", -1, 0 } };
    EXPECT_EQ(dm.fields().DataFieldCount(), 3);
    QStringList names;
    dm.fields().GetFieldNames(names);
    EXPECT_EQ(names, QStringList({ "NAME", "AGE", "SCORE" }));
    for (const Field& f : fields) {
        const QString name = QString::fromLatin1(f.name);
        EXPECT_EQ(dm.fields().GetFieldIndex(name), f.index) << f.name;
        EXPECT_EQ(dm.fields().FieldExists(name), f.index >= 0) << f.name;
        EXPECT_EQ(dm.fields().GetFieldTypeByName(name), f.type) << f.name;
        if (f.index >= 0) {
            EXPECT_EQ(dm.fields().GetFieldType(f.index), f.type) << f.name;
            EXPECT_EQ(dm.fields().GetFieldName(f.index), name);
        }
    }
}

TEST_P(BothRecordSources, ValuesByIndexAndByName)
{
    DataModule& dm = session.data();
    int row = 0;
    for (dm.DataFirst(); !dm.DataEof(); dm.DataNext(), ++row) {
        const Case& c = kCases[row];
        EXPECT_EQ(dm.GetStringByName(QStringLiteral("NAME")).trimmed(), QLatin1String(c.name));
        EXPECT_EQ(dm.GetValueByName(QStringLiteral("NAME")).toString().trimmed(), QLatin1String(c.name));
        EXPECT_EQ(dm.GetInteger(1), c.age) << c.name;
        EXPECT_EQ(dm.GetFloat(2), c.score) << c.name;
        EXPECT_EQ(dm.GetFloatByName(QStringLiteral("SCORE")), c.score) << c.name;
    }
    // Without this count, a loop that stopped early or never started would pass.
    EXPECT_EQ(row, kCaseCount);
}

// Case 2 sets text and score by index and age by name, and case 4 does the opposite, so each
// setter is tried in both forms.
TEST_P(BothRecordSources, EditsPostedAndSavedSurviveAReopen)
{
    DataModule& dm = session.data();
    dm.DataGoTo(2);
    dm.DataEdit();
    dm.SetString(0, QStringLiteral("Bea"));
    dm.SetIntegerByName(QStringLiteral("AGE"), 77);
    dm.SetFloat(2, 9.5);
    dm.DataPost();
    dm.DataGoTo(4);
    dm.DataEdit();
    dm.SetStringByName(QStringLiteral("NAME"), QStringLiteral("Dora"));
    dm.SetInteger(1, 12);
    dm.SetFloatByName(QStringLiteral("SCORE"), -1.25);
    dm.DataPost();
    // Posted edits are seen at once.
    dm.DataGoTo(2);
    EXPECT_EQ(dm.GetString(0).trimmed(), QStringLiteral("Bea"));
    EXPECT_EQ(walk(), QStringList({ "Ann", "Bea", "Cleo", "Dora", "Eve" }));

    // The table is closed and opened again by its path, so the values below come from the file and
    // not from a buffer.
    ASSERT_TRUE(dm.SaveChanges());
    dm.CloseTable();
    dm.OpenDataFile(path);
    dm.DataGoTo(2);
    EXPECT_EQ(dm.GetString(0).trimmed(), QStringLiteral("Bea"));
    EXPECT_EQ(dm.GetInteger(1), 77);
    EXPECT_EQ(dm.GetFloat(2), 9.5);
    dm.DataGoTo(4);
    EXPECT_EQ(dm.GetString(0).trimmed(), QStringLiteral("Dora"));
    EXPECT_EQ(dm.GetInteger(1), 12);
    EXPECT_EQ(dm.GetFloat(2), -1.25);
    // Edits replace cases and add none.
    EXPECT_EQ(dm.DataRecordCount(), kCaseCount);
}

TEST_P(BothRecordSources, CaseFilterInTheSourcesLanguage)
{
    DataModule& dm = session.data();
    // The same rows are turned into the text each source understands, so the expected names do not
    // depend on the language.
    const FilterLanguage language = dm.Records().offers().filterLanguage;
    struct FilterCase {
        QList<FilterRow> rows;
        QStringList passing;
    };
    // Worked from kCases: ages above 30 are 34, 52 and 41. In the second filter Cleo passes with
    // exactly 3.0, which tells "greater or equal" from "greater". In the third, Bob (19) and Eve
    // (27) are both under 30, but Eve's 4.75 fails the second condition. The fourth text of a row
    // joins it to the row before.
    const FilterCase cases[] = {
        { { { "AGE", FilterOp::Greater, "30" } }, { "Ann", "Cleo", "Dan" } },
        { { { "NAME", FilterOp::Equals, "Bob" }, { "SCORE", FilterOp::GreaterOrEqual, "3", "OR" } },
            { "Bob", "Cleo", "Eve" } },
        { { { "AGE", FilterOp::Lower, "30" }, { "SCORE", FilterOp::Lower, "3", "AND" } }, { "Bob" } },
        { { { "NAME", FilterOp::Contains, "e" } }, { "Cleo", "Eve" } },
    };
    for (const FilterCase& c : cases) {
        const QString expression = BuildFilterString(c.rows, language);
        ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), expression)) << expression.toStdString();
        EXPECT_TRUE(dm.filter().IsFiltered());
        EXPECT_EQ(walk(), c.passing) << expression.toStdString();
        EXPECT_EQ(dm.filter().FilteredRecordCount(), c.passing.size()) << expression.toStdString();
        EXPECT_EQ(dm.DataRecordCount(), kCaseCount) << "the count of cases ignores the filter";
    }

    // An expression the language cannot read leaves the filter off and every case in view.
    EXPECT_FALSE(ApplyCaseFilter(session.data(), session.project(), QStringLiteral("(AGE >")));
    EXPECT_FALSE(dm.filter().IsFiltered());
    EXPECT_EQ(walk().size(), kCaseCount);
    EXPECT_EQ(dm.filter().FilteredRecordCount(), kCaseCount);

    // The failed expression left no filter on, so a good one is applied again to give the removal
    // something to remove.
    ASSERT_TRUE(ApplyCaseFilter(session.data(), session.project(), BuildFilterString(cases[0].rows, language)));
    RemoveCaseFilter(session.data(), session.project());
    EXPECT_FALSE(dm.filter().IsFiltered());
    EXPECT_EQ(walk().size(), kCaseCount);
}

// What callers ask the source instead of its kind.
TEST_P(BothRecordSources, WhatTheSourceOffers)
{
    struct Offers {
        bool savesInPlace, richText, images, restructures, structureFile, tableEngine;
        int nameLength;
    };
    const bool table = GetParam().mode == DataMode::Table;
    // The values follow the order of the members above. The Stata source reports length 0 for NAME
    // even though the variable was declared with 20.
    const Offers want = table ? Offers { false, true, true, true, true, true, 20 }
                              : Offers { true, false, false, false, false, false, 0 };
    RecordSource& source = session.data().Records();
    EXPECT_EQ(source.offers().savesInPlace, want.savesInPlace);
    EXPECT_EQ(source.offers().supportsRichText, want.richText);
    EXPECT_EQ(source.offers().supportsImages, want.images);
    EXPECT_EQ(source.offers().canRestructure, want.restructures);
    EXPECT_EQ(source.offers().keepsStructureFile, want.structureFile);
    EXPECT_EQ(source.tableEngine() != nullptr, want.tableEngine);
    EXPECT_EQ(source.fieldLength(0), want.nameLength);
    EXPECT_FALSE(source.isImageVariable(QStringLiteral("NAME")));
}

// The label replaces the numeric index in the test names, so a failure tells which source it came
// from.
INSTANTIATE_TEST_SUITE_P(DataModule, BothRecordSources, ::testing::ValuesIn(kSources),
    [](const ::testing::TestParamInfo<Source>& info) { return std::string(info.param.label); });

} // namespace

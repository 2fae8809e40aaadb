// Field definitions, variable names and the structure changes of the project table.
#include "ProjectTestEnv.h"

#include "ProgramProject.h"
#include "data/project/ProjectTable.h"
#include "data/project/TableStructure.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"

#include <QFileInfo>

using namespace vx;

// Pins down how variable names are cleaned, how a pending list of field definitions grows as text
// and becomes a table, and how an existing table's columns are reordered, renamed and cleared.
// Most tests work on plain strings, in-memory variables or empty files in a temporary directory.
// The last one opens a real three-record table with a labels file through the project session. Its
// steps build on each other: each checks the table as the step before left it, so they cannot be
// rearranged.
TEST(TableStructure, SanitizeVarName)
{
    // Leading digits go when something follows them ("12abc" gives ABC), but a lone "9" stays and
    // empty text becomes "1". Two spaces collapse into one underscore, a trailing underscore is
    // dropped, and the result is cut at 10 characters.
    const struct {
        const char* in;
        const char* out;
    } cases[] = { { "12abc", "ABC" }, { "9", "9" }, { "a  b", "A_B" }, { "", "1" }, { "abc_", "ABC" },
        { "verylongvariablename", "VERYLONGVA" }, { "first name", "FIRST_NAME" }, { "a-b-c", "A_B_C" },
        { "été", "T" } };
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeVarName(QString::fromUtf8(c.in)), QLatin1String(c.out)) << c.in;
}

TEST(TableStructure, FieldDefinitions)
{
    // The list is one string passed through every call; each definition is appended with a closing
    // semicolon, which is why four additions count as four.
    QString pending;
    ClearFieldDefinitions(pending);
    // A width of 0 comes out as 1, here and for the T field below, so no entry is written with a
    // zero width.
    AddFieldDefinition(pending, QStringLiteral("first name"), QStringLiteral("C"), 0, 0);
    // T is the one letter here written without the NULL mark; the other three entries end with it.
    AddFieldDefinition(pending, QStringLiteral("name"), QStringLiteral("T"), 0, 0);
    AddFieldDefinition(pending, QStringLiteral("when"), QStringLiteral("Z"), 8, 0);
    AddFieldDefinition(pending, QStringLiteral("score"), QStringLiteral("B"), 10, 2);
    EXPECT_EQ(pending,
        QStringLiteral("FIRST_NAME,C,1,0,NULL;NAME,BINARY,1,0;WHEN,TIMESTAMP,8,0,NULL;SCORE,DOUBLE,10,2,NULL;"));
    EXPECT_EQ(CountFieldDefinitions(pending), 4);
    // The table engine takes them as they are.
    EXPECT_EQ(parseFieldDefinitionList(pending).size(), 4);

    // Every letter is asked for with width 300 and 3 decimals. Character fields are capped at 255,
    // numbers take width 10 and keep the 3 decimals, and the other types use a width of their own.
    // Q, which is no known letter, falls back to DOUBLE.
    const struct {
        const char* letter;
        const char* def;
    } letters[] = { { "B", "X,DOUBLE,10,3,NULL" }, { "F", "X,DOUBLE,10,3,NULL" }, { "C", "X,CHAR,255" },
        { "K", "X,CHAR,255" }, { "D", "X,DATE,1,NULL" }, { "I", "X,INTEGER,4,NULL" }, { "L", "X,LOGICAL,1,NULL" },
        { "M", "X,MEMO,10" }, { "T", "X,BINARY,4" }, { "Z", "X,TIMESTAMP,1,NULL" }, { "Q", "X,DOUBLE,10,3,NULL" } };
    for (const auto& l : letters) {
        EXPECT_EQ(FieldDefForTypeLetter(QStringLiteral("X"), QLatin1String(l.letter), 300, 3), QLatin1String(l.def))
            << l.letter;
        // Matching the expected text is not enough: the table engine's own parser must also accept
        // each definition, or creating a table from it would fail later.
        EXPECT_NO_THROW(
            parseFieldDefinition(FieldDefForTypeLetter(QStringLiteral("X"), QLatin1String(l.letter), 300, 3)))
            << l.letter;
    }
}

TEST(TableStructure, TooManyDefinitionsAreRefused)
{
    QTemporaryDir dir;
    QString pending;
    ClearFieldDefinitions(pending);
    // One logical field each, so it is the number of fields and not their width that gets the list
    // refused.
    for (int i = 0; i < 2031; ++i)
        AddFieldDefinition(pending, QStringLiteral("V%1").arg(i), QStringLiteral("L"), 1, 0);
    EXPECT_EQ(CountFieldDefinitions(pending), 2031);
    const QString path = dir.filePath(QStringLiteral("wide.dbf"));
    // Refusal is reported by the return value and must leave no trace: the caller keeps its list,
    // and no half-made file appears at the path.
    EXPECT_FALSE(CreateTableFromDefinitions(pending, nullptr, path, false));
    EXPECT_EQ(CountFieldDefinitions(pending), 2031) << "the list stays";
    EXPECT_FALSE(QFileInfo::exists(path));

    // The same path is used again, which works only because the refused attempt left nothing in
    // the way.
    ClearFieldDefinitions(pending);
    AddFieldDefinition(pending, QStringLiteral("a"), QStringLiteral("C"), 5, 0);
    AddFieldDefinition(pending, QStringLiteral("b"), QStringLiteral("I"), 4, 0);
    ASSERT_TRUE(CreateTableFromDefinitions(pending, nullptr, path, false));
    // A successful creation uses up the list, the opposite of the refusal above, so a caller can
    // start the next table at once.
    EXPECT_TRUE(pending.isEmpty());
    VfpTable t;
    t.open(path);
    EXPECT_EQ(t.fieldNames(), QStringList({ QStringLiteral("A"), QStringLiteral("B") }));
}

// ValidateNewVarName stays though only tests call it: the data module's check of a new variable name.
TEST(TableStructure, ValidateNewVarName)
{
    ProjectVariables variables;
    // AGE and AGE2 to AGE9 are all taken, which pushes the search for a free name on to the
    // two-digit suffix 10. LONGNAME10 already fills the ten characters.
    for (const char* n : { "AGE", "AGE2", "AGE3", "AGE4", "AGE5", "AGE6", "AGE7", "AGE8", "AGE9", "LONGNAME10" }) {
        VariableInfo v;
        v.name = QLatin1String(n);
        variables.VariableList << v;
    }
    // A taken name is accepted but changed: AGE becomes AGE10, and LONGNAME10 is cut to LONGNAME1
    // and given a 2. A malformed name is refused and left as it was: "age", a leading digit, a
    // hyphen, empty text or eleven characters. Lower case after the first letter is allowed, as
    // Ab_1 shows.
    const struct {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = { { "AGE", true, "AGE10" }, { "LONGNAME10", true, "LONGNAME12" }, { "NEW", true, "NEW" },
        { "age", false, "age" }, { "1AGE", false, "1AGE" }, { "A-B", false, "A-B" }, { "", false, "" },
        { "ELEVENCHARS", false, "ELEVENCHARS" }, { "Ab_1", true, "Ab_1" } };
    for (const auto& c : cases) {
        // The name is passed by reference and may be rewritten, so each case needs its own copy.
        QString name = QLatin1String(c.in);
        EXPECT_EQ(ValidateNewVarName(variables, name), c.ok) << c.in;
        EXPECT_EQ(name, QLatin1String(c.out)) << c.in;
    }
    // 9-character base for suffixes 2..9.
    variables.VariableList.clear();
    VariableInfo ten;
    ten.name = QStringLiteral("ABCDEFGHIJ");
    variables.VariableList << ten;
    // All ten characters are in use, so the last letter gives way to the suffix: J is dropped and
    // 2 takes its place.
    QString name = ten.name;
    EXPECT_TRUE(ValidateNewVarName(variables, name));
    EXPECT_EQ(name, QStringLiteral("ABCDEFGHI2"));
}

TEST(TableStructure, DeleteTableFilesKeepsTheOptionsFileWhenAsked)
{
    QTemporaryDir dir;
    // The mixed case is deliberate: "t.vlb" and "T.DBF.BAK" belong to table T as well and must go,
    // while Other.STR shares only an extension and must survive both calls.
    for (const char* n : { "T.dbf", "T.FPT", "T.STR", "t.vlb", "T.WPJ", "T.IDX", "T.DBF.BAK", "Other.STR" }) {
        QFile f(dir.filePath(QLatin1String(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DeleteTableFiles(dir.filePath(QStringLiteral("T.dbf")), true);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // Sorted so that the comparison does not depend on the order in which the directory lists its
    // files.
    left.sort();
    EXPECT_EQ(left, QStringList({ QStringLiteral("Other.STR"), QStringLiteral("T.WPJ") }));
    // The table itself is already gone by now; the second call must still find and remove the
    // remaining options file.
    DeleteTableFiles(dir.filePath(QStringLiteral("T.dbf")), false);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("Other.STR")));
}

using TableStructureOnProject = ProjectTestEnv;

TEST_F(TableStructureOnProject, ReorderRenameAndClear)
{
    const QString table = dir.filePath(QStringLiteral("data.dbf"));
    VfpTableFiles::create(
        table, QStringLiteral("R3C_N0,C,12;A,INTEGER,4,NULL;B,DOUBLE,10,2,NULL;S,CHAR,5;D,DATE,8,NULL"));
    {
        // The inner block ends this table object before the project opens the same file.
        VfpTable t;
        t.open(table);
        // Record i holds A = i, B = 1.5 * i, S = "s" and i, and D = i January 2020. Values are set
        // from index 1 on because index 0 is the identifier column R3C_N0. The checks on records 2
        // and 3 below rely on these values.
        for (int i = 1; i <= 3; ++i) {
            t.append();
            t.setValue(1, i);
            t.setValue(2, i * 1.5);
            t.setValue(3, QStringLiteral("s%1").arg(i));
            t.setValue(4, QDate(2020, 1, i));
            t.post();
        }
    }
    QFile vlb(dir.filePath(QStringLiteral("data.VLB")));
    ASSERT_TRUE(vlb.open(QIODevice::WriteOnly));
    // Two blocks, each headed by a variable name. AB starts with the same letter as A but is no
    // column of the table, so a rename that matched only the beginning of a name would show.
    vlb.write("A\t1\r\n1 = 'One'\r\nAB\t1\r\n1 = 'x'\r\n\r\n");
    vlb.close();
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), table));
    DataModule& dm = session.data();

    // The identifier never moves.
    ApplyVariableOrder(
        session.data(), { QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("A") });
    ReopenDatafile(session.data(), session.project());
    QStringList names;
    dm.fields().GetFieldNames(names);
    EXPECT_EQ(names,
        QStringList({ QStringLiteral("R3C_N0"), QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("B"),
            QStringLiteral("A") }));
    // Record 2 must still hold 2 in A: the values have to move along with their columns, not just
    // the names.
    dm.DataGoTo(2);
    EXPECT_EQ(dm.GetInteger(dm.fields().GetFieldIndex(QStringLiteral("A"))), 2);
    // Type, width and null mark must come through the reordering unchanged, compared with the
    // definitions the table was created with.
    EXPECT_EQ(GetFieldDefinition(session.data(), QStringLiteral("S")), QStringLiteral("CHAR,5"));
    EXPECT_EQ(GetFieldDefinition(session.data(), QStringLiteral("A")), QStringLiteral("INTEGER,4,NULL"));
    EXPECT_EQ(GetFieldDefinition(session.data(), QStringLiteral("D")), QStringLiteral("DATE,8,NULL"));

    // Renaming touches only the block of that name in the labels file.
    dm.CloseTable();
    // The table is closed beforehand because the rename works on the files by path; the project
    // sees the new name after the reopening that follows.
    RenameVariableInFiles(
        session.data(), table, QStringLiteral("A"), QStringLiteral("ALPHA"), QStringLiteral("INTEGER,4,NULL"));
    ReopenDatafile(session.data(), session.project());
    EXPECT_GE(dm.fields().GetFieldIndex(QStringLiteral("ALPHA")), 0);
    // The label came from the block headed A, so finding it under ALPHA shows that the labels file
    // was renamed along with the column.
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("ALPHA"))->valueLabels,
        QStringList(QStringLiteral("1 = 'One'")));
    EXPECT_EQ(FindVariableInfo(session.data().variables(), QStringLiteral("AB")), nullptr);

    // Clearing leaves string and date columns as they are.
    ClearVariablesFromList(session.data(), QStringLiteral("ALPHA,I,4;B,B,10;S,C,5;D,D,8"));
    // Record 3 held 3 and 4.5 in these two columns, so the nulls can only come from the clearing.
    dm.DataGoTo(3);
    EXPECT_TRUE(projectTable(dm).isNull(dm.fields().GetFieldIndex(QStringLiteral("ALPHA"))));
    EXPECT_TRUE(projectTable(dm).isNull(dm.fields().GetFieldIndex(QStringLiteral("B"))));
    // Trimmed because a CHAR,5 column may hand back "s3" padded to its width.
    EXPECT_EQ(dm.GetStringByName(QStringLiteral("S")).trimmed(), QStringLiteral("s3"));
    EXPECT_FALSE(projectTable(dm).isNull(dm.fields().GetFieldIndex(QStringLiteral("D"))));
}

// Database queries as new projects: a SQLite database made by Python's sqlite3 (numbers, NULLs, Unicode,
// long texts), the import table checked by dbfread against what Python reads from the database itself;
// the database opened read-only with table names quoted; an ODBC data source (the SQLite ODBC driver
// under unixODBC) whose password cannot add attributes; the dialog's preview and the new project, and a
// failed query that leaves a package of that name as it was; recursive views without end stopped by the
// row, memory and time limits and by Stop, with a message naming the database and the query.
#include "import/QueryImport.h"
#include "common/environment/ProjectState.h"
#include "common/settings/Settings.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Progress.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectTable.h"
#include "data/table/VfpTable.h"
#include "engine/run/Session.h"
#include "import/ImportDispatch.h"
#include "import/ui/NewProjectDialog.h"
#include "import/ui/QueryImportDialog.h"
#include "mainwindow/MainState.h"
#include "mainwindow/open/ProjectOpening.h"

#include "ImportProjectTest.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// people: every kind of value; a table whose name holds a quote and a statement; a view.
const char* const kMakeDatabase = R"PY(
import sys, sqlite3
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE people (id INTEGER, name TEXT, score REAL, born TEXT, zip TEXT, essay TEXT, '
           'note TEXT, "Première note" TEXT, big INTEGER, raw BLOB)')
essay = ('Zoë écrit 李 and 🙂 ' * 40).strip()
rows = [
    (1, 'Zoë', 2.5, '1970-05-31', '0123', essay, None, 'é', 3000000000, b'plain'),
    (2, '李小龍', -1.25, '2001-01-01', '9', 'short', 'n', None, None, b'\x00\x01\xff'),
    (3, None, None, None, None, None, None, 'x', 7, None),
    (4, '🙂 emoji', 1e-7, '2020-02-29', '00', '', 'last', '', -5, b''),
]
db.executemany('INSERT INTO people VALUES (?,?,?,?,?,?,?,?,?,?)', rows)
db.execute('CREATE TABLE "we""ird; DROP TABLE people; --" (a TEXT)')
db.execute('INSERT INTO "we""ird; DROP TABLE people; --" VALUES (\'kept\')')
db.execute('CREATE VIEW adults AS SELECT name FROM people WHERE id < 3')
# Rows without end, and a view that never gives a row (all of its work inside one step).
db.execute('CREATE VIEW endless AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) '
           'SELECT x, printf(\'%040d\', x) AS pad FROM n')
db.execute('CREATE VIEW silent AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) '
           'SELECT x FROM n WHERE x < 0')
db.commit()
db.close()
)PY";

class QueryImportTest : public ImportProjectTest
{
protected:
    void SetUp() override
    {
        ImportProjectTest::SetUp();
        database = dir.filePath(QStringLiteral("people.sqlite"));
        const auto r = vxtest::runPython(QString::fromUtf8(kMakeDatabase), { database });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        connection.database = database;
    }
    QString database;
    QueryConnection connection;
};

TEST_F(QueryImportTest, TheResultAsDbfreadReadsItAgreesWithTheDatabase)
{
    if (!vxtest::pythonHasModule(QStringLiteral("dbfread")))
        GTEST_SKIP() << "python3-dbfread is not installed";
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    const QString sql = QStringLiteral("SELECT * FROM people ORDER BY id");
    QString error;
    ASSERT_TRUE(ImportQuery(connection, sql, base, &error)) << error.toStdString();

    // Python reads the query from the database and our table with dbfread, and names each difference.
    const auto r = vxtest::runPython(QStringLiteral(R"PY(
import sys, json, sqlite3, dbfread, datetime
db = sqlite3.connect(sys.argv[2])
cur = db.execute(sys.argv[3])
names = [d[0] for d in cur.description]
expected = cur.fetchall()
t = dbfread.DBF(sys.argv[1], load=True, encoding='utf-8', char_decode_errors='strict')
fields = [f.name for f in t.fields if not f.name.startswith('_')]
out = {'fields': [[f.name, f.type] for f in t.fields if not f.name.startswith('_')], 'diffs': [], 'nulls': []}
for row, rec in zip(expected, t.records):
    for i, want in enumerate(row):
        got = rec[fields[i + 1]]
        if isinstance(got, bytes):
            got = got.decode('utf-8')
        if isinstance(got, str):
            got = got.rstrip(' ')
        if isinstance(got, datetime.date):
            got = got.isoformat()
        if isinstance(want, bytes):
            try:
                want = want.decode('utf-8') if b'\x00' not in want else '<binary>'
            except UnicodeDecodeError:
                want = '<binary>'
        if want in ('', None) and got in ('', None):
            continue  # a text field has no null: empty
        if want is None and got == 0:
            out['nulls'].append([fields[i + 1], rec['R3C_N0']])  # dbfread does not read the null flags
            continue
        if isinstance(want, float) and isinstance(got, float) and abs(want - got) <= 1e-12 * max(1, abs(want)):
            continue
        if got != want:
            out['diffs'].append([names[i], rec['R3C_N0'], repr(want), repr(got)])
out['rows'] = len(t.records)
print(json.dumps(out))
)PY"),
        { base + QStringLiteral(".dbf"), database, sql });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(o["rows"].toInt(), 4);
    QStringList fields;
    for (const QJsonValue& f : o["fields"].toArray())
        fields << f.toArray()[0].toString() + QLatin1Char(':') + f.toArray()[1].toString();
    // Integers, numbers, dates, codes with a leading zero as text, the long text a document (binary
    // field), a number beyond 32 bits a double, a column name made a field name.
    EXPECT_EQ(fields.join(QLatin1Char(' ')),
        QStringLiteral("R3C_N0:C ID:I NAME:C SCORE:B BORN:D ZIP:C ESSAY:G NOTE:C PREMI_RE_N:C BIG:B RAW:C"));
    // The one known difference: a blob that is no text has no place in a case and stays empty.
    const QJsonArray diffs = o["diffs"].toArray();
    ASSERT_EQ(diffs.size(), 1) << r.out.toStdString();
    EXPECT_EQ(diffs[0].toArray()[0].toString(), QStringLiteral("raw"));
    EXPECT_EQ(diffs[0].toArray()[2].toString(), QStringLiteral("'<binary>'"));
    EXPECT_EQ(diffs[0].toArray()[3].toString(), QStringLiteral("''"));
    // Numbers dbfread reads as 0 where the database holds NULL are empty in the table itself.
    const QJsonArray nulls = o["nulls"].toArray();
    EXPECT_EQ(nulls.size(), 2) << r.out.toStdString();
    VfpTable t;
    t.open(base + QStringLiteral(".dbf"), VfpTable::OpenMode::ReadOnly);
    for (const QJsonValue& n : nulls) {
        bool found = false;
        for (t.first(); !t.eof(); t.next())
            if (t.value(0).toString().trimmed() == n.toArray()[1].toString().trimmed()) {
                found = true;
                EXPECT_TRUE(t.value(n.toArray()[0].toString()).isNull()) << n.toArray()[0].toString().toStdString();
            }
        EXPECT_TRUE(found);
    }
    t.close();
    // The source names that changed stay as descriptions.
    EXPECT_TRUE(
        QString::fromUtf8(vxtest::readFile(base + QStringLiteral(".STR"))).contains(QStringLiteral("Première note")));
}

TEST_F(QueryImportTest, TheDatabaseIsOnlyReadAndTableNamesAreQuoted)
{
    const QByteArray before = vxtest::readFile(database);
    QueryDatabase db;
    QString error;
    ASSERT_TRUE(db.open(connection, &error)) << error.toStdString();
    const QString weird = QStringLiteral("we\"ird; DROP TABLE people; --");
    EXPECT_EQ(db.tables(), (QStringList { "adults", "endless", "people", "silent", weird }));
    ImportedTable table;
    ASSERT_TRUE(db.run(db.selectAllFrom(weird), -1, table, &error)) << error.toStdString();
    EXPECT_EQ(table.rows, QList<QStringList> { QStringList { "kept" } });
    ASSERT_TRUE(db.run(db.selectAllFrom(QStringLiteral("adults")), 1, table, &error));
    EXPECT_EQ(table.rows.size(), 1) << "the row limit of the preview";

    // Writing statements fail; an attached database is not created.
    const QString attached = dir.filePath(QStringLiteral("new.sqlite"));
    for (const QString& sql : { QStringLiteral("DELETE FROM people"), QStringLiteral("DROP TABLE people"),
             QStringLiteral("CREATE TABLE t (a)"), QStringLiteral("ATTACH DATABASE '%1' AS n").arg(attached) }) {
        error.clear();
        EXPECT_FALSE(db.run(sql, -1, table, &error)) << sql.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(attached));
    EXPECT_EQ(vxtest::readFile(database), before);

    // Failures say why: a file that does not exist (and is not created), a query with no columns, bad SQL.
    QueryDatabase missing;
    QueryConnection none;
    none.database = dir.filePath(QStringLiteral("missing.sqlite"));
    EXPECT_FALSE(missing.open(none, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(none.database));
    EXPECT_FALSE(db.run(QStringLiteral("SELEC nonsense"), -1, table, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The query failed"))) << error.toStdString();
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    EXPECT_FALSE(ImportQuery(connection, QStringLiteral("SELECT * FROM nowhere"), base, &error));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf")));
}

// A query of a view without end ends at its limit, within a few seconds, with a message that names the
// database, the query and the limit; nothing is written. Rows up to a row limit are no failure.
TEST_F(QueryImportTest, ViewsWithoutEndStopAtTheirLimits)
{
    const QString where = QDir::toNativeSeparators(QFileInfo(database).absoluteFilePath());
    QueryDatabase db;
    QString error;
    ASSERT_TRUE(db.open(connection, &error)) << error.toStdString();
    ImportedTable table;
    QueryBudget preview;
    preview.rows = 100;
    preview.seconds = 60;
    ASSERT_TRUE(db.run(db.selectAllFrom(QStringLiteral("endless")), preview, table, &error)) << error.toStdString();
    EXPECT_EQ(table.rows.size(), 100);

    struct Case {
        const char* view;
        qint64 bytes;
        int seconds;
        int stopAfterCalls; // keepGoing says no after this many calls; -1: never
        const char* expected;
    };
    const Case cases[] {
        { "endless", 0, 1, -1, "took longer than 1 seconds (setting \"Query time limit\") and was stopped" },
        { "silent", 0, 1, -1, "took longer than 1 seconds (setting \"Query time limit\") and was stopped" },
        { "endless", qint64(2) << 20, 0, -1, "has more than the 2 MB of the setting \"Largest file read\"" },
        { "silent", 0, 0, 3, "was stopped after 0 rows" },
        { "endless", 0, 0, 5, "was stopped after " },
    };
    const QString base = dir.filePath(QStringLiteral("MRWProj"));
    for (const Case& c : cases) {
        const QString sql = db.selectAllFrom(QString::fromLatin1(c.view));
        QueryBudget budget;
        budget.bytes = c.bytes;
        budget.seconds = c.seconds;
        int calls = 0;
        if (c.stopAfterCalls >= 0)
            budget.keepGoing = [&](qint64) { return ++calls <= c.stopAfterCalls; };
        QElapsedTimer took;
        took.start();
        error.clear();
        EXPECT_FALSE(ImportQuery(connection, sql, base, &error, budget)) << c.view;
        EXPECT_LT(took.elapsed(), 15000) << c.view << " " << c.expected;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("The "))) << error.toStdString();
        EXPECT_TRUE(error.contains(where)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(sql)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".dbf"))) << c.view;
    }
    // The database is usable again after a stopped query.
    ASSERT_TRUE(db.run(QStringLiteral("SELECT count(*) FROM people"), -1, table, &error)) << error.toStdString();
    EXPECT_EQ(table.rows, QList<QStringList> { QStringList { "4" } });
}

TEST(QueryConnectionText, AttributeValuesAndDataSourceNames)
{
    const QList<QPair<QString, QString>> values { { "secret", "secret" }, { "b}c", "{b}}c}" }, { "{x", "{{x}" },
        { " pad", "{ pad}" }, { "", "" } };
    for (const auto& [value, quoted] : values)
        EXPECT_EQ(OdbcAttributeValue(value).value_or("REFUSED"), quoted) << value.toStdString();
    EXPECT_FALSE(OdbcAttributeValue(QStringLiteral("a;DATABASE=x")).has_value());
    for (const char* good : { "Sales", "my data 2", "Umsätze" })
        EXPECT_TRUE(IsValidDataSourceName(QString::fromUtf8(good))) << good;
    for (const char* bad : { "", "a;DRIVER=x", "x=y", "{a}", "sales.dsn", "a\\b" })
        EXPECT_FALSE(IsValidDataSourceName(QString::fromUtf8(bad))) << bad;
}

// The SQLite ODBC driver under unixODBC, its data source defined in a settings folder of the test's own.
// That driver reads the connection text without honouring braces: a password with ";" is refused.
TEST_F(QueryImportTest, AnOdbcDataSourceIsQueriedAndItsPasswordAddsNoAttribute)
{
    const QString driver = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so");
    if (!IsQueryDriverAvailable(QueryConnection::Kind::Odbc) || !QFileInfo::exists(driver))
        GTEST_SKIP() << "libqt6sql6-odbc or libsqliteodbc is not installed";
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    ASSERT_EQ(vxtest::runPython(QStringLiteral("import sqlite3,sys\nd=sqlite3.connect(sys.argv[1])\n"
                                               "d.execute('CREATE TABLE people (id INTEGER)')\nd.commit()\n"),
                  { other })
                  .exitCode,
        0);
    const QString ini = dir.filePath(QStringLiteral("odbc"));
    ASSERT_TRUE(vxtest::writeFile(
        ini + QStringLiteral("/odbcinst.ini"), QStringLiteral("[SQLite3]\nDriver=%1\n").arg(driver).toUtf8()));
    ASSERT_TRUE(vxtest::writeFile(ini + QStringLiteral("/odbc.ini"),
        QStringLiteral("[vxpeople]\nDriver=SQLite3\nDatabase=%1\n").arg(database).toUtf8()));
    qputenv("ODBCSYSINI", ini.toUtf8());
    qputenv("ODBCINI", (ini + QStringLiteral("/odbc.ini")).toUtf8());

    QueryConnection odbc;
    odbc.kind = QueryConnection::Kind::Odbc;
    odbc.database = QStringLiteral("vxpeople");
    odbc.user = QStringLiteral("reader");
    // Passed on, this would point the driver at the other database (or make a new one).
    odbc.password = QStringLiteral("x;Database=%1").arg(other);
    QString error;
    {
        QueryDatabase injected;
        EXPECT_FALSE(injected.open(odbc, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("cannot be passed"))) << error.toStdString();
    }
    odbc.password = QStringLiteral("s}cret");
    QueryDatabase db;
    ASSERT_TRUE(db.open(odbc, &error)) << error.toStdString();
    ImportedTable table;
    ASSERT_TRUE(db.run(QStringLiteral("SELECT id, name FROM people ORDER BY id"), -1, table, &error))
        << error.toStdString();
    ASSERT_EQ(table.rows.size(), 4) << "the data source's database";
    EXPECT_EQ(table.rows[0], (QStringList { "1", "Zoë" }));
    EXPECT_EQ(table.rows[1][1], QStringLiteral("李小龍"));
    EXPECT_EQ(table.rows[2][1], QString()) << "NULL";

    QueryConnection bad = odbc;
    bad.database = QStringLiteral("vxpeople;DATABASE=") + other;
    QueryDatabase refused;
    EXPECT_FALSE(refused.open(bad, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not a data source name"))) << error.toStdString();
    qunsetenv("ODBCSYSINI");
    qunsetenv("ODBCINI");
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("other*") }), QStringList { "other.sqlite" })
        << "no database made from a name in the connection text";
}

class QueryProjectTest : public QueryImportTest
{
protected:
    void SetUp() override
    {
        QueryImportTest::SetUp();
        forms.fileDialogs.chooseProject = [this](const QString&) { return project; };
    }
    void TearDown() override
    {
        QueryImportDialog::runner() = [](QueryImportDialog& d) { return d.exec(); };
        QueryImportTest::TearDown();
    }
    // The import's dialogs, answered by the test.
    ImportForms forms;
    QString project;
};

TEST_F(QueryProjectTest, TheDialogPreviewsAndTheQueryBecomesAnOpenProject)
{
    project = dir.filePath(QStringLiteral("people.qpj"));
    QStringList tables, header;
    int previewRows = 0;
    QueryImportDialog::runner() = [&](QueryImportDialog& d) {
        d.DatabaseFile->setText(database);
        EXPECT_TRUE(d.ConnectClick());
        for (int i = 0; i < d.TableNames->count(); ++i)
            tables << d.TableNames->itemText(i);
        d.TableNames->setCurrentIndex(d.TableNames->findText(QStringLiteral("people")));
        EXPECT_EQ(d.QueryText->toPlainText(), QStringLiteral("SELECT * FROM \"people\""));
        d.QueryText->setPlainText(QStringLiteral("SELECT id, name, essay FROM people WHERE id <> 3 ORDER BY id"));
        EXPECT_TRUE(d.PreviewClick());
        previewRows = d.PreviewGrid->rowCount();
        for (int c = 1; c < d.PreviewGrid->colCount(); ++c)
            header << d.PreviewGrid->cell(c, 0);
        d.CreateBtn->click();
        return d.result();
    };
    ProjectOpeningWindow opening;
    NewProjectDialog dialog(session, forms, mainState, opening);
    EXPECT_TRUE(dialog.importKindClicked(ImportKind::Odbc));
    EXPECT_EQ(tables.size(), 5);
    EXPECT_EQ(header, (QStringList { "id", "name", "essay" }));
    EXPECT_EQ(previewRows, 4) << "the header and three rows";
    ASSERT_EQ(session.project().ProjectFileName, project) << dialogs.shownTexts().join(" | ").toStdString();
    QStringList names;
    session.data().fields().GetFieldNames(names);
    EXPECT_EQ(names, (QStringList { "R3C_N0", "ID", "NAME", "ESSAY" }));
    VfpTable& t = projectTable(session.data());
    EXPECT_EQ(t.recordCount(), 3);
    t.last();
    EXPECT_EQ(t.value("NAME").toString().trimmed(), QStringLiteral("🙂 emoji"));
    EXPECT_EQ(session.project().CaseDescriptionTemplate, QStringLiteral("Case #{CASENUM}"));
    EXPECT_TRUE(session.settings().readProjectOption("MONITOR", "Source").isEmpty()) << "a query is no file to monitor";
}

// The dialog's import of a view without end shows the progress window with Stop; Stop ends the query,
// the dialog says why and stays open.
TEST_F(QueryProjectTest, StopInTheProgressWindowEndsAQueryWithoutEnd)
{
    project = dir.filePath(QStringLiteral("never.qpj"));
    dialogs.pressStopAfter(0, session.progress());
    bool stayedOpen = false;
    QElapsedTimer took;
    QueryImportDialog::runner() = [&](QueryImportDialog& d) {
        d.DatabaseFile->setText(database);
        d.QueryText->setPlainText(QStringLiteral("SELECT * FROM silent"));
        took.start();
        d.CreateBtn->click();
        stayedOpen = d.result() != QDialog::Accepted;
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(ImportQueryProject(session, forms, false));
    EXPECT_LT(took.elapsed(), 15000);
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(dialogs.progressCalls().isEmpty());
    EXPECT_TRUE(dialogs.progressCalls().first().withStop);
    EXPECT_TRUE(dialogs.progressCalls().last().text.isEmpty()) << "the progress window is taken down";
    EXPECT_TRUE(messageShown(QStringLiteral("was stopped after 0 rows: SELECT * FROM silent")))
        << dialogs.shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(project));
}

TEST_F(QueryProjectTest, AFailedOrCancelledQueryLeavesThePackageOfThatNameAsItWas)
{
    project = dir.filePath(QStringLiteral("keep.qpj"));
    const QByteArray old("the user's earlier project");
    ASSERT_TRUE(vxtest::writeFile(project, old));
    // A failing query keeps the dialog open with its message; then the user cancels. Cancelling at once
    // and a database that cannot be opened end the same way.
    const QList<QPair<QString, QString>> attempts { { database, QStringLiteral("SELECT * FROM nowhere") },
        { database, QString() }, { dir.filePath(QStringLiteral("missing.sqlite")), QStringLiteral("SELECT 1") } };
    for (const auto& [file, sql] : attempts) {
        dialogs.clear();
        bool stayedOpen = false;
        QueryImportDialog::runner() = [&](QueryImportDialog& d) {
            d.DatabaseFile->setText(file);
            d.QueryText->setPlainText(sql);
            if (!sql.isEmpty()) {
                d.CreateBtn->click();
                stayedOpen = d.result() != QDialog::Accepted;
            }
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(ImportQueryProject(session, forms, false)) << sql.toStdString();
        EXPECT_EQ(vxtest::readFile(project), old) << sql.toStdString();
        EXPECT_FALSE(QFileInfo::exists(project + ".bak"));
        if (!sql.isEmpty()) {
            EXPECT_TRUE(stayedOpen);
            EXPECT_TRUE(messageShown(QStringLiteral("Not successful")))
                << dialogs.shownTexts().join(" | ").toStdString();
        }
    }
}

} // namespace

// The table engine on its own: create, append, edit, navigation, deleted records, nulls, filters,
// locates, counting, the sort index, restructuring, pack, interrupted rewrites and damaged files.
#include "data/table/VfpTable.h"
#include "data/table/TableError.h"
#include "data/table/VfpTableFiles.h"

#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// SHA-256 of the whole content, used to show that a refused or stopped operation left a file byte
// for byte the same. A file that cannot be opened gives an empty array, which differs from any
// real digest, so a table that vanished also counts as changed.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Runs f and turns the outcome into a number: the code of the TableError it threw, or 0 when it
// returned normally. Exceptions of other types pass through and fail the test.
int errorCode(const std::function<void()>& f)
{
    try {
        f();
    } catch (const TableError& e) {
        return e.code();
    }
    return 0;
}

// Gives a test its own temporary directory with a new, empty table. gtest builds a new fixture
// object for each test, so changes to the table never reach another test.
class TableTest : public ::testing::Test
{
protected:
    // The table has one column of each kind the tests use. R3C_N0, DOC and PIC do not accept null
    // and the other six do, which the tests on nulls and blanks rely on.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("cases.dbf"));
        VfpTableFiles::create(path,
            QStringLiteral("R3C_N0,C,12;NAME,CHAR,20,NULL;AGE,INTEGER,4,NULL;"
                           "SCORE,DOUBLE,10,2,NULL;BORN,DATE,8,NULL;SEEN,TIMESTAMP,8,NULL;"
                           "OK,LOGICAL,1,NULL;DOC,MEMO,10;PIC,IMAGE,10"));
    }

    // Rows: name, age, score.
    void fill(const QList<std::tuple<QString, QVariant, QVariant>>& rows)
    {
        // Opens and closes the table itself, so a test calls this before opening its own VfpTable;
        // a table open elsewhere is refused.
        VfpTable t;
        t.open(path);
        for (const auto& [name, age, score] : rows) {
            t.append();
            t.setValue(QStringLiteral("NAME"), name);
            t.setValue(QStringLiteral("AGE"), age);
            t.setValue(QStringLiteral("SCORE"), score);
            // The memo is derived from the name, so a test can tell after a pack or restructure
            // whether a record still points to its own memo.
            t.setValue(QStringLiteral("DOC"), QStringLiteral("Document of ") + name);
            t.post();
        }
    }

    // Collects NAME in the order the table currently presents: sort order, filter and hidden
    // deleted records all show in the result. It moves the cursor and leaves it past the last
    // record, so callers position the table again before they use the current record.
    QStringList names(VfpTable& t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.text(QStringLiteral("NAME"));
        return out;
    }

    // Removes the directory and its files when the fixture is destroyed.
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(TableTest, ValuesRoundTripThroughEveryColumnType)
{
    const QDate born(1987, 6, 5);
    // With a quarter of a second, to check that the column keeps milliseconds.
    const QDateTime seen(QDate(2021, 3, 15), QTime(13, 45, 30, 250), Qt::UTC);
    const QString longText = QString::fromUtf8("Ελληνικά και русский, 日本語. ").repeated(300);
    // The length is given because the fourth byte is followed by NUL, where a constructor without
    // it would stop. Repeated, it makes 800 bytes.
    const QByteArray picture = QByteArray("IMG=\x00\x01\x02\xFF", 8).repeated(100);
    {
        VfpTable t;
        t.open(path);
        t.append();
        t.setValue(QStringLiteral("NAME"), QString::fromUtf8("Zoë Ångström"));
        t.setValue(QStringLiteral("AGE"), 42);
        t.setValue(QStringLiteral("SCORE"), 3.25);
        t.setValue(QStringLiteral("BORN"), born);
        t.setValue(QStringLiteral("SEEN"), seen);
        t.setValue(QStringLiteral("OK"), true);
        t.setValue(QStringLiteral("DOC"), longText);
        t.setValue(QStringLiteral("PIC"), picture);
        t.post();
        t.append(); // everything left empty: nullable columns are null
        t.post();
    }
    // A new table object, so the values below come from the files and not from the first object's
    // buffers.
    VfpTable t;
    t.open(path);
    ASSERT_EQ(t.recordCount(), 2);
    t.first();
    EXPECT_EQ(t.value(QStringLiteral("NAME")).toString(), QString::fromUtf8("Zoë Ångström"));
    EXPECT_EQ(t.value(QStringLiteral("AGE")).toLongLong(), 42);
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SCORE")).toDouble(), 3.25);
    EXPECT_EQ(t.value(QStringLiteral("BORN")).toDate(), born);
    EXPECT_EQ(t.value(QStringLiteral("SEEN")).toDateTime(), seen);
    EXPECT_TRUE(t.value(QStringLiteral("OK")).toBool());
    EXPECT_EQ(t.value(QStringLiteral("DOC")).toString(), longText);
    EXPECT_EQ(t.value(QStringLiteral("PIC")).toByteArray(), picture);
    t.next();
    // These are the six columns that accept null.
    for (const char* name : { "NAME", "AGE", "SCORE", "BORN", "SEEN", "OK" })
        EXPECT_TRUE(t.isNull(t.fieldIndex(QLatin1String(name)))) << name;
    EXPECT_FALSE(t.isNull(t.fieldIndex(QStringLiteral("R3C_N0")))); // not nullable: blank
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QString());
}

TEST_F(TableTest, TextIsCutAtACharacterBoundary)
{
    VfpTable t;
    t.open(path);
    t.append();
    // 19 ASCII bytes and a 2-byte character: the character does not fit in 20 bytes and is dropped whole.
    t.setValue(QStringLiteral("NAME"), QString(19, QLatin1Char('a')) + QString::fromUtf8("é"));
    t.post();
    // Byte 20 of the column is left over, and it does not come back as a trailing blank.
    EXPECT_EQ(t.text(QStringLiteral("NAME")), QString(19, QLatin1Char('a')));
}

// The values are read back while the record is still being appended, before any post: setValue
// converts and checks at once, so a bad value is reported at the assignment that caused it.
TEST_F(TableTest, ConversionsOnWriteAndBadValues)
{
    VfpTable t;
    t.open(path);
    t.append();
    t.setValue(QStringLiteral("AGE"), 2.5); // halves go to the even neighbour
    EXPECT_EQ(t.value(QStringLiteral("AGE")).toLongLong(), 2);
    // Blanks around a number in a text are ignored.
    t.setValue(QStringLiteral("AGE"), QStringLiteral(" 17 "));
    EXPECT_EQ(t.value(QStringLiteral("AGE")).toLongLong(), 17);
    // A comma is accepted as the decimal sign.
    t.setValue(QStringLiteral("SCORE"), QStringLiteral("1,5"));
    EXPECT_DOUBLE_EQ(t.value(QStringLiteral("SCORE")).toDouble(), 1.5);
    // No format was set on this table, so this is the default order, month first.
    t.setValue(QStringLiteral("BORN"), QStringLiteral("03/15/2021"));
    EXPECT_EQ(t.value(QStringLiteral("BORN")).toDate(), QDate(2021, 3, 15));
    t.setValue(QStringLiteral("BORN"), 44270.0); // the program's day numbers count from 30 December 1899
    EXPECT_EQ(t.value(QStringLiteral("BORN")).toDate(), QDate(2021, 3, 15));
    EXPECT_EQ(errorCode([&] { t.setValue(QStringLiteral("AGE"), QStringLiteral("old")); }), kBadValue);
    // An INTEGER column has four bytes, which end at 2147483647.
    EXPECT_EQ(errorCode([&] { t.setValue(QStringLiteral("AGE"), 1e12); }), kBadValue);
    EXPECT_EQ(errorCode([&] { t.setValue(QStringLiteral("NOPE"), 1); }), kNoSuchField);
    // Drops the appended record and ends editing, so the next setValue is refused although field
    // and value are good.
    t.cancel();
    EXPECT_EQ(errorCode([&] { t.setValue(QStringLiteral("AGE"), 1); }), kNotEditing);
}

// The date format belongs to a VfpTable object, not to the file or the process. The test writes
// with one format, reads with three at the same time, and then passes a format to a restructure.
TEST_F(TableTest, EachTableReadsAndWritesDatesInItsOwnFormat)
{
    // Written through a table that reads day first; the stored date is the same whatever the format.
    {
        VfpTable t;
        // The case of the letters in a format does not matter: lower case here, upper case for the
        // readers below.
        t.setDateFormat(TableDateFormat(QStringLiteral("dd.mm.yyyy")));
        t.open(path);
        t.append();
        // Chosen to be ambiguous: 5 March with the day first, 3 May with the month first.
        t.setValue(QStringLiteral("BORN"), QStringLiteral("05.03.2021"));
        // A 12-hour time with PM is accepted; the readers below show it as 13:45:30.
        t.setValue(QStringLiteral("SEEN"), QStringLiteral("15.03.2021 01:45:30 PM"));
        t.post();
        EXPECT_EQ(t.value(QStringLiteral("BORN")).toDate(), QDate(2021, 3, 5));
        t.append(); // empty dates
        t.post();
    }
    // Three readers of the one table at once, each with its format, asked in turn: none disturbs the others.
    struct Reader {
        const char* format;
        const char* born; // display text and DTOC
        const char* seen;
        const char* empty;
        const char* ctod; // a text CTOD reads as the stored date
    };
    // The ctod texts leave out leading zeros, and the first has a two-digit year as well, so
    // 5.3.21 must read as 5 March 2021.
    const Reader readers[] = {
        { "DD.MM.YYYY", "05.03.2021", "15.03.2021 13:45:30", "  .  .    ", "5.3.21" },
        { "MM/DD/YYYY", "03/05/2021", "03/15/2021 13:45:30", "  /  /    ", "3/5/2021" },
        { "YYYY-MM-DD", "2021-03-05", "2021-03-15 13:45:30", "    -  -  ", "2021-3-5" },
    };
    std::vector<std::unique_ptr<VfpTable>> tables;
    for (const Reader& r : readers) {
        tables.push_back(std::make_unique<VfpTable>());
        tables.back()->setDateFormat(TableDateFormat(QLatin1String(r.format)));
        // Opened read-only, several objects can hold the same table at once.
        tables.back()->open(path, VfpTable::OpenMode::ReadOnly);
        tables.back()->first();
    }
    // The readers are queried only after the three are open. If the format were shared between
    // tables, the last one set would win and the first two would show the wrong text.
    for (size_t i = 0; i < tables.size(); ++i) {
        VfpTable& t = *tables[i];
        const Reader& r = readers[i];
        EXPECT_EQ(t.text(QStringLiteral("BORN")), QLatin1String(r.born)) << r.format;
        EXPECT_EQ(t.text(QStringLiteral("SEEN")), QLatin1String(r.seen)) << r.format;
        EXPECT_EQ(t.evaluate(*t.compile(QStringLiteral("DTOC(BORN)"))).s, QLatin1String(r.born)) << r.format;
        // CTOD and CTOTS must parse with the same table's format that DTOC prints with, so the
        // comparison holds in all three readers.
        EXPECT_TRUE(t.evaluate(*t.compile(QStringLiteral("BORN = CTOD(\"%1\")").arg(QLatin1String(r.ctod)))).b)
            << r.format;
        EXPECT_TRUE(t.evaluate(*t.compile(QStringLiteral("SEEN = CTOTS(\"%1\")").arg(QLatin1String(r.seen)))).b)
            << r.format;
    }
    for (size_t i = 0; i < tables.size(); ++i) {
        tables[i]->next();
        // An empty text gives an empty date, and DTOC prints it at full width with the separators
        // in place: ten characters, blanks where digits would be.
        EXPECT_EQ(tables[i]->evaluate(*tables[i]->compile(QStringLiteral("DTOC(CTOD(\"\"))"))).s,
            QLatin1String(readers[i].empty))
            << readers[i].format;
    }
    // Closes the three readers, because a restructure needs the table to itself.
    tables.clear();

    // A date column changed to characters keeps its dates as text in the format the restructure is given.
    VfpTableFiles::restructure(
        path, {}, {}, QStringLiteral("BORN,BORNTEXT,CHAR,10"), TableDateFormat(QStringLiteral("YYYY-MM-DD")));
    VfpTable t;
    t.open(path);
    t.first();
    // CHAR,10 is just wide enough for the ten characters of the date.
    EXPECT_EQ(t.text(QStringLiteral("BORNTEXT")), QStringLiteral("2021-03-05"));
}

// Deleting only marks a record. It keeps its number and is stepped over until pack rewrites the
// files without it.
TEST_F(TableTest, NavigationSkipsDeletedRecordsAndPackRemovesThem)
{
    fill({ { "Ann", 30, 1.0 }, { "Bob", 40, 2.0 }, { "Cid", 50, 3.0 }, { "Dan", 60, 4.0 } });
    VfpTable t;
    t.open(path);
    t.goTo(2);
    t.deleteRecord();
    EXPECT_EQ(t.recNo(), 3); // moves on to the next record
    EXPECT_EQ(names(t), (QStringList { "Ann", "Cid", "Dan" }));
    // recordCount() still includes the marked record, while filteredRecordCount() gives those that
    // can be visited.
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.filteredRecordCount(), 3);
    // From Dan backwards to Cid, then over the deleted Bob to Ann. One more step sets bof, and the
    // cursor stays on Ann.
    t.last();
    t.prior();
    EXPECT_EQ(t.text(QStringLiteral("NAME")), QStringLiteral("Cid"));
    t.prior();
    EXPECT_EQ(t.text(QStringLiteral("NAME")), QStringLiteral("Ann"));
    t.prior();
    EXPECT_TRUE(t.bof());
    EXPECT_EQ(t.text(QStringLiteral("NAME")), QStringLiteral("Ann"));
    // Works on the open table, which remains open and shows the packed records afterwards.
    VfpTableFiles::pack(t);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(names(t), (QStringList { "Ann", "Cid", "Dan" }));
    // Dan was record 4 and is now 3. Its memo was moved too, so its text shows that the pointer
    // was updated.
    t.goTo(3);
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("Document of Dan"));
}

TEST_F(TableTest, EditingKeepsOtherValuesAndMovingPostsTheEdit)
{
    fill({ { "Ann", 30, 1.0 }, { "Bob", 40, 2.0 } });
    VfpTable t;
    t.open(path);
    t.first();
    t.edit();
    t.setValue(QStringLiteral("DOC"), QStringLiteral("rewritten"));
    // During an edit, reads return the new value before it is posted.
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("rewritten"));
    t.next(); // writes the pending edit
    t.first();
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("rewritten"));
    EXPECT_EQ(t.text(QStringLiteral("NAME")), QStringLiteral("Ann"));
    t.edit();
    t.setValue(QStringLiteral("AGE"), 99);
    // Discards the 99, so the stored 30 is back.
    t.cancel();
    EXPECT_EQ(t.value(QStringLiteral("AGE")).toLongLong(), 30);
}

TEST_F(TableTest, FiltersLocatesAndCounting)
{
    fill({ { "Ann Smith", 30, 1.5 }, { "Bob", 40, QVariant() }, { "Cid Smith", 50, 3.0 }, { "Dan", QVariant(), 4.0 } });
    VfpTable t;
    t.open(path);
    // setFilter compiles and stores the expression, but setFiltered decides whether it applies. Of
    // the two Smiths, Ann is 30 and fails AGE > 35, which leaves Cid.
    t.setFilter(QStringLiteral("('Smith' $ TRIM(NAME)) AND AGE > 35"));
    EXPECT_EQ(t.filteredRecordCount(), 4); // the filter is not on yet
    t.setFiltered(true);
    EXPECT_EQ(names(t), QStringList { "Cid Smith" });
    EXPECT_EQ(t.filteredRecordCount(), 1);
    EXPECT_EQ(t.recordCount(), 4);

    // Replacing the expression while filtering is on takes effect at once, without another
    // setFiltered.
    t.setFilter(QStringLiteral("EMPTY(SCORE) OR ISNULL(SCORE)"));
    EXPECT_EQ(names(t), QStringList { "Bob" });
    t.setFilter(QStringLiteral("RECNO() < 2"));
    EXPECT_EQ(names(t), QStringList { "Ann Smith" });
    // A number compared with a text is refused when the filter is set, not when the first record
    // is tested.
    EXPECT_EQ(errorCode([&] { t.setFilter(QStringLiteral("AGE = 'x'")); }), kBadExpression);
    EXPECT_EQ(t.filter(), QStringLiteral("RECNO() < 2")); // a rejected filter leaves the old one
    // Switched off so that the locates below run without the filter, which would accept record 1
    // alone.
    t.setFiltered(false);

    // NAME is a 20-character column, yet it equals the three-letter text: the padding does not
    // count.
    EXPECT_TRUE(t.locate(QStringLiteral("NAME = \"Bob\"")));
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_FALSE(t.locate(QStringLiteral("NAME = \"Bo\" .AND. AGE=40"))); // equality is not a prefix test
    // A locate that finds nothing leaves the cursor where it was.
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_TRUE(t.locate(QStringLiteral("AGE=50 .AND. NAME=\"Cid Smith\"")));
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(errorCode([&] { t.locate(QStringLiteral("AGE = ")); }), kBadExpression);
    // A valid expression, but its result is a number and a condition has to be true or false.
    EXPECT_EQ(errorCode([&] { t.locate(QStringLiteral("AGE + 1")); }), kBadExpression);
}

TEST_F(TableTest, SortIndexOrdersAndFollowsChanges)
{
    fill({ { "Cid", 50, 1.0 }, { "Ann", 30, 2.0 }, { "Bob", 40, 3.0 } });
    const QString idx = dir.filePath(QStringLiteral("cases.idx"));
    {
        VfpTable t;
        t.open(path);
        // The arguments are the index file, the tag name, the key expression, and whether the
        // order is descending.
        t.index().create(idx, QStringLiteral("MAIN"), QStringLiteral("NAME"), false);
        EXPECT_EQ(names(t), (QStringList { "Cid", "Ann", "Bob" })); // creating does not change the order
        t.index().setOrder(QStringLiteral("MAIN"));
        EXPECT_EQ(names(t), (QStringList { "Ann", "Bob", "Cid" }));
        t.append();
        t.setValue(QStringLiteral("NAME"), QStringLiteral("Abe"));
        t.post();
        // Under MAIN the first record is Abe, although it was appended last: post has already put
        // its key in place.
        t.first();
        t.edit();
        t.setValue(QStringLiteral("NAME"), QStringLiteral("Zed")); // Abe becomes Zed and moves to the end
        t.post();
        EXPECT_EQ(names(t), (QStringList { "Ann", "Bob", "Cid", "Zed" }));
        // Creating a tag whose name exists replaces it. MAIN is the order in use, so the new key,
        // AGE descending, applies without another setOrder. Zed has no AGE.
        t.index().create(idx, QStringLiteral("MAIN"), QStringLiteral("AGE"), true);
        EXPECT_EQ(names(t), (QStringList { "Cid", "Bob", "Ann", "Zed" })); // null keys last when descending
    }
    VfpTable t;
    t.open(path);
    // A new table object starts without an index, so the file is opened and the order chosen
    // again. Tag names ignore case.
    t.index().open(idx);
    t.index().setOrder(QStringLiteral("main"));
    EXPECT_EQ(names(t), (QStringList { "Cid", "Bob", "Ann", "Zed" }));
    // Back to record order. Zed is last because its record was appended last, whatever its key is.
    t.index().clearOrder();
    EXPECT_EQ(names(t), (QStringList { "Cid", "Ann", "Bob", "Zed" }));
    EXPECT_EQ(errorCode([&] { t.index().setOrder(QStringLiteral("OTHER")); }), kNoSuchField);
}

// Covers the three lists of a restructure (add, drop, change) in one call, then shows that a bad
// request is refused before the table is touched.
TEST_F(TableTest, RestructureAddsDropsChangesAndMovesColumnsKeepingValues)
{
    fill({ { "Ann", 30, 1.5 }, { "Bob", 41, 2.25 } });
    {
        // The scope closes the table after the deletion, because restructure refuses one that is
        // open.
        VfpTable t;
        t.open(path);
        t.goTo(2);
        t.deleteRecord();
    }
    // Positions are places in the finished table: FIRST goes to 2 and SCORE to 3. Columns without
    // a position keep their relative order around them, and the added EXTRA goes to the end.
    // NAME,FULLNAME has no definition, so only the name changes.
    VfpTableFiles::restructure(path, QStringLiteral("EXTRA,C,5,NULL;FIRST,I,4,NULL,(2)"), QStringLiteral("PIC"),
        QStringLiteral("AGE,YEARS,CHAR,3;SCORE,SCORE,INTEGER,4,NULL,(3);NAME,FULLNAME"), TableDateFormat());
    VfpTable t;
    t.open(path);
    // Bob's record is deleted and would otherwise be skipped.
    t.setShowDeleted(true);
    EXPECT_EQ(t.fieldNames(),
        (QStringList { "R3C_N0", "FIRST", "SCORE", "FULLNAME", "YEARS", "BORN", "SEEN", "OK", "DOC", "EXTRA" }));
    t.first();
    EXPECT_EQ(t.text(QStringLiteral("FULLNAME")), QStringLiteral("Ann"));
    EXPECT_EQ(t.text(QStringLiteral("YEARS")), QStringLiteral("30"));
    EXPECT_EQ(t.value(QStringLiteral("SCORE")).toLongLong(), 2); // 1.5 to the even neighbour
    // Existing records have no value for an added column; EXTRA accepts null, so it is null.
    EXPECT_TRUE(t.isNull(t.fieldIndex(QStringLiteral("EXTRA"))));
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("Document of Ann"));
    t.next();
    EXPECT_TRUE(t.isDeleted()); // deleted marks survive
    EXPECT_EQ(t.text(QStringLiteral("YEARS")), QStringLiteral("41"));
    EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("Document of Bob"));

    // The case identifier goes first; unknown names and duplicates are refused without touching the table.
    t.close();
    // Drops the column and adds it again with position 1, so that the addition in the next call
    // has to put it in front of the others.
    VfpTableFiles::restructure(path, {}, QStringLiteral("R3C_N0"), {}, TableDateFormat());
    VfpTableFiles::restructure(path, QStringLiteral("R3C_N0,C,12,(1)"), {}, {}, TableDateFormat());
    t.open(path);
    EXPECT_EQ(t.fieldNames().first(), QStringLiteral("R3C_N0"));
    t.close();
    const QByteArray before = fileHash(path);
    // Three refusals: dropping a column that does not exist, adding DOC a second time, and an
    // unknown type.
    EXPECT_EQ(errorCode([&] { VfpTableFiles::restructure(path, {}, QStringLiteral("NOPE"), {}, TableDateFormat()); }),
        kNoSuchField);
    EXPECT_EQ(
        errorCode([&] { VfpTableFiles::restructure(path, QStringLiteral("DOC,C,3"), {}, {}, TableDateFormat()); }),
        kBadFieldDefinition);
    EXPECT_EQ(
        errorCode([&] { VfpTableFiles::restructure(path, QStringLiteral("X,WHAT,3"), {}, {}, TableDateFormat()); }),
        kBadFieldDefinition);
    EXPECT_EQ(fileHash(path), before);
}

TEST_F(TableTest, AnInterruptedRestructureLeavesTheTableAsItWas)
{
    // Enough records for the progress callback to be called many times and for the stop to fall in
    // the middle of the rewrite.
    QList<std::tuple<QString, QVariant, QVariant>> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({ QStringLiteral("Case %1").arg(i), i, i / 4.0 });
    fill(rows);
    const QString memo = VfpTableFiles::memoPathFor(path);
    const QByteArray dbfBefore = fileHash(path), memoBefore = fileHash(memo);
    // The list of names shows whether temporary or journal files stay behind.
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);

    // Stopped halfway (the Stop button, or a failure while writing).
    int calls = 0;
    EXPECT_EQ(errorCode([&] {
        // The callback gets the percentage done and returns whether to continue, so the first call
        // at 50 or above stops the rewrite.
        VfpTableFiles::restructure(path, QStringLiteral("NEW,C,10"), {}, {}, TableDateFormat(), [&](int percent) {
            ++calls;
            return percent < 50;
        });
    }),
        kStopped);
    EXPECT_GT(calls, 10);
    EXPECT_EQ(fileHash(path), dbfBefore);
    EXPECT_EQ(fileHash(memo), memoBefore);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);

    // A crash after the new files are complete: the next open finishes the switch, whichever step it died in.
    using Crash = VfpTableFiles::SimulatedCrash;
    // The second stage starts from the table recovered in the first. The column is called NEW1 and
    // then NEW2, as a repeated name would be refused before the crash point was reached.
    for (const auto& [stage, crash] :
        { std::pair { 1, Crash::AfterJournal }, std::pair { 2, Crash::AfterMemoRename } }) {
        EXPECT_NE(errorCode([&] {
            VfpTableFiles::restructure(
                path, QStringLiteral("NEW%1,C,10").arg(stage), {}, {}, TableDateFormat(), {}, crash);
        }),
            0);
        VfpTable t;
        // Opening finds the unfinished switch and completes it, so the new column is there
        // although restructure ended with an error.
        t.open(path);
        EXPECT_GE(t.fieldIndex(QStringLiteral("NEW%1").arg(stage)), 0);
        EXPECT_EQ(t.recordCount(), 300);
        // The last record's memo is read because table and memo are separate files: a new table
        // beside an old memo file could give the wrong text.
        t.goTo(300);
        EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("Document of Case 299"));
    }
    // Both recoveries have also removed their working files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore);
}

TEST_F(TableTest, ATableOpenElsewhereIsInUse)
{
    VfpTable a;
    a.open(path);
    VfpTable b;
    // The refusal holds within one process as well, between two objects, and a read-only open does
    // not get round it.
    EXPECT_EQ(errorCode([&] { b.open(path); }), kTableInUse);
    EXPECT_EQ(errorCode([&] { b.open(path, VfpTable::OpenMode::ReadOnly); }), kTableInUse);
    EXPECT_EQ(errorCode([&] { VfpTableFiles::restructure(path, QStringLiteral("X,C,1"), {}, {}, TableDateFormat()); }),
        kTableInUse);
    // Has to come before the script: LOCK_EX in Python waits until the file is free.
    a.close();

    // Another process holding the table.
    const auto held = vxtest::runPython(QStringLiteral("import fcntl,sys\n"
                                                       "f=open(sys.argv[1],'rb')\n"
                                                       "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                       "print('held', flush=True)\n"
                                                       "import subprocess\n"
                                                       "r=subprocess.run(sys.argv[2:])\n"
                                                       "print(r.returncode)\n"),
        { path, QStringLiteral("/bin/sh"), QStringLiteral("-c"),
            QStringLiteral("flock -n -x '%1' true; echo $?").arg(path) });
    // Python takes the lock and prints held, flushed so that it comes before the child's output.
    // The child's flock -n opens the file separately, cannot get the lock and prints 1. Python
    // then prints the shell's own exit status.
    EXPECT_TRUE(held.out.contains(QStringLiteral("held"))) << held.err.toStdString();
    EXPECT_TRUE(held.out.contains(QStringLiteral("\n1\n"))) << held.out.toStdString(); // flock(1) sees it locked
}

TEST_F(TableTest, DamagedFilesGiveClearErrors)
{
    fill({ { "Ann", 30, 1.0 } });
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The intact bytes, from which each case below makes its own damaged copy.
    const QByteArray good = f.readAll();
    f.close();
    // Offsets in the dbf header: the record count starts at byte 4, the header length is at 8 and
    // 9, the record length at 10 and 11, low byte first. Column descriptors start at 32, with the
    // type at offset 11. Setting byte 4 to 0x7F claims 127 records where there is 1. Removing 60
    // bytes cuts into that single record, which is 71 bytes long.
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        { "empty file", [](QByteArray& b) { b.clear(); } },
        { "record count too large", [](QByteArray& b) { b[4] = char(0x7F); } },
        { "header length too small",
            [](QByteArray& b) {
                // A header length of 5, less than the fixed 32 bytes at the start.
                b[8] = 5;
                b[9] = 0;
            } },
        { "unknown column type", [](QByteArray& b) { b[32 + 11] = 'X'; } },
        { "cut in the records", [&](QByteArray& b) { b.chop(60); } },
        { "record shorter than its columns",
            [](QByteArray& b) {
                // A record length of 2, while the columns need 71.
                b[10] = 2;
                b[11] = 0;
            } },
    };
    for (const auto& c : cases) {
        QByteArray bad = good;
        c.damage(bad);
        const QString p = dir.filePath(QStringLiteral("bad.dbf"));
        QFile out(p);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bad);
        out.close();
        // The memo file goes along so that a missing one is not the reason for the error.
        // QFile::copy does not overwrite, so after the first case the existing copy is used again.
        QFile::copy(VfpTableFiles::memoPathFor(path), dir.filePath(QStringLiteral("bad.fpt")));
        VfpTable t;
        try {
            t.open(p);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.code(), kTableDamaged) << c.what << ": " << e.what();
            // The message must name the file, so that a user can tell which table is damaged.
            EXPECT_TRUE(e.message().contains(QStringLiteral("bad.dbf"))) << e.what();
        }
    }
    // A memo pointer past the end of the memo file.
    QFile memo(VfpTableFiles::memoPathFor(path));
    // Leaves the 512-byte memo header and 18 bytes. Ann's memo needs more: 8 bytes of block header
    // and 15 of text.
    ASSERT_TRUE(memo.resize(530));
    VfpTable t;
    // Opening still succeeds, because memo contents are not looked at until a memo is read.
    t.open(path);
    EXPECT_EQ(errorCode([&] { t.text(QStringLiteral("DOC")); }), kTableDamaged);
}

// Memos larger than a rewrite's piece size go across in pieces and come out whole, beside small ones.
TEST_F(TableTest, LargeMemosSurviveRestructureAndPack)
{
    fill({ { QStringLiteral("small"), 1, 1.0 }, { QStringLiteral("large"), 2, 2.0 },
        { QStringLiteral("gone"), 3, 3.0 } });
    QString large;
    // More than twice the threshold and not a round multiple, so a last, shorter piece has to be
    // handled too. The numbered lines would reveal pieces that were swapped or repeated.
    for (int i = 0; large.size() < MemoFile::kStreamAbove * 2 + 333; ++i)
        large += QStringLiteral("line %1 of a long document\n").arg(i);
    // Just 17 bytes above the threshold, for the case right after the limit.
    const QByteArray picture(int(MemoFile::kStreamAbove + 17), '\x7f');
    {
        VfpTable t;
        t.open(path);
        t.goTo(2);
        t.edit();
        t.setValue(QStringLiteral("DOC"), large);
        t.setValue(QStringLiteral("PIC"), picture);
        t.post();
        t.goTo(3);
        // Gives the pack a record to leave out.
        t.deleteRecord();
    }
    // The steps run on the same table in this order, so the pack works on the files the
    // restructure wrote.
    const struct {
        const char* step;
        std::function<void()> run;
    } steps[] = {
        { "restructure",
            [&] { VfpTableFiles::restructure(path, QStringLiteral("EXTRA,C,5"), {}, {}, TableDateFormat()); } },
        { "pack",
            [&] {
                // Local to the step, so the table is closed before the check below opens it.
                VfpTable t;
                t.open(path);
                VfpTableFiles::pack(t);
            } },
    };
    for (const auto& s : steps) {
        s.run();
        VfpTable t;
        t.open(path, VfpTable::OpenMode::ReadOnly);
        // The deleted record is number 3, so the large one is still number 2 after the pack.
        t.goTo(2);
        EXPECT_EQ(t.text(QStringLiteral("DOC")), large) << s.step;
        EXPECT_EQ(t.value(QStringLiteral("PIC")).toByteArray(), picture) << s.step;
        // A small memo stored before the large ones, to show that they did not overwrite or shift
        // it.
        t.goTo(1);
        EXPECT_EQ(t.text(QStringLiteral("DOC")), QStringLiteral("Document of small")) << s.step;
    }
}

// Counters, per-item frequencies and record counts, the record-by-item table and the promotion of
// leftover words to categories.
#include "EngineSession.h"

#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <initializer_list>

using namespace vxtest;
using namespace vx;

namespace
{

TEST(Counters, CountTokensUnitsAndHits)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t1\r\nPOS\tVERY_NICE\t1";
    s.exclusions = "the\r\na";
    EngineSession e(s);
    e.run(QList<Doc> {
        { "The film was good. A very nice day!\r\n\r\nNothing here.", 1, 1 }, { "Bad weather.", 1, 2 },
        { QString(QChar(14)) + "BBB BBBB. BBB.\r\nThe end.", 2, 1 }, // a masked duplicate paragraph
    });
    const EngineHandle h = e.handle();
    struct Row {
        const char* name;
        quint32 value, expected;
    } rows[] = {
        { "tokens", ContentAnalysis_NumberOfTokens(h), 14 },
        { "types", ContentAnalysis_NumberOfTypes(h), 13 },
        { "exclusion hits", ContentAnalysis_NumberOfExclusionHits(h), 3 },
        { "leftover occurrences", ContentAnalysis_NumberOfUniqueLeftovers(h), 8 },
        { "token hits", ContentAnalysis_NumberOfTokenHits(h), 3 },
        { "sentences", ContentAnalysis_NumberOfSentences(h), 5 },
        { "sentence hits", ContentAnalysis_NumberOfSentenceHits(h), 2 },
        { "paragraphs not empty", ContentAnalysis_NumberOfParagraphsNotEmpty(h), 4 },
        { "paragraph hits", ContentAnalysis_NumberOfParagraphHits(h), 1 },
        { "documents", ContentAnalysis_NumberOfDocuments(h), 3 },
        { "document hits", ContentAnalysis_NumberOfDocumentHits(h), 1 },
        { "record hits", ContentAnalysis_NumberOfRecordHits(h), 1 },
        { "tokens in last document", ContentAnalysis_NumberOfTokensInDocument(h), 2 },
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.value, r.expected) << r.name;
}

class Frequencies : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings s;
        s.dictionary = "POS\tGOOD\t2\r\nNEG\tBAD\t1";
        s.useWeights = true;
        e = std::make_unique<EngineSession>(s);
        e->run(QList<Doc> {
            { "good good bad apple", 1, 1, 1.0 },
            { "apple pear", 1, 2, 1.0 },
            { "good pear pear", 2, 1, 0.5 },
            { "bad", 3, 1, 3.0 },
        });
    }
    std::unique_ptr<EngineSession> e;
};

TEST_F(Frequencies, PerItemArraysFollowTheItemLines)
{
    const EngineHandle h = e->handle();
    EngineDoubles f;
    // A final line break adds no line; an unknown item and an empty line get 0.
    ContentAnalysis_CategoryFrequencyDefault("POS\r\nUNKNOWN\r\n\r\nNEG\r\n", h, f);
    EXPECT_EQ(f, EngineDoubles({ 5.0, 0.0, 0.0, 4.0 }));
    ContentAnalysis_CategoryFrequency("POS\r\nNEG", 2, false, 0, 0, h, f);
    EXPECT_EQ(f, EngineDoubles({ 1.0, 0.0 }));
    EngineUInts n;
    ContentAnalysis_CategoryNumberOfRecords("NEG\nPOS", h, n);
    EXPECT_EQ(n, EngineUInts({ 2, 2 }));

    ContentAnalysis_LeftoverFrequencyDefault("PEAR\r\nAPPLE\r\nGOOD", h, f);
    EXPECT_EQ(f, EngineDoubles({ 2.0, 2.0, 0.0 }));
    ContentAnalysis_LeftoverFrequency("PEAR", 2, false, 0, 0, h, f);
    EXPECT_EQ(f, EngineDoubles({ 1.0 }));
    ContentAnalysis_LeftoverNumberOfRecords("PEAR\r\nAPPLE", h, n);
    EXPECT_EQ(n, EngineUInts({ 2, 1 }));
}

// The category table comes in one call and says what the three calls of before said together: the
// categories, their frequencies (to the last bit, also sums of weights no decimal fraction holds) and
// their numbers of records.
// A record's row sums every hit of its documents in their order, also when its documents do not follow
// one another and their weights have no exact binary sum; the cells other than 0 come on their own
// (item line, frequency) with the same values, to the last bit.
TEST(Counters, RecordRowsSumTheirDocumentsAndTheirCellsOtherThanZeroComeAlone)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t1\r\nNEG\tBAD\t1\r\nNONE\tABSENT\t1";
    s.useWeights = true;
    EngineSession e(s);
    e.run(QList<Doc> {
        { "good bad pear", 1, 1, 0.1 },
        { "good pear pear", 2, 1, 0.2 },
        { "good good", 1, 2, 0.7 },
        { "bad", 3, 1, 1.0 / 3.0 },
        { "pear good", 1, 3, 0.1 },
    });
    const EngineHandle h = e.handle();
    ContentAnalysis_CreateRecordCategoryFrequenciesTable("NONE\r\nPOS\r\nPEAR\r\nNEG", h);
    // The sums in the order the documents came; the last value is the weighted number of tokens.
    const auto sum = [](std::initializer_list<double> values) {
        double total = 0;
        for (const double v : values)
            total += v;
        return total;
    };
    struct Case {
        qint32 record;
        EngineDoubles row;
    };
    const Case cases[] = {
        { 1, { 0, sum({ 0.1, 0.7, 0.7, 0.1 }), sum({ 0.1, 0.1 }), 0.1, sum({ 3 * 0.1, 2 * 0.7, 2 * 0.1 }) } },
        { 2, { 0, 0.2, sum({ 0.2, 0.2 }), 0, 3 * 0.2 } },
        { 3, { 0, 0, 0, 1.0 / 3.0, 1.0 / 3.0 } },
        { 4, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EngineDoubles row;
        ContentAnalysis_RecordCategoryFrequencies(c.record, h, row);
        EXPECT_EQ(row, c.row);
        QList<QPair<quint32, double>> expected, given;
        qsizetype lines = -2;
        ASSERT_TRUE(ContentAnalysis_ReadRecordItemFrequencies(
            c.record, h, [&](const EngineItemFrequency* cells, qsizetype n, qsizetype tableLines) {
                for (qsizetype i = 0; i < n; ++i)
                    given.append({ cells[i].Item, cells[i].Frequency });
                lines = tableLines;
            }));
        // The table's four item lines, also for a record without a row.
        EXPECT_EQ(lines, 4);
        for (qsizetype i = 0; i + 1 < c.row.size(); ++i)
            if (c.row[i] != 0)
                expected.append({ quint32(i), c.row[i] });
        EXPECT_EQ(given, expected);
    }
    // Without a table: no cells, and no number of lines.
    ContentAnalysis_DeleteRecordCategoryFrequenciesTable(h);
    qsizetype lines = -2, count = -1;
    ASSERT_TRUE(ContentAnalysis_ReadRecordItemFrequencies(
        1, h, [&](const EngineItemFrequency*, qsizetype n, qsizetype tableLines) {
            count = n;
            lines = tableLines;
        }));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lines, -1);
}

TEST(Counters, CategoryTableInOneCallMatchesTheCategoriesAndTheirArrays)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t1\r\nNEG\tBAD\t1\r\nODD\tSTRANGE\t1\r\nNONE\tABSENT\t1";
    s.useWeights = true;
    EngineSession e(s);
    e.run(QList<Doc> {
        { "good bad strange", 1, 1, 0.1 },
        { "good good strange", 2, 1, 0.2 },
        { "bad strange", 3, 1, 0.7 },
        { "good", 4, 1, 1.0 / 3.0 },
    });
    const EngineHandle h = e.handle();
    QString names;
    ContentAnalysis_Categories(h, names);
    EngineDoubles frequencies;
    ContentAnalysis_CategoryFrequencyDefault(names, h, frequencies);
    EngineUInts records;
    ContentAnalysis_CategoryNumberOfRecords(names, h, records);

    EngineCategoryTable table;
    ContentAnalysis_CategoryTable(h, table);
    EXPECT_EQ(table.names, QStringList({ "NEG", "ODD", "POS" })) << "a category no text met is not listed";
    EXPECT_EQ(table.names, names.split("\r\n"));
    ASSERT_EQ(table.frequencies.size(), frequencies.size());
    for (qsizetype i = 0; i < frequencies.size(); ++i)
        EXPECT_EQ(table.frequencies[i], frequencies[i]) << table.names.value(i).toStdString();
    EXPECT_EQ(table.records, QVector<quint32>(records.begin(), records.end()));
    EXPECT_NE(table.frequencies[0], 0.8) << "0.1 + 0.7 is not 0.8 in binary: the sum must come through as it is";
}

TEST_F(Frequencies, RecordTableHoldsOneValuePerItemThenTheTokenCount)
{
    const EngineHandle h = e->handle();
    EXPECT_FALSE(ContentAnalysis_RecordCategoryFrequenciesTableExists(h));
    ContentAnalysis_CreateRecordCategoryFrequenciesTable("NEG\r\nPOS\r\nPEAR", h);
    EXPECT_TRUE(ContentAnalysis_RecordCategoryFrequenciesTableIsFinished(h));
    EXPECT_TRUE(ContentAnalysis_RecordCategoryFrequenciesTableExists(h));
    EngineDoubles row;
    ContentAnalysis_RecordCategoryFrequencies(2, h, row);
    EXPECT_EQ(row, EngineDoubles({ 0.0, 1.0, 1.0, 1.5 }));
    ContentAnalysis_RecordCategoryFrequencies(1, h, row);
    EXPECT_EQ(row, EngineDoubles({ 1.0, 4.0, 1.0, 6.0 }));
    ContentAnalysis_RecordCategoryFrequencies(99, h, row);
    EXPECT_TRUE(row.isEmpty());
    // By positive values: the row's length, its last value, then (index, value) of each positive item.
    ASSERT_TRUE(ContentAnalysis_RecordCategoryPositiveFrequencies(2, h, row));
    EXPECT_EQ(row, EngineDoubles({ 4.0, 1.5, 1.0, 1.0, 2.0, 1.0 }));
    ASSERT_TRUE(ContentAnalysis_RecordCategoryPositiveFrequencies(1, h, row));
    EXPECT_EQ(row, EngineDoubles({ 4.0, 6.0, 0.0, 1.0, 1.0, 4.0, 2.0, 1.0 }));
    ASSERT_TRUE(ContentAnalysis_RecordCategoryPositiveFrequencies(99, h, row));
    EXPECT_TRUE(row.isEmpty());
    ContentAnalysis_DeleteRecordCategoryFrequenciesTable(h);
    EXPECT_FALSE(ContentAnalysis_RecordCategoryFrequenciesTableExists(h));
}

TEST_F(Frequencies, PromotedLeftoverBecomesACategory)
{
    const EngineHandle h = e->handle();
    ContentAnalysis_ConvertLeftoverToCategory("PEAR\r\nNOSUCHWORD", true, h);
    EXPECT_TRUE(ContentAnalysis_LeftoverToCategoryIsFinished(h));
    EXPECT_EQ(e->categories(), QStringList({ "NEG", "PEAR", "POS" }));
    EXPECT_EQ(e->leftovers(), QStringList({ "APPLE" }));
    EXPECT_DOUBLE_EQ(e->categoryFrequency("PEAR"), 2.0);
    EngineExpressionLocations loc;
    ContentAnalysis_CategoryLocationDefault("PEAR", "W", h, loc);
    ASSERT_EQ(loc.size(), 3);
    EXPECT_EQ(loc[0].RecordNumber, 1u);
    EXPECT_EQ(loc[0].DocumentVariable, 2);
    EXPECT_EQ(loc[0].StartPos, 7);
    ContentAnalysis_LeftoverToCategoryLocationDefault("PEAR\r\nAPPLE", "R", h, loc);
    EXPECT_EQ(loc.size(), 5);
    QString expressions;
    ContentAnalysis_CategoryListOfExpressions("PEAR", h, expressions);
    EXPECT_EQ(expressions, "PEAR");
}

// A type counts as seen when a token of it occurs; a form seen before a list changed in the middle of
// a batch has another type afterwards, and that one counts when the form occurs again.
TEST(Counters, TypesSeenAfterAListChangedInTheMiddleOfABatch)
{
    EngineSession e;
    const EngineHandle h = e.handle();
    ContentAnalysis_Clear(h);
    ContentAnalysis_BeginUpdate(h);
    ContentAnalysis_ProcessTextString("alpha gamma", 1, 1, false, h);
    ContentAnalysis_SetSubstitutionList("alpha=beta\r\ngamma=delta", h);
    ContentAnalysis_ProcessTextString("alpha", 2, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    EXPECT_EQ(ContentAnalysis_NumberOfTypes(h), 3u); // ALPHA, GAMMA, BETA (not DELTA: no token of it)
    EXPECT_EQ(e.leftovers(), QStringList({ "ALPHA", "BETA", "GAMMA" }));
}

TEST(Counters, ClearResetsEverySetting)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t1";
    s.exclusions = "bad";
    EngineSession e(s);
    e.run("good bad");
    const EngineHandle h = e.handle();
    ContentAnalysis_Clear(h);
    ContentAnalysis_BeginUpdate(h);
    ContentAnalysis_ProcessTextString("good bad", 1, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    EXPECT_TRUE(e.categories().isEmpty());
    EXPECT_EQ(e.leftovers(), QStringList({ "BAD", "GOOD" }));
    EXPECT_EQ(ContentAnalysis_NumberOfExclusionHits(h), 0u);
}

TEST(Counters, CategoriesAndFrequenciesOfOneTextOnAClone)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t2\r\nNEG\tBAD\t1";
    EngineSession e(s);
    e.run("nothing");
    const EngineHandle clone = ContentAnalysis_CreateClone(e.handle());
    QString out;
    ContentAnalysis_CategoriesAndFrequenciesFromText("good bad good other", clone, out);
    EXPECT_EQ(out, "NEG=1\r\nPOS=4");
    EXPECT_EQ(ContentAnalysis_NumberOfTokensInDocument(clone), 4u);
    ContentAnalysis_Destroy(clone);
}

// A clone asked for leftovers lists the text's words as the record table counts them: by their type
// (folded, substituted), never an excluded word or one a dictionary item took, and a word named like
// a category gives way to the category. Other clones and the instance itself still list categories only.
TEST(Counters, LeftoverWordsOfOneTextOnACloneThatAsks)
{
    Settings s;
    s.dictionary = "POS\tGOOD\t2\r\nNEG\tBAD\t1\r\nPEAR\tBANANA\t1";
    s.exclusions = "the";
    s.substitutions = "apples=apple";
    EngineSession e(s);
    const QString text = "The apple, apples and good pear.\r\nBad apple! Pear the end";
    e.run(QList<Doc> { { text, 1, 1 } });
    const EngineHandle plain = ContentAnalysis_CreateClone(e.handle());
    const EngineHandle words = ContentAnalysis_CreateClone(e.handle());
    ContentAnalysis_SetProcessLeftovers(true, words);
    QString out;
    ContentAnalysis_CategoriesAndFrequenciesFromText(text, words, out);
    EXPECT_EQ(out, "AND=1\r\nAPPLE=3\r\nEND=1\r\nNEG=1\r\nPOS=2");
    EXPECT_EQ(ContentAnalysis_NumberOfTokensInDocument(words), 11u);
    ContentAnalysis_CategoriesAndFrequenciesFromText(text, plain, out);
    EXPECT_EQ(out, "NEG=1\r\nPOS=2");

    // The same words and counts as the instance's record table for that document.
    const QStringList items { "AND", "APPLE", "END", "NEG", "POS" };
    ContentAnalysis_CreateRecordCategoryFrequenciesTable(items.join("\r\n"), e.handle());
    EngineDoubles row;
    ContentAnalysis_RecordCategoryFrequencies(1, e.handle(), row);
    ASSERT_EQ(row.size(), 6);
    EXPECT_EQ(QList<double>(row.begin(), row.begin() + 5), QList<double>({ 1, 3, 1, 1, 2 }));

    ContentAnalysis_SetProcessLeftovers(false, words);
    ContentAnalysis_CategoriesAndFrequenciesFromText(text, words, out);
    EXPECT_EQ(out, "NEG=1\r\nPOS=2");
    ContentAnalysis_Destroy(words);
    ContentAnalysis_Destroy(plain);
}

// Starts an update of the session's instance with a new work database at `path`.
EngineHandle beginWithNewWorkDatabase(EngineSession& e, const QString& path)
{
    QFile::remove(path);
    const EngineHandle h = e.handle();
    ContentAnalysis_DbFileName(path, h);
    ContentAnalysis_DbOpen(h);
    ContentAnalysis_BeginUpdate(h);
    return h;
}

TEST(Counters, WorkDatabaseIsWrittenAfterTheBatch)
{
    const QString path = vxtest::binaryPath(QStringLiteral("verbarix_test_work.db3"));
    EngineSession e;
    const EngineHandle h = beginWithNewWorkDatabase(e, path);
    ContentAnalysis_ProcessTextString("alpha beta alpha", 7, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    EXPECT_GT(ContentAnalysis_DbIndexingETC(h), 40000.0);
    ContentAnalysis_DbWaitForIndexingToFinish(h);
    EXPECT_TRUE(ContentAnalysis_DbIndexingIsFinished(h));
    ContentAnalysis_DbClose(h);
    const auto r = vxtest::runPython(
        "import sqlite3,sys\n"
        "c=sqlite3.connect(sys.argv[1])\n"
        "print(c.execute('select word,frequency,records from leftovers order by word').fetchall())\n"
        "print(c.execute('select record,tokens from documents').fetchall())\n",
        { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "[('ALPHA', 2.0, 1), ('BETA', 1.0, 1)]\n[(7, 3)]");
    QFile::remove(path);
}

// Many documents and words (rows are written many to a statement): every row is there once, in
// document order, with its values, whether the rows fill the statements exactly or not.
TEST(Counters, WorkDatabaseHoldsEveryRowOfALargeBatch)
{
    const QString path = vxtest::binaryPath(QStringLiteral("verbarix_test_work_large.db3"));
    for (const int documents : { 1, 64, 128, 129, 300 }) {
        SCOPED_TRACE(documents);
        EngineSession e;
        const EngineHandle h = beginWithNewWorkDatabase(e, path);
        // Document d: the shared word "common" and d % 5 + 1 tokens of a word of its own, "w" and d
        // in letters.
        QStringList expectedDocs, expectedWords;
        for (int d = 0; d < documents; ++d) {
            QString own = QStringLiteral("w");
            for (int v = d; v > 0 || own.size() == 1; v /= 26)
                own += QChar(u'a' + v % 26);
            QString text = QStringLiteral("common");
            for (int k = 0; k <= d % 5; ++k)
                text += u' ' + own;
            ContentAnalysis_ProcessTextString(text, 10 + d, 1 + d % 2, false, h);
            expectedDocs << QStringLiteral("%1,%2,%3").arg(10 + d).arg(1 + d % 2).arg(2 + d % 5);
            expectedWords << QStringLiteral("%1,%2").arg(own.toUpper()).arg(1 + d % 5);
        }
        expectedWords << QStringLiteral("COMMON,%1").arg(documents);
        expectedWords.sort();
        ContentAnalysis_EndUpdate(h);
        ContentAnalysis_DbWaitForIndexingToFinish(h);
        ContentAnalysis_DbClose(h);
        const auto r = vxtest::runPython(
            "import sqlite3,sys\n"
            "c=sqlite3.connect(sys.argv[1])\n"
            "for r in c.execute('select record,variable,tokens from documents order by rowid'): print('%d,%d,%d' % r)\n"
            "print('--')\n"
            "for r in c.execute('select word,frequency from leftovers order by word'): print('%s,%d' % r)\n",
            { path });
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), (expectedDocs.join(u'\n') + QStringLiteral("\n--\n") + expectedWords.join(u'\n')));
    }
    QFile::remove(path);
}

} // namespace

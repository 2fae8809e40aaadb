// Editing topics and their dictionary material: merging, removing items, the items dialog's groups, a
// split's halves, the dictionary text and temporary dictionary lines, dropped weights, and the topic
// counts and "statistics.tab" of a batch (read back by pandas), and "Save Dict" keeping the open model's
// substitutions.
#include "topics/TopicEditing.h"
#include "RecordingReporter.h"
#include "common/environment/ServiceSlot.h"
#include "common/text/DictionaryLists.h"
#include "common/ui/ProgramWindows.h"
#include "data/project/ProjectFiles.h"
#include "engine/dictionary/CategoryTree.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/ModelFile.h"
#include "engine/options/TextProcessingOptions.h"
#include "topics/TopicComputation.h"

#include "TestSupport.h"
#include "engine/run/ProgramSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

// The merge cases, the topic numbers and the loadings belong together: a merged topic carries a
// number such as "3 5", and the loading lookup then reads the table under each of those numbers.
TEST(TopicEditing, MergingKeepsBothItemListsAndTheLargerLoading)
{
    // The join must give exactly one "; " between the two lists. A target without a closing
    // separator gets one, a target that already ends in "; " gets no second, and blanks around the
    // target are trimmed. The end of the source is kept as it is: "judge; " leaves the closing
    // separator, "judge; court" leaves none.
    const struct {
        const char* target;
        const char* source;
        const char* merged;
    } cases[] = {
        { "ship; sail; harbour", "judge; court", "ship; sail; harbour; judge; court" }, // straight from the run
        { "ship; sail; \n\nmerchant navy; ", "judge; ", "ship; sail; \n\nmerchant navy; judge; " }, // enriched
        { "  ship  ", "court", "ship; court" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            MergedKeywordText(QString::fromUtf8(c.target), QString::fromUtf8(c.source)), QString::fromUtf8(c.merged))
            << c.target;
    EXPECT_EQ(MergedTopicNumber(QStringLiteral("3"), QStringLiteral("5")), QStringLiteral("3 5"));
    // Merging topic 5 into 3: a word of both counts with the larger of its loadings.
    const std::map<QString, int> table { { "ship\t3", 4000 }, { "ship\t5", 6500 }, { "sail\t3", 3000 },
        { "sail\t35", 9000 } };
    // Table keys are the word, a tab and the topic number, and the values are loadings times
    // 10000, so the larger of 4000 and 6500 comes back as 0.65.
    EXPECT_DOUBLE_EQ(GetTopicWordLoading(table, "ship", " 3 5 "), 0.65);
    // Topic numbers are matched whole: the 9000 under topic 35 must not count for topics 3 and 5,
    // which leaves 3000, or 0.3.
    EXPECT_DOUBLE_EQ(GetTopicWordLoading(table, "sail", " 3 5 "), 0.3);
    // A line break between two names becomes " & ", and the blank last line adds nothing.
    EXPECT_EQ(MergeListEntry(QStringLiteral("merchant navy\r\nship\r\n  ")), QStringLiteral("merchant navy & ship"));
}

TEST(TopicEditing, RemovingItemsKeepsTheSeparators)
{
    const QString enriched = QStringLiteral("ship; sail; \n\nmerchant navy; high seas; ");
    // A removal also drops the blank after the last ";", whereas a cell in which the item is not
    // found must come back unchanged, trailing blank included.
    const struct {
        const char* cell;
        const char* item;
        bool removed;
        const char* after;
    } cases[] = {
        // The first phrase: the empty line stays before the next.
        { "ship; sail; \n\nmerchant navy; high seas; ", "merchant navy", true, "ship; sail; \n\nhigh seas;" },
        // The last word: the separator before the phrases stays.
        { "ship; sail; \n\nmerchant navy; high seas; ", "sail", true, "ship; \n\nmerchant navy; high seas;" },
        { "ship; sail; \n\nmerchant navy; high seas; ", "ship", true, "sail; \n\nmerchant navy; high seas;" },
        { "ship; sail; \n\nmerchant navy; high seas; ", "high seas", true, "ship; sail; \n\nmerchant navy;" },
        // Part of an item is not an item.
        { "ship; sail; \n\nmerchant navy; high seas; ", "navy", false, "ship; sail; \n\nmerchant navy; high seas; " },
        // A text straight from the run has no closing ";": its last item is found too.
        { "ship; sail; harbour", "harbour", true, "ship; sail" },
        { "ship; sail; harbour", "sail", true, "ship; harbour" },
        { "movie star; old star; ", "old star", true, "movie star;" },
        { "harbor  =  harbour; ", "harbor  =  harbour", true, "" },
    };
    for (const auto& c : cases) {
        // The removal edits the text it is given, so each case works on its own copy and both the
        // return value and the remaining text are checked.
        QString cell = QString::fromUtf8(c.cell);
        EXPECT_EQ(RemoveTopicItem(cell, QString::fromUtf8(c.item)), c.removed) << c.item;
        EXPECT_EQ(cell, QString::fromUtf8(c.after)) << c.item;
    }

    // The empty line in the keyword cell divides words from phrases, which gives two groups from
    // one text. Items come back sorted, so "sail" stands before "ship" although the cell has them
    // the other way round.
    const std::vector<TopicItemGroup> groups
        = TopicItemGroups(enriched, QStringLiteral("movie star; "), QStringLiteral("telscope  =  telescope; "));
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].caption, QStringLiteral("WORDS"));
    EXPECT_EQ(groups[0].items, QStringList({ "sail", "ship" }));
    EXPECT_EQ(groups[1].items, QStringList({ "high seas", "merchant navy" }));
    EXPECT_EQ(groups[2].caption, QStringLiteral("EXCEPTIONS"));
    EXPECT_EQ(groups[3].items, QStringList({ "telscope  =  telescope" }));
    // Groups without items are left out: with no phrases, exceptions or corrections only the words
    // remain.
    EXPECT_EQ(TopicItemGroups(QStringLiteral("a; b"), QString(), QString()).size(), 1u);
}

TEST(TopicEditing, SplitGivesTwoKeywordTexts)
{
    FactorTable t;
    t.names = QStringList { "ship", "sail", "court", "judge" };
    // Each row is one factor, with its loadings as text in the order of the names.
    t.rows = { { "0.5", "0.1", "0.9", "0.2" }, { "0.1", "0.6", "0", "0.4" } };
    // At 0.3 the first factor keeps ship (0.5) and court (0.9), the second sail (0.6) and judge
    // (0.4). Each text lists the highest loading first, hence "court; ship; ".
    EXPECT_EQ(SplitKeywordTexts(t, 0.3), std::vector<QString>({ "court; ship; ", "sail; judge; " }));
    // A limit above all loadings still gives one text for each factor, both empty.
    EXPECT_EQ(SplitKeywordTexts(t, 0.95), std::vector<QString>({ "", "" }));
}

TEST(TopicEditing, DictionaryTextAndTemporaryDictionary)
{
    // "mast" is in the keywords below but not here, which tests a keyword without a loading: 0
    // with weights, 1 without.
    const std::map<QString, int> table { { "ship\t3", 4321 }, { "sail\t3", 5000 } };
    const std::vector<TopicCells> topics {
        { "3", "merchant navy\r\nship (big)", "ship; sail; mast; \n\nmerchant navy; ", "movie star; ",
            "harbor  =  harbour; " },
        { "4", "court\r\n", "judge; court", "", "" },
    };
    QStringList substitutions;
    const QStringList text = TopicsToDictionaryText(topics, true, table, &substitutions);
    // Two lines of TOPIC give one category with ";" between them; the closing bracket leaves a blank.
    EXPECT_EQ(text,
        QStringList({ "merchant navy;ship big ", "\tship (0.4321)", "\tsail (0.5)", "\tmast (0)", "\tmerchant_navy (1)",
            "\tmovie_star (0)", "court", "\tjudge (0)", "\tcourt (0)" }));
    // The correction goes to the substitution list rather than into the dictionary text, without
    // the blanks around "=" and without the closing ";".
    EXPECT_EQ(substitutions, QStringList({ "harbor=harbour" }));
    const QStringList unweighted = TopicsToDictionaryText(topics, false, table, nullptr);
    EXPECT_EQ(unweighted[1], QStringLiteral("\tship (1)"));
    EXPECT_EQ(unweighted[3], QStringLiteral("\tmast (1)"));
    // A category line gives no line of its own; its text is repeated before each of its items,
    // with tabs between category, item and weight. The six text lines of the first category
    // therefore make five lines here.
    EXPECT_EQ(TempDictionaryLinesOf(text).mid(0, 5),
        QStringList({ "merchant navy;ship big \tship\t0.4321", "merchant navy;ship big \tsail\t0.5",
            "merchant navy;ship big \tmast\t0", "merchant navy;ship big \tmerchant_navy\t1",
            "merchant navy;ship big \tmovie_star\t0" }));

    // Trailing zeros go, and the point goes too when no decimals are left: "0.1200" becomes "0.12"
    // and "1.0000" becomes "1".
    const struct {
        const char* in;
        const char* out;
    } weights[] = { { "0.5000", "0.5" }, { "1.0000", "1" }, { "0.4321", "0.4321" }, { "0.0000", "0" }, { "1", "1" },
        { "0.1200", "0.12" } };
    for (const auto& c : weights)
        EXPECT_EQ(DroppedWeightText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(TopicBatch, TopicCountsAndStatisticsFileReadByPandas)
{
    // Steps of 2 from 5 reach 9 and miss the upper bound, so 10 is added as a last count. Where
    // the steps land on the bound, as with 5, 8, 11 below, it is not repeated.
    EXPECT_EQ(BatchTopicCounts(5, 10, 2), std::vector<int>({ 5, 7, 9, 10 }));
    EXPECT_EQ(BatchTopicCounts(5, 5, 1), std::vector<int>({ 5 }));
    EXPECT_EQ(BatchTopicCounts(5, 50, 1).size(), 46u);
    EXPECT_EQ(BatchTopicCounts(5, 11, 3), std::vector<int>({ 5, 8, 11 }));

    QTemporaryDir dir;
    BatchModelStatistics s;
    s.topics = 7;
    s.run = 2;
    s.seed = QStringLiteral("-12345");
    // The values are chosen to show the rounding: coherences and ratios get three decimals
    // (-0.0125 becomes -0.013, 6.0004 becomes 6.000), while the share of different words gets two
    // (0.876 becomes 0.88).
    s.coherenceR = 0.41234;
    s.coherenceQ = 0.5;
    s.coherenceNpmi = -0.0125;
    s.diffWords = 0.876;
    s.relativeR = 1.5;
    s.relativeQ = 2;
    s.relativeNpmi = 3;
    s.ratioR = 4;
    s.ratioQ = 5;
    s.ratioNpmi = 6.0004;
    // Header and line take the same flag for the seed column; with different flags the values
    // would stand under the wrong names.
    const QStringList lines { BatchStatisticsHeader(true), BatchStatisticsLine(s, true) };
    EXPECT_EQ(
        lines[1], QStringLiteral("7\t2\t-12345\t0.412\t0.500\t-0.013\t0.88\t1.500\t2.000\t3.000\t4.000\t5.000\t6.000"));
    EXPECT_FALSE(BatchStatisticsHeader(false).contains("Seed"));
    QString error;
    ASSERT_TRUE(SaveBatchStatistics(dir.path(), lines, &error)) << error.toStdString();
    // The skip leaves the test here, so the checks above run even without pandas.
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    // The raw bytes are counted as well because pandas accepts either line ending: two "\r\n" mean
    // that the header and the single row are both closed by one.
    const vxtest::ProcessResult py = vxtest::runPython(QStringLiteral(R"PY(
import sys, pandas
t = pandas.read_csv(sys.argv[1], sep="\t")
want = ["NbTopics", "Run", "Seed", "Coh R", "Coh Q", "Coh NPMI", "Diffwords", "RTotalR", "RTotalQ", "RTotalNPMI",
        "RTopicR", "RTopicQ", "RtopicNPMI"]
assert list(t.columns) == want, list(t.columns)
assert len(t) == 1 and t["NbTopics"][0] == 7 and t["Seed"][0] == -12345
assert abs(t["Coh R"][0] - 0.412) < 1e-9 and abs(t["Diffwords"][0] - 0.88) < 1e-9
assert open(sys.argv[1], "rb").read().count(b"\r\n") == 2
print("OK")
)PY"),
        { dir.filePath(QStringLiteral("statistics.tab")) });
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(py.out.trimmed(), QStringLiteral("OK"));
}

TEST(TopicEditing, SaveDictKeepsTheOpenModelsSubstitutions)
{
    // Declared before the models that are built from its options and lists, so it is destroyed
    // after them.
    vx::ProgramSession session;
    // No program windows behind the model file's seams.
    ScopedService<ProgramWindows> windows { setProgramWindows };
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.wmodel"));
    vxtest::RecordingReporter reporter;
    CategorizationModel model { session.options(), session.dictionaryLists(), reporter };
    model.tree = CategoryTree::fromLines({ QStringLiteral("OLD"), QStringLiteral("\tword (1)") });
    model.substitution = { { QStringLiteral("colour"), QStringLiteral("color") } };
    // At this point the file holds only the "colour" pair; finding "centre" in it later shows that
    // the callback has saved the model again.
    ASSERT_FALSE(SaveCategorizationModel(model, open, true).isEmpty());
    // The user's substitution changed since the last save: saving first keeps it in the open model.
    model.substitution.push_back({ QStringLiteral("centre"), QStringLiteral("center") });
    const QStringList text { "merchant navy", "\tship (0.9000)", "\tmerchant_navy (1)", "solar system",
        "\tstar (0.5000)", "\tmovie_star (0)" };
    // The target path is given without an extension and the returned path has ".wmodel" added. The
    // callback writes the open model to its own file, apart from the topics file.
    const QString written = SaveEnrichedTopicsModel(model, text, { "telscope = telescope", "orbitt = orbit" },
        dir.filePath(QStringLiteral("topics")), [&] { SaveCategorizationModel(model, open, true); });
    ASSERT_EQ(written, dir.filePath(QStringLiteral("topics.wmodel")));

    // A fresh model is loaded from disk, so the check sees what the file holds and not what is
    // left in memory.
    CategorizationModel kept { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(kept, open, true));
    QStringList pairs;
    for (const auto& row : kept.substitution)
        pairs << row.first + "=" + row.second;
    EXPECT_EQ(pairs, QStringList({ "colour=color", "centre=center" }));

    CategorizationModel topics { session.options(), session.dictionaryLists(), reporter };
    ASSERT_TRUE(LoadCategorizationModel(topics, written, true));
    QStringList categories;
    // Level 0 nodes are the categories; the words and phrases below them are passed over. "OLD"
    // must not appear, since the topics file holds the topics' categories alone.
    for (const CategoryTreeNode& node : topics.tree.nodes)
        if (node.level == 0)
            categories << node.text;
    EXPECT_EQ(categories, QStringList({ "merchant navy", "solar system" }));
    pairs.clear();
    for (const auto& row : topics.substitution)
        if (!row.first.isEmpty())
            pairs << row.first + "=" + row.second;
    // Only the corrections passed in are expected: the open model's "colour" and "centre" pairs
    // must not reach the topics file.
    EXPECT_EQ(pairs, QStringList({ "telscope=telescope", "orbitt=orbit" }));
}

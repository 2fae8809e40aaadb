// Clusters as a dictionary, as the engine's lines of their own run, as new items of a category and as case
// values: which clusters are kept, how categories and words are laid out, what a filter does to the cases.
#include "cooccurrence/ClusterDictionary.h"
#include "common/strings/StringUtils.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

const QChar S(31);

// Items A..J: clusters of 5 (A B C D E), 2 (F G) and 3 (H I J) items.
const QStringList kLabels { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J" };
const std::vector<int> kClusters { 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3 };

ClusterDictionarySources sources(QStringList* asked = nullptr)
{
    ClusterDictionarySources s;
    // H is a category that matched two words; every other item is a word.
    s.wordsOf = [](const QString& item) { return item == "H" ? QStringList { "HOUSE", "HOME_OFFICE" } : QStringList(); };
    s.nameOf = [asked](const QString& selection) {
        if (asked)
            *asked << selection;
        return selection.contains("A") ? QString("NAMED; A") : QString();
    };
    return s;
}

} // namespace

TEST(ClusterDictionary, ClustersBelowTheMinimumAreLeftOutAndCategoriesKeepTheirWords)
{
    QStringList asked;
    const QStringList lines = BuildClusterDictionary(kLabels, kClusters, 3, 3, sources(&asked));
    const QStringList expected { "NAMED; A", "\tA (1)", "\tB (1)", "\tC (1)", "\tD (1)", "\tE (1)",
        // No name found: the cluster takes its first item's name rather than an empty line, which would hand
        // its items to the category before it.
        "H", "\tH", "\t\tHOUSE (1)", "\t\tHOME_OFFICE (1)", "\tI (1)", "\tJ (1)" };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(asked, (QStringList { S + QString("A") + S + "B" + S + "C" + S + "D" + S + "E" + S,
                         S + QString("H") + S + "I" + S + "J" + S }));

    // Minimum 6: nothing qualifies, the dictionary is empty. Minimum 1 with every item its own cluster: each
    // category is named after its item without asking for a name.
    EXPECT_TRUE(BuildClusterDictionary(kLabels, kClusters, 3, 6, sources()).isEmpty());
    asked.clear();
    std::vector<int> singles { 0 };
    for (int i = 1; i <= 10; ++i)
        singles.push_back(i);
    const QStringList each = BuildClusterDictionary(kLabels, singles, 10, 1, sources(&asked));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(each.mid(0, 4), (QStringList { "A", "\tA (1)", "B", "\tB (1)" }));
}

TEST(ClusterDictionary, TheEngineLinesOfTheDictionary)
{
    const QStringList lines = BuildClusterDictionary(kLabels, kClusters, 3, 3, sources());
    const QStringList engine = TemporaryDictionaryLines(lines);
    // Every word of a cluster under its category with weight 1; a category item's own line adds nothing.
    EXPECT_EQ(engine,
        (QStringList { "NAMED; A\tA\t1", "NAMED; A\tB\t1", "NAMED; A\tC\t1", "NAMED; A\tD\t1", "NAMED; A\tE\t1",
            "H\tHOUSE\t1", "H\tHOME_OFFICE\t1", "H\tI\t1", "H\tJ\t1" }));
    // The number between the parentheses is the word's weight; a phrase keeps its "_".
    EXPECT_EQ(TemporaryDictionaryLines({ "C", "\tWORD (2.5)", "\t\tNEW_YORK (1)" }),
        (QStringList { "C\tWORD\t2.5", "C\tNEW_YORK\t1" }));
}

TEST(ClusterDictionary, NewItemsForACategory)
{
    // Folded as the analysis folds: in capitals unless "Case sensitive" is ticked.
    const QString selection = S + QString("TAX") + S + "budget" + S + "SCHOOL" + S;
    struct Case {
        WordCase wordCase;
        QStringList tree;
        QStringList expected;
    };
    const Case cases[] = {
        { WordCase::Folded, {}, { "TAX", "BUDGET", "SCHOOL" } },
        { WordCase::Folded, { "ECONOMY", "TAX (1)", "BUDGET (2)" }, { "SCHOOL" } },
        { WordCase::Folded, { "TAX (1)", "BUDGET", "SCHOOL (1)" }, {} }, // "No new items to categorize"
        { WordCase::Folded, { "Budget (1)" }, { "TAX", "SCHOOL" } },
        { WordCase::Sensitive, {}, { "TAX", "budget", "SCHOOL" } },
        { WordCase::Sensitive, { "BUDGET (1)" }, { "TAX", "budget", "SCHOOL" } },
        { WordCase::Sensitive, { "budget (1)", "TAX" }, { "SCHOOL" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewCategoryItems(selection, c.tree, c.wordCase), c.expected)
            << int(c.wordCase) << " " << c.tree.join(",").toStdString();
}

TEST(ClusterDictionary, CaseClustersGoToTheirOwnCases)
{
    // A filter let cases 3, 5 and 9 through: item k is the k-th of them, not case k.
    const QList<QPair<QString, int>> items { { "c3", 3 }, { "c5", 5 }, { "c9", 9 } };
    const QMap<qint64, int> values = CaseClusterValues(items, { 0, 2, 1, 2 });
    EXPECT_EQ(values, (QMap<qint64, int> { { 3, 2 }, { 5, 1 }, { 9, 2 } }));
    EXPECT_FALSE(values.contains(0));
    EXPECT_FALSE(values.contains(1));
}

// Word lists with statistics: counting, search, duplicates, sorting by text and by statistics,
// records, and the file forms, for both list classes. Some operations tested here (AddStringsFrom,
// AttachRecords, AddWeight, AddWithIntegers, AddSecondNumber, ClearStringItems, LoadFromFile) have no
// caller in the program yet; they stay because they are part of the lists' documented interface.
#include "engine/lists/FastStringList.h"
#include "engine/lists/TS_StringList.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace vx;

namespace
{

QStringList texts(const StatStringList& list)
{
    return list.strings();
}

template <typename List> void fill(List& list, const QStringList& words)
{
    for (const QString& w : words)
        list.add(w);
}

} // namespace

// ---- Behaviour shared by both classes --------------------------------------------------------

template <typename List> class BothLists : public ::testing::Test
{
};
using ListTypes = ::testing::Types<FastStringList, TS_StringList>;
TYPED_TEST_SUITE(BothLists, ListTypes);

TYPED_TEST(BothLists, AddOrUpdateCountsWeightsCasesAndOrder)
{
    struct Step {
        const char* text;
        int caseNumber;
        double weight;
    };
    struct Expect {
        const char* text;
        double sum, cases, lastCase, order;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<Expect> expect;
    } cases[] = {
        // Same text, same case: weights summed, one case.
        { { { "HAPPY", 3, 1.5 }, { "HAPPY", 3, 2 } }, { { "HAPPY", 3.5, 1, 3, 1 } } },
        // Case 0 on a new entry is not a new case (statistic 3 starts at 0).
        { { { "SAD", 0, 1 } }, { { "SAD", 1, 0, 0, 1 } } },
        { { { "SAD", 0, 1 }, { "SAD", 4, 1 }, { "SAD", 0, 1 } }, { { "SAD", 3, 2, 0, 1 } } },
        // Cases are counted when consecutive case numbers differ.
        { { { "A", 1, 1 }, { "A", 2, 1 }, { "A", 1, 1 }, { "A", 1, 1 } }, { { "A", 4, 3, 1, 1 } } },
        // Statistic 4: the count after adding.
        { { { "X", 1, 1 }, { "Y", 1, 1 }, { "X", 2, 1 }, { "Z", 2, 1 } },
            { { "X", 2, 2, 2, 1 }, { "Y", 1, 1, 1, 2 }, { "Z", 1, 1, 2, 3 } } },
    };
    for (bool sorted : { false, true }) {
        for (const Case& c : cases) {
            TypeParam list;
            list.setSorted(sorted);
            for (const Step& s : c.steps) {
                const int index = list.AddOrUpdate(s.text, s.caseNumber, s.weight);
                ASSERT_EQ(list.at(index), QString(s.text));
            }
            ASSERT_EQ(list.count(), int(c.expect.size()));
            for (const Expect& e : c.expect) {
                const int i = list.IndexOf(QString(e.text));
                ASSERT_GE(i, 0) << e.text;
                EXPECT_DOUBLE_EQ(list.GetStat(i, 1), e.sum) << e.text;
                EXPECT_DOUBLE_EQ(list.GetStat(i, 2), e.cases) << e.text;
                EXPECT_DOUBLE_EQ(list.GetStat(i, 3), e.lastCase) << e.text;
                EXPECT_DOUBLE_EQ(list.GetStat(i, 4), e.order) << e.text;
                EXPECT_DOUBLE_EQ(list.GetStat(i, 5), 0) << e.text;
            }
        }
    }
}

TYPED_TEST(BothLists, AddOrUpdateGivesARecordToAnEntryWithout)
{
    TypeParam list;
    list.add("PLAIN");
    EXPECT_EQ(list.AddOrUpdate("PLAIN", 7, 2), 0);
    EXPECT_EQ(list.count(), 1);
    EXPECT_DOUBLE_EQ(list.GetStat(0, 1), 2);
    EXPECT_DOUBLE_EQ(list.GetStat(0, 2), 1);
}

TYPED_TEST(BothLists, NeutralValuesOutOfRange)
{
    TypeParam list;
    list.add("A");
    for (int index : { -1, 1, 1000 }) {
        EXPECT_EQ(list.GetStat(index, 1), 0);
        EXPECT_EQ(list.GetRecordString(index), QString());
        EXPECT_EQ(list.at(index), QString());
        EXPECT_EQ(list.record(index), nullptr);
        list.AddWeight(index, 1, 1); // ignored, no crash
        list.SetIntPair(index, 1, 1, 2);
        list.SetRecordString(index, "X");
        list.Delete(index);
    }
    EXPECT_EQ(list.GetStat(0, 1), 0); // entry without record
    for (int n : { 0, 6, -3 })
        EXPECT_EQ(list.GetStat(0, n), 0);
    list.SetIntPair(0, 9, 1.0); // no statistic 9: nothing is created
    EXPECT_EQ(list.record(0), nullptr);
    EXPECT_EQ(list.count(), 1);
}

TYPED_TEST(BothLists, FindReturnsFirstEqualOrInsertionPoint)
{
    TypeParam list;
    list.setDuplicates(StatStringList::Duplicates::Accept);
    list.setSorted(true);
    fill(list, { "d", "b", "b", "f", "b" });
    ASSERT_EQ(texts(list), QStringList({ "b", "b", "b", "d", "f" }));
    struct Case {
        const char* text;
        bool found;
        int index;
    } cases[] = { { "b", true, 0 }, { "d", true, 3 }, { "f", true, 4 }, { "a", false, 0 }, { "c", false, 3 },
        { "z", false, 5 } };
    for (const Case& c : cases) {
        int index = -1;
        EXPECT_EQ(list.Find(QString(c.text), index), c.found) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
        EXPECT_EQ(list.IndexOf(QString(c.text)), c.found ? c.index : -1) << c.text;
    }
    // Unsorted lists are scanned from the start.
    list.setSorted(false);
    list.insert(0, "z");
    list.add("z");
    EXPECT_EQ(list.IndexOf(u"z"), 0);
    EXPECT_EQ(list.IndexOf(u"q"), -1);
}

TYPED_TEST(BothLists, DuplicatesPolicyOfSortedLists)
{
    using D = StatStringList::Duplicates;
    struct Case {
        D policy;
        int secondAdd; // what adding "m" again returns
        QStringList after;
    } cases[] = {
        { D::Ignore, 1, { "a", "m", "z" } },
        { D::Error, -1, { "a", "m", "z" } },
        { D::Accept, 2, { "a", "m", "m", "z" } },
    };
    for (const Case& c : cases) {
        TypeParam list;
        list.setDuplicates(c.policy);
        list.setSorted(true);
        fill(list, { "z", "m", "a" });
        EXPECT_EQ(list.add("m"), c.secondAdd);
        EXPECT_EQ(texts(list), c.after);
        // Unsorted lists append whatever the policy.
        list.setSorted(false);
        const int appended = list.add("a");
        EXPECT_EQ(appended, list.count() - 1);
        // Positions are refused on a sorted list.
        list.setSorted(true);
        EXPECT_FALSE(list.insert(0, "q"));
        EXPECT_FALSE(list.setString(0, "q"));
    }
}

TYPED_TEST(BothLists, BulkAddEqualsAddingOneByOne)
{
    using D = StatStringList::Duplicates;
    QStringList words;
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < 3000; ++i)
        words << QString("w%1%2").arg(rng->bounded(800)).arg(rng->bounded(2) ? "a" : "A");
    for (D policy : { D::Ignore, D::Accept, D::Error }) {
        for (int preset : { 0, 10, 500 }) {
            TypeParam one, bulk;
            for (TypeParam* l : { &one, &bulk }) {
                l->setDuplicates(policy);
                l->setSorted(true);
                for (int i = 0; i < preset; ++i)
                    l->add(words[(i * 7) % words.size()]);
            }
            for (const QString& w : words)
                one.add(w);
            bulk.addStrings(words);
            EXPECT_EQ(texts(bulk), texts(one)) << int(policy) << " " << preset;
        }
    }
}

TYPED_TEST(BothLists, AttachRecordsDoublesAnUnsortedList)
{
    TypeParam list;
    fill(list, { "c", "a", "b" });
    list.AttachRecords();
    ASSERT_EQ(texts(list), QStringList({ "c", "a", "b", "c", "a", "b" }));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.record(i) != nullptr, i >= 3) << i;

    // On a sorted list that ignores duplicates nothing can be added.
    TypeParam sorted;
    sorted.setSorted(true);
    fill(sorted, { "c", "a", "b" });
    sorted.AttachRecords();
    EXPECT_EQ(sorted.count(), 3);
}

TYPED_TEST(BothLists, RecordsOfBothKindsShareTheFirstFourStatistics)
{
    TypeParam list;
    list.add("HAPPY");
    list.add("@RULE");
    list.add("SAD");
    // A compiled dictionary entry: category name as text record, weight in statistic 1.
    list.SetRecordString(0, "EMOTIONS");
    list.SetIntPair(0, 1, 2.5);
    EXPECT_EQ(list.GetRecordString(0), QString("EMOTIONS"));
    EXPECT_DOUBLE_EQ(list.GetStat(0, 1), 2.5);
    list.SetIntPair(0, 5, 9.0); // a text record has no statistic 5
    EXPECT_EQ(list.GetStat(0, 5), 0);
    EXPECT_EQ(list.GetRecordString(0), QString("EMOTIONS"));
    list.SetRecordString(0, "OTHER"); // an existing record stays
    EXPECT_EQ(list.GetRecordString(0), QString("EMOTIONS"));

    // A statistics record is created by SetIntPair; a text record cannot replace it.
    list.SetIntPair(1, 3, 7, -1);
    ASSERT_NE(list.record(1), nullptr);
    EXPECT_EQ(list.record(1)->intPair(3), std::make_pair(7, -1));
    list.SetRecordString(1, "X");
    EXPECT_EQ(list.GetRecordString(1), QString());
    EXPECT_EQ(list.GetRecordString(2), QString());
}

TYPED_TEST(BothLists, AddWithIntegersAlwaysAdds)
{
    for (bool sorted : { false, true }) {
        TypeParam list;
        list.setSorted(sorted);
        list.add("B");
        EXPECT_EQ(list.AddWithIntegers("B", 5, 42, -7), 0);
        EXPECT_EQ(list.AddWithIntegers("A", 0, 1, 2), 0);
        ASSERT_EQ(list.count(), 3);
        const int b = sorted ? 2 : 1; // a sorted list keeps equal texts in the order they came
        EXPECT_EQ(list.at(b), QString("B"));
        EXPECT_EQ(list.record(b)->intPair(1), std::make_pair(42, -7));
        EXPECT_DOUBLE_EQ(list.GetStat(b, 2), 1);
        EXPECT_DOUBLE_EQ(list.GetStat(b, 3), 5);
        EXPECT_DOUBLE_EQ(list.GetStat(b, 4), 1); // the count before adding
        const int a = list.IndexOf(u"A");
        EXPECT_DOUBLE_EQ(list.GetStat(a, 2), 0);
        EXPECT_DOUBLE_EQ(list.GetStat(a, 4), 2);
    }
}

TYPED_TEST(BothLists, SortByStatDescendingTiesInTextOrder)
{
    TypeParam list;
    struct Item {
        const char* text;
        double freq;
    } items[] = { { "pear", 2.5 }, { "apple", 10 }, { "banana", 2.5 }, { "fig", 0 } };
    for (const Item& it : items)
        list.AddOrUpdate(it.text, 1, it.freq);
    list.setSorted(true);
    list.SortByStat(1, false);
    EXPECT_EQ(texts(list), QStringList({ "apple", "banana", "pear", "fig" }));
    EXPECT_FALSE(list.sorted());
    EXPECT_EQ(list.sortMark(), 10);
    list.SortByStat(1, true);
    EXPECT_EQ(texts(list), QStringList({ "fig", "banana", "pear", "apple" }));
    EXPECT_EQ(list.sortMark(), 11);
    // Records travel with their entries.
    EXPECT_DOUBLE_EQ(list.GetStat(3, 1), 10);
    // An ordinary sort clears the mark.
    list.Sort();
    EXPECT_EQ(list.sortMark(), 0);
    EXPECT_EQ(texts(list), QStringList({ "apple", "banana", "fig", "pear" }));
}

TYPED_TEST(BothLists, DeleteAndClearTakeTheRecordsAlong)
{
    TypeParam list;
    list.AddOrUpdate("A", 1, 1);
    list.AddOrUpdate("B", 1, 2);
    list.Delete(0);
    ASSERT_EQ(texts(list), QStringList({ "B" }));
    EXPECT_DOUBLE_EQ(list.GetStat(0, 1), 2);
    list.add("A"); // a new entry does not inherit the deleted record
    EXPECT_EQ(list.record(1), nullptr);
    list.ClearItems();
    EXPECT_TRUE(list.isEmpty());
    list.add("S");
    list.SetRecordString(0, "cat");
    list.ClearStringItems();
    EXPECT_TRUE(list.isEmpty());
}

TYPED_TEST(BothLists, DeleteWhereLeavesWhatDeletingEachWouldLeave)
{
    // Masks over five entries: none, all, every other, the ends, one in the middle.
    const std::vector<std::vector<int>> masks
        = { { 0, 0, 0, 0, 0 }, { 1, 1, 1, 1, 1 }, { 1, 0, 1, 0, 1 }, { 1, 0, 0, 0, 1 }, { 0, 0, 1, 0, 0 } };
    for (const std::vector<int>& mask : masks) {
        TypeParam once, each;
        for (TypeParam* list : { &once, &each }) {
            list->setSorted(true);
            for (int i = 0; i < 5; ++i)
                list->AddOrUpdate(QString(QChar(u'a' + i)), 1, i + 1);
        }
        once.DeleteWhere([&](int i) { return mask[size_t(i)] != 0; });
        for (int i = 4; i >= 0; --i)
            if (mask[size_t(i)])
                each.Delete(i);
        ASSERT_EQ(texts(once), texts(each));
        for (int i = 0; i < once.count(); ++i)
            EXPECT_DOUBLE_EQ(once.GetStat(i, 1), each.GetStat(i, 1)) << once.at(i).toStdString();
        // The room of the removed entries is reused without their records, and the order still holds.
        once.add("b");
        int index = -1;
        ASSERT_TRUE(once.Find(u"b", index));
        if (mask[1]) {
            EXPECT_EQ(once.record(index), nullptr);
        }
        QStringList sorted = texts(once);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(texts(once), sorted);
    }
}

// ---- Comparison ------------------------------------------------------------------------------

TEST(StatStringLists, CaseInsensitiveFindDiffersBetweenTheTwoLists)
{
    FastStringList fast;
    TS_StringList ts;
    ts.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (StatStringList* list : std::initializer_list<StatStringList*> { &fast, &ts }) {
        list->setSorted(true);
        list->add("happy");
        list->add("zebra");
    }
    EXPECT_EQ(fast.IndexOf(u"HAPPY"), 0);
    EXPECT_EQ(ts.IndexOf(u"HAPPY"), -1);
    // Switching on case sensitivity re-sorts and stops the folding.
    fast.setCaseSensitive(true);
    EXPECT_EQ(fast.IndexOf(u"HAPPY"), -1);
    // TS_StringList ignores the property.
    ts.setCaseSensitive(false);
    EXPECT_EQ(ts.IndexOf(u"HAPPY"), -1);
}

TEST(StatStringLists, FastFoldsOnlyAsciiLetters)
{
    struct Case {
        QString a, b;
        int insensitive, sensitive;
    } cases[] = {
        { "apple", "APPLE", 0, 1 },
        { "Apple", "_x", -1, -1 }, // folded to upper case: 'A' (0x41) < '_' (0x5F) < 'a'
        { "a_", "AB", 1, 1 },
        { u"é"_qs, u"É"_qs, 1, 1 }, // no folding beyond ASCII
        { "abc", "ab", 1, 1 },
        { "", "a", -1, -1 },
        { u"\uFFFD"_qs, u"\U0001F600"_qs, -1, -1 }, // code point order, not UTF-16 order
        { u"z"_qs, u"\u00E0"_qs, -1, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareOrdinal(c.a, c.b, true), c.insensitive) << c.a.toStdString();
        EXPECT_EQ(compareOrdinal(c.b, c.a, true), -c.insensitive) << c.a.toStdString();
        EXPECT_EQ(compareOrdinal(c.a, c.b, false), c.sensitive) << c.a.toStdString();
    }
}

TEST(StatStringLists, TsUsesTheLocaleCollation)
{
    TS_StringList list;
    list.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    list.setDuplicates(StatStringList::Duplicates::Accept);
    fill(list, { "b", "B", "a", "A", u"é"_qs, "f", "e", "_x", "a" });
    list.setSorted(true);
    // Linguistic order: case is a tertiary difference, lower case first; accents secondary.
    EXPECT_EQ(texts(list), QStringList({ "_x", "a", "a", "A", "b", "B", "e", u"é"_qs, "f" }));
    // In the C locale the collation is the plain code order, and the list is sorted again.
    list.setLocale(QLocale::c());
    EXPECT_EQ(texts(list), QStringList({ "A", "B", "_x", "a", "a", "b", "e", "f", u"é"_qs }));
}

TEST(StatStringLists, TsSortKeysAgreeWithDirectComparison)
{
    // Large sorts go through collation keys, small ones through comparisons: same order.
    TS_StringList big;
    big.setLocale(QLocale(QLocale::French, QLocale::France));
    const QStringList pool = { "cote", u"côte"_qs, u"coté"_qs, u"côté"_qs, "Cote", "co-op", "coop", u"ß"_qs, "ss",
        "Zebra", "zebra", u"ẞ"_qs, "10", "9", u"😀"_qs, u"日本"_qs, "" };
    for (int i = 0; i < 100; ++i)
        big.add(pool[(i * 11) % pool.size()]);
    big.Sort();
    big.setSorted(false);
    for (int i = 1; i < big.count(); ++i)
        EXPECT_LE(big.compareStrings(big.at(i - 1), big.at(i)), 0) << i;
}

TEST(StatStringLists, FastOrderMatchesPythonSorted)
{
    if (!vxtest::pythonHasModule("json"))
        GTEST_SKIP() << "Debian python3 missing";
    QStringList words = { "apple", "Apple", "APPLE", "_under", "zebra", "Zebra", u"éclair"_qs, u"Éclair"_qs, "a-b",
        "a b", "ab", "a", "", "10", "9", u"日本語"_qs, u"😀smile"_qs, u"\uFFFDx"_qs, u"\uE000"_qs, "[x]", "~re", "^Keep",
        "@RULE", u"straße"_qs, "STRASSE", "Mc", "mc" };
    auto* rng = QRandomGenerator::global();
    for (int i = 0; i < 400; ++i) {
        QString w;
        for (int k = rng->bounded(1, 6); k > 0; --k)
            w += QChar(char16_t(u"aAbBzZ_-09\u00e9\u00c9"[rng->bounded(12)]));
        words << w;
    }
    QTemporaryDir dir;
    QFile in(dir.filePath("words.txt"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(words.join(u'\n').toUtf8());
    in.close();
    const char* script = R"(
import sys
words = open(sys.argv[1], encoding='utf-8').read().split('\n')
fold = lambda s: ''.join(chr(ord(c) - 32) if 'a' <= c <= 'z' else c for c in s)
out = sorted(set(words)) + ['#sep#'] + sorted({fold(w): w for w in reversed(words)}.values(), key=fold)
sys.stdout.buffer.write('\n'.join(out).encode('utf-8'))
)";
    const auto r = vxtest::runPython(script, { in.fileName() });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.out.split(u'\n');
    // "#" is in no word: a random word may well be "----".
    const int sep = out.indexOf("#sep#");
    ASSERT_GT(sep, 0);

    FastStringList sensitive;
    sensitive.setCaseSensitive(true);
    sensitive.setSorted(true);
    sensitive.addStrings(words);
    EXPECT_EQ(texts(sensitive), out.mid(0, sep));

    // Case-insensitive, duplicates ignored: the first spelling met is kept.
    FastStringList insensitive;
    insensitive.setSorted(true);
    for (const QString& w : words)
        insensitive.add(w);
    EXPECT_EQ(texts(insensitive), out.mid(sep + 1));
}

// ---- Sorting by statistics -------------------------------------------------------------------

TEST(StatStringLists, StatisticKeysRoundAndScalePerClass)
{
    struct Case {
        double a, b; // statistics of "x" and "y"
        QStringList fastAscending, tsAscending;
    } cases[] = {
        // TS_StringList rounds to whole numbers, so 0.4 and 0.2 are equal there.
        { 0.4, 0.2, { "y", "x" }, { "x", "y" } },
        // Half to even: 0.125 x 100 = 12.5 -> 12, equal to 0.12 x 100.
        { 0.125, 0.12, { "x", "y" }, { "x", "y" } }, { 0.126, 0.12, { "y", "x" }, { "x", "y" } },
        { 2.5, 2.0, { "y", "x" }, { "x", "y" } }, // TS: 2.5 -> 2
        { 3.5, 4.0, { "x", "y" }, { "x", "y" } }, // TS: 3.5 -> 4
        // Values beyond the ten hexadecimal digits of the older keys and negative values still
        // order by value.
        { 2e12, 1e12, { "y", "x" }, { "y", "x" } }, { -5, 3, { "x", "y" }, { "x", "y" } },
        { std::nan(""), -1, { "y", "x" }, { "y", "x" } }, // NaN sorts as 0
    };
    for (const Case& c : cases) {
        FastStringList fast;
        TS_StringList ts;
        for (StatStringList* list : std::initializer_list<StatStringList*> { &fast, &ts }) {
            list->add("y");
            list->add("x");
            list->SetIntPair(0, 2, c.b);
            list->SetIntPair(1, 2, c.a);
            list->SortByStat(2, true);
        }
        EXPECT_EQ(texts(fast), c.fastAscending) << c.a << " " << c.b;
        EXPECT_EQ(texts(ts), c.tsAscending) << c.a << " " << c.b;
        // Descending reverses distinct keys and keeps text order for equal ones.
        fast.SortByStat(2, false);
        QStringList expect = c.fastAscending;
        if (StatStringList::statSortKey(c.a, 100, true) != StatStringList::statSortKey(c.b, 100, true))
            std::reverse(expect.begin(), expect.end());
        EXPECT_EQ(texts(fast), expect) << c.a << " " << c.b;
    }
    EXPECT_EQ(StatStringList::statSortKey(12.34, 100, true), 1234);
    EXPECT_EQ(StatStringList::statSortKey(12.34, 100, false), 100'000'000'000LL - 1234);
}

TEST(StatStringLists, SortByTwoStatsRanksLikeKeepAMaximum)
{
    // Frequency first, TF-IDF for ties, then text order; both descending.
    struct Item {
        const char* text;
        double freq, tfidf;
    } items[]
        = { { "delta", 5, 1.0 }, { "alpha", 5, 2.0 }, { "gamma", 9, 0.1 }, { "beta", 5, 1.0 }, { "eps", 5, 1.004 } };
    FastStringList list;
    list.setSorted(true);
    for (const Item& it : items) {
        const int i = list.AddOrUpdate(it.text, 1, it.freq);
        list.SetIntPair(i, 5, it.tfidf);
    }
    list.SortByTwoStats(1, 5, false);
    // 1.004 and 1.0 are both 100 after x 100 and rounding: text order decides.
    EXPECT_EQ(texts(list), QStringList({ "gamma", "alpha", "beta", "delta", "eps" }));
    EXPECT_EQ(list.sortMark(), 10);
    EXPECT_FALSE(list.sorted());
    list.SortByTwoStats(5, 1, true);
    EXPECT_EQ(texts(list), QStringList({ "gamma", "beta", "delta", "eps", "alpha" }));
    EXPECT_EQ(list.sortMark(), 51);
}

TEST(StatStringLists, CountingMatchesAReferenceModel)
{
    // Random counting on a sorted case-insensitive list against a map keyed by folded text.
    struct Model {
        double sum = 0, cases = 0, last = 0;
    };
    auto fold = [](const QString& s) {
        QString f = s;
        for (QChar& c : f)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        return f;
    };
    std::map<QString, Model> model;
    FastStringList list;
    list.setSorted(true);
    QRandomGenerator rng(12345);
    for (int step = 0; step < 20000; ++step) {
        QString w;
        for (int k = rng.bounded(1, 4); k > 0; --k)
            w += QChar(char16_t(u"abcABC\u00e9"[rng.bounded(7)]));
        const int caseNumber = step / 50 + rng.bounded(2);
        const double weight = rng.bounded(4) * 0.5;
        list.AddOrUpdate(w, caseNumber, weight);
        Model& m = model[fold(w)];
        m.sum += weight;
        if (caseNumber != m.last)
            m.cases += 1;
        m.last = caseNumber;
    }
    ASSERT_EQ(list.count(), int(model.size()));
    int i = 0;
    for (const auto& [key, m] : model) {
        EXPECT_EQ(fold(list.at(i)), key);
        EXPECT_DOUBLE_EQ(list.GetStat(i, 1), m.sum) << key.toStdString();
        EXPECT_DOUBLE_EQ(list.GetStat(i, 2), m.cases) << key.toStdString();
        EXPECT_DOUBLE_EQ(list.GetStat(i, 3), m.last) << key.toStdString();
        ++i;
    }
}

// ---- FastStringList only ---------------------------------------------------------------------

TEST(FastStringList, IntegerListsAndDeleteItem)
{
    FastStringList list;
    list.setSorted(true);
    // An independent-variable value list: cases with their word counts and case numbers.
    const struct {
        const char* value;
        int caseNumber;
        double words;
    } cases[] = { { "female", 1, 120 }, { "male", 2, 80 }, { "female", 3, 40 }, { "female", 7, 10 } };
    for (const auto& c : cases) {
        const int i = list.AddOrUpdate(c.value, c.caseNumber, c.words);
        list.AddCaseNumber(i, c.caseNumber);
        list.AddSecondNumber(i, c.caseNumber * 10);
    }
    const int f = list.IndexOf(u"FEMALE");
    EXPECT_DOUBLE_EQ(list.GetStat(f, 1), 170);
    EXPECT_DOUBLE_EQ(list.GetStat(f, 2), 3);
    EXPECT_EQ(list.record(f)->caseNumbers, QList<qint32>({ 1, 3, 7 }));
    EXPECT_EQ(list.record(f)->secondNumbers, QList<qint32>({ 10, 30, 70 }));
    list.DeleteItem(f);
    EXPECT_EQ(texts(list), QStringList({ "male" }));
    // An entry carrying a text record has no integer lists: left alone.
    list.add("cat");
    list.SetRecordString(0, "CATEGORY");
    list.AddCaseNumber(0, 5);
    EXPECT_EQ(list.record(0), nullptr);
    EXPECT_EQ(list.GetRecordString(0), QString("CATEGORY"));
}

TEST(FastStringList, LoadFromFileAndSaveToFile)
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        bool sorted;
        QStringList expect;
    } cases[] = {
        { "crlf.txt", "beta\r\nalpha\r\n", false, { "beta", "alpha" } },
        { "mixed.txt", "one\ntwo\rthree\r\n\r\nfive", false, { "one", "two", "three", "", "five" } },
        { "bom.txt",
            "\xEF\xBB\xBF"
            "caf\xC3\xA9\nna\xC3\xAFve\n",
            false, { u"café"_qs, u"naïve"_qs } },
        { "ansi.txt", "caf\xE9\r\n\x93quoted\x94\r\n", false, { u"café"_qs, u"“quoted”"_qs } },
        { "sorted.txt", "pear\nApple\napple\nfig\n", true, { "Apple", "fig", "pear" } },
        { "empty.txt", "", false, {} },
    };
    for (const Case& c : cases) {
        FastStringList list;
        list.setSorted(c.sorted);
        list.AddOrUpdate("stale", 1, 1); // replaced by the file's lines
        QString error;
        EXPECT_TRUE(list.LoadFromFile(write(c.name, c.bytes), &error)) << error.toStdString();
        EXPECT_EQ(texts(list), c.expect) << c.name;
        EXPECT_EQ(list.record(0), nullptr) << c.name;
    }

    FastStringList list;
    list.add("stale");
    EXPECT_TRUE(list.LoadFromFile(dir.filePath("missing.txt")));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(list.LoadFromFile(dir.path())); // a folder cannot be read
    EXPECT_TRUE(list.isEmpty());

    // Round trip through the UTF-8 file form.
    const QStringList words = { u"日本"_qs, "", u"😀"_qs, "plain" };
    list.addStrings(words);
    const QString path = dir.filePath("out.txt");
    ASSERT_TRUE(list.saveToFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), words.join("\r\n").toUtf8() + "\r\n");
    FastStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(texts(back), words);
    EXPECT_FALSE(list.saveToFile(dir.filePath("no/such/folder/x.txt")));
}

TEST(FastStringList, TextFormAndObjects)
{
    FastStringList list;
    list.setText("3\r\n1\n2");
    EXPECT_EQ(list.text(), QString("3\r\n1\r\n2\r\n"));
    // Case word counts: case number as text, the count as the entry's object.
    list.setObject(0, 250);
    list.setSorted(true);
    EXPECT_EQ(list.object(list.IndexOf(u"3")), 250);
    EXPECT_EQ(list.object(list.IndexOf(u"1")), 0);
}

// ---- TS_StringList only ----------------------------------------------------------------------

TEST(TS_StringList, AddStringsFromSharesRecords)
{
    FastStringList source;
    source.AddOrUpdate("word", 1, 2);
    source.addObject("other", 17);
    TS_StringList copy;
    copy.AddStringsFrom(source);
    ASSERT_EQ(texts(copy), QStringList({ "word", "other" }));
    EXPECT_EQ(copy.object(1), 17);
    source.AddWeight(0, 2, 3); // seen through both lists
    EXPECT_DOUBLE_EQ(copy.GetStat(0, 1), 5);
    source.ClearItems(); // the copy keeps its records
    EXPECT_DOUBLE_EQ(copy.GetStat(0, 1), 5);
    copy.AddStringsFrom(copy);
    EXPECT_EQ(copy.count(), 4);
    copy.AddStringsFrom(QStringList { "x" });
    EXPECT_EQ(copy.count(), 5);
}

TEST(StatStringLists, EditsKeepEntriesAndRecordsTogether)
{
    // Random inserts, deletes, renames and sorts against a plain model of (text, weight) pairs:
    // entries are stored apart from the list order and their places are reused.
    QList<std::pair<QString, double>> model;
    FastStringList list;
    list.setCaseSensitive(true);
    QRandomGenerator rng(99);
    for (int step = 0; step < 5000; ++step) {
        const QString w = QString::number(rng.bounded(300));
        const int op = rng.bounded(10);
        if (op < 4 || model.isEmpty()) {
            const int at = rng.bounded(int(model.size()) + 1);
            ASSERT_TRUE(list.insert(at, w));
            list.SetIntPair(at, 1, double(step));
            model.insert(at, { w, double(step) });
        } else if (op < 7) {
            const int at = rng.bounded(int(model.size()));
            list.DeleteItem(at);
            model.removeAt(at);
        } else if (op < 9) {
            const int at = rng.bounded(int(model.size()));
            ASSERT_TRUE(list.setString(at, w + "x"));
            model[at].first = w + "x";
        } else {
            list.SortByStat(1, false);
            std::stable_sort(model.begin(), model.end(), [](const auto& a, const auto& b) {
                return a.second != b.second ? a.second > b.second : a.first < b.first;
            });
        }
    }
    ASSERT_EQ(list.count(), int(model.size()));
    for (int i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.at(i), model[i].first) << i;
        EXPECT_DOUBLE_EQ(list.GetStat(i, 1), model[i].second) << i;
        EXPECT_EQ(list.IndexOf(model[i].first) <= i, true);
    }
}

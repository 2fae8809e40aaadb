// Sort comparers: each sorts a small list as the result windows expect, and none breaks off a sort.
#include "common/text/SortComparers.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Each object is 0, so only the texts can decide the order.
StringItemList items(std::initializer_list<const char*> texts)
{
    StringItemList list;
    for (const char* t : texts)
        list.append({ QString::fromUtf8(t), 0 });
    return list;
}

QStringList texts(const StringItemList& list)
{
    QStringList out;
    for (const auto& i : list)
        out.append(i.text);
    return out;
}

// The default locale holds for the whole process. It is saved before the change and put back after
// each test, so that tests run later do not read dates in the British order.
class DayMonthLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); // dd/MM/yyyy, "."
    }
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

} // namespace

TEST_F(DayMonthLocale, SortsByKeys)
{
    // Sorted as text, "01/02/2020" would come before "31/12/2019" and "10" before "5". The number
    // comparer takes a decimal comma although the locale uses a point, and "x" lands between -1
    // and 2,5, as zero would. In the last case the number counts only between equal dates.
    struct Case {
        const char* name;
        StringListSortCompare compare;
        StringItemList in;
        QStringList out;
    } cases[] = {
        { "dates", CompareDates, items({ "02/01/2020", "31/12/2019", "01/02/2020" }),
            { "31/12/2019", "02/01/2020", "01/02/2020" } },
        { "numbers either mark", CompareNumbers, items({ "10", "2,5", "x", "-1" }), { "-1", "x", "2,5", "10" } },
        { "date then number", CompareDateThenNumber, items({ "01/02/2020\t10", "01/02/2020\t5", "31/01/2020\t99" }),
            { "31/01/2020\t99", "01/02/2020\t5", "01/02/2020\t10" } },
    };
    for (auto& c : cases) {
        StringItemList list = c.in;
        CustomSort(list, c.compare);
        EXPECT_EQ(texts(list), c.out) << c.name;
    }
}

TEST_F(DayMonthLocale, UnreadableDatesSortFirstInsteadOfBreakingTheSort)
{
    StringItemList list = items({ "05/05/2021", "not a date", "01/01/2000\t3", "", "31/02/2020", "01/01/1999" });
    CustomSort(list, CompareDates);
    // Every unreadable entry (including the impossible 31 February) compares equal and keeps its order.
    EXPECT_EQ(
        texts(list), QStringList({ "not a date", "01/01/2000\t3", "", "31/02/2020", "01/01/1999", "05/05/2021" }));
}

TEST(SortComparers, ObjectComparers)
{
    // The two entries with object 3 come out as "a", "b" although "b" was added first: ties are
    // settled by text, not by input order.
    StringItemList list { { "b", 3 }, { "z", 7 }, { "a", 3 }, { "c", 1 } };
    CustomSort(list, CompareObjectsDescending);
    EXPECT_EQ(texts(list), QStringList({ "z", "a", "b", "c" }));
}

TEST_F(DayMonthLocale, DateReading)
{
    double d = 0;
    // Day 1 is 31 December 1899, so day 0 is the day before.
    ASSERT_TRUE(parseLocaleDate("31/12/1899", &d));
    EXPECT_EQ(d, 1);
    ASSERT_TRUE(parseLocaleDate("1.1.00", &d)); // two-digit years below 50 are 20xx
    EXPECT_EQ(d, 36526);
    // The last argument admits a time of day, which becomes the fraction: 18 of 24 hours is 0.75.
    ASSERT_TRUE(parseLocaleDate("01/01/2000 18:00", &d, true));
    EXPECT_DOUBLE_EQ(d, 36526.75);
    EXPECT_FALSE(parseLocaleDate("01/01/2000 18:00", &d, false));
    EXPECT_FALSE(parseLocaleDate("13/13/2000", &d));
    EXPECT_FALSE(parseLocaleDate("2000", &d));
}

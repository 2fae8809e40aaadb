// The Frequencies grid: texts and formats of the columns, the orders of the header sort and of the
// special sorts, the colour rules, row selection and the selection handler's throttle, on lists of up
// to 100,000 words.
#include "mainwindow/ui/WordGrid.h"
#include "TestSupport.h"
#include "engine/run/AnalysisResults.h"
#include "engine/run/RunOutcome.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Adds a word with the three pair slots the grid reads: 1 holds the frequency, 2 the number of
// cases and 5 the TF-IDF. These slot numbers are not the grid's column numbers, where the same
// values stand in columns 1, 5 and 7.
void addWord(FastStringList& list, const QString& word, double freq, double cases, double tfidf)
{
    const int i = list.add(word);
    list.SetIntPair(i, 1, freq);
    list.SetIntPair(i, 2, cases);
    list.SetIntPair(i, 5, tfidf);
}

// A run's totals, as the grid reads them beside the list it shows.
struct Totals {
    Totals(qint64 tokens, qint64 excluded, qint64 total, int cases) { set(tokens, excluded, total, cases); }
    void set(qint64 tokens, qint64 excluded, qint64 total, int cases)
    {
        // Cleared before the totals are written, so that a second set() on the same object, as in
        // the first test, starts afresh.
        results.clear();
        results.TotalTokens = tokens;
        results.ExclusionHits = excluded;
        results.TotalWords = total;
        results.CasesProcessed = cases;
    }
    // Must stay above results, which is built from it: members are initialised in the order of
    // their declaration.
    RunOutcome outcome;
    AnalysisResults results { outcome };
};

QStringList column0(const WordGridModel& m)
{
    QStringList out;
    // Row 0 is the header, so the data rows run from 1 to dataRowCount() inclusive.
    for (int r = 1; r <= m.dataRowCount(); ++r)
        out << m.cell(0, r);
    return out;
}

} // namespace

TEST(WordGrid, RowsFollowListOrderWithTheirFormats)
{
    Totals totals(900, 100, 1600, 8);
    AnalysisResults& r = totals.results;
    FastStringList list; // unsorted: list order is kept
    addWord(list, "zebra", 2.5, 1, 3.04);
    addWord(list, "APPLE", 7.5, 4, 1.26);
    // Frequency 0 leaves the sum of the frequencies at 10, and the NaN is the TF-IDF that has no
    // text.
    addWord(list, "mango", 0, 0, std::nan(""));
    WordGridModel m;
    m.fill(list, r, 1);
    ASSERT_EQ(m.dataRowCount(), 3);
    EXPECT_EQ(WordGridModel::headers(),
        (QStringList {
            "", "FREQUENCY", "% SHOWN", "% PROCESSED", "% TOTAL", "NO. CASES", "% CASES", "TF \u2022 IDF" }));
    // Frequency 2.5 rounds to the even 2, 7.5 to 8; percentages over 10 frequencies, 800 words
    // processed (tokens less exclusion hits), 1600 words in all and 8 cases.
    const QStringList zebra { "zebra", "2", "25.0%", "0.3%", "0.2%", "1", "12.5%", "3.0" };
    // The percentages use the unrounded frequency: 7.5 of 10 is 75.0%, 7.5 of 800 is 0.94 and
    // shows 0.9%, 7.5 of 1600 is 0.47 and shows 0.5%. From the rounded 8 the first would be 80.0%.
    const QStringList apple { "APPLE", "8", "75.0%", "0.9%", "0.5%", "4", "50.0%", "1.3" };
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(m.cell(c, 1), zebra[c]) << c;
        EXPECT_EQ(m.cell(c, 2), apple[c]) << c;
    }
    EXPECT_EQ(m.cell(7, 3), "") << "a TF-IDF that cannot be formatted is left empty";
    m.setPctDecimals(3);
    EXPECT_EQ(m.cell(2, 1), "25.000%");

    // Without cases processed the case percentage cannot be computed and stays empty.
    totals.set(10, 0, 10, 0);
    m.fill(list, r, 1);
    EXPECT_EQ(m.cell(6, 1), "");
}

TEST(WordGrid, PercentFormatAndRounding)
{
    // num out of den as a percentage. A zero den gives an empty text, and with no decimals the
    // lone digit of 1/30 is padded in front by two blanks, which makes it as wide as 0.3%.
    struct Case {
        double num, den;
        int decimals;
        const char* expected;
    } cases[] = {
        { 1, 3, 1, "33.3%" },
        { 1, 30, 0, "  3%" },
        { 1, 3, 2, "33.33%" },
        { 100, 100, 1, "100.0%" },
        { 1, 0, 1, "" },
        { 5, 1000, 9, "0.500000000%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPercent(c.num, c.den, c.decimals), QString::fromLatin1(c.expected)) << c.num << "/" << c.den;
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
}

TEST(WordGrid, HeaderAndSpecialSorts)
{
    // With 1000 words in all, % TOTAL is the frequency divided by ten: 95 gives 9.5% and 100 gives
    // 10.0%. Compared as texts, 10.0% would come first.
    Totals totals(1000, 0, 1000, 10);
    AnalysisResults& r = totals.results;
    FastStringList list;
    addWord(list, "walking", 95, 1, 0);
    addWord(list, "jumping", 100, 2, 0);
    addWord(list, "Zeta", 5, 3, 0);
    addWord(list, "alpha", 7, 4, 0);
    addWord(list, "talking", 3, 5, 0);
    addWord(list, "SPORTS", 1, 6, 0);
    addWord(list, "FOOD", 2, 7, 0);
    // Categories with their position in the dictionary tree.
    FastStringList& cats = r.DictionaryCategoryIndex;
    // FOOD comes before SPORTS in the alphabet but after it in the tree (3 against 0), so the
    // dictionary order below has to come from these stored positions and not from the names.
    cats.setSorted(true);
    cats.setObject(cats.add("SPORTS"), 0);
    cats.setObject(cats.add("FOOD"), 3);
    WordGridModel m;
    m.fill(list, r, 1);

    // % TOTAL: 9.5% before 10.0% (numbers, not texts).
    m.sortByColumn(4, true, FirstColumnSort::None, nullptr);
    EXPECT_EQ(column0(m), (QStringList { "SPORTS", "FOOD", "talking", "Zeta", "alpha", "walking", "jumping" }));
    EXPECT_EQ(m.cell(4, 6), "9.5%");
    EXPECT_EQ(m.cell(4, 7), "10.0%");
    m.sortByColumn(1, false, FirstColumnSort::None, nullptr);
    EXPECT_EQ(m.cell(0, 1), "jumping");

    m.sortByColumn(0, true, FirstColumnSort::None, &cats);
    EXPECT_EQ(column0(m), (QStringList { "alpha", "FOOD", "jumping", "SPORTS", "talking", "walking", "Zeta" }))
        << "alphabetical without regard to case";

    // Byte order puts capitals before small letters, so Zeta precedes alpha here although it came
    // last in the alphabetical sort.
    m.sortByColumn(0, true, FirstColumnSort::DictionaryOrder, &cats);
    EXPECT_EQ(column0(m), (QStringList { "SPORTS", "FOOD", "Zeta", "alpha", "jumping", "talking", "walking" }))
        << "categories in tree order, then the rest in byte order";

    m.sortByColumn(0, true, FirstColumnSort::WordEnding, &cats);
    const QStringList ending = column0(m);
    const int w = int(ending.indexOf("walking")), t = int(ending.indexOf("talking")),
              j = int(ending.indexOf("jumping"));
    // Three different rows whose highest and lowest numbers are at most 2 apart are neighbours.
    // Their order among themselves is left open.
    EXPECT_LE(std::max({ w, t, j }) - std::min({ w, t, j }), 2) << ending.join(",").toStdString();

    // Reversal keeps a character outside the basic plane whole.
    EXPECT_EQ(reversedUtf8(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                             "b")),
        QByteArray("b\xF0\x9F\x98\x80"
                   "a"));
}

TEST(WordGrid, ColourRules)
{
    QPalette pal;
    const QColor highlight = pal.color(QPalette::Highlight);
    struct Case {
        WordCellInput in;
        QColor background;
        bool bold;
    };
    auto input = [](int row, int col) {
        WordCellInput in;
        in.gridRow = row;
        in.col = col;
        return in;
    };
    WordCellInput banded1 = input(1, 2), banded2 = input(2, 2), bandedSel = input(3, 2), sel0 = input(2, 0),
                  cat = input(2, 0), catLeft = input(2, 0), cur = input(4, 3), copying = input(2, 0);
    banded1.guidelines = banded2.guidelines = bandedSel.guidelines = true;
    // Selection wins over the band: row 3 is odd and would be white like row 1.
    bandedSel.selected = true;
    sel0.selected = true;
    cat.isCategory = true;
    catLeft.isCategory = true;
    catLeft.currentList = WordListChoice::Leftover;
    cur.current = true;
    // Row 4 is even, so the guidelines alone would give it the pale blue of row 2; the current
    // cell takes the highlight colour instead.
    cur.guidelines = true;
    // Copying switches off both the selection's background and the category's bold type.
    copying.copying = copying.selected = copying.isCategory = true;
    const Case cases[] = {
        { banded1, Qt::white, false },
        { banded2, QColor(0xD6, 0xE4, 0xF5), false },
        { bandedSel, QColor(0x72, 0x97, 0xD6), false },
        { sel0, pal.color(QPalette::Dark), false },
        { cat, QColor(), true },
        { catLeft, QColor(), false },
        { cur, highlight, false },
        { copying, QColor(), false },
        { input(0, 1), QColor(), true },
    };
    for (const Case& c : cases) {
        const WordGridModel::Look look = wordCellLook(c.in, pal);
        EXPECT_EQ(look.background, c.background) << "row " << c.in.gridRow << " col " << c.in.col;
        EXPECT_EQ(look.bold, c.bold) << "row " << c.in.gridRow << " col " << c.in.col;
    }
    EXPECT_EQ(wordCellLook(cur, pal).foreground, QColor(Qt::black));
}

TEST(WordGrid, SelectionHandlerIsThrottled)
{
    // The clock is passed in as milliseconds, so the throttle is tested without waiting.
    SelectionChangeFilter f;
    EXPECT_TRUE(f.accept(1, 3, 1000));
    // finished() reports the end of a handler run. For the same rows 50 ms after it are too short
    // and 100 ms are enough.
    f.finished(1000);
    EXPECT_FALSE(f.accept(1, 3, 1050)) << "same rows 50 ms later";
    EXPECT_TRUE(f.accept(1, 3, 1100)) << "same rows 100 ms later";
    f.finished(1100);
    EXPECT_TRUE(f.accept(2, 3, 1120)) << "other rows at once";
}

TEST(WordGrid, HundredThousandWordsFillSortAndSelectAtOnce)
{
    Totals totals(5000000, 0, 5000000, 1000);
    AnalysisResults& r = totals.results;
    FastStringList& list = r.IncludedList;
    QStringList words;
    // 7919 shares no factor with 100,000, so the products run through each number from 0 to 99999
    // once, in a mixed order: 0, 7919, 15838 and so on. Six digits with leading zeros make text
    // order equal number order, which is why w000000x must be first after the text sort.
    for (int i = 0; i < 100000; ++i)
        words << QStringLiteral("w%1x").arg((i * 7919) % 100000, 6, 10, QLatin1Char('0'));
    list.addStrings(words);
    // There are 997 different frequencies and 50 case counts for 100,000 rows, so the sort by %
    // PROCESSED meets long runs of equal values.
    for (int i = 0; i < list.count(); ++i) {
        list.SetIntPair(i, 1, double((i * 31) % 997));
        list.SetIntPair(i, 2, double(i % 50));
        list.SetIntPair(i, 5, i * 0.01);
    }
    MainState mainState;
    WordGrid grid(mainState);
    grid.resize(800, 600);
    grid.show();
    int handled = 0;
    grid.selectionHandler = [&](const QStringList&) { ++handled; };
    vxtest::ProcessorClock t;
    t.start();
    grid.wordModel()->fill(list, r, 1);
    const qint64 fillMs = t.restart();
    grid.sortOnHeader(3, false);
    const qint64 sortMs = t.restart();
    // The text sort comes last because the check of cell (0, 1) relies on its order.
    grid.sortOnHeader(0, true);
    const qint64 sortTextMs = t.restart();
    grid.scrollToBottom();
    grid.selectAll();
    const qint64 selectMs = t.restart();
    EXPECT_EQ(grid.gridRowCount(), 100001);
    EXPECT_EQ(grid.selectedGridRows().size(), 100000);
    // Generous bounds on this thread's processor time: they catch a fill or sort that grows with the
    // square of the rows (minutes here), not a loaded machine, which stretches the wall-clock time alone.
    EXPECT_LT(fillMs, 5000);
    EXPECT_LT(sortMs, 8000);
    EXPECT_LT(sortTextMs, 8000);
    EXPECT_LT(selectMs, 8000);
    EXPECT_EQ(grid.cell(0, 1), "w000000x");
    EXPECT_EQ(grid.window()->windowTitle(), QString()) << "sorting leaves the caption alone";
    EXPECT_GE(handled, 1);
    r.clear();
}

TEST(WordGrid, ClickSelectsAndCtrlClickAdds)
{
    Totals totals(100, 0, 100, 3);
    AnalysisResults& r = totals.results;
    FastStringList list;
    for (const char* w : { "one", "two", "three", "four" })
        addWord(list, w, 1, 1, 0);
    MainState mainState;
    WordGrid grid(mainState);
    grid.wordModel()->fill(list, r, 1);
    grid.clickCell(2, 0, false);
    EXPECT_EQ(grid.selectedGridRows(), QList<int> { 2 });
    EXPECT_EQ(grid.currentGridRow(), 2);
    grid.clickCell(4, 0, true);
    EXPECT_EQ(grid.selectedGridRows(), (QList<int> { 2, 4 })) << "Ctrl adds the row";
    grid.clickCell(4, 0, true);
    EXPECT_EQ(grid.selectedGridRows(), (QList<int> { 2, 4 })) << "a second Ctrl-click keeps it";
    grid.clickCell(3, 0, false);
    EXPECT_EQ(grid.selectedGridRows(), QList<int> { 3 });
    grid.clickCell(1, 2, false);
    EXPECT_EQ(grid.selectedGridRows(), QList<int> { 3 }) << "clicks in other columns do nothing here";
    EXPECT_EQ(grid.lastClickedRow(), 3);

    // The last argument names a row that counts along with the selected ones: row 1 adds one to
    // the selected three, and -1 adds nothing.
    EXPECT_EQ(GetSelectedWords(&grid, nullptr, "|", 1), "one|three");
    EXPECT_EQ(GetSelectedGridWords(&grid, "|"), "three");
    grid.clearRowSelection();
    EXPECT_EQ(GetSelectedWords(&grid, nullptr, "|", -1), "");
    EXPECT_EQ(GetSelectedGridWords(&grid, "|"), "three") << "no selection: the current row";

    QTreeWidget tree;
    for (const char* t : { "ROOT (3)", "SPORT (2)", "FOOD (1)", "plain" }) {
        auto* item = new QTreeWidgetItem(&tree, QStringList { t });
        item->setCheckState(0, Qt::Checked);
    }
    tree.show();
    // Row 2 comes first, then the checked categories without the count in brackets. The first item
    // and the one without a count are left out although they are checked too.
    EXPECT_EQ(GetSelectedWords(&grid, &tree, ";", 2), "two;SPORT;FOOD");
    // Under the object name PhraseGrid the blank in a phrase comes back as an underscore.
    grid.setObjectName("PhraseGrid");
    addWord(list, "big deal", 1, 1, 0);
    grid.wordModel()->fill(list, r, 1);
    grid.clickCell(5, 0, false);
    EXPECT_EQ(GetSelectedGridWords(&grid, ";"), "big_deal");

    EXPECT_EQ(StripLeadingTabs("\t\t\tab"), "ab");
    EXPECT_EQ(StripLeadingTabs("\ta"), "a");
    // The last character stays even when it is a tab.
    EXPECT_EQ(StripLeadingTabs("\t"), "\t");
}

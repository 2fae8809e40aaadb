// The sorts, outline, outline filter and target proportion of the KWIC rows, over rows made by hand.
#include "kwic/KwicSorting.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cmath>

using namespace vx;

namespace
{

// A row whose hit is the first occurrence of `keyword` in `text`; each row its own document.
void addRow(KwicTable& table, qint32 record, const QString& text, const QString& keyword, const QStringList& values = {})
{
    // The variable part is the row count before the append, so ids differ even when a test repeats
    // a record: record 1 as first row gives 1001, record 2 as second row gives 2002. It stays
    // within 1 to 200, below the factor 1000, so ids of two records cannot collide.
    const int variable = 1 + table.rowCount() % 200;
    table.addDocument(record * 1000 + variable, 1, text);
    const int at = int(text.indexOf(keyword));
    // A failed ASSERT in a helper leaves the helper alone, not the calling test: the document is
    // then in the table without a row, and later counts fail as well.
    ASSERT_GE(at, 0);
    // Hit positions count from 1 and include the last character: "house" in "the big house" is
    // found at 8 and stored as 9 to 13.
    table.appendRow({ record * 1000 + variable, at + 1, at + int(keyword.size()), 1 });
    table.setCaseValues(record * 1000 + variable, values);
}

// The same with the row's case number as given (one document per case).
void addCaseRow(KwicTable& table, qint32 record, const QString& text, const QString& keyword, const QStringList& values = {})
{
    // The record serves directly as document and case number, so tests can read the row order back
    // from column 0. The keyword must occur in the text.
    table.addDocument(record, 1, text);
    const int at = int(text.indexOf(keyword));
    table.appendRow({ record, at + 1, at + int(keyword.size()), 1 });
    table.setCaseValues(record, values);
}

// Rows of cell() count from 1 here, whereas left(), keyword(), KwicSortKey and KwicOutlineEntries
// take row indexes from 0.
QStringList column(const KwicTable& table, int c)
{
    QStringList out;
    for (int r = 1; r <= table.rowCount(); ++r)
        out << table.cell(c, r);
    return out;
}

// Looks a sort up by its label, so tests do not depend on positions in the list. The choices are
// built from the table's variables, so setVariables has to come first: "PARTY & Keyword" exists
// only once PARTY is set. An unknown label records a failure and the test goes on with a default
// choice.
KwicSortChoice choice(const KwicTable& table, const QString& text)
{
    for (const KwicSortChoice& c : KwicSortChoices(table))
        if (c.text == text)
            return c;
    ADD_FAILURE() << "no sort choice " << text.toStdString();
    return {};
}

TEST(KwicSorting, SortChoicesAndKeys)
{
    KwicTable table;
    // The names of the second list each give two sorts, one led by the keyword and one led by the
    // value; DOC and NOTE of the first list do not appear by name.
    table.setVariables({ "DOC", "NOTE" }, { "SCORE", "PARTY" });
    QStringList texts;
    for (const KwicSortChoice& c : KwicSortChoices(table))
        texts << c.text;
    EXPECT_EQ(texts,
        QStringList({ "Case number", "Keyword & Before", "Keyword & After", "Keyword & SCORE", "Keyword & PARTY",
            "Keyword & VARIABLE", "SCORE & Keyword", "PARTY & Keyword", "VARIABLE & Keyword" }));

    struct ValueCase {
        const char* cell;
        KwicValueKind kind;
        // Number keys are ten hexadecimal digits, so that comparing strings compares values:
        // "000000000A" for 10 follows "0000000002" for 2, where the plain texts would sort the
        // other way round. 2.6 is rounded to 3, and -1 becomes all F, which places negatives after
        // the positives. Dates become day counts, 1900-01-01 being day 2. A cell that is no number
        // keeps its text.
        const char* key;
    } values[] = {
        { "2", KwicValueKind::Number, "0000000002" },
        { "10", KwicValueKind::Number, "000000000A" },
        { "2.6", KwicValueKind::Number, "0000000003" },
        { "-1", KwicValueKind::Number, "FFFFFFFFFF" },
        { "Yes", KwicValueKind::Number, "Yes" },
        { "1900-01-01", KwicValueKind::Date, "0000000002" },
        { "10", KwicValueKind::Text, "10" },
    };
    for (const ValueCase& v : values)
        EXPECT_EQ(KwicValueKey(QString::fromLatin1(v.cell), v.kind), QString::fromLatin1(v.key)) << v.cell;
}

TEST(KwicSorting, CaseNumbersValuesAndLabelsSortInTheirOrder)
{
    KwicTable table;
    // The values follow the case number, contexts and keyword in the columns, so SCORE is column 4
    // and PARTY column 5, as the checks below and the valueKind function assume.
    table.setVariables({ "DOC" }, { "SCORE", "PARTY" });
    addCaseRow(table, 10, "a dog here", "dog", { "10", "Whig" });
    addCaseRow(table, 9, "the cat there", "cat", { "-3", "Tory" });
    addCaseRow(table, 2, "the bird", "bird", { "2", "Labour" });
    addCaseRow(table, 100, "an ant", "ant", { "0", "Green" });
    addCaseRow(table, 11, "a cat again", "cat", { "Unknown", "Whig" });

    SortKwicTable(table, choice(table, "Case number"), {});
    // As text, "10" and "100" would come before "2".
    EXPECT_EQ(column(table, 0), QStringList({ "2", "9", "10", "11", "100" }));

    KwicSortContext numbers;
    // The function gets the table's column number, not an index into the variables.
    numbers.valueKind = [](int c) { return c == 4 ? KwicValueKind::Number : KwicValueKind::Text; };
    SortKwicTable(table, choice(table, "SCORE & Keyword"), numbers);
    // Numbers by value with the negative ones after, a value that does not convert (a label) by its text.
    EXPECT_EQ(column(table, 4), QStringList({ "0", "2", "10", "-3", "Unknown" }));
    // Each sort reorders the same table, so this one starts from the order the SCORE sort left.
    SortKwicTable(table, choice(table, "PARTY & Keyword"), numbers);
    EXPECT_EQ(column(table, 5), QStringList({ "Green", "Labour", "Tory", "Whig", "Whig" }));
    // The two Whig rows tie on PARTY and the keyword decides: cat of case 11 comes before dog of
    // case 10.
    EXPECT_EQ(column(table, 2), QStringList({ "ant", "bird", "cat", "cat", "dog" }));

    SortKwicTable(table, choice(table, "Keyword & Before"), {});
    EXPECT_EQ(column(table, 2), QStringList({ "ant", "bird", "cat", "cat", "dog" }));
    // The PARTY sort left case 9 ahead of case 11, so a sort that ignored the left contexts could
    // not pass by keeping the earlier order.
    EXPECT_EQ(column(table, 0).mid(2, 2), QStringList({ "11", "9" })) << "\"a cat\" before \"the cat\": "
                                                                          "the words before, nearest first";
}

// Keywords that differ only in case sort as one, then by their right contexts, in any locale: under the C
// locale the collator alone would put every capital before every small letter.
TEST(KwicSorting, KeywordsDifferingInCaseSortTogetherUnderTheCLocale)
{
    // Holds the default locale of the moment. setDefault acts on the whole process, so it must be
    // put back for the tests that follow; the checks in the loop are EXPECTs, which do not leave
    // the test before that.
    const QLocale before;
    for (const QLocale& locale : { QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates) }) {
        QLocale::setDefault(locale);
        KwicTable table;
        table.setVariables({ "DOC" }, {});
        addCaseRow(table, 1, "HUMAN RIGHTS The policy", "HUMAN RIGHTS");
        addCaseRow(table, 2, "Human Rights Commission", "Human Rights");
        addCaseRow(table, 3, "human rights abroad", "human rights");
        SortKwicTable(table, choice(table, QStringLiteral("Keyword & After")), {});
        // The right contexts give abroad, Commission, The. Comparing character codes would give
        // HUMAN, Human, human, which is 1, 2, 3, the exact reverse.
        EXPECT_EQ(column(table, 0), QStringList({ "3", "2", "1" })) << locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(KwicSorting, OutlineGroupsNeighbouringWords)
{
    KwicTable table;
    table.setVariables({ "DOC" }, {});
    addRow(table, 1, "the big house", "the");
    addRow(table, 2, "the big car", "the");
    addRow(table, 3, "the old house", "the");
    const KwicSortChoice after = choice(table, "Keyword & After");
    SortKwicTable(table, after, {});
    const KwicOutline outline = BuildKwicOutline(table, after);
    QStringList shown;
    // The items lie in one flat list, and roots and children hold indexes into it. The lambda
    // calls itself, which needs the named std::function captured by reference.
    std::function<void(int, int)> walk = [&](int i, int depth) {
        const KwicOutlineItem& item = outline.items[size_t(i)];
        shown << QString(depth * 2, u' ') + item.text + QStringLiteral(" (%1)").arg(item.count);
        for (int c : item.children)
            walk(c, depth + 1);
    };
    for (int r : outline.roots)
        walk(r, 0);
    // An item's text repeats the words of its parents. A branch with a single row is not split
    // further: "the old house" hangs directly under "the", with no "the old" between.
    EXPECT_EQ(shown,
        QStringList({ "the (3)", "  the big (2)", "    the big car (1)", "    the big house (1)", "  the old house (1)" }));

    // "the big" keeps the two rows whose contexts continue with big; the root keeps all.
    const std::vector<bool> big = KwicOutlineFilter(table, after, QStringLiteral("the big"));
    // The filter returns one flag per table row, true for a row to keep.
    EXPECT_EQ(std::count(big.begin(), big.end(), true), 2);
    const std::vector<bool> all = KwicOutlineFilter(table, after, QStringLiteral("the"));
    EXPECT_EQ(std::count(all.begin(), all.end(), true), 3);

    // Before: the entries grow to the left.
    KwicTable before;
    before.setVariables({ "DOC" }, {});
    addRow(before, 1, "the big house", "house");
    addRow(before, 2, "a big house", "house");
    addRow(before, 3, "old house", "house");
    // The rows were added with the two "big house" contexts next to each other, so equal words are
    // already neighbours without a sort.
    const KwicOutline b = BuildKwicOutline(before, choice(before, "Keyword & Before"));
    ASSERT_EQ(b.roots.size(), size_t(1));
    const KwicOutlineItem& root = b.items[size_t(b.roots[0])];
    EXPECT_EQ(root.text, QStringLiteral("house"));
    EXPECT_EQ(root.count, 3);
    // The children are "big house", with "the big house" and "a big house" below it, and "old
    // house".
    ASSERT_EQ(root.children.size(), size_t(2));
    EXPECT_EQ(b.items[size_t(root.children[0])].text, QStringLiteral("big house"));
    EXPECT_EQ(b.items[size_t(root.children[0])].children.size(), size_t(2));
}

// Words of other scripts keep their marks: an accent typed apart, the vowel signs of Arabic, and a
// keyword written either way is one root.
TEST(KwicSorting, OutlineWordsKeepTheirCombiningMarks)
{
    const QString decomposed = QStringLiteral("Re\u0301sume\u0301");
    KwicTable table;
    table.setVariables({ "DOC" }, {});
    addRow(table, 1, QStringLiteral("résumé ") + decomposed + QStringLiteral(" later"), QStringLiteral("résumé"));
    addRow(table, 2, decomposed + QStringLiteral(" ") + QStringLiteral("كَتَبَ الوَلَدُ"), decomposed);
    const KwicSortChoice after = choice(table, "Keyword & After");
    // Entry 0 is the keyword alone and entry n adds n context words. They are in lower case with
    // accents composed, so the decomposed capitalised word reads like the keyword. value() gives
    // an empty string past the end, so a missing entry fails the comparison instead of reading out
    // of range.
    EXPECT_EQ(KwicOutlineEntries(table, 0, after).value(1), QStringLiteral("résumé résumé"));
    EXPECT_EQ(KwicOutlineEntries(table, 1, after).value(2), QStringLiteral("résumé كَتَبَ الوَلَدُ"));
    const KwicOutline outline = BuildKwicOutline(table, after);
    ASSERT_EQ(outline.roots.size(), size_t(1));
    EXPECT_EQ(outline.items[size_t(outline.roots[0])].count, 2);
}

TEST(KwicSorting, OutlineItemsOfVariableAndCaseSortsFilterTheirRows)
{
    KwicTable table;
    table.setVariables({ "DOC" }, { "PARTY" });
    addCaseRow(table, 1, "new york city", "new york", { "Whig" });
    addCaseRow(table, 2, "old new york", "new york", { "Tory" });
    addCaseRow(table, 3, "new york again", "new york", { "Whig" });
    table.addDocument(3, 1, "new york again");
    table.appendRow({ 3, 1, 3, 1 }); // "new" alone in case 3
    // A no-break space joins the words of a phrase keyword, while plain blanks separate the
    // context words. That tells the keyword "new york" from the keyword "new" followed by york, so
    // the phrase alone keeps 3 of the 4 rows.
    const QString phrase = QStringLiteral("new") + QChar(0x00A0) + QStringLiteral("york");
    struct Case {
        const char* sort;
        QString item;
        // Rows expected to stay. "Whig" alone keeps 3, as the extra "new" row shares the values of
        // case 3; joined with the phrase it keeps 2, from cases 1 and 3.
        int kept;
    } cases[] = {
        { "Keyword & PARTY", phrase + QStringLiteral(" - Whig"), 2 },
        { "PARTY & Keyword", QStringLiteral("Whig - ") + phrase, 2 },
        { "PARTY & Keyword", QStringLiteral("Whig"), 3 },
        { "Keyword & PARTY", phrase, 3 },
        { "Case number", QStringLiteral("3"), 2 },
        { "Case number", QStringLiteral("3 - new"), 1 },
        { "Keyword & After", phrase, 3 },
        { "Keyword & After", phrase + QStringLiteral(" again"), 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        SCOPED_TRACE(c.item.toStdString());
        const std::vector<bool> keep = KwicOutlineFilter(table, choice(table, QString::fromLatin1(c.sort)), c.item);
        EXPECT_EQ(std::count(keep.begin(), keep.end(), true), c.kept);
    }
}

// The words before the keyword are read from a short piece of the text near the hit when it holds them:
// over long random texts under every context rule, the sort keys and outline entries equal those made
// from the whole left context.
TEST(KwicSorting, KeywordBeforeKeysEqualThoseOfTheWholeLeftContext)
{
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(2026);
    // Words, separators and (rarer) line breaks; some documents run long stretches of one piece.
    const QString words[] = { "a", "bo", "Cat", "dé", "word", "Longer", "x.", "7", "e" };
    // The blank is listed three times to be drawn more often. Words drawn in a row run together,
    // "a" and "bo" making "abo", so word lengths vary beyond the list.
    const QString separators[] = { " ", " ", " ", ". ", ".", "!", "? ", "  ", "-", " j. " };
    const QString breaks[] = { "\r\n", "\n", "\r" };
    const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    // The reference result: it scans the whole text for runs of letters and returns up to n of
    // them from the end, so "a bo. Cat" with n = 2 gives Cat, bo. Digits and punctuation only
    // separate words.
    auto lastWordsOf = [&](const QString& text, int n) {
        QStringList all;
        for (auto it = letters.globalMatch(text); it.hasNext();)
            all << it.next().captured();
        QStringList nearestFirst;
        for (qsizetype k = all.size() - 1; k >= 0 && nearestFirst.size() < n; --k)
            nearestFirst << all[k];
        return nearestFirst;
    };
    const ContextRule rules[] = { ContextRule::None, ContextRule::Paragraph, ContextRule::Sentences, ContextRule::Window };
    int rows = 0;
    for (const ContextRule rule : rules) {
        for (int variant = 0; variant < 4; ++variant) {
            KwicTable table;
            table.setVariables({ "DOC" }, {});
            ContextOptions options;
            options.rule = rule;
            // Odd variants take 30 words and even ones 3; together with the switches below, each
            // variant is a different mix of options.
            options.windowWords = variant % 2 ? 30 : 3;
            options.withinSentence = variant >= 2;
            options.paragraphMarks = variant == 1;
            options.caseFolds = variant != 3;
            table.setContextOptions(options);
            for (int d = 0; d < 60; ++d) {
                QString text;
                // bounded(1) can only return 0, so in every fourth document each piece is repeated
                // 1 to 100 times; in the others about one piece in thirty is.
                const int spread = d % 4 == 0 ? 1 : 30;
                while (text.size() < 3000) {
                    const int pick = random.bounded(100);
                    // About 2 % line breaks, 53 % words and 45 % separators. The bounds passed to
                    // bounded() must match the array sizes.
                    const QString& piece = pick < 2 ? breaks[random.bounded(3)]
                        : pick < 55                 ? words[random.bounded(9)]
                                                    : separators[random.bounded(10)];
                    text += piece.repeated(random.bounded(spread) == 0 ? 1 + random.bounded(100) : 1);
                }
                // No piece contains a capital K, so the first occurrence is this one at the end.
                // The blank belongs to the keyword, so the left side is exactly the random text.
                text += QStringLiteral(" KEY");
                addCaseRow(table, d + 1, text, QStringLiteral(" KEY"));
            }
            const KwicSortChoice before = choice(table, "Keyword & Before");
            for (int i = 0; i < table.rowCount(); ++i, ++rows) {
                const QString left = table.left(i);
                QString key = table.keyword(i);
                // The key is the keyword followed by up to 16 words, nearest first and in their
                // own case: left "a bo Cat" appends " Cat bo a". An empty left context leaves the
                // keyword alone.
                for (const QString& w : lastWordsOf(left, 16))
                    key += u' ' + w;
                EXPECT_EQ(KwicSortKey(table, i, before, {}), key) << "rule " << int(rule) << " variant " << variant;
                const QStringList entries = KwicOutlineEntries(table, i, before);
                const QStringList five = lastWordsOf(left, 5);
                // The outline goes at most five words deep, plus the entry of the keyword itself.
                ASSERT_EQ(entries.size(), five.size() + 1);
                if (!five.isEmpty()) {
                    // Entries grow to the left, so the last one starts with the farthest of the
                    // five words, in lower case even when the options do not fold case. The blank
                    // after it makes the whole word match, not just a beginning.
                    EXPECT_TRUE(entries.back().startsWith(five.back().toLower() + u' ')) << entries.back().toStdString();
                }
            }
        }
    }
    // 4 rules by 4 variants by 60 documents; it shows that the loops really ran over every row.
    EXPECT_EQ(rows, 960);
}

TEST(KwicSorting, CorrectedTargetProportion)
{
    struct Case {
        // x is the share found and a the base rate in percent. For 0.5 and 20: (0.5/20) / (0.5/20
        // + 0.5/80) = 0.025 / 0.03125 = 0.8. A share equal to its base rate, 0.2 at 20 %, gives
        // 0.5.
        double x, a, expected;
    } cases[] = { { 0.5, 20, 0.8 }, { 0.0, 20, 0.0 }, { 1.0, 20, 1.0 }, { 1.0, 99.5, 1.0 }, { 0.2, 20, 0.5 } };
    for (const Case& c : cases)
        EXPECT_NEAR(CorrectProportion(c.x, c.a), c.expected, 1e-12) << c.x << " " << c.a;
    // A base rate of 0 or 100 leaves one side without cases to divide by, and the result is NaN.
    // NaN is unequal even to itself, so an equality check could not test it.
    EXPECT_TRUE(std::isnan(CorrectProportion(0.5, 0)));
    EXPECT_TRUE(std::isnan(CorrectProportion(0.5, 100)));
}

} // namespace

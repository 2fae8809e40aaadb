// The named-entity scan on the rules' own sentences: which candidates a text gives, the subtraction of
// names inside longer names (TOTAL and UNIQUE), the run breaks, names in capitals, letters beyond ASCII.
#include "extraction/NamedEntities.h"

#include <gtest/gtest.h>

using namespace vx;

namespace
{

QStringList candidatesOf(const QString& text)
{
    NamedEntityScanner s;
    s.addCaseText(text, false, false);
    QStringList out;
    for (const NamedEntity& e : s.finish({ 1, {}, {} }))
        if (e.text.contains(QLatin1Char(' ')))
            out << e.text;
    out.sort();
    return out;
}

TEST(NamedEntities, CandidatesOfSentences)
{
    const std::pair<const char*, QStringList> table[] {
        { "We met the Bank of America, then left.", { "Bank of America" } },
        { "We met the Bank of the West, then left.", { "Bank of the West" } },
        { "He said John Smith said that Mary Jones left, then.", { "John Smith", "Mary Jones" } },
        { "We saw Kramer vs Kramer, twice.", { "Kramer vs Kramer" } },
        { "The case Roe v. Wade, decided.", {} },
        { "It was said by J. Smith, twice.", { "J. Smith" } },
        { "the end. John Smith, left", {} },
        { "the UNITED NATIONS REPORT, then", {} },
        { "the IBM NASA, deal", { "IBM NASA" } },
        { "Both Anna\nKarenina, left", {} },
        { "Both Anna, Karenina, left", {} },
        { "from Łódź Ørsted, they", { "Łódź Ørsted" } },
        { "the Jean-Luc Picard, captain", { "Jean-Luc Picard" } },
        { "we met John Smith", {} }, // no run-ending character after the name
        { "in „Václav Havel“ wrote", { "Václav Havel" } },
    };
    for (const auto& [text, expected] : table)
        EXPECT_EQ(candidatesOf(QString::fromUtf8(text)), expected) << text;
}

TEST(NamedEntities, NamesInsideLongerNamesAreSubtracted)
{
    NamedEntityScanner s({ QStringLiteral("the"), QStringLiteral("NEW"), QStringLiteral("STATES") });
    for (int i = 0; i < 6; ++i)
        s.addCaseText(QStringLiteral("yesterday John Smith, said it"), false, false);
    for (int i = 0; i < 4; ++i)
        s.addCaseText(QStringLiteral("and Smith, too"), false, false);
    s.addCaseText(QStringLiteral("in New York, and United States, again"), false, false);
    s.addCaseText(QStringLiteral("a {Hidden Name, here} and [Other Name, there] text"), true, true);
    const QList<NamedEntity> entities = s.finish({ 1, {}, {} });
    const auto find = [&](const QString& text) -> NamedEntity {
        for (const NamedEntity& e : entities)
            if (e.text == text)
                return e;
        return { QString(), -1, -1 };
    };
    EXPECT_EQ(find(QStringLiteral("John Smith")).total, 6);
    EXPECT_EQ(find(QStringLiteral("John Smith")).unique, 6);
    EXPECT_EQ(find(QStringLiteral("Smith")).total, 10);
    EXPECT_EQ(find(QStringLiteral("Smith")).unique, 4);
    EXPECT_EQ(find(QStringLiteral("John")).total, -1) << "every John is inside John Smith";
    // One "NEW" and one "STATES" of the exclusion list are not held against names.
    EXPECT_EQ(s.nameCount(QStringLiteral("New York")), 1);
    EXPECT_EQ(s.nameCount(QStringLiteral("United States")), 1);
    EXPECT_EQ(s.nameCount(QStringLiteral("Hidden Name")), 0);
    EXPECT_EQ(s.nameCount(QStringLiteral("Other Name")), 0);
    // Largest TOTAL first.
    EXPECT_EQ(entities.first().text, QStringLiteral("Smith"));
    // The minimum, common words and the dictionary filter.
    const QList<NamedEntity> frequent = s.finish({ 5, {}, {} });
    EXPECT_EQ(frequent.size(), 2); // Smith (UNIQUE 4) and John Smith
    const QList<NamedEntity> uncommon = s.finish({ 1, [](const QString& w) { return w == QLatin1String("smith"); }, {} });
    for (const NamedEntity& e : uncommon)
        EXPECT_NE(e.text, QStringLiteral("Smith"));
    const QList<NamedEntity> undictionary = s.finish({ 1, {}, [](const QString& w) { return w == QLatin1String("john_smith"); } });
    for (const NamedEntity& e : undictionary)
        EXPECT_NE(e.text, QStringLiteral("John Smith"));
    EXPECT_TRUE(NamedEntityScanner::entityWords(entities).contains(QStringLiteral("smith")));
}

TEST(NamedEntities, SmallRules)
{
    EXPECT_EQ(NamedEntityScanner::AddFinalPeriod(QStringLiteral("J")), QStringLiteral("J."));
    EXPECT_EQ(NamedEntityScanner::AddFinalPeriod(QStringLiteral("U.S")), QStringLiteral("U.S."));
    EXPECT_EQ(NamedEntityScanner::AddFinalPeriod(QStringLiteral("IBM")), QStringLiteral("IBM"));
    QString t = QStringLiteral("a {b} c {d");
    NamedEntityScanner::RemoveBlocks(t, u'{', u'}');
    EXPECT_EQ(t, QStringLiteral("a  c {d"));
    // Title words and lone initials are not listed as single words; month names are never tokens.
    NamedEntityScanner s;
    for (int i = 0; i < 3; ++i)
        s.addCaseText(QStringLiteral("the Mr, and the J., then the Monday, now"), false, false);
    EXPECT_TRUE(s.finish({ 1, {}, {} }).isEmpty());
    EXPECT_EQ(s.singleCount(QStringLiteral("Mr")), 3);
    EXPECT_EQ(s.singleCount(QStringLiteral("Monday")), 0);
}

} // namespace

// The named-entity scan on the rules' own sentences: which candidates a text gives, the subtraction of
// names inside longer names (TOTAL and UNIQUE), the run breaks, names in capitals, letters beyond ASCII.
#include "extraction/NamedEntities.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Texts scanned on several threads count as when scanned one after the other: the same entities,
// totals and spellings (a name keeps the spelling it was first seen in, "NASA" before "Nasa"), also
// when the texts are fewer than the threads. Excluded words are matched without regard to case,
// beyond ASCII too.
TEST(NamedEntities, TextsScannedOnSeveralThreadsCountAsOneAfterTheOther)
{
    const QStringList sentences { QStringLiteral("the NASA report, then"), QStringLiteral("yesterday John Smith, said it"),
        QStringLiteral("and the Nasa Ames Center, they"), QStringLiteral("from Łódź Ørsted, they"),
        QStringLiteral("we met the Bank of America, then left."), QStringLiteral("and Smith, too"),
        QStringLiteral("in New York, and United States, again"), QStringLiteral("a {Hidden Name, here} text"),
        QStringLiteral("in „Václav Havel“ wrote"), QStringLiteral("the ÉCOLE Normale, where") };
    QStringList texts;
    for (int k = 0; k < 60; ++k) {
        QString text;
        for (int s = 0; s < 1 + k % 4; ++s)
            text += sentences[(k * 7 + s * 3) % sentences.size()] + QLatin1Char(' ');
        texts << text;
    }
    const QStringList excluded { QStringLiteral("łódź"), QStringLiteral("école"), QStringLiteral("the") };
    const auto listOf = [](const QList<NamedEntity>& entities) {
        QStringList out;
        for (const NamedEntity& e : entities)
            out << QStringLiteral("%1 %2 %3").arg(e.text).arg(e.total).arg(e.unique);
        return out;
    };
    for (const int count : { 2, 60 }) {
        const QStringList some = texts.mid(0, count);
        NamedEntityScanner one(excluded);
        for (const QString& t : some)
            one.addCaseText(t, true, false);
        const QStringList expected = listOf(one.finish({ 1, {}, {} }));
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(one.singleCount(QStringLiteral("Łódź")), 0);
        EXPECT_EQ(one.singleCount(QStringLiteral("École")), 0);
        for (const int threads : { 1, 3, 7 }) {
            NamedEntityScanner many(excluded);
            many.addCaseTexts(some, true, false, threads);
            EXPECT_EQ(listOf(many.finish({ 1, {}, {} })), expected) << count << " texts, " << threads << " threads";
        }
    }
    NamedEntityScanner first(excluded);
    first.addCaseTexts(texts, true, false, 4);
    const QList<NamedEntity> entities = first.finish({ 1, {}, {} });
    EXPECT_TRUE(std::any_of(entities.begin(), entities.end(), [](const NamedEntity& e) { return e.text == "NASA"; }));
    EXPECT_FALSE(std::any_of(entities.begin(), entities.end(), [](const NamedEntity& e) { return e.text == "Nasa"; }));
}

// Wildcard matching: the rules' table of cases, and agreement with a direct recursive reading of the
// rules on many random patterns.
#include "common/text/Wildcard.h"

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The rules read literally: "*" tries the rest at every text position (exponential with many stars,
// fine for short strings).
bool reference(const QChar* p, const QChar* t)
{
    // Plain characters are compared in this loop and only "*" recurses. Both pointers must lead to
    // null-terminated text, as the null is the only end mark.
    for (;;) {
        if (p->isNull())
            return t->isNull();
        if (*p == u'*') {
            if (p[1].isNull())
                return true;
            // Stops at the null, so it tries the non-empty rests of the text only.
            for (const QChar* s = t; !s->isNull(); ++s)
                if (reference(p + 1, s))
                    return true;
            // Tries the rest against the empty end of the text. Without it "**" would not fit "",
            // as the loop above has no position to try.
            return reference(p + 1,
                t + QStringView(t, std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(t))).size());
        }
        // Must come after the "*" branch: a star may stand for nothing, but any other pattern
        // character needs one character of text.
        if (t->isNull())
            return false;
        if (*p == u'#') {
            if (!((*t >= u'0' && *t <= u'9') || *t == u'#'))
                return false;
        } else if (*p != u'?' && *p != *t) {
            return false;
        }
        ++p;
        ++t;
    }
}

} // namespace

TEST(Wildcard, MatchTable)
{
    // The whole text has to fit, not a part of it: "*a*b*c" takes "xaybzc" but not "xaybzcd". In
    // "a*?" the star may be empty while "?" may not, so "a" alone fails.
    struct Case {
        const char* pattern;
        const char* text;
        bool fits;
    } cases[] = {
        { "econom*", "economy", true },
        { "econom*", "economics", true },
        { "econom*", "econom", true },
        { "*ing", "ing", true },
        { "*ing", "sing", true },
        { "*ing", "singer", false },
        { "c?t", "cat", true },
        { "c?t", "ct", false },
        { "19##", "1984", true },
        { "19##", "19a4", false },
        { "19##", "19##", true },
        { "", "", true },
        { "", "a", false },
        { "*", "", true },
        { "*", "anything", true },
        { "a**b", "ab", true },
        { "a**b", "axyb", true },
        { "a**b", "axy", false },
        { "Econ*", "economy", false },
        { "?", "", false },
        { "a*?", "a", false },
        { "a*?", "ab", true },
        { "*a*b*c", "xaybzc", true },
        { "*a*b*c", "xaybzcd", false },
        { "ab", "abc", false },
        { "abc", "ab", false },
        { "#", "?", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.fits)
            << c.pattern << " / " << c.text;
}

TEST(Wildcard, AgreesWithTheRulesOnRandomPatterns)
{
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    QRandomGenerator rng(4242);
    const QString patternChars = QStringLiteral("ab1#?*");
    const QString textChars = QStringLiteral("ab1#");
    for (int round = 0; round < 20000; ++round) {
        QString p, t;
        // The bounds are exclusive: patterns have 0 to 6 characters and texts 0 to 8. That covers
        // the empty ones and keeps the recursive reading short.
        const int pn = rng.bounded(7), tn = rng.bounded(9);
        for (int k = 0; k < pn; ++k)
            p += patternChars[rng.bounded(int(patternChars.size()))];
        for (int k = 0; k < tn; ++k)
            t += textChars[rng.bounded(int(textChars.size()))];
        ASSERT_EQ(WildcardMatch(p, t), reference(p.constData(), t.constData()))
            << qPrintable(p) << " / " << qPrintable(t);
    }
}

TEST(Wildcard, ManyStarsOverALongTextStayFast)
{
    const QString text(200000, u'a');
    // The text holds no "b", so the first match must fail, and trying each star at each place
    // would multiply the work star by star. One "b" at the end makes the same pattern fit.
    const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b");
    EXPECT_FALSE(WildcardMatch(pattern, text)); // would never finish with backtracking per star
    EXPECT_TRUE(WildcardMatch(pattern, text + u'b'));
}

TEST(Wildcard, HasWildcard)
{
    EXPECT_TRUE(HasWildcard(u"econ*"));
    EXPECT_TRUE(HasWildcard(u"c?t"));
    EXPECT_TRUE(HasWildcard(u"19##"));
    EXPECT_FALSE(HasWildcard(u"[note]"));
    EXPECT_FALSE(HasWildcard(u""));
}

// The word-comparison measures: tables of known keys and scores, and the two similarities checked
// against Debian's python3-levenshtein and python3-jellyfish on random pairs.
#include "extraction/WordSimilarity.h"

#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace vx;

TEST(WordSimilarityTest, LevenshteinAndJaroWinklerTables)
{
    struct Case {
        const char *a, *b;
        double levenshtein, jaroWinkler;
    };
    const Case cases[] = {
        { "RECIEVE", "RECEIVE", 1 - 2.0 / 7, 0.9666667 },
        { "SATURDAY", "SUNDAY", 0.625, 0.7775 }, // window 3: the second A finds SUNDAY's A taken
        { "MARTHA", "MARHTA", 1 - 2.0 / 6, 0.9611111 },
        { "DWAYNE", "DUANE", 1 - 2.0 / 6, 0.84 },
        { "ABC", "CAB", 1 - 2.0 / 3, 0.7777778 }, // window 1: 1.5 rounds to 2
        { "AB", "BA", 0, 0 },
        { "ABC", "ABC", 1, 0.999 },
        { "A", "A", 1, 0 }, // window -1: nothing can match
        { "", "ABC", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_NEAR(LevenshteinSimilarity(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.levenshtein, 1e-7);
        EXPECT_NEAR(JaroWinkler(QString::fromLatin1(c.a), QString::fromLatin1(c.b), 0.1), c.jaroWinkler, 1e-7);
    }
    // The flag upper-cases (accented letters too); without it case counts.
    EXPECT_NEAR(JaroWinklerSimilarity(QStringLiteral("recieve"), QStringLiteral("RECEIVE"), true), 0.9666667, 1e-7);
    EXPECT_LT(JaroWinklerSimilarity(QStringLiteral("recieve"), QStringLiteral("RECEIVE"), false), 0.5);
}

TEST(WordSimilarityTest, MetaphoneKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        { "THOMAS", "0M" }, { "KNIGHT", "NT" }, { "GNOME", "NM" }, { "AERIAL", "ERL" }, { "WRITE", "RT" },
        { "PHILIP", "FLP" }, { "FILIP", "FLP" }, { "CHURCH", "XRX" }, { "SCIENCE", "SSNS" },
        { "SCHMIDT", "SXMTT" }, { "NATION", "NXTN" }, { "SIGNED", "SKNT" }, { "DOGGED", "TKT" },
        { "LAUGH", "L" }, { "XRAY", "SR" }, { "QUICK", "KK" }, { "thomas", "0M" }, { "123", "" },
    };
    for (const auto& [word, key] : cases)
        EXPECT_EQ(Metaphone(QString::fromLatin1(word)), QString::fromLatin1(key)) << word;
    EXPECT_TRUE(MetaphoneMatch(QStringLiteral("PHILIP"), QStringLiteral("FILIP")));
    EXPECT_TRUE(MetaphoneMatch(QStringLiteral("12"), QStringLiteral("--")));
    EXPECT_FALSE(MetaphoneMatch(QStringLiteral("KNIGHT"), QStringLiteral("NATION")));
}

TEST(WordSimilarityTest, DoubleMetaphoneKeys)
{
    struct Case {
        const char *word, *primary, *alternate;
    };
    const Case cases[] = {
        { "SMITH", "SM0", "XMT" }, { "SCHMIDT", "XMT", "SMT" }, { "THOMAS", "TMS", "TMS" },
        { "KNIGHT", "NT", "NT" }, { "ACCOMMODATE", "AKMTT", "AKMTT" }, { "ACCOMODATE", "AKMTT", "AKMTT" },
        { "CAESAR", "SSR", "SSR" }, { "JOSE", "HS", "HS" },
        // Long words stop once the primary key holds five characters or more: never cut to four.
        { "CHARACTERISTICALLY", "KRKTR", "KRKTR" }, { "LAMBTAX", "LMPTKS", "LMPTKS" },
    };
    for (const Case& c : cases) {
        const DoubleMetaphoneAnswer k = DoubleMetaphone(QString::fromLatin1(c.word));
        EXPECT_EQ(k.primary, QString::fromLatin1(c.primary)) << c.word;
        EXPECT_EQ(k.alternate, QString::fromLatin1(c.alternate)) << c.word;
    }
    const QString strasse = QString::fromUtf8("STRAßE");
    EXPECT_EQ(DoubleMetaphone(strasse).primary, DoubleMetaphone(QStringLiteral("STRASSE")).primary);
    EXPECT_EQ(DoubleMetaphone(QStringLiteral("  smith ")).primary, QStringLiteral("SM0"));
    // A lower-case ä is left as it is by the plain upper-casing and adds nothing.
    EXPECT_EQ(DoubleMetaphone(QString::fromUtf8("Mäl")).primary, QStringLiteral("ML"));
    EXPECT_TRUE(DoubleMetaphoneMatch(QStringLiteral("SMITH"), QStringLiteral("SCHMIDT")));
    EXPECT_FALSE(DoubleMetaphoneMatch(QStringLiteral("SMITH"), QStringLiteral("JONES")));
}

// Random pairs over a small alphabet (so that many are similar), against the Python libraries.
TEST(WordSimilarityTest, AgreesWithPythonLevenshteinAndJellyfish)
{
    ASSERT_TRUE(vxtest::pythonHasModule(QStringLiteral("Levenshtein"))) << "python3-levenshtein missing: run scripts/setup.sh";
    ASSERT_TRUE(vxtest::pythonHasModule(QStringLiteral("jellyfish"))) << "python3-jellyfish missing: run scripts/setup.sh";
    std::mt19937 rng(20261213);
    auto word = [&](int minLen, int maxLen) {
        const int len = std::uniform_int_distribution<int>(minLen, maxLen)(rng);
        QString w;
        for (int i = 0; i < len; ++i)
            w += QChar(u'A' + std::uniform_int_distribution<int>(0, 5)(rng));
        return w;
    };
    QStringList lines;
    QList<QPair<QString, QString>> pairs;
    for (int i = 0; i < 400; ++i) {
        const QString a = word(1, 12);
        QString b = a;
        const int edits = std::uniform_int_distribution<int>(0, 3)(rng);
        for (int e = 0; e < edits; ++e) {
            const int pos = b.isEmpty() ? 0 : std::uniform_int_distribution<int>(0, int(b.size()) - 1)(rng);
            switch (std::uniform_int_distribution<int>(0, 2)(rng)) {
            case 0: b.insert(pos, word(1, 1)); break;
            case 1: if (!b.isEmpty()) b.remove(pos, 1); break;
            default: if (!b.isEmpty()) b[pos] = word(1, 1)[0]; break;
            }
        }
        if (i % 4 == 0)
            b = word(1, 12);
        pairs.append({ a, b });
        lines << a + u'\t' + b;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pairs.txt"));
    ASSERT_TRUE(vxtest::writeFile(path, lines.join(u'\n').toUtf8()));
    const vxtest::ProcessResult r = vxtest::runPython(QStringLiteral(R"(
import sys, Levenshtein, jellyfish
for line in open(sys.argv[1]).read().split('\n'):
    a, b = line.split('\t')
    print(Levenshtein.distance(a, b), repr(jellyfish.jaro_winkler(a, b)) if a and b else 'x')
)"),
                                                     { path });
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), pairs.size());
    int jaroCompared = 0;
    for (int i = 0; i < pairs.size(); ++i) {
        const auto& [a, b] = pairs[i];
        const QStringList f = out[i].split(u' ');
        SCOPED_TRACE((a + QStringLiteral(" / ") + b).toStdString());
        const int d = f[0].toInt();
        EXPECT_EQ(LevenshteinDistance(a, b), d);
        // The bounded distance agrees up to its bound.
        for (int bound : { 0, 1, 2, 4 })
            EXPECT_EQ(LevenshteinDistanceWithin(a, b, bound), std::min(d, bound + 1)) << bound;
        // The two definitions agree on different words whose longer length is even (jellyfish halves
        // it by truncation, we round half to even) and whose Jaro is above 0.7 (jellyfish's threshold
        // for the prefix bonus); our prefix bonus is then the same.
        if (a == b || std::max(a.size(), b.size()) % 2 != 0)
            continue;
        const double jaro = JaroWinkler(a, b, 0.0);
        if (jaro <= 0.7)
            continue;
        EXPECT_NEAR(JaroWinkler(a, b, 0.1), f[1].toDouble(), 1e-9);
        ++jaroCompared;
    }
    EXPECT_GT(jaroCompared, 50);
}

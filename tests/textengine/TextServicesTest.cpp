// Single-text services of the engine: sentences, tokens, substitutions, lemmas, stems (checked
// against NLTK's Snowball stemmers), exclusion tests and the regular-expression tester.
#include "EngineSession.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vxtest;
using namespace vx;

namespace
{

// Splits sample texts and compares the sentences, which come back joined by CR LF with none after
// the last. The cases fix the edges: the point inside 3.14 ends nothing, a closing quote stays
// with its sentence, "?!" ends one sentence rather than two, and a blank line or a text of spaces
// gives no empty sentence.
TEST(TextServices, Sentences)
{
    struct Case {
        QString text, expected;
    } cases[] = {
        { "One. Two? Three! Four", "One.\r\nTwo?\r\nThree!\r\nFour" },
        { "Pi is 3.14 today. Yes", "Pi is 3.14 today.\r\nYes" },
        { "He said \"Stop.\" Then left.", "He said \"Stop.\"\r\nThen left." },
        { "Wait... what?!  Really", "Wait...\r\nwhat?!\r\nReally" },
        { "line one\r\nline two\n\nline three", "line one\r\nline two\r\nline three" },
        { QString::fromUtf8("日本語です。次の文"), QString::fromUtf8("日本語です。\r\n次の文") },
        { "   ", "" },
    };
    for (const Case& c : cases) {
        QString out;
        ContentAnalysis_Sentences(c.text, 0, 0, out);
        EXPECT_EQ(out, c.expected) << c.text.toStdString();
    }
}

TEST(TextServices, TokensAndTransformations)
{
    Settings s;
    s.substitutions = "colour=color\r\ncolours=color\r\num=";
    // These marks belong to a word only between its letters: don't and e-mail stay whole, while
    // the quotes around 'quoted' and the hyphen after end- are dropped.
    s.embedded = "'-";
    EngineSession e(s);
    e.run("Colour colours um don't e-mail 'quoted' end-");
    QString tokens;
    ContentAnalysis_Tokens(1, e.handle(), tokens);
    // The token list shows UM although its substitute is empty; only the leftover words below lack
    // it.
    EXPECT_EQ(tokens, "COLOR\r\nCOLOR\r\nUM\r\nDON'T\r\nE-MAIL\r\nQUOTED\r\nEND");
    QString transformations;
    ContentAnalysis_TokenTransformations(e.handle(), transformations);
    // Each line is the word, its substitute and the number of times it was replaced, so an empty
    // substitute leaves two equal signs together, as in UM==1.
    EXPECT_EQ(transformations, "COLOUR=COLOR=1\r\nCOLOURS=COLOR=1\r\nUM==1");
    EXPECT_EQ(e.leftovers(), QStringList({ "COLOR", "DON'T", "E-MAIL", "END", "QUOTED" }))
        << "an empty substitute removes the word";
}

TEST(TextServices, LemmatizeWithAListFromTheSpellingFolder)
{
    QTemporaryDir proof;
    ASSERT_TRUE(proof.isValid());
    QFile f(proof.filePath("English - Lemmatization.lem"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The list begins with a UTF-8 byte order mark. Were it taken as part of the first key, "went"
    // would not be found and the first expectation below would fail.
    f.write("\xEF\xBB\xBF"
            "went=go\r\nmice=mouse\r\nwas=be\r\ngonna=going to\r\n");
    // Closing writes out what QFile still buffers, so the list is complete on disk before the
    // lemmatizer looks for it.
    f.close();
    LanguageDetector_Create(proof.path() + "/");
    QString out;
    Lemmatizer_Lemmatize("Mice went home gonna", "English - Lemmatization", out);
    // Called without an instance, the lemmatizer keeps the capital of Mice, leaves a word not in
    // the list as it is, and may put two words in place of one.
    EXPECT_EQ(out, "Mouse go home going to");

    EngineSession e;
    const EngineHandle h = e.handle();
    ContentAnalysis_Clear(h);
    ContentAnalysis_SetLemmatizerFileName("English - Lemmatization", h);
    ContentAnalysis_SetLemmatizerIsActive(true, h);
    ContentAnalysis_SetSubstitutionList("home=house", h);
    ContentAnalysis_Lemmatize("The mice went home", "", h, out);
    // Through an instance the result is in upper case and the substitution list applies too: mice
    // becomes MOUSE by the lemmas, home becomes HOUSE by the substitution.
    EXPECT_EQ(out, "THE MOUSE GO HOUSE");
    ContentAnalysis_BeginUpdate(h);
    ContentAnalysis_ProcessTextString("mice was", 1, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    EXPECT_EQ(e.leftovers(), QStringList({ "BE", "MOUSE" }));
    // The temporary folder is deleted when the test ends, so its path is withdrawn here rather
    // than left set for later tests.
    LanguageDetector_Create(QString());
}

TEST(TextServices, StemsMatchNltkSnowball)
{
    if (!vxtest::pythonHasModule("nltk"))
        GTEST_SKIP() << "python3-nltk is not installed";
    // Both English stemmers get these words, and some tell them apart: "generously" gives
    // "generous" with Snowball but "gener" with Porter.
    const QStringList words = { "running", "generously", "happiness", "connection", "cats", "agreed", "ponies",
        "relational", "conditional", "hopeful", "troubling", "argued" };
    struct Language {
        QString ours, nltk;
        QStringList words;
    } languages[] = {
        { "English (Snowball)", "english", words },
        { "English (Porter)", "porter", words },
        { "French", "french", { "continuation", "mangeons", "heureusement", "chevaux" } },
        { "German", "german", { "häuser", "laufen", "fröhlichkeit", "aufeinanderfolgenden" } },
        { "Spanish", "spanish", { "corriendo", "felicidad", "niños", "cantaban" } },
    };
    // One Python run stems every language's words (importing nltk costs seconds): its arguments are
    // "<stemmer>:<word>", its lines the stems in that order.
    QStringList args;
    QString ours;
    for (const Language& l : languages) {
        EngineSession e;
        for (const QString& w : l.words) {
            QString stem;
            ContentAnalysis_Stem(w, l.ours, e.handle(), stem);
            ours += l.ours + u' ' + stem + u'\n';
            args << l.nltk + u':' + w;
        }
    }
    // "porter" selects a separate class, in the mode that follows the published algorithm, because
    // NLTK's default mode adds its own extensions. Output is set to UTF-8 so that stems with
    // accents or umlauts do not depend on the locale.
    const auto r = vxtest::runPython("import sys\n"
                                     "from nltk.stem.porter import PorterStemmer\n"
                                     "from nltk.stem.snowball import SnowballStemmer\n"
                                     "sys.stdout.reconfigure(encoding='utf-8')\n"
                                     "stemmers = {}\n"
                                     "for a in sys.argv[1:]:\n"
                                     "    lang, w = a.split(':', 1)\n"
                                     "    if lang not in stemmers:\n"
                                     "        stemmers[lang] = PorterStemmer(mode='ORIGINAL_ALGORITHM') if lang == 'porter' "
                                     "else SnowballStemmer(lang)\n"
                                     "    print(stemmers[lang].stem(w))\n",
        args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList theirs = r.out.split(u'\n');
    if (!theirs.isEmpty() && theirs.last().isEmpty())
        theirs.removeLast(); // the last line's end
    // This must stop the test, since the loop below reads one line for each word without checking
    // the bounds.
    ASSERT_EQ(theirs.size(), args.size());
    QString expected;
    int at = 0;
    // Walks languages and words in the order in which the arguments were gathered, so one running
    // index pairs each stem with its word.
    for (const Language& l : languages)
        for (qsizetype i = 0; i < l.words.size(); ++i)
            expected += l.ours + u' ' + theirs[at++] + u'\n';
    EXPECT_EQ(ours, expected);
    EngineSession e;
    QString stem;
    ContentAnalysis_Stem("RUNNING", "English (Snowball)", e.handle(), stem);
    EXPECT_EQ(stem, "RUN") << "an upper-case word keeps its case";
    QString languagesText;
    ContentAnalysis_StemmerLanguages(e.handle(), languagesText);
    EXPECT_TRUE(languagesText.split("\r\n").contains("English (Porter)"));
}

// An underscore in the list stands for a space, so "of_the" excludes both "of the" and "OF_THE",
// but not "of" alone. With case sensitivity on, only the listed spellings match: "The" does, "THE"
// does not.
TEST(TextServices, IsExpressionExcluded)
{
    struct Case {
        QString exclusions;
        bool caseSensitive;
        QString word;
        bool excluded;
    } cases[] = {
        { "the\r\nof_the", false, "The", true },
        { "the\r\nof_the", false, "THE", true },
        { "the\r\nof_the", false, "of the", true },
        { "the\r\nof_the", false, "OF_THE", true },
        { "the\r\nof_the", false, "of", false },
        { "the\r\nThe", true, "The", true },
        { "the\r\nThe", true, "THE", false },
        { "un*", false, "undo", true },
        { "", false, "the", false },
    };
    for (const Case& c : cases) {
        Settings s;
        s.exclusions = c.exclusions;
        s.caseSensitive = c.caseSensitive;
        EngineSession e(s);
        // The text holds none of the words asked about, so the answer comes from the list and not
        // from what was read.
        e.run("x");
        EXPECT_EQ(ContentAnalysis_IsExpressionExcluded(c.word, e.handle()), c.excluded) << c.word.toStdString();
    }
}

TEST(TextServices, ExclusionPhrasesAndWordsRemoveTokens)
{
    Settings s;
    s.exclusions = "of_the\r\nand";
    EngineSession e(s);
    e.run("top of the hill and of a the");
    EXPECT_EQ(e.leftovers(), QStringList({ "A", "HILL", "OF", "THE", "TOP" }));
    // A phrase counts once for each of its words: "of the" gives two hits and "and" one, three in
    // all. The later "of" and "the" are parted by "a", so they are no phrase and stay among the
    // leftovers.
    EXPECT_EQ(ContentAnalysis_NumberOfExclusionHits(e.handle()), 3u);
}

// Matches are joined by the separator given. The dot must take é as one character, not one byte of
// it, and a pattern that does not compile gives an empty result. "x*" on "ab" matches emptily at
// positions 0, 1 and 2, and three empty matches joined leave just two separators.
TEST(TextServices, RegExTest)
{
    struct Case {
        QString regex, sample, expected;
    } cases[] = {
        { "\\d+", "a1 b22 c333", "1\r\n22\r\n333" },
        { "caf.", QString::fromUtf8("café cafe"), QString::fromUtf8("café\r\ncafe") },
        { "(", "anything", "" },
        { "x*", "ab", "\r\n\r\n" },
    };
    for (const Case& c : cases) {
        QString out;
        RegEx_Test(c.regex, c.sample, "\r\n", out);
        EXPECT_EQ(out, c.expected) << c.regex.toStdString();
    }
}

} // namespace

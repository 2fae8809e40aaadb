// The misspelling search without its window: scores, the confidence levels over Hunspell's en_US
// suggestions, which leftover words count as unknown, prior corrections and dictionary matches, the
// corrections offered from the checker's suggestions and a stopped search.
#include "extraction/MisspellingSearch.h"

#include "common/environment/ProgramState.h"
#include "common/strings/StringUtils.h"
#include "data/window/SpellChecker.h"

#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

SpellChecker& americanChecker()
{
    // The checker reads the program's folders (none set: the system's dictionaries) for as long as it lives.
    static const ProgramState program;
    static SpellChecker checker(program, QStringLiteral("en_US"));
    return checker;
}

MisspellingInput inputFor(const QStringList& leftover, ConfidenceLevel level)
{
    MisspellingInput in;
    for (const QString& w : leftover)
        in.leftover.append({ w, 3 });
    in.accepts = [](const QString& w) { return americanChecker().isAcceptable(w); };
    in.suggestions = [](const QString& w) { return americanChecker().suggestions(w); };
    in.level = level;
    in.wordCase = WordCase::Folded; // the analysis default: corrections in capitals
    return in;
}

QStringList correctionsOf(const MisspellingResult& r, const QString& word)
{
    QStringList out;
    const int at = int(r.unknownWords.indexOf(word));
    for (const auto& [correction, index] : r.corrections)
        if (index == at)
            out << correction;
    return out;
}

} // namespace

// Hunspell bounds its searches by clock(), which the checker answers with the processor time of the
// calling thread: never ahead of it, at most a millisecond behind it, never going back, and not moved by
// another thread's work.
TEST(MisspellingSearchTest, ClockIsTheCallingThreadsProcessorTimeWithinAMillisecond)
{
    ASSERT_TRUE(americanChecker().isReady());
    const auto threadTime = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return clock_t(t.tv_sec) * CLOCKS_PER_SEC + clock_t(t.tv_nsec) / (1000000000 / CLOCKS_PER_SEC);
    };
    const clock_t millisecond = CLOCKS_PER_SEC / 1000;
    clock_t last = clock();
    volatile unsigned work = 0;
    int stale = 0;
    for (const clock_t start = threadTime(); threadTime() - start < 50 * millisecond;) {
        for (int i = 0; i < 500; ++i)
            work = work + unsigned(i);
        const clock_t before = threadTime();
        const clock_t c = clock();
        const clock_t after = threadTime();
        ASSERT_LE(c, after);
        ASSERT_GE(c + millisecond, before);
        ASSERT_GE(c, last);
        stale += c < before;
        last = c;
    }
    EXPECT_GT(stale, 0) << "every reading was a call";

    std::atomic<bool> done { false };
    std::thread busy([&done] {
        volatile unsigned spin = 0;
        while (!done)
            spin = spin + 1;
    });
    const clock_t before = clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const clock_t after = clock();
    done = true;
    busy.join();
    EXPECT_LT(after - before, 5 * millisecond);
}

TEST(MisspellingSearchTest, Scores)
{
    double l = 0;
    EXPECT_EQ(correctionScore(QStringLiteral("ACCOMODATE"), QStringLiteral("ACCOMMODATE"), &l), 930073);
    EXPECT_NEAR(l, 0.9090909, 1e-7);
    correctionScore(QStringLiteral("BEAUTIFULL"), QStringLiteral("BEAUTIFULLY"), &l);
    EXPECT_NEAR(l, 0.8890909, 1e-7);
    EXPECT_TRUE(IsAllLetters(QString::fromUtf8("café")));
    EXPECT_FALSE(IsAllLetters(QStringLiteral("abc1")));
    EXPECT_FALSE(IsAllLetters(QStringLiteral("don't")));
    EXPECT_FALSE(HasNoPatternCharacters(QStringLiteral("new_york")));
}

// A planted corpus against Hunspell's American dictionary. Hunspell offers RECEIVE and RELIEVE for
// RECIEVE: RELIEVE (similarity 0.857) outscores RECEIVE (0.714, both phonetic keys equal), at every
// level. With RELIEVE left out, RECEIVE is the correction at Moderate but below Highest's 0.8.
TEST(MisspellingSearchTest, ConfidenceLevelsWithHunspell)
{
    ASSERT_TRUE(americanChecker().isReady()) << "hunspell-en-us missing: run scripts/setup.sh";
    const QStringList corpus { "recieve", "accomodate", "house", "the", "teh", "xz", "abc1", "_tag", "Paris", "zqxwvy",
        "included" };
    MisspellingInput moderate = inputFor(corpus, ConfidenceLevel::Moderate);
    moderate.isIncluded = [](const QString& w) { return w == QLatin1String("included"); };
    moderate.namedEntityWords = { "zqxwvy", "house", "nowhere" };
    const MisspellingResult m = IdentifyMisspellings(moderate);
    EXPECT_EQ(m.namedEntityWordsLeftOut, 1) << "only zqxwvy would have been unknown";
    // Known words, short words, words with digits or "_", included and named-entity words are never unknown.
    EXPECT_EQ(m.unknownWords, (QStringList { "accomodate", "recieve", "teh" }));
    EXPECT_EQ(correctionsOf(m, QStringLiteral("recieve")), QStringList { "RELIEVE" });
    EXPECT_EQ(correctionsOf(m, QStringLiteral("accomodate")), QStringList { "ACCOMMODATE" });
    EXPECT_TRUE(correctionsOf(m, QStringLiteral("teh")).isEmpty()); // 4 letters or fewer: no correction
    ASSERT_TRUE(americanChecker().suggestions(QStringLiteral("recieve")).contains(QStringLiteral("receive")));

    const auto withoutRelieve = [](const QString& w) {
        QStringList s = americanChecker().suggestions(w);
        s.removeAll(QStringLiteral("relieve"));
        return s;
    };
    for (const auto& [level, expected] : { std::pair { ConfidenceLevel::Moderate, QStringList { "RECEIVE" } },
             std::pair { ConfidenceLevel::High, QStringList { "RECEIVE" } },
             std::pair { ConfidenceLevel::Highest, QStringList() } }) {
        MisspellingInput in = inputFor({ "recieve" }, level);
        in.suggestions = withoutRelieve;
        EXPECT_EQ(correctionsOf(IdentifyMisspellings(in), QStringLiteral("recieve")), expected) << int(level);
    }
    const MisspellingResult h = IdentifyMisspellings(inputFor(corpus, ConfidenceLevel::Highest));
    EXPECT_EQ(correctionsOf(h, QStringLiteral("accomodate")), QStringList { "ACCOMMODATE" });
}

TEST(MisspellingSearchTest, PriorCorrectionsAndDictionaryItems)
{
    MisspellingInput in;
    in.wordCase = WordCase::Folded;
    in.leftover = { { "colour", 2 }, { "recieve", 4 }, { "analysys", 1 }, { "paredes", 3 } };
    in.accepts = [](const QString&) { return false; };
    in.suggestions = [](const QString&) { return QStringList(); };
    // A line without a replacement is no prior correction (applied, it deleted the word).
    in.autocorrectLines = { "Recieve\treceive", "other\tthing", "paredes\t" };
    int asked = 0;
    in.applyPriorCorrections = [&](int count) {
        ++asked;
        EXPECT_EQ(count, 1);
        return true;
    };
    in.level = ConfidenceLevel::Highest;
    in.matchDictionary = true;
    in.dictionaryItems = { "analysis", "new_york", "cat", "analyses" };
    MisspellingResult r = IdentifyMisspellings(in);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.priorOffered);
    EXPECT_EQ(r.actions, QStringList { "REPLACE: recieve -> receive" });
    EXPECT_EQ(r.unknownWords, (QStringList { "analysys", "colour", "paredes" }));
    // Two dictionary items with the same best score are both corrections.
    EXPECT_EQ(correctionsOf(r, QStringLiteral("analysys")), (QStringList { "ANALYSES", "ANALYSIS" }));

    // Offered once per run: the next search keeps the word and asks nothing.
    in.priorOffered = r.priorOffered;
    r = IdentifyMisspellings(in);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(r.unknownWords.contains(QStringLiteral("recieve")));
}

// One-word suggestions in the checker's order; splits only when there is none, every part a word of two
// letters or more that the checker accepts.
TEST(MisspellingSearchTest, OfferedCorrections)
{
    const QStringList words { "in", "trusted", "does", "program", "me", "ann", "um", "a", "lot" };
    const auto accepts = [&words](const QString& w) { return words.contains(w); };
    const struct {
        QStringList suggestions;
        QStringList offered;
    } rows[] = {
        { { "entrusted", "in trusted", "int-rusted", "intrusted" }, { "entrusted", "intrusted" } },
        { { "program-me", "programmer", "program me", "programmed" }, { "programmer", "programmed" } },
        { { "does n", "doesn't", "dozen" }, { "doesn't", "dozen" } },
        { { "in trusted", "int-rusted", "int rusted" }, { "in trusted" } },
        { { "does n", "a lot", "d oes" }, {} },
        { { "program-me", "ann um" }, { "program-me", "ann um" } },
        { {}, {} },
    };
    for (const auto& r : rows)
        EXPECT_EQ(OfferedCorrections(r.suggestions, accepts), r.offered) << r.suggestions.join('|').toStdString();

    // Hunspell's own suggestions for the words that came out split: whatever it offers, the search corrects
    // them with one word or not at all, and offers no single letter.
    ASSERT_TRUE(americanChecker().isReady()) << "hunspell-en-us missing: run scripts/setup.sh";
    const QStringList misspelt { "intrusted", "annum", "programme", "doesn" };
    const MisspellingInput in = inputFor(misspelt, ConfidenceLevel::Moderate);
    for (const QString& w : misspelt) {
        const QStringList offered = OfferedCorrections(americanChecker().suggestions(w), in.accepts);
        for (const QString& o : offered) {
            for (const QString& part : o.split(QRegularExpression(QStringLiteral("[ -]")), Qt::SkipEmptyParts))
                EXPECT_GE(part.size(), 2) << w.toStdString() << " -> " << o.toStdString();
        }
    }
    const MisspellingResult r = IdentifyMisspellings(in);
    for (const QString& w : r.unknownWords)
        for (const QString& c : correctionsOf(r, w))
            EXPECT_FALSE(c.contains(u' ') || c.contains(u'-')) << w.toStdString() << " -> " << c.toStdString();
    EXPECT_EQ(correctionsOf(r, QStringLiteral("intrusted")), QStringList { "ENTRUSTED" });
}

// Stopped, the search lists the words it went through, each as the whole search lists it, and says how many
// unknown words there were.
TEST(MisspellingSearchTest, AStoppedSearchListsByTheSameRule)
{
    const QStringList corpus { "accomodate", "beautifull", "grammer", "nato", "occured", "qaida", "recieve", "seperate",
        "untill" };
    MisspellingInput in;
    in.wordCase = WordCase::Folded;
    for (const QString& w : corpus)
        in.leftover.append({ w, 3 });
    in.accepts = [](const QString&) { return false; };
    const QHash<QString, QStringList> suggestions { { "accomodate", { "accommodate" } },
        { "beautifull", { "beautifully", "beautiful" } }, { "grammer", { "grammar", "gram mer" } },
        { "occured", { "occurred" } }, { "qaida", { "qaid" } }, { "recieve", { "receive" } },
        { "seperate", { "separate" } }, { "untill", { "until" } } };
    in.suggestions = [&suggestions](const QString& w) { return suggestions.value(w); };
    in.level = ConfidenceLevel::Moderate;
    const MisspellingResult whole = IdentifyMisspellings(in);
    ASSERT_FALSE(whole.stopped);
    EXPECT_EQ(whole.unknownWords, corpus);
    EXPECT_EQ(whole.unknownTotal, int(corpus.size()));

    // The search takes long over "grammer": the next progress report, at "occured", is answered with Stop.
    in.suggestions = [&suggestions](const QString& w) {
        if (w == QLatin1String("grammer"))
            QThread::msleep(600);
        return suggestions.value(w);
    };
    in.progress = [](int) { return false; };
    const MisspellingResult part = IdentifyMisspellings(in);
    ASSERT_TRUE(part.stopped);
    EXPECT_EQ(part.unknownTotal, int(corpus.size()));
    ASSERT_EQ(part.unknownWords, corpus.mid(0, 4)) << "up to the stop, before occured";
    for (const QString& w : part.unknownWords)
        EXPECT_EQ(correctionsOf(part, w), correctionsOf(whole, w)) << w.toStdString();
    for (const auto& [correction, index] : part.corrections)
        EXPECT_LT(index, part.unknownWords.size()) << correction.toStdString();
}

// On several threads, each asking a copy of the checker, the search finds what it finds on one; stopped,
// it lists a run of words from the first, each with the corrections the whole search gives it.
TEST(MisspellingSearchTest, TheSameOnAnyNumberOfThreads)
{
    ASSERT_TRUE(americanChecker().isReady()) << "hunspell-en-us missing: run scripts/setup.sh";
    const QStringList corpus { "accomodate", "acheive", "adress", "arguement", "beautifull", "begining", "beleive",
        "calender", "collegue", "comittee", "concious", "definately", "dissapear", "embarass", "enviroment",
        "existance", "goverment", "grammer", "happend", "independant", "occured", "recieve", "seperate", "tommorow",
        "untill", "wierd", "house", "nation", "qaida", "nato" };
    const auto copies = [] {
        const std::shared_ptr<const SpellChecker> copy = americanChecker().copy();
        return MisspellingSpeller { [copy](const QString& w) { return copy->isAcceptable(w); },
            [copy](const QString& w) { return copy->suggestions(w); } };
    };
    for (ConfidenceLevel level : { ConfidenceLevel::Moderate, ConfidenceLevel::Highest }) {
        MisspellingInput in = inputFor(corpus, level);
        in.matchDictionary = true;
        in.dictionaryItems = { "government", "environment", "committee", "independence", "calendar" };
        const MisspellingResult one = IdentifyMisspellings(in);
        EXPECT_GT(one.corrections.size(), 20);
        in.makeSpeller = copies;
        for (int threads : { 2, 5 }) {
            in.threads = threads;
            const MisspellingResult many = IdentifyMisspellings(in);
            EXPECT_FALSE(many.stopped);
            EXPECT_EQ(many.unknownWords, one.unknownWords) << threads;
            EXPECT_EQ(many.corrections, one.corrections) << threads;
        }
    }

    // Every word takes 150 ms on two threads: the first report, at 500 ms, is answered with Stop.
    MisspellingInput in = inputFor(corpus, ConfidenceLevel::Moderate);
    const MisspellingResult whole = IdentifyMisspellings(in);
    in.makeSpeller = [] {
        const std::shared_ptr<const SpellChecker> copy = americanChecker().copy();
        return MisspellingSpeller { [copy](const QString& w) { return copy->isAcceptable(w); },
            [copy](const QString& w) {
                QThread::msleep(150);
                return copy->suggestions(w);
            } };
    };
    in.threads = 2;
    int reports = 0;
    in.progress = [&reports](int) {
        ++reports;
        return false;
    };
    const MisspellingResult part = IdentifyMisspellings(in);
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(part.stopped);
    EXPECT_EQ(part.unknownTotal, whole.unknownTotal);
    // The two words handed out first are done however slow the machine; at 150 ms a word, not all are.
    EXPECT_GE(part.unknownWords.size(), 2);
    EXPECT_LT(part.unknownWords.size(), whole.unknownWords.size());
    EXPECT_EQ(part.unknownWords, whole.unknownWords.mid(0, part.unknownWords.size()));
    for (const QString& w : part.unknownWords)
        EXPECT_EQ(correctionsOf(part, w), correctionsOf(whole, w)) << w.toStdString();
    for (const auto& [correction, index] : part.corrections)
        EXPECT_LT(index, part.unknownWords.size()) << correction.toStdString();
}

// The phrase extractor against scikit-learn's CountVectorizer: 2- to 5-word n-grams counted over the
// same tokens (sentence by sentence, as the extractor never crosses a sentence), with the same
// minimum on frequency or on cases.
#include "EngineSession.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vx;

namespace
{

struct Record {
    qint32 number;
    QString text;
};

QList<Record> generatedCorpus()
{
    static const QStringList vocabulary
        = QString("the united states of america new york city great nation people peace war freedom year").split(' ');
    QRandomGenerator g(11);
    QList<Record> out;
    for (int r = 1; r <= 60; ++r) {
        QStringList paragraphs;
        for (int p = 0; p < 2; ++p) {
            QStringList sentences;
            for (int s = 0; s < 3; ++s) {
                QStringList words;
                const int n = 3 + int(g.bounded(8));
                for (int w = 0; w < n; ++w) {
                    const double u = g.generateDouble();
                    words << vocabulary[int(vocabulary.size() * u * u)];
                }
                sentences << words.join(' ') + (s % 2 ? "!" : ".");
            }
            paragraphs << sentences.join(' ');
        }
        out.append({ r, paragraphs.join("\r\n") });
    }
    return out;
}

QList<Record> realCorpus()
{
    QFile f(vxtest::fixture("textengine/corpus.txt"));
    f.open(QIODevice::ReadOnly);
    QList<Record> out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 0; i < lines.size(); ++i)
        out.append({ i + 1, lines[i] });
    return out;
}

QStringList extract(const QList<Record>& corpus, int minimum, bool countsCases)
{
    PhraseExtractor_Create(2, 5, minimum, countsCases, 0);
    PhraseExtractor_SetHapaxIsActive(true);
    for (const Record& r : corpus)
        PhraseExtractor_ExtractPhrases(r.text, r.number);
    PhraseExtractor_StartPhraseAnalysis(1000000);
    while (!PhraseExtractor_PhraseAnalysisIsFinished())
        QThread::msleep(2);
    EXPECT_EQ(PhraseExtractor_PhraseAnalysisStep(), 4);
    QString list;
    PhraseExtractor_PhraseList(list);
    PhraseExtractor_Destroy();
    return list.isEmpty() ? QStringList() : list.replace(QChar(0x1F), '\t').split("\r\n");
}

// The sentences come from the engine's own sentence splitter, so both sides see the same sentences.
QStringList expected(const QList<Record>& corpus, int minimum, bool countsCases)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("sentences.txt"));
    f.open(QIODevice::WriteOnly);
    for (const Record& r : corpus) {
        QString sentences;
        ContentAnalysis_Sentences(r.text, 0, 0, sentences);
        for (const QString& s : sentences.split("\r\n"))
            f.write(QString("%1\t%2\n").arg(r.number).arg(s).toUtf8());
    }
    f.close();
    const auto p = vxtest::runPython(
        "import sys, collections\n"
        "from sklearn.feature_extraction.text import CountVectorizer\n"
        "rows = [l.split('\\t', 1) for l in open(sys.argv[1], encoding='utf-8').read().split('\\n') if l]\n"
        "v = CountVectorizer(ngram_range=(2, 5), lowercase=True, token_pattern=r'[^\\W\\d_]+')\n"
        "m = v.fit_transform([t for _, t in rows]).tocsc()\n"
        "minimum, cases_only = int(sys.argv[2]), sys.argv[3] == '1'\n"
        "out = []\n"
        "for g, j in v.vocabulary_.items():\n"
        "    col = m.getcol(j)\n"
        "    freq = int(col.sum())\n"
        "    cases = len({rows[i][0] for i in col.nonzero()[0]})\n"
        "    if (cases if cases_only else freq) >= minimum:\n"
        "        out.append((-freq, g.upper(), cases, len(g.split())))\n"
        "for f, g, c, n in sorted(out): print(f'{g}\\t{-f}\\t{c}\\t{n}')\n",
        { f.fileName(), QString::number(minimum), countsCases ? "1" : "0" });
    EXPECT_EQ(p.exitCode, 0) << p.err.toStdString();
    return p.out.trimmed().isEmpty() ? QStringList() : p.out.trimmed().split('\n');
}

} // namespace

TEST(PhraseExtractor, EqualsCountVectorizerNgrams)
{
    if (!vxtest::pythonHasModule("sklearn"))
        GTEST_SKIP() << "python3-sklearn is not installed";
    LoadEngineLibrary(true);
    struct Case {
        const char* name;
        QList<Record> corpus;
        int minimum;
        bool cases;
    };
    const QList<Case> cases { { "generated, frequency 3", generatedCorpus(), 3, false },
        { "generated, 5 cases", generatedCorpus(), 5, true }, { "real, frequency 2", realCorpus(), 2, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList ours = extract(c.corpus, c.minimum, c.cases);
        EXPECT_GT(ours.size(), 3);
        EXPECT_EQ(ours, expected(c.corpus, c.minimum, c.cases));
    }
}

TEST(PhraseExtractor, KeepsTheMostFrequentAndSkipsExcludedEdges)
{
    LoadEngineLibrary(true);
    const EngineHandle h = ContentAnalysis_Create();
    ContentAnalysis_SetExclusionList("THE\r\nOF", h);
    ContentAnalysis_SetDefaultInstanceId(h);
    PhraseExtractor_Create(2, 3, 2, false, 0);
    PhraseExtractor_SetHapaxIsActive(true);
    PhraseExtractor_ExtractPhrases("The house of the rising sun. The house of the rising sun.\r\nRising sun house.", 1);
    PhraseExtractor_ExtractPhrases("Rising sun house! Sun house.", 2);
    PhraseExtractor_StartPhraseAnalysis(2);
    while (!PhraseExtractor_PhraseAnalysisIsFinished())
        QThread::msleep(1);
    QString list;
    PhraseExtractor_PhraseList(list);
    PhraseExtractor_Destroy();
    ContentAnalysis_SetDefaultInstanceId(0);
    ContentAnalysis_Destroy(h);
    // RISING SUN (4), SUN HOUSE (3) and RISING SUN HOUSE (2) survive the edges; two are asked for.
    EXPECT_EQ(list.replace(QChar(0x1F), '\t'), "RISING SUN\t4\t2\t2\r\nSUN HOUSE\t3\t2\t2");
}

// The phrases are made of the words the engine finds under the same settings: an apostrophe (typed or
// curly) between two letters joins "don't" in both once the settings make it an embedded character,
// and splits it in both when they do not. Every word of every phrase is one of the engine's tokens.
TEST(PhraseExtractor, TheWordsAreTheEnginesWords)
{
    const QString text = QString::fromUtf8(
        "America's future is bright. America\u2019s future is near.\r\nDon't stop now. Don\u2019t stop now.");
    struct Case {
        const char* embedded;
        QString phrases;
    } cases[] = {
        { "",
            "AMERICA S\t2\t1\t2\r\nAMERICA S FUTURE\t2\t1\t3\r\nDON T\t2\t1\t2\r\nDON T STOP\t2\t1\t3\r\n"
            "FUTURE IS\t2\t1\t2\r\nS FUTURE\t2\t1\t2\r\nS FUTURE IS\t2\t1\t3\r\nSTOP NOW\t2\t1\t2\r\n"
            "T STOP\t2\t1\t2\r\nT STOP NOW\t2\t1\t3" },
        { "'",
            QString::fromUtf8("AMERICA'S FUTURE\t2\t1\t2\r\nAMERICA'S FUTURE IS\t2\t1\t3\r\nDON'T STOP\t2\t1\t2\r\n"
                              "DON'T STOP NOW\t2\t1\t3\r\nFUTURE IS\t2\t1\t2\r\nSTOP NOW\t2\t1\t2") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.embedded);
        vxtest::Settings settings;
        settings.embedded = QString::fromLatin1(c.embedded);
        vxtest::EngineSession engine(settings);
        engine.run(text);
        QString tokens;
        ContentAnalysis_Tokens(1, engine.handle(), tokens);
        const QStringList engineWords = tokens.split("\r\n");
        ContentAnalysis_SetDefaultInstanceId(engine.handle());
        PhraseExtractor_Create(2, 3, 2, false, 0);
        PhraseExtractor_SetHapaxIsActive(true);
        PhraseExtractor_ExtractPhrases(text, 1);
        PhraseExtractor_StartPhraseAnalysis(100);
        while (!PhraseExtractor_PhraseAnalysisIsFinished())
            QThread::msleep(1);
        QString list;
        PhraseExtractor_PhraseList(list);
        PhraseExtractor_Destroy();
        ContentAnalysis_SetDefaultInstanceId(0);
        list.replace(QChar(0x1F), '\t');
        EXPECT_EQ(list, c.phrases);
        for (const QString& line : list.split("\r\n"))
            for (const QString& word : line.section('\t', 0, 0).split(' '))
                EXPECT_TRUE(engineWords.contains(word)) << word.toStdString() << " is no engine token";
    }
}

// A Stop while the analysis runs, given at moments of it told by its step and progress (the counting
// of a length, the move from one length to the next, the listing): each ends within a small part of the
// analysis rather than after the pass it came in, its list and work files are empty (a list cut short
// would read as the complete one), and the next analysis of the same texts by the same extractor lists
// what a fresh one lists.
TEST(PhraseExtractor, AStoppedAnalysisListsNothingAndTheNextIsWhole)
{
    LoadEngineLibrary(true);
    // Words drawn mostly from the first of a vocabulary, so that sequences of every length recur and
    // each length takes its share of the analysis.
    QRandomGenerator g(5);
    QStringList texts;
    for (int r = 0; r < 24000; ++r) {
        QStringList words;
        for (int w = 0; w < 120; ++w) {
            const double u = g.generateDouble();
            words << QString("w%1").arg(int(2000 * u * u * u));
        }
        texts << words.join(' ') + '.';
    }
    constexpr int kMaxWords = 6;
    const auto start = [&] {
        PhraseExtractor_Create(2, kMaxWords, 2, false, 0);
        PhraseExtractor_SetHapaxIsActive(true);
        for (int r = 0; r < texts.size(); ++r)
            PhraseExtractor_ExtractPhrases(texts[r], r + 1);
        PhraseExtractor_StartPhraseAnalysis(5000);
    };
    struct Outcome {
        QString list, locations, sections;
    };
    const auto read = [] {
        Outcome o;
        PhraseExtractor_PhraseList(o.list);
        PhraseExtractor_PhraseLocations(o.locations);
        PhraseExtractor_PhraseSections(o.sections);
        return o;
    };

    // While the analysis counts (step 0) its progress is (n - 1) * 100 / kMaxWords at the start of the
    // n-word counting and n * 100 / kMaxWords once it has counted them: from then until the first round
    // of n + 1 words the positions move on to the longer sequences, a whole pass over the text.
    struct Moment {
        const char* name;
        int step, progress;
    };
    const Moment moments[] = {
        { "at once", 0, 0 },
        { "counting two words", 0, 100 / kMaxWords + 1 },
        { "moving to three words", 0, 200 / kMaxWords },
        { "counting three words", 0, 200 / kMaxWords + 2 },
        { "moving to four words", 0, 300 / kMaxWords },
        { "moving to five words", 0, 400 / kMaxWords },
        { "moving to six words", 0, 500 / kMaxWords },
        { "listing", 4, 0 },
    };
    // A stop at the moment: whether the analysis had ended before it, how long the stop waited, and
    // what the analysis left.
    struct Stopped {
        bool finished;
        int step, progress;
        qint64 waitNs;
        Outcome outcome;
    };
    const auto stopAt = [&](const Moment& m) {
        start();
        for (;;) {
            const int step = PhraseExtractor_PhraseAnalysisStep();
            if (PhraseExtractor_PhraseAnalysisIsFinished() || step > m.step
                || (step == m.step && PhraseExtractor_PhraseAnalysisStepProgress() >= m.progress))
                break;
            QThread::usleep(50);
        }
        Stopped s { PhraseExtractor_PhraseAnalysisIsFinished(), PhraseExtractor_PhraseAnalysisStep(),
            PhraseExtractor_PhraseAnalysisStepProgress(), 0, {} };
        QElapsedTimer clock;
        clock.start();
        PhraseExtractor_StopPhraseAnalysis();
        s.waitNs = clock.nsecsElapsed();
        EXPECT_TRUE(PhraseExtractor_PhraseAnalysisIsFinished());
        s.outcome = read();
        return s;
    };

    // A stop waits for the analysis to look at the request: a pass over the text takes several per
    // cent of the analysis, a look a few microseconds; the bound leaves room for a loaded machine. On
    // one thread (the passes one after the other) and on four.
    Outcome whole;
    for (int threads : { 1, 4 }) {
        SCOPED_TRACE(threads);
        SetEngineThreadCount(threads);
        start();
        QElapsedTimer timer;
        timer.start();
        const Outcome before = whole;
        whole = read();
        const qint64 fullNs = timer.nsecsElapsed();
        ASSERT_FALSE(whole.list.isEmpty());
        ASSERT_FALSE(whole.locations.isEmpty());
        // Counted in many rounds, the same lists on four threads as on one.
        if (threads > 1) {
            EXPECT_EQ(whole.list, before.list);
            EXPECT_EQ(whole.locations, before.locations);
            EXPECT_EQ(whole.sections, before.sections);
        }
        const qint64 boundNs = std::max<qint64>(fullNs / 60, 10'000'000);
        int stoppedRuns = 0;
        for (const Moment& m : moments) {
            SCOPED_TRACE(m.name);
            // A wait past the bound is tried again twice: a loaded machine may keep the analysis'
            // threads from their turn once, a pass that does not look at the request keeps the stop
            // waiting each time.
            Stopped s = stopAt(m);
            for (int again = 0; again < 2 && !s.finished && s.waitNs >= boundNs; ++again)
                s = stopAt(m);
            if (s.finished) {
                // An analysis that ended before the stop keeps its list.
                EXPECT_EQ(s.outcome.list, whole.list);
                continue;
            }
            ++stoppedRuns;
            EXPECT_LT(s.waitNs, boundNs) << "at step " << s.step << ", progress " << s.progress
                                         << "; the whole analysis took " << fullNs / 1000 << " us";
            // An analysis that ended between the look above and the stop keeps its list.
            if (!s.outcome.list.isEmpty()) {
                EXPECT_EQ(s.outcome.list, whole.list);
                continue;
            }
            EXPECT_TRUE(s.outcome.locations.isEmpty());
            EXPECT_TRUE(s.outcome.sections.isEmpty());
        }
        EXPECT_GE(stoppedRuns, 6);
    }
    SetEngineThreadCount(0);

    // The same extractor, its texts kept, analysed again.
    start();
    PhraseExtractor_StopPhraseAnalysis();
    PhraseExtractor_StartPhraseAnalysis(5000);
    const Outcome next = read();
    EXPECT_EQ(next.list, whole.list);
    EXPECT_EQ(next.locations, whole.locations);
    EXPECT_EQ(next.sections, whole.sections);
    // A stop after the end keeps the list.
    PhraseExtractor_StopPhraseAnalysis();
    EXPECT_EQ(read().list, whole.list);
    PhraseExtractor_Destroy();
}

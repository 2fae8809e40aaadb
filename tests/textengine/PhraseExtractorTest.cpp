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

// A Stop while the analysis runs: it ends long before the whole analysis would have, its list and work
// files are empty (a list cut short would read as the complete one), and the next analysis of the same
// texts by the same extractor lists what a fresh one lists.
TEST(PhraseExtractor, AStoppedAnalysisListsNothingAndTheNextIsWhole)
{
    LoadEngineLibrary(true);
    QRandomGenerator g(5);
    QStringList texts;
    for (int r = 0; r < 4000; ++r) {
        QStringList words;
        for (int w = 0; w < 120; ++w)
            words << QString("w%1").arg(g.bounded(400));
        texts << words.join(' ') + '.';
    }
    const auto start = [&] {
        PhraseExtractor_Create(2, 5, 2, false, 0);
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

    start();
    QElapsedTimer timer;
    timer.start();
    const Outcome whole = read();
    const qint64 fullNs = timer.nsecsElapsed();
    ASSERT_FALSE(whole.list.isEmpty());
    ASSERT_FALSE(whole.locations.isEmpty());

    start();
    timer.start();
    PhraseExtractor_StopPhraseAnalysis();
    const qint64 stopNs = timer.nsecsElapsed();
    EXPECT_TRUE(PhraseExtractor_PhraseAnalysisIsFinished());
    EXPECT_LT(stopNs, fullNs / 2) << "the whole analysis took " << fullNs / 1000 << " us";
    const Outcome stopped = read();
    EXPECT_TRUE(stopped.list.isEmpty());
    EXPECT_TRUE(stopped.locations.isEmpty());
    EXPECT_TRUE(stopped.sections.isEmpty());

    // The same extractor, its texts kept, analysed again.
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

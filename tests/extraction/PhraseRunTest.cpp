// The phrase run through the real text engine on a generated corpus with planted phrases: the kept
// phrases and their FREQUENCY, NO. CASES, % CASES and TF • IDF equal a pandas count of the 2- to
// 5-word sequences within sentences; "Hits.pos" lists the cases Python finds; the overlaps of a phrase
// follow the sections; a minimum of cases is handed to the extractor.
#include "extraction/FoundPhrases.h"
#include "extraction/PhraseRun.h"
#include "extraction/PhraseWorkFiles.h"

#include "../engine/run/RunTestEnv.h"
#include "RecordingReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace vx;

namespace
{

class PhraseRunTest : public vxtest::RunTestEnv
{
protected:
    QStringList corpus()
    {
        QFile f(vxtest::fixture(QStringLiteral("extraction/phrase_corpus.json")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList docs;
        for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array())
            docs << v.toString();
        return docs;
    }

    void openCorpus(const QStringList& docs)
    {
        QList<vxtest::FixtureCase> cases;
        for (const QString& d : docs)
            cases.append({ d, QString(), QStringLiteral("A"), 1, 1.0 });
        openProject(cases);
        session.project().TextVariables = { QStringLiteral("DOC") };
    }

    // pandas: every 2- to 5-word sequence within a sentence (lines split at "." "!" "?"), words as
    // runs of letters in upper case; frequency, number of cases, the cases, the sections (sentences
    // numbered over the corpus), kept when the chosen count reaches the minimum.
    QJsonObject pandasCount(const QStringList& docs, int minimum, bool countsCases)
    {
        static const char* script = R"PY(
import json, math, re, sys
import pandas as pd
docs = json.load(open(sys.argv[1], encoding="utf-8"))
minimum, by_cases = int(sys.argv[2]), sys.argv[3] == "1"
rows = []
section = 0
for record, doc in enumerate(docs, start=1):
    for line in doc.split("\n"):
        for sentence in re.split(r"[.!?]", line):
            words = [w.upper() for w in re.findall(r"[^\W\d_]+", sentence)]
            if not words:
                continue
            section += 1
            for n in range(2, 6):
                for i in range(len(words) - n + 1):
                    rows.append((" ".join(words[i:i + n]), record, section, n))
df = pd.DataFrame(rows, columns=["phrase", "record", "section", "words"])
g = df.groupby("phrase").agg(frequency=("record", "size"), cases=("record", "nunique"), words=("words", "first"))
g = g[(g.cases if by_cases else g.frequency) >= minimum]
n = len(docs)
out = {}
for phrase, r in g.iterrows():
    sub = df[df.phrase == phrase]
    out[phrase] = {"frequency": int(r.frequency), "cases": int(r.cases), "words": int(r.words),
                   "pct": r.cases / n * 100, "tfidf": r.frequency * math.log10(n / r.cases),
                   "records": sorted(int(x) for x in sub.record),
                   "sections": sorted(set(int(x) for x in sub.section))}
print(json.dumps(out))
)PY";
        const QString input = dir.filePath(QStringLiteral("docs.json"));
        QFile f(input);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonArray::fromStringList(docs)).toJson());
        f.close();
        const vxtest::ProcessResult r = vxtest::runPython(QString::fromUtf8(script),
            { input, QString::number(minimum), countsCases ? QStringLiteral("1") : QStringLiteral("0") });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    PhraseRunResult run(int minimum, bool countsCases, int maxPhrases = 200000)
    {
        PhraseRunOptions o;
        o.minimum = minimum;
        o.minimumCountsCases = countsCases;
        o.maxPhrases = maxPhrases;
        o.textVariables = session.project().TextVariables;
        o.workFolder = session.program().WorkFolder;
        return runPhraseExtraction(session.data(), o, DictionaryPhrases {}, found, positions, sections,
            session.progress(), reporter, session.sampleRandom());
    }

    // Records the progress and presses Stop (sets the run's stop flag, as the progress window's button
    // does) after a number of progress calls.
    struct StoppingReporter : vxtest::RecordingReporter {
        vx::ProgressState* stopFlag = nullptr;
        int stopAfter = -1;
        void progress(const QString& text, bool withStop, double percent) override
        {
            RecordingReporter::progress(text, withStop, percent);
            if (stopAfter >= 0 && stopAfter-- == 0)
                stopFlag->StopRequested = true;
        }
    };

    FoundPhrases found;
    PhraseWorkFile positions, sections;
    StoppingReporter reporter;
};

TEST_F(PhraseRunTest, PhrasesAndStatisticsEqualAPandasCount)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const QStringList docs = corpus();
    openCorpus(docs);
    for (const bool countsCases : { false, true }) {
        SCOPED_TRACE(countsCases ? "Min cases: 3" : "Min frequency: 3");
        const QJsonObject expected = pandasCount(docs, 3, countsCases);
        ASSERT_GT(expected.size(), 20);
        const PhraseRunResult r = run(3, countsCases);
        EXPECT_EQ(r.processedCases, docs.size());
        EXPECT_TRUE(r.workFileError.isEmpty()) << r.workFileError.toStdString();
        ASSERT_EQ(found.size(), expected.size());
        for (int i = 0; i < found.size(); ++i) {
            const FoundPhrase& p = found.at(i);
            const QJsonObject e = expected.value(p.text).toObject();
            ASSERT_FALSE(e.isEmpty()) << p.text.toStdString() << " is not in the pandas count";
            EXPECT_EQ(p.frequency, e.value(QStringLiteral("frequency")).toInt()) << p.text.toStdString();
            EXPECT_EQ(p.cases, e.value(QStringLiteral("cases")).toInt()) << p.text.toStdString();
            EXPECT_EQ(p.length, e.value(QStringLiteral("words")).toInt()) << p.text.toStdString();
            const QStringList row = phraseGridRow(p, r.processedCases, 1);
            ASSERT_EQ(row.size(), 6);
            EXPECT_NEAR(QStringView(row[3]).chopped(1).toDouble(), e.value(QStringLiteral("pct")).toDouble(), 0.0501);
            EXPECT_NEAR(row[5].toDouble(), e.value(QStringLiteral("tfidf")).toDouble(), 0.0501);
            // "Hits.pos" gives each phrase the cases Python finds, a case once for each occurrence (the
            // comparison chart counts the phrase's frequency in a group of cases from it).
            QList<qint64> records = positions.records(p.text);
            QList<qint64> want;
            for (const QJsonValue& v : e.value(QStringLiteral("records")).toArray())
                want << v.toInteger();
            EXPECT_EQ(records, want) << p.text.toStdString();
            EXPECT_EQ(records.size(), p.frequency) << p.text.toStdString();
        }
    }
    // The work files are in the work folder, and read back as the run indexed them.
    PhraseWorkFile fromDisk;
    ASSERT_TRUE(fromDisk.load(QDir(session.program().WorkFolder).filePath(QStringLiteral("Hits.pos"))));
    EXPECT_EQ(fromDisk.records(QStringLiteral("NEW YORK CITY")), positions.records(QStringLiteral("NEW YORK CITY")));
    EXPECT_TRUE(QFileInfo::exists(QDir(session.program().WorkFolder).filePath(QStringLiteral("Hits.sec"))));
}

TEST_F(PhraseRunTest, OverlapsOfAPhraseFollowItsSections)
{
    if (!vxtest::pythonHasModule(QStringLiteral("pandas")))
        GTEST_SKIP() << "python3-pandas is not installed";
    const QStringList docs = corpus();
    openCorpus(docs);
    const QJsonObject expected = pandasCount(docs, 3, false);
    run(3, false);
    const QStringList lines = phraseOverlaps(QStringLiteral("NEW YORK CITY"), sections, {});
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("A\tNEW YORK CITY"));
    const auto sectionCount = [&](const QString& phrase) {
        return expected.value(phrase).toObject().value(QStringLiteral("sections")).toArray().size();
    };
    EXPECT_TRUE(lines.contains(QStringLiteral("B\tNEW YORK  (%1)").arg(sectionCount(QStringLiteral("NEW YORK")))));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("C\tIN NEW YORK CITY HALL  (%1)").arg(sectionCount(QStringLiteral("IN NEW YORK CITY HALL")))));
    // Every overlap line names as many shared sentences as Python finds, and none is listed without one.
    QSet<qint64> own;
    for (const QJsonValue& v : expected.value(QStringLiteral("NEW YORK CITY")).toObject().value(QStringLiteral("sections")).toArray())
        own.insert(v.toInteger());
    int overlaps = 0;
    for (const QString& line : lines) {
        if (line[0] != u'D' && line[0] != u'E')
            continue;
        ++overlaps;
        const QString other = line.mid(2, line.indexOf(QStringLiteral("  (")) - 2);
        int shared = 0;
        const QJsonArray theirs = expected.value(other).toObject().value(QStringLiteral("sections")).toArray();
        for (const QJsonValue& v : theirs)
            shared += own.contains(v.toInteger()) ? 1 : 0;
        EXPECT_GT(shared, 0) << line.toStdString();
        EXPECT_EQ(line, QStringLiteral("%1\t%2  (%3 / %4)").arg(line[0]).arg(other).arg(shared).arg(theirs.size()));
    }
    EXPECT_GT(overlaps, 0) << lines.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PhraseRunTest, MaximumKeepsTheFirstPhrases)
{
    openCorpus(corpus());
    run(3, false, 10);
    EXPECT_EQ(found.size(), 10);
    // The most frequent first, as the engine lists them.
    for (int i = 1; i < found.size(); ++i)
        EXPECT_GE(found.at(i - 1).frequency, found.at(i).frequency);
}

// A Stop during the case walk ends the walk and the phrases of the cases read are listed; one during
// the analysis stops it: no phrase, and the work files are written empty rather than cut short.
TEST_F(PhraseRunTest, StopEndsTheWalkOrTheAnalysis)
{
    const QStringList docs = corpus();
    openCorpus(docs);
    const auto listed = [this] {
        QStringList texts;
        for (int i = 0; i < found.size(); ++i)
            texts << found.at(i).text + QLatin1Char('\t') + QString::number(found.at(i).frequency);
        return texts;
    };
    run(3, false);
    const QStringList whole = listed();
    ASSERT_GT(whole.size(), 3);
    struct Case {
        const char* name;
        int progressCallsBefore; // the walk shows its progress once, then the analysis begins
        bool walkStopped, analysisStopped;
    };
    const Case cases[] = { { "during the walk", 0, true, false }, { "during the analysis", 1, false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporter.progressTexts.clear();
        reporter.stopFlag = &session.progress();
        reporter.stopAfter = c.progressCallsBefore;
        const PhraseRunResult r = run(3, false);
        // Either way the analysis starts: a Stop in the walk ends only the walk.
        EXPECT_EQ(reporter.progressTexts.mid(0, 2),
            QStringList({ "Extracting phrases", "Cleaning phrases (It may be long)" }));
        EXPECT_EQ(r.stopped, c.walkStopped);
        EXPECT_EQ(r.analysisStopped, c.analysisStopped);
        EXPECT_TRUE(session.progress().StopRequested);
        EXPECT_EQ(r.processedCases, c.walkStopped ? 1 : docs.size());
        if (c.analysisStopped) {
            EXPECT_TRUE(found.isEmpty());
            EXPECT_TRUE(positions.lines().isEmpty());
            QFile hits(QDir(session.program().WorkFolder).filePath(QStringLiteral("Hits.pos")));
            ASSERT_TRUE(hits.open(QIODevice::ReadOnly));
            EXPECT_TRUE(hits.readAll().isEmpty());
        }
    }
    // The next run, with no Stop, lists what a fresh one lists.
    reporter.stopAfter = -1;
    session.progress().StopRequested = false;
    run(3, false);
    EXPECT_EQ(listed(), whole);
}

TEST_F(PhraseRunTest, ARunWithoutPhrasesKeepsNone)
{
    openCorpus({ QStringLiteral("One two three."), QString() });
    const PhraseRunResult r = run(3, false);
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(r.processedCases, 2);
    EXPECT_TRUE(positions.lines().isEmpty());
    // The table is attached to its controls again.
    EXPECT_FALSE(session.data().controls().controlsDisabled());
}

} // namespace

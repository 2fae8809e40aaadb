// Keyword in context on the sample project (the State of the Union addresses, built by
// scripts/make_sample.sh), checked by scikit-learn and Python: a word's rows per address number as
// CountVectorizer counts the word with the engine's word rule (runs of letters), every keyword cell is
// the document's own characters at the hit and its "None" contexts are the text around it; a typed
// pattern of a phrase and a word finds both.
#include "../engine/run/RunTestEnv.h"
#include "engine/run/RunWindow.h"
#include "engine/run/Session.h"

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "kwic/KwicRetrieval.h"

#include <QFile>
#include <QJsonArray>

using namespace vx;
using namespace vxtest;

namespace
{

class KwicSampleTest : public RunTestEnv
{
protected:
    bool openSample()
    {
        const QString sample = binaryPath(QStringLiteral("sample/sample.qpj"));
        if (!QFile::exists(sample))
            return false;
        const QString package = dir.filePath(QStringLiteral("sample.qpj"));
        EXPECT_TRUE(QFile::copy(sample, package));
        EXPECT_TRUE(OpenTheFile(vxtest::programProject(session), package))
            << dialogs.shownTexts().join(u'|').toStdString();
        session.project().TextVariables = { QStringLiteral("SPEECH") };
        session.project().IndependentVariables = { QStringLiteral("PARTY") };
        runAnalysis();
        table.setVariables(session.project().TextVariables, session.project().IndependentVariables);
        return true;
    }

    // [case, start, end, keyword, left, right] of every row, and the case texts as the run read them.
    QJsonObject rowsAndTexts()
    {
        QJsonArray rows;
        QJsonObject texts;
        for (int i = 0; i < table.rowCount(); ++i) {
            const KwicRow& r = table.row(i);
            rows.append(QJsonArray { r.record, r.start, r.end, table.keyword(i), table.left(i), table.right(i) });
            texts.insert(QString::number(r.record), table.document(r.record, r.variable));
        }
        return { { "rows", rows }, { "texts", texts } };
    }

    ProcessResult check(const QString& script, const QJsonObject& input)
    {
        QFile f(dir.filePath(QStringLiteral("kwic.json")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
        f.close();
        return runPython(script, { f.fileName() }, 300000);
    }

    KwicTable table;
    KwicRetrieval engine;
    RecordingReporter reporter;
};

TEST_F(KwicSampleTest, RowsContextsAndPatternsAgreeWithPython)
{
    if (!pythonHasModule(QStringLiteral("sklearn")))
        GTEST_SKIP() << "python3-sklearn is not installed";
    if (!openSample())
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";

    KwicRequest request;
    request.reading = session.caseReading();
    request.requiredVariables = session.project().IndependentVariables;
    request.keyword = QStringLiteral("LIBERTY");
    request.contexts.rule = ContextRule::None;
    const KwicRetrieval::Outcome out = engine.retrieve(
        session.data(), session.options(), request, table, session.progress(), reporter, session.sampleRandom());
    ASSERT_GT(out.hits, 50);
    EXPECT_EQ(out.outsideText, 0);
    // Every case of the project, with its text as the run read it, for the count.
    QJsonObject input = rowsAndTexts();
    QJsonObject all;
    session.data().DataFirst();
    while (!session.data().DataEof()) {
        all.insert(QString::number(session.data().DataRecNo()),
            GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), request.reading));
        session.data().DataNext();
    }
    input.insert(QStringLiteral("all"), all);
    input.insert(QStringLiteral("word"), QStringLiteral("liberty"));
    static const char* script = R"PY(
import json, re, sys, collections
from sklearn.feature_extraction.text import CountVectorizer
data = json.load(open(sys.argv[1], encoding="utf-8"))
word = data["word"]
cases = sorted(data["all"], key=int)
v = CountVectorizer(lowercase=True, token_pattern=r"[^\W\d_]+", vocabulary=[word])
m = v.transform([data["all"][c] for c in cases])
expected = {c: int(m[i, 0]) for i, c in enumerate(cases) if m[i, 0]}
got = collections.Counter(str(r[0]) for r in data["rows"])
problems = []
if dict(got) != expected:
    diff = {c: (got.get(c, 0), expected.get(c, 0)) for c in set(got) | set(expected) if got.get(c, 0) != expected.get(c, 0)}
    problems.append("rows per case differ (rows, CountVectorizer): %s" % dict(list(diff.items())[:10]))
def shown(s):
    s = re.sub(r"\r\n|\r|\n", " ", s.strip(" "))
    return "".join(" " if ord(ch) < 32 else ch for ch in s)
for case, start, end, keyword, left, right in data["rows"]:
    text = data["texts"][str(case)]
    if text[start - 1:end] != keyword or keyword.lower() != word:
        problems.append("case %s: keyword %r at %d-%d" % (case, keyword, start, end))
    if left != shown(text[:start - 1])[-2000:].strip(" ") or right != shown(text[end:])[:2000].strip(" "):
        problems.append("case %s: contexts at %d differ" % (case, start))
print("\n".join(problems[:20]))
print("rows", len(data["rows"]), "cases", len(expected))
)PY";
    ProcessResult r = check(QString::fromUtf8(script), input);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("\nrows")) || r.out.startsWith(QStringLiteral("rows")))
        << r.out.toStdString();

    // "united states;economy": the phrase and the word, each as the engine's words in a line.
    request.source = KwicSource::UserDefined;
    request.keyword = QStringLiteral("united states;economy");
    engine.retrieve(
        session.data(), session.options(), request, table, session.progress(), reporter, session.sampleRandom());
    // A phrase's hit runs from its first word to its last, whatever lies between them in the line.
    QMap<QString, int> found;
    for (int i = 0; i < table.rowCount(); ++i) {
        const QString k = table.keyword(i).toUpper();
        ++found[k.startsWith(QStringLiteral("UNITED")) && k.endsWith(QStringLiteral("STATES")) ? QStringLiteral("UNITED STATES") : k];
    }
    static const char* phrase = R"PY(
import json, re, sys
data = json.load(open(sys.argv[1], encoding="utf-8"))
us = eco = 0
for text in data["all"].values():
    for line in re.split(r"\r\n|\r|\n", text):
        words = [w.lower() for w in re.findall(r"[^\W\d_]+", line)]
        eco += words.count("economy")
        us += sum(1 for a, b in zip(words, words[1:]) if (a, b) == ("united", "states"))
print(us, eco)
)PY";
    r = check(QString::fromUtf8(phrase), input);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList counts = r.out.trimmed().split(u' ');
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(found.value(QStringLiteral("UNITED STATES")), counts[0].toInt());
    EXPECT_EQ(found.value(QStringLiteral("ECONOMY")), counts[1].toInt());
    EXPECT_EQ(found.size(), 2) << found.keys().join(u',').toStdString();
}

} // namespace

// The phrase run on the sample project (the State of the Union addresses): every case is read, the
// listed phrases' FREQUENCY and NO. CASES follow a Python count of the same word sequences within the
// sentences of the speeches, up to the sentences the engine keeps whole at an abbreviation's period.
#include "extraction/PhraseRun.h"
#include "data/text/FieldText.h"

#include "../engine/run/RunTestEnv.h"
#include "ProgramProject.h"
#include "RecordingReporter.h"

#include <QFile>

using namespace vx;
using namespace vxtest;

namespace
{

class PhraseSampleTest : public RunTestEnv
{
};

TEST_F(PhraseSampleTest, EveryCaseIsReadAndCountsMatchPython)
{
    const QString sample = binaryPath(QStringLiteral("sample/sample.qpj"));
    if (!QFile::exists(sample))
        GTEST_SKIP() << "the sample project is not built (scripts/make_sample.sh)";
    const QString package = dir.filePath(QStringLiteral("sample.qpj"));
    ASSERT_TRUE(QFile::copy(sample, package));
    ASSERT_TRUE(OpenTheFile(vxtest::programProject(session), package)) << dialogs.shownTexts().join(u'|').toStdString();
    session.project().TextVariables = { QStringLiteral("SPEECH") };
    const qint64 cases = session.data().DataRecordCount();

    PhraseRunOptions o;
    o.textVariables = session.project().TextVariables;
    o.workFolder = session.program().WorkFolder;
    FoundPhrases found;
    PhraseWorkFile positions, sections;
    RecordingReporter reporter;
    const PhraseRunResult r = runPhraseExtraction(session.data(), o, DictionaryPhrases {}, found, positions, sections,
        session.progress(), reporter, session.sampleRandom());
    EXPECT_EQ(r.processedCases, cases);
    ASSERT_EQ(found.size(), 1000);

    // The speeches as the run read them, and the listed phrases, to Python.
    QJsonArray texts;
    for (session.data().DataFirst(); !session.data().DataEof(); session.data().DataNext())
        texts.append(QJsonArray {
            session.data().DataRecNo(), GetFieldPlainText(session.data(), QStringLiteral("SPEECH"), CaseReading {}) });
    QJsonArray phrases;
    for (int i = 0; i < found.size(); ++i)
        phrases.append(found.at(i).text);
    QFile f(dir.filePath(QStringLiteral("sample.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject { { "texts", texts }, { "phrases", phrases } }).toJson(QJsonDocument::Compact));
    f.close();
    static const char* script = R"PY(
import json, re, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
wanted = set(d["phrases"])
freq, cases = {}, {}
for record, text in d["texts"]:
    for line in re.split(r"\r\n|\n|\r", text):
        for sentence in re.split(r"[.!?]", line):
            words = [w.upper() for w in re.findall(r"[^\W\d_]+", sentence)]
            for n in range(2, 6):
                for i in range(len(words) - n + 1):
                    p = " ".join(words[i:i + n])
                    if p in wanted:
                        freq[p] = freq.get(p, 0) + 1
                        cases.setdefault(p, set()).add(record)
print(json.dumps({p: [freq.get(p, 0), len(cases.get(p, ()))] for p in wanted}))
)PY";
    const ProcessResult py = runPython(QString::fromUtf8(script), { f.fileName() }, 300000);
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QJsonObject counts = QJsonDocument::fromJson(py.out.toUtf8()).object();
    // The engine does not end a sentence at every period the plain split above cuts at (abbreviations,
    // numbers, initials): a phrase may count a few more occurrences and cases there, never fewer. (The
    // generated corpus, without such periods, agrees exactly.)
    int differ = 0;
    for (int i = 0; i < found.size(); ++i) {
        const QJsonArray c = counts.value(found.at(i).text).toArray();
        const double python = c[0].toInt();
        const double extra = found.at(i).frequency - python;
        const double extraCases = found.at(i).cases - c[1].toInt();
        if (extra < 0 || extra > 5 + python * 0.03 || extraCases < 0 || extraCases > 3) {
            if (++differ <= 10)
                ADD_FAILURE() << found.at(i).text.toStdString() << ": " << found.at(i).frequency << "/" << found.at(i).cases
                              << " against Python's " << c[0].toInt() << "/" << c[1].toInt();
        }
    }
    EXPECT_EQ(differ, 0);
}

} // namespace

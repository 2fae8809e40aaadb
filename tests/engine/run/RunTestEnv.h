// A small project for the run tests: a project table with two document variables, a categorical and a
// numeric variable and a weight, opened through the data module in a temporary work folder.
#pragma once

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Progress.h"
#include "common/userio/ScriptedDialogs.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/options/TextProcessingOptions.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/CaseText.h"
#include "engine/run/DocumentReader.h"
#include "engine/run/EngineSession.h"
#include "engine/run/ProgramSession.h"
#include "engine/run/RunWindow.h"
#include "engine/wordlists/WordLists.h"

#include "ProgramProject.h"
#include "RecordingReporter.h"
#include "TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace vxtest
{

struct FixtureCase {
    QString doc, note, group;
    std::optional<int> score; // empty: a null value
    double weight;
};

// Cases with duplicate documents (1 and 3), a duplicate paragraph ("The dog barked."), an empty case,
// an empty category and a score that is a declared missing value (9).
inline QList<FixtureCase> fixtureCases()
{
    return {
        { "The cat sat on the mat.\r\nThe dog barked.", "Cats and dogs.", "A", 1, 1.0 },
        { "A dog and a cat.", "", "B", 2, 2.0 },
        { "The cat sat on the mat.\r\nThe dog barked.", "Birds sing.", "A", std::nullopt, 0.5 },
        { "", "", "B", 3, 1.0 },
        { "Birds fly over the mat.\r\nThe dog barked.", "Sing, birds, sing!", "", 4, 1.5 },
        { "Cat cat cat.", "", "C", 9, 1.0 },
    };
}

class RunTestEnv : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(vx::LoadEngineLibrary(true));
        session.program() = vx::ProgramState {};
        session.project() = vx::ProjectState {};
        session.program().WorkFolder = dir.filePath(QStringLiteral("work")) + QLatin1Char('/');
        session.program().WorkFolderUsable = true;
        QDir().mkpath(session.program().WorkFolder);
        session.program().ProgramSettingsFile = dir.filePath(QStringLiteral("verbarix.ini"));
        session.program().MakerSettingsFile = dir.filePath(QStringLiteral("quennick.ini"));
        scoped = std::make_unique<vx::ScopedUserDialogs>(dialogs);
        session.options() = vx::TextProcessingOptions();
        vx::TextProcessingOptions& o = session.options();
        // Every word becomes an included item; nothing is cut.
        o.CategorizationActive = false;
        o.ForceInclude = vx::CheckState::Checked;
        o.MinStat = 1;
        o.MaxItems = false;
        o.NewIncludeMissing = true;
        session.runs().EngineInstanceNumber = vx::EngineInstance::Main;
        session.runs().RunProgressIntervalMs = 500;
        session.progress().StopRequested = false;
    }
    void TearDown() override
    {
        session.project().ProjectModified = false;
        vx::CloseThefile(vxtest::programProject(session));
        session.project() = vx::ProjectState {};
        session.program() = vx::ProgramState {};
        scoped.reset();
    }

    // DOC is a text memo, or with binaryDocuments a document column holding the text's UTF-8 bytes.
    void openProject(const QList<FixtureCase>& cases, bool binaryDocuments = false)
    {
        const QString table = dir.filePath(binaryDocuments ? QStringLiteral("projb.dbf") : QStringLiteral("proj.dbf"));
        vx::VfpTableFiles::create(table,
            QStringLiteral("R3C_N0,C,12;DOC,%1,4,NULL;NOTE,MEMO,4,NULL;GROUP,CHAR,10;SCORE,INTEGER,4,NULL;"
                           "W,DOUBLE,8,2,NULL")
                .arg(binaryDocuments ? QStringLiteral("BINARY") : QStringLiteral("MEMO")));
        {
            vx::VfpTable t;
            t.open(table);
            for (const FixtureCase& c : cases) {
                t.append();
                if (binaryDocuments)
                    t.setValue(QStringLiteral("DOC"), c.doc.isEmpty() ? QVariant() : QVariant(c.doc.toUtf8()));
                else
                    t.setValue(QStringLiteral("DOC"), c.doc);
                t.setValue(QStringLiteral("NOTE"), c.note);
                t.setValue(QStringLiteral("GROUP"), c.group);
                t.setValue(QStringLiteral("SCORE"), c.score ? QVariant(*c.score) : QVariant());
                t.setValue(QStringLiteral("W"), c.weight);
                t.post();
            }
        }
        ASSERT_TRUE(vx::OpenTheFile(vxtest::programProject(session), table));
        session.project().TextVariables = { QStringLiteral("DOC"), QStringLiteral("NOTE") };
        session.project().IndependentVariables = { QStringLiteral("GROUP") };
    }

    // The independent count: words (runs of letters) upper-cased, per case, with weights; frequency,
    // number of cases and TF-IDF (numpy) per word. Cases are [caseNumber, weight, text].
    QJsonObject pythonCounts(const QJsonArray& cases)
    {
        static const char* script = R"PY(
import json, re, sys
import numpy as np
cases = json.loads(sys.argv[1])
freq, seen = {}, {}
total = 0
for number, weight, text in cases:
    for w in re.findall(r"[^\W\d_]+", text):
        w = w.upper()
        total += 1
        freq[w] = freq.get(w, 0.0) + weight
        seen.setdefault(w, set()).add(number)
words = sorted(freq)
f = np.array([freq[w] for w in words])
n = np.array([len(seen[w]) for w in words], dtype=float)
tfidf = f * np.log10(len(cases) / n)
print(json.dumps({"tokens": total, "words": {w: [f[i], n[i], tfidf[i]] for i, w in enumerate(words)}}))
)PY";
        const ProcessResult r
            = runPython(QString::fromUtf8(script), { QString::fromUtf8(QJsonDocument(cases).toJson()) });
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }

    // Checks the included list against the independent count, word by word.
    void expectIncludedMatches(const QJsonObject& counts)
    {
        const QJsonObject words = counts.value(QStringLiteral("words")).toObject();
        const vx::FastStringList& included = (*session.lastOutcome().included);
        ASSERT_EQ(included.count(), words.size());
        for (int i = 0; i < included.count(); ++i) {
            const QJsonArray expected = words.value(included.at(i)).toArray();
            ASSERT_EQ(expected.size(), 3) << included.at(i).toStdString() << " missing from the Python count";
            EXPECT_DOUBLE_EQ(included.GetStat(i, 1), expected[0].toDouble()) << included.at(i).toStdString();
            EXPECT_DOUBLE_EQ(included.GetStat(i, 2), expected[1].toDouble()) << included.at(i).toStdString();
            EXPECT_NEAR(included.GetStat(i, 5), expected[2].toDouble(), 1e-9) << included.at(i).toStdString();
            EXPECT_EQ(included.GetStat(i, 3), 1.0) << "a word added by \"Add words with\"";
        }
    }

    static int indexOf(const vx::FastStringList& list, const QString& text) { return list.IndexOf(text); }

    // The run of the fixture's session (its project, options and window); with a reader, the
    // documents are read through it. Returns whether the run completed.
    bool runAnalysis() { return vx::RunSessionAnalysis(session, window, reporter); }
    bool runAnalysis(vx::DocumentReader& reader) { return vx::RunSessionAnalysis(session, window, reporter, reader); }

    // What the runs told the user; Stop is the session's stop flag, as the progress window's Stop sets it.
    struct RunReporter : RecordingReporter {
        explicit RunReporter(const vx::ProgressState& progress)
            : progress(progress)
        {
        }
        bool stopRequested() const override { return stop || progress.StopRequested; }
        const vx::ProgressState& progress;
    };

    // A reader that tells each text it reads and reads each case when the run takes it.
    struct TappedReader : vx::DocumentReader {
        std::function<void(const QString& variable)> tap;
        explicit TappedReader(vx::Session& session)
            : vx::DocumentReader(vx::RunReaderOptions(session.readerOptions(), session.options()))
        {
        }
        vx::PendingText read(vx::DataModule& data, const QString& variable) override
        {
            if (tap)
                tap(variable);
            return vx::DocumentReader::read(data, variable);
        }
        bool readsAhead() const override { return false; }
    };

    QTemporaryDir dir;
    // The open project's owner, installed for the windows and lists not given it.
    vx::ProgramSession session;
    vx::ScriptedDialogs dialogs;
    std::unique_ptr<vx::ScopedUserDialogs> scoped;
    vx::RunWindow window;
    RunReporter reporter { session.progress() };
};

} // namespace vxtest

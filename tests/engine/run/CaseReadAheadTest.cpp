// Reading the cases of a run ahead: documents converted in groups on other threads reach the run in
// case order, each case with its own texts, however the read-ahead is sized; an error converting one
// case is raised when that case is taken, after every case before it came whole.
#include "RunTestEnv.h"

#include "engine/run/CaseReadAhead.h"
#include "engine/run/CaseSource.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <stdexcept>

using namespace vx;
using namespace vxtest;

namespace
{

using CaseReadAheadTest = RunTestEnv;

// A reader whose texts the test makes, for each variable of the data module's current case.
struct MadeReader : DocumentReader {
    std::function<PendingText(DataModule& data, const QString& variable)> make;
    MadeReader()
        : DocumentReader(TextReaderOptions {})
    {
    }
    PendingText read(DataModule& data, const QString& variable) override { return make(data, variable); }
};

// The run's request over the fixture's project, cases with missing values included.
RunRequest projectRequest(Session& session)
{
    RunRequest request = MakeRunRequest(session.project().TextVariables, session.project().IndependentVariables,
        session.options(), 0, session.program().WorkFolder, true);
    request.includeMissingCases = true;
    return request;
}

TEST_F(CaseReadAheadTest, CasesComeInOrderWithTheirTextsAndAnErrorAtItsCase)
{
    constexpr int kCases = 300;
    QList<FixtureCase> cases;
    for (int i = 0; i < kCases; ++i)
        cases.append({ QStringLiteral("unused"), QString(), QStringLiteral("G%1").arg(i % 4), i, 1.0 });
    openProject(cases);
    const QThread* program = QThread::currentThread();
    std::atomic<int> converted { 0 }, convertedApart { 0 };
    int failing = 0; // the case whose first document cannot be converted (0: none)
    MadeReader reader;
    reader.make = [&](DataModule& data, const QString& variable) {
        const int record = data.DataRecNo();
        auto text = std::make_shared<QString>();
        PendingText t;
        // Every fifth document is long enough to close a group by itself.
        t.convertBytes = record % 5 == 0 ? 300000 : 300;
        t.convert = [&, text, record, variable] {
            if (record == failing && variable == QLatin1String("DOC"))
                throw std::runtime_error("unreadable document");
            *text = QStringLiteral("%1 of case %2").arg(variable).arg(record);
            ++converted;
            if (QThread::currentThread() != program)
                ++convertedApart;
        };
        t.finish = [text] { return *text; };
        return t;
    };

    struct Sizing {
        const char* name;
        int depth, groupCases;
        qsizetype depthBytes, groupBytes;
    };
    const CaseReadAhead::Options defaults;
    const Sizing sizings[] = {
        { "default", defaults.depth, defaults.groupCases, defaults.depthBytes, defaults.groupBytes },
        { "one case at a time", 1, defaults.groupCases, defaults.depthBytes, defaults.groupBytes },
        { "small groups, few bytes ahead", 10, 3, 2000, 1000 },
    };
    for (const Sizing& s : sizings)
        for (const int failingCase : { 0, 137 }) {
            SCOPED_TRACE(std::string(s.name) + ", failing case " + std::to_string(failingCase));
            failing = failingCase;
            converted = convertedApart = 0;
            CaseReadAhead::Options o;
            o.depth = s.depth;
            o.groupCases = s.groupCases;
            o.depthBytes = s.depthBytes;
            o.groupBytes = s.groupBytes;
            DataCaseSource source(session.data(), projectRequest(session));
            CaseReadAhead ahead(source, reader, o);
            CaseRead c;
            int taken = 0;
            try {
                while (ahead.next(c)) {
                    ++taken;
                    // A group not yet started when its first case is wanted is converted by the
                    // thread that waits for it; on a busy machine that can be every group. The
                    // groups handed out with the first cases are let run on the pool's threads.
                    if (taken == 1 && s.depth > 1)
                        QThreadPool::globalInstance()->waitForDone();
                    ASSERT_EQ(c.caseNumber, taken);
                    ASSERT_EQ(c.texts.size(), 2u);
                    EXPECT_EQ(c.texts[0].finish(), QStringLiteral("DOC of case %1").arg(taken));
                    EXPECT_EQ(c.texts[1].finish(), QStringLiteral("NOTE of case %1").arg(taken));
                    EXPECT_EQ(c.independentValues, QStringList { QStringLiteral("G%1").arg((taken - 1) % 4) });
                }
                EXPECT_EQ(failingCase, 0) << "no error raised";
                EXPECT_EQ(taken, kCases);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "unreadable document");
                EXPECT_EQ(taken + 1, failingCase) << "the error comes with its case";
            }
            if (s.depth == 1)
                EXPECT_EQ(convertedApart.load(), 0) << "without read-ahead a case is converted when taken";
            else
                EXPECT_GT(convertedApart.load(), 0) << "short documents are converted on other threads too";
        }
}

// Asked to finish the texts for the engine, the read-ahead finishes on other threads the texts whose
// finishing may run anywhere and gives their UTF-8 (a text too long for one call to the engine as it
// is); the other texts come converted but unfinished, finished on the program's thread when taken.
TEST_F(CaseReadAheadTest, TextsFinishedForTheEngineWhereTheyAreConverted)
{
    constexpr int kCases = 120;
    QList<FixtureCase> cases;
    for (int i = 0; i < kCases; ++i)
        cases.append({ QStringLiteral("unused"), QString(), QStringLiteral("G"), i, 1.0 });
    openProject(cases);

    const QThread* program = QThread::currentThread();
    const QString longText(kWholeDocumentUnits + 1, QLatin1Char('x'));
    auto expected = [&](const QString& variable, int record) {
        if (variable == QLatin1String("DOC") && record % 4 == 3)
            return longText;
        return variable + QString::fromUtf8(" caf\xC3\xA9 \xF0\x9F\x98\x80 ") + QString::number(record);
    };
    // DOC is converted, then finishes anywhere except in every fourth case (record % 4 == 2); NOTE
    // has no convert step and finishes anywhere.
    std::atomic<int> finishCalls { 0 }, finishedAwayFromProgram { 0 };
    MadeReader reader;
    reader.make = [&](DataModule& data, const QString& variable) {
        const int record = data.DataRecNo();
        const bool doc = variable == QLatin1String("DOC");
        auto text = std::make_shared<QString>();
        PendingText t;
        if (doc) {
            t.convertBytes = 500;
            t.convert = [=] { *text = expected(variable, record); };
        } else {
            *text = expected(variable, record);
        }
        const bool anywhere = !doc || record % 4 != 2;
        t.finish = [&, text, anywhere] {
            ++finishCalls;
            if (!anywhere && QThread::currentThread() != program)
                ++finishedAwayFromProgram;
            return *text;
        };
        t.finishesAnywhere = [anywhere] { return anywhere; };
        return t;
    };

    CaseReadAhead::Options o;
    o.groupCases = 8;
    o.finishForEngine = true;
    DataCaseSource source(session.data(), projectRequest(session));
    CaseReadAhead ahead(source, reader, o);
    CaseRead c;
    int taken = 0;
    while (ahead.next(c)) {
        ++taken;
        if (taken == 1)
            QThreadPool::globalInstance()->waitForDone();
        ASSERT_EQ(c.caseNumber, taken);
        ASSERT_EQ(c.texts.size(), 2u);
        PendingText& doc = c.texts[0];
        PendingText& note = c.texts[1];
        ASSERT_TRUE(note.finished);
        EXPECT_EQ(note.utf8, expected(QStringLiteral("NOTE"), taken).toUtf8());
        if (taken % 4 == 2) {
            EXPECT_FALSE(doc.finished);
            EXPECT_EQ(doc.finish(), expected(QStringLiteral("DOC"), taken));
        } else if (taken % 4 == 3) {
            ASSERT_TRUE(doc.finished);
            EXPECT_TRUE(doc.utf8.isEmpty()) << "a text that goes in pieces stays as it is";
            EXPECT_EQ(doc.text, longText);
        } else {
            ASSERT_TRUE(doc.finished);
            EXPECT_EQ(doc.utf8, expected(QStringLiteral("DOC"), taken).toUtf8());
        }
    }
    EXPECT_EQ(taken, kCases);
    EXPECT_EQ(finishCalls.load(), 2 * kCases) << "each text finished once";
    EXPECT_EQ(finishedAwayFromProgram.load(), 0);
}

} // namespace

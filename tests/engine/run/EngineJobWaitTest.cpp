// The program's wait for the engine's matrix jobs: it ends with the job, keeps calling its tick while
// the job runs, and a tick that asks to stop ends the job early, reported as stopped, with the next job
// whole again; a job overtaken by a later one is reported as stopped too.
#include "engine/ZV_Common_Interface.h"
#include "engine/run/EngineSession.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

QList<QList<quint32>> cellsOf(const EngineUIntMatrix& m)
{
    QList<QList<quint32>> out;
    for (int i = 0; i < m.rowCount(); ++i) {
        QList<quint32> row;
        for (int j = 0; j < m.columnCount(i); ++j)
            row << m.at(i, j);
        out << row;
    }
    return out;
}

} // namespace

TEST(EngineJobWait, EndsWithTheJobOrStopsItWhenTheTickAsks)
{
    LoadEngineLibrary(true);
    QStringList words;
    for (int w = 0; w < 50; ++w)
        words << QStringLiteral("word") + QChar(u'a' + w % 26) + QChar(u'a' + w / 26);
    QString text;
    for (int s = 0; s < 4000; ++s)
        text += words.join(u' ') + QStringLiteral(". ");
    const EngineHandle h = 0;
    ContentAnalysis_Clear(h);
    ContentAnalysis_BeginUpdate(h);
    ContentAnalysis_ProcessTextString(text, 1, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    const QString items = words.join(QStringLiteral("\r\n")).toUpper();

    struct Case {
        const char* name;
        EngineMatrixJob job;
        void (*create)(const QString&, EngineUIntMatrix&, const QString&, qint32, EngineHandle);
    };
    const Case cases[] = {
        { "occurrence", EngineMatrixJob::Occurrence, ContentAnalysis_CreateOccurrenceMatrix },
        { "frequency", EngineMatrixJob::Frequency, ContentAnalysis_CreateFrequencyMatrix },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineUIntMatrix whole;
        c.create(items, whole, QStringLiteral("S"), 0, h);
        int ticks = 0;
        EXPECT_EQ(WaitForEngineJob(
                      c.job, [&ticks] { return ++ticks < 0; }, 5),
            EngineJobEnd::Finished);
        EXPECT_GE(ticks, 1);
        ASSERT_EQ(whole.rowCount(), 50);
        EXPECT_GT(whole.at(0, 1), 0u);

        EngineUIntMatrix stopped;
        c.create(items, stopped, QStringLiteral("S"), 0, h);
        EXPECT_EQ(WaitForEngineJob(
                      c.job, [] { return true; }, 5),
            EngineJobEnd::Stopped);
        EXPECT_TRUE(ContentAnalysis_OccurrenceMatrixIsFinished(h) && ContentAnalysis_FrequencyMatrixIsFinished(h));

        EngineUIntMatrix next;
        c.create(items, next, QStringLiteral("S"), 0, h);
        EXPECT_EQ(WaitForEngineJob(c.job, {}, 5), EngineJobEnd::Finished);
        EXPECT_EQ(cellsOf(next), cellsOf(whole));

        // A second job started by an event the first wait's tick handles stops the first one: that
        // wait ends stopped (its matrix holds nothing), the second one whole.
        EngineUIntMatrix overtaken, second;
        EngineJobEnd secondEnd = EngineJobEnd::Stopped;
        bool started = false;
        c.create(items, overtaken, QStringLiteral("S"), 0, h);
        EXPECT_EQ(WaitForEngineJob(
                      c.job,
                      [&] {
                          if (!started) {
                              started = true;
                              c.create(items, second, QStringLiteral("S"), 0, h);
                              secondEnd = WaitForEngineJob(c.job, {}, 5);
                          }
                          return false;
                      },
                      5),
            EngineJobEnd::Stopped);
        EXPECT_EQ(secondEnd, EngineJobEnd::Finished);
        EXPECT_EQ(cellsOf(second), cellsOf(whole));
    }
    ContentAnalysis_Clear(h);
}

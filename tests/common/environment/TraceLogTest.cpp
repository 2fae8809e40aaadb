// The trace log: blocks, the size limit, "END" and the elapsed milliseconds.
#include "common/environment/TraceLog.h"
#include "common/environment/ProgramState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

class TraceLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programState().UserProjectFolder = dir.path() + "/";
        traceMarks().TraceLastMark = QDateTime();
        traceMarks().TraceBlockStart = QDateTime();
    }
    void TearDown() override { programState() = ProgramState {}; }
    QString path() const { return dir.filePath("trace.log"); }
    void fill(qint64 size)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
    }
    QByteArray content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList lines() const
    {
        QStringList l = QString::fromUtf8(content()).split("\r\n");
        l.removeAll(QString());
        return l;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TraceLog, SizeLimitAppliesOnlyAtABlockStart)
{
    struct Case {
        qint64 size;
        QString mark;
        bool keepsOldContent;
    };
    const Case cases[] = {
        { 19999, "", true },
        { 20000, "", true },
        { 20001, "", false },
        { 50000, "DM2", true },
    };
    for (const Case& c : cases) {
        fill(c.size);
        WriteTraceLog(c.mark);
        EXPECT_EQ(content().startsWith("xxxx"), c.keepsOldContent) << c.size << " '" << c.mark.toStdString() << "'";
    }
}

TEST_F(TraceLog, BlockHeaderMarksAndEnd)
{
    WriteTraceLog("DM2"); // before any block: measured from the zero date-time
    WriteTraceLog("");
    WriteTraceLog("Form1");
    WriteTraceLog("end");
    WriteTraceLog("END ");
    WriteTraceLog("END");
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 8) << content().toStdString();
    EXPECT_TRUE(l[0].startsWith("DM2  "));
    EXPECT_GT(l[0].mid(5).toLongLong(), 1000000000LL);
    EXPECT_EQ(l[1], QString(24, '-'));
    EXPECT_TRUE(l[3].startsWith("Form1  "));
    EXPECT_TRUE(l[4].startsWith("end  "));
    EXPECT_TRUE(l[5].startsWith("END   ")) << "'END ' is an ordinary mark";
    EXPECT_TRUE(l[6].startsWith("END  "));
    EXPECT_TRUE(l[7].startsWith("END  ")) << "END closes the block with a second line";
}

TEST_F(TraceLog, MissingFileIsCreatedAndMillisecondsAreMeasured)
{
    EXPECT_FALSE(QFile::exists(path()));
    WriteTraceLog("");
    EXPECT_TRUE(QFile::exists(path()));
    QThread::msleep(300);
    WriteTraceLog("Step");
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 3);
    const qint64 ms = l[2].section("  ", 1).toLongLong();
    EXPECT_GE(ms, 290);
    EXPECT_LT(ms, 2000);
    QFile::remove(path());
    WriteTraceLog("Other");
    EXPECT_TRUE(QFile::exists(path())) << "a non-empty mark creates a missing file too";
}

TEST_F(TraceLog, NoFolderNoFile)
{
    programState().UserProjectFolder.clear();
    WriteTraceLog("x"); // must not write "trace.log" into the current folder
    EXPECT_FALSE(QFile::exists("trace.log"));
}

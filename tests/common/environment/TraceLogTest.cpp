// The trace log: blocks, the size limit, "END" and the elapsed milliseconds.
#include "common/environment/TraceLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

class TraceLogFile : public ::testing::Test
{
protected:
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
    TraceLog log { dir.path() + "/" };
};

} // namespace

TEST_F(TraceLogFile, SizeLimitAppliesOnlyAtABlockStart)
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
        log.write(c.mark);
        EXPECT_EQ(content().startsWith("xxxx"), c.keepsOldContent) << c.size << " '" << c.mark.toStdString() << "'";
    }
}

TEST_F(TraceLogFile, BlockHeaderMarksAndEnd)
{
    log.write("DM2"); // before any block: measured from the zero date-time
    log.write("");
    log.write("Form1");
    log.write("end");
    log.write("END ");
    log.write("END");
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

TEST_F(TraceLogFile, MissingFileIsCreatedAndMillisecondsAreMeasured)
{
    EXPECT_FALSE(QFile::exists(path()));
    log.write("");
    EXPECT_TRUE(QFile::exists(path()));
    QThread::msleep(300);
    log.write("Step");
    const QStringList l = lines();
    ASSERT_EQ(l.size(), 3);
    const qint64 ms = l[2].section("  ", 1).toLongLong();
    EXPECT_GE(ms, 290);
    EXPECT_LT(ms, 2000);
    QFile::remove(path());
    log.write("Other");
    EXPECT_TRUE(QFile::exists(path())) << "a non-empty mark creates a missing file too";
}

TEST_F(TraceLogFile, NoFolderNoFile)
{
    TraceLog nowhere;
    EXPECT_TRUE(nowhere.fileName().isEmpty());
    nowhere.write("x"); // must not write "trace.log" into the current folder
    EXPECT_FALSE(QFile::exists("trace.log"));
}

TEST_F(TraceLogFile, TwoLogsKeepTheirOwnMarks)
{
    // A second log in another folder: its block and its marks are its own.
    QTemporaryDir other;
    TraceLog second(other.path() + "/");
    log.write("");
    second.write("Alone");
    log.write("Step");
    EXPECT_EQ(lines().size(), 3);
    QFile f(other.filePath("trace.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("Alone  ")) << text.toStdString();
    EXPECT_GT(text.section("  ", 1).trimmed().toLongLong(), 1000000000LL) << "no block was started in it";
}

TEST_F(TraceLogFile, TheProgramsLogGoesWhereStartUpSaid)
{
    // Before start-up names the folder, marks are lost; then they go to that folder's log, and moving
    // the log keeps its time marks.
    SetTraceLogFolder(QString());
    WriteTraceLog("lost");
    // Only tests ask for the log's name: the program writes its marks without needing it.
    EXPECT_TRUE(TraceLogFileName().isEmpty());
    SetTraceLogFolder(dir.path() + "/");
    EXPECT_EQ(TraceLogFileName(), path());
    WriteTraceLog("");
    WriteTraceLog("Step");
    EXPECT_EQ(lines().size(), 3);
    QTemporaryDir other;
    SetTraceLogFolder(other.path() + "/");
    QThread::msleep(50);
    WriteTraceLog("Moved");
    QFile f(other.filePath("trace.log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const qint64 ms = QString::fromUtf8(f.readAll()).section("  ", 1).trimmed().toLongLong();
    EXPECT_GE(ms, 40);
    EXPECT_LT(ms, 100000) << "measured from the last mark in the first folder";
    SetTraceLogFolder(QString());
}

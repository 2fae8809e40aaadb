// "Work from disk" and "Debug Mode" as the program sets them through the binding: the token streams
// go to a file beside the work database and the results stay as they were; a folder that refuses the
// file leaves them in memory and says so; the debug log lists the calls and counts of a batch in the
// work folder, without the texts handed over.
#include "EngineSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace
{

using namespace vx;

// A few cases of two documents, with dictionary words, exclusions and leftovers.
QList<vxtest::Doc> smallCorpus()
{
    const QStringList words { "tax", "war", "peace", "jobs", "the", "of", "income", "labour", "nation", "cut" };
    QList<vxtest::Doc> docs;
    for (qint32 record = 1; record <= 40; ++record)
        for (qint32 variable = 1; variable <= 2; ++variable) {
            QString text;
            for (int w = 0; w < 30 + record % 7; ++w)
                text += words[(record * 7 + w * (variable + 2)) % words.size()] + (w % 9 == 8 ? ".\r\n" : " ");
            docs.push_back({ text, record, variable });
        }
    return docs;
}

// What the program reads of a run: lists, counts, frequencies and numbers of records.
QStringList runResults(EngineHandle h, const QList<vxtest::Doc>& docs, const QString& database, bool onDisk)
{
    ContentAnalysis_Clear(h);
    ContentAnalysis_DbFileName(database, h);
    ContentAnalysis_SetExclusionList("THE\r\nOF", h);
    ContentAnalysis_SetDictionaryCustom("ECON\tTAX\t1\r\nECON\tJOBS\t2\r\nCONFLICT\tWAR\t1\r\n", h);
    ContentAnalysis_SetWorkOnDisk(onDisk, h);
    ContentAnalysis_BeginUpdate(h);
    for (const vxtest::Doc& d : docs)
        ContentAnalysis_ProcessTextString(d.text, d.record, d.variable, false, h);
    ContentAnalysis_EndUpdate(h);
    QString categories, leftovers;
    ContentAnalysis_Categories(h, categories);
    ContentAnalysis_Leftovers(1, 1, h, leftovers);
    QStringList out { categories, leftovers, QString::number(ContentAnalysis_NumberOfTokens(h)),
        QString::number(ContentAnalysis_NumberOfTypes(h)), QString::number(ContentAnalysis_NumberOfExclusionHits(h)) };
    const QString items = categories + "\r\n" + leftovers;
    for (const qint32 record : { 0, 1, 17, 40 }) {
        EngineDoubles f;
        ContentAnalysis_CategoryFrequency(items, record, false, 0, 0, h, f);
        for (double v : f)
            out << QString::number(v, 'g', 17);
        ContentAnalysis_LeftoverFrequency(items, record, false, 0, 0, h, f);
        for (double v : f)
            out << QString::number(v, 'g', 17);
    }
    return out;
}

TEST(EngineOptions, WorkFromDiskKeepsTheTokenStreamsBesideTheWorkDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<vxtest::Doc> docs = smallCorpus();
    vxtest::EngineSession session;
    const EngineHandle h = session.handle();
    const QString database = dir.filePath("verbarix5.db3");
    const QString tokens = dir.filePath("verbarix5.tokens");
    const QString missing = dir.filePath("gone/verbarix5.db3");

    const QStringList inMemory = runResults(h, docs, database, false);
    EXPECT_FALSE(QFileInfo::exists(tokens));
    ASSERT_GT(inMemory.size(), 20);

    struct Case {
        const char* name;
        QString database;
        bool fileExpected;
        bool errorExpected;
    };
    for (const Case& c : { Case { "work folder", database, true, false },
             Case { "folder that does not exist", missing, false, true } }) {
        QString before, after;
        ErrorMessage(before);
        const QStringList onDisk = runResults(h, docs, c.database, true);
        EXPECT_EQ(onDisk, inMemory) << c.name;
        EXPECT_EQ(QFileInfo(tokens).size() > 0, c.fileExpected) << c.name;
        // The library's last error names the file it could not make; a run that could leaves it alone.
        ErrorMessage(after);
        if (c.errorExpected)
            EXPECT_TRUE(after.contains(QStringLiteral("work file ") + dir.filePath("gone/verbarix5.tokens")))
                << qPrintable(after);
        else
            EXPECT_EQ(after, before) << c.name;
    }
    // Read twice from disk, the second run replaces the first one's file.
    EXPECT_EQ(runResults(h, docs, database, true), inMemory);
    EXPECT_TRUE(QFileInfo::exists(tokens));
    // Clearing the instance (the next run's first step) removes its file.
    ContentAnalysis_Clear(h);
    EXPECT_FALSE(QFileInfo::exists(tokens));
}

TEST(EngineOptions, DebugModeLogsTheCallsOfABatchInTheWorkFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString log = dir.filePath("engine-debug.log");
    vxtest::EngineSession session;
    const EngineHandle h = session.handle();
    // Calls before the switch are not logged; the log follows the work database's folder.
    ContentAnalysis_SetCaseSensitive(true, h);
    SetDebugModeIsActive(true);
    ContentAnalysis_DbFileName(dir.filePath("verbarix3.db3"), h);
    ContentAnalysis_SetExclusionList("SECRETWORD\r\nOTHER", h);
    ContentAnalysis_SetWorkOnDisk(true, h);
    ContentAnalysis_BeginUpdate(h);
    for (int k = 1; k <= 3; ++k)
        ContentAnalysis_ProcessTextString(QStringLiteral("private words of document %1.").arg(k), k, 1, false, h);
    ContentAnalysis_EndUpdate(h);
    SetDebugModeIsActive(false);
    // Off again: nothing more is written.
    ContentAnalysis_SetCaseSensitive(false, h);

    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(log);
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* expected : { "debug mode on", "zvCommon_ContentAnalysis_DbFileNameA [instance",
             "zvCommon_ContentAnalysis_SetExclusionListA", "text of 17 bytes, 2 lines",
             "zvCommon_ContentAnalysis_SetWorkOnDisk", "token streams kept in",
             "2 more calls of zvCommon_ContentAnalysis_ProcessText", "zvCommon_ContentAnalysis_EndUpdate",
             "documents: 3", "tokens: 12", "milliseconds to close the batch", "debug mode off" })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << qPrintable(text);
    // Neither the lists nor the documents handed over, nor calls made while the log was off.
    for (const char* absent : { "SECRETWORD", "private", "SetCaseSensitive" })
        EXPECT_FALSE(text.contains(QLatin1String(absent), Qt::CaseInsensitive)) << absent;
    // The calls made for each document are counted, not written one by one (the binding hands a text over
    // as a whole or writes it into the room the engine gives).
    EXPECT_EQ(
        text.count(QRegularExpression(QStringLiteral("\\d  zvCommon_ContentAnalysis_ProcessText\\w+ \\[instance"))), 1)
        << qPrintable(text);
}

} // namespace

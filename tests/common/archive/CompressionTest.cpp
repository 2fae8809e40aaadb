// Reading the encrypted "Data" entry of archives written by 7-Zip (WinZip AES-128).
#include "common/archive/Compression.h"

#include "common/settings/Settings.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Reads fixture archives and checks the text, the return value and the last error message. A
// successful read replaces the caller's text or list; a failed one returns false, leaves it alone
// and records an error that LastCompressionError gives back. That error outlives the call and is
// shared between threads, so the failure cases clear it first. The password is an argument: left
// out or empty it means the default one, and a password kept in the settings takes effect by
// passing the result of archivePassword.
QString archive(const char* name)
{
    return vxtest::fixture(QStringLiteral("common/archive/") + QLatin1String(name));
}

} // namespace

TEST(Compression, ReadsTheDataEntry)
{
    // The first two rows open one archive with an empty and with a written-out password, so the
    // two must mean the same.
    struct Case {
        const char* file;
        const char* password;
        QString text;
    } cases[] = {
        { "default.zip", "", QString::fromUtf8("Server=mail.example.org\r\nUser=Jérôme\r\nPort=993\r\n") },
        { "default.zip", "{D31A9F60-5BE2-4C7D-8E19-2A6F0C4B93D7}",
            QString::fromUtf8("Server=mail.example.org\r\nUser=Jérôme\r\nPort=993\r\n") },
        { "custom.zip", "s3cret", "hello" },
        { "cp1252.zip", "", QString::fromUtf8("café") }, // not UTF-8: read as Windows-1252
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_TRUE(DecompressToString(archive(c.file), text, QString::fromUtf8(c.password)))
            << c.file << ": " << qPrintable(LastCompressionError());
        EXPECT_EQ(text, c.text) << c.file;
    }
    // The entry already in the list must be gone afterwards: 300 lines are expected, not 301.
    QStringList lines { "kept" };
    ASSERT_TRUE(DecompressToStrings(archive("deflated256.zip"), lines, QString()))
        << qPrintable(LastCompressionError());
    ASSERT_EQ(lines.size(), 300);
    EXPECT_EQ(lines[0], "line 1 of the connection data");
    EXPECT_EQ(lines[299], "line 300 of the connection data");
    // The text ends with a line break, yet three lines are expected: the last break adds no empty
    // fourth one.
    ASSERT_TRUE(DecompressToStrings(archive("default.zip"), lines, QString()));
    EXPECT_EQ(lines, QStringList({ "Server=mail.example.org", QString::fromUtf8("User=Jérôme"), "Port=993" }));
}

TEST(Compression, FailuresLeaveTheCallersTextAndSetTheLastError)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("damaged.zip");
    {
        QFile in(archive("default.zip"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The output files are flushed and closed when this block ends, before the cases below
        // open them.
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QByteArray bytes = in.readAll();
        // A zip archive keeps its directory at the end, so the first 120 bytes alone lack it.
        out.write(bytes.left(120));
        // The same archive with one bit of the encrypted data changed.
        QByteArray altered = bytes;
        altered[0x40] = char(altered[0x40] ^ 1);
        QFile tampered(dir.filePath("tampered.zip"));
        ASSERT_TRUE(tampered.open(QIODevice::WriteOnly));
        tampered.write(altered);
    }
    struct Case {
        QString file;
        QString password;
    } cases[] = {
        { archive("custom.zip"), QString() }, // the default password does not open it
        { archive("default.zip"), "wrong" }, // wrong password
        { archive("nodata.zip"), QString() }, // no entry "Data"
        { dir.filePath("missing.zip"), QString() }, // no file
        { damaged, QString() }, // cut short
        { dir.filePath("tampered.zip"), QString() }, // fails its authentication code
        { archive("make_archives.sh"), QString() }, // not a zip at all
    };
    for (const Case& c : cases) {
        // Without this, a message left by the previous case could satisfy the check of the prefix
        // below.
        SetLastCompressionError(QString());
        QStringList lines { "unchanged" };
        EXPECT_FALSE(DecompressToStrings(c.file, lines, c.password)) << qPrintable(c.file);
        EXPECT_EQ(lines, QStringList({ "unchanged" }));
        EXPECT_TRUE(LastCompressionError().startsWith("zvDecompressFromFile error: ")) << qPrintable(c.file);
        QString text = "unchanged";
        EXPECT_FALSE(DecompressToString(c.file, text, c.password));
        EXPECT_EQ(text, "unchanged");
    }
}

TEST(Compression, PasswordComesFromTheSettings)
{
    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    // The file does not exist yet, so the first password read must be the default.
    program.ProgramSettingsFile = dir.filePath("verbarix.ini");
    Settings settings(program, project);
    EXPECT_EQ(archivePassword(settings), QString::fromLatin1(kDefaultArchivePassword));
    QString text;
    // No password given: the default one, what older archives are encrypted with.
    EXPECT_TRUE(DecompressToString(archive("default.zip"), text));
    EXPECT_FALSE(DecompressToString(archive("custom.zip"), text));

    // The setting alone does not change what DecompressToString uses; the calls below pass the
    // password read from it.
    settings.writeString("OPTIONS", "Archive Password", "s3cret");
    EXPECT_EQ(archivePassword(settings), QStringLiteral("s3cret"));
    EXPECT_TRUE(DecompressToString(archive("custom.zip"), text, archivePassword(settings)));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(DecompressToString(archive("default.zip"), text, archivePassword(settings)));

    // A setting that is empty falls back to the default value.
    settings.writeString("OPTIONS", "Archive Password", "");
    EXPECT_EQ(archivePassword(settings), QString::fromLatin1(kDefaultArchivePassword));
    EXPECT_TRUE(DecompressToString(archive("default.zip"), text, archivePassword(settings)));
}

TEST(Compression, ThreadsDoNotTearTheLastError)
{
    QList<QThread*> threads;
    // The thread number is captured by value, because the loop variable changes while the threads
    // are being made.
    for (int t = 0; t < 4; ++t)
        threads.append(QThread::create([t] {
            for (int k = 0; k < 200; ++k) {
                QString text;
                DecompressToString(QStringLiteral("/nonexistent/%1.zip").arg(t), text);
            }
        }));
    for (QThread* t : threads)
        t->start();
    for (QThread* t : threads) {
        // A QThread must have finished before it is deleted; deleting a running one ends the
        // program.
        t->wait();
        delete t;
    }
    const QString last = LastCompressionError();
    // Which thread wrote last is open, so only the part common to the four paths is compared.
    // Seeing it from the main thread also shows that the error is not kept per thread.
    EXPECT_TRUE(last.startsWith("zvDecompressFromFile error: /nonexistent/")) << qPrintable(last);
}

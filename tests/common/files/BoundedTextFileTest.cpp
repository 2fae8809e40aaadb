// Bounded text reading: encodings, line ends cut between the pieces read, and refusals that name the
// file and the limit before anything is read.
#include "common/files/BoundedTextFile.h"
#include "common/TextCodec.h"
#include "common/files/ReadLimits.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{
constexpr FileBound kAmple { qint64(64) << 20, kLargestFileSetting, nullptr };
constexpr qsizetype kPiece = qsizetype(1) << 20; // the reader's piece size

// A file of this many bytes that holds only zeros, made without writing them.
QString sparseFile(const QTemporaryDir& dir, const QString& name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
        return QString();
    return path;
}
} // namespace

// Each encoding as decode8Bit and the UTF-16 marks read it, also where a character or a CR LF is cut
// between two pieces of the read.
TEST(BoundedTextFile, DecodesLikeTheWholeFile)
{
    QTemporaryDir dir;
    const QByteArray longAscii(kPiece - 1, 'a');
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        QStringList lines;
    };
    const QString a1 = QString::fromLatin1(longAscii);
    const Case cases[] = {
        { "empty", "", "", {} },
        { "utf8", "a\xC3\xA9\nb", QString::fromUtf8("a\xC3\xA9\nb"), { QString::fromUtf8("a\xC3\xA9"), "b" } },
        { "bom", "\xEF\xBB\xBFx\r\ny\r\n", "x\r\ny\r\n", { "x", "y" } },
        { "later marks stay", "x\xEF\xBB\xBF", QString::fromUtf8("x\xEF\xBB\xBF"),
            { QString::fromUtf8("x\xEF\xBB\xBF") } },
        { "windows-1252", "caf\xE9\r\x80", QString::fromUtf8("caf\xC3\xA9\r\xE2\x82\xAC"),
            { QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC") } },
        { "utf-16le", QByteArray("\xFF\xFEh\0i\0\n\0", 8), "hi\n", { "hi" } },
        { "utf-16be", QByteArray("\xFE\xFF\0h\0\r\0\r", 8), "h\r\r", { "h", "" } },
        { "blank lines", "\n\na\n\n", "\n\na\n\n", { "", "", "a", "" } },
        // A two-byte character across the first piece's end stays UTF-8.
        { "utf8 cut", longAscii + "\xC3\xA9", a1 + QChar(0xE9), { a1 + QChar(0xE9) } },
        // Invalid UTF-8 only in the second piece makes the whole file Windows-1252.
        { "late 1252", longAscii + "\xC3\xA9\xE9", a1 + QString::fromUtf8("\xC3\x83\xC2\xA9\xC3\xA9"),
            { a1 + QString::fromUtf8("\xC3\x83\xC2\xA9\xC3\xA9") } },
        // CR LF with the CR the last byte of the first piece: one line end, not two.
        { "cr lf cut", longAscii + "\r\nb", a1 + "\r\nb", { a1, "b" } },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(vxtest::writeFile(path, c.bytes));
        QString text;
        QString error;
        ASSERT_TRUE(ReadBoundedText(path, kAmple, text, &error)) << c.name << error.toStdString();
        EXPECT_EQ(text, c.text) << c.name;
        if (!c.bytes.startsWith("\xFF\xFE") && !c.bytes.startsWith("\xFE\xFF"))
            EXPECT_EQ(text, decode8Bit(c.bytes)) << c.name;
        QStringList lines { "left from before" };
        ASSERT_TRUE(ReadBoundedLines(path, kAmple, lines, &error)) << c.name << error.toStdString();
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

// A file beyond its bound is refused unread, with the file, its size and the limit in the message: the
// setting's name or the kind of file. The smaller of a kind's limit and the setting holds.
TEST(BoundedTextFile, RefusesBeyondTheBoundWithAClearMessage)
{
    QTemporaryDir dir;
    const QString big = sparseFile(dir, "big.ini", (qint64(17) << 20) + 1);
    ASSERT_FALSE(big.isEmpty());
    struct Case {
        FileBound bound;
        QString message;
    };
    const Case cases[] = {
        { kSettingsFileBound, big + " is not read: it has 18 MB, more than the 16 MB a settings file may have." },
        { BoundWithin(kModelFileBound, qint64(2) << 20, kLargestFileSetting),
            big + " is not read: it has 18 MB, more than the 2 MB of the setting \"Largest file read\"." },
        { FileBound { qint64(1) << 20, kLargestFileSetting, nullptr },
            big + " is not read: it has 18 MB, more than the 1 MB of the setting \"Largest file read\"." },
    };
    for (const Case& c : cases) {
        QString text = "kept?";
        QString error;
        EXPECT_FALSE(ReadBoundedText(big, c.bound, text, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(text.isEmpty());
        QStringList lines { "x" };
        error.clear();
        EXPECT_FALSE(ReadBoundedLines(big, c.bound, lines, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(lines.isEmpty());
        error.clear();
        EXPECT_FALSE(CheckFileBound(big, c.bound, &error));
        EXPECT_EQ(error, c.message);
    }
    EXPECT_EQ(BoundWithin(kModelFileBound, qint64(1) << 30, kLargestFileSetting).bytes, kModelFileBound.bytes);

    QString text;
    QString error;
    EXPECT_FALSE(ReadBoundedText(dir.filePath("missing.txt"), kAmple, text, &error));
    EXPECT_TRUE(error.startsWith("Cannot read " + dir.filePath("missing.txt") + ": ")) << error.toStdString();
}

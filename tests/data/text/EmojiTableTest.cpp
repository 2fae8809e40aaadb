// The emoji table: which folder's file is read, and how its lines become code points and names.
#include "data/text/EmojiTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vx;

namespace
{

void writeEmojiFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

} // namespace

TEST(EmojiTable, FirstFolderWithAFileWinsAndLinesAreSorted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.path() + "/shared/", program = dir.path() + "/program/", none = dir.path() + "/none/";
    QDir().mkpath(shared);
    QDir().mkpath(program);
    writeEmojiFile(program + "emojis.tab", "\xEF\xBB\xBF\xF0\x9F\x98\x80\tgrinning face\r\n");
    // Characters or decimal code points, in any order; lines without a TAB or an emoji are passed over.
    writeEmojiFile(shared + "emojis.tab",
        "\xEF\xBB\xBF\xF0\x9F\x91\x8D\tthumbs up\r\n128512\tgrinning\r\nno tab here\r\n\tnameless\r\n");

    EmojiTable table = LoadEmojiTable({ none, shared, program });
    // Sorted as text: the line of digits before the line of the emoji.
    EXPECT_EQ(table.codes, QStringList({ "128512", "128077" }));
    EXPECT_EQ(table.names, QStringList({ "grinning", "thumbs up" }));

    table = LoadEmojiTable({ none, program });
    EXPECT_EQ(table.codes, QStringList({ "128512" }));
    EXPECT_EQ(table.names, QStringList({ "grinning face" }));

    table = LoadEmojiTable({ none, QString() });
    EXPECT_TRUE(table.codes.isEmpty() && table.names.isEmpty());
}

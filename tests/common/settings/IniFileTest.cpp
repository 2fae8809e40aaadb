// The INI reader and writer: value encodings, case-insensitive lookup, round-trips and atomic saves.
#include "common/settings/IniFile.h"
#include "common/TextCodec.h"
#include "common/files/BoundedTextFile.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vx::IniFile;

namespace
{

} // namespace

// Integers may be decimal or hexadecimal with 0x, 0X or $, with blanks around them. Anything else
// gives the caller's default, and a boolean is true for any integer but 0.
TEST(IniFile, IntegerAndBooleanEncodings)
{
    struct Case {
        const char* stored;
        int integer; // with default -7
        bool boolean; // with default true
    };
    // Hexadecimal may use all 32 bits: 0xFF000005 comes back as the negative int -16777211. A
    // value needing 33 bits, such as 0x1FFFFFFFF, is refused like 99999999999 rather than cut
    // down.
    const Case cases[] = {
        { "12", 12, true },
        { "0", 0, false },
        { "-3", -3, true },
        { " 7 ", 7, true },
        { "0x1F", 31, true },
        { "0X1f", 31, true },
        { "$1F", 31, true },
        { "0xFF000005", int(0xFF000005u), true },
        { "0x", -7, true },
        { "12a", -7, true },
        { "yes", -7, true },
        { "", -7, true },
        { "99999999999", -7, true },
        { "0x1FFFFFFFF", -7, true },
        { "1.5", -7, true },
    };
    QByteArray text = "[S]\n";
    // Each case gets a key made from its index, k0, k1 and so on, and the second loop relies on
    // the same numbering.
    for (int i = 0; i < int(std::size(cases)); ++i)
        text += "k" + QByteArray::number(i) + "=" + cases[i].stored + "\n";
    IniFile ini;
    ini.parse(QString::fromUtf8(text));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        // The default -7 is the result of no valid entry in the table, so a refused value can't be
        // mistaken for a parsed one.
        EXPECT_EQ(ini.readInteger("S", key, -7), cases[i].integer) << cases[i].stored;
        EXPECT_EQ(ini.readBool("S", key, true), cases[i].boolean) << cases[i].stored;
    }
    // Entry k10 is "yes". The loop reads it with the default true, which can't tell a refusal from
    // a parsed true; the default false can.
    EXPECT_FALSE(ini.readBool("S", "k10", false)) << "a value that is not an integer gives the default";
    EXPECT_EQ(ini.readInteger("S", "missing", 42), 42);
    EXPECT_EQ(ini.readInteger("Missing", "k0", 42), 42);
}

TEST(IniFile, SectionsAndKeysIgnoreCaseAndFirstWins)
{
    IniFile ini;
    ini.parse(QStringLiteral("; comment\n[Verbarix]\nNb Max Item = 5 \nnb max item=6\n[VERBARIX]\nOther=1\n"));
    EXPECT_EQ(ini.readString("verbarix", "NB MAX ITEM", ""), QStringLiteral("5"));
    EXPECT_TRUE(ini.sectionExists("VerBarix"));
    EXPECT_FALSE(ini.valueExists("Verbarix", "Other")) << "the first of two equal sections is the one read";
    // The write has to find the existing entry despite the different case and change it in place,
    // or the read below would still see the first value, 5.
    ini.writeString("VERBARIX", "nb MAX item", "9");
    EXPECT_EQ(ini.readString("Verbarix", "Nb Max Item", ""), QStringLiteral("9"));
    // The key is listed once although the text has it twice, and keeps the spelling of its first
    // line, not that of the write.
    EXPECT_EQ(ini.keys("verbarix"), QStringList { QStringLiteral("Nb Max Item") });
}

TEST(IniFile, LongValuesAreCutAndLineBreaksStayInOneEntry)
{
    IniFile ini;
    const QString longValue(3000, QLatin1Char('x'));
    ini.writeString("S", "Long", longValue);
    EXPECT_EQ(ini.readString("S", "Long", "").size(), IniFile::kMaxValueLength);
    // Written as it is, this value would put [Evil] on a line of its own and the next parse would
    // take it for a section. Each line break becomes one blank instead, CR LF counting as a single
    // break.
    ini.writeString("S", "Multi", "a\r\n[Evil]\nb");
    IniFile again;
    again.parse(ini.toText());
    EXPECT_FALSE(again.sectionExists("Evil"));
    EXPECT_EQ(again.readString("S", "Multi", ""), QStringLiteral("a [Evil] b"));
    ini.writeString("S", "Padded", "  v  ");
    EXPECT_EQ(ini.readString("S", "Padded", ""), QStringLiteral("v"));
}

TEST(IniFile, RewriteKeepsCommentsOrderAndUntouchedLines)
{
    const QString original = QStringLiteral("top=1\n[A]\n; keep me\nx = 1\n\n[B]\ny=2\n");
    IniFile ini;
    ini.parse(original);
    // Without changes the text comes back exactly, including the blanks around "=" and the empty
    // line.
    EXPECT_EQ(ini.toText(), original);
    ini.writeString("A", "z", "3");
    ini.writeString("C", "w", "4");
    ini.deleteKey("B", "Y");
    // The new key z goes right after x, before the empty line that closes section A. Section C is
    // added at the end with an empty line before it, and B keeps its header though its only key is
    // gone.
    EXPECT_EQ(ini.toText(), QStringLiteral("top=1\n[A]\n; keep me\nx = 1\nz=3\n\n[B]\n\n[C]\nw=4\n"));
    ini.eraseSection("a");
    EXPECT_FALSE(ini.sectionExists("A"));
}

TEST(IniFile, ReadsOlderWindows1252FilesAndWritesUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.ini");
    // A lone 0xE9 followed by a line end is not valid UTF-8, which is what tells the reader to use
    // the older code page.
    vxtest::writeFile(path, "[Options]\r\nName=Caf\xE9\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("options", "name", ""), QString::fromUtf8("Café"));
    // These characters don't exist in Windows-1252, so the save can't keep the old encoding, and
    // the untouched Name line has to be converted along with the new one.
    ini.writeString("Options", "Other", QString::fromUtf8("日本"));
    ini.save();
    const QByteArray bytes = vxtest::readFile(path);
    EXPECT_TRUE(vx::isValidUtf8(bytes));
    EXPECT_TRUE(bytes.contains(QString::fromUtf8("Name=Café").toUtf8()));
    EXPECT_EQ(IniFile(path).readString("OPTIONS", "other", ""), QString::fromUtf8("日本"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("old.ini") })
        << "no temporary file is left beside the settings file";
}

TEST(IniFile, FailedSaveRaisesAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString missingFolder = dir.filePath("nope/verbarix.ini");
    // Opening a path that doesn't exist is no error: the object starts empty and only save()
    // raises.
    IniFile ini(missingFolder);
    ini.writeString("S", "k", "v");
    try {
        ini.save();
        FAIL() << "save into a missing folder must fail";
    } catch (const vx::SettingsWriteError& e) {
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Unable to write to ") + missingFolder + QStringLiteral(": ")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("No such file or directory"))) << "the cause is named";
    }
}

// A settings file larger than a settings file may be is not read at all (its keys read as absent) and
// never saved over: the few keys written since would replace all of the user's.
TEST(IniFile, TooLargeFileIsRefusedAndKeptAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("verbarix.ini");
    {
        // The inner block closes the file, and so flushes it, before its stamp is taken and
        // IniFile reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.write("[OPTIONS]\nLanguage=7\n") > 0);
        ASSERT_TRUE(f.resize(vx::kSettingsFileBound.bytes + 1)); // the rest zeros, not written
    }
    const QByteArray stamp = vxtest::fileStamp(path);
    IniFile ini(path);
    // The size is rounded up: one byte over 16 MB is told as 17 MB, so the message never shows two
    // equal numbers.
    EXPECT_EQ(ini.readError(), path + " is not read: it has 17 MB, more than the 16 MB a settings file may have.");
    EXPECT_EQ(ini.readInteger("OPTIONS", "Language", -1), -1);
    // The write itself is accepted in memory; the refusal comes at save(), and the unchanged stamp
    // shows that the file was left alone.
    ini.writeString("OPTIONS", "Language", "8");
    EXPECT_THROW(ini.save(), vx::SettingsWriteError);
    EXPECT_EQ(vxtest::fileStamp(path), stamp);
    EXPECT_TRUE(vx::SettingsFileUnreadableMessage(path, ini.readError()).contains(ini.readError()));

    // Cutting off the one extra byte brings the file to exactly the bound, which is still allowed.
    // The zeros after the first lines don't keep Language from being read.
    ASSERT_TRUE(QFile::resize(path, vx::kSettingsFileBound.bytes));
    EXPECT_EQ(IniFile(path).readError(), QString()) << "a file at the bound is read";
    EXPECT_EQ(IniFile(path).readInteger("OPTIONS", "Language", -1), 7);
}

TEST(IniFile, FloatsFollowTheLocale)
{
    IniFile ini;
    ini.writeFloat("S", "f", 1.25);
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "f", 0), 1.25);
    ini.writeString("S", "bad", "abc");
    // Text that is not a number gives the default, as with integers.
    EXPECT_DOUBLE_EQ(ini.readFloat("S", "bad", 3.5), 3.5);
}

// Python's configparser, an independent INI reader, sees the keys and values we write.
TEST(IniFile, ConfigParserReadsWhatWeWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.ini");
    IniFile ini(path);
    ini.writeString("Verbarix", "Nb Max Item", "25");
    ini.writeBool("Verbarix", "Case sensitive", true);
    ini.writeString("OPTIONS", "Temporary folder", QString::fromUtf8("/tmp/é x"));
    ini.save();
    // The script gets the path as its argument. Interpolation is off so that a percent sign would
    // be plain text, and the keys are asked for in lower case because configparser lowers them,
    // while section names keep their case.
    const auto r = vxtest::runPython(QStringLiteral(R"(
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding='utf-8')
print(c['Verbarix']['nb max item'], c['Verbarix']['case sensitive'], c['OPTIONS']['temporary folder'], sep='|')
)"),
        { path });
    // Checked before the output, so that a Python error is shown with its own message instead of
    // as a text mismatch.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QString::fromUtf8("25|1|/tmp/é x"));
}

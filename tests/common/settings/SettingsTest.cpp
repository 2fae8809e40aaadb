// The layered settings lookup against real program, maker-wide and project options files.
#include "common/settings/Settings.h"
#include "common/environment/ProgramState.h"
#include "common/files/ReadLimits.h"
#include "common/ui/FormState.h"
#include "common/strings/StringUtils.h"

#include "TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>

using namespace vx;

namespace
{

// The file is opened with WriteOnly, which empties it first, so the bytes replace what was there.
// A failed ASSERT_TRUE leaves this helper but not the test that called it; the test goes on with
// the failure recorded. The QFile closes on return, so the bytes are in the file before the
// caller's next read.
void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives each test a fresh folder with a program file and a maker-wide file that disagree on "Nb
// Max Item": 25 in one, 40 in the other, while the tests mostly pass 7 as the default. The number
// that comes back therefore tells which layer answered. No project is open until a test calls
// openProject.
class LayeredSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Opening a file for writing does not create its parent folder, so the folders have to
        // exist before the two files are written below.
        QDir(dir.path()).mkpath("maker");
        QDir(dir.path()).mkpath("shared");
        program.ProgramSettingsFile = dir.filePath("maker/verbarix.ini");
        program.MakerSettingsFile = dir.filePath("maker/quennick.ini");
        // The slash at the end belongs to the value: the tests append a file name straight to this
        // string.
        program.SharedMakerFolder = dir.filePath("shared") + "/";
        writeText(program.ProgramSettingsFile, "[Verbarix]\nNb Max Item=25\nName=program\nFlag=1\n");
        writeText(program.MakerSettingsFile, "[Verbarix]\nNb Max Item=40\n");
    }
    // Naming the file in the project state is what opens the project; settings itself is told
    // nothing. A second call rewrites the same path, so a test can change the project's content
    // halfway.
    void openProject(const QByteArray& content)
    {
        project.ProjectOptionsFile = dir.filePath("project.wpj");
        writeText(project.ProjectOptionsFile, content);
    }
    // Declared first and so destroyed last: the folder is deleted after the members that refer to
    // files in it are gone.
    QTemporaryDir dir;
    ProgramState program;
    ProjectState project;
    // Must stay below program and project, because members are built in the order they are
    // declared. It is also built before SetUp fills in the paths, and tests change those paths
    // later, so they count on Settings looking at the two states at the time of a call.
    Settings settings { program, project };
};

} // namespace

TEST_F(LayeredSettings, WithoutProjectTheFirstFileOrTheDefault)
{
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7), 25);
    // Section and key are found whatever their case.
    EXPECT_EQ(settings.readInteger("VERBARIX", "nb max item", 7), 25);
    EXPECT_EQ(settings.readInteger("Verbarix", "Absent", 7), 7);
    // The last argument, true, asks the maker-wide file instead of the program file, hence 40 and
    // not 25.
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7, true), 40);
    EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QStringLiteral("program"));
    EXPECT_TRUE(settings.readBool("Verbarix", "Flag", false));
    // The same Settings object has just read this file, so the default 7 also shows that values
    // kept from an earlier read are not served once the file is gone.
    QFile::remove(program.ProgramSettingsFile);
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7), 7) << "a missing file reads as all defaults";
}

TEST_F(LayeredSettings, ProjectOverridesForAllKinds)
{
    // The names are written in another case than the lookups use, so the match between layers has
    // to ignore case too.
    openProject("[verbarix]\nNB MAX ITEM=99\nName=project\nFlag=0\n");
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7), 99);
    // The project comes before the maker-wide file as well: 99 wins over its 40.
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7, true), 99);
    EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QStringLiteral("project"));
    // The default passed is the opposite of the expected result, so false can come only from the
    // project's Flag=0, not from the program's Flag=1 or the default.
    EXPECT_FALSE(settings.readBool("Verbarix", "Flag", true));
    EXPECT_EQ(settings.readString("Verbarix", "Absent", "d"), QStringLiteral("d"));
}

TEST_F(LayeredSettings, NonNumericProjectValueLeavesTheProgramValue)
{
    // Neither value fits the type it is read as. The lookup then goes on to the program file
    // rather than to the default: "lots" gives 25, not 7, and "maybe" gives the program's Flag=1,
    // not the false passed in.
    openProject("[Verbarix]\nNb Max Item=lots\nFlag=maybe\n");
    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7), 25);
    EXPECT_TRUE(settings.readBool("Verbarix", "Flag", false));
    // Read as text, the same key is a valid value, so the project's "lots" is returned. Whether a
    // layer is passed over depends on the type asked for.
    EXPECT_EQ(settings.readString("Verbarix", "Nb Max Item", ""), QStringLiteral("lots"));
}

TEST_F(LayeredSettings, WritesGoToBothFiles)
{
    openProject("");
    // Booleans are stored as 1 and 0, first in the program file and then in the open project's
    // file.
    settings.writeBool("Verbarix", "New Flag", true);
    EXPECT_TRUE(vxtest::readFile(program.ProgramSettingsFile).contains("New Flag=1"));
    EXPECT_TRUE(vxtest::readFile(project.ProjectOptionsFile).contains("New Flag=1"));
    settings.writeBool("Verbarix", "New Flag", false);
    EXPECT_TRUE(vxtest::readFile(program.ProgramSettingsFile).contains("New Flag=0"));
    // True moves the first of the two writes to the maker-wide file. The project file gets the key
    // in either case.
    settings.writeString("Verbarix", "Text", "abc", true);
    EXPECT_TRUE(vxtest::readFile(program.MakerSettingsFile).contains("Text=abc"));
    EXPECT_FALSE(vxtest::readFile(program.ProgramSettingsFile).contains("Text=abc"));
    EXPECT_TRUE(vxtest::readFile(project.ProjectOptionsFile).contains("Text=abc"));
    EXPECT_FALSE(QFileInfo::exists(program.SharedMakerFolder + "verbarix.ini"))
        << "only integer writes refresh the copy";
}

TEST_F(LayeredSettings, IntegerWritesRefreshTheSharedCopy)
{
    settings.writeInteger("Verbarix", "Count", 3);
    // The shared copy is compared byte for byte with the program file, so it has to be a copy of
    // the whole file and not just of the key written.
    EXPECT_EQ(
        vxtest::readFile(program.SharedMakerFolder + "verbarix.ini"), vxtest::readFile(program.ProgramSettingsFile));
    // This key goes to the maker-wide file, yet the copy is still expected to match the program
    // file, which does not get the key.
    settings.writeInteger("Verbarix", "Maker Count", 4, true);
    EXPECT_TRUE(vxtest::readFile(program.MakerSettingsFile).contains("Maker Count=4"));
    EXPECT_EQ(
        vxtest::readFile(program.SharedMakerFolder + "verbarix.ini"), vxtest::readFile(program.ProgramSettingsFile))
        << "the copy is the program settings file even when the key went to the maker-wide file";
    EXPECT_EQ(settings.readInteger("Verbarix", "Count", 0), 3);
}

// What a file parsed to is kept between reads, but every change of the file is seen at once: one by
// another program in place or through a new file, of the same size and within the same clock tick.
TEST_F(LayeredSettings, ReadsSeeEveryChangeOfTheFiles)
{
    openProject("[Verbarix]\nName=p1\n");
    struct Step {
        const char* how; // "inplace", "replace" (a new file renamed over it), "ours" (through Settings)
        const char* value;
    };
    // All values are two characters long, so an in-place write leaves the size as it was and only
    // the content differs. The kinds of change are mixed so that a write through Settings is
    // followed by a foreign one and the other way round, and two replacements come in a row.
    const Step steps[] = { { "inplace", "p2" }, { "replace", "p3" }, { "ours", "p4" }, { "inplace", "p5" },
        { "replace", "p6" }, { "replace", "p7" }, { "ours", "p8" } };
    EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QStringLiteral("p1"));
    for (const Step& step : steps) {
        const QByteArray text = QByteArray("[Verbarix]\nName=") + step.value + "\n";
        if (QByteArray(step.how) == "inplace") {
            QFile f(project.ProjectOptionsFile);
            // ReadWrite does not empty the file, so the text is laid over the old bytes of the
            // same file. That gives the intended content only while the old file is no longer than
            // the new text.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write(text), text.size());
        } else if (QByteArray(step.how) == "replace") {
            // A separate IniFile loads and saves the file without going through settings, as
            // another program would.
            IniFile other(project.ProjectOptionsFile);
            other.writeString("Verbarix", "Name", step.value);
            other.save();
        } else {
            settings.writeString("Verbarix", "Name", step.value);
        }
        EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QString::fromLatin1(step.value)) << step.how;
        // A Settings object made just now must agree with the one that has been reading all along,
        // whether parsed files are kept per object or shared between them.
        EXPECT_EQ(Settings(program, project).readString("Verbarix", "Name", "d"), QString::fromLatin1(step.value));
    }
    // The project path stays set while its file is gone, so the read falls through to the program
    // file. The foreign changes never reached that file; it holds "p8" from the last write made
    // through Settings.
    QFile::remove(project.ProjectOptionsFile);
    EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QStringLiteral("p8")) << "our writes went to both files";
}

TEST_F(LayeredSettings, FailedFirstWriteRaisesAndSkipsTheProject)
{
    openProject("");
    // The folder does not exist, so the program file, which is written first, cannot be created.
    program.ProgramSettingsFile = dir.filePath("missing-folder/verbarix.ini");
    EXPECT_THROW(settings.writeString("Verbarix", "K", "v"), SettingsWriteError);
    // The exception has to leave before the second write, or the project would hold a value that
    // the program settings lack.
    EXPECT_FALSE(vxtest::readFile(project.ProjectOptionsFile).contains("K=v"));
}

TEST_F(LayeredSettings, ProjectOnlyOptions)
{
    // With no project open, a read gives an empty string and a write does nothing: it neither
    // marks the project changed nor falls back to the program file.
    EXPECT_EQ(settings.readProjectOption("DATA", "X"), QString());
    settings.writeProjectOption("DATA", "X", "1");
    EXPECT_FALSE(project.ProjectModified);
    EXPECT_FALSE(vxtest::readFile(program.ProgramSettingsFile).contains("X=1"));

    openProject("[DATA]\nY=2\n");
    EXPECT_EQ(settings.readProjectOption("data", "y"), QStringLiteral("2"));
    settings.writeProjectOption("DATA", "X", "1");
    // A write that was stored sets the flag, which tells that the project has changed.
    EXPECT_TRUE(project.ProjectModified);
    EXPECT_EQ(settings.readProjectOption("DATA", "X"), QStringLiteral("1"));

    // A write that fails is not stored and says why; the caller reports it.
    project.ProjectModified = false;
    // The flag was cleared just before because the successful write above left it set; otherwise
    // the last check could not show that a failed write leaves it alone.
    project.ProjectOptionsFile = dir.filePath("missing-folder/p.wpj");
    QString error;
    EXPECT_FALSE(settings.writeProjectOption("DATA", "X", "1", &error));
    // The message is made of the path and the system's own reason for the failure.
    EXPECT_EQ(error, "Unable to write to " + project.ProjectOptionsFile + ": No such file or directory");
    EXPECT_FALSE(project.ProjectModified);
}

TEST_F(LayeredSettings, TwoSettingsKeepToTheirOwnFiles)
{
    // A second program with its own settings files and its own open project: neither sees the
    // other's values, and a project option marks only its own project changed.
    QDir(dir.path()).mkpath("other");
    // SharedMakerFolder is left unset here, so the integer write further down has no folder to
    // refresh a copy in.
    ProgramState otherProgram;
    ProjectState otherProject;
    otherProgram.ProgramSettingsFile = dir.filePath("other/verbarix.ini");
    otherProgram.MakerSettingsFile = dir.filePath("other/quennick.ini");
    otherProject.ProjectOptionsFile = dir.filePath("other/project.wpj");
    writeText(otherProgram.ProgramSettingsFile, "[Verbarix]\nNb Max Item=50\n");
    writeText(otherProject.ProjectOptionsFile, "[DATA]\nY=other\n");
    // Both Settings objects are alive at the same time from here on, so a parsed file or a path
    // shared between them by mistake would show up as the other's value.
    Settings other(otherProgram, otherProject);
    openProject("[DATA]\nY=mine\n");

    EXPECT_EQ(settings.readInteger("Verbarix", "Nb Max Item", 7), 25);
    EXPECT_EQ(other.readInteger("Verbarix", "Nb Max Item", 7), 50);
    EXPECT_EQ(other.readInteger("Verbarix", "Nb Max Item", 7, true), 7) << "its maker-wide file is missing";
    EXPECT_EQ(settings.readProjectOption("DATA", "Y"), QStringLiteral("mine"));
    EXPECT_EQ(other.readProjectOption("DATA", "Y"), QStringLiteral("other"));

    other.writeString("Verbarix", "Name", "second");
    // Written by the other program only; the lookup through settings below still gives its
    // default, 0.
    other.writeInteger("Verbarix", "Count", 9);
    EXPECT_EQ(other.readString("Verbarix", "Name", "d"), QStringLiteral("second"));
    EXPECT_EQ(settings.readString("Verbarix", "Name", "d"), QStringLiteral("program"));
    EXPECT_EQ(settings.readInteger("Verbarix", "Count", 0), 0);
    EXPECT_FALSE(vxtest::readFile(project.ProjectOptionsFile).contains("second"));
    EXPECT_FALSE(QFileInfo::exists(program.SharedMakerFolder + "verbarix.ini"))
        << "the other program has no shared folder, and ours was not written";

    EXPECT_TRUE(other.writeProjectOption("DATA", "X", "1"));
    EXPECT_TRUE(otherProject.ProjectModified);
    EXPECT_FALSE(project.ProjectModified);
    EXPECT_EQ(settings.readProjectOption("DATA", "X"), QString());

    // Closing one project leaves the other's options in force.
    otherProject.ProjectOptionsFile.clear();
    EXPECT_EQ(other.readProjectOption("DATA", "Y"), QString());
    EXPECT_EQ(settings.readProjectOption("DATA", "Y"), QStringLiteral("mine"));
}

TEST(ReadFileSection, Table)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dict.cat");
    // Covers what has to be dropped from a section: an empty line, a line of blanks only and the
    // carriage returns. A section ends at the next header or at the end of the file.
    writeText(path, "[CATEGORIZATION]\r\nA\r\n\r\n  \r\nB\r\n[EXCLUSION]\r\nthe\r\nof\r\n\r\n");
    struct Case {
        const char* header;
        QStringList expected;
    };
    const Case cases[] = {
        { "[CATEGORIZATION]", { "A", "B" } },
        { "[EXCLUSION]", { "the", "of" } },
        { "[SUBSTITUTION]", {} },
    };
    for (const Case& c : cases) {
        // The list starts with an entry to show that the call replaces the content instead of
        // adding to it, also when the section is not found.
        QStringList lines { "stale" };
        ReadFileSection(path, c.header, lines);
        EXPECT_EQ(lines, c.expected) << c.header;
    }
    QStringList lines { "stale" };
    // A missing file counts as one without the section: the list is emptied and nothing is thrown.
    ReadFileSection(dir.filePath("none.cat"), "[EXCLUSION]", lines);
    EXPECT_TRUE(lines.isEmpty());
    // A file that is there but cannot be read is not one without the section: its caller is told why.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cat"));
    // A folder exists under this path but cannot be opened as a file, which makes it a simple case
    // of an unreadable file.
    EXPECT_THROW(ReadFileSection(dir.filePath("folder.cat"), "[EXCLUSION]", lines), FileError);
}

namespace
{

// An item list held in memory for the colour routines. Statistics are kept by item and column, and
// a pair that was never set reads as 0, the same as one set to 0.
struct Words : ItemStatisticsList {
    QStringList words;
    std::map<std::pair<int, int>, double> stats;
    int count() const override { return int(words.size()); }
    QString itemText(int i) const override { return words[i]; }
    double statistic(int i, int n) const override
    {
        auto it = stats.find({ i, n });
        return it == stats.end() ? 0 : it->second;
    }
    void setStatistic(int i, int n, double v) override { stats[{ i, n }] = v; }
};

} // namespace

TEST_F(LayeredSettings, ColorCodesRoundTripAndDeleteDefaults)
{
    // Column 4 is filled from FColors and column 3 from BColors. GOOD has a font colour only, BAD
    // has both and PLAIN has neither, so each item takes a different way through loading and
    // saving.
    openProject("[FColors]\nGOOD=255\nBAD=12\n[BColors]\nBAD=65280\n");
    Words w;
    w.words = { "GOOD", "BAD", "PLAIN" };
    LoadColorCodes(project.ProjectOptionsFile, w);
    EXPECT_EQ(w.statistic(0, 4), 255);
    // GOOD has no BColors key and so gets the window background instead of 0, which is a colour
    // value itself.
    EXPECT_EQ(w.statistic(0, 3), kWindowBackgroundColor);
    EXPECT_EQ(w.statistic(1, 3), 65280);
    EXPECT_EQ(w.statistic(2, 4), 0);

    w.setStatistic(1, 4, 0); // font colour 0 removes the FColors key
    w.setStatistic(1, 3, -1); // background -1 removes the BColors key
    SaveColorCodes(project.ProjectOptionsFile, w);
    const QByteArray written = vxtest::readFile(project.ProjectOptionsFile);
    EXPECT_TRUE(written.contains("GOOD=255"));
    // The search covers the whole file, so BAD must be gone from both sections.
    EXPECT_FALSE(written.contains("BAD="));
    // Only -1 removes a background. PLAIN had no key before the save and now has one with the
    // window background colour.
    EXPECT_TRUE(written.contains("PLAIN=" + QByteArray::number(kWindowBackgroundColor)));
}

TEST_F(LayeredSettings, FormStateRestoresMarkedControls)
{
    QWidget form;
    // The object name of the form is the section in the settings file, and the object names of its
    // controls are the keys.
    form.setObjectName("TestDlg");
    auto* check = new QCheckBox(&form);
    check->setObjectName("Check");
    // The Tag property marks a control as one to save and restore; the control without it further
    // down is passed over both ways.
    check->setProperty("Tag", 1);
    auto* radio = new QRadioButton(&form);
    radio->setObjectName("Radio");
    radio->setProperty("Tag", 1);
    auto* edit = new QLineEdit(&form);
    edit->setObjectName("Edit");
    edit->setProperty("Tag", 1);
    auto* combo = new QComboBox(&form);
    combo->setObjectName("Combo");
    combo->setProperty("Tag", 1);
    // The entries have to be there before the restore, because the stored value is an index into
    // them and cannot be selected in an empty list.
    combo->addItems({ "a", "b", "c" });
    auto* spin = new QSpinBox(&form);
    spin->setObjectName("Spin");
    spin->setProperty("Tag", 1);
    auto* untagged = new QLineEdit(&form);
    untagged->setObjectName("Untagged");

    // Replaces the whole program file. Untagged has a stored value too, so that leaving it alone
    // is a choice by the mark and not for lack of a key.
    writeText(program.ProgramSettingsFile,
        "[TestDlg]\nCheck=0\nRadio=0\nEdit=hello\nCombo=2\nSpin=17\nUntagged=no\nWidth=333\nHeight=222\n");
    // The controls start in states that differ from the stored ones, so a restore that did nothing
    // would be noticed.
    check->setChecked(true);
    radio->setChecked(true);
    untagged->setText("keep");
    RestoreFormState(&form, settings);
    EXPECT_FALSE(check->isChecked()) << "a check box stored as false is unchecked";
    EXPECT_TRUE(radio->isChecked()) << "a radio button stored as false is left alone";
    EXPECT_EQ(edit->text(), QStringLiteral("hello"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(spin->value(), 17);
    EXPECT_EQ(untagged->text(), QStringLiteral("keep"));
    EXPECT_EQ(form.size(), QSize(333, 222));

    check->setChecked(true);
    edit->setText("world");
    SaveFormState(&form, settings);
    const QByteArray saved = vxtest::readFile(program.ProgramSettingsFile);
    EXPECT_TRUE(saved.contains("Check=1"));
    EXPECT_TRUE(saved.contains("Edit=world"));
    // The control shows "keep", but the file still says "no": saving skips unmarked controls and
    // keeps their keys as they were.
    EXPECT_TRUE(saved.contains("Untagged=no"));
}

TEST_F(LayeredSettings, ReaderLimitsComeFromTheSettings)
{
    // Missing, zero or negative settings give the defaults; the others are MB, cells and seconds.
    const ReadLimits defaults;
    // The program file from SetUp has no OPTIONS section, so this is the case where all the
    // settings are missing.
    ReadLimits limits = ReadLimitsFromSettings(settings);
    EXPECT_EQ(limits.fileBytes, defaults.fileBytes);
    EXPECT_EQ(limits.sheetCells, defaults.sheetCells);
    writeText(program.ProgramSettingsFile,
        "[OPTIONS]\nLargest file read=3\nLargest archive content=0\nLargest sheet=1000\nLargest edited document=-2\n"
        "Conversion time limit=9\nQuery time limit=7\n");
    limits = ReadLimitsFromSettings(settings);
    // Megabytes become bytes by a shift of 20 bits: 3 gives 3145728. The number is widened to 64
    // bits before the shift so that large limits do not overflow.
    EXPECT_EQ(limits.fileBytes, qint64(3) << 20);
    EXPECT_EQ(limits.archiveBytes, defaults.archiveBytes);
    EXPECT_EQ(limits.sheetCells, 1000);
    EXPECT_EQ(limits.editorBytes, defaults.editorBytes);
    EXPECT_EQ(limits.conversionSeconds, 9);
    EXPECT_EQ(limits.querySeconds, 7);

    // A file beyond the limit is refused by name, with the limit and its setting; one within passes.
    const QString file = dir.filePath("big.txt");
    // One byte more than 3 MB, 3145729 bytes, which is the smallest file the limit refuses.
    writeText(file, QByteArray((qint64(3) << 20) + 1, 'x'));
    QString error;
    EXPECT_TRUE(CheckFileSize(file, qint64(4) << 20, &error));
    // A missing file passes the size check without a message, so its absence has to be noticed by
    // whoever opens it.
    EXPECT_TRUE(CheckFileSize(dir.filePath("missing.txt"), 1, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(CheckFileSize(file, limits.fileBytes, &error));
    // The size is rounded up: 3 MB and one byte is reported as 4 MB. Rounded down, the message
    // would say that 3 MB is more than 3 MB.
    EXPECT_EQ(error,
        file + QStringLiteral(" is not read: it has 4 MB, more than the 3 MB of the setting \"Largest file read\"."));
}

// The layered settings lookup against real program, maker-wide and project options files.
#include "common/settings/Settings.h"
#include "common/environment/ProgramState.h"
#include "common/files/ReadLimits.h"
#include "common/settings/FormState.h"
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

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class LayeredSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("maker");
        QDir(dir.path()).mkpath("shared");
        programState() = ProgramState {};
        projectState() = ProjectState {};
        programState().ProgramSettingsFile = dir.filePath("maker/verbarix.ini");
        programState().MakerSettingsFile = dir.filePath("maker/quennick.ini");
        programState().SharedMakerFolder = dir.filePath("shared") + "/";
        writeText(programState().ProgramSettingsFile, "[Verbarix]\nNb Max Item=25\nName=program\nFlag=1\n");
        writeText(programState().MakerSettingsFile, "[Verbarix]\nNb Max Item=40\n");
    }
    void TearDown() override
    {
        programState() = ProgramState {};
        projectState() = ProjectState {};
    }
    void openProject(const QByteArray& content)
    {
        projectState().ProjectOptionsFile = dir.filePath("project.wpj");
        writeText(projectState().ProjectOptionsFile, content);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(LayeredSettings, WithoutProjectTheFirstFileOrTheDefault)
{
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7), 25);
    EXPECT_EQ(ReadIniInteger("VERBARIX", "nb max item", 7), 25);
    EXPECT_EQ(ReadIniInteger("Verbarix", "Absent", 7), 7);
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7, true), 40);
    EXPECT_EQ(ReadIniString("Verbarix", "Name", "d"), QStringLiteral("program"));
    EXPECT_TRUE(ReadIniBool("Verbarix", "Flag", false));
    QFile::remove(programState().ProgramSettingsFile);
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7), 7) << "a missing file reads as all defaults";
}

TEST_F(LayeredSettings, ProjectOverridesForAllKinds)
{
    openProject("[verbarix]\nNB MAX ITEM=99\nName=project\nFlag=0\n");
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7), 99);
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7, true), 99);
    EXPECT_EQ(ReadIniString("Verbarix", "Name", "d"), QStringLiteral("project"));
    EXPECT_FALSE(ReadIniBool("Verbarix", "Flag", true));
    EXPECT_EQ(ReadIniString("Verbarix", "Absent", "d"), QStringLiteral("d"));
}

TEST_F(LayeredSettings, NonNumericProjectValueLeavesTheProgramValue)
{
    openProject("[Verbarix]\nNb Max Item=lots\nFlag=maybe\n");
    EXPECT_EQ(ReadIniInteger("Verbarix", "Nb Max Item", 7), 25);
    EXPECT_TRUE(ReadIniBool("Verbarix", "Flag", false));
    EXPECT_EQ(ReadIniString("Verbarix", "Nb Max Item", ""), QStringLiteral("lots"));
}

TEST_F(LayeredSettings, WritesGoToBothFiles)
{
    openProject("");
    WriteIniBool("Verbarix", "New Flag", true);
    EXPECT_TRUE(vxtest::readFile(programState().ProgramSettingsFile).contains("New Flag=1"));
    EXPECT_TRUE(vxtest::readFile(projectState().ProjectOptionsFile).contains("New Flag=1"));
    WriteIniBool("Verbarix", "New Flag", false);
    EXPECT_TRUE(vxtest::readFile(programState().ProgramSettingsFile).contains("New Flag=0"));
    WriteIniString("Verbarix", "Text", "abc", true);
    EXPECT_TRUE(vxtest::readFile(programState().MakerSettingsFile).contains("Text=abc"));
    EXPECT_FALSE(vxtest::readFile(programState().ProgramSettingsFile).contains("Text=abc"));
    EXPECT_TRUE(vxtest::readFile(projectState().ProjectOptionsFile).contains("Text=abc"));
    EXPECT_FALSE(QFileInfo::exists(programState().SharedMakerFolder + "verbarix.ini"))
        << "only integer writes refresh the copy";
}

TEST_F(LayeredSettings, IntegerWritesRefreshTheSharedCopy)
{
    WriteIniInteger("Verbarix", "Count", 3);
    EXPECT_EQ(vxtest::readFile(programState().SharedMakerFolder + "verbarix.ini"),
        vxtest::readFile(programState().ProgramSettingsFile));
    WriteIniInteger("Verbarix", "Maker Count", 4, true);
    EXPECT_TRUE(vxtest::readFile(programState().MakerSettingsFile).contains("Maker Count=4"));
    EXPECT_EQ(vxtest::readFile(programState().SharedMakerFolder + "verbarix.ini"),
        vxtest::readFile(programState().ProgramSettingsFile))
        << "the copy is the program settings file even when the key went to the maker-wide file";
    EXPECT_EQ(ReadIniInteger("Verbarix", "Count", 0), 3);
}

TEST_F(LayeredSettings, FailedFirstWriteRaisesAndSkipsTheProject)
{
    openProject("");
    programState().ProgramSettingsFile = dir.filePath("missing-folder/verbarix.ini");
    EXPECT_THROW(WriteIniString("Verbarix", "K", "v"), SettingsWriteError);
    EXPECT_FALSE(vxtest::readFile(projectState().ProjectOptionsFile).contains("K=v"));
}

TEST_F(LayeredSettings, ProjectOnlyOptions)
{
    EXPECT_EQ(ReadProjectOption("DATA", "X"), QString());
    WriteProjectOption("DATA", "X", "1");
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_FALSE(vxtest::readFile(programState().ProgramSettingsFile).contains("X=1"));

    openProject("[DATA]\nY=2\n");
    EXPECT_EQ(ReadProjectOption("data", "y"), QStringLiteral("2"));
    WriteProjectOption("DATA", "X", "1");
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(ReadProjectOption("DATA", "X"), QStringLiteral("1"));

    // A write that fails is not stored and says why; the caller reports it.
    projectState().ProjectModified = false;
    projectState().ProjectOptionsFile = dir.filePath("missing-folder/p.wpj");
    QString error;
    EXPECT_FALSE(WriteProjectOption("DATA", "X", "1", &error));
    EXPECT_EQ(error, "Unable to write to " + projectState().ProjectOptionsFile + ": No such file or directory");
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST(ReadFileSection, Table)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dict.cat");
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
        QStringList lines { "stale" };
        ReadFileSection(path, c.header, lines);
        EXPECT_EQ(lines, c.expected) << c.header;
    }
    QStringList lines { "stale" };
    ReadFileSection(dir.filePath("none.cat"), "[EXCLUSION]", lines);
    EXPECT_TRUE(lines.isEmpty());
    // A file that is there but cannot be read is not one without the section: its caller is told why.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.cat"));
    EXPECT_THROW(ReadFileSection(dir.filePath("folder.cat"), "[EXCLUSION]", lines), FileError);
}

namespace
{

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
    openProject("[FColors]\nGOOD=255\nBAD=12\n[BColors]\nBAD=65280\n");
    Words w;
    w.words = { "GOOD", "BAD", "PLAIN" };
    LoadColorCodes(projectState().ProjectOptionsFile, w);
    EXPECT_EQ(w.statistic(0, 4), 255);
    EXPECT_EQ(w.statistic(0, 3), kWindowBackgroundColor);
    EXPECT_EQ(w.statistic(1, 3), 65280);
    EXPECT_EQ(w.statistic(2, 4), 0);

    w.setStatistic(1, 4, 0); // font colour 0 removes the FColors key
    w.setStatistic(1, 3, -1); // background -1 removes the BColors key
    SaveColorCodes(projectState().ProjectOptionsFile, w);
    const QByteArray project = vxtest::readFile(projectState().ProjectOptionsFile);
    EXPECT_TRUE(project.contains("GOOD=255"));
    EXPECT_FALSE(project.contains("BAD="));
    EXPECT_TRUE(project.contains("PLAIN=" + QByteArray::number(kWindowBackgroundColor)));
}

TEST_F(LayeredSettings, FormStateRestoresMarkedControls)
{
    QWidget form;
    form.setObjectName("TestDlg");
    auto* check = new QCheckBox(&form);
    check->setObjectName("Check");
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
    combo->addItems({ "a", "b", "c" });
    auto* spin = new QSpinBox(&form);
    spin->setObjectName("Spin");
    spin->setProperty("Tag", 1);
    auto* untagged = new QLineEdit(&form);
    untagged->setObjectName("Untagged");

    writeText(programState().ProgramSettingsFile,
        "[TestDlg]\nCheck=0\nRadio=0\nEdit=hello\nCombo=2\nSpin=17\nUntagged=no\nWidth=333\nHeight=222\n");
    check->setChecked(true);
    radio->setChecked(true);
    untagged->setText("keep");
    RestoreFormState(&form);
    EXPECT_FALSE(check->isChecked()) << "a check box stored as false is unchecked";
    EXPECT_TRUE(radio->isChecked()) << "a radio button stored as false is left alone";
    EXPECT_EQ(edit->text(), QStringLiteral("hello"));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(spin->value(), 17);
    EXPECT_EQ(untagged->text(), QStringLiteral("keep"));
    EXPECT_EQ(form.size(), QSize(333, 222));

    check->setChecked(true);
    edit->setText("world");
    SaveFormState(&form);
    const QByteArray saved = vxtest::readFile(programState().ProgramSettingsFile);
    EXPECT_TRUE(saved.contains("Check=1"));
    EXPECT_TRUE(saved.contains("Edit=world"));
    EXPECT_TRUE(saved.contains("Untagged=no"));
}

TEST_F(LayeredSettings, ReaderLimitsComeFromTheSettings)
{
    // Missing, zero or negative settings give the defaults; the others are MB, cells and seconds.
    const ReadLimits defaults;
    ReadLimits limits = ReadLimitsFromSettings();
    EXPECT_EQ(limits.fileBytes, defaults.fileBytes);
    EXPECT_EQ(limits.sheetCells, defaults.sheetCells);
    writeText(programState().ProgramSettingsFile,
        "[OPTIONS]\nLargest file read=3\nLargest archive content=0\nLargest sheet=1000\nLargest edited document=-2\n"
        "Conversion time limit=9\nQuery time limit=7\n");
    limits = ReadLimitsFromSettings();
    EXPECT_EQ(limits.fileBytes, qint64(3) << 20);
    EXPECT_EQ(limits.archiveBytes, defaults.archiveBytes);
    EXPECT_EQ(limits.sheetCells, 1000);
    EXPECT_EQ(limits.editorBytes, defaults.editorBytes);
    EXPECT_EQ(limits.conversionSeconds, 9);
    EXPECT_EQ(limits.querySeconds, 7);

    // A file beyond the limit is refused by name, with the limit and its setting; one within passes.
    const QString file = dir.filePath("big.txt");
    writeText(file, QByteArray((qint64(3) << 20) + 1, 'x'));
    QString error;
    EXPECT_TRUE(CheckFileSize(file, qint64(4) << 20, &error));
    EXPECT_TRUE(CheckFileSize(dir.filePath("missing.txt"), 1, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(CheckFileSize(file, limits.fileBytes, &error));
    EXPECT_EQ(error,
        file + QStringLiteral(" is not read: it has 4 MB, more than the 3 MB of the setting \"Largest file read\"."));
}

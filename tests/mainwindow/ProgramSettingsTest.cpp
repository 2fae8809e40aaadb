// The program settings: every key of the main window and the settings dialog round-trips through
// "verbarix.ini" and the project options file; absent keys fall back to their defaults or leave
// "current" controls alone; the text-processing block is written only into a project's options file
// with a model.
#include "mainwindow/ProgramSettings.h"
#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/ScriptedDialogs.h"
#include "mainwindow/MainState.h"
#include "mainwindow/WindowSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

class ProgramSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        programState() = ProgramState {};
        projectState() = ProjectState {};
        ResetMainState();
        mainOptions().reset();
        programState().ProgramSettingsFile = dir.filePath("verbarix.ini");
        programState().MakerSettingsFile = dir.filePath("quennick.ini");
        projectState().ProjectOptionsFile = dir.filePath("survey.wpj");
        programState().DictionariesFolder = dir.filePath("Dictionaries/");
        setSettingsWindowLink({});
    }
    void TearDown() override
    {
        programState() = ProgramState {};
        projectState() = ProjectState {};
        mainOptions().reset();
        ResetMainState();
    }
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
};

// A value for every key that differs from its default and from the store's start value.
QVariant changedValue(const SettingsKey& k)
{
    switch (k.kind) {
    case SettingsKey::Bool:
        return k.defaultValue.isValid() ? !k.defaultValue.toBool() : !mainOptions().boolValue(k.target);
    case SettingsKey::Integer:
        return (k.defaultValue.isValid() ? k.defaultValue.toInt() : mainOptions().intValue(k.target)) + 7;
    case SettingsKey::String:
        return QStringLiteral("chars-%1").arg(QLatin1String(k.key));
    }
    return QVariant();
}

} // namespace

TEST_F(ProgramSettingsTest, EveryKeyRoundTripsThroughTheProgramAndProjectFiles)
{
    // A model makes the text-processing block belong to the project's options file.
    QDir().mkpath(programState().DictionariesFolder);
    const QString model = programState().DictionariesFolder + "survey.wmodel";
    write("Dictionaries/survey.wmodel", "model");
    mainState().CurrentModelFile = model;
    QHash<QString, QVariant> expected;
    for (const SettingsKey& k : programSettingsKeys()) {
        if (k.saved == SettingsKey::Never)
            continue;
        const QVariant v = changedValue(k);
        mainOptions().setValue(k.target, v);
        expected.insert(k.target, v);
    }
    mainOptions().setValue("ThesaurusList", 0);
    mainOptions().setValue("ThesaurusName", "<none>");
    SaveProgramSettings(programState().ProgramSettingsFile);
    SaveProgramSettings(projectState().ProjectOptionsFile);

    const IniFile program(programState().ProgramSettingsFile), project(projectState().ProjectOptionsFile);
    for (const SettingsKey& k : programSettingsKeys()) {
        if (k.saved == SettingsKey::Never)
            continue;
        EXPECT_EQ(project.valueExists(k.section, k.key), true) << k.key;
        EXPECT_EQ(program.valueExists(k.section, k.key), k.saved == SettingsKey::Always)
            << k.key << ": the program file never holds the text-processing block";
    }
    EXPECT_EQ(project.readString("Verbarix", "ThesaurusName", ""), "<none>");
    EXPECT_EQ(project.readInteger("Verbarix", "ThesaurusNo", -1), 0);
    EXPECT_EQ(program.readInteger("Verbarix", "Show words", 0), 1);
    EXPECT_EQ(program.readString("Verbarix", "Process name", ""), model);

    // Back into fresh controls: every written key comes back, from either file.
    for (const QString& file : { projectState().ProjectOptionsFile, programState().ProgramSettingsFile }) {
        mainOptions().reset();
        mainState().CurrentModelFile.clear();
        LoadProgramSettings(file, false);
        EXPECT_EQ(mainState().CurrentModelFile, model) << file.toStdString();
        for (const SettingsKey& k : programSettingsKeys()) {
            if (k.saved == SettingsKey::Never
                || (k.saved == SettingsKey::Project && file == programState().ProgramSettingsFile))
                continue;
            if (QLatin1String(k.key) == QLatin1String("Overlap"))
                continue; // read only by the older-keys reader
            if (QLatin1String(k.key) == QLatin1String("Probabilistic") || QLatin1String(k.key) == QLatin1String("Boost Clusters")) {
                // Written, but every load leaves both boxes unchecked.
                EXPECT_FALSE(mainOptions().boolValue(k.target)) << k.key;
                continue;
            }
            EXPECT_EQ(mainOptions().value(k.target), expected.value(k.target))
                << k.key << " from " << file.toStdString();
            if (k.partner)
                EXPECT_EQ(mainOptions().boolValue(k.partner), !expected.value(k.target).toBool()) << k.partner;
        }
    }
}

TEST_F(ProgramSettingsTest, AbsentKeysGiveDefaultsAndLeaveCurrentControlsAlone)
{
    write("survey.wpj", "[Verbarix]\nProcess name=\n");
    // With a project open the default model is not loaded (that would reset the dictionary page).
    setSettingsWindowLink({ nullptr, nullptr, [] { return true; } });
    mainOptions().setValue("CategorizationActive", false);
    mainOptions().setValue("SkipSize", 17);
    mainOptions().setValue("ForceInclude", false);
    mainOptions().setValue("ForceExclude", true);
    mainOptions().setValue("MinStat", 99);
    mainOptions().setValue("PctDecimals", 5);
    mainOptions().setValue("ShowLst", 2);
    LoadProgramSettings(projectState().ProjectOptionsFile, false);
    EXPECT_EQ(mainOptions().intValue("SkipSize"), 17) << "current";
    EXPECT_FALSE(mainOptions().boolValue("ForceInclude")) << "current";
    EXPECT_TRUE(mainOptions().boolValue("ForceExclude")) << "current";
    EXPECT_EQ(mainOptions().intValue("MinStat"), 10);
    EXPECT_EQ(mainOptions().intValue("PctDecimals"), 2);
    EXPECT_EQ(mainOptions().intValue("ShowLst"), 1) << "the reader always shows the included list";
    EXPECT_TRUE(mainOptions().boolValue("ForceIncludeGrayed")) << "no categorization";
    EXPECT_EQ(textReaderOptions().CodeList, ";;");
    EXPECT_EQ(mainState().ProjectScreenMode, 1);
}

TEST_F(ProgramSettingsTest, ProjectBlockNeedsAModelAndTheProjectFile)
{
    mainState().CurrentModelFile.clear();
    SaveProgramSettings(projectState().ProjectOptionsFile);
    EXPECT_FALSE(IniFile(projectState().ProjectOptionsFile).valueExists("Verbarix", "Minimum frequency"));
    mainState().CurrentModelFile = dir.filePath("m.wmodel");
    SaveProgramSettings(dir.filePath("other.ini"));
    EXPECT_FALSE(IniFile(dir.filePath("other.ini")).valueExists("Verbarix", "Minimum frequency"));
    SaveProgramSettings(projectState().ProjectOptionsFile);
    EXPECT_TRUE(IniFile(projectState().ProjectOptionsFile).valueExists("Verbarix", "Minimum frequency"));
}

TEST_F(ProgramSettingsTest, DropPanelThemeAndCodedSegments)
{
    write("verbarix.ini",
        "[Verbarix]\nDrop 1=0\nWordlist=500\nTheme=2\n[MRW]\nSelectedCodes=1\nIncluded=1\n"
        "Code list=[A],[B]\nScreen=2\n");
    mainOptions().setValue("DropPanelHeight", 400);
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    LoadProgramSettings(programState().ProgramSettingsFile, false);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
        "Please note that all content analysis performed on coded documents\r\nwill exclude segments coded "
        "as:\r\n\r\nA,B");
    EXPECT_EQ(mainOptions().intValue("DropPanelWidth"), 100) << "a drop panel of width 0 gets 100";
    EXPECT_EQ(mainOptions().intValue("DropWordListHeight"), 280) << "at most 0.7 of the drop panel's height";
    EXPECT_EQ(mainOptions().intValue("MirrorStyleList"), 2) << "no maker-wide file: the theme of the file";
    EXPECT_TRUE(textReaderOptions().RestrictToCodes);
    EXPECT_FALSE(textReaderOptions().CodeFilterIncludes);
    EXPECT_EQ(textReaderOptions().CodeList, ";A,B;");
    EXPECT_EQ(mainState().ProjectScreenMode, 1) << "Screen is read only from a project options file";

    write("quennick.ini", "[OPTIONS]\nStyle name=Whidbey\n");
    LoadProgramSettings(programState().ProgramSettingsFile, false);
    EXPECT_EQ(mainOptions().intValue("MirrorStyleList"), 11);
    write("quennick.ini", "[OPTIONS]\nStyle name=Unknown style\n");
    LoadProgramSettings(programState().ProgramSettingsFile, false);
    EXPECT_EQ(mainOptions().intValue("MirrorStyleList"), 5);

    write("survey.wpj", "[MRW]\nScreen=2\nSelectedCodes=1\n");
    LoadProgramSettings(projectState().ProjectOptionsFile, false);
    EXPECT_EQ(mainState().ProjectScreenMode, 2);
    EXPECT_EQ(dialogs.shown().size(), 3) << "the note is shown only for the program settings file";
}

TEST_F(ProgramSettingsTest, LegacyKeysAndDictionaryDefaults)
{
    write("old.wpj", "[Verbarix]\nCase sensitive=1\nExclusion=0\nLevel=3\nThesaurusNo=5\nCharacters=-'\n");
    ResetDictionaryPage();
    LoadLegacyTextOptions(IniFile(dir.filePath("old.wpj")));
    EXPECT_TRUE(mainOptions().boolValue("CaseSensitive"));
    EXPECT_FALSE(mainOptions().boolValue("IgnoreCase"));
    EXPECT_FALSE(mainOptions().boolValue("ExclusionActive"));
    EXPECT_EQ(mainOptions().intValue("IncludeLevel"), 3);
    EXPECT_EQ(mainOptions().intValue("ThesaurusList"), 1) << "5 is beyond the thesaurus list";
    EXPECT_EQ(mainOptions().stringValue("ValidChar2"), "-'");

    ResetDictionaryPage();
    EXPECT_EQ(mainOptions().intValue("MinStat"), 30);
    EXPECT_EQ(mainOptions().intValue("NMaxItem"), 300);
    EXPECT_TRUE(mainOptions().boolValue("ExclusionActive"));
    EXPECT_FALSE(mainOptions().boolValue("CaseSensitive"));
    EXPECT_EQ(mainState().CurrentModelFile, "");
}

TEST_F(ProgramSettingsTest, ProjectSettingsChooseTheOptionsExtension)
{
    write("data.dbf", "0");
    LoadProjectSettings(true, false, dir.filePath("data.dbf"));
    EXPECT_EQ(mainState().OptionsExtension, ".opt");
    write("data.WPJ", "[Verbarix]\n");
    LoadProjectSettings(true, false, dir.filePath("data.dbf"));
    EXPECT_EQ(mainState().OptionsExtension, ".WPJ");
}

// The main window's place and start-up options: a stored place is kept, a window without one is
// centred, one whose bottom leaves the screen is fitted and centred vertically; "Internet.no" in the
// program folder wins over the file; a custom temporary folder counts only when it exists. The
// interface choices written at the end read back.
TEST_F(ProgramSettingsTest, WindowPlaceAndInterfaceSettings)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize current(600, 400);
    struct Case {
        const char* stored;
        QRect geometry;
    } cases[] = {
        { "", QRect(200, 200, 600, 400) },
        { "[Verbarix]\nWidth=700\nHeight=500\nTop=10\nLeft=20\n", QRect(20, 10, 700, 500) },
        { "[Verbarix]\nWidth=700\nHeight=500\nTop=600\nLeft=20\n", QRect(20, 150, 700, 500) },
        { "[Verbarix]\nWidth=700\nHeight=900\nTop=50\nLeft=-5\n", QRect(-5, 0, 700, 800) },
        { "[Verbarix]\nHeight=900\nTop=-20\n", QRect(200, -20, 600, 900) },
    };
    for (const Case& c : cases) {
        write("window.ini", c.stored);
        EXPECT_EQ(ReadStartupWindowSettings(dir.filePath("window.ini"), screen, current, false).geometry, c.geometry)
            << c.stored;
    }

    write("window.ini", "[Verbarix]\nDisable Internet=0\n[OPTIONS]\nTemporary folder=" + QFile::encodeName(dir.path())
            + "\nDefault temporary=0\n");
    StartupWindowSettings s = ReadStartupWindowSettings(dir.filePath("window.ini"), screen, current, true);
    EXPECT_FALSE(s.disableInternet);
    EXPECT_TRUE(s.customTempDir);
    EXPECT_EQ(s.tempDir, dir.path());
    programState().ProgramFolder = dir.filePath("prog/");
    QDir().mkpath(programState().ProgramFolder);
    write("prog/Internet.no", "");
    write("window.ini", "[OPTIONS]\nTemporary folder=/nowhere/at/all\nDefault temporary=0\n");
    s = ReadStartupWindowSettings(dir.filePath("window.ini"), screen, current, false);
    EXPECT_TRUE(s.disableInternet);
    EXPECT_FALSE(s.customTempDir);

    SaveInterfaceSettings(dir.filePath("window.ini"), 3082, true);
    const IniFile ini(dir.filePath("window.ini"));
    EXPECT_EQ(ini.readInteger("OPTIONS", "Language", 0), 3082);
    EXPECT_TRUE(ini.readBool("Verbarix", "Disable Internet", false));
    EXPECT_EQ(ini.readString("OPTIONS", "Temporary folder", QString()), "/nowhere/at/all");
    SaveInterfaceSettings(QString(), 9, false);
}

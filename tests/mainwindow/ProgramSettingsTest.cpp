// The program settings: every key of the main window and the settings dialog round-trips through
// "verbarix.ini" and the project options file; absent keys fall back to their defaults or leave
// "current" controls alone; the text-processing block is written only into a project's options file
// with a model.
#include "mainwindow/ui/ProgramSettings.h"
#include "ProgramFixture.h"
#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/userio/ScriptedDialogs.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/WindowSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// The fixture gives a test its own folder, ProgramSession and MainState, which settingsTarget
// bundles for the load and save calls. A test changes options in the store or writes a file, calls
// the load or save function, then checks the store, the states or a freshly opened IniFile. Google
// Test builds a new fixture object for every test, so members do not carry over.
class ProgramSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset runs before the paths are assigned, so whatever it does to the states cannot
        // undo them.
        vxtest::resetProgramStates(session, mainState);
        // The four paths lie in the temporary folder under fixed names. A test supplies one of
        // these files by calling write with the same name, so write("survey.wpj", ...) fills
        // ProjectOptionsFile; a name changed here must change in those calls too.
        session.program().ProgramSettingsFile = dir.filePath("verbarix.ini");
        session.program().MakerSettingsFile = dir.filePath("quennick.ini");
        session.project().ProjectOptionsFile = dir.filePath("survey.wpj");
        // The trailing slash is needed: the round-trip test forms the model's path by plain
        // concatenation, folder + "survey.wmodel".
        session.program().DictionariesFolder = dir.filePath("Dictionaries/");
        // The link is set through a free function and not through the session, so it does not go
        // away with the fixture. Emptying it here keeps a test from meeting the window or callback
        // another test installed, since TearDown leaves it alone.
        setSettingsWindowLink({});
    }
    void TearDown() override
    {
        // The states are replaced by default-made ones and the store is reset. ResetMainState
        // comes last because it is handed the project and should see the blank one.
        session.program() = ProgramState {};
        session.project() = ProjectState {};
        session.optionStore().reset();
        ResetMainState(mainState, session.project(), session.readerOptions());
    }
    // Writes the bytes under a name relative to the temporary folder. WriteOnly truncates, so
    // writing a name again replaces the old content. QFile creates no folders, so a name such as
    // "prog/Internet.no" needs its folder made first. A failed ASSERT leaves just this helper; the
    // calling test goes on.
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // QTemporaryDir deletes the folder and its content when the fixture is destroyed, so tests
    // need not clean up their files.
    QTemporaryDir dir;
    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
};

// The options of the Program Settings dialog that the key table stores.
const char* const kProgramSettingsDialog[]
    = { "isSafeRTFMode", "CheckUpdates", "PctDecimals", "NormEmpty2", "ZeroCells" };

// A value for every key that differs from its default and from the store's start value.
QVariant changedValue(const SettingsKey& k, OptionStore& store)
{
    // Values each key's rule keeps as they are.
    switch (k.rule) {
    // The rule is looked at before the kind. By kind alone, an integer key with the default 1
    // would get 1 + 7 = 8, which a one-or-two rule does not keep, and the round trip would compare
    // against a value that cannot come back.
    case SettingsKey::OneOrTwo:
        return 2;
    case SettingsKey::OneOrZero:
        return 0;
    case SettingsKey::ZeroOrOne:
        return 1;
    case SettingsKey::OneToThree:
        return 3;
    case SettingsKey::SubstringChecks:
        // Both names must be among the DictionaryListItems the round-trip test offers. That list
        // also has fr_FR, left out here so that a load that checks the whole list is noticed.
        return QStringList { "de_DE", "en_US" };
    default:
        break;
    }
    switch (k.kind) {
    case SettingsKey::Bool:
        // A key without a default takes the store's present value as its base, so the call has to
        // come before the key's own option is changed. The result is the opposite of that base.
        return k.defaultValue.isValid() ? !k.defaultValue.toBool() : !store.boolValue(k.target);
    case SettingsKey::Integer:
        // For example, a default of 10 gives 17, and a key without a default whose option holds 5
        // gives 12.
        return (k.defaultValue.isValid() ? k.defaultValue.toInt() : store.intValue(k.target)) + 7;
    case SettingsKey::String:
        // The key's own name is part of the text, so a value saved or loaded under the wrong key
        // does not match.
        return QStringLiteral("chars-%1").arg(QLatin1String(k.key));
    case SettingsKey::Float:
        // A quarter is exact in binary and short as text: a default of 0.5 gives 0.75.
        return (k.defaultValue.isValid() ? k.defaultValue.toDouble() : store.value(k.target).toDouble()) + 0.25;
    }
    // Reached just for a kind outside the four cases; the invalid QVariant then stands for no
    // value.
    return QVariant();
}

} // namespace

// The test runs in three stages: change the options in the store, save the same store to both
// files and check which keys each file has, then load each file into a reset store and compare
// with the expected values.
TEST_F(ProgramSettingsTest, EveryKeyRoundTripsThroughTheProgramAndProjectFiles)
{
    // A model makes the text-processing block belong to the project's options file.
    QDir().mkpath(session.program().DictionariesFolder);
    // The same path goes into CurrentModelFile, is expected under "Process name" in the program
    // file, and must be back in CurrentModelFile after either load.
    const QString model = session.program().DictionariesFolder + "survey.wmodel";
    write("Dictionaries/survey.wmodel", "model");
    mainState.CurrentModelFile = model;
    QHash<QString, QVariant> expected;
    for (const SettingsKey& k : programSettingsKeys()) {
        if (k.saved == SettingsKey::Never)
            continue;
        // The value is worked out before the store is changed, because changedValue may use the
        // store's present value as its base. The expected values are keyed by target, as the store
        // is, so if two keys share a target both sides hold the later value.
        const QVariant v = changedValue(k, session.optionStore());
        session.optionStore().setValue(k.target, v);
        expected.insert(k.target, v);
    }
    session.optionStore().setValue("ThesaurusList", 0);
    session.optionStore().setValue("ThesaurusName", "<none>");
    session.optionStore().setValue("DictionaryListItems", QStringList { "de_DE", "en_US", "fr_FR" });
    // Both saves get the same target, so the file name alone decides whether the text-processing
    // block is written.
    SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);

    const IniFile program(session.program().ProgramSettingsFile), project(session.project().ProjectOptionsFile);
    for (const SettingsKey& k : programSettingsKeys()) {
        if (k.saved == SettingsKey::Never)
            continue;
        // Keys marked Never were skipped above, so the rest must all be in the project file. The
        // program file must have just those marked Always.
        EXPECT_EQ(project.valueExists(k.section, k.key), true) << k.key;
        EXPECT_EQ(program.valueExists(k.section, k.key), k.saved == SettingsKey::Always)
            << k.key << ": the program file never holds the text-processing block";
    }
    EXPECT_EQ(project.readString("Verbarix", "ThesaurusName", ""), "<none>");
    // The fallback -1 differs from the expected 0, so a missing key cannot pass for a stored one.
    // The "Show words" check does the same with 0 against 1.
    EXPECT_EQ(project.readInteger("Verbarix", "ThesaurusNo", -1), 0);
    EXPECT_EQ(program.readInteger("Verbarix", "Show words", 0), 1);
    EXPECT_EQ(program.readString("Verbarix", "Process name", ""), model);

    // Back into fresh controls: every written key comes back, from either file, except that a project's
    // file leaves the Program Settings dialog's options as the program has them.
    for (const QString& file : { session.project().ProjectOptionsFile, session.program().ProgramSettingsFile }) {
        // Without this reset the second pass would find the values loaded by the first, and a key
        // that was not read would still compare equal.
        session.optionStore().reset();
        // The reset comes first, so the list of names must be offered again before the load; the
        // DictionaryList value is a choice of names from it.
        session.optionStore().setValue("DictionaryListItems", QStringList { "de_DE", "en_US", "fr_FR" });
        mainState.CurrentModelFile.clear();
        const bool projectFile = file == session.project().ProjectOptionsFile;
        // Taken after the reset and before the load, so it holds the start values of the dialog's
        // options. Loading the project file must leave exactly these, not the changed values it
        // contains.
        QHash<QString, QVariant> programValues;
        for (const char* name : kProgramSettingsDialog)
            programValues.insert(QLatin1String(name), session.optionStore().value(QLatin1String(name)));
        LoadProgramSettings(settingsTarget(session, mainState), file, false);
        EXPECT_EQ(mainState.CurrentModelFile, model) << file.toStdString();
        if (projectFile)
            EXPECT_EQ(session.optionStore().intValue("ThesaurusList"), 0) << "the project's thesaurus comes back";
        for (const SettingsKey& k : programSettingsKeys()) {
            // A key of the text-processing block is not in the program file, so nothing can come
            // back from there and there is nothing to compare.
            if (k.saved == SettingsKey::Never
                || (k.saved == SettingsKey::Project && file == session.program().ProgramSettingsFile))
                continue;
            if (QLatin1String(k.key) == QLatin1String("Overlap") && !projectFile)
                continue; // in the program's file read only by the older-keys reader
            if (k.rule == SettingsKey::NotRead) {
                // Written, but every load leaves both boxes unchecked.
                EXPECT_FALSE(session.optionStore().boolValue(k.target)) << k.key;
                continue;
            }
            // The lookup goes by the option's name (target), not by the key in the file: the list
            // holds "PctDecimals", while the file calls it "PCT Decimals".
            if (projectFile && programValues.contains(QLatin1String(k.target))) {
                EXPECT_EQ(session.optionStore().value(k.target), programValues.value(QLatin1String(k.target)))
                    << k.key << " is a program setting";
                continue;
            }
            EXPECT_EQ(session.optionStore().value(k.target), expected.value(k.target))
                << k.key << " from " << file.toStdString();
            // A partner is the second option of a pair that excludes each other. It has no
            // expected value of its own: a target loaded as true must leave the partner false, and
            // the other way round.
            if (k.partner) {
                EXPECT_EQ(session.optionStore().boolValue(k.partner), !expected.value(k.target).toBool()) << k.partner;
            }
        }
    }
}

// The project file holds a single, empty key, so the rest are absent. The options get values
// unlike their defaults first, which tells "left alone" (SkipSize stays 17) from "set to the
// default" (MinStat goes from 99 to 10).
TEST_F(ProgramSettingsTest, AbsentKeysGiveDefaultsAndLeaveCurrentControlsAlone)
{
    write("survey.wpj", "[Verbarix]\nProcess name=\n");
    // With a project open the default model is not loaded (that would reset the dictionary page).
    setSettingsWindowLink({ nullptr, nullptr, [] { return true; } });
    // With categorization off, the load is expected to gray the forced inclusion, which
    // ForceIncludeGrayed shows below. ForceInclude and ForceExclude themselves keep their values.
    session.optionStore().setValue("CategorizationActive", false);
    session.optionStore().setValue("SkipSize", 17);
    session.optionStore().setValue("ForceInclude", false);
    session.optionStore().setValue("ForceExclude", true);
    session.optionStore().setValue("MinStat", 99);
    session.optionStore().setValue("PctDecimals", 5);
    session.optionStore().setValue("ShowLst", 2);
    LoadProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile, false);
    EXPECT_EQ(session.optionStore().intValue("SkipSize"), 17) << "current";
    EXPECT_FALSE(session.optionStore().boolValue("ForceInclude")) << "current";
    EXPECT_TRUE(session.optionStore().boolValue("ForceExclude")) << "current";
    EXPECT_EQ(session.optionStore().intValue("MinStat"), 10);
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 5) << "a program setting, not the project's";
    EXPECT_EQ(session.optionStore().intValue("ShowLst"), 1) << "the reader always shows the included list";
    EXPECT_TRUE(session.optionStore().boolValue("ForceIncludeGrayed")) << "no categorization";
    // The list is kept between semicolons, so no codes at all reads as two semicolons and not as
    // empty text; the codes A and B read as ";A,B;".
    EXPECT_EQ(session.readerOptions().CodeList, ";;");
    // The file has no "Screen" key, and the mode is then 1.
    EXPECT_EQ(mainState.ProjectScreenMode, 1);
}

// The order matters: program file, then project file, then a save of the program file. Loaded the
// other way round, the program's values would win merely by coming last, and the test would prove
// nothing.
TEST_F(ProgramSettingsTest, AProjectsOptionsNeverOverwriteAProgramSetting)
{
    // The user's program settings, then a project whose options file carries other values of the same
    // keys (written by another user or an older version), then the quit that writes the program file.
    const struct {
        // The name of the key in the file, not of the option: "PCT Decimals" is the option
        // PctDecimals.
        const char* key;
        const char* program;
        // Differs from the program's value in each row, so a value taken over from the project
        // shows up in the saved file.
        const char* project;
    } rows[] = {
        { "PCT Decimals", "3", "2" },
        { "Safe RTF", "1", "0" },
        { "Auto-update", "0", "1" },
        { "Empty norm", "1", "0" },
        { "Zero Cells", "1", "0" },
        { "Theme", "7", "2" },
        { "Flat Grid", "0", "1" },
    };
    // Both files are built from the same rows. The project's also gets an empty model name, and
    // the link set below reports an open project.
    QByteArray program = "[Verbarix]\n", project = "[Verbarix]\nProcess name=\n";
    for (const auto& r : rows) {
        program += QByteArray(r.key) + '=' + r.program + '\n';
        project += QByteArray(r.key) + '=' + r.project + '\n';
    }
    write("verbarix.ini", program);
    write("survey.wpj", project);
    setSettingsWindowLink({ nullptr, nullptr, [] { return true; } });
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    LoadProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile, false);
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 3)
        << "shown in the settings dialog after the project opened";
    SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
    const IniFile saved(session.program().ProgramSettingsFile);
    for (const auto& r : rows) {
        // The saved file says nothing about how the theme was loaded, so the store is checked
        // instead: 7 from the program file must outlast the project's 2.
        if (QByteArray(r.key) == "Theme")
            EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), 7); // written by the settings dialog itself
        else
            EXPECT_EQ(saved.readString("Verbarix", r.key, QString()), QString::fromLatin1(r.program)) << r.key;
    }
}

// Two conditions are tried one at a time. The first save has the right file but no model, the
// second a model but another file, and the third meets both. "Minimum frequency" stands for the
// whole block.
TEST_F(ProgramSettingsTest, ProjectBlockNeedsAModelAndTheProjectFile)
{
    mainState.CurrentModelFile.clear();
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_FALSE(IniFile(session.project().ProjectOptionsFile).valueExists("Verbarix", "Minimum frequency"));
    mainState.CurrentModelFile = dir.filePath("m.wmodel");
    SaveProgramSettings(settingsTarget(session, mainState), dir.filePath("other.ini"));
    EXPECT_FALSE(IniFile(dir.filePath("other.ini")).valueExists("Verbarix", "Minimum frequency"));
    // The same model as in the save before; just the file name differs, so the block's appearance
    // is due to the file being the project's options file.
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_TRUE(IniFile(session.project().ProjectOptionsFile).valueExists("Verbarix", "Minimum frequency"));
}

// Another model chosen is a change of the project, to be saved with it (it was lost at Leave: the next start
// opened the model before); the same model written again is none.
TEST_F(ProgramSettingsTest, AnotherModelChosenChangesTheProject)
{
    // The model files of this test are not created: the saves work with the path alone.
    mainState.CurrentModelFile = dir.filePath("m1.wmodel");
    // This save puts m1 into the options file as the state to compare with. The flag is cleared
    // afterwards, because whatever this first save did to it is not what is tested.
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    session.project().ProjectFilesChanged = false;
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_FALSE(session.project().ProjectFilesChanged);
    mainState.CurrentModelFile = dir.filePath("m3.wmodel");
    // The file still holds m1 from the saves before, so m3 is a difference and must set the flag.
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_TRUE(session.project().ProjectFilesChanged);
    EXPECT_EQ(IniFile(session.project().ProjectOptionsFile).readString("Verbarix", "Process name", QString()),
        dir.filePath("m3.wmodel"));
    // The program's own settings file is no part of the project.
    session.project().ProjectFilesChanged = false;
    // A model that no save has written yet, so the flag could be set if the save looked at the
    // model alone. It must stay clear because the file written is not the project's.
    mainState.CurrentModelFile = dir.filePath("m4.wmodel");
    SaveProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile);
    EXPECT_FALSE(session.project().ProjectFilesChanged);
}

// A window's option changed with the project open (the KWIC sort) is a change of the project: unsaved, the
// next opening brought back the one of its last save. The window's place and the panels' sizes are not.
TEST_F(ProgramSettingsTest, AWindowOptionChangedIsAChangeOfTheProjectItsLayoutIsNot)
{
    mainState.CurrentModelFile = dir.filePath("m1.wmodel");
    // Saved once with sort 1 so that the file holds a value to differ from; the flag is then
    // cleared to start from a saved project.
    session.optionStore().setValue("KwicDlg.KWICSort", 1);
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    session.project().ProjectFilesChanged = false;
    // The width is changed alone, with the sort still 1, so a flag set by the next save could come
    // from nothing but the layout.
    session.optionStore().setValue("DropPanelWidth", 321);
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_FALSE(session.project().ProjectFilesChanged) << "a panel's size";
    session.optionStore().setValue("KwicDlg.KWICSort", 2);
    SaveProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile);
    EXPECT_TRUE(session.project().ProjectFilesChanged);
    EXPECT_EQ(IniFile(session.project().ProjectOptionsFile).readInteger("Verbarix", "Keyword Sort", 0), 2);
}

TEST_F(ProgramSettingsTest, DropPanelThemeAndCodedSegments)
{
    // What the load should make of it: "Drop 1=0" becomes width 100, "Wordlist=500" is cut to 280,
    // the brackets around the codes go, and the coded segments bring up a note.
    write("verbarix.ini",
        "[Verbarix]\nDrop 1=0\nWordlist=500\nTheme=2\n[MRW]\nSelectedCodes=1\nIncluded=1\n"
        "Code list=[A],[B]\nScreen=2\n");
    // Must be set before the load, which limits the word list by the drop panel's height: 0.7 of
    // 400 is 280, less than the stored 500.
    session.optionStore().setValue("DropPanelHeight", 400);
    // The scripted dialogs record what would be shown, and the scoped object puts them in place
    // for the rest of the test, so the note does not wait for a user.
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped(dialogs);
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    // ASSERT and not EXPECT, because the next check reads element 0, which does not exist if no
    // note was shown.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
        "Please note that all content analysis performed on coded documents\r\nwill exclude segments coded "
        "as:\r\n\r\nA,B");
    EXPECT_EQ(session.optionStore().intValue("DropPanelWidth"), 100) << "a drop panel of width 0 gets 100";
    EXPECT_EQ(session.optionStore().intValue("DropWordListHeight"), 280) << "at most 0.7 of the drop panel's height";
    EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), 2) << "no maker-wide file: the theme of the file";
    EXPECT_TRUE(session.readerOptions().RestrictToCodes);
    // Mind the sense: "Included=1" in the file goes with CodeFilterIncludes being false, which
    // agrees with the note that the segments are excluded.
    EXPECT_FALSE(session.readerOptions().CodeFilterIncludes);
    EXPECT_EQ(session.readerOptions().CodeList, ";A,B;");
    EXPECT_EQ(mainState.ProjectScreenMode, 1) << "Screen is read only from a project options file";

    // The maker-wide file now names a style. "Theme=2" is still in the program file but must give
    // way to it. The list counts from 0, so the last of 18 schemes is 17.
    write("quennick.ini", "[OPTIONS]\nStyle name=Whidbey\n");
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), 17) << "the last of the 18 schemes";
    write("quennick.ini", "[OPTIONS]\nStyle name=Unknown style\n");
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    // A name that is not among the schemes gives item 5; the program file's theme 2 is not used in
    // its place.
    EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), 5);

    write("survey.wpj", "[MRW]\nScreen=2\nSelectedCodes=1\n");
    LoadProgramSettings(settingsTarget(session, mainState), session.project().ProjectOptionsFile, false);
    EXPECT_EQ(mainState.ProjectScreenMode, 2);
    // The program settings file was loaded three times, each time with one note. The project's
    // file also has SelectedCodes=1 but adds none, so the count stays at 3.
    EXPECT_EQ(dialogs.shown().size(), 3) << "the note is shown only for the program settings file";
}

TEST_F(ProgramSettingsTest, LegacyKeysAndDictionaryDefaults)
{
    write("old.wpj", "[Verbarix]\nCase sensitive=1\nExclusion=0\nLevel=3\nThesaurusNo=5\nCharacters=-'\n");
    // The reset gives the options known values, so that what is checked next comes from the older
    // keys.
    ResetDictionaryPage(settingsTarget(session, mainState));
    LoadLegacyTextOptions(settingsTarget(session, mainState), IniFile(dir.filePath("old.wpj")));
    EXPECT_TRUE(session.optionStore().boolValue("CaseSensitive"));
    // The file has one key for two options: "Case sensitive=1" turns CaseSensitive on and
    // IgnoreCase off.
    EXPECT_FALSE(session.optionStore().boolValue("IgnoreCase"));
    EXPECT_FALSE(session.optionStore().boolValue("ExclusionActive"));
    EXPECT_EQ(session.optionStore().intValue("IncludeLevel"), 3);
    EXPECT_EQ(session.optionStore().intValue("ThesaurusList"), 1) << "5 is beyond the thesaurus list";
    EXPECT_EQ(session.optionStore().stringValue("ValidChar2"), "-'");

    // The second reset must undo what the older keys set: ExclusionActive is back on and
    // CaseSensitive off.
    ResetDictionaryPage(settingsTarget(session, mainState));
    // The reset's default is 30, while loading a project file without the key gives 10. The two
    // defaults are separate and must not be merged.
    EXPECT_EQ(session.optionStore().intValue("MinStat"), 30);
    EXPECT_EQ(session.optionStore().intValue("NMaxItem"), 300);
    EXPECT_TRUE(session.optionStore().boolValue("ExclusionActive"));
    EXPECT_FALSE(session.optionStore().boolValue("CaseSensitive"));
    EXPECT_EQ(mainState.CurrentModelFile, "");
}

TEST_F(ProgramSettingsTest, ProjectSettingsChooseTheOptionsExtension)
{
    // With just the data file in the folder there is no project file to go with it, and the
    // extension falls back to ".opt".
    write("data.dbf", "0");
    LoadProjectSettings(settingsTarget(session, mainState), true, false, dir.filePath("data.dbf"));
    EXPECT_EQ(mainState.OptionsExtension, ".opt");
    // A project file with the data file's base name now lies beside it. Its extension is expected
    // exactly as the file spells it, in capitals.
    write("data.WPJ", "[Verbarix]\n");
    LoadProjectSettings(settingsTarget(session, mainState), true, false, dir.filePath("data.dbf"));
    EXPECT_EQ(mainState.OptionsExtension, ".WPJ");
}

// The main window's place and start-up options: a first start fills the primary screen's free area,
// maximised; a stored place comes back in its stored state, kept inside the free area of the screen
// that holds most of it (a screen scaled to half its pixels holds less than the stored size); "Internet.no" in
// the program folder wins over the file; a custom temporary folder counts only when it exists. The
// interface choices written at the end read back.
TEST_F(ProgramSettingsTest, WindowPlaceAndInterfaceSettings)
{
    // Covers x from 0 to 999 and y from 27 to 799. The expected places below follow from these
    // edges, not from a screen that starts at 0.
    const QRect primary(0, 27, 1000, 773); // a panel along the top
    // Joins the primary screen on its right and reaches to x = 2279.
    const QRect second(1000, 0, 1280, 1024);
    const QRect halfScale(0, 0, 960, 540); // 1920 x 1080 at a scale of 2
    struct Case {
        // Content of the settings file. With no Width and Height there is no stored place, and the
        // window fills the primary screen, maximised, even if the file is empty.
        const char* stored;
        QList<QRect> screens;
        // A stored Top of 600 with height 500 becomes 800 - 500 = 300. A size without a place is
        // centred: (1000 - 600) / 2 = 200 and 27 + (773 - 400) / 2 = 213, halves dropped. Left
        // 2100 with width 800 becomes 1000 - 800 = 200 on the primary screen alone, but 2280 - 800
        // = 1480 when the second screen is there.
        QRect geometry;
        // Independent of the place: a stored place with Maximized=1 keeps its geometry as well,
        // and one without the key is not maximised.
        bool maximized;
    } cases[] = {
        { "", { primary }, primary, true },
        { "[Verbarix]\nMaximized=1\n", { primary }, primary, true },
        { "[Verbarix]\nWidth=700\nHeight=500\nTop=40\nLeft=20\n", { primary }, QRect(20, 40, 700, 500), false },
        { "[Verbarix]\nMaximized=1\nWidth=700\nHeight=500\nTop=40\nLeft=20\n", { primary }, QRect(20, 40, 700, 500),
            true },
        { "[Verbarix]\nMaximized=0\nWidth=700\nHeight=500\nTop=600\nLeft=20\n", { primary }, QRect(20, 300, 700, 500),
            false },
        { "[Verbarix]\nWidth=700\nHeight=900\nTop=50\nLeft=-5\n", { primary }, QRect(0, 27, 700, 773), false },
        { "[Verbarix]\nWidth=1062\nHeight=641\nTop=-50\nLeft=-51\n", { halfScale }, halfScale, false },
        { "[Verbarix]\nWidth=600\nHeight=400\n", { primary }, QRect(200, 213, 600, 400), false },
        { "[Verbarix]\nWidth=800\nHeight=600\nTop=100\nLeft=1200\n", { primary, second }, QRect(1200, 100, 800, 600),
            false },
        { "[Verbarix]\nWidth=800\nHeight=600\nTop=100\nLeft=2100\n", { primary }, QRect(200, 100, 800, 600), false },
        { "[Verbarix]\nWidth=800\nHeight=600\nTop=100\nLeft=2100\n", { primary, second }, QRect(1480, 100, 800, 600),
            false },
    };
    for (const Case& c : cases) {
        write("window.ini", c.stored);
        // The screens are passed in and not asked from the system, so the expected places do not
        // depend on the machine.
        const StartupWindowSettings s
            = ReadStartupWindowSettings(dir.filePath("window.ini"), session.program().ProgramFolder, c.screens, false);
        EXPECT_EQ(s.geometry, c.geometry) << c.stored;
        EXPECT_EQ(s.maximized, c.maximized) << c.stored;
    }

    write("window.ini", "[Verbarix]\nDisable Internet=0\n[OPTIONS]\nTemporary folder=" + QFile::encodeName(dir.path())
            + "\nDefault temporary=0\n");
    // The last argument is the opposite of the disableInternet expected, here and in the call
    // after "Internet.no" is made, so the result must come from the file or the marker and not
    // from the argument.
    StartupWindowSettings s
        = ReadStartupWindowSettings(dir.filePath("window.ini"), session.program().ProgramFolder, { primary }, true);
    EXPECT_FALSE(s.disableInternet);
    EXPECT_TRUE(s.customTempDir);
    EXPECT_EQ(s.tempDir, dir.path());
    // Later calls look for "Internet.no" in this folder. It has to be created before write can put
    // the file there; the file is empty, as its presence alone counts.
    session.program().ProgramFolder = dir.filePath("prog/");
    QDir().mkpath(session.program().ProgramFolder);
    write("prog/Internet.no", "");
    write("window.ini", "[OPTIONS]\nTemporary folder=/nowhere/at/all\nDefault temporary=0\n");
    s = ReadStartupWindowSettings(dir.filePath("window.ini"), session.program().ProgramFolder, { primary }, false);
    EXPECT_TRUE(s.disableInternet);
    EXPECT_FALSE(s.customTempDir);

    // Saved over a file that already has other keys. The temporary folder read back below shows
    // that the save leaves keys it does not own in place, even a folder that does not exist.
    SaveInterfaceSettings(dir.filePath("window.ini"), 3082, true);
    const IniFile ini(dir.filePath("window.ini"));
    EXPECT_EQ(ini.readInteger("OPTIONS", "Language", 0), 3082);
    EXPECT_TRUE(ini.readBool("Verbarix", "Disable Internet", false));
    EXPECT_EQ(ini.readString("OPTIONS", "Temporary folder", QString()), "/nowhere/at/all");
    // Called without a file name; nothing is checked after it, the call just has to return.
    SaveInterfaceSettings(QString(), 9, false);
}

// A project's options file read with the window geometry: a maximised main window stays maximised
// whatever the file holds (a new project's file holds no place at all); a window in its normal state
// takes the stored place inside the screen, and is maximised when the file says so.
TEST_F(ProgramSettingsTest, AProjectsOptionsLeaveAMaximisedWindowMaximised)
{
    // The link keeps a pointer to this local window, so it is emptied at the end of the test,
    // before the window is destroyed.
    QWidget window;
    setSettingsWindowLink({ &window, nullptr, [] { return true; } });
    // The real screen is used here, so expected places are relative to it. QRect::right() is left
    // + width - 1, hence right() + 1 - 300 puts a window 300 wide against the right edge.
    const QRect screen = window.screen()->availableGeometry();
    struct Case {
        const char* what;
        bool maximisedBefore;
        QByteArray file;
        bool maximisedAfter;
        // Left empty in the cases that end maximised, where it is not compared.
        QRect normal; // when not maximised after
    } cases[] = {
        { "a new project's file", true, "[OPTIONS]\nCase Panel=33\n", true, {} },
        { "a file left in the normal state", true, "[Verbarix]\nMaximized=0\nWidth=300\nHeight=200\nLeft=10\nTop=20\n",
            true, {} },
        { "a normal window takes the place", false, "[Verbarix]\nMaximized=0\nWidth=300\nHeight=200\nLeft=10\nTop=20\n",
            false, QRect(screen.left() + 10, screen.top() + 20, 300, 200) },
        { "a place beyond the screen comes inside", false,
            "[Verbarix]\nMaximized=0\nWidth=300\nHeight=200\nLeft=90000\nTop=20\n", false,
            QRect(screen.right() + 1 - 300, screen.top() + 20, 300, 200) },
        { "asked to maximise", false, "[Verbarix]\nMaximized=1\nWidth=300\nHeight=200\nLeft=10\nTop=20\n", true, {} },
    };
    for (const Case& c : cases) {
        // Every case starts from the same normal window. The state is cleared before the geometry
        // is set, since the case before may have left the window maximised.
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(screen.left() + 50, screen.top() + 50, 200, 150);
        window.show();
        if (c.maximisedBefore)
            window.showMaximized();
        write("survey.wpj", c.file);
        // The true asks for the window's geometry to be read as well; the other tests here pass
        // false and leave the window alone.
        LoadProgramSettings(settingsTarget(session, mainState), dir.filePath("survey.wpj"), true);
        EXPECT_EQ(window.isMaximized(), c.maximisedAfter) << c.what;
        if (!c.maximisedAfter)
            EXPECT_EQ(window.geometry(), c.normal) << c.what;
    }
    setSettingsWindowLink({});
}

// The window rules of the result windows' keys, each read from a file, then written back.
TEST_F(ProgramSettingsTest, ResultWindowKeysFollowTheirWindowRules)
{
    struct Case {
        const char* what;
        QByteArray file;
        // A case can list options whose key is not in its file, which checks their defaults or
        // what another key derives for them, such as Chart2.Depth being 5.
        QList<std::pair<const char*, QVariant>> after; // option -> value after the load
        // Not a plain echo of the file. In the 2D map "Wall transparent=1" followed by size 6 is
        // written back as 0, because the wall has a size again; in the 3D map transparency is read
        // last, the size is 0, and 1 is written. An empty list means that nothing written is
        // checked.
        QList<std::tuple<const char*, const char*, QString>> written; // section, key -> text written back
    };
    // Where a rule corrects a value, both directions are listed: probability 7 is loaded as 2 and
    // must also be saved as 2, so the file is put right by the next save.
    const QList<Case> cases {
        { "any probability but 1 is two tails, saved as 2", "[Verbarix]\nProbability=7\nRelativeFreq=5\n",
            { { "CrossProbability", 2 }, { "CrossRelativeFreq", 0 } },
            { { "Verbarix", "Probability", "2" }, { "Verbarix", "RelativeFreq", "0" } } },
        { "one tail stays", "[Verbarix]\nProbability=1\nRelativeFreq=1\n",
            { { "CrossProbability", 1 }, { "CrossRelativeFreq", 1 } },
            { { "Verbarix", "Probability", "1" }, { "Verbarix", "RelativeFreq", "1" } } },
        { "2D map: the wall size read after transparency stays; 3D map: transparency last gives 0",
            "[MDS2]\nWall transparent=1\nWall size=6\n[MDS3]\nWall transparent=1\nWall size=6\n",
            { { "Dendrogram.Chart1.BackWallSize", 6 }, { "Dendrogram.Chart1.BackWallClear", true },
                { "Dendrogram.Chart1.LeftWallSize", 6 }, { "Dendrogram.Chart2.BackWallSize", 0 },
                { "Dendrogram.Chart2.BackWallClear", true }, { "Dendrogram.Chart2.BottomWallSize", 6 } },
            { { "MDS2", "Wall transparent", "0" }, { "MDS2", "Wall size", "6" }, { "MDS3", "Wall transparent", "1" } } },
        { "point size alone sizes both ways and the 3D depth", "[MDS2]\nPoint size=9\n[MDS3]\nPoint size=9\n",
            { { "Dendrogram.Chart1.PointerHorizSize", 9 }, { "Dendrogram.Chart1.PointerVertSize", 9 },
                { "Dendrogram.Chart2.PointerHorizSize", 9 }, { "Dendrogram.Chart2.PointerVertSize", 9 },
                { "Dendrogram.Chart2.Depth", 5 } },
            { { "MDS3", "Point size", "9" }, { "MDS3", "Pointer size", "9" } } },
        { "pointer size wins over point size", "[MDS2]\nPoint size=9\nPointer size=3\n",
            { { "Dendrogram.Chart1.PointerHorizSize", 3 }, { "Dendrogram.Chart1.PointerVertSize", 3 } }, {} },
        { "a confidence level without selection becomes item 2", "[Extraction]\nUNK Level=-1\n",
            { { "ExtractionSettings.ConfidenceLevel", 2 } }, { { "Extraction", "UNK Level", "2" } } },
        { "the two unread boxes stay unchecked", "[Verbarix]\nProbabilistic=1\nBoost Clusters=1\n",
            { { "isProbabilistic", false }, { "BoostOption", false } },
            { { "Verbarix", "Probabilistic", "0" }, { "Verbarix", "Boost Clusters", "0" } } },
        { "a dictionary name inside a stored one is checked too; others keep their state",
            "[Spelling]\nDictionaries=en_US_large\tfr_FR\t\n",
            { { "DictionaryList", QStringList { "de_DE", "en_US", "fr_FR" } } },
            { { "Spelling", "Dictionaries",
                "de_DE\ten_US\tfr_FR" } } }, // each name ends in a TAB; the reader trims the last
        { "the phrase window's command: any non-zero type is by cases", "[Verbarix]\nPhrase type=4\n",
            { { "PhraseDlg.MinCases", 1 } }, { { "Verbarix", "Phrase type", "1" } } },
        { "the window definition also sets the retrieval's word window",
            "[Verbarix]\nKWIC Window=12\nKWIC Sentence=1\n",
            { { "KWICwindow.NbWords", 12 }, { "KwicWindowWords", 12 }, { "KwicWithinSentence", true } }, {} },
        { "topic loading: the older section's value wins",
            "[Verbarix]\nTopic Loading=0.2\n[Topics Modeling]\nValue=0.45\n",
            { { "ExtractionSettings.MinWeightSpin", 0.45 } }, { { "Verbarix", "Topic Loading", "0.45" } } },
        { "an occurrence kind beyond the three buttons is none of them; a list without an item takes the first",
            "[Verbarix]\nDichotomy type=7\nType of data=-1\nKeyword List=-1\nKWIC delimitor=-1\n",
            { { "SaveInfoDlg.DichotomyType", 0 }, { "SaveInfoDlg.TypeOfData", 0 }, { "KwicDlg.KWICList", 0 },
                { "KwicDlg.ContextDelimitor", 1 } },
            { { "Verbarix", "Dichotomy type", "0" }, { "Verbarix", "Type of data", "0" } } },
        { "the export dialog's defaults", "[Verbarix]\n",
            { { "SaveInfoDlg.VarPrefix", "WORD" }, { "SaveInfoDlg.UsePrefix", true }, { "SaveInfoDlg.UseWord", false },
                { "SaveInfoDlg.AppendTo", false }, { "SaveInfoDlg.CreateNew", true }, { "SaveInfoDlg.NbVar", 3 },
                { "SaveInfoDlg.DichotomyType", 1 }, { "SaveInfoDlg.OrderByFreq", true } },
            { { "Verbarix", "Variable prefix", "WORD" }, { "Verbarix", "Use prefix", "1" } } },
        { "prox type chooses across all or for each", "[Verbarix]\nProx Type=0\nNb Prox=12\n",
            { { "SelectCloseDlg.isAcrossAll", false }, { "SelectCloseDlg.isForEach", true },
                { "SelectCloseDlg.NbItems", 12 } },
            { { "Verbarix", "Prox Type", "0" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.optionStore().reset();
        session.optionStore().setValue("DictionaryListItems", QStringList { "de_DE", "en_US", "fr_FR", "it_IT" });
        // Checked before the load and absent from the stored names, so de_DE shows that the load
        // adds checks without removing any. "en_US_large" contains "en_US" and checks it, fr_FR
        // matches itself, and it_IT stays unchecked.
        session.optionStore().setValue("DictionaryList", QStringList { "de_DE" });
        QFile::remove(dir.filePath("in.ini"));
        write("in.ini", c.file);
        LoadProgramSettings(settingsTarget(session, mainState), dir.filePath("in.ini"), false);
        for (const auto& [name, value] : c.after)
            EXPECT_EQ(session.optionStore().value(name), value) << name;
        const QString out = dir.filePath("out.wpj");
        // The file of the case before is removed, so a key found below was written by this case's
        // save. It is not the project's options file, so the text-processing block is not written
        // to it.
        QFile::remove(out);
        SaveProgramSettings(settingsTarget(session, mainState), out);
        const IniFile written(out);
        // The fallback "<absent>" is no value any case expects, so a key that was not written
        // fails with a clear text.
        for (const auto& [section, key, text] : c.written)
            EXPECT_EQ(written.readString(section, key, "<absent>"), text) << section << "/" << key;
    }
}

// A window's control bound by name shows the loaded value, and what the user sets is saved.
TEST_F(ProgramSettingsTest, BoundControlsFollowTheStoreBothWays)
{
    // Made with new because the test deletes it midway. The controls are its children and are
    // deleted with it.
    auto* window = new QWidget;
    auto* words = new QSpinBox(window);
    // A spin box clamps values to its range, so 5, 9 and 17 used below must lie within 1 to 50.
    words->setRange(1, 50);
    auto* sentence = new QCheckBox(window);
    auto* context = new QComboBox(window);
    // The items must be there before the load: index 3 of "KWIC delimitor=3" can be selected only
    // if the box has four entries.
    context->addItems({ "None", "Paragraph", "Sentences", "Window of n words" });
    auto* user = new QLineEdit(window);
    bindOptionControl(session.optionStore(), words, "KWICwindow.NbWords");
    bindOptionControl(session.optionStore(), sentence, "KWICwindow.WithinSentence");
    bindOptionControl(session.optionStore(), context, "KwicDlg.ContextDelimitor");
    bindOptionControl(session.optionStore(), user, "KwicDlg.KwicUserWord");
    // Nothing was loaded yet, so binding alone must have brought the store's value into the
    // control.
    EXPECT_EQ(words->value(), 5) << "the key's default";

    write("in.ini", "[Verbarix]\nKWIC Window=9\nKWIC Sentence=1\nKWIC delimitor=3\nUser Keyword=rain*\n");
    LoadProgramSettings(settingsTarget(session, mainState), dir.filePath("in.ini"), false);
    EXPECT_EQ(words->value(), 9);
    EXPECT_TRUE(sentence->isChecked());
    EXPECT_EQ(context->currentIndex(), 3);
    EXPECT_EQ(user->text(), "rain*");

    // The setters stand in for the user. QLineEdit::setText emits textChanged but not textEdited,
    // so a binding that listened to textEdited alone would miss the new word.
    words->setValue(17);
    context->setCurrentIndex(1);
    user->setText("snow");
    // Saved straight after the edits with no step in between to collect values, so the binding
    // itself has to carry them to the store.
    SaveProgramSettings(settingsTarget(session, mainState), dir.filePath("out.ini"));
    const IniFile out(dir.filePath("out.ini"));
    EXPECT_EQ(out.readInteger("Verbarix", "KWIC Window", 0), 17);
    EXPECT_EQ(out.readInteger("Verbarix", "KWIC delimitor", 0), 1);
    EXPECT_EQ(out.readString("Verbarix", "User Keyword", ""), "snow");

    // The store outlives the controls, so a binding has to end with its control. Setting the
    // option afterwards must change the stored value without reaching for the deleted spin box.
    delete window;
    session.optionStore().setValue("KWICwindow.NbWords", 3); // no control left to reach
    EXPECT_EQ(session.optionStore().intValue("KWICwindow.NbWords"), 3);
}

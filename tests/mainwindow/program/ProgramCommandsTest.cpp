// The settings dialog, the start dialog, the help menu, "Import Settings..." and "Leave Verbarix", driven
// through their widgets with the program's folders in a temporary home.
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/environment/ServiceSlot.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "data/project/ProjectFiles.h"
#include "data/text/FieldText.h"
#include "engine/ZV_Common_Interface.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/program/ColorSchemes.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/program/MainCommands.h"
#include "mainwindow/ui/program/ProgramInfo.h"
#include "mainwindow/ui/program/ProgramSettingsDialog.h"
#include "mainwindow/ui/program/StartDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// A project whose "isOpen" the test sets (none is open until a test opens one).
class SwitchableProject : public ProjectAccess
{
public:
    bool open = false;
    bool isOpen() const override { return open; }
};

class ProgramCommandsTest : public ::testing::Test
{
    vx::ScopedService<vx::ProgramWindows> neutralWindows { vx::setProgramWindows }; // no program windows here
protected:
    void SetUp() override
    {
        ResetMainState(mainState, session.project(), session.readerOptions());
        session.optionStore().reset();
        vxtest::useProgramFoldersIn(home.path(), session.program());
        session.program().ProgramFolder = home.filePath("program/");
        QDir().mkpath(session.program().ProgramFolder);
        session.project().ProjectOptionsFile.clear();
        // The program never calls these two setters: they stay for the tests, which drive the dialogs
        // shown without waiting and answer the start dialog's project commands themselves.
        MainCommands::setModalDialogs(false);
        MainCommands::setUrlHandler([this](const QUrl& url) { opened << url.toString(); });
        window = new QWidget;
        commands = new MainCommands(session, mainState, project, window);
        popup = new QMenu(window);
        commands->addToMainPopup(popup);
    }
    void TearDown() override
    {
        delete window;
        MainCommands::setModalDialogs(true);
        MainCommands::setUrlHandler({});
        MainCommands::setStartDialogCommands({});
        session.program().ProgramSettingsFile.clear();
        session.program().MakerSettingsFile.clear();
        session.program().ProgramFolder.clear();
        session.optionStore().reset();
        ResetMainState(mainState, session.project(), session.readerOptions());
    }
    QStringList messages() const { return dialogs.shownTexts(); }

    QTemporaryDir home;
    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
    ScriptedDialogs dialogs;
    ScopedUserDialogs scoped { dialogs };
    SwitchableProject project;
    QWidget* window = nullptr;
    MainCommands* commands = nullptr;
    QMenu* popup = nullptr;
    QStringList opened;
};

} // namespace

TEST(ProgramInfoTest, VersionLabelDropsTrailingZeroParts)
{
    const std::pair<const char*, const char*> cases[] = {
        { "8.0.0", "Version 8" },
        { "8.1", "Version 8.1" },
        { "8.1.0", "Version 8.1" },
        { "8.1.2", "Version 8.1.2" },
        { "8.0.0.1234", "Version 8" },
        { "10.0", "Version 10" },
        { "8.10.0", "Version 8.10" },
        { "", "Version 7.0.2" },
    };
    for (const auto& [version, label] : cases)
        EXPECT_EQ(versionLabel(QLatin1String(version)), QLatin1String(label)) << version;
}

TEST_F(ProgramCommandsTest, ChoosingASchemeWritesItsThreeKeysAndRecoloursEveryWindow)
{
    ProgramSettingsDialog* dialog = commands->settingsDialog();
    QComboBox* list = dialog->MirrorStyleList();
    ASSERT_EQ(list->count(), kColorSchemeCount);
    const int windows10 = list->findText("Windows 10");
    ASSERT_EQ(windows10, 16);
    list->setCurrentIndex(windows10);
    emit list->activated(windows10);

    // No project is open: the program file and the maker-wide file get them at once.
    const IniFile program(session.program().ProgramSettingsFile), maker(session.program().MakerSettingsFile);
    EXPECT_EQ(program.readInteger("Verbarix", "Theme", -1), 16);
    EXPECT_EQ(program.readString("OPTIONS", "Style name", ""), "Windows 10");
    EXPECT_EQ(maker.readInteger("OPTIONS", "Style no", -1), 20);
    EXPECT_FALSE(program.valueExists("OPTIONS", "Style no")) << "the style number is the maker-wide file's";
    // The next start reads the name from the maker-wide file: the choice comes back.
    EXPECT_EQ(maker.readString("OPTIONS", "Style name", ""), "Windows 10");
    session.optionStore().setValue("MirrorStyleList", 5);
    LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
    EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), 16);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgb() & 0xFFFFFF, colorScheme(16).page);
    EXPECT_EQ(schemeTabBackground(16), colorScheme(16).pageBorder) << "the tab background takes the page border";
    EXPECT_EQ(session.optionStore().intValue("ThemeFixedColor"), int(colorScheme(16).gradientEnd));

    // Back to the desktop's look for the other tests.
    applyColorScheme(session.optionStore(), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
}

TEST_F(ProgramCommandsTest, PercentDecimalsSetBothFormatsAndInternetNoForcesTheSwitch)
{
    ProgramSettingsDialog* dialog = commands->settingsDialog();
    bool redraw = false;
    dialog->displayFormatChanged = [&] { redraw = true; };
    dialog->PctDecimals()->setValue(3);
    EXPECT_EQ(session.optionStore().stringValue("PctFormat"), "%3.3f%%");
    EXPECT_EQ(session.optionStore().stringValue("PctNumberFormat"), "%3.3f");
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 3);
    EXPECT_EQ(QString::asprintf(qPrintable(session.optionStore().stringValue("PctFormat")), 12.34567), "12.346%");
    EXPECT_TRUE(redraw);

    dialog->FormActivate();
    EXPECT_TRUE(dialog->DisableInternet()->isEnabled());
    vxtest::writeFile(session.program().ProgramFolder + "Internet.no", "");
    dialog->FormActivate();
    EXPECT_TRUE(dialog->DisableInternet()->isChecked());
    EXPECT_FALSE(dialog->DisableInternet()->isEnabled());
    EXPECT_TRUE(mainState.InternetDisabled);
    EXPECT_TRUE(session.optionStore().boolValue("DisableInternet"));
}

TEST_F(ProgramCommandsTest, TheTemporaryFolderIsWrittenOnEveryCloseAndAChangeAsksForARestart)
{
    struct Case {
        const char* what;
        bool custom; // a custom folder chosen in the dialog
        bool ok; // closed with OK, else with Cancel
        bool written; // the custom folder is what the file holds afterwards
    };
    const QString elsewhere = home.filePath("elsewhere");
    QDir().mkpath(elsewhere);
    const Case cases[] = {
        { "nothing changed, Cancel", false, false, false },
        { "a custom folder chosen, Cancel", true, false, false },
        { "a custom folder chosen, OK", true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        commands->showProgramSettings();
        ProgramSettingsDialog* dialog = commands->settingsDialog();
        ASSERT_TRUE(dialog->isVisible());
        const bool wasCustom = dialog->isCustomTempDir()->isChecked();
        const QString wasFolder = dialog->TempDir()->text();
        if (c.custom) {
            dialog->isCustomTempDir()->setChecked(true);
            dialog->TempDir()->setText(elsewhere);
        }
        if (c.ok)
            dialog->accept();
        else
            dialog->reject();
        // Whatever closed the dialog, the choice it holds then is written; Cancel first put back the
        // one it was shown with.
        const IniFile program(session.program().ProgramSettingsFile);
        const bool custom = c.written || wasCustom;
        EXPECT_EQ(program.readBool("OPTIONS", "Default temporary", custom), !custom);
        EXPECT_EQ(program.readString("OPTIONS", "Temporary folder", "?"), c.written ? elsewhere : wasFolder);
        EXPECT_EQ(messages().contains(
                      "Changes to the temporary folder location will only be implemented after restarting Verbarix"),
            c.written);
    }
}

// Cancel and Escape leave Program Settings without a change: every control, the formats, the scheme and
// the switches the dialog sets are as they were when it was shown; OK keeps the changes.
TEST_F(ProgramCommandsTest, CancelAndEscapePutBackWhatTheDialogWasShownWith)
{
    enum class Way { CancelButton, EscapeKey, OkButton };
    const std::pair<const char*, Way> ways[] = {
        { "Cancel", Way::CancelButton },
        { "Escape", Way::EscapeKey },
        { "OK", Way::OkButton },
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        session.optionStore().reset();
        mainState.InternetDisabled = false;
        session.project().SettingsChanged = false;
        commands->showProgramSettings();
        ProgramSettingsDialog* dialog = commands->settingsDialog();
        ASSERT_TRUE(dialog->isVisible());
        // The default temporary folder is named for what it is on this system.
        EXPECT_EQ(dialog->isWindowsTempDir()->text(), QStringLiteral("System default (%1)").arg(QDir::tempPath()));
        ASSERT_TRUE(dialog->buttons());
        QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
        QPushButton* cancel = dialog->buttons()->button(QDialogButtonBox::Cancel);
        ASSERT_TRUE(ok && cancel);

        const int decimals = dialog->PctDecimals()->value();
        const QString format = session.optionStore().stringValue("PctFormat");
        const int scheme = dialog->MirrorStyleList()->currentIndex();
        auto* zeroCells = dialog->findChild<QCheckBox*>("ZeroCells");
        auto* safeRtf = dialog->findChild<QCheckBox*>("isSafeRTFMode");
        ASSERT_TRUE(zeroCells && safeRtf);
        const bool zero = zeroCells->isChecked();
        const bool safe = session.readerOptions().SafeRtfMode;

        // The user's changes, each through its control.
        dialog->PctDecimals()->setValue(decimals == 4 ? 5 : 4);
        const int other = scheme == 3 ? 4 : 3;
        dialog->MirrorStyleList()->setCurrentIndex(other);
        emit dialog->MirrorStyleList()->activated(other);
        zeroCells->click();
        safeRtf->click();
        dialog->DisableInternet()->click();
        dialog->isCustomTempDir()->setChecked(true);
        ASSERT_NE(session.optionStore().stringValue("PctFormat"), format);
        ASSERT_TRUE(mainState.InternetDisabled);
        ASSERT_TRUE(session.project().SettingsChanged);

        if (way == Way::CancelButton) {
            cancel->click();
        } else if (way == Way::EscapeKey) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog, &escape);
        } else {
            ok->click();
        }
        EXPECT_FALSE(dialog->isVisible());
        const bool kept = way == Way::OkButton;
        EXPECT_EQ(dialog->result(), kept ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog->PctDecimals()->value() == decimals, !kept);
        EXPECT_EQ(session.optionStore().intValue("PctDecimals") == decimals, !kept);
        EXPECT_EQ(session.optionStore().stringValue("PctFormat") == format, !kept);
        EXPECT_EQ(session.optionStore().intValue("MirrorStyleList"), kept ? other : scheme);
        EXPECT_EQ(
            IniFile(session.program().ProgramSettingsFile).readInteger("Verbarix", "Theme", -1), kept ? other : scheme);
        EXPECT_EQ(session.optionStore().boolValue("ZeroCells"), kept ? !zero : zero);
        EXPECT_EQ(session.readerOptions().SafeRtfMode, kept ? !safe : safe);
        EXPECT_EQ(mainState.InternetDisabled, kept);
        EXPECT_EQ(session.optionStore().boolValue("DisableInternet"), kept);
        EXPECT_EQ(session.optionStore().boolValue("isCustomTempDir"), kept);
        EXPECT_EQ(session.optionStore().boolValue("isWindowsTempDir"), !kept);
        EXPECT_EQ(session.project().SettingsChanged, kept) << "the RTF mode marks the results stale only when kept";
        session.readerOptions().SafeRtfMode = false;
    }
    applyColorScheme(session.optionStore(), 0);
}

// OK writes the settings file at once: a program that is then killed (never quits) starts again with
// what the user confirmed. Cancel and Escape write none of the dialog's changes. A file that cannot be
// written is named.
TEST_F(ProgramCommandsTest, OkWritesTheSettingsAtOnceAndCancelWritesNone)
{
    enum class Way { OkButton, CancelButton, EscapeKey };
    const std::pair<const char*, Way> ways[] = {
        { "OK", Way::OkButton },
        { "Cancel", Way::CancelButton },
        { "Escape", Way::EscapeKey },
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        session.optionStore().reset();
        QFile::remove(session.program().ProgramSettingsFile);
        commands->showProgramSettings();
        ProgramSettingsDialog* dialog = commands->settingsDialog();
        ASSERT_TRUE(dialog->isVisible());
        auto* zeroCells = dialog->findChild<QCheckBox*>("ZeroCells");
        ASSERT_TRUE(zeroCells);
        const int decimals = dialog->PctDecimals()->value() == 3 ? 4 : 3;
        const bool zero = zeroCells->isChecked();
        dialog->PctDecimals()->setValue(decimals);
        zeroCells->click();
        if (way == Way::OkButton) {
            dialog->buttons()->button(QDialogButtonBox::Ok)->click();
        } else if (way == Way::CancelButton) {
            dialog->buttons()->button(QDialogButtonBox::Cancel)->click();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog, &escape);
        }
        ASSERT_FALSE(dialog->isVisible());
        const bool kept = way == Way::OkButton;
        // The file as a next start reads it, with no quit in between.
        const IniFile program(session.program().ProgramSettingsFile);
        EXPECT_EQ(program.readInteger("Verbarix", "PCT Decimals", -1), kept ? decimals : -1);
        EXPECT_EQ(program.readBool("Verbarix", "Zero Cells", zero), kept ? !zero : zero);
        session.optionStore().reset();
        LoadProgramSettings(settingsTarget(session, mainState), session.program().ProgramSettingsFile, false);
        EXPECT_EQ(session.optionStore().intValue("PctDecimals"), kept ? decimals : 2);
        EXPECT_EQ(session.optionStore().boolValue("ZeroCells"), kept && !zero);
        EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    }

    // The settings file's place is a folder: OK says so, naming it, and the dialog still closes.
    QFile::remove(session.program().ProgramSettingsFile);
    QDir().mkpath(session.program().ProgramSettingsFile);
    commands->showProgramSettings();
    ProgramSettingsDialog* dialog = commands->settingsDialog();
    dialog->PctDecimals()->setValue(4);
    dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().startsWith("The program settings could not be saved"))
        << messages().first().toStdString();
    EXPECT_TRUE(messages().first().contains(session.program().ProgramSettingsFile)) << messages().first().toStdString();
}

// The hidden "Debug Mode" box switches the engine's log: the calls made while it is checked go to the
// work folder's "engine-debug.log"; Cancel puts the box back, and the log is off again.
TEST_F(ProgramCommandsTest, DebugModeBoxSwitchesTheEngineLog)
{
    ASSERT_TRUE(LoadEngineLibrary(true));
    commands->showProgramSettings();
    ProgramSettingsDialog* dialog = commands->settingsDialog();
    auto* debugMode = dialog->findChild<QCheckBox*>("isDebugMode");
    ASSERT_TRUE(debugMode);
    EXPECT_FALSE(debugMode->isVisible()) << "hidden, as the settings dialog has it";
    const EngineHandle h = ContentAnalysis_Create();
    debugMode->setChecked(true);
    ContentAnalysis_DbFileName(home.filePath("verbarix9.db3"), h);
    ContentAnalysis_SetCaseSensitive(true, h);
    dialog->buttons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(debugMode->isChecked());
    ContentAnalysis_SetAcceptNumericalCharacters(true, h);
    ContentAnalysis_Destroy(h);

    QFile log(home.filePath("engine-debug.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    for (const char* expected : { "debug mode on", "zvCommon_ContentAnalysis_SetCaseSensitive", "debug mode off" })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("SetAcceptNumericalCharacters"))) << text.toStdString();
}

TEST_F(ProgramCommandsTest, WebItemsOpenTheirAddressesUnlessTheInternetIsForbidden)
{
    const QStringList web { "VerbarixHomePage1", "MenuItem6", "EmailQuennickLabs1", "CheckforUpdates1" };
    mainState.InternetDisabled = true;
    for (const QString& name : web) {
        dialogs.clear();
        QAction* a = commands->action(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
        EXPECT_EQ(messages(), QStringList { "Internet connection forbidden!" }) << name.toStdString();
    }
    EXPECT_TRUE(opened.isEmpty());
    dialogs.clear();
    commands->AddRemoveLanguages();
    EXPECT_EQ(messages(), QStringList { "Internet connection forbidden!" });

    mainState.InternetDisabled = false;
    for (const QString& name : web.mid(0, 3))
        commands->action(name)->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened.at(2).startsWith("mailto:"));
    // No help installed: said so, nothing opened; the changes of the version are a page of the help.
    for (const char* name : { "MenuItem4", "Whatsnewinv601" }) {
        dialogs.clear();
        commands->action(name)->trigger();
        EXPECT_EQ(messages(), QStringList { "The help of Verbarix is not installed." }) << name;
    }
    EXPECT_EQ(opened.size(), 3);
    vxtest::writeFile(session.program().ProgramFolder + "help/index.html", "<html></html>");
    commands->action("MenuItem4")->trigger();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(session.program().ProgramFolder + "help/index.html").toString());
    // Even with the Internet forbidden, the version's changes open from the installed help.
    mainState.InternetDisabled = true;
    dialogs.clear();
    commands->action("Whatsnewinv601")->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(session.program().ProgramFolder + "help/whatsnew.html").toString());
}

TEST(ProgramInfoTest, WhatsNewNamesTheProgramsOwnVersion)
{
    EXPECT_EQ(whatsNewCaption("0.1"), "What's new in version 0.1?");
    EXPECT_EQ(whatsNewCaption("2.3.1"), "What's new in version 2.3.1?");
    EXPECT_EQ(whatsNewCaption(""), "What's new?");
}

// Ctrl+1 and Ctrl+2 of the start dialog: centred on the first or the second monitor, the main window
// maximized from 1 or from 10 pixels into the second; nothing with one monitor.
TEST(StartDialogMonitors, KeysCentreOnTheirMonitor)
{
    const QList<QRect> two { QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024) };
    const QSize dialog(400, 300);
    const struct {
        int key;
        QList<QRect> monitors;
        bool moves;
        QPoint at;
        int mainLeft;
    } cases[] = {
        { 1, two, true, QPoint(760, 390), 1 },
        { 2, two, true, QPoint(1920 + 440, 362), 1930 },
        // The second monitor left of the primary one.
        { 2, { QRect(0, 0, 1920, 1080), QRect(-1600, 100, 1600, 900) }, true, QPoint(-1600 + 600, 100 + 300), -1590 },
        { 1, { QRect(0, 0, 1920, 1080) }, false, {}, 0 },
        { 2, { QRect(0, 0, 1920, 1080) }, false, {}, 0 },
        { 3, two, false, {}, 0 },
    };
    for (const auto& c : cases) {
        const std::optional<MonitorMove> m = monitorMove(c.key, c.monitors, dialog);
        ASSERT_EQ(m.has_value(), c.moves) << c.key;
        if (!m)
            continue;
        EXPECT_EQ(m->dialog, c.at) << c.key;
        EXPECT_EQ(m->mainWindowLeft, c.mainLeft) << c.key;
    }
}

// "Display startup screen" shows the key the start reads: a start dialog hidden by the key showed the box
// ticked, and only unticking and ticking it brought the dialog back.
TEST_F(ProgramCommandsTest, TheStartupBoxMirrorsTheDisplayKey)
{
    for (const bool display : { false, true }) {
        session.settings().writeBool(QStringLiteral("OPTIONS"), QStringLiteral("Display startup"), display);
        commands->showProgramSettings();
        ProgramSettingsDialog* dialog = commands->settingsDialog();
        ASSERT_TRUE(dialog->isVisible());
        auto* box = dialog->findChild<QCheckBox*>("DisplayStartup");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->isChecked(), display);
        dialog->reject();
        EXPECT_EQ(startDialogWanted(session.settings(), false), display) << "Cancel leaves the key as it was";
    }
}

TEST_F(ProgramCommandsTest, StartDialogKeepsItsRulesForOpenReopenAndTheDisplayKey)
{
    bool projectOpen = false;
    int opens = 0;
    QStringList recent;
    StartDialogCommands c;
    c.openProject = [&] { ++opens; }; // the user cancels the open dialog
    c.newProject = [] {};
    c.recentProjects = [&] { return recent; };
    c.reopenProject = [&](const QString&) { projectOpen = true; };
    c.projectOpen = [&] { return projectOpen; };
    MainCommands::setStartDialogCommands(c);

    EXPECT_TRUE(startDialogWanted(session.settings(), false));
    EXPECT_FALSE(startDialogWanted(session.settings(), true)) << "a project is open";
    commands->showStartDialogIfWanted(false);
    StartDialog* start = commands->startDialog();
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(start->ReopenBtn()->isEnabled()) << "no recent projects";

    start->OpenBtn()->click();
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(start->isVisible()) << "a cancelled open leaves the dialog shown";

    // One monitor (offscreen): Ctrl+1 and Ctrl+2 leave the dialog and the main window where they are.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    const QPoint at = start->pos();
    const QRect mainAt = window->geometry();
    for (const Qt::Key key : { Qt::Key_1, Qt::Key_2 }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(start, &press);
    }
    EXPECT_EQ(start->pos(), at);
    EXPECT_EQ(window->geometry(), mainAt);

    // "Don't show this dialog in the future" is written at once, before the dialog closes.
    start->Show()->click();
    EXPECT_FALSE(IniFile(session.program().ProgramSettingsFile).readBool("OPTIONS", "Display startup", true));
    EXPECT_FALSE(startDialogWanted(session.settings(), false));
    start->Show()->click();
    EXPECT_TRUE(IniFile(session.program().ProgramSettingsFile).readBool("OPTIONS", "Display startup", false));

    recent << home.filePath("survey.qpj");
    start->FormActivate();
    EXPECT_TRUE(start->ReopenBtn()->isEnabled());
    ASSERT_EQ(start->recentMenu()->actions().size(), 1);
    start->recentMenu()->actions().first()->trigger();
    EXPECT_TRUE(projectOpen);
    EXPECT_FALSE(start->isVisible()) << "reopening a project closes the dialog";

    // Not shown again while "Display startup" is off.
    session.settings().writeBool("OPTIONS", "Display startup", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    commands->showStartDialogIfWanted(false);
    EXPECT_EQ(commands->startDialog(), nullptr);
}

TEST_F(ProgramCommandsTest, ImportSettingsReadsTheOptionsMemberOfAPackageAndRefusesAFolderName)
{
    if (!vxtest::pythonHasModule("zipfile"))
        GTEST_SKIP() << "python3 is missing";
    const QString good = home.filePath("good.qpj"), bad = home.filePath("bad.qpj");
    // Packages made by Python's zipfile, not by our writer.
    const auto result = vxtest::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('MRWProj.DBF', b'not read')
    z.writestr('MRWProj.wpj', '[Verbarix]\nPCT Decimals=6\nCGridlines=1\n')
with zipfile.ZipFile(sys.argv[2], 'w') as z:
    z.writestr('../MRWProj.wpj', '[Verbarix]\nPCT Decimals=8\n')
)",
        { good, bad });
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    session.program().WorkTempFolder = session.program().WorkFolder + "MRW_Temp/";

    commands->importSettings(good);
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 6);
    EXPECT_TRUE(session.optionStore().boolValue("CGrid"));
    EXPECT_TRUE(session.project().ProjectOptionsFile.isEmpty()) << "the project is not opened";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('|').toStdString();

    commands->importSettings(bad);
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 6) << "nothing read from the refused member";
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains("../MRWProj.wpj")) << messages().first().toStdString();
    EXPECT_FALSE(QFileInfo::exists(session.program().WorkFolder + "MRWProj.wpj"));

    // A plain options file is read as it is.
    vxtest::writeFile(home.filePath("other.wpj"), "[Verbarix]\nPCT Decimals=4\n");
    commands->importSettings(home.filePath("other.wpj"));
    EXPECT_EQ(session.optionStore().intValue("PctDecimals"), 4);
    session.program().WorkTempFolder.clear();
}

TEST_F(ProgramCommandsTest, LeaveReportsSettingsThatCannotBeWritten)
{
    project.open = true;
    // The settings file's place is a folder: it cannot be written.
    QDir().mkpath(session.program().ProgramSettingsFile);
    commands->CloseBtnClick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith("The program settings could not be saved"))
        << messages().first().toStdString();
    EXPECT_TRUE(messages().first().contains(session.program().ProgramSettingsFile)) << messages().first().toStdString();
}

TEST_F(ProgramCommandsTest, CommandsOfUnregisteredWindowsAreDisabled)
{
    project.open = true;
    session.project().TextVariables = QStringList { "TEXT" };
    commands->refreshCommands();
    for (const char* name : { "FilterCases", "Editdocument1", "CaseDescBtn" })
        EXPECT_FALSE(commands->action(QLatin1String(name))->isEnabled()) << name;
    commands->FilterButtonClick(); // no window: nothing happens
    commands->EditBtnClick();
    EXPECT_TRUE(messages().isEmpty());
}

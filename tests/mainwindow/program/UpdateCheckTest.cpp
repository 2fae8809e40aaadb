// The update check against control files served by Python's http.server on 127.0.0.1: a newer version, the
// same version, a server that is down, and the Internet switched off each give their message; the check
// writes its log in the user's settings folder and nothing in the program folder.
#include "mainwindow/program/UpdateCheck.h"
#include "TestSupport.h"
#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/userio/ScriptedDialogs.h"
#include "common/userio/UserDialogs.h"
#include "engine/run/ProgramSession.h"
#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"
#include "mainwindow/ui/ProgramSettings.h"
#include "mainwindow/ui/program/MainCommands.h"
#include "mainwindow/ui/program/WebUpdateDialog.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vx;

namespace
{

// Listening on port 0 makes the system choose an unused port. The probe is destroyed on return,
// which releases the number so that the Python server can bind it.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Gives paths only, so two listings show files added or removed but not changed contents. Hidden
// files are included so that a dot file counts as well.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order, and the lists are compared element by element.
    files.sort();
    return files;
}

class UpdateCheckTest : public ::testing::Test
{
protected:
    // Everything the checks need is in place before the test body runs: the folders, the served
    // files and a server that answers. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override
    {
        vxtest::useProgramFoldersIn(home.path(), session.program());
        // The slash at the end is needed, because file names are appended straight to
        // ProgramFolder, as on the next line.
        session.program().ProgramFolder = home.filePath("program/");
        vxtest::writeFile(session.program().ProgramFolder + "verbarix", "program");
        // 8.2.0 is above the 8.1.0 that check() passes as the running version. The 8.1 of same.inf
        // equals it, because a missing last part counts as 0.
        vxtest::writeFile(served.filePath("newer.inf"), "[Verbarix]\nVersion=8.2.0\nPage=https://verbarix.example.org/8.2\n");
        vxtest::writeFile(served.filePath("same.inf"), "[Verbarix]\nVersion=8.1\n");
        vxtest::writeFile(served.filePath("other.txt"), "<html>not a control file</html>");
        port = freePort();
        server.setWorkingDirectory(served.path());
        server.start("/usr/bin/python3", { "-m", "http.server", QString::number(port), "--bind", "127.0.0.1" });
        // This only tells that the process runs. Python may still be loading and not yet
        // listening, hence the connection attempts that follow.
        ASSERT_TRUE(server.waitForStarted(10000));
        // Ready once it answers a connection.
        ASSERT_TRUE(vxtest::waitUntil(
            [this] {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, quint16(port));
                return s.waitForConnected(200);
            },
            20000));
        // Taken last, after the program file was written, so that TearDown compares with the state
        // just before the test body.
        programFiles = filesBelow(session.program().ProgramFolder);
    }
    void TearDown() override
    {
        // Does nothing when a test has already stopped the server itself.
        server.kill();
        server.waitForFinished(5000);
        EXPECT_EQ(filesBelow(session.program().ProgramFolder), programFiles)
            << "nothing is written in the program folder";
    }
    QString address(const QString& file) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(file); }

    // Runs the dialog to its end and answers the messages it showed.
    QStringList check(const QString& url)
    {
        // Texts of an earlier check in the same test would otherwise be counted in the list
        // returned here.
        dialogs.clear();
        WebUpdateDialog dialog(session.program(), session.settings());
        dialog.show();
        // A null url makes the dialog take the address from the settings; the second argument is
        // the version that the control file is compared with.
        dialog.startCheck(url, "8.1.0");
        EXPECT_TRUE(vxtest::waitUntil([&] { return dialog.updateDone(); }, 60000)) << url.toStdString();
        if (url.contains(".inf")) {
            EXPECT_FALSE(dialog.progressBar()->isVisible()) << "no bar for a control file (.INF)";
        }
        // The result is not used, since the EXPECT on the next line reports a dialog that stayed
        // open.
        vxtest::waitUntil([&] { return !dialog.isVisible(); }, 5000);
        EXPECT_FALSE(dialog.isVisible()) << "the timer closes the dialog once the check has ended";
        return dialogs.shownTexts();
    }

    QTemporaryDir home, served;
    // The test's own program objects, as main makes them.
    ProgramSession session;
    MainState mainState;
    QProcess server;
    int port = 0;
    QStringList programFiles;
    ScriptedDialogs dialogs;
    // Built from dialogs, so it must stay declared after it: members are made in the order of
    // declaration and destroyed in reverse.
    ScopedUserDialogs scoped { dialogs };
};

} // namespace

TEST(UpdateControlFileTest, VersionsCompareAsNumbers)
{
    // As text or as a decimal fraction 8.10 would come before 8.9; part by part, 10 is above 9.
    EXPECT_GT(compareVersions("8.10", "8.9"), 0);
    EXPECT_EQ(compareVersions("8.1", "8.1.0"), 0);
    EXPECT_LT(compareVersions("8.0.9", "8.1"), 0);
    UpdateInfo info;
    EXPECT_TRUE(parseUpdateControlFile("[Verbarix]\nVersion=9.0\nPage=x\n", info));
    EXPECT_EQ(info.page, "x");
    // A version that is not a number makes the whole control file invalid, just as a missing
    // section does.
    EXPECT_FALSE(parseUpdateControlFile("[Verbarix]\nVersion=nine\n", info));
    EXPECT_FALSE(parseUpdateControlFile("<html></html>", info));
}

TEST_F(UpdateCheckTest, EachOutcomeGivesItsMessage)
{
    const QStringList newer = check(address("newer.inf"));
    ASSERT_EQ(newer.size(), 1) << newer.join('|').toStdString();
    EXPECT_TRUE(newer.first().contains("8.2.0")) << newer.first().toStdString();
    EXPECT_TRUE(newer.first().contains("https://verbarix.example.org/8.2"));

    // Comparing whole lists checks the text and also that it was the only message.
    EXPECT_EQ(check(address("same.inf")), QStringList { "No new version available" });

    // This file is served successfully, so the check has to refuse it by its contents. The
    // gone.inf below is not in the served folder, and the server answers 404.
    const QStringList notControl = check(address("other.txt"));
    ASSERT_EQ(notControl.size(), 1);
    EXPECT_TRUE(notControl.first().endsWith("\r\n\rUpdate discontinued")) << notControl.first().toStdString();

    const QStringList missing = check(address("gone.inf"));
    ASSERT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.first().contains("gone.inf")) << missing.first().toStdString();
    EXPECT_TRUE(missing.first().endsWith("Update discontinued"));

    // One space is neither null nor a usable address, so the message names the setting to fill in.
    const QStringList none = check(QString(" "));
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none.first().contains("Update address")) << none.first().toStdString();

    // Has to come after the checks above, which need the server. The same address that gave the
    // newer version now finds nobody listening.
    server.kill();
    server.waitForFinished(5000);
    const QStringList down = check(address("newer.inf"));
    ASSERT_EQ(down.size(), 1);
    EXPECT_TRUE(down.first().endsWith("Update discontinued")) << down.first().toStdString();

    // The log and the date of the last check are the user's.
    const QByteArray log = vxtest::readFile(UpdateCheck::logFile(session.program()));
    // The message came from the second check, so the later failed checks must have left it in the
    // log.
    EXPECT_TRUE(log.contains("No new version available"));
    EXPECT_TRUE(UpdateCheck::logFile(session.program()).startsWith(session.program().MakerDataFolder));
    EXPECT_TRUE(IniFile(session.program().ProgramSettingsFile).valueExists("VerbarixUpdate", "Date"));
}

TEST_F(UpdateCheckTest, TheAddressComesFromTheSettingsAndTheInternetSwitchStopsTheCommand)
{
    // Written through the session and read back through a newly made Settings, so the address has
    // to reach what a new object reads.
    session.settings().writeString("OPTIONS", "Update address", address("same.inf"));
    EXPECT_EQ(updateAddress(Settings(session.program(), session.project())), address("same.inf"));
    EXPECT_EQ(check(QString()), QStringList { "No new version available" });

    QWidget window;
    ProjectAccess noProject;
    MainCommands commands(session, mainState, noProject, &window);
    // Set after commands was made, so the switch has to be read when the command runs and not when
    // the object is built.
    mainState.InternetDisabled = true;
    dialogs.clear();
    commands.checkForUpdates();
    EXPECT_EQ(dialogs.shownTexts(), QStringList { "Internet connection forbidden!" });
    // The command has to stop before it makes a dialog below its window, not merely close one
    // again.
    EXPECT_TRUE(window.findChildren<WebUpdateDialog*>().isEmpty());
}

// No check is started here: the progress and cancel calls are made directly, so the result does
// not depend on the network.
TEST_F(UpdateCheckTest, CancelAnswersTheNextProgressQueryAndCloses)
{
    WebUpdateDialog dialog(session.program(), session.settings());
    dialog.show();
    EXPECT_FALSE(dialog.cancelRequested());
    dialog.showFileProgress("verbarix-8.2.tar", 100, 10);
    EXPECT_TRUE(dialog.progressBar()->isVisible()) << "a file other than a control file shows the bar";
    EXPECT_EQ(dialog.fileLabel()->text(), "File progress: verbarix-8.2.tar");
    // One call does three things, tested below: it sets the flag that cancelRequested() returns,
    // turns the button into Close and hides the dialog.
    dialog.cancelOrClose();
    EXPECT_TRUE(dialog.cancelRequested());
    EXPECT_EQ(dialog.cancelButton()->text(), "Close");
    EXPECT_FALSE(dialog.isVisible());
}

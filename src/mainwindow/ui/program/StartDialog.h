// The start dialog shown at the main window's first paint when no project is open, and the splash
// window that doubles as the About box.
#pragma once

#include <QDialog>
#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace vx
{
class OptionStore;
class Session;
class Settings;
struct MainState;
}

namespace vx
{

// What the start dialog asks of the project commands (the data window's, through the data layer). The
// defaults: NewProjectCommand, an open-file dialog with OpenTheFile, RecentProjectMenuEntries and
// ReopenFile; tests install their own.
struct StartDialogCommands {
    std::function<void()> newProject;
    std::function<void()> openProject;
    std::function<QStringList()> recentProjects;
    std::function<void(const QString&)> reopenProject;
    std::function<bool()> projectOpen;
};
StartDialogCommands defaultStartDialogCommands(Session& session);

// Should the start dialog be shown at the first paint: no project open and "Display startup" of
// "OPTIONS" in the settings set (true when absent).
bool startDialogWanted(const Settings& settings, bool projectOpen);

// Where Ctrl+1 (key 1) or Ctrl+2 (key 2) put the start dialog and the main window's left edge (the main
// window is then maximized there), for the monitors' geometries, the first being the primary one.
// Nothing with fewer than two monitors or another key.
struct MonitorMove {
    QPoint dialog;
    int mainWindowLeft = 0;
};
std::optional<MonitorMove> monitorMove(int key, const QList<QRect>& monitors, QSize dialogSize);

class StartDialog : public QDialog
{
    Q_OBJECT
public:
    // "Show at start-up" goes into the option store, and into the settings when the user changes it.
    StartDialog(
        const StartDialogCommands& commands, OptionStore& options, Settings& settings, QWidget* parent = nullptr);

    void FormActivate();
    void CreateBtnClick();
    void OpenBtnClick();
    void ReopenBtnClick();
    // "Don't show this dialog in the future": writes "Display startup" at once.
    void ShowClick();

    QPushButton* CreateBtn() const { return createBtn_; }
    QPushButton* OpenBtn() const { return openBtn_; }
    QPushButton* ReopenBtn() const { return reopenBtn_; }
    QCheckBox* Show() const { return show_; }
    QMenu* recentMenu() const { return recent_; }

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+1 and Ctrl+2 move the dialog and the main window to the first or the second monitor.
    void keyPressEvent(QKeyEvent* event) override;

private:
    StartDialogCommands commands_;
    OptionStore& options_;
    Settings& settings_;
    QPushButton* createBtn_ = nullptr;
    QPushButton* openBtn_ = nullptr;
    QPushButton* reopenBtn_ = nullptr;
    QCheckBox* show_ = nullptr;
    QMenu* recent_ = nullptr;
};

// What the About box's web link reads: the internet switch of the main window's state, the program
// folder (whose information link the address carries) and the maker's page the link opens.
struct AboutLink {
    const MainState* state = nullptr;
    QString programFolder;
    QString makerPage;
    // The folders the picture's menu opens beside the program folder: the user's settings folder and
    // the per-user folder shared with the maker's other programs (empty: that item is disabled).
    QString userConfigurationFolder;
    QString globalConfigurationFolder;
};

// The splash window: the product picture and version; as the About box it also shows OK and the link.
class SplashWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SplashWindow(bool aboutBox, QWidget* parent = nullptr, const AboutLink& link = {});
    QLabel* versionLabel() const { return label_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the current translation's credit to its translator, or hides the label when it has none.
    void showTranslatorCredit();
    QLabel* label_ = nullptr;
    QLabel* thanks_ = nullptr;
};

} // namespace vx

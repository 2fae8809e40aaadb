// "Monitoring Settings": what the open project watches for new cases (a folder of documents, the data
// file it came from, its online source), "Check Now", and the silent check when a project opens.
#pragma once

#include "import/Monitoring.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace vx
{

class Session;
class Settings;

class MonitorDialog : public QDialog
{
    Q_OBJECT
public:
    // The settings and checks are those of the session's open project.
    explicit MonitorDialog(Session& session, QWidget* parent = nullptr);

    // Fills the controls from the open project's [MONITOR] keys.
    void LoadMonitoringInfo();
    // Writes the controls' choices (the "Ok" button).
    void SaveMonitoringInfo();
    // One check in the mode the radio buttons show; answers the cases appended.
    int Monitor(bool report);
    void RefreshButtons();
    void btnCheckNowClick();
    // The settings as the controls show them (with the source and connection loaded last).
    MonitorSettings shownSettings() const;

    QRadioButton* rbNoMonitoring;
    QRadioButton* rbMonitorFolder;
    QRadioButton* rbMonitorFile;
    QRadioButton* rbOnline;
    QLabel* lblfile;
    QLabel* lblOnline;
    QLabel* lblMonitor;
    QLineEdit* pnlMonitor;
    QToolButton* BtnFolderSelect;
    QLabel* lblDocVar;
    QComboBox* cbDocvar;
    QLabel* lblFilename;
    QComboBox* cbFilename;
    QLabel* lblAction;
    QComboBox* cbAction;
    QLineEdit* pnlStorageFolder;
    QToolButton* btnOpen;
    QLabel* lblRequiredVar;
    QListWidget* cbRequiredVar;
    QLabel* lblOptionalVar;
    QListWidget* cbOptionalVar;
    QLabel* lblEvery;
    QSpinBox* rbFreq;
    QComboBox* rbUnit;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnCheckNow;

    // Runs the shown dialog; tests replace it (answer: the result).
    static std::function<int(MonitorDialog&)>& runner();
    // Picks a folder (title, start folder); tests replace it.
    static std::function<QString(const QString& title, const QString& start)>& folderChooser();

private:
    void chooseFolderInto(QLineEdit* panel);
    void requiredChanged();

    Session& session_;
    QString fields_;
    QString source_;
    QString connect_;
};

// The program's one monitoring window, made on first use over the session.
MonitorDialog& monitorDialog(Session& session);
// The data window's "Monitoring...": the settings loaded, the window shown; "Ok" saves them.
void ShowMonitoringSettings(Session& session);
// When the session's project opens: the settings loaded and one check run without reports.
void MonitorOpenedProject(Session& session);
// The links of a check of the project dm: the report store's miscellaneous rows of type 8 as the
// folder mode's remembered files, no data-import library, the archive password of the settings.
MonitorLinks ProjectMonitorLinks(DataModule& dm, const Settings& settings);

} // namespace vx

// "Web update": runs the update check while it shows, reports its outcome and closes.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vx
{

class Settings;
class UpdateCheck;
struct ProgramState;

class WebUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    // The update check reads the program's folders and settings files, the address the settings.
    WebUpdateDialog(const ProgramState& program, const Settings& settings, QWidget* parent = nullptr);
    // Starts the check (FormActivate); the address is the settings' unless given.
    void startCheck(const QString& address = QString(), const QString& currentVersion = QString());

    // The status protocol of the check.
    void showStatus(const QString& text, int code);
    void showFileProgress(const QString& fileName, qint64 size, qint64 position);
    // Answers true (cancel) once Cancel was pressed.
    bool cancelRequested();
    void cancelOrClose();
    void closeWhenDone();

    bool updateCancelled() const { return updateCancelled_; }
    bool updateDone() const { return updateDone_; }
    QPushButton* cancelButton() const { return button_; }
    QProgressBar* progressBar() const { return bar_; }
    QLabel* fileLabel() const { return fileLabel_; }
    QLabel* statusPanel() const { return panel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Settings& settings_;
    UpdateCheck* check_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* button_ = nullptr;
    QLabel* panel_ = nullptr;
    QTimer* timer_ = nullptr;
    bool updateCancelled_ = false;
    bool updateDone_ = false;
    bool started_ = false;
};

} // namespace vx

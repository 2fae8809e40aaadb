// The update dialog over the update check.
#include "mainwindow/ui/program/WebUpdateDialog.h"

#include "common/files/FileUtils.h"
#include "common/settings/Settings.h"
#include "common/userio/Messages.h"
#include "mainwindow/program/UpdateCheck.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vx
{

// Runs the update check behind a small dialog that closes itself when the check ends. The first
// show starts the check, whose signals then drive the status text, the progress bar and the
// messages. Two flags carry the state: updateDone_, which a 300 ms timer polls to close the
// dialog, and updateCancelled_, which makes the next progress report cancel the check.
WebUpdateDialog::WebUpdateDialog(const ProgramState& program, const Settings& settings, QWidget* parent)
    : QDialog(parent)
    , settings_(settings)
    , check_(new UpdateCheck(program, this))
{
    setObjectName(QStringLiteral("WebUpdateDlg"));
    setWindowTitle(tr("Web update"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("Checking for updates"), this);
    title->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(title);
    fileLabel_ = new QLabel(tr("File:"), this);
    fileLabel_->setObjectName(QStringLiteral("Filelbl"));
    fileLabel_->hide();
    layout->addWidget(fileLabel_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->hide();
    layout->addWidget(bar_);
    button_ = new QPushButton(tr("Cancel"), this);
    button_->setObjectName(QStringLiteral("Button1"));
    layout->addWidget(button_, 0, Qt::AlignHCenter);
    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(panel_);
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    connect(timer_, &QTimer::timeout, this, &WebUpdateDialog::closeWhenDone);
    connect(button_, &QPushButton::clicked, this, &WebUpdateDialog::cancelOrClose);
    connect(check_, &UpdateCheck::status, this, &WebUpdateDialog::showStatus);
    connect(check_, &UpdateCheck::fileProgress, this, [this](const QString& name, qint64 size, qint64 position) {
        if (cancelRequested())
            check_->cancel();
        else
            showFileProgress(name, size, position);
    });
    connect(check_, &UpdateCheck::newerVersion, this, [](const QString& version, const QString& page) {
        ShowProgramMessage(tr("A new version of Verbarix is available: %1\r\n%2").arg(version, page));
    });
    resize(360, 150);
}

void WebUpdateDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The zero delay lets the show event finish before the check begins.
    if (!started_)
        QTimer::singleShot(0, this, [this] { startCheck(); });
}

void WebUpdateDialog::startCheck(const QString& address, const QString& currentVersion)
{
    // One dialog runs one check: started_ is never reset, so a direct call followed by a show does
    // not start a second.
    if (started_)
        return;
    started_ = true;
    updateCancelled_ = false;
    button_->setText(tr("Cancel"));
    // Flags, button and timer are ready before the check starts, so even a status reported during
    // start() is handled properly.
    timer_->start();
    check_->start(address.isEmpty() ? updateAddress(settings_) : address,
        currentVersion.isEmpty() ? GetProgramVersion() : currentVersion);
}

// Three codes end the run; any other only changes the panel's text. Finished closes the dialog
// directly, while the other two leave that to the timer. They set updateDone_ after the message
// call, so the timer does not act on it before that call returns.
void WebUpdateDialog::showStatus(const QString& text, int code)
{
    panel_->setText(text);
    switch (code) {
    case UpdateCheck::NoNewVersion:
        ShowProgramMessage(tr("No new version available"));
        button_->setText(tr("Close"));
        updateDone_ = true;
        break;
    case UpdateCheck::Failed:
        // A failure after Cancel is the user's own doing and needs no message.
        if (!updateCancelled_)
            ShowProgramMessage(text + QStringLiteral("\r\n") + tr("\rUpdate discontinued"));
        updateDone_ = true;
        break;
    case UpdateCheck::Finished:
        button_->setText(tr("Close"));
        updateDone_ = true;
        close();
        break;
    default:
        break;
    }
}

void WebUpdateDialog::showFileProgress(const QString& fileName, qint64 size, qint64 position)
{
    // The control file itself (an ".INF" name) never shows the bar.
    if (fileName.contains(QLatin1String(".INF"), Qt::CaseInsensitive))
        return;
    fileLabel_->show();
    bar_->show();
    fileLabel_->setText(tr("File progress: %1").arg(QFileInfo(fileName).fileName()));
    // QProgressBar counts in int, so larger values are clipped to 2,147,483,647. A size of 0 gives
    // Qt's busy indicator.
    bar_->setMaximum(int(std::min<qint64>(size, INT_MAX)));
    bar_->setValue(int(std::min<qint64>(position, INT_MAX)));
}

// More than a query: once cancelled, it also relabels the button and marks the run as done, so the
// next timer tick closes the dialog.
bool WebUpdateDialog::cancelRequested()
{
    if (!updateCancelled_)
        return false;
    button_->setText(tr("Close"));
    updateDone_ = true;
    return true;
}

void WebUpdateDialog::cancelOrClose()
{
    // Set before cancel(), so that a failure reported from within that call stays silent.
    updateCancelled_ = true;
    check_->cancel();
    close();
}

void WebUpdateDialog::closeWhenDone()
{
    if (!updateDone_)
        return;
    // Any progress report still to come is then answered with a cancel and leaves the bar alone.
    updateCancelled_ = true;
    timer_->stop();
    close();
}

} // namespace vx

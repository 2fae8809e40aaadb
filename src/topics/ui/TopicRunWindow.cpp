// The topic run window (see TopicRunWindow.h).
#include "topics/ui/TopicRunWindow.h"

#include "common/environment/TraceLog.h"
#include "topics/TopicRunState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vx
{

TopicRunWindow::TopicRunWindow(TopicRunState& state, QWidget* mainWindow, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , mainWindow_(mainWindow)
{
    // A long run can be put out of the way: the window offers minimising, which takes the main window along.
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    if (mainWindow_)
        mainWindow_->installEventFilter(this);
    setObjectName(QStringLiteral("RunEFADlg"));
    setWindowTitle(tr("Topic Modeling"));
    auto* layout = new QVBoxLayout(this);
    stageLabel_ = new QLabel(this);
    stageLabel_->setObjectName(QStringLiteral("Label1"));
    stageLabel_->setMinimumWidth(360);
    detailLabel_ = new QLabel(this);
    detailLabel_->setObjectName(QStringLiteral("Label2"));
    stop_ = new QPushButton(tr("Stop"), this);
    stop_->setObjectName(QStringLiteral("StopBtn"));
    layout->addWidget(stageLabel_);
    layout->addWidget(detailLabel_);
    layout->addWidget(stop_, 0, Qt::AlignHCenter);
    connect(stop_, &QPushButton::clicked, this, &TopicRunWindow::CancelClick);
}

TopicRunWindow::~TopicRunWindow()
{
    WriteTraceLog(QStringLiteral("EF Start"));
}

void TopicRunWindow::CancelClick()
{
    stageLabel_->setText(tr("Wait!"));
    state_.TopicRunStopped = true;
    state_.FactorCancel = true;
}

void TopicRunWindow::setStage(const QString& text)
{
    lastStage_ = text;
    if (state_.TopicRunStopped)
        return; // "Wait!" stays until the run has ended
    stageLabel_->setText(text);
}

void TopicRunWindow::setDetail(const QString& text)
{
    detailLabel_->setText(text);
}

void TopicRunWindow::processEvents()
{
    QCoreApplication::processEvents();
}

TopicRunOutcome TopicRunWindow::execute(const TopicRunSettings& settings, TopicRunSource& source)
{
    TopicRunOutcome outcome;
    state_.TopicRunStopped = false;
    state_.FactorCancel = false;
    stageLabel_->clear();
    lastStage_.clear();
    detailLabel_->setText(state_.TopicRunNote);
    QTimer::singleShot(0, this, [&] {
        running_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            outcome = RunTopicExtraction(settings, source, *this, state_);
        } catch (const std::exception& e) {
            // An error out of a stage (memory for the matrices of a large vocabulary, a work file) ends
            // the run; the window closes as after any run and the topic window reports it with the stage.
            outcome = TopicRunOutcome();
            outcome.status = TopicRunOutcome::Failed;
            outcome.message = tr("Debug error: \n%1\n%2").arg(lastStage_, QString::fromUtf8(e.what()));
        }
        QGuiApplication::restoreOverrideCursor();
        running_ = false;
        restoreMainWindow();
        if (isMinimized())
            setWindowState(windowState() & ~Qt::WindowMinimized);
        if (outcome.status == TopicRunOutcome::Stopped)
            state_.TopicRunStopped = true;
        accept();
    });
    exec();
    return outcome;
}

void TopicRunWindow::closeEvent(QCloseEvent* event)
{
    // Closing the window while the run works only asks it to stop.
    if (running_) {
        stageLabel_->setText(tr("Wait!"));
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TopicRunWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !mainWindow_)
        return;
    if (isMinimized()) {
        if (!mainWindow_->isMinimized()) {
            mainState_ = mainWindow_->windowState();
            mainMinimised_ = true;
            mainWindow_->setWindowState(mainState_ | Qt::WindowMinimized);
        }
    } else {
        restoreMainWindow();
    }
}

// The user restores the main window (from the task bar) while the run window is minimised: both come back.
bool TopicRunWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_ && event->type() == QEvent::WindowStateChange && !mainWindow_->isMinimized()
        && isMinimized()) {
        mainMinimised_ = false;
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    return QDialog::eventFilter(watched, event);
}

void TopicRunWindow::restoreMainWindow()
{
    if (!mainMinimised_ || !mainWindow_)
        return;
    mainMinimised_ = false;
    if (mainWindow_->isMinimized())
        mainWindow_->setWindowState(mainState_ & ~Qt::WindowMinimized);
}

void TopicRunWindow::reject()
{
    if (running_) {
        CancelClick();
        return;
    }
    QDialog::reject();
}

} // namespace vx

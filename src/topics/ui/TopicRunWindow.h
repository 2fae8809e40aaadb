// The run window "Topic Modeling": two status lines and Stop while a topic extraction runs. Shown
// modally; its first activation performs the whole run and then closes it.
#pragma once

#include "topics/TopicRun.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vx
{

class TopicRunWindow : public QDialog, public TopicRunView
{
    Q_OBJECT
public:
    // The run reads and leaves its stop flags and results in the state of the window that owns it.
    // Minimising the run window minimises the main window with it (none: only the run window).
    explicit TopicRunWindow(TopicRunState& state, QWidget* mainWindow = nullptr, QWidget* parent = nullptr);
    ~TopicRunWindow() override;

    // Shows the window modally and runs; the outcome when it closes.
    TopicRunOutcome execute(const TopicRunSettings& settings, TopicRunSource& source);

    // Stop: the run and the factor analysis end at their next check; the first line says "Wait!".
    void CancelClick();

    QPushButton* stopButton() const { return stop_; }

    void setStage(const QString& text) override;
    void setDetail(const QString& text) override;
    void processEvents() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TopicRunState& state_;
    QLabel* stageLabel_;
    QString lastStage_; // the stage under way, named in the report of an error
    QLabel* detailLabel_;
    QPushButton* stop_;
    bool running_ = false;
    // Gives the main window back the state it had before the run window minimised it.
    void restoreMainWindow();
    QWidget* mainWindow_;
    Qt::WindowStates mainState_; // the main window's state when the run window minimised it
    bool mainMinimised_ = false; // the run window minimised the main window
};

} // namespace vx

// The shared progress window: a message, a smooth bar and a Stop button. It blocks input to the other
// windows while shown (without running an event loop of its own), so a long command cannot be started
// twice from its own window.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

namespace vx
{

struct ProgressState;
struct UiTheme;

class ProgressDialog : public QDialog
{
    Q_OBJECT
public:
    // progress: the stop flag its Stop button sets and the mark of a shown Stop button. theme: the
    // colours of the bar (it outlives the window).
    ProgressDialog(ProgressState& progress, const UiTheme& theme, QWidget* parent = nullptr);

    // The steps of ShowProgress on this window.
    void showProgress(const QString& text, bool withStop, double percent);

    void ShowStop();
    void HideStop();

    QLabel* stepLabel;
    QProgressBar* progressBar;
    QFrame* panel;
    QPushButton* StopButton;

    // How often the label text was set (an unchanged text is not set again, to avoid flicker).
    int labelUpdates() const { return labelUpdates_; }

public slots:
    void StopButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ProgressState& progress_;
    const UiTheme& theme_;
    int labelUpdates_ = 0;
};

} // namespace vx

// The second progress panel of batch work: number of cases, number of the analysis, status, Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vx
{

struct ProgressState;

class BatchProgressDialog : public QDialog
{
    Q_OBJECT
public:
    // progress: the stop flag Cancel sets.
    explicit BatchProgressDialog(ProgressState& progress, QWidget* parent = nullptr);

    QLabel* ShowNbCases;
    QLabel* ShowNbAnal;
    QLabel* TaskName;
    QPushButton* cancelButton;

public slots:
    // Hides the panel, sets StopRequested, restores the cursor and lets pending events run.
    void CancelClick();

private:
    ProgressState& progress_;
};

} // namespace vx

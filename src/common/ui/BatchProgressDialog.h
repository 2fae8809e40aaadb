// The second progress panel of batch work: number of cases, number of the analysis, status, Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vx
{

class BatchProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BatchProgressDialog(QWidget* parent = nullptr);

    QLabel* ShowNbCases;
    QLabel* ShowNbAnal;
    QLabel* TaskName;
    QPushButton* BitBtn2;

public slots:
    // Hides the panel, sets StopRequested, restores the cursor and lets pending events run.
    void CancelClick();
};

} // namespace vx

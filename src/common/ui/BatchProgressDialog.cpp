// Second progress panel.
#include "common/ui/BatchProgressDialog.h"

#include "common/userio/Messages.h"
#include "common/userio/Progress.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace vx
{

BatchProgressDialog::BatchProgressDialog(ProgressState& progress, QWidget* parent)
    : QDialog(parent)
    , progress_(progress)
{
    setObjectName(QStringLiteral("Progress2"));
    setWindowTitle(tr("Execute"));
    auto* layout = new QFormLayout(this);
    ShowNbCases = new QLabel(QStringLiteral("0"), this);
    ShowNbAnal = new QLabel(tr("1 of 1"), this);
    TaskName = new QLabel(tr("reading data"), this);
    cancelButton = new QPushButton(tr(" Cancel "), this);
    layout->addRow(tr("Number of cases:"), ShowNbCases);
    layout->addRow(tr("Number of analysis:"), ShowNbAnal);
    layout->addRow(tr("Status:"), TaskName);
    layout->addRow(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &BatchProgressDialog::CancelClick);
}

// Cancelling only raises the flag. The panel does not end the work itself, so whoever runs it has
// to look at StopRequested and stop.
void BatchProgressDialog::CancelClick()
{
    hide();
    // Set before the events run below, so that code they reach already sees the request.
    progress_.StopRequested = true;
    // Override cursors form a stack and one restore takes off one, so the loop runs until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ProcessPendingEvents();
}

} // namespace vx

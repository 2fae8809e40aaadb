// The save-cluster dialogs.
#include "clustering/ui/ClusterDialogs.h"

#include "common/strings/StringUtils.h"
#include "common/ui/ControlRoutines.h"
#include "common/userio/Messages.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

// Lets the user decide which clusters to export and under which variable name to save them. The
// cluster counting is a plain function without widgets, and SaveClusterDialog calls it again
// whenever the minimum size changes, to refresh its status line and its OK button.
// SaveCaseClusterDialog guards its name in two stages: an event filter refuses unsuitable keys
// while typing, and accept() tests the whole name before the dialog may close.
ClusterCountStatus SaveClusterStatus(const std::vector<int>& itemClusters, int k, int minItems)
{
    // One counter per cluster plus the unused place 0, so cluster numbers index it directly. The
    // max keeps a negative k from becoming a huge size.
    std::vector<int> sizes(static_cast<size_t>(std::max(k, 0)) + 1, 0);
    // Items start at 1. A cluster number outside 1..k, such as 0, is passed over, which also
    // protects the index into sizes.
    for (size_t i = 1; i < itemClusters.size(); ++i)
        if (itemClusters[i] >= 1 && itemClusters[i] <= k)
            ++sizes[size_t(itemClusters[i])];
    ClusterCountStatus status;
    // With clusters 1, 1, 1, 2, 3, 3 for six items and k = 3, the sizes are 3, 1 and 2: a minimum
    // of 3 gives "1 clusters out of 3", a minimum of 2 gives 2.
    for (int c = 1; c <= k; ++c)
        if (sizes[size_t(c)] >= minItems)
            ++status.qualifying;
    status.text
        = QCoreApplication::translate("SaveClusterDialog", "%1 clusters out of %2").arg(status.qualifying).arg(k);
    status.okEnabled = status.qualifying > 0;
    return status;
}

// The cluster list is copied into the dialog, so the caller's vector may change or go away while
// it is open.
SaveClusterDialog::SaveClusterDialog(const std::vector<int>& itemClusters, int clusterCount, QWidget* parent)
    : QDialog(parent)
    , itemClusters_(itemClusters)
    , clusterCount_(clusterCount)
{
    setObjectName(QStringLiteral("SaveClusterDlg"));
    setWindowTitle(tr("Export Clusters to Dictionaries"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    minItemsLabel = new QLabel(tr("Clusters containing at least:"), this);
    MinItems = new QSpinBox(this);
    MinItems->setObjectName(QStringLiteral("MinItems"));
    // The lower limit of 1 keeps empty clusters from qualifying.
    MinItems->setRange(1, 99);
    MinItems->setValue(3);
    itemsLabel = new QLabel(tr("items"), this);
    row->addWidget(minItemsLabel);
    row->addWidget(MinItems);
    row->addWidget(itemsLabel);
    row->addStretch(1);
    layout->addLayout(row);
    statusLine = new QLabel(this);
    statusLine->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(statusLine);
    buttons = new QDialogButtonBox(this);
    // Added as a standard button because updateStatus looks it up by that name; Cancel has its own
    // caption and works through its role.
    buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(tr(" Cancel "), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(MinItems, &QSpinBox::valueChanged, this, &SaveClusterDialog::updateStatus);
    // The start value was set before the signal was connected, so the first status has to be asked
    // for. It needs statusLine and buttons, hence its place at the end.
    updateStatus();
}

void SaveClusterDialog::updateStatus()
{
    const ClusterCountStatus status = SaveClusterStatus(itemClusters_, clusterCount_, MinItems->value());
    statusLine->setText(status.text);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(status.okEnabled);
}

SaveCaseClusterDialog::SaveCaseClusterDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveCaseClusterDlg"));
    setWindowTitle(tr("Save Clusters"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    varNameLabel = new QLabel(tr("Name of variable:"), this);
    VarName = new QLineEdit(QStringLiteral("CLUSTER"), this);
    VarName->setObjectName(QStringLiteral("VarName"));
    VarName->setMaxLength(10);
    // Sends the field's events through eventFilter before the field itself handles them.
    VarName->installEventFilter(this);
    // Letters become capitals as they are typed.
    connect(VarName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, which would disturb typing in the middle of a name,
        // so the position is put back. setText does not emit textEdited, so this handler does not
        // call itself.
        const int cursor = VarName->cursorPosition();
        VarName->setText(text.toUpper());
        VarName->setCursorPosition(cursor);
    });
    row->addWidget(varNameLabel);
    row->addWidget(VarName);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SaveCaseClusterDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool SaveCaseClusterDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VarName && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Backspace, digits, letters and the underscore; editing keys without text pass.
        if (!text.isEmpty() && key->key() != Qt::Key_Backspace) {
            const QChar c = text.at(0);
            // Letters are compared as capitals, so "a" and "A" both pass; "é", a blank or "-" does
            // not.
            const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')) || c == QLatin1Char('_');
            // Returning true ends the event here, and the field never sees the key.
            if (!allowed)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SaveCaseClusterDialog::accept()
{
    // The filter judges single keys only; whether the name as a whole will do is settled here.
    // Leaving without the base call keeps the dialog open for another try.
    QString name = VarName->text();
    if (!MakeVariableName(name)) {
        ShowProgramMessage(tr("Invalid var name"), false);
        return;
    }
    QDialog::accept();
}

} // namespace vx

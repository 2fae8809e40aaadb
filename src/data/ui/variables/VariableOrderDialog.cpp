// "Variable order".
#include "data/ui/variables/VariableOrderDialog.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableListCommands.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user rearrange the project's variables and hands the new order to the table. The list
// widget is the single working copy: execute() refills it from the project, the Up and Down
// buttons and dragging reorder its rows, and order() reads the names back from top to bottom.
// Nothing reaches the table until the dialog is accepted, so Cancel leaves the project as it was.
// fill() must run before exec(), because the constructor builds an empty list.
VariableOrderDialog::VariableOrderDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("VarOrderDlg"));
    setWindowTitle(tr("Variable order"));
    setSizeGripEnabled(true);
    auto* l = new QHBoxLayout(this);
    ListOfCharts = new QListWidget(this);
    ListOfCharts->setObjectName(QStringLiteral("ListOfCharts"));
    // Dragging a name onto another place moves it there.
    ListOfCharts->setDragDropMode(QAbstractItemView::InternalMove);
    ListOfCharts->setDefaultDropAction(Qt::MoveAction);
    l->addWidget(ListOfCharts, 1);
    auto* side = new QVBoxLayout;
    auto* up = new QPushButton(tr("Up"), this);
    auto* down = new QPushButton(tr("Down"), this);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, Qt::Vertical, this);
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch(1);
    side->addWidget(buttons);
    l->addLayout(side);
    connect(up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move(1); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(320, 420);
}

void VariableOrderDialog::fill()
{
    ListOfCharts->clear();
    ListOfCharts->addItems(OrderableVariables(project_.data));
    if (ListOfCharts->count() > 0)
        ListOfCharts->setCurrentRow(0);
}

void VariableOrderDialog::move(int by)
{
    const int row = ListOfCharts->currentRow();
    const int to = row + by;
    // currentRow() is -1 when nothing is selected; steps past either end are ignored.
    if (row < 0 || to < 0 || to >= ListOfCharts->count())
        return;
    // takeItem() runs first and shortens the list by one, so the same target index works in both
    // directions: in A, B, C, moving A down leaves B, C and inserts A at 1, giving B, A, C.
    ListOfCharts->insertItem(to, ListOfCharts->takeItem(row));
    ListOfCharts->setCurrentRow(to);
}

QStringList VariableOrderDialog::order() const
{
    QStringList names;
    for (int i = 0; i < ListOfCharts->count(); ++i)
        names << ListOfCharts->item(i)->text();
    return names;
}

void VariableOrderDialog::execute(const QString&, int, const QString&)
{
    fill();
    if (exec() != QDialog::Accepted)
        return;
    try {
        OrderVariables(project_.data, project_.project, order());
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx

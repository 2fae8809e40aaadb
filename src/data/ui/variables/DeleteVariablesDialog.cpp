// "Delete variables".
#include "data/ui/variables/DeleteVariablesDialog.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/variables/VariableListCommands.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Collects variable names in a second list and deletes them once the dialog has closed. The two
// lists hold the whole state: fill() loads the first and empties the second, MoveSelected()
// carries items between them, and the item texts are the names handed on for deletion. Refusals
// come at two points, in OKBtnClick() while the dialog is still open and in carryOut() after it
// has closed. execute() ties this together and calls carryOut() after every exec(), so carryOut()
// itself has to look at result() before it deletes.
DeleteVariablesDialog::DeleteVariablesDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("DelVarDlg"));
    setWindowTitle(tr("Delete variables"));
    auto* l = new QGridLayout(this);
    SrcList = new QListWidget(this);
    DstList = new QListWidget(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    DstList->setObjectName(QStringLiteral("DstList"));
    for (QListWidget* list : { SrcList, DstList })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IncludeBtn = new QPushButton(QStringLiteral(">"), this);
    ExcludeBtn = new QPushButton(QStringLiteral("<"), this);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(IncludeBtn);
    middle->addWidget(ExcludeBtn);
    middle->addStretch(1);
    l->addWidget(new QLabel(tr("Existing variables:"), this), 0, 0);
    l->addWidget(new QLabel(tr("Variables to delete:"), this), 0, 2);
    l->addWidget(SrcList, 1, 0);
    l->addLayout(middle, 1, 1);
    l->addWidget(DstList, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    l->addWidget(buttons, 2, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { MoveSelected(SrcList, DstList); });
    connect(ExcludeBtn, &QPushButton::clicked, this, [this] { MoveSelected(DstList, SrcList); });
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(SrcList, DstList); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(DstList, SrcList); });
    // Entering one list clears the other's selection.
    connect(SrcList, &QListWidget::itemPressed, DstList, &QListWidget::clearSelection);
    connect(DstList, &QListWidget::itemPressed, SrcList, &QListWidget::clearSelection);
    connect(SrcList, &QListWidget::itemSelectionChanged, this, [this] { SetButtons(); });
    connect(DstList, &QListWidget::itemSelectionChanged, this, [this] { SetButtons(); });
    SetButtons();
}

void DeleteVariablesDialog::fill()
{
    SrcList->clear();
    DstList->clear();
    SrcList->addItems(OrderableVariables(project_.data));
    SetButtons();
}

void DeleteVariablesDialog::SetButtons()
{
    IncludeBtn->setEnabled(!SrcList->selectedItems().isEmpty());
    ExcludeBtn->setEnabled(!DstList->selectedItems().isEmpty());
}

void DeleteVariablesDialog::MoveSelected(QListWidget* from, QListWidget* to)
{
    int first = -1;
    // Going from the last row up keeps the row numbers still to be visited valid, since taking an
    // item shifts the rows below it. It also leaves the topmost moved row in first: with rows 1
    // and 3 of five selected, first ends as 1 and the former row 2 is then selected there.
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected()) {
            first = i;
            // takeItem() gives up ownership of the item and addItem() hands it to the other list,
            // so the item is moved, not copied or freed.
            to->addItem(from->takeItem(i));
        }
    from->clearSelection();
    to->clearSelection();
    from->setFocus();
    if (from->count() > 0) {
        // The row is limited to what is left: taking rows 3 and 4 of five gives first = 3 with
        // three rows remaining, so row 2 is selected. When nothing was selected, first is still -1
        // and row 0 is used.
        const int at = first < 0 ? 0 : std::min(first, from->count() - 1);
        from->setCurrentRow(at);
        from->item(at)->setSelected(true);
    }
    SetButtons();
}

void DeleteVariablesDialog::OKBtnClick()
{
    // The first filter variable found ends the check; accept() is then not reached and both lists
    // stay as they are for the user to correct.
    for (int i = 0; i < DstList->count(); ++i)
        if (IsFieldInCaseFilter(project_.project, DstList->item(i)->text())) {
            ShowProgramMessage(tr("Cannot delete a variable used for filtering"));
            return;
        }
    accept();
}

bool DeleteVariablesDialog::carryOut()
{
    if (SrcList->count() == 0) {
        ShowProgramMessage(tr("Cannot delete all variables!"));
        return false;
    }
    // OK with nothing chosen counts as no deletion and also returns false.
    if (result() != QDialog::Accepted || DstList->count() == 0)
        return false;
    QStringList names;
    for (int i = 0; i < DstList->count(); ++i)
        names << DstList->item(i)->text();
    return DeleteVariables(project_.data, project_.project, names);
}

void DeleteVariablesDialog::execute(const QString&, int, const QString&)
{
    fill();
    exec();
    // A failed deletion is reported here, because an exception must not leave a slot and run into
    // Qt's event handling.
    try {
        carryOut();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
}

} // namespace vx

// "Select variables".
#include "data/ui/variables/SelectVariablesDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user sort variable names into those to add and those set aside. setVariables() loads
// both lists before the dialog is shown, and variablesToAdd() reads the result from the list
// itself. One button moves items both ways: its caption, ">" or "<", is the stored direction, set
// by pressing in a list and read by IncludeBtnClick(). Pressing in one list clears the selection
// of the other, which keeps caption and selection in step.
SelectVariablesDialog::SelectVariablesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectVar"));
    setWindowTitle(tr("Select variables"));
    auto* l = new QGridLayout(this);
    SetAsideList = new QListWidget(this);
    SetAsideList->setObjectName(QStringLiteral("ListBox1"));
    SetAsideList->setSortingEnabled(true);
    VarToAdd = new QListWidget(this);
    VarToAdd->setObjectName(QStringLiteral("VarToAdd"));
    for (QListWidget* list : { SetAsideList, VarToAdd })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IncludeBtn = new QPushButton(QStringLiteral(">"), this);
    IncludeBtn->setObjectName(QStringLiteral("IncludeBtn"));
    auto* left = new QLabel(tr("&New variables:"), this);
    left->setBuddy(SetAsideList);
    auto* right = new QLabel(tr("&Variables to add:"), this);
    right->setBuddy(VarToAdd);
    l->addWidget(left, 0, 0);
    l->addWidget(right, 0, 2);
    l->addWidget(SetAsideList, 1, 0);
    l->addWidget(IncludeBtn, 1, 1, Qt::AlignVCenter);
    l->addWidget(VarToAdd, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    l->addWidget(buttons, 2, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(SetAsideList, &QListWidget::itemPressed, this, [this] { setAsideListClick(); });
    connect(VarToAdd, &QListWidget::itemPressed, this, [this] { VarToAddClick(); });
    connect(SetAsideList, &QListWidget::itemDoubleClicked, this, [this] {
        // The direction is set before the move, so that IncludeBtnClick() takes the double-clicked
        // item from this list whatever the caption was.
        setAsideListClick();
        IncludeBtnClick();
    });
    connect(VarToAdd, &QListWidget::itemDoubleClicked, this, [this] {
        VarToAddClick();
        IncludeBtnClick();
    });
}

void SelectVariablesDialog::setVariables(const QStringList& toAdd, const QStringList& setAside)
{
    VarToAdd->clear();
    SetAsideList->clear();
    VarToAdd->addItems(toAdd);
    SetAsideList->addItems(setAside);
    // New contents have no selection yet, so the direction goes back to its starting value and
    // does not carry over from an earlier use.
    IncludeBtn->setText(QStringLiteral(">"));
}

QStringList SelectVariablesDialog::variablesToAdd() const
{
    QStringList names;
    for (int i = 0; i < VarToAdd->count(); ++i)
        names << VarToAdd->item(i)->text();
    return names;
}

void SelectVariablesDialog::setAsideListClick()
{
    // Clearing the other list in code does not emit itemPressed, so the two press handlers do not
    // set each other off.
    VarToAdd->clearSelection();
    IncludeBtn->setText(QStringLiteral(">"));
}

void SelectVariablesDialog::VarToAddClick()
{
    SetAsideList->clearSelection();
    IncludeBtn->setText(QStringLiteral("<"));
}

void SelectVariablesDialog::IncludeBtnClick()
{
    // The caption decides the direction here, so changing or translating the text on the button
    // would also change what the move does.
    const bool include = IncludeBtn->text() == QLatin1String(">");
    QListWidget* from = include ? SetAsideList : VarToAdd;
    QListWidget* to = include ? VarToAdd : SetAsideList;
    QStringList moved;
    // Names are gathered from the top down and removed in a second pass from the bottom up. With
    // A, B, C and rows 0 and 2 selected, moved becomes A, C in list order; then row 2 and row 0
    // are taken, and B stays.
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected())
            moved << from->item(i)->text();
    for (int i = from->count() - 1; i >= 0; --i)
        if (from->item(i)->isSelected())
            delete from->takeItem(i);
    to->addItems(moved); // the set-aside list sorts itself
}

void SelectVariablesDialog::OKBtnClick()
{
    // An empty list is refused before accept(), so a caller that sees the dialog accepted gets at
    // least one name from variablesToAdd().
    if (VarToAdd->count() == 0) {
        QApplication::beep();
        return;
    }
    accept();
}

} // namespace vx

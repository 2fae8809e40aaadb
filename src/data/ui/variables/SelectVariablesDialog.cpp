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

SelectVariablesDialog::SelectVariablesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectVar"));
    setWindowTitle(tr("Select variables"));
    auto* l = new QGridLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(true);
    VarToAdd = new QListWidget(this);
    VarToAdd->setObjectName(QStringLiteral("VarToAdd"));
    for (QListWidget* list : { ListBox1, VarToAdd })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IncludeBtn = new QPushButton(QStringLiteral(">"), this);
    IncludeBtn->setObjectName(QStringLiteral("IncludeBtn"));
    auto* left = new QLabel(tr("&New variables:"), this);
    left->setBuddy(ListBox1);
    auto* right = new QLabel(tr("&Variables to add:"), this);
    right->setBuddy(VarToAdd);
    l->addWidget(left, 0, 0);
    l->addWidget(right, 0, 2);
    l->addWidget(ListBox1, 1, 0);
    l->addWidget(IncludeBtn, 1, 1, Qt::AlignVCenter);
    l->addWidget(VarToAdd, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    l->addWidget(buttons, 2, 0, 1, 3);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(ListBox1, &QListWidget::itemPressed, this, [this] { ListBox1Click(); });
    connect(VarToAdd, &QListWidget::itemPressed, this, [this] { VarToAddClick(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        ListBox1Click();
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
    ListBox1->clear();
    VarToAdd->addItems(toAdd);
    ListBox1->addItems(setAside);
    IncludeBtn->setText(QStringLiteral(">"));
}

QStringList SelectVariablesDialog::variablesToAdd() const
{
    QStringList names;
    for (int i = 0; i < VarToAdd->count(); ++i)
        names << VarToAdd->item(i)->text();
    return names;
}

void SelectVariablesDialog::ListBox1Click()
{
    VarToAdd->clearSelection();
    IncludeBtn->setText(QStringLiteral(">"));
}

void SelectVariablesDialog::VarToAddClick()
{
    ListBox1->clearSelection();
    IncludeBtn->setText(QStringLiteral("<"));
}

void SelectVariablesDialog::IncludeBtnClick()
{
    const bool include = IncludeBtn->text() == QLatin1String(">");
    QListWidget* from = include ? ListBox1 : VarToAdd;
    QListWidget* to = include ? VarToAdd : ListBox1;
    QStringList moved;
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
    if (VarToAdd->count() == 0) {
        QApplication::beep();
        return;
    }
    accept();
}

} // namespace vx

// The right-click menu of a list with check boxes.
#include "mainwindow/ui/CheckListMenu.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>

namespace vx
{

// Builds a context menu owned by the list, whose two actions run over the items and set their
// check states.
QMenu* AttachCheckListMenu(QListWidget* list)
{
    auto* menu = new QMenu(list);
    menu->setObjectName(QStringLiteral("SelectListPopup"));
    const auto checkAll = [list](Qt::CheckState state) {
        // Items that the user cannot check are passed over; setting a state on them would give
        // them a check box.
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->flags() & Qt::ItemIsUserCheckable)
                list->item(i)->setCheckState(state);
    };
    menu->addAction(
            QCoreApplication::translate("MainWindow", "Select all"), list, [checkAll] { checkAll(Qt::Checked); })
        ->setObjectName(QStringLiteral("SelectallList"));
    menu->addAction(QCoreApplication::translate("MainWindow", "Clear all"), list,
            [list, checkAll] {
                list->clearSelection();
                checkAll(Qt::Unchecked);
            })
        ->setObjectName(QStringLiteral("Clearall1"));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
        [list, menu](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
    return menu;
}

} // namespace vx

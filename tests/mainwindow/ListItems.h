// Finding and reading the items of the check lists that the dialogs of the main window show.
#pragma once

#include <QListWidget>
#include <QStringList>

// The item of that text, nullptr when the list has none.
inline QListWidgetItem* itemNamed(QListWidget* list, const QString& name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return list->item(i);
    return nullptr;
}

// The texts of the ticked items, in list order.
inline QStringList checkedNames(QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->text();
    return names;
}

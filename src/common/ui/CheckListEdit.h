// A drop-down edit whose items carry check boxes; its text is "[" the checked items joined by ";" "]".
// It takes part in SaveFormState/RestoreFormState through FormStateCheckList.
#pragma once

#include "common/ui/FormState.h"

#include <QComboBox>

class QStandardItemModel;

namespace vx
{

class CheckListEdit : public QComboBox, public FormStateCheckList
{
    Q_OBJECT
public:
    explicit CheckListEdit(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const;
    int itemCount() const;
    bool isItemChecked(int index) const;
    void setItemChecked(int index, bool checked);
    void uncheckAll();
    QStringList checkedItems() const;
    // "[" checked items joined by ";" "]".
    QString checkListText() const override;
    QStringList checkListItems() const override { return items(); }
    void setCheckListItemChecked(int index, bool checked) override { setItemChecked(index, checked); }
    void showPopup() override;

signals:
    // A check mark was set or taken off.
    void checksChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItemModel* m_model;
    // The row a mouse button went down on in the open list; -1 when none since the list opened.
    int m_pressedRow = -1;
};

} // namespace vx

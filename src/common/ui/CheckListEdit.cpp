// Drop-down edit with checkable items.
#include "common/ui/CheckListEdit.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStylePainter>

namespace vx
{

// Keeps a combo box's items in a model of checkable rows and shows the ticked ones as its text.
// Mouse events of the open list pass through eventFilter, which flips a row's check state by
// setItemChecked; the model's itemChanged then repaints the edit and emits checksChanged. Ticks
// set from code take the same path, while setItems works with the model's signals blocked. The
// check states live in the model alone, so the text is built anew at each paint.
CheckListEdit::CheckListEdit(QWidget* parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    view()->viewport()->installEventFilter(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        update();
        emit checksChanged();
    });
}

void CheckListEdit::setItems(const QStringList& items)
{
    // Refilling the list does not emit checksChanged; since the itemChanged handler is silent too,
    // the edit is repainted by hand below.
    const QSignalBlocker block(m_model);
    m_model->clear();
    for (const QString& text : items) {
        auto* item = new QStandardItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_model->appendRow(item);
    }
    update();
}

QStringList CheckListEdit::items() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i)
        out << m_model->item(i)->text();
    return out;
}

int CheckListEdit::itemCount() const
{
    return m_model->rowCount();
}

bool CheckListEdit::isItemChecked(int index) const
{
    const QStandardItem* item = m_model->item(index);
    return item && item->checkState() == Qt::Checked;
}

void CheckListEdit::setItemChecked(int index, bool checked)
{
    // An index outside the list finds no item and is ignored. Setting the state an item already
    // has raises no signal, so uncheckAll emits checksChanged once per item that was ticked.
    if (QStandardItem* item = m_model->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListEdit::uncheckAll()
{
    for (int i = 0; i < m_model->rowCount(); ++i)
        setItemChecked(i, false);
}

QStringList CheckListEdit::checkedItems() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (isItemChecked(i))
            out << m_model->item(i)->text();
    return out;
}

QString CheckListEdit::checkListText() const
{
    // With "a" and "c" ticked out of three this gives "[a;c]"; with nothing ticked, "[]".
    return QLatin1Char('[') + checkedItems().join(QLatin1Char(';')) + QLatin1Char(']');
}

void CheckListEdit::showPopup()
{
    m_pressedRow = -1;
    QComboBox::showPopup();
}

// A click on an item (press and release on the same item) toggles its check mark; the list stays open.
// The release of the click that opened the list falls on the item under the pointer without a press in
// the list before it: it changes nothing.
bool CheckListEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view()->viewport())
        return QComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick double click arrives as this event; without it the second
    // release would find no pressed row and toggle nothing.
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressedRow = view()->indexAt(mouse->position().toPoint()).row();
        if (m_pressedRow >= 0)
            return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = view()->indexAt(mouse->position().toPoint()).row();
        const bool clicked = row >= 0 && row == m_pressedRow;
        m_pressedRow = -1;
        if (clicked)
            setItemChecked(row, !isItemChecked(row));
        // Consuming a release on a row keeps the combo box from choosing it and closing the list,
        // also when the press was on another row.
        if (row >= 0)
            return true;
        break;
    }
    default:
        break;
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckListEdit::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style option comes filled with the current item's text; the ticked items take its place
    // before drawing.
    option.currentText = checkListText();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace vx

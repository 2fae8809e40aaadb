// Saving and restoring the marked controls of a form (property "Tag" = 1) in the program settings.
// The kinds of control are tested in a fixed order and the first match wins, as stored files of
// older versions expect one kind per key.
#include "common/ui/FormState.h"
#include "common/settings/Settings.h"
#include "common/ui/WindowPlacement.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

namespace vx
{

namespace
{

    // Stores the state of a form's marked controls in the program's settings file and puts it back
    // later. Both directions collect the controls through markedComponents and use the form's
    // object name as section and the control's object name as key, so renaming either one loses
    // the stored value. Each control goes to the first branch that fits its type, and the two
    // functions must agree on the format of each kind. The search covers nested children too; an
    // object without a "Tag" property reads as 0 and is left out.
    QList<QObject*> markedComponents(QWidget* form)
    {
        QList<QObject*> out;
        for (QObject* o : form->findChildren<QObject*>())
            if (o->property("Tag").toInt() == 1 && !o->objectName().isEmpty())
                out << o;
        return out;
    }

    // The result is a position in the group's button list, not a button id, so the order in which
    // buttons are added is part of the stored format. It is -1 when none is checked.
    int groupIndex(const QButtonGroup* g)
    {
        const auto buttons = g->buttons();
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                return i;
        return -1;
    }

    // The delimiters on both sides make whole items match: "[red blue]" becomes ";red;blue;" and
    // checks "red" and "blue", while ";infrared;" does not check "red". Items that do not occur
    // are unchecked, so the stored text replaces the whole state.
    void applyCheckList(FormStateCheckList* c, QString text)
    {
        text.replace(QLatin1Char('['), QLatin1Char(';'));
        text.replace(QLatin1Char(']'), QLatin1Char(';'));
        text.replace(QLatin1Char(' '), QLatin1Char(';'));
        const QStringList items = c->checkListItems();
        for (int i = 0; i < items.size(); ++i)
            c->setCheckListItemChecked(i, text.contains(QLatin1Char(';') + items[i] + QLatin1Char(';')));
    }

    bool isSizeable(const QWidget* w)
    {
        // A window of fixed size has equal minimum and maximum sizes; a difference in one
        // direction is enough to count as sizeable.
        return w->minimumSize() != w->maximumSize();
    }

} // namespace

void SaveFormState(QWidget* form, const Settings& settings)
{
    if (!form)
        return;
    IniFile ini(settings.programFile());
    const QString section = form->objectName();
    for (QObject* o : markedComponents(form)) {
        const QString key = o->objectName();
        if (auto* cb = qobject_cast<QCheckBox*>(o))
            ini.writeBool(section, key, cb->isChecked());
        else if (auto* cl = dynamic_cast<FormStateCheckList*>(o))
            ini.writeString(section, key, cl->checkListText());
        else if (auto* ne = qobject_cast<QDoubleSpinBox*>(o))
            ini.writeFloat(section, key, ne->value());
        else if (auto* ed = qobject_cast<QLineEdit*>(o))
            ini.writeString(section, key, ed->text());
        else if (auto* co = qobject_cast<QComboBox*>(o))
            ini.writeInteger(section, key, co->currentIndex());
        else if (auto* rb = qobject_cast<QRadioButton*>(o))
            ini.writeBool(section, key, rb->isChecked());
        else if (auto* rg = qobject_cast<QButtonGroup*>(o))
            ini.writeInteger(section, key, groupIndex(rg));
        else if (auto* tb = qobject_cast<QSlider*>(o))
            ini.writeInteger(section, key, tb->value());
        else if (auto* cc = dynamic_cast<FormStateColorCombo*>(o))
            ini.writeInteger(section, key, cc->colorValue());
        else if (auto* sp = qobject_cast<QSpinBox*>(o))
            ini.writeInteger(section, key, sp->value());
    }
    ini.saveIfModified();
}

// Each read passes the control's present value as default, so a missing key changes nothing. The
// setters emit their usual change signals, so slots connected before this call run during the
// restore.
void RestoreFormState(QWidget* form, const Settings& settings)
{
    if (!form)
        return;
    try {
        const IniFile ini(settings.programFile());
        const QString section = form->objectName();
        if (isSizeable(form)) {
            // The size is set before the window is checked against the screen, because a stored
            // size may come from a larger monitor.
            const int w = ini.readInteger(section, QStringLiteral("Width"), form->width());
            const int h = ini.readInteger(section, QStringLiteral("Height"), form->height());
            form->resize(w, h);
            KeepWindowOnScreen(form);
        }
        for (QObject* o : markedComponents(form)) {
            const QString key = o->objectName();
            try {
                if (auto* cb = qobject_cast<QCheckBox*>(o)) {
                    cb->setChecked(ini.readBool(section, key, cb->isChecked()));
                } else if (auto* rb = qobject_cast<QRadioButton*>(o)) {
                    // Only a stored true is applied: unchecking one radio button checks no other.
                    if (ini.readBool(section, key, rb->isChecked()))
                        rb->setChecked(true);
                } else if (auto* cl = dynamic_cast<FormStateCheckList*>(o)) {
                    applyCheckList(cl, ini.readString(section, key, cl->checkListText()));
                } else if (auto* rg = qobject_cast<QButtonGroup*>(o)) {
                    const int i = ini.readInteger(section, key, groupIndex(rg));
                    const auto buttons = rg->buttons();
                    // An index outside the group is ignored: with 3 buttons, 0 to 2 are applied. A
                    // stored -1 also leaves the present choice, so a group saved with nothing
                    // checked does not clear a default.
                    if (i >= 0 && i < buttons.size())
                        buttons[i]->setChecked(true);
                } else if (auto* co = qobject_cast<QComboBox*>(o)) {
                    const int i = ini.readInteger(section, key, co->currentIndex());
                    // Here -1 is valid and clears the selection. With 3 entries, -1 to 2 are
                    // applied and 3 is ignored, which matters when the list has become shorter
                    // since it was saved.
                    if (i >= -1 && i < co->count())
                        co->setCurrentIndex(i);
                } else if (auto* sp = qobject_cast<QSpinBox*>(o)) {
                    // setValue limits the number to the box's range, so a stored value beyond it
                    // ends at the nearest limit.
                    sp->setValue(ini.readInteger(section, key, sp->value()));
                } else if (auto* ne = qobject_cast<QDoubleSpinBox*>(o)) {
                    // A numeric edit is restored as an edit: the stored text becomes its value.
                    ne->setValue(ini.readFloat(section, key, ne->value()));
                } else if (auto* ed = qobject_cast<QLineEdit*>(o)) {
                    ed->setText(ini.readString(section, key, ed->text()));
                } else if (auto* tb = qobject_cast<QSlider*>(o)) {
                    tb->setValue(ini.readInteger(section, key, tb->value()));
                } else if (auto* cc = dynamic_cast<FormStateColorCombo*>(o)) {
                    cc->setColorValue(ini.readInteger(section, key, cc->colorValue()));
                }
            } catch (...) {
                // One control that cannot be restored does not stop the others.
            }
        }
    } catch (...) {
        // A settings file that cannot be read leaves the controls as they are.
    }
}

} // namespace vx

// Interfaces that let controls of our own take part in SaveFormState and RestoreFormState.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// A drop-down edit with checkable items. Its state is stored as its text; on restore every item is
// checked exactly when ";" + item + ";" occurs in the stored text once "[", "]" and blanks have
// been replaced by ";".
class FormStateCheckList
{
public:
    virtual ~FormStateCheckList() = default;
    virtual QString checkListText() const = 0;
    virtual QStringList checkListItems() const = 0;
    virtual void setCheckListItemChecked(int index, bool checked) = 0;
};

// A colour chooser. Its state is stored as the colour value (0x00BBGGRR, as older settings files
// hold it).
class FormStateColorCombo
{
public:
    virtual ~FormStateColorCombo() = default;
    virtual int colorValue() const = 0;
    virtual void setColorValue(int value) = 0;
};

} // namespace vx

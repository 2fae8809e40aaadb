// "Select variables": which variables of another table an append adds. The caller fills "&New variables:"
// (kept sorted) and "&Variables to add:", shows the dialog and reads variablesToAdd() after OK; OK with
// nothing to add beeps and keeps the dialog open.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace vx
{

class SelectVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectVariablesDialog(QWidget* parent = nullptr);

    QListWidget* SetAsideList; // "&New variables:" (set aside), sorted
    QListWidget* VarToAdd; // "&Variables to add:"
    QPushButton* IncludeBtn; // ">" or "<": the direction of the move
    QPushButton* OKBtn;

    void setVariables(const QStringList& toAdd, const QStringList& setAside = {});
    QStringList variablesToAdd() const;

    // ">" moves the selected set-aside variables to the end of the list to add (in list order); "<" moves
    // the selected variables to add back among the set-aside ones.
    void IncludeBtnClick();
    void setAsideListClick();
    void VarToAddClick();
    void OKBtnClick();
};

} // namespace vx

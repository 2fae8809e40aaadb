// The small modal dialogs of the crosstab window: the independent variables ("Independent
// variables"), the two variables whose value pairs make the columns ("Combinaison of Variables"), the
// values of the crossed variable for the comparison charts ("Select values"), and the target column
// of target specificity ("Target value").
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace vx
{

class ChooseVariables;
class Session;
class IndependentVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit IndependentVariablesDialog(QWidget* parent = nullptr);

    // The candidates (every variable that can be independent) and those chosen now.
    void setVariables(const QStringList& candidates, const QStringList& chosen);
    // The names checked, in list order.
    QStringList checkedNames() const;
    // True when a name is checked now that was not at the start (the analysis must collect its values).
    bool variableAdded() const;
    // The name checked last, empty when none was.
    QString lastChecked() const { return lastChecked_; }

    QListWidget* IndepListBox = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    QStringList snapshot_;
    QString lastChecked_;
};

// The variable chooser over the session's project with its lists filled from the project's variables as
// they are now, each ticked when chosen (a variable made or removed since is offered or gone); lists the
// project's table cannot give stay empty.
ChooseVariables ProjectVariableChoice(Session& session);

// The "Independent variables" dialog over the project's variables (run through `run`, exec when empty):
// on OK the checked ones become the independent variables and are saved. True on OK; *added tells that a
// variable was added (the analysis must collect its values).
bool ChooseIndependentVariables(
    Session& session, QWidget* parent, const std::function<int(QDialog&)>& run, bool* added = nullptr);

class CombineVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CombineVariablesDialog(QWidget* parent = nullptr);

    // Both lists receive the candidates; first and second are selected when present.
    void setVariables(const QStringList& candidates, const QString& first, const QString& second);
    QString first() const;
    QString second() const;

    QComboBox* VarList1 = nullptr;
    QComboBox* VarList2 = nullptr;
    QPushButton* OkBtn = nullptr;

private:
    // The same variable in both lists: "The two variables should be different!" and the list just
    // changed loses its selection. OK needs a selection in both.
    void checkChoice(QComboBox* changed);
};

class SelectValuesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SelectValuesDialog(QWidget* parent = nullptr);

    // Fills the list; entries named in current ("a;c") are checked.
    void setValues(const QStringList& values, const QString& current);
    // The checked entries joined by ";".
    QString checkedText() const;

    QListWidget* VList = nullptr;
    QPushButton* OkBtn = nullptr;
};

// GetValues: the values chosen in the dialog, or the current text when it is not confirmed. exec runs
// the dialog modally (the crosstab window's way of showing its dialogs).
QString GetValues(SelectValuesDialog& dialog, const QStringList& values, const QString& current,
    const std::function<int(QDialog&)>& exec);

class TargetValueDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TargetValueDialog(QWidget* parent = nullptr);
    // The value columns' headings; the one at position (from 0) is selected.
    void setHeadings(const QStringList& headings, int position);
    int chosenColumn() const; // from 0; -1 for none
    // The crossing variable the values belong to, shown and not to be changed here.
    void setVariable(const QString& name);

    QComboBox* VarList = nullptr;
    QListWidget* ValueList = nullptr;
    QPushButton* OkBtn = nullptr;
};

} // namespace vx

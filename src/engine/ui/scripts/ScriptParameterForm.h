// The parameter form "Options" of a post-processing script: built from the script's parameters at each
// run, one control per parameter (and the measure of Input.tab when the script may take several),
// remembering the values in "Scripts.ini".
#pragma once

#include "engine/scripts/ScriptFile.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QWidget;

namespace vx
{

class Session;

class ScriptParameterForm : public QDialog
{
    Q_OBJECT
public:
    // Reads the remembered values into the parameters and builds the controls. A preview (remember
    // false) writes no value back to "Scripts.ini".
    // The remembered values and the project's variables come from the session.
    ScriptParameterForm(Session& session, QList<ScriptParameter>& parameters, const QString& scriptName,
        const QString& dataRequest, QWidget* parent = nullptr, bool remember = true);

    // The controls besides OK and Cancel; the form is shown only for two or more.
    int controlCount() const { return controlCount_; }
    // The measure chosen (1 to 4), the only one requested, or 0 when none is.
    int measure() const;
    // The control of a parameter row (nullptr for a section).
    QWidget* control(int row) const { return controls_.value(row); }
    QComboBox* measureList() const { return measureList_; }
    // OK: every control's value into its parameter; "Value of x cannot be left blank!" keeps the form
    // open with that control focused; otherwise the values are remembered and the form accepted.
    void confirm();

private:
    Session& session_;
    QList<ScriptParameter>& parameters_;
    QString scriptName_;
    QList<int> measures_;
    QComboBox* measureList_ = nullptr;
    QList<QWidget*> controls_;
    int controlCount_ = 0;
    bool remember_ = true;
};

// Shows the form when it holds two controls or more; true when it was confirmed or not needed (then
// nothing is asked and nothing remembered). *measure receives the measure of Input.tab.
bool AskScriptParameters(
    Session& session, ScriptFile& script, const QString& scriptName, int* measure, QWidget* parent = nullptr);

} // namespace vx

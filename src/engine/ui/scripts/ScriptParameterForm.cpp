// The parameter form of a post-processing script (see ScriptParameterForm.h).
#include "engine/ui/scripts/ScriptParameterForm.h"

#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/table/DbfLayout.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "engine/scripts/ScriptExchange.h"
#include "engine/scripts/ScriptParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace vx
{

namespace
{

    // The project's variables (from the second column on) that fit the data type of the options:
    // "Num" numbers (integers without value labels, floating point), "Str" strings and labelled
    // integers, "Dat" dates and date-times, anything else all of these.
    QStringList projectVariableChoices(const ProjectVariables& variables, const QString& options)
    {
        QStringList names;
        const QList<VariableInfo>& list = variables.VariableList;
        // The position in VariableList is also the index given to HasValueLabelsAt, so the loop
        // must not renumber the variables it skips.
        for (int i = 1; i < list.size(); ++i) {
            const VariableInfo& v = list[i];
            const FieldKind kind = FieldKind(v.fieldType);
            const bool labelled = kind == FieldKind::Integer && HasValueLabelsAt(variables, i);
            const bool numeric = (kind == FieldKind::Integer && !labelled) || kind == FieldKind::Float;
            const bool text = kind == FieldKind::String || labelled;
            const bool date = kind == FieldKind::Date || kind == FieldKind::DateTime;
            bool fits;
            // Tested with contains, because the options may carry more than the type word: "(Num)"
            // still selects numbers here, while its leading bracket makes the constructor add a
            // blank entry. The first match wins.
            if (options.contains(QLatin1String("Num")))
                fits = numeric;
            else if (options.contains(QLatin1String("Str")))
                fits = text;
            else if (options.contains(QLatin1String("Dat")))
                fits = date;
            else
                fits = numeric || text || date;
            if (fits)
                names << v.name;
        }
        return names;
    }

} // namespace

// Builds one grid row per parameter, and keeps controls_ parallel to parameters_ so that confirm()
// can pair them by index. The parameter list is held by reference: the caller's list is changed
// here and in confirm(), and it must outlive the form.
ScriptParameterForm::ScriptParameterForm(Session& session, QList<ScriptParameter>& parameters,
    const QString& scriptName, const QString& dataRequest, QWidget* parent, bool remember)
    : QDialog(parent)
    , session_(session)
    , parameters_(parameters)
    , scriptName_(scriptName)
    , remember_(remember)
{
    setObjectName(QStringLiteral("ScriptParameterForm"));
    setWindowTitle(tr("Options"));
    // Must come before the controls are built, since they take their starting contents from the
    // parameters' values.
    ReadRememberedValues(ScriptsIniFile(session_.program().ScriptFolder), scriptName_, parameters_);
    measures_ = ScriptDataRequest::parse(dataRequest).requestedMeasures();

    auto* grid = new QGridLayout;
    int row = 0;
    // With a single measure or none there is nothing to choose, so no list is made and measure()
    // answers from measures_.
    if (measures_.size() >= 2) {
        measureList_ = new QComboBox(this);
        // The measure number travels as item data, so measure() does not depend on the caption or
        // on the position in the list.
        for (int m : measures_)
            measureList_->addItem(ScriptMeasureCaption(m), m);
        grid->addWidget(new QLabel(tr("Quantified data"), this), row, 0, Qt::AlignRight);
        grid->addWidget(measureList_, row++, 1);
        ++controlCount_;
    }
    for (int i = 0; i < parameters_.size(); ++i) {
        ScriptParameter& p = parameters_[i];
        const ParameterKind kind = ParameterKindOf(p.type);
        QString prompt = ParameterPrompt(p.prompt);
        const QString hint = ParameterDescription(p.prompt);
        auto* label = new QLabel(this);
        label->setToolTip(hint);
        // A heading takes no value. Its nullptr keeps the indexes of controls_ in step with
        // parameters_, and it is not counted as a control.
        if (kind == ParameterKind::Section) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            label->setText(prompt);
            grid->addWidget(label, row++, 0, 1, 2, Qt::AlignLeft);
            controls_ << nullptr;
            continue;
        }
        // "Threshold" becomes "Threshold:", while "Use labels?" stays as it is.
        if (!prompt.endsWith(u':') && !prompt.endsWith(u'?'))
            prompt += u':';
        label->setText(prompt);
        // The trimmed copy serves the number and Boolean cases; lists and plain text use the value
        // untouched, because a list entry may itself be a blank.
        const QString value = p.value.trimmed();
        QWidget* control = nullptr;
        switch (kind) {
        case ParameterKind::FloatingPoint: {
            const ParameterRange r = ParseParameterRange(p.options);
            auto* edit = new QLineEdit(this);
            edit->setFixedWidth(90);
            bool ok = false;
            // Converted just to test it: the text is shown as remembered, so "0.50" does not turn
            // into "0.5". A value that is not a number gives way to the default.
            value.toDouble(&ok);
            edit->setText(ok ? value : r.defaultValue);
            control = edit;
            break;
        }
        case ParameterKind::Integer: {
            const ParameterRange r = ParseParameterRange(p.options);
            auto* spin = new QSpinBox(this);
            // A missing limit opens that side of the range. It is set before the value because the
            // spin box forces values into its range: with a maximum of 10, a remembered 25 shows
            // as 10.
            spin->setRange(r.minimum ? int(*r.minimum) : -INT_MAX, r.maximum ? int(*r.maximum) : INT_MAX);
            spin->setFixedWidth(90);
            bool ok = false;
            const int remembered = value.toInt(&ok);
            spin->setValue(ok ? remembered : r.defaultValue.toInt());
            control = spin;
            break;
        }
        case ParameterKind::Boolean: {
            auto* box = new QCheckBox(this);
            // Anything but "True" in some letter case, an empty value included, leaves the box
            // unchecked.
            box->setChecked(value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            control = box;
            break;
        }
        case ParameterKind::List:
        case ParameterKind::ProjectVariable: {
            auto* list = new QComboBox(this);
            QStringList entries;
            if (kind == ParameterKind::List) {
                entries = SplitDelimited(p.options, u';');
            } else {
                // An optional variable may be left on the blank entry (passed as an empty string).
                if (p.options.startsWith(u'('))
                    entries << QStringLiteral(" ");
                entries << projectVariableChoices(session_.data().variables(), p.options);
            }
            list->addItems(entries);
            // The match is exact. A remembered entry that is no longer offered, such as a variable
            // since removed, falls back to the first one.
            const int at = entries.indexOf(p.value);
            list->setCurrentIndex(at >= 0 ? at : 0);
            control = list;
            break;
        }
        default: {
            auto* edit = new QLineEdit(p.value, this);
            edit->setMinimumWidth(200);
            control = edit;
            break;
        }
        }
        control->setToolTip(hint);
        // Numbered by parameter, headings included: after a heading in row 0 the first control is
        // "Param1".
        control->setObjectName(QStringLiteral("Param%1").arg(i));
        label->setBuddy(control);
        grid->addWidget(label, row, 0, Qt::AlignRight);
        grid->addWidget(control, row++, 1, Qt::AlignLeft);
        controls_ << control;
        ++controlCount_;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to confirm() and not straight to accept(), so that a blank value can keep the form
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &ScriptParameterForm::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);
}

// A list exists for two measures or more, and its current item decides. Otherwise the result is
// the single measure requested, or 0 when there is none.
int ScriptParameterForm::measure() const
{
    if (measureList_)
        return measureList_->currentData().toInt();
    return measures_.size() == 1 ? measures_.first() : 0;
}

// Values are stored row by row as they are checked. When a blank one stops the loop, the rows
// before it already hold their new values, and the next OK goes through them all again.
void ScriptParameterForm::confirm()
{
    for (int i = 0; i < parameters_.size(); ++i) {
        QWidget* control = controls_.value(i);
        if (!control)
            continue;
        QString value;
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = edit->text().trimmed();
        else if (auto* spin = qobject_cast<QSpinBox*>(control))
            value = spin->text();
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            value = box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
        else if (auto* list = qobject_cast<QComboBox*>(control))
            value = list->currentText();
        parameters_[i].value = value;
        // Edit fields were trimmed, so one holding just spaces counts as blank. The list entry " "
        // of an optional variable is not trimmed and passes.
        if (value.isEmpty()) {
            ShowProgramMessage(tr("Value of %1 cannot be left blank!").arg(parameters_[i].variable));
            control->setFocus();
            return;
        }
    }
    // A failed write is reported but does not stop the run: the values are already in the
    // parameters, and the form is accepted.
    try {
        if (remember_)
            WriteRememberedValues(ScriptsIniFile(session_.program().ScriptFolder), scriptName_, parameters_);
    } catch (const SettingsWriteError& e) {
        ShowProgramMessage(e.message());
    }
    accept();
}

bool AskScriptParameters(Session& session, ScriptFile& script, const QString& scriptName, int* measure, QWidget* parent)
{
    // The form works on a copy, so a cancelled form leaves the script's own parameters unchanged.
    QList<ScriptParameter> parameters = script.parameters;
    ScriptParameterForm form(session, parameters, scriptName, script.dataRequest, parent);
    *measure = form.measure();
    // The count includes the measure list. One parameter with a measure to choose makes 2 and
    // shows the form; one parameter alone makes 1 and does not.
    if (form.controlCount() < 2) {
        // Nothing to ask: the remembered values are the values of this run.
        script.parameters = parameters;
        return true;
    }
    // On Cancel *measure keeps the preselected measure written above, so the caller has to go by
    // the return value.
    if (form.exec() != QDialog::Accepted)
        return false;
    *measure = form.measure();
    script.parameters = parameters;
    return true;
}

} // namespace vx

// The parameter definition dialog (see ParameterDefinitionDialog.h).
#include "engine/ui/scripts/ParameterDefinitionDialog.h"

#include "common/userio/Messages.h"
#include "engine/scripts/ScriptParameters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // These texts are shown to the user and also stored as the parameter's type, and editVariable
    // finds them again by exact match. They are therefore not translated, and a changed spelling
    // would no longer match stored definitions.
    const QStringList kTypes { "Integer", "Floating point", "String", "Boolean", "List", "Section",
        "Project variable" };
    // Stored in the options as they stand. A stored text not found here is shown as "Any type", so
    // the spelling has to stay the same.
    const QStringList kDataTypes { "Any type", "Numeric", "String or Norminal/Ordinal", "Date/Time" };

    QString numberText(const QDoubleSpinBox* spin, bool whole)
    {
        // Whole numbers are written without decimals; others get up to 12 significant digits with
        // no trailing zeros, so 0.2500 becomes "0.25".
        return whole ? QString::number(qRound64(spin->value())) : QString::number(spin->value(), 'g', 12);
    }
} // namespace

// Works directly on the caller's list, which must outlive the dialog. confirm appends or replaces
// entries at once, so parameters already added remain when the dialog is then cancelled.
ParameterDefinitionDialog::ParameterDefinitionDialog(QList<ScriptParameter>& parameters, QWidget* parent)
    : QDialog(parent)
    , parameters_(parameters)
{
    setObjectName(QStringLiteral("ParameterDefinitionDialog"));
    setWindowTitle(tr("Variable Definition"));
    setMinimumSize(534, 300);
    VarName = new QLineEdit(this);
    VarName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_]*")), this));
    VarType = new QComboBox(this);
    VarType->addItems(kTypes);
    Prompt = new QLineEdit(this);
    // The bar separates the prompt from the description in the stored text, so it cannot be typed
    // here.
    Prompt->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), this));
    AHint = new QPlainTextEdit(this);
    Values = new QPlainTextEdit(this);
    MinBox = new QCheckBox(tr("Minimum:"), this);
    MaxBox = new QCheckBox(tr("Maximum:"), this);
    DefBox = new QCheckBox(tr("Default:"), this);
    // A new spin box only covers 0 to 99.99 and setValue clamps to the range, so the range is
    // widened before any value is set.
    for (QDoubleSpinBox** s : { &MinEdit, &MaxEdit, &DefEdit }) {
        *s = new QDoubleSpinBox(this);
        (*s)->setRange(-2147483647.0, 2147483647.0);
    }
    DataType = new QComboBox(this);
    DataType->addItems(kDataTypes);
    VarOptional = new QCheckBox(tr("Optional"), this);

    auto* grid = new QGridLayout;
    // Puts a caption and its widget on one grid row and returns both in group, so that refresh can
    // show or hide them together.
    const auto addRow = [&](int r, const QString& caption, QWidget* w, QList<QWidget*>& group) {
        auto* l = new QLabel(caption, this);
        grid->addWidget(l, r, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(w, r, 1);
        group = { l, w };
    };
    // Takes the groups of the type and prompt rows, which are visible for every type; its content
    // is not used again.
    QList<QWidget*> always;
    addRow(0, tr("Name:"), VarName, nameRow_);
    addRow(1, tr("Type:"), VarType, always);
    addRow(2, tr("Prompt:"), Prompt, always);
    addRow(3, tr("Description:"), AHint, hintRow_);
    addRow(4, tr("Values:"), Values, valuesRow_);
    auto* range = new QWidget(this);
    auto* rangeLayout = new QGridLayout(range);
    rangeLayout->setContentsMargins(0, 0, 0, 0);
    rangeLayout->addWidget(MinBox, 0, 0);
    rangeLayout->addWidget(MinEdit, 0, 1);
    rangeLayout->addWidget(MaxBox, 1, 0);
    rangeLayout->addWidget(MaxEdit, 1, 1);
    rangeLayout->addWidget(DefBox, 2, 0);
    rangeLayout->addWidget(DefEdit, 2, 1);
    addRow(5, tr("Range:"), range, rangeRow_);
    auto* dataType = new QWidget(this);
    auto* dataTypeLayout = new QHBoxLayout(dataType);
    dataTypeLayout->setContentsMargins(0, 0, 0, 0);
    dataTypeLayout->addWidget(DataType);
    dataTypeLayout->addWidget(VarOptional);
    addRow(6, tr("Data type:"), dataType, dataTypeRow_);

    auto* buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton(tr("Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // Leads to confirm and not to accept, since adding a parameter keeps the dialog open for the
    // next one.
    connect(OkBtn, &QPushButton::clicked, this, &ParameterDefinitionDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(VarName, &QLineEdit::textChanged, this, &ParameterDefinitionDialog::refresh);
    connect(Prompt, &QLineEdit::textChanged, this, &ParameterDefinitionDialog::refresh);
    connect(Values, &QPlainTextEdit::textChanged, this, &ParameterDefinitionDialog::refresh);
    connect(VarType, &QComboBox::currentIndexChanged, this, &ParameterDefinitionDialog::refresh);
    // Changing the minimum checks "Minimum:".
    connect(MinEdit, &QDoubleSpinBox::valueChanged, this, [this] {
        MinBox->setChecked(true);
        refresh();
    });
    for (QCheckBox* b : { MinBox, MaxBox, DefBox })
        connect(b, &QCheckBox::toggled, this, &ParameterDefinitionDialog::refresh);
    connect(MaxEdit, &QDoubleSpinBox::valueChanged, this, &ParameterDefinitionDialog::refresh);
    createVariable();
}

void ParameterDefinitionDialog::createVariable()
{
    // -1 means that confirm adds a parameter; an index means that it replaces the one at that row.
    // The chosen type, data type and Optional keep their last state.
    row_ = -1;
    OkBtn->setText(tr("Add"));
    VarName->clear();
    Prompt->clear();
    AHint->clear();
    Values->clear();
    // The minimum's change handler checks "Minimum:", which a mere reset must not do.
    const QSignalBlocker block(MinEdit);
    for (QDoubleSpinBox* s : { MinEdit, MaxEdit, DefEdit })
        s->setValue(0);
    for (QCheckBox* b : { MinBox, MaxBox, DefBox })
        b->setChecked(false);
    refresh();
}

void ParameterDefinitionDialog::editVariable(int row)
{
    // Clears what the previous parameter left, since the branches below fill only the fields of
    // one kind. It also sets row_ to -1, so row_ has to be assigned afterwards.
    createVariable();
    row_ = row;
    OkBtn->setText(tr("Ok"));
    const ScriptParameter& p = parameters_.at(row);
    // An unknown type gives -1 and is shown as the first entry. The type is set before the numbers
    // because it makes refresh set the decimals: with none, a minimum of 0.25 would be rounded to
    // 0.
    VarType->setCurrentIndex(std::max(0, int(kTypes.indexOf(p.type))));
    VarName->setText(p.variable);
    Prompt->setText(ParameterPrompt(p.prompt));
    AHint->setPlainText(ParameterDescription(p.prompt));
    const ParameterKind kind = ParameterKindOf(p.type);
    if (kind == ParameterKind::List) {
        Values->setPlainText(SplitDelimited(p.options, u';').join(u'\n'));
    } else if (kind == ParameterKind::ProjectVariable) {
        QString t = p.options;
        // Parentheses around the data type mark an optional parameter: "(Numeric)" checks the box
        // and selects "Numeric".
        VarOptional->setChecked(t.startsWith(u'('));
        t.remove(u'(').remove(u')');
        DataType->setCurrentIndex(std::max(0, int(kDataTypes.indexOf(t))));
    } else if (kind == ParameterKind::Integer || kind == ParameterKind::FloatingPoint) {
        const ParameterRange r = ParseParameterRange(p.options);
        // Otherwise loading the value could check "Minimum:" for a parameter that has no minimum.
        const QSignalBlocker block(MinEdit);
        MinBox->setChecked(bool(r.minimum));
        MinEdit->setValue(r.minimum.value_or(0));
        MaxBox->setChecked(bool(r.maximum));
        MaxEdit->setValue(r.maximum.value_or(0));
        DefBox->setChecked(!r.defaultValue.isEmpty());
        DefEdit->setValue(r.defaultValue.toDouble());
    }
    refresh();
}

// Blank lines are dropped, but the others keep their outer spaces: "red", an empty line and "
// blue" give "red" and " blue".
QStringList ParameterDefinitionDialog::listValues() const
{
    QStringList values;
    for (const QString& line : Values->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            values << line;
    return values;
}

// Brings the whole dialog in line with its current input: visible rows, number format, bounds and
// the OK button. It runs after most changes and may run many times, so it must not rely on what
// changed.
void ParameterDefinitionDialog::refresh()
{
    const ParameterKind kind = ParameterKindOf(VarType->currentText());
    const bool number = kind == ParameterKind::Integer || kind == ParameterKind::FloatingPoint;
    for (QWidget* w : nameRow_ + hintRow_)
        w->setVisible(kind != ParameterKind::Section);
    for (QWidget* w : valuesRow_)
        w->setVisible(kind == ParameterKind::List);
    for (QWidget* w : rangeRow_)
        w->setVisible(number);
    for (QWidget* w : dataTypeRow_)
        w->setVisible(kind == ParameterKind::ProjectVariable);
    // Also the smallest distance between the bounds: with a checked minimum of 5, a maximum of 3
    // becomes 6 for an integer and 5.0001 for a floating point number.
    const double step = kind == ParameterKind::Integer ? 1.0 : 0.0001;
    for (QDoubleSpinBox* s : { MinEdit, MaxEdit, DefEdit }) {
        s->setDecimals(kind == ParameterKind::Integer ? 0 : 4);
        s->setSingleStep(step);
    }
    // The maximum stays above a checked minimum; the default between the checked bounds.
    if (MinBox->isChecked() && MaxEdit->value() < MinEdit->value() + step) {
        // A change of the maximum calls refresh, so without the blocker this method would enter
        // itself again.
        const QSignalBlocker block(MaxEdit);
        MaxEdit->setValue(MinEdit->value() + step);
    }
    // Comes after the maximum is settled. If that was just raised from 3 to 6 and is checked, a
    // default of 9 becomes 6.
    if (MinBox->isChecked() && DefEdit->value() < MinEdit->value())
        DefEdit->setValue(MinEdit->value());
    if (MaxBox->isChecked() && DefEdit->value() > MaxEdit->value())
        DefEdit->setValue(MaxEdit->value());

    // A prompt is required for every type and a name for all but a section; a list also needs two
    // values to choose from.
    bool ok = !Prompt->text().trimmed().isEmpty() && (kind == ParameterKind::Section || !VarName->text().isEmpty());
    if (kind == ParameterKind::List)
        ok = ok && listValues().size() >= 2;
    OkBtn->setEnabled(ok);
}

ScriptParameter ParameterDefinitionDialog::definition() const
{
    ScriptParameter p;
    const ParameterKind kind = ParameterKindOf(VarType->currentText());
    p.type = VarType->currentText();
    p.variable = kind == ParameterKind::Section ? QString() : VarName->text();
    QString hint = kind == ParameterKind::Section ? QString() : AHint->toPlainText();
    // A bar would be taken for the separator, so it is removed. The CRLF pair is replaced before
    // the single \n, so that it gives one mark; prompt "Size" with the description lines "a" and
    // "b" is stored as "Size|a^nb".
    hint.remove(u'|').replace(QStringLiteral("\r\n"), QStringLiteral("^n")).replace(u'\n', QStringLiteral("^n"));
    p.prompt = Prompt->text() + u'|' + hint;
    // Strings, booleans and sections match none of these branches and keep empty options.
    if (kind == ParameterKind::Integer || kind == ParameterKind::FloatingPoint) {
        const bool whole = kind == ParameterKind::Integer;
        QStringList parts;
        if (MinBox->isChecked())
            parts << QStringLiteral("Min=") + numberText(MinEdit, whole);
        if (MaxBox->isChecked())
            parts << QStringLiteral("Max=") + numberText(MaxEdit, whole);
        if (DefBox->isChecked())
            parts << QStringLiteral("Def=") + numberText(DefEdit, whole);
        // Only checked bounds are written, two spaces apart, as in "Min=1  Max=10"; with none
        // checked the options are empty.
        p.options = parts.join(QStringLiteral("  ")).trimmed();
    } else if (kind == ParameterKind::List) {
        p.options = JoinDelimited(listValues(), u';');
    } else if (kind == ParameterKind::ProjectVariable) {
        p.options = VarOptional->isChecked() ? u'(' + DataType->currentText() + u')' : DataType->currentText();
    }
    return p;
}

void ParameterDefinitionDialog::confirm()
{
    // Changing the default does not trigger refresh by itself, so this call moves it between the
    // checked bounds before the values are read.
    refresh();
    if (!OkBtn->isEnabled())
        return;
    ScriptParameter p = definition();
    // Sections have no name and are not compared, so a list can hold several. Skipping row_ lets
    // an edited parameter keep its own name; when adding, row_ is -1 and nothing is skipped.
    if (!p.variable.isEmpty())
        for (int i = 0; i < parameters_.size(); ++i)
            if (i != row_ && parameters_[i].variable == p.variable) {
                ShowProgramMessage(tr("Variable name exists "));
                return;
            }
    if (row_ >= 0) {
        // definition does not fill the value, so the current one is carried over before the entry
        // is replaced.
        p.value = parameters_[row_].value;
        parameters_[row_] = p;
        accept();
        return;
    }
    parameters_.append(p);
    // Empties the fields for another parameter; the dialog stays open until it is cancelled.
    createVariable();
}

} // namespace vx

// The conversion dialogs.
#include "data/ui/variables/ConversionDialog.h"

#include "common/environment/ProjectState.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/ui/variables/DestinationBox.h"
#include "data/ui/variables/VariableEditorDialog.h"
#include "data/variables/TextConversion.h"
#include "data/variables/TypeConversion.h"
#include "data/variables/VariableEditing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <functional>

namespace vx
{

namespace
{
    // Connects OK to `ok` and not to QDialog::accept, so the dialog stays open until the handler
    // itself accepts or rejects. The OK button is returned because each dialog turns it on and off
    // as its destination becomes complete.
    QPushButton* addButtons(QDialog* d, QBoxLayout* l, const std::function<void()>& ok)
    {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
        l->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, d, ok);
        QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
        return buttons->button(QDialogButtonBox::Ok);
    }

    // The destination rules on OK: a refused name keeps the dialog open, No to overwriting ends the command.
    bool destinationAccepted(QDialog* d, DestinationBox* destination)
    {
        const DestinationCheck check = destination->check(nullptr);
        // Only a declined overwrite closes the dialog here. Any result but Accepted gives false,
        // and the caller must then return without converting.
        if (check == DestinationCheck::Declined)
            d->reject();
        return check == DestinationCheck::Accepted;
    }

    // Runs the work and reports a table error; the dialog closes either way.
    template <typename F> void carryOut(QDialog* d, F&& work)
    {
        // Blocks input while the work runs, so a second click on OK can't start it again.
        d->setEnabled(false);
        try {
            // Only std::exception is caught. The error box comes before the two calls below, which
            // run after success and failure alike, so an Accepted result from exec() does not
            // prove that the conversion worked.
            work();
        } catch (const std::exception& e) {
            ShowErrorMessage(QString::fromUtf8(e.what()));
        }
        d->setEnabled(true);
        d->accept();
    }
} // namespace

// ---------------------------------------------------------------- Variable Transformation

TransformVariableDialog::TransformVariableDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("TransformVarDlg"));
    setWindowTitle(tr("Variable Transformation"));
    auto* l = new QVBoxLayout(this);
    Destination = new DestinationBox(project_, this);
    l->addWidget(Destination);
    isTruncate = new QCheckBox(tr("Truncate values (default is rounding)"), this);
    OrderValues = new QCheckBox(tr("Order string values"), this);
    l->addWidget(isTruncate);
    l->addWidget(OrderValues);
    OKBtn = addButtons(this, l, [this] { OKBtnClick(); });
    // Connected once OKBtn exists, because CheckButtons() uses that pointer.
    connect(Destination, &DestinationBox::changed, this, [this] { CheckButtons(); });
}

void TransformVariableDialog::CheckButtons()
{
    // Overwriting needs no name; otherwise one has to be entered.
    OKBtn->setEnabled(Destination->overwrite() || !Destination->newName().isEmpty());
}

// Fits the dialog to one variable and one conversion code. It must run before the dialog is shown,
// because OKBtnClick() works from the source_ and code_ stored here.
void TransformVariableDialog::prepare(const QString& variable, int code)
{
    source_ = variable;
    code_ = code;
    Destination->reset();
    const bool inPlace = ConversionInPlaceAllowed(code);
    // Conversions that can't be done in place need a new variable, so the overwrite box is
    // disabled for them.
    Destination->isOverwrite->setEnabled(inPlace);
    // The truncation choice is offered for code 1 only. It is unchecked each time, so a choice
    // from an earlier use is not carried over.
    isTruncate->setVisible(code == 1);
    isTruncate->setChecked(false);
    // Stays 0 when the lookup fails, and the ordering box is then hidden, as it needs type 1.
    int type = 0;
    try {
        type = project_.data.fields().GetFieldTypeByName(variable);
    } catch (const std::exception&) {
        // A variable that cannot be read offers no ordering of its values.
    }
    OrderValues->setVisible(code == 3 && type == 1);
    OrderValues->setChecked(false);
    QString title = tr("Transform %1 into %2").arg(variable, ConversionTargetTitle(code));
    // A doubled ampersand is how menu texts write a literal one. A window title has no such
    // escape, so it is reduced to a single character.
    setWindowTitle(title.replace(QStringLiteral("&&"), QStringLiteral("&")));
    CheckButtons();
}

// Collects the request first and converts last. Until carryOut() is reached, a refusal leaves the
// data as it was.
void TransformVariableDialog::OKBtnClick()
{
    ConversionRequest r;
    r.source = source_;
    r.code = code_;
    r.inPlace = Destination->overwrite();
    // An option counts only while its box is visible, that is, when prepare() offered it for this
    // code.
    r.truncate = isTruncate->isVisible() && isTruncate->isChecked();
    // Tested before the destination, so the user is not asked about overwriting a variable that
    // will be refused anyway. The dialog stays open.
    if (r.inPlace && RefuseFilteredVariable(project_.project, source_, project_.data.reporter()))
        return;
    if (!destinationAccepted(this, Destination))
        return;
    r.destination = Destination->newName();
    // Asked before carryOut(), which disables this dialog. Cancelling the order dialog does not
    // stop the conversion: nominalOrder is simply left as it was created.
    if (OrderValues->isVisible() && OrderValues->isChecked()) {
        LabelOrderDialog order(this);
        order.setLabels(NominalTexts(project_.data, source_));
        if (order.exec() == QDialog::Accepted)
            r.nominalOrder = order.labels();
    }
    carryOut(this, [&] { ConvertVariable(project_.data, project_.project, r); });
}

// Here the tag is the conversion code. Without a variable no dialog appears.
void TransformVariableDialog::execute(const QString& variable, int tag, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable, tag);
    exec();
}

// ---------------------------------------------------------------- String to Numeric

StringToNumericDialog::StringToNumericDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("StringToNumericDlg"));
    setWindowTitle(tr("String to Numeric"));
    auto* l = new QVBoxLayout(this);
    auto* typeBox = new QGroupBox(tr("Type:"), this);
    auto* tl = new QHBoxLayout(typeBox);
    rbInteger = new QRadioButton(tr("Integer"), typeBox);
    rbFloating = new QRadioButton(tr("Floating point"), typeBox);
    rbInteger->setChecked(true);
    tl->addWidget(rbInteger);
    tl->addWidget(rbFloating);
    l->addWidget(typeBox);
    auto* marks = new QFormLayout;
    IgnoredChars = new QLineEdit(NumberMarks {}.ignored, this);
    Thousands = new QComboBox(this);
    // The index is converted to ThousandsMark on OK, and prepare() sets it from the same enum, so
    // the items must keep the enum's order. The decimal list below depends on DecimalMark in the
    // same way.
    Thousands->addItems({ tr("Space"), tr("Comma"), tr("Any") });
    Decimal = new QComboBox(this);
    Decimal->addItems({ tr("Point"), tr("Comma"), tr("Any") });
    marks->addRow(tr("Characters to ignore:"), IgnoredChars);
    marks->addRow(tr("Thousand separator:"), Thousands);
    marks->addRow(tr("Decimal separator:"), Decimal);
    l->addLayout(marks);
    Destination = new DestinationBox(project_, this);
    l->addWidget(Destination);
    OKBtn = addButtons(this, l, [this] { OKBtnClick(); });
    connect(Destination, &DestinationBox::changed, this, [this] { CheckButtons(); });
}

void StringToNumericDialog::CheckButtons()
{
    // Passes the source along, so the check depends on source_ and has to be repeated whenever
    // that changes, as prepare() does.
    OKBtn->setEnabled(Destination->complete(source_));
}

void StringToNumericDialog::prepare(const QString& variable)
{
    source_ = variable;
    Destination->reset();
    // Both separators go back to those of the locale at each use. The characters to ignore are not
    // reset and keep what was last typed.
    const NumberMarks m = LocaleNumberMarks();
    Thousands->setCurrentIndex(int(m.thousands));
    Decimal->setCurrentIndex(int(m.decimal));
    CheckButtons();
}

void StringToNumericDialog::OKBtnClick()
{
    if (!destinationAccepted(this, Destination))
        return;
    // Read from the controls only after the destination is accepted. Any result but that ends the
    // command above, before the table is touched.
    NumberMarks m;
    m.thousands = ThousandsMark(Thousands->currentIndex());
    m.decimal = DecimalMark(Decimal->currentIndex());
    m.ignored = IgnoredChars->text();
    const TextConversionTarget target { Destination->overwrite(), Destination->newName() };
    // The flag selects integers; with the other button checked the values become floating point.
    carryOut(
        this, [&] { StringToNumeric(project_.data, project_.project, source_, rbInteger->isChecked(), m, target); });
}

void StringToNumericDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable);
    exec();
}

// ---------------------------------------------------------------- String to Date

StringToDateDialog::StringToDateDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("StringToDateDlg"));
    setWindowTitle(tr("String to Date"));
    auto* l = new QVBoxLayout(this);
    auto* orderBox = new QGroupBox(tr("Date format:"), this);
    auto* ol = new QHBoxLayout(orderBox);
    isMDY = new QRadioButton(tr("MDY"), orderBox);
    isDMY = new QRadioButton(tr("DMY"), orderBox);
    isYMD = new QRadioButton(tr("YMD"), orderBox);
    // One button is checked from the start, so a date order is always chosen. prepare() leaves it
    // alone, and a later use starts with the last order picked.
    isMDY->setChecked(true);
    ol->addWidget(isMDY);
    ol->addWidget(isDMY);
    ol->addWidget(isYMD);
    l->addWidget(orderBox);
    Destination = new DestinationBox(project_, this);
    l->addWidget(Destination);
    OKBtn = addButtons(this, l, [this] { OKBtnClick(); });
    connect(Destination, &DestinationBox::changed, this, [this] { CheckButtons(); });
}

void StringToDateDialog::CheckButtons()
{
    OKBtn->setEnabled(Destination->complete(source_));
}

void StringToDateDialog::prepare(const QString& variable, int tag)
{
    source_ = variable;
    // Tags 1 and 101 both ask for the time as well; any other tag converts to a date alone.
    withTime_ = tag == 1 || tag == 101;
    setWindowTitle(withTime_ ? tr("String to Date & Time") : tr("String to Date"));
    Destination->reset();
    CheckButtons();
}

void StringToDateDialog::OKBtnClick()
{
    if (!destinationAccepted(this, Destination))
        return;
    // MDY is what remains when neither of the other two buttons is checked.
    const DateOrder order = isDMY->isChecked() ? DateOrder::DMY : isYMD->isChecked() ? DateOrder::YMD : DateOrder::MDY;
    const TextConversionTarget target { Destination->overwrite(), Destination->newName() };
    carryOut(this, [&] { StringToDate(project_.data, project_.project, source_, order, withTime_, target); });
}

void StringToDateDialog::execute(const QString& variable, int tag, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable, tag);
    exec();
}

// ---------------------------------------------------------------- Document to String

DocumentToStringDialog::DocumentToStringDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("DocToStringDlg"));
    setWindowTitle(tr("Document to String"));
    auto* l = new QVBoxLayout(this);
    auto* sizeBox = new QGroupBox(tr("String length:"), this);
    auto* sl = new QFormLayout(sizeBox);
    isAutoSize = new QRadioButton(tr("Set to the longest string (maximum %1)").arg(kMaxStringWidth), sizeBox);
    isMaxLength = new QRadioButton(tr("Maximum length:"), sizeBox);
    VarSize = new QSpinBox(sizeBox);
    // The upper limit is the same constant that the automatic choice shows in its label. The lower
    // limit of 1 leaves 0 free for OKBtnClick() to use.
    VarSize->setRange(1, kMaxStringWidth);
    VarSize->setValue(10);
    isAutoSize->setChecked(true);
    sl->addRow(isAutoSize);
    sl->addRow(isMaxLength, VarSize);
    l->addWidget(sizeBox);
    Destination = new DestinationBox(project_, this);
    l->addWidget(Destination);
    OKBtn = addButtons(this, l, [this] { OKBtnClick(); });
    // Changing the number selects the fixed length for the user. It is connected after
    // setValue(10) above, so the starting value does not switch the dialog away from the automatic
    // size.
    connect(VarSize, &QSpinBox::valueChanged, this, [this] { isMaxLength->setChecked(true); });
    connect(Destination, &DestinationBox::changed, this, [this] { CheckButtons(); });
}

void DocumentToStringDialog::CheckButtons()
{
    OKBtn->setEnabled(Destination->complete(source_));
}

void DocumentToStringDialog::prepare(const QString& variable)
{
    source_ = variable;
    Destination->reset();
    CheckButtons();
}

void DocumentToStringDialog::OKBtnClick()
{
    if (!destinationAccepted(this, Destination))
        return;
    const TextConversionTarget target { Destination->overwrite(), Destination->newName() };
    // 0 stands for the automatic size and can't be confused with a chosen length, as the box
    // starts at 1. With the second button checked and 40 in the box, 40 is passed.
    const int length = isMaxLength->isChecked() ? VarSize->value() : 0;
    carryOut(this, [&] { DocumentToString(project_.data, project_.project, source_, length, target); });
}

void DocumentToStringDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable);
    exec();
}

// ---------------------------------------------------------------- Extract Document

ExtractDocumentDialog::ExtractDocumentDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("NewDocVarDlg"));
    setWindowTitle(tr("Extract Document"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(tr("Store file in document variable:"), this));
    NewVarName = new QLineEdit(this);
    NewVarName->setObjectName(QStringLiteral("NewVarName"));
    NewVarName->setMaxLength(10);
    l->addWidget(NewVarName);
    OKBtn = addButtons(this, l, [this] { OKBtnClick(); });
    // The name is empty at first, so OK waits for the first valid character.
    OKBtn->setEnabled(false);
    // textEdited is sent for the user's typing only, so the setText() below does not call this
    // handler again.
    connect(NewVarName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString clean = CleanNewVariableName(text);
        if (clean != text)
            NewVarName->setText(clean);
        // Looks at the field and not at `text`, because cleaning may have removed all that was
        // typed.
        OKBtn->setEnabled(!NewVarName->text().isEmpty());
    });
}

// Checks the name and closes the dialog; nothing is stored in the table here. The accepted name
// remains in NewVarName.
void ExtractDocumentDialog::OKBtnClick()
{
    // Any other result, a declined one included, keeps the dialog open and puts the cursor back in
    // the name field.
    if (CheckDocumentDestination(project_.data, NewVarName->text()) != DestinationCheck::Accepted) {
        NewVarName->setFocus();
        return;
    }
    accept();
}

} // namespace vx

// The "Target value" dialog.
#include "kwic/ui/TargetDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "engine/run/AnalysisRun.h"
#include "engine/run/Session.h"
#include "kwic/KwicSorting.h"
#include "kwic/KwicTable.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include <set>

namespace vx
{

// Lets the user choose a variable and one of its values, and works out how common that value was
// in the last run. The owner calls prepare first, which sets the table that the later steps read.
// Picking a variable locates its grid column and fills the value box from that column; picking a
// value computes TargetBaseRate, which CorrectProportion then uses. OK copies both boxes into the
// target fields before the dialog closes, so they are set when the caller gets control back, while
// Cancel empties them.
TargetDialog::TargetDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("TargetDlg"));
    setWindowTitle(tr("Target value"));
    auto* group = new QGroupBox(tr("Select the target variable and value:"), this);
    auto* form = new QFormLayout(group);
    VarList = new QComboBox(group);
    VarList->setObjectName(QStringLiteral("VarList"));
    ValueList = new QComboBox(group);
    ValueList->setObjectName(QStringLiteral("ValueList"));
    form->addRow(tr("Variable:"), VarList);
    form->addRow(tr("Value:"), ValueList);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    connect(VarList, &QComboBox::activated, this, [this] { VarListChange(); });
    connect(ValueList, &QComboBox::activated, this, [this] { ValueListChange(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        OkBtnClick();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        CancelBtnClick();
        reject();
    });
}

void TargetDialog::prepare(const KwicTable* table)
{
    table_ = table;
    const QString previous = VarList->currentText();
    const QSignalBlocker block(VarList);
    VarList->clear();
    VarList->addItems(session_.project().IndependentVariables);
    // findText returns -1 when the previous variable is no longer listed, and index -1 leaves the
    // box with nothing selected.
    VarList->setCurrentIndex(VarList->findText(previous));
}

void TargetDialog::GetTargetPosition()
{
    TargetColumn = 0;
    // There is no break, so with matching headers in columns 4 and 6 the result is 6. Column 0
    // stands for "not found" and is never a match, as the search starts at 3.
    if (table_ && !TargetVariable.isEmpty())
        for (int c = 3; c < table_->columnCount(); ++c)
            if (table_->header(c) == TargetVariable)
                TargetColumn = c;
    if (TargetColumn == 0)
        TargetVariable.clear();
}

void TargetDialog::VarListChange()
{
    TargetColumn = 0;
    TargetVariable = VarList->currentText();
    GetTargetPosition();
    // The set drops repeated values and sorts them by character code, so the box lists each value
    // once. Table rows count from 1, hence the inclusive upper bound.
    std::set<QString> values;
    if (table_)
        for (int r = 1; r <= table_->rowCount(); ++r)
            values.insert(table_->cell(TargetColumn, r));
    // GetTargetPosition empties TargetVariable when no column carries the name, so the choice is
    // read from the box again.
    TargetVariable = VarList->currentText();
    const QString previous = ValueList->currentText();
    const QSignalBlocker block(ValueList);
    ValueList->clear();
    for (const QString& v : values)
        ValueList->addItem(v);
    ValueList->setCurrentIndex(ValueList->findText(previous));
}

void TargetDialog::ValueListChange()
{
    TargetVariable = VarList->currentText();
    TargetValue = ValueList->currentText();
    const qsizetype index = session_.project().IndependentVariables.indexOf(TargetVariable);
    // The variable's position in the project also selects its value list in the results. The
    // negative test must come first: -1 cast to size_t would be a huge index. Testing the case
    // count keeps the division below from dividing by zero.
    if (index < 0 || size_t(index) >= session_.lastOutcome().results.IndependentValueLists.size()
        || session_.lastOutcome().results.ProcessedCaseCount <= 0)
        return;
    QString code = TargetValue;
    try {
        // The box may show a label while the run's list is searched by code, so the label is
        // translated back first.
        code = GetValueForLabel(session_.data().variables(), TargetValue, TargetVariable);
    } catch (const std::exception&) {
        // A variable no longer in the list has no labels: the value is looked up as shown.
    }
    const FastStringList& values = *session_.lastOutcome().results.IndependentValueLists[size_t(index)];
    // A value the last run did not list leaves TargetBaseRate as it was. Otherwise stat 2 is taken
    // as a percentage of the processed cases: 30 of 120 gives 25.0.
    const int i = values.IndexOf(code);
    if (i >= 0)
        TargetBaseRate = values.GetStat(i, 2) / double(session_.lastOutcome().results.ProcessedCaseCount) * 100.0;
}

void TargetDialog::OkBtnClick()
{
    TargetVariable = VarList->currentText();
    TargetValue = ValueList->currentText();
}

void TargetDialog::CancelBtnClick()
{
    clearTarget();
}

void TargetDialog::clearTarget()
{
    TargetValue.clear();
    TargetColumn = 0;
    TargetVariable.clear();
}

double TargetDialog::CorrectProportion(double x) const
{
    return vx::CorrectProportion(x, TargetBaseRate);
}

TargetDialog::~TargetDialog()
{
    WriteTraceLog(QStringLiteral("TG Start"));
}

} // namespace vx

// The crosstab window's small dialogs.
#include "crosstab/ui/VariableDialogs.h"

#include "common/environment/ProjectState.h"
#include "common/ui/ControlRoutines.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "engine/run/Session.h"
#include "mainwindow/choosevars/ChooseVariables.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Builds four modal dialogs for choosing variables or values, and runs two of them from start
    // to result. Each dialog takes its OK and Cancel buttons from addOkCancel, is filled by its
    // set methods before it is run, and is read once it has closed. ChooseIndependentVariables
    // copies the ticks back into a ChooseVariables object, which sets and saves the choice; the
    // dialog itself changes nothing in the project. While the two variable dialogs are filled, the
    // signals of their lists are blocked so that filling is not taken for a user's choice.
    void addOkCancel(QDialog* d, QVBoxLayout* layout, QPushButton*& ok, QPushButton** cancel = nullptr)
    {
        auto* box = new QDialogButtonBox(d);
        ok = box->addButton(QDialogButtonBox::Ok);
        ok->setObjectName(QStringLiteral("OkBtn"));
        QPushButton* c = box->addButton(QDialogButtonBox::Cancel);
        c->setObjectName(QStringLiteral("CancelBtn"));
        // Only a caller that keeps the Cancel button passes a pointer for it; ok is a reference
        // and is set in every case.
        if (cancel)
            *cancel = c;
        QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
        QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
        layout->addWidget(box);
    }
} // namespace

namespace
{
    // Stops exceptions derived from std::exception; anything else thrown still reaches the caller.
    void ignoreFailure(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const std::exception&) {
            // Filling the list from the project and noting the names in its options are conveniences: the choice itself
            // is made by SetVariables, and the dialog shows the variables it could read.
        }
    }
} // namespace

ChooseVariables ProjectVariableChoice(Session& session)
{
    ChooseVariables chooser(session.data(), session.project(), session.options());
    ignoreFailure([&] { chooser.fillFromProject(); });
    return chooser;
}

bool ChooseIndependentVariables(Session& session, QWidget* parent, const std::function<int(QDialog&)>& run, bool* added)
{
    IndependentVariablesDialog dialog(parent);
    ChooseVariables chooser = ProjectVariableChoice(session);
    QStringList candidates;
    for (const VariableChoice& v : chooser.relatedItems)
        candidates.append(v.name);
    // The starting ticks come from the project's list of independent variables, not from the
    // checked flags of the chooser.
    dialog.setVariables(candidates, session.project().IndependentVariables);
    // Cancelling leaves before the chooser is changed and does not write *added, so the caller has
    // to initialise it.
    if ((run ? run(dialog) : dialog.exec()) != QDialog::Accepted)
        return false;
    const QStringList checked = dialog.checkedNames();
    // Ticks are matched by name, and names no longer ticked are cleared as well.
    for (VariableChoice& v : chooser.relatedItems)
        v.checked = checked.contains(v.name);
    // SetVariables makes the choice and is not guarded, so its exceptions reach the caller. A
    // failure to save the names afterwards is ignored, and the function still returns true.
    chooser.SetVariables();
    ProgramReporter reporter(session.progress());
    ignoreFailure([&] { chooser.SaveVariableNames(reporter); });
    if (added)
        *added = dialog.variableAdded();
    return true;
}

IndependentVariablesDialog::IndependentVariablesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChooseIndepDlg"));
    setWindowTitle(tr("Independent variables"));
    setMinimumSize(220, 350);
    auto* layout = new QVBoxLayout(this);
    IndepListBox = new QListWidget(this);
    IndepListBox->setObjectName(QStringLiteral("IndepListBox"));
    layout->addWidget(IndepListBox);
    addOkCancel(this, layout, OkBtn, &CancelBtn);
    // Unticking leaves lastChecked_ as it is.
    connect(IndepListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() == Qt::Checked)
            lastChecked_ = item->text();
    });
}

void IndependentVariablesDialog::setVariables(const QStringList& candidates, const QStringList& chosen)
{
    // Setting a check state emits itemChanged, which would record the filled-in ticks as the name
    // checked last.
    IndepListBox->blockSignals(true);
    IndepListBox->clear();
    for (const QString& name : candidates) {
        auto* item = new QListWidgetItem(name, IndepListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    IndepListBox->blockSignals(false);
    // Taken from the filled list, so a chosen name that is not a candidate is left out: candidates
    // A, B, C with A, D chosen give just A.
    snapshot_ = checkedNames();
    lastChecked_.clear();
}

QStringList IndependentVariablesDialog::checkedNames() const
{
    QStringList out;
    for (int i = 0; i < IndepListBox->count(); ++i)
        if (IndepListBox->item(i)->checkState() == Qt::Checked)
            out.append(IndepListBox->item(i)->text());
    return out;
}

// Compares with the ticks at filling time. From A and B, unticking B gives false, while ticking C
// gives true even if B was unticked.
bool IndependentVariablesDialog::variableAdded() const
{
    for (const QString& name : checkedNames())
        if (!snapshot_.contains(name))
            return true;
    return false;
}

CombineVariablesDialog::CombineVariablesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CombineVarDlg"));
    setWindowTitle(tr("Combinaison of Variables"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    VarList1 = new QComboBox(this);
    VarList1->setObjectName(QStringLiteral("VarList1"));
    VarList2 = new QComboBox(this);
    VarList2->setObjectName(QStringLiteral("VarList2"));
    form->addRow(tr("First:"), VarList1);
    form->addRow(tr("Second:"), VarList2);
    layout->addLayout(form);
    addOkCancel(this, layout, OkBtn);
    // Each connection passes its own list, so checkChoice knows which selection to take back.
    connect(VarList1, &QComboBox::currentIndexChanged, this, [this] { checkChoice(VarList1); });
    connect(VarList2, &QComboBox::currentIndexChanged, this, [this] { checkChoice(VarList2); });
}

void CombineVariablesDialog::setVariables(const QStringList& candidates, const QString& first, const QString& second)
{
    for (QComboBox* list : { VarList1, VarList2 }) {
        // Adding items to an empty combo box selects the first one. Unblocked, both lists would
        // pass through the same entry and bring up the message about equal variables.
        list->blockSignals(true);
        list->clear();
        list->addItems(candidates);
    }
    // A name that is not among the candidates has index -1, which leaves the list without a
    // selection.
    VarList1->setCurrentIndex(int(candidates.indexOf(first)));
    VarList2->setCurrentIndex(int(candidates.indexOf(second)));
    VarList1->blockSignals(false);
    VarList2->blockSignals(false);
    // With null the comparison is skipped and only the state of the OK button is set.
    checkChoice(nullptr);
}

QString CombineVariablesDialog::first() const
{
    return VarList1->currentIndex() >= 0 ? VarList1->currentText() : QString();
}

QString CombineVariablesDialog::second() const
{
    return VarList2->currentIndex() >= 0 ? VarList2->currentText() : QString();
}

void CombineVariablesDialog::checkChoice(QComboBox* changed)
{
    if (changed && VarList1->currentIndex() >= 0 && VarList1->currentText() == VarList2->currentText()) {
        ShowProgramMessage(tr("The two variables should be different!"));
        // Blocked so that clearing the selection does not call this method again; the OK button is
        // updated below in either case.
        changed->blockSignals(true);
        changed->setCurrentIndex(-1);
        changed->blockSignals(false);
    }
    OkBtn->setEnabled(VarList1->currentIndex() >= 0 && VarList2->currentIndex() >= 0);
}

SelectValuesDialog::SelectValuesDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectValuesDlg"));
    setWindowTitle(tr("Select values"));
    auto* layout = new QVBoxLayout(this);
    VList = new QListWidget(this);
    VList->setObjectName(QStringLiteral("VList"));
    layout->addWidget(VList);
    addOkCancel(this, layout, OkBtn);
}

void SelectValuesDialog::setValues(const QStringList& values, const QString& current)
{
    VList->clear();
    // Separators at both ends make whole entries match: "a;c" becomes ";a;c;", which contains
    // ";a;" but not ";ab;".
    const QString wrapped = QLatin1Char(';') + current + QLatin1Char(';');
    for (const QString& v : values) {
        auto* item = new QListWidgetItem(v, VList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(wrapped.contains(QLatin1Char(';') + v + QLatin1Char(';')) ? Qt::Checked : Qt::Unchecked);
    }
}

// Entries come in list order, not in the order of ticking, in the same form that setValues takes
// as current.
QString SelectValuesDialog::checkedText() const
{
    QStringList out;
    for (int i = 0; i < VList->count(); ++i)
        if (VList->item(i)->checkState() == Qt::Checked)
            out.append(VList->item(i)->text());
    return out.join(QLatin1Char(';'));
}

QString GetValues(SelectValuesDialog& dialog, const QStringList& values, const QString& current,
    const std::function<int(QDialog&)>& exec)
{
    dialog.setValues(values, current);
    const int result = exec ? exec(dialog) : dialog.exec();
    // OK with nothing ticked gives an empty text, whereas cancelling gives back current unchanged.
    return result == QDialog::Accepted ? dialog.checkedText() : current;
}

TargetValueDialog::TargetValueDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TargetDlg"));
    setWindowTitle(tr("Target value"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Variable:"), this));
    VarList = new QComboBox(this);
    VarList->setObjectName(QStringLiteral("VarList"));
    // The combo box only displays the variable that setVariable puts in it.
    VarList->setEnabled(false);
    layout->addWidget(VarList);
    layout->addWidget(new QLabel(tr("Target value:"), this));
    ValueList = new QListWidget(this);
    ValueList->setObjectName(QStringLiteral("ValueList"));
    layout->addWidget(ValueList);
    addOkCancel(this, layout, OkBtn);
    connect(ValueList, &QListWidget::currentRowChanged, this, [this](int row) { OkBtn->setEnabled(row >= 0); });
    // A double click on a heading chooses it and confirms at once.
    connect(ValueList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TargetValueDialog::setHeadings(const QStringList& headings, int position)
{
    ValueList->clear();
    ValueList->addItems(headings);
    // A position out of range falls back to the first heading: 5 among three headings selects row
    // 0. Without headings the row is -1.
    ValueList->setCurrentRow(position >= 0 && position < headings.size() ? position : (headings.isEmpty() ? -1 : 0));
    // Needed besides the signal: in a new dialog without headings the row stays -1, so
    // currentRowChanged is not emitted.
    OkBtn->setEnabled(ValueList->currentRow() >= 0);
}

void TargetValueDialog::setVariable(const QString& name)
{
    VarList->clear();
    VarList->addItem(name);
}

int TargetValueDialog::chosenColumn() const
{
    return ValueList->currentRow();
}

} // namespace vx

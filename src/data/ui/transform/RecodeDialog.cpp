// "Recode".
#include "data/ui/transform/RecodeDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectFiles.h"
#include "data/ui/variables/DestinationBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

// Builds the form and turns the user's choices into a list of value rules that ApplyRecode carries
// out. prepare must run first: it reads the variable into source_ and fills the lists. Each Add
// then moves the selected values out of VList into rule lines in RList and notes the new value in
// newValues_. RList is the only store of the rules, so OK parses its texts back, and whatever is
// still in VList counts as not recoded. CheckButtons runs after each change to keep Add and OK in
// step with the lists.
RecodeDialog::RecodeDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("RecodeDlg"));
    setWindowTitle(tr("Recode"));
    setSizeGripEnabled(true);
    resize(560, 420);
    auto* l = new QVBoxLayout(this);
    auto* dest = new DestinationBox(project_, this);
    dest->setTitle(tr("Destination"));
    // The destination controls belong to DestinationBox; these members only point into it, so they
    // are valid as long as the box is.
    isOverwrite = dest->isOverwrite;
    isNew = dest->isNew;
    NewVarName = dest->NewVarName;
    isOverwrite->setChecked(true);
    l->addWidget(dest);
    auto* g = new QGridLayout;
    VList = new QListWidget(this);
    VList->setObjectName(QStringLiteral("VList"));
    VList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VList2 = new QComboBox(this);
    VList2->setObjectName(QStringLiteral("VList2"));
    VList2->setEditable(true);
    VList2->setInsertPolicy(QComboBox::NoInsert);
    // The new value is what is typed: completed from the existing ones, "Rep" became "Republican".
    VList2->setCompleter(nullptr);
    VList2->setMaxVisibleItems(30);
    RecodeBtn = new QPushButton(tr("Add"), this);
    // Enter adds a rule rather than closing the dialog; for the same reason OK gives up its
    // autoDefault below.
    RecodeBtn->setDefault(true);
    RList = new QListWidget(this);
    RList->setObjectName(QStringLiteral("RList"));
    RList->installEventFilter(this);
    g->addWidget(new QLabel(tr("Existing values:"), this), 0, 0);
    g->addWidget(VList, 1, 0, 3, 1);
    g->addWidget(new QLabel(tr("Recode as:"), this), 0, 1);
    g->addWidget(VList2, 1, 1);
    g->addWidget(RecodeBtn, 2, 1, Qt::AlignTop);
    g->addWidget(RList, 0, 2, 4, 1);
    l->addLayout(g, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    OKBtn->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr(" Cancel"));
    l->addWidget(buttons);
    // A refused or failed OK returns false and leaves the dialog open with its rules intact.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OKBtnClick())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(RecodeBtn, &QPushButton::clicked, this, [this] { RecodeBtnClick(); });
    connect(VList, &QListWidget::itemSelectionChanged, this, [this] { CheckButtons(); });
    connect(VList2, &QComboBox::currentTextChanged, this, [this] { CheckButtons(); });
    connect(dest, &DestinationBox::changed, this, [this] { CheckButtons(); });
}

bool RecodeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the list does not handle it as well.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            removeSelectedRule();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecodeDialog::prepare(const QString& variable, const QStringList& preselected)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NewVarName->clear();
    isOverwrite->setChecked(true);
    setWindowTitle(tr("Recode %1").arg(variable));
    RList->clear();
    // Cleared with the rules, so that values typed for an earlier variable don't reach this
    // recode.
    newValues_.clear();
    source_ = ReadRecodeSource(project_.data, variable);
    ProgramReporter reporter(project_.progress);
    const QStringList values = RecodeValueList(project_.data, project_.project, source_, reporter);
    VList->clear();
    VList->addItems(values);
    VList2->clear();
    VList2->addItems(values);
    VList2->addItem(QString());
    // Filling an empty combo box selects its first entry; without this reset a value nobody chose
    // would stand as the new one.
    VList2->setCurrentIndex(-1);
    VList2->setEditText(QString());
    for (int i = 0; i < VList->count(); ++i)
        if (preselected.contains(VList->item(i)->text()))
            VList->item(i)->setSelected(true);
    QApplication::restoreOverrideCursor();
    CheckButtons();
}

// Add needs a selection and a new value that isn't blank. OK needs a destination and at least one
// rule, and stays off while Add is possible, so a rule that is set up but not yet added can't be
// lost by pressing OK.
void RecodeDialog::CheckButtons()
{
    RecodeBtn->setEnabled(!VList->selectedItems().isEmpty() && !VList2->currentText().trimmed().isEmpty());
    OKBtn->setEnabled(
        (isOverwrite->isChecked() || !NewVarName->text().isEmpty()) && RList->count() > 0 && !RecodeBtn->isEnabled());
}

void RecodeDialog::RecodeBtnClick()
{
    const QString as = VList2->currentText().trimmed();
    if (as.isEmpty())
        return;
    // One rule per selected value: with 1 and 2 selected and "3" typed, RList gains 1 to 3 and 2
    // to 3. This must come before the removal below, which destroys the selected items.
    for (int i = 0; i < VList->count(); ++i)
        if (VList->item(i)->isSelected())
            RList->addItem(VList->item(i)->text() + kRecodeArrow + as);
    // Runs backwards because takeItem shifts the later rows up. The value equal to the new one
    // goes too: in the example 3 leaves the list along with 1 and 2, and is carried by newValues_
    // instead. takeItem hands over ownership, hence the delete.
    for (int i = VList->count() - 1; i >= 0; --i)
        if (VList->item(i)->isSelected() || VList->item(i)->text() == as)
            delete VList->takeItem(i);
    // The missing marker is no value of its own, so it is kept out of newValues_; rebuildRecodeAs
    // offers it separately.
    if (as != kRecodeMissing && !newValues_.contains(as))
        newValues_ << as;
    rebuildRecodeAs();
    VList2->setEditText(QString());
    CheckButtons();
    VList->setFocus();
}

// Rebuilds the choices from what is left in VList plus the new values, so a value already used as
// a target can be picked again although it has left VList.
void RecodeDialog::rebuildRecodeAs()
{
    QStringList items;
    for (int i = 0; i < VList->count(); ++i)
        items << VList->item(i)->text();
    for (const QString& v : newValues_) {
        if (items.contains(v))
            continue;
        int at = int(items.size()) - 1;
        // Inserts before the first larger entry: B into A, C, D stops at C, index 1, and gives A,
        // B, C, D. The comparison is by text, so "10" comes before "9".
        for (int i = 0; i < items.size(); ++i)
            if (items[i] > v) {
                at = i;
                break;
            }
        // With an empty list the starting position is -1, which max raises to 0.
        items.insert(std::max(0, at), v);
    }
    if (!items.contains(kRecodeMissing))
        items.insert(std::max<qsizetype>(0, items.size() - 1), kRecodeMissing);
    VList2->clear();
    VList2->addItems(items);
    VList2->setCurrentIndex(-1);
}

void RecodeDialog::removeSelectedRule()
{
    QListWidgetItem* item = RList->currentItem();
    if (!item)
        return;
    // The old value is appended at the end, not put back in its former place. The text must be
    // read before the item is deleted.
    VList->addItem(ParseRecodeRule(item->text()).from);
    delete RList->takeItem(RList->row(item));
    CheckButtons();
}

bool RecodeDialog::OKBtnClick()
{
    DataModule& dm = project_.data;
    const bool overwrite = isOverwrite->isChecked();
    const QString target = overwrite ? source_.name : NewVarName->text().trimmed();
    // CheckButtons accepts a name made of blanks, but trimming leaves it empty and it is refused
    // here.
    if (target.isEmpty() || CheckFilterVariable(project_.project, target, project_.data.reporter()))
        return false;
    QList<RecodeRule> rules;
    for (int i = 0; i < RList->count(); ++i)
        rules << ParseRecodeRule(RList->item(i)->text());
    const bool nominal = IsNominalRecode(source_, rules);
    if (nominal && overwrite && source_.floating) {
        ShowProgramMessage(tr("Cannot transform a floating point variable into a nominal one!"));
        return false;
    }
    // These checks concern a new destination only. The source's own name is refused outright,
    // while another existing variable may be used once the user agrees.
    if (!overwrite) {
        if (target == source_.name) {
            ShowProgramMessage(tr("Conflict in variable names"));
            return false;
        }
        if (dm.fields().GetFieldIndex(target) >= 0 && !AskYesNo(tr("Do you want to overwrite %1?").arg(target)))
            return false;
    }
    // The values without a rule, passed to ApplyRecode beside the rules.
    QStringList remaining;
    for (int i = 0; i < VList->count(); ++i)
        remaining << VList->item(i)->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    try {
        // Only a name not yet in the table needs a column; an existing one is used without
        // restructuring. Nominal is tested first, so a nominal recode of a text variable still
        // gets an integer column. Otherwise the column follows the source: a text source of size
        // 12 gives "X,C,12,NULL" for target X.
        if (!overwrite && dm.fields().GetFieldIndex(target) < 0) {
            QString definition;
            if (nominal)
                definition = target + QStringLiteral(",Integer,4,NULL");
            else if (source_.floating)
                definition = target + QStringLiteral(",DOUBLE,8,2,NULL");
            else if (source_.numeric)
                definition = target + QStringLiteral(",Integer,4,NULL");
            else
                definition = target + QStringLiteral(",C,%1,NULL").arg(source_.fieldSize);
            dm.controls().disableControlsDirect();
            dm.CloseTable();
            try {
                // The table is closed at this point, so a failure must reopen it and enable the
                // controls before the exception goes on to the outer handler, which shows the
                // message.
                dm.RestructureTable(definition, QString(), QString());
            } catch (...) {
                ReopenDatafile(dm, project_.project);
                dm.controls().EnableDataControls();
                throw;
            }
            ReopenDatafile(dm, project_.project);
            dm.controls().EnableDataControls();
        }
        ProgramReporter reporter(project_.progress);
        ApplyRecode(project_.data, project_.project, source_, target, rules, remaining, newValues_, nominal, reporter);
    } catch (const std::exception& e) {
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    setEnabled(true);
    QApplication::restoreOverrideCursor();
    return true;
}

// Does nothing without a variable name. The lists are refilled on every call, so one dialog object
// can serve several variables in turn.
void RecodeDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    prepare(variable);
    exec();
}

RecodeDialog::~RecodeDialog()
{
    WriteTraceLog(QStringLiteral("RC Start"));
}

} // namespace vx

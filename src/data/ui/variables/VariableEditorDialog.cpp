// "Variable Editor" and its small dialogs.
#include "data/ui/variables/VariableEditorDialog.h"

#include "common/environment/ProjectState.h"
#include "common/environment/TraceLog.h"
#include "common/userio/Messages.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/variables/ConversionDestination.h"
#include "data/variables/VariableEditing.h"
#include "data/variables/VariableInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vx
{

// ---------------------------------------------------------------- Label Reordering

LabelOrderDialog::LabelOrderDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LabelOrderDlg"));
    setWindowTitle(tr("Label Reordering"));
    auto* l = new QGridLayout(this);
    OrderList = new QListWidget(this);
    OrderList->setObjectName(QStringLiteral("ListBox1"));
    // InternalMove lets a drag reorder the rows of this list itself, so labels() gets the final
    // order by reading the rows top to bottom, whether the buttons or the mouse moved them.
    OrderList->setDragDropMode(QAbstractItemView::InternalMove);
    UpBtn = new QPushButton(tr("Up"), this);
    DownBtn = new QPushButton(tr("Down"), this);
    auto* side = new QVBoxLayout;
    side->addStretch(1);
    side->addWidget(UpBtn);
    side->addWidget(DownBtn);
    side->addStretch(1);
    l->addWidget(OrderList, 0, 0);
    l->addLayout(side, 0, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(buttons, 1, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both buttons share moveSelected and differ only in the sign of the step: -1 is one row
    // towards the top, 1 one row towards the bottom.
    connect(UpBtn, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { moveSelected(1); });
}

// Replaces whatever the list held and selects the first row, so that the Up and Down buttons have
// a row to work on at once. An empty list is left without a current row, which moveSelected
// ignores.
void LabelOrderDialog::setLabels(const QStringList& labels)
{
    OrderList->clear();
    OrderList->addItems(labels);
    if (OrderList->count() > 0)
        OrderList->setCurrentRow(0);
}

QStringList LabelOrderDialog::labels() const
{
    QStringList out;
    for (int i = 0; i < OrderList->count(); ++i)
        out << OrderList->item(i)->text();
    return out;
}

// Shifts the current row by the given step and does nothing when no row is current or the target
// lies outside the list. With three rows and row 0 current, a step of -1 gives target -1 and
// returns; from row 2 a step of 1 gives 3, which equals the count, and returns too.
void LabelOrderDialog::moveSelected(int by)
{
    const int row = OrderList->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= OrderList->count())
        return;
    // The row is taken out before the insertion, so the target counts in the shortened list.
    // Moving row 1 of three down gives target 2: two rows remain after the take, and inserting at
    // 2 appends. Between the two calls the item belongs to no list; insertItem takes ownership
    // again.
    OrderList->insertItem(to, OrderList->takeItem(row));
    // The selection follows the moved label, so repeated clicks keep carrying the same one.
    OrderList->setCurrentRow(to);
}

// ---------------------------------------------------------------- Rename, Resize

RenameVariableDialog::RenameVariableDialog(const QString& oldName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SetNameDlg"));
    setWindowTitle(tr("Rename variable %1").arg(oldName));
    auto* l = new QVBoxLayout(this);
    VarName = new QLineEdit(oldName, this);
    VarName->setObjectName(QStringLiteral("VarName"));
    // The line edit itself enforces this limit, for pasted text as well as typed text.
    VarName->setMaxLength(10);
    // Capitals, letters, digits and "_"; a letter first.
    connect(VarName, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited is emitted for user input only, so the setText below does not call this
        // handler again. The loop then strips leading digits and underscores until a letter comes
        // first: a cleaned "1_AB" becomes "AB", and "12" becomes empty.
        QString clean = CleanNewVariableName(text);
        while (!clean.isEmpty() && (clean.front() == u'_' || clean.front().isDigit()))
            clean.remove(0, 1);
        if (clean != text) {
            // setText puts the cursor at the end, so the old position is restored, less the number
            // of characters dropped. Typing "1" in front of "AB" gives "1AB" with the cursor at 1;
            // the cleaned "AB" is one shorter, so the cursor goes back to 0. The max below keeps
            // it from going negative.
            const int cursor = VarName->cursorPosition() - int(text.size() - clean.size());
            VarName->setText(clean);
            VarName->setCursorPosition(std::max(0, cursor));
        }
    });
    l->addWidget(VarName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ResizeStringDialog::ResizeStringDialog(int width, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ResizeStringDlg"));
    setWindowTitle(tr("Resize string variable"));
    auto* l = new QFormLayout(this);
    NewSize = new QSpinBox(this);
    NewSize->setObjectName(QStringLiteral("NewSize"));
    // The range has to be set before the value, since the spin box clamps to it. A width of 0,
    // which the Resize button passes when the field is not found, therefore shows as 1.
    NewSize->setRange(1, kMaxStringWidth);
    NewSize->setValue(width);
    l->addRow(tr("New size:"), NewSize);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ---------------------------------------------------------------- Variable Editor

VariableEditorDialog::VariableEditorDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("VarPropertiesDlg"));
    setWindowTitle(tr("Variable Editor"));
    auto* l = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    l->addWidget(Pages, 1);

    PropertiesPage = new QWidget(Pages);
    auto* pl = new QGridLayout(PropertiesPage);
    ShowName = new QLineEdit(PropertiesPage);
    ShowName->setReadOnly(true);
    RenameBtn = new QPushButton(tr("Rename"), PropertiesPage);
    ShowType = new QLineEdit(PropertiesPage);
    ShowType->setReadOnly(true);
    ResizeBtn = new QPushButton(tr("Resize"), PropertiesPage);
    DecimalsLabel = new QLabel(tr("Display:"), PropertiesPage);
    NbDec = new QSpinBox(PropertiesPage);
    NbDec->setRange(0, 8);
    NbDec->setSuffix(tr(" decimals"));
    ShortDescS = new QLineEdit(PropertiesPage);
    LongDescS = new QPlainTextEdit(PropertiesPage);
    isReadOnly = new QCheckBox(tr("Read Only"), PropertiesPage);
    pl->addWidget(new QLabel(tr("Name:"), PropertiesPage), 0, 0);
    pl->addWidget(ShowName, 0, 1);
    pl->addWidget(RenameBtn, 0, 2);
    pl->addWidget(new QLabel(tr("Type:"), PropertiesPage), 1, 0);
    pl->addWidget(ShowType, 1, 1);
    pl->addWidget(ResizeBtn, 1, 2);
    pl->addWidget(DecimalsLabel, 2, 0);
    pl->addWidget(NbDec, 2, 1);
    pl->addWidget(new QLabel(tr("Short description:"), PropertiesPage), 3, 0);
    pl->addWidget(ShortDescS, 3, 1, 1, 2);
    pl->addWidget(new QLabel(tr("Long description:"), PropertiesPage), 4, 0, Qt::AlignTop);
    pl->addWidget(LongDescS, 4, 1, 1, 2);
    pl->addWidget(isReadOnly, 5, 1);
    Pages->addTab(PropertiesPage, tr("Properties"));

    ValuesPage = new QWidget(Pages);
    auto* vl = new QGridLayout(ValuesPage);
    TheLabel = new QLineEdit(ValuesPage);
    AddBtn = new QPushButton(tr("Add"), ValuesPage);
    LabelList = new QListWidget(ValuesPage);
    LabelList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    RemoveBtn = new QPushButton(tr("Remove"), ValuesPage);
    EditBtn = new QPushButton(tr("Edit"), ValuesPage);
    ReorderBtn = new QPushButton(tr("Reorder"), ValuesPage);
    LinkTo = new QComboBox(ValuesPage);
    auto* linkLabel = new QLabel(tr("Link to values in:"), ValuesPage);
    linkLabel->setBuddy(LinkTo);
    vl->addWidget(TheLabel, 0, 0);
    vl->addWidget(AddBtn, 0, 1);
    vl->addWidget(LabelList, 1, 0, 4, 1);
    vl->addWidget(RemoveBtn, 1, 1);
    vl->addWidget(EditBtn, 2, 1);
    vl->addWidget(ReorderBtn, 3, 1);
    vl->addWidget(linkLabel, 5, 0);
    vl->addWidget(LinkTo, 6, 0);
    Pages->addTab(ValuesPage, tr("Values"));

    MissingPage = new QWidget(Pages);
    auto* ml = new QGridLayout(MissingPage);
    for (int i = 0; i < 3; ++i) {
        Missing[i] = new QLineEdit(MissingPage);
        Missing[i]->setObjectName(QStringLiteral("Missing%1").arg(i + 1));
        // Key presses for these three fields go through eventFilter of this dialog first, which
        // can refuse a character before the field sees it.
        Missing[i]->installEventFilter(this);
        MissingList[i] = new QComboBox(MissingPage);
        MissingList[i]->setObjectName(QStringLiteral("MissingList%1").arg(i + 1));
        ml->addWidget(new QLabel(tr("Missing value #%1:").arg(i + 1), MissingPage), i, 0);
        ml->addWidget(Missing[i], i, 1);
        ml->addWidget(MissingList[i], i, 2);
        // textEdited ignores setText, so filling the fields in LoadLabels does not count as a
        // change by the user.
        connect(Missing[i], &QLineEdit::textEdited, this, [this] { missingChanged_ = true; });
        // activated fires only when the user picks an entry, so refilling the lists from code does
        // not come back into missingListChosen.
        connect(MissingList[i], &QComboBox::activated, this, [this, i] { missingListChosen(i); });
    }
    ml->setRowStretch(3, 1);
    Pages->addTab(MissingPage, tr("Missing values"));

    auto* bottom = new QHBoxLayout;
    PriorBtn = new QPushButton(QStringLiteral("<"), this);
    NextBtn = new QPushButton(QStringLiteral(">"), this);
    CloseBtn = new QPushButton(tr("Close"), this);
    bottom->addWidget(PriorBtn);
    bottom->addWidget(NextBtn);
    bottom->addStretch(1);
    bottom->addWidget(CloseBtn);
    l->addLayout(bottom);

    // Enter in a field closes the editor, keeping what was typed; the other buttons act only when clicked
    // (Enter in the description opened Rename).
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(PriorBtn, &QPushButton::clicked, this, [this] { PriorBtnClick(); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextbtnClick(); });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    connect(EditBtn, &QPushButton::clicked, this, [this] {
        // The list allows extended selection, but a label can only be edited alone, so none or
        // several selected rows end here.
        if (LabelList->selectedItems().size() != 1)
            return;
        bool ok = false;
        const QString answer = QInputDialog::getText(
            this, tr("Edit label"), tr("Label:"), QLineEdit::Normal, LabelList->selectedItems().first()->text(), &ok);
        if (ok)
            editLabel(answer);
    });
    connect(ReorderBtn, &QPushButton::clicked, this, [this] {
        // The check comes before anything is saved or shown; a true result means the action was
        // refused.
        if (RefuseFilteredVariable(project_.project, currentName_, project_.data.reporter()))
            return;
        // The order dialog is filled from the stored variable, not from the list on the page.
        // Labels added or removed but not yet saved must therefore be written first, or they would
        // be absent from the order offered and from the one handed to reorder.
        SaveModifications();
        LoadLabels(currentName_);
        LabelOrderDialog d(this);
        d.setLabels(VisibleLabels(project_.data.variables(), currentIndex_));
        if (d.exec() == QDialog::Accepted)
            reorder(d.labels());
    });
    connect(RenameBtn, &QPushButton::clicked, this, [this] {
        if (RefuseFilteredVariable(project_.project, currentName_, project_.data.reporter()))
            return;
        RenameVariableDialog d(currentName_, this);
        if (d.exec() == QDialog::Accepted)
            rename(d.VarName->text());
    });
    connect(ResizeBtn, &QPushButton::clicked, this, [this] {
        if (RefuseFilteredVariable(project_.project, currentName_, project_.data.reporter()))
            return;
        const int field = project_.data.fields().GetFieldIndex(currentName_);
        const int width = field >= 0 ? project_.data.Records().fieldLength(field) : 0;
        ResizeStringDialog d(width, this);
        if (d.exec() == QDialog::Accepted)
            resize(d.NewSize->value());
    });
    // This signal also fires while LoadLabels clears and refills the box; LinkToChange ignores
    // those calls through loading_.
    connect(LinkTo, &QComboBox::currentIndexChanged, this, [this] { LinkToChange(); });
    // Decimals go straight into the variable, because SaveModifications does not pass them on.
    // valueChanged is also emitted by the setValue in LoadLabels, and without the loading_ test
    // merely stepping to another variable could mark the project as modified.
    connect(NbDec, &QSpinBox::valueChanged, this, [this](int value) {
        if (loading_ || currentIndex_ < 0)
            return;
        project_.data.variables().VariableList[currentIndex_].decimals = value;
        project_.project.ProjectModified = true;
    });
    connect(TheLabel, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
    connect(LabelList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
}

// Recomputes every button state from the current lists, text and index, so it has to run after
// each change to one of these that has no signal of its own leading here, such as adding a label.
void VariableEditorDialog::UpdateButtons()
{
    RemoveBtn->setEnabled(!LabelList->selectedItems().isEmpty());
    EditBtn->setEnabled(LabelList->selectedItems().size() == 1);
    AddBtn->setEnabled(!TheLabel->text().trimmed().isEmpty());
    ReorderBtn->setEnabled(LabelList->count() > 1);
    // A first variable named R3C_N0, in any case, is kept out of reach of "<". With it at index 0,
    // the button is off at index 1 and on from index 2; without it, the button is on from index 1.
    const bool hasId = !project_.data.variables().VariableList.isEmpty()
        && project_.data.variables().VariableList.first().name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive)
            == 0;
    PriorBtn->setEnabled(currentIndex_ >= (hasId ? 2 : 1));
    NextBtn->setEnabled(currentIndex_ >= 0 && currentIndex_ < project_.data.variables().VariableList.size() - 1);
}

// Makes the named variable the current one and fills all pages from the stored data. Whatever was
// typed for the previous variable is overwritten and both change flags are cleared, so callers
// that want to keep edits call SaveModifications first. A name that is not found gives a negative
// index and blank descriptions and missing values.
void VariableEditorDialog::LoadLabels(const QString& name)
{
    // Filling the controls emits the same signals as a user's change. The flag stays set until
    // everything is filled, so that the decimals and link handlers do not write half-loaded values
    // into the variable.
    loading_ = true;
    currentName_ = name;
    currentIndex_ = FindVariableIndex(project_.data.variables(), name);
    setWindowTitle(tr("Variable Properties Editor - %1").arg(name));
    // This points into the variable list itself, so nothing may add or remove variables while the
    // function is still using it.
    const VariableInfo* v = currentIndex_ >= 0 ? &project_.data.variables().VariableList.at(currentIndex_) : nullptr;
    ShowName->setText(name);
    isReadOnly->setChecked(v && v->readOnly != 0);
    ShortDescS->setText(v ? v->shortDescription : QString());
    LongDescS->setPlainText(v ? v->longDescription : QString());
    const QString type = VariableTypeText(project_.data, name);
    // A doubled "&" stands for one "&" in captions of labels and buttons, but a line edit shows
    // text as it is, so the pair is reduced here.
    ShowType->setText(VariableTypeCaption(project_.data, name).replace(QStringLiteral("&&"), QStringLiteral("&")));
    nominal_ = type == QLatin1String("Nominal/Ordinal");
    const bool isString = type.startsWith(QLatin1String("String"));
    const bool isFloat = type == QLatin1String("Floating point");
    ResizeBtn->setVisible(isString);
    DecimalsLabel->setVisible(isFloat);
    NbDec->setVisible(isFloat);
    NbDec->setValue(v ? v->decimals : 0);
    // Variables of any other type have no missing values to edit, and their tab is hidden.
    const bool missingPage = isString || isFloat || nominal_ || type == QLatin1String("Integer");
    Pages->setTabVisible(Pages->indexOf(MissingPage), missingPage);

    LinkTo->clear();
    LinkTo->addItems(LinkChoices(project_.data.variables(), currentIndex_));
    LinkTo->setCurrentIndex(0);
    const bool labels = currentIndex_ >= 0 && HasValueLabelsAt(project_.data.variables(), currentIndex_);
    Pages->setTabVisible(Pages->indexOf(ValuesPage), labels);
    // linkTo is an index into the variable list, with -1 for no link, so it is checked against
    // both ends. If the linked variable is not among the choices, the box stays on its first
    // entry.
    if (v && v->linkTo >= 0 && v->linkTo < project_.data.variables().VariableList.size()) {
        const int at = LinkTo->findText(project_.data.variables().VariableList.at(v->linkTo).name);
        if (at >= 0)
            LinkTo->setCurrentIndex(at);
    }
    LabelList->clear();
    LabelList->addItems(VisibleLabels(project_.data.variables(), currentIndex_));

    // The line edits hold the missing values for every type. For nominal variables they are hidden
    // and the boxes show the matching labels instead, but SaveModifications still reads the line
    // edits.
    for (int i = 0; i < 3; ++i) {
        const QString value = !v ? QString() : i == 0 ? v->missing1 : i == 1 ? v->missing2 : v->missing3;
        Missing[i]->setText(value);
        Missing[i]->setVisible(!nominal_);
        MissingList[i]->setVisible(nominal_);
        MissingList[i]->clear();
        if (nominal_) {
            // Row 0 is the blank entry for "no missing value", so the label at position k of the
            // list is at row k + 1.
            MissingList[i]->addItem(QString());
            for (int k = 0; k < LabelList->count(); ++k)
                MissingList[i]->addItem(LabelList->item(k)->text());
            const int at = value.isEmpty()
                ? 0
                : MissingList[i]->findText(GetValueLabel(project_.data.variables(), value, name, false));
            // A value whose label is not in the list leaves the box without a choice, while the
            // hidden line edit keeps the value, so it is not lost on saving.
            MissingList[i]->setCurrentIndex(at >= 0 ? at : -1);
        }
    }
    labelsChanged_ = false;
    missingChanged_ = false;
    loading_ = false;
    UpdateButtons();
}

// Collects the form into one VariableEdits and hands it to SaveVariableEdits for the current
// index; without a current variable it does nothing. Labels and missing values are always filled
// in, and the two flags tell whether the user touched them.
void VariableEditorDialog::SaveModifications()
{
    if (currentIndex_ < 0)
        return;
    VariableEdits e;
    e.shortDescription = ShortDescS->text();
    e.longDescription = LongDescS->toPlainText();
    e.readOnly = isReadOnly->isChecked();
    e.labelsChanged = labelsChanged_;
    e.linkTo = LinkTo->currentText();
    for (int i = 0; i < LabelList->count(); ++i)
        e.labels << LabelList->item(i)->text();
    e.missingChanged = missingChanged_;
    for (int i = 0; i < 3; ++i)
        e.missing[i] = Missing[i]->text();
    SaveVariableEdits(project_.data.variables(), project_.project, currentIndex_, e);
    // The flags are cleared only after the save has returned, so an exception leaves the changes
    // marked as unsaved.
    labelsChanged_ = false;
    missingChanged_ = false;
}

// Adds the trimmed text to the list on the page only; the stored variable receives it with the
// next SaveModifications, which is why the flag is set.
void VariableEditorDialog::AddBtnClick()
{
    const QString label = TheLabel->text().trimmed();
    if (label.isEmpty())
        return;
    LabelList->addItem(label);
    labelsChanged_ = true;
    TheLabel->clear();
    UpdateButtons();
}

void VariableEditorDialog::RemoveBtnClick()
{
    if (RefuseFilteredVariable(project_.project, currentName_, project_.data.reporter()))
        return;
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a separate
    // list of pointers, so the loop is not disturbed by rows disappearing.
    qDeleteAll(LabelList->selectedItems());
    labelsChanged_ = true;
    UpdateButtons();
}

// Unlike adding and removing, an edit is passed to the stored variable at once through
// ReplaceLabel. Anything but exactly one selected row, or a new label that is blank after
// trimming, changes nothing.
void VariableEditorDialog::editLabel(const QString& newLabel)
{
    const QList<QListWidgetItem*> selected = LabelList->selectedItems();
    const QString label = newLabel.trimmed();
    if (selected.size() != 1 || label.isEmpty())
        return;
    // The old text is read from the row here, so this call has to come before the row is given its
    // new text.
    ReplaceLabel(project_.data.variables(), project_.project, currentIndex_, selected.first()->text(), label);
    selected.first()->setText(label);
    labelsChanged_ = true;
}

// Stores the chosen link at once, then reloads, because the labels to show depend on the link. It
// returns early during LoadLabels, which would otherwise call itself through the box's signal.
void VariableEditorDialog::LinkToChange()
{
    if (loading_ || currentIndex_ < 0)
        return;
    const QString chosen = LinkTo->currentText();
    project_.data.variables().VariableList[currentIndex_].linkTo
        = chosen == QLatin1String("<none>") ? -1 : FindVariableIndex(project_.data.variables(), chosen);
    LoadLabels(currentName_);
    // Set after the reload, since LoadLabels clears the flag.
    labelsChanged_ = true;
}

// Turns the label chosen in one of the three boxes into its value and puts that in the hidden line
// edit, from which it is saved. Row 0, the blank entry, and no choice at all both give an empty
// value.
void VariableEditorDialog::missingListChosen(int slot)
{
    const int chosen = MissingList[slot]->currentIndex();
    Missing[slot]->setText(chosen <= 0
            ? QString()
            : GetValueForLabelAt(project_.data.variables(), MissingList[slot]->currentText(), currentIndex_));
    // A choice in the first or second box passes all three values through FixMissing, which can
    // change them, so every field and box is set again from the result. The third box skips this.
    // setCurrentIndex does not emit activated, so the update does not call this method again.
    if (slot < 2) {
        QString m[3] = { Missing[0]->text(), Missing[1]->text(), Missing[2]->text() };
        FixMissing(m[0], m[1], m[2]);
        for (int i = 0; i < 3; ++i) {
            Missing[i]->setText(m[i]);
            const int at = m[i].isEmpty()
                ? 0
                : MissingList[i]->findText(GetValueLabel(project_.data.variables(), m[i], currentName_, false));
            MissingList[i]->setCurrentIndex(std::max(0, at));
        }
    }
    // The line edits were filled by setText, which does not emit textEdited, so the change has to
    // be flagged by hand.
    missingChanged_ = true;
}

// Saves before moving, because LoadLabels overwrites the form. At index 0 the edits are still
// saved, but the same variable stays shown.
void VariableEditorDialog::PriorBtnClick()
{
    SaveModifications();
    if (currentIndex_ >= 1)
        LoadLabels(project_.data.variables().VariableList.at(currentIndex_ - 1).name);
}

void VariableEditorDialog::NextbtnClick()
{
    SaveModifications();
    // With five variables and index 4 current, 4 + 1 is not below 5, so the last variable stays
    // shown after the save.
    if (currentIndex_ >= 0 && currentIndex_ + 1 < project_.data.variables().VariableList.size())
        LoadLabels(project_.data.variables().VariableList.at(currentIndex_ + 1).name);
}

// Pending edits are saved while the variable still has its old name. If RenameVariable refuses or
// throws, false is returned and the form stays on the old name.
bool VariableEditorDialog::rename(const QString& newName)
{
    SaveModifications();
    try {
        if (!RenameVariable(project_.data, project_.project, currentName_, newName))
            return false;
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
        return false;
    }
    // The current name and index must follow the rename, so the variable is looked up again under
    // the trimmed, upper-case name.
    LoadLabels(newName.trimmed().toUpper());
    return true;
}

// The dialog is disabled while the data is being changed, so that no input reaches it. A failure
// is caught and shown rather than returned early, so the dialog is enabled and reloaded from the
// stored variable in either case.
bool VariableEditorDialog::resize(int width)
{
    SaveModifications();
    setEnabled(false);
    bool done = false;
    try {
        done = ResizeStringVariable(project_.data, project_.project, currentName_, width);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    setEnabled(true);
    LoadLabels(currentName_);
    return done;
}

// Does not save first; the Reorder button has already done so before asking for the order. The
// reload runs after success and failure alike, so the page shows the order actually stored.
bool VariableEditorDialog::reorder(const QStringList& order)
{
    bool done = false;
    try {
        done = ReorderValueLabels(project_.data, project_.project, currentIndex_, order);
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    LoadLabels(currentName_);
    return done;
}

// QDialog's accept and reject both end in done, so saving here covers the Close button, Escape and
// the window's close box. An error while saving is shown, but the dialog closes all the same.
void VariableEditorDialog::done(int r)
{
    try {
        SaveModifications();
    } catch (const std::exception& e) {
        ShowErrorMessage(QString::fromUtf8(e.what()));
    }
    QDialog::done(r);
}

// Checks characters typed into the three missing value fields before they arrive. Returning true
// swallows a refused key; everything else goes on to the field.
bool VariableEditorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (QLineEdit* edit : Missing)
            if (watched == edit) {
                auto* key = static_cast<QKeyEvent*>(event);
                missingChanged_ = true;
                const QString text = key->text();
                // Only a single printable character is tested, against its position in the field
                // and the type shown on the first page. Keys such as Backspace and the arrows
                // produce no printable text and pass through.
                if (text.size() == 1 && text.at(0).isPrint()
                    && !AcceptMissingKey(text.at(0), edit->cursorPosition(), ShowType->text()))
                    return true;
            }
    return QDialog::eventFilter(watched, event);
}

// Does nothing for an empty name, and the tag and caption are not used. The editor opens on the
// Properties page, and exec returns only once it is closed, after done has attempted the save.
void VariableEditorDialog::execute(const QString& variable, int, const QString&)
{
    if (variable.isEmpty())
        return;
    LoadLabels(variable);
    Pages->setCurrentIndex(0);
    exec();
}

LabelOrderDialog::~LabelOrderDialog()
{
    WriteTraceLog(QStringLiteral("LO Start"));
}

} // namespace vx

// The dialogs of the appends and the export command.
#include "data/ui/exchange/AppendDialogs.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/FileUtils.h"
#include "common/ui/ProgramReporter.h"
#include "common/userio/Messages.h"
#include "common/userio/Progress.h"
#include "data/exchange/ProjectExport.h"
#include "data/project/DataModule.h"
#include "data/project/ProjectImport.h"
#include "data/ui/variables/SelectVariablesDialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user bring cases or variables from another file into the open project, and export the
// project's data. Each execute() starts its command; the work itself is done by
// AppendCasesFromFile(), AppendVariablesFromFile() and ExportCommand(), which receive a callback
// that puts the question to the user. For the appends, that callback builds a fresh dialog, loads
// it with setChoice() and, only if it is accepted, copies the answer back with readChoice(). Both
// append dialogs share KeyLists, where variables move between the common and the key list and each
// move is announced by changed().
QString appendCasesFilter()
{
    return QCoreApplication::translate("vx::AppendDialogs",
        "Marrowby project file (*.qpj);;Marrowby 1.0 to  4.0 project file (*.wpj);;"
        "Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;"
        "Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;"
        "SPSS (*.sav *.SAV)");
}

// Offers the same formats in the same order as the list for cases; only the wording of the first
// two entries differs. The double semicolons part the entries for QFileDialog and have to survive
// translation.
QString appendVariablesFilter()
{
    return QCoreApplication::translate("vx::AppendDialogs",
        "Marrowby/Verbarix file (*.qpj);;Marrowby 1.0 to  4.0 (*.wpj);;"
        "Excel spreadsheet (*.xls *.xlsx *.XLS *.XLSX);;Tab delimited file (*.tab *.tsv *.TAB *.TSV);;"
        "Comma separated values (*.csv *.CSV);;MS Access (*.mdb *.MDB);;Stata 8 to 15 (*.dta *.DTA);;"
        "SPSS (*.sav *.SAV)");
}

namespace
{
    QString projectFolder(const ProjectState& project)
    {
        // A project file /data/survey.qpj gives /data, where the file dialogs open.
        return QFileInfo(project.ProjectFileName).absolutePath();
    }
} // namespace

// ---------------------------------------------------------------- the key lists

KeyLists::KeyLists(QWidget* parent)
    : QWidget(parent)
{
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    SrcLabel = new QLabel(tr("&Common variables:"), this);
    DstLabel = new QLabel(tr("&Key variables:"), this);
    CommonList = new QListWidget(this);
    KeyList = new QListWidget(this);
    CommonList->setObjectName(QStringLiteral("ListBox1"));
    KeyList->setObjectName(QStringLiteral("ListBox2"));
    SrcLabel->setBuddy(CommonList);
    DstLabel->setBuddy(KeyList);
    // Several variables can be selected and moved in one click.
    for (QListWidget* list : { CommonList, KeyList })
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    IncludeBtn = new QPushButton(QStringLiteral(">"), this);
    IncludeBtn->setObjectName(QStringLiteral("IncludeBtn"));
    IncludeBtn->setFixedWidth(32);
    l->addWidget(SrcLabel, 0, 0);
    l->addWidget(DstLabel, 0, 2);
    l->addWidget(CommonList, 1, 0);
    l->addWidget(IncludeBtn, 1, 1, Qt::AlignVCenter);
    l->addWidget(KeyList, 1, 2);
    connect(IncludeBtn, &QPushButton::clicked, this, &KeyLists::IncludeBtnClick);
    connect(CommonList, &QListWidget::itemPressed, this, &KeyLists::commonListPressed);
    connect(KeyList, &QListWidget::itemPressed, this, &KeyLists::keyListPressed);
}

// Replaces both lists and sets the button back to ">", since clearing the lists also clears any
// selection it pointed from. changed() is sent once, after both lists are complete, so a listener
// sees the final key count.
void KeyLists::fill(const QStringList& common, const QStringList& keys)
{
    CommonList->clear();
    KeyList->clear();
    CommonList->addItems(common);
    KeyList->addItems(keys);
    IncludeBtn->setText(QStringLiteral(">"));
    emit changed();
}

// Gives the keys in the order of the list, which is the order in which they were added.
QStringList KeyLists::keys() const
{
    QStringList out;
    for (int i = 0; i < KeyList->count(); ++i)
        out << KeyList->item(i)->text();
    return out;
}

// Moves the selected variables to the other list. The button's text is the only record of the
// direction, so it must stay exactly ">" or "<" and is not translated.
void KeyLists::IncludeBtnClick()
{
    const bool forward = IncludeBtn->text() == QLatin1String(">");
    QListWidget* from = forward ? CommonList : KeyList;
    QListWidget* to = forward ? KeyList : CommonList;
    // The index advances only past items that stay, because taking one shifts the next into its
    // place. With A and B selected out of A, B, C, both are taken at index 0, then C is passed and
    // the loop ends. takeItem() gives up ownership and addItem() passes it to the other list, so
    // no item is copied or deleted.
    for (int i = 0; i < from->count();) {
        if (from->item(i)->isSelected())
            to->addItem(from->takeItem(i));
        else
            ++i;
    }
    to->clearSelection();
    emit changed();
}

// Pressing an item here points the button to the right and clears the other list's selection, so
// that only the side the button moves from has selected items.
void KeyLists::commonListPressed()
{
    IncludeBtn->setText(QStringLiteral(">"));
    KeyList->clearSelection();
}

void KeyLists::keyListPressed()
{
    IncludeBtn->setText(QStringLiteral("<"));
    CommonList->clearSelection();
}

// ---------------------------------------------------------------- "From a data file..."

AppendCasesDialog::AppendCasesDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("JoinAdd"));
    setWindowTitle(tr("Table"));
    auto* l = new QVBoxLayout(this);
    isAllCases = new QRadioButton(tr("Append all cases"), this);
    isNewCases = new QRadioButton(tr("Append new cases only"), this);
    isAllCases->setObjectName(QStringLiteral("isAllCases"));
    isNewCases->setObjectName(QStringLiteral("isNewCases"));
    isAllCases->setChecked(true);
    l->addWidget(isAllCases);
    l->addWidget(isNewCases);
    KeyBox = new QGroupBox(this);
    auto* g = new QVBoxLayout(KeyBox);
    Keys = new KeyLists(KeyBox);
    g->addWidget(Keys);
    l->addWidget(KeyBox, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // One connection is enough: the two radio buttons share a parent and exclude each other, so a
    // change of either toggles isAllCases.
    connect(isAllCases, &QRadioButton::toggled, this, &AppendCasesDialog::RefreshButtons);
    connect(Keys, &KeyLists::changed, this, &AppendCasesDialog::RefreshButtons);
    resize(460, 340);
    RefreshButtons();
}

// `newOnly` picks the radio button, and the lists are filled even when all cases are to be
// appended, so the keys are ready if the user switches.
void AppendCasesDialog::setChoice(const CaseAppendChoice& choice)
{
    Keys->fill(choice.common, choice.keys);
    (choice.newOnly ? isNewCases : isAllCases)->setChecked(true);
    // setChecked() emits nothing when the button is already on, so the state is refreshed here in
    // any case.
    RefreshButtons();
}

// Writes back only the keys and the kind of append; the other members of `choice` stay as the
// caller set them.
void AppendCasesDialog::readChoice(CaseAppendChoice& choice) const
{
    choice.keys = Keys->keys();
    choice.newOnly = isNewCases->isChecked();
}

void AppendCasesDialog::RefreshButtons()
{
    const bool keyed = isNewCases->isChecked();
    KeyBox->setEnabled(keyed);
    // Appending all cases needs no key, while finding new cases needs at least one to compare on.
    // With "new cases only" and an empty key list, OK is off.
    OKBtn->setEnabled(isAllCases->isChecked() || Keys->KeyList->count() > 0);
}

// Appends from a file whose name is already known; execute() calls it after asking for one. The
// dialog is made only if and when AppendCasesFromFile() calls back, and false from the callback
// tells it that the user cancelled.
CaseAppendResult AppendCasesDialog::AppendFile(const ProjectContext& project, QWidget* parent, const QString& file)
{
    ProgramReporter reporter(project.progress);
    return AppendCasesFromFile(
        project.data, project.project, project.program, project.progress, reporter, file,
        [&project, parent](CaseAppendChoice& choice) {
            AppendCasesDialog d(project, parent);
            d.setChoice(choice);
            if (d.exec() != QDialog::Accepted)
                return false;
            d.readChoice(choice);
            return true;
        },
        project.data.imports().importGivenFile);
}

void AppendCasesDialog::execute(const QString&, int, const QString&)
{
    const QString file
        = QFileDialog::getOpenFileName(parentWidget(), QString(), projectFolder(project_.project), appendCasesFilter());
    // An empty name means the file dialog was cancelled.
    if (file.isEmpty())
        return;
    AppendFile(project_, parentWidget(), file);
    project_.project.SettingsChanged = true;
}

// ---------------------------------------------------------------- "Append from a file..."

AppendVariablesDialog::AppendVariablesDialog(const ProjectContext& project, QWidget* parent)
    : QDialog(parent)
    , project_(project)
{
    setObjectName(QStringLiteral("JoinMatch"));
    setWindowTitle(tr("Append variables"));
    auto* l = new QVBoxLayout(this);
    Keys = new KeyLists(this);
    l->addWidget(Keys, 1);
    auto* row = new QHBoxLayout;
    SelectBtn = new QPushButton(tr("&Select"), this);
    SelectBtn->setObjectName(QStringLiteral("BitBtn1"));
    row->addWidget(SelectBtn);
    row->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKBtn = buttons->button(QDialogButtonBox::Ok);
    row->addWidget(buttons);
    l->addLayout(row);
    // OK goes to OKBtnClick() instead of accept(), so that an empty key list can hold the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &AppendVariablesDialog::OKBtnClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(SelectBtn, &QPushButton::clicked, this, &AppendVariablesDialog::selectVariables);
    resize(460, 340);
}

void AppendVariablesDialog::setChoice(const VariableAppendChoice& choice)
{
    Keys->fill(choice.common, choice.keys);
    // These two lists have no widget in this dialog. They are held here for "Select variables" to
    // change and for readChoice() to hand back; if that window is never opened, they return
    // unchanged.
    toAdd_ = choice.toAdd;
    setAside_ = choice.setAside;
}

void AppendVariablesDialog::readChoice(VariableAppendChoice& choice) const
{
    choice.keys = Keys->keys();
    choice.toAdd = toAdd_;
    choice.setAside = setAside_;
}

void AppendVariablesDialog::OKBtnClick()
{
    // Matching the file's cases to the project's needs a key, so without one the dialog beeps and
    // stays open.
    if (Keys->KeyList->count() == 0) {
        QApplication::beep();
        return;
    }
    accept();
}

void AppendVariablesDialog::selectVariables()
{
    // "Select variables": the variables to add and those set aside.
    SelectVariablesDialog d(this);
    d.setVariables(toAdd_, setAside_);
    if (d.exec() != QDialog::Accepted)
        return;
    // Both lists are replaced together, and only after OK, so a cancelled selection leaves the
    // earlier division intact.
    toAdd_ = d.variablesToAdd();
    setAside_.clear();
    for (int i = 0; i < d.SetAsideList->count(); ++i)
        setAside_ << d.SetAsideList->item(i)->text();
}

// This object is not shown itself: it asks for the file, and the callback opens a second dialog of
// the same class over the parent window for the keys and variables.
void AppendVariablesDialog::execute(const QString&, int, const QString&)
{
    const QString file = QFileDialog::getOpenFileName(
        parentWidget(), QString(), projectFolder(project_.project), appendVariablesFilter());
    if (file.isEmpty())
        return;
    QWidget* parent = parentWidget();
    // Cleared first, so that an old request to stop does not end this append.
    project_.progress.StopRequested = false;
    ProgramReporter reporter(project_.progress);
    AppendVariablesFromFile(
        project_.data, project_.project, project_.program, reporter, file,
        [this, parent](VariableAppendChoice& choice) {
            AppendVariablesDialog d(project_, parent);
            d.setChoice(choice);
            if (d.exec() != QDialog::Accepted)
                return false;
            d.readChoice(choice);
            return true;
        },
        project_.data.imports().importGivenFile);
}

// ---------------------------------------------------------------- Export

ExportCommandWindow::ExportCommandWindow(const ProjectContext& project, QWidget* parent)
    : QObject(parent)
    , project_(project)
    , parent_(parent)
{
    // A plain QObject without a window of its own; the parent widget is kept separately because
    // the file dialog needs one to open over.
    setObjectName(QStringLiteral("ExportDlg"));
}

void ExportCommandWindow::execute(const QString&, int, const QString&)
{
    ProgramReporter reporter(project_.progress);
    ExportCommand(
        project_.data, project_.project, project_.program, reporter,
        [this] {
            QFileDialog dialog(parent_, QCoreApplication::translate("vx::AppendDialogs", "Export Data"),
                projectFolder(project_.project), exportFilterString());
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setObjectName(QStringLiteral("ExportDataDlg"));
            ExportChoice choice;
            // On cancel the choice goes back as constructed, with no file name filled in.
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return choice;
            choice.name = dialog.selectedFiles().constFirst();
            // The filter number counts from 1: the third entry gives 3. A filter text not found in
            // the list gives -1 + 1, that is 0.
            choice.filterIndex = int(exportFilterTexts().indexOf(dialog.selectedNameFilter())) + 1;
            return choice;
        },
        nullptr);
}

} // namespace vx

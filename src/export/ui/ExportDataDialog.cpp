// The "Export to data file" dialog.
#include "export/ui/ExportDataDialog.h"

#include "common/environment/ProjectState.h"
#include "common/files/DesktopOpen.h"
#include "common/files/FileUtils.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramWindows.h"
#include "common/ui/StringGrid.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "engine/run/Session.h"
#include "engine/scripts/ScriptRun.h"
#include "engine/wordlists/WordLists.h"
#include "export/PerCaseAppend.h"
#include "mainwindow/ui/ProgramSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // The thresholds of "Criteria:": "Occur if > 0", "Occur if >= 0.5", "Occur if >= 1.0".
    constexpr double kThresholds[] = { 0.0, 0.5, 0.9999 };

    // Hands the widget back with its own type, so a control can be created, named and stored in a
    // member in one expression.
    template <typename T> T* named(T* w, const char* name)
    {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    // Re-enables the main window and restores the cursor on every path out.
    struct BusyWindow {
        QWidget* window;
        explicit BusyWindow(QWidget* w)
            : window(w)
        {
            // A dialog without a parent passes null here; then only the cursor changes.
            if (window)
                window->setEnabled(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~BusyWindow()
        {
            // Qt keeps override cursors on a stack, so the one set in the constructor needs
            // exactly one restore. Code that lifts the cursor in between, as the question in
            // appendToProject does, must set it again.
            QApplication::restoreOverrideCursor();
            if (window)
                window->setEnabled(true);
        }
    };
} // namespace

// Builds the controls with their defaults, then restores the remembered choices, then connects the
// handlers that keep the controls consistent. The dialog is meant to be run through SaveFile,
// which fills the variable list and supplies the data for the preview.
ExportDataDialog::ExportDataDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("SaveInfoDlg"));
    setWindowTitle(tr("Export to data file"));
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    auto* target = new QGroupBox(tr("Destination"), this);
    auto* targetLayout = new QVBoxLayout(target);
    CreateNew = named(new QRadioButton(tr("Create a new data file"), target), "CreateNew");
    AppendTo = named(new QRadioButton(tr("Append to current file"), target), "AppendTo");
    CreateNew->setChecked(true);
    targetLayout->addWidget(CreateNew);
    targetLayout->addWidget(AppendTo);
    left->addWidget(target);

    auto* form = new QFormLayout;
    TypeOfData = named(new QComboBox(this), "TypeOfData");
    // The order of the entries must match PerCaseMeasure, because settings() casts the index to
    // that type and refreshControls compares it with Occurrence.
    TypeOfData->addItems({ tr("Keyword frequency"), tr("Case occurrence"), tr("Rate per 10,000 words"), tr("TF*IDF") });
    form->addRow(tr("Data to export:"), TypeOfData);
    RoundingMethod = named(new QComboBox(this), "RoundingMethod");
    // The index picks the entry of kThresholds in settings(), so both lists must keep the same
    // order. The default, index 2, gives 0.9999.
    RoundingMethod->addItems({ tr("Occur if > 0"), tr("Occur if >= 0.5"), tr("Occur if >= 1.0") });
    RoundingMethod->setCurrentIndex(2);
    form->addRow(tr("Criteria:"), RoundingMethod);
    left->addLayout(form);

    auto* occurrence = new QGroupBox(tr("Variable type (occurrence):"), this);
    occurrence->setObjectName(QStringLiteral("OccurrenceBox"));
    auto* occLayout = new QVBoxLayout(occurrence);
    Occ1 = named(new QRadioButton(tr("Multiple dichotomous variables"), occurrence), "Occ1");
    Occ2 = named(new QRadioButton(tr("Multiple polynomial variables"), occurrence), "Occ2");
    Occ3 = named(new QRadioButton(tr("Multiple string variables"), occurrence), "Occ3");
    OCC4 = named(new QRadioButton(tr("Single compound string"), occurrence), "OCC4");
    Occ1->setChecked(true);
    for (QRadioButton* b : { Occ1, Occ2, Occ3, OCC4 })
        occLayout->addWidget(b);
    auto* nbRow = new QHBoxLayout;
    nbRow->addWidget(new QLabel(tr("Maximum number of variables:"), occurrence));
    NbVar = named(new QSpinBox(occurrence), "NbVar");
    NbVar->setRange(1, 99);
    NbVar->setValue(3);
    nbRow->addWidget(NbVar);
    occLayout->addLayout(nbRow);
    OrderByFreq = named(new QCheckBox(tr("Ordered by frequency"), occurrence), "OrderByFreq");
    IncludeFreq = named(new QCheckBox(tr("Include item frequency"), occurrence), "IncludeFreq");
    occLayout->addWidget(OrderByFreq);
    occLayout->addWidget(IncludeFreq);
    left->addWidget(occurrence);

    auto* naming = new QGroupBox(tr("Variable names"), this);
    auto* namingLayout = new QHBoxLayout(naming);
    UseWord = named(new QRadioButton(tr("Keyword"), naming), "UseWord");
    UsePrefix = named(new QRadioButton(tr("Prefix:"), naming), "UsePrefix");
    UsePrefix->setChecked(true);
    VarPrefix = named(new QLineEdit(naming), "VarPrefix");
    VarPrefix->setMaxLength(6);
    // Letters and "_" only; typed letters become capitals.
    VarPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z_]{0,6}")), VarPrefix));
    // textEdited fires for the user's typing but not for setText, so the handler doesn't call
    // itself. setText moves the cursor to the end, which would disturb typing in the middle of the
    // prefix, hence the saved position.
    connect(VarPrefix, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = VarPrefix->cursorPosition();
        VarPrefix->setText(t.toUpper());
        VarPrefix->setCursorPosition(pos);
    });
    namingLayout->addWidget(UseWord);
    namingLayout->addWidget(UsePrefix);
    namingLayout->addWidget(VarPrefix);
    left->addWidget(naming);

    isEmpty = named(new QCheckBox(tr("Save empty categories"), this), "isEmpty");
    SaveTotal = named(new QCheckBox(tr("Save total number of words"), this), "SaveTotal");
    left->addWidget(isEmpty);
    left->addWidget(SaveTotal);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(new QLabel(tr("Add variables:"), this));
    AddVarList = named(new CheckListEdit(this), "AddVarList");
    addRow->addWidget(AddVarList, 1);
    left->addLayout(addRow);

    auto* buttons = new QDialogButtonBox(this);
    OkBtn = named(buttons->addButton(QDialogButtonBox::Ok), "OkBtn");
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    PreviewBtn = named(buttons->addButton(tr("Preview \u00bb"), QDialogButtonBox::ActionRole), "PreviewBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    left->addWidget(buttons);

    PreviewGrid = named(new StringGrid(this), "PreviewGrid");
    PreviewGrid->setColCount(5);
    PreviewGrid->setRowCount(5);
    PreviewGrid->setFixedRows(1);
    PreviewGrid->setFixedCols(1);
    PreviewGrid->hide();
    top->addWidget(PreviewGrid, 1);
    connect(PreviewBtn, &QPushButton::clicked, this, [this] {
        // isHidden tells whether the grid itself was hidden, while isVisible would also be false
        // once the dialog is closed. SaveFile clicks this button after closing and relies on the
        // difference.
        if (!PreviewGrid->isHidden()) {
            PreviewGrid->setColCount(5);
            PreviewGrid->setRowCount(5);
            PreviewGrid->hide();
            PreviewBtn->setText(tr("Preview \u00bb"));
            adjustSize();
        } else if (previewData_) {
            // previewData_ is set only while SaveFile runs the dialog; without it the button does
            // nothing.
            FillPreviewGrid(*previewData_);
            PreviewGrid->show();
            PreviewBtn->setText(tr("\u00ab Hide"));
            // Widens the dialog to at least 1100 for the grid but leaves a wider one as it is.
            resize(std::max(width(), 1100), height());
        }
    });

    // Comes after all controls exist and before refreshControls is connected, so restoring a
    // choice doesn't trigger it with half of the choices in place.
    bindRememberedChoices();
    for (QRadioButton* b : { AppendTo, CreateNew, UseWord, UsePrefix, Occ1, Occ2, Occ3, OCC4 })
        connect(b, &QRadioButton::toggled, this, &ExportDataDialog::refreshControls);
    connect(TypeOfData, &QComboBox::currentIndexChanged, this, &ExportDataDialog::refreshControls);
    connect(VarPrefix, &QLineEdit::textChanged, this, &ExportDataDialog::refreshControls);
    // The polynomial, string and compound kinds are named by the prefix.
    for (QRadioButton* b : { Occ2, Occ3, OCC4 })
        connect(b, &QRadioButton::clicked, this, [this] { UsePrefix->setChecked(true); });
    // The restored choices raised no refresh, so the enabled states are worked out once here.
    refreshControls();
}

// Links the controls to the option store under keys starting with "SaveInfoDlg.". Most go through
// bindOptionControl; the prefix and the occurrence kind need handling of their own, in both
// directions.
void ExportDataDialog::bindRememberedChoices()
{
    // The choices are the user's settings: they come back in the next run and in the next project.
    OptionStore& store = session_.optionStore();
    const auto bind = [&store](QWidget* control, const char* name) {
        bindOptionControl(store, control, QStringLiteral("SaveInfoDlg.") + QLatin1String(name));
    };
    bind(AppendTo, "AppendTo");
    bind(CreateNew, "CreateNew");
    bind(TypeOfData, "TypeOfData");
    bind(UsePrefix, "UsePrefix");
    bind(UseWord, "UseWord");
    bind(NbVar, "NbVar");
    bind(OrderByFreq, "OrderByFreq");
    // The prefix is stored as it stands after the typed letters became capitals: the change signal of
    // the letter typed arrives after that of the capital and carries the older text.
    const QString prefix = QStringLiteral("SaveInfoDlg.VarPrefix");
    connect(VarPrefix, &QLineEdit::textChanged, this,
        [this, store = &store, prefix] { store->setValue(prefix, VarPrefix->text()); });
    // The settings file holds the occurrence kind as 1, 2 or 3 for the first three buttons and 0 for
    // none of them, which is the single compound string here.
    const QString kind = QStringLiteral("SaveInfoDlg.DichotomyType");
    // The position in this list is the stored number: OCC4 is 0, Occ1 is 1, Occ2 is 2 and Occ3 is
    // 3. Reordering it would change the meaning of settings already saved.
    const QList<QRadioButton*> kinds { OCC4, Occ1, Occ2, Occ3 };
    for (int i = 0; i < kinds.size(); ++i) {
        // Only a store without this key receives the current button; with the default Occ1 checked
        // that writes 1. A stored kind is left alone and applied below.
        if (!store.contains(kind) && kinds[i]->isChecked())
            store.setValue(kind, i);
        // A change of kind toggles two buttons, one off and one on. Only the one switched on
        // writes, so the store gets the new kind alone.
        connect(kinds[i], &QRadioButton::toggled, this, [store = &store, kind, i](bool on) {
            if (on)
                store->setValue(kind, i);
        });
    }
    // Settings read later (at start, or from a project's options file) reach a dialog made before.
    const auto show = [this, store = &store, prefix, kind, kinds](const QString& name) {
        // Setting the text writes it back to the store through textChanged, and the comparison
        // ends that round trip once both sides agree. For the kind, a stored number outside 0 to 3
        // selects OCC4.
        if (name == prefix && store->contains(prefix) && VarPrefix->text() != store->stringValue(prefix))
            VarPrefix->setText(store->stringValue(prefix));
        else if (name == kind && store->contains(kind))
            kinds.value(store->intValue(kind), OCC4)->setChecked(true);
    };
    // Values already in the store are fetched by hand, since the subscription below covers later
    // changes only.
    show(prefix);
    show(kind);
    const int listener = store.subscribe(show);
    // The subscribed function uses this dialog, so it must be withdrawn when the dialog goes.
    // destroyed is emitted when the dialog's own members are already gone, so the handler uses
    // only the captured store and number. The store has to outlive the dialog.
    QObject::connect(this, &QObject::destroyed, [store = &store, listener] { store->unsubscribe(listener); });
}

// Works out the enabled states from the current choices alone, so it can run after any change and
// in any order of changes.
void ExportDataDialog::refreshControls()
{
    const bool occurrence = TypeOfData->currentIndex() == int(PerCaseMeasure::Occurrence);
    // True for the three occurrence kinds whose variables are named by the prefix; only
    // dichotomous variables can take the keyword as name.
    const bool prefixed = occurrence && !Occ1->isChecked();
    RoundingMethod->setEnabled(occurrence);
    // Sets the whole group first; NbVar and OrderByFreq are then narrowed to the prefixed kinds,
    // so these lines must stay in this order.
    for (QWidget* w : std::initializer_list<QWidget*> { Occ1, Occ2, Occ3, OCC4, NbVar, OrderByFreq })
        w->setEnabled(occurrence);
    NbVar->setEnabled(prefixed);
    OrderByFreq->setEnabled(prefixed);
    IncludeFreq->setEnabled(occurrence && OCC4->isChecked());
    UseWord->setEnabled(!prefixed);
    // Checking UsePrefix raises toggled and runs this method again. That pass finds UseWord
    // unchecked, so the nesting ends there.
    if (prefixed && UseWord->isChecked())
        UsePrefix->setChecked(true);
    // Needs emptyCategories to be filled before the dialog is refreshed, which SaveFile() does.
    isEmpty->setEnabled(!emptyCategories.isEmpty() && !prefixed);
    AddVarList->setEnabled(CreateNew->isChecked());
    // Names taken from keywords need no prefix; otherwise a prefix that is empty or only blanks
    // blocks OK.
    OkBtn->setEnabled(UseWord->isChecked() || !VarPrefix->text().trimmed().isEmpty());
}

// Reads the controls into the settings used by both the preview and the export, so both work from
// the same choices. A tick in a disabled UseWord, IncludeFreq or isEmpty box stays visible but
// does not count.
PerCaseSettings ExportDataDialog::settings() const
{
    PerCaseSettings s;
    s.measure = PerCaseMeasure(TypeOfData->currentIndex());
    s.form = Occ2->isChecked() ? OccurrenceForm::Polynomial
        : Occ3->isChecked()    ? OccurrenceForm::String
        : OCC4->isChecked()    ? OccurrenceForm::Compound
                               : OccurrenceForm::Dichotomous;
    // The clamp covers index -1, which a combo box reports when nothing is selected; it then uses
    // the first threshold.
    s.threshold = kThresholds[std::clamp(RoundingMethod->currentIndex(), 0, 2)];
    s.useWord = UseWord->isChecked() && UseWord->isEnabled();
    s.prefix = VarPrefix->text().trimmed();
    s.nbVar = NbVar->value();
    s.orderByFreq = OrderByFreq->isChecked();
    s.includeFreq = IncludeFreq->isChecked() && IncludeFreq->isEnabled();
    // Extra variables belong to a new file only. When appending, the list is disabled and its
    // ticks are left out.
    if (CreateNew->isChecked())
        s.addVariables = AddVarList->checkedItems();
    s.saveTotal = SaveTotal->isChecked();
    if (isEmpty->isChecked() && isEmpty->isEnabled())
        s.emptyCategories = emptyCategories;
    return s;
}

// Offers the fields of the open table and ticks some of them in advance. It runs each time the
// dialog is shown, so the list follows the current table.
void ExportDataDialog::fillVariableList()
{
    QStringList names;
    DataModule& dm = session_.data();
    QStringList fields;
    try {
        dm.fields().GetFieldNames(fields);
    } catch (const std::exception&) {
        // Without an open table there is no field to offer: the list stays empty, as the user sees.
        fields.clear();
    }
    // Memo and blob fields are left out, and so is the field R3C_N0, in any letter case.
    for (const QString& f : fields) {
        const int kind = dm.fields().GetFieldTypeByName(f);
        if (f.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0 || kind == int(FieldKind::Memo)
            || kind == int(FieldKind::Blob))
            continue;
        names << f;
    }
    // Joins the ticks of the last accepted run with the project's independent variables, so an
    // independent variable starts ticked each time the dialog opens, even if it was unticked
    // before.
    const QStringList ticked = tickedBefore_ + session_.project().IndependentVariables;
    AddVarList->setItems(names);
    for (int i = 0; i < names.size(); ++i)
        AddVarList->setItemChecked(i, ticked.contains(names[i], Qt::CaseInsensitive));
}

// Fills the grid from the choices at the moment of the click. Later changes in the dialog don't
// reach it until the preview is hidden and shown again.
void ExportDataDialog::FillPreviewGrid(ScriptRunData& data)
{
    const PerCaseSettings s = settings();
    const PerCaseTable t = BuildPerCaseTable(data, s, 50);
    PreviewGrid->beginUpdate();
    // One row and one column are fixed, so at least two of each are kept to leave a cell outside
    // them, even for an empty table. The header takes row 0: 12 data rows give 13 grid rows.
    PreviewGrid->setColCount(std::max<int>(2, int(t.columns.size())));
    PreviewGrid->setRowCount(std::max<int>(2, int(t.rows.size()) + 1));
    PreviewGrid->setFixedRows(1);
    PreviewGrid->setFixedCols(1);
    for (int c = 0; c < t.columns.size(); ++c) {
        PreviewGrid->setCell(c, 0, t.columns[c].name);
        for (int r = 0; r < t.rows.size(); ++r)
            PreviewGrid->setCell(c, r + 1, cellText(t.rows[r].value(c), t.columns[c], true));
    }
    PreviewGrid->endUpdate();
    PreviewGrid->autoSizeColumns(8);
}

// Wraps the last run as the data source. The object is local, which is enough because the overload
// returns only after the dialog is closed and the export is done. The empty categories are set
// first because the overload's refreshControls reads them.
void ExportDataDialog::SaveFile()
{
    LastRunScriptData data(session_.data(), session_.lastOutcome(), session_.caseReading());
    emptyCategories = session_.lastOutcome().emptyCategories;
    SaveFile(data);
}

void ExportDataDialog::SaveFile(ScriptRunData& data)
{
    // Reset at the start, so a cancelled or failed run doesn't keep the answer of an earlier one.
    appended_ = false;
    // Appending is barred when the project's data file name contains MRWTEMP.DBF in any letter
    // case. Disabling the button alone would leave a remembered AppendTo checked, so CreateNew is
    // selected as well.
    const bool tempData = session_.project().DataFileName.toUpper().contains(QLatin1String("MRWTEMP.DBF"));
    AppendTo->setEnabled(!tempData);
    if (tempData)
        CreateNew->setChecked(true);
    fillVariableList();
    previewData_ = &data;
    refreshControls();
    const int answer = exec();
    // The data belongs to the caller, so the pointer is dropped as soon as the dialog closes. The
    // click below only takes the hiding branch, which doesn't need it.
    previewData_ = nullptr;
    // Closing clears the preview and gives the form its size again.
    if (!PreviewGrid->isHidden())
        PreviewBtn->click();
    if (answer != QDialog::Accepted)
        return;
    // Reached only after OK, so the ticks of a cancelled dialog are not carried over to the next
    // run.
    tickedBefore_ = AddVarList->checkedItems();
    const PerCaseSettings s = settings();
    if (AppendTo->isChecked())
        appendToProject(data, s);
    else
        writeNewFile(data, s);
}

// Asks for a name and format, exports, then reports notes and offers to open the result. A
// fileChooser, if set, replaces the file dialog.
void ExportDataDialog::writeNewFile(ScriptRunData& data, const PerCaseSettings& s)
{
    const QStringList filters = PerCaseFileFilters();
    SaveTableChoice choice;
    if (fileChooser) {
        choice = fileChooser(tr("Save Word Frequency List As"), filters, 1);
    } else {
        // Static, so the folder is shared by all dialogs until the program ends. It starts at the
        // project's folder and then follows the last file chosen, even after another project is
        // opened.
        static QString folder;
        if (folder.isEmpty())
            folder = QFileInfo(session_.project().ProjectFileName).absolutePath();
        QFileDialog dialog(
            dialogOwnerWindow(), tr("Save Word Frequency List As"), folder, filters.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            choice.name = dialog.selectedFiles().constFirst();
            // Filters count from 1, so the first one gives 1; a filter not found in the list gives
            // 0.
            choice.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
            folder = QFileInfo(choice.name).absolutePath();
        }
    }
    if (choice.name.isEmpty())
        return;
    QString error, written;
    QStringList notes;
    bool ok = false;
    {
        // The block ends before any message is shown, so the main window is enabled and the cursor
        // normal again by the time the user has to answer.
        BusyWindow busy(parentWidget());
        // The share runs from 0 to 1: 0.256 shows as 26 percent in the status text. The function
        // returns true throughout, so this export can't be stopped from here.
        ok = ExportPerCaseFile(data, s, choice.name, choice.filterIndex, &error, &notes, &written, [](double share) {
            const double percent = 100.0 * share;
            SetStatusTextNow(tr("Saving data file     Percent: %1").arg(qRound(percent)));
            ShowProgress(tr("Exporting"), false, percent);
            return true;
        });
        ShowProgress(QString(), false, 0);
        SetStatusTextNow(QString());
    }
    if (!ok) {
        ShowErrorMessage(error.isEmpty() ? tr("Error exporting file!") : error);
        return;
    }
    for (const QString& n : notes)
        ShowProgramMessage(n);
    // Opening is offered from the sixth filter on, so this number depends on the order of
    // PerCaseFileFilters. The path opened is the one the export reported, not the name typed.
    if (choice.filterIndex >= 6 && AskYesNo(tr("Do you want to open the file?"))) {
        if (fileOpener)
            fileOpener(written);
        else if (!OpenWithDesktopProgram(written))
            ShowProgramMessage(NoProgramOpensText(written));
    }
}

// Adds the results to the project's own data. The two functions passed along ask for confirmation
// and show progress while the append runs.
void ExportDataDialog::appendToProject(ScriptRunData& data, const PerCaseSettings& s)
{
    AppendResult r;
    {
        BusyWindow busy(parentWidget());
        r = AppendPerCaseResults(
            session_.data(), session_.project(), data, s,
            [](int added, int replaced) {
                // The question appears in the middle of the work, so the progress display and the
                // wait cursor are taken away first. The cursor is set again whatever the answer,
                // because BusyWindow restores one at the end.
                ShowProgress(QString(), false, 0);
                QApplication::restoreOverrideCursor();
                const bool yes = AskYesNo(tr("Add %1 and replace %2 variables?").arg(added).arg(replaced));
                QApplication::setOverrideCursor(Qt::WaitCursor);
                return yes;
            },
            [](AppendStep step, double share) {
                // Only the two steps that go through values show a percentage; the others are
                // shown at 0.
                switch (step) {
                case AppendStep::InitializingValues:
                    ShowProgress(tr("Initializing values"), false, 100.0 * share);
                    break;
                case AppendStep::Restructuring:
                    ShowProgress(tr("Restructuring"), false, 0);
                    break;
                case AppendStep::CreatingVariables:
                    ShowProgress(tr("Creating new variables"), false, 0);
                    break;
                case AppendStep::EnteringValues:
                    ShowProgress(tr("Entering new values"), false, 100.0 * share);
                    break;
                case AppendStep::DataSaved:
                    ShowProgress(QString(), false, 0);
                    SetStatusTextNow(tr("Data saved"));
                    break;
                }
                // Progress reports don't stop the append; the user's chance to refuse is the
                // question above.
                return true;
            });
        ShowProgress(QString(), false, 0);
    }
    // An outcome that is neither Failed nor Done, such as a refused question, ends without a
    // message and leaves appended_ false.
    if (r.outcome == AppendOutcome::Failed)
        ShowErrorMessage(r.message);
    else if (r.outcome == AppendOutcome::Done) {
        appended_ = true;
        if (!r.message.isEmpty())
            ShowProgramMessage(r.message);
    }
}

} // namespace vx

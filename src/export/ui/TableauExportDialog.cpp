// The "Export to Tableau" dialog.
#include "export/ui/TableauExportDialog.h"

#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/files/DesktopOpen.h"
#include "common/ui/CheckListEdit.h"
#include "common/ui/ProgramProgress.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Messages.h"
#include "data/project/DataModule.h"
#include "data/table/DbfLayout.h"
#include "engine/run/Session.h"
#include "engine/scripts/ScriptRun.h"
#include "export/TableauSource.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace vx
{

void OpenWithDesktop(const QString& file)
{
    // The message appears just when the desktop reports that it has no program for the file.
    // Otherwise the call returns silently.
    if (!OpenWithDesktopProgram(file))
        ShowProgramMessage(NoProgramOpensText(file));
}

// Builds the widgets first, connects them, then fills the variable list and calls refreshButtons
// once. That last call is needed because the default values are set before the signals are
// connected, so nothing else would set the initial enabled states.
TableauExportDialog::TableauExportDialog(Session& session, QWidget* parent, ScriptRunData* data)
    : QDialog(parent)
    , session_(session)
    , data_(data)
{
    // A caller's data is only borrowed and must outlive the dialog. The fallback object belongs to
    // ownData_, and data_ points at whichever of the two is in use.
    if (!data_) {
        ownData_ = std::make_unique<LastRunScriptData>(session.data(), session.lastOutcome(), session.caseReading());
        data_ = ownData_.get();
    }
    setObjectName(QStringLiteral("TableauExportDlg"));
    setWindowTitle(tr("Export to Tableau"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TypeOfData = new QComboBox(this);
    TypeOfData->setObjectName(QStringLiteral("TypeOfData"));
    // The order matters: the index goes out unchanged as typeOfData in settings(), and
    // refreshButtons treats index 1, "Case occurrence", as the one that allows the multinomial
    // layout.
    TypeOfData->addItems({ tr("Keyword frequency"), tr("Case occurrence"), tr("Percent of all words"), tr("TF*IDF") });
    form->addRow(tr("Data to export:"), TypeOfData);
    AddVarList = new CheckListEdit(this);
    AddVarList->setObjectName(QStringLiteral("AddVarList"));
    form->addRow(tr("Add variables:"), AddVarList);
    isMultinomial = new QCheckBox(tr("Multinomial variables"), this);
    isMultinomial->setObjectName(QStringLiteral("isMultinomial"));
    form->addRow(QString(), isMultinomial);
    NbVar = new QSpinBox(this);
    NbVar->setObjectName(QStringLiteral("NbVar"));
    NbVar->setRange(1, 99);
    NbVar->setValue(3);
    form->addRow(tr("Number of variables:"), NbVar);
    Prefix = new QLineEdit(QStringLiteral("CODES"), this);
    Prefix->setObjectName(QStringLiteral("Prefix"));
    form->addRow(tr("Prefix:"), Prefix);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    SaveBtn = new QPushButton(tr("Save"), this);
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    RunBtn = new QPushButton(tr("Run"), this);
    RunBtn->setObjectName(QStringLiteral("RunBtn"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addStretch(1);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(RunBtn);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(false); });
    connect(RunBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(true); });
    connect(TypeOfData, &QComboBox::currentIndexChanged, this, &TableauExportDialog::refreshButtons);
    connect(isMultinomial, &QCheckBox::toggled, this, &TableauExportDialog::refreshButtons);
    connect(Prefix, &QLineEdit::textChanged, this, &TableauExportDialog::refreshButtons);

    // Every project field but documents, pictures and the case identifier; the independent variables
    // of the last choice ticked.
    QStringList names, fields;
    DataModule& dm = session_.data();
    try {
        dm.fields().GetFieldNames(fields);
    } catch (const std::exception&) {
        // Without an open table there is no field to offer: the list stays empty, as the user sees.
        fields.clear();
    }
    for (const QString& f : fields) {
        const int kind = dm.fields().GetFieldTypeByName(f);
        // The identifier is matched without regard to case. Memo and blob fields are dropped by
        // their type, whatever their names.
        if (f.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) != 0 && kind != int(FieldKind::Memo)
            && kind != int(FieldKind::Blob))
            names << f;
    }
    AddVarList->setItems(names);
    // Item i of the list is names[i], so the ticks can be set by index directly after setItems.
    for (int i = 0; i < names.size(); ++i)
        AddVarList->setItemChecked(i, session_.project().IndependentVariables.contains(names[i], Qt::CaseInsensitive));
    refreshButtons();
}

// Defined here and not in the header because ownData_ points to a type the header only declares;
// deleting it needs the full definition.
TableauExportDialog::~TableauExportDialog() = default;

// Enables the fields in a chain: "Case occurrence" opens the multinomial box, and a ticked box
// opens the count and the prefix. A blank prefix blocks both buttons only while the multinomial
// layout is in force, so "   " is accepted for keyword frequency.
void TableauExportDialog::refreshButtons()
{
    const bool occurrence = TypeOfData->currentIndex() == 1;
    isMultinomial->setEnabled(occurrence);
    const bool multinomial = occurrence && isMultinomial->isChecked();
    NbVar->setEnabled(multinomial);
    Prefix->setEnabled(multinomial);
    const bool ok = !multinomial || !Prefix->text().trimmed().isEmpty();
    SaveBtn->setEnabled(ok);
    RunBtn->setEnabled(ok);
}

TableauGridSettings TableauExportDialog::settings() const
{
    TableauGridSettings s;
    s.typeOfData = TypeOfData->currentIndex();
    // Disabling the box does not untick it. Without the isEnabled test, a tick left from "Case
    // occurrence" would still count after switching to another kind of data.
    s.multinomial = isMultinomial->isEnabled() && isMultinomial->isChecked();
    s.nbVar = NbVar->value();
    s.prefix = Prefix->text().trimmed();
    s.variables = AddVarList->checkedItems();
    return s;
}

// Picks the target, builds the grid, writes the package and then opens it if wanted. Cancelling
// the file choice leaves the dialog open, while a finished or failed export closes it.
QString TableauExportDialog::SaveBtnClick(bool run)
{
    QString target;
    if (run) {
        target = QDir(session_.program().WorkFolder).filePath(QStringLiteral("temp.tdsx"));
    } else {
        const QString filter = tr("Tableau connection file (*.tdsx)");
        // A set fileChooser replaces the system's file dialog, which otherwise starts in the
        // project file's folder.
        if (fileChooser) {
            target = fileChooser(windowTitle(), { filter }, 1).name;
        } else {
            target = QFileDialog::getSaveFileName(
                this, windowTitle(), QFileInfo(session_.project().ProjectFileName).absolutePath(), filter);
        }
        if (target.isEmpty())
            return QString();
    }
    // Forces the extension whatever was typed: "cases" and "cases.xls" both become "cases.tdsx" in
    // the same folder.
    const QFileInfo info(target);
    target = info.dir().filePath(info.completeBaseName() + QStringLiteral(".tdsx"));
    bool ok = false;
    TableauSource writer;
    {
        // Override cursors are stacked, so this call must be matched by the restoreOverrideCursor
        // below before any message or question is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The share arrives as a fraction, so 0.25 is shown as 25 percent. Handling events on each
        // call lets the window repaint during a long build.
        const QList<QStringList> grid = BuildTableauGrid(*data_, settings(), [](double share) {
            ShowProgress(tr("Exporting"), false, 100.0 * share);
            QApplication::processEvents();
            return true;
        });
        ShowProgress(QString(), false, 0);
        // An empty grid counts as a failure and never reaches the writer.
        ok = !grid.isEmpty() && writer.ExportGrid(grid, target, QStringLiteral("10.1"));
        QApplication::restoreOverrideCursor();
    }
    if (!ok) {
        ShowProgramMessage(writer.LastError());
        accept();
        return QString();
    }
    // "Run" opens the package without asking; "Save" asks first. A set fileOpener takes the place
    // of the desktop's program.
    if (run || AskYesNo(tr("Do you want to open the file?"))) {
        if (fileOpener)
            fileOpener(target);
        else
            OpenWithDesktop(target);
    }
    accept();
    return target;
}

} // namespace vx

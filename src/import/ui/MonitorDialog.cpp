// "Monitoring Settings" and the checks it starts.
#include "import/ui/MonitorDialog.h"

#include "common/ui/ProgramReporter.h"

#include "common/archive/Compression.h"
#include "common/environment/ProgramState.h"
#include "common/environment/ProjectState.h"
#include "common/settings/IniFile.h"
#include "common/settings/Settings.h"
#include "common/ui/ProgramWindows.h"
#include "common/userio/Messages.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/VfpTable.h"
#include "data/ui/exchange/AppendDialogs.h"
#include "data/ui/reports/ReportStores.h"
#include "data/variables/VariableInfo.h"
#include "engine/run/Session.h"
#include "import/DocumentConversion.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace vx
{

namespace
{
    // The stored value of "no file-name variable"; the list shows it in the interface's language.
    const QString kNone = QStringLiteral("<none>");

    // Shows and edits how a project watches a folder, a data file or an online source for new
    // cases, and starts the checks. LoadMonitoringInfo copies the project's settings into the
    // widgets, shownSettings reads them back, and SaveMonitoringInfo and the checks work from that
    // result, so loading must come first. Settings without a widget travel through fields_,
    // source_ and connect_. RefreshButtons derives what is visible and whether Ok is enabled from
    // the current choices. One dialog is kept and reused, also for the check after a project is
    // opened, which runs without showing it.
    QString tabField(const QString& text, int n)
    {
        // Parts are counted from 1. For "File", a tab and "a.dbf", n = 2 gives "a.dbf", while n =
        // 0 or n = 3 gives an empty string.
        const QStringList parts = text.split(QLatin1Char('\t'));
        return n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
    }

    // The hidden variable lists keep their text as "[a;b]" with the ticked items.
    QString listText(const QListWidget* list)
    {
        // With A and C ticked out of A, B and C the result is "[A;C]"; with nothing ticked it is
        // "[]".
        QStringList ticked;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                ticked << list->item(i)->text();
        return QLatin1Char('[') + ticked.join(QLatin1Char(';')) + QLatin1Char(']');
    }

    // Reads what listText writes, with or without the brackets. Each item is set, so ticks from an
    // earlier load don't remain, and names that are no longer in the list are dropped.
    void setListText(QListWidget* list, const QString& text)
    {
        QString inner = text.trimmed();
        if (inner.startsWith(QLatin1Char('[')))
            inner.remove(0, 1);
        if (inner.endsWith(QLatin1Char(']')))
            inner.chop(1);
        const QStringList ticked = inner.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(ticked.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    // The list owns the new item; it is returned so that the caller can change its tick at once.
    QListWidgetItem* checkItem(QListWidget* list, const QString& text)
    {
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once an item has a check state, so the flag alone is not
        // enough.
        item->setCheckState(Qt::Unchecked);
        return item;
    }
} // namespace

MonitorDialog::MonitorDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("MonitorDlg"));
    setWindowTitle(tr("Monitoring Settings"));
    setSizeGripEnabled(true);
    // The four radio buttons exclude each other because they share this dialog as parent, although
    // they sit in different rows of the layout.
    rbNoMonitoring = new QRadioButton(tr("No Monitoring"), this);
    rbNoMonitoring->setChecked(true);
    rbMonitorFolder = new QRadioButton(tr("Monitor new documents or images stored in designated folder"), this);
    rbMonitorFile = new QRadioButton(tr("Monitor data files for changes:"), this);
    // Stays disabled until LoadMonitoringInfo finds a usable data file in the stored source; the
    // online button likewise waits for a stored connection.
    rbMonitorFile->setEnabled(false);
    rbOnline = new QRadioButton(tr("Monitor from original online source:"), this);
    rbOnline->setEnabled(false);
    lblfile = new QLabel(this);
    lblOnline = new QLabel(this);
    lblMonitor = new QLabel(tr("Folder to monitor:"), this);
    pnlMonitor = new QLineEdit(this);
    pnlMonitor->setReadOnly(true);
    BtnFolderSelect = new QToolButton(this);
    BtnFolderSelect->setText(QStringLiteral("..."));
    BtnFolderSelect->setToolTip(tr("Browse system for default project folder"));
    lblDocVar = new QLabel(tr("Store in variable:"), this);
    cbDocvar = new QComboBox(this);
    lblFilename = new QLabel(tr("Store file name:"), this);
    cbFilename = new QComboBox(this);
    lblAction = new QLabel(tr("After importation:"), this);
    cbAction = new QComboBox(this);
    // The order must match MonitorAction, because the index is cast to that type and back.
    cbAction->addItems({ tr("Delete files"), tr("Move files to a folder"), tr("Leave files in place") });
    pnlStorageFolder = new QLineEdit(this);
    pnlStorageFolder->setReadOnly(true);
    btnOpen = new QToolButton(this);
    btnOpen->setText(QStringLiteral("..."));
    lblRequiredVar = new QLabel(tr("Required variables:"), this);
    cbRequiredVar = new QListWidget(this);
    lblOptionalVar = new QLabel(tr("Optional variables:"), this);
    cbOptionalVar = new QListWidget(this);
    lblEvery = new QLabel(tr("Every:"), this);
    rbFreq = new QSpinBox(this);
    // The range and the four units below are the same limits LoadMonitoringInfo clamps the stored
    // values to.
    rbFreq->setRange(1, 99);
    rbFreq->setValue(4);
    rbUnit = new QComboBox(this);
    rbUnit->addItems({ tr("Runs"), tr("Days"), tr("Weeks"), tr("Months") });
    rbUnit->setCurrentIndex(2);
    // Hidden and disabled, yet still filled from the stored settings and read back by
    // shownSettings, so saving keeps their values.
    for (QWidget* w : std::initializer_list<QWidget*> {
             lblRequiredVar, cbRequiredVar, lblOptionalVar, cbOptionalVar, lblEvery, rbFreq, rbUnit }) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    btnOk = new QPushButton(tr("Ok"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCheckNow = new QPushButton(tr("Check Now"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbNoMonitoring);
    layout->addWidget(rbMonitorFolder);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(24, 0, 0, 0);
    grid->addWidget(lblMonitor, 0, 0);
    grid->addWidget(pnlMonitor, 0, 1);
    grid->addWidget(BtnFolderSelect, 0, 2);
    grid->addWidget(lblDocVar, 1, 0);
    grid->addWidget(cbDocvar, 1, 1);
    grid->addWidget(lblFilename, 2, 0);
    grid->addWidget(cbFilename, 2, 1);
    grid->addWidget(lblAction, 3, 0);
    grid->addWidget(cbAction, 3, 1);
    grid->addWidget(pnlStorageFolder, 4, 1);
    grid->addWidget(btnOpen, 4, 2);
    grid->addWidget(lblRequiredVar, 5, 0);
    grid->addWidget(cbRequiredVar, 5, 1);
    grid->addWidget(lblOptionalVar, 6, 0);
    grid->addWidget(cbOptionalVar, 6, 1);
    grid->addWidget(lblEvery, 7, 0);
    grid->addWidget(rbFreq, 7, 1);
    grid->addWidget(rbUnit, 7, 2);
    layout->addLayout(grid);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(rbMonitorFile);
    fileRow->addWidget(lblfile, 1);
    layout->addLayout(fileRow);
    auto* onlineRow = new QHBoxLayout;
    onlineRow->addWidget(rbOnline);
    onlineRow->addWidget(lblOnline, 1);
    layout->addLayout(onlineRow);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnCheckNow);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // Connected once the widgets exist, since RefreshButtons reads nearly the whole dialog.
    // Switching from one radio button to another calls it twice, for the button going off and for
    // the one going on.
    for (QRadioButton* r : { rbNoMonitoring, rbMonitorFolder, rbMonitorFile, rbOnline })
        connect(r, &QRadioButton::toggled, this, [this] { RefreshButtons(); });
    for (QComboBox* c : { cbDocvar, cbAction, cbFilename })
        connect(c, &QComboBox::currentIndexChanged, this, [this] { RefreshButtons(); });
    connect(BtnFolderSelect, &QToolButton::clicked, this, [this] { chooseFolderInto(pnlMonitor); });
    connect(btnOpen, &QToolButton::clicked, this, [this] { chooseFolderInto(pnlStorageFolder); });
    connect(cbRequiredVar, &QListWidget::itemChanged, this, [this] { requiredChanged(); });
    // The settings are written before the dialog closes; Cancel skips the writing.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        SaveMonitoringInfo();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCheckNow, &QPushButton::clicked, this, [this] { btnCheckNowClick(); });
    resize(560, 380);
    RefreshButtons();
}

std::function<int(MonitorDialog&)>& MonitorDialog::runner()
{
    static std::function<int(MonitorDialog&)> run = [](MonitorDialog& d) { return d.exec(); };
    return run;
}

std::function<QString(const QString&, const QString&)>& MonitorDialog::folderChooser()
{
    static std::function<QString(const QString&, const QString&)> choose
        = [](const QString& title, const QString& start) {
              return QFileDialog::getExistingDirectory(QApplication::activeModalWidget(), title, start);
          };
    return choose;
}

void MonitorDialog::chooseFolderInto(QLineEdit* panel)
{
    // The chooser starts in the folder shown now. An empty answer means that it was cancelled, and
    // the old folder stays.
    const QString folder = folderChooser()(tr("Document storage folder"), panel->text());
    if (!folder.isEmpty())
        panel->setText(folder);
    // Needed here because the line edits have no connection of their own to RefreshButtons.
    RefreshButtons();
}

void MonitorDialog::requiredChanged()
{
    // The optional list holds the required list's unticked items, keeping the ticks it had.
    QStringList ticked;
    // Collected before clear(), which deletes the items and their ticks. Example: A, B and C are
    // required candidates, A is ticked there and C is ticked as optional; the new optional list is
    // B and C with C ticked. If A is unticked later, it comes back without a tick.
    for (int i = 0; i < cbOptionalVar->count(); ++i)
        if (cbOptionalVar->item(i)->checkState() == Qt::Checked)
            ticked << cbOptionalVar->item(i)->text();
    cbOptionalVar->clear();
    for (int i = 0; i < cbRequiredVar->count(); ++i)
        if (cbRequiredVar->item(i)->checkState() != Qt::Checked)
            checkItem(cbOptionalVar, cbRequiredVar->item(i)->text())
                ->setCheckState(ticked.contains(cbRequiredVar->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

void MonitorDialog::LoadMonitoringInfo()
{
    // Filling a combo box changes its current index, and setting ticks sends itemChanged. Blocking
    // keeps RefreshButtons from running on half-filled lists and requiredChanged from rebuilding
    // the optional list while its stored ticks are being applied.
    cbDocvar->blockSignals(true);
    cbFilename->blockSignals(true);
    cbRequiredVar->blockSignals(true);
    cbDocvar->clear();
    cbFilename->clear();
    cbRequiredVar->clear();
    cbOptionalVar->clear();
    // Must stay at index 0: shownSettings and the selection below take that position, not the
    // translated text, to mean no variable.
    cbFilename->addItem(tr("<none>"));
    VfpTable* engine = session_.project().DataFileName.isEmpty() ? nullptr : session_.data().Records().tableEngine();
    if (engine) {
        const VfpTable& t = *engine;
        for (int i = 0; i < t.fieldCount(); ++i) {
            const TableField& f = t.field(i);
            // This field is kept out of the lists, so it can't be chosen for any purpose here.
            if (f.name.compare(QLatin1String("R3C_N0"), Qt::CaseInsensitive) == 0)
                continue;
            // Fields of these two types can take the document and are offered for nothing else.
            if (f.type == 'M' || f.type == 'G') {
                cbDocvar->addItem(f.name);
                continue;
            }
            checkItem(cbRequiredVar, f.name);
            // A file-name field must hold whole numbers and its variable must have value labels. A
            // field of type N with 2 decimals is left out, as is an integer field without labels.
            const bool integer = f.type == 'I' || (f.type == 'N' && f.decimals == 0);
            const int variable = FindVariableIndex(session_.data().variables(), f.name);
            if (integer && variable >= 0 && HasValueLabelsAt(session_.data().variables(), variable))
                cbFilename->addItem(f.name);
        }
        // The optional list starts with the same names as the required one; requiredChanged takes
        // the ticked ones out at the next change there.
        for (int i = 0; i < cbRequiredVar->count(); ++i)
            checkItem(cbOptionalVar, cbRequiredVar->item(i)->text());
    }
    const int file = cbFilename->findText(QStringLiteral("FILE"));
    if (file >= 0)
        cbFilename->setCurrentIndex(file);

    const MonitorSettings s = ReadMonitorSettings(session_.project());
    switch (s.mode) {
    case MonitorMode::Folder:
        rbMonitorFolder->setChecked(true);
        break;
    case MonitorMode::DataFile:
        rbMonitorFile->setChecked(true);
        break;
    case MonitorMode::Online:
        rbOnline->setChecked(true);
        break;
    // A mode not named above is shown as no monitoring.
    default:
        rbNoMonitoring->setChecked(true);
    }
    pnlMonitor->setText(s.folder);
    // A variable that is no longer in the table gives -1 and leaves the box without a choice,
    // which keeps Ok disabled in folder mode.
    cbDocvar->setCurrentIndex(cbDocvar->findText(s.documentVariable));
    // The stored marker is compared in its fixed form, so a project saved under one interface
    // language is read correctly under another.
    cbFilename->setCurrentIndex(s.fileVariable == kNone ? 0 : cbFilename->findText(s.fileVariable));
    if (cbFilename->currentIndex() < 0 && cbFilename->count() > 1)
        cbFilename->setCurrentIndex(1);
    setListText(cbRequiredVar, s.requiredVariables);
    setListText(cbOptionalVar, s.optionalVariables);
    cbAction->setCurrentIndex(int(s.action));
    pnlStorageFolder->setText(s.storageFolder);
    // A value outside the range is moved to the nearest limit: a frequency of 0 becomes 1 and 150
    // becomes 99, a unit of 7 becomes 3.
    rbFreq->setValue(std::clamp(s.frequency, 1, 99));
    rbUnit->setCurrentIndex(std::clamp(s.unit, 0, 3));
    // These three have no widget to edit them. They are kept so that shownSettings can give them
    // back unchanged, and saving would lose them otherwise.
    fields_ = s.fields;
    source_ = s.source;
    connect_ = s.connect;

    // The first part of the source tells its kind and the second is the path. Only a "File" source
    // of a monitorable type that still exists can be chosen.
    const QString path = tabField(source_, 2);
    if (tabField(source_, 1) == QLatin1String("File") && IsMonitorableDataFile(path) && QFileInfo(path).isFile()) {
        rbMonitorFile->setEnabled(true);
        lblfile->setText(path);
        lblfile->setVisible(true);
    } else {
        // The stored mode may have ticked this button already. It is then ticked but disabled, and
        // the cleared label makes RefreshButtons turn Ok off.
        rbMonitorFile->setEnabled(false);
        lblfile->clear();
        lblfile->setVisible(false);
    }
    // The connection text decides whether the online choice is open; the source only supplies the
    // caption.
    rbOnline->setEnabled(!connect_.isEmpty());
    if (!connect_.isEmpty()) {
        lblOnline->setText(tabField(source_, 2));
        lblOnline->setVisible(true);
    } else {
        lblOnline->setVisible(false);
    }
    // The radio buttons were not blocked, so RefreshButtons may have run with values from the
    // previous load. The call after unblocking settles the state from the complete set.
    cbDocvar->blockSignals(false);
    cbFilename->blockSignals(false);
    cbRequiredVar->blockSignals(false);
    RefreshButtons();
}

MonitorSettings MonitorDialog::shownSettings() const
{
    // Depends on LoadMonitoringInfo having run, since fields_, source_ and connect_ are filled
    // there.
    MonitorSettings s;
    s.mode = rbMonitorFolder->isChecked() ? MonitorMode::Folder
        : rbMonitorFile->isChecked()      ? MonitorMode::DataFile
        : rbOnline->isChecked()           ? MonitorMode::Online
                                          : MonitorMode::None;
    s.folder = pnlMonitor->text();
    s.documentVariable = cbDocvar->currentText();
    // Index 0 is stored as the fixed marker, never as its translation. With no selection (-1) the
    // current text is empty, and that is what gets stored.
    s.fileVariable = cbFilename->currentIndex() == 0 ? kNone : cbFilename->currentText();
    s.requiredVariables = listText(cbRequiredVar);
    s.optionalVariables = listText(cbOptionalVar);
    // No selection (-1) counts as entry 0, so the cast doesn't produce a negative action.
    s.action = MonitorAction(std::max(0, cbAction->currentIndex()));
    s.storageFolder = pnlStorageFolder->text();
    s.frequency = rbFreq->value();
    s.unit = rbUnit->currentIndex();
    s.fields = fields_;
    s.source = source_;
    s.connect = connect_;
    return s;
}

void MonitorDialog::SaveMonitoringInfo()
{
    const MonitorSettings s = shownSettings();
    // Written first, so a failure to record the confirmation below leaves the project's settings
    // in place.
    WriteMonitorSettings(session_.project(), s);
    // The folder and action chosen here are the user's own: the checks need not ask about them again.
    if (s.mode == MonitorMode::Folder && !session_.settings().programFile().isEmpty()) {
        try {
            ConfirmMonitor(session_.settings().programFile(), session_.project().ProjectFileName, s);
        } catch (const SettingsWriteError& e) {
            // The settings are kept in the project; only the next check asks once more.
            ShowErrorMessage(e.message());
        }
    }
}

int MonitorDialog::Monitor(bool report)
{
    Session& session = session_;
    ProgramReporter reporter(session.progress());
    // Works from the widgets, not from the stored settings: changes in the dialog that were not
    // saved count as well. The reporter must live until the check returns.
    const int added = RunMonitorCheck(session.data(), session.project(), session.progress(), shownSettings(),
        WithProgramFolders(session.documentConversion(), session.program()),
        ProjectMonitorLinks(session.data(), session.settings()), report, reporter);
    // The cases it appended are shown: the check at opening comes after the grid was filled.
    if (added > 0)
        session.data().windowHooks().tableReopened();
    return added;
}

void MonitorDialog::RefreshButtons()
{
    // Called after nearly each change; it sets the whole state anew and keeps nothing from the
    // call before, so the order of the changes doesn't matter.
    const bool folder = rbMonitorFolder->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { cbDocvar, pnlMonitor, BtnFolderSelect, cbAction, lblDocVar,
             lblFilename, cbFilename, lblAction, lblMonitor })
        w->setVisible(folder);
    // The storage folder matters only when files are moved, and is hidden for the other actions
    // and outside folder mode.
    const bool move = cbAction->currentIndex() == int(MonitorAction::Move);
    pnlStorageFolder->setVisible(folder && move);
    btnOpen->setVisible(folder && move);
    // A folder can't be checked from here; the button is there for the data file and the online
    // source.
    btnCheckNow->setVisible(rbMonitorFile->isChecked() || rbOnline->isChecked());
    // Each mode has its own condition. No monitoring needs nothing; a folder needs a document
    // variable and an existing folder, and with the move action an existing storage folder too.
    // With "Delete files" a missing storage folder doesn't matter.
    bool ok = rbNoMonitoring->isChecked();
    if (folder)
        ok = cbDocvar->currentIndex() >= 0 && !pnlMonitor->text().isEmpty() && QFileInfo(pnlMonitor->text()).isDir()
            && (!move || (!pnlStorageFolder->text().isEmpty() && QFileInfo(pnlStorageFolder->text()).isDir()));
    else if (rbMonitorFile->isChecked())
        ok = !lblfile->text().isEmpty();
    else if (rbOnline->isChecked())
        ok = !connect_.isEmpty();
    btnOk->setEnabled(ok);
}

void MonitorDialog::btnCheckNowClick()
{
    if (rbMonitorFile->isChecked()) {
        QString file;
        ProgramReporter reporter(session_.progress());
        // The check fills in the file to append from, which is used only when it reports a change.
        if (CheckMonitoredFileModified(shownSettings(), reporter, &file)) {
            AppendCasesDialog::AppendFile(session_.projectContext(), this, file);
            session_.project().SettingsChanged = true;
        }
    } else if (!source_.isEmpty()) {
        // The button is hidden in folder mode, so this is the online choice. It asks for a report,
        // unlike the check made when a project is opened.
        Monitor(true);
    }
    reject(); // closes without saving
}

MonitorDialog& monitorDialog(Session& session)
{
    // The pointer turns null when the owner window deletes the dialog, and the next call then
    // creates a new one. The session counts only at creation: while the dialog lives, it keeps the
    // session it was made with.
    static QPointer<MonitorDialog> dialog;
    if (!dialog) {
        // Over the program's main window while there is one.
        dialog = new MonitorDialog(session, dialogOwnerWindow());
    }
    return *dialog;
}

void ShowMonitoringSettings(Session& session)
{
    MonitorDialog& d = monitorDialog(session);
    // Loaded at each showing because the dialog is reused: after Cancel its widgets still hold the
    // rejected changes.
    d.LoadMonitoringInfo();
    MonitorDialog::runner()(d);
}

MonitorLinks ProjectMonitorLinks(DataModule& dm, const Settings& settings)
{
    // Rows of type 8 of the report store beside the project; the store is opened for them.
    constexpr int kLeftInPlaceRows = 8;
    // Opens the store on first use and not when the links are made, so a check that needs no
    // remembered text doesn't open it.
    auto open = [&dm] {
        if (!dm.Reports().isSupplementOpen())
            dm.Reports().OpenSupplementStore();
    };
    MonitorLinks links;
    // Both functions hold a reference to dm and outlast this call, so the data module must live as
    // long as the links.
    links.readRemembered = [&dm, open] {
        open();
        return dm.Reports().ReadMiscData(kLeftInPlaceRows);
    };
    links.writeRemembered = [&dm, open](const QString& text) {
        open();
        dm.Reports().WriteMiscData(kLeftInPlaceRows, text);
    };
    // This program reaches no online service: no data-import library to append from.
    links.archivePassword = archivePassword(settings);
    // The same file SaveMonitoringInfo gives to ConfirmMonitor, so what was confirmed there is
    // found by the check.
    links.confirmationsFile = settings.programFile();
    return links;
}

void MonitorOpenedProject(Session& session)
{
    if (session.project().DataFileName.isEmpty())
        return;
    // Read before the dialog is asked for, so a project without monitoring doesn't cause one to be
    // created.
    const MonitorSettings s = ReadMonitorSettings(session.project());
    if (s.mode == MonitorMode::None)
        return;
    MonitorDialog& d = monitorDialog(session);
    // Monitor takes its settings from the widgets, so they must be loaded first even though the
    // dialog is not shown.
    d.LoadMonitoringInfo();
    d.Monitor(false);
}

} // namespace vx

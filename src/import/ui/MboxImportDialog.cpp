// The "Import Mbox" window.
#include "import/ui/MboxImportDialog.h"

#include "common/look/Colors.h"
#include "engine/run/Session.h"

#include "common/environment/ProgramState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "import/ImportDispatch.h"
#include "import/ImportTable.h"
#include "import/MboxImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx
{

// Lets the user tick message fields and imports a mail box with them into a table. ShowForFile
// stores the file and the table path and runs the window; the Import button then calls runImport,
// which hands the ticked rows to MboxImport. The position of a row in the list is the index of its
// field, so the rows must stay in the order of MailFieldNames. The window is accepted after an
// import that found messages; otherwise it stays open for another try.
MboxImportDialog::MboxImportDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("frmMbox"));
    setWindowTitle(tr("Import Mbox"));
    setSizeGripEnabled(true);
    auto* group = new QGroupBox(tr("Select Fields"), this);
    list_ = new QListWidget(group);
    list_->setObjectName(QStringLiteral("chkVarList"));
    for (const auto& [shown, column] : MailFieldNames()) {
        auto* item
            = new QListWidgetItem(QCoreApplication::translate("vx::MailFields", shown.toLatin1().constData()), list_);
        // Ticked at the start, so pressing Import at once takes the whole set of fields.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list_);
    unread_ = new QCheckBox(tr("Unread Only"), this);
    unread_->setVisible(false);
    import_ = new QPushButton(tr("Import"), this);
    import_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(import_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(unread_);
    layout->addLayout(buttons);

    menu_ = new QMenu(this);
    connect(menu_->addAction(tr("Check All")), &QAction::triggered, this, [this] { checkAll(true); });
    connect(menu_->addAction(tr("Uncheck All")), &QAction::triggered, this, [this] { checkAll(false); });
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });
    // Connected after the list is filled and import_ is created: setting the ticks above would
    // otherwise call refreshButton while import_ has no value yet.
    connect(list_, &QListWidget::itemChanged, this, [this] { refreshButton(); });
    connect(import_, &QPushButton::clicked, this, [this] { runImport(); });
    resize(320, 300);
    refreshButton();
}

std::function<int(MboxImportDialog&)>& MboxImportDialog::runner()
{
    static std::function<int(MboxImportDialog&)> run = [](MboxImportDialog& d) { return d.exec(); };
    return run;
}

QList<int> MboxImportDialog::selectedFields() const
{
    QList<int> out;
    // Gives row numbers, not captions, so the result doesn't depend on the interface language.
    // With rows 0 and 2 ticked it is {0, 2}.
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() == Qt::Checked)
            out << i;
    return out;
}

void MboxImportDialog::checkAll(bool on)
{
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    refreshButton();
}

void MboxImportDialog::refreshButton()
{
    import_->setEnabled(!selectedFields().isEmpty());
}

void MboxImportDialog::runImport()
{
    // Checked here as well as by the button state, since an import without fields makes no sense.
    const QList<int> selected = selectedFields();
    if (selected.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MboxImport mbox(session_.program().DataFolder);
    mbox.setLimits(ReadLimitsFromSettings(session_.settings()));
    // The reading of the box shows the progress window with Stop; a Stop ends the import without a
    // table, and the window stays open for another try.
    session_.progress().StopRequested = false;
    // The two callbacks order their arguments differently: percent comes second here but last in
    // ShowProgress.
    mbox.setProgress([](const QString& text, double percent, bool withStop) { ShowProgress(text, withStop, percent); });
    // Asks for the flag anew at each call, so a Stop pressed during the import is seen.
    mbox.setStopQuery([this] { return session_.progress().StopRequested; });
    mbox.setMessageError([](const QString& text) { ShowProgramMessage(text); });
    QString error;
    const bool done = mbox.import(file_, selected, tableBase_, &error);
    // Restored before the messages below, so that they don't appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    // A box in which no message starts (a file that is no mail box, or separators without a sender
    // address) would give an empty project: say so and leave the choice open instead.
    if (done && mbox.messageCount() == 0) {
        // The import reported success, so its table is taken away again before the user chooses
        // anew.
        RemoveImportTable(tableBase_);
        ShowProgramMessage(tr("No Emails."));
        return;
    }
    if (done) {
        accept();
        return;
    }
    // Reached when the import did not finish. Without an error text nothing is shown, and in both
    // cases the window stays open.
    if (!error.isEmpty())
        ShowProgramMessage(error);
}

bool MboxImportDialog::ShowForFile(const QString& file, const QString& tableBase)
{
    // Both members must be set before the window runs, because runImport reads them when the
    // button is pressed.
    file_ = file;
    tableBase_ = tableBase.isEmpty() ? ImportTablePath(session_.program()) : tableBase;
    return runner()(*this) == QDialog::Accepted;
}

bool ImportMboxFile(Session& session, const QString& file, const QString& tableBase, const QColor& colour)
{
    // A local object: the window is gone when the function returns, and only the result is passed
    // on.
    MboxImportDialog window(session, QApplication::activeWindow());
    // An invalid colour leaves the window with its usual palette.
    if (colour.isValid()) {
        QPalette p = window.palette();
        setReadableBackground(p, QPalette::Window, colour);
        window.setPalette(p);
    }
    return window.ShowForFile(file, tableBase);
}

} // namespace vx

// "Import from Outlook".
#include "import/ui/PstImportDialog.h"

#include "common/look/Colors.h"
#include "engine/run/Session.h"

#include "common/environment/ProgramState.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "import/ImportDispatch.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    // Lets the user tick folders and message fields of a PST file and writes the messages of those
    // folders to an import table. OpenPST opens the file, fills the tree and runs the window
    // through runner(). The Import button calls runImport, which reads the ticked folders from the
    // same open file, so the file is closed only after the window has ended. Each folder's path
    // and message count travel as data on its tree item, and the run takes them from there. An
    // empty message from runImport means success and closes the window.
    constexpr int kPathRole = Qt::UserRole + 1; // the folder's child indexes; none on the store's node
    // The count is kept as a number beside the label so that runImport can add up the total
    // without parsing text.
    constexpr int kCountRole = Qt::UserRole + 2;
} // namespace

PstImportDialog::PstImportDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("FrmImportPST"));
    setWindowTitle(tr("Import from Outlook"));
    setSizeGripEnabled(true);
    auto* folders = new QGroupBox(tr("Folders:"), this);
    tree_ = new QTreeWidget(folders);
    tree_->setObjectName(QStringLiteral("tvMailBox"));
    tree_->setHeaderHidden(true);
    // Long folder names scroll rather than being cut.
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The single column is also the last section, and stretching it would override the resize mode
    // set above.
    tree_->header()->setStretchLastSection(false);
    (new QVBoxLayout(folders))->addWidget(tree_);
    auto* variables = new QGroupBox(tr("Variables"), this);
    fields_ = new QListWidget(variables);
    fields_->setObjectName(QStringLiteral("chklFields"));
    (new QVBoxLayout(variables))->addWidget(fields_);
    // Row i of the list stands for entry i of OutlookFieldNames(). runImport hands the checked row
    // numbers to PstImport::reset, so the list must not be sorted or filtered.
    for (const auto& [shown, column] : OutlookFieldNames()) {
        auto* item
            = new QListWidgetItem(QCoreApplication::translate("vx::MailFields", shown.toLatin1().constData()), fields_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    import_ = new QPushButton(tr("Import"), this);
    import_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(folders, 1);
    groups->addWidget(variables, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(import_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    treeMenu_ = new QMenu(this);
    // Both actions work on the tree's current item, not on the position where the menu was opened.
    // That is why the handlers below keep the current item in step with what the user touches.
    connect(treeMenu_->addAction(tr("Check Subfolders")), &QAction::triggered, this,
        [this] { setSubtreeChecked(tree_->currentItem(), true); });
    connect(treeMenu_->addAction(tr("Uncheck Subfolders")), &QAction::triggered, this,
        [this] { setSubtreeChecked(tree_->currentItem(), false); });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Scroll areas report this position in viewport coordinates, so it is mapped through the
    // viewport and not through the tree itself.
    connect(tree_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { treeMenu_->popup(tree_->viewport()->mapToGlobal(at)); });
    fieldMenu_ = new QMenu(this);
    connect(fieldMenu_->addAction(tr("Check All")), &QAction::triggered, this, [this] {
        for (int i = 0; i < fields_->count(); ++i)
            fields_->item(i)->setCheckState(Qt::Checked);
    });
    connect(fieldMenu_->addAction(tr("Uncheck All")), &QAction::triggered, this, [this] {
        for (int i = 0; i < fields_->count(); ++i)
            fields_->item(i)->setCheckState(Qt::Unchecked);
    });
    fields_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fields_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { fieldMenu_->popup(fields_->viewport()->mapToGlobal(at)); });
    connect(fields_, &QListWidget::itemChanged, this, [this] { refreshButton(); });
    // Ticking a box does not by itself make its row current. Doing so here lets "Check Subfolders"
    // act on the folder just ticked.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        tree_->setCurrentItem(item);
        refreshButton();
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { tree_->setCurrentItem(item); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { tree_->setCurrentItem(item); });
    connect(import_, &QPushButton::clicked, this, [this] {
        const QString message = runImport();
        if (message.isEmpty())
            accept();
        else
            ShowProgramMessage(message); // the window stays open
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 440);
}

// Returned by reference so that the modal run can be replaced, for instance by a function that
// ticks items and calls runImport() directly. OpenPST reports true only if the function returns
// QDialog::Accepted.
std::function<int(PstImportDialog&)>& PstImportDialog::runner()
{
    static std::function<int(PstImportDialog&)> run = [](PstImportDialog& d) { return d.exec(); };
    return run;
}

// Sets the item and its whole subtree to one state; a null item, when the tree has no current one,
// does nothing. Signals are blocked because the itemChanged handler would otherwise move the
// current item to each changed node and rescan the tree each time. The button is refreshed once at
// the end instead.
void PstImportDialog::setSubtreeChecked(QTreeWidgetItem* item, bool on)
{
    if (!item)
        return;
    tree_->blockSignals(true);
    std::function<void(QTreeWidgetItem*)> set = [&](QTreeWidgetItem* n) {
        n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        for (int i = 0; i < n->childCount(); ++i)
            set(n->child(i));
    };
    set(item);
    tree_->blockSignals(false);
    refreshButton();
}

// The store's own node counts as a ticked node here, though it holds no messages. With only that
// node ticked the button is enabled, and runImport answers "No Emails.".
void PstImportDialog::refreshButton()
{
    bool field = false;
    for (int i = 0; i < fields_->count() && !field; ++i)
        field = fields_->item(i)->checkState() == Qt::Checked;
    bool node = false;
    for (QTreeWidgetItemIterator it(tree_); *it && !node; ++it)
        node = (*it)->checkState(0) == Qt::Checked;
    import_->setEnabled(field && node);
}

// Rebuilds the tree from the open file, with every box clear. The root folder becomes the store
// node, which gets neither path nor count; runImport recognises real folders by their path.
// Signals stay blocked while the items are made, so the button is worked out once, after the last
// item.
void PstImportDialog::fillFolderTree()
{
    tree_->blockSignals(true);
    tree_->clear();
    const PstFolder root = file_.folderTree();
    auto* store = new QTreeWidgetItem(tree_);
    store->setText(0, root.name);
    store->setFlags(store->flags() | Qt::ItemIsUserCheckable);
    store->setCheckState(0, Qt::Unchecked);
    std::function<void(QTreeWidgetItem*, const PstFolder&)> add = [&](QTreeWidgetItem* parent, const PstFolder& f) {
        for (const PstFolder& c : f.children) {
            auto* item = new QTreeWidgetItem(parent);
            item->setText(0, QStringLiteral("%1 (%2)").arg(c.name).arg(c.messages));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, kPathRole, QVariant::fromValue(c.path));
            item->setData(0, kCountRole, c.messages);
            add(item, c);
        }
    };
    add(store, root);
    tree_->expandAll();
    // Gives the context menu an item to work on before the user has clicked anything.
    tree_->setCurrentItem(store);
    tree_->blockSignals(false);
    refreshButton();
}

QString PstImportDialog::runImport()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<int> selected;
    for (int i = 0; i < fields_->count(); ++i)
        if (fields_->item(i)->checkState() == Qt::Checked)
            selected << i;
    QList<QTreeWidgetItem*> folders;
    bool anyNode = false;
    qint64 total = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->checkState(0) != Qt::Checked)
            continue;
        anyNode = true;
        // Only folder nodes hold a folder; the store's own node reads nothing.
        if ((*it)->data(0, kPathRole).isValid()) {
            folders << *it;
            total += (*it)->data(0, kCountRole).toLongLong();
        }
    }
    // Each return below goes through this, because the override cursor set at the top must be
    // taken off exactly once. The caller shows the message afterwards, with the normal cursor
    // back.
    auto done = [](const QString& message) {
        QApplication::restoreOverrideCursor();
        return message;
    };
    if (selected.isEmpty())
        return done(tr("No field selected."));
    if (!anyNode)
        return done(tr("No Folder selected."));
    // Also keeps the percentage below from dividing by zero.
    if (total == 0)
        return done(tr("No Emails."));
    PstImport import(session_.program().DataFolder);
    QString error;
    if (!import.reset(selected, &error))
        return done(error);
    QElapsedTimer shown;
    shown.start();
    for (QTreeWidgetItem* item : folders) {
        // Cuts the count off the label again. Searching from the end keeps brackets in the name
        // itself: "Projects (old) (12)" gives "Projects (old)".
        const QString name = item->text(0).left(item->text(0).lastIndexOf(QStringLiteral(" (")));
        file_.readMessages(item->data(0, kPathRole).value<QList<int>>(), [&](const PstMessageValues& values) {
            // The progress window is updated at most twice a second, not for every message. The
            // percentage is the stored count against the total of the ticked folders: 150 of 600
            // gives 25.
            if (shown.elapsed() >= 500) {
                ShowProgress(
                    tr("Import From %1").arg(name), false, double(import.storedCount()) / double(total) * 100.0);
                shown.restart();
            }
            import.addMessage(values);
        });
    }
    ShowProgress(QString(), false, 0);
    // Checked before the table is made, so a run that stored nothing does not go on to
    // createProjectTable.
    if (import.storedCount() == 0)
        return done(tr("Unable to retrieve emails."));
    import.setProgress([](const QString& text, double percent) { ShowProgress(text, false, percent);
});
if (!import.createProjectTable(tableBase_, &error))
    return done(tr("Unable to create the project."));
return done(QString());
}

// The table base is settled first because runImport, called later from the window, takes it from
// the member. The suffix test ignores case, so "mail.pst" and "MAIL.PST" both pass. Each failure
// shows its message and returns false before the window is run.
bool PstImportDialog::OpenPST(const QString& file, const QString& tableBase)
{
    tableBase_ = tableBase.isEmpty() ? ImportTablePath(session_.program()) : tableBase;
    const QFileInfo info(file);
    if (!info.isFile() || info.suffix().toUpper() != QLatin1String("PST")) {
        ShowProgramMessage(tr("Invalid File."));
        return false;
    }
    ShowProgress(tr("Opening PST"), false, 1);
    QString error;
    if (!file_.open(file, &error)) {
        ShowProgress(QString(), false, 0);
        ShowProgramMessage(tr("Cannot open \"Personal Information Store\"") + QStringLiteral("\r\n") + error);
        return false;
    }
    ShowProgress(tr("Getting Folders"), false, 1);
    fillFolderTree();
    ShowProgress(QString(), false, 0);
    // The file must stay open while the window runs, since runImport reads the messages from it.
    const bool ok = tree_->topLevelItemCount() > 0 && runner()(*this) == QDialog::Accepted;
    file_.close();
    return ok;
}

// The dialog lives only for this call. An invalid colour leaves the window's palette as it is; a
// valid one is applied to a copy, which has to be set back to take effect.
bool ImportPSTFile(Session& session, const QString& file, const QString& tableBase, const QColor& colour)
{
    PstImportDialog window(session, QApplication::activeWindow());
    if (colour.isValid()) {
        QPalette p = window.palette();
        setReadableBackground(p, QPalette::Window, colour);
        window.setPalette(p);
    }
    return window.OpenPST(file, tableBase);
}

} // namespace vx

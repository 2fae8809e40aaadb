// "Select the variables" of a reference library, and the library's import.
#include "import/ui/EndNoteImportDialog.h"

#include "common/environment/TraceLog.h"
#include "engine/run/Session.h"

#include "common/environment/ProgramState.h"
#include "common/settings/IniFile.h"
#include "common/ui/ProgramProgress.h"
#include "common/userio/Messages.h"
#include "import/DocumentConversion.h"
#include "import/ImportDispatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vx
{

namespace
{
    constexpr int kGroupRole = Qt::UserRole + 1; // index into the library's groups, -1 for other nodes

    // The folder and the name are simply joined, so MakerDataFolder has to end with a separator.
    QString fieldSettingsFile(const ProgramState& program)
    {
        return program.MakerDataFolder + QStringLiteral("Marrowby.ini");
    }

} // namespace

// Builds the widgets and their connections only. ImportLibrary() fills both lists later, once the
// library is open.
EndNoteImportDialog::EndNoteImportDialog(Session& session, QWidget* parent)
    : QDialog(parent)
    , session_(session)
{
    setObjectName(QStringLiteral("EndNoteImportDlg"));
    setWindowTitle(tr("Select the variables"));
    setSizeGripEnabled(true);

    auto* fieldBox = new QGroupBox(tr("Variables"), this);
    fields_ = new QListWidget(fieldBox);
    fields_->setObjectName(QStringLiteral("chklFields"));
    (new QVBoxLayout(fieldBox))->addWidget(fields_);
    auto* groupBox = new QGroupBox(tr("Groups"), this);
    tree_ = new QTreeWidget(groupBox);
    tree_->setObjectName(QStringLiteral("tvGroups"));
    tree_->setHeaderHidden(true);
    (new QVBoxLayout(groupBox))->addWidget(tree_);

    documents_ = new QCheckBox(tr("Import Documents"), this);
    removeImages_ = new QCheckBox(tr("Remove Images"), this);
    onDiskOnly_ = new QCheckBox(tr("On disk only"), this);
    removeImages_->setChecked(true);
    onDiskOnly_->setChecked(true);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);

    auto* lists = new QHBoxLayout;
    lists->addWidget(fieldBox);
    lists->addWidget(groupBox);
    auto* options = new QHBoxLayout;
    options->addWidget(documents_);
    options->addWidget(removeImages_);
    options->addWidget(onDiskOnly_);
    options->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(options);
    layout->addLayout(buttons);

    fieldMenu_ = new QMenu(this);
    // Each changed item sends itemChanged, so the OK button and the library's fields follow
    // without a call here.
    connect(fieldMenu_->addAction(tr("Check All")), &QAction::triggered, this, [this] {
        for (int i = 0; i < fields_->count(); ++i)
            fields_->item(i)->setCheckState(Qt::Checked);
    });
    connect(fieldMenu_->addAction(tr("Uncheck All")), &QAction::triggered, this, [this] {
        for (int i = 0; i < fields_->count(); ++i)
            fields_->item(i)->setCheckState(Qt::Unchecked);
    });
    fields_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates and has to be mapped through the viewport, not
    // through the list. popup() returns at once; the chosen action arrives by its signal.
    connect(fields_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { fieldMenu_->popup(fields_->viewport()->mapToGlobal(at)); });
    groupMenu_ = new QMenu(this);
    connect(groupMenu_->addAction(tr("Check all groups")), &QAction::triggered, this, [this] { setTreeChecks(true); });
    connect(
        groupMenu_->addAction(tr("Uncheck all groups")), &QAction::triggered, this, [this] { setTreeChecks(false); });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { groupMenu_->popup(tree_->viewport()->mapToGlobal(at)); });

    connect(fields_, &QListWidget::itemChanged, this, [this] { refreshButtons(); });
    // This signal also comes for changes made by code, which is why the methods that change the
    // tree raise updating_ first.
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { nodeChanged(item); });
    connect(documents_, &QCheckBox::toggled, this, [this] { refreshButtons(); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 460);
}

EndNoteImportDialog::~EndNoteImportDialog()
{
    WriteTraceLog(QStringLiteral("EN Start"));
}

std::function<int(EndNoteImportDialog&)>& EndNoteImportDialog::runner()
{
    // A static shared by all dialogs: a function assigned through the returned reference stays in
    // use until it is replaced again.
    static std::function<int(EndNoteImportDialog&)> run = [](EndNoteImportDialog& d) { return d.exec(); };
    return run;
}

std::function<bool(const QUrl&, const QString&)>& EndNoteImportDialog::downloader()
{
    static std::function<bool(const QUrl&, const QString&)> fetch
        = [](const QUrl& url, const QString& file) { return DownloadToFile(url, file); };
    return fetch;
}

// Does more than enable buttons: it copies the check marks into library_.fields(), where row i
// belongs to field i. The list must therefore keep the order of the library's fields.
void EndNoteImportDialog::refreshButtons()
{
    bool anyField = false;
    QList<EndNoteField>& fields = library_.fields();
    for (int i = 0; i < fields_->count(); ++i) {
        const bool on = fields_->item(i)->checkState() == Qt::Checked;
        if (i < fields.size())
            fields[i].selected = on;
        anyField = anyField || on;
    }
    bool anyNode = false;
    // Any checked node is enough, be it "All References", a set or a single group; the loop ends
    // at the first one found.
    for (QTreeWidgetItemIterator it(tree_); *it && !anyNode; ++it)
        anyNode = (*it)->checkState(0) == Qt::Checked;
    ok_->setEnabled(anyField && anyNode);
    removeImages_->setEnabled(documents_->isChecked());
    onDiskOnly_->setEnabled(documents_->isChecked());
}

void EndNoteImportDialog::loadGroupTree()
{
    // The nodes belong to the tree as soon as they are made, so each text and check mark set on
    // them would otherwise run nodeChanged() on a half-built tree.
    updating_ = true;
    tree_->clear();
    library_.loadGroups();
    auto node = [](QTreeWidgetItem* item, const QString& text, int group) {
        item->setText(0, text);
        item->setData(0, kGroupRole, group);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        return item;
    };
    // Must stay the first top-level item, as nodeChanged() and setTreeChecks() find it by position
    // 0.
    node(new QTreeWidgetItem(tree_), tr("All References"), -1);
    const QList<EndNoteGroupSet>& sets = library_.groupSets();
    if (!sets.isEmpty()) {
        QTreeWidgetItem* all = node(new QTreeWidgetItem(tree_), tr("All Groups"), -1);
        for (int s = 0; s < sets.size(); ++s) {
            QTreeWidgetItem* set = node(new QTreeWidgetItem(all), sets.at(s).name, -1);
            const QList<EndNoteGroup>& groups = library_.groups();
            // Only the group nodes carry an index into groups(). A group that belongs to two sets
            // gets a node under each, both with the same index, and an id without a matching group
            // gets none.
            for (const QString& id : sets.at(s).memberIds)
                for (int g = 0; g < groups.size(); ++g)
                    if (groups.at(g).id == id)
                        node(new QTreeWidgetItem(set), groups.at(g).name, g);
        }
    }
    tree_->expandAll();
    updating_ = false;
}

void EndNoteImportDialog::nodeChanged(QTreeWidgetItem* item)
{
    if (updating_ || !item)
        return;
    // The check marks set below send itemChanged again; the flag makes those nested calls return
    // at once.
    updating_ = true;
    const bool on = item->checkState(0) == Qt::Checked;
    // Sets the check mark and the library's selected flag together. Nodes with index -1 have no
    // group behind them and change only their mark.
    auto setNode = [this](QTreeWidgetItem* n, bool state) {
        n->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
        const int g = n->data(0, kGroupRole).toInt();
        if (g >= 0 && g < library_.groups().size())
            library_.groups()[g].selected = state;
    };
    setNode(item, on);
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    if (item == first) {
        allReferences_ = on;
        // Checking "All References" clears all other nodes, while unchecking it leaves them as
        // they are.
        if (on)
            for (QTreeWidgetItemIterator it(tree_); *it; ++it)
                if (*it != first)
                    setNode(*it, false);
    } else {
        allReferences_ = false;
        first->setCheckState(0, Qt::Unchecked);
        // The state goes down to every descendant; an ancestor is checked exactly when all its
        // children are.
        std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* n) {
            for (int i = 0; i < n->childCount(); ++i) {
                setNode(n->child(i), on);
                down(n->child(i));
            }
        };
        down(item);
        // Goes from the nearest parent upwards, since each level is judged by marks the step
        // before may have changed. In a set with the groups A and B, checking A leaves the set
        // unchecked; checking B then checks the set, and only after that is "All Groups" judged.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
            bool all = true;
            for (int i = 0; i < p->childCount(); ++i)
                all = all && p->child(i)->checkState(0) == Qt::Checked;
            setNode(p, all);
        }
    }
    updating_ = false;
    // Called once after all marks are set, as the nested calls returned before reaching it.
    refreshButtons();
}

// Skips "All References" in the loop, since it excludes the other nodes. Checking all groups
// clears it afterwards; unchecking them leaves it as it was.
void EndNoteImportDialog::setTreeChecks(bool on)
{
    updating_ = true;
    QTreeWidgetItem* first = tree_->topLevelItem(0);
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if (*it == first)
            continue;
        (*it)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        const int g = (*it)->data(0, kGroupRole).toInt();
        if (g >= 0 && g < library_.groups().size())
            library_.groups()[g].selected = on;
    }
    if (on && first) {
        first->setCheckState(0, Qt::Unchecked);
        allReferences_ = false;
    }
    updating_ = false;
    refreshButtons();
}

// Opens the library, fills the tree and the field list, runs the dialog and writes the import. A
// step that fails leaves its text in error, shown at the end. True only when WriteEndNoteImport()
// succeeded; a cancelled dialog gives false without a message.
bool EndNoteImportDialog::ImportLibrary(const QString& path, const QString& tableBase)
{
    const QString base = tableBase.isEmpty() ? ImportTablePath(session_.program()) : tableBase;
    QString error;
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool cursor = true;
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. The flag
    // makes a second call do nothing, which lets the common end of the function call this on every
    // path.
    auto restoreCursor = [&] {
        if (cursor)
            QApplication::restoreOverrideCursor();
        cursor = false;
    };
    if (library_.openLibrary(path, session_.program().DataFolder, &error)) {
        loadGroupTree();
        if (library_.readTables(&error)) {
            // Field names from the table's column names, each unique.
            QStringList used { QStringLiteral("R3C_N0") };
            // The list starts with R3C_N0 and grows by each name made, so a later field is checked
            // against all names before it.
            for (EndNoteField& f : library_.fields()) {
                f.fieldName = MakeEndNoteFieldName(f.fieldName, used);
                used << f.fieldName;
            }
            IniFile settings(fieldSettingsFile(session_.program()));
            QList<int> saved;
            // The value holds row numbers: "0,3,5" checks the rows 0, 3 and 5. Skipping empty
            // parts matters because an empty text would convert to 0 and check the first field.
            // The numbers are positions, so a changed field order would move the remembered choice
            // to other fields.
            for (const QString& p :
                settings.readString(QStringLiteral("ENDNOTE"), QStringLiteral("SavedFields"), QString())
                    .split(QLatin1Char(','), Qt::SkipEmptyParts))
                saved << p.trimmed().toInt();
            // With signals on, each new item would run refreshButtons() and copy the marks of an
            // unfinished list into the library's fields.
            fields_->blockSignals(true);
            fields_->clear();
            for (int i = 0; i < library_.fieldCount(); ++i) {
                auto* item = new QListWidgetItem(QCoreApplication::translate("vx::EndNoteFields",
                                                     library_.fields().at(i).label.toLatin1().constData()),
                    fields_);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(saved.contains(i) ? Qt::Checked : Qt::Unchecked);
            }
            fields_->blockSignals(false);
            if (tree_->topLevelItem(0))
                tree_->setCurrentItem(tree_->topLevelItem(0));
            // The list was filled without signals, so the selected flags and the OK button are
            // brought up to date here.
            refreshButtons();
            // The user should not meet the wait cursor in the dialog; it is set again once the
            // choice is confirmed.
            restoreCursor();
            if (runner()(*this) == QDialog::Accepted) {
                // Brings the library's selected flags in line with the final check marks before
                // the import is written.
                refreshButtons();
                QStringList checked;
                for (int i = 0; i < fields_->count(); ++i)
                    if (fields_->item(i)->checkState() == Qt::Checked)
                        checked << QString::number(i);
                try {
                    settings.writeString(
                        QStringLiteral("ENDNOTE"), QStringLiteral("SavedFields"), checked.join(QLatin1Char(',')));
                    settings.saveIfModified();
                } catch (const std::exception&) {
                    // The remembered choice is a convenience; the import goes on without it.
                }
                QApplication::setOverrideCursor(Qt::WaitCursor);
                cursor = true;
                // The table's folder may not exist yet; mkpath() makes missing parents too and
                // accepts a folder that is already there.
                QDir().mkpath(QFileInfo(base).absolutePath());
                EndNoteImportOptions options;
                options.allReferences = allReferences_;
                options.importDocuments = documents_->isChecked();
                options.removeImages = removeImages_->isChecked();
                options.onDiskOnly = onDiskOnly_->isChecked();
                options.conversion = WithProgramFolders(session_.documentConversion(), session_.program());
                options.download = downloader();
                options.progress = [](const QString& text, double percent) { ShowProgress(text, false, percent); };
                ok = WriteEndNoteImport(library_, path, base, options, &error);
            } else {
                // A cancel is no failure, so any text left in error is dropped and no message
                // follows.
                error.clear();
            }
        }
    }
    // Reached after a failed opening, a cancel and a finished import alike.
    library_.cleanup();
    restoreCursor();
    if (!ok && !error.isEmpty())
        ShowProgramMessage(error);
    return ok;
}

bool ImportEndNoteLibrary(Session& session, const QString& path, const QString& tableBase)
{
    // Each import gets a dialog of its own. An empty tableBase stands for the program's usual
    // import table.
    EndNoteImportDialog d(session, QApplication::activeWindow());
    return d.ImportLibrary(path, tableBase);
}

} // namespace vx

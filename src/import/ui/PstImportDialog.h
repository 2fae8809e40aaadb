// "Import from Outlook": the folders of a storage file to read (a check tree with message counts) and
// the message fields to take, then the import into the import table.
#pragma once

#include "import/PstImport.h"

#include <QColor>
#include <QDialog>

#include <functional>

class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class Session;

class PstImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The import works in the folders and with the stop flag of the session's program.
    explicit PstImportDialog(Session& session, QWidget* parent = nullptr);

    // Opens the storage file, fills the folder tree and shows the window modally; true when it closed
    // after a successful import into the table at tableBase (the import folder's "MRWProj" when empty).
    bool OpenPST(const QString& file, const QString& tableBase);

    QTreeWidget* mailBox() const { return tree_; }
    QListWidget* fieldList() const { return fields_; }
    QPushButton* importButton() const { return import_; }
    QMenu* treeMenu() const { return treeMenu_; }
    QMenu* fieldMenu() const { return fieldMenu_; }
    // Runs the import as the "Import" button does; the message when it failed, else empty.
    QString runImport();

    static std::function<int(PstImportDialog&)>& runner();

private:
    Session& session_;
    void fillFolderTree();
    void refreshButton();
    void setSubtreeChecked(QTreeWidgetItem* item, bool on);

    PstFile file_;
    QString tableBase_;
    QTreeWidget* tree_;
    QListWidget* fields_;
    QPushButton* import_;
    QPushButton* cancel_;
    QMenu* treeMenu_;
    QMenu* fieldMenu_;
};

// The new-project dialog's "PST file...": true when the table at tableBase was written.
bool ImportPSTFile(Session& session, const QString& file, const QString& tableBase, const QColor& colour);

} // namespace vx

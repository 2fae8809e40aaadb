// "Select the variables": the fields of a reference library to take as variables, all references or
// the chosen groups, and whether each reference's document comes along; then the import itself.
#pragma once

#include "import/EndNoteImport.h"
#include "import/EndNoteLibrary.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vx
{

class Session;

class EndNoteImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The import works in the folders and with the stop flag of the session's program.
    explicit EndNoteImportDialog(Session& session, QWidget* parent = nullptr);
    ~EndNoteImportDialog() override;

    // The whole import of the library into the table at tableBase (the import folder's "MRWProj" when
    // empty): true when the table and its side files were written.
    bool ImportLibrary(const QString& path, const QString& tableBase);

    QListWidget* fieldList() const { return fields_; }
    QTreeWidget* groupTree() const { return tree_; }
    QCheckBox* importDocuments() const { return documents_; }
    QCheckBox* removeImages() const { return removeImages_; }
    QCheckBox* onDiskOnly() const { return onDiskOnly_; }
    QPushButton* okButton() const { return ok_; }
    QMenu* fieldMenu() const { return fieldMenu_; }
    QMenu* groupMenu() const { return groupMenu_; }
    bool allReferences() const { return allReferences_; }
    EndNoteLibrary& library() { return library_; }

    // Runs the shown dialog; tests replace it (answer: the result).
    static std::function<int(EndNoteImportDialog&)>& runner();
    // Fetches the documents on the web; tests replace it.
    static std::function<bool(const QUrl&, const QString&)>& downloader();

private:
    Session& session_;
    void loadGroupTree();
    void refreshButtons();
    void nodeChanged(QTreeWidgetItem* item);
    void setTreeChecks(bool on);

    EndNoteLibrary library_;
    QListWidget* fields_;
    QTreeWidget* tree_;
    QCheckBox* documents_;
    QCheckBox* removeImages_;
    QCheckBox* onDiskOnly_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QMenu* fieldMenu_;
    QMenu* groupMenu_;
    bool allReferences_ = false;
    bool updating_ = false;
};

// Creates the dialog, imports the library into the table at tableBase and releases the dialog.
bool ImportEndNoteLibrary(Session& session, const QString& path, const QString& tableBase);

} // namespace vx

// The "Import Mbox" window: the message fields to take as variables, and the import of the mail box
// into the import table.
#pragma once

#include <QColor>
#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QListWidget;
class QMenu;
class QPushButton;

namespace vx
{

class Session;

class MboxImportDialog : public QDialog
{
    Q_OBJECT
public:
    // The import works in the folders and with the stop flag of the session's program.
    explicit MboxImportDialog(Session& session, QWidget* parent = nullptr);

    // Shows the window modally for the file; the table is written at tableBase (the import folder's
    // "MRWProj" when empty). True when it closed after a successful import.
    bool ShowForFile(const QString& file, const QString& tableBase);

    // The indices of the ticked fields, in list order.
    QList<int> selectedFields() const;
    void checkAll(bool on);

    QListWidget* fieldList() const { return list_; }
    QPushButton* importButton() const { return import_; }
    QCheckBox* unreadOnly() const { return unread_; }
    QMenu* listMenu() const { return menu_; }

    // Runs the shown window; tests replace it to tick fields and press "Import" (answer: the result).
    static std::function<int(MboxImportDialog&)>& runner();

private:
    Session& session_;
    void refreshButton();
    void runImport();

    QListWidget* list_;
    QCheckBox* unread_;
    QPushButton* import_;
    QMenu* menu_;
    QString file_;
    QString tableBase_;
};

// Creates the window, gives it the colour, imports the file into the table at tableBase and releases the
// window: true when the table was written.
bool ImportMboxFile(Session& session, const QString& file, const QString& tableBase, const QColor& colour);

} // namespace vx

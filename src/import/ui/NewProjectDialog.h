// The new-project dialog: a project from a list of documents, from a data file of one of the source
// kinds of its menu, or from the document conversion; and ImportFile, the one import of a data file,
// which the append commands also use in its given-file mode.
#pragma once

#include "import/DictionarySource.h"
#include "import/ImportDialogs.h"
#include "import/ImportDispatch.h"

#include <QDialog>
#include <QString>

#include <functional>

class QMenu;
class QPushButton;

namespace vx
{

class ProjectOpeningWindow;
class Session;
struct MainState;

// The state of the new-project import (the last menu kind and its filter).
struct ImportSession {
    int kind = 0;
    bool tabChosen = false;
    QString filter;
};

// What the import's forms keep for the program's life (main makes it; tests make their own): the readers
// other parts of the program install, the state of the new-project import, and the dialogs through which
// the user chooses (the program's own; tests replace them).
struct ImportForms {
    ImportReaders readers;
    ImportFileDialogs fileDialogs = StandardImportFileDialogs();
    DocumentListDialogs documentDialogs = StandardDocumentListDialogs();
    MdbTools mdbTools;
    ImportSession choice;
    // The folder of the last data file chosen, where the next file dialog starts.
    QString sourceFolder;
};

// Imports one data file by its extension. An empty name lets the user choose the file and the new
// project's name; the import table is then packaged as the new project and opened (true). The name of
// an existing file is the given-file mode of the append commands: no project dialog, the import table
// "MRWProj.DBF" is written in the import folder, and the result is false (the caller reads the table).
// closeCurrent closes the open project first. The new project becomes the session's.
bool ImportFile(Session& session, ImportForms& forms, const QString& fileName, bool closeCurrent);

// The import dialog of dictionary tables over the importers' readers: reads the file, lets the user map
// its columns and writes the dictionary lines to dictionaryFile; false when nothing was written.
bool ImportDictionaryTable(Session& session, ImportForms& forms, const QString& file, const QString& dictionaryFile);

// The filter of each source kind of the menu ("" for the kinds that choose no file).
QString ImportKindFilter(int kind);
// The source kinds that reach an online service (refused while internet access is off).
bool IsOnlineImportKind(int kind);
// The menu entry of an online source this program cannot reach ("Twitter..."); empty for other kinds.
QString UnavailableSourceName(int kind);

// A new project from a news feed (a file or an address): one case per item. True when the project was
// made and opened; its [MONITOR] "Source" is "RSS", TAB and the feed.
bool ImportFeed(Session& session, ImportForms& forms, bool closeCurrent);

// A new project from a database query ("Import from a database query"): the query's result as the cases,
// cases described by their number. True when the project was made and opened.
bool ImportQueryProject(Session& session, ImportForms& forms, bool closeCurrent);

class NewProjectDialog : public QDialog
{
    Q_OBJECT
public:
    // The projects it makes become the session's; the online sources are refused while the main window's
    // state forbids the internet. After each source the main window's dictionaries and options are cleared
    // through its opening side.
    NewProjectDialog(Session& session, ImportForms& forms, const MainState& main, ProjectOpeningWindow& opening,
        QWidget* parent = nullptr);

    QPushButton* fromDocumentsButton() const { return fromDocuments_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* wizardButton() const { return wizard_; }
    QMenu* sourceMenu() const { return menu_; }

    // A menu entry's work: true when the dialog is done (a project was made).
    bool importKindClicked(int kind);
    // "Run Document Conversion Wizard": the wizard's data file opened; false when it made none.
    bool FromDCWClick();
    // "Import from a database query..." (the menu's "ODBC Connection..."): the query's project opened;
    // false when it made none.
    bool FromQueryClick();
    // True once after a source was tried without making a project: the dialog, hidden meanwhile, is shown
    // again and its modal run must be started again.
    bool runsAgain()
    {
        const bool again = again_;
        again_ = false;
        return again;
    }

private:
    void showAgain();
    Session& session_;
    ImportForms& forms_;
    const MainState& main_;
    ProjectOpeningWindow& opening_;
    bool again_ = false;
    QPushButton* fromDocuments_;
    QPushButton* import_;
    QPushButton* wizard_;
    QMenu* menu_;
};

// Installs the import's parts into the program: the readers of the forms, the new-project dialog, the
// given-file import of the append commands, the report store's workbook loader and its document
// converter. They work on the session, the main window's state and the forms given, which outlive them;
// the new-project dialog clears the dictionaries through the opening side that openingWindow gives when
// it is shown (the main window is made after this).
void registerImport(
    Session& session, const MainState& main, ImportForms& forms, std::function<ProjectOpeningWindow&()> openingWindow);

} // namespace vx

// Documents as cases with their dialogs: a new project from a list of document files, and documents
// appended as new cases to the open project (the data window's "Documents..." command).
#pragma once

#include "import/DocumentListImport.h"
#include "import/ImportDialogs.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;

namespace vx
{

class DataModule;
class Session;
class Settings;
struct DocumentConversionSettings;

// "Importation Options": what to keep of each document and which variables to add. The boxes are
// remembered in the settings given, and the conversion reads its limits from them.
class ImportOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    ImportOptionsDialog(const QStringList& files, const Settings& settings, QWidget* parent = nullptr);
    ~ImportOptionsDialog() override;

    DocumentListOptions options() const;
    // The conversion settings of the imports from the boxes (the session keeps them for the next ones).
    void applySettings(DocumentConversionSettings& settings) const;
    // Enables the boxes by the chosen files: images and formatting only with a formatted document, the
    // plain-text PDF reading only with a PDF.
    void RefreshButtons();

    QCheckBox* isRemoveImage;
    QCheckBox* IsRemoveFormat;
    QCheckBox* FastPDF;
    QCheckBox* isImportLocation;
    QCheckBox* isImportDate;

private:
    void confirm();
    const Settings& settings_;
    bool hasPdf_ = false;
    bool hasFormatted_ = false;
    bool restoring_ = false;
};

// "Variable Selection": where appended documents store their file name, folder and text.
class DocumentVariablesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentVariablesDialog(QWidget* parent = nullptr);
    // The integer fields ("<none>" first) and the document fields of the open project.
    void FillVarLists(DataModule& dm);
    QString fileNameVariable() const; // empty for "<none>"
    QString locationVariable() const;
    QString documentVariable() const;
    bool hasDocumentVariable() const;

    QComboBox* VarList1;
    QComboBox* VarList4;
    QComboBox* VarList2;

private:
    void sameVariableCheck(QComboBox* changed);
};

// Builds and opens a new project with one case per chosen document as the session's project; true when
// the project was made. The user chooses through dialogs.
bool CreateProjectFromDocuments(Session& session, const DocumentListDialogs& dialogs);
// Appends the chosen documents as new cases of the session's open project; true when documents were
// chosen and the project has a document variable (also when the variable dialog was cancelled).
bool AppendDocumentsAsCases(Session& session, const DocumentListDialogs& dialogs);

} // namespace vx

// What the imports ask of the user: the choices of files, sheets and options, as functions the program
// fills with its dialogs and tests answer.
#pragma once

#include "import/ImportDispatch.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class DocumentVariablesDialog;
class ImportOptionsDialog;

// What ImportFile asks of the user; tests replace them.
struct ImportFileDialogs {
    // The source file for the filter ("MS Excel (*.xls;*.xlsx)|*.xls;*.xlsx"), starting in folder;
    // empty when cancelled.
    std::function<QString(const QString& filter, const QString& folder)> chooseSource;
    // The new project's file, proposing a name; empty when cancelled.
    std::function<QString(const QString& proposed)> chooseProject;
    SheetChooser chooseSheet;
    // The feed of the RSS kind: a file or an address; empty when cancelled.
    std::function<QString()> chooseFeed;
};
// The program's own: the file dialogs, the spreadsheet's sheet dialog and the feed's question.
ImportFileDialogs StandardImportFileDialogs();

// What the document imports ask of the user; tests replace them.
struct DocumentListDialogs {
    // Both start in the given folder (the program's project folder).
    std::function<QStringList(const QString& folder)> chooseDocuments; // empty when cancelled
    std::function<bool(ImportOptionsDialog&)> confirmOptions;
    std::function<QString(const QString& folder)> chooseProject; // the new project's file; empty when cancelled
    std::function<bool(DocumentVariablesDialog&)> confirmVariables;
    std::function<void()> pause; // before each retry of a failed file (one second)
};
// The program's own: the file dialogs, the two dialogs run modally and a second's pause.
DocumentListDialogs StandardDocumentListDialogs();

} // namespace vx

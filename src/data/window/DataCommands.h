// The data window's commands that need no window: which conversions the conversion menu offers for a
// variable, which cell texts may be opened as web links, unpacking a second project into the side
// folder, Save as, saving the explorer hand-over set as a project, deleting the current case and filling
// a document variable from the files a string variable names.
#pragma once

#include "data/project/ProjectContext.h"
#include "data/project/ProjectSave.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;
struct UnpackLimits;

// The data window's commands that are carried out by a dialog (or a command object) the host makes or
// finds; None for a menu item that is no such command.
enum class DataCommand {
    None,
    Export,
    FindDuplicates,
    CaseDescription,
    CaseFilter,
    DeleteVariables,
    VariableOrder,
    VariableProperties,
    VariableStatistics,
    AppendDocuments,
    AppendCases, // "From a data file..."
    Monitoring,
    DeleteCases, // "Multiple cases..."
    NewVariables,
    AppendVariables, // "Append from a file..."
    TransformVariable,
    StringToNumeric,
    StringToDate,
    DocumentToString,
    FilenameToDocument,
    Recode,
    NumericTransform,
    Binning,
    TransformDocument,
    TransformDate,
};

// One item of the conversion menu, in menu order.
struct ConversionItem {
    const char* objectName; // "IntoNominal"
    const char* caption; // "String -> Nominal/Ordinal" (a "&&" shows one "&")
    int tag; // handed to the dialog; -1 for none
    DataCommand command; // the command that carries the item out
};
const QList<ConversionItem>& conversionItems();

// What the conversion menu offers for a variable of that type (with or without value labels): the
// object names of the items shown, and whether "Recode..." is enabled. "Compute Number..." and
// "Recode..." are always shown; "Filename -> Document" never is.
struct ConversionOffer {
    QStringList shown;
    bool recodeEnabled = false;
};
ConversionOffer offerConversions(int fieldType, bool hasValueLabels);

// A cell text that may be handed to the desktop as a link: a well-formed http or https address with a
// host, nothing else (no "file:", "javascript:", no relative or host-less addresses).
bool linkUrl(const QString& text, QUrl* url);

// Unpacks a second project into the work folder's side folder (WorkTempFolder), after deleting an
// earlier set there. A package with a member that names a folder, "..", a drive or an absolute path
// is refused whole and nothing is written; false then, with *error saying why. The limits are those
// of the settings (ProjectUnpackLimits).
bool UnpackProjectPackage(
    const QString& workFolder, const QString& package, const UnpackLimits& limits, QString* error = nullptr);

// Save as: the open project under a new package name, every member packed again; the last-backup time
// becomes now and the running time 0.
SaveOutcome SaveProjectAs(const ProjectContext& open, const QString& package);

// Saves the explorer hand-over set ("VXProj" files beside DataFileName) as a project package: the files
// are renamed to the working names, the table opened again there, and the package written.
SaveOutcome SaveExplorerSet(const ProjectContext& open, const QString& package);

// Deletes the current case of the project table and sets the project's change marks. False when there is
// none (or the source is no table).
bool DeleteCurrentCase(DataModule& data, ProjectState& project);

// "Filename -> Document": the file a source value names, when it may be read: a regular file named
// with an absolute path, or a name inside the project's folder (no ".."); the extension (upper-cased,
// followed by ".") must be one of ".DOCX.DOC.TXT.PDF.HTM.HTML.RTF.". Empty when refused.
QString DocumentFileForValue(const QString& value, const QString& projectFolder);

} // namespace vx

// The document conversion wizard: a program of its own (the PDF helper started without arguments) that
// turns documents into a data file and names it in its settings file, "RAVOZEZ.INI", under [OPTIONS]
// "DATA FILE"; the new-project dialog starts it, waits, and opens the data file it names.
#pragma once

#include "import/DocumentListImport.h"

#include <QString>
#include <QStringList>

namespace vx
{

struct ProgramState;

// The environment variable through which the program tells the wizard which settings file to use (the
// wizard falls back on "RAVOZEZ.INI" beside itself).
inline constexpr char kConversionSettingsVariable[] = "VX_CONVERSION_SETTINGS";

// The settings file the program and the wizard share: the one in the maker's settings folder when it
// exists there, else the one in the program folder.
QString ConversionSettingsFile(const ProgramState& program);

// The wizard's work: the documents as the cases of a data file (its ".dbf", ".STR" and ".VLB"; FILE,
// DOCUMENT and, when chosen, LOCATION and CREATED), then "DATA FILE" in the settings file. False with
// *error when the data file cannot be written; the settings file is then left without the key.
bool WriteConversionDataFile(const QStringList& files, const DocumentListOptions& options, const QString& dataFile,
    const QString& settingsFile, const DocumentFileReader& read, const DocumentProgress& progress,
    DocumentListResult& result, QString* error);

// The program's side: deletes "DATA FILE" from the settings file, runs the wizard (no arguments, the
// program folder as working folder) while the user interface goes on, and returns the data file the
// wizard named (empty when it named none or could not be started).
QString RunConversionWizard(const QString& wizardProgram, const QString& settingsFile);

} // namespace vx

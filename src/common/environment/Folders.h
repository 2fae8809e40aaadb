// The program's folders, the argument list and the other process-wide state settled once at start.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

// Every folder value ends with "/" (IncludeTrailingSlash); empty until start-up sets it.
extern QString ProgramFolder; // folder of the program file
extern QString UserProjectFolder; // documents + "/My Quennick Labs Projects/" (also holds "trace.log")
extern QString ModelsFolder; // UserProjectFolder + "Models/", else ProgramFolder + "Models/", else ProgramFolder
extern QString DictionariesFolder; // UserProjectFolder + "Dictionaries/"
extern QString ProgramProofFolder; // ProgramFolder + "Proof/"
extern QString AppDataFolder; // the user's application-data folder (settings)
extern QString MakerDataFolder; // AppDataFolder + "/Quennick Labs/"
extern QString CommonMakerFolder; // an older location, only migrated from
extern QString SharedMakerFolder; // per-user folder shared with the maker's other programs
extern QString SpellingFolder; // SharedMakerFolder + "Proof/"
extern QString ScriptFolder; // SharedMakerFolder + "Script/"
extern QString PlaceMarksFolder; // MakerDataFolder + "PlaceMarks/"
extern QString GISFolder; // MakerDataFolder + "GIS/"
extern QString DataFolder; // the writable data folder chosen by a write test
extern QString TempRoot; // DataFolder, or the user's custom temporary folder
extern QString WorkFolder; // TempRoot + "VXDir_" + 8 letters and digits + "/"
extern QString WorkTempFolder; // WorkFolder + "MRW_Temp/"
extern QString PreviousWorkFolder; // "TEMPPATH" found at start: the work folder of the last run

// Start folders of the dictionary, model and lemmatization dialogs; they begin as DictionariesFolder.
extern QString DictionaryDialogFolder;
extern QString ModelDialogFolder;
extern QString LemmatizationDialogFolder;

// Item 0 the program's path, item 1 the data file, then variable names. ArgumentCount is the index
// of the last item; 0 with an empty list when neither the command line nor "stata.cfg" applies.
extern QStringList ArgumentList;
extern int ArgumentCount;
extern bool ExplorerHandover; // argument 1 is the explorer hand-over table "vxproj.dbf"
extern QString ProgramName; // program file name without folder and extension

// False when the work folder could not be created or recorded: it must then not be written to.
extern bool WorkFolderUsable;

} // namespace vx

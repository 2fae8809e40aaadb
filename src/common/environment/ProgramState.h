// The program's own state, settled once at start: its folders, the arguments it was started with and
// its settings files. The program session owns it (engine/run/ProgramSession.h) and hands it down.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

struct ProgramState {
    // Every folder value ends with "/" (IncludeTrailingSlash); empty until start-up sets it.
    QString ProgramFolder; // folder of the program file
    QString UserProjectFolder; // documents + "/My Quennick Labs Projects/" (also holds "trace.log")
    QString ModelsFolder; // UserProjectFolder + "Models/", else ProgramFolder + "Models/", else ProgramFolder
    QString DictionariesFolder; // UserProjectFolder + "Dictionaries/"
    QString ProgramProofFolder; // ProgramFolder + "Proof/"
    QString AppDataFolder; // the user's application-data folder (settings)
    QString MakerDataFolder; // AppDataFolder + "/Quennick Labs/"
    QString CommonMakerFolder; // an older location, only migrated from
    QString SharedMakerFolder; // per-user folder shared with the maker's other programs
    QString SpellingFolder; // SharedMakerFolder + "Proof/"
    QString ScriptFolder; // SharedMakerFolder + "Script/"
    QString PlaceMarksFolder; // MakerDataFolder + "PlaceMarks/"
    QString GISFolder; // MakerDataFolder + "GIS/"
    QString DataFolder; // the writable data folder chosen by a write test
    QString TempRoot; // DataFolder, or the user's custom temporary folder
    QString WorkFolder; // TempRoot + "VXDir_" + 8 letters and digits + "/"
    QString WorkTempFolder; // WorkFolder + "MRW_Temp/"
    QString PreviousWorkFolder; // "TEMPPATH" found at start: the work folder of the last run

    // Start folders of the dictionary, model and lemmatization dialogs; they begin as DictionariesFolder.
    QString DictionaryDialogFolder;
    QString ModelDialogFolder;
    QString LemmatizationDialogFolder;

    // Item 0 the program's path, item 1 the data file, then variable names. ArgumentCount is the index
    // of the last item; 0 with an empty list when neither the command line nor "stata.cfg" applies.
    QStringList ArgumentList;
    int ArgumentCount = 0;
    bool ExplorerHandover = false; // argument 1 is the explorer hand-over table "vxproj.dbf"
    QString ProgramName; // program file name without folder and extension

    // False when the work folder could not be created or recorded: it must then not be written to.
    bool WorkFolderUsable = false;

    // Full path of the program settings file: MakerDataFolder + "verbarix.ini" (the bare name until
    // start-up completes it).
    QString ProgramSettingsFile = QStringLiteral("verbarix.ini");
    // Full path of the maker-wide settings file: MakerDataFolder + "quennick.ini".
    QString MakerSettingsFile;

    // Recent packages, newest first ([FILES] "1", "2", ... of the program settings file).
    QStringList RecentProjects;

    // The spell checker's thesaurus file opened at start.
    bool ThesaurusAvailable = false;
};


} // namespace vx

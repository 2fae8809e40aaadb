// Definitions of the process-wide folders and start-up state.
#include "common/environment/Folders.h"

namespace vx
{

// Holds the one instance of each process-wide folder and start-up value; the strings and the list
// begin empty, so code that runs before start-up has filled them sees no folders.
QString ProgramFolder;
QString UserProjectFolder;
QString ModelsFolder;
QString DictionariesFolder;
QString ProgramProofFolder;
QString AppDataFolder;
QString MakerDataFolder;
QString CommonMakerFolder;
QString SharedMakerFolder;
QString SpellingFolder;
QString ScriptFolder;
QString PlaceMarksFolder;
QString GISFolder;
QString DataFolder;
QString TempRoot;
QString WorkFolder;
QString WorkTempFolder;
QString PreviousWorkFolder;
QString DictionaryDialogFolder;
QString ModelDialogFolder;
QString LemmatizationDialogFolder;
QStringList ArgumentList;
int ArgumentCount = 0;
bool ExplorerHandover = false;
QString ProgramName;
// Starts false, so the work folder counts as unusable until this is set.
bool WorkFolderUsable = false;

} // namespace vx

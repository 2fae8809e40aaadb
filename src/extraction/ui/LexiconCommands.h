// The main window's thesaurus commands: the package chosen in "Active thesaurus:" (`CurrentThesaurus`),
// the dictionary page's "View definition" box and its Suggest menu ("&Basic..." opens the "Suggested
// words" dialog).
#pragma once

#include <QString>

namespace vx
{

class DefinitionWindow;
class MainWindowPort;
class OptionStore;
class Session;
class TextProcessingOptions;
class ThesaurusPackage;
struct ProgramState;

// The package chosen in `ThesaurusList`, nullptr while none is loaded.
ThesaurusPackage* CurrentThesaurus();
// Frees the loaded package and loads "<name>.wth" from the program's Proof folders (its work files in
// the program's data folder); nullptr when it is not there.
ThesaurusPackage* LoadThesaurusPackage(const ProgramState& program, const QString& name);
void FreeCurrentThesaurus();
// `ThesaurusListChange`: the loaded package freed, the options' thesaurus kind set; for an item above
// 1 the package of that name loaded.
void ThesaurusListChange(const ProgramState& program, TextProcessingOptions& options, int item, const QString& name);
// `FillThesaurusList`: "<none>", "English" and the packages of the program's Proof folders; the choice
// kept when still listed.
void FillThesaurusList(const ProgramState& program, TextProcessingOptions& options);

// `ListBoxClick`: the Definitions window follows the dictionary tree's focused entry while "View
// definition" is ticked (a word's meanings, a category's description), and is hidden when it is not.
void ListBoxClick(MainWindowPort& main, DefinitionWindow& window);
// Connects the commands to the main window's controls; they work on the session's options and last run
// and on the spelling dictionaries of the settings store.
void installLexiconCommands(MainWindowPort& main, DefinitionWindow& window, Session& session, OptionStore& settings);

} // namespace vx

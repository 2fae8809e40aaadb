// The main window's thesaurus commands: the package chosen in "Active thesaurus:" (`CurrentThesaurus`),
// the dictionary page's "View definition" box and its Suggest menu ("&Basic..." opens the "Suggested
// words" dialog).
#pragma once

#include <QString>

namespace vx
{

class DefinitionWindow;
class MainWindow;
class ThesaurusPackage;

// The package chosen in `ThesaurusList`, nullptr while none is loaded.
ThesaurusPackage* CurrentThesaurus();
// Frees the loaded package and loads "<name>.wth" from the Proof folders; nullptr when it is not there.
ThesaurusPackage* LoadThesaurusPackage(const QString& name);
void FreeCurrentThesaurus();
// `ThesaurusListChange`: the loaded package freed; for an item above 1 the package of that name loaded.
void ThesaurusListChange(int item, const QString& name);
// `FillThesaurusList`: "<none>", "English" and the packages of the Proof folders; the choice kept when
// still listed.
void FillThesaurusList();

// `ListBoxClick`: the Definitions window follows the dictionary tree's focused entry while "View
// definition" is ticked (a word's meanings, a category's description), and is hidden when it is not.
void ListBoxClick(MainWindow& main, DefinitionWindow& window);
// Connects the commands to the main window's controls.
void installLexiconCommands(MainWindow& main, DefinitionWindow& window);

} // namespace vx

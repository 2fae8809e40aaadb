// What the project's life (open, save, close, a change of structure) tells and asks the windows that
// show the project, in the project's own terms.
#pragma once

#include <QString>

namespace vx
{

// What opening, saving and closing need of the windows (the data window and the main window). The main
// window gives its own to the data module it shows (DataModule::setWindowHooks); a module without
// windows (a test, a windowless program) has this neutral class, which shows nothing beyond the shared
// messages.
class ProjectWindowHooks
{
public:
    virtual ~ProjectWindowHooks();
    // The main window's categorization dictionary choice is cleared (open, close, new project).
    virtual void clearCategorizationChoice() { }
    // The project is open: caption, data grid, structure grid, weight list, project settings, case
    // description, monitoring of sources.
    virtual void projectOpened() { }
    // The table was reopened after a change of structure or a save: structure grid, grid columns,
    // case description.
    virtual void tableReopened() { }
    // The cursor moved to another case (at most twice a second): the windows show its position.
    virtual void recordMoved() { }
    // The project was closed: tabs, pages, grids and result windows reset.
    virtual void projectClosed() { }
    // Before the project closes: the main window offers to save a changed categorization model and
    // writes its settings into the project options file (which the save question's save then packs).
    virtual void beforeClose() { }
    // True when the program was started by a sibling product with a data file (no save question then).
    virtual bool startedWithHandedOverData() { return false; }
    // The new-project dialog, shown modally; it builds the working file set.
    virtual void runNewProjectDialog() { }
    // A new name for a package that cannot be written where it is (a read-only project), or for the
    // explorer hand-over's data; empty when the user cancels.
    virtual QString chooseNewPackageName(const QString& current) { return QString(); }
    // A name for the changed Stata data ("Stata 13|*.dta|Stata 14-15|*.dta"), starting in the folder;
    // empty when the user cancels.
    virtual QString chooseNewStataFile(const QString& folder) { return QString(); }
    // The name shown in the main window's categorization dictionary list; empty when categorization is
    // not active (value labels added to a Stata file are then named "VarLabel_lbl").
    virtual QString categorizationDictionaryName() const { return QString(); }
};

} // namespace vx

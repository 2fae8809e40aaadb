// The named-entity page of the main window: the Search over the project's documents, the entities with
// their TOTAL and UNIQUE counts, and the commands that send them to the dictionaries or to contexts.
#pragma once

#include "common/text/NeighbourServices.h"
#include "common/ui/DockableWindow.h"
#include "extraction/NamedEntities.h"

#include <functional>
#include <optional>

class QMenu;
class QSplitter;
class QPushButton;

namespace vx
{

class GridDrop;
class StringGrid;
class CategorizationModel;
class MainWindowPort;
class OptionStore;
class ProgramSpellChecker;
class Session;

class NamedEntityWindow : public DockableWindow
{
    Q_OBJECT
public:
    // The window scans the session's project with the extraction settings of the settings store; the
    // program's spell checker tells the common words it can remove. Made for the main window, it checks the
    // entities against its model.
    NamedEntityWindow(
        Session& session, OptionStore& settings, ProgramSpellChecker& spelling, MainWindowPort* main = nullptr);

    // What the words sent to the exclusion list go through: the main window's services (none without a
    // main window, when nothing is sent; tests give theirs).
    std::optional<NeighbourServices> neighbours;

    // The run; a second Search while one runs is refused.
    void FindNRBtnClick();
    // Rows whose entity is an item of the categorization dictionary leave ("Remove items in
    // categorization dictionary").
    void RemoveInCatClick();
    // Rows whose TOTAL is below the minimum leave; one empty row stays when none is left.
    void removeBelow(int minimum);
    void removeSelected();
    void addSelectedToExclusion();
    void addSelectedToCategorization();
    void showSelectedInContext();
    void SettingsBtnClick();
    void SavePhrasesBtnClick();
    void findInGrid();
    // The open button of the drop panel's place ("DropPanel5") docks the shared panel there, opened.
    void openDropPanel();
    QWidget* dropPanelHost() const override { return dropHost_; }

    StringGrid* grid() const { return grid_; }
    QMenu* popup() const { return popup_; }
    void preparePopup();
    QStringList selectedEntities() const;
    // The keyword-in-context pattern of entities ("U.S." searches "U_S").
    static QString kwicPattern(const QStringList& entities);

    std::function<CategorizationModel*()> model;

    // NamedEntityWords: the words of the last extraction's entities, lower case, sorted (the misspelling
    // search leaves them alone).
    const QStringList& entityWords() const { return entityWords_; }

private:
    void fill(const QList<NamedEntity>& entities);
    void deleteSelectedRows();
    QWidget* makeDropSplit();
    void attachDropPanel();

    Session& session_;
    OptionStore& settings_;
    ProgramSpellChecker& spelling_;
    StringGrid* grid_;
    QMenu* popup_;
    QPushButton *menuBtn_, *findBtn_, *guidelines_, *settingsBtn_, *saveBtn_;
    MainWindowPort* main_;
    QSplitter* split_ = nullptr;
    QWidget* dropHost_ = nullptr;
    GridDrop* gridDrop_ = nullptr;
    bool running_ = false;
    QStringList entityWords_;
};

} // namespace vx

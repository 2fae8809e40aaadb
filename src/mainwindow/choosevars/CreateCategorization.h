// Create Categorization: offered by RUN EXPERT MODE when the project has no categorization model. The
// user opens an existing model or creates a new one with a default exclusion list, preselected by the
// language of the project's documents.
#pragma once

#include "common/text/NeighbourServices.h"

#include <QString>
#include <QStringList>

namespace vx
{

struct ProjectState;

// What the dialog needs of the main window's model commands and dictionary pages, handed to it by the
// window that shows it. The class's own methods keep a model file name and nothing else, for tests.
class CategorizationHost
{
public:
    virtual ~CategorizationHost();
    // The main window's model list CategorizationList and its current item.
    virtual QStringList modelList() const { return {}; }
    virtual int modelListIndex() const { return -1; }
    // The model Open command; the model list then holds the opened model.
    virtual void openModelCommand() { }
    // The categorization tree emptied and the substitution grid cleared to one empty row.
    virtual void clearTreeAndSubstitution() { }
    // The model save dialog: its folder (only set when it has none) and the proposed file name.
    virtual void prepareModelSaveDialog(const QString& folder, const QString& proposedName) { }
    // The model "Save as" command (it may leave no model file set when the user cancels).
    virtual void saveModelAs() { }
    virtual QString currentModelFile() const { return m_modelFile; }
    virtual void setCurrentModelFile(const QString& file) { m_modelFile = file; }
    // SaveCategorizationModel; false when the file cannot be written (and always without a window).
    virtual bool saveCategorizationModel(const QString& file);
    // SaveProgramSettings into the project options file.
    virtual void saveProgramSettingsToProject() { }
    // The model list refilled with the current model.
    virtual void refillModelList() { }
    // The exclusion list EListBox emptied (AddExclusionWords fills it again).
    virtual void clearExclusionList() { }
    // Choosing an existing model: the first-activation state suspended, the model list set to the item,
    // CategorizationListChange run (the model is loaded) with the model changed flag cleared around it.
    virtual void selectExistingModel(int index) { }
    // The public data file (the caption's name, from which the model's name is proposed); by default the
    // project's file.
    virtual QString publicDataFile(const ProjectState& project) const;

private:
    QString m_modelFile;
};

// The language the engine's detector finds in the text (the first field of its answer), with the
// program's Proof folder; the default language "English" when the detector is absent or says nothing.
QString GuessTextLanguage(const QString& text, const QString& proofFolder);

class Session;
class WorkReporter;

// The plain state of `EmptyCategorizationDialog`.
class CreateCategorization
{
public:
    // Over the open project of the session (its table, its state, the program's folders and the options)
    // and the main window's model commands.
    CreateCategorization(Session& session, CategorizationHost& host, NeighbourServices neighbours)
        : m_session(session)
        , m_host(host)
        , m_neighbours(neighbours)
    {
    }

    struct Buttons {
        bool modelBrowse = false; // OpenCategorizationBtn and ProcessList
        bool exclusionBrowse = false; // OpenExclusionBtn and DefaultExclusion
        bool ok = false;
    };

    bool isExisting = false; // false: isNew, the default
    QStringList processItems; // ProcessList
    int processIndex = -1;
    QStringList exclusionItems; // DefaultExclusion: "*.exc" names of the exclusion folder
    int exclusionIndex = -1;

    // The first activation of the dialog fills the lists and preselects; every activation refreshes.
    void FormActivate();
    Buttons RefreshButtons() const;
    // Chooses "<language>.exc" from the language of the first documents of the project.
    void GuessDefaultExclusion();
    // The exclusion folder becomes the file's folder (the Dictionaries folder when the file does not
    // exist); the list is refilled and the file chosen when present.
    void SelectExclusionFolder(const QString& file);
    // The model "Browse" button.
    void OpenCategorizationBtnClick();
    // The exclusion "Browse" button once the user chose a file (empty: cancelled).
    void OpenExclusionBtnClick(const QString& chosenFile);
    // OK: 0 when every step went through, else the number of the step that failed (after the message
    // "Warning #" and that number). The dialog closes either way.
    int OkBtnClick(WorkReporter& reporter);
    // Closing any other way than OK still leaves a model and an active exclusion list.
    void FormCloseQuery(bool closedByOk, WorkReporter& reporter);

    QString chosenExclusionFile() const;
    // Values that outlive the dialog in the process.
    static QString& exclusionFolder();
    static bool& firstShowing();
    // Tests start from a fresh process state.
    static void resetProcessState();

private:
    void fillExclusionItems(const QString& folder);
    void loadChosenExclusionList(const QString& folder);

    Session& m_session;
    CategorizationHost& m_host;
    // The engine and the main window's exclusion list the chosen default exclusion words go to.
    NeighbourServices m_neighbours;
    bool m_activated = false;
};

} // namespace vx

// Opening the project the program was started on: the data file of a hand-over while the main window
// is created (OpenAtCreation), then at its first activation the single package argument or the
// hand-over's variables and settings (OpenCommandLineProject); the hand-over table's index and user
// filter, the public name of a handed-over Stata file, and clearing the dictionaries and options.
#pragma once

#include "mainwindow/open/CommandLineProject.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vx
{

// What opening needs of the main window and its neighbours. The main window hands its own to the
// opening and to the new-project dialog; the class's own methods do nothing, so that tests that hand
// them run the logic without windows.
class ProjectOpeningWindow
{
public:
    virtual ~ProjectOpeningWindow();
    // The start dialog will not be shown.
    virtual void markStartDialogShown() { }
    // The data window's buttons follow the open project (TDataDlg.RefreshButtons).
    virtual void refreshDataButtons() { }
    // ResetDictionaryPage beyond the options: model choice, substitution grid, tree, information.
    virtual void resetDictionaryPage() { }
    // LoadProjectSettings from the project options file, with the window geometry when asked.
    virtual void loadProjectSettings(bool withGeometry) { }
    // The public data file's name (without folder) is appended to the window caption.
    virtual void appendToCaption(const QString& name) { }
    // An independent variable of the command line joins the crosstab window's and the
    // phrase-comparison window's CrossWith lists.
    virtual void addCrossWithVariable(const QString& name) { }
    virtual void FillIndepList() { }
    virtual void setDataTabVisible(bool visible) { }
    // The pager shows the Text Processing page.
    virtual void showTextProcessingPage() { }
    virtual void SetExplorerMode(bool explorer) { }
    // The Choose Variables dialog's EXPLORE command (ChooseVariablesDialog.ExploreBtnClick).
    virtual void exploreButtonClick() { }
    // The dictionary controls ClearDictionariesAndOptions empties: the exclusion list EListBox, the
    // substitution grid's rows from the first data row up to the one before the last, the tree.
    virtual void clearExclusionList() { }
    virtual void clearSubstitutionRows() { }
    virtual void clearCategorizationTree() { }
    // "Screen" of section "MRW" of the project options file (1: the geometry is loaded with the settings).
    virtual int screenSetting() const { return 0; }
    // The project's report store (the ".sup" file beside its options file) is opened for the results.
    virtual void openReportStore(const QString& file) { }
};

// What the first activation learnt from the command line.
struct CommandLineOutcome {
    bool explorerMode = false; // the explorer hand-over asks for explorer mode
    std::optional<bool> standaloneProject; // the new value of StandaloneProject; empty: unchanged
    int textVariableCount = 0; // the chosen text variables (when variables were applied)
    int crosstabVariablesAdded = 0; // independent variables taken from the command line
    bool variablesApplied = false;
};

class Session;
class TextProcessingOptions;
class WorkReporter;

// Opening the project of the command line into the session's data module and states.
class ProjectOpening
{
public:
    explicit ProjectOpening(Session& session)
        : m_session(session)
    {
    }

    // The data file of a hand-over (argument list with more than one item): working and public data
    // file, options file, Stata copy, data module, case count, index. False, after a message, when the
    // data file cannot be opened; true when there was nothing to open or it opened. The failures, and an
    // index that cannot be used, go to the reporter.
    bool OpenAtCreation(const QStringList& argumentList, WorkReporter& reporter);
    // The single package argument or the hand-over (commandLine without the program itself), carried out
    // on the main window given.
    CommandLineOutcome OpenCommandLineProject(
        ProjectOpeningWindow& window, const QStringList& commandLine, const QStringList& argumentList);
    // The index of a handed-over project table and the user filter its current tag carries.
    void OpenHandoverIndex(WorkReporter& reporter);
    // The public name of a handed-over Stata file from its ".inf" description.
    static QString ReadStataDescription(const QString& workingDataFile);
    // Empties the three dictionaries of the main window given and unchecks the text-processing options.
    static void ClearDictionariesAndOptions(ProjectOpeningWindow& window, TextProcessingOptions& options);
    // The user filter from an index tag's condition: empty for "!DELETED()"; otherwise, when the
    // condition is longer than 14 characters, the filter (the sibling's "AND !DELETED() " wrapping taken
    // off) and *on set.
    static QString UserFilterFromCondition(const QString& condition, bool* on);

    const QString& workingDataFile() const { return m_working; }
    const QString& publicDataFile() const { return m_public; }
    const QString& userFilter() const { return m_userFilter; }
    bool userFilterOn() const { return m_userFilterOn; }
    int caseCount() const { return m_caseCount; }
    // The index file in use for the hand-over table (empty in the Stata mode or before opening).
    const QString& indexFile() const { return m_indexFile; }

private:
    void abandonHandover();

    Session& m_session;
    QString m_working;
    QString m_public;
    bool m_failed = false; // the hand-over's data file could not be opened
    QString m_userFilter;
    bool m_userFilterOn = false;
    int m_caseCount = 0;
    QString m_indexFile;
};

} // namespace vx

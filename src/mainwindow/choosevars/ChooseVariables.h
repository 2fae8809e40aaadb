// Choose Variables: the document variables to analyse and the variables to relate them to, the choice
// stored in the project options file (section "VARIABLES", keys "DEPENDENT" and "INDEPENDENT") and
// ticked again the next time, and the two ways on: explorer mode or expert mode.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;
class TextProcessingOptions;
class WorkReporter;

// What the dialog's two ways on need of the main window and its neighbours, handed to them by the
// window that shows the dialog. The class's own methods do nothing (no model, no window), for tests.
class ChooseVariablesHost
{
public:
    virtual ~ChooseVariablesHost();
    // The number of text variables chosen, kept by the main window once the user goes on.
    virtual void setTextVariableCount(int count) { }
    // The main window has a categorization model chosen.
    virtual bool modelChosen() const { return false; }
    // LoadProjectModel: the model beside the public data file or in the Dictionaries folder.
    virtual bool loadProjectModel() { return false; }
    // ResetDictionaryPage beyond the options (model choice, substitution grid, tree, information).
    virtual void resetDictionaryPage() { }
    // The Create Categorization dialog, shown modally and freed.
    virtual void showCreateCategorization() { }
    virtual void FillIndepList() { }
    // The crosstab window's ResetIndepLists.
    virtual void resetCrosstabIndepLists() { }
    virtual void RefreshTabs() { }
    virtual void showTextProcessingPage() { }
    virtual void SetExplorerMode(bool explorer) { }
    // The project configuration wizard, shown without waiting.
    virtual void showConfigurationWizard() { }
};

struct VariableChoice {
    QString name;
    bool checked = false;
};

// Names as the delimited text of a string list: separated by commas; a name holding a blank, a comma or
// a double quote is written between double quotes with inner quotes doubled.
QString FormatDelimitedNames(const QStringList& names);
// The reverse. Outside quotes commas and blanks separate (as older files were read).
QStringList ParseDelimitedNames(const QString& text);

// The plain state of the dialog (`ChooseVariablesDialog`): its two check lists and its buttons, over
// the open project's table dm, its state (the chosen variables) and the analysis options.
class ChooseVariables
{
public:
    ChooseVariables(DataModule& dm, ProjectState& project, TextProcessingOptions& options)
        : m_dm(dm)
        , m_project(project)
        , m_options(options)
    {
    }
    // The project whose choice this is (its mark of changed settings).
    ProjectState& project() const { return m_project; }

    // DepVarListbox: text, memo and document variables; IndepVarListbox: the others.
    QList<VariableChoice> textItems;
    QList<VariableChoice> relatedItems;

    // Fills both lists from the open project as the data window's structure fill does: string, binary
    // and memo variables (not "R3C_N0") to analyse, the other variables to relate to; each ticked when
    // in TextVariables or IndependentVariables.
    void fillFromProject();
    // FillIndepList's rebuilt list of related variables.
    void setRelatedItems(const QStringList& names, const QStringList& checked);

    // On every showing: the stored names are ticked (ticks are only added), then SetVariables.
    void ResetVariableNames();
    // TextVariables and IndependentVariables from the ticks; buttons enabled when a text is ticked. The
    // results of the last run are then stale (the options' notification simplyReActivate).
    void SetVariables();
    // A name list that cannot be stored is reported as an error.
    void SaveVariableNames(WorkReporter& reporter);
    // RUN EXPERT MODE and EXPLORE on the main window given; each ends with the dialog closing with OK.
    void RunBtnClick(ChooseVariablesHost& host, WorkReporter& reporter);
    void ExploreBtnClick(ChooseVariablesHost& host, WorkReporter& reporter);

    void setTextChecked(int row, bool checked);
    void setRelatedChecked(int row, bool checked);
    bool buttonsEnabled() const { return m_buttonsEnabled; }
    int textVariableCount() const { return m_textVariableCount; }

private:
    DataModule& m_dm;
    ProjectState& m_project;
    TextProcessingOptions& m_options;
    bool m_buttonsEnabled = false;
    int m_textVariableCount = 0;
};

} // namespace vx

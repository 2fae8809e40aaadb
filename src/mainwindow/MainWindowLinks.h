// What the analysis run and the project files need of the main window: the run's window hooks
// (dictionary pages, Frequencies grid, pages, wait cursor) and the data module's project hooks as far
// as the main window is concerned (caption, tabs, settings, categorization choice).
#pragma once

#include "data/project/ProjectFiles.h"
#include "engine/run/RunWindow.h"

namespace vx
{

class TForm1;

class MainRunWindow : public RunWindow
{
public:
    explicit MainRunWindow(TForm1& form)
        : form_(form)
    {
    }

    DictionarySources dictionarySources() override;
    void setExclusionItems(const QStringList& items) override;
    void setWordGridGreyed(bool greyed) override;
    void setWaitCursor(bool wait) override;
    void showLeftoverPage() override;
    void showWordCountSummary() override;
    bool cooccurrencePageShown() override;
    void showFrequencyPage() override;
    bool includedPageShown() override;
    void setPageAvailability(const PageAvailability& pages) override;

    // Releases a wait cursor the run left set (a run that threw).
    ~MainRunWindow() override;

private:
    TForm1& form_;
    int waitCursors_ = 0;
};

class MainProjectHooks : public ProjectWindowHooks
{
public:
    explicit MainProjectHooks(TForm1& form)
        : form_(form)
    {
    }

    void clearCategorizationChoice() override;
    void projectOpened() override;
    void tableReopened() override;
    void projectClosed() override;
    void beforeSave() override;
    void setMainWindowEnabled(bool enabled) override;
    bool startedWithHandedOverData() override;
    QString categorizationDictionaryName() const override;

private:
    TForm1& form_;
};

// Category names of the categorization tree with their position in it, for the grid's dictionary
// order.
void fillCategoryIndex(const class CategorizationModel& model, FastStringList& index);

} // namespace vx

// The main window's side of the analysis run and of the project files.
#include "mainwindow/MainWindowLinks.h"

#include "common/environment/Folders.h"
#include "common/settings/Settings.h"
#include "data/project/ProjectState.h"
#include "engine/model/CategorizationModel.h"
#include "engine/model/forms/DictionaryTreePanel.h"
#include "engine/options/TextProcessingOptions.h"
#include "mainwindow/EngineServices.h"
#include "mainwindow/MainState.h"
#include "mainwindow/ProgramSettings.h"
#include "mainwindow/Services.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/WordGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

namespace vx
{

// ---------------------------------------------------------------- the run's window

MainRunWindow::~MainRunWindow()
{
    // Qt stacks override cursors, so each one still counted needs its own restore; leaving one
    // would keep the wait cursor over the whole application.
    while (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

DictionarySources MainRunWindow::dictionarySources()
{
    return form_.model().dictionarySources();
}

void MainRunWindow::setExclusionItems(const QStringList& items)
{
    form_.model().exclusion = items;
}

void MainRunWindow::setWordGridGreyed(bool greyed)
{
    WordGrid* grid = form_.wordGrid();
    QPalette p = grid->palette();
    // Ungreying takes the text colour of the application's palette, not a colour saved from the
    // grid before it was greyed.
    p.setColor(QPalette::Text, greyed ? QColor(Qt::gray) : QApplication::palette().color(QPalette::Text));
    grid->setPalette(p);
    grid->viewport()->update();
}

void MainRunWindow::setWaitCursor(bool wait)
{
    if (wait) {
        ++waitCursors_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (waitCursors_ > 0) {
        --waitCursors_;
        QApplication::restoreOverrideCursor();
    }
}

void MainRunWindow::showLeftoverPage()
{
    mainOptions().setValue("ShowLst", 2);
    QTabWidget* notebook = form_.listNotebook();
    // With the signals blocked, the index change triggers no handler. NotebookChange is then
    // called directly, so it runs once here even if page 1 was already current, a case in which Qt
    // would emit nothing.
    notebook->blockSignals(true);
    notebook->setCurrentIndex(1);
    notebook->blockSignals(false);
    form_.NotebookChange(false);
}

void MainRunWindow::showWordCountSummary()
{
    takeRunTotals();
    fillCategoryIndex(form_.model(), analysisResults().DictionaryCategoryIndex);
    form_.ShowLstChange();
}

bool MainRunWindow::cooccurrencePageShown()
{
    return form_.currentPage() == MainPage::PageDendro;
}

void MainRunWindow::showFrequencyPage()
{
    form_.showPage(MainPage::PageFrequency);
}

bool MainRunWindow::includedPageShown()
{
    return form_.listNotebook()->currentIndex() == 0;
}

void MainRunWindow::setPageAvailability(const PageAvailability& pages)
{
    RunWindow::setPageAvailability(pages);
    QTabWidget* pager = form_.MainNotebook();
    // The enum value serves as the tab index (PageDendro is 4, PageClassification 7), so the
    // pager's tabs must stand in the order of MainPage.
    pager->setTabEnabled(int(MainPage::PageDendro), pages.cooccurrenceTab);
    pager->setTabEnabled(int(MainPage::PageClassification), pages.classificationTab);
    form_.Recount()->setEnabled(true);
}

void fillCategoryIndex(const CategorizationModel& model, FastStringList& index)
{
    index.Clear();
    // Sorting is off while the entries are added and is switched on once at the end. Each name
    // carries its node's position in the tree as its object, which stays with the name when the
    // order changes.
    index.setSorted(false);
    for (int i = 0; i < model.tree.nodes.size(); ++i)
        if (model.isCategory(i))
            index.addObject(CategorizationModel::LastPathPart(model.path(i)), i);
    index.setSorted(true);
}

// ---------------------------------------------------------------- the project's hooks

void MainProjectHooks::clearCategorizationChoice()
{
    mainOptions().setValue("CategorizationList", -1);
    CurrentModelFile.clear();
}

void MainProjectHooks::projectOpened()
{
    form_.SetMainCaption();
    // Marked stale before the tabs are refreshed, so that a result page visited from then on runs
    // the analysis instead of finding the flag clear.
    SettingsChanged = true;
    form_.RefreshTabs();
}

void MainProjectHooks::tableReopened()
{
    SettingsChanged = true;
}

void MainProjectHooks::projectClosed()
{
    // The results and the grid's words go before the caption and tabs are refreshed, so nothing of
    // the closed project is left in them by then.
    analysisResults().clear();
    form_.wordGrid()->wordModel()->clear();
    SettingsChanged = true;
    form_.SetMainCaption();
    form_.RefreshTabs();
}

void MainProjectHooks::beforeSave()
{
    // Without a project options file there is nowhere to write the settings, and the save goes on
    // without them.
    if (!ProjectOptionsFile.isEmpty())
        SaveProgramSettings(ProjectOptionsFile);
}

void MainProjectHooks::setMainWindowEnabled(bool enabled)
{
    form_.setEnabled(enabled);
}

bool MainProjectHooks::startedWithHandedOverData()
{
    // Needs both: the project is not standalone and ArgumentList holds at least two entries.
    return !StandaloneProject && ArgumentList.size() > 1;
}

QString MainProjectHooks::categorizationDictionaryName() const
{
    if (!MainOptions().CategorizationActive)
        return QString();
    // Only the folder and the last suffix are dropped: "news.2.cat" gives "news.2". With
    // categorization inactive the name is empty, whatever list is still chosen.
    return QFileInfo(form_.model().options().CategorizationList).completeBaseName();
}

} // namespace vx

// Page visibility and the analysis trigger.
#include "mainwindow/MainPages.h"

#include "mainwindow/MainState.h"
#include "mainwindow/Services.h"

#include <QCoreApplication>

namespace vx
{

// Maps the pages to names and captions and works out which tabs a state shows or hides. The
// visibility functions touch no widget: they return a TabVisibility for the caller to apply.
// AnalysisTrigger::run ties two flags together: the project's SettingsChanged decides whether a
// run starts, and the main state's PageChangeAllowed is down while it lasts, which
// pageChangeAllowed reports.
QString mainPageName(MainPage page)
{
    static const char* names[] = { "PageData", "PageDictionaries", "PageFrequency", "PageExtraction", "PageDendro",
        "PageCrosstab", "PageKWIC", "PageClassification", "PageExplorePhrases", "PageExploreTopics" };
    return QLatin1String(names[int(page)]);
}

QString mainPageCaption(MainPage page)
{
    // Indexed by the enum value, so the order must follow MainPage. The trailing blanks belong to
    // the translation key: "Crosstab " without its blank would no longer find its translation.
    static const char* captions[]
        = { QT_TRANSLATE_NOOP("MainPages", "Data"), QT_TRANSLATE_NOOP("MainPages", "Text Processing"),
              QT_TRANSLATE_NOOP("MainPages", "Frequencies "), QT_TRANSLATE_NOOP("MainPages", "Extraction "),
              QT_TRANSLATE_NOOP("MainPages", "Cooccurrences"), QT_TRANSLATE_NOOP("MainPages", "Crosstab "),
              QT_TRANSLATE_NOOP("MainPages", "Keyword-In-Context "), QT_TRANSLATE_NOOP("MainPages", "Classification"),
              QT_TRANSLATE_NOOP("MainPages", "Phrases"), QT_TRANSLATE_NOOP("MainPages", "Topics") };
    return QCoreApplication::translate("MainPages", captions[int(page)]);
}

TabVisibility refreshTabsVisibility(bool projectOpen, bool textVariablesChosen)
{
    const QSet<MainPage> analysis { MainPage::PageFrequency, MainPage::PageCrosstab, MainPage::PageDictionaries,
        MainPage::PageDendro, MainPage::PageExtraction, MainPage::PageClassification, MainPage::PageKWIC };
    TabVisibility v;
    if (projectOpen && textVariablesChosen)
        v.shown = analysis;
    else
        v.hidden = analysis;
    return v;
}

TabVisibility explorerModeVisibility(bool explorer)
{
    const QSet<MainPage> expert { MainPage::PageDictionaries, MainPage::PageExtraction, MainPage::PageCrosstab,
        MainPage::PageDendro, MainPage::PageKWIC, MainPage::PageClassification };
    const QSet<MainPage> explorerPages { MainPage::PageExplorePhrases, MainPage::PageExploreTopics };
    TabVisibility v;
    v.shown = explorer ? explorerPages : expert;
    v.hidden = explorer ? expert : explorerPages;
    // Frequencies is in neither set above, so it is added to the shown tabs in both modes.
    v.shown.insert(MainPage::PageFrequency);
    return v;
}

bool AnalysisTrigger::run(AnalysisRunner& runner, ProjectState& project, MainState& main, bool force)
{
    if (!project.SettingsChanged && !force)
        return false;
    // The earlier value is put back rather than true, so a caller that had already locked the
    // pages finds them still locked.
    const bool wasAllowed = main.PageChangeAllowed;
    main.PageChangeAllowed = false;
    try {
        // A run that returns false leaves the flag set, so the next call tries again; the result
        // is still true because a run was started.
        if (runner.RunAnalysis())
            project.SettingsChanged = false;
    } catch (...) {
        main.PageChangeAllowed = wasAllowed;
        throw;
    }
    main.PageChangeAllowed = wasAllowed;
    return true;
}

bool AnalysisTrigger::pageChangeAllowed(const MainState& main, bool stopButtonVisible)
{
    return main.PageChangeAllowed && !stopButtonVisible;
}

} // namespace vx

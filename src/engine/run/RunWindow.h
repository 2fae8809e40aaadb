// What the analysis run needs of the main window and the result windows: the dictionary pages it
// compiles, the frequency grid and pages it refreshes, and the crosstab and chart windows it resets.
// The main window has its implementation, which main and the result windows hand to the runs they
// start. The class's own methods run the analysis without any window (headless), for tests and
// benchmarks.
#pragma once

#include "engine/dictionary/DictionaryCompiler.h"
#include "engine/wordlists/WordLists.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vx
{

// Which pages and buttons the results allow, computed after every completed run.
struct PageAvailability {
    bool cooccurrenceTab = false; // PageDendro: more than one included item
    bool classificationTab = false; // PageClassification: more than two processed cases
    bool keywordTreeButton = false; // TreeButton
    bool autocodeButton = false; // AutocodeBtn
};

class RunWindow
{
public:
    virtual ~RunWindow();

    // ---- Dictionary pages
    // The exclusion list, the substitution grid and the categorization tree as they stand.
    virtual DictionarySources dictionarySources() { return m_sources; }
    // The exclusion list without its blank items (the list box loses them).
    virtual void setExclusionItems(const QStringList& items) { m_sources.exclusionItems = items; }

    // ---- While the dictionaries compile
    // Asks the overlap question ("N overlap(s) in dictionary.") and returns the answer, an OverlapAnswer
    // as int: overlapQuestion when given (the program gives the main window's the "Overlaps detected"
    // window), else m_overlapAnswer (cancel, unless a test chose another).
    virtual int askOverlap(const QString& message)
    {
        return overlapQuestion ? overlapQuestion(message) : int(m_overlapAnswer);
    }
    OverlapQuestion overlapQuestion;

    // ---- Before the case loop
    // Empties the chart panels' cache of item distributions.
    virtual void clearChartCache() { }
    // Clears the crosstab window's two computed-state marks.
    virtual void resetCrosstabComputed() { }
    // The crosstab window re-checks its buttons.
    virtual void checkCrosstabButtons() { }
    // Empties the list of words sent to the dictionaries since the last run.
    virtual void clearSentWords() { }
    // Greys (true) or restores (false) the frequency grid's font and refreshes it.
    virtual void setWordGridGreyed(bool greyed) { }
    // Hourglass cursor on or off.
    virtual void setWaitCursor(bool wait) { }
    // Suspends or resumes updating of the hidden document editor.
    virtual void setDocumentEditorUpdating(bool on) { }

    // ---- During the case loop
    // Runs pending input between the progress displays, so that a click on Stop is honoured at once.
    virtual void processEvents();

    // ---- After the run
    // The collection statistics add the sentences and paragraphs with and without a hit (the
    // program's developers read them).
    virtual bool reportsHitCounts() { return false; }
    // "No word match all selection criteria": shows the "Leftover words" page and sets the list
    // chooser to "Leftover".
    virtual void showLeftoverPage() { }
    // Refreshes the word-count line and refills the frequency grid (ShowWordCountSummary).
    virtual void showWordCountSummary() { }
    // True while the main notebook shows the co-occurrence page; showFrequencyPage() leaves it.
    virtual bool cooccurrencePageShown() { return false; }
    virtual void showFrequencyPage() { }
    // True while the word-list notebook shows the included items page.
    virtual bool includedPageShown() { return true; }
    // Enables the pages and buttons, then enables and repaints the frequency bar.
    virtual void setPageAvailability(const PageAvailability& pages) { m_pages = pages; }

    // ---- Selection criteria
    // The phrase window's criteria dialog (session 1).
    virtual SelectionCriteria phraseSelectionCriteria() { return PhraseSelectionCriteriaDefaults(); }
    // Ranking by a crosstab statistic: the crosstab window computes it (see CrosstabStatisticRows).
    virtual bool crosstabStatisticRows(int statisticItem, const QString& variable, QList<QPair<QString, QString>>& rows)
    {
        return false;
    }

    // For a headless run: the dictionary pages the defaults hand out, and the last availability.
    DictionarySources m_sources;
    PageAvailability m_pages;
    OverlapAnswer m_overlapAnswer = OverlapAnswer::CancelAnalysis;
};

} // namespace vx

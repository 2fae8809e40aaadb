// What the main window and the other windows ask of the keyword retrieval window: RetrieveCodes (the one
// door from chosen words or categories to retrieval), the Frequencies page's "Keyword retrieval" button
// and the autocoding launcher. The window implements it; callers find it among the program's windows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class RetrievalPort
{
public:
    virtual ~RetrievalPort();

    // words: items to tick, separated by character 31 or ";"; unit: 0 documents, 1 paragraphs, 2 sentences,
    // -1 unchanged; variables: ";"-separated names to tick besides the independent variables; caller: 1
    // most windows, 4 the mapping window; filter: variable TAB value [TAB variable TAB value]; categories:
    // the N of "Include at least".
    virtual void RetrieveCodes(
        const QString& words, int unit, const QString& variables, int caller, const QString& filter, int categories)
        = 0;
    // The mapping window's "Document variable" choice, shown in the window as "Source variable" before a
    // retrieval for the map.
    virtual void setSourceVariable(bool on) = 0;
    // "Keyword retrieval" of the Frequencies bar: the window on its first page, codes reloaded.
    virtual void showRetrieval() = 0;
    // "Autocoding using Content Categories".
    virtual void showAutocoding() = 0;
    // The window's combined case filter (GetKWFilterString).
    virtual QString combinedFilter() = 0;
    // The grid of the documents found, as other windows read it (row 0 the header row).
    virtual QList<QStringList> hitCells() const = 0;
};

// The keyword retrieval window when it has been created, else nullptr.
RetrievalPort* retrievalPort();

} // namespace vx

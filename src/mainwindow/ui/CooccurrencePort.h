// What the main window asks of the co-occurrence window ("Cooccurrences"). The co-occurrence window,
// which docks into the main window, implements it; the main window finds it among the program's windows,
// so nothing here depends on the window's own library.
#pragma once

#include <QString>

class QProgressBar;

namespace vx
{

class CooccurrencePort
{
public:
    virtual ~CooccurrencePort();

    // Before the Cooccurrences page runs the analysis: the results shown so far are closed.
    virtual void closeResults() = 0;
    // The Cooccurrences page was opened on a run with more than one included item: the shared cluster
    // count and the seed history are cleared and, unless Escape was pressed in the window, its results
    // are marked stale, its option page shown and the window prepared.
    virtual void pageOpened() = 0;
    // "Display dendrogram of keywords": the same, the window shown (free-standing when detached).
    virtual void showDendrogramOfKeywords() = 0;
    // The window is active (the progress meter goes to its own gauge then), and that gauge.
    virtual bool windowActive() const = 0;
    virtual QProgressBar* gauge() const = 0;
    // The topic window docked into the main window: the window's own "Topic Modeling" page, which hosts
    // it only while it is not docked there, is hidden with its tab.
    virtual void topicWindowDocked() = 0;
    // The co-occurrence criterion chosen: 0 "Same case", 1 "Same document", 2 "Same paragraph",
    // 3 "Same sentence", 4 "Window of n words".
    virtual int occurrenceIndex() const = 0;
};

// The co-occurrence window when it has been created, else nullptr.
CooccurrencePort* cooccurrencePort();

} // namespace vx

// What the main window asks of the classification window ("Classification"). The classification window,
// which docks into the main window, implements it; the main window finds it among the program's windows, so
// nothing here depends on the window's own library.
#pragma once

class QWidget;

namespace vx
{

class ClassificationPort
{
public:
    virtual ~ClassificationPort();

    // The Classification page was opened: the window docks into it, refills its list of variables to
    // predict and clears the data of the last preparation (its options saved).
    virtual void classificationPageOpened(QWidget* page) = 0;
    // The project or its variables changed: the list of variables to predict is refilled and the data
    // cleared (options saved).
    virtual void classificationProjectChanged() = 0;
};

// The classification window when it has been created, else nullptr.
ClassificationPort* classificationPort();

} // namespace vx

// What the main window and the analysis run ask of the crosstab window. The crosstab window, which
// docks into the main window, implements it; the main window finds it among the program's windows, so
// nothing here depends on the crosstab's own library.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vx
{

class CrosstabPort
{
public:
    virtual ~CrosstabPort();

    // The main window's first activation: the choices of "With:" are filled from the independent
    // variables (the first variable chosen) and the window's stored settings applied.
    virtual void mainWindowActivated() = 0;
    // The independent variables changed (ResetIndepLists).
    virtual void resetIndependentLists() = 0;
    // The enabling rules of the window's commands (CheckCrosstabButtons).
    virtual void checkCrosstabButtons() = 0;
    // The statistics of the last table are stale (a new run, another window's run).
    virtual void resetCrosstabComputed() = 0;
    // The Crosstab page is shown, after the run its change started: the table is brought up to date.
    virtual void crosstabPageShown() = 0;
    // "Recompute statistics" ran the analysis again: the list is sorted and the table rebuilt.
    virtual void recountFinished() = 0;
    // Shows or enables the window's "Recompute statistics" button with the main window's.
    virtual void setRecountVisible(bool visible) = 0;
    virtual void enableRecount() = 0;
    // Ctrl+F on the Crosstab page: the Find dialog over the table's rows.
    virtual void findInTable() = 0;
    // One statistic (1 chi-square .. 12 Pearson's R) of the included items against a variable: per
    // item its text and the statistic's text. False when the variable is not crossed.
    virtual bool statisticRows(int statistic, const QString& variable, QList<QPair<QString, QString>>& rows) = 0;
};

// The crosstab window when it has been created, else nullptr.
CrosstabPort* crosstabPort();

} // namespace vx

// What the main window and the other windows ask of the keyword-in-context window. The window docks into
// the main window's KWIC page and implements it; callers find it among the program's windows, so nothing here
// depends on the window's own library.
#pragma once

#include <QString>

namespace vx
{

class KwicPort
{
public:
    virtual ~KwicPort();

    // The KWIC page is shown after the analysis ran: the keyword chooser follows the new word lists.
    virtual void kwicPageShown() = 0;
    // The chosen variables changed (AdjustKwicGridAndList).
    virtual void AdjustKwicGridAndList() = 0;
    // GetKwicClick for a caller: source 0 an included item, 1 a leftover word, 2 a typed pattern; with
    // floating the window stands over the caller instead of its page.
    virtual void showContexts(int source, const QString& keyword, bool floating) = 0;
    // The grid as other windows read it (row 0 the header row).
    virtual int kwicRowCount() const = 0;
    virtual QString kwicCell(int column, int row) const = 0;
};

// The keyword-in-context window when it has been created, else nullptr.
KwicPort* kwicPort();

} // namespace vx

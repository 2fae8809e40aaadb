// The search of the "Find" dialog over a list, a tree or a grid: the matching rule (blanks and "_" alike,
// beginning of the item, whole words, case) and the order of the search, from the item after the current
// one to the end and then from the start round to the current one itself.
#pragma once

#include <QString>

#include <functional>

class QListWidget;
class QTableView;
class QTreeWidget;
class QWidget;

namespace vx
{

class FindDialog;

struct FindRequest {
    QString text; // outer blanks removed
    bool startOfItem = false; // "Match beginning of item"
    bool wholeWord = false; // "Match whole word only"
    bool caseSensitive = false; // the dialog's box and the main window's option both checked
};

// The dialog's text and options as a request.
FindRequest findRequest(const FindDialog& dialog);
// Whether the candidate text matches: "_" and blank alike on both sides, case folded unless the search
// is case sensitive; at the start only with startOfItem; with wholeWord no letter just before or after.
bool FindTextMatches(const QString& candidate, const FindRequest& request);
// The first of the positions after `current` up to count - 1, then 0 up to `current` (all of them when
// current is -1), for which matches holds; -1 when none does.
int FindNextPosition(int current, int count, const std::function<bool(int)>& matches);

// The searches of a table view (column 0, or every column), a tree (every item in display order) and a
// list. The match becomes the current and only selected row or item and is scrolled into view; without
// a match "Not found!" is shown and the selection stays. True when found.
bool FindInTableView(QTableView& view, const FindRequest& request, bool everyColumn);
bool FindInTree(QTreeWidget& tree, const FindRequest& request);
bool FindInList(QListWidget& list, const FindRequest& request);

// Opens the "Find" dialog modally with the tag of its target; each "Find" runs `search` with the request.
void showFindDialog(QWidget* parent, int tag, bool mainCaseSensitive, const std::function<void(const FindRequest&)>& search);

} // namespace vx

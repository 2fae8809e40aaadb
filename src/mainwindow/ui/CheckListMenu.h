// The right-click menu of a list with check boxes: "Select all" and "Clear all".
#pragma once

class QListWidget;
class QMenu;

namespace vx
{

// Gives the list its menu and returns it. "Select all" checks every item; "Clear all" clears the selection
// and unchecks every item. Each item's change is reported as if clicked, so the list's owner follows.
QMenu* AttachCheckListMenu(QListWidget* list);

} // namespace vx

// The topic window's drop of a topic into the dictionaries: the shared drop panel docked beside the grid,
// a topic dragged onto its target, and "Save topic to a category...".
#pragma once

class QEvent;
class QWidget;

namespace vx
{

class MainWindowPort;
class Session;
class TopicWindow;
struct TopicWindowControls;

class TopicDictionaryDrop
{
public:
    // The drop panel is the main window's; without one (a window alone) nothing is dropped.
    TopicDictionaryDrop(TopicWindow& window, Session& session, MainWindowPort* main);

    // The drop panel beside the grid: opened to its last wide width, or closed to 25 pixels.
    void OpenDropPanelClick();
    void DropPanelResize(int width);
    // One topic to the drop panel's selected target: "NEW CATEGORY" opens the add dialog with the topic's
    // items and weights (OK adds the category and removes the row), "EXCLUSION LIST" takes its keywords,
    // "SUBSTITUTION" is refused, the top level and existing categories take nothing.
    bool DropTopicIntoDictionary(int row);
    void saveTopicAsCategory();
    // The grid's mouse over the drop panel: the cursor, and a release there drops the current topic.
    bool topicDragEvent(QEvent* event);

private:
    TopicWindow& window_;
    const TopicWindowControls& ui_;
    Session& session_;
    MainWindowPort* main_;
    bool topicDragging_ = false;
};

} // namespace vx

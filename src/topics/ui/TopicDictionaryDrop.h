// The topic window's drop of a topic into the dictionaries: the shared drop panel docked beside the grid,
// a topic dragged onto its target, and "Save topic to a category...".
#pragma once

#include <functional>

class QEvent;
class QWidget;

namespace vx
{

class MainWindowPort;
class Session;
struct TopicRunState;
struct TopicWindowControls;

class TopicDictionaryDrop
{
public:
    // The drop works on the topics of the window's controls, weighs a topic's keywords by the window's
    // last run, and takes a topic made a category out of the grid with deleteTopic (the window's command
    // on the selected row). The drop panel is the main window's; without one (a window alone) nothing is
    // dropped.
    TopicDictionaryDrop(const TopicWindowControls& controls, const TopicRunState& run,
        std::function<void()> deleteTopic, Session& session, MainWindowPort* main);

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
    const TopicWindowControls& ui_;
    const TopicRunState& run_;
    std::function<void()> deleteTopic_;
    Session& session_;
    MainWindowPort* main_;
    bool topicDragging_ = false;
};

} // namespace vx

// What the main window asks of the topic-modelling window when exploring starts. The window implements
// it; the main window finds it among the program's windows without linking its library.
#pragma once

namespace vx
{

class TopicPort
{
public:
    virtual ~TopicPort();

    // The refresh of an activation: the command states, and with a real activation the variable lists
    // of the comparison charts.
    virtual void FormActivate(bool realActivation) = 0;
    // The Run command: topic modelling on the included items of the last run.
    virtual void FindTopicsClick() = 0;
    // The right panel shows its comparison charts.
    virtual void showComparisonsPage() = 0;
};

// The topic-modelling window when it has been created, else nullptr.
TopicPort* topicPort();

} // namespace vx

// Finding the topic-modelling window among the program's windows.
#include "mainwindow/ui/TopicPort.h"

#include "mainwindow/ui/WindowRegistry.h"

namespace vx
{

TopicPort::~TopicPort() = default;

TopicPort* topicPort()
{
    return dynamic_cast<TopicPort*>(programWindow(WindowKey::TopicModeling));
}

} // namespace vx

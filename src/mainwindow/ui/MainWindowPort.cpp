// The main window's port to the feature windows.
#include "mainwindow/ui/MainWindowPort.h"

namespace vx
{

MainWindowPort::~MainWindowPort() = default;

QWidget* widgetOf(MainWindowPort* main)
{
    return main ? main->widget() : nullptr;
}

} // namespace vx

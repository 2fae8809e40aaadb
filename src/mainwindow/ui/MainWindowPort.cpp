// The main window's port to the feature windows.
#include "mainwindow/ui/MainWindowPort.h"

namespace vx
{

MainWindowPort::~MainWindowPort() = default;

} // namespace vx

// The window hooks of the analysis run and their headless default.
#include "engine/run/RunWindow.h"

namespace vx
{

RunWindow::~RunWindow() = default;

namespace
{
    RunWindow*& installed()
    {
        static RunWindow* window = nullptr;
        return window;
    }
} // namespace

RunWindow& runWindow()
{
    static RunWindow headless;
    return installed() ? *installed() : headless;
}

void setRunWindow(RunWindow* window)
{
    installed() = window;
}

} // namespace vx

// The makers and the made windows, by key.
#include "mainwindow/ui/WindowRegistry.h"

#include <QHash>
#include <QPointer>

namespace vx
{

namespace
{
    // The map is created on the first call, so a window can be registered even while other static
    // objects are still being initialised.
    QHash<WindowKey, WindowMaker>& makers()
    {
        static QHash<WindowKey, WindowMaker> map;
        return map;
    }
    QHash<WindowKey, QPointer<QObject>>& windows()
    {
        static QHash<WindowKey, QPointer<QObject>> map;
        return map;
    }
} // namespace

void registerWindow(WindowKey key, WindowMaker maker)
{
    makers().insert(key, std::move(maker));
}

// The pointer leads into the map itself, so use it before another registration can move or replace
// the entry.
const WindowMaker* windowMaker(WindowKey key)
{
    const auto it = makers().constFind(key);
    return it == makers().constEnd() ? nullptr : &it.value();
}

QObject* programWindow(WindowKey key)
{
    // A QPointer becomes null when its object is destroyed, so a deleted window gives nullptr here
    // even if its key was never removed.
    return windows().value(key).data();
}

void setProgramWindow(WindowKey key, QObject* window)
{
    if (window)
        windows().insert(key, window);
    else
        windows().remove(key);
}

void clearProgramWindows()
{
    windows().clear();
}

} // namespace vx

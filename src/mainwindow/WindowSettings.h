// The main window's own settings apart from the window: its place, size and start-up options read from
// the program settings file, and the interface choices written back when the program ends. The key
// table of the option controls is ProgramSettings.h.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace vx
{

struct StartupWindowSettings {
    QRect geometry;
    bool disableInternet = false;
    QString tempDir; // [OPTIONS] "Temporary folder"
    bool customTempDir = false; // a custom temporary folder that exists is chosen
};

// [Verbarix] "Width", "Height", "Top", "Left" (a window without them is centred on the screen; one
// whose bottom would leave the screen is made to fit and centred vertically), "Disable Internet"
// (default: disableInternet; forced on by "Internet.no" in programFolder), [OPTIONS] "Temporary
// folder" and "Default temporary". Raises what reading the file raises.
StartupWindowSettings ReadStartupWindowSettings(const QString& settingsFile, const QString& programFolder,
    const QRect& screen, const QSize& current, bool disableInternet);

// Writes [OPTIONS] "Language" and [Verbarix] "Disable Internet" into the file (nothing without a file
// name). Raises SettingsWriteError when the file cannot be written.
void SaveInterfaceSettings(const QString& settingsFile, int language, bool internetDisabled);

} // namespace vx

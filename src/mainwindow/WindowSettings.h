// The main window's own settings apart from the window: its place, size and start-up options read from
// the program settings file, and the interface choices written back when the program ends. The key
// table of the option controls is ProgramSettings.h.
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

namespace vx
{

struct StartupWindowSettings {
    QRect geometry; // the window's normal place and size
    bool maximized = true;
    bool disableInternet = false;
    QString tempDir; // [OPTIONS] "Temporary folder"
    bool customTempDir = false; // a custom temporary folder that exists is chosen
};

// [Verbarix] "Width", "Height", "Top", "Left" and "Maximized", "Disable Internet" (default:
// disableInternet; forced on by "Internet.no" in programFolder), [OPTIONS] "Temporary folder" and
// "Default temporary". screens are the free areas of the screens, the primary first. A first start
// (no stored size) fills the primary's free area, maximised; a stored place is kept inside the free
// area of the screen that holds most of it (without "Top" or "Left" it is centred on the primary),
// and comes back maximised only when it was left so. Raises what reading the file raises.
StartupWindowSettings ReadStartupWindowSettings(
    const QString& settingsFile, const QString& programFolder, const QList<QRect>& screens, bool disableInternet);

// The main window's normal place and size from the stored keys (absent ones empty), as
// ReadStartupWindowSettings places it.
QRect placeMainWindow(
    std::optional<int> left, std::optional<int> top, std::optional<QSize> size, const QList<QRect>& screens);

class IniFile;
// placeMainWindow over the [Verbarix] keys of the file.
QRect placeMainWindow(const IniFile& ini, const QList<QRect>& screens);

// Writes [OPTIONS] "Language" and [Verbarix] "Disable Internet" into the file (nothing without a file
// name). Raises SettingsWriteError when the file cannot be written.
void SaveInterfaceSettings(const QString& settingsFile, int language, bool internetDisabled);

} // namespace vx

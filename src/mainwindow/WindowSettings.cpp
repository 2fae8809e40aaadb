// The main window's place, size and start-up options in the program settings file.
#include "mainwindow/WindowSettings.h"

#include "common/settings/IniFile.h"

#include <QFileInfo>

#include <algorithm>

namespace vx
{

StartupWindowSettings ReadStartupWindowSettings(const QString& settingsFile, const QString& programFolder,
    const QRect& screen, const QSize& current, bool disableInternet)
{
    const IniFile ini(settingsFile);
    StartupWindowSettings s;
    const int width = ini.readInteger("Verbarix", "Width", current.width());
    int height = ini.readInteger("Verbarix", "Height", current.height());
    int top = ini.readInteger("Verbarix", "Top", (screen.height() - height) / 2);
    const int left = ini.readInteger("Verbarix", "Left", (screen.width() - width) / 2);
    if (top > 0 && top + height > screen.height()) {
        height = std::min(height, screen.height());
        top = (screen.height() - height) / 2;
    }
    s.geometry = QRect(left, top, width, height);
    s.disableInternet = ini.readBool("Verbarix", "Disable Internet", disableInternet);
    if (!programFolder.isEmpty() && QFileInfo::exists(programFolder + "Internet.no"))
        s.disableInternet = true;
    s.tempDir = ini.readString("OPTIONS", "Temporary folder", QString());
    s.customTempDir = !ini.readBool("OPTIONS", "Default temporary", true) && QFileInfo(s.tempDir).isDir();
    return s;
}

void SaveInterfaceSettings(const QString& settingsFile, int language, bool internetDisabled)
{
    if (settingsFile.isEmpty())
        return;
    IniFile ini(settingsFile);
    ini.writeInteger(QStringLiteral("OPTIONS"), QStringLiteral("Language"), language);
    ini.writeBool(QStringLiteral("Verbarix"), QStringLiteral("Disable Internet"), internetDisabled);
    ini.save();
}

} // namespace vx

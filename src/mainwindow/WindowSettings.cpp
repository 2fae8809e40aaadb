// The main window's place, size and start-up options in the program settings file.
#include "mainwindow/WindowSettings.h"

#include "common/look/ScreenAreas.h"
#include "common/settings/IniFile.h"

#include <QFileInfo>

namespace vx
{

// Gives the normal rectangle in two stages: choose a candidate from the stored values, then move
// it into the area of the screen it belongs to. A missing, zero or negative size returns the
// primary area at once, and left and top are then ignored. With an empty screens list value(0) is
// a null rectangle.
QRect placeMainWindow(
    std::optional<int> left, std::optional<int> top, std::optional<QSize> size, const QList<QRect>& screens)
{
    const QRect primary = screens.value(0);
    if (!size || size->width() <= 0 || size->height() <= 0)
        return primary;
    // Centred where a side is missing, on the primary screen.
    const QRect centred(primary.left() + (primary.width() - size->width()) / 2,
        primary.top() + (primary.height() - size->height()) / 2, size->width(), size->height());
    // Each side falls back on its own. On a primary area of 1920 x 1040 at 0,0 a size of 1000 x
    // 600 centres at 460,220; a stored left of 50 without a top gives 50,220.
    const QRect place(QPoint(left.value_or(centred.left()), top.value_or(centred.top())), *size);
    return keepInsideArea(place, areaHolding(place, screens));
}

QRect placeMainWindow(const IniFile& ini, const QList<QRect>& screens)
{
    // Tells an absent key from a stored 0, which is a valid position and must not trigger
    // centring.
    const auto key = [&ini](const char* name) -> std::optional<int> {
        if (!ini.valueExists("Verbarix", name))
            return std::nullopt;
        return ini.readInteger("Verbarix", name, 0);
    };
    // A width without a height, or the reverse, counts as no size.
    const std::optional<int> width = key("Width"), height = key("Height");
    return placeMainWindow(key("Left"), key("Top"),
        width && height ? std::optional<QSize>(QSize(*width, *height)) : std::nullopt, screens);
}

StartupWindowSettings ReadStartupWindowSettings(
    const QString& settingsFile, const QString& programFolder, const QList<QRect>& screens, bool disableInternet)
{
    const IniFile ini(settingsFile);
    StartupWindowSettings s;
    s.geometry = placeMainWindow(ini, screens);
    // A first start, without a stored size, is maximised.
    const bool stored = ini.valueExists("Verbarix", "Width") && ini.valueExists("Verbarix", "Height");
    // The default tests the same two keys as the placement above, so a window that fills the
    // primary area for want of a size also starts maximised.
    s.maximized = ini.readBool("Verbarix", "Maximized", !stored);
    s.disableInternet = ini.readBool("Verbarix", "Disable Internet", disableInternet);
    // The file can only turn the option on, after the stored value was read. The name is appended
    // directly, so programFolder must end with a separator.
    if (!programFolder.isEmpty() && QFileInfo::exists(programFolder + "Internet.no"))
        s.disableInternet = true;
    s.tempDir = ini.readString("OPTIONS", "Temporary folder", QString());
    // tempDir keeps the stored text even when this is false, so callers must test the flag before
    // using the folder.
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

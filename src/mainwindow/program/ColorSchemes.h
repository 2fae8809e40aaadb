// The colour schemes of the settings dialog's "Color scheme:" list: each names a pager style and the
// colours every window takes from it (palettes of our own).
#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

namespace vx
{

// Colours as 0xRRGGBB.
struct ColorScheme {
    const char* name;
    int pagerStyle; // the style number written as "Style no" in the maker-wide settings
    unsigned page; // the page colour: the background of every window
    unsigned pageBorder;
    unsigned tabBackground;
    unsigned gradientEnd;
    unsigned text;
};

constexpr int kColorSchemeCount = 18;
// The default list position ("Office 2007 Luna").
constexpr int kDefaultColorScheme = 5;

const ColorScheme& colorScheme(int index); // out of range gives the default
QStringList colorSchemeNames();
// The colour of fixed cells of the result grids for a scheme (ThemeFixedColor), after the scheme's
// tab background had its border colour applied (the "Windows 10" entry).
unsigned themeFixedColor(int index);
// The tab background as the scheme applies it: "Windows 10" takes its page border colour.
unsigned schemeTabBackground(int index);

// The palette every window takes for a scheme (index 0: the style's own, given, with readable text). Windows, tabs,
// buttons and menus take the scheme's page colours with text that stands out from them; the places
// that hold data (grids, trees, lists, editors, charts) stay white with black text on every scheme,
// as the grids paint their own light cell colours, and selections keep readable text.
QPalette colorSchemePalette(int index, const QPalette& standard);

} // namespace vx

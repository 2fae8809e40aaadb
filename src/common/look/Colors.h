// Colour values as the settings files and older result files store them, the program's theme colours,
// and the small colour routines every window shares (lighter shades, the colour of the n-th series).
#pragma once

#include <QColor>
#include <QList>
#include <QPalette>
#include <QtGlobal>

#include <functional>

namespace vx
{

// A colour as stored in settings: red in the low byte, then green, then blue. Values with the high
// byte 0xFF name a system colour by its index in the low byte (0xFF000005 is the window background).
using WinColor = quint32;

constexpr WinColor kColorWindow = 0xFF000005;
constexpr WinColor kColorBtnFace = 0xFF00000F;
constexpr WinColor kColorBtnHighlight = 0xFF000014;

// Selection colour of grids, active rows in flat tables and focused tree selections (114, 151, 214).
constexpr WinColor kSelectionColor = 14063474;
// Grid-line colour when lines are shown (silver).
constexpr WinColor kGridLineColor = 12632256;

inline constexpr WinColor winColor(int red, int green, int blue)
{
    return WinColor(red & 0xFF) | (WinColor(green & 0xFF) << 8) | (WinColor(blue & 0xFF) << 16);
}

bool isSystemColor(WinColor color);
// System colours are taken from the application's palette.
QColor toQColor(WinColor color);
WinColor fromQColor(const QColor& color);

// The theme colours of the program's look. The session keeps them and hands them to the windows and the
// shared routines that give a control that look.
struct UiTheme {
    QColor pageColor { 0xE3, 0xEF, 0xFF };
    QColor pageEndColor { 0xAF, 0xD2, 0xFF };
    QColor pageBorderColor { 0x6F, 0x9D, 0xD9 };
    // The program setting "Flat tables (without grid lines)".
    bool flatTables = false;
};

// Readable text: the contrast ratio of two colours as the web's accessibility guidelines define it,
// from 1 (the same) to 21 (black on white); text for reading needs 4.5 at least.
constexpr double kReadableContrast = 4.5;
double contrastRatio(const QColor& a, const QColor& b);
// The preferred colour when it stands out from the background enough, else black or white, whichever
// stands out more (one of them always reaches 4.5).
QColor readableTextOn(const QColor& background, const QColor& preferred = QColor());
// Sets a background role (Window, Base, AlternateBase, Button, Highlight or ToolTipBase) and, where
// the text role painted on it would not stand out, a text colour that does; a window gives its
// buttons its own colour, with a button text that stands out from it.
void setReadableBackground(QPalette& palette, QPalette::ColorRole background, const QColor& color);

// Each of red, green and blue := min(255, round(component * factor)).
void ScaleColor(WinColor& color, double factor);

// The button-face colour gives the button-highlight colour; any other colour has its lightness (on the
// 0-240 scale) moved halfway to 240.
WinColor LightenColor(WinColor color);

// The program's cluster colours: which item of the cluster palette list every cluster drawing (dendrogram,
// maps, silhouette chart) takes its colours from, and the colour of "Single color...". The session keeps
// them; the palette dialog reads and writes them in the settings section "CLUSTER".
struct ClusterPaletteState {
    int paletteNumber = 10; // "Opera"
    int previewColorCount = 12;
    WinColor singleColor = winColor(74, 74, 74);
};

// With palette > 0 and the colours of that cluster palette given (the clustering's palettes: the colours
// its preview shows), n rounded and colour (n - 1) mod their count; otherwise the 20-colour cycle (n
// truncated, taken modulo 20).
WinColor GetSeriesColor(int palette, double n, const QList<WinColor>& paletteColors = {});

} // namespace vx

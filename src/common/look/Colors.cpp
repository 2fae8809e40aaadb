// Colour conversions, theme colours and the series colour cycle.
#include "common/look/Colors.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vx
{

namespace
{

    // The 20-colour series cycle; index 0 is n mod 20 == 0.
    constexpr WinColor kSeriesColors[20] = { 12039936, 255, 16711680, 32768, 16711935, 65280, 128, 49858, 12976128,
        8388736, 32896, 6730751, 16727197, 8421376, 4942325, 8421504, 16744703, 14145280, 11819167, 7445708 };

    // An index without a case counts as the window role. Of the named constants, kColorWindow
    // (index 5) gives Base, kColorBtnFace (15) gives Button and kColorBtnHighlight (20) gives
    // Light.
    QPalette::ColorRole systemRole(int index)
    {
        switch (index) {
        case 5:
            return QPalette::Base;
        case 8:
            return QPalette::Text;
        case 13:
            return QPalette::Highlight;
        case 14:
            return QPalette::HighlightedText;
        case 15:
            return QPalette::Button;
        case 18:
            return QPalette::ButtonText;
        case 20:
            return QPalette::Light;
        case 16:
            return QPalette::Mid;
        default:
            return QPalette::Window;
        }
    }

} // namespace

// The whole high byte must be 0xFF. A value with any other high byte counts as plain red, green
// and blue, and toQColor() ignores that byte.
bool isSystemColor(WinColor color)
{
    return (color & 0xFF000000u) == 0xFF000000u;
}

// A system colour is looked up at the time of the call, so the result is a snapshot of the palette
// then in force. A plain one is unpacked from the low byte up: 14063474 is 0xD69772, which gives
// (114, 151, 214).
QColor toQColor(WinColor color)
{
    if (isSystemColor(color))
        return QGuiApplication::palette().color(systemRole(int(color & 0xFF)));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// Transparency is dropped, and the high byte is always 0. A system colour sent through toQColor()
// and back therefore becomes a fixed colour that no longer follows the palette.
WinColor fromQColor(const QColor& color)
{
    const QColor c = color.toRgb();
    return winColor(c.red(), c.green(), c.blue());
}

void ScaleColor(WinColor& color, double factor)
{
    // Only the top is capped: 200 * 1.5 = 300 becomes 255. The factor must not be negative,
    // because winColor() keeps just the low eight bits of each component.
    auto scale = [factor](int component) { return std::min(255, int(std::lround(component * factor))); };
    color = winColor(scale(int(color & 0xFF)), scale(int((color >> 8) & 0xFF)), scale(int((color >> 16) & 0xFF)));
}

namespace
{

    // Hue, saturation and lightness on the integer scale of the older colour dialogs: hue 0-239,
    // saturation and lightness 0-240.
    struct Hsl {
        int h, s, l;
    };

    // Pure red (255, 0, 0) has mx = 1 and mn = 0, so l = 0.5, s = 1 and h = 0, and the result is {
    // 0, 240, 120 }.
    Hsl rgbToHsl(int r8, int g8, int b8)
    {
        const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
        const double mx = std::max({ r, g, b }), mn = std::min({ r, g, b });
        const double l = (mx + mn) / 2;
        double h = 0, s = 0;
        // For a grey the difference is zero and would be a divisor below, so hue and saturation
        // stay 0.
        if (mx != mn) {
            const double d = mx - mn;
            s = l < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
            if (mx == r)
                h = (g - b) / d;
            else if (mx == g)
                h = 2 + (b - r) / d;
            else
                h = 4 + (r - g) / d;
            // Up to here the hue counts sixths of the circle, from -1 to 5. It is negative when
            // red is the largest and blue exceeds green: (255, 0, 128) gives about -0.084 after
            // the division, wraps to 0.916 and is stored as 219.
            h /= 6;
            if (h < 0)
                h += 1;
        }
        return { int(std::lround(h * 239)), int(std::lround(s * 240)), int(std::lround(l * 240)) };
    }

    // One component's curve around the hue circle: it climbs from m1 to m2 in the first sixth,
    // holds m2 up to one half, falls back by two thirds and stays at m1. The caller shifts the hue
    // by a third either way, hence the wrap into 0..1 first.
    double hueToRgb(double m1, double m2, double h)
    {
        if (h < 0)
            h += 1;
        if (h > 1)
            h -= 1;
        if (6 * h < 1)
            return m1 + (m2 - m1) * h * 6;
        if (2 * h < 1)
            return m2;
        if (3 * h < 2)
            return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
        return m1;
    }

    WinColor hslToRgb(const Hsl& hsl)
    {
        const double h = hsl.h / 239.0, s = hsl.s / 240.0, l = hsl.l / 240.0;
        // The exact comparison works because s comes from an integer, which is 0 for greys. Hue
        // has no meaning then, and lightness alone sets all three components.
        if (s == 0) {
            const int grey = int(std::lround(l * 255));
            return winColor(grey, grey, grey);
        }
        const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
        const double m1 = 2 * l - m2;
        return winColor(int(std::lround(hueToRgb(m1, m2, h + 1.0 / 3) * 255)),
            int(std::lround(hueToRgb(m1, m2, h) * 255)), int(std::lround(hueToRgb(m1, m2, h - 1.0 / 3) * 255)));
    }

} // namespace

// The grey (128, 128, 128) has lightness 120, which moves to 180 and gives (191, 191, 191); white
// stays white. Any system colour but the button face comes back as a fixed colour.
WinColor LightenColor(WinColor color)
{
    // Tested before toQColor(), which would lose the system index. The answer is itself a system
    // colour, so it still follows the palette.
    if (color == kColorBtnFace)
        return kColorBtnHighlight;
    const QColor c = toQColor(color);
    Hsl hsl = rgbToHsl(c.red(), c.green(), c.blue());
    hsl.l = int(std::lround(240 - (240 - hsl.l) / 2.0));
    return hslToRgb(hsl);
}

namespace
{
    // Relative luminance of an sRGB colour.
    double luminance(const QColor& color)
    {
        const QColor c = color.toRgb();
        // Undoes the sRGB curve, since the weights below apply to linear light. They add up to 1,
        // so black gives 0 and white gives 1.
        const auto linear = [](int component) {
            const double v = component / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    }

    QPalette::ColorRole textRoleOn(QPalette::ColorRole background)
    {
        switch (background) {
        case QPalette::Window:
            return QPalette::WindowText;
        case QPalette::Button:
            return QPalette::ButtonText;
        case QPalette::Highlight:
            return QPalette::HighlightedText;
        case QPalette::ToolTipBase:
            return QPalette::ToolTipText;
        default:
            return QPalette::Text;
        }
    }
} // namespace

// The order of the two colours does not matter. The 0.05 keeps the divisor above zero for black:
// black and white give 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An invalid preferred colour, the default argument, goes straight to the choice between black and
// white; a tie goes to black.
QColor readableTextOn(const QColor& background, const QColor& preferred)
{
    if (preferred.isValid() && contrastRatio(background, preferred) >= kReadableContrast)
        return preferred;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

void setReadableBackground(QPalette& palette, QPalette::ColorRole background, const QColor& color)
{
    const QPalette::ColorRole text = textRoleOn(background);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        palette.setColor(group, background, color);
        // The group's present text colour is passed as the preferred one, so it is replaced only
        // where its contrast with the new background is too low.
        palette.setColor(group, text, readableTextOn(color, palette.color(group, text)));
        // Flat tool buttons write their text straight on the window, so its buttons take its colour
        // and a text that stands out from it. Both are set here: a colour scheme chosen later changes
        // the application's palette, not the roles a widget set for itself.
        if (background == QPalette::Window) {
            palette.setColor(group, QPalette::Button, color);
            palette.setColor(
                group, QPalette::ButtonText, readableTextOn(color, palette.color(group, QPalette::ButtonText)));
        }
    }
    // The disabled group gets the background alone; its text colour stays as the palette had it.
    palette.setColor(QPalette::Disabled, background, color);
}

WinColor GetSeriesColor(int palette, double n, const QList<WinColor>& colors)
{
    if (palette > 0) {
        // Without colours for the palette, the call falls through to the 20-colour cycle.
        if (!colors.isEmpty()) {
            // Cluster numbers arrive as reals; halves go to the even number.
            const qint64 index = std::isfinite(n) ? qint64(std::nearbyint(n)) : 1;
            const qint64 count = colors.size();
            // The remainder is taken twice because % gives a negative result for a negative
            // number. With 12 colours, n = 13 gives index 0, and n = 0 gives -1, then 11, the last
            // colour.
            return colors[qsizetype(((index - 1) % count + count) % count)];
        }
    }
    const int index = std::isfinite(n) ? int(n) : 0; // truncated: the cycle is indexed by whole series numbers
    // For n = 23.9 the index is 23 and the entry is 3; for n = -1 it is 19. A value that is not
    // finite takes entry 0.
    return kSeriesColors[(index % 20 + 20) % 20];
}

} // namespace vx

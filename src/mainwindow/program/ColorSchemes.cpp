// The colour schemes and the fixed-cell colour each gives the result grids.
#include "mainwindow/program/ColorSchemes.h"

#include "common/look/Colors.h"

namespace vx
{

namespace
{
    // List position -> pager style, as the maker-wide "Style no" records it. "Office 2007 Silver" and
    // "Office 2010 Black" take the pack's own styles of those names (9 and 15).
    const ColorScheme kSchemes[kColorSchemeCount] = {
        { "System default", 6, 0xEFEFEF, 0xA0A0A0, 0xFFFFFF, 0xF5F5F5, 0x000000 },
        { "Office 2003 Blue", 0, 0xC3DAF9, 0x6593CF, 0x9EBEF5, 0xDDECFE, 0x15428B },
        { "Office 2003 Silver", 1, 0xE3E2EC, 0x7C7C94, 0xD7D7E5, 0xF3F3F7, 0x3B3B54 },
        { "Office 2003 Olive", 2, 0xDEE6C4, 0x758D5E, 0xD9D9A7, 0xF4F7DE, 0x3D4A1E },
        { "Office 2003 Classic", 3, 0xD4D0C8, 0x808080, 0xE0DDD7, 0xECE9E4, 0x000000 },
        { "Office 2007 Luna", 4, 0xBFDBFF, 0x8DB2E3, 0xDAE6F4, 0xE3EFFF, 0x15428B },
        { "Office 2007 Obsidian", 5, 0x535353, 0x2E2E2E, 0x6B6B6B, 0x7A7A7A, 0xFFFFFF },
        { "Office 2007 Silver", 9, 0xDDE1E8, 0x9AA3B2, 0xEEF0F4, 0xF2F4F7, 0x2E3440 },
        { "Office 2010 Black", 15, 0x444444, 0x1F1F1F, 0x5C5C5C, 0x696969, 0xF0F0F0 },
        { "Office 2010 Blue", 13, 0xCFDDEE, 0x8BA0BC, 0xE4ECF7, 0xEAF1FB, 0x1E395B },
        { "Office 2010 Silver", 14, 0xE9EDF1, 0xA5ACB5, 0xF5F6F7, 0xF8F9FA, 0x3B3B3B },
        { "Office 2013 Grey", 19, 0xD4D4D4, 0xABABAB, 0xE1E1E1, 0xDADADA, 0x262626 },
        { "Office 2013 Light Gray", 18, 0xF0F0F0, 0xC6C6C6, 0xFAFAFA, 0xF3F3F3, 0x262626 },
        { "Office 2013 White", 17, 0xFFFFFF, 0xD4D4D4, 0xFFFFFF, 0xFFFFFF, 0x262626 },
        { "Office 2016 Gray", 22, 0xB2B2B2, 0x7A7A7A, 0xC6C6C6, 0xBEBEBE, 0x1A1A1A },
        { "Office 2016 White", 21, 0xFAFAFA, 0xD5D5D5, 0xFFFFFF, 0xFCFCFC, 0x262626 },
        { "Windows 10", 20, 0xE6F0FA, 0x2B79D8, 0xFFFFFF, 0xF2F7FC, 0x000000 },
        { "Whidbey", 7, 0xF5F4EA, 0xA5A48C, 0xEBEAD9, 0xFCFCF7, 0x2F2F1F },
    };
} // namespace

const ColorScheme& colorScheme(int index)
{
    return kSchemes[index >= 0 && index < kColorSchemeCount ? index : kDefaultColorScheme];
}

QStringList colorSchemeNames()
{
    QStringList names;
    for (const ColorScheme& s : kSchemes)
        names << QString::fromLatin1(s.name);
    return names;
}

unsigned schemeTabBackground(int index)
{
    const ColorScheme& s = colorScheme(index);
    return index == 16 ? s.pageBorder : s.tabBackground;
}

unsigned themeFixedColor(int index)
{
    const ColorScheme& s = colorScheme(index);
    switch (index) {
    case 2:
    case 4:
    case 7:
        return schemeTabBackground(index);
    case 5:
        return 0xE0EBF8; // the fixed colour 0xF8EBE0 of the older colour order (blue low)
    case 8:
        return 0xF0F0F0; // button face
    case 0:
    case 1:
    case 3:
    case 6:
        return s.page;
    default:
        return s.gradientEnd;
    }
}

QPalette colorSchemePalette(int index, const QPalette& standard)
{
    if (index == 0) {
        // The style's own colours, with text that stands out where a pair of them falls short.
        QPalette p = standard;
        for (const QPalette::ColorRole background :
            { QPalette::Window, QPalette::Button, QPalette::Base, QPalette::Highlight, QPalette::ToolTipBase })
            setReadableBackground(p, background, p.color(background));
        return p;
    }
    const ColorScheme& s = colorScheme(index);
    const QColor page(QRgb(s.page)), fixed(QRgb(themeFixedColor(index))), border(QRgb(s.pageBorder));
    const bool dark = page.lightness() < 128;
    // On a dark page the buttons and tabs are dark as well: the tab labels take the window text.
    const QColor button = dark ? page : fixed;
    QPalette p(button, page);
    p.setColor(QPalette::WindowText, readableTextOn(page, QColor(QRgb(s.text))));
    p.setColor(QPalette::ButtonText, readableTextOn(button, p.color(QPalette::WindowText)));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    // Light shades behind black text: a dark scheme's gradient end would hide it.
    const QColor gradientEnd(QRgb(s.gradientEnd));
    const QColor lightShade
        = contrastRatio(gradientEnd, Qt::black) >= kReadableContrast ? gradientEnd : QColor(0xF0F0F0);
    p.setColor(QPalette::AlternateBase, lightShade);
    p.setColor(QPalette::ToolTipBase, lightShade);
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Highlight, border);
    p.setColor(QPalette::HighlightedText, readableTextOn(border, Qt::white));
    p.setColor(QPalette::Light, QRgb(schemeTabBackground(index)));
    p.setColor(QPalette::Mid, border);
    p.setColor(QPalette::BrightText, readableTextOn(border, Qt::white));
    // Disabled controls stay greyed on every scheme.
    const QColor greyed = dark ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x80, 0x80, 0x80);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, greyed);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    return p;
}

} // namespace vx

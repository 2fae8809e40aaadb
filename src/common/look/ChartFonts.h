// Chart fonts as the text settings files keep them: "\"Name\", size, [Bold|Italic], [colour]", the colour
// written as a colour name ("clBlack") or as "$" and eight hexadecimal digits.
#pragma once

#include "common/look/Colors.h"

#include <QFont>
#include <QString>

namespace vx
{

struct TeeFont {
    QString name = QStringLiteral("Arial");
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    WinColor color = 0;

    QFont toQFont() const;
    static TeeFont fromQFont(const QFont& font, WinColor color = 0);
    bool operator==(const TeeFont&) const = default;
};

QString TeeFontToText(const TeeFont& font);
// Reads the text form back. The name may hold commas and quotes (it runs to the last `", ` before
// the size). A text that does not have the form leaves the font unchanged and returns false.
bool TextToTeeFont(const QString& text, TeeFont& font);

class Settings;

// A chart font kept in the settings under section and key (layered lookup); a missing or malformed
// value leaves the font as it was and returns false.
bool ReadChartFont(const Settings& settings, const QString& section, const QString& key, TeeFont& font);
void WriteChartFont(Settings& settings, const QString& section, const QString& key, const TeeFont& font);

// Colour names as the settings files write them.
QString colorToString(WinColor color);
bool stringToColor(const QString& text, WinColor& color);

} // namespace vx

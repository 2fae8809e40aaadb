// The font text: the one-line form in which settings files keep a font. Colour, height (pixels, negative
// for the character height), name, pitch (0 default, 1 variable, 2 fixed), pixels per inch and size in
// points, each followed by a tab, then "y" or "n" for bold, italic, underline and strike-out.
#pragma once

#include "common/look/Colors.h"

#include <QFont>
#include <QString>

namespace vx
{

struct FontText {
    WinColor color = 0;
    int height = -13;
    QString name = QStringLiteral("Arial");
    int pitch = 0;
    int pixelsPerInch = 96;
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    // The size decides the height at the font's pixels per inch.
    void setSize(int points);
    QFont toQFont() const;
    static FontText fromQFont(const QFont& font, WinColor color = 0, int pixelsPerInch = 96);
    bool operator==(const FontText&) const = default;
};

QString FontToString(const FontText& font);
// Nothing for an empty text. Fields are set in order; a field that is not a number stops the reading
// silently, leaving the font as far as it was set; the style letters follow the six fields.
void StringToFont(const QString& text, FontText& font);

} // namespace vx

// Font text: a font as one line of tab-separated fields.
#include "common/look/FontText.h"

#include <cmath>

namespace vx
{

void FontText::setSize(int points)
{
    size = points;
    height = -int(std::lround(double(points) * pixelsPerInch / 72.0));
}

QFont FontText::toQFont() const
{
    QFont f(name);
    // The point size wins and the pixel height serves only without one. If both are 0, the QFont
    // keeps its default size.
    if (size > 0)
        f.setPointSize(size);
    else if (height != 0)
        f.setPixelSize(std::abs(height));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    if (pitch == 2)
        f.setFixedPitch(true);
    return f;
}

FontText FontText::fromQFont(const QFont& font, WinColor color, int pixelsPerInch)
{
    FontText t;
    t.color = color;
    t.name = font.family();
    t.pixelsPerInch = pixelsPerInch;
    t.pitch = font.fixedPitch() ? 2 : 0;
    // QFont reports no point size when it was set in pixels. The points are then worked out from
    // the pixels: 16 pixels at 96 per inch give 12.
    if (font.pointSize() > 0)
        t.setSize(font.pointSize());
    else {
        t.height = -font.pixelSize();
        t.size = int(std::lround(font.pixelSize() * 72.0 / pixelsPerInch));
    }
    t.bold = font.bold();
    t.italic = font.italic();
    t.underline = font.underline();
    t.strikeOut = font.strikeOut();
    return t;
}

// StringToFont() reads the fields by position, so the order here must match it. The name is
// written as it is and must hold no tab.
QString FontToString(const FontText& f)
{
    const QChar tab(u'\t');
    auto yn = [](bool b) { return b ? QLatin1Char('y') : QLatin1Char('n'); };
    return QString::number(f.color) + tab + QString::number(f.height) + tab + f.name + tab
        + QString::number(f.pitch) + tab + QString::number(f.pixelsPerInch) + tab + QString::number(f.size) + tab
        + yn(f.bold) + yn(f.italic) + yn(f.underline) + yn(f.strikeOut);
}

void StringToFont(const QString& text, FontText& font)
{
    if (text.isEmpty())
        return;
    QString rest = text;
    // Cuts the next field off the front of rest. Once the text is used up it returns empty fields,
    // which number() rejects.
    auto next = [&rest]() {
        const qsizetype tab = rest.indexOf(u'\t');
        QString field;
        if (tab < 0) {
            field = rest;
            rest.clear();
        } else {
            field = rest.left(tab);
            rest = rest.mid(tab + 1);
        }
        return field;
    };
    auto number = [&](qint64& out) {
        bool ok = false;
        out = next().trimmed().toLongLong(&ok);
        return ok;
    };
    qint64 v = 0;
    if (!number(v))
        return;
    font.color = WinColor(v);
    if (!number(v))
        return;
    font.height = int(v);
    font.name = next();
    if (!number(v))
        return;
    font.pitch = int(v);
    if (!number(v))
        return;
    font.pixelsPerInch = int(v);
    if (!number(v))
        return;
    // Works the height out again from the pixels per inch just read, replacing the height field
    // read earlier.
    font.setSize(int(v));
    // Whatever is left after the sixth field holds the style letters; a missing letter counts as
    // off.
    auto flag = [&rest](int i) { return i < rest.size() && rest[i] == u'y'; };
    font.bold = flag(0);
    font.italic = flag(1);
    font.underline = flag(2);
    font.strikeOut = flag(3);
}

} // namespace vx

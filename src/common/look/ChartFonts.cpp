// Text form of chart fonts and colour names.
#include "common/look/ChartFonts.h"

#include "common/settings/Settings.h"

#include <QRegularExpression>

namespace vx
{

namespace
{

    // Pairs a colour value with its settings name; both conversions below search the table from
    // the top. Red sits in the lowest byte and blue in the third, so 0x0000FF is clRed and
    // 0xFF0000 is clBlue. Some names use the top byte too, so all 32 bits must survive a
    // conversion.
    struct NamedColor {
        WinColor value;
        const char* name;
    };

    // The colour names older settings files hold; any other colour is written in hexadecimal.
    constexpr NamedColor kNamedColors[] = {
        { 0x000000, "clBlack" },
        { 0x000080, "clMaroon" },
        { 0x008000, "clGreen" },
        { 0x008080, "clOlive" },
        { 0x800000, "clNavy" },
        { 0x800080, "clPurple" },
        { 0x808000, "clTeal" },
        { 0x808080, "clGray" },
        { 0xC0C0C0, "clSilver" },
        { 0x0000FF, "clRed" },
        { 0x00FF00, "clLime" },
        { 0x00FFFF, "clYellow" },
        { 0xFF0000, "clBlue" },
        { 0xFF00FF, "clFuchsia" },
        { 0xFFFF00, "clAqua" },
        { 0xFFFFFF, "clWhite" },
        { 0xC0DCC0, "clMoneyGreen" },
        { 0xF0CAA6, "clSkyBlue" },
        { 0xF0FBFF, "clCream" },
        { 0xA4A0A0, "clMedGray" },
        { 0x1FFFFFFF, "clNone" },
        { 0x20000000, "clDefault" },
        { 0xFF000000, "clScrollBar" },
        { 0xFF000001, "clBackground" },
        { 0xFF000002, "clActiveCaption" },
        { 0xFF000003, "clInactiveCaption" },
        { 0xFF000004, "clMenu" },
        { 0xFF000005, "clWindow" },
        { 0xFF000006, "clWindowFrame" },
        { 0xFF000007, "clMenuText" },
        { 0xFF000008, "clWindowText" },
        { 0xFF000009, "clCaptionText" },
        { 0xFF00000A, "clActiveBorder" },
        { 0xFF00000B, "clInactiveBorder" },
        { 0xFF00000C, "clAppWorkSpace" },
        { 0xFF00000D, "clHighlight" },
        { 0xFF00000E, "clHighlightText" },
        { 0xFF00000F, "clBtnFace" },
        { 0xFF000010, "clBtnShadow" },
        { 0xFF000011, "clGrayText" },
        { 0xFF000012, "clBtnText" },
        { 0xFF000013, "clInactiveCaptionText" },
        { 0xFF000014, "clBtnHighlight" },
        { 0xFF000015, "cl3DDkShadow" },
        { 0xFF000016, "cl3DLight" },
        { 0xFF000017, "clInfoText" },
        { 0xFF000018, "clInfoBk" },
    };

} // namespace

// A value in the table gives its name; any other becomes a dollar sign and eight hexadecimal
// digits, so 0x123456 is written as $00123456. stringToColor reads both forms back.
QString colorToString(WinColor color)
{
    for (const NamedColor& named : kNamedColors)
        if (named.value == color)
            return QLatin1String(named.name);
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// Accepts a table name in any letter case, hexadecimal after a dollar sign, or a decimal number.
// On failure color is left as it was.
bool stringToColor(const QString& text, WinColor& color)
{
    const QString t = text.trimmed();
    for (const NamedColor& named : kNamedColors) {
        if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            color = named.value;
            return true;
        }
    }
    bool ok = false;
    // Parsed in 64 bits so that values with the top byte set, such as $FF000005, fit before the
    // range check.
    const qint64 value = t.startsWith(QLatin1Char('$')) ? t.mid(1).toLongLong(&ok, 16) : t.toLongLong(&ok, 10);
    // The range spans signed and unsigned 32-bit numbers, because a colour may be written as a
    // negative decimal: -16777211 wraps to 0xFF000005, which is clWindow.
    if (!ok || value < INT_MIN || value > qint64(UINT_MAX))
        return false;
    color = WinColor(quint32(value));
    return true;
}

// The colour is not carried over, since a QFont has none; callers take it from the TeeFont.
QFont TeeFont::toQFont() const
{
    QFont f(name);
    // Qt refuses point sizes of zero or less, so such a size becomes 1 here. The stored size stays
    // unchanged.
    f.setPointSize(std::max(1, size));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeout);
    return f;
}

TeeFont TeeFont::fromQFont(const QFont& font, WinColor color)
{
    TeeFont t;
    t.name = font.family();
    // A font sized in pixels reports a point size of -1, and gets 8 instead.
    t.size = font.pointSize() > 0 ? font.pointSize() : 8;
    t.bold = font.bold();
    t.italic = font.italic();
    t.underline = font.underline();
    t.strikeout = font.strikeOut();
    t.color = color;
    return t;
}

// Gives, for example, "Arial", 10, [Bold|Italic], [clBlack]. Without styles the first brackets are
// empty. TextToTeeFont depends on this order and punctuation, so change the two together.
QString TeeFontToText(const TeeFont& font)
{
    QStringList styles;
    if (font.bold)
        styles << QStringLiteral("Bold");
    if (font.italic)
        styles << QStringLiteral("Italic");
    if (font.underline)
        styles << QStringLiteral("Underline");
    if (font.strikeout)
        styles << QStringLiteral("Strikeout");
    // One substitution pass: a name such as "%2" must not be taken for a place holder.
    return QStringLiteral("\"%1\", %2, [%3], [%4]")
        .arg(font.name, QString::number(font.size), styles.join(QLatin1Char('|')), colorToString(font.color));
}

// The whole text must fit the form, apart from outer spaces. The caller's font is assigned only at
// the end, so a failure leaves it untouched.
bool TextToTeeFont(const QString& text, TeeFont& font)
{
    // The name is greedy, so a name holding commas or quotes still ends at the last `", <size>, [`.
    static const QRegularExpression form(
        QString::fromLatin1(R"re(^\s*"(.*)",\s*(-?\d+),\s*\[([^\]]*)\],\s*\[([^\]]*)\]\s*$)re"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    // The pattern guarantees digits but not their range: 99999999999 matches and is still refused
    // here.
    const int size = m.captured(2).toInt(&ok);
    WinColor color = 0;
    if (!ok || !stringToColor(m.captured(4), color))
        return false;
    // A fresh font, so styles the text does not list are not inherited from the caller's.
    TeeFont result;
    result.name = m.captured(1);
    result.size = size;
    result.color = color;
    // Empty parts are skipped, so empty brackets mean no styles. Unknown style words are ignored
    // and do not fail the text.
    const QStringList styles = m.captured(3).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& s : styles) {
        const QString style = s.trimmed();
        if (style.compare(QLatin1String("Bold"), Qt::CaseInsensitive) == 0)
            result.bold = true;
        else if (style.compare(QLatin1String("Italic"), Qt::CaseInsensitive) == 0)
            result.italic = true;
        else if (style.compare(QLatin1String("Underline"), Qt::CaseInsensitive) == 0)
            result.underline = true;
        else if (style.compare(QLatin1String("Strikeout"), Qt::CaseInsensitive) == 0)
            result.strikeout = true;
    }
    font = result;
    return true;
}

// False for a missing, empty or malformed entry, with font unchanged, so a caller can fill in its
// default first and ignore the result.
bool ReadChartFont(const Settings& settings, const QString& section, const QString& key, TeeFont& font)
{
    const QString text = settings.readString(section, key, QString());
    return !text.isEmpty() && TextToTeeFont(text, font);
}

// Stores the form ReadChartFont parses, including a size of zero or less, which toQFont would
// raise to 1.
void WriteChartFont(Settings& settings, const QString& section, const QString& key, const TeeFont& font)
{
    settings.writeString(section, key, TeeFontToText(font));
}

} // namespace vx

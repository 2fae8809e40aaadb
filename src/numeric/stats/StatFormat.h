// The fixed-width text of a statistic value (the crosstab shows its statistics and probabilities with
// width 9 and 3 decimals) and the two padding routines.
#pragma once

#include <QChar>
#include <QString>

namespace vx
{

struct StatFormat {
    // Removes the 0 before the decimal separator of values between -1 and 1 (".500").
    bool dropLeadingZero = false;
    // The separator of the reader's locale (the text is shown, never read back).
    QChar decimalSeparator = QLatin1Char('.');
};

// The value as a right-aligned text of at least width characters: fixed notation with the decimals,
// fewer decimals for large values that do not fit, a short scientific form for values that still do
// not; width blanks for SystemMissing. FormatStatValue(9, 3, 0.12345) is "    0.123".
QString FormatStatValue(int width, int decimals, double value, const StatFormat& format = {});
// The text with blanks appended up to width, then cut to width.
QString PadToWidth(const QString& text, int width);
// A text of exactly width characters: the first width characters of a longer text, or the text
// preceded by blanks.
QString RightAlign(const QString& text, int width);

} // namespace vx

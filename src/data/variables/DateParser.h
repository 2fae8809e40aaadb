// The free-form date and time reader of "String to Date": a date, with an optional time of day, read
// out of texts such as "March 5, 2008", "5/3/08 10:30 PM", "2008-03-05", "12 janvier 2010" or
// "15 de marzo de 2008". It knows month names in English, French and Spanish and those of the program's
// locale (QLocale()), ordinal day words, a two-digit year pivot (30 and below are 20xx), and takes the
// preferred order of month, day and year from its caller. Also the program's date scale: days since
// 30 December 1899, the time of day as the fraction.
#pragma once

#include <QDateTime>
#include <QString>

namespace vx
{

enum class DateOrder { MDY = 0, DMY = 1, YMD = 2 };

// The date and time of the text on the date scale; false when the text holds no date (or a time alone
// that is midnight). A text that is only a time of day ("10:30", "5", "9:15 PM") gives that time on day 0.
// Filler words ("OF", "DAY", "JOUR", "DE") between the parts are passed over.
bool ExtractDate(const QString& text, DateOrder order, double* value);

// The date scale and back, to the millisecond (before day 0 the whole part is the day and the fraction,
// taken without its sign, the time of day).
double DateTimeToScale(const QDateTime& dateTime);
double DateToScale(const QDate& date);
QDateTime ScaleToDateTime(double value);

} // namespace vx

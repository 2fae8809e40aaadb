// What a spreadsheet's number format code shows: a date, a time of day, both, or a plain number. The
// .xlsx and .xls readers write a number in such a format as a date or time text.
#pragma once

#include <QStringView>

namespace vx
{

// Whether a number format code shows a date or a time, read as the spreadsheet program reads it: the
// day, month, year, hour and second codes in any letter case, outside quoted text, characters escaped by
// "\\", the characters after "_" and "*", and bracketed colours, conditions and locales; the elapsed
// times "[h]", "[mm]" and "[ss]" count. "General" holds none.
bool IsDateFormatCode(QStringView code);

enum class DateFormatKind { None, Date, Time, DateTime };

// Which parts of a moment a format code shows, for a code IsDateFormatCode takes as a date or time (None
// otherwise): the day, month or year make a Date, hours, minutes, seconds, elapsed times or AM/PM a Time.
// "m" is the minute next to an hour before it or a second after it, the month elsewhere.
DateFormatKind DateFormatCodeKind(QStringView code);

} // namespace vx

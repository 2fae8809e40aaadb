// RIS reference files (tagged lines, one record per reference) as the import table of a new project:
// a first pass finds the categories present and how wide their values are, the second writes the cases.
#pragma once

#include "common/files/ReadLimits.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace vx
{

// The 21 categories (numbered from 1): the label (its first two characters, "A-", are the category's
// letter and not shown), the variable name and the tags that feed it.
struct RisCategory {
    int number = 0;
    QString label;
    QString variable;
    QStringList tags;
    bool startsAsNumber = false;
};
const QList<RisCategory>& RisCategories();
inline constexpr int kRisCategoryCount = 21;
namespace RisCat
{
    inline constexpr int Authors = 1, StartPage = 6, EndPage = 7, PubYear = 8, Abstract = 9;
}

// The category a tag feeds (1 to 21), 0 for none.
int RisCategoryOfTag(const QString& tag);
// A tag line: "  -" within the first five characters, or a blank as the third character.
bool IsRisTagLine(const QString& line);
// A record end: "ER  -" as the first five characters, or the trimmed line "ER".
bool IsRisRecordEnd(const QString& line);
// The value of a tag line: the first three characters removed, then leading blanks and hyphens, trimmed.
QString StripRisTag(const QString& line);

// What the first pass learnt: the categories present (in category order), and per category (index
// 1 to 21) the longest value in bytes of UTF-8 and whether all its values are integers.
struct RisScan {
    QList<int> present;
    std::array<int, kRisCategoryCount + 1> longest {};
    std::array<bool, kRisCategoryCount + 1> number {};
    qint64 lines = 0;
};

// The lines of a RIS file: UTF-8 (a byte-order mark is dropped), else Windows-1252; CR LF, CR or LF. A
// file larger than largestFile is refused with *error naming it.
bool ReadRisLines(const QString& path, QStringList& lines, QString* error, qint64 largestFile = ReadLimits().fileBytes);
// The first pass over the lines.
RisScan ScanRisLines(const QStringList& lines);

struct RisChoice {
    QList<int> categories; // the checked categories, in list order
    bool pubYearAsDate = false;
    bool mergePages = false; // both page categories become one text field PAGES
};
// The second pass: writes tableBase + ".dbf" and its ".STR". A record after the last record end is
// written as well. progress (when set) gets the percentage of lines done at most every 300 ms. False
// with *error (nothing left behind).
bool WriteRisTable(const QStringList& lines, const RisScan& scan, const RisChoice& choice, const QString& tableBase,
    QString* error, const std::function<void(double percent)>& progress = {});

// The publication year of a value "2005/03/12/": year, month and day read as integers (at most 2200, 12
// and 31); a missing or unreadable part gives year 0, month 1, day 1.
void SplitRisDate(const QString& value, int& year, int& month, int& day);

} // namespace vx

// Texts into numbers or dates and documents into texts ("String to Numeric", "String to Date",
// "Document to String") and the destination check of "Extract Document". Numbers are read with the
// thousands and decimal separators chosen (by default the program locale's), so "$1,500" is 1500 where
// the point is the decimal mark.
#pragma once

#include "data/variables/ConversionDestination.h"
#include "data/variables/DateParser.h"

#include <QString>

namespace vx
{

enum class ThousandsMark { Space, Comma, Any };
enum class DecimalMark { Point, Comma, Any };
struct NumberMarks {
    ThousandsMark thousands = ThousandsMark::Comma;
    DecimalMark decimal = DecimalMark::Point;
    QString ignored = QStringLiteral("$%€¢£¥"); // left out at both ends of a word
};
// The marks of the program's locale (QLocale()).
NumberMarks LocaleNumberMarks();

// The number of a text: the first blank-separated word that reads as a number once the ignored
// characters are taken from its ends; false when no word does. "12 345" is one word when the thousands
// mark is Space or Any.
bool NumberOfText(const QString& text, const NumberMarks& marks, double* value);

// Where a text conversion stores its result.
struct TextConversionTarget {
    bool inPlace = false;
    QString destination; // checked by the destination rules; replaced at its place when it exists
};

// "String to Numeric": integers rounded (halves to the even neighbour) or floating point. In place, when
// numbers are found in at most 90 % of the non-empty texts, asks "%d number(s) found out of %d string(s)."
// and whether to go on. False when declined or nothing was done.
bool StringToNumeric(DataModule& dm, ProjectState& project, const QString& source, bool integer,
    const NumberMarks& marks, const TextConversionTarget& target);

// "String to Date": the texts (of a nominal source, its labels) read by the date reader in the order given,
// as dates or dates and times. In place the same 90 % question is asked.
bool StringToDate(DataModule& dm, ProjectState& project, const QString& source, DateOrder order, bool withTime,
    const TextConversionTarget& target);

// "Document to String": the plain text of each document (the text options' ignored parts removed), in a
// character column of maxLength characters, or, with 0, as long as the longest text. At most 254 either
// way; the texts cut are counted and told. Into a new variable control characters become blanks, runs of
// blanks one, the ends trimmed; in place line breaks stay.
bool DocumentToString(
    DataModule& dm, ProjectState& project, const QString& source, int maxLength, const TextConversionTarget& target);
// The longest plain text of the documents, 1 to 254.
int LongestDocumentText(DataModule& dm, const QString& source);

// "Extract Document": "Invalid variable name" and "Cannot store documents in variable %s" refuse a name,
// as does No to "Do you want to overwrite NAME?" for an existing document variable (the dialog stays open).
DestinationCheck CheckDocumentDestination(DataModule& dm, const QString& typed);

} // namespace vx

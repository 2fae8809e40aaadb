// The conversions of "Variable Transformation" between numbers, nominal codes, strings, documents and
// dates, by code: 1 Float to Integer, 2 Integer to Float, 3 to Nominal/Ordinal, 4 Nominal to String,
// 5 String to Document, 6 Float to String, 7 Integer to String, 8 Date to String, 10 Float to Date,
// 11 Integer to Date, 12 Float to Date & Time. In place or into a new variable, one rule for both: a
// missing value stays missing, numbers become days by truncation, nominal codes follow the order of the
// values (numbers by value, dates by date, texts alphabetically or in the order given). Values a column
// cannot hold are counted and reported once; texts cut to a character column's 254 characters too.
#pragma once

#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;

// The target as the dialog's title names it ("Integer", "Float", "Nominal/Ordinal", "String",
// "Document", "Date", "Date && Time").
QString ConversionTargetTitle(int code);
// Codes 6, 7 and 8 only make a new variable.
bool ConversionInPlaceAllowed(int code);
// The target column's definition for the source (a labelled integer becomes a string as wide as its
// longest label entry less 4, at least 4, at most 254).
QString ConversionTargetDefinition(DataModule& dm, const QString& source, int code);
// The distinct trimmed texts of the source for code 3 (letter case ignored, the form met first kept),
// in code order: numbers by value (texts that are no number first), dates by date, texts alphabetically.
QStringList NominalTexts(DataModule& dm, const QString& source);

struct ConversionRequest {
    QString source;
    int code = 0;
    bool inPlace = false;
    QString destination; // with inPlace false: the new variable (checked by the destination rules)
    bool truncate = false; // code 1: truncate instead of rounding halves to the even neighbour
    QStringList nominalOrder; // code 3: the texts in code order (empty: NominalTexts)
};

struct ConversionOutcome {
    qint64 converted = 0;
    qint64 refused = 0; // values the new column could not hold: left empty
    qint64 cut = 0; // texts cut to the column's width
};

// Carries out the conversion in the open project table (filter and sort order off for the work, the
// table reopened, label records and side files written). Refused values and cut texts are reported in one
// message. Table errors reach the caller.
ConversionOutcome ConvertVariable(DataModule& dm, ProjectState& project, const ConversionRequest& request);

} // namespace vx

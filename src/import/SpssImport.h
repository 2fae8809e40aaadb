// An SPSS data file (.sav, compressed or not, and .zsav) as the import table of a new project: one
// field per variable, the value labels in the ".VLB", variable labels and user-missing values in the
// ".STR" beside it.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

namespace vx
{

struct SpssVariable {
    QString name;
    QString label;
    QString format; // the print format as written ("F8.2", "DATE11", "A300")
    QString labelSet; // the name of its value-label set, empty when none
    bool isString = false;
    int width = 0; // bytes of a string variable in the file
    // The discrete user-missing values (at most three): numbers in C notation, or the texts of a string
    // variable (without their trailing blanks).
    QStringList missingValues;
    // The user-missing ranges of a number variable ("7 THRU 9", "LO THRU 0"), ends included.
    QList<QPair<double, double>> missingRanges;
};

struct SpssData {
    QList<SpssVariable> variables;
    // Value labels by set name, in file order: the value as the ".VLB" writes it (a number in C
    // notation, or a string value without its trailing blanks) and its label.
    QHash<QString, QList<QPair<QString, QString>>> labelSets;
    // One list per case, one value per variable: a null QVariant for system-missing, else a double or
    // a QString (UTF-8 decoded).
    QList<QVariantList> cases;
};

// Reads the whole file from the device (which must be open and seekable). False with *error when the
// bytes are no SPSS data file the reader understands.
bool ReadSpssData(QIODevice& device, SpssData& data, QString* error);

// The kind of field a variable's print format asks for: dates ("DATE", "ADATE", "DATETIME", ...)
// are days, every other numeric format a number, "A" formats texts.
bool IsSpssDateFormat(const QString& format);
// The decimals of a print format ("F8.2" -> 2; none -> 0).
int SpssFormatDecimals(const QString& format);

// Writes tableBase + ".dbf", ".VLB" and ".STR". Numbers whose format has no decimals and whose values
// are all whole 32-bit numbers become integer fields, other numbers doubles, dates days, texts up to
// 254 bytes text fields and longer texts documents. System-missing values leave fields empty;
// user-missing values keep their value and are listed as the variable's missing values. False, with
// *error, when the file cannot be read or the table not written; nothing is left behind then.
bool ImportSpssFile(const QString& path, const QString& tableBase, QString* error);

} // namespace vx

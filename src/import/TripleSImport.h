// Triple-S surveys: an XML definition of the variables of a fixed-column data file, as the import table
// of a new project with value labels.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

struct TripleSVariable {
    QString name;
    QString label;
    QChar type; // S single, M multiple, Q quantity, C character, L logical, X multiple spread
    int start = 0; // columns from 1
    int finish = 0;
    int size = 0;
    QStringList codes; // code TAB label
    QString rangeFrom, rangeTo;
    int subfields = 0;
    int subfieldWidth = 0;
};

struct TripleSDefinition {
    QList<TripleSVariable> variables;
    QString dataFile; // empty when there is none
    // The file the record's "href" names when it lies outside the definition's folder and no file of
    // its name is there: not read (the user chose the definition, not that file), only told.
    QString outsideDataFile;
};

// Reads a definition's text. False with *error ("This is not a valid Triple-s file") without "<sss ".
// folder: where a relative "href" of the record and the ".ASC"/".DAT" beside the definition are looked
// for (definitionPath names the definition file).
bool ParseTripleS(const QString& text, const QString& definitionPath, TripleSDefinition& definition, QString* error);

// The checks of the variables: one message a line (the upper-cased name and what is wrong); empty when
// all is well. Single variables are moved to their last columns and spread subfield widths completed.
QStringList CheckTripleSVariables(QList<TripleSVariable>& variables);

// Element text with its entities: "&apos;", "&quot;", "&gt;", "&lt;", "&amp;", "<br/>" as CR LF, and
// "&#NNN;" / "&#xHH;" as the character ("?" above 255).
QString UnescapeTripleSText(QString text);

// The field name of a variable: upper case, leading non-letters removed (while two or more remain),
// other characters than 0-9, A-Z and "_" become "_", at most 10 characters.
QString MakeSssFieldName(const QString& name);

// Reads the definition file and its data file and writes tableBase + ".dbf", ".STR" and ".VLB". False
// with *error (the check messages, one a line) when the definition is refused or the table cannot be
// made; nothing is left behind then.
bool ImportTripleSFile(const QString& definitionFile, const QString& tableBase, QString* error);

} // namespace vx

// Post-processing script files (".wscr"): the parameter definitions, the description, the data request
// and the language in a header, then the script; and the assignment lines that hand the parameters'
// values to a Python or R script as literals of that language.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// One parameter: a "#VAR " line of the file and a row of the script editor's grid.
struct ScriptParameter {
    QString variable; // letters, digits and "_"; empty for a section
    QString type; // "Integer", "Floating point", "String", "Boolean", "List", "Section", "Project variable"
    QString prompt; // the prompt, "|" and the description ("^n" for line breaks)
    QString options;
    QString value; // the value given at the last run
    bool operator==(const ScriptParameter&) const = default;
};

struct ScriptFile {
    QList<ScriptParameter> parameters;
    QString description; // each line followed by a line break
    QString dataRequest; // seven characters (see ScriptDataRequest)
    QString language; // "Python", "R" or "Stata"; empty reads as Python
    QStringList script;
    bool operator==(const ScriptFile&) const = default;
};

// Reads the lines of a script file. The header is the run of lines at the top that hold one of the
// markers "#VAR ", "#DESC ", "#DATA ", "#TYPE "; one empty line after it is dropped; the rest is the
// script, whatever it holds (a marker inside the script is script text).
ScriptFile ParseScriptFile(const QStringList& lines);
// The lines of the file: parameters, description, data request, language, an empty line, the script.
QStringList FormatScriptFile(const ScriptFile& file);

// The five fields of a parameter as one TAB-delimited text, and back: a field holding a blank, a
// double quote or a TAB is enclosed in double quotes with inner quotes doubled.
QString JoinDelimited(const QStringList& fields, QChar delimiter);
QStringList SplitDelimited(const QString& text, QChar delimiter);

enum class ScriptLanguage { Python, R, Other };
ScriptLanguage ScriptLanguageOf(const QString& language); // by the first letter; empty is Python

// The assignment of a parameter's value in the language: strings, lists and project variables as
// escaped string literals (quotes, backslashes and line breaks arrive unchanged), numbers only when
// they are numbers, Booleans as True/False (Python) or TRUE/FALSE (R). Empty for a section or a
// parameter without a name; false with *error ("Value of x is not a number") when the value does not fit.
bool ScriptAssignment(const ScriptParameter& p, ScriptLanguage language, QString* line, QString* error);

// A string literal of the language that reads back as `text`.
QString ScriptStringLiteral(const QString& text, ScriptLanguage language);

} // namespace vx

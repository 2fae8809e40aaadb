// Field-definition texts, the pending list of new columns, variable names, and the changes of the
// project table's structure: add, drop, change and reorder columns, rename, clear, create and delete.
#pragma once

#include "common/environment/ProjectState.h"

#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
class VfpTable;
struct ProjectVariables;

// Most columns a table of the program may have.
constexpr int kMaxTableVariables = 2030;

// A list of pending field definitions ("NAME,TYPE,length,decimals[,NULL];" each), as the project keeps
// in PendingFieldDefinitions: emptied, added to, counted.
bool ClearFieldDefinitions(QString& definitions);
void AddFieldDefinition(QString& definitions, const QString& name, const QString& type, int length, int decimals);
int CountFieldDefinitions(const QString& definitions);
// Creates a new table file from the pending definitions (replacing a table of that name and its side
// files) and empties the list. False when more than kMaxTableVariables are pending: the caller says "Too
// many variables - maximum 2030".
bool CreateTableFromDefinitions(QString& definitions, VfpTable* table, const QString& path, bool keepOptionsFile);

// "NAME," and the definition of a new column of the type letter.
QString FieldDefForTypeLetter(const QString& name, const QString& letter, int length, int decimals);
// Adds a column of the type letter to the closed project table.
void AddVariableByTypeLetter(
    DataModule& dm, const QString& tablePath, const QString& name, const QString& letter, int length, int decimals);
// The definition (without name) of an existing column of the project table; empty for an unknown type.
QString GetFieldDefinition(DataModule& dm, const QString& name);
// The image test of a binary column by its variable's kind byte: 1 image (kind 10), 0 not an image (kind 1,
// or no variable record); kinds 0 and 2 are decided by the "IMG=" mark of the current value and the answer
// is remembered as kind 10 or 1; -1 for any other kind. Table errors reach the caller.
int ImageTestByVariableKind(ProjectVariables& variables, VfpTable& table, int index, const QString& name);
bool IsImageField(ProjectVariables& variables, VfpTable& table, const QString& name);
bool IsBinaryField(ProjectVariables& variables, VfpTable& table, const QString& name);

// Any text made a variable name: upper case, a letter first, A-Z, 0-9 and "_", at most 10 characters.
QString SanitizeVarName(const QString& text);
// Checks a name typed by the user and makes it unique among the project's variables with a number.
bool ValidateNewVarName(const ProjectVariables& variables, QString& name);

// Renames a variable in the ".VLB" beside the table and in the closed project table.
void RenameVariableInFiles(DataModule& dm, const QString& tablePath, const QString& oldName, const QString& newName,
    const QString& definition);
// Reorders the project table's columns to the order given (names; "R3C_N0" always stays first).
void ApplyVariableOrder(DataModule& dm, const QStringList& chosenOrder);
// Clears integer and float columns named in the entries (the name is the first TAB field) in every record.
void ClearVariableValues(VfpTable& table, const QStringList& entries);
// The same for the project table from ";"-separated field-definition texts.
void ClearVariablesFromList(DataModule& dm, const QString& text);
// Deletes a table file and its side files (".WPJ" too unless asked to keep it).
void DeleteTableFiles(const QString& path, bool keepOptionsFile);

} // namespace vx

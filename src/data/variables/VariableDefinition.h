// New variables of the open project ("Variable Definition"): the pending list with its type texts,
// the name rules and reserved words, the value editor's cleaning of label lines, and the creation of
// every pending variable in one restructuring of the project table, empty in every case, with its
// description, decimals, labels or label link in the variable list and its side files.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;

enum class NewVariableKind { Nominal, Integer, Float, Date, DateTime, Boolean, String, Document };

struct PendingVariable {
    QString name; // as typed: upper case, at most 10 characters
    NewVariableKind kind = NewVariableKind::Integer;
    QString description;
    // Nominal: the labels, one a line (CR LF), or "@" and the name of the variable whose labels it
    // shares. Float: the decimals. String: the length. Otherwise empty.
    QString parameter;
};

// The marker of a label link in PendingVariable::parameter.
inline constexpr QChar kLabelLinkMarker = u'@';

// The grid's type text: "Nominal/Ordinal", "Integer", "Float (2)", "Date", "Date & Time", "Boolean",
// "String (10)", "Document".
QString NewVariableTypeText(NewVariableKind kind, const QString& parameter);
// The table's type letter, length and decimals of a pending variable.
void NewVariableField(const PendingVariable& v, QString& letter, int& length, int& decimals);

// The 61 words a variable may not be named (letter case ignored).
bool IsReservedVariableName(const QString& name);
// Why a name cannot be added ("Variable name already exists", "Variable name contains illegal
// characters", "<NAME> is a reserved word. Please use another name!"); empty when it can.
QString RefuseNewVariableName(const QString& name, const QList<PendingVariable>& pending, const QStringList& tableFields);
// The typing filter of the name box: whether a character may be typed at that position.
bool AcceptNameCharacter(QChar c, int position);

// The value editor's lines on OK: blanks trimmed, empty lines and lines repeated without regard to
// letter case dropped (the first stays), in order.
QStringList CleanValueLines(const QString& text);

// Creates the pending variables in the open project table (table mode): one restructuring, every
// case emptied, then the variable records (description; decimals; labels numbered from 1 or the
// link) and both side files. The table is reopened. Table errors reach the caller.
void CreatePendingVariables(DataModule& dm, ProjectState& project, const QList<PendingVariable>& pending);

} // namespace vx

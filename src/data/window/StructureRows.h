// The rows of the data window's structure grid: one per variable of the open project except the case
// identifier, with its type word, short description, missing values and value labels; and the lists
// the window hands on (text and related variables of Choose Variables, the weight variables).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

class RecordSource;
struct ProjectVariables;
struct VariableInfo;

struct StructureRow {
    QString name;
    QString type; // "String", "Integer", "Nominal", "Boolean", "Float", "Date", "Date time", "Document"
    QString description;
    QString missing; // the non-empty missing values through their labels, joined by "; "
    QString labels; // the value labels (own, else the linked variable's), joined by "; "
};

// The type word of the structure grid; "Nominal" for an integer with value labels of its own.
QString structureTypeWord(int fieldType, bool ownValueLabels);
// The label part of a label line "1 = 'Male'": between the first "'" and the last character.
QString labelOfLine(const QString& line);
// The rows of the variables (in their order) as the record source types them.
QList<StructureRow> structureRows(RecordSource& records, const ProjectVariables& variables);

// The Choose Variables lists: string, document and memo variables that are not images are text
// variables; every other one (images too) is a related variable.
void splitVariablesForChoice(RecordSource& records, const QList<VariableInfo>& variables, QStringList& textVariables,
    QStringList& relatedVariables);
// "None" followed by every integer and float variable of the source.
QStringList weightVariableList(RecordSource& records);

} // namespace vx

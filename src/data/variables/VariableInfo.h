// The program-wide variable list of the open project and its two side files: the variable-structure
// file ".STR" (descriptions, display decimals, flags, missing values, label links, formulas) and the
// value-labels file ".VLB". The sibling programs read and write the same files, so the layouts are fixed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vx
{

// One variable of the open project. The numbers after the fields are their ".STR" columns.
struct VariableInfo {
    QString name; // 1
    int fieldType = 0; // the data module's type code; not stored
    int flagA = 0; // 2, carried through unchanged (1 for a variable created in this session)
    int readOnly = 0; // 3
    int width = 0; // 4, string width chosen by the resize command
    int decimals = 0; // 5, display decimals of a float; for a binary column 10 image, 1 document, 0/2 unknown
    QString missing1; // 6
    int flagB = 1; // 7, carried through
    QString missing2; // 8
    int flagC = 1; // 9, carried through
    QString missing3; // 10
    int linkTo = -1; // 11, position of the variable whose value labels this one uses
    int reservedNumber = 0; // 12, carried through
    QString reservedText; // 13, carried through
    QString shortDescription; // 14
    QString formula; // 15
    QString longDescription; // 18, may hold line breaks and TABs
    QStringList valueLabels; // "1 = 'Yes'"; a label starting with "*" is hidden but keeps its code taken
};

struct ProjectVariables {
    // The variables of the open project in column order; link indexes are positions in it.
    QList<VariableInfo> VariableList;
};

class DataModule;
struct ProjectState;

// A ".STR" column that should hold an integer does not, or a side file cannot be written.
class VariableFileError : public std::runtime_error
{
public:
    explicit VariableFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// Rebuilds VariableList for the table's field names (in column order) from the ".STR" and, in the
// table mode, the ".VLB" beside the data file; in the Stata mode labels come from the Stata file.
// Field types come from the data module. Throws VariableFileError for a bad integer column.
void LoadVariableInfo(DataModule& dm, const QString& dataFile, const QStringList& fieldNames);
// LoadVariableInfo with DataFileName and the project's field names.
void LoadMainTableVariableInfo(DataModule& dm, const ProjectState& project);
// Writes the ".STR" of DataFileName from VariableList; sets ProjectFilesChanged. Throws VariableFileError.
void SaveVariableStructure(const ProjectVariables& variables, ProjectState& project);
// Writes the ".VLB" of DataFileName from VariableList; sets ProjectModified. Throws VariableFileError.
void SaveValueLabelsFile(const ProjectVariables& variables, ProjectState& project);

// Position of the first variable with exactly this name (case-sensitive); -1 when absent.
int FindVariableIndex(const ProjectVariables& variables, const QString& name);
// The record itself, or nullptr. The pointer is valid until the list changes.
VariableInfo* FindVariableInfo(ProjectVariables& variables, const QString& name);
const VariableInfo* FindVariableInfo(const ProjectVariables& variables, const QString& name);

// The long-description coding of ".STR" column 18 (also used for the "File desc" option): every CR LF
// becomes the marker U+2020 (byte 0x86 in the file), every other TAB U+001A, every lone CR or LF the
// marker. Decoding turns the marker (and U+0086) back into CR LF and U+001A into TAB.
QString EncodeStrText(const QString& text);
QString DecodeStrText(const QString& text);

// ---- The file formats on their own (the loaders above and the fuzz targets use them) ----

// One ".STR" line (without its line end) decoded: UTF-8, or Windows-1252 when the line is not UTF-8;
// a byte 0x86 that is not part of a UTF-8 character is the line-break marker.
QString DecodeStrLine(const QByteArray& line);
// The lines of a ".STR" file's contents.
QStringList ParseStrFile(const QByteArray& contents);
// Applies one ".STR" line to a record: every non-empty column is taken. Throws VariableFileError.
void ApplyStrLine(const QString& line, VariableInfo& info);
// One ".STR" line for a record, and a whole file's bytes (CR LF after each line).
QString FormatStrLine(const VariableInfo& info);
QByteArray FormatStrFile(const QList<VariableInfo>& list);

// The value labels of ".VLB" lines for each record that does not link to another (table mode rules).
void ApplyValueLabelLines(const QStringList& lines, QList<VariableInfo>& list);
// The ".VLB" lines for the list (the final empty line included).
QStringList FormatValueLabelLines(const QList<VariableInfo>& list);

} // namespace vx

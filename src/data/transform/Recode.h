// Recoding the values of one variable: rules "old -> new" applied in place or into a new variable. New
// values that are words (or a labelled source) make a categorical integer variable whose categories are
// numbered from 1 and labelled with the texts.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vx
{

class DataModule;
struct ProjectState;
class WorkReporter;

inline const QString kRecodeMissing = QStringLiteral("<missing>");
inline const QString kRecodeArrow = QStringLiteral(" -> ");

struct RecodeRule {
    QString from;
    QString to;
};
// "old -> new" split at the arrow.
RecodeRule ParseRecodeRule(const QString& line);

// The source: its field type and labels, read from the data module and the variable list.
struct RecodeSource {
    QString name;
    bool labelled = false; // an integer variable with value labels (its own or linked)
    bool numeric = false; // integer or floating point, and not labelled
    bool floating = false;
    int fieldSize = 10;
    QList<QPair<QString, QString>> labels; // code, label (hidden labels included)
};
RecodeSource ReadRecodeSource(DataModule& dm, const QString& name);

// The values offered: a labelled source's visible labels in the order of its set (a labelled "FILE"
// sorted), otherwise the distinct value texts of every case (numeric sources sorted as numbers), then
// "<missing>". Reading the cases shows the reporter's progress.
QStringList RecodeValueList(
    DataModule& dm, const ProjectState& project, const RecodeSource& source, WorkReporter& reporter);

// The categories of a nominal recode: the values left unrecoded, then the new values, without
// "<missing>"; code k for category k (from 1). The mapping takes texts, letter case ignored, to a code;
// "<missing>" as an old text stands for an empty value and the missing codes; 0 maps to empty.
struct NominalRecode {
    QStringList categories;
    QHash<QString, int> codes; // lower-case text -> code, 0 for "make it missing"
};
NominalRecode BuildNominalRecode(const QStringList& remaining, const QStringList& newValues, const QList<RecodeRule>& rules);

// Whether the recode is nominal: a labelled source always; a numeric source when a new value (other than
// "<missing>") is no number; any other source never.
bool IsNominalRecode(const RecodeSource& source, const QList<RecodeRule>& rules);

// Applies the rules: target is the source itself or another (existing) variable. Returns the cases
// changed. A nominal recode visits every case with the filter off and writes the labels; a value recode
// visits the cases the filter lets through. The visit shows the reporter's progress "Recoding".
int ApplyRecode(DataModule& dm, ProjectState& project, const RecodeSource& source, const QString& target,
    const QList<RecodeRule>& rules, const QStringList& remaining, const QStringList& newValues, bool nominal,
    WorkReporter& reporter);

} // namespace vx

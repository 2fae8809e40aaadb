// Storing classification results as variables of a data file: the names and descriptions of the new
// variables, the question asked before storing, and the lines of the side files for a new variable.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vx
{

// "Do you want to create 1 new variable?", "... create 2 new variables and overwrite 1 existing variable?",
// "... overwrite 2 existing variables?".
QString StoreQuestion(int newCount, int existingCount);

// One variable to store: the predicted class (scoreIndex -1, an integer of width 4) or the score of the
// class at scoreIndex in the classifier's sorted order (a double of width 8).
struct StoredVariable {
    QString name;
    int scoreIndex = -1;
    QString description;
    bool prediction() const { return scoreIndex < 0; }
    QString typeLetter() const { return prediction() ? QStringLiteral("I") : QStringLiteral("B"); }
    int width() const { return prediction() ? 4 : 8; }
    // A score keeps the 4 decimals the result grid shows it with: with none, the data window and the
    // delimited exports would show 0 or 1 for a score of 0.9364.
    int decimals() const { return prediction() ? 0 : 4; }
};

// The variables to store: the prediction named predictionName ("Prediction of <variable>") when it is not
// empty, then with a prefix one score per class, prefix + 1, prefix + 2... ("Score for <class label>").
QList<StoredVariable> PlanStoredVariables(
    const QString& predictionName, const QString& scorePrefix, const QString& variable, const QStringList& classLabels);

// The variable-definitions line: name, TAB, type letter, TAB, width, TAB, description, CR LF.
QString DefinitionLine(const StoredVariable& v);

// The structure-file line of a new field of a project table, with its display decimals.
QString StructureLine(const QString& name, const QString& description, int decimals);

// A name the save dialog accepts as it is typed: upper case letters, digits and "_", cut to maxLength.
QString CleanTypedName(const QString& text, int maxLength);

} // namespace vx

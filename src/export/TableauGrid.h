// The table of cases the Tableau export hands over: the chosen project variables, then per included item
// its frequency, occurrence, percent of all words or TF*IDF, or for multinomial case occurrence the texts
// of the items each case holds.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vx
{

class ScriptRunData;

struct TableauGridSettings {
    int typeOfData = 0; // 0 frequency, 1 case occurrence, 2 percent of all words, 3 TF*IDF
    bool multinomial = false; // case occurrence only
    int nbVar = 3;
    QString prefix = QStringLiteral("CODES");
    QStringList variables; // project variables first (their values' labels)
};

// Row 0 holds the column names; one row per analysed case in ascending case number. progress is called
// with the share of cases done and answers false to stop (an empty grid then).
QList<QStringList> BuildTableauGrid(ScriptRunData& data, const TableauGridSettings& settings,
    const std::function<bool(double share)>& progress = {});

} // namespace vx

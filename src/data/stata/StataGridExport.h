// Saving a grid of texts (row 0: the column titles) as a Stata file: a storage type is inferred for every
// column from its cells, short lists of repeated texts become labelled numbers, then the rows are written.
#pragma once

#include "data/stata/StataLayout.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

class StataFile;

class StataGridExport
{
public:
    // file writes the new file (whatever it held is closed); its ErrorString says why a save failed,
    // and its message handler and locale serve the export.
    explicit StataGridExport(StataFile& file)
        : m_file(file)
    {
    }

    bool save(const QList<QStringList>& grid, const QString& fileName, int maxFixedWidth, int releaseGroup);

private:
    // What the cells of one column tell.
    struct Column {
        int kind = kStataByte; // until a cell says more
        int width = 0;
        QMap<QString, QString> distinct; // case-folded text -> the text as first met, in sorted order
        int nonEmpty = 0;
        int decimals = 0;
        QString name;
        bool labelled = false;
        QHash<QString, int> codes; // labelled columns: case-folded text -> value
    };

    void inferColumns(const QList<QStringList>& grid);
    void inferColumn(const QList<QStringList>& grid, int c);
    void classifyTextCell(Column& col, const QString& cell);
    void labelRepeatedTexts(const QList<QStringList>& grid, int c);
    void declareVariables(int maxFixedWidth, int releaseGroup);
    void nameLabelSets();
    bool writeRows(const QList<QStringList>& grid);

    StataFile& m_file;
    std::vector<Column> m_columns;
};

} // namespace vx

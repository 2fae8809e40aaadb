// The rows of the KWIC grid. A row keeps where its hit lies (case, document variable, positions); the
// document texts of the cases with hits are kept once each, and the context cells are cut from them
// when a cell is read, so that 300,000 rows cost a few bytes each. Other windows read the cells through
// cell(), in the grid's fixed layout.
#pragma once

#include "kwic/KwicContexts.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx
{

struct KwicRow {
    qint32 record = 0; // the case number
    qint32 start = 0; // 1-based first character of the hit in the document's plain text
    qint32 end = 0; // 1-based last character
    quint8 variable = 0; // 1-based document variable
};

class KwicTable
{
public:
    // Grid columns: 0 "CASENO", 1 left context, 2 "KEYWORD", 3 right context, 4 .. 3+k the independent
    // variables, 4+k "VARIABLE" when several document variables are analysed.
    void setVariables(const QStringList& textVariables, const QStringList& independentVariables);
    const QStringList& textVariables() const { return textVariables_; }
    const QStringList& independentVariables() const { return independentVariables_; }
    bool hasVariableColumn() const { return textVariables_.size() > 1; }
    int columnCount() const;
    // The column's name as files and other code read it: "CASENO", a variable's name...
    QString header(int column) const;
    // The column's heading as the grid shows it: the fixed names in the interface's language, the
    // variables' names as they are.
    QString caption(int column) const;

    void setContextOptions(const ContextOptions& options) { contexts_ = options; }
    const ContextOptions& contextOptions() const { return contexts_; }

    // Empties the rows and the stored texts.
    void clear();
    bool hasDocument(qint32 record, int variable) const;
    void addDocument(qint32 record, int variable, const QString& text);
    const QString& document(qint32 record, int variable) const;
    void setCaseValues(qint32 record, const QStringList& values);
    void appendRow(const KwicRow& row) { rows_.push_back(row); }
    // Keeps the rows in this order of their current indexes.
    void reorder(const std::vector<int>& order);

    int rowCount() const { return int(rows_.size()); }
    const KwicRow& row(int i) const { return rows_[size_t(i)]; }
    // The cells of data row i (0-based).
    QString keyword(int i) const;
    QString left(int i) const;
    // The whole text before the hit (its left context is cut from this).
    QStringView before(int i) const;
    QString right(int i) const;
    QString value(int i, int independent) const;
    QString variableName(int i) const;
    // A cell in grid coordinates: row 0 is the header row, data rows from 1.
    QString cell(int column, int gridRow) const;

private:
    static quint64 key(qint32 record, int variable) { return (quint64(quint32(record)) << 8) | quint8(variable); }
    QStringList textVariables_;
    QStringList independentVariables_;
    ContextOptions contexts_;
    std::vector<KwicRow> rows_;
    QHash<quint64, QString> documents_;
    QHash<qint32, QStringList> values_;
};

} // namespace vx

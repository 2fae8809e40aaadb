// The case grid's model: the open project's cases as rows and its variables (without the case
// identifier "R3C_N0") as columns, read from the data module on demand. Rows follow the cases the data
// module visits (sort index and case filter respected); only the rows being drawn are read, a screenful
// at a time, and kept in a small cache. Display texts are value labels and the document markers; edits
// turn labels into their codes, a cleared cell into null, and a text the column cannot hold is refused
// with a message, the stored value kept.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace vx
{

class DataModule;
struct ProjectState;

class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    DataGridModel(DataModule& dm, ProjectState& project, QObject* parent = nullptr);

    // Reads the columns and the case order again (after opening, a restructure, a filter or a sort).
    void reload();
    // Forgets the cached rows (after an edit elsewhere).
    void invalidateRows();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Cells are edited only while "Allow editing" is ticked.
    void setEditingAllowed(bool allowed) { editable_ = allowed; }
    bool editingAllowed() const { return editable_; }

    // The variable of a column, its field index in the data module and its type code.
    QString columnName(int column) const;
    int columnField(int column) const;
    int columnType(int column) const;
    int columnOf(const QString& name) const;
    // The record number of a row (1-based), 0 outside the rows; the row of a record, -1 when the order
    // or the filter leaves it out.
    qint64 recordOfRow(int row) const;
    int rowOfRecord(qint64 record) const;

    // The header's sort: a document or memo column does not sort; the same column again reverses the
    // direction, another one sorts ascending. Answers whether the cases were sorted.
    bool sortByColumn(int column);

    bool shaded() const;

    // Texts shown for a document or memo cell.
    static QString documentMarker(bool filled);
    // The text a cell shows for a stored value of a variable of that type.
    QString displayText(const QString& name, int type, const QString& stored) const;

private:
    struct Column {
        QString name;
        int field = -1;
        int type = 0;
    };
    const QStringList& rowTexts(int row) const;
    void loadBlock(int firstRow) const;
    void ensureRows() const;
    // Writes one edited text into the case of the row; false (after a message) when refused.
    bool store(int row, const Column& column, const QString& text);

    DataModule& dm_;
    ProjectState& project_; // the sort variable and order, the filter
    QList<Column> columns_;
    mutable QVector<qint64> records_;
    mutable bool rowsKnown_ = false;
    mutable QHash<int, QStringList> cache_;
    mutable QList<int> cacheOrder_;
    bool editable_ = false;
    QColor shade_ { 255, 250, 220 };
};

} // namespace vx

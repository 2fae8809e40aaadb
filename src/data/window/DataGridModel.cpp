// The case grid's model over the data module.
#include "data/window/DataGridModel.h"

#include "common/environment/ProjectState.h"
#include "common/userio/WorkReporter.h"
#include "data/filter/CaseFilter.h"
#include "data/labels/ValueLabels.h"
#include "data/project/DataModule.h"
#include "data/table/TableError.h"
#include "data/window/ColumnLayout.h"

#include <QCoreApplication>
#include <QFont>
#include <QLocale>

#include <algorithm>

namespace vx
{

namespace
{
    // Shows a data module's records to a table view without holding them all in memory. reload()
    // reads the columns, and the first question about rows makes ensureRows() walk the source once
    // and keep the record number of each row. data() then takes its texts from rowTexts(), which
    // has loadBlock() read a block of rows when one is missing from the cache. Edits go from
    // setData() through store() to the data module, after which the block is read anew. Reading
    // and editing move the data module's current record, so CursorKeeper or ensureRows() itself
    // puts it back.
    constexpr int kBlockRows = 64; // rows read in one visit of the data module
    // Together with the block size this bounds the cache at 16 * 64 = 1024 rows.
    constexpr int kCachedBlocks = 16;
    const QString kDataGridModelCaseId = QStringLiteral("R3C_N0");

    bool isDocumentType(int type)
    {
        // These types show a marker instead of their content, cannot be edited and do not sort.
        return type == 15 || type == 16;
    }
    bool isNumericType(int type)
    {
        // Of these, store() writes type 6 as a float and takes only whole numbers for 2 and 3.
        return type == 2 || type == 3 || type == 6;
    }

    bool projectOpen(DataModule& dm)
    {
        try {
            return dm.Records().fieldCount() > 0;
        } catch (const std::exception&) {
            // No table is open: nothing to show.
            return false;
        }
    }

    // The record the data module stands on, restored after the model read other rows.
    class CursorKeeper
    {
    public:
        // Takes the position before the caller moves it, so it must be built ahead of the first
        // goTo() or first().
        explicit CursorKeeper(RecordSource& records)
            : records_(records)
            , rec_(records.recNo())
            , eof_(records.eof())
        {
        }
        ~CursorKeeper()
        {
            try {
                // Past the end, or with record number 0, there is no record to go back to, and the
                // position stays where the reading left it.
                if (rec_ > 0 && !eof_)
                    records_.goTo(rec_);
            } catch (...) {
                // A destructor must not throw; the grid only shows another case as current.
            }
        }

    private:
        // Held by reference: the source must outlive the keeper.
        RecordSource& records_;
        qint64 rec_;
        bool eof_;
    };
} // namespace

// Both references are kept, not copied, so the data module and the project must outlive the model.
// Nothing is read here; the grid stays empty until reload().
DataGridModel::DataGridModel(DataModule& dm, ProjectState& project, QObject* parent)
    : QAbstractTableModel(parent)
    , dm_(dm)
    , project_(project)
{
}

QString DataGridModel::documentMarker(bool filled)
{
    // Shown in the interface's language; the cell holds the document itself.
    return filled ? QCoreApplication::translate("vx::DataGridModel", "[DOCUMENT]")
                  : QCoreApplication::translate("vx::DataGridModel", "[document]");
}

QString DataGridModel::displayText(const QString& name, int type, const QString& stored) const
{
    // For these types the stored text is just the flag loadBlock() made, "1" or empty, never the
    // document.
    if (isDocumentType(type))
        return documentMarker(!stored.isEmpty());
    // An empty value stays an empty cell and is not looked up among the labels.
    if (stored.isEmpty())
        return stored;
    return GetValueLabel(dm_.variables(), stored, name, false);
}

void DataGridModel::reload()
{
    // Views must not ask for cells while columns and rows disagree, so the whole rebuild lies
    // between the begin and end of the reset.
    beginResetModel();
    columns_.clear();
    records_.clear();
    // The records are not walked here; the next call of ensureRows() does it.
    rowsKnown_ = false;
    cache_.clear();
    cacheOrder_.clear();
    if (projectOpen(dm_)) {
        try {
            RecordSource& r = dm_.Records();
            const int n = r.fieldCount();
            for (int i = 0; i < n; ++i) {
                const QString name = r.fieldName(i);
                // Leaving this field out makes column numbers and field indexes differ: with it at
                // field 0, column 0 stands for field 1. That is why each column keeps its own
                // field index.
                if (name.compare(kDataGridModelCaseId, Qt::CaseInsensitive) == 0)
                    continue;
                columns_.append({ name, i, r.fieldType(i) });
            }
        } catch (const std::exception&) {
            // A source whose columns cannot be read shows no columns; nothing of it is changed.
            columns_.clear();
        }
    }
    endResetModel();
}

void DataGridModel::invalidateRows()
{
    // Only the texts are dropped. records_ stays, so the number and order of the rows are
    // unchanged and no reset is needed.
    cache_.clear();
    cacheOrder_.clear();
    // A row count above 0 implies at least one column, so the last index below is a real cell.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataGridModel::ensureRows() const
{
    if (rowsKnown_)
        return;
    // Set before the walk, so that a source that fails or has no columns is not walked again at
    // every cell drawn. reload() and sortByColumn() clear it.
    rowsKnown_ = true;
    records_.clear();
    if (columns_.isEmpty())
        return;
    try {
        DataModule& dm = dm_;
        VfpTable* engine = dm.Records().tableEngine();
        // The direct walk is taken only while the table is browsing; in any other state the walk
        // goes through the record source.
        if (engine && engine->isOpen() && engine->state() == VfpTable::State::Browse) {
            // The project table walked directly: no events for each step (nothing is posted).
            VfpTable& t = *engine;
            // Noted before first() moves the table, to return to the same record after the walk.
            const qint64 at = t.recNo();
            const bool atEnd = t.eof();
            records_.reserve(int(t.recordCount()));
            for (t.first(); !t.eof(); t.next())
                records_.append(t.recNo());
            if (at > 0 && !atEnd)
                t.goTo(at);
        } else {
            RecordSource& r = dm.Records();
            // Its destructor restores the current record, also when the walk throws.
            CursorKeeper keep(r);
            records_.reserve(int(r.recordCount()));
            for (r.first(); !r.eof(); r.next())
                records_.append(r.recNo());
        }
    } catch (const std::exception&) {
        // A source whose records cannot be read shows no rows; nothing of it is changed.
        records_.clear();
    }
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent has none. Without columns the records
    // are not even walked.
    if (parent.isValid() || columns_.isEmpty())
        return 0;
    ensureRows();
    return int(records_.size());
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString DataGridModel::columnName(int column) const
{
    // A column outside the grid answers with an empty name; columnField() gives -1 and
    // columnType() 0, which is neither a document nor a numeric type.
    return column >= 0 && column < columns_.size() ? columns_[column].name : QString();
}

int DataGridModel::columnField(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_[column].field : -1;
}

int DataGridModel::columnType(int column) const
{
    return column >= 0 && column < columns_.size() ? columns_[column].type : 0;
}

int DataGridModel::columnOf(const QString& name) const
{
    for (int c = 0; c < columns_.size(); ++c)
        if (columns_[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

qint64 DataGridModel::recordOfRow(int row) const
{
    ensureRows();
    // With records_ holding 5, 9, 12, row 2 is record 12 and row 3 gives 0.
    return row >= 0 && row < records_.size() ? records_[row] : 0;
}

int DataGridModel::rowOfRecord(qint64 record) const
{
    ensureRows();
    // A search from the start of the list, so its cost grows with the number of cases; indexOf()
    // gives -1 for a record not among them.
    const int i = int(records_.indexOf(record));
    return i;
}

void DataGridModel::loadBlock(int firstRow) const
{
    // The end is exclusive and cut at the last row: with 100 rows, the block at 64 covers rows 64
    // to 99.
    const int last = std::min<int>(firstRow + kBlockRows, int(records_.size()));
    try {
        RecordSource& r = dm_.Records();
        // Drawing must not change the current case, though every row read here moves the record.
        CursorKeeper keep(r);
        for (int row = firstRow; row < last; ++row) {
            QStringList texts;
            texts.reserve(columns_.size());
            r.goTo(records_[row]);
            for (const Column& c : columns_) {
                if (isDocumentType(c.type)) {
                    const QVariant v = r.valueByName(c.name);
                    // Only whether there is content is kept, so that documents do not fill the
                    // cache.
                    const bool filled = v.isValid()
                        && (v.typeId() == QMetaType::QByteArray ? !v.toByteArray().isEmpty() : !v.toString().isEmpty());
                    texts.append(filled ? QStringLiteral("1") : QString());
                } else {
                    texts.append(r.getString(c.field));
                }
            }
            // A row enters the cache once all its cells are read. If a later row throws, the rows
            // before it stay usable.
            cache_.insert(row, texts);
        }
    } catch (const std::exception&) {
        // A row that cannot be read shows empty cells.
    }
}

const QStringList& DataGridModel::rowTexts(int row) const
{
    // Gives the reference something to point to when a row could not be read.
    static const QStringList empty;
    auto it = cache_.constFind(row);
    if (it != cache_.constEnd())
        return *it;
    // Start of the row's block: row 150 gives 150 - 22 = 128.
    const int block = row - row % kBlockRows;
    // The block loaded longest ago goes first, however recently it was drawn.
    if (cacheOrder_.size() >= kCachedBlocks) {
        const int old = cacheOrder_.takeFirst();
        for (int r = old; r < old + kBlockRows; ++r)
            cache_.remove(r);
    }
    cacheOrder_.append(block);
    loadBlock(block);
    // Looked up again because loading has changed the hash. The reference returned points into the
    // cache and holds only until the cache changes next.
    it = cache_.constFind(row);
    return it != cache_.constEnd() ? *it : empty;
}

bool DataGridModel::shaded() const
{
    return CaseFilterIsActive(project_) && !project_.FilterExpression.isEmpty();
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size())
        return {};
    ensureRows();
    if (index.row() >= records_.size())
        return {};
    const Column& c = columns_[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const QStringList& t = rowTexts(index.row());
        // The list is empty for a row that could not be read, hence the check before taking the
        // cell.
        const QString stored = index.column() < t.size() ? t[index.column()] : QString();
        try {
            return displayText(c.name, c.type, stored);
        } catch (const std::exception&) {
            // A value without a display form is shown as stored.
            return stored;
        }
    }
    case Qt::EditRole: {
        if (isDocumentType(c.type))
            return {};
        const QStringList& t = rowTexts(index.row());
        const QString stored = index.column() < t.size() ? t[index.column()] : QString();
        // A labelled number is offered for editing as its label, which store() turns back into the
        // code.
        return isNumericType(c.type) && !stored.isEmpty() && HasOwnValueLabels(dm_.variables(), c.name)
            ? GetValueLabel(dm_.variables(), stored, c.name, false)
            : stored;
    }
    case Qt::BackgroundRole:
        return shaded() ? shade_ : QColor(Qt::white);
    case Qt::ForegroundRole: {
        // Judged by the text shown, so a label beginning with "http" turns blue as well.
        const QString text = data(index, Qt::DisplayRole).toString();
        if (text.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
            return QColor(Qt::blue);
        return {};
    }
    case Qt::TextAlignmentRole: {
        if (isDocumentType(c.type))
            return int(Qt::AlignCenter);
        // Numbers with labels of their own show words and are aligned like text.
        if (isNumericType(c.type) && !HasOwnValueLabels(dm_.variables(), c.name))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return columnName(section);
        if (role == Qt::FontRole)
            return ColumnLayout::titleFont();
        // The white title row keeps black titles whatever the colour scheme gives header text.
        if (role == Qt::BackgroundRole)
            return QColor(Qt::white);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        return {};
    }
    // Rows are numbered by their place in the grid from 1, not by record number.
    if (role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid() && !isDocumentType(columnType(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::store(int row, const Column& column, const QString& input)
{
    RecordSource& r = dm_.Records();
    const QString text = input.trimmed();
    // goTo() and edit() stand outside the try block: a record that cannot be reached is reported
    // by setData(), a value that cannot be taken is reported here.
    r.goTo(records_[row]);
    r.edit();
    try {
        // Input of blanks alone is empty after trimming and clears the field too.
        if (text.isEmpty()) {
            r.clearValue(column.field);
        } else if (isNumericType(column.type)) {
            QString code = text;
            // Labels come before numbers, so a label that looks like a number is taken as a label.
            try {
                code = GetValueForLabel(dm_.variables(), text, column.name);
            } catch (...) {
                // No value label of that text: the text itself is the value, checked below.
                code = text;
            }
            bool ok = false;
            // The plain notation with a point is tried first, then the user's locale: "1,5" fails
            // here but is 1.5 where the comma is the decimal sign.
            double x = code.toDouble(&ok);
            if (!ok)
                x = QLocale().toDouble(code, &ok);
            // Whole-number columns compare the value with its truncated form: 2.0 passes, 2.5
            // becomes 2 and is refused.
            if (!ok || (column.type != 6 && x != double(qint64(x))))
                throw TableError(0, QString());
            if (column.type == 6)
                r.setFloat(column.field, x);
            else
                r.setInteger(column.field, qint64(x));
        } else {
            r.setString(column.field, text);
        }
        r.post();
    } catch (const std::exception&) {
        try {
            r.cancel();
        } catch (...) {
            // The edit failed and is reported below; a record not in edit has nothing to drop.
        }
        dm_.reporter().message(
            tr("\"%1\" is not a valid value for %2. The value is left as it was.").arg(text, column.name));
        return false;
    }
    return true;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !editable_)
        return false;
    // The column is used without a range check, so the index must come from this model.
    const Column& c = columns_[index.column()];
    if (isDocumentType(c.type))
        return false;
    ensureRows();
    bool stored = false;
    try {
        // store() moves to the edited row; the keeper brings the former case back whatever the
        // outcome.
        CursorKeeper keep(dm_.Records());
        stored = store(index.row(), c, value.toString());
    } catch (const std::exception& e) {
        // store() reports a value it cannot take; this is the record it could not reach.
        dm_.reporter().error(tr("The value of %1 in case %2 could not be stored: %3")
                                 .arg(c.name)
                                 .arg(index.row() + 1)
                                 .arg(QString::fromUtf8(e.what())));
        stored = false;
    }
    // Dropping the block makes the next drawing read what the data module now holds: an edit in
    // row 70 drops rows 64 to 127.
    const int block = index.row() - index.row() % kBlockRows;
    for (int r = block; r < block + kBlockRows; ++r)
        cache_.remove(r);
    emit dataChanged(index, index);
    return stored;
}

bool DataGridModel::sortByColumn(int column)
{
    const int type = columnType(column);
    if (column < 0 || column >= columns_.size() || isDocumentType(type))
        return false;
    const QString name = columns_[column].name;
    // The sort settings change before the index is rebuilt, since RebuildSortIndex() is handed the
    // project that holds them.
    if (name.compare(project_.SortVariable, Qt::CaseInsensitive) != 0) {
        project_.SortVariable = name;
        project_.SortAscending = true;
    } else {
        project_.SortAscending = !project_.SortAscending;
    }
    try {
        RebuildSortIndex(dm_, project_);
    } catch (const std::exception& e) {
        // The grid keeps the order it had.
        dm_.reporter().error(tr("The cases could not be sorted by %1: %2").arg(name, QString::fromUtf8(e.what())));
    }
    // The rows may now stand for other records, so record numbers and texts are both dropped; the
    // columns stay.
    beginResetModel();
    rowsKnown_ = false;
    cache_.clear();
    cacheOrder_.clear();
    endResetModel();
    return true;
}

} // namespace vx

// A Visual FoxPro table (.dbf with its memo file .fpt) opened by one program at a time: navigation,
// reading and writing by column, append and delete, filters and locates in the xBase expression
// language. Its other jobs are classes of their own: the sort index (VfpSortIndex, reached through
// index()), creation, restructuring and packing (VfpTableFiles, which write new files and replace the
// old ones only when they are complete) and the records read in runs (VfpRecordCache).
#pragma once

#include "common/ByteSource.h"
#include "data/table/DbfLayout.h"
#include "data/table/MemoFile.h"
#include "data/table/TableFile.h"
#include "data/table/VfpRecordCache.h"
#include "data/table/VfpSortIndex.h"
#include "data/table/XbaseExpression.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace vx
{

class VfpTable : public XbaseFields
{
public:
    enum class OpenMode {
        Exclusive, // read and write; fails with kTableInUse while anyone else has the table open
        ReadOnly, // shared with other readers; fails with kTableInUse while a writer holds it
    };
    enum class State { Browse, Edit, Append };
    // Reports progress in percent; answering false stops the work (kStopped), leaving the old table.
    using Progress = std::function<bool(int percent)>;

    VfpTable();
    ~VfpTable() override;
    VfpTable(const VfpTable&) = delete;
    VfpTable& operator=(const VfpTable&) = delete;

    // ---- Files (creating, restructuring and packing: VfpTableFiles) ----
    void open(const QString& path, OpenMode mode = OpenMode::Exclusive);
    void close();
    bool isOpen() const { return m_dbf.isOpen(); }
    const QString& path() const { return m_path; }
    bool isReadOnly() const { return m_readOnly; }
    // Checks that every record's memo lies whole inside the memo file (a memo file cut short throws
    // kTableDamaged naming the file, the record and the column). The open itself reads no memo.
    void checkMemos() const;

    // ---- Structure ----
    const DbfLayout& layout() const { return m_layout; }
    int fieldCount() const { return int(m_layout.fields.size()); }
    const TableField& field(int index) const;
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const override;
    XType fieldType(int index) const override;

    // ---- Navigation. Deleted records are skipped unless shown; a filter and an order apply. ----
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int count);
    void goTo(qint64 recNo);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    qint64 recNo() const { return m_recNo; } // 0 when there is no current record
    qint64 recordCount() const { return m_count; } // every record in the file
    qint64 filteredRecordCount(); // the records navigation visits: filter respected, deleted skipped
    void setShowDeleted(bool show) { m_showDeleted = show; }

    // ---- Values of the current record (the edit buffer while editing) ----
    // QString, qint64, double, bool, QDate, QDateTime (UTC, naive) or QByteArray; invalid for null.
    QVariant value(int index) const;
    QVariant value(const QString& name) const { return value(requireField(name)); }
    QString text(int index) const; // display text, "" for null
    QString text(const QString& name) const { return text(requireField(name)); }
    bool isNull(int index) const;
    bool isDeleted() const;
    // The stored bytes of a binary column (BINARY, GENERAL, BLOB) of the current record, to be read in
    // pieces: invalid while the record's value is being edited or for another column; size 0 for null
    // or empty. The source reads the memo file as long as the table stays open (memos are never
    // rewritten in place, so moving on to other records does not change it).
    ByteSource documentSource(int index) const;
    ByteSource documentSource(const QString& name) const { return documentSource(requireField(name)); }

    // ---- Writing. Moving to another record or appending writes a pending edit first. ----
    State state() const { return m_state; }
    void edit();
    void append(); // a new record: nullable columns null, the others blank
    void post();
    void cancel();
    void setValue(int index, const QVariant& value); // converted to the column's type; kBadValue if impossible
    void setValue(const QString& name, const QVariant& value) { setValue(requireField(name), value); }
    void clearValue(int index) { setValue(index, QVariant()); }
    void deleteRecord(); // marks the current record deleted and moves to the next one
    void recallRecord(); // takes the deleted mark off

    // ---- Dates: the format of date text in values, display text and the expressions' CTOD and DTOC ----
    // Set by whoever opens the table ("MM/DD/YYYY" until then); it stays through close and open.
    void setDateFormat(const TableDateFormat& format) { m_dateFormat = format; }

    // ---- Expressions ----
    std::shared_ptr<const XbaseExpression> compile(const QString& expression) const; // throws kBadExpression
    XValue evaluate(const XbaseExpression& expression) const; // on the current record
    void setFilter(const QString& expression); // checked at once; empty text means no filter
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on); // moves to the first visible record
    bool isFiltered() const { return m_filtered; }
    // Searches from the first record in the current order for one satisfying the expression; moves
    // there and answers true, or stays and answers false.
    bool locate(const QString& expression);

    // ---- Sort index: tags in an index file, one of which may give the table its order ----
    VfpSortIndex& index() { return m_index; }

private:
    class RecordView;
    // The sort index sets this table's order and position, and the whole-table rewrites of
    // VfpTableFiles read its records and layout as they stand: both are parts of the table itself.
    friend class VfpSortIndex;
    friend class VfpTableFiles;

    int requireField(const QString& name) const;
    const char* currentData() const;
    bool visible(qint64 recNo) const;
    void setCurrent(qint64 pos, qint64 recNo);
    // Makes the first visible record from position fromPos on, stepping by step (1 or -1), the
    // current one; false when there is none.
    bool seekVisible(qint64 fromPos, int step);

    QString m_path;
    TableFile m_dbf;
    mutable MemoFile m_memo;
    DbfLayout m_layout;
    TableDateFormat m_dateFormat;
    std::unique_ptr<RecordCodec> m_codec;
    bool m_readOnly = false;
    qint64 m_count = 0;

    mutable VfpRecordCache m_records { m_dbf, m_layout, m_count };

    // Cursor.
    qint64 m_pos = -1;
    qint64 m_recNo = 0;
    bool m_eof = true;
    bool m_bof = true;
    bool m_showDeleted = false;

    // Editing.
    State m_state = State::Browse;
    QByteArray m_editBuf;
    QHash<int, QByteArray> m_pendingMemo; // column -> new bytes (empty: no memo)
    qint64 m_editRecNo = 0;

    // Filter.
    QString m_filterText;
    std::shared_ptr<const XbaseExpression> m_filterExpr;
    bool m_filtered = false;

    VfpSortIndex m_index { *this };
};

} // namespace vx

// A Visual FoxPro table (.dbf with its memo file .fpt) opened by one program at a time: navigation,
// reading and writing by column, append, delete and pack, filters and locates in the xBase expression
// language, and a sort index of our own format. Creation and restructuring write new files and replace
// the old ones only when they are complete.
#pragma once

#include "common/ByteSource.h"
#include "data/table/DbfLayout.h"
#include "data/table/MemoFile.h"
#include "data/table/TableFile.h"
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

    // ---- Files (the table must not be open elsewhere) ----
    // A new empty table; replaces an existing one of that name and its memo file.
    static void create(const QString& path, const QList<FieldDefinition>& fields, quint8 codePage = kCodePageUtf8);
    // From definition texts joined by ";".
    static void create(const QString& path, const QString& definitionList);
    // Adds, drops and changes columns (lists as in FieldDefinition.h; any may be empty), keeping every
    // record, its deleted mark and every value that converts to its new type.
    static void restructure(const QString& path, const QString& addList, const QString& dropList,
        const QString& changeList, const Progress& progress = {});
    // The memo file of a table path, found whatever the letter case of its extension.
    static QString memoPathFor(const QString& dbfPath);
    // Completes or clears a rewrite that a crash interrupted. Opening calls it.
    static void recover(const QString& path);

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
    void pack(const Progress& progress = {}); // rewrites the table without its deleted records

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

    // ---- Sort index ----
    // Builds (or rebuilds) a tag in an index file; the key is an expression, ordered ascending or not,
    // over the records the condition accepts (all when empty). The table's order does not change.
    void createIndex(const QString& indexPath, const QString& tag, const QString& keyExpression, bool descending,
        const QString& condition = {});
    void openIndex(const QString& indexPath);
    void closeIndex(); // writes the index back when records changed it
    void setOrder(const QString& tag); // kNoSuchField when the open index has no such tag
    void clearOrder();
    QString order() const;
    QStringList indexTags() const;
    // The filter condition of a tag of the open index as written ("" without one or for an unknown tag).
    QString tagCondition(const QString& tag) const;
    // Rebuilds every tag of the open index from the records (REINDEX).
    void reindex();

private:
    struct Tag {
        QString name;
        QString keyText;
        QString conditionText;
        bool descending = false;
        std::shared_ptr<const XbaseExpression> key;
        std::shared_ptr<const XbaseExpression> condition;
        std::vector<quint32> order; // record numbers in key order
        std::vector<XValue> keys; // their keys, computed when records change
    };
    class RecordView;
    friend class RecordView;

    int requireField(const QString& name) const;
    const char* recordData(qint64 recNo) const;
    const char* currentData() const;
    bool visible(qint64 recNo) const;
    qint64 orderSize() const;
    qint64 recordAt(qint64 pos) const;
    qint64 positionOf(qint64 recNo) const;
    void setCurrent(qint64 pos, qint64 recNo);
    // Makes the first visible record from position fromPos on, stepping by step (1 or -1), the
    // current one; false when there is none.
    bool seekVisible(qint64 fromPos, int step);
    void writeHeaderCount();
    void requireOpen() const;
    void requireWritable() const;
    void requireCurrent() const;
    void buildTag(Tag& tag) const;
    void ensureKeys(Tag& tag) const;
    void updateTags(qint64 recNo, bool isNew);
    void saveIndex();
    void loadIndex(const QString& indexPath);

    QString m_path;
    TableFile m_dbf;
    mutable MemoFile m_memo;
    DbfLayout m_layout;
    std::unique_ptr<RecordCodec> m_codec;
    bool m_readOnly = false;
    qint64 m_count = 0;

    // Read cache: a run of whole records.
    mutable QByteArray m_cache;
    mutable qint64 m_cacheFirst = 0;
    mutable qint64 m_cacheCount = 0;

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

    // Index.
    QString m_indexPath;
    std::vector<std::unique_ptr<Tag>> m_tags;
    Tag* m_activeTag = nullptr;
    bool m_indexDirty = false;
};

// Tests only: makes the next rewrites stop as a crash would, after writing the journal (1) or after
// renaming the new memo file into place (2); 0 turns it off.
void setTableRewriteCrashForTesting(int stage);

} // namespace vx

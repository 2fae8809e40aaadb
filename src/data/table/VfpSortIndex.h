// The sort index of a table: tags that order the table's record numbers by a key expression (over the
// records a condition accepts), kept in an index file of our own format; one tag may give the table its
// order.
#pragma once

#include "data/table/XbaseExpression.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace vx
{

class VfpTable;

class VfpSortIndex
{
public:
    // table is the table indexed; its cursor follows every change of order.
    explicit VfpSortIndex(VfpTable& table)
        : m_table(table)
    {
    }

    // Builds (or rebuilds) a tag in an index file; the key is an expression, ordered ascending or not,
    // over the records the condition accepts (all when empty). The table's order does not change.
    void create(const QString& indexPath, const QString& tagName, const QString& keyExpression, bool descending,
        const QString& condition = {});
    void open(const QString& indexPath);
    void close(); // writes the index back when records changed it
    void setOrder(const QString& tagName); // kNoSuchField when the open index has no such tag
    void clearOrder();
    QString order() const;
    QStringList tags() const;
    // The filter condition of a tag of the open index as written ("" without one or for an unknown tag).
    QString tagCondition(const QString& tagName) const;
    // Rebuilds every tag of the open index from the records (REINDEX).
    void reindex();

    // For the table: the records in the current order (all records in record order without a tag),
    // a record's position there (-1 when the tag leaves it out), and the tags following a record
    // just written.
    qint64 orderSize() const;
    qint64 recordAt(qint64 pos) const;
    qint64 positionOf(qint64 recNo) const;
    void update(qint64 recNo, bool isNew);
    const QString& path() const { return m_path; }
    // Forgets the index without writing it (the records it described are gone).
    void forget();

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

    void buildTag(Tag& tag) const;
    void ensureKeys(Tag& tag) const;
    void save();
    void load(const QString& indexPath);
    // Puts the table's cursor at its record's position in the new order.
    void followOrder(bool always);

    VfpTable& m_table;
    QString m_path;
    std::vector<std::unique_ptr<Tag>> m_tags;
    Tag* m_active = nullptr;
    bool m_dirty = false;
};

} // namespace vx

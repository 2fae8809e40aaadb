// A record of a table as expressions see it: the record's bytes plus the memo values not yet written.
// Private to the table's own files (the table, its sort index).
#pragma once

#include "data/table/VfpTable.h"

namespace vx
{

class VfpTable::RecordView : public XbaseRecord
{
public:
    RecordView(const VfpTable& t, const char* rec, qint64 recNo, const QHash<int, QByteArray>* pending)
        : m_t(t)
        , m_rec(rec)
        , m_recNo(recNo)
        , m_pending(pending)
    {
    }
    XValue fieldValue(int index) const override
    {
        const TableField& f = m_t.m_layout.fields.at(index);
        if (m_pending && m_pending->contains(index) && !m_t.m_codec->isNull(m_rec, f)) {
            const QByteArray& bytes = m_pending->value(index);
            if (f.type == 'M' && !f.binary)
                return XValue::character(m_t.m_layout.decodeText(bytes));
            return XValue::character(QString::fromUtf8(bytes));
        }
        return m_t.m_codec->exprValue(m_rec, f, &m_t.m_memo);
    }
    qint64 recNo() const override { return m_recNo; }
    bool isDeleted() const override { return m_rec[0] == '*'; }
    const TableDateFormat& dateFormat() const override { return m_t.m_dateFormat; }

private:
    const VfpTable& m_t;
    const char* m_rec;
    qint64 m_recNo;
    const QHash<int, QByteArray>* m_pending;
};

} // namespace vx

// Opening, navigating, reading and writing a table; filters, locates and the sort index.
#include "data/table/VfpTable.h"

#include "common/files/AtomicFile.h"
#include "data/table/TableError.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace vx
{

namespace
{
    constexpr qint64 kCacheBytes = 256 * 1024;
} // namespace

// A record as expressions see it: raw record bytes plus the memo values not yet written.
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

private:
    const VfpTable& m_t;
    const char* m_rec;
    qint64 m_recNo;
    const QHash<int, QByteArray>* m_pending;
};

VfpTable::VfpTable() = default;

VfpTable::~VfpTable()
{
    try {
        close();
    } catch (...) {
        // Closing writes the index back; a failure there must not escape a destructor.
    }
}

QString VfpTable::memoPathFor(const QString& dbfPath)
{
    const int dot = int(dbfPath.lastIndexOf(QLatin1Char('.')));
    const QString base = dot > int(dbfPath.lastIndexOf(QLatin1Char('/'))) ? dbfPath.left(dot) : dbfPath;
    const QString ext = dot >= 0 ? dbfPath.mid(dot + 1) : QString();
    const bool upper = !ext.isEmpty() && ext.at(0).isUpper();
    for (const char* e : { ".fpt", ".FPT", ".Fpt" })
        if (QFile::exists(base + QLatin1String(e)))
            return base + QLatin1String(e);
    return base + (upper ? QStringLiteral(".FPT") : QStringLiteral(".fpt"));
}

void VfpTable::open(const QString& path, OpenMode mode)
{
    close();
    recover(path);
    m_readOnly = mode == OpenMode::ReadOnly;
    try {
        m_dbf.open(path, m_readOnly ? TableFile::Mode::Read : TableFile::Mode::ReadWrite);
        m_dbf.lock(!m_readOnly);
        const qint64 size = m_dbf.size();
        QByteArray first(32, '\0');
        first.resize(int(m_dbf.readSomeAt(0, first.data(), 32)));
        const int headerLength = DbfLayout::declaredHeaderLength(first);
        QByteArray head(qMax<int>(int(first.size()), qMin<qint64>(headerLength, size)), '\0');
        head.resize(int(m_dbf.readSomeAt(0, head.data(), head.size())));
        quint32 count = 0;
        m_layout = DbfLayout::parse(head, path, &count, size);
        m_count = count;
        m_codec = std::make_unique<RecordCodec>(&m_layout);
        if (m_layout.hasMemo()) {
            const QString memoPath = memoPathFor(path);
            if (!QFile::exists(memoPath))
                throw TableError(
                    kTableDamaged, QStringLiteral("The memo file %1 of the table is missing").arg(memoPath));
            m_memo.open(memoPath, !m_readOnly);
        }
    } catch (...) {
        m_dbf.close();
        m_memo.close();
        throw;
    }
    m_path = path;
    m_cacheCount = 0;
    m_state = State::Browse;
    m_filtered = false;
    m_filterExpr.reset();
    m_filterText.clear();
    first();
}

void VfpTable::close()
{
    if (!isOpen())
        return;
    m_state = State::Browse;
    m_pendingMemo.clear();
    try {
        closeIndex();
    } catch (...) {
        m_dbf.close();
        m_memo.close();
        throw;
    }
    m_dbf.close();
    m_memo.close();
    m_cache.clear();
    m_cacheCount = 0;
    m_recNo = 0;
    m_pos = -1;
    m_eof = m_bof = true;
    m_filterExpr.reset();
    m_filtered = false;
}

// ---- Structure ----

const TableField& VfpTable::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw TableError(kNoSuchField, QStringLiteral("The table %1 has no field number %2").arg(m_path).arg(index));
    return m_layout.fields.at(index);
}

QStringList VfpTable::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_layout.fields)
        names.append(f.name);
    return names;
}

int VfpTable::fieldIndex(const QString& name) const
{
    return m_layout.indexOf(name.trimmed());
}

XType VfpTable::fieldType(int index) const
{
    return field(index).exprType();
}

int VfpTable::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw TableError(kNoSuchField, QStringLiteral("The table %1 has no field %2").arg(m_path, name));
    return i;
}

void VfpTable::requireOpen() const
{
    if (!isOpen())
        throw TableError(kTableFileError, QStringLiteral("The table is not open"));
}

void VfpTable::requireWritable() const
{
    requireOpen();
    if (m_readOnly)
        throw TableError(kReadOnly, QStringLiteral("The table %1 is open for reading only").arg(m_path));
}

void VfpTable::requireCurrent() const
{
    requireOpen();
    if (m_recNo <= 0)
        throw TableError(kNoCurrentRecord, QStringLiteral("The table %1 has no current record").arg(m_path));
}

// ---- Records ----

const char* VfpTable::recordData(qint64 recNo) const
{
    if (recNo >= m_cacheFirst && recNo < m_cacheFirst + m_cacheCount)
        return m_cache.constData() + (recNo - m_cacheFirst) * m_layout.recordLength;
    // Read a run of records around the one asked for, so that passes in either direction are buffered.
    const qint64 per = qMax<qint64>(1, kCacheBytes / m_layout.recordLength);
    qint64 start = recNo;
    if (m_cacheCount > 0 && recNo == m_cacheFirst - 1)
        start = qMax<qint64>(1, recNo - per + 1);
    const qint64 n = qMin(per, m_count - start + 1);
    m_cache.resize(int(n * m_layout.recordLength));
    m_dbf.readAt(m_layout.headerLength + (start - 1) * m_layout.recordLength, m_cache.data(), m_cache.size());
    m_cacheFirst = start;
    m_cacheCount = n;
    return m_cache.constData() + (recNo - start) * m_layout.recordLength;
}

const char* VfpTable::currentData() const
{
    if (m_state != State::Browse)
        return m_editBuf.constData();
    requireCurrent();
    return recordData(m_recNo);
}

bool VfpTable::visible(qint64 recNo) const
{
    const char* rec = recordData(recNo);
    if (!m_showDeleted && rec[0] == '*')
        return false;
    if (m_filtered && m_filterExpr)
        return m_filterExpr->isTrue(RecordView(*this, rec, recNo, nullptr));
    return true;
}

qint64 VfpTable::orderSize() const
{
    return m_activeTag ? qint64(m_activeTag->order.size()) : m_count;
}

qint64 VfpTable::recordAt(qint64 pos) const
{
    return m_activeTag ? qint64(m_activeTag->order[size_t(pos)]) : pos + 1;
}

qint64 VfpTable::positionOf(qint64 recNo) const
{
    if (!m_activeTag)
        return recNo - 1;
    const auto& o = m_activeTag->order;
    const auto it = std::find(o.begin(), o.end(), quint32(recNo));
    return it == o.end() ? -1 : qint64(it - o.begin());
}

void VfpTable::setCurrent(qint64 pos, qint64 recNo)
{
    m_pos = pos;
    m_recNo = recNo;
}

bool VfpTable::seekVisible(qint64 fromPos, int step)
{
    const qint64 n = orderSize();
    for (qint64 p = fromPos; p >= 0 && p < n; p += step) {
        const qint64 r = recordAt(p);
        if (visible(r)) {
            setCurrent(p, r);
            return true;
        }
    }
    return false;
}

void VfpTable::first()
{
    requireOpen();
    post();
    m_eof = m_bof = false;
    if (seekVisible(0, 1))
        return;
    setCurrent(-1, 0);
    m_eof = m_bof = true;
}

void VfpTable::last()
{
    requireOpen();
    post();
    m_eof = m_bof = false;
    if (seekVisible(orderSize() - 1, -1))
        return;
    setCurrent(-1, 0);
    m_eof = m_bof = true;
}

void VfpTable::next()
{
    requireOpen();
    post();
    if (m_recNo <= 0) {
        m_eof = true;
        return;
    }
    m_bof = false;
    m_eof = !seekVisible(m_pos + 1, 1);
}

void VfpTable::prior()
{
    requireOpen();
    post();
    if (m_recNo <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    m_bof = !seekVisible(qMin(m_pos, orderSize()) - 1, -1);
}

void VfpTable::moveBy(int count)
{
    for (; count > 0 && !m_eof; --count)
        next();
    for (; count < 0 && !m_bof; ++count)
        prior();
}

void VfpTable::goTo(qint64 recNo)
{
    requireOpen();
    post();
    if (recNo < 1 || recNo > m_count)
        throw TableError(kNoCurrentRecord, QStringLiteral("The table %1 has no record %2").arg(m_path).arg(recNo));
    qint64 pos = positionOf(recNo);
    if (pos < 0) {
        // A record the order leaves out: keep the record, stepping goes on from the order's start.
        pos = -1;
    }
    setCurrent(pos, recNo);
    m_eof = m_bof = false;
}

qint64 VfpTable::filteredRecordCount()
{
    requireOpen();
    qint64 n = 0;
    for (qint64 r = 1; r <= m_count; ++r)
        if (visible(r))
            ++n;
    return n;
}

void VfpTable::checkMemos() const
{
    requireOpen();
    std::vector<const TableField*> memos;
    for (const TableField& f : m_layout.fields)
        if (f.isMemo())
            memos.push_back(&f);
    if (memos.empty())
        return;
    for (qint64 r = 1; r <= m_count; ++r) {
        const char* rec = recordData(r);
        for (const TableField* f : memos) {
            if (m_codec->isNull(rec, *f))
                continue;
            try {
                m_memo.checkBlock(m_codec->memoBlock(rec, *f));
            } catch (const TableError& e) {
                throw TableError(
                    e.code(), QStringLiteral("%1 (record %2, column %3)").arg(e.message()).arg(r).arg(f->name));
            }
        }
    }
}

// ---- Values ----

QVariant VfpTable::value(int index) const
{
    const TableField& f = field(index);
    const char* rec = currentData();
    if (m_state != State::Browse && m_pendingMemo.contains(index) && !m_codec->isNull(rec, f)) {
        const QByteArray& bytes = m_pendingMemo.value(index);
        if (f.type == 'M')
            return f.binary ? QString::fromUtf8(bytes) : m_layout.decodeText(bytes);
        return bytes;
    }
    return m_codec->value(rec, f, &m_memo);
}

ByteSource VfpTable::documentSource(int index) const
{
    const TableField& f = field(index);
    if (f.kind() != FieldKind::Blob || (m_state != State::Browse && m_pendingMemo.contains(index)))
        return {};
    const char* rec = currentData();
    if (m_codec->isNull(rec, f))
        return { 0, [](qint64, char*, qint64) { } };
    const MemoFile::Extent memo = m_memo.extent(m_codec->memoBlock(rec, f));
    // The reader holds two plain words, which a std::function keeps without allocating.
    const MemoFile* file = &m_memo;
    const qint64 offset = memo.offset;
    return { memo.length, [file, offset](qint64 at, char* buf, qint64 n) { file->readBytes(offset + at, buf, n); } };
}

QString VfpTable::text(int index) const
{
    const TableField& f = field(index);
    if (m_state != State::Browse && m_pendingMemo.contains(index)) {
        const QVariant v = value(index);
        return v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString();
    }
    return m_codec->text(currentData(), f, &m_memo);
}

bool VfpTable::isNull(int index) const
{
    return !value(index).isValid();
}

bool VfpTable::isDeleted() const
{
    return currentData()[0] == '*';
}

// ---- Writing ----

void VfpTable::edit()
{
    requireWritable();
    if (m_state != State::Browse)
        return;
    requireCurrent();
    m_editBuf = QByteArray(recordData(m_recNo), m_layout.recordLength);
    m_editRecNo = m_recNo;
    m_pendingMemo.clear();
    m_state = State::Edit;
}

void VfpTable::append()
{
    requireWritable();
    post();
    m_editBuf = m_codec->blankRecord();
    m_editRecNo = m_count + 1;
    m_pendingMemo.clear();
    m_state = State::Append;
}

void VfpTable::cancel()
{
    m_state = State::Browse;
    m_pendingMemo.clear();
    m_editBuf.clear();
}

void VfpTable::setValue(int index, const QVariant& v)
{
    const TableField& f = field(index);
    if (m_state == State::Browse)
        throw TableError(
            kNotEditing, QStringLiteral("The table %1 is not being edited (field %2)").arg(m_path, f.name));
    QByteArray memoData;
    bool memoNull = false;
    m_codec->setValue(m_editBuf.data(), f, v, &memoData, &memoNull);
    if (f.isMemo())
        m_pendingMemo.insert(index, memoData);
}

void VfpTable::writeHeaderCount()
{
    char head[8];
    const QDate today = QDate::currentDate();
    head[0] = char(m_layout.version);
    head[1] = char(today.year() - 1900);
    head[2] = char(today.month());
    head[3] = char(today.day());
    qToLittleEndian<quint32>(quint32(m_count), head + 4);
    m_dbf.writeAt(0, head, 8);
}

void VfpTable::post()
{
    if (m_state == State::Browse)
        return;
    requireWritable();
    // Memos first: until the record is written it points at its old memos, so a failure here loses nothing.
    for (auto it = m_pendingMemo.constBegin(); it != m_pendingMemo.constEnd(); ++it) {
        const TableField& f = m_layout.fields.at(it.key());
        const quint32 type = f.type == 'M' ? MemoFile::kText : f.type == 'P' ? MemoFile::kPicture : MemoFile::kObject;
        m_codec->setMemoBlock(m_editBuf.data(), f, m_memo.append(it.value(), type));
    }
    const qint64 recNo = m_editRecNo;
    const qint64 off = m_layout.headerLength + (recNo - 1) * m_layout.recordLength;
    const bool isNew = m_state == State::Append;
    if (isNew) {
        if (m_count >= 0xFFFFFFFFLL)
            throw TableError(kTableFileError, QStringLiteral("The table %1 is full").arg(m_path));
        QByteArray bytes = m_editBuf;
        bytes.append(char(0x1A));
        m_dbf.writeAt(off, bytes.constData(), bytes.size());
        ++m_count;
        writeHeaderCount();
    } else {
        m_dbf.writeAt(off, m_editBuf.constData(), m_editBuf.size());
    }
    if (recNo >= m_cacheFirst && recNo < m_cacheFirst + m_cacheCount)
        memcpy(m_cache.data() + (recNo - m_cacheFirst) * m_layout.recordLength, m_editBuf.constData(),
            size_t(m_layout.recordLength));
    m_state = State::Browse;
    m_pendingMemo.clear();
    m_editBuf.clear();
    updateTags(recNo, isNew);
    setCurrent(positionOf(recNo), recNo);
    m_eof = m_bof = false;
}

void VfpTable::deleteRecord()
{
    requireWritable();
    cancel();
    requireCurrent();
    const char mark = '*';
    m_dbf.writeAt(m_layout.headerLength + (m_recNo - 1) * m_layout.recordLength, &mark, 1);
    if (m_recNo >= m_cacheFirst && m_recNo < m_cacheFirst + m_cacheCount)
        m_cache[int((m_recNo - m_cacheFirst) * m_layout.recordLength)] = mark;
    if (m_showDeleted)
        return;
    const qint64 was = m_recNo;
    next();
    if (m_eof && m_recNo == was) {
        prior();
        if (m_bof && m_recNo == was) {
            setCurrent(-1, 0);
            m_eof = m_bof = true;
        }
    }
}

void VfpTable::recallRecord()
{
    requireWritable();
    cancel();
    requireCurrent();
    const char mark = ' ';
    m_dbf.writeAt(m_layout.headerLength + (m_recNo - 1) * m_layout.recordLength, &mark, 1);
    if (m_recNo >= m_cacheFirst && m_recNo < m_cacheFirst + m_cacheCount)
        m_cache[int((m_recNo - m_cacheFirst) * m_layout.recordLength)] = mark;
}

// ---- Expressions ----

std::shared_ptr<const XbaseExpression> VfpTable::compile(const QString& expression) const
{
    return XbaseExpression::compile(expression, *this);
}

XValue VfpTable::evaluate(const XbaseExpression& expression) const
{
    return expression.evaluate(RecordView(*this, currentData(), m_state == State::Browse ? m_recNo : m_editRecNo,
        m_state == State::Browse ? nullptr : &m_pendingMemo));
}

void VfpTable::setFilter(const QString& expression)
{
    requireOpen();
    if (expression.trimmed().isEmpty()) {
        m_filterExpr.reset();
        m_filterText = expression;
    } else {
        auto e = compile(expression);
        if (e->type() != XType::Logical)
            throw TableError(kBadExpression,
                QStringLiteral("Invalid expression \"%1\": a filter must be a condition").arg(expression));
        m_filterExpr = std::move(e);
        m_filterText = expression;
    }
    if (m_filtered)
        first();
}

void VfpTable::setFiltered(bool on)
{
    requireOpen();
    m_filtered = on;
    first();
}

bool VfpTable::locate(const QString& expression)
{
    requireOpen();
    auto e = compile(expression);
    if (e->type() != XType::Logical)
        throw TableError(
            kBadExpression, QStringLiteral("Invalid expression \"%1\": a search must be a condition").arg(expression));
    post();
    const qint64 n = orderSize();
    for (qint64 p = 0; p < n; ++p) {
        const qint64 r = recordAt(p);
        if (!visible(r))
            continue;
        if (e->isTrue(RecordView(*this, recordData(r), r, nullptr))) {
            setCurrent(p, r);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

// ---- Sort index ----
//
// Index file (ours; little-endian):
//   0    "VXIDX1\r\n"
//   8    u32 number of tags
//   per tag: u32 length + UTF-8 name, u32 length + key expression, u32 length + condition,
//            u8 descending, u32 record count of the table when built, u32 n, n x u32 record numbers.
// A tag built for another record count is built again when the index is opened.

void VfpTable::buildTag(Tag& tag) const
{
    tag.key = compile(tag.keyText);
    tag.condition.reset();
    if (!tag.conditionText.trimmed().isEmpty()) {
        tag.condition = compile(tag.conditionText);
        if (tag.condition->type() != XType::Logical)
            throw TableError(kBadExpression,
                QStringLiteral("Invalid expression \"%1\": an index condition must be a condition")
                    .arg(tag.conditionText));
    }
    std::vector<std::pair<XValue, quint32>> entries;
    entries.reserve(size_t(m_count));
    for (qint64 r = 1; r <= m_count; ++r) {
        RecordView view(*this, recordData(r), r, nullptr);
        if (tag.condition && !tag.condition->isTrue(view))
            continue;
        entries.emplace_back(tag.key->evaluate(view), quint32(r));
    }
    const bool desc = tag.descending;
    std::stable_sort(entries.begin(), entries.end(), [desc](const auto& a, const auto& b) {
        const int c = compareXValues(a.first, b.first);
        return desc ? c > 0 : c < 0;
    });
    tag.order.clear();
    tag.keys.clear();
    tag.order.reserve(entries.size());
    tag.keys.reserve(entries.size());
    for (auto& e : entries) {
        tag.order.push_back(e.second);
        tag.keys.push_back(std::move(e.first));
    }
}

void VfpTable::ensureKeys(Tag& tag) const
{
    if (tag.keys.size() == tag.order.size())
        return;
    if (!tag.key)
        tag.key = compile(tag.keyText);
    tag.keys.clear();
    tag.keys.reserve(tag.order.size());
    for (quint32 r : tag.order)
        tag.keys.push_back(tag.key->evaluate(RecordView(*this, recordData(r), r, nullptr)));
}

void VfpTable::updateTags(qint64 recNo, bool isNew)
{
    for (auto& t : m_tags) {
        Tag& tag = *t;
        ensureKeys(tag);
        if (!isNew) {
            const auto it = std::find(tag.order.begin(), tag.order.end(), quint32(recNo));
            if (it != tag.order.end()) {
                tag.keys.erase(tag.keys.begin() + (it - tag.order.begin()));
                tag.order.erase(it);
            }
        }
        RecordView view(*this, recordData(recNo), recNo, nullptr);
        if (tag.condition && !tag.condition->isTrue(view))
            continue;
        XValue key = tag.key->evaluate(view);
        // After every equal key, then by record number among equal keys.
        size_t at = 0;
        {
            size_t lo = 0, hi = tag.order.size();
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                int c = compareXValues(tag.keys[mid], key);
                if (tag.descending)
                    c = -c;
                if (c < 0 || (c == 0 && tag.order[mid] < quint32(recNo)))
                    lo = mid + 1;
                else
                    hi = mid;
            }
            at = lo;
        }
        tag.order.insert(tag.order.begin() + qint64(at), quint32(recNo));
        tag.keys.insert(tag.keys.begin() + qint64(at), std::move(key));
    }
    if (!m_tags.empty())
        m_indexDirty = true;
}

void VfpTable::saveIndex()
{
    if (m_indexPath.isEmpty())
        return;
    QByteArray out("VXIDX1\r\n");
    auto u32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        out.append(b, 4);
    };
    auto text = [&](const QString& s) {
        const QByteArray b = s.toUtf8();
        u32(quint32(b.size()));
        out.append(b);
    };
    u32(quint32(m_tags.size()));
    for (const auto& t : m_tags) {
        text(t->name);
        text(t->keyText);
        text(t->conditionText);
        out.append(char(t->descending ? 1 : 0));
        u32(quint32(m_count));
        u32(quint32(t->order.size()));
        for (quint32 r : t->order)
            u32(r);
    }
    AtomicFile f(m_indexPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        throw TableError(kTableFileError, QStringLiteral("Cannot write the index %1: %2").arg(m_indexPath, f.cause()));
    m_indexDirty = false;
}

void VfpTable::loadIndex(const QString& indexPath)
{
    QFile f(indexPath);
    if (!f.open(QIODevice::ReadOnly))
        throw TableError(
            kTableFileError, QStringLiteral("Cannot open the index %1: %2").arg(indexPath, f.errorString()));
    const QByteArray data = f.readAll();
    qint64 pos = 0;
    auto damaged
        = [&]() { return TableError(kTableDamaged, QStringLiteral("The index %1 is damaged").arg(indexPath)); };
    auto u32 = [&]() {
        if (pos + 4 > data.size())
            throw damaged();
        const quint32 v = qFromLittleEndian<quint32>(data.constData() + pos);
        pos += 4;
        return v;
    };
    auto text = [&]() {
        const quint32 n = u32();
        if (n > quint32(data.size() - pos))
            throw damaged();
        const QString s = QString::fromUtf8(data.constData() + pos, int(n));
        pos += n;
        return s;
    };
    if (!data.startsWith("VXIDX1\r\n"))
        throw damaged();
    pos = 8;
    const quint32 tagCount = u32();
    if (tagCount > 256)
        throw damaged();
    std::vector<std::unique_ptr<Tag>> tags;
    for (quint32 i = 0; i < tagCount; ++i) {
        auto t = std::make_unique<Tag>();
        t->name = text();
        t->keyText = text();
        t->conditionText = text();
        if (pos + 1 > data.size())
            throw damaged();
        t->descending = data.at(pos++) != 0;
        const quint32 builtFor = u32();
        const quint32 n = u32();
        if (qint64(n) * 4 > data.size() - pos)
            throw damaged();
        t->key = compile(t->keyText);
        if (!t->conditionText.trimmed().isEmpty())
            t->condition = compile(t->conditionText);
        if (builtFor != quint32(m_count) || n > quint32(m_count)) {
            pos += qint64(n) * 4;
            buildTag(*t);
            m_indexDirty = true;
        } else {
            t->order.resize(n);
            for (quint32 k = 0; k < n; ++k) {
                const quint32 r = u32();
                if (r < 1 || r > quint32(m_count))
                    throw damaged();
                t->order[k] = r;
            }
        }
        tags.push_back(std::move(t));
    }
    m_tags = std::move(tags);
}

void VfpTable::createIndex(const QString& indexPath, const QString& tagName, const QString& keyExpression,
    bool descending, const QString& condition)
{
    requireOpen();
    if (m_indexPath != indexPath) {
        closeIndex();
        m_indexPath = indexPath;
        if (QFile::exists(indexPath)) {
            try {
                loadIndex(indexPath);
            } catch (const TableError&) {
                m_tags.clear(); // a damaged index of ours is simply rebuilt
            }
        }
    }
    auto tag = std::make_unique<Tag>();
    tag->name = tagName.toUpper();
    tag->keyText = keyExpression;
    tag->conditionText = condition;
    tag->descending = descending;
    buildTag(*tag);
    const QString activeName = m_activeTag ? m_activeTag->name : QString();
    auto it = std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t->name == tag->name; });
    if (it != m_tags.end())
        *it = std::move(tag);
    else
        m_tags.push_back(std::move(tag));
    m_activeTag = nullptr;
    if (!activeName.isEmpty())
        setOrder(activeName);
    saveIndex();
}

void VfpTable::openIndex(const QString& indexPath)
{
    requireOpen();
    closeIndex();
    loadIndex(indexPath);
    m_indexPath = indexPath;
}

void VfpTable::closeIndex()
{
    if (m_indexDirty)
        saveIndex();
    m_tags.clear();
    m_activeTag = nullptr;
    m_indexPath.clear();
    m_indexDirty = false;
    if (m_recNo > 0)
        m_pos = m_recNo - 1;
}

void VfpTable::setOrder(const QString& tagName)
{
    requireOpen();
    for (auto& t : m_tags) {
        if (t->name.compare(tagName, Qt::CaseInsensitive) == 0) {
            m_activeTag = t.get();
            if (m_recNo > 0)
                m_pos = positionOf(m_recNo);
            return;
        }
    }
    throw TableError(kNoSuchField, QStringLiteral("The index of %1 has no tag %2").arg(m_path, tagName));
}

void VfpTable::clearOrder()
{
    m_activeTag = nullptr;
    if (m_recNo > 0)
        m_pos = m_recNo - 1;
}

QString VfpTable::order() const
{
    return m_activeTag ? m_activeTag->name : QString();
}

QStringList VfpTable::indexTags() const
{
    QStringList names;
    for (const auto& t : m_tags)
        names.append(t->name);
    return names;
}

QString VfpTable::tagCondition(const QString& tagName) const
{
    for (const auto& t : m_tags)
        if (t->name.compare(tagName, Qt::CaseInsensitive) == 0)
            return t->conditionText;
    return QString();
}

void VfpTable::reindex()
{
    requireOpen();
    for (auto& t : m_tags)
        buildTag(*t);
    if (!m_tags.empty())
        m_indexDirty = true;
    if (m_activeTag && m_recNo > 0)
        m_pos = positionOf(m_recNo);
}

} // namespace vx

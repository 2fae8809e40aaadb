// Opening, navigating, reading and writing a table; filters and locates.
#include "data/table/VfpTable.h"

#include "data/table/TableError.h"
#include "data/table/VfpRecordView.h"
#include "data/table/VfpTableChecks.h"
#include "data/table/VfpTableFiles.h"
#include <QCoreApplication>
#include <QDate>

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace vx
{

namespace
{
    // The table's version, the date of the last change and the record count: bytes 0 to 7 of the header.
    void writeHeaderCount(TableFile& dbf, quint8 version, qint64 count)
    {
        char head[8];
        const QDate today = QDate::currentDate();
        head[0] = char(version);
        // The year is stored as an offset from 1900, so 2024 becomes 124.
        head[1] = char(today.year() - 1900);
        head[2] = char(today.month());
        head[3] = char(today.day());
        qToLittleEndian<quint32>(quint32(count), head + 4);
        dbf.writeAt(0, head, 8);
    }
} // namespace

VfpTable::VfpTable() = default;

VfpTable::~VfpTable()
{
    try {
        close();
    } catch (...) {
        // Closing writes the index back; a failure there must not escape a destructor.
    }
}

void VfpTable::open(const QString& path, OpenMode mode)
{
    // The previous table is closed first, which also drops an edit that was not posted. Recovery
    // for the path runs before the file is opened.
    close();
    VfpTableFiles::recover(path);
    m_readOnly = mode == OpenMode::ReadOnly;
    try {
        m_dbf.open(path, m_readOnly ? TableFile::Mode::Read : TableFile::Mode::ReadWrite);
        m_dbf.lock(!m_readOnly);
        const qint64 size = m_dbf.size();
        // The first bytes, fewer than 32 in a very short file, tell how long the header claims to
        // be.
        QByteArray first(32, '\0');
        first.resize(int(m_dbf.readSomeAt(0, first.data(), 32)));
        const int headerLength = DbfLayout::declaredHeaderLength(first);
        // The claimed length is capped by the file size: a 5000-byte file whose header claims
        // 60000 bytes gets a 5000-byte buffer. The second resize cuts it to what was really read.
        QByteArray head(qMax<int>(int(first.size()), qMin<qint64>(headerLength, size)), '\0');
        head.resize(int(m_dbf.readSomeAt(0, head.data(), head.size())));
        quint32 count = 0;
        m_layout = DbfLayout::parse(head, path, &count, size);
        m_count = count;
        m_codec = std::make_unique<RecordCodec>(&m_layout, &m_dateFormat);
        if (m_layout.hasMemo()) {
            const QString memoPath = VfpTableFiles::memoPathFor(path);
            if (!QFile::exists(memoPath))
                throw TableError(kTableDamaged,
                    QCoreApplication::translate("vx::VfpTable", "The memo file %1 of the table is missing")
                        .arg(memoPath));
            m_memo.open(memoPath, !m_readOnly);
        }
    } catch (...) {
        // Both files are closed before the error goes on, so isOpen() answers false after a failed
        // open.
        m_dbf.close();
        m_memo.close();
        throw;
    }
    m_path = path;
    // Cached records and the filter belong to the table opened before. Whether deleted records are
    // shown is not reset here.
    m_records.invalidate();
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
    // Returning to Browse without post() discards a pending edit.
    m_state = State::Browse;
    m_pendingMemo.clear();
    try {
        // The index goes first, while the table is still open, because saving it needs the record
        // count. If that fails, the files are closed all the same and the error is passed on.
        m_index.close();
    } catch (...) {
        m_dbf.close();
        m_memo.close();
        throw;
    }
    m_dbf.close();
    m_memo.close();
    m_records.clear();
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
        throw TableError(kNoSuchField,
            QCoreApplication::translate("vx::VfpTable", "The table %1 has no field number %2").arg(m_path).arg(index));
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
        throw TableError(kNoSuchField,
            QCoreApplication::translate("vx::VfpTable", "The table %1 has no field %2").arg(m_path, name));
    return i;
}

// ---- Records ----

const char* VfpTable::currentData() const
{
    // While editing, values come from the edit buffer, so callers see changes that are not yet
    // written.
    if (m_state != State::Browse)
        return m_editBuf.constData();
    requireCurrentRecord(*this);
    return m_records.record(m_recNo);
}

bool VfpTable::visible(qint64 recNo) const
{
    // Byte 0 of a record is its deletion mark. The filter counts only when it is switched on and
    // an expression is set, and it judges the stored record, not a pending edit.
    const char* rec = m_records.record(recNo);
    if (!m_showDeleted && rec[0] == '*')
        return false;
    if (m_filtered && m_filterExpr)
        return m_filterExpr->isTrue(RecordView(*this, rec, recNo, nullptr));
    return true;
}

void VfpTable::setCurrent(qint64 pos, qint64 recNo)
{
    m_pos = pos;
    m_recNo = recNo;
}

// fromPos may lie outside the order, in which case the loop does not run. When nothing is found
// the cursor is left alone, and next() and prior() depend on that to stay on the last record
// reached.
bool VfpTable::seekVisible(qint64 fromPos, int step)
{
    const qint64 n = m_index.orderSize();
    for (qint64 p = fromPos; p >= 0 && p < n; p += step) {
        const qint64 r = m_index.recordAt(p);
        if (visible(r)) {
            setCurrent(p, r);
            return true;
        }
    }
    return false;
}

void VfpTable::first()
{
    requireOpenTable(*this);
    // post() comes before the search because it may add a record, move one within the order or
    // change what the filter accepts.
    post();
    m_eof = m_bof = false;
    if (seekVisible(0, 1))
        return;
    // With no visible record there is no current one: record number 0, position -1, and both end
    // flags set.
    setCurrent(-1, 0);
    m_eof = m_bof = true;
}

void VfpTable::last()
{
    requireOpenTable(*this);
    post();
    m_eof = m_bof = false;
    if (seekVisible(m_index.orderSize() - 1, -1))
        return;
    setCurrent(-1, 0);
    m_eof = m_bof = true;
}

void VfpTable::next()
{
    requireOpenTable(*this);
    post();
    if (m_recNo <= 0) {
        m_eof = true;
        return;
    }
    m_bof = false;
    // At the end the cursor keeps its record and only m_eof is raised. A record outside the active
    // tag has position -1, so the search then starts at position 0.
    m_eof = !seekVisible(m_pos + 1, 1);
}

void VfpTable::prior()
{
    requireOpenTable(*this);
    post();
    if (m_recNo <= 0) {
        m_bof = true;
        return;
    }
    m_eof = false;
    // The position is capped by the order's size, so 9 in an order of 5 starts the search at 4.
    // From position -1 it starts at -2, finds nothing and raises m_bof.
    m_bof = !seekVisible(qMin(m_pos, m_index.orderSize()) - 1, -1);
}

void VfpTable::moveBy(int count)
{
    // Stops as soon as the end in that direction is reached. If m_eof is already set, a positive
    // count does nothing, and likewise m_bof for a negative one.
    for (; count > 0 && !m_eof; --count)
        next();
    for (; count < 0 && !m_bof; ++count)
        prior();
}

void VfpTable::goTo(qint64 recNo)
{
    requireOpenTable(*this);
    post();
    // Only the range is checked: a deleted or filtered-out record can be made current this way.
    if (recNo < 1 || recNo > m_count)
        throw TableError(kNoCurrentRecord,
            QCoreApplication::translate("vx::VfpTable", "The table %1 has no record %2").arg(m_path).arg(recNo));
    qint64 pos = m_index.positionOf(recNo);
    if (pos < 0) {
        // A record the order leaves out: keep the record, stepping goes on from the order's start.
        pos = -1;
    }
    setCurrent(pos, recNo);
    m_eof = m_bof = false;
}

qint64 VfpTable::filteredRecordCount()
{
    requireOpenTable(*this);
    qint64 n = 0;
    // Walks the stored records without moving the cursor or posting, so a pending edit is not
    // counted yet.
    for (qint64 r = 1; r <= m_count; ++r)
        if (visible(r))
            ++n;
    return n;
}

void VfpTable::checkMemos() const
{
    requireOpenTable(*this);
    std::vector<const TableField*> memos;
    for (const TableField& f : m_layout.fields)
        if (f.isMemo())
            memos.push_back(&f);
    // Tables without memo columns return before any record is read.
    if (memos.empty())
        return;
    for (qint64 r = 1; r <= m_count; ++r) {
        const char* rec = m_records.record(r);
        for (const TableField* f : memos) {
            if (m_codec->isNull(rec, *f))
                continue;
            try {
                m_memo.checkBlock(m_codec->memoBlock(rec, *f));
            } catch (const TableError& e) {
                // The error code is kept and only the place is added to the message. Deleted
                // records are checked as well.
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
    // New memo bytes stay in m_pendingMemo until post(), since the edit buffer still points at the
    // old memo. A null flag in the buffer takes precedence over them.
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
    // A null value yields a source of length 0 whose reader does nothing, unlike the empty source
    // returned above for a column or state that offers none.
    if (m_codec->isNull(rec, f))
        return { 0, [](qint64, char*, qint64) {} };
    const MemoFile::Extent memo = m_memo.extent(m_codec->memoBlock(rec, f));
    // The reader holds two plain words, which a std::function keeps without allocating.
    const MemoFile* file = &m_memo;
    const qint64 offset = memo.offset;
    // Offsets count from the start of the value: with the memo's data at 2048, reading at 100 goes
    // to 2148 in the file.
    return { memo.length, [file, offset](qint64 at, char* buf, qint64 n) { file->readBytes(offset + at, buf, n); } };
}

QString VfpTable::text(int index) const
{
    const TableField& f = field(index);
    // The codec would follow the buffer's old memo pointer, so a pending memo is taken through
    // value() instead.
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
    requireWritableTable(*this);
    // A second call must not copy the record again, or it would wipe the changes made so far.
    if (m_state != State::Browse)
        return;
    requireCurrentRecord(*this);
    // The constructor copies the bytes, so the cached record stays as stored until post().
    m_editBuf = QByteArray(m_records.record(m_recNo), m_layout.recordLength);
    m_editRecNo = m_recNo;
    m_pendingMemo.clear();
    m_state = State::Edit;
}

void VfpTable::append()
{
    requireWritableTable(*this);
    post();
    m_editBuf = m_codec->blankRecord();
    // The number is only reserved: m_count grows in post(), and the cursor stays on the old
    // record, so cancel() leads back to it.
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

void VfpTable::setValue(int index, const QVariant& value)
{
    const TableField& f = field(index);
    if (m_state == State::Browse)
        throw TableError(kNotEditing,
            QCoreApplication::translate("vx::VfpTable", "The table %1 is not being edited (field %2)")
                .arg(m_path, f.name));
    QByteArray memoData;
    bool memoNull = false;
    m_codec->setValue(m_editBuf.data(), f, value, &memoData, &memoNull);
    // Kept in memory until post(); setting the same column again replaces the earlier bytes, and
    // cancel() drops them without touching the memo file.
    if (f.isMemo())
        m_pendingMemo.insert(index, memoData);
}

void VfpTable::post()
{
    // Doing nothing in Browse lets every navigation method call this first.
    if (m_state == State::Browse)
        return;
    requireWritableTable(*this);
    // Memos first: until the record is written it points at its old memos, so a failure here loses nothing.
    for (auto it = m_pendingMemo.constBegin(); it != m_pendingMemo.constEnd(); ++it) {
        const TableField& f = m_layout.fields.at(it.key());
        const quint32 type = f.type == 'M' ? MemoFile::kText : f.type == 'P' ? MemoFile::kPicture : MemoFile::kObject;
        m_codec->setMemoBlock(m_editBuf.data(), f, m_memo.append(it.value(), type));
    }
    const qint64 recNo = m_editRecNo;
    // Record numbers start at 1: with a header of 296 bytes and records of 50, record 3 starts at
    // 296 + 2 * 50 = 396.
    const qint64 off = m_layout.headerLength + (recNo - 1) * m_layout.recordLength;
    const bool isNew = m_state == State::Append;
    if (isNew) {
        // The header and the index both store record numbers or counts in 32 bits.
        if (m_count >= 0xFFFFFFFFLL)
            throw TableError(
                kTableFileError, QCoreApplication::translate("vx::VfpTable", "The table %1 is full").arg(m_path));
        QByteArray bytes = m_editBuf;
        bytes.append(char(0x1A));
        // The record and the closing byte go out in one write, over the closing byte that an
        // earlier append left at this offset. The count in the header follows, so a failed write
        // here does not announce a record that is not there.
        m_dbf.writeAt(off, bytes.constData(), bytes.size());
        ++m_count;
        writeHeaderCount(m_dbf, m_layout.version, m_count);
    } else {
        m_dbf.writeAt(off, m_editBuf.constData(), m_editBuf.size());
    }
    // The cache must be refreshed before m_index.update(), which reads the record from it. Until
    // this point an error leaves the edit state and buffer intact, so the caller can post again or
    // cancel.
    m_records.update(recNo, m_editBuf);
    m_state = State::Browse;
    m_pendingMemo.clear();
    m_editBuf.clear();
    m_index.update(recNo, isNew);
    // The position is looked up after the index has moved the record, and is -1 if the active
    // tag's condition now rejects it.
    setCurrent(m_index.positionOf(recNo), recNo);
    m_eof = m_bof = false;
}

void VfpTable::deleteRecord()
{
    requireWritableTable(*this);
    // A pending edit is discarded, not posted; after append() this means the record that was
    // current before is the one deleted.
    cancel();
    requireCurrentRecord(*this);
    const char mark = '*';
    m_dbf.writeAt(m_layout.headerLength + (m_recNo - 1) * m_layout.recordLength, &mark, 1);
    m_records.updateMark(m_recNo, mark);
    if (m_showDeleted)
        return;
    const qint64 was = m_recNo;
    // The marked record is now hidden. If records 1 to 3 are visible and 3 is deleted, next()
    // fails and stays on 3, so prior() moves to 2. If that fails too, nothing visible is left and
    // the cursor is emptied.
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
    requireWritableTable(*this);
    cancel();
    requireCurrentRecord(*this);
    const char mark = ' ';
    m_dbf.writeAt(m_layout.headerLength + (m_recNo - 1) * m_layout.recordLength, &mark, 1);
    // Only the mark changes, in the file and in the cache; the cursor stays where it is.
    m_records.updateMark(m_recNo, mark);
}

// ---- Expressions ----

std::shared_ptr<const XbaseExpression> VfpTable::compile(const QString& expression) const
{
    return XbaseExpression::compile(expression, *this);
}

XValue VfpTable::evaluate(const XbaseExpression& expression) const
{
    // During an edit the expression sees the buffer, the number of the record being edited and the
    // pending memos, so it matches what value() returns.
    return expression.evaluate(RecordView(*this, currentData(), m_state == State::Browse ? m_recNo : m_editRecNo,
        m_state == State::Browse ? nullptr : &m_pendingMemo));
}

void VfpTable::setFilter(const QString& expression)
{
    requireOpenTable(*this);
    if (expression.trimmed().isEmpty()) {
        m_filterExpr.reset();
        m_filterText = expression;
    } else {
        // Compiled and checked before it is stored, so an invalid expression leaves the present
        // filter in force.
        auto e = compile(expression);
        if (e->type() != XType::Logical)
            throw TableError(kBadExpression,
                QStringLiteral("Invalid expression \"%1\": a filter must be a condition").arg(expression));
        m_filterExpr = std::move(e);
        m_filterText = expression;
    }
    // While filtering is off the expression is only kept, and setFiltered(true) puts it to use.
    if (m_filtered)
        first();
}

void VfpTable::setFiltered(bool on)
{
    requireOpenTable(*this);
    m_filtered = on;
    first();
}

bool VfpTable::locate(const QString& expression)
{
    requireOpenTable(*this);
    // Compiled before post(), so an invalid search throws without writing the pending edit.
    auto e = compile(expression);
    if (e->type() != XType::Logical)
        throw TableError(
            kBadExpression, QStringLiteral("Invalid expression \"%1\": a search must be a condition").arg(expression));
    post();
    // Taken after post(), which may have added a record. The search starts at the top of the order
    // whatever the cursor's position, and if nothing matches the cursor and its end flags stay as
    // they are.
    const qint64 n = m_index.orderSize();
    for (qint64 p = 0; p < n; ++p) {
        const qint64 r = m_index.recordAt(p);
        if (!visible(r))
            continue;
        if (e->isTrue(RecordView(*this, m_records.record(r), r, nullptr))) {
            setCurrent(p, r);
            m_eof = m_bof = false;
            return true;
        }
    }
    return false;
}

} // namespace vx

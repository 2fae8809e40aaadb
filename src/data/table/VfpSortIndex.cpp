// The sort index of a table: building, keeping and storing its tags, and the order one of them gives.
#include "data/table/VfpSortIndex.h"

#include "common/files/AtomicFile.h"
#include "data/table/TableError.h"
#include "data/table/VfpRecordView.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableChecks.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace vx
{

// Index file (ours; little-endian):
//   0    "VXIDX1\r\n"
//   8    u32 number of tags
//   per tag: u32 length + UTF-8 name, u32 length + key expression, u32 length + condition,
//            u8 descending, u32 record count of the table when built, u32 n, n x u32 record numbers.
// A tag built for another record count is built again when the index is opened.

void VfpSortIndex::buildTag(Tag& tag) const
{
    // Both texts are compiled and checked before order and keys are touched, so a bad expression
    // leaves the tag's old entries in place.
    tag.key = m_table.compile(tag.keyText);
    tag.condition.reset();
    if (!tag.conditionText.trimmed().isEmpty()) {
        tag.condition = m_table.compile(tag.conditionText);
        if (tag.condition->type() != XType::Logical)
            throw TableError(kBadExpression,
                QStringLiteral("Invalid expression \"%1\": an index condition must be a condition")
                    .arg(tag.conditionText));
    }
    std::vector<std::pair<XValue, quint32>> entries;
    entries.reserve(size_t(m_table.m_count));
    for (qint64 r = 1; r <= m_table.m_count; ++r) {
        VfpTable::RecordView view(m_table, m_table.m_records.record(r), r, nullptr);
        if (tag.condition && !tag.condition->isTrue(view))
            continue;
        entries.emplace_back(tag.key->evaluate(view), quint32(r));
    }
    const bool desc = tag.descending;
    // Entries arrive by ascending record number and the sort is stable, so equal keys stay in
    // record order in both directions. Keys B, A, B for records 1, 2, 3 give 2, 1, 3 ascending and
    // 1, 3, 2 descending. update() keeps to the same tie rule.
    std::stable_sort(entries.begin(), entries.end(), [desc](const auto& a, const auto& b) {
        const int c = compareXValues(a.first, b.first);
        return desc ? c > 0 : c < 0;
    });
    // The two lists run in parallel: keys[i] belongs to record order[i].
    tag.order.clear();
    tag.keys.clear();
    tag.order.reserve(entries.size());
    tag.keys.reserve(entries.size());
    for (auto& e : entries) {
        tag.order.push_back(e.second);
        tag.keys.push_back(std::move(e.first));
    }
}

// Computes the keys of a tag that load() read, as the file holds record numbers but no keys. Equal
// sizes mean the keys are already there, which also covers an empty tag.
void VfpSortIndex::ensureKeys(Tag& tag) const
{
    if (tag.keys.size() == tag.order.size())
        return;
    if (!tag.key)
        tag.key = m_table.compile(tag.keyText);
    tag.keys.clear();
    tag.keys.reserve(tag.order.size());
    for (quint32 r : tag.order)
        tag.keys.push_back(tag.key->evaluate(VfpTable::RecordView(m_table, m_table.m_records.record(r), r, nullptr)));
}

// Moves one record to its place in each tag instead of rebuilding. The record cache must already
// hold the new contents, because condition and key are evaluated from it.
void VfpSortIndex::update(qint64 recNo, bool isNew)
{
    for (auto& t : m_tags) {
        Tag& tag = *t;
        ensureKeys(tag);
        if (!isNew) {
            const auto it = std::find(tag.order.begin(), tag.order.end(), quint32(recNo));
            if (it != tag.order.end()) {
                // The key goes first: its index is derived from the iterator, which erasing from
                // order invalidates.
                tag.keys.erase(tag.keys.begin() + (it - tag.order.begin()));
                tag.order.erase(it);
            }
        }
        VfpTable::RecordView view(m_table, m_table.m_records.record(recNo), recNo, nullptr);
        // The old entry is already gone, so a record that no longer meets the condition simply
        // drops out of the tag.
        if (tag.condition && !tag.condition->isTrue(view))
            continue;
        XValue key = tag.key->evaluate(view);
        // After every equal key, then by record number among equal keys.
        size_t at = 0;
        {
            // With keys A, B, B, C for records 4, 1, 5, 2, a key B for record 3 goes like this:
            // mid 2 (record 5) lowers hi to 2, mid 1 (record 1) raises lo to 2, and the record
            // lands between 1 and 5.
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
        m_dirty = true;
}

void VfpSortIndex::save()
{
    if (m_path.isEmpty())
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
        // This is the record count at saving, not at building: update() has kept the tags in step
        // with the records since then.
        u32(quint32(m_table.m_count));
        u32(quint32(t->order.size()));
        for (quint32 r : t->order)
            u32(r);
    }
    // m_dirty is cleared only after the commit succeeds, so a failed save leaves the changes
    // marked as unwritten.
    AtomicFile f(m_path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit())
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::VfpSortIndex", "Cannot write the index %1: %2").arg(m_path, f.cause()));
    m_dirty = false;
}

// Parses into a local list that replaces m_tags at the very end, so a throw on the way leaves the
// tags as they were.
void VfpSortIndex::load(const QString& indexPath)
{
    QFile f(indexPath);
    if (!f.open(QIODevice::ReadOnly))
        throw TableError(kTableFileError,
            QCoreApplication::translate("vx::VfpSortIndex", "Cannot open the index %1: %2")
                .arg(indexPath, f.errorString()));
    const QByteArray data = f.readAll();
    qint64 pos = 0;
    auto damaged = [&]() {
        return TableError(
            kTableDamaged, QCoreApplication::translate("vx::VfpSortIndex", "The index %1 is damaged").arg(indexPath));
    };
    auto u32 = [&]() {
        if (pos + 4 > data.size())
            throw damaged();
        const quint32 v = qFromLittleEndian<quint32>(data.constData() + pos);
        pos += 4;
        return v;
    };
    auto text = [&]() {
        const quint32 n = u32();
        // Comparing with the bytes that remain checks the length before it is added to pos.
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
        // The product is taken in 64 bits: a count of 0x40000000 times 4 would wrap to 0 in 32
        // bits and pass.
        if (qint64(n) * 4 > data.size() - pos)
            throw damaged();
        t->key = m_table.compile(t->keyText);
        if (!t->conditionText.trimmed().isEmpty())
            t->condition = m_table.compile(t->conditionText);
        // If 12 records were saved and the table now has 15, the stored numbers are skipped so
        // that pos reaches the next tag, and the order is built from the records. m_dirty then
        // makes close() write it back.
        if (builtFor != quint32(m_table.m_count) || n > quint32(m_table.m_count)) {
            pos += qint64(n) * 4;
            buildTag(*t);
            m_dirty = true;
        } else {
            t->order.resize(n);
            for (quint32 k = 0; k < n; ++k) {
                const quint32 r = u32();
                // Record numbers start at 1, and a number outside the table would later be used to
                // fetch a record.
                if (r < 1 || r > quint32(m_table.m_count))
                    throw damaged();
                t->order[k] = r;
            }
        }
        tags.push_back(std::move(t));
    }
    m_tags = std::move(tags);
}

void VfpSortIndex::create(const QString& indexPath, const QString& tagName, const QString& keyExpression,
    bool descending, const QString& condition)
{
    requireOpenTable(m_table);
    // Another path closes the old index first, saving its changes; with the same path the new tag
    // joins those in memory.
    if (m_path != indexPath) {
        close();
        m_path = indexPath;
        if (QFile::exists(indexPath)) {
            try {
                load(indexPath);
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
    // Built before m_tags changes, so an invalid expression does not cost the tag it was to
    // replace.
    buildTag(*tag);
    // Replacing a tag destroys the object m_active may point to, so the active tag is remembered
    // by name and looked up again.
    const QString activeName = m_active ? m_active->name : QString();
    auto it = std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t->name == tag->name; });
    if (it != m_tags.end())
        *it = std::move(tag);
    else
        m_tags.push_back(std::move(tag));
    m_active = nullptr;
    if (!activeName.isEmpty())
        setOrder(activeName);
    save();
}

void VfpSortIndex::open(const QString& indexPath)
{
    requireOpenTable(m_table);
    close();
    load(indexPath);
    // Set only once load() has succeeded; after a failure the path stays empty and save() does
    // nothing.
    m_path = indexPath;
}

void VfpSortIndex::close()
{
    if (m_dirty)
        save();
    // A save that throws never gets here, so the tags stay in memory. Afterwards no tag is active
    // and the cursor's position is the one in record order.
    forget();
    followOrder(true);
}

void VfpSortIndex::forget()
{
    // m_active points into m_tags without owning anything, so the two must be reset together.
    m_tags.clear();
    m_active = nullptr;
    m_path.clear();
    m_dirty = false;
}

void VfpSortIndex::setOrder(const QString& tagName)
{
    requireOpenTable(m_table);
    for (auto& t : m_tags) {
        if (t->name.compare(tagName, Qt::CaseInsensitive) == 0) {
            m_active = t.get();
            // The current record stays the same and only its position is recomputed.
            followOrder(true);
            return;
        }
    }
    throw TableError(kNoSuchField,
        QCoreApplication::translate("vx::VfpSortIndex", "The index of %1 has no tag %2").arg(m_table.path(), tagName));
}

void VfpSortIndex::clearOrder()
{
    m_active = nullptr;
    followOrder(true);
}

QString VfpSortIndex::order() const
{
    return m_active ? m_active->name : QString();
}

QStringList VfpSortIndex::tags() const
{
    QStringList names;
    for (const auto& t : m_tags)
        names.append(t->name);
    return names;
}

QString VfpSortIndex::tagCondition(const QString& tagName) const
{
    for (const auto& t : m_tags)
        if (t->name.compare(tagName, Qt::CaseInsensitive) == 0)
            return t->conditionText;
    return QString();
}

void VfpSortIndex::reindex()
{
    requireOpenTable(m_table);
    // Tags are refilled in place, so m_active stays valid. Without an active tag the position
    // cannot have changed, hence the false below.
    for (auto& t : m_tags)
        buildTag(*t);
    if (!m_tags.empty())
        m_dirty = true;
    followOrder(false);
}

void VfpSortIndex::followOrder(bool always)
{
    if ((always || m_active) && m_table.m_recNo > 0)
        m_table.m_pos = positionOf(m_table.m_recNo);
}

qint64 VfpSortIndex::orderSize() const
{
    return m_active ? qint64(m_active->order.size()) : m_table.m_count;
}

qint64 VfpSortIndex::recordAt(qint64 pos) const
{
    // Positions count from 0, so without a tag position 4 is record 5. pos is not checked: callers
    // keep it below orderSize().
    return m_active ? qint64(m_active->order[size_t(pos)]) : pos + 1;
}

qint64 VfpSortIndex::positionOf(qint64 recNo) const
{
    if (!m_active)
        return recNo - 1;
    const auto& o = m_active->order;
    // A linear search, because order is sorted by key and not by record number.
    const auto it = std::find(o.begin(), o.end(), quint32(recNo));
    return it == o.end() ? -1 : qint64(it - o.begin());
}

} // namespace vx

// The long-string texts of a Stata file held open: those written since the open, and the originals an
// edit displaced.
#include "data/stata/StataLongStrings.h"

#include "data/stata/StataCells.h"
#include "data/stata/StataFormat.h"
#include "data/stata/StataOutput.h"

#include <QCoreApplication>
#include <QFileDevice>

namespace vx
{

using namespace stata;

// Both numbers are tested before they index anything: v counts variables from 1 and o counts
// records from 1, so (0, 0) gives null, as does a variable without long strings. The pointer leads
// into m_originals or the layout and lasts only until that container changes.
const StrlEntry* StataLongStrings::resolve(
    const StataLayout& layout, int index, quint64 v, quint64 o, qint64 recNo) const
{
    if (v < 1 || o == 0 || v > layout.vars.size())
        return nullptr;
    const StataVariable& owner = layout.vars[size_t(v - 1)];
    if (owner.kind != kStataLongString || o >= owner.strls.size())
        return nullptr;
    // The cell at index 1 in record 5 owns (2, 5) and reads its current entry. A cell in record 9
    // that also holds (2, 5) gets the displaced original if one was kept.
    const bool own = v == quint64(index) + 1 && o == quint64(recNo);
    if (!own) {
        const auto it = m_originals.constFind(strlKey(v, o));
        if (it != m_originals.constEnd())
            return &it.value();
    }
    const StrlEntry& e = owner.strls[size_t(o)];
    return e.type == 0 ? nullptr : &e;
}

QByteArray StataLongStrings::read(const StrlEntry& e, QFileDevice& opened)
{
    QFileDevice* f = e.inTemp ? static_cast<QFileDevice*>(m_temp.get()) : &opened;
    if (!f || !f->isOpen() || !f->seek(qint64(e.position)))
        return {};
    QByteArray b = f->read(e.length);
    // A short read gives nothing rather than part of a text.
    return b.size() == qint64(e.length) ? b : QByteArray();
}

void StataLongStrings::keepOriginal(quint64 key, const StrlEntry& e)
{
    // Only the first displacement counts: after a second edit the key is already taken, and an
    // entry in the temporary file is no original.
    if (e.type != 0 && !e.inTemp && !m_originals.contains(key))
        m_originals.insert(key, e);
}

bool StataLongStrings::ensureTemp(QString* error)
{
    if (m_temp)
        return true;
    auto f = std::make_unique<QTemporaryFile>(m_tempFolder + QStringLiteral("/tempStata_XXXXXX.strls"));
    if (!f->open()) {
        *error = QCoreApplication::translate("vx::StataLongStrings", "Cannot create a temporary file in %1: %2")
                     .arg(m_tempFolder, f->errorString());
        return false;
    }
    m_temp = std::move(f);
    return true;
}

// Needs ensureTemp to have succeeded first.
bool StataLongStrings::append(
    quint64 v, quint64 o, bool v118, const QByteArray& content, StrlEntry* placed, QString* error)
{
    QByteArray h("GSO");
    appendLE<quint32>(h, quint32(v));
    if (v118)
        appendLE<quint64>(h, o);
    else
        appendLE<quint32>(h, quint32(o));
    h.append(char(130));
    appendLE<quint32>(h, quint32(content.size()));
    // The content starts right after the header, 20 bytes in 118 and 16 in 117: with 100 bytes
    // already in the file, placed gets position 120 or 116.
    const qint64 end = m_temp->size();
    if (!m_temp->seek(end) || m_temp->write(h) != h.size() || m_temp->write(content) != content.size()) {
        *error = QCoreApplication::translate("vx::StataLongStrings", "Cannot write the temporary file %1")
                     .arg(m_temp->fileName());
        return false;
    }
    m_temp->flush();
    *placed = StrlEntry { quint64(end + h.size()), quint32(content.size()), 130, true };
    return true;
}

void StataLongStrings::writeAppended(StataOutput& out)
{
    if (!m_temp || m_temp->size() <= 0)
        return;
    // Entries were appended with their headers, so the bytes are copied as they stand. The
    // position moved here does not matter to append or read, which seek for themselves.
    m_temp->flush();
    m_temp->seek(0);
    while (!m_temp->atEnd() && !out.failed) {
        const QByteArray chunk = m_temp->read(65536);
        if (chunk.isEmpty())
            break;
        out.write(chunk);
    }
}

} // namespace vx

// Whole-table rewrites: creation, restructuring and packing. Each writes complete new files beside the
// old ones, flushes them to disk and only then renames them into place. A journal written before the
// renames lets the next open finish them should the program die between the table and its memo file.
#include "common/files/AtomicFile.h"
#include "data/table/TableError.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableChecks.h"
#include "data/table/VfpTableFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace vx
{

namespace
{

    constexpr qint64 kWriteBuffer = 1024 * 1024;

    // Derived from the table's path alone, so recover() finds the journal knowing nothing else
    // about the interrupted rewrite.
    QString journalPath(const QString& dbfPath)
    {
        return dbfPath + QStringLiteral(".vxjournal");
    }
    // Appended to the whole name, t.dbf becoming t.dbf.vxnew: the file lies in the same folder and
    // so on the same file system, which the atomic rename needs.
    QString newPath(const QString& path)
    {
        return path + QStringLiteral(".vxnew");
    }

    // A rename is an entry in the folder; until the folder itself is flushed, a power failure can
    // undo it.
    void syncFolderOf(const QString& path)
    {
        QString why;
        if (!SyncFolder(QFileInfo(path).absolutePath(), &why))
            throw TableError(kTableFileError, why);
    }

    // Thrown by commit() to imitate the program dying. It is no std::exception, so handlers for
    // real errors do not take it; runRewrite turns it into a TableError.
    struct CrashForTesting {
    };

    // A new table streamed record by record into files beside the final ones.
    class NewTable
    {
    public:
        // Values converted into the new table read and write date text in the format dates.
        NewTable(const QString& finalDbf, const DbfLayout& layout, const TableDateFormat& dates,
            VfpTableFiles::SimulatedCrash crash = VfpTableFiles::SimulatedCrash::None)
            : m_final(finalDbf)
            , m_layout(layout)
            , m_dates(dates)
            , m_codec(&m_layout, &m_dates)
            , m_crash(crash)
        {
            m_dbf.open(newPath(finalDbf), TableFile::Mode::Create);
            if (m_layout.hasMemo())
                m_memo.create(newPath(VfpTableFiles::memoPathFor(finalDbf)), MemoFile::kDefaultBlockSize, true);
            m_buffer.reserve(int(kWriteBuffer + m_layout.recordLength));
            // A header with a count of 0 holds the place, so that the records follow at their
            // final offsets; finish() overwrites it once the count is known.
            m_buffer = m_layout.header(0);
            m_written = 0;
        }
        // Clean-up for each way out by exception, such as a stopped rewrite or a failed write.
        // After a commit it does nothing.
        ~NewTable() { discard(); }

        const DbfLayout& layout() const { return m_layout; }
        const RecordCodec& codec() const { return m_codec; }
        MemoFile& memo() { return m_memo; }

        // Takes exactly recordLength bytes, deleted mark included. They may stay in m_buffer until
        // it reaches kWriteBuffer or finish() is called.
        void append(const char* record)
        {
            m_buffer.append(record, m_layout.recordLength);
            ++m_count;
            if (m_buffer.size() >= kWriteBuffer)
                flush();
        }

        void finish()
        {
            // The end-of-file byte of the DBF format, behind the last record.
            m_buffer.append(char(0x1A));
            flush();
            const QByteArray head = m_layout.header(m_count);
            m_dbf.writeAt(0, head.constData(), head.size());
            // The contents must be on disk before commit() renames the file, or a power failure
            // could leave the table's name on incomplete data.
            m_dbf.sync();
            m_dbf.close();
            if (m_memo.isOpen()) {
                m_memo.finish();
                m_memo.close();
            }
            m_finished = true;
        }

        // Puts the new files in place of the old ones.
        void commit()
        {
            const QString dbf = m_final;
            // Worked out once, before any rename: memoPathFor looks at which files exist, so its
            // answer could change in the middle of the switch.
            const QString memo = VfpTableFiles::memoPathFor(m_final);
            const bool newHasMemo = m_layout.hasMemo();
            // The journal: one line per step, "rename<TAB>from<TAB>to" or "delete<TAB>path".
            QStringList steps;
            // The steps stand in the order in which they are carried out below, so a replay after
            // an interruption ends in the same state.
            if (newHasMemo)
                steps << QStringLiteral("rename\t%1\t%2").arg(newPath(memo), memo);
            steps << QStringLiteral("rename\t%1\t%2").arg(newPath(dbf), dbf);
            // The new layout has no memo field, so an old memo file would be left beside a table
            // it does not belong to.
            if (!newHasMemo && QFile::exists(memo))
                steps << QStringLiteral("delete\t%1").arg(memo);
            QString why;
            // If the journal cannot be written, nothing has been renamed and m_journaled is still
            // false, so discard() removes the new files and the old table stands.
            if (!WriteFileAtomically(journalPath(dbf), steps.join(QLatin1Char('\n')).toUtf8() + '\n', &why))
                throw TableError(kTableFileError, why);
            // From here on the switch can only go forward: the next open completes it from the journal.
            m_journaled = true;
            if (m_crash == VfpTableFiles::SimulatedCrash::AfterJournal)
                throw CrashForTesting();
            if (newHasMemo) {
                renameOver(newPath(memo), memo);
                if (m_crash == VfpTableFiles::SimulatedCrash::AfterMemoRename)
                    throw CrashForTesting();
            }
            renameOver(newPath(dbf), dbf);
            if (!newHasMemo)
                removeFileIfExists(memo);
            // The renames reach the disk before the journal that would replay them goes.
            syncFolderOf(dbf);
            // Last of all: while the journal exists, the next open replays it, which does no harm
            // since renames whose source is gone are skipped.
            removeFileIfExists(journalPath(dbf));
            m_committed = true;
        }

        void discard()
        {
            // Once the journal is written, the new files are the ones recover() needs to finish
            // the switch, so they must not be deleted, even when a rename has failed.
            if (m_committed || m_journaled)
                return;
            m_dbf.close();
            m_memo.close();
            // Runs from the destructor, possibly while another exception is on its way; one
            // escaping here would end the program.
            try {
                removeFileIfExists(newPath(m_final));
                removeFileIfExists(newPath(VfpTableFiles::memoPathFor(m_final)));
            } catch (...) {
                // The new files are temporaries beside the table; the user's table was not touched.
            }
        }

    private:
        void flush()
        {
            // m_written is the file offset of the buffer's first byte, so successive flushes join
            // without gaps. The header is part of the first one.
            m_dbf.writeAt(m_written, m_buffer.constData(), m_buffer.size());
            m_written += m_buffer.size();
            m_buffer.clear();
        }

        QString m_final;
        DbfLayout m_layout;
        TableDateFormat m_dates;
        // Built from the addresses of m_layout and m_dates, so both must stay declared above it:
        // members are initialised in order of declaration.
        RecordCodec m_codec;
        TableFile m_dbf;
        MemoFile m_memo;
        QByteArray m_buffer;
        qint64 m_written = 0;
        quint32 m_count = 0;
        bool m_finished = false;
        bool m_committed = false;
        // Set between the writing of the journal and the first rename; from then on discard()
        // leaves the files alone.
        bool m_journaled = false;
        VfpTableFiles::SimulatedCrash m_crash;
    };

    // Reports progress at most once a percent; a false answer stops the rewrite.
    class ProgressTicker
    {
    public:
        ProgressTicker(const VfpTable::Progress& p, qint64 total)
            : m_progress(p)
            , m_total(qMax<qint64>(1, total))
        {
        }
        void step(qint64 done)
        {
            if (!m_progress)
                return;
            // With 200 records, 50 done gives 25 and so does 51, which is not reported again.
            // m_last starts at -1 so that 0 percent is reported too.
            const int percent = int(done * 100 / m_total);
            if (percent == m_last)
                return;
            m_last = percent;
            // The exception leaves through the rewrite's lambda, where the destructor of NewTable
            // removes the temporary files.
            if (!m_progress(percent))
                throw TableError(kStopped,
                    QCoreApplication::translate(
                        "vx::TableRewrite", "The rewrite of the table was stopped; the table is unchanged"));
        }

    private:
        // A reference: the caller's function must outlive the ticker.
        const VfpTable::Progress& m_progress;
        qint64 m_total;
        int m_last = -1;
    };

    // Where each new column comes from.
    struct Column {
        FieldDefinition def;
        int source = -1; // index in the old table, -1 for a new column
    };

    // True when a field's bytes can be copied as they are. Name and null support are left out,
    // since the caller treats nulls separately.
    bool sameStorage(const TableField& a, const FieldDefinition& b)
    {
        return a.type == b.type && a.length == b.length && a.decimals == b.decimals && a.binary == b.binary;
    }

    // Places the columns that ask for a position there (1-based), the others in their order around them.
    QList<Column> placeColumns(const QList<Column>& cols)
    {
        const int n = int(cols.size());
        QList<Column> placed(n);
        QList<bool> used(n, false);
        QList<Column> rest;
        for (const Column& c : cols) {
            if (c.def.position > 0) {
                // Positions past the end are pulled back: 9 among 3 columns means the third slot.
                // A taken slot passes the column on to the next free one on the right. With A, B
                // at 1 and C at 1, B gets slot 1, C slot 2 and A what is left, slot 3.
                int at = qBound(1, c.def.position, n) - 1;
                while (at < n && used[at])
                    ++at;
                // Nothing free to the right, so the search starts again from the left. It ends,
                // because there are as many slots as columns and this one is not placed yet.
                if (at == n) {
                    at = 0;
                    while (used[at])
                        ++at;
                }
                placed[at] = c;
                used[at] = true;
            } else {
                rest.append(c);
            }
        }
        // The slots still free are exactly as many as the columns in rest, so r cannot run past
        // its end.
        int r = 0;
        for (int i = 0; i < n; ++i)
            if (!used[i])
                placed[i] = rest[r++];
        // The order of the list now says it all; the requested positions are used up.
        for (Column& c : placed)
            c.def.position = 0;
        return placed;
    }

} // namespace

// Runs a rewrite; a simulated crash leaves the files as they are (no clean-up), like a real one would.
template <typename F> static void runRewrite(F&& body)
{
    try {
        // NewTable lives inside the body, so its destructor has run before a handler here does.
        // Real errors pass through unchanged.
        body();
    } catch (const CrashForTesting&) {
        throw TableError(kTableFileError, QStringLiteral("Simulated crash"));
    }
}

QString VfpTableFiles::memoPathFor(const QString& dbfPath)
{
    const int dot = int(dbfPath.lastIndexOf(QLatin1Char('.')));
    // A dot counts only behind the last slash: /a.b/t has no extension and keeps its whole name as
    // base.
    const QString base = dot > int(dbfPath.lastIndexOf(QLatin1Char('/'))) ? dbfPath.left(dot) : dbfPath;
    const QString ext = dot >= 0 ? dbfPath.mid(dot + 1) : QString();
    const bool upper = !ext.isEmpty() && ext.at(0).isUpper();
    // A memo file already there wins in any of these spellings, which matters where file names are
    // case-sensitive. Otherwise the case follows the table: T.DBF gives T.FPT and t.dbf gives
    // t.fpt.
    for (const char* e : { ".fpt", ".FPT", ".Fpt" })
        if (QFile::exists(base + QLatin1String(e)))
            return base + QLatin1String(e);
    return base + (upper ? QStringLiteral(".FPT") : QStringLiteral(".fpt"));
}

void VfpTableFiles::recover(const QString& path)
{
    const QString journal = journalPath(path);
    if (QFile::exists(journal)) {
        QFile f(journal);
        if (!f.open(QIODevice::ReadOnly))
            throw TableError(kTableFileError,
                QCoreApplication::translate("vx::TableRewrite", "Cannot read %1: %2").arg(journal, f.errorString()));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        f.close();
        for (const QString& line : lines) {
            const QStringList p = line.split(QLatin1Char('\t'));
            if (p.value(0) == QLatin1String("rename") && p.size() == 3) {
                // A missing source means that this step was done before the interruption. Skipping
                // it makes the replay repeatable, even if recovery is itself cut short.
                if (QFile::exists(p[1]))
                    renameOver(p[1], p[2]);
            } else if (p.value(0) == QLatin1String("delete") && p.size() == 2) {
                removeFileIfExists(p[1]);
            }
        }
        // Same order as in commit(): the renames must be on disk before the journal that could
        // repeat them is deleted.
        syncFolderOf(path);
        removeFileIfExists(journal);
    }
    // New files without a journal are from a rewrite that never finished: the old table stands.
    removeFileIfExists(newPath(path));
    removeFileIfExists(newPath(memoPathFor(path)));
}

// Takes over the files at builtDbf: they are renamed into place or, when the journal cannot be
// written, deleted. They should be complete and closed, as nothing is flushed here but the folder.
void VfpTableFiles::replace(const QString& builtDbf, const QString& path)
{
    const QString builtMemo = memoPathFor(builtDbf);
    const bool hasMemo = QFile::exists(builtMemo);
    const QString memo = memoPathFor(path);
    // The journal: one line per step, as a rewrite's.
    QStringList steps;
    if (hasMemo)
        steps << QStringLiteral("rename\t%1\t%2").arg(builtMemo, memo);
    steps << QStringLiteral("rename\t%1\t%2").arg(builtDbf, path);
    if (!hasMemo && QFile::exists(memo))
        steps << QStringLiteral("delete\t%1").arg(memo);
    QString why;
    bool journaled = false;
    try {
        // An earlier interrupted switch must be finished before its journal is overwritten.
        // recover() also deletes path with .vxnew appended, so builtDbf must have another name.
        recover(path);
        journaled = WriteFileAtomically(journalPath(path), steps.join(QLatin1Char('\n')).toUtf8() + '\n', &why);
    } catch (const std::exception& e) {
        // Kept as text because the built files must be removed before the error goes on; it then
        // leaves as kTableFileError, whatever its code was.
        why = QString::fromUtf8(e.what());
    }
    if (!journaled) {
        // Nothing was switched: the new files go, the old table stands.
        QFile::remove(builtMemo);
        QFile::remove(builtDbf);
        throw TableError(kTableFileError, why);
    }
    // From here on the switch only goes forward: the new files stay for the next open of path to finish it.
    auto move = [](const QString& from, const QString& to) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
            throw TableError(kTableFileError,
                QCoreApplication::translate("vx::TableRewrite", "Cannot write %1: %2").arg(to, SystemErrorText(errno)));
    };
    if (hasMemo)
        move(builtMemo, memo);
    move(builtDbf, path);
    if (!hasMemo)
        removeFileIfExists(memo);
    syncFolderOf(path);
    removeFileIfExists(journalPath(path));
}

void VfpTableFiles::create(const QString& path, const QString& definitionList)
{
    create(path, parseFieldDefinitionList(definitionList));
}

void VfpTableFiles::create(const QString& path, const QList<FieldDefinition>& fields, quint8 codePage)
{
    if (fields.isEmpty())
        throw TableError(kBadFieldDefinition,
            QCoreApplication::translate("vx::TableRewrite", "A table needs at least one field (%1)").arg(path));
    // Built before anything on disk is touched, so a wrong definition leaves the old table as it
    // was.
    const DbfLayout layout = DbfLayout::build(fields, codePage);
    recover(path);
    // Nobody may have the old table open while it is replaced.
    TableFile guard;
    if (QFile::exists(path)) {
        // The lock does not wait: if another program has the table open, create() fails with
        // kTableInUse. guard lives until the function returns and so holds the lock throughout the
        // switch.
        guard.open(path, TableFile::Mode::Read);
        guard.lock(true);
    }
    runRewrite([&] {
        // An empty table: no value is converted, so the date format does not matter.
        NewTable t(path, layout, TableDateFormat());
        t.finish();
        t.commit();
    });
}

void VfpTableFiles::restructure(const QString& path, const QString& addList, const QString& dropList,
    const QString& changeList, const TableDateFormat& dates, const Progress& progress, SimulatedCrash crash)
{
    // The three lists are parsed before the table is opened, so an error in their text costs
    // nothing.
    const QList<FieldDefinition> adds = parseFieldDefinitionList(addList);
    const QStringList drops = parseFieldNameList(dropList);
    const QList<FieldChange> changes = parseFieldChangeList(changeList);

    VfpTable src;
    src.setDateFormat(dates);
    // src stays open until the function returns, so nobody else can change records between their
    // copying and the renames.
    src.open(path, VfpTable::OpenMode::Exclusive);
    src.setShowDeleted(true);
    const DbfLayout& old = src.layout();

    QList<Column> cols;
    for (int i = 0; i < old.fields.size(); ++i)
        cols.append(Column { old.fields.at(i), i });
    // Searches the list as it stands at that moment: dropped fields are no longer found, and a
    // field renamed by an earlier change answers to its new name.
    auto find = [&](const QString& name) {
        for (int i = 0; i < cols.size(); ++i)
            if (cols.at(i).def.name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Drops come before the additions, so a name can be dropped and added in one call; the new
    // field then starts empty, as its source is -1.
    for (const QString& name : drops) {
        const int i = find(name);
        if (i < 0)
            throw TableError(kNoSuchField,
                QCoreApplication::translate("vx::TableRewrite", "Cannot drop the field %1: %2 has no such field")
                    .arg(name, path));
        cols.removeAt(i);
    }
    for (const FieldChange& c : changes) {
        const int i = find(c.oldName);
        if (i < 0)
            throw TableError(kNoSuchField,
                QCoreApplication::translate("vx::TableRewrite", "Cannot change the field %1: %2 has no such field")
                    .arg(c.oldName, path));
        Column& col = cols[i];
        const int position = c.field.position;
        // A pure rename keeps type and size. In both cases col.source is untouched, which is how
        // the old values find the changed column.
        if (c.field.keepDefinition) {
            col.def.name = c.field.name;
        } else {
            col.def = c.field;
            col.def.keepDefinition = false;
        }
        col.def.position = position;
    }
    for (const FieldDefinition& d : adds)
        cols.append(Column { d, -1 });
    // Must come before the layout is built: the copying loop pairs cols and layout.fields by
    // index.
    cols = placeColumns(cols);

    QList<FieldDefinition> defs;
    for (const Column& c : cols)
        defs.append(c.def);
    // The code page is kept, so the text bytes of unchanged fields stay valid when copied raw.
    const DbfLayout layout = DbfLayout::build(defs, old.codePage);

    runRewrite([&] {
        NewTable out(path, layout, dates, crash);
        const RecordCodec& outCodec = out.codec();
        const RecordCodec inCodec(&old, &dates);
        const QByteArray blank = outCodec.blankRecord();
        QByteArray rec;
        ProgressTicker ticker(progress, src.recordCount());
        for (qint64 r = 1; r <= src.recordCount(); ++r) {
            ticker.step(r - 1);
            // Points into the record cache of src and holds only until another record is fetched,
            // hence one record at a time.
            const char* in = src.m_records.record(r);
            // Every record starts out blank, so columns without a source need no further work.
            // data() makes a copy of its own and leaves blank intact.
            rec = blank;
            char* o = rec.data();
            o[0] = in[0]; // the deleted mark
            for (int c = 0; c < cols.size(); ++c) {
                const int s = cols.at(c).source;
                if (s < 0)
                    continue;
                const TableField& from = old.fields.at(s);
                const TableField& to = layout.fields.at(c);
                const bool null = inCodec.isNull(in, from);
                // A null stays null only where the new field has a null flag; otherwise it goes
                // through the conversion below.
                if (null && to.nullBit >= 0) {
                    outCodec.setNullFlag(o, to, true);
                    continue;
                }
                if (sameStorage(from, to) && !null) {
                    outCodec.setNullFlag(o, to, false);
                    if (to.isMemo()) {
                        // Block numbers are valid only inside their own memo file, so the data is
                        // copied into the new one and the number it gets there is stored.
                        outCodec.setMemoBlock(o, to, src.m_memo.copyTo(inCodec.memoBlock(in, from), out.memo()));
                    } else {
                        // The lengths are equal by sameStorage, but the offsets may differ when
                        // fields before this one were added, dropped or moved.
                        memcpy(o + to.offset, in + from.offset, size_t(to.length));
                    }
                    continue;
                }
                // A change of type: through the value, and what does not convert is left empty.
                QByteArray memoData;
                bool memoNull = false;
                try {
                    outCodec.setValue(o, to, inCodec.value(in, from, &src.m_memo), &memoData, &memoNull);
                } catch (const TableError& e) {
                    // Only a value that does not fit is given up. Other errors, such as a failed
                    // read, end the rewrite, because going on would lose data silently.
                    if (e.code() != kBadValue)
                        throw;
                    outCodec.setValue(o, to, QVariant(), &memoData, &memoNull);
                }
                if (to.isMemo()) {
                    // The kind of a memo block follows the new field's type, not that of the field
                    // the value came from.
                    const quint32 type = to.type == 'M' ? MemoFile::kText
                        : to.type == 'P'                ? MemoFile::kPicture
                                                        : MemoFile::kObject;
                    outCodec.setMemoBlock(o, to, out.memo().append(memoData, type));
                }
            }
            out.append(rec.constData());
        }
        // The last point at which the caller can stop: it comes before commit(), so the old table
        // is still untouched.
        ticker.step(src.recordCount());
        out.finish();
        out.commit();
    });
}

void VfpTableFiles::pack(VfpTable& table, const Progress& progress)
{
    requireWritableTable(table);
    // The loop below reads the records from the file, so a pending edit has to be written first.
    table.post();
    // Path, index, order and filter are copied by value, because the table is closed and reopened
    // below and they are needed afterwards.
    const QString path = table.m_path;
    const QString indexPath = table.m_index.path();
    const QString activeTag = table.m_index.order();
    const QString filterText = table.m_filterText;
    const bool filtered = table.m_filtered;
    // References into the table: usable for the copying, but not after close().
    const DbfLayout& layout = table.m_layout;
    const RecordCodec& codec = *table.m_codec;
    runRewrite([&] {
        NewTable out(path, layout, table.m_dateFormat);
        ProgressTicker ticker(progress, table.m_count);
        QByteArray rec;
        for (qint64 r = 1; r <= table.m_count; ++r) {
            ticker.step(r - 1);
            const char* in = table.m_records.record(r);
            // Deleted records are left out and the later ones move up: of 1, 2 (deleted) and 3,
            // the last becomes record 2.
            if (in[0] == '*')
                continue;
            // A copy of its own, since the memo block numbers are changed in it and the cached
            // record must stay as read.
            rec = QByteArray(in, layout.recordLength);
            for (const TableField& f : layout.fields) {
                if (!f.isMemo())
                    continue;
                const quint32 block = codec.memoBlock(in, f);
                // Block 0 means that there is no memo data; the field copied with the record
                // already says so.
                if (block == 0)
                    continue;
                // Only blocks of records that are kept get copied, so the memo file is packed
                // along with the table.
                codec.setMemoBlock(rec.data(), f, table.m_memo.copyTo(block, out.memo()));
            }
            out.append(rec.constData());
        }
        ticker.step(table.m_count);
        out.finish();
        out.commit();
    });
    // The index describes the old record numbers: it is built again below.
    table.m_index.forget();
    // Reopen on the new files; the lock moves with them.
    table.close();
    // The table must be opened again because its old descriptor still refers to the replaced file,
    // not to the one now bearing the name.
    table.open(path);
    if (!indexPath.isEmpty() && QFile::exists(indexPath)) {
        table.m_index.open(indexPath);
        if (!activeTag.isEmpty())
            table.m_index.setOrder(activeTag);
        // Restoring the order can change which record comes first, so the position is set again
        // after it.
        table.first();
    }
    if (!filterText.isEmpty()) {
        table.setFilter(filterText);
        // Text and switch are restored separately: a filter may have a text and yet be turned off.
        table.setFiltered(filtered);
    }
}

} // namespace vx

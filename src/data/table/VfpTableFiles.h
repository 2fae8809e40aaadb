// Whole-table rewrites of a table's files: creation, restructuring and packing. Each writes complete new
// files beside the old ones and renames them into place only when they are complete; a journal lets the
// next open finish a rewrite that a crash interrupted.
#pragma once

#include "data/table/DbfLayout.h"
#include "data/table/VfpTable.h"

#include <QList>
#include <QString>

namespace vx
{

class VfpTableFiles
{
public:
    using Progress = VfpTable::Progress;
    // Tests only: a rewrite that stops between its steps as a crash would, the files left as they are
    // (after writing the journal, or after renaming the new memo file into place).
    enum class SimulatedCrash { None, AfterJournal, AfterMemoRename };

    // A new empty table; replaces an existing one of that name and its memo file. The table must not
    // be open elsewhere.
    static void create(const QString& path, const QList<FieldDefinition>& fields, quint8 codePage = kCodePageUtf8);
    // From definition texts joined by ";".
    static void create(const QString& path, const QString& definitionList);
    // Adds, drops and changes columns (lists as in FieldDefinition.h; any may be empty), keeping every
    // record, its deleted mark and every value that converts to its new type (dates to and from text in
    // the format dates).
    static void restructure(const QString& path, const QString& addList, const QString& dropList,
        const QString& changeList, const TableDateFormat& dates, const Progress& progress = {},
        SimulatedCrash crash = SimulatedCrash::None);
    // Rewrites the open table without its deleted records; the index is built again, the order and the
    // filter stay.
    static void pack(VfpTable& table, const Progress& progress = {});
    // Puts a complete table written under another name (with its memo file beside it, if it has one) in
    // place of the table at path and its memo file, through the journal: should the program die between
    // the two files, the next open of path finishes the switch. A memo file of the old table that the new
    // one does not have goes. Neither table may be open.
    static void replace(const QString& builtDbf, const QString& path);
    // The memo file of a table path, found whatever the letter case of its extension.
    static QString memoPathFor(const QString& dbfPath);
    // Completes or clears a rewrite that a crash interrupted. Opening a table calls it.
    static void recover(const QString& path);
};

} // namespace vx

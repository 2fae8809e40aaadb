// A reference library (".enl" with its ".Data" folder, or a packed ".enlx") read without its program:
// the reference table "refs" and the groups and group sets of the miscellany table "misc", both MyISAM
// tables of the library's "rdb" folder.
#pragma once

#include "import/MyIsamTable.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx
{

// The column names a reference table holds by position (0 to 53) and the labels shown for them.
const QStringList& EndNoteColumnNames();
const QStringList& EndNoteColumnLabels();
// The names of the 38 reference types, by number (the value labels of "reference_type").
const QStringList& EndNoteReferenceTypes();

// A stored value as text: bytes holding a zero byte stay as they are (Latin-1, one character a byte);
// others are UTF-8, or Windows-1252 when they are not.
QString DecodeEndNoteText(const QByteArray& bytes);

struct EndNoteField {
    bool selected = false;
    int type = 0; // the definition's type code
    QString label; // shown to the user
    QStringList valueLabels; // the reference types for "reference_type"
    int longest = 1; // bytes of the longest value
    QString fieldName; // in the import table
    bool numeric = false;
    QString columnName; // the known column name at this position (empty beyond the known ones)
};

struct EndNoteGroupSet {
    QString id;
    QString name;
    QStringList memberIds;
};

struct EndNoteGroup {
    bool selected = false;
    QString id;
    QString name;
    int groupSet = -1; // index into groupSets(), -1 for none
    int memberCount = 0;
    QByteArray recordKey; // field 2 of the group's miscellany record
};

class EndNoteLibrary
{
public:
    EndNoteLibrary() = default;
    ~EndNoteLibrary();
    EndNoteLibrary(const EndNoteLibrary&) = delete;
    EndNoteLibrary& operator=(const EndNoteLibrary&) = delete;

    // Makes the reference table's files available in a temporary folder below scratchFolder (the
    // program's data folder; the system's temporary folder when empty or missing): an ".enlx" is
    // unpacked there (entries whose names leave the folder are skipped); a non-empty ".enl" is unpacked
    // there too, else the ".Data" folder's "rdb" table files are copied. False with *error (and nothing
    // left behind) when the table files cannot be found.
    bool openLibrary(const QString& path, const QString& scratchFolder, QString* error);
    // Groups and sets from the miscellany table of the data folder's "rdb", when it is there.
    void loadGroups();
    // The reference table's fields and record positions. False with *error when unreadable.
    bool readTables(QString* error);

    qint64 recordCount() const { return records_ ? records_->count() : 0; }
    // The record's values joined by the field separator, noting each field's longest value.
    QByteArray readRecord(qint64 record);
    // The indexes into groups() of the groups that hold the reference with this id.
    QList<int> groupsOfRecord(const QString& id) const;
    // Drops the unselected groups and the sets left without groups.
    void pruneGroups();
    // Removes the temporary copies and forgets the tables.
    void cleanup();

    QString dataFolder() const { return dataFolder_; }
    QList<EndNoteField>& fields() { return fields_; }
    QList<EndNoteGroup>& groups() { return groups_; }
    QList<EndNoteGroupSet>& groupSets() { return groupSets_; }
    int fieldCount() const { return int(fields_.size()); }

private:
    struct Table {
        QList<MyIsamField> fields;
        QFile file;
        QByteArray bytes;
        const char* data = nullptr;
        qint64 size = 0;
    };
    static bool openTable(const QString& frm, const QString& myd, Table& table, QString* error);

    QString tempFolder_;
    QString dataFolder_;
    QString refsFrm_, refsMyd_;
    QList<EndNoteField> fields_;
    Table refs_;
    std::unique_ptr<MyIsamRecords> records_;
    QList<EndNoteGroup> groups_;
    QList<EndNoteGroupSet> groupSets_;
    QHash<QString, QList<QString>> membership_; // record id -> group ids
};

// The fields and groups of one reference table and miscellany table held in memory (the fuzz target's
// door to the same reading the library does).
void ReadEndNoteTablesFromBytes(const QByteArray& frm, const QByteArray& myd, const QByteArray& miscFrm,
    const QByteArray& miscMyd, QList<QByteArray>& records, QList<EndNoteGroup>& groups);

} // namespace vx

// Reference libraries: the reference table and the groups of the miscellany table.
#include "import/EndNoteLibrary.h"

#include "common/environment/Startup.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QtEndian>

namespace vx
{

// Gets a reference library's tables into reach and turns them into fields, record texts and
// groups. openLibrary comes first: it settles the data folder and puts the reference table's two
// files into a temporary folder of its own. readTables then describes the fields and indexes the
// records that readRecord hands out, while loadGroups reads the miscellany table into groups, sets
// and a map from reference id to group ids, which groupsOfRecord looks up. pruneGroups narrows the
// groups to the selected ones. cleanup drops the tables and the temporary folder, and runs on
// reopening, on failure and on destruction.
const QStringList& EndNoteColumnNames()
{
    // The position is the key: readTables pairs entry i with field i of the table definition and
    // with entry i of the labels. "author" is entry 3 here and "Author" entry 3 there, so
    // inserting or moving a name in one list shifts every later pairing.
    static const QStringList names { "id", "reference_type", "text_styles", "author", "year", "title", "pages",
        "secondary_title", "volume", "number", "number_of_volumes", "secondary_author", "place_published", "publisher",
        "subsidiary_author", "edition", "keywords", "type_of_work", "date", "abstract", "label", "url",
        "tertiary_title", "tertiary_author", "notes", "isbn", "custom_1", "custom_2", "custom_3", "custom_4",
        "alternate_title", "accession_number", "call_number", "short_title", "custom_5", "custom_6", "section",
        "original_publication", "reprint_edition", "reviewed_item", "author_address", "image", "caption", "custom_7",
        "electronic_resource_number", "link_to_pdf", "translated_author", "translated_title", "name_of_database",
        "database_provider", "research_notes", "language", "access_date", "last_modified_date" };
    return names;
}

// Runs parallel to EndNoteColumnNames, entry for entry. QT_TRANSLATE_NOOP marks a text for the
// translators but yields it unchanged, so the list holds the English texts whatever the language
// of the program.
const QStringList& EndNoteColumnLabels()
{
    // Stored as the variables' descriptions; the field list shows them translated.
    static const QStringList labels { QT_TRANSLATE_NOOP("vx::EndNoteFields", "Id"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Reference Type"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Text Styles"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Author"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Year"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Title"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Pages"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Secondary Title"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Volume"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Number"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Number Of Volumes"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Secondary Author"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Place Published"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Publisher"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Subsidiary Author"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Edition"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Keywords"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Type Of Work"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Date"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Abstract"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Label"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Url"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Tertiary Title"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Tertiary Author"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Notes"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "ISBN"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 1"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 2"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 3"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 4"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Alternate Title"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Accession Number"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Call Number"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Short Title"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 5"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 6"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Section"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Original Publication"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Reprint Edition"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Reviewed Item"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Author Address"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Image"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Caption"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Custom 7"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Electronic Resource Number"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Link To PDF"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Translated Author"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Translated Title"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Name Of Database"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Database Provider"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Research Notes"), QT_TRANSLATE_NOOP("vx::EndNoteFields", "Language"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Access Date"),
        QT_TRANSLATE_NOOP("vx::EndNoteFields", "Last Modified Date") };
    return labels;
}

const QStringList& EndNoteReferenceTypes()
{
    // A type's number is its place in the list, so the repeated names have to stay: "Journal
    // article" stands at 0, 14, 23 and 24, and taking out the one at 14 would turn 15, "Patent",
    // into "Webpage".
    static const QStringList types { "Journal article", "Book", "Thesis", "Conference proceeding",
        "Personal communication", "Newspaper article", "Computer program", "Book section", "Magazine article",
        "Edited book", "Report", "Map", "Audiovisual material", "Artwork", "Journal article", "Patent", "Webpage",
        "Bill", "CASE#", "Hearing", "Manuscript", "Film or broadcast", "Statute", "Journal article", "Journal article",
        "Figure", "Chart table", "Equation", "Electronic article", "Electronic book", "Online database", "Generic",
        "Government document", "Conference paper", "Online multimedia", "Classical work", "Legal rule or regulation",
        "Unpublished work" };
    return types;
}

// Tries the strictest reading first. The bytes C3 A9 are valid UTF-8 and give "é"; a lone E9 is
// not, and gives the same "é" through Windows-1252.
QString DecodeEndNoteText(const QByteArray& bytes)
{
    // Tested before UTF-8 because a zero byte is valid there too. Latin-1 gives each byte the
    // character of the same number, so binary values keep their length and content.
    if (bytes.contains('\0'))
        return QString::fromLatin1(bytes);
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work when its result becomes a QString, so this assignment has to come
    // before hasError() is asked.
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Whether this encoding is known depends on how Qt was built. Latin-1 stands in for it and
    // differs just in the bytes 80 to 9F, where Windows-1252 has curly quotes and dashes.
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
}

namespace
{
    // The texts of an XML value by their path below the root ("ids/id", "members/member"...).
    QList<QPair<QString, QString>> xmlValues(const QByteArray& xml)
    {
        QList<QPair<QString, QString>> out;
        QXmlStreamReader r(xml);
        QStringList path;
        QString text;
        // A syntax error also ends the loop, so broken XML yields the values completed before the
        // fault.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                path << r.name().toString();
                // Text is gathered per innermost element. Clearing it here and at each end tag
                // keeps the white space between tags out of the next value.
                text.clear();
            } else if (r.isCharacters()) {
                text += r.text();
            } else if (r.isEndElement()) {
                // The root itself has a path of length 1 and is passed over; mid(1) takes its name
                // off the others. A root holding ids with an id of 7 gives "ids/id" with "7", then
                // "ids" with an empty text.
                if (path.size() > 1)
                    out << qMakePair(path.mid(1).join(QLatin1Char('/')), text);
                if (!path.isEmpty())
                    path.removeLast();
                text.clear();
            }
        }
        return out;
    }

    // With several values of one path the first wins. A missing path and an empty value both give
    // an empty string, so callers cannot tell them apart.
    QString firstValue(const QList<QPair<QString, QString>>& values, const QString& path)
    {
        for (const auto& [p, v] : values)
            if (p == path)
                return v;
        return QString();
    }

    // Group sets (kind 17), groups (15) and memberships (16) of the miscellany table. Fields are counted
    // from 1: 1 the kind, 2 the record key, 5 the data (XML, or for a membership 4 bytes passed over, a
    // member count n and n reference ids, 4-byte little-endian integers).
    void readGroups(const MyIsamRecords& misc, QList<EndNoteGroup>& groups, QList<EndNoteGroupSet>& sets,
        QHash<QString, QList<QString>>& membership)
    {
        groups.clear();
        sets.clear();
        membership.clear();
        // Memberships are set aside until all records are read, since one may come before the
        // group it belongs to.
        QList<QPair<QByteArray, QByteArray>> members; // key, data
        for (qint64 i = 0; i < misc.count(); ++i) {
            const QList<QByteArray> v = misc.values(i);
            if (v.size() < 5)
                continue;
            const QByteArray kind = v.at(0);
            if (kind == "17") {
                const auto values = xmlValues(v.at(4));
                EndNoteGroupSet s;
                s.id = firstValue(values, QStringLiteral("ids/id"));
                s.name = firstValue(values, QStringLiteral("ids/name"));
                for (const auto& [p, value] : values)
                    if (p == QLatin1String("members/member"))
                        s.memberIds << value;
                // A set that lists no members is left out, so the indexes into sets count the kept
                // ones and not the records.
                if (!s.memberIds.isEmpty())
                    sets << s;
            } else if (kind == "15") {
                const auto values = xmlValues(v.at(4));
                EndNoteGroup g;
                g.id = firstValue(values, QStringLiteral("ids/id"));
                // The path is compared with its letter case: a group's name stands under
                // "ids/Name", a set's under "ids/name".
                g.name = firstValue(values, QStringLiteral("ids/Name"));
                // This key is what ties a membership record to its group; the id from the XML is
                // what sets and the membership map use.
                g.recordKey = v.at(1);
                groups << g;
            } else if (kind == "16") {
                members << qMakePair(v.at(1), v.at(4));
            }
        }
        // Done once all sets are known. The search stops as soon as groupSet is no longer -1, so a
        // group listed in several sets goes to the first, and one listed in none keeps -1.
        for (EndNoteGroup& g : groups)
            for (int s = 0; s < sets.size() && g.groupSet < 0; ++s)
                if (sets.at(s).memberIds.contains(g.id))
                    g.groupSet = s;
        for (const auto& [key, data] : members) {
            if (data == kMyIsamNull || data.size() < 4)
                continue;
            EndNoteGroup* group = nullptr;
            for (EndNoteGroup& g : groups)
                if (g.recordKey == key) {
                    group = &g;
                    break;
                }
            // A membership whose key matches no group is dropped.
            if (!group)
                continue;
            // The 4 bytes passed over and the 4 of the count must both be there before the count
            // is read.
            if (data.size() < 8)
                continue;
            const quint32 n = qFromLittleEndian<quint32>(data.constData() + 4);
            // The stored count is unsigned and may exceed an int, so it is capped. It is kept as
            // stored, even when fewer ids follow.
            group->memberCount = int(std::min<quint32>(n, INT_MAX));
            // Bounded by the count and by the bytes present, in 64 bits so that a huge count
            // cannot overflow. With 20 bytes and a count of 5, ids are read at 8, 12 and 16, then
            // the data ends: three ids, though memberCount is 5.
            for (qint64 k = 0, at = 8; k < qint64(n) && at + 4 <= data.size(); ++k, at += 4) {
                // The id becomes decimal text, the form groupsOfRecord looks up: the bytes 2C 01
                // 00 00 give "300".
                const QString id = QString::number(qFromLittleEndian<quint32>(data.constData() + at));
                QList<QString>& list = membership[id];
                // A reference listed twice in a group's data, or again in a second membership
                // record, still gets the group once.
                if (!list.contains(group->id))
                    list << group->id;
            }
        }
    }

    // A file of the folder by its name in any letter case ("refs.MYD" as a server writes it).
    QString findFile(const QString& folder, const QString& name)
    {
        // The exact name is tried first, which spares the folder listing. When nothing matches,
        // the exact path is returned all the same, so callers must check that the file exists.
        const QString exact = QDir(folder).filePath(name);
        if (QFileInfo::exists(exact))
            return exact;
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return QDir(folder).filePath(f);
        return exact;
    }
} // namespace

EndNoteLibrary::~EndNoteLibrary()
{
    cleanup();
}

// Reads the definition into table.fields and makes the data file's bytes reachable through
// table.data and table.size. The pointer leads into the file's mapping or into table.bytes, so the
// Table must outlive whatever uses it. error may be null.
bool EndNoteLibrary::openTable(const QString& frm, const QString& myd, Table& table, QString* error)
{
    QFile definition(frm);
    if (!definition.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("vx::EndNoteLibrary", "%1 cannot be read: %2")
                         .arg(frm, definition.errorString());
        return false;
    }
    QString why;
    if (!ReadMyIsamDefinition(definition.readAll(), table.fields, &why)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(frm, why);
        return false;
    }
    table.file.setFileName(myd);
    if (!table.file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("vx::EndNoteLibrary", "%1 cannot be read: %2")
                         .arg(myd, table.file.errorString());
        return false;
    }
    table.size = table.file.size();
    // An empty data file is no failure: it cannot be mapped, so data stays null with size 0.
    table.data = nullptr;
    if (table.size > 0) {
        if (uchar* mapped = table.file.map(0, table.size)) {
            table.data = reinterpret_cast<const char*>(mapped);
        } else {
            // Where mapping fails the whole file is read into memory instead, and the size is
            // taken from what was really read.
            table.bytes = table.file.readAll();
            table.data = table.bytes.constData();
            table.size = table.bytes.size();
        }
    }
    return true;
}

bool EndNoteLibrary::openLibrary(const QString& path, const QString& scratchFolder, QString* error)
{
    // The message is stored before cleanup() removes the temporary folder, so each failure below
    // leaves no files there.
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        cleanup();
        return false;
    };
    // A library opened earlier is let go first, since its temporary folder would otherwise lose
    // its name here and stay on disk.
    cleanup();
    const QFileInfo library(path);
    if (!library.isFile())
        return fail(QCoreApplication::translate("vx::EndNoteLibrary", "%1 does not exist").arg(path));
    QString base = scratchFolder;
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath();
    // The random name gives each opened library its own folder, which cleanup() can remove whole
    // without touching anything else in the base folder.
    tempFolder_ = IncludeTrailingSlash(IncludeTrailingSlash(base) + MakeRandomId());
    if (!QDir().mkpath(tempFolder_))
        return fail(QCoreApplication::translate("vx::EndNoteLibrary", "The folder %1 cannot be made").arg(tempFolder_));
    if (library.suffix().compare(QLatin1String("enlx"), Qt::CaseInsensitive) == 0) {
        // A packed library carries its data folder inside, so the temporary folder serves as one
        // and loadGroups finds "rdb" there.
        dataFolder_ = tempFolder_;
        refsFrm_ = tempFolder_ + QStringLiteral("rdb/refs.frm");
        refsMyd_ = tempFolder_ + QStringLiteral("rdb/refs.myd");
        if (!ExtractZipArchive(path, tempFolder_, QString(), true, true))
            return fail(QCoreApplication::translate("vx::EndNoteLibrary", "%1 cannot be unpacked").arg(path));
        // Looked up again after unpacking, as the archive may spell the names in another letter
        // case.
        refsFrm_ = findFile(tempFolder_ + QStringLiteral("rdb"), QStringLiteral("refs.frm"));
        refsMyd_ = findFile(tempFolder_ + QStringLiteral("rdb"), QStringLiteral("refs.myd"));
    } else {
        // Only the last suffix is taken off: "My.Refs.enl" leads to "My.Refs.Data" beside it.
        dataFolder_ = IncludeTrailingSlash(
            library.absolutePath() + QLatin1Char('/') + library.completeBaseName() + QStringLiteral(".Data"));
        // Unpacking counts as done only when it brought out a refs.frm; otherwise the tables are
        // taken from the data folder.
        const bool unpacked = library.size() > 0 && ExtractZipArchive(path, tempFolder_, QString(), true, false)
            && QFileInfo::exists(findFile(tempFolder_, QStringLiteral("refs.frm")));
        if (!unpacked) {
            const QString rdb = dataFolder_ + QStringLiteral("rdb");
            // The results of the copies are not looked at, because a file that did not arrive is
            // caught by the check that ends both branches.
            QFile::copy(findFile(rdb, QStringLiteral("refs.frm")), tempFolder_ + QStringLiteral("refs.frm"));
            QFile::copy(findFile(rdb, QStringLiteral("refs.myd")), tempFolder_ + QStringLiteral("refs.myd"));
        }
        refsFrm_ = findFile(tempFolder_, QStringLiteral("refs.frm"));
        refsMyd_ = findFile(tempFolder_, QStringLiteral("refs.myd"));
    }
    if (!QFileInfo::exists(refsFrm_) || !QFileInfo::exists(refsMyd_))
        return fail(QCoreApplication::translate("vx::EndNoteLibrary", "%1 holds no reference table").arg(path));
    return true;
}

// Groups are optional: a missing or unreadable miscellany table leaves the lists empty and reports
// nothing. Needs the data folder set by openLibrary.
void EndNoteLibrary::loadGroups()
{
    groups_.clear();
    groupSets_.clear();
    membership_.clear();
    const QString rdb = dataFolder_ + QStringLiteral("rdb");
    const QString frm = findFile(rdb, QStringLiteral("misc.frm"));
    const QString myd = findFile(rdb, QStringLiteral("misc.myd"));
    // Without a data folder the path would be plain "rdb", relative to the current directory, so
    // the empty case is ruled out.
    if (dataFolder_.isEmpty() || !QFileInfo::exists(frm) || !QFileInfo::exists(myd))
        return;
    Table misc;
    if (!openTable(frm, myd, misc, nullptr))
        return;
    // Declared after misc and so destroyed before it, while the bytes it was built on still exist.
    MyIsamRecords records(misc.fields, misc.data, misc.size);
    records.index();
    readGroups(records, groups_, groupSets_, membership_);
}

// Rebuilds everything about the reference table from the paths openLibrary found. Selections and
// longest values noted in the old fields are lost.
bool EndNoteLibrary::readTables(QString* error)
{
    // The old records go before the file and bytes they were built on.
    records_.reset();
    fields_.clear();
    refs_.file.close();
    refs_.bytes.clear();
    if (!openTable(refsFrm_, refsMyd_, refs_, error))
        return false;
    const QStringList& columns = EndNoteColumnNames();
    const QStringList& labels = EndNoteColumnLabels();
    for (int i = 0; i < refs_.fields.size(); ++i) {
        const MyIsamField& f = refs_.fields.at(i);
        EndNoteField e;
        e.type = f.type;
        e.numeric = f.numeric();
        // Positions past the known columns show their own column name.
        e.label = i < labels.size() ? labels.at(i) : DecodeEndNoteText(f.name);
        // In a table of 56 fields, positions 54 and 55 lie past the known columns: they get an
        // empty columnName and carry their own name as label.
        e.columnName = i < columns.size() ? columns.at(i) : QString();
        e.fieldName = DecodeEndNoteText(f.name);
        if (e.columnName == QLatin1String("reference_type"))
            e.valueLabels = EndNoteReferenceTypes();
        fields_ << e;
    }
    records_ = std::make_unique<MyIsamRecords>(refs_.fields, refs_.data, refs_.size);
    records_->index();
    return true;
}

// Each field's longest value so far goes in and the updated one comes back, so the lengths in
// fields_ cover just the records read up to now. Read all records to take before relying on them.
// Gives empty bytes before readTables has succeeded.
QByteArray EndNoteLibrary::readRecord(qint64 record)
{
    if (!records_)
        return QByteArray();
    QList<int> longest;
    longest.reserve(fields_.size());
    for (const EndNoteField& f : fields_)
        longest << f.longest;
    const QByteArray text = records_->text(record, &longest);
    for (int i = 0; i < fields_.size(); ++i)
        fields_[i].longest = longest.at(i);
    return text;
}

// id is the reference's id as decimal text; one without groups gives an empty list. The indexes
// come in ascending order and hold until pruneGroups renumbers the groups.
QList<int> EndNoteLibrary::groupsOfRecord(const QString& id) const
{
    QList<int> out;
    const auto it = membership_.constFind(id);
    if (it == membership_.constEnd())
        return out;
    for (int g = 0; g < groups_.size(); ++g)
        if (it->contains(groups_.at(g).id))
            out << g;
    return out;
}

void EndNoteLibrary::pruneGroups()
{
    QList<EndNoteGroupSet> keptSets;
    // Maps old set indexes to new ones, -1 for a dropped set. If of three sets only the last has a
    // selected group, this becomes -1, -1, 0.
    QList<int> newSetIndex(groupSets_.size(), -1);
    for (int s = 0; s < groupSets_.size(); ++s) {
        bool used = false;
        for (const EndNoteGroup& g : groups_)
            used = used || (g.selected && g.groupSet == s);
        if (used) {
            newSetIndex[s] = int(keptSets.size());
            keptSets << groupSets_.at(s);
        }
    }
    QList<EndNoteGroup> kept;
    // Taken by value because its set index is rewritten. A selected group's set was kept above, so
    // the lookup gives a valid new index; a group without a set keeps -1. The membership map still
    // names dropped groups, but groupsOfRecord walks groups_ and so passes over them.
    for (EndNoteGroup g : groups_) {
        if (!g.selected)
            continue;
        g.groupSet = g.groupSet >= 0 ? newSetIndex.at(g.groupSet) : -1;
        kept << g;
    }
    groups_ = kept;
    groupSets_ = keptSets;
}

// Can be called repeatedly and before anything was opened. The file is closed before its folder is
// removed, as Windows does not delete a file that is held open.
void EndNoteLibrary::cleanup()
{
    records_.reset();
    refs_.file.close();
    refs_.bytes.clear();
    refs_.fields.clear();
    refs_.data = nullptr;
    refs_.size = 0;
    // The test matters: a QDir made from an empty path means the current directory, which would
    // then be deleted with all it holds.
    if (!tempFolder_.isEmpty())
        QDir(tempFolder_).removeRecursively();
    tempFolder_.clear();
    fields_.clear();
    membership_.clear();
}

// The two tables are read independently: a definition that cannot be read leaves its own list
// empty and the other is still tried. The byte arrays must stay alive during the call, as the
// records are built on their data.
void ReadEndNoteTablesFromBytes(const QByteArray& frm, const QByteArray& myd, const QByteArray& miscFrm,
    const QByteArray& miscMyd, QList<QByteArray>& records, QList<EndNoteGroup>& groups)
{
    records.clear();
    groups.clear();
    QList<MyIsamField> fields;
    if (ReadMyIsamDefinition(frm, fields, nullptr)) {
        MyIsamRecords r(fields, myd.constData(), myd.size());
        r.index();
        // One entry per field, starting at 1 as in EndNoteField; the lengths are thrown away
        // afterwards.
        QList<int> longest(fields.size(), 1);
        for (qint64 i = 0; i < r.count(); ++i)
            records << r.text(i, &longest);
    }
    QList<MyIsamField> miscFields;
    if (ReadMyIsamDefinition(miscFrm, miscFields, nullptr)) {
        MyIsamRecords r(miscFields, miscMyd.constData(), miscMyd.size());
        r.index();
        // Needed by readGroups but not handed out; their effect shows in each group's groupSet and
        // memberCount.
        QList<EndNoteGroupSet> sets;
        QHash<QString, QList<QString>> membership;
        readGroups(r, groups, sets, membership);
    }
}

} // namespace vx

// Outlook storage files through libpff, and the mail table made from their messages.
#include "import/PstImport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"
#include "import/MailMessage.h"
#include "import/MboxImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTimeZone>

#include <optional>

#include <libpff.h>

namespace vx
{

namespace
{
    // MAPI property tags of the values libpff has no accessor of its own for.
    constexpr uint32_t kDisplayBcc = 0x0E02, kDisplayCc = 0x0E03, kDisplayTo = 0x0E04, kSubject = 0x0037,
                       kSenderName = 0x0C1A, kSenderEmail = 0x0C1F, kImportance = 0x0017, kTransportHeaders = 0x007D,
                       kDisplayName = 0x3001;

    // Turns a libpff error into text and frees it. The pointer is taken by reference because the
    // free sets it to null, which lets the caller pass the same variable to a later call. Without
    // an error, or when it cannot be printed, the text is empty.
    QString takeError(libpff_error_t*& error)
    {
        QString text;
        if (error) {
            char buffer[1024] = {};
            if (libpff_error_sprint(error, buffer, sizeof buffer) > 0)
                text = QString::fromUtf8(buffer).trimmed();
            libpff_error_free(&error);
        }
        return text;
    }

    // Owns one libpff item and frees it at the end of its scope, so the early returns and
    // continues below need no cleanup. A copy would free the same item twice: keep it in place, or
    // behind a unique_ptr as readMessages() does.
    struct Item {
        libpff_item_t* item = nullptr;
        ~Item()
        {
            if (item)
                libpff_item_free(&item, nullptr);
        }
    };

    // Asks for the size first, then fetches the text into a buffer of that size. A property that
    // is missing or cannot be read gives an empty string, so callers cannot tell it from an empty
    // value.
    QString messageString(libpff_item_t* message, uint32_t tag)
    {
        size_t size = 0;
        if (libpff_message_get_entry_value_utf8_string_size(message, tag, &size, nullptr) != 1 || size == 0)
            return QString();
        QByteArray bytes(qsizetype(size), '\0');
        if (libpff_message_get_entry_value_utf8_string(
                message, tag, reinterpret_cast<uint8_t*>(bytes.data()), size, nullptr)
            != 1)
            return QString();
        // The size libpff reports includes the closing zero. Passing the bare pointer makes the
        // conversion stop there, where passing the byte array would carry the zero into the text.
        return QString::fromUtf8(bytes.constData());
    }

    // Looks only in the message's first record set, and only for an entry of exactly the type
    // asked for. Nullopt means there is no such entry, which keeps a missing value apart from a
    // stored 0.
    std::optional<quint32> messageInteger(libpff_item_t* message, uint32_t tag)
    {
        libpff_record_set_t* set = nullptr;
        if (libpff_item_get_record_set_by_index(message, 0, &set, nullptr) != 1 || !set)
            return std::nullopt;
        std::optional<quint32> value;
        libpff_record_entry_t* entry = nullptr;
        uint32_t type = 0x0003; // a 32-bit integer
        if (libpff_record_set_get_entry_by_type(set, tag, type, &entry, 0, nullptr) == 1 && entry) {
            uint32_t v = 0;
            if (libpff_record_entry_get_data_as_32bit_integer(entry, &v, nullptr) == 1)
                value = v;
            // The entry came from the record set, so it is freed before the set is.
            libpff_record_entry_free(&entry, nullptr);
        }
        libpff_record_set_free(&set, nullptr);
        return value;
    }

    QString folderName(libpff_item_t* folder)
    {
        size_t size = 0;
        if (libpff_folder_get_utf8_name_size(folder, &size, nullptr) != 1 || size == 0)
            return QString();
        QByteArray bytes(qsizetype(size), '\0');
        if (libpff_folder_get_utf8_name(folder, reinterpret_cast<uint8_t*>(bytes.data()), size, nullptr) != 1)
            return QString();
        return QString::fromUtf8(bytes.constData());
    }

    // Gives the time in the zone of this computer. For example 116444736000000000 / 10000 is
    // 11644473600000 ms, which less the offset is 0, midnight of 1 January 1970 in UTC, then moved
    // to local time. Zero counts as "no time" and gives an empty text, not a date in 1601.
    QString filetimeText(uint64_t filetime)
    {
        if (filetime == 0)
            return QString();
        // 100-nanosecond steps since 1 January 1601 (UTC).
        const qint64 ms = qint64(filetime / 10000) - 11644473600000LL;
        // Looked up once and kept, since this runs up to twice per message; a change of the
        // system's time zone shows only after a restart.
        static const QTimeZone local = QTimeZone::systemTimeZone();
        const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toTimeZone(local);
        return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    }

    // Fills the node's message count and adds its sub-folders depth first. The caller must have
    // set the node's path before, because each child's path is built from it. A count that cannot
    // be read leaves 0 messages, or no children.
    void fillTree(libpff_item_t* folder, PstFolder& node)
    {
        int messages = 0;
        if (libpff_folder_get_number_of_sub_messages(folder, &messages, nullptr) == 1)
            node.messages = messages;
        int count = 0;
        if (libpff_folder_get_number_of_sub_folders(folder, &count, nullptr) != 1)
            return;
        for (int i = 0; i < count; ++i) {
            Item sub;
            // An unreadable sub-folder is left out, but the others keep their own index. If folder
            // 1 of 0 to 2 fails, the children end in 0 and 2, so a position in children is not a
            // libpff index; only path is.
            if (libpff_folder_get_sub_folder(folder, i, &sub.item, nullptr) != 1)
                continue;
            PstFolder child;
            child.name = folderName(sub.item);
            child.path = node.path;
            // Under a node with path {0}, the sub-folder with index 2 gets {0, 2}. readMessages()
            // walks exactly these indexes down from the root.
            child.path << i;
            fillTree(sub.item, child);
            node.children << child;
        }
    }
} // namespace

// The order here must agree with the OutlookField constants: readMessages() fills values by those
// constants, while reset() takes names and descriptions from this list by the same index. A new
// field needs an entry in both.
const QList<QPair<QString, QString>>& OutlookFieldNames()
{
    // The shown names are stored as the variables' descriptions; the windows show them translated.
    static const QList<QPair<QString, QString>> names {
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Folder")), QStringLiteral("Folder") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "From Name")), QStringLiteral("From_Name") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "From Email")), QStringLiteral("From_Email") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Sent To")), QStringLiteral("Sent_To") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "CC")), QStringLiteral("CC") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "BCC")), QStringLiteral("BCC") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Subject")), QStringLiteral("Subject") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Received Time")), QStringLiteral("Received") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Sent On")), QStringLiteral("Sent_On") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Body")), QStringLiteral("Body") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Importance")), QStringLiteral("Importance") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Sender IP Address")), QStringLiteral("From_IP") }
    };
    return names;
}

// A subject of character 1, character 5 and "RE: Hello" becomes "RE: Hello". One that holds
// nothing but the mark becomes empty.
QString WithoutSubjectPrefixMark(const QString& subject)
{
    // Stores mark a subject that carries a prefix ("RE: ", "FW: ") with character 1 and a character
    // counting the prefix; the prefix itself stays in the text that follows.
    if (subject.startsWith(QChar(1)))
        return subject.mid(2);
    return subject;
}

QString OutlookImportance(quint32 value)
{
    return QString::number(value & 0x7F);
}

// Has no destructor that closes the file, so whoever drops a Handle must free the file first, as
// close() and the failing path of open() do.
struct PstFile::Handle {
    libpff_file_t* file = nullptr;
    QString name;
};

PstFile::PstFile() = default;

PstFile::~PstFile()
{
    close();
}

// Builds the new handle aside and stores it in handle_ only at the end, so after a failure the
// object is closed, not half open. A store opened earlier is closed first, even when the new one
// then fails.
bool PstFile::open(const QString& path, QString* error)
{
    close();
    auto h = std::make_unique<Handle>();
    libpff_error_t* e = nullptr;
    if (libpff_file_initialize(&h->file, &e) != 1) {
        if (error)
            *error = takeError(e);
        return false;
    }
    if (libpff_file_open(h->file, QFile::encodeName(path).constData(), LIBPFF_OPEN_READ, &e) != 1) {
        const QString why = takeError(e);
        // The handle is not yet in handle_, so close() would not reach this file. The reason is
        // taken out before, while the error still exists.
        libpff_file_free(&h->file, nullptr);
        if (error)
            *error = QCoreApplication::translate("vx::PstImport", "%1 cannot be read: %2").arg(path, why);
        return false;
    }
    // The store's own name ("Personal folders"), else the file's.
    Item store;
    if (libpff_file_get_message_store(h->file, &store.item, nullptr) == 1 && store.item)
        h->name = messageString(store.item, kDisplayName);
    if (h->name.isEmpty())
        h->name = QFileInfo(path).completeBaseName();
    handle_ = std::move(h);
    return true;
}

// Can be called repeatedly, and on an object that never opened a store. Items read from the file
// must be gone by then; the methods here keep theirs only until they return.
void PstFile::close()
{
    if (handle_ && handle_->file) {
        libpff_file_close(handle_->file, nullptr);
        libpff_file_free(&handle_->file, nullptr);
    }
    handle_.reset();
}

// The root carries the store's name instead of its folder name, and its path stays empty, which
// readMessages() understands as the root itself. With no open store the result is an empty folder.
PstFolder PstFile::folderTree() const
{
    PstFolder root;
    if (!handle_)
        return root;
    root.name = handle_->name;
    Item folder;
    if (libpff_file_get_root_folder(handle_->file, &folder.item, nullptr) != 1)
        return root;
    fillTree(folder.item, root);
    return root;
}

// Walks from the root along the indexes and then hands over one message at a time, synchronously,
// so only one message is held at once. A message that cannot be opened is skipped without a sign;
// false comes only from the folder, before the first callback.
bool PstFile::readMessages(const QList<int>& path, const std::function<void(const PstMessageValues&)>& message) const
{
    if (!handle_)
        return false;
    // Keeps every folder on the way open until the end, as each was obtained from the one before.
    // The pointers matter: a vector of plain Items would copy them when it grows and free them
    // twice.
    std::vector<std::unique_ptr<Item>> chain;
    chain.push_back(std::make_unique<Item>());
    if (libpff_file_get_root_folder(handle_->file, &chain.back()->item, nullptr) != 1)
        return false;
    for (int index : path) {
        auto next = std::make_unique<Item>();
        if (libpff_folder_get_sub_folder(chain.back()->item, index, &next->item, nullptr) != 1)
            return false;
        chain.push_back(std::move(next));
    }
    libpff_item_t* folder = chain.back()->item;
    const QString name = folderName(folder);
    int count = 0;
    if (libpff_folder_get_number_of_sub_messages(folder, &count, nullptr) != 1)
        return false;
    for (int i = 0; i < count; ++i) {
        Item m;
        if (libpff_folder_get_sub_message(folder, i, &m.item, nullptr) != 1 || !m.item)
            continue;
        // One slot per known field, ticked or not; what the message lacks stays empty. Choosing
        // the fields is left to PstImport::addMessage().
        PstMessageValues v(OutlookFieldNames().size());
        v[OutlookField::Folder] = name;
        v[OutlookField::FromName] = messageString(m.item, kSenderName);
        v[OutlookField::FromEmail] = messageString(m.item, kSenderEmail);
        v[OutlookField::SentTo] = messageString(m.item, kDisplayTo);
        v[OutlookField::Cc] = messageString(m.item, kDisplayCc);
        v[OutlookField::Bcc] = messageString(m.item, kDisplayBcc);
        v[OutlookField::Subject] = WithoutSubjectPrefixMark(messageString(m.item, kSubject));
        uint64_t time = 0;
        if (libpff_message_get_delivery_time(m.item, &time, nullptr) == 1)
            v[OutlookField::Received] = filetimeText(time);
        time = 0;
        if (libpff_message_get_client_submit_time(m.item, &time, nullptr) == 1)
            v[OutlookField::SentOn] = filetimeText(time);
        size_t size = 0;
        // A message without a plain text body leaves the field empty; no other form of the body is
        // tried.
        if (libpff_message_get_plain_text_body_size(m.item, &size, nullptr) == 1 && size > 0) {
            QByteArray body(qsizetype(size), '\0');
            if (libpff_message_get_plain_text_body(m.item, reinterpret_cast<uint8_t*>(body.data()), size, nullptr) == 1)
                v[OutlookField::Body] = QString::fromUtf8(body.constData());
        }
        if (const std::optional<quint32> importance = messageInteger(m.item, kImportance))
            v[OutlookField::Importance] = OutlookImportance(*importance);
        v[OutlookField::SenderIp] = GetSenderIPAddress(messageString(m.item, kTransportHeaders));
        message(v);
    }
    return true;
}

PstImport::PstImport(const QString& scratchFolder)
    : table_(scratchFolder)
{
}

PstImport::~PstImport() = default;

// The order of the selection becomes the order of the columns. Indexes outside the field list are
// passed over, and f.index remembers where addMessage() finds the value in a message's list.
bool PstImport::reset(const QList<int>& selected, QString* error)
{
    QList<Field> fields;
    for (int i : selected) {
        if (i < 0 || i >= OutlookFieldNames().size())
            continue;
        Field f;
        f.index = i;
        f.name = OutlookFieldNames().at(i).second;
        f.description = OutlookFieldNames().at(i).first;
        f.kind = i == OutlookField::Received || i == OutlookField::SentOn ? Kind::TimeStamp
            : i == OutlookField::Importance                               ? Kind::Integer
            : i == OutlookField::Body                                     ? Kind::Memo
                                                                          : Kind::Text;
        // Only the body is stored encoded, so its text survives unchanged; the other fields give
        // up the separator character in addMessage().
        f.base64 = i == OutlookField::Body;
        fields << f;
    }
    return table_.start(fields, error);
}

// Joins the ticked values into one record in column order. Empty values keep their separator,
// since a value is known only by its position: "Ann", "" and "Hi" give two separators in a row
// between Ann and Hi.
void PstImport::addMessage(const PstMessageValues& values)
{
    QByteArray record;
    bool any = false;
    const QList<Field>& fields = table_.fields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fields.at(i);
        QString v = values.value(f.index);
        any = any || !v.isEmpty();
        if (i > 0)
            record += kMailRecordSeparator;
        if (f.base64) {
            record += v.toUtf8().toBase64();
        } else {
            v.replace(QLatin1Char(kMailRecordSeparator), QLatin1Char(' '));
            const QByteArray bytes = v.toUtf8();
            // Measured in UTF-8 bytes and after the replacement, so it is the length really
            // stored: "é" counts as 2. The body is not measured, being a memo.
            table_.noteLength(i, bytes.size());
            record += bytes;
        }
    }
    if (any)
        table_.store(record);
}

// Run after reset() and the addMessage() calls. Table and settings belong together: if the
// settings cannot be written, the finished table is removed again. The record file is dropped here
// only once both exist.
bool PstImport::createProjectTable(const QString& tableBase, QString* error)
{
    MailTable::Layout layout;
    layout.nullableText = true;
    layout.progressMs = 300;
    // The body is a document: its plain text as rich text.
    layout.memo = [](const QByteArray& body) {
        QTextDocument document;
        document.setPlainText(QString::fromUtf8(body));
        return writeRtf(document);
    };
    if (!table_.writeTable(tableBase, layout, progress_, error))
        return false;
    if (!writeProjectSettings(tableBase, error)) {
        RemoveImportTable(tableBase);
        return false;
    }
    table_.dropRecordFile();
    return true;
}

// Settings already present under this name are kept as they are and count as success.
bool PstImport::writeProjectSettings(const QString& tableBase, QString* error)
{
    const QString wpj = SideFilePath(tableBase + QStringLiteral(".dbf"), QStringLiteral(".wpj"));
    if (QFileInfo::exists(wpj))
        return true;
    // FROM_NAME, SUBJECT and FOLDER are column names from OutlookFieldNames(), apart from case;
    // renaming one there means changing it here.
    const QStringList lines { QStringLiteral("[DATA]"), QStringLiteral("Single=0"), QString(),
        QStringLiteral("[OPTIONS]"), QStringLiteral("Description={FROM_NAME} - {SUBJECT}"),
        QStringLiteral("Group=FOLDER\t<none>"), QStringLiteral("Case Tree=1"), QStringLiteral("Case Panel=33"),
        QStringLiteral("Variable Panel=33") };
    try {
        // Saving reports failure by an exception, which is turned into the false and *error used
        // by the rest of this class.
        SaveUnicodeStrings(lines, wpj, QString());
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vx

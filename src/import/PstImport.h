// Outlook storage files (".pst", ".ost") as the import table of a new project, read through libpff:
// the folder tree with each folder's message count, and one case per message of the ticked folders with
// the ticked fields, stored first in a record file so that text columns are as wide as their longest value.
#pragma once

#include "import/MailTable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace vx
{

// The message fields in list order: the name shown and the column name.
const QList<QPair<QString, QString>>& OutlookFieldNames();
namespace OutlookField
{
    inline constexpr int Folder = 0, FromName = 1, FromEmail = 2, SentTo = 3, Cc = 4, Bcc = 5, Subject = 6, Received = 7,
                         SentOn = 8, Body = 9, Importance = 10, SenderIp = 11;
}

// The importance kept: the low seven bits of the stored value, in decimal (130 gives "2").
QString OutlookImportance(quint32 value);

// A subject as stored without the mark of its prefix (character 1 and the prefix's length before the
// text); other subjects as they stand.
QString WithoutSubjectPrefixMark(const QString& subject);

// A folder of the store: its name, message count, and its place as child indexes from the root.
struct PstFolder {
    QString name;
    int messages = 0;
    QList<int> path;
    QList<PstFolder> children;
};

// The values of one message, by field (OutlookFieldNames() order); times as "yyyy-MM-dd HH:mm:ss" (UTC).
using PstMessageValues = QStringList;

class PstFile
{
public:
    PstFile();
    ~PstFile();
    PstFile(const PstFile&) = delete;
    PstFile& operator=(const PstFile&) = delete;

    // Opens the store; false with *error (libpff's reason) when it is no readable storage file.
    bool open(const QString& path, QString* error);
    void close();
    // The root folder with the whole tree below it.
    PstFolder folderTree() const;
    // Reads every message of the folder at path, handing each one's values (the folder's name first)
    // over; false when the folder cannot be reached.
    bool readMessages(const QList<int>& path, const std::function<void(const PstMessageValues&)>& message) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

class PstImport
{
public:
    using Kind = MailTable::Kind;
    using Field = MailTable::Field; // index: in OutlookFieldNames()
    using Progress = std::function<void(const QString& text, double percent)>;

    // The messages' values wait in a record file in scratchFolder (the program's data folder).
    explicit PstImport(const QString& scratchFolder);
    ~PstImport();

    // Starts a new import of the selected fields (indexes into OutlookFieldNames()): a new record file.
    bool reset(const QList<int>& selected, QString* error);
    // Stores one message's values; nothing when all the ticked values are empty.
    void addMessage(const PstMessageValues& values);
    qint64 storedCount() const { return table_.recordCount(); }
    // Writes tableBase + ".dbf", ".str" and ".wpj" from the stored messages.
    bool createProjectTable(const QString& tableBase, QString* error);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    const QList<Field>& fields() const { return table_.fields(); }

private:
    bool writeProjectSettings(const QString& tableBase, QString* error);

    MailTable table_;
    Progress progress_;
};

} // namespace vx

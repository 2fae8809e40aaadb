// An mbox mail box as the import table of a new project: one case per message with the chosen message
// fields. Messages are first written to a record file, so that each text column is made exactly as wide
// as its longest value before the table is created in a second pass.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace vx
{

// The message fields in list order: the name shown and the column name.
const QList<QPair<QString, QString>>& MailFieldNames();
namespace MailField
{
    inline constexpr int From = 0, SentTo = 1, Cc = 2, Subject = 3, Date = 4, Body = 5, SenderIp = 6;
}

// The longest value (in bytes of UTF-8) that still fits a character column.
inline constexpr int kLongestMailText = 254;

// A column name made from a field name, given the names already used: upper case; leading characters
// that are not A to Z go (while two or more remain); other characters than A-Z, 0-9 and "_" become "_"
// (from the second on); "__" becomes "_" (two passes); at most 10 characters; one trailing "_" goes;
// a name already used gets 1, 2, ... in its last places ("SUBJECT" twice gives "SUBJEC1").
QString MakeMailFieldName(const QString& name, const QStringList& used);

// A stored record split at character 30 into count values (missing ones empty; the last one runs to the
// end of the record).
QStringList SplitMailRecord(const QString& record, int count);

class MboxImport
{
public:
    enum class Kind { Text, TimeStamp, Memo };
    struct Field {
        int index = 0; // in MailFieldNames()
        QString name; // the column name (unique once the table is made)
        QString description; // the name shown
        Kind kind = Kind::Text;
        int longest = 1;
        bool base64 = false;
    };
    // Progress of the two passes: a caption and a percentage.
    using Progress = std::function<void(const QString& text, double percent)>;
    // A message the MIME library cannot read is still a case (with what was read); the caller is told.
    using MessageError = std::function<void(const QString& text)>;

    MboxImport();
    ~MboxImport();

    // Splits the mail box, stores each message's values in the record file, then writes tableBase +
    // ".dbf", ".str" and ".wpj". selected: indices into MailFieldNames() in list order. False with
    // *error when the file cannot be read or the table not written (nothing is left behind).
    bool import(const QString& file, const QList<int>& selected, const QString& tableBase, QString* error);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void setMessageError(MessageError report) { messageError_ = std::move(report); }

    // The record of one message (the values of the selected fields joined by character 30), noting the
    // longest values; used by the split and by the tests.
    QString processMessage(const QByteArray& message);

    const QList<Field>& fields() const { return fields_; }
    qint64 messageCount() const { return messages_; }

private:
    void reset();
    QList<int> fieldIndexes() const;
    // Counts a message read, reports a message the MIME library could not read, notes the longest
    // values; the record.
    QString noteMessage(const QStringList& values, bool loaded);
    bool createProjectTable(const QString& tableBase, QString* error);
    bool writeProjectSettings(const QString& tableBase, QString* error);

    QList<Field> fields_;
    QList<QPair<qint64, qint64>> index_; // offset and length in the record file
    std::unique_ptr<QTemporaryFile> records_;
    qint64 messages_ = 0;
    Progress progress_;
    MessageError messageError_;
};

} // namespace vx

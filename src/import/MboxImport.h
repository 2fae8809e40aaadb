// An mbox mail box as the import table of a new project: one case per message with the chosen message
// fields. Messages are first written to a record file, so that each text column is made exactly as wide
// as its longest value before the table is created in a second pass.
#pragma once

#include "common/files/ReadLimits.h"
#include "import/MailTable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <memory>

class QFile;

namespace vx
{

// The message fields in list order: the name shown and the column name.
const QList<QPair<QString, QString>>& MailFieldNames();
namespace MailField
{
    inline constexpr int From = 0, SentTo = 1, Cc = 2, Subject = 3, Date = 4, Body = 5, SenderIp = 6;
}

class MboxImport
{
public:
    using Kind = MailTable::Kind;
    using Field = MailTable::Field; // index: in MailFieldNames()
    // Progress of the two passes: a caption, a percentage, and whether the step honours the stop
    // query (the reading of the box does; the writing of the table that follows does not).
    using Progress = std::function<void(const QString& text, double percent, bool withStop)>;
    // Asked about every 100 ms while the box is read: true ends the import without a table.
    using StopQuery = std::function<bool()>;
    // A message the MIME library cannot read is still a case (with what was read); the caller is told.
    using MessageError = std::function<void(const QString& text)>;

    // The messages' values wait in a record file in scratchFolder (the program's data folder).
    explicit MboxImport(const QString& scratchFolder);
    ~MboxImport();

    // Splits the mail box, stores each message's values in the record file, then writes tableBase +
    // ".dbf", ".str" and ".wpj". selected: indices into MailFieldNames() in list order. False with
    // *error when the file cannot be read or the table not written, false with *error empty when the
    // stop query ended it (nothing is left behind either way). A message whose body cannot be stored
    // (beyond the limits, or not convertible) stays a case with an empty body; the caller is told,
    // with the file and the message. A message larger than messageLimit() is not read at all (its bytes
    // are not kept) and is no case; the caller is told its number in the box.
    bool import(const QString& file, const QList<int>& selected, const QString& tableBase, QString* error);

    void setProgress(Progress progress) { progress_ = std::move(progress); }
    void setMessageError(MessageError report) { messageError_ = std::move(report); }
    void setStopQuery(StopQuery stop) { stop_ = std::move(stop); }
    // The limits of a body's conversion to rich text (its size against "Largest edited document", the
    // conversion time); the defaults until set.
    void setLimits(const ReadLimits& limits) { limits_ = limits; }

    // The record of one message (the values of the selected fields joined by character 30), noting the
    // longest values; used by the split and by the tests.
    QString processMessage(const QByteArray& message);

    const QList<Field>& fields() const { return table_.fields(); }
    qint64 messageCount() const { return messages_; }
    // The messages of the last import left out for their size.
    qint64 messagesLeftOut() const { return leftOut_; }
    // The largest message imported: 64 MB, or "Largest file read" when that is smaller.
    qint64 messageLimit() const;

private:
    // How the reading of the box ended: stopped by the stop query, abandoned (stopped, or a batch of
    // messages could not be read: failure says why), and whether the box itself was read whole.
    struct ReadOutcome {
        bool stopped = false;
        bool abandoned = false;
        bool splitRead = true;
        QString failure;
    };
    void reset();
    // Splits the box, reads its messages and stores their records in the order of the box.
    ReadOutcome readMessages(QFile& in, const QString& file);
    QList<int> fieldIndexes() const;
    // Counts a message read, reports a message the MIME library could not read and a body left out
    // (naming the file, when given, and the message), notes the lengths of its values (bytes of UTF-8).
    void noteMessage(const QVarLengthArray<qsizetype, 8>& lengths, bool loaded, const QString& bodyLeftOut,
        const QString& subject, const QString& file);
    // Counts and reports a message left out for its size.
    void noteLeftOut(const QString& file);
    bool writeProjectSettings(const QString& tableBase, QString* error);

    MailTable table_;
    qint64 messages_ = 0;
    qint64 leftOut_ = 0;
    Progress progress_;
    MessageError messageError_;
    StopQuery stop_;
    ReadLimits limits_;
};

} // namespace vx

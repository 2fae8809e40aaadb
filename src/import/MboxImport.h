// An mbox mail box as the import table of a new project: one case per message with the chosen message
// fields. Messages are first written to a record file, so that each text column is made exactly as wide
// as its longest value before the table is created in a second pass.
#pragma once

#include "import/MailTable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <functional>
#include <memory>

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
    // Progress of the two passes: a caption and a percentage.
    using Progress = std::function<void(const QString& text, double percent)>;
    // A message the MIME library cannot read is still a case (with what was read); the caller is told.
    using MessageError = std::function<void(const QString& text)>;

    // The messages' values wait in a record file in scratchFolder (the program's data folder).
    explicit MboxImport(const QString& scratchFolder);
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

    const QList<Field>& fields() const { return table_.fields(); }
    qint64 messageCount() const { return messages_; }

private:
    void reset();
    QList<int> fieldIndexes() const;
    // Counts a message read, reports a message the MIME library could not read, notes the lengths of
    // its values (bytes of UTF-8).
    void noteMessage(const QVarLengthArray<qsizetype, 8>& lengths, bool loaded);
    bool writeProjectSettings(const QString& tableBase, QString* error);

    MailTable table_;
    qint64 messages_ = 0;
    Progress progress_;
    MessageError messageError_;
};

} // namespace vx

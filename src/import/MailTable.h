// The project table of a mail import (mail box or Outlook store): each message's values are stored in a
// temporary record file as they are read, so that every text column can be made exactly as wide as its
// longest value before the table is created in a second pass.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace vx
{

// The longest value (in bytes of UTF-8) that still fits a character column.
inline constexpr int kLongestMailText = 254;

// The character that joins the values of a stored message record.
inline constexpr char kMailRecordSeparator = char(30);

// A column name made from a field name, given the names already used: upper case; leading characters
// that are not A to Z go (while two or more remain); other characters than A-Z, 0-9 and "_" become "_"
// (from the second on); "__" becomes "_" (two passes); at most 10 characters; one trailing "_" goes;
// a name already used gets 1, 2, ... in its last places ("SUBJECT" twice gives "SUBJEC1").
QString MakeMailFieldName(const QString& name, const QStringList& used);

// A stored record split at character 30 into count values (missing ones empty; the last one runs to the
// end of the record).
QStringList SplitMailRecord(const QString& record, int count);

class MailTable
{
public:
    enum class Kind { Text, TimeStamp, Memo, Integer };
    struct Field {
        int index = 0; // in the importer's list of field names
        QString name; // the column name (unique once the table is made)
        QString description; // the name shown
        Kind kind = Kind::Text;
        int longest = 1; // bytes of UTF-8 (text fields)
        bool base64 = false; // stored Base64-encoded in the record file
    };
    // How the table is laid out where the importers differ.
    struct Layout {
        bool nullableText = false; // character columns accept NULL
        // The bytes stored for a Base64 memo value once decoded; unset: the decoded bytes themselves.
        std::function<QByteArray(const QByteArray& decoded)> memo;
        int progressMs = 500; // at most this often the progress is shown
    };
    using Progress = std::function<void(const QString& text, double percent)>;

    // The record file is made in scratchFolder (the program's data folder; the system's temporary folder
    // when empty or missing).
    explicit MailTable(QString scratchFolder);
    ~MailTable();
    MailTable(const MailTable&) = delete;
    MailTable& operator=(const MailTable&) = delete;

    // Starts over with these fields and a new, empty record file in the scratch folder; false with
    // *error when the file cannot be made.
    bool start(QList<Field> fields, QString* error);
    // Forgets the fields and records; the record file is deleted.
    void reset();
    // Deletes the record file once the table is made; the fields and the count stay.
    void dropRecordFile();

    const QList<Field>& fields() const { return fields_; }
    // Notes the length (bytes of UTF-8) of a value of the field at this place; a text field past
    // kLongestMailText becomes a memo.
    void noteLength(qsizetype field, qsizetype bytes);
    // Stores one record (the values in field order joined by character 30, UTF-8); false when it cannot
    // be written.
    bool store(QByteArrayView record);
    qint64 recordCount() const { return index_.size(); }

    // Writes tableBase + ".dbf" and ".str" from the stored records, one case per record that is not
    // empty; the fields get their column names (unique, see MakeMailFieldName). False with *error (and
    // nothing left behind) on failure.
    bool writeTable(const QString& tableBase, const Layout& layout, const Progress& progress, QString* error);

private:
    QString scratchFolder_;
    QList<Field> fields_;
    QList<QPair<qint64, qint64>> index_; // offset and length in the record file
    std::unique_ptr<QTemporaryFile> records_;
    bool written_ = true;
};

} // namespace vx

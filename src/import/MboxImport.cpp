// An mbox mail box as the import table of a new project.
#include "import/MboxImport.h"

#include "common/environment/ProgramState.h"
#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/richtext/RtfWriter.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "import/DocumentConversion.h"
#include "import/ImportTable.h"
#include "import/MailMessage.h"
#include "import/MboxSplitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTextDocument>
#include <QTimeZone>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vx
{

namespace
{
    // The rich text of a message body: HTML as it stands, a plain body with "<br>" line breaks; empty
    // when the body holds no text, and empty with *leftOut saying why when the body is beyond the
    // limits or cannot be converted.
    QByteArray bodyAsRtf(const MailMessage& message, const ReadLimits& limits, QString* leftOut)
    {
        bool isHtml = false;
        QString html = message.body(true, &isHtml);
        // Laid out as rich text a body takes many times its size, and the document editor would not
        // show one beyond its limit: such a body is not converted at all.
        if (qint64(html.size()) > limits.editorBytes) {
            *leftOut = QCoreApplication::translate("vx::MboxImport", "it has %1")
                           .arg(SizeBeyondLimitText(html.size(), limits.editorBytes, kLargestEditedSetting));
            return QByteArray();
        }
        if (!isHtml)
            html = PlainTextToHtml(html);
        html = ReplaceTypographicEntities(html);
        QTextDocument document;
        try {
            QString why;
            if (!ConvertDocumentData(html.toUtf8(), QStringLiteral("html"), document, limits, &why)) {
                *leftOut = why; // empty for a body without text
                return QByteArray();
            }
            return writeRtf(document);
        } catch (const std::bad_alloc&) {
            // The message is listed as left out, with the reason.
            *leftOut = QCoreApplication::translate("vx::MboxImport", "it needs more memory than is free");
            return QByteArray();
        } catch (const std::exception& e) {
            *leftOut = QString::fromUtf8(e.what());
            return QByteArray();
        }
    }
} // namespace

const QList<QPair<QString, QString>>& MailFieldNames()
{
    // The shown names are stored as the variables' descriptions; the windows show them translated.
    static const QList<QPair<QString, QString>> names {
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "From")), QStringLiteral("FROM") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Sent To")), QStringLiteral("SENT_TO") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "CC")), QStringLiteral("CC") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Subject")), QStringLiteral("SUBJECT") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Date")), QStringLiteral("DATE") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Body")), QStringLiteral("BODY") },
        { QString::fromLatin1(QT_TRANSLATE_NOOP("vx::MailFields", "Sender IP Address")), QStringLiteral("IP") }
    };
    return names;
}

MboxImport::MboxImport(const QString& scratchFolder)
    : table_(scratchFolder)
{
}

MboxImport::~MboxImport() = default;

void MboxImport::reset()
{
    table_.reset();
    messages_ = 0;
    leftOut_ = 0;
}

namespace
{
    // The values of one message for the given fields (indexes into MailFieldNames()), character 30 kept
    // out of them; *loaded is false when the MIME library could not read the message; *bodyLeftOut says
    // why a body was not stored, *subject then holds the message's subject. Touches nothing shared, so
    // that messages are read on worker threads.
    QStringList messageValues(const QByteArray& message, const QList<int>& fields, const ReadLimits& limits,
        bool* loaded, QString* bodyLeftOut, QString* subject)
    {
        // The separator line is mbox framing, not part of the message.
        const qsizetype firstEnd = message.indexOf('\n');
        const QByteArray body
            = message.startsWith("From ") ? (firstEnd < 0 ? QByteArray() : message.mid(firstEnd + 1)) : message;
        MailMessage mail;
        *loaded = mail.load(body);
        QStringList values;
        for (int field : fields) {
            QString v;
            switch (field) {
            case MailField::From:
                v = mail.from();
                break;
            case MailField::SentTo:
                v = mail.to().join(QLatin1String("\r\n"));
                break;
            case MailField::Cc:
                v = mail.cc().join(QLatin1String("\r\n"));
                break;
            case MailField::Subject:
                v = mail.subject();
                break;
            case MailField::Date: {
                const QDateTime when = mail.date();
                // The wall-clock time of this computer, kept without the locale's formats.
                // The zone is looked up once: asking the system for each message costs a file lookup.
                static const QTimeZone local = QTimeZone::systemTimeZone();
                v = when.isValid() ? when.toTimeZone(local).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
                break;
            }
            case MailField::Body:
                v = QString::fromLatin1(bodyAsRtf(mail, limits, bodyLeftOut).toBase64());
                if (!bodyLeftOut->isEmpty())
                    *subject = mail.subject();
                break;
            case MailField::SenderIp:
                v = GetSenderIPAddress(mail.headers());
                break;
            default:
                break;
            }
            // Character 30 joins the values, so it cannot stand inside one.
            v.replace(QLatin1Char(kMailRecordSeparator), QLatin1Char(' '));
            values << v;
        }
        return values;
    }

    // One message read: its record (UTF-8) and the length of each value in it; why its body was left
    // out, with its subject. A message beyond the message limit is not read: leftOutSize holds its size.
    struct ReadMessage {
        qint64 leftOutSize = -1;
        QByteArray record;
        QVarLengthArray<qsizetype, 8> lengths;
        bool loaded = true;
        QString bodyLeftOut;
        QString subject;
    };

    ReadMessage readMessage(const QByteArray& message, const QList<int>& fields, const ReadLimits& limits)
    {
        ReadMessage r;
        const QStringList values = messageValues(message, fields, limits, &r.loaded, &r.bodyLeftOut, &r.subject);
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QByteArray value = values.at(i).toUtf8();
            if (i > 0)
                r.record += kMailRecordSeparator;
            r.record += value;
            r.lengths << value.size();
        }
        return r;
    }

    // A message of the box as split: its bytes, or the size of a message beyond the limit (not kept).
    struct SplitMessage {
        QByteArray bytes;
        qint64 leftOutSize = -1;
    };

    // Messages read together on a worker thread: at most this many, or this many bytes.
    constexpr qsizetype kBatchMessages = 64;
    constexpr qsizetype kBatchBytes = 1024 * 1024;
    // Bytes of the box handed to the workers and not yet written as records.
    constexpr qsizetype kBytesInFlight = 24 * 1024 * 1024;
} // namespace

QList<int> MboxImport::fieldIndexes() const
{
    QList<int> indexes;
    for (const Field& f : table_.fields())
        indexes << f.index;
    return indexes;
}

qint64 MboxImport::messageLimit() const
{
    return std::min(MboxSplitter::kMessageLimit, limits_.fileBytes);
}

void MboxImport::noteLeftOut(const QString& file)
{
    ++leftOut_;
    if (!messageError_)
        return;
    // Numbered in the box, as the messages imported are.
    const qint64 number = messages_ + leftOut_;
    const QString text = limits_.fileBytes < MboxSplitter::kMessageLimit
        ? QCoreApplication::translate(
            "vx::MboxImport", "message %1 is larger than %2 MB (the setting \"%3\") and was left out.")
              .arg(QString::number(number), MegabytesText(messageLimit()), QLatin1String(kLargestFileSetting))
        : QCoreApplication::translate("vx::MboxImport", "message %1 is larger than %2 MB and was left out.")
              .arg(QString::number(number), MegabytesText(messageLimit()));
    messageError_(file.isEmpty() ? text : QStringLiteral("%1: %2").arg(file, text));
}

void MboxImport::noteMessage(const QVarLengthArray<qsizetype, 8>& lengths, bool loaded, const QString& bodyLeftOut,
    const QString& subject, const QString& file)
{
    ++messages_;
    if (!loaded && messageError_)
        messageError_(QCoreApplication::translate("vx::MboxImport", "Error loading stream."));
    if (!bodyLeftOut.isEmpty() && messageError_) {
        const qint64 number = messages_ + leftOut_;
        const QString which = subject.isEmpty()
            ? QCoreApplication::translate("vx::MboxImport", "message %1").arg(number)
            : QCoreApplication::translate("vx::MboxImport", "message %1 (\"%2\")")
                  .arg(QString::number(number), subject);
        const QString text = QCoreApplication::translate("vx::MboxImport", "the body of %1 is not stored: %2.")
                                 .arg(which, bodyLeftOut);
        messageError_(file.isEmpty() ? text : QStringLiteral("%1: %2").arg(file, text));
    }
    for (qsizetype i = 0; i < lengths.size(); ++i)
        table_.noteLength(i, lengths.at(i));
}

QString MboxImport::processMessage(const QByteArray& message)
{
    const ReadMessage r = readMessage(message, fieldIndexes(), limits_);
    noteMessage(r.lengths, r.loaded, r.bodyLeftOut, r.subject, QString());
    return QString::fromUtf8(r.record);
}

namespace
{
    // The chosen fields (indexes into MailFieldNames(), others skipped) as the table's fields.
    QList<MailTable::Field> chosenMailFields(const QList<int>& selected)
    {
        QList<MailTable::Field> fields;
        for (int i : selected) {
            if (i < 0 || i >= MailFieldNames().size())
                continue;
            MailTable::Field f;
            f.index = i;
            f.name = MailFieldNames().at(i).second;
            f.description = MailFieldNames().at(i).first;
            f.kind = i == MailField::Date ? MailTable::Kind::TimeStamp
                : i == MailField::Body    ? MailTable::Kind::Memo
                                          : MailTable::Kind::Text;
            f.base64 = i == MailField::Body;
            fields << f;
        }
        return fields;
    }

    // A batch's messages as read by a worker; done (under lock) once read is complete or failure says
    // why it is not.
    struct MboxBatch {
        QList<ReadMessage> read;
        QString failure;
        bool done = false;
    };

    struct PendingBatch {
        std::shared_ptr<MboxBatch> batch;
        qsizetype bytes = 0;
    };

    // A worker may outlive the import (a Stop does not wait for a message that takes long to read): it
    // keeps what it uses, the lock and the signal among them.
    struct MboxSignal {
        std::mutex lock;
        std::condition_variable changed;
    };

    // Reads the messages on a worker thread; the batch says when it is done.
    std::shared_ptr<MboxBatch> startReadingBatch(QList<SplitMessage> messages, const QList<int>& indexes,
        const ReadLimits& limits, const std::shared_ptr<MboxSignal>& shared)
    {
        auto reading = std::make_shared<MboxBatch>();
        // Not waited for: the batch says when it is read.
        (void)QtConcurrent::run([indexes, limits, messages = std::move(messages), reading, shared] {
            QList<ReadMessage> read;
            QString failure;
            try {
                read.reserve(messages.size());
                for (const SplitMessage& m : messages) {
                    if (m.leftOutSize >= 0) {
                        ReadMessage r;
                        r.leftOutSize = m.leftOutSize;
                        read << r;
                    } else {
                        read << readMessage(m.bytes, indexes, limits);
                    }
                }
            } catch (const std::bad_alloc&) {
                failure = QCoreApplication::translate("vx::MboxImport", "a message needs more memory than is free");
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            std::lock_guard<std::mutex> held(shared->lock);
            reading->read = std::move(read);
            reading->failure = failure;
            reading->done = true;
            shared->changed.notify_all();
        });
        return reading;
    }

    // The stages of the reading: a reading thread splits the box and hands batches of messages to the
    // worker threads, which read them (MIME, bodies to rich text, values); the importing thread takes
    // the batches in the order of the box. The state below is shared under the signal's lock.
    class MboxPipeline
    {
    public:
        enum class Wait { Ready, NotYet, Finished };

        MboxPipeline(const QList<int>& indexes, const ReadLimits& limits, qint64 messageLimit)
            : indexes_(indexes)
            , limits_(limits)
            , messageLimit_(messageLimit)
        {
        }

        // The reading thread's work: the box split into batches, each handed to a worker.
        void split(QFile& in)
        {
            QList<SplitMessage> batch;
            qsizetype batchBytes = 0;
            const bool ok = SplitMboxFile(
                in,
                [&](QByteArray message) {
                    batchBytes += message.size();
                    batch << SplitMessage { std::move(message) };
                    if (batch.size() >= kBatchMessages || batchBytes >= kBatchBytes)
                        handOver(batch, batchBytes);
                },
                [&](qint64 done, qint64) { bytesSplit_ = done; }, [&] { return abandoned_.load(); },
                // Kept in its place, so that the messages after it keep their numbers in the reports.
                [&](qint64 size) {
                    batch << SplitMessage { QByteArray(), size };
                },
                messageLimit_);
            handOver(batch, batchBytes);
            std::lock_guard<std::mutex> held(shared_->lock);
            splitRead_ = ok;
            splitDone_ = true;
            shared_->changed.notify_all();
        }

        // Waits up to 100 ms for the oldest batch to be read; Finished once the box is split and every
        // batch taken.
        Wait waitForBatch(PendingBatch& next)
        {
            std::unique_lock<std::mutex> held(shared_->lock);
            const auto frontRead = [&] { return !pending_.empty() && pending_.front().batch->done; };
            shared_->changed.wait_for(
                held, std::chrono::milliseconds(100), [&] { return frontRead() || (pending_.empty() && splitDone_); });
            if (pending_.empty() && splitDone_)
                return Wait::Finished;
            if (!frontRead())
                return Wait::NotYet;
            next = pending_.front();
            return Wait::Ready;
        }

        // The messages of the oldest batch, now taken; false with *failure, and the rest abandoned,
        // when the batch could not be read.
        bool take(const PendingBatch& next, QList<ReadMessage>& read, QString* failure)
        {
            std::lock_guard<std::mutex> held(shared_->lock);
            if (!next.batch->failure.isEmpty()) {
                abandoned_ = true;
                *failure = next.batch->failure;
                shared_->changed.notify_all();
                return false;
            }
            read = std::move(next.batch->read);
            pending_.pop_front();
            bytesInFlight_ -= next.bytes;
            shared_->changed.notify_all();
            return true;
        }

        // The rest is not read.
        void abandon()
        {
            std::lock_guard<std::mutex> held(shared_->lock);
            abandoned_ = true;
            shared_->changed.notify_all();
        }

        qint64 bytesSplit() const { return bytesSplit_; }
        // After the reading thread ended.
        bool abandoned() const { return abandoned_; }
        bool splitRead() const { return splitRead_; }

    private:
        void handOver(QList<SplitMessage>& batch, qsizetype& batchBytes)
        {
            if (batch.isEmpty() || abandoned_)
                return;
            auto reading = startReadingBatch(std::move(batch), indexes_, limits_, shared_);
            {
                std::unique_lock<std::mutex> held(shared_->lock);
                pending_.push_back({ reading, batchBytes });
                bytesInFlight_ += batchBytes;
                // A full pipeline waits until the oldest batches are stored.
                shared_->changed.notify_all();
                shared_->changed.wait(held, [&] { return bytesInFlight_ <= kBytesInFlight || abandoned_; });
            }
            batch = QList<SplitMessage>();
            batchBytes = 0;
        }

        const QList<int> indexes_;
        const ReadLimits limits_;
        const qint64 messageLimit_;
        const std::shared_ptr<MboxSignal> shared_ = std::make_shared<MboxSignal>();
        std::deque<PendingBatch> pending_; // under lock, as the three below
        qsizetype bytesInFlight_ = 0;
        bool splitDone_ = false;
        bool splitRead_ = true;
        std::atomic<bool> abandoned_ = false; // a batch failed or the import was stopped
        std::atomic<qint64> bytesSplit_ = 0;
    };
} // namespace

MboxImport::ReadOutcome MboxImport::readMessages(QFile& in, const QString& file)
{
    MboxPipeline pipeline(fieldIndexes(), limits_, messageLimit());
    std::thread splitting([&] { pipeline.split(in); });
    ReadOutcome outcome;
    const qint64 size = in.size();
    QElapsedTimer shown;
    shown.start();
    // While the box is read this thread never waits long: the progress is shown and the stop query
    // asked at least every few hundred ms, however long one message takes to split or read.
    auto tell = [&] {
        if (progress_ && shown.elapsed() >= 250) {
            progress_(QCoreApplication::translate("vx::MboxImportDialog", "Import Mbox"),
                size > 0 ? double(pipeline.bytesSplit()) / double(size) * 100.0 : 0.0, true);
            shown.restart();
        }
        if (stop_ && stop_()) {
            outcome.stopped = true;
            pipeline.abandon();
        }
        return !outcome.stopped;
    };
    for (;;) {
        PendingBatch next;
        const MboxPipeline::Wait wait = pipeline.waitForBatch(next);
        if (wait == MboxPipeline::Wait::Finished)
            break;
        if (wait == MboxPipeline::Wait::NotYet) {
            if (!tell())
                break;
            continue;
        }
        QList<ReadMessage> read;
        if (!pipeline.take(next, read, &outcome.failure))
            break;
        for (const ReadMessage& r : read) {
            if (r.leftOutSize >= 0) {
                noteLeftOut(file);
                continue;
            }
            noteMessage(r.lengths, r.loaded, r.bodyLeftOut, r.subject, file);
            table_.store(r.record); // a failed write fails the table's writing
        }
        if (!tell())
            break;
    }
    splitting.join();
    outcome.abandoned = pipeline.abandoned();
    outcome.splitRead = pipeline.splitRead();
    return outcome;
}

bool MboxImport::import(const QString& file, const QList<int>& selected, const QString& tableBase, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        reset();
        return false;
    };
    reset();
    QString why;
    if (!table_.start(chosenMailFields(selected), &why))
        return fail(why);

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("vx::MboxImport", "%1 cannot be read: %2").arg(file, in.errorString()));
    // The records are noted and stored in the order of the box, so the table is the one that reading
    // message by message gives.
    const ReadOutcome read = readMessages(in, file);
    if (progress_)
        progress_(QString(), 0, false);
    if (read.stopped)
        return fail(QString());
    if (read.abandoned)
        return fail(QCoreApplication::translate("vx::MboxImport", "The messages of %1 cannot be read: %2")
                        .arg(file, read.failure));
    if (!read.splitRead)
        return fail(QCoreApplication::translate("vx::MboxImport", "%1 cannot be read: %2").arg(file, in.errorString()));
    MailTable::Progress writing;
    if (progress_)
        writing = [this](const QString& text, double percent) { progress_(text, percent, false); };
    if (!table_.writeTable(tableBase, MailTable::Layout(), writing, error) || !writeProjectSettings(tableBase, error)) {
        RemoveImportTable(tableBase);
        reset();
        return false;
    }
    table_.dropRecordFile();
    return true;
}

bool MboxImport::writeProjectSettings(const QString& tableBase, QString* error)
{
    const QString wpj = SideFilePath(tableBase + QStringLiteral(".dbf"), QStringLiteral(".wpj"));
    if (QFileInfo::exists(wpj))
        return true;
    const QStringList lines { QStringLiteral("[DATA]"), QStringLiteral("Single=0"), QString(),
        QStringLiteral("[OPTIONS]"), QStringLiteral("Description={FROM} - {SUBJECT}"), QStringLiteral("Case Tree=1"),
        QStringLiteral("Case Panel=33"), QStringLiteral("Variable Panel=33") };
    try {
        SaveUnicodeStrings(lines, wpj, QString());
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vx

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

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTextDocument>
#include <QTimeZone>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vx
{

namespace
{
    // The rich text of a message body: HTML as it stands, a plain body with "<br>" line breaks; empty
    // when the body holds no text.
    QByteArray bodyAsRtf(const MailMessage& message)
    {
        bool isHtml = false;
        QString html = message.body(true, &isHtml);
        if (!isHtml)
            html = PlainTextToHtml(html);
        html = ReplaceTypographicEntities(html);
        QTextDocument document;
        try {
            if (!ConvertDocumentData(html.toUtf8(), QStringLiteral("html"), document))
                return QByteArray();
            return writeRtf(document);
        } catch (const std::exception&) {
            // A body that cannot be converted leaves the case's document empty, as a conversion that answers false
            // does.
            return QByteArray();
        }
    }
} // namespace

const QList<QPair<QString, QString>>& MailFieldNames()
{
    static const QList<QPair<QString, QString>> names { { QStringLiteral("From"), QStringLiteral("FROM") },
        { QStringLiteral("Sent To"), QStringLiteral("SENT_TO") }, { QStringLiteral("CC"), QStringLiteral("CC") },
        { QStringLiteral("Subject"), QStringLiteral("SUBJECT") }, { QStringLiteral("Date"), QStringLiteral("DATE") },
        { QStringLiteral("Body"), QStringLiteral("BODY") }, { QStringLiteral("Sender IP Address"), QStringLiteral("IP") } };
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
}

namespace
{
    // The values of one message for the given fields (indexes into MailFieldNames()), character 30 kept
    // out of them; *loaded is false when the MIME library could not read the message. Touches nothing
    // shared, so that messages are read on worker threads.
    QStringList messageValues(const QByteArray& message, const QList<int>& fields, bool* loaded)
    {
        // The separator line is mbox framing, not part of the message.
        const qsizetype firstEnd = message.indexOf('\n');
        const QByteArray body = message.startsWith("From ") ? (firstEnd < 0 ? QByteArray() : message.mid(firstEnd + 1)) : message;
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
                v = QString::fromLatin1(bodyAsRtf(mail).toBase64());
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

    // One message read: its record (UTF-8) and the length of each value in it.
    struct ReadMessage {
        QByteArray record;
        QVarLengthArray<qsizetype, 8> lengths;
        bool loaded = true;
    };

    ReadMessage readMessage(const QByteArray& message, const QList<int>& fields)
    {
        ReadMessage r;
        const QStringList values = messageValues(message, fields, &r.loaded);
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QByteArray value = values.at(i).toUtf8();
            if (i > 0)
                r.record += kMailRecordSeparator;
            r.record += value;
            r.lengths << value.size();
        }
        return r;
    }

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

void MboxImport::noteMessage(const QVarLengthArray<qsizetype, 8>& lengths, bool loaded)
{
    ++messages_;
    if (!loaded && messageError_)
        messageError_(QStringLiteral("Error loading stream."));
    for (qsizetype i = 0; i < lengths.size(); ++i)
        table_.noteLength(i, lengths.at(i));
}

QString MboxImport::processMessage(const QByteArray& message)
{
    const ReadMessage r = readMessage(message, fieldIndexes());
    noteMessage(r.lengths, r.loaded);
    return QString::fromUtf8(r.record);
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
    QList<Field> fields;
    for (int i : selected) {
        if (i < 0 || i >= MailFieldNames().size())
            continue;
        Field f;
        f.index = i;
        f.name = MailFieldNames().at(i).second;
        f.description = MailFieldNames().at(i).first;
        f.kind = i == MailField::Date ? Kind::TimeStamp : i == MailField::Body ? Kind::Memo : Kind::Text;
        f.base64 = i == MailField::Body;
        fields << f;
    }
    QString why;
    if (!table_.start(fields, &why))
        return fail(why);

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    // Three stages run at once: a reading thread splits the box and hands batches of messages to the
    // worker threads, which read them (MIME, bodies to rich text, values); this thread notes and stores
    // the records in the order of the box, so the table is the one that reading message by message gives.
    const QList<int> indexes = fieldIndexes();
    struct Pending {
        QFuture<QList<ReadMessage>> read;
        qsizetype bytes = 0;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Pending> pending; // under lock, as the two below
    qsizetype bytesInFlight = 0;
    bool splitDone = false;
    bool splitRead = true;
    std::atomic<bool> abandoned = false; // a batch failed: the rest of the box is not read
    std::atomic<qint64> bytesSplit = 0;
    const qint64 size = in.size();
    std::thread splitting([&] {
        QList<QByteArray> batch;
        qsizetype batchBytes = 0;
        auto handOver = [&] {
            if (batch.isEmpty() || abandoned)
                return;
            QFuture<QList<ReadMessage>> read = QtConcurrent::run([indexes, messages = std::move(batch)] {
                QList<ReadMessage> read;
                read.reserve(messages.size());
                for (const QByteArray& m : messages)
                    read << readMessage(m, indexes);
                return read;
            });
            {
                std::unique_lock<std::mutex> held(lock);
                pending.push_back({ std::move(read), batchBytes });
                bytesInFlight += batchBytes;
                // A full pipeline waits until the oldest batches are stored.
                changed.notify_all();
                changed.wait(held, [&] { return bytesInFlight <= kBytesInFlight || abandoned; });
            }
            batch = QList<QByteArray>();
            batchBytes = 0;
        };
        const bool ok = SplitMboxFile(
            in,
            [&](QByteArray message) {
                batchBytes += message.size();
                batch << std::move(message);
                if (batch.size() >= kBatchMessages || batchBytes >= kBatchBytes)
                    handOver();
            },
            [&](qint64 done, qint64) { bytesSplit = done; });
        handOver();
        std::lock_guard<std::mutex> held(lock);
        splitRead = ok;
        splitDone = true;
        changed.notify_all();
    });
    QElapsedTimer shown;
    shown.start();
    QString failure;
    for (;;) {
        Pending next;
        {
            std::unique_lock<std::mutex> held(lock);
            changed.wait(held, [&] { return !pending.empty() || splitDone; });
            if (pending.empty())
                break;
            next = pending.front();
        }
        QList<ReadMessage> read;
        try {
            read = next.read.result();
        } catch (const std::exception& e) {
            std::lock_guard<std::mutex> held(lock);
            abandoned = true;
            failure = QString::fromUtf8(e.what());
            changed.notify_all();
            break;
        }
        {
            std::lock_guard<std::mutex> held(lock);
            pending.pop_front();
            bytesInFlight -= next.bytes;
            changed.notify_all();
        }
        for (const ReadMessage& r : read) {
            noteMessage(r.lengths, r.loaded);
            table_.store(r.record); // a failed write fails the table's writing
        }
        if (progress_ && shown.elapsed() >= 500) {
            progress_(QStringLiteral("Import Mbox"), size > 0 ? double(bytesSplit) / double(size) * 100.0 : 0.0);
            shown.restart();
        }
    }
    splitting.join();
    for (Pending& p : pending)
        p.read.waitForFinished();
    if (progress_)
        progress_(QString(), 0);
    if (abandoned)
        return fail(QStringLiteral("The messages of %1 cannot be read: %2").arg(file, failure));
    if (!splitRead)
        return fail(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    if (!table_.writeTable(tableBase, MailTable::Layout(), progress_, error) || !writeProjectSettings(tableBase, error)) {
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

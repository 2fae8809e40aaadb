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
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentMap>

namespace vx
{

namespace
{
    constexpr QChar kRecordSeparator = QChar(30);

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

QString MakeMailFieldName(const QString& name, const QStringList& used)
{
    QString s = name.toUpper();
    auto isLetter = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    while (s.size() >= 2 && !isLetter(s.front()))
        s.remove(0, 1);
    for (qsizetype i = 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!isLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_'))
            s[i] = QLatin1Char('_');
    }
    for (int pass = 0; pass < 2; ++pass)
        s.replace(QLatin1String("__"), QLatin1String("_"));
    s.truncate(10);
    if (s.endsWith(QLatin1Char('_')))
        s.chop(1);
    const QString base = s;
    for (int n = 1; used.contains(s, Qt::CaseInsensitive); ++n) {
        const QString number = QString::number(n);
        s = base.left(std::max<qsizetype>(0, base.size() - number.size())) + number;
    }
    return s;
}

QStringList SplitMailRecord(const QString& record, int count)
{
    QStringList values = record.split(kRecordSeparator);
    while (values.size() < count)
        values << QString();
    if (values.size() > count && count > 0) {
        // The last value keeps whatever follows it.
        const QStringList rest = values.mid(count - 1);
        values = values.mid(0, count - 1);
        values << rest.join(kRecordSeparator);
    }
    return values;
}

MboxImport::MboxImport() = default;

MboxImport::~MboxImport() = default;

void MboxImport::reset()
{
    fields_.clear();
    index_.clear();
    records_.reset();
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
            v.replace(kRecordSeparator, QLatin1Char(' '));
            values << v;
        }
        return values;
    }

    // Messages read together on worker threads: at most this many, or this many bytes.
    constexpr qsizetype kBatchMessages = 256;
    constexpr qsizetype kBatchBytes = 8 * 1024 * 1024;
} // namespace

QList<int> MboxImport::fieldIndexes() const
{
    QList<int> indexes;
    for (const Field& f : fields_)
        indexes << f.index;
    return indexes;
}

QString MboxImport::noteMessage(const QStringList& values, bool loaded)
{
    ++messages_;
    if (!loaded && messageError_)
        messageError_(QStringLiteral("Error loading stream."));
    for (qsizetype i = 0; i < fields_.size() && i < values.size(); ++i) {
        Field& f = fields_[i];
        if (f.kind == Kind::Text) {
            f.longest = std::max(f.longest, int(values.at(i).toUtf8().size()));
            if (f.longest > kLongestMailText)
                f.kind = Kind::Memo;
        }
    }
    return values.join(kRecordSeparator);
}

QString MboxImport::processMessage(const QByteArray& message)
{
    bool loaded = true;
    const QStringList values = messageValues(message, fieldIndexes(), &loaded);
    return noteMessage(values, loaded);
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
    QString folder = programState().DataFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    records_ = std::make_unique<QTemporaryFile>(IncludeTrailingSlash(folder) + MakeRandomId() + QStringLiteral("XXXXXX.tmp"));
    if (!records_->open())
        return fail(QStringLiteral("The mail records cannot be stored in %1: %2").arg(folder, records_->errorString()));
    for (int i : selected) {
        if (i < 0 || i >= MailFieldNames().size())
            continue;
        Field f;
        f.index = i;
        f.name = MailFieldNames().at(i).second;
        f.description = MailFieldNames().at(i).first;
        f.kind = i == MailField::Date ? Kind::TimeStamp : i == MailField::Body ? Kind::Memo : Kind::Text;
        f.base64 = i == MailField::Body;
        fields_ << f;
    }

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    bool written = true;
    // Messages are read (MIME, bodies to rich text) on worker threads a batch at a time; their records
    // are noted and written here in the order of the mail box, so the table is the same as one read
    // message by message.
    const QList<int> indexes = fieldIndexes();
    QList<QByteArray> batch;
    qsizetype batchBytes = 0;
    struct Read {
        QStringList values;
        bool loaded = true;
    };
    auto flush = [&] {
        if (batch.isEmpty())
            return;
        const QList<Read> read = QtConcurrent::blockingMapped(batch, [&indexes](const QByteArray& message) {
            Read r;
            r.values = messageValues(message, indexes, &r.loaded);
            return r;
        });
        batch.clear();
        batchBytes = 0;
        for (const Read& r : read) {
            const QByteArray record = noteMessage(r.values, r.loaded).toUtf8();
            index_ << qMakePair(records_->pos(), qint64(record.size()));
            if (records_->write(record) != record.size())
                written = false;
        }
    };
    const bool read = SplitMboxFile(
        in,
        [&](QByteArray message) {
            batchBytes += message.size();
            batch << std::move(message);
            if (batch.size() >= kBatchMessages || batchBytes >= kBatchBytes)
                flush();
        },
        [&](qint64 done, qint64 size) {
            if (progress_)
                progress_(QStringLiteral("Import Mbox"), size > 0 ? double(done) / double(size) * 100.0 : 0.0);
        });
    flush();
    if (progress_)
        progress_(QString(), 0);
    if (!read)
        return fail(QStringLiteral("%1 cannot be read: %2").arg(file, in.errorString()));
    if (!written || !records_->flush())
        return fail(QStringLiteral("The mail records cannot be stored: %1").arg(records_->errorString()));
    if (!createProjectTable(tableBase, error)) {
        RemoveImportTable(tableBase);
        reset();
        return false;
    }
    records_.reset(); // the record file is deleted
    return true;
}

bool MboxImport::createProjectTable(const QString& tableBase, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    RemoveImportTable(tableBase);
    QStringList used { QStringLiteral("R3C_N0") };
    QStringList defs { QStringLiteral("R3C_N0,CHAR,10") };
    for (Field& f : fields_) {
        f.name = MakeMailFieldName(f.name, used);
        used << f.name;
        switch (f.kind) {
        case Kind::Memo:
            defs << f.name + QStringLiteral(",BINARY,10,NULL");
            break;
        case Kind::TimeStamp:
            defs << f.name + QStringLiteral(",DATETIME,8,NULL");
            break;
        case Kind::Text:
            defs << f.name + QStringLiteral(",CHAR,%1").arg(std::clamp(f.longest, 1, kLongestMailText));
            break;
        }
    }
    const QString path = tableBase + QStringLiteral(".dbf");
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTable::create(path, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        QElapsedTimer shown;
        shown.start();
        const qsizetype count = index_.size();
        for (qsizetype n = 0; n < count; ++n) {
            if (progress_ && shown.elapsed() >= 500) {
                progress_(QStringLiteral("Creating Verbarix project"), double(n) / double(count) * 100.0);
                shown.restart();
            }
            const auto [offset, length] = index_.at(n);
            if (offset < 0 || length <= 0)
                continue;
            if (!records_->seek(offset))
                return fail(QStringLiteral("The mail records cannot be read back: %1").arg(records_->errorString()));
            const QString record = QString::fromUtf8(records_->read(length));
            const QStringList values = SplitMailRecord(record, int(fields_.size()));
            t.append();
            t.setValue(0, MakeRandomId().left(10));
            for (qsizetype i = 0; i < fields_.size(); ++i) {
                const Field& f = fields_.at(i);
                const QString& v = values.at(i);
                if (v.isEmpty())
                    continue;
                switch (f.kind) {
                case Kind::Memo:
                    t.setValue(int(i + 1), f.base64 ? QByteArray::fromBase64(v.toLatin1()) : v.toUtf8());
                    break;
                case Kind::TimeStamp: {
                    // "yyyy-MM-dd HH:mm:ss", stored as the wall clock it names.
                    const QDateTime when(QDate(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt()),
                        QTime(v.mid(11, 2).toInt(), v.mid(14, 2).toInt(), v.mid(17, 2).toInt()), Qt::UTC);
                    t.setValue(int(i + 1), when);
                    break;
                }
                case Kind::Text:
                    t.setValue(int(i + 1), v);
                    break;
                }
            }
            t.post();
        }
        t.close();
    } catch (const std::exception& e) {
        if (progress_)
            progress_(QString(), 0);
        return fail(QStringLiteral("The import table %1 cannot be written: %2").arg(path, QString::fromUtf8(e.what())));
    }
    if (progress_)
        progress_(QString(), 0);

    QList<VariableInfo> list;
    for (const Field& f : fields_) {
        VariableInfo v;
        v.name = f.name;
        v.flagA = 1;
        if (f.kind == Kind::Memo)
            v.decimals = 1; // a document, not a picture
        v.shortDescription = f.description;
        list << v;
    }
    AtomicFile str(tableBase + QStringLiteral(".str"));
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(list)) < 0 || !str.commit())
        return fail(QStringLiteral("The structure file of %1 cannot be written").arg(path));
    return writeProjectSettings(tableBase, error);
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

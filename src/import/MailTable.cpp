// The project table of a mail import, through a record file.
#include "import/MailTable.h"

#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/table/VfpTableFiles.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentRun>

#include <deque>

namespace vx
{

namespace
{
    // Records made into table rows together on a worker thread: at most this many, or this many bytes.
    constexpr qsizetype kTableBatchRecords = 256;
    constexpr qint64 kTableBatchBytes = 1024 * 1024;
} // namespace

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
    const QChar separator = QLatin1Char(kMailRecordSeparator);
    QStringList values = record.split(separator);
    while (values.size() < count)
        values << QString();
    if (values.size() > count && count > 0) {
        // The last value keeps whatever follows it.
        const QStringList rest = values.mid(count - 1);
        values = values.mid(0, count - 1);
        values << rest.join(separator);
    }
    return values;
}

MailTable::MailTable(QString scratchFolder)
    : scratchFolder_(std::move(scratchFolder))
{
}

MailTable::~MailTable() = default;

void MailTable::reset()
{
    fields_.clear();
    index_.clear();
    records_.reset();
    written_ = true;
}

void MailTable::dropRecordFile()
{
    records_.reset();
}

bool MailTable::start(QList<Field> fields, QString* error)
{
    reset();
    QString folder = scratchFolder_;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::tempPath();
    records_ = std::make_unique<QTemporaryFile>(
        IncludeTrailingSlash(folder) + MakeRandomId() + QStringLiteral("XXXXXX.tmp"));
    if (!records_->open()) {
        if (error)
            *error = QCoreApplication::translate("vx::MailTable", "The mail records cannot be stored in %1: %2")
                         .arg(folder, records_->errorString());
        records_.reset();
        return false;
    }
    fields_ = std::move(fields);
    return true;
}

void MailTable::noteLength(qsizetype field, qsizetype bytes)
{
    if (field < 0 || field >= fields_.size())
        return;
    Field& f = fields_[field];
    if (f.kind == Kind::Text) {
        f.longest = std::max(f.longest, int(std::min<qsizetype>(bytes, std::numeric_limits<int>::max())));
        if (f.longest > kLongestMailText)
            f.kind = Kind::Memo;
    }
}

bool MailTable::store(QByteArrayView record)
{
    if (!records_) {
        written_ = false;
        return false;
    }
    index_ << qMakePair(records_->pos(), qint64(record.size()));
    if (records_->write(record.data(), record.size()) != record.size())
        written_ = false;
    return written_;
}

namespace
{
    using MailRecordSpans = QList<QPair<qint64, qint64>>;

    // Gives each field its column name (unique, see MakeMailFieldName) and returns the table's column
    // definitions, the case identifier first.
    QStringList defineMailColumns(QList<MailTable::Field>& fields, bool nullableText)
    {
        QStringList used { QStringLiteral("R3C_N0") };
        QStringList defs { QStringLiteral("R3C_N0,CHAR,10") };
        for (MailTable::Field& f : fields) {
            f.name = MakeMailFieldName(f.name, used);
            used << f.name;
            switch (f.kind) {
            case MailTable::Kind::Memo:
                defs << f.name + QStringLiteral(",BINARY,10,NULL");
                break;
            case MailTable::Kind::TimeStamp:
                defs << f.name + QStringLiteral(",DATETIME,8,NULL");
                break;
            case MailTable::Kind::Integer:
                defs << f.name + QStringLiteral(",INTEGER,4,NULL");
                break;
            case MailTable::Kind::Text:
                defs << f.name + QStringLiteral(",CHAR,%1").arg(std::clamp(f.longest, 1, kLongestMailText))
                        + (nullableText ? QStringLiteral(",NULL") : QString());
                break;
            }
        }
        return defs;
    }

    // The column value of a stored value (not empty): Base64 decoded, memos converted, times parsed.
    QVariant mailColumnValue(
        const MailTable::Field& f, const QString& v, const std::function<QByteArray(const QByteArray&)>& memo)
    {
        switch (f.kind) {
        case MailTable::Kind::Memo:
            if (f.base64) {
                const QByteArray decoded = QByteArray::fromBase64(v.toLatin1());
                return memo ? memo(decoded) : decoded;
            }
            return v.toUtf8();
        case MailTable::Kind::TimeStamp:
            // "yyyy-MM-dd HH:mm:ss", stored as the wall clock it names.
            return QDateTime(QDate(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt()),
                QTime(v.mid(11, 2).toInt(), v.mid(14, 2).toInt(), v.mid(17, 2).toInt()), QTimeZone::utc());
        case MailTable::Kind::Integer:
            return v.toLongLong();
        case MailTable::Kind::Text:
            return v;
        }
        return QVariant();
    }

    struct MailRows {
        QList<QList<QVariant>> rows;
        bool read = true;
    };

    // A batch of records lying one after another in the record file: from offset first on, bytes long,
    // each record's place from there; end is the index entry after the batch.
    struct MailBatch {
        qint64 first = -1;
        qint64 bytes = 0;
        MailRecordSpans spans;
        qsizetype end = 0;
    };

    // The next batch from index entry from on (empty records skipped): records lie one after another in
    // the file, so one read fetches them.
    MailBatch nextMailBatch(const MailRecordSpans& index, qsizetype from)
    {
        MailBatch batch;
        qint64 last = -1;
        qsizetype n = from;
        for (; n < index.size() && batch.spans.size() < kTableBatchRecords
             && (batch.first < 0 || last - batch.first < kTableBatchBytes);
             ++n) {
            const auto [offset, length] = index.at(n);
            if (offset < 0 || length <= 0)
                continue;
            if (batch.first >= 0 && offset != last)
                break; // not next to the one before: a batch of its own
            if (batch.first < 0)
                batch.first = offset;
            batch.spans << qMakePair(offset - batch.first, length);
            last = offset + length;
        }
        batch.bytes = batch.first < 0 ? 0 : last - batch.first;
        batch.end = n;
        return batch;
    }

    // Reads the records of a batch from the record file and makes them rows (run on worker threads).
    MailRows decodeMailBatch(const QString& recordFile, const QList<MailTable::Field>& fields,
        const std::function<QByteArray(const QByteArray&)>& memo, const MailBatch& batch)
    {
        MailRows out;
        QByteArray block;
        if (batch.bytes > 0) {
            QFile in(recordFile);
            if (!in.open(QIODevice::ReadOnly) || !in.seek(batch.first)
                || (block = in.read(batch.bytes)).size() != batch.bytes) {
                out.read = false;
                return out;
            }
        }
        out.rows.reserve(batch.spans.size());
        for (const auto& [at, length] : batch.spans) {
            const QStringList values
                = SplitMailRecord(QString::fromUtf8(block.constData() + at, length), int(fields.size()));
            QList<QVariant> row(fields.size());
            for (qsizetype i = 0; i < fields.size(); ++i)
                if (!values.at(i).isEmpty()) // else nothing stored
                    row[i] = mailColumnValue(fields.at(i), values.at(i), memo);
            out.rows << row;
        }
        return out;
    }

    // Appends the rows of the records to the opened table in the stored order, one case per record
    // that is not empty, showing the progress.
    class MailRowWriter
    {
    public:
        MailRowWriter(
            VfpTable& table, const MailRecordSpans& index, const MailTable::Progress& progress, int progressMs)
            : t_(table)
            , index_(index)
            , progress_(progress)
            , progressMs_(progressMs)
        {
            shown_.start();
        }

        // Writes the rows of the index entries up to end.
        void write(const QList<QList<QVariant>>& rows, qsizetype end)
        {
            qsizetype r = 0;
            for (; written_ < end; ++written_) {
                if (progress_ && shown_.elapsed() >= progressMs_) {
                    progress_(QCoreApplication::translate("vx::MailTable", "Creating Verbarix project"),
                        double(written_) / double(index_.size()) * 100.0);
                    shown_.restart();
                }
                const auto [offset, length] = index_.at(written_);
                if (offset < 0 || length <= 0)
                    continue;
                const QList<QVariant>& row = rows.at(r++);
                t_.append();
                t_.setValue(0, MakeRandomId().left(10));
                for (qsizetype i = 0; i < row.size(); ++i)
                    if (row.at(i).isValid())
                        t_.setValue(int(i + 1), row.at(i));
                t_.post();
            }
        }

    private:
        VfpTable& t_;
        const MailRecordSpans& index_;
        const MailTable::Progress& progress_;
        const int progressMs_;
        QElapsedTimer shown_;
        qsizetype written_ = 0; // index entries whose records are in the table
    };

    // Records are read back a batch at a time and made into column values on worker threads; the table
    // is written here in the stored order. False when the records cannot be read back; throws when the
    // table cannot be written.
    bool copyMailRecords(VfpTable& t, const QString& recordFile, const MailRecordSpans& index,
        const QList<MailTable::Field>& fields, const MailTable::Layout& layout, const MailTable::Progress& progress)
    {
        const std::function<QByteArray(const QByteArray&)> memo = layout.memo;
        std::deque<QFuture<MailRows>> pending;
        QList<qsizetype> batchEnds; // the entry after each batch handed over
        auto drain = qScopeGuard([&] {
            for (auto& f : pending)
                f.waitForFinished();
        });
        MailRowWriter writer(t, index, progress, layout.progressMs);
        // False when the records cannot be read back.
        auto writeFirst = [&] {
            const MailRows read = pending.front().result();
            pending.pop_front();
            if (!read.read)
                return false;
            writer.write(read.rows, batchEnds.takeFirst());
            return true;
        };
        const qsizetype count = index.size();
        qsizetype done = 0; // index entries handed over
        const qsizetype inFlight = 2 + 2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
        while (done < count || !pending.empty()) {
            if (done < count && qsizetype(pending.size()) < inFlight) {
                MailBatch batch = nextMailBatch(index, done);
                done = batch.end;
                batchEnds << batch.end;
                pending.push_back(QtConcurrent::run([fields, memo, recordFile, batch = std::move(batch)] {
                    return decodeMailBatch(recordFile, fields, memo, batch);
                }));
                if (!pending.front().isFinished())
                    continue;
            }
            if (!writeFirst())
                return false;
        }
        return true;
    }

    QList<VariableInfo> mailVariables(const QList<MailTable::Field>& fields)
    {
        QList<VariableInfo> list;
        for (const MailTable::Field& f : fields) {
            VariableInfo v;
            v.name = f.name;
            v.flagA = 1;
            if (f.kind == MailTable::Kind::Memo)
                v.decimals = 1; // a document, not a picture
            v.shortDescription = f.description;
            list << v;
        }
        return list;
    }
} // namespace

bool MailTable::writeTable(const QString& tableBase, const Layout& layout, const Progress& progress, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    if (!records_ || !written_ || !records_->flush())
        return fail(QCoreApplication::translate("vx::MailTable", "The mail records cannot be stored: %1")
                        .arg(records_ ? records_->errorString() : QString()));
    RemoveImportTable(tableBase);
    const QStringList defs = defineMailColumns(fields_, layout.nullableText);
    const QString path = tableBase + QStringLiteral(".dbf");
    const QString recordFile = records_->fileName();
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTableFiles::create(path, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        if (!copyMailRecords(t, recordFile, index_, fields_, layout, progress))
            return fail(QCoreApplication::translate("vx::MailTable", "The mail records cannot be read back from %1")
                            .arg(recordFile));
        t.close();
    } catch (const std::exception& e) {
        if (progress)
            progress(QString(), 0);
        return fail(QCoreApplication::translate("vx::MailTable", "The import table %1 cannot be written: %2")
                        .arg(path, QString::fromUtf8(e.what())));
    }
    if (progress)
        progress(QString(), 0);

    AtomicFile str(tableBase + QStringLiteral(".str"));
    if (!str.open(QIODevice::WriteOnly) || str.write(FormatStrFile(mailVariables(fields_))) < 0 || !str.commit())
        return fail(
            QCoreApplication::translate("vx::MailTable", "The structure file of %1 cannot be written").arg(path));
    return true;
}

} // namespace vx

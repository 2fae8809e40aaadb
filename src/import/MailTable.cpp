// The project table of a mail import, through a record file.
#include "import/MailTable.h"

#include "common/environment/Startup.h"
#include "common/files/AtomicFile.h"
#include "common/files/FileUtils.h"
#include "common/strings/StringUtils.h"
#include "data/table/VfpTable.h"
#include "data/variables/VariableInfo.h"
#include "import/ImportTable.h"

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
    records_ = std::make_unique<QTemporaryFile>(IncludeTrailingSlash(folder) + MakeRandomId() + QStringLiteral("XXXXXX.tmp"));
    if (!records_->open()) {
        if (error)
            *error = QStringLiteral("The mail records cannot be stored in %1: %2").arg(folder, records_->errorString());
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

bool MailTable::writeTable(const QString& tableBase, const Layout& layout, const Progress& progress, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        RemoveImportTable(tableBase);
        return false;
    };
    if (!records_ || !written_ || !records_->flush())
        return fail(QStringLiteral("The mail records cannot be stored: %1").arg(records_ ? records_->errorString() : QString()));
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
        case Kind::Integer:
            defs << f.name + QStringLiteral(",INTEGER,4,NULL");
            break;
        case Kind::Text:
            defs << f.name + QStringLiteral(",CHAR,%1").arg(std::clamp(f.longest, 1, kLongestMailText))
                    + (layout.nullableText ? QStringLiteral(",NULL") : QString());
            break;
        }
    }
    const QString path = tableBase + QStringLiteral(".dbf");
    // Records are read back a batch at a time and made into column values (Base64 decoded, memos
    // converted, times parsed) on worker threads; the table is written here in the stored order.
    const QList<Field> fields = fields_;
    const std::function<QByteArray(const QByteArray&)> memo = layout.memo;
    struct Rows {
        QList<QList<QVariant>> rows;
        bool read = true;
    };
    const QString recordFile = records_->fileName();
    // Reads the records lying from offset first on (spans: their places from there) and makes them rows.
    auto decode = [fields, memo, recordFile](qint64 first, qint64 bytes, const QList<QPair<qint64, qint64>>& spans) {
        Rows out;
        QByteArray block;
        if (bytes > 0) {
            QFile in(recordFile);
            if (!in.open(QIODevice::ReadOnly) || !in.seek(first) || (block = in.read(bytes)).size() != bytes) {
                out.read = false;
                return out;
            }
        }
        QList<QList<QVariant>>& rows = out.rows;
        rows.reserve(spans.size());
        for (const auto& [at, length] : spans) {
            const QStringList values = SplitMailRecord(QString::fromUtf8(block.constData() + at, length), int(fields.size()));
            QList<QVariant> row(fields.size());
            for (qsizetype i = 0; i < fields.size(); ++i) {
                const Field& f = fields.at(i);
                const QString& v = values.at(i);
                if (v.isEmpty())
                    continue; // nothing stored
                switch (f.kind) {
                case Kind::Memo:
                    if (f.base64) {
                        const QByteArray decoded = QByteArray::fromBase64(v.toLatin1());
                        row[i] = memo ? memo(decoded) : decoded;
                    } else {
                        row[i] = v.toUtf8();
                    }
                    break;
                case Kind::TimeStamp:
                    // "yyyy-MM-dd HH:mm:ss", stored as the wall clock it names.
                    row[i] = QDateTime(QDate(v.mid(0, 4).toInt(), v.mid(5, 2).toInt(), v.mid(8, 2).toInt()),
                        QTime(v.mid(11, 2).toInt(), v.mid(14, 2).toInt(), v.mid(17, 2).toInt()), QTimeZone::utc());
                    break;
                case Kind::Integer:
                    row[i] = v.toLongLong();
                    break;
                case Kind::Text:
                    row[i] = v;
                    break;
                }
            }
            rows << row;
        }
        return out;
    };
    std::deque<QFuture<Rows>> pending;
    auto drain = qScopeGuard([&] {
        for (auto& f : pending)
            f.waitForFinished();
    });
    try {
        QDir().mkpath(QFileInfo(path).absolutePath());
        VfpTable::create(path, defs.join(QLatin1Char(';')));
        VfpTable t;
        t.open(path);
        QElapsedTimer shown;
        shown.start();
        const qsizetype count = index_.size();
        qsizetype done = 0; // index entries handed over
        qsizetype written = 0; // index entries whose records are in the table
        QList<qsizetype> batchEnds; // the entry after each batch handed over
        // False when the records cannot be read back.
        auto writeFirst = [&] {
            const Rows read = pending.front().result();
            pending.pop_front();
            if (!read.read)
                return false;
            const QList<QList<QVariant>>& rows = read.rows;
            const qsizetype end = batchEnds.takeFirst();
            qsizetype r = 0;
            for (; written < end; ++written) {
                if (progress && shown.elapsed() >= layout.progressMs) {
                    progress(QStringLiteral("Creating Verbarix project"), double(written) / double(count) * 100.0);
                    shown.restart();
                }
                const auto [offset, length] = index_.at(written);
                if (offset < 0 || length <= 0)
                    continue;
                const QList<QVariant>& row = rows.at(r++);
                t.append();
                t.setValue(0, MakeRandomId().left(10));
                for (qsizetype i = 0; i < row.size(); ++i)
                    if (row.at(i).isValid())
                        t.setValue(int(i + 1), row.at(i));
                t.post();
            }
            return true;
        };
        const qsizetype inFlight = 2 + 2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount());
        while (done < count || !pending.empty()) {
            if (done < count && qsizetype(pending.size()) < inFlight) {
                // The next batch: records lie one after another in the file, so one read fetches them.
                qint64 first = -1, last = -1;
                QList<QPair<qint64, qint64>> spans;
                qsizetype n = done;
                for (; n < count && spans.size() < kTableBatchRecords && (first < 0 || last - first < kTableBatchBytes); ++n) {
                    const auto [offset, length] = index_.at(n);
                    if (offset < 0 || length <= 0)
                        continue;
                    if (first >= 0 && offset != last)
                        break; // not next to the one before: a batch of its own
                    if (first < 0)
                        first = offset;
                    spans << qMakePair(offset - first, length);
                    last = offset + length;
                }
                const qint64 bytes = first < 0 ? 0 : last - first;
                pending.push_back(QtConcurrent::run([decode, first, bytes, spans] { return decode(first, bytes, spans); }));
                batchEnds << n;
                done = n;
                if (!pending.front().isFinished())
                    continue;
            }
            if (!writeFirst())
                return fail(QStringLiteral("The mail records cannot be read back from %1").arg(recordFile));
        }
        t.close();
    } catch (const std::exception& e) {
        if (progress)
            progress(QString(), 0);
        return fail(QStringLiteral("The import table %1 cannot be written: %2").arg(path, QString::fromUtf8(e.what())));
    }
    if (progress)
        progress(QString(), 0);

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
    return true;
}

} // namespace vx

// Database queries as new projects.
#include "import/QueryImport.h"

#include "common/files/ReadLimits.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>

namespace vx
{

namespace
{
    // Qt keeps connections in one list for the whole process, and adding a name twice replaces the
    // first connection. The counter gives each opening its own name, "vx-query-1" first, and being
    // atomic does so across threads too.
    QString connectionName()
    {
        static std::atomic<int> counter { 0 };
        return QStringLiteral("vx-query-%1").arg(++counter);
    }

    QString errorText(const QSqlError& e)
    {
        QString text = e.text().trimmed();
        return text.isEmpty() ? QCoreApplication::translate("vx::QueryImport", "unknown error") : text;
    }

    // A value as the import table reads it.
    QString valueText(const QVariant& v)
    {
        // NULL and an empty text both become an empty string; the table cannot tell them apart
        // afterwards.
        if (v.isNull() || !v.isValid())
            return QString();
        switch (v.metaType().id()) {
        case QMetaType::Bool:
            return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return QString::number(v.toLongLong());
        // Kept apart from the signed types because values above 9223372036854775807 do not fit
        // into a signed 64-bit number.
        case QMetaType::ULongLong:
            return QString::number(v.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            // Writes the fewest digits that read back as the same double, so 0.1 stays "0.1".
            return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case QMetaType::QByteArray: {
            // A blob is taken when it is text; other bytes have no place in a case.
            const QByteArray b = v.toByteArray();
            QString text = QString::fromUtf8(b);
            // Invalid UTF-8 turns into replacement characters, so finding one means the bytes were
            // no text: FF D8 gives an empty value. A zero byte is valid UTF-8 and needs its own
            // test.
            if (text.contains(QChar::ReplacementCharacter) || b.contains('\0'))
                return QString();
            return text;
        }
        default:
            return v.toString();
        }
    }

    // Watches one query against its budget and keeps why it ended it.
    class QueryWatch
    {
    public:
        // Time means the budget's seconds ran out, User that the caller's check said no; run()
        // picks its message by this.
        enum class Stop { None, Time, User };
        explicit QueryWatch(const QueryBudget& budget)
            : budget_(budget)
        {
            started_.start();
        }
        // False once the query is to end (and from then on).
        bool keepGoing()
        {
            // The first reason sticks. Both the row loop and SQLite's progress handler ask here,
            // and run() reads the reason only after the statement has ended.
            if (stop_ != Stop::None)
                return false;
            // Zero or negative seconds mean no time limit. The clock starts when the watch is
            // made, so the time spent in exec() counts as well.
            if (budget_.seconds > 0 && started_.elapsed() >= qint64(budget_.seconds) * 1000) {
                stop_ = Stop::Time;
                return false;
            }
            // The caller's check may let pending events run: a few times a second is enough.
            if (budget_.keepGoing && (!asked_.isValid() || asked_.elapsed() >= 100)) {
                asked_.start();
                if (!budget_.keepGoing(rows)) {
                    stop_ = Stop::User;
                    return false;
                }
            }
            return true;
        }
        Stop stop() const { return stop_; }
        // Kept up to date by run() for the caller's check and the message about a stopped query.
        qint64 rows = 0;

    private:
        // Only a reference: the budget must outlive the watch, which holds in run(), where the
        // watch is a local and the budget a parameter.
        const QueryBudget& budget_;
        QElapsedTimer started_, asked_;
        Stop stop_ = Stop::None;
    };

    // SQLite calls this every few thousand steps of its machine while a statement runs; non-zero ends the
    // statement (SQLITE_INTERRUPT). It is the only way into a single step that never returns a row, as a
    // recursive view without end that a WHERE filters out.
    int queryWatchStep(void* watch)
    {
        return static_cast<QueryWatch*>(watch)->keepGoing() ? 0 : 1;
    }

    // The watch installed on a SQLite connection for the lifetime of this object; nothing for other drivers.
    class SqliteWatchInstall
    {
    public:
        // Reaches through Qt's driver to the SQLite connection itself. The handle arrives as a
        // variant holding a sqlite3 pointer, so the type name is compared before the cast; when
        // anything does not match, handle_ stays null and only the row loop consults the watch.
        SqliteWatchInstall(const QSqlDatabase& db, QueryWatch* watch)
        {
            if (db.driverName() != QLatin1String("QSQLITE") || !db.driver())
                return;
            const QVariant handle = db.driver()->handle();
            if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
                return;
            handle_ = *static_cast<sqlite3* const*>(handle.constData());
            // Asks about every 1000 instructions of SQLite's machine. A connection has a single
            // progress handler, so this one replaces any set before.
            if (handle_)
                sqlite3_progress_handler(handle_, 1000, queryWatchStep, watch);
        }
        // The connection lives on after run() while the watch does not, so the handler must go
        // before the watch is destroyed.
        ~SqliteWatchInstall()
        {
            if (handle_)
                sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
        }
        SqliteWatchInstall(const SqliteWatchInstall&) = delete;
        SqliteWatchInstall& operator=(const SqliteWatchInstall&) = delete;

    private:
        sqlite3* handle_ = nullptr;
    };

    // The query as a message quotes it: on one line, long ones cut.
    QString quotedQuery(const QString& sql)
    {
        // Line breaks and runs of spaces become single spaces before measuring. Up to 160
        // characters stay whole; 161 become 157 and three dots, 160 again.
        QString text = sql.simplified();
        if (text.size() > 160)
            text = text.left(157) + QStringLiteral("...");
        return text;
    }

    // What a row takes in memory, about: the texts and the lists that hold them.
    qint64 heldBytes(const QStringList& row)
    {
        // A row of "abc" and "" counts 64 + (32 + 6) + (32 + 0) = 134 bytes. The 2 is for UTF-16,
        // in which QString stores its text.
        qint64 bytes = 64;
        for (const QString& value : row)
            bytes += 32 + 2 * value.size();
        return bytes;
    }
} // namespace

bool IsQueryDriverAvailable(QueryConnection::Kind kind)
{
    return QSqlDatabase::isDriverAvailable(
        kind == QueryConnection::Kind::Odbc ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"));
}

// Prepares a user name or password for an ODBC connection text, where a semicolon separates
// attributes; a value containing one is refused with nullopt. Values with braces or with spaces at
// the ends are put in braces: a}b becomes {a}}b}. Everything else, the empty value included, is
// returned unchanged.
std::optional<QString> OdbcAttributeValue(const QString& value)
{
    if (value.contains(QLatin1Char(';')))
        return std::nullopt;
    if (!value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')) && value.trimmed() == value)
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// Decides whether a name may go into the connection text as a data source: not blank, at most 32
// characters counted with outer spaces, no control characters and none of the listed signs. ".dsn"
// is refused anywhere in the name, not just at its end.
bool IsValidDataSourceName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.size() > 32)
        return false;
    for (QChar c : name)
        if (QStringLiteral("[]{}(),;?*=!@\\").contains(c) || c.unicode() < 32)
            return false;
    // The driver manager would take a name ending so as a file data source.
    return !name.contains(QLatin1String(".dsn"), Qt::CaseInsensitive);
}

QueryDatabase::QueryDatabase() = default;

QueryDatabase::~QueryDatabase()
{
    if (name_.isEmpty())
        return;
    {
        // The inner block ends this copy of the connection before removeDatabase(), which expects
        // that nobody still holds one. The false keeps Qt from opening the connection just to look
        // it up.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool QueryDatabase::isOpen() const
{
    return !name_.isEmpty() && QSqlDatabase::database(name_, false).isOpen();
}

// Replaces an earlier connection, then checks driver, name and credentials before registering
// anything, so a failure there leaves name_ empty. When only db.open() fails, the name stays
// registered but isOpen() is false; the next open() or the destructor removes it.
bool QueryDatabase::open(const QueryConnection& connection, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!name_.isEmpty()) {
        {
            QSqlDatabase old = QSqlDatabase::database(name_, false);
            old.close();
        }
        QSqlDatabase::removeDatabase(name_);
        name_.clear();
    }
    const bool odbc = connection.kind == QueryConnection::Kind::Odbc;
    const QString driver = odbc ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE");
    if (!IsQueryDriverAvailable(connection.kind))
        return fail(QCoreApplication::translate("vx::QueryImport", "The %1 driver of Qt SQL is not installed.")
                        .arg(odbc ? "ODBC" : "SQLite"));
    std::optional<QString> user, password;
    if (odbc) {
        if (!IsValidDataSourceName(connection.database))
            return fail(QCoreApplication::translate("vx::QueryImport", "\"%1\" is not a data source name.")
                            .arg(connection.database));
        user = OdbcAttributeValue(connection.user);
        password = OdbcAttributeValue(connection.password);
        if (!user || !password)
            return fail(QCoreApplication::translate("vx::QueryImport",
                "A user name or password with \";\" cannot be passed to an ODBC data source safely."));
    } else {
        const QFileInfo fi(connection.database);
        if (connection.database.isEmpty() || !fi.isFile())
            return fail(QCoreApplication::translate("vx::QueryImport", "The database %1 does not exist.")
                            .arg(connection.database));
    }
    // Set for the messages of run(), which tell the user which database a query was running on.
    source_ = odbc
        ? QCoreApplication::translate("vx::QueryImport", "the data source %1").arg(connection.database.trimmed())
        : QDir::toNativeSeparators(QFileInfo(connection.database).absoluteFilePath());
    name_ = connectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name_);
    if (odbc) {
        // The driver manager reads "DSN=" + name; Qt appends user and password to the connection text as
        // they stand, so they are handed over already quoted.
        db.setDatabaseName(connection.database.trimmed());
        if (!connection.user.isEmpty())
            db.setUserName(*user);
        if (!connection.password.isEmpty())
            db.setPassword(*password);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY"));
    } else {
        // An absolute path is never read as a URI; the file is opened read-only, so neither the query
        // nor an attached database can change or create a file.
        db.setDatabaseName(QFileInfo(connection.database).absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    }
    if (!db.open())
        return fail(QCoreApplication::translate("vx::QueryImport", "The database cannot be opened: %1")
                        .arg(errorText(db.lastError())));
    return true;
}

// Views are listed with the tables, in one order that ignores case. Without an open database the
// list is empty.
QStringList QueryDatabase::tables() const
{
    if (!isOpen())
        return {};
    const QSqlDatabase db = QSqlDatabase::database(name_, false);
    QStringList names = db.tables(QSql::Tables) + db.tables(QSql::Views);
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString QueryDatabase::selectAllFrom(const QString& table) const
{
    const QSqlDatabase db = QSqlDatabase::database(name_, false);
    QString quoted;
    // ODBC names are quoted here by hand instead of by Qt's driver: my"t becomes "my""t", and a
    // dot stays part of the one quoted name.
    if (db.driver() && db.driverName() != QLatin1String("QODBC")) {
        quoted = db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
    } else {
        // The standard quoting: the name in double quotes, a double quote doubled.
        quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return QStringLiteral("SELECT * FROM ") + quoted;
}

// Limits only the rows, a negative number meaning all of them; the rest of the budget keeps the
// defaults of QueryBudget.
bool QueryDatabase::run(const QString& sql, int limit, ImportedTable& table, QString* error) const
{
    QueryBudget budget;
    budget.rows = limit;
    return run(sql, budget, table, error);
}

// Runs the statement and reads its rows as text. Reaching the row limit is a success with the rows
// so far; running over time or memory, being stopped, or an error in the query is a failure that
// leaves the table empty.
bool QueryDatabase::run(const QString& sql, const QueryBudget& budget, ImportedTable& table, QString* error) const
{
    auto fail = [&](const QString& why) {
        // Rows already read are thrown away, so a caller never takes part of a result for the
        // whole.
        table = ImportedTable();
        if (error)
            *error = why;
        return false;
    };
    table = ImportedTable();
    if (!isOpen())
        return fail(QCoreApplication::translate("vx::QueryImport", "No database is open."));
    if (sql.trimmed().isEmpty())
        return fail(QCoreApplication::translate("vx::QueryImport", "The query is empty."));
    const QSqlDatabase db = QSqlDatabase::database(name_, false);
    QueryWatch watch(budget);
    auto stopped = [&] {
        if (watch.stop() == QueryWatch::Stop::Time)
            return fail(
                QCoreApplication::translate("vx::QueryImport",
                    "The query on %1 took longer than %2 seconds (setting \"%3\") and was stopped: %4")
                    .arg(source_, QString::number(budget.seconds), QLatin1String(kQueryTimeSetting), quotedQuery(sql)));
        return fail(QCoreApplication::translate("vx::QueryImport", "The query on %1 was stopped after %2 rows: %3")
                        .arg(source_, QString::number(watch.rows), quotedQuery(sql)));
    };
    // Installed before exec(), which can itself run long. The order of the locals matters: at the
    // end the query goes first, then the handler, and the watch it points to last.
    const SqliteWatchInstall install(db, &watch);
    QSqlQuery query(db);
    // Rows are read once and in order, so Qt need not cache those already passed.
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        // Ending a statement through the progress handler makes exec() fail like any other error.
        // The watch is asked first, so the user reads about the limit or the stop, not about an
        // interrupted statement.
        if (watch.stop() != QueryWatch::Stop::None)
            return stopped();
        return fail(
            QCoreApplication::translate("vx::QueryImport", "The query failed: %1").arg(errorText(query.lastError())));
    }
    if (!query.isSelect() || query.record().isEmpty())
        return fail(QCoreApplication::translate("vx::QueryImport", "The query gives no columns."));
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        table.names << record.fieldName(i);
    qint64 held = 0;
    // The row limit is tested before next(), so with a limit of 100 row 101 is never fetched, and
    // a limit of 0 yields just the column names.
    while ((budget.rows < 0 || table.rows.size() < budget.rows) && watch.keepGoing() && query.next()) {
        QStringList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << valueText(query.value(i));
        held += heldBytes(row);
        // Tested before the row is added. Unlike the row limit this fails the whole query; zero or
        // negative bytes switch it off.
        if (budget.bytes > 0 && held > budget.bytes)
            return fail(
                QCoreApplication::translate("vx::QueryImport",
                    "The result of the query on %1 is not read: it has more than the %2 MB of the "
                    "setting \"%3\": %4")
                    .arg(source_, MegabytesText(budget.bytes), QLatin1String(kLargestFileSetting), quotedQuery(sql)));
        table.rows << row;
        watch.rows = table.rows.size();
    }
    // The loop ends alike at the last row, at the limit, after a stop and on an error. These two
    // tests tell them apart, the stop first because an interrupted step also leaves an error
    // behind.
    if (watch.stop() != QueryWatch::Stop::None)
        return stopped();
    if (query.lastError().isValid())
        return fail(
            QCoreApplication::translate("vx::QueryImport", "The query failed: %1").arg(errorText(query.lastError())));
    return true;
}

// Reads the whole result into memory and then writes the table; the inner block closes the
// database in between. When opening or running fails, nothing is written and RemoveImportTable()
// is called for tableBase.
bool ImportQuery(const QueryConnection& connection, const QString& sql, const QString& tableBase, QString* error,
    const QueryBudget& budget)
{
    ImportedTable table;
    {
        QueryDatabase db;
        if (!db.open(connection, error) || !db.run(sql, budget, table, error)) {
            RemoveImportTable(tableBase);
            return false;
        }
    }
    return WriteImportTable(table, tableBase, error);
}

} // namespace vx

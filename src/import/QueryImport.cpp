// Database queries as new projects.
#include "import/QueryImport.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

#include <atomic>

namespace vx
{

namespace
{
    QString connectionName()
    {
        static std::atomic<int> counter { 0 };
        return QStringLiteral("vx-query-%1").arg(++counter);
    }

    QString errorText(const QSqlError& e)
    {
        QString text = e.text().trimmed();
        return text.isEmpty() ? QStringLiteral("unknown error") : text;
    }

    // A value as the import table reads it.
    QString valueText(const QVariant& v)
    {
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
        case QMetaType::ULongLong:
            return QString::number(v.toULongLong());
        case QMetaType::Double:
        case QMetaType::Float:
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
            if (text.contains(QChar::ReplacementCharacter) || b.contains('\0'))
                return QString();
            return text;
        }
        default:
            return v.toString();
        }
    }
} // namespace

bool IsQueryDriverAvailable(QueryConnection::Kind kind)
{
    return QSqlDatabase::isDriverAvailable(
        kind == QueryConnection::Kind::Odbc ? QStringLiteral("QODBC") : QStringLiteral("QSQLITE"));
}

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
        return fail(QStringLiteral("The %1 driver of Qt SQL is not installed.").arg(odbc ? "ODBC" : "SQLite"));
    std::optional<QString> user, password;
    if (odbc) {
        if (!IsValidDataSourceName(connection.database))
            return fail(QStringLiteral("\"%1\" is not a data source name.").arg(connection.database));
        user = OdbcAttributeValue(connection.user);
        password = OdbcAttributeValue(connection.password);
        if (!user || !password)
            return fail(QStringLiteral("A user name or password with \";\" cannot be passed to an ODBC data source safely."));
    } else {
        const QFileInfo fi(connection.database);
        if (connection.database.isEmpty() || !fi.isFile())
            return fail(QStringLiteral("The database %1 does not exist.").arg(connection.database));
    }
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
        return fail(QStringLiteral("The database cannot be opened: %1").arg(errorText(db.lastError())));
    return true;
}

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

bool QueryDatabase::run(const QString& sql, int limit, ImportedTable& table, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    table = ImportedTable();
    if (!isOpen())
        return fail(QStringLiteral("No database is open."));
    if (sql.trimmed().isEmpty())
        return fail(QStringLiteral("The query is empty."));
    QSqlQuery query(QSqlDatabase::database(name_, false));
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return fail(QStringLiteral("The query failed: %1").arg(errorText(query.lastError())));
    if (!query.isSelect() || query.record().isEmpty())
        return fail(QStringLiteral("The query gives no columns."));
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        table.names << record.fieldName(i);
    while ((limit < 0 || table.rows.size() < limit) && query.next()) {
        QStringList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << valueText(query.value(i));
        table.rows << row;
    }
    if (query.lastError().isValid())
        return fail(QStringLiteral("The query failed: %1").arg(errorText(query.lastError())));
    return true;
}

bool ImportQuery(const QueryConnection& connection, const QString& sql, const QString& tableBase, QString* error)
{
    ImportedTable table;
    {
        QueryDatabase db;
        if (!db.open(connection, error) || !db.run(sql, -1, table, error)) {
            RemoveImportTable(tableBase);
            return false;
        }
    }
    return WriteImportTable(table, tableBase, error);
}

} // namespace vx

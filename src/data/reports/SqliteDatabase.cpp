// SQLite database file owner and statements.
#include "data/reports/SqliteDatabase.h"

#include <QFile>

#include <sqlite3.h>

namespace vx
{

namespace
{

    // Wraps the SQLite C interface so that handles are released by destructors and failures to
    // open, compile, bind or step arrive as SqliteError. SqliteDatabase owns the connection, and
    // its prepare compiles a statement and binds the values, which exec and scalar build on. A
    // caller of prepare steps the statement and reads the columns of the current row before the
    // next step. The connection is opened without SQLite's own locking, so two threads must not
    // use it at the same time.
    QString lastError(sqlite3* db)
    {
        return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    }

} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql)
    : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in the text is compiled, as the position of the rest is not asked
    // for.
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the statement is finalized
        // here. The message is fetched first because later calls can replace it.
        const QString message = lastError(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw SqliteError(message);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(const QVariantList& values)
{
    // Must run before the first step. More values than parameters is an error, while parameters
    // without a value stay NULL.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        int rc;
        switch (v.typeId()) {
        // Only an invalid QVariant or nullptr becomes NULL. A null QString keeps its text type and
        // is stored as an empty text.
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(stmt_, i + 1);
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(stmt_, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(stmt_, i + 1, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. The local array is gone before the
            // statement is stepped, so a mere pointer would dangle.
            rc = sqlite3_bind_blob64(stmt_, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = v.toString().toUtf8();
            rc = sqlite3_bind_text64(
                stmt_, i + 1, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw SqliteError(lastError(db_));
    }
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw SqliteError(lastError(db_));
}

QVariant SqliteStatement::value(int column) const
{
    // The type belongs to the value in this row, not to the column's declaration. It is asked
    // before reading, since a conversion would make it undefined.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB:
        return QVariant(blob(column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    default:
        return QVariant();
    }
}

QByteArray SqliteStatement::blob(int column) const
{
    // The pointer is valid only until the next step, so the bytes are copied. NULL and a
    // zero-length blob both give a null pointer and thus an empty array.
    const void* data = sqlite3_column_blob(stmt_, column);
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

QString SqliteStatement::text(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after sqlite3_column_text, which may convert the value, so that the size is that of
    // the UTF-8 form.
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

void SqliteDatabase::open(const QString& fileName, Mode mode)
{
    // Allows the object to be reused. If opening then fails, it stays closed with an empty file
    // name.
    close();
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::Create:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(fileName).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = lastError(db);
        // SQLite usually hands back a handle even when opening fails. It carries the message and
        // must still be closed.
        sqlite3_close(db);
        throw SqliteError(QStringLiteral("%1: %2").arg(fileName, message));
    }
    db_ = db;
    fileName_ = fileName;
    // The report manager may read the store while the program writes a page.
    sqlite3_busy_timeout(db_, 2000);
}

void SqliteDatabase::close()
{
    if (db_) {
        // Statements still held by callers remain valid: this form of close delays the release
        // until the last one is finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    fileName_.clear();
}

std::unique_ptr<SqliteStatement> SqliteDatabase::prepare(const QString& sql, const QVariantList& values)
{
    if (!db_)
        throw SqliteError(QStringLiteral("The database is not open"));
    auto stmt = std::make_unique<SqliteStatement>(db_, sql);
    stmt->bind(values);
    return stmt;
}

int SqliteDatabase::exec(const QString& sql, const QVariantList& values)
{
    auto stmt = prepare(sql, values);
    while (stmt->step()) { }
    // Counts the latest INSERT, UPDATE or DELETE on the connection, so after a statement such as
    // CREATE TABLE it still gives the earlier number.
    return sqlite3_changes(db_);
}

QVariant SqliteDatabase::scalar(const QString& sql, const QVariantList& values)
{
    auto stmt = prepare(sql, values);
    // A NULL in the first column also gives an invalid QVariant, just like a missing row.
    return stmt->step() ? stmt->value(0) : QVariant();
}

qint64 SqliteDatabase::lastInsertId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

bool SqliteDatabase::hasTable(const QString& name)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
               { name })
               .toLongLong()
        > 0;
}

bool SqliteDatabase::hasSqliteHeader(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The length is spelled out because the text contains a zero byte. A file shorter than 16
    // bytes, an empty one included, does not match.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace vx

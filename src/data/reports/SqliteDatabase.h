// A small owner of one SQLite database file: open (read-only, read-write or create), statements with
// bound values only, and the error text of the last failure. The report stores are built on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace vx
{

class SqliteError : public std::runtime_error
{
public:
    explicit SqliteError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString text() const { return QString::fromStdString(what()); }
};

// One prepared statement; values are bound by position (1-based in SQL, 0-based here).
class SqliteStatement
{
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Binds the values in order: null, integers, doubles, QByteArray as a blob, anything else as text.
    void bind(const QVariantList& values);
    // Runs one step: true while a row is ready, false when done. Throws SqliteError on failure.
    bool step();
    QVariant value(int column) const;
    QByteArray blob(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase
{
public:
    enum class Mode { ReadOnly, ReadWrite, Create };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file; Create makes it when absent. Throws SqliteError with the file name and reason.
    void open(const QString& fileName, Mode mode);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    QString fileName() const { return fileName_; }

    // Runs a statement that returns no rows; answers the number of rows changed.
    int exec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    std::unique_ptr<SqliteStatement> prepare(const QString& sql, const QVariantList& values = {});
    qint64 lastInsertId() const;
    bool hasTable(const QString& name);

    // True when the file begins with the SQLite header ("SQLite format 3" and a zero byte).
    static bool hasSqliteHeader(const QString& fileName);

private:
    sqlite3* db_ = nullptr;
    QString fileName_;
};

} // namespace vx

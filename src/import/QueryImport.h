// Database queries as new projects: a SQLite file or an ODBC data source opened read-only through Qt SQL,
// the user's query run on it, and its result written as the import table.
#pragma once

#include "import/ImportTable.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vx
{

struct QueryConnection {
    enum class Kind { SQLite, Odbc };
    Kind kind = Kind::SQLite;
    QString database; // the SQLite file, or the ODBC data source name
    QString user, password; // ODBC only
};

// True when Qt SQL has the driver of that kind of database.
bool IsQueryDriverAvailable(QueryConnection::Kind kind);

// What one query may take. A query runs on the calling thread; SQLite stops within its step once a
// limit is passed or keepGoing says no (a recursive view without end cannot hold the program), ODBC
// between rows. A query past a limit fails with a message naming the database, the query and the limit.
struct QueryBudget {
    // The rows read (all when < 0): the preview's first rows.
    int rows = -1;
    // The result held in memory, in bytes (0: no limit): the setting "Largest file read".
    qint64 bytes = 0;
    // The time the query may take, in seconds (0: no limit): the setting "Query time limit".
    int seconds = 0;
    // Called a few times a second with the rows read so far (it may let the Stop button's click run);
    // false stops the query.
    std::function<bool(qint64 rowsRead)> keepGoing;
};

// A user name or password as the ODBC connection text carries it: as it stands, or in braces (a closing
// brace doubled) when it holds a brace or blanks at its ends. A value holding ";" is refused (none):
// not every driver honours the braces (the SQLite one does not), and such a driver would take what
// follows the ";" as attributes of its own (another database, another server).
std::optional<QString> OdbcAttributeValue(const QString& value);

// Data source names may not hold these characters (the ODBC rule); a name that does is refused.
bool IsValidDataSourceName(const QString& name);

// One open database. The Qt connection's name is made here (never from the user's input); the database is
// opened read-only where the driver allows (SQLite always; ODBC asks the driver for read-only access).
class QueryDatabase
{
public:
    QueryDatabase();
    ~QueryDatabase();
    QueryDatabase(const QueryDatabase&) = delete;
    QueryDatabase& operator=(const QueryDatabase&) = delete;

    // False with *error when the database cannot be opened (a SQLite file that does not exist is refused,
    // never created).
    bool open(const QueryConnection& connection, QString* error);
    bool isOpen() const;
    // The tables and views of the database, sorted.
    QStringList tables() const;
    // "SELECT * FROM" the table, its name quoted by the driver.
    QString selectAllFrom(const QString& table) const;
    // Runs the query: the result's column names and at most `limit` rows (all when limit < 0), each value
    // as the import table reads it (numbers in C notation, dates "yyyy-MM-dd", times and date-times as
    // text, a null as an empty text). False with *error when the query fails or gives no columns.
    bool run(const QString& sql, int limit, ImportedTable& table, QString* error) const;
    // The same within a budget; a query stopped by it fails and says which limit ended it.
    bool run(const QString& sql, const QueryBudget& budget, ImportedTable& table, QString* error) const;

private:
    QString name_;
    QString source_; // the database file or data source, as the messages name it
};

// Runs the query on the database and writes its result as the import table at tableBase (".dbf" and
// ".STR"), through the writer of the other data files. False with *error, nothing left behind.
bool ImportQuery(const QueryConnection& connection, const QString& sql, const QString& tableBase, QString* error,
    const QueryBudget& budget = {});

} // namespace vx

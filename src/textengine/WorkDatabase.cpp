// SQLite work database of an engine instance.
#include "textengine/WorkDatabase.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sqlite3.h>

namespace vx::engine
{

double nowAsDays()
{
    // Days since 30 December 1899 in local time, as the program's date-times count them.
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local {};
    localtime_r(&t, &local);
    const double secondsFromUtc = static_cast<double>(local.tm_gmtoff);
    const double unixSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    return (unixSeconds + secondsFromUtc) / 86400.0 + 25569.0;
}

WorkDatabase::WorkDatabase(std::string path)
    : m_path(std::move(path))
{
}

WorkDatabase::~WorkDatabase()
{
    close();
}

bool WorkDatabase::open()
{
    if (m_db)
        return true;
    if (m_path.empty() || sqlite3_open(m_path.c_str(), &m_db) != SQLITE_OK) {
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    sqlite3_exec(m_db,
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
        "CREATE TABLE IF NOT EXISTS documents(record INTEGER, variable INTEGER, tokens INTEGER, hits INTEGER, weight "
        "REAL);"
        "CREATE TABLE IF NOT EXISTS categories(name TEXT PRIMARY KEY, frequency REAL, records INTEGER);"
        "CREATE TABLE IF NOT EXISTS leftovers(word TEXT PRIMARY KEY, frequency REAL, records INTEGER);",
        nullptr, nullptr, nullptr);
    return true;
}

void WorkDatabase::close()
{
    waitForIndexing();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

void WorkDatabase::startIndexing(DatabaseSnapshot snapshot)
{
    waitForIndexing();
    if (!m_db)
        return;
    m_finished = false;
    m_started = nowAsDays();
    const size_t rows = snapshot.documents.size() + snapshot.categories.size() + snapshot.leftovers.size();
    m_estimatedSeconds = 0.05 + static_cast<double>(rows) / 500000.0;
    m_thread = std::thread([this, s = std::move(snapshot)]() {
        write(s);
        m_finished = true;
    });
}

void WorkDatabase::waitForIndexing()
{
    if (m_thread.joinable())
        m_thread.join();
    m_finished = true;
}

double WorkDatabase::estimatedCompletion() const
{
    if (m_finished)
        return nowAsDays();
    return m_started + m_estimatedSeconds / 86400.0;
}

namespace
{
    // Names inserted in key order only ever extend the end of the name index, which SQLite does
    // faster than inserting them where they fall.
    std::vector<const DatabaseSnapshot::Item*> sortedByName(const std::vector<DatabaseSnapshot::Item>& items)
    {
        std::vector<const DatabaseSnapshot::Item*> out;
        out.reserve(items.size());
        for (const auto& it : items)
            out.push_back(&it);
        std::sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
        return out;
    }
} // namespace

namespace
{
    // Rows are inserted many to a statement: each statement run costs about as much as the rows
    // it inserts (writing 10,000 documents and 20,000 leftovers one row a statement took about
    // 30 ms, 64 rows a statement about 10). 64 rows of five values stay below the 999 parameters
    // older SQLite libraries allow.
    constexpr size_t kRowsPerStatement = 64;

    // Inserts the rows in order, kRowsPerStatement to a statement (the last one with the rest).
    // `values` is a row's placeholders, e.g. "(?,?,?)"; bind(statement, first parameter, row) binds
    // one row.
    template <typename Row, typename Bind>
    void insertRows(sqlite3* db, const char* insert, const char* values, int valueCount,
        const std::vector<Row>& rows, Bind bind)
    {
        sqlite3_stmt* st = nullptr;
        size_t prepared = 0; // the rows the prepared statement takes
        for (size_t at = 0; at < rows.size();) {
            const size_t n = std::min(kRowsPerStatement, rows.size() - at);
            if (n != prepared) {
                sqlite3_finalize(st);
                st = nullptr;
                std::string sql = insert;
                for (size_t k = 0; k < n; ++k) {
                    if (k)
                        sql += ',';
                    sql += values;
                }
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                    sqlite3_finalize(st);
                    return;
                }
                prepared = n;
            }
            for (size_t k = 0; k < n; ++k)
                bind(st, static_cast<int>(k) * valueCount + 1, rows[at + k]);
            sqlite3_step(st);
            sqlite3_reset(st);
            at += n;
        }
        sqlite3_finalize(st);
    }
} // namespace

void WorkDatabase::write(const DatabaseSnapshot& s)
{
    sqlite3_exec(m_db, "BEGIN; DELETE FROM documents; DELETE FROM categories; DELETE FROM leftovers;", nullptr, nullptr,
        nullptr);
    insertRows(m_db, "INSERT INTO documents VALUES", "(?,?,?,?,?)", 5, s.documents,
        [](sqlite3_stmt* st, int p, const DatabaseSnapshot::Document& d) {
            sqlite3_bind_int64(st, p, d.record);
            sqlite3_bind_int64(st, p + 1, d.documentVariable);
            sqlite3_bind_int64(st, p + 2, d.tokens);
            sqlite3_bind_int64(st, p + 3, d.hits);
            sqlite3_bind_double(st, p + 4, d.weight);
        });
    const auto bindItem = [](sqlite3_stmt* st, int p, const DatabaseSnapshot::Item* it) {
        sqlite3_bind_text(st, p, it->name.data(), static_cast<int>(it->name.size()), SQLITE_STATIC);
        sqlite3_bind_double(st, p + 1, it->frequency);
        sqlite3_bind_int64(st, p + 2, it->records);
    };
    insertRows(m_db, "INSERT OR REPLACE INTO categories VALUES", "(?,?,?)", 3, sortedByName(s.categories), bindItem);
    insertRows(m_db, "INSERT OR REPLACE INTO leftovers VALUES", "(?,?,?)", 3, sortedByName(s.leftovers), bindItem);
    sqlite3_exec(
        m_db, "COMMIT; CREATE INDEX IF NOT EXISTS documents_record ON documents(record);", nullptr, nullptr, nullptr);
}

} // namespace vx::engine
